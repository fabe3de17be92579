/*
 * Takes the player from the main menu over the operation board, the chapter list and the act list
 * to the deploy of a fixed act. Each step waits for its page to report itself, shows a copy of the
 * button to press, waits for the tap, and raises the event that opens the next page. Flags carry
 * both kinds of signal: visualizer subscriptions set the tap flags and module listeners set the
 * page flags. Setup fetches the modules and loads the two visualizers, the start subscribes and
 * clears the flags, and Cleanup releases everything.
 */
#include "game/tutorial/sequences/tutorial_story_mode_sequence.h"

#include "game/data/records/act_data.h"
#include "game/foundation/events/game_event_service.h"
#include "game/lobby/states/main_menu_state.h"
#include "game/operation/player_progression_helper.h"
#include "game/tutorial/tutorial_helper.h"
#include "game/tutorial/ui/tutorial_camera_canvas_visualizer.h"
#include "game/tutorial/ui/tutorial_story_mode_visualizer.h"

namespace pellinor {

namespace {

namespace Keys = GameEventKeys;

} // namespace

TutorialStoryModeSequence::~TutorialStoryModeSequence() = default;

// The start is checked as the main menu state is entered, while its loading screen still stands; the script's first
// step waits until the menu can be used.
bool TutorialStoryModeSequence::CanStartSequence() const {
    return TutorialHelper::IsEnterMainmenuState<MainMenuState>();
}

Routine
TutorialStoryModeSequence::DoSetupTutorialSequenceRoutine(Shared<TutorialData> tutorialData,
                                                          std::vector<Shared<TutorialDialogData>> tutorialDialogList,
                                                          Callback<bool> callback) {
    // The modules come first because the next line already raises an event on one of them.
    SetupEventModules();
    // The menu is blocked while the copies load; DoTutorialEnterOperation enables it again as its
    // first act.
    RaiseModule(mainMenuEventModule, Keys::MainMenu::MAIN_MENU_DISABLE_INTERACTION);
    storyModeVisualizer = MakeOwned<TutorialStoryModeVisualizer>();
    storyModeVisualizer->Load();
    cameraCanvasVisualizer = MakeOwned<TutorialCameraCanvasVisualizer>();
    cameraCanvasVisualizer->Load();
    // Both visualizers have to be ready, because the script uses them in turn without checking
    // them again.
    co_await WaitUntil([this] {
        return storyModeVisualizer->CurrentState() == TutorialPageState::Loaded &&
               cameraCanvasVisualizer->CurrentState() == TutorialCameraCanvasVisualizer::State::Loaded;
    });
    const StoryModeInfo storyInfo = PlayerProgressionHelper::GetStoryModeInfo(StoryTypeEnum::MainStory);
    // Without a current chapter the story copy gets no data.
    if (storyInfo.CurrentChapterData)
        cameraCanvasVisualizer->SetStoryButtonData(storyInfo.HasNewAvailableAct, *storyInfo.CurrentChapterData);
    // The camera canvas has a dark layer of its own, which stays hidden until the story card is to
    // be tapped.
    cameraCanvasVisualizer->HideBlackOverlay();
    co_await BaseTutorialSequence::DoSetupTutorialSequenceRoutine(std::move(tutorialData),
                                                                  std::move(tutorialDialogList), std::move(callback));
}

void TutorialStoryModeSequence::StartTutorialSequence(Callback<> onTutorialCompleted) {
    // Subscribing and clearing both come before the base starts the script, so the script begins
    // with all listeners in place and no signal left from an earlier run.
    Subscribe();
    ClearFlags();
    BaseTutorialSequence::StartTutorialSequence(std::move(onTutorialCompleted));
}

Routine TutorialStoryModeSequence::DoTutorialSequenceRoutine(Callback<> onTutorialCompleted) {
    // The order is fixed: each of the first two steps ends by raising the event that opens the
    // page for which the following step waits.
    co_await DoTutorialEnterOperation();
    co_await DoTutorialEnterStoryChapter();
    co_await DoTutorialStartStoryAct();
    co_await UpdateCheckPointProcess();
    RaiseEventSetContinueButtonActiveStatus(false);
    // Cleanup drops the visualizers and the modules, so it has to follow the last step that uses
    // them.
    Cleanup();
    co_await BaseTutorialSequence::DoTutorialSequenceRoutine(std::move(onTutorialCompleted));
}

Routine TutorialStoryModeSequence::DoTutorialEnterOperation() {
    RaiseModule(mainMenuEventModule, Keys::MainMenu::MAIN_MENU_ENABLE_INTERACTION);
    RaiseEventSetDialogActiveStatus(true);
    RaiseEventSetContinueButtonActiveStatus(true);
    co_await WaitUntil([] { return TutorialHelper::IsMainMenuAvailable(); });
    // Movement stays off for the whole script; Cleanup turns it on again, also when the tutorial
    // is restarted.
    RaiseModule(explorationEventModule, Keys::Exploration::TUTORIAL_SET_ENABLED_CHARACTER_MOVEMENT, false);
    co_await WaitSeconds(DELAY_PROCESS_DURATION);
    co_await ShowDialogIndex(0);

    // Both dialog nodes are put away between the two lines, so the second does not appear beside
    // the first.
    RaiseEventSetLeftDialogNodeActiveStatus(false);
    RaiseEventSetRightDialogNodeActiveStatus(false);
    co_await ShowDialogIndex(1);

    RaiseEventSetBlackOverlayActiveStatus(true);
    storyModeVisualizer->SetActiveOperationButton(true);
    // The tap flags are cleared only in ClearFlags, at the start of the run, and not before each
    // wait.
    co_await WaitUntil([this] { return isOperationButtonClicked; });
    storyModeVisualizer->SetActiveOperationButton(false);
    RaiseEventSetLeftDialogNodeActiveStatus(false);
    RaiseEventSetRightDialogNodeActiveStatus(false);
    RaiseEventSetBlackOverlayActiveStatus(false);
    // Each page's showing counts from the tap that opens it on, not from one before it.
    isOperationShowed = false;
    // The tap hit the copy, so the real page is opened by this event. Raising it comes last, after
    // the copy and the dark layer are gone.
    RaiseModule(mainMenuEventModule, Keys::MainMenu::OPERATION_BUTTON_CLICKED);
}

Routine TutorialStoryModeSequence::DoTutorialEnterStoryChapter() {
    co_await WaitUntil([this] { return isOperationShowed; });
    // The board opens on its assault cards; the story cards, where the copy stands, come into view first.
    isOperationScrollContentSnapped = false;
    // The answer arrives as SCROLL_CONTENT_SNAPPED, for which the flag was cleared just before; a
    // snap during the raise is therefore not lost.
    RaiseModule(operationEventModule, Keys::Operation::SCROLL_CONTENT_TO_INDEX, STORY_SNAP_POINT_INDEX);
    // Without the operation module there is neither a scroll nor a listener to report it, so the
    // second condition lets the script pass instead of waiting for good.
    co_await WaitUntil([this] { return isOperationScrollContentSnapped || !operationEventModule; });
    co_await WaitSeconds(DELAY_PROCESS_DURATION);
    co_await ShowDialogIndex(2);
    co_await ShowDialogIndex(3);

    // From here the tap on the story copy moves the script on, so the continue button is switched
    // off.
    RaiseEventSetContinueButtonActiveStatus(false);
    cameraCanvasVisualizer->SetActiveStoryButton(true);
    // The story copy belongs to the camera canvas, so that canvas's own dark layer is used here in
    // place of the shared one.
    cameraCanvasVisualizer->ShowBlackOverlay();
    co_await WaitUntil([this] { return isStoryModeButtonClicked; });

    // Cleared ahead of the raise, so a chapter list that reports itself at once is still counted.
    isChapterSelectionShowed = false;
    RaiseModule(operationEventModule, Keys::Operation::TUTORIAL_MAIN_STORY_MODE_BUTTON_CLICKED);
    cameraCanvasVisualizer->SetActiveStoryButton(false);
    cameraCanvasVisualizer->HideBlackOverlay();
    RaiseEventSetLeftDialogNodeActiveStatus(false);
    RaiseEventSetRightDialogNodeActiveStatus(false);
    RaiseEventSetContinueButtonActiveStatus(true);
    co_await WaitUntil([this] { return isChapterSelectionShowed; });
    co_await WaitSeconds(DELAY_PROCESS_DURATION);

    // The copy has to be active to be laid out, so it is switched on before it is placed. The
    // counter in the wait below starts at 0: the first check compares 1 > 1 and fails, the second
    // compares 2 > 1 and passes.
    storyModeVisualizer->SetActiveChapterButton(true);
    // The list stands on the latest open chapter: the copy goes over the card of the chapter that it opens, once the
    // copy has been laid out.
    co_await WaitUntil([frames = 0]() mutable { return ++frames > 1; });
    // If the list has no such card, the copy stays where its layout put it and the script still
    // waits for the tap, so the lesson can go on.
    if (const RectTransform* card = TutorialHelper::TryGetMainStoryChapterButton(FIRST_CHAPTER_ID))
        storyModeVisualizer->PlaceChapterButtonOver(*card);
    else
        LogError(fmt::format("DoTutorialEnterStoryChapter: the chapter list shows no chapter {}", FIRST_CHAPTER_ID));
    RaiseEventSetBlackOverlayActiveStatus(true);
    co_await WaitUntil([this] { return isChapterButtonClicked; });
    storyModeVisualizer->SetActiveChapterButton(false);
    RaiseEventSetBlackOverlayActiveStatus(false);
    isActSelectionShowed = false;
    // The id is wrapped in a std::string because it travels as std::any, and a receiver has to
    // cast it back to exactly the stored type.
    RaiseModule(mainStoryEventModule, Keys::MainStory::TUTORIAL_FIRST_CHAPTER_CLICKED, std::string(FIRST_CHAPTER_ID));
}

Routine TutorialStoryModeSequence::DoTutorialStartStoryAct() {
    // The flag was cleared at the end of the previous step, just before the chapter was opened.
    co_await WaitUntil([this] { return isActSelectionShowed; });
    co_await WaitSeconds(DELAY_PROCESS_DURATION);
    // Same order as for the chapter: activate, let the layout run, then place the copy.
    storyModeVisualizer->SetActiveActButton(true);
    // The list shows the acts played before and centres on the one to play next: the copy goes over that act's row,
    // once the copy has been laid out.
    co_await WaitUntil([frames = 0]() mutable { return ++frames > 1; });
    // The row is searched by the same id that is raised below, so the copy covers the act that
    // opens. A missing row is logged and leaves the copy unplaced.
    if (const RectTransform* row = TutorialHelper::TryGetMainStoryActEnterButton(TUTORIAL_ACT_ID))
        storyModeVisualizer->PlaceActButtonOver(*row);
    else
        LogError(fmt::format("DoTutorialStartStoryAct: the act list shows no act {}", TUTORIAL_ACT_ID));
    RaiseEventSetBlackOverlayActiveStatus(true);
    co_await WaitUntil([this] { return isActButtonClicked; });

    storyModeVisualizer->SetActiveActButton(false);
    RaiseEventSetBlackOverlayActiveStatus(false);
    // The act opens on its own conversation, which takes the player's taps until the squad step.
    RaiseEventSetContinueButtonActiveStatus(false);
    // The squad step may come much later than the tap, as the act's conversation lies between
    // them; the wait below spans all of it.
    isSquadDisplayPanelShowed = false;
    RaiseModule(mainStoryEventModule, Keys::MainStory::TUTORIAL_ACT_CLICKED, std::string(TUTORIAL_ACT_ID));
    co_await WaitUntil([this] { return isSquadDisplayPanelShowed; });
    co_await WaitSeconds(DELAY_PROCESS_DURATION);

    RaiseEventSetBlackOverlayActiveStatus(true);
    storyModeVisualizer->SetActiveDeployButton(true);
    co_await WaitUntil([this] { return isDeployButtonClicked; });
    // The overlay and the copy are cleared before the deploy event is raised, so nothing of the
    // lesson lies over the screen when the deploy begins.
    RaiseEventSetBlackOverlayActiveStatus(false);
    RaiseEventSetContinueButtonActiveStatus(false);
    storyModeVisualizer->SetActiveDeployButton(false);
    RaiseModule(squadEventModule, Keys::Squad::TUTORIAL_DEPLOY_BUTTON_CLICKED);
}

Routine TutorialStoryModeSequence::ShowDialogIndex(int index) {
    // Reset before the line is shown, since the callback may only report the end of this line.
    IsCurrentDialogFinished = false;
    // A missing line is logged and skipped without a wait: with 3 lines, index 3 fails the check 3
    // >= 3 and the script goes on with its next step.
    if (index < 0 || index >= static_cast<int>(TutorialDialogList.size())) {
        LogError(fmt::format("ShowDialogIndex: tutorial {} has no dialog at index {}", TutorialId(), index));
        co_return;
    }
    RaiseEventShowDialog(TutorialDialogList[index], Bind(this, [this] { IsCurrentDialogFinished = true; }));
    co_await WaitUntil([this] { return IsCurrentDialogFinished; });
}

void TutorialStoryModeSequence::SetupEventModules() {
    // Yields null both when there is no event service and when the module is unknown. The members
    // may therefore be null, and every later use goes through RaiseModule or an explicit check.
    const auto take = [this](std::string_view id) {
        Ref<BaseGameEventServiceModule> module =
            EventServiceManager ? EventServiceManager->TryGetEventServiceModule(id) : nullptr;
        if (!module)
            LogError(fmt::format("SetupEventModules: Event module {} doesn't exist.", id));
        return module;
    };
    explorationEventModule = take(EXPLORATION_EVENT_MODULE_ID);
    mainMenuEventModule = take(MAIN_MENU_EVENT_MODULE_ID);
    operationEventModule = take(OPERATION_EVENT_MODULE_ID);
    mainStoryEventModule = take(MAIN_STORY_EVENT_MODULE_ID);
    squadEventModule = take(SQUAD_EVENT_MODULE_ID);
}

void TutorialStoryModeSequence::Subscribe() {
    if (storyModeVisualizer) {
        TutorialStoryModeVisualizer& page = *storyModeVisualizer;
        // The handlers only set flags; the script notices them at its next poll and does the work
        // in its own order.
        visualizerSubscriptions.Add(page.EventOperationButtonClicked, this,
                                    [this] { isOperationButtonClicked = true; });
        visualizerSubscriptions.Add(page.EventChapterButtonClicked, this, [this] { isChapterButtonClicked = true; });
        visualizerSubscriptions.Add(page.EventActButtonClicked, this, [this] { isActButtonClicked = true; });
        visualizerSubscriptions.Add(page.EventDeployButtonClicked, this, [this] { isDeployButtonClicked = true; });
    }
    if (cameraCanvasVisualizer)
        visualizerSubscriptions.Add(cameraCanvasVisualizer->EventStoryButtonClicked, this,
                                    [this] { isStoryModeButtonClicked = true; });
    // Page signals come from the modules. Each listener added here needs its counterpart in
    // Unsubscribe.
    if (operationEventModule) {
        operationEventModule->AddListener(Keys::Operation::MAIN_PANEL_SHOWED, this,
                                          [this](const std::any&) { isOperationShowed = true; });
        operationEventModule->AddListener(Keys::Operation::SCROLL_CONTENT_SNAPPED, this,
                                          [this](const std::any&) { isOperationScrollContentSnapped = true; });
    }
    if (mainStoryEventModule) {
        mainStoryEventModule->AddListener(Keys::MainStory::CHAPTER_SELECTION_SHOWED, this,
                                          [this](const std::any&) { isChapterSelectionShowed = true; });
        mainStoryEventModule->AddListener(Keys::MainStory::ACT_SELECTION_SHOWED, this,
                                          [this](const std::any&) { isActSelectionShowed = true; });
    }
    if (squadEventModule)
        squadEventModule->AddListener(Keys::Squad::DISPLAY_PANEL_SHOWED, this,
                                      [this](const std::any&) { isSquadDisplayPanelShowed = true; });
}

void TutorialStoryModeSequence::Unsubscribe() {
    // Drops the subscriptions to both visualizers at once; the module listeners have to be removed
    // key by key.
    visualizerSubscriptions.Clear();
    if (operationEventModule) {
        operationEventModule->RemoveListener(Keys::Operation::MAIN_PANEL_SHOWED, this);
        operationEventModule->RemoveListener(Keys::Operation::SCROLL_CONTENT_SNAPPED, this);
    }
    if (mainStoryEventModule) {
        mainStoryEventModule->RemoveListener(Keys::MainStory::CHAPTER_SELECTION_SHOWED, this);
        mainStoryEventModule->RemoveListener(Keys::MainStory::ACT_SELECTION_SHOWED, this);
    }
    if (squadEventModule)
        squadEventModule->RemoveListener(Keys::Squad::DISPLAY_PANEL_SHOWED, this);
}

void TutorialStoryModeSequence::ClearFlags() {
    // A new flag has to be added to this list as well, or a second run would find it still set and
    // skip the wait that depends on it.
    isOperationShowed = false;
    isOperationScrollContentSnapped = false;
    isChapterSelectionShowed = false;
    isActSelectionShowed = false;
    isSquadDisplayPanelShowed = false;
    isOperationButtonClicked = false;
    isStoryModeButtonClicked = false;
    isChapterButtonClicked = false;
    isActButtonClicked = false;
    isDeployButtonClicked = false;
}

void TutorialStoryModeSequence::Cleanup() {
    // Raised first, while the exploration module is still held; after the reset below the event
    // would go nowhere.
    RaiseModule(explorationEventModule, Keys::Exploration::TUTORIAL_SET_ENABLED_CHARACTER_MOVEMENT, true);
    // The listeners are removed through the module references, so this has to happen before those
    // are set to null.
    Unsubscribe();
    explorationEventModule = nullptr;
    mainMenuEventModule = nullptr;
    operationEventModule = nullptr;
    mainStoryEventModule = nullptr;
    squadEventModule = nullptr;
    // The null checks let Cleanup run again after the normal end, or before the visualizers were
    // created.
    if (storyModeVisualizer)
        storyModeVisualizer->Dispose();
    storyModeVisualizer = nullptr;
    if (cameraCanvasVisualizer)
        cameraCanvasVisualizer->Dispose();
    cameraCanvasVisualizer = nullptr;
}

void TutorialStoryModeSequence::OnPreRestart() {
    // An interrupted run still holds listeners, modules and copies, and these are released before
    // the base does its part of the restart.
    Cleanup();
    BaseTutorialSequence::OnPreRestart();
}

void TutorialStoryModeSequence::RaiseModule(const Ref<BaseGameEventServiceModule>& module, std::string_view key,
                                            const std::any& param) {
    // An event for a missing module is dropped silently, as SetupEventModules has already logged
    // its absence.
    if (module)
        module->RaiseEvent(key, param);
}

} // namespace pellinor
