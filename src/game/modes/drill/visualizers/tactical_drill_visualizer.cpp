/*
 * Fills the tactical drill page: ticket header, act list, details of the chosen act and sweep
 * controls. SetTacticalDrillData replaces the whole model, while the smaller setters update the
 * ticket text, the recharge timer or the sweep area in place. Both routes use the same parameter
 * builders, so a count or price looks the same whichever call wrote it last. No ticket counts are
 * stored here; callers pass the figures in, and the setters do nothing while there is no panel.
 */
#include "game/modes/drill/visualizers/tactical_drill_visualizer.h"

#include "game/app/game_controller.h"
#include "game/combat/battle/objective_localization_helper.h"
#include "game/data/records/act_data.h"
#include "game/debug/game_testing_controller.h"
#include "game/foundation/shared_context.h"
#include "game/foundation/time/date_time_helper.h"
#include "game/modes/drill/widgets/ui_tactical_drill_panel.h"
#include "game/operation/convert_to_ui_operation_helper.h"
#include "game/operation/player_progression_helper.h"
#include "game/services/localization/localization_keys.h"
#include "game/ui/text_style_utilities.h"

namespace pellinor {
namespace {

// Takes the place of the recharge time when the tickets are full.
constexpr std::string_view NONE_TEXT = "-";
constexpr std::string_view CURRENCY_KEY = LocalizationKeys::MainMenu::Operation::TacticalDrills::RECHARGE_BUTTON;
constexpr std::string_view ENTER_BUTTON_KEY = LocalizationKeys::MainMenu::Operation::TacticalDrills::ENTER_BUTTON;
constexpr std::string_view SWEEP_REQUIREMENT_KEY =
    LocalizationKeys::MainMenu::Operation::TacticalDrills::SWEEP_UNLOCK_CONDITION;

// The icon travels as a text parameter: the ticket's sprite index written out as a number.
std::string TicketIcon() {
    return std::to_string(CurrencyId::TacticalDrillsTicket->SpriteIconIndex);
}

// With isError the result carries styling as well as digits, so it is for display and cannot be
// read back as a number.
std::string Amount(int amount, bool isError) {
    std::string text = std::to_string(amount);
    if (isError)
        TextStyleUtilities::ApplyColorStyleToString(text, ColorStyleEnum::ColorStatusErrorText);
    return text;
}

UIGenericSecondaryButtonModel ButtonModel(std::string_view key, std::vector<std::string> parameters,
                                          bool isAvailableToPlay) {
    UIGenericSecondaryButtonModel model;
    model.IsButtonDisabled = !isAvailableToPlay;
    model.ButtonTextKey = std::string(key);
    model.DisabledButtonTextKey = std::string(key);
    model.ButtonTextParam = std::move(parameters);
    // Copied from the member, since the parameters were moved into it one line earlier.
    model.DisabledButtonTextParam = model.ButtonTextParam;
    return model;
}

// Asked afresh on each call, whereas the gauntlet page caches the testing controller. A missing
// game or testing controller gives false.
bool IsForceUnlocked() {
    const Ref<GameController> game = SharedContext::Get<GameController>();
    return game && game->GetGameTestingController() && game->GetGameTestingController()->IsForceUnlockGameplay();
}

} // namespace

// The order is part of the contract with the localized text: icon first, then price. A price of 3
// is marked as an error with 2 tickets held and stays plain with 3.
std::vector<std::string> TacticalDrillVisualizer::GetButtonParams(int requiredAmount, int currentCurrency) {
    return {TicketIcon(), Amount(requiredAmount, currentCurrency < requiredAmount)};
}

// Here the tickets held are coloured, not a price, and only below 1: 0 of 5 is marked, 1 of 5 is
// not. The maximum follows as the third parameter.
std::vector<std::string> TacticalDrillVisualizer::GetCurrencyParams(int currentCurrency, int maxCurrency) {
    return {TicketIcon(), Amount(currentCurrency, currentCurrency < 1), std::to_string(maxCurrency)};
}

void TacticalDrillVisualizer::OnLoadActInfoPageCompleted(BaseUIOperationActInfoPanel& actInfoPanel) {
    BaseOperationVisualizer::OnLoadActInfoPageCompleted(actInfoPanel);
    // Comes after the base handler, so the page is off once loading completes.
    if (uiActInfoPanel)
        uiActInfoPanel->Disable();
}

void TacticalDrillVisualizer::SubscribePageEvents(UITacticalDrillPanel& page) {
    page.EventTacticalDrillCurrencyButtonClicked.Relay(this, EventTacticalDrillCurrencyButtonClicked);
}

// Counterpart of SubscribePageEvents: an event relayed there has to be removed here as well.
void TacticalDrillVisualizer::UnsubscribePageEvents(UITacticalDrillPanel& page) {
    page.EventTacticalDrillCurrencyButtonClicked.Remove(this);
}

// The ticket count only colours the price; whether the entry button is disabled depends on
// isAvailableToPlay alone. The sweep count and the sweep button are left to SetSweepData.
UIGenericActInfoModel TacticalDrillVisualizer::CreateActInfoModel(const TacticalDrillModeChapterData& modeData,
                                                                  TacticalDrillActData& currentActData,
                                                                  const PlayerGameProgression& playerProgression,
                                                                  int currentCurrency, bool isAvailableToPlay) const {
    UIGenericActInfoModel model;
    FillActObjectives(model, GameModeEnum::TacticalDrill, currentActData);
    model.RewardModelList = ConvertToUIOperationHelper::CreateRewardModelList(
        currentActData, GameProgressionEnum::Training, playerProgression);
    model.RecommendElements =
        ConvertToUIOperationHelper::ConvertToRecommendElementsWithIconModel(&modeData.RecommendElements);
    model.RecommendLevel = currentActData.RecommendLevel.value_or(0);
    // Set for each act, whether or not its sweep is open yet.
    model.SweepRequirementLocalizationKey = std::string(SWEEP_REQUIREMENT_KEY);
    model.EnterActModel =
        ButtonModel(ENTER_BUTTON_KEY, GetButtonParams(currentActData.DrillsTicketRequiredAmount, currentCurrency),
                    isAvailableToPlay);
    return model;
}

void TacticalDrillVisualizer::SetTacticalDrillData(const TacticalDrillModeChapterData& modeData,
                                                   const Rows<TacticalDrillActData>& actDataList,
                                                   TacticalDrillActData& currentActData,
                                                   const PlayerGameProgression& playerProgression, int currentCurrency,
                                                   int maxCurrency, TimeSpan rechargeTime, bool isFocusActIndex,
                                                   bool isAvailableToPlay) {
    if (!uiActInfoPanel)
        return;
    UITacticalDrillModel model;
    // The timer's text and its visibility follow the same comparison: 3 of 5 tickets shows the
    // remaining time, 5 of 5 the dash. A count above the maximum, such as 6 of 5, is treated as
    // full too.
    model.HeaderModel = UITacticalDrillHeaderModel{
        .LocalizationName = modeData.LocalizationName,
        .RechargeTimerText = currentCurrency < maxCurrency ? DateTimeHelper::GetGenericDateTimeFormat(rechargeTime)
                                                           : std::string(NONE_TEXT),
        .CurrencyLocalizationKey = std::string(CURRENCY_KEY),
        .CurrencyParams = GetCurrencyParams(currentCurrency, maxCurrency),
        // At full tickets nothing recharges: the timer stays hidden, as a ticket update leaves it.
        .IsShowRecharge = currentCurrency < maxCurrency,
        .RecommendElements =
            ConvertToUIOperationHelper::ConvertToRecommendElementsWithIconModel(&modeData.RecommendElements),
        .BonusStatLocalizationKey = modeData.BonusStatLocalizationKey,
        .BonusStatParam = modeData.BonusStatValue};
    model.ActSelectionModel.ActNodeModelList = ConvertToUIOperationHelper::ConvertToGenericActNodeModelList(
        GameProgressionEnum::Training, actDataList, currentActData, playerProgression, IsForceUnlocked());
    model.ActSelectionModel.IsFocusActIndex = isFocusActIndex;
    // Order starts at 1 and the index at 0, so the act with Order 3 focuses index 2. This holds
    // only while the acts are listed by Order without gaps.
    model.ActSelectionModel.FocusActIndex = currentActData.Order - 1;
    model.ActInfoModel =
        CreateActInfoModel(modeData, currentActData, playerProgression, currentCurrency, isAvailableToPlay);
    uiActInfoPanel->SetData(model);
}

// Uses the same key and parameters as the header in SetTacticalDrillData, so a ticket update needs
// no rebuild of the page.
void TacticalDrillVisualizer::SetCurrencyText(int currentCurrency, int maxCurrency) {
    if (uiActInfoPanel)
        uiActInfoPanel->SetCurrencyText(std::string(CURRENCY_KEY), GetCurrencyParams(currentCurrency, maxCurrency));
}

// Unlike SetTacticalDrillData, this does not compare the count with the maximum; the caller
// decides.
void TacticalDrillVisualizer::SetActiveRechargeTimer(bool isActive) {
    if (uiActInfoPanel)
        uiActInfoPanel->SetActiveRechargeTimer(isActive);
}

// Writes the time as given, even a zero one; the dash for full tickets comes from
// SetTacticalDrillData alone.
void TacticalDrillVisualizer::SetRechargeTimerText(TimeSpan rechargeTime) {
    if (uiActInfoPanel)
        uiActInfoPanel->SetRechargeTimerText(DateTimeHelper::GetGenericDateTimeFormat(rechargeTime));
}

// totalCurrencyRequired is the price of the whole sweep and is not multiplied by sweepCount here:
// 3 sweeps at 2 tickets each must arrive as 6. The caller also picks the button's text through
// localizationKey.
void TacticalDrillVisualizer::SetSweepData(int sweepCount, int totalCurrencyRequired, int currentCurrency,
                                           bool isEnableDecreaseButton, bool isEnableIncreaseButton,
                                           bool isAvailableToPlay, const std::string& localizationKey) {
    if (!uiActInfoPanel)
        return;
    // isAvailableToPlay is used twice: inside the button model, where it sets the disabled state,
    // and again as a separate argument to the panel.
    uiActInfoPanel->SetSweepData(
        sweepCount, isEnableDecreaseButton, isEnableIncreaseButton,
        ButtonModel(localizationKey, GetButtonParams(totalCurrencyRequired, currentCurrency), isAvailableToPlay),
        isAvailableToPlay);
}

} // namespace pellinor
