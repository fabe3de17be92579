/*
 * Guides the player from the main menu into the squad step, puts one fixed cadet into the main
 * squad if needed, and ends with the deploy. Taps on the copies are forwarded as squad events, and
 * the squad display answers with events of its own. The script mostly waits for those answers, so
 * it moves on when the screen has changed and not at the tap. The deploy is the exception: its tap
 * only sets a flag, and the script raises the event itself.
 */
#include "game/tutorial/sequences/tutorial_squad_sequence.h"

#include "game/app/game_controller.h"
#include "game/backend/models/squad_models.h"
#include "game/data/squad/squad_manager.h"
#include "game/foundation/events/game_event_service.h"
#include "game/foundation/navigation/state_navigation.h"
#include "game/services/analytics/pel_analytics_handler.h"
#include "game/tutorial/ui/tutorial_squad_visualizer.h"

namespace pellinor {

namespace {

namespace Keys = GameEventKeys;

} // namespace

TutorialSquadSequence::~TutorialSquadSequence() = default;

Routine
TutorialSquadSequence::DoSetupTutorialSequenceRoutine(Shared<TutorialData> tutorialData,
                                                      std::vector<Shared<TutorialDialogData>> tutorialDialogList,
                                                      Callback<bool> callback) {
    IsTutorialStarted = true;
    co_await DoLoadCopiesRoutine();
    SetupEventModules();
    SubscribeVisualizer();
    // Needs the visualizer, so it follows the loading of the copies.
    mainVisualizer->SetupSquadCharacterNode(SQUAD_CHARACTER_ID);
    co_await BaseTutorialMainMenuSequence::DoSetupTutorialSequenceRoutine(
        std::move(tutorialData), std::move(tutorialDialogList), std::move(callback));
}

Routine TutorialSquadSequence::DoTutorialSequenceRoutine(Callback<> onTutorialCompleted) {
    if (PelAnalyticsHandler)
        PelAnalyticsHandler->SendTutorialLandingHeadquarter1();
    co_await DoTutorialEnterExpedition(true);
    // The squad is read after the expedition has been entered, so the choice below rests on its
    // members at that moment.
    const Shared<SquadInfo> squad = GameController->GetSquadManager()->TryGetActiveSquadInfo(SquadTypeEnum::Main);
    // A null squad is treated like one without the cadet. If she is already a member, the script
    // goes straight to the deploy.
    if (!squad || !squad->HasCharacter(SQUAD_CHARACTER_ID)) {
        // With area 1, a list of one entry is too short and counts as empty, as does a second
        // entry that is an empty string; only a non-empty id at index 1 marks the slot as filled.
        mainVisualizer->SetSquadSlotFilled(squad && squad->Characters.size() > SQUAD_CHARACTER_AREA &&
                                           !squad->Characters[SQUAD_CHARACTER_AREA].empty());
        co_await DoTutorialAssignSquad();
    }
    co_await DoTutorialDeploySquad();
    // The deploy step waits on a flag that Cleanup resets, so Cleanup may only follow it.
    Cleanup();
    co_await BaseTutorialMainMenuSequence::DoTutorialSequenceRoutine(std::move(onTutorialCompleted));
}

void TutorialSquadSequence::OnExpeditionEntered() {
    if (PelAnalyticsHandler)
        PelAnalyticsHandler->SendTutorialLandingExpedition01();
}

Routine TutorialSquadSequence::DoTutorialAssignSquad() {
    mainVisualizer->SetSquadEmptyButton(true);
    RaiseEventSetRightDialogNodeActiveStatus(false);
    // The flag is cleared in the tap handler and set when the draft panel reports itself, so an
    // earlier showing does not end this wait.
    co_await WaitUntil([this] { return isSquadPanelShowed; });

    mainVisualizer->SetSquadEmptyButton(false);
    RaiseEventSetBlackOverlayActiveStatus(true);
    SetHeaderBarDimmed(true);
    mainVisualizer->SetSquadCharacterNode(true);
    isSquadCharacterSelected = false;
    // Set by the display's answer to the chosen slot, not by the tap on the cadet's copy.
    co_await WaitUntil([this] { return isSquadCharacterSelected; });

    mainVisualizer->SetSquadCharacterNode(false);
    mainVisualizer->SetSquadConfirmButton(true);
    // This inherited flag may still be set from the first arrival in the squad step; without the
    // reset the wait after the confirm could end at once.
    isSquadEntered = false;
    co_await WaitUntil([this] { return isSquadEntered; });
    mainVisualizer->SetSquadConfirmButton(false);
}

Routine TutorialSquadSequence::DoTutorialDeploySquad() {
    mainVisualizer->SetSquadDeployButton(true);
    co_await WaitUntil([this] { return isSquadDeployButtonClicked; });
    // The override has to stand before the deploy event is raised, because the deploy is what
    // leads away from this screen.
    OverrideNavigate();
    RaiseEventModule(squadEventModule, Keys::Squad::TUTORIAL_DEPLOY_BUTTON_CLICKED);
    RaiseExplorationEventModule(Keys::Exploration::TUTORIAL_SET_ENABLED_CHARACTER_MOVEMENT, true);
    mainVisualizer->SetSquadDeployButton(false);
    RaiseEventSetDialogActiveStatus(false);
    RaiseEventSetContinueButtonActiveStatus(false);
    CloseAllDialog();
}

void TutorialSquadSequence::OverrideNavigate() {
    GameController->GetStateNavigationManager()->OverrideNavigate("MainMenuState");
}

void TutorialSquadSequence::SubscribeVisualizer() {
    BaseTutorialSquadSequence::SubscribeVisualizer();
    TutorialSquadVisualizer& squad = *mainVisualizer;
    visualizerSubscriptions.Add(squad.EventSquadEmptyButtonClicked, this, [this] {
        // Cleared before the event is raised; clearing it afterwards could erase a showing
        // reported during the raise.
        isSquadPanelShowed = false;
        RaiseEventModule(squadEventModule, Keys::Squad::TUTORIAL_CHARACTER_AREA_BUTTON_CLICKED, SQUAD_CHARACTER_AREA);
    });
    visualizerSubscriptions.Add(squad.EventSquadSelectSlotClicked, this, [this](const std::string& characterId) {
        RaiseEventModule(squadEventModule, Keys::Squad::TUTORIAL_DRAFT_CHARACTER_SLOT_SELECTED, characterId);
    });
    visualizerSubscriptions.Add(squad.EventSquadConfirmButtonClicked, this, [this] {
        RaiseEventModule(squadEventModule, Keys::Squad::TUTORIAL_DRAFT_CONFIRM_BUTTON_CLICKED);
    });
    // Only the flag is set here, because DoTutorialDeploySquad has to override the navigation
    // before it raises the deploy.
    visualizerSubscriptions.Add(squad.EventSquadDeployButtonClicked, this,
                                [this] { isSquadDeployButtonClicked = true; });
}

void TutorialSquadSequence::SetupEventModules() {
    BaseTutorialSquadSequence::SetupEventModules();
    // The module may be absent, in which case no listener is added.
    if (squadEventModule) {
        squadEventModule->AddListener(Keys::Squad::DISPLAY_DRAFT_PANEL_SHOWED, this,
                                      [this](const std::any&) { isSquadPanelShowed = true; });
        squadEventModule->AddListener(Keys::Squad::DISPLAY_SELECT_CHARACTER_SHOWED, this,
                                      [this](const std::any&) { isSquadCharacterSelected = true; });
    }
}

void TutorialSquadSequence::CleanupEventModules() {
    // The keys must match those added in SetupEventModules. They are removed before the base
    // version runs, the reverse of the setup order.
    if (squadEventModule)
        for (const std::string_view key :
             {Keys::Squad::DISPLAY_DRAFT_PANEL_SHOWED, Keys::Squad::DISPLAY_SELECT_CHARACTER_SHOWED})
            squadEventModule->RemoveListener(key, this);
    BaseTutorialSquadSequence::CleanupEventModules();
}

void TutorialSquadSequence::Cleanup() {
    // These flags are reset for the next run, since the deploy wait does not clear its own flag
    // beforehand.
    isSquadPanelShowed = false;
    isSquadCharacterSelected = false;
    isSquadDeployButtonClicked = false;
    BaseTutorialSquadSequence::Cleanup();
}

} // namespace pellinor
