/*
 * Takes a player who skips the tutorial through choosing a name, then reports the skip to the
 * backend. Set-up loads the name popup, the start fetches the story's event module and subscribes,
 * and the routine plays the act's first conversation in skip-all. The line-end handler stops the
 * skipping at the name line, and a saved name sets it going again until the conversation ends. A
 * missing story module, a failed name update or a refused skip restarts the game.
 */
#include "game/tutorial/sequences/gameplay_skip_tutorial_sequence.h"

#include "engine/dialogue/dialogue_system.h"
#include "game/app/game_controller.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/records/config_data.h"
#include "game/foundation/events/game_event_service.h"
#include "game/services/analytics/pel_analytics_handler.h"
#include "game/social/player_profile_manager.h"
#include "game/story/conversation_manager.h"
#include "game/story/storytelling_manager.h"
#include "game/tutorial/ui/tutorial_edit_name_popup_visualizer.h"
#include "game/ui/loading_visualizer.h"

namespace pellinor {

namespace Keys = GameEventKeys::Storytelling;

GameplaySkipTutorialSequence::~GameplaySkipTutorialSequence() = default;

void GameplaySkipTutorialSequence::Initialize() {
    BaseSkipTutorialSequence::Initialize();
    storytellingManager = GameController->GetStorytellingManager().Get();
    eventServiceManager = GameController->GetGameEventServiceManager().Get();
    playerProfileManager = GameController->GetPlayerProfileManager().Get();
    // Despite its name, this member holds the conversation manager: skipping, pausing and the
    // line-end event all go through it.
    dialogueSystemManager = GameController->GetConversationManager().Get();
}

void GameplaySkipTutorialSequence::Dispose() {
    storytellingManager = nullptr;
    eventServiceManager = nullptr;
    playerProfileManager = nullptr;
    dialogueSystemManager = nullptr;
    BaseSkipTutorialSequence::Dispose();
}

void GameplaySkipTutorialSequence::Cleanup() {
    // Comes first, because it finds the listeners through the module and the popup that are
    // dropped below.
    Unsubscribe();
    storyTellingEventModule = nullptr;
    if (editNamePopupVisualizer)
        editNamePopupVisualizer->Dispose();
    editNamePopupVisualizer = nullptr;
    isPlayerNameUpdated = false;
    playerName.clear();
    // Both are cleared so that another run waits for a conversation of its own.
    isPreCombatDialogStarted = isPreCombatDialogCompleted = false;
    BaseSkipTutorialSequence::Cleanup();
}

void GameplaySkipTutorialSequence::StartSkipTutorialSequence(Callback<> onSkipTutorialCompleted) {
    // The module has to be fetched before Subscribe, which passes over a null one, and the popup
    // has to be there from the set-up for the same reason.
    SetupEventModules();
    Subscribe();
    BaseSkipTutorialSequence::StartSkipTutorialSequence(std::move(onSkipTutorialCompleted));
}

Routine GameplaySkipTutorialSequence::DoSetupSkipTutorialSequenceRoutine(Shared<pellinor::TutorialSkipData> data,
                                                                         Callback<bool> callback) {
    // Starts as the saved name, so a confirm without typing hands that one over; empty without a
    // user data manager.
    playerName = UserDataManager ? UserDataManager->GetUserName() : std::string();
    editNamePopupVisualizer = MakeOwned<TutorialEditNamePopupVisualizer>();
    editNamePopupVisualizer->Init();
    if (editNamePopupVisualizer->CurrentState() == TutorialEditNamePopupVisualizer::State::None)
        editNamePopupVisualizer->Load();
    // A Cleanup during the wait sets the popup to null. The first test then ends the wait, where
    // reading the state would go through a null pointer.
    co_await WaitUntil([this] {
        return !editNamePopupVisualizer ||
               editNamePopupVisualizer->CurrentState() == TutorialEditNamePopupVisualizer::State::Loaded;
    });
    co_await BaseSkipTutorialSequence::DoSetupSkipTutorialSequenceRoutine(std::move(data), std::move(callback));
}

void GameplaySkipTutorialSequence::SetupEventModules() {
    storyTellingEventModule =
        eventServiceManager ? eventServiceManager->TryGetEventServiceModule(STORYTELLING_EVENT_MODULE_ID) : nullptr;
    // A missing module is only logged here; DoSkipTutorialSequenceRoutine acts on it before it
    // waits for anything.
    if (!storyTellingEventModule)
        LogError(fmt::format("SetupEventModules: Event module {} doesn't exist.", STORYTELLING_EVENT_MODULE_ID));
}

void GameplaySkipTutorialSequence::Subscribe() {
    if (storyTellingEventModule) {
        storyTellingEventModule->AddListener(Keys::PreCombat::CONVERSATION_STARTED, this,
                                             &GameplaySkipTutorialSequence::OnPreDialogConversionStarted);
        storyTellingEventModule->AddListener(Keys::PreCombat::CONVERSATION_ENDED, this,
                                             &GameplaySkipTutorialSequence::OnPreDialogConversionCompleted);
    }
    if (editNamePopupVisualizer) {
        editNamePopupVisualizer->EventEditNameInputTextChanged.Add(
            this, &GameplaySkipTutorialSequence::OnEditNameInputTextChanged);
        editNamePopupVisualizer->EventEditNameConfirmButtonClicked.Add(
            this, &GameplaySkipTutorialSequence::OnEditNameConfirmButtonClicked);
    }
    // Needed to stop at the name line; the two conversation events above tell only of its start
    // and its end.
    if (dialogueSystemManager)
        dialogueSystemManager->EventConversationLineEnd.Add(this, &GameplaySkipTutorialSequence::OnConversationLineEnd);
    if (playerProfileManager)
        playerProfileManager->EventPlayerNameUpdated.Add(this, &GameplaySkipTutorialSequence::OnPlayerNameUpdated);
}

void GameplaySkipTutorialSequence::Unsubscribe() {
    if (storyTellingEventModule) {
        storyTellingEventModule->RemoveListener(Keys::PreCombat::CONVERSATION_STARTED, this);
        storyTellingEventModule->RemoveListener(Keys::PreCombat::CONVERSATION_ENDED, this);
    }
    if (editNamePopupVisualizer) {
        editNamePopupVisualizer->EventEditNameInputTextChanged.Remove(this);
        editNamePopupVisualizer->EventEditNameConfirmButtonClicked.Remove(this);
    }
    if (dialogueSystemManager)
        dialogueSystemManager->EventConversationLineEnd.Remove(this);
    if (playerProfileManager)
        playerProfileManager->EventPlayerNameUpdated.Remove(this);
}

Routine GameplaySkipTutorialSequence::DoSkipTutorialSequenceRoutine(Callback<> onSkipTutorialCompleted) {
    // Without the story's events the conversation could never be followed; the game starts again instead of waiting.
    if (!storyTellingEventModule) {
        // This way out leaves the completion callback uncalled.
        RestartGame("DoSkipTutorialSequenceRoutine: the story's events are missing, aborting skip tutorial sequence.");
        co_return;
    }
    // The name comes first, and the skip is reported once the conversation has ended.
    co_await EditNameProcess();
    co_await UpdateCheckPointProcess();
    co_await BaseSkipTutorialSequence::DoSkipTutorialSequenceRoutine(std::move(onSkipTutorialCompleted));
}

// Starts the act and follows its first conversation to the end. The waits depend on flags that the
// handlers set, so Subscribe must have run before the act is started here.
Routine GameplaySkipTutorialSequence::EditNameProcess() {
    if (storytellingManager)
        storytellingManager->StartStoryAct(ACTID, StoryType::Main, true);
    co_await WaitUntil([this] { return isPreCombatDialogStarted; });
    if (LoadingVisualizer)
        LoadingVisualizer->DisableLoadingProgressScreen(true);
    co_await WaitSeconds(SKIP_CONVERSATION_DELAY);
    if (PelAnalyticsHandler)
        PelAnalyticsHandler->SendTutorialLandingNaming();
    // Without a game config the extra delay is 0. It adds to the one above: with a configured 0.5
    // the popup opens SKIP_CONVERSATION_DELAY plus half a second after the conversation's start is
    // noticed.
    const float nameDelay = GameDataManager && GameDataManager->GetGameConfig()
                                ? GameDataManager->GetGameConfig()->tutorialEditNameDelay
                                : 0;
    co_await WaitSeconds(nameDelay);

    if (editNamePopupVisualizer)
        editNamePopupVisualizer->ShowNameAdjustmentPopup();
    // The conversation runs on behind the popup until OnConversationLineEnd stops it at the name
    // line.
    if (dialogueSystemManager)
        dialogueSystemManager->SkipAll();
    co_await WaitUntil([this] { return isPlayerNameUpdated; });
    if (PelAnalyticsHandler)
        PelAnalyticsHandler->SendTutorialCompleteNaming();
    // Ends on the story's CONVERSATION_ENDED event. The flag stays set, so an end that came before
    // this wait passes it at once.
    co_await WaitUntil([this] { return isPreCombatDialogCompleted; });
    if (LoadingVisualizer) {
        LoadingVisualizer->ResetNowLoadingText();
        LoadingVisualizer->EnableLoadingTransitionScreen();
    }
}

Routine GameplaySkipTutorialSequence::UpdateCheckPointProcess() {
    // Two flags, because a false result alone could mean a refusal or no answer yet. Waiting:
    // isFinished false, result false. Refused: true, false. Accepted: true, true.
    struct Waiting {
        bool isFinished = false;
        bool result = false;
    };
    // Held by the callback and the wait together, so the answer has somewhere to go even if this
    // coroutine is gone before it arrives.
    const auto waiting = std::make_shared<Waiting>();
    RaiseEventSendSkipTutorialToBackend(Bind(this, [waiting](bool isSuccess) {
        waiting->isFinished = true;
        waiting->result = isSuccess;
    }));
    co_await WaitUntil([waiting] { return waiting->isFinished; });
    if (!waiting->result)
        RestartGame("Abort sequence due to Skipping tutorial " + SkipTutorialId() + " had failed");
    if (PelAnalyticsHandler) {
        PelAnalyticsHandler->SaveIsFullTutorialSkippedInPlayerPrefs(true);
        PelAnalyticsHandler->SendSkipAllTutorialAnalytics();
    }
}

void GameplaySkipTutorialSequence::RestartGame(std::string_view message) {
    // Logged before the check, so the reason is on record even without a game controller to
    // restart.
    LogError(message);
    if (GameController)
        GameController->RestartGame(true, false, false);
}

// The skipping conversation holds at the line before the name, and the popup asks for it again.
void GameplaySkipTutorialSequence::OnConversationLineEnd(const Shared<engine::DialogueSubtitle>& subtitle) {
    // Lines with another id, or without an entry, return here and the skipping carries on through
    // them.
    if (!subtitle || !subtitle->dialogueEntry || subtitle->dialogueEntry->id != EDIT_NAME_CONVERSATION_ID)
        return;
    // The next line speaks the name: it waits behind the popup until the name has been given.
    if (dialogueSystemManager) {
        // Skip-all is stopped without remembering it, since a successful name update below starts
        // it again in any case.
        dialogueSystemManager->StopSkipAll();
        dialogueSystemManager->PauseConversation();
    }
    if (editNamePopupVisualizer)
        editNamePopupVisualizer->ShowNameAdjustmentPopup();
}

// Made for each call from the pointers held at that moment; after Cleanup it carries a null popup
// instead of a released one.
TutorialNameEntry GameplaySkipTutorialSequence::NameEntry() const {
    return {GameDataManager.Get(), UserDataManager.Get(), playerProfileManager.Get(), PelAnalyticsHandler.Get(),
            editNamePopupVisualizer.Get()};
}

void GameplaySkipTutorialSequence::OnEditNameInputTextChanged(const std::string& name) {
    // Kept whether or not the check accepts it, because the confirm handler passes on this copy.
    playerName = name;
    NameEntry().OnTextChanged(name);
}

void GameplaySkipTutorialSequence::OnEditNameConfirmButtonClicked() {
    // AlreadyTheName is treated as a successful update and handled on the spot. After another
    // answer the routine keeps waiting for the profile manager's event.
    if (NameEntry().Confirm(playerName) == TutorialNameEntry::Confirmed::AlreadyTheName)
        OnPlayerNameUpdated(true);
}

void GameplaySkipTutorialSequence::OnPlayerNameUpdated(bool isSuccess) {
    isPlayerNameUpdated = true;
    // Returns with the conversation still held and the popup still open; the restart takes the
    // place of everything below.
    if (!isSuccess)
        return RestartGame("OnPlayerNameUpdated: Player name update failed, aborting skip tutorial sequence.");
    if (dialogueSystemManager) {
        // The name is updated before the conversation is let go, so that the line speaking it gets
        // the new one.
        dialogueSystemManager->UpdatePlayerName();
        dialogueSystemManager->UnpauseConversation();
    }
    if (editNamePopupVisualizer)
        editNamePopupVisualizer->HidePopup();
    // Skips the rest of the conversation. Its end raises the event that EditNameProcess waits for
    // last.
    if (dialogueSystemManager)
        dialogueSystemManager->SkipAll();
}

} // namespace pellinor
