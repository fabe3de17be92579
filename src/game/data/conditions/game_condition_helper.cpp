#include "game/data/conditions/game_condition_helper.h"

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

const GameDataManager& Data() {
    return Require<GameDataManager>();
}

/// Null until the player has been fetched.
UserDataModel* Player() {
    const auto user = SharedContext::Get<UserDataManager>();
    return user && user->VerifyPlayerData() ? &user->UserData() : nullptr;
}

std::string_view First(const Parameters& parameters) {
    return parameters.empty() ? std::string_view() : parameters.front();
}

bool Refuse(std::string_view reason) {
    LOG.Error("{}", reason);
    return false;
}

template <GameProgressionEnum Mode>
bool HasPlayedActs(const Parameters& actIds) {
    return Player() && std::ranges::all_of(actIds, [](const std::string& id) {
               return Player()->GetPlayerGameProgression().HasPlayed(Mode, id);
           });
}

bool HasCompletedStoryChapters(const Parameters& chapterIds) {
    if (!Player())
        return false;
    return std::ranges::all_of(chapterIds, [](const std::string& id) {
        const auto chapter = Data().TryGetStoryChapterDataByID(id);
        if (!chapter)
            LOG.Error("Story Chapter ID:{} doesn't exist in game data", id);
        return !chapter || chapter->Acts.empty() || HasPlayedActs<GameProgressionEnum::Story>({chapter->Acts.back()});
    });
}

bool OwnsCharacters(const Parameters& characterIds) {
    return Player() && std::ranges::all_of(characterIds, [](const std::string& id) {
               return Player()->GetPlayerCharacter().OwnedCharacters().contains(id);
           });
}

bool HasHangoutHistory(const Parameters& pair) {
    if (pair.size() != 2)
        return Refuse("HasHangoutHistoryCondition| ValidateCondition: Invalid param.");
    const auto history = SharedContext::Get<IHangoutHistory>();
    const std::optional<int> count = history ? history->HangoutCount(pair[0], pair[1]) : std::nullopt;
    return count ? *count > 0 : Refuse("HasHangoutHistoryCondition| ValidateCondition: Hangout history can't be null.");
}

bool IsInTimeFrame(const Parameters& bounds) {
    if (bounds.size() < 2)
        return Refuse("Incorrect time frame condition parameters");
    const auto parse = [](const std::string& text, std::string_view which) {
        constexpr std::string_view FORMAT = "d/M/yyyy H:mm:ss";
        const std::optional<DateTime> time = DateTime::TryParseExact(text, FORMAT);
        if (!time)
            LOG.Error("Incorrect {} date string value:{}, target format:{}", which, text, FORMAT);
        return time;
    };
    const std::optional<DateTime> start = parse(bounds[0], "start");
    const std::optional<DateTime> end = start ? parse(bounds[1], "end") : std::nullopt;
    return end && *start <= ServerNow() && ServerNow() < *end;
}

bool HasReachedPlayerLevel(const Parameters& parameters) {
    const std::optional<int> level = TryParseInt(First(parameters));
    const auto required = level ? Data().GetPlayerXPData().GetOr(*level) : nullptr;
    return required && Require<UserDataManager>().GetUserXP() >= required->CumulativeXPRequired;
}

bool HasCompletedTutorials(const Parameters& tutorialIds) {
    return std::ranges::all_of(tutorialIds, [](const std::string& id) {
        if (const auto tutorials = SharedContext::Get<ITutorialCompletion>())
            return tutorials->IsTutorialCompleted(id);
        return id.empty() || (Player() && Contains(Player()->GetPlayerData().Tutorials(), id));
    });
}

bool HasClearedBlitzDifficulty(const Parameters& parameters) {
    const auto blitz = Player() ? Player()->GetPlayerBlitz().Blitz() : nullptr;
    if (!DifficultyEnum::FromString(First(parameters)) || !blitz || !blitz->HighestDifficultyCleared)
        return false;
    const auto required = Data().TryGetBlitzDifficultyDataByDifficulty(First(parameters));
    const auto cleared = Data().TryGetBlitzDifficultyDataByDifficulty(blitz->HighestDifficultyCleared.Value());
    return required && cleared && cleared->Order >= required->Order;
}

/// The parameters are the most opens allowed and the campaign's id.
bool IsBelowLootBoxLimit(const Parameters& parameters) {
    if (parameters.size() != 2)
        return Refuse("LootBoxRestrictionCondition | ValidateCondition: invalid condition param length");
    if (!Player())
        return Refuse("LootBoxRestrictionCondition | ValidateCondition: campaignInfo is null");
    const std::optional<int> limit = TryParseInt(parameters[0]);
    if (!limit)
        return Refuse("LootBoxRestrictionCondition | ValidateCondition: invalid condition param type");
    const auto campaign = Player()->GetPlayerLootBoxCampaign().CampaignPool().GetOr(parameters[1]);
    return !campaign || campaign->OpenAmount < *limit;
}

bool HasCompletedTasksEvents(const Parameters& eventIds) {
    return std::ranges::all_of(eventIds, [](const std::string& id) {
        const auto event = Player() ? Player()->GetPlayerTasks().Tasks().GetOr(id) : nullptr;
        return event && event->IsCompleted;
    });
}

using UnlockHandler = bool (*)(const Parameters&);

UnlockHandler UnlockHandlerOf(GameConditionEnum kind) {
    switch (kind) {
    case GameConditionEnum::None: return [](const Parameters&) { return true; };
    case GameConditionEnum::MissionActCompleted: return HasPlayedActs<GameProgressionEnum::Missions>;
    case GameConditionEnum::StoryActCompleted: return HasPlayedActs<GameProgressionEnum::Story>;
    case GameConditionEnum::StoryChapterCompleted: return HasCompletedStoryChapters;
    case GameConditionEnum::RequireCharacters: return OwnsCharacters;
    case GameConditionEnum::HasHangoutHistory: return HasHangoutHistory;
    case GameConditionEnum::TimeFrame: return IsInTimeFrame;
    case GameConditionEnum::IsPlayerReachLevel: return HasReachedPlayerLevel;
    case GameConditionEnum::TutorialCompleted: return HasCompletedTutorials;
    case GameConditionEnum::BossRaidDifficultyCleared: return HasClearedBlitzDifficulty;
    case GameConditionEnum::LootBoxRestriction: return IsBelowLootBoxLimit;
    case GameConditionEnum::CompleteTasksEvent: return HasCompletedTasksEvents;
    default: return nullptr;
    }
}

struct Verdict {
    bool isCompleted;
    bool isFailed;
};

/// Nothing for a kind that is no objective.
std::optional<Verdict> JudgeObjective(const GameConditionData& condition, const GameplayReportModel& report,
                                      bool isStageCompleted) {
    const std::string_view parameter = First(condition.UnlockConditionParams);
    const auto mustHoldToTheEnd = [&](bool holds) { return Verdict{holds && isStageCompleted, !holds}; };
    switch (condition.UnlockCondition) {
    case GameConditionEnum::KillAllEnemies: return mustHoldToTheEnd(true);
    case GameConditionEnum::NoDeathCharacter: return mustHoldToTheEnd(report.DeathCharactersCount < 1);
    case GameConditionEnum::ClearTimeAtMost: {
        const std::optional<float> limit = TryParseFloat(parameter);
        return mustHoldToTheEnd(limit && report.ClearTime <= *limit);
    }
    case GameConditionEnum::KillEnemiesAtLeast: {
        const std::optional<int> kills = TryParseInt(parameter);
        const bool isReached = kills && report.KilledEnemiesCount >= *kills;
        return Verdict{isReached, !isReached && isStageCompleted};
    }
    default: return std::nullopt;
    }
}

bool RefuseKind(GameConditionEnum kind) {
    return Refuse(kind ? "Unsupport condition: " + kind.Value() : "Condition is null");
}

Verdict Judge(const GameConditionData& condition, const GameplayReportModel& report, bool isStageCompleted) {
    if (const std::optional<Verdict> verdict = JudgeObjective(condition, report, isStageCompleted))
        return *verdict;
    const bool answer = UnlockHandlerOf(condition.UnlockCondition) || RefuseKind(condition.UnlockCondition);
    return {answer, answer};
}

bool IsUsable(const Shared<GameConditionGroupData>& group, std::string_view logPrefix) {
    if (!group)
        LOG.Error("{}Condition group is null", logPrefix);
    else if (!group->Conditions)
        LOG.Error("{}Conditions in condition group:{} is null", logPrefix, group->ID);
    return group && group->Conditions;
}

} // namespace

bool GameConditionHelper::IsPassGameCondition(const GameConditionData& condition, const Parameters& extraParams) {
    const UnlockHandler handler = UnlockHandlerOf(condition.UnlockCondition);
    if (!handler)
        return JudgeObjective(condition, {}, false) || RefuseKind(condition.UnlockCondition);
    if (extraParams.empty())
        return handler(condition.UnlockConditionParams);
    Set<std::string> parameters(condition.UnlockConditionParams);
    parameters.InsertAll(extraParams);
    return handler(parameters.ToList());
}

bool GameConditionHelper::IsPassGameCondition(const Shared<GameConditionGroupData>& group,
                                              Rows<GameConditionData>* unCompleted) {
    const bool isUsable = IsUsable(group, "");
    Rows<GameConditionData> failed;
    if (isUsable)
        failed = Filter(*group->Conditions, [](const auto& condition) { return !IsPassGameCondition(*condition); });
    if (unCompleted)
        *unCompleted = failed;
    return isUsable && failed.empty();
}

bool GameConditionHelper::IsPassGameCondition(std::string_view groupId, Rows<GameConditionData>* unCompleted) {
    if (const auto group = Data().TryGetGameConditionGroupByID(groupId))
        return IsPassGameCondition(group, unCompleted);
    if (unCompleted)
        unCompleted->clear();
    return Refuse(fmt::format("Can't find game condition group with id : [{}]", groupId));
}

bool GameConditionHelper::IsObjectiveCompleted(const GameConditionData& condition, const GameplayReportModel& report,
                                               bool isStageCompleted) {
    return Judge(condition, report, isStageCompleted).isCompleted;
}

bool GameConditionHelper::IsObjectiveFailed(const GameConditionData& condition, const GameplayReportModel& report,
                                            bool isStageCompleted) {
    return Judge(condition, report, isStageCompleted).isFailed;
}

bool GameConditionHelper::HasCondition(const Shared<GameConditionGroupData>& group, GameConditionEnum kind) {
    return !TryGetConditions(group, kind).empty();
}

Rows<GameConditionData> GameConditionHelper::TryGetConditions(const Shared<GameConditionGroupData>& group,
                                                              GameConditionEnum kind) {
    if (!IsUsable(group, "GameConditionHelper.HasCondition: "))
        return {};
    return Filter(*group->Conditions, [&](const auto& condition) { return condition->UnlockCondition == kind; });
}

std::string CanonCharacterConditionHelper::GetCanonCharacterID(std::string_view bondID) {
    const auto candidates = Data().TryGetCanonCharacterConditionsByBondID(bondID);
    const auto valid = Filter(candidates, [](const auto& candidate) { return IsCanonCharacter(Data(), *candidate); });
    if (!valid.empty()) {
        if (const auto chosen = GetHighestPriority(valid))
            return chosen->CharacterID;
        CANON_LOG.Error("Highest priority condition could not be found");
        return {};
    }
    if (!Data().TryGetCharacterData(bondID)) {
        CANON_LOG.Error("Character data could not be found when try to use bond id to get default character data");
        return {};
    }
    CANON_LOG.Info("No {}variation for character bond id:{}, Use default character", candidates.empty() ? "" : "valid ",
                   bondID);
    return std::string(bondID);
}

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
        if (candidate->Priority >= (best ? best->Priority : 0))
            best = candidate;
    }
    return best;
}

} // namespace pellinor
