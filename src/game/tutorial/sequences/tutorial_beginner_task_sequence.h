#pragma once

#include "game/tutorial/sequence/base_tutorial_main_menu_sequence.h"

namespace pellinor {

class TutorialRecruitmentVisualizer;

/// Shows a new player the beginner tasks: from the main menu through a copy of the special-events shortcut into the
/// special-events menu, which opens on the beginner tasks while this tutorial is undone, and frames their details and
/// then their rewards while two lines explain them.
class TutorialBeginnerTaskSequence : public BaseTutorialMainMenuSequence {
public:
    using BaseTutorialMainMenuSequence::BaseTutorialMainMenuSequence;
    ~TutorialBeginnerTaskSequence() override;

    std::string TutorialId() const override { return "tut-beginner-task-01"; }
    std::string RequiredTutorialId() const override { return "tut-squad-02"; }
    TutorialTypeEnum TutorialType() const override { return TutorialTypeEnum::Exploration; }
    Routine DoSetupTutorialSequenceRoutine(Shared<TutorialData> tutorialData,
                                           std::vector<Shared<TutorialDialogData>> tutorialDialogList,
                                           Callback<bool> callback) override;
    void StartTutorialSequence(Callback<> onTutorialCompleted) override;
    void OnPreRestart() override;

protected:
    Routine DoTutorialSequenceRoutine(Callback<> onTutorialCompleted) override;
    void Cleanup() override;
    void SetupEventModules() override;

private:
    Routine TutorialOpenSpecialEventShortcutProcess();
    Routine TutorialBeginnerTaskProcess();
    void Subscribe();
    void Unsubscribe();
    void OnSpecialEventsButtonClicked() { isSpecialEventButtonClicked = true; }
    void OnShowSpecialEventsMainPanel(const std::any&) { isSpecialEventPanelShowed = true; }

    Owned<TutorialRecruitmentVisualizer> mainVisualizer;
    Ref<BaseGameEventServiceModule> specialEventModule;
    bool isSpecialEventButtonClicked = false;
    bool isSpecialEventPanelShowed = false;
};

} // namespace pellinor
