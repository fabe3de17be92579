#pragma once

#include "game/tutorial/sequence/base_skip_tutorial_sequence.h"
#include "game/tutorial/sequence/tutorial_name_entry.h"

namespace engine {
struct DialogueSubtitle;
}

namespace pellinor {

class BaseGameEventServiceModule;
class ConversationManager;
class GameEventServiceManager;
class PlayerProfileManager;
class StorytellingManager;
class TutorialEditNamePopupVisualizer;

/// What a new player who skips the battle tutorials still does: the third act's conversation runs, skipping, up to
/// the line where the name is asked; once a name is accepted the rest is skipped, the skip is recorded and the device
/// remembers that the whole tutorial was skipped.
class GameplaySkipTutorialSequence : public BaseSkipTutorialSequence {
public:
    static constexpr char ACTID[] = "main-story_00_03";
    static constexpr char STORYTELLING_EVENT_MODULE_ID[] = "storytelling/module";
    static constexpr int EDIT_NAME_CONVERSATION_ID = 25;
    static constexpr float SKIP_CONVERSATION_DELAY = 0.5f;

    using BaseSkipTutorialSequence::BaseSkipTutorialSequence;
    ~GameplaySkipTutorialSequence() override;

    std::string SkipTutorialId() const override { return "tut-skip-gameplay-0001"; }
    void Initialize() override;
    void Dispose() override;
    void StartSkipTutorialSequence(Callback<> onSkipTutorialCompleted) override;
    Routine DoSetupSkipTutorialSequenceRoutine(Shared<pellinor::TutorialSkipData> tutorialSkipData,
                                               Callback<bool> callback) override;

protected:
    void Cleanup() override;
    Routine DoSkipTutorialSequenceRoutine(Callback<> onSkipTutorialCompleted) override;

private:
    void SetupEventModules();
    void Subscribe();
    void Unsubscribe();
    Routine EditNameProcess();
    Routine UpdateCheckPointProcess();
    void OnPreDialogConversionStarted(const std::any&) { isPreCombatDialogStarted = true; }
    void OnPreDialogConversionCompleted(const std::any&) { isPreCombatDialogCompleted = true; }
    void OnConversationLineEnd(const Shared<engine::DialogueSubtitle>& subtitle);
    TutorialNameEntry NameEntry() const;
    void OnEditNameInputTextChanged(const std::string& name);
    void OnEditNameConfirmButtonClicked();
    void OnPlayerNameUpdated(bool isSuccess);
    void RestartGame(std::string_view message);

    Ref<pellinor::StorytellingManager> storytellingManager;
    Ref<GameEventServiceManager> eventServiceManager;
    Ref<pellinor::PlayerProfileManager> playerProfileManager;
    Ref<pellinor::ConversationManager> dialogueSystemManager;
    Ref<BaseGameEventServiceModule> storyTellingEventModule;
    Owned<TutorialEditNamePopupVisualizer> editNamePopupVisualizer;
    std::string playerName;
    bool isPreCombatDialogStarted = false;
    bool isPreCombatDialogCompleted = false;
    bool isPlayerNameUpdated = false;
};

} // namespace pellinor
