/*
 * Turns a boss's chapter data, its acts and the ticket count into one page model, and passes the
 * page's clicks on as events of its own. SetGauntletDrillData builds the model afresh on each call
 * and gives it to the panel in one go at the end. In the other direction, SubscribeEvent connects
 * the panel's buttons and UnsubscribeEvent releases them, with a flag that keeps the two balanced.
 * Loading leaves the panel disabled, and ShowUI and HideUI control it afterwards.
 */
#include "game/modes/drill/visualizers/gauntlet_visualizer.h"

#include "game/app/game_controller.h"
#include "game/data/conditions/game_condition_helper.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/act_data.h"
#include "game/data/records/condition_data.h"
#include "game/data/records/stage_data.h"
#include "game/debug/game_testing_controller.h"
#include "game/foundation/shared_context.h"
#include "game/foundation/time/daily_reset_time_manager.h"
#include "game/foundation/time/date_time_helper.h"
#include "game/modes/drill/visualizers/tactical_drill_visualizer.h"
#include "game/modes/drill/widgets/ui_gauntlet_stage_selection_panel.h"
#include "game/operation/convert_to_ui_operation_helper.h"
#include "game/services/localization/localization_helper.h"
#include "game/services/localization/localization_keys.h"
#include "game/ui/text_style_utilities.h"

namespace pellinor {
namespace {

// The tactical drill page uses the same key, so a change to that text shows on both pages.
constexpr std::string_view ENTER_BUTTON_KEY = LocalizationKeys::MainMenu::Operation::TacticalDrills::ENTER_BUTTON;

} // namespace

void GauntletVisualizer::Initialize() {
    BaseOperationVisualizer::Initialize();
    // Without a game controller the testing controller stays null, and IsForceUnlocked then
    // answers false.
    if (const Ref<GameController> game = SharedContext::Get<GameController>())
        gameTestingController = game->GetGameTestingController().Get();
}

void GauntletVisualizer::Dispose() {
    gameTestingController = nullptr;
    BaseOperationVisualizer::Dispose();
}

bool GauntletVisualizer::IsForceUnlocked() const {
    return gameTestingController && gameTestingController->IsForceUnlockGameplay();
}

void GauntletVisualizer::OnLoadActInfoPageCompleted(BaseUIOperationActInfoPanel& actInfoPanel) {
    BaseOperationVisualizer::OnLoadActInfoPageCompleted(actInfoPanel);
    // Done after the base handler, so that loading alone does not leave the page switched on.
    if (uiActInfoPanel)
        uiActInfoPanel->Disable();
}

void GauntletVisualizer::SubscribeEvent() {
    BaseOperationVisualizer::SubscribeEvent();
    // The flag prevents a second binding, which would make one click count twice. Without a panel
    // it stays false, so a later call can still bind once the panel exists.
    if (isPageSubscribed || !uiActInfoPanel)
        return;
    isPageSubscribed = true;
    UIGauntletStageSelectionPanel& page = *uiActInfoPanel;
    page.EventNextBossButtonClicked.Add(this, &GauntletVisualizer::OnNextClicked);
    page.EventPreviousBossButtonClicked.Add(this, &GauntletVisualizer::OnPreviousClicked);
    // These two clicks are passed on unchanged, while the boss arrows go through handlers that
    // hide the tooltip first.
    page.EventActButtonClicked.Relay(this, EventActButtonClicked);
    page.EventEnemyInfoButtonClicked.Relay(this, EventEnemyInfoButtonClicked);
}

void GauntletVisualizer::UnsubscribeEvent() {
    if (isPageSubscribed && uiActInfoPanel) {
        UIGauntletStageSelectionPanel& page = *uiActInfoPanel;
        // Has to name the same four events that SubscribeEvent binds; one left out would stay
        // connected.
        for (EventBase* event :
             std::initializer_list<EventBase*>{&page.EventNextBossButtonClicked, &page.EventPreviousBossButtonClicked,
                                               &page.EventActButtonClicked, &page.EventEnemyInfoButtonClicked})
            event->Remove(this);
    }
    // Cleared even when the panel is gone, so that the next SubscribeEvent can bind again.
    isPageSubscribed = false;
    BaseOperationVisualizer::UnsubscribeEvent();
}

void GauntletVisualizer::OnNextClicked() {
    // Hidden before the event goes out, so that a tooltip opened for the old boss does not linger
    // over the new one.
    HideTooltip();
    EventNextModeButtonClicked();
}

void GauntletVisualizer::OnPreviousClicked() {
    HideTooltip();
    EventPreviousModeButtonClicked();
}

void GauntletVisualizer::ShowUI() {
    if (uiActInfoPanel)
        uiActInfoPanel->Show();
}

void GauntletVisualizer::HideUI() {
    if (uiActInfoPanel)
        uiActInfoPanel->Hide();
}

// The panel is written only in the last statement. An earlier return, such as for a missing stage,
// leaves the page with its previous content and never half filled.
void GauntletVisualizer::SetGauntletDrillData(const TacticalDrillModeChapterData& modeData,
                                              const Rows<TacticalDrillActData>& actDataList,
                                              TacticalDrillActData& currentActData,
                                              const PlayerGameProgression& playerProgression, int currentCurrency,
                                              bool isSkipChapterSelection, bool isAvailableToPlay) {
    if (!uiActInfoPanel || !gameDataManager)
        return;
    UIGauntletStageSelectionPanelModel model;
    const Ref<GameController> game = SharedContext::Get<GameController>();
    const Ref<DailyResetTimeManager> reset = game ? game->GetDailyResetTimeManager().Get() : nullptr;
    // Without a reset manager the countdown is formatted from a zero time span.
    model.LocalizedCountdownText =
        DateTimeHelper::GetGenericDateTimeKey(reset ? reset->GetTimeLeftBeforeWeeklyReset() : TimeSpan{});

    // One act without a condition group costs the page all its difficulty buttons: with acts A, B
    // and C and no group for B, the loop stops at B and the button already made for A is dropped
    // too.
    bool hasEveryGroup = true;
    std::vector<UIActDifficultyButtonModel> buttons;
    for (const Shared<TacticalDrillActData>& act : actDataList) {
        const Shared<GameConditionGroupData> group = gameDataManager->TryGetGameConditionGroupByID(act->ID);
        if (!group) {
            LogError("CreateActDifficultyButtonModels: unable to find game condition group data for " + act->ID + ".");
            hasEveryGroup = false;
            break;
        }
        // The first level condition that has parameters supplies the text: levels 20 and then 30
        // give 20. It stays empty when the group has no such condition.
        std::string requiredLevel;
        if (group->Conditions)
            for (const Shared<GameConditionData>& condition : *group->Conditions)
                if (condition && condition->UnlockCondition == GameConditionEnum::IsPlayerReachLevel &&
                    !condition->UnlockConditionParams.empty()) {
                    requiredLevel = condition->UnlockConditionParams.front();
                    break;
                }
        // The same rule as the act step's IsActLocked, but with the group already found above in
        // place of the act's ID.
        const bool isLocked = !IsForceUnlocked() && !GameConditionHelper::IsPassGameCondition(group);
        UIActDifficultyButtonModel& button =
            buttons.emplace_back(LocalizationHelper::GetLocalizedString(act->LocalizationName),
                                 act->ID == currentActData.ID, isLocked, requiredLevel, act->ID);
        button.ButtonTextKey = act->LocalizationName;
    }
    if (hasEveryGroup)
        model.ActDifficultyButtonModels = std::move(buttons);

    UIGenericActInfoModel& info = model.ActInfoModel;
    // The gauntlet is never swept; its page keeps the sweep area hidden, and no lock line is written for it.
    info.CanSweep = true;
    info.RecommendElements =
        ConvertToUIOperationHelper::ConvertToRecommendElementsWithIconModel(&modeData.RecommendElements);
    info.RewardModelList = ConvertToUIOperationHelper::CreateRewardModelList(
        currentActData, GameProgressionEnum::Training, playerProgression);
    // An act without a recommended level is shown as 0.
    info.RecommendLevel = currentActData.RecommendLevel.value_or(0);
    std::string amount = std::to_string(currentActData.DrillsTicketRequiredAmount);
    // A price above the tickets held gets the error colour: with 1 ticket, a price of 2 is marked,
    // while a price of 1 stays plain. The style is written into the string itself, so this has to
    // come before the string is copied into the button parameters.
    if (currentCurrency < currentActData.DrillsTicketRequiredAmount)
        TextStyleUtilities::ApplyColorStyleToString(amount, ColorStyleEnum::ColorStatusErrorText);
    // The ticket count is not consulted here; it only colours the price.
    info.EnterActModel.IsButtonDisabled = !isAvailableToPlay;
    info.EnterActModel.ButtonTextKey = std::string(ENTER_BUTTON_KEY);
    info.EnterActModel.DisabledButtonTextKey = std::string(ENTER_BUTTON_KEY);
    info.EnterActModel.ButtonTextParam = {std::to_string(CurrencyId::GauntletDrillsTicket->SpriteIconIndex), amount};
    // Both button states share one text and one set of parameters, so the wording stays the same
    // when the button is disabled.
    info.EnterActModel.DisabledButtonTextParam = info.EnterActModel.ButtonTextParam;

    const Shared<StageData> stage = gameDataManager->TryGetStageData(GameModeEnum::Gauntlet, currentActData.StageID);
    if (!stage) {
        LogError(fmt::format("{0}: Unable to find stage data for game mode {1} ", "SetGauntletDrillData", "Gauntlet") +
                 "with id " + currentActData.StageID + ".");
        return;
    }
    // Only the first portrait is used, as a pair of atlas name and asset name. Without portraits
    // both names keep their defaults and the page is still filled.
    if (const auto portraits = ConvertToUIOperationHelper::GetEnemyPortraitInfos(&stage->DisplayEnemyIds);
        portraits && !portraits->empty()) {
        model.EnemyPortraitAtlasName = portraits->front().first;
        model.EnemyPortraitAssetName = portraits->front().second;
    }
    model.ChapterBackgroundAtlasName = modeData.ImageAtlasName;
    model.ChapterBackgroundAssetName = modeData.ImageAssetName;
    // Both arrows go on or off together, because they step through the same list of bosses.
    model.IsEnablePreviousArenabutton = !isSkipChapterSelection;
    model.IsEnableNextArenabutton = !isSkipChapterSelection;
    uiActInfoPanel->PopulateMainPanel(model);
}

} // namespace pellinor
