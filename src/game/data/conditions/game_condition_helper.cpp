/*
 * Answers whether unlock conditions, canon character candidates and stage objectives hold, by
 * mapping a condition's kind to a stateless handler that reads the condition's string parameters.
 * A group filters its conditions through the single-condition check, and a kind without a handler
 * on the side being asked gets a fixed answer instead. Unlock handlers look up game data, player
 * models or services at the moment of the call, so the same condition can change its answer later.
 * Objective handlers judge from the battle report, the parameters and the stage-completed flag.
 * Canon characters reuse the single-condition check, then priority decides among the candidates
 * that pass.
 */
#include "game/data/conditions/game_condition_helper.h"

#include "game/data/conditions/game_condition_handlers.h"

#include "engine/core/text.h"
#include "game/backend/models/battle_report_models.h"
#include "game/backend/models/blitz_models.h"
#include "game/backend/models/gameplay_models.h"
#include "game/backend/models/loot_box_models.h"
#include "game/backend/models/tasks_models.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/records/act_data.h"
#include "game/data/records/campaign_data.h"
#include "game/data/records/progression_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/foundation/time/time_manager.h"

namespace pellinor {

namespace {

using Parameters = std::vector<std::string>;

constexpr Logger LOG;
constexpr Logger CANON_LOG("[CanonCharacterConditionHelper] ");

// Relies on `Require`, so callers use the result without a null check, unlike `Player()`, which
// has to be tested.
const GameDataManager& Data() {
    return Require<GameDataManager>();
}

/// Null until the player has been fetched.
UserDataModel* Player() {
    // The pointer is borrowed from the manager. Callers ask for it again on use instead of storing
    // it, and test it before the first dereference.
    const auto user = SharedContext::Get<UserDataManager>();
    return user && user->VerifyPlayerData() ? &user->UserData() : nullptr;
}

// The view points into `parameters`, so it must not outlive that list. An empty list gives an
// empty view, which spares callers a size check before they parse.
std::string_view First(const Parameters& parameters) {
    return parameters.empty() ? std::string_view() : parameters.front();
}

// Returns false on every call, so a handler can log its reason and give up in one return
// statement.
bool Refuse(std::string_view reason) {
    LOG.Error("{}", reason);
    return false;
}

// `Player()` is tested first because the lambda dereferences it unchecked. With a player present,
// an empty list of acts passes; without one, even an empty list fails.
template <GameProgressionEnum Mode>
bool HasPlayedActs(const Parameters& actIds) {
    return Player() && std::ranges::all_of(actIds, [](const std::string& id) {
               return Player()->GetPlayerGameProgression().HasPlayed(Mode, id);
           });
}

std::optional<DateTime> ParseTimeFrameBound(const std::string& text, std::string_view line) {
    // The day comes before the month and the hour runs to 23, so "3/4" is the third of April. Text
    // in another layout is logged and yields nothing.
    const std::optional<DateTime> time = DateTime::TryParseExact(text, "d/M/yyyy H:mm:ss");
    if (!time)
        LOG.Error("{}{}, target format:d/M/yyyy H:mm:ss", line, text);
    return time;
}

// Holds one instance of each unlock handler, so that a single static in `UnlockHandlerOf` owns
// them together. A new kind needs a member here and a case in that switch; without the case it is
// treated as a kind that has no handler.
struct UnlockHandlers {
    MissionActCompleteCondition missionAct;
    StoryActCompleteCondition storyAct;
    StoryChapterCompleteCondition storyChapter;
    RequiredCharacterCondition requiredCharacter;
    HasHangoutHistoryCondition hangoutHistory;
    TimeFrameCondition timeFrame;
    IsPlayerReachLevelCondition playerLevel;
    TutorialCompletedCondition tutorial;
    BlitzDifficultyClearCondition blitzDifficulty;
    LootBoxRestrictionCondition lootBox;
    CompleteTasksEventCondition tasksEvent;
};

// The objective counterpart of `UnlockHandlers`, with the same pairing of member and case. A kind
// listed here also passes when it turns up as an unlock condition.
struct ObjectiveHandlers {
    KillAllEnemiesConditionHandler killAll;
    ClearTimeAtMostConditionHandler clearTime;
    NoDeathCharacterConditionHandler noDeath;
    KillEnemiesAtLeastConditionHandler killAtLeast;
};

/// Nothing for `None` and for the kinds that unlock nothing.
const IGameConditionHandler* UnlockHandlerOf(GameConditionEnum kind) {
    // Built once, on the first call, and kept until the program ends. The returned pointers
    // therefore stay valid between calls, and callers must not delete them.
    static const UnlockHandlers handlers;
    switch (kind) {
    case GameConditionEnum::MissionActCompleted: return &handlers.missionAct;
    case GameConditionEnum::StoryActCompleted: return &handlers.storyAct;
    case GameConditionEnum::StoryChapterCompleted: return &handlers.storyChapter;
    case GameConditionEnum::RequireCharacters: return &handlers.requiredCharacter;
    case GameConditionEnum::HasHangoutHistory: return &handlers.hangoutHistory;
    case GameConditionEnum::TimeFrame: return &handlers.timeFrame;
    case GameConditionEnum::IsPlayerReachLevel: return &handlers.playerLevel;
    case GameConditionEnum::TutorialCompleted: return &handlers.tutorial;
    // The enum says boss raid while the handler says blitz; both refer to the same check here.
    case GameConditionEnum::BossRaidDifficultyCleared: return &handlers.blitzDifficulty;
    case GameConditionEnum::LootBoxRestriction: return &handlers.lootBox;
    case GameConditionEnum::CompleteTasksEvent: return &handlers.tasksEvent;
    default: return nullptr;
    }
}

/// Nothing for a kind that is no objective.
const IObjectiveConditionHandler* ObjectiveHandlerOf(GameConditionEnum kind) {
    static const ObjectiveHandlers handlers;
    switch (kind) {
    case GameConditionEnum::KillAllEnemies: return &handlers.killAll;
    case GameConditionEnum::ClearTimeAtMost: return &handlers.clearTime;
    case GameConditionEnum::NoDeathCharacter: return &handlers.noDeath;
    case GameConditionEnum::KillEnemiesAtLeast: return &handlers.killAtLeast;
    default: return nullptr;
    }
}

// A kind that holds no value gets its own message, because there is no text to append to the other
// one.
bool RefuseKind(GameConditionEnum kind) {
    return Refuse(kind ? "Unsupport condition: " + kind.Value() : "Condition is null");
}

/// The answer for a kind without an objective handler: true for `None` and the kinds that unlock.
bool AnswerForNonObjective(GameConditionEnum kind) {
    // `RefuseKind` logs an error, so it stands last and runs after both quiet tests have failed.
    return kind == GameConditionEnum::None || UnlockHandlerOf(kind) || RefuseKind(kind);
}

/// The helper's own lines when `isHasCondition` is false, those of `HasCondition` and `TryGetConditions` otherwise.
bool IsUsable(const Shared<GameConditionGroupData>& group, bool isHasCondition) {
    // The group itself is tested before its `Conditions`, because the later branches read
    // `group->ID`.
    if (!group && isHasCondition)
        LOG.Error("GameConditionHelper.HasCondition: Condition group is null");
    else if (!group)
        LOG.Error("Condition group is null");
    else if (!group->Conditions && isHasCondition)
        LOG.Error("GameConditionHelper.HasCondition: Conditions in condition group:{} is null", group->ID);
    else if (!group->Conditions)
        LOG.Error("Conditions in condition group:{} is null", group->ID);
    return group && group->Conditions;
}

} // namespace

bool GameConditionHelper::IsPassGameCondition(const GameConditionData& condition, const Parameters& extraParams) {
    const IGameConditionHandler* handler = UnlockHandlerOf(condition.UnlockCondition);
    if (!handler) {
        // Objective kinds pass here, since they are judged in battle and must not block an unlock.
        // A kind that belongs to neither side is logged and fails.
        return condition.UnlockCondition == GameConditionEnum::None || ObjectiveHandlerOf(condition.UnlockCondition) ||
               RefuseKind(condition.UnlockCondition);
    }
    if (extraParams.empty())
        return handler->ValidateCondition(condition.UnlockConditionParams);
    // The set merges both lists and drops duplicates, so a value found in both reaches the handler
    // once. Handlers that check the count see the merged size: one stored parameter plus one
    // different extra makes two. Handlers that read by position depend on the order `ToList`
    // gives.
    Set<std::string> parameters(condition.UnlockConditionParams);
    parameters.InsertAll(extraParams);
    return handler->ValidateCondition(parameters.ToList());
}

bool GameConditionHelper::IsPassGameCondition(const Shared<GameConditionGroupData>& group,
                                              Rows<GameConditionData>* unCompleted) {
    const bool isUsable = IsUsable(group, false);
    // Filtering does not stop at the first failure, so the caller can show the complete list of
    // unmet conditions. It stays empty for an unusable group.
    Rows<GameConditionData> failed;
    if (isUsable)
        failed = Filter(*group->Conditions, [](const auto& condition) { return !IsPassGameCondition(*condition); });
    // The caller's list is overwritten, not appended to, even when the group is unusable. An empty
    // list alone therefore does not mean success; the return value tells the two cases apart.
    if (unCompleted)
        *unCompleted = failed;
    // A usable group with no conditions passes, because nothing in it can fail.
    return isUsable && failed.empty();
}

bool GameConditionHelper::IsPassGameCondition(std::string_view groupId, Rows<GameConditionData>* unCompleted) {
    if (const auto group = Data().TryGetGameConditionGroupByID(groupId))
        return IsPassGameCondition(group, unCompleted);
    // Clears what an earlier call may have left, so a missing group does not show stale
    // conditions.
    if (unCompleted)
        unCompleted->clear();
    return Refuse(fmt::format("Can't find game condition group with id : [{}]", groupId));
}

bool GameConditionHelper::IsObjectiveCompleted(const GameConditionData& condition, const GameplayReportModel& report,
                                               bool isStageCompleted) {
    if (const IObjectiveConditionHandler* handler = ObjectiveHandlerOf(condition.UnlockCondition))
        return handler->IsObjectiveCompleted(report, condition.UnlockConditionParams, isStageCompleted);
    return AnswerForNonObjective(condition.UnlockCondition);
}

bool GameConditionHelper::IsObjectiveFailed(const GameConditionData& condition, const GameplayReportModel& report,
                                            bool isStageCompleted) {
    if (const IObjectiveConditionHandler* handler = ObjectiveHandlerOf(condition.UnlockCondition))
        return handler->IsObjectiveFailed(report, condition.UnlockConditionParams, isStageCompleted);
    return AnswerForNonObjective(condition.UnlockCondition);
}

bool GameConditionHelper::HasCondition(const Shared<GameConditionGroupData>& group, GameConditionEnum kind) {
    // An unusable group is logged by `TryGetConditions` and comes back empty, which reads here as
    // false.
    return !TryGetConditions(group, kind).empty();
}

Rows<GameConditionData> GameConditionHelper::TryGetConditions(const Shared<GameConditionGroupData>& group,
                                                              GameConditionEnum kind) {
    if (!IsUsable(group, true))
        return {};
    return Filter(*group->Conditions, [&](const auto& condition) { return condition->UnlockCondition == kind; });
}

// Picks the variation to show for a bond id. Passing candidates compete by priority; when none
// passes, the bond id itself serves as the character id, provided that character data exists for
// it. An empty string means that neither way gave a result.
std::string CanonCharacterConditionHelper::GetCanonCharacterID(std::string_view bondID) {
    const auto candidates = Data().TryGetCanonCharacterConditionsByBondID(bondID);
    const auto valid = Filter(candidates, [](const auto& candidate) { return IsCanonCharacter(Data(), *candidate); });
    if (!valid.empty()) {
        // The choice can be null although `valid` has entries, because `GetHighestPriority` passes
        // over negative priorities.
        if (const auto chosen = GetHighestPriority(valid))
            return chosen->CharacterID;
        CANON_LOG.Error("Highest priority condition could not be found");
        return {};
    }
    if (!Data().TryGetCharacterData(bondID)) {
        CANON_LOG.Error("Character data could not be found when try to use bond id to get default character data");
        return {};
    }
    if (candidates.empty())
        CANON_LOG.Info("No variation for character bond id:{}, Use default character", bondID);
    else
        CANON_LOG.Info("No valid variation for character bond id:{}, Use default character", bondID);
    return std::string(bondID);
}

// A candidate without condition ids qualifies at once. An id missing from the game data is logged
// and counts as met, so it does not rule the candidate out.
bool CanonCharacterConditionHelper::IsCanonCharacter(const GameDataManager& gameData,
                                                     const CanonCharacterCondition& candidate) {
    return std::ranges::all_of(candidate.ConditionIDs, [&](const std::string& id) {
        const auto condition = gameData.TryGetGameConditionByID(id);
        if (!condition)
            CANON_LOG.Error("Condition id:{} in canon character condition:{} could not be found", id,
                            candidate.CharacterID);
        return !condition || GameConditionHelper::IsPassGameCondition(*condition);
    });
}

Shared<CanonCharacterCondition>
CanonCharacterConditionHelper::GetHighestPriority(const Rows<CanonCharacterCondition>& candidates) {
    Shared<CanonCharacterCondition> best;
    for (const auto& candidate : candidates) {
        // The floor is 0 while nothing is chosen, so a negative priority cannot win. Because of
        // `>=`, a tie goes to the later candidate: for 2, 5, 5 the second 5 is returned, and for a
        // lone -1 the result is null.
        if (candidate->Priority >= (best ? best->Priority : 0))
            best = candidate;
    }
    return best;
}

bool MissionActCompleteCondition::ValidateCondition(const Parameters& actIds) const {
    return HasPlayedActs<GameProgressionEnum::Missions>(actIds);
}

bool StoryActCompleteCondition::ValidateCondition(const Parameters& actIds) const {
    return HasPlayedActs<GameProgressionEnum::Story>(actIds);
}

bool StoryChapterCompleteCondition::ValidateCondition(const Parameters& chapterIds) const {
    // Checked up front because an unknown chapter or one without acts passes below without looking
    // at the player.
    if (!Player())
        return false;
    return std::ranges::all_of(chapterIds, [](const std::string& id) {
        const auto chapter = Data().TryGetStoryChapterDataByID(id);
        if (!chapter)
            LOG.Error("Story Chapter ID:{} doesn't exist in game data", id);
        // Testing the last act stands for the whole chapter. The empty check must come before
        // `back()`, which is undefined on an empty container.
        return !chapter || chapter->Acts.empty() || HasPlayedActs<GameProgressionEnum::Story>({chapter->Acts.back()});
    });
}

bool RequiredCharacterCondition::ValidateCondition(const Parameters& characterIds) const {
    // An empty list passes once the player is there and fails before that.
    return Player() && std::ranges::all_of(characterIds, [](const std::string& id) {
               return Player()->GetPlayerCharacter().OwnedCharacters().contains(id);
           });
}

bool HasHangoutHistoryCondition::ValidateCondition(const Parameters& pair) const {
    if (pair.size() != 2)
        return Refuse("HasHangoutHistoryCondition| ValidateCondition: Invalid param.");
    const auto history = SharedContext::Get<IHangoutHistory>();
    // The count is missing when no history service is registered or when the service returns none.
    // Both are logged as refusals, while a count of 0 fails quietly.
    const std::optional<int> count = history ? history->HangoutCount(pair[0], pair[1]) : std::nullopt;
    return count ? *count > 0 : Refuse("HasHangoutHistoryCondition| ValidateCondition: Hangout history can't be null.");
}

bool TimeFrameCondition::ValidateCondition(const Parameters& bounds) const {
    if (bounds.size() < 2)
        return Refuse("Incorrect time frame condition parameters");
    const std::optional<DateTime> start = ParseTimeFrameBound(bounds[0], "Incorrect start date string value:");
    // The end is parsed after the start has succeeded, so a bad start logs one line and not two. A
    // set `end` thus implies a set `start`, which makes `*start` valid below.
    const std::optional<DateTime> end =
        start ? ParseTimeFrameBound(bounds[1], "Incorrect end date string value:") : std::nullopt;
    return end && *start <= ServerNow() && ServerNow() < *end;
}

bool IsPlayerReachLevelCondition::ValidateCondition(const Parameters& parameters) const {
    const std::optional<int> level = TryParseInt(First(parameters));
    const auto required = level ? Data().GetPlayerXPData().GetOr(*level) : nullptr;
    // A level without a row in the experience table fails. Experience exactly equal to the row's
    // cumulative amount is enough.
    return required && Require<UserDataManager>().GetUserXP() >= required->CumulativeXPRequired;
}

bool TutorialCompletedCondition::ValidateCondition(const Parameters& tutorialIds) const {
    return std::ranges::all_of(tutorialIds, [](const std::string& id) {
        // A registered completion service has the final word, for empty ids too. Without it the
        // player's saved tutorials decide, and an empty id counts as completed.
        if (const auto tutorials = SharedContext::Get<ITutorialCompletion>())
            return tutorials->IsTutorialCompleted(id);
        return id.empty() || (Player() && Contains(Player()->GetPlayerData().Tutorials(), id));
    });
}

bool BlitzDifficultyClearCondition::ValidateCondition(const Parameters& parameters) const {
    const auto blitz = Player() ? Player()->GetPlayerBlitz().Blitz() : nullptr;
    // The named difficulty must be a known one and the player must have a recorded clear;
    // otherwise the lookups below have nothing to compare.
    if (!DifficultyEnum::FromString(First(parameters)) || !blitz || !blitz->HighestDifficultyCleared)
        return false;
    const auto required = Data().TryGetBlitzDifficultyDataByDifficulty(First(parameters));
    const auto cleared = Data().TryGetBlitzDifficultyDataByDifficulty(blitz->HighestDifficultyCleared.Value());
    // Rank comes from the `Order` of the data rows, not from the enum. A cleared order of 3 meets
    // a required 2 or 3, but not 4.
    return required && cleared && cleared->Order >= required->Order;
}

/// The parameters are the most opens allowed and the campaign's id.
bool LootBoxRestrictionCondition::ValidateCondition(const Parameters& parameters) const {
    if (parameters.size() != 2)
        return Refuse("LootBoxRestrictionCondition | ValidateCondition: invalid condition param length");
    if (!Player())
        return Refuse("LootBoxRestrictionCondition | ValidateCondition: campaignInfo is null");
    const std::optional<int> limit = TryParseInt(parameters[0]);
    if (!limit)
        return Refuse("LootBoxRestrictionCondition | ValidateCondition: invalid condition param type");
    const auto campaign = Player()->GetPlayerLootBoxCampaign().CampaignPool().GetOr(parameters[1]);
    // A campaign absent from the player's pool passes whatever the limit. Otherwise the comparison
    // is strict: with a limit of 3, two opens pass and three do not.
    return !campaign || campaign->OpenAmount < *limit;
}

bool CompleteTasksEventCondition::ValidateCondition(const Parameters& eventIds) const {
    return std::ranges::all_of(eventIds, [](const std::string& id) {
        // An event that the player has no entry for counts as not completed, and so does a missing
        // player. An empty list passes even without a player.
        const auto event = Player() ? Player()->GetPlayerTasks().Tasks().GetOr(id) : nullptr;
        return event && event->IsCompleted;
    });
}

bool KillAllEnemiesConditionHandler::ValidateObjectiveCondition(const GameplayReportModel&, const Parameters&) const {
    // The report has nothing to add for this objective, which rests on the stage-completed flag
    // alone.
    return true;
}

bool KillAllEnemiesConditionHandler::IsObjectiveCompleted(const GameplayReportModel&, const Parameters&,
                                                          bool isStageCompleted) const {
    return isStageCompleted;
}

bool KillAllEnemiesConditionHandler::IsObjectiveFailed(const GameplayReportModel&, const Parameters&, bool) const {
    return false;
}

bool KillEnemiesAtLeastConditionHandler::ValidateObjectiveCondition(const GameplayReportModel& report,
                                                                    const Parameters& parameters) const {
    const std::optional<int> kills = TryParseInt(First(parameters));
    // Reaching the exact number is enough. A parameter that is no number gives false, so the
    // objective cannot complete and counts as failed once the stage is completed.
    return kills && report.KilledEnemiesCount >= *kills;
}

bool KillEnemiesAtLeastConditionHandler::IsObjectiveCompleted(const GameplayReportModel& report,
                                                              const Parameters& parameters, bool) const {
    return ValidateObjectiveCondition(report, parameters);
}

bool KillEnemiesAtLeastConditionHandler::IsObjectiveFailed(const GameplayReportModel& report,
                                                           const Parameters& parameters, bool isStageCompleted) const {
    // Falling short during the battle is no failure yet, because more enemies may fall. With 10
    // required, 7 kills fail only when the stage is completed.
    return isStageCompleted && !ValidateObjectiveCondition(report, parameters);
}

bool ClearTimeAtMostConditionHandler::ValidateObjectiveCondition(const GameplayReportModel& report,
                                                                 const Parameters& parameters) const {
    const std::optional<float> limit = TryParseFloat(First(parameters));
    // The limit is inclusive: with 60, a time of 60 still holds and 60.5 does not. An unreadable
    // limit gives false, which `IsObjectiveFailed` reports as a failure from the start.
    return limit && report.ClearTime <= *limit;
}

bool ClearTimeAtMostConditionHandler::IsObjectiveCompleted(const GameplayReportModel& report,
                                                           const Parameters& parameters, bool isStageCompleted) const {
    // The time is within the limit early in a battle too, so the flag keeps the objective from
    // completing prematurely.
    return isStageCompleted && ValidateObjectiveCondition(report, parameters);
}

bool ClearTimeAtMostConditionHandler::IsObjectiveFailed(const GameplayReportModel& report, const Parameters& parameters,
                                                        bool) const {
    return !ValidateObjectiveCondition(report, parameters);
}

bool NoDeathCharacterConditionHandler::ValidateObjectiveCondition(const GameplayReportModel& report,
                                                                  const Parameters&) const {
    // The parameters are ignored. This holds from the start of a battle, so completion also waits
    // for the flag.
    return report.DeathCharactersCount < 1;
}

bool NoDeathCharacterConditionHandler::IsObjectiveCompleted(const GameplayReportModel& report,
                                                            const Parameters& parameters, bool isStageCompleted) const {
    return isStageCompleted && ValidateObjectiveCondition(report, parameters);
}

bool NoDeathCharacterConditionHandler::IsObjectiveFailed(const GameplayReportModel& report, const Parameters&,
                                                         bool) const {
    // The exact opposite of the validation above for a whole count: one death makes the objective
    // fail whether or not the stage is completed.
    return report.DeathCharactersCount > 0;
}

} // namespace pellinor
