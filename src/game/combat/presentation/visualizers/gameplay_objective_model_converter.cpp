/*
 * Builds the objective panel's model from either a stage's objective list or a story act's text.
 * The game mode picks the path: four modes go through the game conditions and the battle report,
 * Story reads its act record, and the rest get a title without objectives. All lookups go through
 * the game data manager taken in the constructor.
 */
#include "game/combat/presentation/visualizers/gameplay_objective_model_converter.h"

#include "game/backend/models/battle_report_models.h"
#include "game/combat/battle/modes/gameplay_stage_info.h"
#include "game/combat/battle/objective_localization_helper.h"
#include "game/data/conditions/game_condition_helper.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/condition_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/services/localization/localization_helper.h"

namespace pellinor {

namespace {

const Logger LOG("[GameplayObjectiveModelConverter] | ");

// An empty key gives an empty description without asking the localization.
UIGenericActObjectiveModel TextFromKey(const std::string& key) {
    return {.LocalizationDesc = key.empty() ? std::string() : LocalizationHelper::GetLocalizedString(key)};
}

} // namespace

GameplayObjectiveModelConverter::GameplayObjectiveModelConverter()
    : gameDataManager(SharedContext::Get<GameDataManager>()) {}

UIObjectivePanelModel GameplayObjectiveModelConverter::CreateUIObjectivePanelModel(
    GameModeEnum currentGameMode, const GameplayStageInfo& selectedStageInfo, const GameplayReportModel& report,
    bool isStageCompleted) const {
    UIObjectivePanelModel model{.GameMode = currentGameMode};
    model.ObjectiveInfoModel = CreateUIObjectiveInfoModel(currentGameMode, selectedStageInfo, report, isStageCompleted);
    // One line with an override marks the whole panel as special. Only the story path sets
    // overrides, so the stage modes stay unmarked.
    if (model.ObjectiveInfoModel)
        for (const UIObjectivePairSlotModel& line : model.ObjectiveInfoModel->ObjectiveModels)
            model.IsSpecialAct = model.IsSpecialAct || line.OverrideObjectiveModel.has_value();
    // Every mode but Story gets the mission title, including those whose objective info is empty.
    model.LocalizedTitleKey = std::string(currentGameMode == GameModeEnum::Story ? STORY_TITLE_KEY : MISSION_TITLE_KEY);
    return model;
}

std::optional<UIObjectiveInfoModel> GameplayObjectiveModelConverter::CreateUIObjectiveInfoModel(
    GameModeEnum currentGameMode, const GameplayStageInfo& selectedStageInfo, const GameplayReportModel& report,
    bool isStageCompleted) const {
    if (currentGameMode == GameModeEnum::Mission || currentGameMode == GameModeEnum::AnimaHarvest ||
        currentGameMode == GameModeEnum::TacticalDrill || currentGameMode == GameModeEnum::Gauntlet)
        return CreateUIObjectiveInfoModelFromStageInfo(selectedStageInfo, report, isStageCompleted);
    if (currentGameMode == GameModeEnum::Story)
        return CreateUIObjectiveInfoModelFromStory(selectedStageInfo);
    return std::nullopt;
}

std::optional<UIObjectiveInfoModel> GameplayObjectiveModelConverter::CreateUIObjectiveInfoModelFromStageInfo(
    const GameplayStageInfo& stageInfo, const GameplayReportModel& report, bool isStageCompleted) const {
    // Empty here means that there is nothing to read from. A stage whose objectives are all
    // skipped below still returns a model, with no lines in it.
    if (!stageInfo.ObjectiveData || !gameDataManager)
        return std::nullopt;
    UIObjectiveInfoModel model;
    for (const Shared<ObjectiveInfo>& objective : stageInfo.ObjectiveData->Objectives) {
        if (!objective)
            continue;
        const Shared<GameConditionData> condition = gameDataManager->TryGetGameConditionByID(objective->ObjectiveID);
        if (!condition)
            continue;
        model.ObjectiveModels.push_back(
            {.IsFailed = GameConditionHelper::IsObjectiveFailed(*condition, report, isStageCompleted),
             .IsShowIcon = true,
             .ObjectiveModel = UIGenericActObjectiveModel{
                 .LocalizationDesc = ObjectiveLocalizationHelper::GetLocalizedObjective(objective->ObjectiveType,
                                                                                        objective->ObjectiveParams),
                 .IsCompleted = GameConditionHelper::IsObjectiveCompleted(*condition, report, isStageCompleted)}});
    }
    return model;
}

std::optional<UIObjectiveInfoModel>
GameplayObjectiveModelConverter::CreateUIObjectiveInfoModelFromStory(const GameplayStageInfo& stageInfo) const {
    // A missing manager, as after Dispose, takes the same way out as an unknown act.
    const Shared<StoryModeActData> act =
        gameDataManager ? gameDataManager->TryGetStoryActDataByID(stageInfo.ActID) : nullptr;
    if (!act) {
        LOG.Error("CreateUIObjectiveInfoModelFromStory : storyActData[{}] not found", stageInfo.ActID);
        return std::nullopt;
    }
    UIObjectivePairSlotModel line{.ObjectiveModel = TextFromKey(act->LocalizationObjective)};
    // The ordinary goal stays in the line beside the override, so the widget has both texts.
    if (act->IsSpecialStory)
        line.OverrideObjectiveModel = TextFromKey(act->LocalizationSpecialObjective);
    return UIObjectiveInfoModel{.ObjectiveModels = {std::move(line)}};
}

} // namespace pellinor
