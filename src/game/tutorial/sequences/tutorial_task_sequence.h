#pragma once

#include "game/tutorial/sequence/base_tutorial_main_menu_sequence.h"

namespace pellinor {

class TutorialRecruitmentVisualizer;

/// Introduces the tasks menu: from the main menu through a copy of the task shortcut into the tasks menu, whose task
/// list is framed while the last line explains it.
class TutorialTaskSequence : public BaseTutorialMainMenuSequence {
public:
    using BaseTutorialMainMenuSequence::BaseTutorialMainMenuSequence;
    ~TutorialTaskSequence() override;

    std::string TutorialId() const override { return "tut-task-01"; }
    std::string RequiredTutorialId() const override { return "tut-beginner-task-01"; }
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
    Routine DoTutorialOpenTaskShortcut();
    Routine MainmenuSequenceRoutine();
    Routine TaskShortcutRoutine();
    Routine TaskPanelSequenceRoutine();
    void Subscribe();
    void Unsubscribe();
    void OnTaskShortcutButtonClicked() { isTaskButtonClicked = true; }
    void OnShowTaskMainPanel(const std::any&) { isTaskPanelShowed = true; }

    Owned<TutorialRecruitmentVisualizer> mainVisualizer;
    Ref<BaseGameEventServiceModule> taskEventModule;
    bool isTaskButtonClicked = false;
    bool isTaskPanelShowed = false;
};

} // namespace pellinor
