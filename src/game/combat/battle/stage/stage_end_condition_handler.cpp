/*
 * Tracks extra ways to win a battle. The handler looks up a condition by id, picks a tracker kind
 * from the condition's name, stores the tracker and starts it with the condition's parameters. The
 * health tracker listens to the battle for enemies of one id and to those enemies for damage, and
 * a frame after the threshold is met it asks the GameplayController for the win. Stopping drops
 * the listeners and the pending win together.
 */
#include "game/combat/battle/stage/stage_end_condition_handler.h"

#include "game/combat/battle/gameplay_controller.h"
#include "game/combat/characters/base_character_controller.h"
#include "game/combat/characters/stats/character_stats_controller.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/character_data.h"
#include "game/data/records/stage_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"

#include <charconv>
#include <cmath>

namespace pellinor {

namespace {

constexpr Logger HANDLER_LOG("StageEndConditionHandler: ");

/// A tracker kind, made from a condition id.
using TrackerFactory = Owned<BaseConditionTracker> (*)(const std::string& conditionId);

template <class Tracker>
Owned<BaseConditionTracker> MakeTracker(const std::string& conditionId) {
    return MakeOwned<Tracker>(conditionId);
}

// A new tracker kind must be added here, or TryCreateTracker logs its name as not found. The map
// is built on first use, so it does not depend on the order in which static objects are set up.
const Map<StageEndConditionNameEnum, TrackerFactory>& ConditionTypes() {
    static const Map<StageEndConditionNameEnum, TrackerFactory> types{
        {StageEndConditionNameEnum::EnemyHPEqualOrLessThan, &MakeTracker<EnemyHpEqualOrLessThanWinTracker>}};
    return types;
}

// Returns null both for a condition without a name and for a name that has no entry in
// ConditionTypes; the caller then stores nothing under the id.
Owned<BaseConditionTracker> TryCreateTracker(const std::string& id, StageEndConditionNameEnum conditionName) {
    if (!conditionName || conditionName == StageEndConditionNameEnum::None) {
        HANDLER_LOG.Error("ConditionName is null or empty. Fail to create tracker. id: {}", id);
        return nullptr;
    }
    const TrackerFactory* factory = ConditionTypes().TryGet(conditionName);
    if (!factory) {
        HANDLER_LOG.Error("Fail to find tracker type with name: {}", conditionName);
        return nullptr;
    }
    return (*factory)(id);
}

} // namespace

std::string BaseConditionTracker::Prefixed(std::string_view message) const {
    return fmt::format("[ConditionName]:{}, [ID]: {}, {}", ConditionName(), stageEndConditionId, message);
}

void BaseConditionTracker::Log(std::string_view message) const {
    DebugLogHelper::Log(Prefixed(message), LogChannel::StagingAndDevelopment);
}

void BaseConditionTracker::LogError(std::string_view message) const {
    DebugLogHelper::LogError(Prefixed(message), LogChannel::All);
}

std::string EnemyHpEqualOrLessThanWinTracker::ConditionName() const {
    return std::string(StageEndConditionNameEnum(StageEndConditionNameEnum::EnemyHPEqualOrLessThan).Value());
}

// The parameters are the enemy id, then a whole percentage, such as "30". The checks all come
// before the first subscription, so a refused start leaves no listeners behind and isTracking
// stays false.
void EnemyHpEqualOrLessThanWinTracker::StartTracking(const std::vector<std::string>& parameters) {
    if (isTracking) {
        LogError("Already tracking. Fail to StartTracking.");
        return;
    }
    if (Count(parameters) != PARAM_COUNT) {
        LogError(fmt::format("Parameters must be null and length equal to {}. Fail to StartTracking.", PARAM_COUNT));
        return;
    }
    trackedEnemyId = parameters[PARAM_ENEMY_ID_INDEX];
    if (trackedEnemyId.empty()) {
        LogError("EnemyId is null or empty. Fail to StartTracking.");
        return;
    }
    const std::string& percentText = parameters[PARAM_HP_PERCENT_INDEX];
    int percent = 0;
    const char* end = percentText.data() + percentText.size();
    const auto [rest, error] = std::from_chars(percentText.data(), end, percent);
    // The whole text must be a number: "30" passes, while "30%" stops before the end and is
    // refused, as is a value too large for an int.
    if (error != std::errc() || rest != end) {
        LogError("Fail to parse hpEqualOrLessThan. Fail to StartTracking.");
        return;
    }
    hpEqualOrLessThan = percent;
    gameplayController = SharedContext::Get<GameplayController>();
    if (!gameplayController) {
        LogError("No battle to track. Fail to StartTracking.");
        return;
    }
    // Old listeners go first, so that a battle event is not handled twice.
    subscriptions.Clear();
    subscriptions.Add(gameplayController->EventSetEnemyCharactersCompleted, this,
                      &EnemyHpEqualOrLessThanWinTracker::TrackEnemies);
    subscriptions.Add(gameplayController->EventEnemyCharacterDied, this,
                      &EnemyHpEqualOrLessThanWinTracker::UntrackEnemy);
    // Enemies already on the stage will not be announced again, so they are picked up directly;
    // later waves arrive through the event.
    TrackEnemies(gameplayController->EnemyCharacters());
    hasConditionFullfilled = false;
    isTracking = true;
}

void EnemyHpEqualOrLessThanWinTracker::TrackEnemies(const CharacterList& enemies) {
    // Walks a copy, so a change to the battle's own list during the loop cannot upset it.
    for (const Ref<BaseCharacterController>& enemy : CharacterList(enemies)) {
        if (!enemy || !enemy->CharacterData() || enemy->CharacterData()->ID != trackedEnemyId)
            continue;
        // The same enemy can come up in more than one announcement; without this check its damage
        // would be listened to twice.
        if (trackedEnemies.contains(enemy))
            continue;
        Log(fmt::format("Found enemy id to track: {}.", trackedEnemyId));
        // The listeners live in the enemy's own map entry, so erasing the entry removes them along
        // with it.
        Subscriptions& listeners = trackedEnemies[enemy];
        listeners.Add(enemy->EventCharacterDamageTaken, this,
                      [this](BaseCharacterController* character, const DamageTakenInfo&) { CheckHealth(*character); });
        listeners.Add(enemy->EventCharacterDied, this, &EnemyHpEqualOrLessThanWinTracker::UntrackEnemy);
    }
}

// Runs for the battle's death event and for the enemy's own. Whichever comes second finds no entry
// and changes nothing.
void EnemyHpEqualOrLessThanWinTracker::UntrackEnemy(BaseCharacterController* enemy) {
    if (enemy)
        trackedEnemies.erase(Ref<BaseCharacterController>(enemy));
}

// Runs on damage to a tracked enemy. hasConditionFullfilled lets the win be scheduled once,
// however many hits land before the next frame.
void EnemyHpEqualOrLessThanWinTracker::CheckHealth(const BaseCharacterController& enemy) {
    if (!gameplayController || gameplayController->IsStageCompleted() || hasConditionFullfilled || !isTracking)
        return;
    const CharacterStatsController& stats = *enemy.StatsController();
    const float maxHealth = stats.MaxHealth();
    // Guards the division below; without a maximum there is no percentage to compare.
    if (maxHealth == 0) {
        LogError("MaxHealth is 0. Fail to check win condition.");
        return;
    }
    // Exact: 300 of 1000 is 30, not the 30.000002 that float division gives.
    const double percent = std::ceil(static_cast<double>(stats.Health()) * 100.0 / static_cast<double>(maxHealth));
    // Rounding up means the threshold must really be reached. With a limit of 30, 301 of 1000
    // gives 30.1, becomes 31 and does not count, while 300 of 1000 does.
    if (percent > static_cast<double>(hpEqualOrLessThan))
        return;
    hasConditionFullfilled = true;
    waitToEndRoutine.Restart(WaitToEndGameplay());
}

// The win waits a frame, so the damage event that caused it finishes first. The battle may end by
// other means in that frame, hence the second look at IsStageCompleted.
Routine EnemyHpEqualOrLessThanWinTracker::WaitToEndGameplay() {
    co_await NextFrame();
    if (gameplayController && !gameplayController->IsStageCompleted())
        gameplayController->WinByAdditionalCondition();
}

void EnemyHpEqualOrLessThanWinTracker::StopTracking() {
    if (!isTracking) {
        LogError("Already not tracking. Fail to StopTracking.");
        return;
    }
    trackedEnemies.clear();
    subscriptions.Clear();
    // A win scheduled in the last frame must not go off once tracking has ended.
    waitToEndRoutine.Stop();
    gameplayController = nullptr;
    hasConditionFullfilled = false;
    isTracking = false;
}

void StageEndConditionHandler::Dispose() {
    if (!isInitialized)
        return;
    StopAllTracking();
    isInitialized = false;
}

// One tracker is kept for an id, and a second start with the same id is refused until
// StopAllTracking empties the map.
void StageEndConditionHandler::StartTracking(const std::string& stageEndConditionId) {
    if (stageEndConditionId.empty()) {
        HANDLER_LOG.Error("StageEndConditionId is null or empty. Fail to StartTracking.");
        return;
    }
    if (trackers.contains(stageEndConditionId)) {
        HANDLER_LOG.Error("Tracker is already tracking. Fail to StartTracking: {}", stageEndConditionId);
        return;
    }
    const Ref<GameDataManager> gameData = SharedContext::Get<GameDataManager>();
    const Shared<StageEndConditionData> data =
        gameData ? gameData->TryGetStageEndConditionData(stageEndConditionId) : nullptr;
    if (!data) {
        HANDLER_LOG.Error("Fail to get stage end condition data with stageEndConditionId: {}", stageEndConditionId);
        return;
    }
    Owned<BaseConditionTracker> tracker = TryCreateTracker(stageEndConditionId, data->ConditionName);
    if (!tracker) {
        HANDLER_LOG.Error("Fail to create tracker. Fail to StartTracking: {}", stageEndConditionId);
        return;
    }
    // The reference is taken before the pointer is moved into the map, where the tracker itself
    // stays in place.
    BaseConditionTracker& started = *tracker;
    trackers[stageEndConditionId] = std::move(tracker);
    started.StartTracking(data->Parameters);
}

void StageEndConditionHandler::StopAllTracking() {
    for (const auto& [id, tracker] : trackers) {
        // A tracker whose parameters were refused is in the map without tracking, and StopTracking
        // would log an error for it.
        if (tracker && tracker->IsTracking())
            tracker->StopTracking();
    }
    trackers.clear();
}

} // namespace pellinor
