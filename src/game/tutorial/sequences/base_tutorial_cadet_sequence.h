#pragma once

#include "game/tutorial/sequence/base_tutorial_main_menu_sequence.h"

#include <string_view>
#include <vector>

namespace pellinor {

class TutorialLevelUpVisualizer;

/// The lessons on the character screen: the overlay of copies of its controls, its event module, and the set-up,
/// start and clean-up that they share. A lesson writes its script and what it fills and listens to.
class BaseTutorialCadetSequence : public BaseTutorialMainMenuSequence {
public:
    using BaseTutorialMainMenuSequence::BaseTutorialMainMenuSequence;
    ~BaseTutorialCadetSequence() override;

    /// Marks the lesson started, loads the overlay and waits for it, takes the modules and lets the lesson fill its
    /// copies, then the main-menu set-up.
    Routine DoSetupTutorialSequenceRoutine(Shared<TutorialData> tutorialData,
                                           std::vector<Shared<TutorialDialogData>> tutorialDialogList,
                                           Callback<bool> callback) override;
    /// Starts with the dialog panel and the continue button hidden.
    void StartTutorialSequence(Callback<> onTutorialCompleted) override;

protected:
    Routine DoTutorialSequenceRoutine(Callback<> onTutorialCompleted) override;
    void Cleanup() override;
    void SetupEventModules() override;
    void CleanupEventModules() override;

    /// Once the overlay has loaded and the modules are taken.
    virtual void OnOverlayLoaded() {}
    /// Adds the lesson's listeners with `ListenToCadet`, once the character screen's module is taken.
    virtual void ListenToCadetModule() {}
    /// Just before the script starts.
    virtual void OnStarting() {}
    /// The lesson's script, its checkpoint included.
    virtual Routine DoLessonRoutine() = 0;
    /// Clears the lesson's own flags, at its end, a restart and disposal.
    virtual void ResetLesson() {}
    /// Listens to an event of the character screen's module until the modules are cleaned up.
    void ListenToCadet(std::string_view key, std::function<void(const std::any&)> handler);

    Owned<TutorialLevelUpVisualizer> mainVisualizer;
    Ref<BaseGameEventServiceModule> cadetEventModule;
    Subscriptions visualizerSubscriptions;

private:
    std::vector<std::string_view> cadetKeys;
};

} // namespace pellinor
