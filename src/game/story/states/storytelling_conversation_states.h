#pragma once

#include "game/services/sound/game_data_sound_manager.h"
#include "game/story/dialogue_content_handlers.h"
#include "game/story/states/storytelling_states.h"

namespace pellinor {

class CoroutineHelper;

/// The base of the states that show a conversation: it starts the conversation once its stage and buttons have loaded,
/// forwards each line's background, actors and sounds to the stage and the sound layer, and turns the auto, skip,
/// history and event-picture buttons into calls on the conversation.
class BaseStorytellingWithConversationState : public BaseStorytellingState {
public:
    static constexpr float FADE_TIME = 1.0f;
    static constexpr float DEFAULT_TOGGLE_AUTO_PLAY_DELAY_TIME = 2.0f;

    using BaseStorytellingState::BaseStorytellingState;
    void Dispose() override;
    void OnPreRestart() override;

    void StartConversation(const std::string& dialogueId);
    void StopConversation();
    bool IsConversationAvailable() const { return conversationAvailable; }

protected:
    void OnEnterState() override;
    void OnExitState() override;

    virtual void OnConversationPreload(const DialogueAssetModel& model);
    virtual void OnConversationStart(Transform* actor);
    virtual void OnConversationEnd(Transform* actor);
    virtual void OnConversationCancel(Transform* actor) {}
    virtual void OnBackgroundUpdated(const DialogueLocationAssetModel& model);
    virtual void OnEventCGStarted();
    virtual void OnEventCGEnded();
    virtual void OnTransitionStarted(bool isInstant, DialogueTransitionType transitionType,
                                     DialogueTransitionSequence transitionSequence, Callback<> fadeInFinishedCallback,
                                     Callback<> fadeOutFinishedCallback);
    virtual void OnTransitionEnded();
    virtual void OnDialogueVisibilityChanged(bool isVisible);
    virtual void OnActorsUpdated(const DialogueActorsByRole& models);
    virtual void OnBGMUpdated(const std::string& soundId);
    virtual void OnAudioUpdated(const std::string& soundId, DialogueSoundHandler::AudioHUB audioHUB,
                                const std::string& audioParam);
    virtual void OnLoadDialogueSceneFinished() { conversationAvailable = true; }
    virtual void OnLoadDialogueButtonPanelFinished() { uiAvailable = true; }
    virtual void OnAutoModeButtonClicked();
    virtual void OnSkipButtonClicked();
    virtual void OnHistoryButtonClicked();
    virtual void OnSkipEventCGButtonClicked();
    virtual void OnCancelSkipButtonClicked();
    virtual void OnConfirmSkipButtonClicked();
    virtual void OnCloseHistoryButtonClicked();
    /// A dialogue that cannot be shown ends as if it had been played.
    virtual void OnConversationFailed();

    bool conversationAvailable = false;
    bool uiAvailable = false;
    Ref<CoroutineHelper> coroutineHelper;
    RoutineSlot startConversationRoutineHandle;
    RoutineSlot startToggleAutoPlayDelayRoutineHandle;
    Ref<GameDataManager> gameDataManager;

private:
    Routine StartConversationRoutine(std::string id);
    Routine ToggleAutoPlayDelayRoutine(float seconds);
    void StartToggleAutoPlayDelay();
    void OnConversationLineStart(const Shared<engine::DialogueSubtitle>& subtitle);
    void OnVoiceOverUpdated(const std::string& voId);
    void StopLastVoiceOver();
    void Subscribe();
    void Unsubscribe();

    bool isSkip = false;
    bool isSubscribed = false;
    bool isEventCGRunning = false;
    bool hasAutoPlayEnableBeforeEventCGStart = false;
    bool hasConversationFailed = false;
    std::string dialogueId;
    std::optional<PlaySoundResult> lastVoiceOverPlayResult;
    Subscriptions subscriptions;
};

/// A conversation step that tells the storytelling event module when its conversation starts and ends, and goes on
/// once the module passes the end back; without the module it goes on at once.
class BaseStorytellingModuleConversationState : public BaseStorytellingWithConversationState {
public:
    static constexpr std::string_view EVENT_MODULE_ID = "storytelling/module";

    using BaseStorytellingWithConversationState::BaseStorytellingWithConversationState;
    StateContextEnum GetStateContextEnum() const override { return StateContextEnum::StoryDialogue; }
    void Dispose() override;

protected:
    void OnEnterState() override;
    void OnExitState() override;
    void OnConversationStart(Transform* actor) override;
    void OnConversationEnd(Transform* actor) override;
    virtual std::string_view ConversationStartedKey() const = 0;
    virtual std::string_view ConversationEndedKey() const = 0;
    virtual void OnModuleConversationEnded(const std::any&) = 0;

    Ref<BaseGameEventServiceModule> storytellingEventServiceModule;

private:
    void RemoveModuleListener();

    bool hasSubscribed = false;
};

/// The dialogue before the battle, or the whole act when it has no battle.
class StorytellingPreCombatState : public BaseStorytellingModuleConversationState {
public:
    using BaseStorytellingModuleConversationState::BaseStorytellingModuleConversationState;
    int Type() const override { return StorytellingStateTypeEnum::PreCombat->TypeIndex; }
    void Initialize() override;

protected:
    void OnEnterState() override;
    std::string_view ConversationStartedKey() const override;
    std::string_view ConversationEndedKey() const override;
    void OnModuleConversationEnded(const std::any&) override;
};

/// Holds the machine while the squad step and the battle run.
class StorytellingCombatState : public BaseStorytellingWithConversationState {
public:
    using BaseStorytellingWithConversationState::BaseStorytellingWithConversationState;
    int Type() const override { return StorytellingStateTypeEnum::Combat->TypeIndex; }
    void Initialize() override;
};

/// The dialogue after a won battle.
class StorytellingPostCombatState : public BaseStorytellingModuleConversationState {
public:
    using BaseStorytellingModuleConversationState::BaseStorytellingModuleConversationState;
    int Type() const override { return StorytellingStateTypeEnum::PostCombat->TypeIndex; }
    void Initialize() override;

protected:
    void OnEnterState() override;
    std::string_view ConversationStartedKey() const override;
    std::string_view ConversationEndedKey() const override;
    void OnModuleConversationEnded(const std::any&) override;
};

} // namespace pellinor
