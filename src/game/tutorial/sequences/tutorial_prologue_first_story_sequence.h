#pragma once

#include "game/tutorial/sequence/base_tutorial_gameplay_sequence.h"

namespace engine {
struct DialogueSubtitle;
}

namespace pellinor {

class PlayerProfileManager;
class TutorialEditNamePopupVisualizer;

/// Plays the first act of the main story as a battle tutorial and has the player choose a name in the middle of its
/// first conversation: after a fixed line the conversation holds, the name popup opens with the saved name, every
/// change is checked against the naming rules, and a valid name is saved before the story goes on.
class TutorialPrologueFirstStorySequence : public BaseTutorialGameplaySequence {
public:
    /// The top-level game state in which it starts.
    static constexpr int TUTORIAL_STATE_INDEX = 7;
    /// The line of the first conversation after which the name is asked.
    static constexpr int EDIT_NAME_CONVERSATION_ID = 70;

    using BaseTutorialGameplaySequence::BaseTutorialGameplaySequence;
    ~TutorialPrologueFirstStorySequence() override;

    std::string TutorialId() const override { return "tut-prologue-story-01"; }
    std::string RequiredTutorialId() const override { return "tut-umbra-01"; }
    bool IsAllowPlayingStageBGMAfterConversationEnded() const override { return false; }
    bool CanStartSequence() const override;
    GameModeEnum GameMode() const override { return GameModeEnum::Story; }
    std::string ActId() const override { return "main-story_00_01"; }
    void Initialize() override;
    void Dispose() override;
    Routine DoSetupTutorialSequenceRoutine(Shared<TutorialData> tutorialData,
                                           std::vector<Shared<TutorialDialogData>> tutorialDialogList,
                                           Callback<bool> callback) override;
    void StartTutorialSequence(Callback<> onTutorialCompleted) override;
    void OnPreRestart() override;

protected:
    Map<CharacterStatTypeEnum, float> ModifiedCharacterStats() const override { return {}; }
    Routine DoTutorialSequenceRoutine(Callback<> onTutorialCompleted) override;
    void Cleanup() override;
    void Subscribe() override;
    void Unsubscribe() override;
    void OnPreDialogConversionEnded(const std::any& param) override;

private:
    void OnConversationLineEnd(const Shared<engine::DialogueSubtitle>& subtitle);
    void OnEditNameInputTextChanged(const std::string& name);
    void OnEditNameConfirmButtonClicked();
    void OnPlayerNameUpdated(bool isSuccess);

    Owned<TutorialEditNamePopupVisualizer> editNamePopupVisualizer;
    Ref<pellinor::PlayerProfileManager> playerProfileManager;
    std::string playerName;
    bool isPlayerNameUpdated = false;
    bool isSkipAll = false;
    bool isAutoPlay = false;
};

} // namespace pellinor
