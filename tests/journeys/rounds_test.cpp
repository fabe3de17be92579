#include "engine/content/operation.h"
#include "engine/core/event.h"
#include "journeys/road_journey.h"

namespace engine {
std::map<std::string, int> DebugHistogram();
}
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

// Whatever a round of lobby, battle and lobby creates, it lets go of. The pools of floating numbers grow to the most
// that one battle has shown at once and the result's cells to the most that one result has held, so the objects move
// from round to round, either way, by a few per cent in an act of many waves; a leak grows with every round and lifts
// even the lowest rounds. Loads and listeners never pass their highest count of the first third of the rounds, and
// no round of the last third stays above that third's highest object count.
TEST_F(RoundsJourney, ThirtyRoundsOfBattleLeaveNothingBehind) {
    FinishTutorials();
#if defined(__has_feature) && __has_feature(address_sanitizer)
    constexpr int ROUNDS = 12; // the sanitizers look for other faults, at a third of the speed
#else
    constexpr int ROUNDS = 30;
#endif
    constexpr int THIRD = ROUNDS / 3;
    // The act drops the same every time, so that its reward slots are laid out alike in every round.
    Server().PublishGameData(R"({"rewards": {"rw-exped_01_n_01-drops": {"Items": [
        {"reward_id": "rw-exped_01_n_01-drops", "item_id": "SoftCurrency", "type": "Currency", "amount": 720},
        {"reward_id": "rw-exped_01_n_01-drops", "item_id": "card_cadet_1", "type": "Material", "amount": 2}]}}})");
    FirstStart();
    // At the top level nothing new unlocks on the way, so that every round meets the same lobby; the stamina lasts.
    Server().EditPlayer(R"({"MasterLevel": 60, "XP": 37170, "Stamina": {"Current": 999}})");
    RestartGame();
    PressStart();
    WaitForLobby();
    LiveCounts bound;
    size_t lowestLastObjects = SIZE_MAX;
    for (int round = 1; round <= ROUNDS; round++) {
        FightTheFirstAct();
        ReturnToTheLobby();
        Seconds(2);
        const LiveCounts counts = LiveCounts::Now();
        if (round >= 2 && round <= THIRD)
            bound.TakeHighest(counts);
        if (round > THIRD) {
            ASSERT_LE(counts.loads, bound.loads) << "loads grew in round " << round;
            ASSERT_LE(counts.listeners, bound.listeners) << "listeners grew in round " << round;
        }
        if (round > ROUNDS - THIRD)
            lowestLastObjects = std::min(lowestLastObjects, counts.objects);
    }
    EXPECT_LE(lowestLastObjects, bound.objects) << "objects grew over the rounds";
}

} // namespace
} // namespace pellinor
