#pragma once

#include "game/tutorial/sequences/base_tutorial_menu_shortcut_sequence.h"

namespace pellinor {

/// Introduces the tasks menu: from the main menu through a copy of the task shortcut into the tasks menu, whose task
/// list is framed while the last line explains it.
class TutorialTaskSequence : public BaseTutorialMenuShortcutSequence {
public:
    using BaseTutorialMenuShortcutSequence::BaseTutorialMenuShortcutSequence;

    std::string TutorialId() const override { return "tut-task-01"; }
    std::string RequiredTutorialId() const override { return "tut-beginner-task-01"; }
    TutorialTypeEnum TutorialType() const override { return TutorialTypeEnum::Exploration; }

protected:
    std::string_view MenuModuleId() const override { return TASK_EVENT_MODULE_ID; }
    std::string_view MenuShownEvent() const override;
    Event<>& ShortcutClicked(TutorialRecruitmentVisualizer& overlay) const override;
    Routine DoLessonRoutine() override;
    void SubscribeLessonEvents() override;

private:
    /// The main menu's line, the tap on the shortcut's copy, then the framed task list.
    Routine DoTutorialOpenTaskShortcut();
    Routine MainmenuSequenceRoutine();
    Routine TaskShortcutRoutine();
    Routine TaskPanelSequenceRoutine();
    void OnTaskShortcutButtonClicked();
    void OnShowTaskMainPanel(const std::any&);
};

} // namespace pellinor
