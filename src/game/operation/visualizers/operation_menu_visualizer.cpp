/*
 * Loads the operation canvas, relays the events of its menu panel and turns operation info models
 * into the button models that the panel draws. Init comes first, then LoadOperationCanvas, whose
 * callback finds the panel, initialises it and subscribes. From then on the Populate methods build
 * plain models through the shared helpers above and hand them over, while the other methods
 * forward to the panel. uiOperationMenuPanel is the switch for all of this: while it is null,
 * calls on the panel are skipped.
 */
#include "game/operation/visualizers/operation_menu_visualizer.h"

#include "engine/core/format.h"

#include "game/data/game_data_manager.h"
#include "game/data/records/act_data.h"
#include "game/data/records/condition_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/foundation/time/date_time_helper.h"
#include "game/operation/states/operation_info_models.h"
#include "game/operation/widgets/ui_operation_menu_panel.h"
#include "game/services/localization/localization_helper.h"
#include "game/services/localization/localization_keys.h"
#include "game/services/localization/progress_localization.h"
#include "game/ui/pages/ui_page_loader.h"

namespace pellinor {
namespace {

constexpr std::string_view EXPEDITION_AREA_TEXT = LocalizationKeys::MainMenu::Operation::EXPEDITION_CURRENT_AREA_TEXT;
constexpr std::string_view MAIN_STORY_CHAPTER_TEXT =
    LocalizationKeys::MainMenu::Operation::Story::MAIN_STORY_CURRENT_CHAPTER_TEXT;
constexpr std::string_view BLITZ_REMAINING_TEXT = LocalizationKeys::MainMenu::Operation::Blitz::TIME_REMAINING_TEXT;
constexpr std::string_view BLITZ_OPENING_TEXT = LocalizationKeys::MainMenu::Operation::Blitz::TIME_OPENING_TEXT;

// The lock that the anima harvest, drill, tower, gauntlet, blitz and arena cards share.
UIOperationButtonModel LockedModel(const BaseOperationGameplayInfoModel& info) {
    UIOperationButtonModel model;
    model.IsLocked = info.IsLocked;
    // The condition may be null, so the reads below test it. A card without a condition gets
    // IsUnlockByLevel false and an empty UnlockLevelText.
    const GameConditionData* condition = info.DisplayUnlockConditionData.Get();
    model.UnlockCondition = GameConditionLocalizationHelper::GetLocalizedGameConditionString(condition);
    model.IsUnlockByLevel = condition && condition->UnlockCondition == GameConditionEnum::IsPlayerReachLevel;
    // The first parameter is copied whatever kind of condition it belongs to, and IsUnlockByLevel
    // tells whether it is a level. A level condition with the parameter "12" gives the text "12"
    // and the flag true.
    if (condition && !condition->UnlockConditionParams.empty())
        model.UnlockLevelText = condition->UnlockConditionParams.front();
    return model;
}

// Adds the remaining currency to the shared lock model. It takes the base drill info, so the
// drill, gauntlet and arena cards are filled by the same code. The currency is set for locked
// cards as well.
UIOperationButtonModel CurrencyModel(const BaseOperationDrillInfoModel& info) {
    UIOperationButtonModel model = LockedModel(info);
    model.IsShowCurrency = true;
    model.CurrencySpriteName = info.RemainingCurrencySpriteName;
    model.CurrencyAtlasName = info.RemainingCurrencyAtlasName;
    model.CurrencyAmountText = ToText(info.RemainingCurrencyAmount, "N0");
    return model;
}

UIOperationButtonModel BlitzModel(const OperationBlitzInfoModel& info) {
    UIOperationButtonModel model = LockedModel(info);
    // The same time span serves two texts: the time left once the campaign has started, and the
    // time until it opens before that. Without a span the text stays empty.
    if (info.DisplayTimeSpan)
        model.RemainingTimeText =
            LocalizationHelper::GetLocalizedString(info.IsCampaignStarted ? BLITZ_REMAINING_TEXT : BLITZ_OPENING_TEXT,
                                                   {DateTimeHelper::GetGenericDateTimeFormat(*info.DisplayTimeSpan)});
    // The reward button is shown whether or not the card is locked.
    model.IsShowRewardButton = true;
    model.IsRewardButtonNotified = info.IsShowNotification;
    return model;
}

} // namespace

// Has to run before LoadOperationCanvas, which reports failure while uiPageLoader is null.
void OperationMenuVisualizer::Init() {
    gameDataManager = SharedContext::Get<GameDataManager>();
    uiPageLoader = SharedContext::Get<UIPageLoader>();
}

// The callback gets true only after the panel has been found, initialised and subscribed, so a
// caller may populate it from inside the callback. A missing loader, an unusable page and an empty
// id each log the same error and report false.
void OperationMenuVisualizer::LoadOperationCanvas(Callback<bool> callback) {
    if (!uiPageLoader) {
        LogError("LoadOperationCanvas: Operation canvas doesn't load properly");
        if (callback)
            callback(false);
        return;
    }
    operationCanvasLoadedId =
        uiPageLoader->LoadUIPage(UIPageEnum::OperationCanvas, Bind(this, [this, callback](Ref<BaseUIPage> page) {
                                     // The cast gives null for a null page and for a page of
                                     // another type, and the panel lookup below then gives null
                                     // too.
                                     uiOperationCanvas = dynamic_cast<UIOperationCanvas*>(page.Get());
                                     uiOperationMenuPanel =
                                         uiOperationCanvas ? uiOperationCanvas->OperationMenuPanel() : nullptr;
                                     if (!uiOperationMenuPanel) {
                                         // Keeps the two pointers in step, so a canvas is never
                                         // held without its panel. The loaded id is kept, which
                                         // lets Dispose unload the page after this failure.
                                         uiOperationCanvas = nullptr;
                                         LogError("LoadOperationCanvas: Operation canvas doesn't load properly");
                                         if (callback)
                                             callback(false);
                                         return;
                                     }
                                     uiOperationMenuPanel->Init();
                                     Subscribe();
                                     if (callback)
                                         callback(true);
                                 }));
    if (operationCanvasLoadedId.IsEmpty()) {
        LogError("LoadOperationCanvas: Operation canvas doesn't load properly");
        if (callback)
            callback(false);
    }
}

void OperationMenuVisualizer::Dispose() {
    // Relays exist only if the panel was found, and Unsubscribe dereferences the panel without a
    // test, so both calls sit behind this check and run before the pointer is cleared.
    if (uiOperationMenuPanel) {
        Unsubscribe();
        uiOperationMenuPanel->Dispose();
    }
    uiOperationMenuPanel = nullptr;
    // Does not depend on the panel, so a page that loaded without a usable panel is unloaded too.
    // The loader pointer has to last until this point, which is why it is cleared at the end.
    if (uiPageLoader && !operationCanvasLoadedId.IsEmpty())
        uiPageLoader->UnloadUIPage(operationCanvasLoadedId);
    operationCanvasLoadedId = {};
    gameDataManager = nullptr;
    uiOperationCanvas = nullptr;
    uiPageLoader = nullptr;
}

// Needs uiOperationMenuPanel to be set. Each relay passes a panel event on to the event of the
// same name on this object, so listeners need not know the panel. The relays are registered under
// this object, the key that Unsubscribe removes them by; an event added here has to be added to
// the list there as well.
void OperationMenuVisualizer::Subscribe() {
    UIOperationMenuPanel& panel = *uiOperationMenuPanel;
    panel.EventAssaultTabSelected.Relay(this, EventAssaultTabSelected);
    panel.EventStoryTabSelected.Relay(this, EventStoryTabSelected);
    panel.EventEventTabSelected.Relay(this, EventEventTabSelected);
    panel.EventExpeditionButtonPressed.Relay(this, EventExpeditionButtonPressed);
    panel.EventTacticalDrillsButtonPressed.Relay(this, EventTacticalDrillsButtonPressed);
    panel.EventGauntletButtonPressed.Relay(this, EventGauntletButtonPressed);
    panel.EventAnimaHarvestButtonPressed.Relay(this, EventAnimaHarvestButtonPressed);
    panel.EventBlitzButtonPressed.Relay(this, EventBlitzButtonPressed);
    panel.EventMainStoryButtonPressed.Relay(this, EventMainStoryButtonPressed);
    panel.EventSideStoryButtonPressed.Relay(this, EventSideStoryButtonPressed);
    panel.EventArenaButtonPressed.Relay(this, EventArenaButtonPressed);
    panel.EventTowerButtonPressed.Relay(this, EventTowerButtonPressed);
    panel.EventScrollRectContentSnapped.Relay(this, EventScrollRectContentSnapped);
    panel.EventBackButtonClicked.Relay(this, EventBackButtonClicked);
    panel.EventMainMenuButtonClicked.Relay(this, EventMainMenuButtonClicked);
    SubscribeModePanels();
}

void OperationMenuVisualizer::Unsubscribe() {
    UIOperationMenuPanel& panel = *uiOperationMenuPanel;
    // The events carry different argument types, so they are gathered as pointers to their common
    // base, which is enough to remove this object from each of them.
    for (EventBase* event : std::initializer_list<EventBase*>{
             &panel.EventAssaultTabSelected, &panel.EventStoryTabSelected, &panel.EventEventTabSelected,
             &panel.EventExpeditionButtonPressed, &panel.EventTacticalDrillsButtonPressed,
             &panel.EventGauntletButtonPressed, &panel.EventAnimaHarvestButtonPressed, &panel.EventBlitzButtonPressed,
             &panel.EventMainStoryButtonPressed, &panel.EventSideStoryButtonPressed, &panel.EventArenaButtonPressed,
             &panel.EventTowerButtonPressed, &panel.EventScrollRectContentSnapped, &panel.EventBackButtonClicked,
             &panel.EventMainMenuButtonClicked})
        event->Remove(this);
    UnsubscribeModePanels();
}

// Like the other forwarding methods below, this does nothing without a panel, and the request is
// not kept for a panel that loads later.
void OperationMenuVisualizer::ShowUI() {
    if (uiOperationMenuPanel)
        uiOperationMenuPanel->Show();
}

void OperationMenuVisualizer::HideUI() {
    if (uiOperationMenuPanel)
        uiOperationMenuPanel->Hide();
}

void OperationMenuVisualizer::EnableUI() {
    if (uiOperationMenuPanel)
        uiOperationMenuPanel->Enable();
}

void OperationMenuVisualizer::DisableUI() {
    if (uiOperationMenuPanel)
        uiOperationMenuPanel->Disable();
}

// Also false when there is no panel, so a caller waiting for true can't tell a missing panel from
// an animation that is still running.
bool OperationMenuVisualizer::IsShowAnimationFinished() const {
    return uiOperationMenuPanel && uiOperationMenuPanel->IsShowAnimationFinished();
}

void OperationMenuVisualizer::ShowOperationSelection() {
    if (uiOperationMenuPanel)
        uiOperationMenuPanel->ShowOperationSelectionPanel();
}

void OperationMenuVisualizer::ScrollContentToIndex(int index) {
    if (uiOperationMenuPanel)
        uiOperationMenuPanel->ScrollContentToIndex(index);
}

// The result tells whether there was a panel to take the rotation, not whether the tilt changed.
// ResetTiltRotation answers in the same way.
bool OperationMenuVisualizer::AddTiltGyro(float gyroX, float gyroY) {
    if (!uiOperationMenuPanel)
        return false;
    uiOperationMenuPanel->AddTiltGyroRotationRate(gyroX, gyroY);
    return true;
}

bool OperationMenuVisualizer::ResetTiltRotation() {
    if (!uiOperationMenuPanel)
        return false;
    uiOperationMenuPanel->ResetTiltRotation();
    return true;
}

void OperationMenuVisualizer::ForceDisableBlitzButton(const std::string& displayText) {
    if (uiOperationMenuPanel)
        uiOperationMenuPanel->ForceDisableBlitzButton(displayText);
}

void OperationMenuVisualizer::ForceDisableSideStoryButton(const std::string& displayText) {
    if (uiOperationMenuPanel)
        uiOperationMenuPanel->ForceDisableSideStoryButton(displayText);
}

// Both paths return a model, so the expedition card is filled even when the act can't be found.
// The lookup gives null here when there is no game data manager, which is logged as a missing act
// too.
std::optional<UIOperationButtonModel> OperationMenuVisualizer::ExpeditionButtonModel(const std::string& actId) const {
    const Shared<MissionModeActData> act = gameDataManager ? gameDataManager->TryGetMissionActData(actId) : nullptr;
    UIOperationButtonModel model;
    model.IsUnlockByLevel = true;
    // Set before the act is tested, so that the early return below already carries the header.
    model.ChapterNumberText = LocalizationHelper::GetLocalizedString(EXPEDITION_AREA_TEXT);
    if (!act) {
        // The card keeps its header and shows no act.
        LogError(fmt::format("mission act {} for display is missing", actId));
        return model;
    }
    // The act's name takes the chapter number and the act number as its parameters, in that order:
    // act 2 of chapter 3 passes "3" and "2".
    model.ChapterNameText = LocalizationHelper::GetLocalizedString(
        act->LocalizationName, {std::to_string(act->ChapterNumber), std::to_string(act->ActNumber)});
    return model;
}

// Fills all the assault cards in one go. The helper chosen for a card decides what it can show:
// LockedModel gives the lock alone, CurrencyModel adds the remaining amount, and BlitzModel adds
// the time text and the reward button.
void OperationMenuVisualizer::PopulateUIAssaultPanel(const OperationAssaultInfoModel& info) {
    if (!uiOperationMenuPanel)
        return;
    UIOperationAssaultPanelModel model;
    model.ExpeditionButton = ExpeditionButtonModel(info.CurrentAvailableMissionActId);
    model.AnimaHarvestButton = LockedModel(info.AnimaHarvestInfo);
    model.TacticalDrillButton = CurrencyModel(info.TacticalDrillInfo);
    model.TowerButton = LockedModel(info.TowerInfo);
    model.GauntletButton = CurrencyModel(info.GauntletInfo);
    model.BlitzButton = BlitzModel(info.BlitzInfo);
    model.ArenaButton = CurrencyModel(info.ArenaInfo);
    uiOperationMenuPanel->PopulateUIAssaultPanel(model);
}

void OperationMenuVisualizer::PopulateUIStoryPanel(const OperationStoryInfoModel& info) {
    if (!uiOperationMenuPanel)
        return;
    UIOperationStoryPanelModel model;
    // The story cards don't go through LockedModel: no lock state or unlock condition is set on
    // them here.
    model.MainStoryButton.IsUnlockByLevel = true;
    model.MainStoryButton.IsNotified = info.IsMainStoryShowNewTag;
    // Without a chapter to display, both chapter texts stay empty and the card still gets its
    // notification flag.
    if (const Shared<StoryModeChapterData>& chapter = info.DisplayMainStoryChapterData) {
        // The number is optional. Chapter 4 passes "4" to the header text, while a chapter without
        // a number shows only its name.
        if (chapter->ChapterNumber)
            model.MainStoryButton.ChapterNumberText = LocalizationHelper::GetLocalizedString(
                MAIN_STORY_CHAPTER_TEXT, {std::to_string(*chapter->ChapterNumber)});
        model.MainStoryButton.ChapterNameText = LocalizationHelper::GetLocalizedString(chapter->LocalizationName);
    }
    model.SideStoryButton.IsUnlockByLevel = true;
    model.SideStoryButton.IsNotified = info.IsSideStoryShowNewTag;
    uiOperationMenuPanel->PopulateUIStoryPanel(model);
}

// Refreshes the blitz card alone, such as when its time text changes. It uses the same helper as
// PopulateUIAssaultPanel, so the card comes out the same by either way.
void OperationMenuVisualizer::PopulateUIBlitzButton(const OperationBlitzInfoModel& info) {
    if (uiOperationMenuPanel)
        uiOperationMenuPanel->PopulateUIBlitzButton(BlitzModel(info));
}

// Refreshes the drill card alone, for example after its remaining currency has changed, without
// rebuilding the models of the other cards.
void OperationMenuVisualizer::PopulateUIAssaultTacticalDrill(const OperationTacticalDrillInfoModel& info) {
    if (uiOperationMenuPanel)
        uiOperationMenuPanel->PopulateUIAssaultTacticalDrill(CurrencyModel(info));
}

void OperationMenuVisualizer::PopulateUIEventPanel() {
    if (uiOperationMenuPanel)
        uiOperationMenuPanel->PopulateUIEventPanel();
}

void OperationMenuVisualizer::LogError(std::string_view message) const {
    // The message goes in as an argument, so braces in an act id that is part of it are not read
    // as format fields.
    Logger("OperationMenuVisualizer| ").Error("{}", message);
}

} // namespace pellinor
