#include "engine/content/operation.h"
#include "engine/core/event.h"
#include "journeys/road_journey.h"

namespace pellinor {
namespace {

struct LiveCounts {
    size_t objects, loads, listeners;
};

LiveCounts Count() {
    return {Object::LiveCount(), ContentOperation::LiveCount(), detail::Listener::LiveCount()};
}

using RoundsJourney = RoadJourney;

// Whatever a round of lobby, battle and lobby creates, it lets go of. The first rounds fill caches and grow the
// pools of floating numbers to what one battle needs at once; from the third on, objects, loads and listeners stay
// where they were.
TEST_F(RoundsJourney, ThirtyRoundsOfBattleLeaveNothingBehind) {
#if defined(__has_feature) && __has_feature(address_sanitizer)
    constexpr int ROUNDS = 8; // the sanitizers look for other faults, at a third of the speed
#else
    constexpr int ROUNDS = 30;
#endif
    constexpr int SETTLED = 3;
    FirstStart();
    WaitForLobby();
    LiveCounts settled{};
    for (int round = 1; round <= ROUNDS; round++) {
        FightTheFirstAct();
        ReturnToTheLobby();
        Seconds(2);
        const LiveCounts counts = Count();
        if (round == SETTLED)
            settled = counts;
        if (round > SETTLED) {
            ASSERT_LE(counts.objects, settled.objects) << "objects grew in round " << round;
            ASSERT_LE(counts.loads, settled.loads) << "loads grew in round " << round;
            ASSERT_LE(counts.listeners, settled.listeners) << "listeners grew in round " << round;
        }
    }
}

} // namespace
} // namespace pellinor
