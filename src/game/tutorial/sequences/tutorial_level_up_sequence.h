#pragma once

#include "game/tutorial/sequence/base_tutorial_main_menu_sequence.h"

namespace pellinor {

class TutorialLevelUpVisualizer;

/// The first level up: from the main menu into the character screen, one character chosen, the level-up panel filled
/// by its auto-select and confirmed, the level-up notification, and back out of the character screen.
class TutorialLevelUpSequence : public BaseTutorialMainMenuSequence {
public:
    /// The character that the tutorial levels, whichever node the player taps.
    static constexpr const char* CHARACTER_ID = "ruvozoda";

    using BaseTutorialMainMenuSequence::BaseTutorialMainMenuSequence;
    ~TutorialLevelUpSequence() override;

    std::string TutorialId() const override { return "tut-levelup-01"; }
    std::string RequiredTutorialId() const override { return "tut-recruit-01"; }
    TutorialTypeEnum TutorialType() const override { return TutorialTypeEnum::Exploration; }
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
    Routine DoTutorialEnterCadet();
    Routine DoTutorialLevelUpCharacter();
    void SubscribeVisualizer();
    void UnsubscribeVisualizer();

    Owned<TutorialLevelUpVisualizer> mainVisualizer;
    Ref<BaseGameEventServiceModule> cadetEventModule;
    Subscriptions visualizerSubscriptions;
    bool isCadetButtonClicked = false;
    bool isCadetEntered = false;
    bool isCadetCharacterSelected = false;
    bool isLevelupButtonClicked = false;
    bool isAutoSelectButtonClicked = false;
    bool isCadetLevelupNotificationShown = false;
    bool isCadetLevelupFailed = false;
    bool isCadetLevelupCompleted = false;
    bool isBackButtonClicked = false;
};

} // namespace pellinor
