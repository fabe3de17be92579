#pragma once

#include "game/tutorial/sequence/base_tutorial_main_menu_sequence.h"

namespace pellinor {

class TutorialRecruitmentVisualizer;

/// Walks the player through the alchemy menu's three recipe types the first time it is open: the synthesis, on which
/// the menu opens while this tutorial is undone, then the refinement and the fragmentation through copies of their
/// rows.
class TutorialAlchemySequence : public BaseTutorialMainMenuSequence {
public:
    using BaseTutorialMainMenuSequence::BaseTutorialMainMenuSequence;
    ~TutorialAlchemySequence() override;

    std::string TutorialId() const override { return "tut-alchemy-01"; }
    std::string RequiredTutorialId() const override { return ""; }
    TutorialTypeEnum TutorialType() const override { return TutorialTypeEnum::Exploration; }
    /// In the alchemy menu, and not already running.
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
    Routine DoTutorialSynthesisTab();
    Routine DoTutorialRefinementTab();
    Routine DoTutorialFragmentationTab();
    /// Shows the next line and leaves it up; a tap on a copy moves on whether or not it has been read.
    void ShowDialogWithoutWaiting();
    void SetHeaderBarDimmed(bool isDimmed) const;
    void Subscribe();
    void Unsubscribe();
    void OnRefinementTabButtonClicked() { isRefinementTabButtonClicked = true; }
    void OnFragmentationTabButtonClicked() { isFragmentationTabButtonClicked = true; }
    void OnAlchemyMainPanelShowed(const std::any&) { isAlchemyPanelShowed = true; }

    Owned<TutorialRecruitmentVisualizer> mainVisualizer;
    Ref<BaseGameEventServiceModule> alchemyEventServiceModule;
    bool isAlchemyPanelShowed = false;
    bool isRefinementTabButtonClicked = false;
    bool isFragmentationTabButtonClicked = false;
};

} // namespace pellinor
