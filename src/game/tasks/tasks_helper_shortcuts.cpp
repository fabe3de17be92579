// Where the go button of a task leads, worked out from the kind of each of its conditions.

#include "game/cadet/cadet_navigation.h"
#include "game/data/conditions/game_condition_helper.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/player_account.h"
#include "game/data/player/player_character.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/records/act_data.h"
#include "game/data/records/condition_data.h"
#include "game/data/records/task_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/navigation/state_navigation.h"
#include "game/foundation/shared_context.h"
#include "game/operation/player_progression_helper.h"
#include "game/tasks/tasks_helper.h"

namespace pellinor::TasksHelper {
namespace {

constexpr Logger LOG("TasksHelper| ");

namespace Keys = StateNavigationAdditionalDataKeys;
using Stage = PlayerGameProgression::PlayableStage;
using Shortcut = std::optional<TaskShortcutData>;

constexpr std::string_view EXPEDITION_STATE = "OperationExpeditionState";
constexpr std::string_view STORY_ACT_STATE = "MainStoryActSelectionState";
constexpr std::string_view STORY_CHAPTER_STATE = "MainStoryChapterSelectionState";
constexpr std::string_view CADET_STATE = "CadetMenuState";

/// The services that the shortcuts read; absent before the first scene has built them.
struct Services {
    // Both are needed together: the bool conversion below is false if either one is absent, and
    // TryGetShortcutData then gives nothing before any helper dereferences them.
    Ref<GameDataManager> data;
    Ref<UserDataManager> user;
    explicit operator bool() const { return data && user; }
};

// Looked up afresh for every condition and kept nowhere, so a shortcut asked for early gives
// nothing, and the same question can succeed later.
Services GetServices() {
    return {SharedContext::Get<GameDataManager>(), SharedContext::Get<UserDataManager>()};
}

// Copies the state name into an owned string, so the result does not depend on the view that was
// passed in.
TaskShortcutData To(std::string_view state, NavigationData container = {}) {
    return {std::string(state), std::move(container)};
}

// Finds the furthest stage open to the player in one difficulty. Nothing comes back both when the
// progression has no such stage and when the difficulty is not one of the three handled here; only
// the second case is logged.
std::optional<Stage> TryGetLatestPlayableStage(const Services& services, const DifficultyEnum& difficulty) {
    const PlayerGameProgression& progression = services.user->UserData().GetPlayerGameProgression();
    if (difficulty == DifficultyEnum::Normal)
        return progression.TryGetLatestPlayableNormalStage(*services.data);
    if (difficulty == DifficultyEnum::Hard)
        return progression.TryGetLatestPlayableHardStage(*services.data);
    if (difficulty == DifficultyEnum::Nightmare)
        return progression.TryGetLatestPlayableNightmareStage(*services.data);
    // The difficulty can be empty, so its value is read only after that test; an empty one is
    // logged as an empty string.
    LOG.Error("Not supported difficulty: {}", difficulty ? std::string(difficulty.Value()) : std::string());
    return std::nullopt;
}

// The three keys belong together: chapter and act name the stage, and the difficulty has to be the
// one the stage was looked up in.
TaskShortcutData ToExpedition(const Stage& stage, const DifficultyEnum& difficulty) {
    return To(EXPEDITION_STATE,
              MakeNavigationData(
                  {{Keys::CHAPTER_ID, stage.ChapterId}, {Keys::ACT_ID, stage.ActId}, {Keys::DIFFICULTY, difficulty}}));
}

// Leads to where the player stands now, not to a stage that the condition names. The callers use
// it when the condition gives only a difficulty, or when its own act is not yet within reach.
Shortcut ToLatestExpedition(const Services& services, const DifficultyEnum& difficulty) {
    const std::optional<Stage> stage = TryGetLatestPlayableStage(services, difficulty);
    if (!stage)
        return std::nullopt;
    return ToExpedition(*stage, difficulty);
}

// The whole model is stored under a single key that equals the state's own name. An empty
// character id is passed for conditions that any character can meet.
TaskShortcutData ToCadet(std::string characterId, CadetMenuSubstateTypeEnum substate) {
    return To(CADET_STATE,
              MakeNavigationData(
                  {{std::string(CADET_STATE), NavigationToCadetStateModel{.SelectedCharacterId = std::move(characterId),
                                                                          .Submenu = {},
                                                                          .Substate = substate}}}));
}

/// The first parameter, or nothing with the row's message; an absent list has its own message where it differs.
std::optional<std::string> TryGetFirstParam(const GameConditionData& condition, std::string_view method,
                                            bool hasOwnNullMessage) {
    // A list whose first entry is an empty string is as useless as no list, so both give nothing.
    // They differ only in the log: with hasOwnNullMessage set, {} logs the "is null" message while
    // {""} logs the general one.
    if (condition.UnlockConditionParams.empty() || condition.UnlockConditionParams.front().empty()) {
        // The records keep no difference between an absent and an empty list; both are the empty one.
        if (hasOwnNullMessage && condition.UnlockConditionParams.empty())
            LOG.Error("{} unlock condition params is null", method);
        else
            LOG.Error("{} Fail to get unlock condition params of game condition", method);
        return std::nullopt;
    }
    return condition.UnlockConditionParams.front();
}

// Without parameters the condition counts as Normal. Otherwise the first parameter has to name a
// difficulty, and text that yields none is logged and leads nowhere instead of falling back to
// Normal.
Shortcut TryGetDifficultyMissionShortcut(const Services& services, const GameConditionData& condition) {
    const DifficultyEnum difficulty = condition.UnlockConditionParams.empty()
                                          ? DifficultyEnum::Normal
                                          : DifficultyEnum::FromString(condition.UnlockConditionParams.front());
    if (!difficulty && !condition.UnlockConditionParams.empty()) {
        LOG.Error("Not supported difficulty: {}", condition.UnlockConditionParams.front());
        return std::nullopt;
    }
    return ToLatestExpedition(services, difficulty);
}

// Without a parameter any training will do, so the first unlocked mode is taken, with the tactical
// drill ahead of the gauntlet. With a parameter only the named mode counts: "Gauntlet" gives
// nothing while the gauntlet is locked, even if the tactical drill is open.
Shortcut TryGetTrainingShortcut(const GameConditionData& condition) {
    constexpr std::string_view TACTICAL_STATE = "TacticalDrillModeSelectionState";
    constexpr std::string_view GAUNTLET_STATE = "GauntletModeSelectionState";
    const auto isUnlocked = [](GameModeEnum mode) { return PlayerProgressionHelper::IsGameModeUnlocked(mode); };
    if (condition.UnlockConditionParams.empty()) {
        if (isUnlocked(GameModeEnum::TacticalDrill))
            return To(TACTICAL_STATE);
        if (isUnlocked(GameModeEnum::Gauntlet))
            return To(GAUNTLET_STATE);
        return std::nullopt;
    }
    const std::string& kind = condition.UnlockConditionParams.front();
    if (kind == "Tactical" && isUnlocked(GameModeEnum::TacticalDrill))
        return To(TACTICAL_STATE);
    if (kind == "Gauntlet" && isUnlocked(GameModeEnum::Gauntlet))
        return To(GAUNTLET_STATE);
    // Reached by a kind that matches neither name as well as by a named mode that is still locked;
    // neither case is logged.
    return std::nullopt;
}

// For modes whose screen needs no opening data. The lock is checked first, so that a go button
// never points at a mode the player cannot enter yet.
Shortcut TryGetUnlockedModeShortcut(GameModeEnum mode, std::string_view state) {
    if (!PlayerProgressionHelper::IsGameModeUnlocked(mode))
        return std::nullopt;
    return To(state);
}

// The chapter is looked up only for its difficulty. A condition on a Hard chapter therefore opens
// the latest playable Hard stage, which may lie in another chapter.
Shortcut TryGetMissionChapterShortcut(const Services& services, const GameConditionData& condition,
                                      std::string_view method, bool hasOwnNullMessage) {
    const std::optional<std::string> chapterId = TryGetFirstParam(condition, method, hasOwnNullMessage);
    if (!chapterId)
        return std::nullopt;
    const Shared<MissionModeChapterData> chapter = services.data->GetMissionChapterDataByID(*chapterId);
    if (!chapter)
        return std::nullopt;
    return ToLatestExpedition(services, chapter->Difficulty);
}

Shortcut TryGetMissionActShortcut(const Services& services, const GameConditionData& condition) {
    const std::optional<std::string> actId = TryGetFirstParam(condition, "TryGetMissionActCompleteShortcut", false);
    if (!actId)
        return std::nullopt;
    const Shared<MissionModeActData> act = services.data->TryGetMissionActData(*actId);
    if (!act)
        return std::nullopt;
    const PlayerGameProgression& progression = services.user->UserData().GetPlayerGameProgression();
    // The act itself is opened only once the act before it has been played. Until then the player
    // is sent to the latest playable stage of the same difficulty, which is the way towards it.
    if (progression.HasPlayed(GameProgressionEnum::Missions, act->PreviousActID))
        return ToExpedition({act->ChapterID, act->ID}, act->Difficulty);
    return ToLatestExpedition(services, act->Difficulty);
}

/// A chapter locked by the condition group of its own id has no latest act.
std::string GetLatestPlayableStoryAct(const Services& services, const std::string& chapterId) {
    // The group is found by the chapter's id, so the two ids have to stay equal in the game data.
    // A chapter without such a group is not held back here.
    const Shared<GameConditionGroupData> group = services.data->TryGetGameConditionGroupByID(chapterId);
    if (group && !GameConditionHelper::IsPassGameCondition(group))
        return {};
    return services.user->UserData().GetPlayerGameProgression().GetLatestUnlockedStoryAct(*services.data, chapterId);
}

// An empty act id means that no act can be opened, so the player lands on the chapter selection,
// without opening data, instead of on an act list.
TaskShortcutData ToStory(const std::string& chapterId, const std::string& actId) {
    if (actId.empty())
        return To(STORY_CHAPTER_STATE);
    return To(STORY_ACT_STATE, MakeNavigationData({{Keys::CHAPTER_ID, chapterId}, {Keys::ACT_ID, actId}}));
}

bool IsSideStory(const StoryModeChapterData& chapter) {
    return chapter.StoryType == StoryTypeEnum::SideStory;
}

// Side stories have no shortcut. For other chapters a locked one still gives a result:
// GetLatestPlayableStoryAct returns an empty id, and ToStory turns that into the chapter
// selection.
Shortcut TryGetStoryChapterShortcut(const Services& services, const GameConditionData& condition) {
    const std::optional<std::string> chapterId =
        TryGetFirstParam(condition, "TryGetStoryChapterCompletedShortcut", false);
    if (!chapterId)
        return std::nullopt;
    const Shared<StoryModeChapterData> chapter = services.data->TryGetStoryChapterDataByID(*chapterId);
    if (!chapter || IsSideStory(*chapter))
        return std::nullopt;
    return ToStory(*chapterId, GetLatestPlayableStoryAct(services, *chapterId));
}

Shortcut TryGetStoryActShortcut(const Services& services, const GameConditionData& condition) {
    const std::optional<std::string> actId = TryGetFirstParam(condition, "TryGetStoryActCompletedShortcut", false);
    if (!actId)
        return std::nullopt;
    const Shared<StoryModeActData> act = services.data->TryGetStoryActDataByID(*actId);
    // A missing act leaves the chapter null too, so the single test below covers both, and act may
    // be dereferenced after it.
    const Shared<StoryModeChapterData> chapter =
        act ? services.data->TryGetStoryChapterDataByID(act->ChapterID) : nullptr;
    if (!chapter || IsSideStory(*chapter))
        return std::nullopt;
    const PlayerGameProgression& progression = services.user->UserData().GetPlayerGameProgression();
    // As with mission acts, the named act opens only after its predecessor has been played;
    // otherwise the latest unlocked act of the same chapter is used, or the chapter selection when
    // there is none.
    if (progression.HasPlayed(GameProgressionEnum::Story, act->PreviousActID))
        return ToStory(act->ChapterID, act->ID);
    return ToStory(act->ChapterID, GetLatestPlayableStoryAct(services, act->ChapterID));
}

// The character must already be unlocked by the player, since the menu opens with that character
// selected. One not yet owned gives no shortcut, so the task then depends on its other conditions.
Shortcut TryGetSpecificCharacterShortcut(const Services& services, const GameConditionData& condition,
                                         std::string_view method) {
    const std::optional<std::string> characterId = TryGetFirstParam(condition, method, true);
    if (!characterId || !services.user->UserData().GetPlayerCharacter().TryGetUnlockedCharacter(*characterId))
        return std::nullopt;
    return ToCadet(*characterId, CadetMenuSubstateTypeEnum::Stats);
}

} // namespace

// Maps each kind of condition to a screen. The services are checked once here, so the helpers can
// use them without testing again. A new kind falls to the default and has no shortcut until it
// gets a case.
Shortcut TryGetShortcutData(const GameConditionData& conditionData) {
    const Services services = GetServices();
    if (!services)
        return std::nullopt;
    switch (conditionData.UnlockCondition) {
    case GameConditionEnum::CompleteDifficultyMission: return TryGetDifficultyMissionShortcut(services, conditionData);
    case GameConditionEnum::CompleteTraining: return TryGetTrainingShortcut(conditionData);
    case GameConditionEnum::CompleteHarvest:
        return TryGetUnlockedModeShortcut(GameModeEnum::AnimaHarvest, "AnimaHarvestModeSelectionState");
    case GameConditionEnum::CompleteBossRaid:
        return TryGetUnlockedModeShortcut(GameModeEnum::Blitz, "OperationBlitzState");
    case GameConditionEnum::RecruitCharacter: return To("RecruitmentMenuState");
    case GameConditionEnum::KillSpecificEnemy: return To("OperationSelectionState");
    case GameConditionEnum::MissionChapterCompleted:
        return TryGetMissionChapterShortcut(services, conditionData, "TryGetMissionChapterCompleteShortcut", false);
    case GameConditionEnum::HaveMissionChapterReachOverallStar:
        return TryGetMissionChapterShortcut(services, conditionData, "TryGetMissionChapterReachOverallStarShortcut",
                                            true);
    case GameConditionEnum::MissionActCompleted: return TryGetMissionActShortcut(services, conditionData);
    case GameConditionEnum::StoryChapterCompleted: return TryGetStoryChapterShortcut(services, conditionData);
    case GameConditionEnum::StoryActCompleted: return TryGetStoryActShortcut(services, conditionData);
    // These kinds concern no particular character, so the menu opens with an empty character id;
    // the group is split only by which submenu page raises the value.
    case GameConditionEnum::AdvanceCharacter:
    case GameConditionEnum::HaveCharacterQualityReachLevel:
    case GameConditionEnum::HaveCharacterReachLevel:
    case GameConditionEnum::LimitBreakCharacter: return ToCadet({}, CadetMenuSubstateTypeEnum::Stats);
    case GameConditionEnum::EnhanceCharacter: return ToCadet({}, CadetMenuSubstateTypeEnum::Enhancement);
    case GameConditionEnum::LevelUpSkill:
    case GameConditionEnum::HaveCharacterSkillReachLevel: return ToCadet({}, CadetMenuSubstateTypeEnum::Skills);
    case GameConditionEnum::LevelUpGear: return ToCadet({}, CadetMenuSubstateTypeEnum::AnimaGear);
    case GameConditionEnum::HaveSpecificCharacterQualityReachLevel:
        return TryGetSpecificCharacterShortcut(services, conditionData, "TryGetSpecificCharacterQualityShortcut");
    case GameConditionEnum::HaveSpecificCharacterReachLevel:
        return TryGetSpecificCharacterShortcut(services, conditionData, "TryGetSpecificCharacterLevelShortcut");
    case GameConditionEnum::CraftItem: return To("AlchemyMenuState");
    case GameConditionEnum::Hangout: return To("ExplorationState");
    // A shortcut that exists but names no state, which is different from nothing:
    // HasShortcutCondition counts it as true, while NavigateTask does nothing with it.
    case GameConditionEnum::RechargeStamina: return TaskShortcutData{};
    case GameConditionEnum::CompleteArena:
    case GameConditionEnum::ArenaReachRank:
        return TryGetUnlockedModeShortcut(GameModeEnum::Arena, "ArenaMenuMainState");
    case GameConditionEnum::TowerFloorCompleted:
        return TryGetUnlockedModeShortcut(GameModeEnum::Tower, "TowerMainState");
    default: return std::nullopt;
    }
}

// An absent data manager and an unknown id end in the same null condition and the same log entry.
// The overload for the record does the real work.
Shortcut TryGetShortcutData(std::string_view conditionId) {
    const Ref<GameDataManager> data = SharedContext::Get<GameDataManager>();
    const Shared<GameConditionData> condition = data ? data->TryGetGameConditionByID(conditionId) : nullptr;
    if (!condition) {
        LOG.Error("TryGetShortcutData Fail to get condition data: {}", conditionId);
        return std::nullopt;
    }
    return TryGetShortcutData(*condition);
}

// Walks the conditions in the player's progress record, whereas TryGetTaskShortcutData walks those
// in the task's game data. Each id not found in the game data is logged on the way, and the walk
// goes on.
bool HasShortcutCondition(const TasksObjectiveProgressionModel* model) {
    if (!model)
        return false;
    for (const auto& [conditionId, progress] : model->ConditionProgressions)
        if (TryGetShortcutData(conditionId))
            return true;
    return false;
}

Shortcut TryGetTaskShortcutData(const std::string& taskId) {
    const Ref<GameDataManager> data = SharedContext::Get<GameDataManager>();
    const Shared<TasksObjectiveData> task = data ? data->TryGetTasksObjectiveData(taskId) : nullptr;
    if (!task) {
        LOG.Error("Task data not found, task id: {}", taskId);
        return std::nullopt;
    }
    // The first shortcut found ends the search, even one without a state. If a stamina refill
    // comes before a mission condition, the result is the stateless shortcut and the mission is
    // not looked at.
    for (const auto& [conditionId, listed] : task->ProgressConditions)
        if (Shortcut shortcut = TryGetShortcutData(conditionId))
            return shortcut;
    return std::nullopt;
}

void NavigateTask(const std::string& taskId) {
    const Shortcut shortcut = TryGetTaskShortcutData(taskId);
    // The two tests cover different cases: no condition leads anywhere, or the one found is a
    // refill with no screen to open.
    if (!shortcut || shortcut->StateName.empty())
        return;
    if (const Ref<StateNavigationManager> navigation = SharedContext::Get<StateNavigationManager>())
        navigation->Navigate(shortcut->StateName, shortcut->Container);
}

} // namespace pellinor::TasksHelper
