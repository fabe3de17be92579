#pragma once

#include "game/tutorial/sequence/base_tutorial_gameplay_sequence.h"
#include "game/tutorial/sequence/tutorial_name_entry.h"

namespace engine {
struct DialogueSubtitle;
}

namespace pellinor {

class PlayerProfileManager;
class TutorialEditNamePopupVisualizer;

/// Plays a story act as a battle tutorial and has the player choose a name in the middle of its first conversation:
/// after a fixed line the conversation holds, the name popup opens with the saved name, every change is checked
/// against the naming rules, and a valid name is saved before the story goes on to its end.
class BaseTutorialNamingStorySequence : public BaseTutorialGameplaySequence {
public:
    /// The top-level game state in which it starts.
    static constexpr int TUTORIAL_STATE_INDEX = 7;
    using BaseTutorialGameplaySequence::BaseTutorialGameplaySequence;
    ~BaseTutorialNamingStorySequence() override;

    bool IsAllowPlayingStageBGMAfterConversationEnded() const override { return false; }
    bool CanStartSequence() const override;
    GameModeEnum GameMode() const override { return GameModeEnum::Story; }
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
    /// The line of the first conversation after which the name is asked.
    virtual int EditNameConversationId() const = 0;
    virtual void SendLandingPreCombatAnalytics() = 0;
    virtual void SendCompletePreCombatAnalytics(bool isSkip) = 0;

private:
    Routine StoryStageProcess();
    void OnConversationLineEnd(const Shared<engine::DialogueSubtitle>& subtitle);
    TutorialNameEntry NameEntry() const;
    void OnEditNameInputTextChanged(const std::string& name);
    void OnEditNameConfirmButtonClicked();
    void OnPlayerNameUpdated(bool isSuccess);

    Owned<TutorialEditNamePopupVisualizer> editNamePopupVisualizer;
    Ref<pellinor::PlayerProfileManager> playerProfileManager;
    std::string playerName;
    bool isPlayerNameUpdated = false;
    bool isSkipAll = false;
    bool isAutoPlay = false;
    /// Whether the conversation was being skipped when its last line ended; it is gone by the time it has ended.
    bool isConversationSkipped = false;
};

} // namespace pellinor
