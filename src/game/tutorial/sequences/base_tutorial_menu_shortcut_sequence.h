#pragma once

#include "game/tutorial/sequence/base_tutorial_main_menu_sequence.h"

#include <string_view>

namespace pellinor {

class TutorialRecruitmentVisualizer;

/// The lessons that lead from the main menu through a copy of one of its shortcuts into that menu: the main menu's
/// overlay, the menu's event module and its event that the menu is shown, and the set-up, start, restart and clean-up
/// that they share. A lesson writes its script and names its menu.
class BaseTutorialMenuShortcutSequence : public BaseTutorialMainMenuSequence {
public:
    using BaseTutorialMainMenuSequence::BaseTutorialMainMenuSequence;
    ~BaseTutorialMenuShortcutSequence() override;

    Routine DoSetupTutorialSequenceRoutine(Shared<TutorialData> tutorialData,
                                           std::vector<Shared<TutorialDialogData>> tutorialDialogList,
                                           Callback<bool> callback) override;
    void StartTutorialSequence(Callback<> onTutorialCompleted) override;
    void OnPreRestart() override;

protected:
    /// The script, then the checkpoint's answer, then the completion whatever that answer was.
    Routine DoTutorialSequenceRoutine(Callback<> onTutorialCompleted) override;
    void Cleanup() override;
    void SetupEventModules() override;

    virtual std::string_view MenuModuleId() const = 0;
    /// The event of the menu's module that it is shown.
    virtual std::string_view MenuShownEvent() const = 0;
    /// The overlay's copy of the shortcut, whose tap the lesson waits for.
    virtual Event<>& ShortcutClicked(TutorialRecruitmentVisualizer& overlay) const = 0;
    virtual Routine DoLessonRoutine() = 0;
    /// After the checkpoint's answer, whatever it was.
    virtual void OnLessonCompleted() {}
    /// Listens to the tap on the overlay's copy of the shortcut and to the menu's being shown.
    virtual void SubscribeLessonEvents() = 0;

    Owned<TutorialRecruitmentVisualizer> mainVisualizer;
    Ref<BaseGameEventServiceModule> menuEventModule;
    bool isShortcutButtonClicked = false;
    bool isMenuShown = false;

private:
    void Subscribe();
    void Unsubscribe();
};

} // namespace pellinor
