#pragma once

#include "game/tutorial/sequences/base_tutorial_menu_page_sequence.h"
#include "game/tutorial/ui/tutorial_recruitment_visualizer.h"

namespace pellinor {

/// Explains the pact member the first time the player is on the friend menu's pact-member page: two lines, a tap on a
/// copy of the change button that opens the real choice, and a last line over it.
class TutorialPactMemberSequence : public BaseTutorialMenuPageSequence<TutorialRecruitmentVisualizer> {
public:
    using BaseTutorialMenuPageSequence::BaseTutorialMenuPageSequence;
    ~TutorialPactMemberSequence() override;

    std::string TutorialId() const override { return "tut-pact-member-01"; }
    /// On the friend menu's pact-member page, and not already running; the main menu is not needed.
    bool CanStartSequence() const override;

protected:
    void SetupEventModules() override;
    void CleanupEventModules() override;
    Routine DoLessonRoutine() override;
    void OnLessonCompleted() override;
    void Subscribe() override;
    void Unsubscribe() override;
    void ResetLessonState() override;

private:
    Routine DoTutorialPactMemberPage();

    Ref<BaseGameEventServiceModule> friendEventServiceModule;
    bool isPactMemberPanelShowed = false;
    bool isChangePactMemberButtonClicked = false;
};

} // namespace pellinor
