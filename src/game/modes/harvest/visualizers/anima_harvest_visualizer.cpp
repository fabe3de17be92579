#include "game/modes/harvest/visualizers/anima_harvest_visualizer.h"

#include "game/app/game_controller.h"
#include "game/combat/battle/objective_localization_helper.h"
#include "game/data/records/act_data.h"
#include "game/debug/game_testing_controller.h"
#include "game/foundation/shared_context.h"
#include "game/modes/harvest/widgets/ui_anima_harvest_panel.h"
#include "game/operation/convert_to_ui_operation_helper.h"
#include "game/operation/player_progression_helper.h"
#include "game/services/localization/localization_keys.h"
#include "game/ui/text_style_utilities.h"

namespace pellinor {
namespace {

constexpr std::string_view ENTER_BUTTON_KEY = LocalizationKeys::MainMenu::Operation::AnimaHarvest::ENTER_BUTTON;
constexpr std::string_view SWEEP_BUTTON_KEY = LocalizationKeys::MainMenu::Operation::Expedition::AREA_SWEEP_BUTTON;
constexpr std::string_view SWEEP_REQUIREMENT_KEY =
    LocalizationKeys::MainMenu::Operation::AnimaHarvest::SWEEP_UNLOCK_CONDITION;
constexpr int OBJECTIVE_COUNT = 3;

UIGenericSecondaryButtonModel StaminaButton(std::string_view key, int amount, bool isEnough, bool isAvailableToPlay) {
    std::string amountText = std::to_string(amount);
    if (!isEnough)
        TextStyleUtilities::ApplyColorStyleToString(amountText, ColorStyleEnum::ColorStatusErrorText);
    UIGenericSecondaryButtonModel model;
    model.IsButtonDisabled = !isAvailableToPlay;
    model.ButtonTextKey = std::string(key);
    model.DisabledButtonTextKey = std::string(key);
    model.ButtonTextParam = {std::to_string(CurrencyId::StaminaCurrency->SpriteIconIndex), amountText};
    model.DisabledButtonTextParam = model.ButtonTextParam;
    return model;
}

bool IsForceUnlocked() {
    const Ref<GameController> game = SharedContext::Get<GameController>();
    return game && game->GetGameTestingController() && game->GetGameTestingController()->IsForceUnlockGameplay();
}

} // namespace

void AnimaHarvestVisualizer::OnLoadActInfoPageCompleted(BaseUIOperationActInfoPanel& actInfoPanel) {
    BaseOperationVisualizer::OnLoadActInfoPageCompleted(actInfoPanel);
    if (uiActInfoPanel)
        uiActInfoPanel->Hide();
}

void AnimaHarvestVisualizer::SubscribeEvent() {
    BaseOperationVisualizer::SubscribeEvent();
    if (isPageSubscribed || !uiActInfoPanel)
        return;
    isPageSubscribed = true;
    UIAnimaHarvestPanel& page = *uiActInfoPanel;
    page.EventNextModeButtonClicked.Add(this, &AnimaHarvestVisualizer::OnNextClicked);
    page.EventPreviousModeButtonClicked.Add(this, &AnimaHarvestVisualizer::OnPreviousClicked);
    page.EventActSelected.Relay(this, EventActSelected);
}

void AnimaHarvestVisualizer::UnsubscribeEvent() {
    if (isPageSubscribed && uiActInfoPanel) {
        UIAnimaHarvestPanel& page = *uiActInfoPanel;
        for (EventBase* event : std::initializer_list<EventBase*>{
                 &page.EventNextModeButtonClicked, &page.EventPreviousModeButtonClicked, &page.EventActSelected})
            event->Remove(this);
    }
    isPageSubscribed = false;
    BaseOperationVisualizer::UnsubscribeEvent();
}

void AnimaHarvestVisualizer::OnNextClicked() {
    HideTooltip();
    EventNextModeButtonClicked();
}

void AnimaHarvestVisualizer::OnPreviousClicked() {
    HideTooltip();
    EventPreviousModeButtonClicked();
}

void AnimaHarvestVisualizer::ShowUI() {
    if (uiActInfoPanel)
        uiActInfoPanel->Show();
}

void AnimaHarvestVisualizer::HideUI() {
    if (uiActInfoPanel)
        uiActInfoPanel->Hide();
}

void AnimaHarvestVisualizer::SetAnimaHarvestData(const AnimaHarvestModeChapterData& modeData,
                                                 const Rows<AnimaHarvestActData>& actDataList,
                                                 AnimaHarvestActData& currentActData,
                                                 const PlayerGameProgression& playerProgression, bool isFocusActIndex,
                                                 bool isAvailableToPlay, bool isCurrencyEnoughToEnterAct) {
    if (!uiActInfoPanel)
        return;
    UIAnimaHarvestModel model;
    model.HeaderModel = {modeData.LocalizationName, modeData.LocalizationDesc, modeData.ImageAtlasName,
                         modeData.ImageAssetName};
    model.ActSelectionModel.ActNodeModelList = ConvertToUIOperationHelper::ConvertToGenericActNodeModelList(
        GameProgressionEnum::Harvest, actDataList, currentActData, playerProgression, IsForceUnlocked());
    model.ActSelectionModel.IsFocusActIndex = isFocusActIndex;
    model.ActSelectionModel.FocusActIndex = currentActData.Order - 1;

    UIGenericActInfoModel& info = model.ActInfoModel;
    const std::array<bool, 3> completed =
        PlayerProgressionHelper::IsObjectivesCompleted(GameModeEnum::AnimaHarvest, currentActData);
    std::optional<UIGenericActObjectiveModel>* lines[] = {&info.FirstObjectiveModel, &info.SecondObjectiveModel,
                                                          &info.ThirdObjectiveModel};
    bool isEveryObjectivePassed = true;
    int objectiveCount = 0;
    for (int star = 1; star <= OBJECTIVE_COUNT; ++star) {
        const Shared<ObjectiveData>* objective = currentActData.Objectives.TryGet(star);
        if (!objective || !*objective) {
            *lines[star - 1] = UIGenericActObjectiveModel{};
            continue;
        }
        ++objectiveCount;
        isEveryObjectivePassed = isEveryObjectivePassed && completed[star - 1];
        *lines[star - 1] = UIGenericActObjectiveModel{
            ObjectiveLocalizationHelper::GetLocalizedObjective((*objective)->Type, (*objective)->Value),
            completed[star - 1]};
    }
    info.CanSweep = isEveryObjectivePassed;
    info.RewardModelList = ConvertToUIOperationHelper::CreateRewardModelList(
        currentActData, GameProgressionEnum::Harvest, playerProgression);
    info.RecommendElements =
        ConvertToUIOperationHelper::ConvertToRecommendElementsWithIconModel(&currentActData.RecommendElements);
    info.RecommendLevel = currentActData.RecommendLevel.value_or(0);
    info.SweepRequirementLocalizationKey = std::string(SWEEP_REQUIREMENT_KEY);
    info.SweepRequirementParam = std::to_string(objectiveCount);
    info.EnterActModel = StaminaButton(ENTER_BUTTON_KEY, currentActData.StaminaConsumption, isCurrencyEnoughToEnterAct,
                                       isAvailableToPlay);
    uiActInfoPanel->SetData(model);
}

void AnimaHarvestVisualizer::SetSweepData(int sweepCount, int totalCurrencyRequired, bool isEnableDecreaseButton,
                                          bool isEnableIncreaseButton, bool isAvailableToPlay,
                                          bool isCurrencyEnoughForSweep) {
    if (!uiActInfoPanel)
        return;
    uiActInfoPanel->SetSweepData(
        sweepCount, isEnableDecreaseButton, isEnableIncreaseButton,
        StaminaButton(SWEEP_BUTTON_KEY, totalCurrencyRequired, isCurrencyEnoughForSweep, isAvailableToPlay),
        isAvailableToPlay);
}

} // namespace pellinor
