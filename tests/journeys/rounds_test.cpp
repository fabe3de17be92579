#include "engine/content/operation.h"
#include "engine/core/event.h"
#include "journeys/road_journey.h"

namespace pellinor {
namespace {

struct LiveCounts {
    size_t objects = 0, loads = 0, listeners = 0;

    static LiveCounts Now() {
        return {Object::LiveCount(), ContentOperation::LiveCount(), detail::Listener::LiveCount()};
    }
    void TakeHighest(const LiveCounts& other) {
        objects = std::max(objects, other.objects);
        loads = std::max(loads, other.loads);
        listeners = std::max(listeners, other.listeners);
    }
};

using RoundsJourney = RoadJourney;

// Whatever a round of lobby, battle and lobby creates, it lets go of. A round's drops lay out the act's reward
// slots differently, and the pools of floating numbers grow to the most that one battle has shown at once, so the
// counts move a little from round to round; a leak grows without end. The highest counts of rounds 2 to 10 bound
// every later round.
TEST_F(RoundsJourney, ThirtyRoundsOfBattleLeaveNothingBehind) {
#if defined(__has_feature) && __has_feature(address_sanitizer)
    constexpr int ROUNDS = 12; // the sanitizers look for other faults, at a third of the speed
#else
    constexpr int ROUNDS = 30;
#endif
    constexpr int SETTLING = 10;
    FirstStart();
    // At the top level nothing new unlocks on the way, so that every round meets the same lobby; the stamina lasts.
    Server().EditPlayer(R"({"MasterLevel": 60, "XP": 37170, "Stamina": {"Current": 999}})");
    RestartGame();
    PressStart();
    WaitForLobby();
    LiveCounts bound;
    for (int round = 1; round <= ROUNDS; round++) {
        FightTheFirstAct();
        ReturnToTheLobby();
        Seconds(2);
        const LiveCounts counts = LiveCounts::Now();
        if (round >= 2 && round <= SETTLING)
            bound.TakeHighest(counts);
        if (round > SETTLING) {
            ASSERT_LE(counts.objects, bound.objects) << "objects grew in round " << round;
            ASSERT_LE(counts.loads, bound.loads) << "loads grew in round " << round;
            ASSERT_LE(counts.listeners, bound.listeners) << "listeners grew in round " << round;
        }
    }
}

} // namespace
} // namespace pellinor
