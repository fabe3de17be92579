/*
 * Plays the dialogues before and after an act's battle and moves the act on when they end.
 * Entering a state subscribes it to the conversation manager and the visualizers;
 * StartConversation then prepares the dialogue, waits for the scene and the buttons, and starts
 * it. While it runs, the handlers pass backgrounds, actors, sounds and button clicks between the
 * manager and the visualizers, guided by the skip and event-picture flags. The end is raised as a
 * game event, and the listener for it unloads the dialogue and changes state. A missing or failed
 * dialogue takes the same way out through OnConversationEnd.
 */
#include "game/story/states/storytelling_conversation_states.h"

#include "game/app/game_controller.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/act_data.h"
#include "game/data/records/dialog_data.h"
#include "game/foundation/coroutine_helper.h"
#include "game/foundation/events/game_event_service.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/story/conversation_manager.h"
#include "game/story/storytelling_manager.h"
#include "game/story/visualizers/dialogue_control_visualizers.h"
#include "game/story/visualizers/dialogue_transition_visualizer.h"
#include "game/story/visualizers/dialogue_visualizer.h"
#include "game/ui/loading_visualizer.h"

#include "engine/core/text.h"

namespace pellinor {
namespace {

namespace Keys = GameEventKeys::Storytelling;

Logger StateLog(const BaseState& state) {
    return Logger("{0}|{1}: ", state.Name());
}

Logger ModuleLog(const BaseState& state) {
    return Logger("{0}| {1}: ", state.Name());
}

} // namespace

// ---- BaseStorytellingWithConversationState ----

void BaseStorytellingWithConversationState::OnEnterState() {
    BaseStorytellingState::OnEnterState();
    coroutineHelper = CoroutineHelper::Get();
    gameDataManager = gameController ? gameController->GetGameDataManager() : nullptr;
    Subscribe();
}

// Returns the flags to their starting values, so a later entry does not inherit a skip, an event
// picture or a remembered auto-play from this dialogue.
void BaseStorytellingWithConversationState::OnExitState() {
    // Comes before StopConversation, so whatever the manager or the visualizers raise while they
    // unload no longer reaches this state.
    Unsubscribe();
    if (conversationManager)
        conversationManager->ClearCacheDialogueHistory();
    // Both routines use the manager and the visualizers after a wait. Left running, they could
    // start a dialogue or switch auto-play on after the state has been left.
    startConversationRoutineHandle.Stop();
    startToggleAutoPlayDelayRoutineHandle.Stop();
    coroutineHelper = nullptr;
    isEventCGRunning = false;
    hasAutoPlayEnableBeforeEventCGStart = false;
    gameDataManager = nullptr;
    conversationAvailable = false;
    uiAvailable = false;
    StopConversation();
    dialogueId.clear();
    isSkip = false;
    BaseStorytellingState::OnExitState();
}

void BaseStorytellingWithConversationState::Dispose() {
    lastVoiceOverPlayResult.reset();
    Unsubscribe();
    BaseStorytellingState::Dispose();
}

void BaseStorytellingWithConversationState::OnPreRestart() {
    StopConversation();
    BaseStorytellingState::OnPreRestart();
}

// Connects the parts that exist at this moment. A visualizer that is missing now is passed over,
// and its events are not heard until the next Unsubscribe and Subscribe. The flag keeps a second
// call from adding the same handlers twice, which would run each of them twice per event.
void BaseStorytellingWithConversationState::Subscribe() {
    if (isSubscribed)
        return;
    isSubscribed = true;
    using Self = BaseStorytellingWithConversationState;
    Subscriptions& s = subscriptions;
    if (ConversationManager* conversation = conversationManager.Get()) {
        s.Add(conversation->EventConversationPreload, this, &Self::OnConversationPreload);
        s.Add(conversation->EventConversationEnd, this, &Self::OnConversationEnd);
        s.Add(conversation->EventConversationStart, this, &Self::OnConversationStart);
        s.Add(conversation->EventConversationCanceled, this, &Self::OnConversationCancel);
        s.Add(conversation->EventConversationLineStart, this, &Self::OnConversationLineStart);
        // Three failures end in OnConversationFailed: the preparation here, the dialogue scene and
        // the button panel below. They may all come for the same dialogue, and that method acts on
        // the first.
        s.Add(conversation->EventConversationPreloadFailed, this,
              [this](const std::string&) { OnConversationFailed(); });
        s.Add(conversation->BackgroundHandler()->EventBackgroundUpdated, this, &Self::OnBackgroundUpdated);
        s.Add(conversation->CharacterHandler()->EventActorsUpdated, this, &Self::OnActorsUpdated);
        s.Add(conversation->SoundHandler()->EventBGMUpdated, this, &Self::OnBGMUpdated);
        s.Add(conversation->SoundHandler()->EventAudioUpdated, this, &Self::OnAudioUpdated);
        s.Add(conversation->SoundHandler()->EventVoiceOverUpdated, this, &Self::OnVoiceOverUpdated);
    }
    if (DialogueVisualizer* scene = Machine().GetDialogueVisualizer().Get()) {
        s.Add(scene->EventLoadDialogueSceneFinished, this, &Self::OnLoadDialogueSceneFinished);
        s.Add(scene->EventLoadDialogueSceneFailed, this, &Self::OnConversationFailed);
        s.Add(scene->EventCGStarted, this, &Self::OnEventCGStarted);
        s.Add(scene->EventCGEnded, this, &Self::OnEventCGEnded);
        s.Add(scene->EventTransitionStarted, this, &Self::OnTransitionStarted);
        s.Add(scene->EventTransitionEnded, this, &Self::OnTransitionEnded);
        s.Add(scene->EventDialogueVisibilityChanged, this, &Self::OnDialogueVisibilityChanged);
    }
    if (DialogueButtonVisualizer* buttons = Machine().GetDialogueButtonVisualizer().Get()) {
        s.Add(buttons->EventLoadDialogueButtonPanelFinished, this, &Self::OnLoadDialogueButtonPanelFinished);
        s.Add(buttons->EventLoadDialogueButtonPanelFailed, this, &Self::OnConversationFailed);
        s.Add(buttons->EventAutoModeButtonClicked, this, &Self::OnAutoModeButtonClicked);
        s.Add(buttons->EventSkipButtonClicked, this, &Self::OnSkipButtonClicked);
        s.Add(buttons->EventHistoryButtonClicked, this, &Self::OnHistoryButtonClicked);
        s.Add(buttons->EventSkipEventCGButtonClicked, this, &Self::OnSkipEventCGButtonClicked);
    }
    if (StorySummaryPopupVisualizer* summary = Machine().GetStorySummaryPopupVisualizer().Get()) {
        s.Add(summary->EventCancelButtonClicked, this, &Self::OnCancelSkipButtonClicked);
        s.Add(summary->EventConfirmButtonClicked, this, &Self::OnConfirmSkipButtonClicked);
    }
    if (DialogueHistoryVisualizer* history = Machine().GetDialogueHistoryVisualizer().Get())
        s.Add(history->EventCloseButtonClicked, this, &Self::OnCloseHistoryButtonClicked);
}

// Clears the flag along with the subscriptions, so Subscribe works again on the next entry.
// Calling it twice does no harm, which Dispose relies on when the state has already been left.
void BaseStorytellingWithConversationState::Unsubscribe() {
    subscriptions.Clear();
    isSubscribed = false;
}

void BaseStorytellingWithConversationState::StartConversation(const std::string& id) {
    // Restart replaces a start that is still waiting, so one dialogue at a time is being brought
    // up.
    startConversationRoutineHandle.Restart(StartConversationRoutine(id));
}

// The id is taken by value because the coroutine uses it again after the wait, when a reference to
// the caller's string might no longer be valid.
Routine BaseStorytellingWithConversationState::StartConversationRoutine(std::string id) {
    dialogueId = id;
    // The flags are cleared before PrepareConversation, because that call may already report a
    // result; clearing them afterwards would lose it and leave the wait below without an end.
    conversationAvailable = false;
    uiAvailable = false;
    hasConversationFailed = false;
    conversationManager->PrepareConversation(id);
    // Waits for both the conversation and its UI, in whatever order they become ready. Failure is
    // part of the condition because after a failed load the two flags might never both be set.
    co_await WaitUntil([this] { return hasConversationFailed || (conversationAvailable && uiAvailable); });
    // OnConversationFailed has already closed the dialogue by now, so there is nothing left to
    // start.
    if (hasConversationFailed)
        co_return;
    if (const Ref<LoadingVisualizer> loading = Machine().GetLoadingVisualizer().Get())
        loading->DisableLoadingTransitionScreen();
    if (const Ref<DialogueButtonVisualizer> buttons = Machine().GetDialogueButtonVisualizer().Get()) {
        buttons->ShowUI();
        // Auto-play belongs to the conversation manager and may already be on from before, so the
        // indicator is set from it and not assumed to be off.
        buttons->SetAutoModeIndicatorActive(conversationManager->IsAutoPlay());
    }
    conversationManager->StartConversation(id);
}

// Lets the act go on when a dialogue cannot be loaded. Setting the flag releases
// StartConversationRoutine without starting anything, and makes later failures of the same
// dialogue return at once. The loading screen has to be taken down here, since the start that
// would normally remove it will not come.
void BaseStorytellingWithConversationState::OnConversationFailed() {
    if (hasConversationFailed)
        return;
    hasConversationFailed = true;
    StateLog(*this).Error("the dialogue {} cannot be shown, the act goes on without it", dialogueId);
    if (const Ref<LoadingVisualizer> loading = Machine().GetLoadingVisualizer().Get())
        loading->DisableLoadingTransitionScreen();
    // Uses the ordinary end of a conversation, so a failed dialogue leads to the same next state
    // as one that was played.
    OnConversationEnd(nullptr);
}

// Releases the conversation, the scene, the buttons and the transition screen, each only if
// present. It is called on restart, on exit and when a dialogue has ended, so it can run more than
// once for the same dialogue and must stay repeatable.
void BaseStorytellingWithConversationState::StopConversation() {
    if (conversationManager)
        conversationManager->UnloadCurrentConversation();
    if (const Ref<DialogueVisualizer> scene = Machine().GetDialogueVisualizer().Get())
        scene->ReleaseDialogueScene();
    if (const Ref<DialogueButtonVisualizer> buttons = Machine().GetDialogueButtonVisualizer().Get())
        buttons->UnloadUIComponent();
    if (const Ref<DialogueTransitionVisualizer> transition = Machine().GetDialogueTransitionVisualizer().Get())
        transition->UnloadUIComponent();
}

// Called during PrepareConversation with everything the dialogue will show. The loading screen
// goes up first so that it covers the loads started after it; StartConversationRoutine,
// OnConversationStart or OnConversationFailed takes it down again.
void BaseStorytellingWithConversationState::OnConversationPreload(const DialogueAssetModel& model) {
    if (const Ref<LoadingVisualizer> loading = Machine().GetLoadingVisualizer().Get())
        loading->EnableLoadingTransitionScreen();
    if (const Ref<DialogueVisualizer> scene = Machine().GetDialogueVisualizer().Get())
        scene->LoadDialogueScene(model);
    if (const Ref<DialogueTransitionVisualizer> transition = Machine().GetDialogueTransitionVisualizer().Get())
        transition->LoadUIComponent();
    if (const Ref<DialogueButtonVisualizer> buttons = Machine().GetDialogueButtonVisualizer().Get())
        buttons->LoadUIComponent();
}

void BaseStorytellingWithConversationState::OnConversationStart(Transform*) {
    if (const Ref<LoadingVisualizer> loading = Machine().GetLoadingVisualizer().Get())
        loading->DisableLoadingTransitionScreen();
}

// The actor is not used, so callers without a conversation, such as a failed load or an act with
// no dialogue, can pass null.
void BaseStorytellingWithConversationState::OnConversationEnd(Transform*) {
    // An act without this dialogue never loaded the package's controller: there is no panel to hide.
    if (conversationManager && conversationManager->DialogueController())
        conversationManager->SetDialogPanelVisibility(false, true);
    if (const Ref<DialogueButtonVisualizer> buttons = Machine().GetDialogueButtonVisualizer().Get())
        buttons->HideUI();
}

void BaseStorytellingWithConversationState::OnConversationLineStart(const Shared<engine::DialogueSubtitle>&) {
    StopLastVoiceOver();
}

// Drops the handle even if the voice-over has already finished, so a second call finds nothing to
// stop. It runs at the start of a line and again before a new voice-over is loaded, which keeps
// two voices from overlapping.
void BaseStorytellingWithConversationState::StopLastVoiceOver() {
    if (lastVoiceOverPlayResult && lastVoiceOverPlayResult->IsPlaying())
        lastVoiceOverPlayResult->Stop();
    lastVoiceOverPlayResult.reset();
}

void BaseStorytellingWithConversationState::OnBackgroundUpdated(const DialogueLocationAssetModel& model) {
    // After a confirmed skip the remaining lines may still raise their events. They are ignored
    // here and in the actor and sound handlers, so skipped lines do not flash pictures or start
    // sounds. The flag stays set until the state is left.
    if (isSkip)
        return;
    if (const Ref<DialogueVisualizer> scene = Machine().GetDialogueVisualizer().Get())
        scene->ShowBackground(model);
}

void BaseStorytellingWithConversationState::OnActorsUpdated(const DialogueActorsByRole& models) {
    if (isSkip)
        return;
    if (const Ref<DialogueVisualizer> scene = Machine().GetDialogueVisualizer().Get())
        scene->ShowCharacters(models);
}

void BaseStorytellingWithConversationState::OnTransitionStarted(bool isInstant, DialogueTransitionType transitionType,
                                                                DialogueTransitionSequence transitionSequence,
                                                                Callback<> fadeInFinishedCallback,
                                                                Callback<> fadeOutFinishedCallback) {
    const Ref<DialogueTransitionVisualizer> transition = Machine().GetDialogueTransitionVisualizer().Get();
    // Without a transition screen both callbacks are run at once, in the order a real transition
    // would call them, so a scene that waits for them does not get stuck.
    if (!transition) {
        if (fadeInFinishedCallback)
            fadeInFinishedCallback();
        if (fadeOutFinishedCallback)
            fadeOutFinishedCallback();
        return;
    }
    transition->Transition(isInstant, transitionType, transitionSequence, std::move(fadeInFinishedCallback),
                           std::move(fadeOutFinishedCallback));
}

void BaseStorytellingWithConversationState::OnTransitionEnded() {
    // While an event picture is shown the continue button is left alone; OnEventCGEnded sets it up
    // when the picture is over.
    if (!isEventCGRunning && conversationManager)
        conversationManager->SetupContinueButton();
}

void BaseStorytellingWithConversationState::OnDialogueVisibilityChanged(bool isVisible) {
    // An event picture has the screen to itself until it ends; its end shows the panel again.
    if (isVisible && isEventCGRunning)
        return;
    if (conversationManager)
        conversationManager->SetDialogPanelVisibility(isVisible, !isVisible);
}

void BaseStorytellingWithConversationState::OnBGMUpdated(const std::string& soundId) {
    if (isSkip || !gameDataSoundManager)
        return;
    const Ref<class GameDataSoundManager> sounds = gameDataSoundManager;
    // Playing waits until the sound is loaded. The check before it covers just the moment of the
    // call, so the manager is tested again when the load reports back.
    LoadSoundId(soundId, Bind(this, [sounds, soundId] {
                    if (sounds)
                        sounds->StartPlayBGM(soundId, true, false, true, false);
                }));
}

void BaseStorytellingWithConversationState::OnVoiceOverUpdated(const std::string& voId) {
    if (isSkip || !gameDataSoundManager)
        return;
    StopLastVoiceOver();
    // The result is stored once playback starts, after the load, and StopLastVoiceOver needs it to
    // cut the voice off at the next line.
    LoadSoundId(voId, Bind(this, [this, voId] {
                    if (gameDataSoundManager)
                        lastVoiceOverPlayResult = gameDataSoundManager->StartPlay(voId, true, true, false);
                }));
}

// Carries out a line's sound command on the music that was named last, by this line or an earlier
// one. Commands marked with FADE_TIME change over that time instead of at once.
void BaseStorytellingWithConversationState::OnAudioUpdated(const std::string& soundId,
                                                           DialogueSoundHandler::AudioHUB audioHUB,
                                                           const std::string& audioParam) {
    if (isSkip || !gameDataSoundManager)
        return;
    using AudioHUB = DialogueSoundHandler::AudioHUB;
    class GameDataSoundManager& sounds = *gameDataSoundManager;
    switch (audioHUB) {
    case AudioHUB::Stop: sounds.StopPlayWithFade(soundId, true, FADE_TIME); return;
    case AudioHUB::Play: {
        const Ref<class GameDataSoundManager> held = gameDataSoundManager;
        LoadSoundId(soundId, Bind(this, [held, soundId, audioParam] {
                        if (!held)
                            return;
                        // The parameter chooses the call: empty plays the sound normally, while a
                        // text such as "a,b" is split at the commas and handed to PlayAt as the
                        // parts "a" and "b".
                        if (audioParam.empty())
                            held->StartPlay(soundId, true, true, false, FADE_TIME);
                        else
                            held->PlayAt(soundId, true, FADE_TIME, engine::Split(audioParam, ','));
                    }));
        return;
    }
    case AudioHUB::Pause: sounds.PauseWithFade(soundId, true, FADE_TIME); return;
    case AudioHUB::Resume: sounds.Resume(soundId, true, true, FADE_TIME); return;
    case AudioHUB::FadeOut:
        // Authored dialogue relies on this one stopping at once, unlike Stop.
        sounds.StopPlay(soundId, true);
        return;
    case AudioHUB::FadeIn: sounds.FadeInTrack(soundId, {}, FADE_TIME); return;
    case AudioHUB::StopAll: sounds.StopAll(true); return;
    }
    // Reached only by a value outside the enum, since each named command returns from the switch.
    Logger().Error("{}|{}: not support HUB[{}]", Name(), "AudioHUBPanel", static_cast<int>(audioHUB));
}

// Stops auto-play for the length of the picture and remembers that it was on, so OnEventCGEnded
// can bring it back. The button's indicator is not changed, so the player still sees the mode they
// chose.
void BaseStorytellingWithConversationState::OnEventCGStarted() {
    isEventCGRunning = true;
    hasAutoPlayEnableBeforeEventCGStart = conversationManager->IsAutoPlay();
    // ToggleAutoPlay flips the mode, so it may be called only when auto-play is known to be on;
    // otherwise this would switch it on.
    if (hasAutoPlayEnableBeforeEventCGStart)
        conversationManager->ToggleAutoPlay();
    // Auto-play asked for a moment before waits out the picture too, or it would turn the picture's lines unseen.
    if (startToggleAutoPlayDelayRoutineHandle.IsRunning()) {
        startToggleAutoPlayDelayRoutineHandle.Stop();
        hasAutoPlayEnableBeforeEventCGStart = true;
    }
    conversationManager->SetDialogPanelVisibility(false, true);
    if (const Ref<DialogueButtonVisualizer> buttons = Machine().GetDialogueButtonVisualizer().Get())
        buttons->SetSkipEventCGButtonActive(true);
}

// Undoes OnEventCGStarted: auto-play, skip button, dialogue panel and continue button. The check
// at the top makes a repeated end harmless, which matters because a second pass would show the
// panel and set up the button again.
void BaseStorytellingWithConversationState::OnEventCGEnded() {
    if (!isEventCGRunning)
        return;
    isEventCGRunning = false;
    // Auto-play returns after a delay and not at once, which leaves time to read the line that
    // becomes visible with the panel.
    if (hasAutoPlayEnableBeforeEventCGStart)
        StartToggleAutoPlayDelay();
    hasAutoPlayEnableBeforeEventCGStart = false;
    if (const Ref<DialogueButtonVisualizer> buttons = Machine().GetDialogueButtonVisualizer().Get())
        buttons->SetSkipEventCGButtonActive(false);
    conversationManager->SetDialogPanelVisibility(true, false);
    conversationManager->SetupContinueButton();
    if (const Ref<DialogueVisualizer> scene = Machine().GetDialogueVisualizer().Get())
        scene->EnableActiveCharacterDuringEventCG();
}

void BaseStorytellingWithConversationState::OnSkipEventCGButtonClicked() {
    if (!isEventCGRunning)
        return;
    if (const Ref<DialogueVisualizer> scene = Machine().GetDialogueVisualizer().Get())
        scene->SkipEventCG();
}

void BaseStorytellingWithConversationState::StartToggleAutoPlayDelay() {
    // The delay is the reading time of the line shown last, so a longer text waits longer. The
    // fixed default applies when no line has been shown yet.
    float seconds = DEFAULT_TOGGLE_AUTO_PLAY_DELAY_TIME;
    if (const Shared<engine::DialogueSubtitle> last = conversationManager->TryGetLastSubtitle())
        seconds = conversationManager->GetDefaultSubtitleDurationInSeconds(last->formattedText);
    startToggleAutoPlayDelayRoutineHandle.Restart(ToggleAutoPlayDelayRoutine(seconds));
}

Routine BaseStorytellingWithConversationState::ToggleAutoPlayDelayRoutine(float seconds) {
    co_await WaitSeconds(seconds);
    // Checked again after the wait, because auto-play may have been switched on in the meantime
    // and a further toggle would turn it off.
    if (conversationManager && !conversationManager->IsAutoPlay())
        conversationManager->ToggleAutoPlay();
}

void BaseStorytellingWithConversationState::OnAutoModeButtonClicked() {
    const Ref<DialogueButtonVisualizer> buttons = Machine().GetDialogueButtonVisualizer().Get();
    if (!buttons || !conversationManager)
        return;
    // During an event picture auto-play is held off, so a click changes only what will be restored
    // afterwards. If it was off, the remembered value becomes true, the indicator lights up, and
    // OnEventCGEnded starts the delay.
    if (isEventCGRunning) {
        hasAutoPlayEnableBeforeEventCGStart = !hasAutoPlayEnableBeforeEventCGStart;
        buttons->SetAutoModeIndicatorActive(hasAutoPlayEnableBeforeEventCGStart);
        return;
    }
    const bool playing = conversationManager->IsAutoPlay();
    const bool shown = buttons->IsAutoModeIndicatorActive();
    startToggleAutoPlayDelayRoutineHandle.Stop();
    // The indicator and the real mode differ while a delayed start is pending: playing is false,
    // shown is true. The click then means "off again"; the delay has been stopped above and the
    // indicator goes back to false. If both are off, the delay starts and the indicator lights up
    // at once; if both are on, auto-play stops.
    if (playing != shown) {
        buttons->SetAutoModeIndicatorActive(playing);
    } else if (!playing) {
        StartToggleAutoPlayDelay();
        buttons->SetAutoModeIndicatorActive(true);
    } else {
        conversationManager->ToggleAutoPlay();
        buttons->SetAutoModeIndicatorActive(false);
    }
}

// Asks for confirmation by showing the dialogue's summary. Both records are looked up before the
// popup and the pause, so a missing one leaves the conversation running as if nothing had been
// clicked.
void BaseStorytellingWithConversationState::OnSkipButtonClicked() {
    const Shared<StoryModeActData> act = storytellingManager ? storytellingManager->ActData() : nullptr;
    if (!act) {
        StateLog(*this).Error("Current act data is null");
        return;
    }
    const Shared<DialogueData> dialogue = gameDataManager ? gameDataManager->TryGetDialogueData(dialogueId) : nullptr;
    if (!dialogue) {
        StateLog(*this).Error("Dialogue Data ID: {} doesn't exist in game data", dialogueId);
        return;
    }
    if (const Ref<StorySummaryPopupVisualizer> summary = Machine().GetStorySummaryPopupVisualizer().Get())
        summary->ShowPopup(act->LocalizationName, dialogue->LocalizationSummary);
    // Holds the conversation while the player decides. Cancelling and confirming both lift this
    // pause.
    conversationManager->PauseConversation();
}

void BaseStorytellingWithConversationState::OnCancelSkipButtonClicked() {
    if (const Ref<StorySummaryPopupVisualizer> summary = Machine().GetStorySummaryPopupVisualizer().Get())
        summary->HidePopup();
    conversationManager->UnpauseConversation();
}

void BaseStorytellingWithConversationState::OnConfirmSkipButtonClicked() {
    // Set before the conversation moves again, so lines that start during the next two calls are
    // already treated as skipped.
    isSkip = true;
    if (const Ref<StorySummaryPopupVisualizer> summary = Machine().GetStorySummaryPopupVisualizer().Get())
        summary->HidePopup();
    // Lifts the pause from OnSkipButtonClicked before the remaining lines are skipped.
    conversationManager->UnpauseConversation();
    conversationManager->SkipAll();
}

void BaseStorytellingWithConversationState::OnHistoryButtonClicked() {
    if (const Ref<DialogueHistoryVisualizer> history = Machine().GetDialogueHistoryVisualizer().Get())
        history->ShowPopup(conversationManager->CacheDialogueHistory());
    // Keeps lines from advancing behind the history popup; OnCloseHistoryButtonClicked continues
    // the conversation.
    conversationManager->PauseConversation();
}

void BaseStorytellingWithConversationState::OnCloseHistoryButtonClicked() {
    if (const Ref<DialogueHistoryVisualizer> history = Machine().GetDialogueHistoryVisualizer().Get())
        history->HidePopup();
    conversationManager->UnpauseConversation();
}

// ---- BaseStorytellingModuleConversationState ----

void BaseStorytellingModuleConversationState::OnEnterState() {
    BaseStorytellingWithConversationState::OnEnterState();
    const Ref<GameEventServiceManager> events =
        gameController ? gameController->GetGameEventServiceManager().Get() : nullptr;
    // The module is looked up anew on each entry. If it is missing the state still works: no
    // events are raised, and OnConversationEnd calls the follow-up directly.
    storytellingEventServiceModule = events ? events->TryGetEventServiceModule(EVENT_MODULE_ID) : nullptr;
    if (!storytellingEventServiceModule)
        ModuleLog(*this).Error("Event module {} doesn't exist.", EVENT_MODULE_ID);
    else if (!hasSubscribed) {
        hasSubscribed = true;
        storytellingEventServiceModule->AddListener(
            ConversationEndedKey(), this, &BaseStorytellingModuleConversationState::OnModuleConversationEnded);
    }
}

// Called on exit and on Dispose. The flag makes the second call do nothing, and clearing it allows
// the next entry to add the listener again.
void BaseStorytellingModuleConversationState::RemoveModuleListener() {
    if (storytellingEventServiceModule && hasSubscribed)
        storytellingEventServiceModule->RemoveListener(ConversationEndedKey(), this);
    hasSubscribed = false;
}

void BaseStorytellingModuleConversationState::OnExitState() {
    // Has to come before the module pointer is cleared, because the listener can be removed only
    // through it.
    RemoveModuleListener();
    storytellingEventServiceModule = nullptr;
    BaseStorytellingWithConversationState::OnExitState();
}

void BaseStorytellingModuleConversationState::Dispose() {
    RemoveModuleListener();
    BaseStorytellingWithConversationState::Dispose();
}

void BaseStorytellingModuleConversationState::OnConversationStart(Transform* actor) {
    BaseStorytellingWithConversationState::OnConversationStart(actor);
    if (storytellingEventServiceModule)
        storytellingEventServiceModule->RaiseEvent(ConversationStartedKey());
}

// Adds the step that moves the act on. With the module, the end is raised as an event that this
// state itself listens to, so OnModuleConversationEnded runs through the listener, and others can
// hear the same event.
void BaseStorytellingModuleConversationState::OnConversationEnd(Transform* actor) {
    BaseStorytellingWithConversationState::OnConversationEnd(actor);
    if (storytellingEventServiceModule)
        storytellingEventServiceModule->RaiseEvent(ConversationEndedKey());
    else
        OnModuleConversationEnded({}); // without the module the act still goes on
}

// ---- StorytellingPreCombatState ----

void StorytellingPreCombatState::Initialize() {
    BaseStorytellingWithConversationState::Initialize();
    // Combat and End are the two states that OnModuleConversationEnded moves to, for acts with and
    // without a battle.
    AddTransitionTo(StorytellingStateTypeEnum::Idle);
    AddTransitionTo(StorytellingStateTypeEnum::Combat);
    AddTransitionTo(StorytellingStateTypeEnum::End);
}

void StorytellingPreCombatState::OnEnterState() {
    BaseStorytellingModuleConversationState::OnEnterState();
    const Shared<StoryModeActData> act = storytellingManager->ActData();
    // An act without an opening dialogue is treated as one whose dialogue has just ended, so it
    // goes straight on to the battle or to the end.
    if (!act || act->PreCombatDialogueID.empty())
        OnConversationEnd(nullptr);
    else
        StartConversation(act->PreCombatDialogueID);
}

std::string_view StorytellingPreCombatState::ConversationStartedKey() const {
    return Keys::PreCombat::CONVERSATION_STARTED;
}

std::string_view StorytellingPreCombatState::ConversationEndedKey() const {
    return Keys::PreCombat::CONVERSATION_ENDED;
}

void StorytellingPreCombatState::OnModuleConversationEnded(const std::any&) {
    const Shared<StoryModeActData> act = storytellingManager->ActData();
    // The loading screen covers the unloading of a dialogue that was really there. Without a
    // dialogue there is nothing to hide, so the screen is not raised.
    if (act && !act->PreCombatDialogueID.empty()) {
        if (const Ref<LoadingVisualizer> loading = Machine().GetLoadingVisualizer().Get())
            loading->EnableLoadingTransitionScreen();
    }
    StopConversation();
    if (storytellingManager->HasCombat()) {
        // The squad is opened before the state changes. On this branch a loading screen raised
        // above is left up for the next state.
        storytellingManager->OpenStorySquad();
        Controller().ChangeState(StorytellingStateTypeEnum::Combat);
    } else {
        // An act without a battle ends on its reward, which the transition screen would cover.
        if (const Ref<LoadingVisualizer> loading = Machine().GetLoadingVisualizer().Get())
            loading->DisableLoadingTransitionScreen();
        Controller().ChangeState(StorytellingStateTypeEnum::End);
    }
}

// ---- StorytellingCombatState ----

void StorytellingCombatState::Initialize() {
    BaseStorytellingWithConversationState::Initialize();
    AddTransitionTo(StorytellingStateTypeEnum::Idle);
    AddTransitionTo(StorytellingStateTypeEnum::PostCombat);
}

// ---- StorytellingPostCombatState ----

void StorytellingPostCombatState::Initialize() {
    BaseStorytellingWithConversationState::Initialize();
    AddTransitionTo(StorytellingStateTypeEnum::Idle);
    AddTransitionTo(StorytellingStateTypeEnum::End);
}

void StorytellingPostCombatState::OnEnterState() {
    BaseStorytellingModuleConversationState::OnEnterState();
    storytellingManager->EndStoryCombat();
    const Shared<StoryModeActData> act = storytellingManager->ActData();
    const std::optional<StoryResultModel>& result = storytellingManager->StoryResult();
    // No result (a restart during the battle) or an unknown one is treated as a loss.
    const bool isWon = result && result->StageResult == StageResultEnum::WIN;
    // The closing dialogue needs a win, an act and a dialogue id. In the other cases, a loss for
    // example, the call at the end finishes the state at once.
    if (isWon && act && !act->PostCombatDialogueID.empty()) {
        if (const Ref<LoadingVisualizer> loading = Machine().GetLoadingVisualizer().Get())
            loading->EnableLoadingTransitionScreen();
        StartConversation(act->PostCombatDialogueID);
        return;
    }
    OnConversationEnd(nullptr);
}

std::string_view StorytellingPostCombatState::ConversationStartedKey() const {
    return Keys::PostCombat::CONVERSATION_STARTED;
}

std::string_view StorytellingPostCombatState::ConversationEndedKey() const {
    return Keys::PostCombat::CONVERSATION_ENDED;
}

void StorytellingPostCombatState::OnModuleConversationEnded(const std::any&) {
    // Hides the unloading of the dialogue, then uncovers the screen before the End state takes
    // over. Unlike the state before the battle, this one has a single way out, so neither the act
    // nor the result is looked at again.
    if (const Ref<LoadingVisualizer> loading = Machine().GetLoadingVisualizer().Get())
        loading->EnableLoadingTransitionScreen();
    StopConversation();
    if (const Ref<LoadingVisualizer> loading = Machine().GetLoadingVisualizer().Get())
        loading->DisableLoadingTransitionScreen();
    Controller().ChangeState(StorytellingStateTypeEnum::End);
}

} // namespace pellinor
