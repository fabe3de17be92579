#pragma once

#include "game/tutorial/sequences/base_tutorial_menu_shortcut_sequence.h"

namespace pellinor {

/// Shows a new player the beginner tasks: from the main menu through a copy of the special-events shortcut into the
/// special-events menu, which opens on the beginner tasks while this tutorial is undone, and frames their details and
/// then their rewards while two lines explain them.
class TutorialBeginnerTaskSequence : public BaseTutorialMenuShortcutSequence {
public:
    using BaseTutorialMenuShortcutSequence::BaseTutorialMenuShortcutSequence;

    std::string TutorialId() const override { return "tut-beginner-task-01"; }
    std::string RequiredTutorialId() const override { return "tut-squad-02"; }
    TutorialTypeEnum TutorialType() const override { return TutorialTypeEnum::Exploration; }

protected:
    std::string_view MenuModuleId() const override { return SPECIAL_EVENT_MODULE_ID; }
    std::string_view MenuShownEvent() const override;
    Event<>& ShortcutClicked(TutorialRecruitmentVisualizer& overlay) const override;
    Routine DoLessonRoutine() override;
    /// The completion is counted whatever the checkpoint's answer.
    void OnLessonCompleted() override;
    void SubscribeLessonEvents() override;

private:
    void OnSpecialEventsButtonClicked();
    void OnShowSpecialEventsMainPanel(const std::any&);
    Routine TutorialOpenSpecialEventShortcutProcess();
    Routine TutorialBeginnerTaskProcess();
};

} // namespace pellinor
