/*
 * Plays a story act to its end and stops its first conversation for the player's name. One
 * coroutine, StoryStageProcess, waits on flags while event handlers move the story: the line-end
 * handler pauses the conversation and opens the popup, the confirm handler hands over the typed
 * name, and the update handler lets the conversation run on. Skip-all and auto-play are switched
 * off for the popup and remembered, so that they can come back after it. Set-up has to make the
 * popup before Subscribe runs, and Cleanup resets what a new run must not inherit.
 */
#include "game/tutorial/sequences/base_tutorial_naming_story_sequence.h"

#include "engine/dialogue/dialogue_system.h"
#include "game/app/game_controller.h"
#include "game/app/game_state_controller.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/services/analytics/pel_analytics_handler.h"
#include "game/social/player_profile_manager.h"
#include "game/story/conversation_manager.h"
#include "game/tutorial/ui/tutorial_edit_name_popup_visualizer.h"
#include "game/ui/loading_visualizer.h"

namespace pellinor {

BaseTutorialNamingStorySequence::~BaseTutorialNamingStorySequence() = default;

bool BaseTutorialNamingStorySequence::CanStartSequence() const {
    const Ref<pellinor::GameStateController> states =
        GameController ? GameController->GetStateController().Get() : nullptr;
    // The type is read only when there is a current state; without a game controller, a state
    // controller or a state the sequence cannot start.
    return states && states->CurrentState() && states->CurrentStateType() == TUTORIAL_STATE_INDEX;
}

void BaseTutorialNamingStorySequence::Initialize() {
    BaseTutorialGameplaySequence::Initialize();
    // Kept through Cleanup, and so through a restart; Dispose lets it go.
    playerProfileManager = GameController ? GameController->GetPlayerProfileManager().Get() : nullptr;
}

void BaseTutorialNamingStorySequence::Dispose() {
    Cleanup();
    playerProfileManager = nullptr;
    isSkipAll = false;
    isAutoPlay = false;
    BaseTutorialGameplaySequence::Dispose();
}

Routine BaseTutorialNamingStorySequence::DoSetupTutorialSequenceRoutine(
    Shared<TutorialData> tutorialData, std::vector<Shared<TutorialDialogData>> tutorialDialogList,
    Callback<bool> callback) {
    // Starts as the saved name, so a confirm without any typing hands that name over. Cleanup
    // empties it, and a new set-up reads it again.
    playerName = UserDataManager ? UserDataManager->GetUserName() : std::string();
    editNamePopupVisualizer = MakeOwned<TutorialEditNamePopupVisualizer>();
    editNamePopupVisualizer->Init();
    // Load is called only if Init has left the popup in None; in another state the wait below is
    // all that is needed.
    if (editNamePopupVisualizer->CurrentState() == TutorialEditNamePopupVisualizer::State::None)
        editNamePopupVisualizer->Load();
    co_await WaitUntil(
        [this] { return editNamePopupVisualizer->CurrentState() == TutorialEditNamePopupVisualizer::State::Loaded; });
    co_await BaseTutorialGameplaySequence::DoSetupTutorialSequenceRoutine(
        std::move(tutorialData), std::move(tutorialDialogList), std::move(callback));
}

void BaseTutorialNamingStorySequence::StartTutorialSequence(Callback<> onTutorialCompleted) {
    SetupTutorialStage();
    BaseTutorialGameplaySequence::StartTutorialSequence(std::move(onTutorialCompleted));
}

Routine BaseTutorialNamingStorySequence::DoTutorialSequenceRoutine(Callback<> onTutorialCompleted) {
    co_await StoryStageProcess();
    co_await UpdateCheckPointProcess();
    // The popup and the flags are gone before the base's routine gets the completion callback.
    Cleanup();
    co_await BaseTutorialGameplaySequence::DoTutorialSequenceRoutine(std::move(onTutorialCompleted));
}

// The act from its first conversation, with the name asked in it, to its end.
Routine BaseTutorialNamingStorySequence::StoryStageProcess() {
    // Old values would let the waits below pass at once. isPreCombatDialogStarted is not cleared
    // with them: if the conversation has already begun by now, the first wait goes straight
    // through.
    IsStoryEnded = false;
    isPreCombatDialogCompleted = false;
    isPlayerNameUpdated = false;
    RaiseEventSetContinueButtonActiveStatus(false);
    co_await WaitUntil([this] { return isPreCombatDialogStarted; });

    // The loading screen stays up until the conversation has started, so the player does not see
    // the stage before it.
    if (LoadingVisualizer)
        LoadingVisualizer->DisableLoadingProgressScreen(true);
    SendLandingPreCombatAnalytics();
    co_await WaitUntil([this] { return isPlayerNameUpdated; });

    if (PelAnalyticsHandler)
        PelAnalyticsHandler->SendTutorialCompleteNaming();
    co_await WaitUntil([this] { return isPreCombatDialogCompleted; });

    // The loading screen covers the way into the act's battle; an act without one ends on its reward, which it
    // would cover.
    if (LoadingVisualizer && HasCombat()) {
        LoadingVisualizer->EnableLoadingProgressScreen(false, true);
        LoadingVisualizer->UpdateLoadingProgress(0);
    }
    // Reached with or without a battle; for an act without one the loading screen has stayed off.
    co_await WaitUntil([this] { return IsStoryEnded; });
}

void BaseTutorialNamingStorySequence::OnPreRestart() {
    Cleanup();
    BaseTutorialGameplaySequence::OnPreRestart();
}

void BaseTutorialNamingStorySequence::Cleanup() {
    // The popup is let go after the base's clean-up, so an Unsubscribe run from there still finds
    // it.
    BaseTutorialGameplaySequence::Cleanup();
    if (editNamePopupVisualizer)
        editNamePopupVisualizer->Dispose();
    editNamePopupVisualizer = nullptr;
    isPlayerNameUpdated = false;
    isConversationSkipped = false;
    playerName.clear();
    isSkipAll = false;
    isAutoPlay = false;
}

void BaseTutorialNamingStorySequence::Subscribe() {
    BaseTutorialGameplaySequence::Subscribe();
    // Without a popup its two events are skipped, which is why set-up has to come before this.
    if (editNamePopupVisualizer) {
        editNamePopupVisualizer->EventEditNameInputTextChanged.Add(
            this, &BaseTutorialNamingStorySequence::OnEditNameInputTextChanged);
        editNamePopupVisualizer->EventEditNameConfirmButtonClicked.Add(
            this, &BaseTutorialNamingStorySequence::OnEditNameConfirmButtonClicked);
    }
    if (ConversationManager)
        ConversationManager->EventConversationLineEnd.Add(this,
                                                          &BaseTutorialNamingStorySequence::OnConversationLineEnd);
    if (playerProfileManager)
        playerProfileManager->EventPlayerNameUpdated.Add(this, &BaseTutorialNamingStorySequence::OnPlayerNameUpdated);
}

// Takes the listeners off the objects still held, so it must run before the popup is released and
// before Dispose clears playerProfileManager. The base goes last, the reverse of Subscribe.
void BaseTutorialNamingStorySequence::Unsubscribe() {
    if (editNamePopupVisualizer) {
        editNamePopupVisualizer->EventEditNameInputTextChanged.Remove(this);
        editNamePopupVisualizer->EventEditNameConfirmButtonClicked.Remove(this);
    }
    if (ConversationManager)
        ConversationManager->EventConversationLineEnd.Remove(this);
    if (playerProfileManager)
        playerProfileManager->EventPlayerNameUpdated.Remove(this);
    BaseTutorialGameplaySequence::Unsubscribe();
}

void BaseTutorialNamingStorySequence::OnPreDialogConversionEnded(const std::any& param) {
    BaseTutorialGameplaySequence::OnPreDialogConversionEnded(param);
    // The flag is overwritten at each line end, so this reports how the last line was read and not
    // whether an earlier one was skipped.
    SendCompletePreCombatAnalytics(isConversationSkipped);
}

// The name is asked once the line before it has been read; a skipping or self-playing conversation holds for it.
void BaseTutorialNamingStorySequence::OnConversationLineEnd(const Shared<engine::DialogueSubtitle>& subtitle) {
    // Recorded before the check of the line's id, so that other lines update it too, and before
    // skip-all is stopped below.
    isConversationSkipped = ConversationManager && ConversationManager->IsSkipAll();
    if (!subtitle || !subtitle->dialogueEntry || subtitle->dialogueEntry->id != EditNameConversationId())
        return;
    if (ConversationManager && ConversationManager->IsSkipAll()) {
        isSkipAll = true;
        ConversationManager->StopSkipAll();
    }
    // ToggleAutoPlay flips the mode, so it is called only while auto-play is on. The flag tells
    // OnPlayerNameUpdated to flip it back.
    if (ConversationManager && ConversationManager->IsAutoPlay()) {
        isAutoPlay = true;
        ConversationManager->ToggleAutoPlay();
    }
    // The next line speaks the name: it waits behind the popup until the name has been given.
    if (ConversationManager)
        ConversationManager->PauseConversation();
    RaiseEventSetContinueButtonActiveStatus(true);
    if (PelAnalyticsHandler)
        PelAnalyticsHandler->SendTutorialLandingNaming();
    if (editNamePopupVisualizer)
        editNamePopupVisualizer->ShowNameAdjustmentPopup();
}

// Built anew for each call from the pointers held at that moment, so no copy of the popup's
// pointer is left behind after Cleanup.
TutorialNameEntry BaseTutorialNamingStorySequence::NameEntry() const {
    return {GameDataManager.Get(), UserDataManager.Get(), playerProfileManager.Get(), PelAnalyticsHandler.Get(),
            editNamePopupVisualizer.Get()};
}

void BaseTutorialNamingStorySequence::OnEditNameInputTextChanged(const std::string& name) {
    // Kept whatever the check makes of it, since the confirm handler hands over this copy and does
    // not ask the popup.
    playerName = name;
    NameEntry().OnTextChanged(name);
}

void BaseTutorialNamingStorySequence::OnEditNameConfirmButtonClicked() {
    // For AlreadyTheName the success handler is called directly. After another answer the story
    // keeps waiting for EventPlayerNameUpdated or for another confirm.
    if (NameEntry().Confirm(playerName) == TutorialNameEntry::Confirmed::AlreadyTheName)
        OnPlayerNameUpdated(true);
}

void BaseTutorialNamingStorySequence::OnPlayerNameUpdated(bool isSuccess) {
    isPlayerNameUpdated = true;
    // A failure leaves here with the popup open and the conversation still paused, and the game
    // restarts instead.
    if (!isSuccess) {
        LogError("OnPlayerNameUpdated: Failed to update player name.");
        GameController->RestartGame(true, false, false);
        return;
    }
    if (ConversationManager) {
        // The new name goes in before the conversation is let on, because the next line speaks it.
        ConversationManager->UpdatePlayerName();
        ConversationManager->UnpauseConversation();
    }
    if (editNamePopupVisualizer)
        editNamePopupVisualizer->HidePopup();
    RaiseEventSetContinueButtonActiveStatus(false);
    // Both modes come back only if the name line found them on. Auto-play on: toggled off there,
    // isAutoPlay true, toggled on here. Auto-play off: isAutoPlay stays false and nothing is
    // toggled, as a toggle would switch it on.
    if (isSkipAll && ConversationManager)
        ConversationManager->SkipAll();
    if (isAutoPlay && ConversationManager)
        ConversationManager->ToggleAutoPlay();
}

} // namespace pellinor
