/*
 * Runs the tutorial canvas that carries copies of the operation menu's buttons, and passes their
 * presses on to the tutorial. Load requests the canvas, OnLoaded wires the panel's events to the
 * visualizer's own, and Unload undoes this and permits another Load. Story, expedition and chapter
 * copies are filled on request from chapter or act data. The three mode cards are instead mirrored
 * every frame from the real cards. The story and expedition fills are kept, so that a localization
 * update can run them again.
 */
#include "game/tutorial/ui/tutorial_camera_canvas_visualizer.h"

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/backend/enums/game_mode_enums.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/act_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/modes/drill/widgets/ui_tactical_drill_mode_selection.h"
#include "game/modes/harvest/widgets/ui_anima_harvest_mode_selection.h"
#include "game/operation/visualizers/operation_menu_visualizer.h"
#include "game/operation/widgets/ui_operation_menu_panel.h"
#include "game/services/localization/localization_helper.h"
#include "game/services/localization/localization_keys.h"
#include "game/services/localization/localization_manager.h"
#include "game/tutorial/tutorial_helper.h"
#include "game/ui/pages/ui_page_loader.h"

namespace pellinor {

REGISTER_COMPONENT(UITutorialOperationPanel);
REGISTER_COMPONENT(UITutorialCameraCanvas);

void UITutorialOperationPanel::Describe(Fields& fields) {
    fields("storyButton", storyButton);
    // The side story copy gets no listener and no data in Init or the setters; it takes part only
    // in ShownCopies.
    fields("sideStoryButton", sideStoryButton);
    fields("expeditionButton", expeditionButton);
    fields("animaHarvestButton", animaHarvestButton);
    fields("tacticalDrillButton", tacticalDrillButton);
    fields("blitzButton", blitzButton);
    fields("animaHarvestChapterButton", animaHarvestChapterButton);
    fields("tacticalDrillChapterButton", tacticalDrillChapterButton);
}

void UITutorialOperationPanel::Init() {
    // These four widgets have their own setup and are matched by four Dispose calls in Dispose.
    // The three mode cards are plain buttons, so for them only the inner parts are looked up.
    storyButton->Initialize();
    expeditionButton->Initialize();
    animaHarvestChapterButton->Initialize();
    tacticalDrillChapterButton->Initialize();
    animaHarvestParts = FindModeCardParts(animaHarvestButton);
    tacticalDrillParts = FindModeCardParts(tacticalDrillButton);
    blitzParts = FindModeCardParts(blitzButton);
    // Removing first makes a repeated Init harmless to the events: each copy ends up with one
    // subscription instead of raising its event twice per press.
    RemoveListeners();
    isInitialized = true;
    // The arguments of the press are dropped, since the outgoing event only says which copy was
    // pressed.
    storyButton->EventButtonPressed.Add(this, [this](bool, std::string) { Raise(EventStoryButtonClicked); });
    expeditionButton->EventButtonPressed.Add(this, [this](bool, std::string) { Raise(EventExpeditionButtonClicked); });
    animaHarvestButton->ButtonClicked.Add(this, [this] { Raise(EventAnimaHarvestButtonClicked); });
    tacticalDrillButton->ButtonClicked.Add(this, [this] { Raise(EventTacticalDrillButtonClicked); });
    blitzButton->ButtonClicked.Add(this, [this] { Raise(EventBlitzButtonClicked); });
    // Written out instead of using Raise because the chapter id has to travel with the event.
    animaHarvestChapterButton->EventModeSelected.Add(this, [this](std::string chapterId) {
        if (EventAnimaHarvestChapterButtonClicked.HasListeners())
            EventAnimaHarvestChapterButtonClicked(chapterId);
    });
    tacticalDrillChapterButton->EventModeSelected.Add(this, [this](std::string chapterId) {
        if (EventTacticalDrillChapterButtonClicked.HasListeners())
            EventTacticalDrillChapterButtonClicked(chapterId);
    });
}

void UITutorialOperationPanel::RemoveListeners() {
    // Removal goes by owner, so the lambdas added in Init needn't be stored. Each button is tested
    // for null, which lets Dispose call this whatever has become of them.
    if (storyButton)
        storyButton->EventButtonPressed.Remove(this);
    if (expeditionButton)
        expeditionButton->EventButtonPressed.Remove(this);
    for (const Ref<GameButton>& button : {animaHarvestButton, tacticalDrillButton, blitzButton})
        if (button)
            button->ButtonClicked.Remove(this);
    if (animaHarvestChapterButton)
        animaHarvestChapterButton->EventModeSelected.Remove(this);
    if (tacticalDrillChapterButton)
        tacticalDrillChapterButton->EventModeSelected.Remove(this);
}

void UITutorialOperationPanel::Dispose() {
    // The flag shows that Init has run and that there is something to undo. It is cleared at once,
    // so a second call returns here.
    if (!isInitialized)
        return;
    isInitialized = false;
    // Listeners come off before the widgets are disposed of, so nothing a widget raises during its
    // disposal reaches this panel.
    RemoveListeners();
    storyButton->Dispose();
    expeditionButton->Dispose();
    animaHarvestChapterButton->Dispose();
    tacticalDrillChapterButton->Dispose();
}

void UITutorialOperationPanel::SetActiveTacticalDrillChapterButton(bool isActive) {
    tacticalDrillChapterButton->SetActive(isActive);
}

void UITutorialOperationPanel::SetTacticalDrillChapterButtonData(const UITacticalDrillModeDataModel& dataModel) {
    tacticalDrillChapterButton->SetData(dataModel);
}

void UITutorialOperationPanel::SetActiveAnimaHarvestChapterButton(bool isActive) {
    animaHarvestChapterButton->SetActive(isActive);
}

void UITutorialOperationPanel::SetAnimaHarvestChapterButtonData(const UIAnimaHarvestModeDataModel& dataModel) {
    animaHarvestChapterButton->SetData(dataModel);
}

std::vector<Ref<SceneObject>> UITutorialOperationPanel::ShownCopies() const {
    std::vector<Ref<SceneObject>> shown;
    // The list holds scene objects of different widget types, with null for a copy that isn't
    // bound. Testing activity in the hierarchy also leaves out a copy that is itself active but
    // sits under a switched-off parent.
    for (const Ref<SceneObject>& copy :
         {storyButton ? storyButton->GetSceneObject() : nullptr,
          sideStoryButton ? sideStoryButton->GetSceneObject() : nullptr,
          expeditionButton ? expeditionButton->GetSceneObject() : nullptr,
          animaHarvestButton ? animaHarvestButton->GetSceneObject() : nullptr,
          tacticalDrillButton ? tacticalDrillButton->GetSceneObject() : nullptr,
          blitzButton ? blitzButton->GetSceneObject() : nullptr,
          animaHarvestChapterButton ? animaHarvestChapterButton->GetSceneObject() : nullptr,
          tacticalDrillChapterButton ? tacticalDrillChapterButton->GetSceneObject() : nullptr})
        if (copy && copy->IsActiveInHierarchy())
            shown.push_back(copy);
    return shown;
}

void UITutorialOperationPanel::SetActiveStoryButton(bool isActive) {
    storyButton->SetActive(isActive);
}

void UITutorialOperationPanel::SetActiveExpeditionButton(bool isActive) {
    expeditionButton->SetActive(isActive);
}

// The parts lie inside the card's template, where the panel's own fields do not reach.
UITutorialOperationPanel::ModeCardParts UITutorialOperationPanel::FindModeCardParts(const Ref<GameButton>& copy) {
    ModeCardParts parts;
    // Without a card all parts stay null. SetModeButtonLook tests each part before using it, so a
    // card may also lack some of them.
    if (!copy)
        return parts;
    const Ref<SceneObject> card = copy->GetSceneObject();
    // The component type appears only in the return type and can't be deduced from the argument.
    // That is why the calls below spell out operator() with the type.
    const auto component = [&card]<class T>(std::string_view id) -> Ref<T> {
        const Ref<SceneObject> found = card->FindById(id);
        return found ? found->GetComponent<T>() : nullptr;
    };
    parts.timer = card->FindById("copyTimerObject");
    parts.timerText = component.operator()<Text>("copyTimerText");
    parts.currency = card->FindById("copyCurrencyObject");
    parts.currencyIcon = component.operator()<Image>("copyCurrencyIcon");
    parts.currencyAmountText = component.operator()<Text>("copyCurrencyAmountText");
    parts.reward = card->FindById("copyRewardObject");
    parts.rewardNotification = card->FindById("copyRewardNotification");
    return parts;
}

UITutorialOperationPanel::ModeCardParts* UITutorialOperationPanel::TryGetModeCardParts(GameModeEnum gameMode) {
    // The result points at the panel's own member, so it lives as long as the panel. Modes without
    // a mirrored card give null, which SetModeButtonLook takes as nothing to do.
    switch (gameMode) {
    case GameModeEnum::AnimaHarvest: return &animaHarvestParts;
    case GameModeEnum::TacticalDrill: return &tacticalDrillParts;
    case GameModeEnum::Blitz: return &blitzParts;
    default: return nullptr;
    }
}

void UITutorialOperationPanel::SetModeButtonLook(GameModeEnum gameMode, const UIOperationCardLook& look) {
    ModeCardParts* parts = TryGetModeCardParts(gameMode);
    if (!parts)
        return;
    // An empty text means that the real card shows no timer. The object is then hidden and its old
    // text left alone, since it is written again before it matters.
    if (parts->timer)
        parts->timer->SetActive(!look.RemainingTimeText.empty());
    if (parts->timerText && !look.RemainingTimeText.empty())
        parts->timerText->SetText(look.RemainingTimeText);
    // The amount text alone decides whether the currency block shows; the icon below goes by its
    // sprite. An amount of "5" without a sprite therefore shows the number and no icon.
    const bool isShowCurrency = !look.CurrencyAmountText.empty();
    if (parts->currency)
        parts->currency->SetActive(isShowCurrency);
    if (isShowCurrency && parts->currencyAmountText)
        parts->currencyAmountText->SetText(look.CurrencyAmountText);
    if (parts->currencyIcon) {
        parts->currencyIcon->GetSceneObject()->SetActive(look.CurrencySprite != nullptr);
        // The mirror routine calls this every frame, so the sprite is set only when it differs
        // from the one already shown.
        if (look.CurrencySprite && parts->currencyIcon->GetSprite() != look.CurrencySprite)
            parts->currencyIcon->SetSprite(look.CurrencySprite);
    }
    if (parts->reward)
        parts->reward->SetActive(look.IsShowRewardButton);
    // The marker needs both flags: a look that is notified but has no reward button shows no
    // marker.
    if (parts->rewardNotification)
        parts->rewardNotification->SetActive(look.IsShowRewardButton && look.IsRewardButtonNotified);
}

void UITutorialOperationPanel::SetStoryButtonData(const UIOperationButtonModel& model) {
    storyButton->Populate(model);
}

void UITutorialOperationPanel::SetExpeditionButtonData(const UIOperationButtonModel& model) {
    expeditionButton->Populate(model);
}

void UITutorialCameraCanvas::Describe(Fields& fields) {
    // The base class describes its own fields first; without this call they would not be bound for
    // this canvas.
    UITutorialCanvas::Describe(fields);
    fields("operationPanel", operationPanel);
    fields("tabToContinueObject", tabToContinueObject);
}

void TutorialCameraCanvasVisualizer::LogError(std::string_view message) const {
    Logger().On(LogChannel::All).Error("TutorialCameraCanvasVisualizer| {}", message);
}

void TutorialCameraCanvasVisualizer::Load() {
    // Loading is allowed only from None. The message needs just two names because None can't reach
    // it: whatever is not Loading is reported as Loaded.
    if (currentState != State::None)
        return LogError(fmt::format("Load: Can't perform loading process in {} state.",
                                    currentState == State::Loading ? "Loading" : "Loaded"));
    // Set before the request goes out, so that a second Load is refused while this one runs. It
    // also keeps a callback that fires at once from having its Loaded state overwritten.
    currentState = State::Loading;
    mainCanvas.Load(UIPageEnum::TutorialCameraCanvas, Bind(this, &TutorialCameraCanvasVisualizer::OnLoaded),
                    Bind(this, [this] {
                        LogError("LoadCanvasProcess: Canvas can not be null.");
                        // A failed load also ends in Loaded, and isLoadFailed tells the two apart.
                        // Another Load is refused until Unload puts the state back to None.
                        isLoadFailed = true;
                        currentState = State::Loaded;
                    }));
}

void TutorialCameraCanvasVisualizer::OnLoaded() {
    currentState = State::Loaded;
    mainCanvas->Init();
    mainCanvas->SetActiveTabToContinue(false);
    mainPanel = mainCanvas->OperationPanel();
    // Without a panel the load still counts as done. The canvas stays usable for the black
    // overlay, while the copy setters log an error.
    if (!mainPanel)
        return LogError("LoadCanvasProcess: the tutorial camera canvas has no operation panel.");
    mainPanel->Init();
    // The lambda refers to the target event itself, not to the local parameter, so it stays valid
    // after this method returns. The targets are the visualizer's own events, and Unload clears
    // the subscriptions.
    const auto relay = [this](Event<>& from, Event<>& to) {
        subscriptions.Add(from, this, [&to] {
            if (to.HasListeners())
                to();
        });
    };
    relay(mainPanel->EventStoryButtonClicked, EventStoryButtonClicked);
    relay(mainPanel->EventExpeditionButtonClicked, EventExpeditionButtonClicked);
    relay(mainPanel->EventAnimaHarvestButtonClicked, EventAnimaHarvestButtonClicked);
    relay(mainPanel->EventTacticalDrillButtonClicked, EventTacticalDrillButtonClicked);
    relay(mainPanel->EventBlitzButtonClicked, EventBlitzButtonClicked);
    // The chapter events carry an id, which the relay above has no room for, so they are
    // subscribed one by one.
    subscriptions.Add(mainPanel->EventAnimaHarvestChapterButtonClicked, this, [this](const std::string& chapterId) {
        if (EventAnimaHarvestChapterButtonClicked.HasListeners())
            EventAnimaHarvestChapterButtonClicked(chapterId);
    });
    subscriptions.Add(mainPanel->EventTacticalDrillChapterButtonClicked, this, [this](const std::string& chapterId) {
        if (EventTacticalDrillChapterButtonClicked.HasListeners())
            EventTacticalDrillChapterButtonClicked(chapterId);
    });
    if (const Ref<LocalizationManager> localization = SharedContext::Get<LocalizationManager>())
        subscriptions.Add(localization->DataUpdated, this, [this] {
            // Texts are resolved when a copy is filled, so new localization data shows only after
            // the fill runs again. A fill that hasn't been set yet is empty and is passed over.
            // The mode cards need no entry here, because the mirror routine refreshes them.
            for (const std::function<void()>& fill : {storyFill, expeditionFill})
                if (fill)
                    fill();
        });
    // Started last, once mainPanel is set and initialized; the routine ends as soon as it finds no
    // panel.
    modeButtonsMirrorRoutine.Restart(MirrorModeButtonsRoutine());
}

void TutorialCameraCanvasVisualizer::Unload() {
    // The routine stops and the subscriptions go while the panel and canvas still exist. The order
    // below is from the inside out: the panel, then the canvas that holds it, then the handle.
    modeButtonsMirrorRoutine.Stop();
    subscriptions.Clear();
    // Dropping the fills keeps a later load from replaying data that was set for this one.
    storyFill = expeditionFill = nullptr;
    if (mainPanel)
        mainPanel->Dispose();
    mainPanel = nullptr;
    // The handle may hold no canvas, for instance after a failed load, so only a canvas that is
    // there is disposed of.
    if (const Ref<UITutorialCameraCanvas> canvas = mainCanvas.Get())
        canvas->Dispose();
    mainCanvas.Release();
    currentState = State::None;
}

void TutorialCameraCanvasVisualizer::Dispose() {
    Unload();
}

void TutorialCameraCanvasVisualizer::ShowBlackOverlay() {
    // The overlay belongs to the canvas, so this works even when the operation panel is missing.
    if (!mainCanvas)
        return LogError("ShowBlackOverlay: can't show black overlay due to missing tutorial canvas");
    mainCanvas->ShowBlackOverlay();
}

void TutorialCameraCanvasVisualizer::HideBlackOverlay() {
    if (!mainCanvas)
        return LogError("HideBlackOverlay: can't hide black overlay due to missing tutorial canvas");
    mainCanvas->HideBlackOverlay();
}

void TutorialCameraCanvasVisualizer::OnPanel(void (UITutorialOperationPanel::*action)(bool), bool isActive) {
    // A call without a panel is logged and dropped, so the state has to be set again after
    // loading.
    if (!mainPanel)
        return LogError("can't change a copy due to missing tutorial operation panel");
    ((*mainPanel).*action)(isActive);
}

void TutorialCameraCanvasVisualizer::SetStoryButtonData(bool isShowNewTag, const StoryModeChapterData& chapterData) {
    // The lambda holds its own copy of the chapter data, because it outlives the caller's
    // reference. A new call replaces the stored fill, so only the latest data is replayed. Without
    // a panel the first run just logs an error, but the fill is kept.
    storyFill = [this, isShowNewTag, chapterData] { FillStoryButton(isShowNewTag, chapterData); };
    storyFill();
}

void TutorialCameraCanvasVisualizer::SetExpeditionButtonData(const std::string& missionActId) {
    // Only the id is stored, so each run looks up the act afresh.
    expeditionFill = [this, missionActId] { FillExpeditionButton(missionActId); };
    expeditionFill();
}

Routine TutorialCameraCanvasVisualizer::MirrorModeButtonsRoutine() {
    while (mainPanel) {
        // A mode whose real card can't be found is passed over, and its copy keeps the last look.
        // The card pointer is fetched anew in each pass and isn't held across the wait for the
        // next frame, during which the menu may change.
        for (const GameModeEnum mode : {GameModeEnum::AnimaHarvest, GameModeEnum::TacticalDrill, GameModeEnum::Blitz})
            if (const UIOperationButton* card = TutorialHelper::TryGetOperationModeCard(mode))
                mainPanel->SetModeButtonLook(mode, card->ShownLook());
        // The wait makes it one pass per frame; without it the loop would not give control back.
        co_await NextFrame();
    }
}

void TutorialCameraCanvasVisualizer::FillStoryButton(bool isShowNewTag, const StoryModeChapterData& chapterData) {
    if (!mainPanel)
        return LogError("SetStoryButtonData: can't fill the story copy due to missing tutorial operation panel");
    UIOperationButtonModel model;
    // The copy reads as the hub's card under it: a chapter without a number, such as the prologue, has no number line
    // rather than "Chapter" with nothing after it.
    if (chapterData.ChapterNumber)
        model.ChapterNumberText = LocalizationHelper::GetLocalizedString(
            LocalizationKeys::MainMenu::Operation::Story::MAIN_STORY_CURRENT_CHAPTER_TEXT,
            std::vector<std::string>{std::to_string(*chapterData.ChapterNumber)});
    model.ChapterNameText = LocalizationHelper::GetLocalizedString(chapterData.LocalizationName);
    model.IsNotified = isShowNewTag;
    // Set without a check, so the copy shows as unlocked whatever the player's level. The
    // expedition copy does the same.
    model.IsUnlockByLevel = true;
    mainPanel->SetStoryButtonData(model);
}

void TutorialCameraCanvasVisualizer::FillExpeditionButton(const std::string& missionActId) {
    const Ref<GameDataManager> gameData = SharedContext::Get<GameDataManager>();
    // A missing data manager and an unknown act id both give null and share one error. The copy
    // then keeps its earlier content.
    const Shared<MissionModeActData> act = gameData ? gameData->TryGetMissionActData(missionActId) : nullptr;
    if (!act)
        return LogError("SetExpeditionButtonData: mission act <" + missionActId + "> for display is missing");
    if (!mainPanel)
        return LogError("SetExpeditionButtonData: can't fill the expedition copy due to missing tutorial operation "
                        "panel");
    UIOperationButtonModel model;
    // The act's name takes two arguments, chapter first and then act: act 2 of chapter 5 passes
    // "5" and "2". Swapping them would show the wrong place without any error.
    model.ChapterNameText = LocalizationHelper::GetLocalizedString(
        act->LocalizationName,
        std::vector<std::string>{std::to_string(act->ChapterNumber), std::to_string(act->ActNumber)});
    // Unlike in the story copy, this line is a fixed label without arguments; the numbers are
    // already in the name.
    model.ChapterNumberText =
        LocalizationHelper::GetLocalizedString(LocalizationKeys::MainMenu::Operation::EXPEDITION_CURRENT_AREA_TEXT);
    model.IsUnlockByLevel = true;
    mainPanel->SetExpeditionButtonData(model);
}

void TutorialCameraCanvasVisualizer::SetAnimaHarvestChapterButtonData(const std::string& chapterId) {
    const Ref<GameDataManager> gameData = SharedContext::Get<GameDataManager>();
    // An empty table stands in for a missing data manager, so one lookup failure covers both
    // cases. The conditional yields a temporary, which the const reference keeps alive to the end
    // of the method; found depends on that.
    const auto& chapters = gameData ? gameData->AnimaHarvestChapterData() : Table<AnimaHarvestModeChapterData>{};
    const auto found = chapters.find(chapterId);
    // An id that is present but has a null record is treated like an unknown id, since the record
    // is dereferenced below.
    if (found == chapters.end() || !found->second)
        return LogError(
            "SetAnimaHarvestChapterButtonData: Game data doesn't contain anima harvest chapter data for id [" +
            chapterId + "]");
    if (!mainPanel)
        return LogError("SetAnimaHarvestChapterButtonData: can't fill the chapter copy due to missing tutorial "
                        "operation panel");
    // The model comes from the same operation menu class that supplies the tactical drill model
    // below, so the copy needs no conversion of its own.
    mainPanel->SetAnimaHarvestChapterButtonData(
        OperationMenuVisualizer::GetUIAnimaHarvestChapterDataModel(*found->second));
}

void TutorialCameraCanvasVisualizer::SetTacticalDrillChapterButtonData(const std::string& chapterId) {
    const Ref<GameDataManager> gameData = SharedContext::Get<GameDataManager>();
    const Shared<TacticalDrillModeChapterData> chapter =
        gameData ? gameData->TryGetTacticalDrillChapterDataByID(chapterId) : nullptr;
    // The data is checked before the panel, so a wrong id is reported as such even when the panel
    // is missing too.
    if (!chapter)
        return LogError(
            "SetTacticalDrillChapterButtonData: Game data doesn't contain tactical drill chapter data for id [" +
            chapterId + "]");
    if (!mainPanel)
        return LogError("SetTacticalDrillChapterButtonData: can't fill the chapter copy due to missing tutorial "
                        "operation panel");
    mainPanel->SetTacticalDrillChapterButtonData(OperationMenuVisualizer::GetUITacticalDrillChapterDataModel(*chapter));
}

UIConfigurationEnum TutorialCameraCanvasVisualizer::GetUIConfiguration() {
    const Ref<UIPageLoader> loader = SharedContext::Get<UIPageLoader>();
    // Without a page loader the 16 by 9 mobile layout is assumed, so callers get a usable value in
    // either case.
    return loader ? loader->CurrentUIConfiguration() : UIConfigurationEnum::Mobile16By9;
}

} // namespace pellinor
