/*
 * Walks the player from the main menu to the squad screen by showing copies of buttons and waiting
 * for what follows each tap. A tap on a copy is passed on as an event of the menu it belongs to,
 * and listeners on the expedition and squad modules set the flags that the walk waits for. The
 * copies have to be made before SubscribeVisualizer, which uses both without a check, and the
 * modules have to be set up before the walk. Cleanup resets the flags and drops the copies, so
 * that a restart waits for new taps.
 */
#include "game/tutorial/sequences/base_tutorial_squad_sequence.h"

#include "game/foundation/events/game_event_service.h"
#include "game/operation/player_progression_helper.h"
#include "game/tutorial/tutorial_helper.h"
#include "game/tutorial/ui/tutorial_camera_canvas_visualizer.h"
#include "game/tutorial/ui/tutorial_squad_visualizer.h"

namespace pellinor {

namespace {

namespace Keys = GameEventKeys;

} // namespace

BaseTutorialSquadSequence::~BaseTutorialSquadSequence() = default;

void BaseTutorialSquadSequence::StartTutorialSequence(Callback<> onTutorialCompleted) {
    RaiseEventSetDialogActiveStatus(false);
    RaiseEventSetContinueButtonActiveStatus(false);
    BaseTutorialMainMenuSequence::StartTutorialSequence(std::move(onTutorialCompleted));
}

Routine BaseTutorialSquadSequence::DoLoadCopiesRoutine() {
    mainVisualizer = MakeOwned<TutorialSquadVisualizer>();
    cameraCanvasVisualizer = MakeOwned<TutorialCameraCanvasVisualizer>();
    cameraCanvasVisualizer->Load();
    // The two waits together end when the slower overlay is loaded; one that is already there
    // passes its wait at once.
    co_await WaitUntil([this] { return mainVisualizer->CurrentState() == TutorialPageState::Loaded; });
    co_await WaitUntil(
        [this] { return cameraCanvasVisualizer->CurrentState() == TutorialCameraCanvasVisualizer::State::Loaded; });
    // Filled after the load, with the latest mission act open to the player.
    cameraCanvasVisualizer->SetExpeditionButtonData(PlayerProgressionHelper::GetLatestAvailableMissionActId());
}

// The header bar is dimmed by an event of its own, apart from the black overlays, so the walk has
// to switch it along with them.
void BaseTutorialSquadSequence::SetHeaderBarDimmed(bool isDimmed) const {
    RaiseLobbySetHeaderBarCanvasGroupAlpha(isDimmed ? BLACK_OVERLAY_HEADER_BAR_CANVAS_GROUP_ALPHA
                                                    : FULLY_VISIBLE_HEADER_BAR_CANVAS_GROUP_ALPHA);
}

// Goes screen by screen: show a copy, wait for the flag or the panel that its tap leads to, then
// hide it. With isIntroducingArea false, the walk goes from the expedition's showing straight to
// the enter copy, without the area text and its line.
Routine BaseTutorialSquadSequence::DoTutorialEnterExpedition(bool isIntroducingArea) {
    co_await WaitMainMenuAvailable();
    RaiseEventSetBlackOverlayActiveStatus(true);
    SetHeaderBarDimmed(true);
    co_await WaitDialog();

    mainVisualizer->SetOperationButton(true);
    co_await WaitUntil([this] { return isOperationButtonClicked; });
    mainVisualizer->SetOperationButton(false);
    RaiseEventSetRightDialogNodeActiveStatus(false);
    // The tap has only asked for the board. The expedition card's copy waits until the board is up
    // and its scroll content has snapped into place.
    co_await WaitUntil([] { return TutorialHelper::IsOperationSelectionMainPanelShowed(); });
    co_await WaitOperationScrollContentSnapped(GameModeEnum::Mission,
                                               TutorialCameraCanvasVisualizer::GetUIConfiguration());

    // The cover changes hands here: the shared black overlay goes off and the camera canvas puts
    // up its own beneath the card's copy. Further down the change is reversed.
    RaiseEventSetBlackOverlayActiveStatus(false);
    RaiseEventSetContinueButtonActiveStatus(false);
    SetHeaderBarDimmed(false);
    cameraCanvasVisualizer->ShowBlackOverlay();
    cameraCanvasVisualizer->SetActiveExpeditionButton(true);
    SetHeaderBarDimmed(true);
    co_await WaitUntil([this] { return isExpeditionEntered; });

    OnExpeditionEntered();
    // The enter copy is given its cost and mode here, before it is shown below.
    mainVisualizer->SetupEnterActButton(GetCurrentExpeditionActCurrencyRequire(), GameModeEnum::Mission);
    cameraCanvasVisualizer->HideBlackOverlay();
    cameraCanvasVisualizer->SetActiveExpeditionButton(false);
    if (isIntroducingArea)
        mainVisualizer->SetAreaTextContainer(true);
    RaiseEventSetContinueButtonActiveStatus(true);
    RaiseEventSetBlackOverlayActiveStatus(true);
    SetHeaderBarDimmed(true);
    if (isIntroducingArea) {
        // The dialog keeps off the area text while its line is read; the empty list afterwards
        // frees it to stand anywhere again.
        RaiseEventKeepDialogClearOf({mainVisualizer->ActDetailsArea()});
        co_await WaitDialog();
        RaiseEventSetDialogActiveStatus(false);
        RaiseEventKeepDialogClearOf({});
        mainVisualizer->SetAreaTextContainer(false);
    }
    mainVisualizer->SetEnterActButton(true);
    RaiseEventKeepDialogClearOf({mainVisualizer->EnterActButtonObject()});
    co_await WaitUntil([this] { return isSquadEntered; });
    RaiseEventKeepDialogClearOf({});
    // The lesson's hook runs while the enter copy is still up and before the transition is over.
    OnSquadEntered();
    mainVisualizer->SetEnterActButton(false);
    // The squad screen comes in behind the cover between screens; its copies wait until it shows.
    co_await WaitUntil([] { return TutorialHelper::IsLoadingTransitionOver(); });
}

void BaseTutorialSquadSequence::SubscribeVisualizer() {
    TutorialSquadVisualizer& squad = *mainVisualizer;
    // The tap is recorded for the walk and also raised as the main menu's own event, since the
    // player has touched the copy and not the real button.
    visualizerSubscriptions.Add(squad.EventOperationButtonClicked, this, [this] {
        isOperationButtonClicked = true;
        RaiseMainMenuEventModule(Keys::MainMenu::OPERATION_BUTTON_CLICKED);
    });
    // A screen's showing counts from the tap that opens it on, not from one before it.
    visualizerSubscriptions.Add(cameraCanvasVisualizer->EventExpeditionButtonClicked, this, [this] {
        isExpeditionEntered = false;
        RaiseOperationEventModule(Keys::Operation::TUTORIAL_EXPEDITION_MODE_BUTTON_CLICKED);
    });
    visualizerSubscriptions.Add(squad.EventEnterActButtonClicked, this, [this] {
        isSquadEntered = false;
        RaiseEventModule(expeditionEventModule, Keys::Expedition::ENTER_BUTTON_CLICKED);
    });
}

void BaseTutorialSquadSequence::SetupEventModules() {
    BaseTutorialMainMenuSequence::SetupEventModules();
    expeditionEventModule = GetEventServiceModule(EXPEDITION_EVENT_MODULE_ID);
    squadEventModule = GetEventServiceModule(SQUAD_EVENT_MODULE_ID);
    // The flag follows the panel's showing and not the tap, so the walk goes on when the screen is
    // really there.
    if (expeditionEventModule)
        expeditionEventModule->AddListener(Keys::Expedition::SHOWED_MAIN_PANEL, this,
                                           [this](const std::any&) { isExpeditionEntered = true; });
    if (squadEventModule)
        squadEventModule->AddListener(Keys::Squad::DISPLAY_PANEL_SHOWED, this,
                                      [this](const std::any&) { isSquadEntered = true; });
}

void BaseTutorialSquadSequence::CleanupEventModules() {
    // Listeners come off while the modules are still held; once the references are null they can
    // no longer be reached from here.
    if (expeditionEventModule)
        expeditionEventModule->RemoveListener(Keys::Expedition::SHOWED_MAIN_PANEL, this);
    if (squadEventModule)
        squadEventModule->RemoveListener(Keys::Squad::DISPLAY_PANEL_SHOWED, this);
    expeditionEventModule = nullptr;
    squadEventModule = nullptr;
    BaseTutorialMainMenuSequence::CleanupEventModules();
}

void BaseTutorialSquadSequence::Cleanup() {
    isOperationButtonClicked = false;
    isExpeditionEntered = false;
    isSquadEntered = false;
    // The subscriptions are tied to events of the two overlays, so they are cleared before either
    // is disposed.
    visualizerSubscriptions.Clear();
    if (mainVisualizer)
        mainVisualizer->Dispose();
    mainVisualizer = nullptr;
    if (cameraCanvasVisualizer)
        cameraCanvasVisualizer->Dispose();
    cameraCanvasVisualizer = nullptr;
    BaseTutorialMainMenuSequence::Cleanup();
}

} // namespace pellinor
