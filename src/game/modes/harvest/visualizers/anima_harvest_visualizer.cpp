/*
 * Turns harvest data into the models that the act page draws. SetAnimaHarvestData builds the
 * header, the act list and the details of the current act in one model, and SetSweepData refreshes
 * the sweep counter and its button separately. Both return without effect while the page is not
 * loaded. Their buttons come from one helper, which keeps the display of a stamina shortage apart
 * from the question of whether the button is enabled.
 */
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

// Builds a button that shows a stamina price. A shortage only recolours the number; the button is
// disabled by isAvailableToPlay alone. For example, amount 30 with isEnough false and
// isAvailableToPlay true gives a 30 in the error colour on a button that can still be pressed.
UIGenericSecondaryButtonModel StaminaButton(std::string_view key, int amount, bool isEnough, bool isAvailableToPlay) {
    std::string amountText = std::to_string(amount);
    if (!isEnough)
        TextStyleUtilities::ApplyColorStyleToString(amountText, ColorStyleEnum::ColorStatusErrorText);
    UIGenericSecondaryButtonModel model;
    model.IsButtonDisabled = !isAvailableToPlay;
    model.ButtonTextKey = std::string(key);
    model.DisabledButtonTextKey = std::string(key);
    // The order matters to the localized text: the stamina icon's sprite index comes first, then
    // the amount. The disabled text reuses the same pair, so both looks show the same price.
    model.ButtonTextParam = {std::to_string(CurrencyId::StaminaCurrency->SpriteIconIndex), amountText};
    model.DisabledButtonTextParam = model.ButtonTextParam;
    return model;
}

// True only when the game controller and its testing controller both exist and the latter reports
// the unlock; a missing one counts as not unlocked.
bool IsForceUnlocked() {
    const Ref<GameController> game = SharedContext::Get<GameController>();
    return game && game->GetGameTestingController() && game->GetGameTestingController()->IsForceUnlockGameplay();
}

} // namespace

void AnimaHarvestVisualizer::OnLoadActInfoPageCompleted(BaseUIOperationActInfoPanel& actInfoPanel) {
    BaseOperationVisualizer::OnLoadActInfoPageCompleted(actInfoPanel);
    // The page is hidden as soon as it has loaded, so it does not appear until it is explicitly
    // shown.
    if (uiActInfoPanel)
        uiActInfoPanel->Hide();
}

void AnimaHarvestVisualizer::SetAnimaHarvestData(const AnimaHarvestModeChapterData& modeData,
                                                 const Rows<AnimaHarvestActData>& actDataList,
                                                 AnimaHarvestActData& currentActData,
                                                 const PlayerGameProgression& playerProgression, bool isFocusActIndex,
                                                 bool isAvailableToPlay, bool isCurrencyEnoughToEnterAct) {
    // Data that arrives before the page has loaded is dropped, not queued, so the caller has to
    // send it again afterwards.
    if (!uiActInfoPanel)
        return;
    UIAnimaHarvestModel model;
    model.HeaderModel = {modeData.LocalizationName, modeData.LocalizationDesc, modeData.ImageAtlasName,
                         modeData.ImageAssetName};
    model.ActSelectionModel.ActNodeModelList = ConvertToUIOperationHelper::ConvertToGenericActNodeModelList(
        GameProgressionEnum::Harvest, actDataList, currentActData, playerProgression, IsForceUnlocked());
    model.ActSelectionModel.IsFocusActIndex = isFocusActIndex;
    // Order counts from 1 while the focus index counts from 0, so the act with Order 3 gives index
    // 2.
    model.ActSelectionModel.FocusActIndex = currentActData.Order - 1;

    UIGenericActInfoModel& info = model.ActInfoModel;
    FillActObjectives(info, GameModeEnum::AnimaHarvest, currentActData);
    info.RewardModelList = ConvertToUIOperationHelper::CreateRewardModelList(
        currentActData, GameProgressionEnum::Harvest, playerProgression);
    info.RecommendElements =
        ConvertToUIOperationHelper::ConvertToRecommendElementsWithIconModel(&currentActData.RecommendElements);
    // An act without a recommended level is passed on as level 0.
    info.RecommendLevel = currentActData.RecommendLevel.value_or(0);
    info.SweepRequirementLocalizationKey = std::string(SWEEP_REQUIREMENT_KEY);
    info.EnterActModel = StaminaButton(ENTER_BUTTON_KEY, currentActData.StaminaConsumption, isCurrencyEnoughToEnterAct,
                                       isAvailableToPlay);
    uiActInfoPanel->SetData(model);
}

void AnimaHarvestVisualizer::SetSweepData(int sweepCount, int totalCurrencyRequired, bool isEnableDecreaseButton,
                                          bool isEnableIncreaseButton, bool isAvailableToPlay,
                                          bool isCurrencyEnoughForSweep) {
    if (!uiActInfoPanel)
        return;
    // Availability is passed twice: inside the button model, where it sets the disabled look, and
    // as the panel's own last argument.
    uiActInfoPanel->SetSweepData(
        sweepCount, isEnableDecreaseButton, isEnableIncreaseButton,
        StaminaButton(SWEEP_BUTTON_KEY, totalCurrencyRequired, isCurrencyEnoughForSweep, isAvailableToPlay),
        isAvailableToPlay);
}

} // namespace pellinor
