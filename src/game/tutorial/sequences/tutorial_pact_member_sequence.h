#pragma once

#include "game/tutorial/sequence/base_tutorial_main_menu_sequence.h"

namespace pellinor {

class TutorialRecruitmentVisualizer;

/// Explains the pact member the first time the player is on the friend menu's pact-member page: two lines, a tap on a
/// copy of the change button that opens the real choice, and a last line over it.
class TutorialPactMemberSequence : public BaseTutorialMainMenuSequence {
public:
    using BaseTutorialMainMenuSequence::BaseTutorialMainMenuSequence;
    ~TutorialPactMemberSequence() override;

    std::string TutorialId() const override { return "tut-pact-member-01"; }
    std::string RequiredTutorialId() const override { return ""; }
    TutorialTypeEnum TutorialType() const override { return TutorialTypeEnum::Exploration; }
    /// On the friend menu's pact-member page, and not already running; the main menu is not needed.
    bool CanStartSequence() const override;
    Routine DoSetupTutorialSequenceRoutine(Shared<TutorialData> tutorialData,
                                           std::vector<Shared<TutorialDialogData>> tutorialDialogList,
                                           Callback<bool> callback) override;
    void StartTutorialSequence(Callback<> onTutorialCompleted) override;
    void OnPreRestart() override;

protected:
    Routine DoTutorialSequenceRoutine(Callback<> onTutorialCompleted) override;
    void Cleanup() override;
    void SetupEventModules() override;
    void CleanupEventModules() override;

private:
    Routine DoTutorialPactMemberPage();
    void Subscribe();
    void Unsubscribe();

    Owned<TutorialRecruitmentVisualizer> mainVisualizer;
    Ref<BaseGameEventServiceModule> friendEventServiceModule;
    bool isPactMemberPanelShowed = false;
    bool isChangePactMemberButtonClicked = false;
};

} // namespace pellinor
