#pragma once

#include "game/tutorial/sequence/base_tutorial_main_menu_sequence.h"

namespace pellinor {

class TutorialLevelUpVisualizer;

/// The first visit to the enhancement tab of a character who may be enhanced: a line, a tap on the detail copy that
/// turns the real tab to its enhance view, and a second line beside the enhance copy. Nothing is enhanced.
class TutorialEnhancementSequence : public BaseTutorialMainMenuSequence {
public:
    static constexpr float DIALOG_DELAY = 0.25f;
    static constexpr float ENHANCE_BUTTON_DELAY = 1.0f;

    using BaseTutorialMainMenuSequence::BaseTutorialMainMenuSequence;
    ~TutorialEnhancementSequence() override;

    std::string TutorialId() const override { return "tut-enhance-01"; }
    std::string RequiredTutorialId() const override { return ""; }
    TutorialTypeEnum TutorialType() const override { return TutorialTypeEnum::Exploration; }
    /// The enhancement tab of an owned character who has reached the level from which enhancement is allowed.
    bool CanStartSequence() const override;
    Routine DoSetupTutorialSequenceRoutine(Shared<TutorialData> tutorialData,
                                           std::vector<Shared<TutorialDialogData>> tutorialDialogList,
                                           Callback<bool> callback) override;
    void StartTutorialSequence(Callback<> onTutorialCompleted) override;

protected:
    Routine DoTutorialSequenceRoutine(Callback<> onTutorialCompleted) override;
    void Cleanup() override;
    void SetupEventModules() override;
    void CleanupEventModules() override;

private:
    bool IsSelectedCharacterEnhanceable() const;
    Routine DoTutorialEnterCadetEnhancement();
    void SubscribeVisualizer();
    void UnsubscribeVisualizer();

    Owned<TutorialLevelUpVisualizer> mainVisualizer;
    Ref<BaseGameEventServiceModule> cadetEventModule;
    Subscriptions visualizerSubscriptions;
    /// Taken by the start test.
    mutable std::string selectedCharacterId;
    bool isEnhanceDetailButtonClicked = false;
    bool isEnhanceButtonClicked = false;
};

} // namespace pellinor
