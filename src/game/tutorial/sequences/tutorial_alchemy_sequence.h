#pragma once

#include "game/tutorial/sequences/base_tutorial_menu_page_sequence.h"
#include "game/tutorial/ui/tutorial_recruitment_visualizer.h"

namespace pellinor {

/// Walks the player through the alchemy menu's three recipe types the first time it is open: the synthesis, on which
/// the menu opens while this tutorial is undone, then the refinement and the fragmentation through copies of their
/// rows.
class TutorialAlchemySequence : public BaseTutorialMenuPageSequence<TutorialRecruitmentVisualizer> {
public:
    using BaseTutorialMenuPageSequence::BaseTutorialMenuPageSequence;
    ~TutorialAlchemySequence() override;

    std::string TutorialId() const override { return "tut-alchemy-01"; }
    /// In the alchemy menu, and not already running.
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
    Routine DoTutorialSynthesisTab();
    Routine DoTutorialRefinementTab();
    Routine DoTutorialFragmentationTab();
    /// Shows the next line and leaves it up; a tap on a copy moves on whether or not it has been read.
    void ShowDialogWithoutWaiting();
    void SetHeaderBarDimmed(bool isDimmed) const;
    void OnRefinementTabButtonClicked() { isRefinementTabButtonClicked = true; }
    void OnFragmentationTabButtonClicked() { isFragmentationTabButtonClicked = true; }
    void OnAlchemyMainPanelShowed(const std::any&) { isAlchemyPanelShowed = true; }

    Ref<BaseGameEventServiceModule> alchemyEventServiceModule;
    bool isAlchemyPanelShowed = false;
    bool isRefinementTabButtonClicked = false;
    bool isFragmentationTabButtonClicked = false;
};

} // namespace pellinor
