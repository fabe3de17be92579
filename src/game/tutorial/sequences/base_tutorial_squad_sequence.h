#pragma once

#include "game/tutorial/sequence/base_tutorial_main_menu_sequence.h"

namespace pellinor {

class TutorialCameraCanvasVisualizer;
class TutorialSquadVisualizer;

/// The base of the squad tutorials: both take the player from the main menu through the operations board into the
/// expedition and on into the squad step of its act, by copies of the operation button, of the expedition card and of
/// the act's enter button. A tutorial adds what it teaches once the squad screen is up.
class BaseTutorialSquadSequence : public BaseTutorialMainMenuSequence {
public:
    using BaseTutorialMainMenuSequence::BaseTutorialMainMenuSequence;
    ~BaseTutorialSquadSequence() override;

    void StartTutorialSequence(Callback<> onTutorialCompleted) override;

protected:
    void Cleanup() override;
    void SetupEventModules() override;
    void CleanupEventModules() override;

    /// Loads the squad copies and the camera canvas with the expedition's current act, and waits for both.
    Routine DoLoadCopiesRoutine();
    /// From the main menu to the squad screen of the expedition's act. With `isIntroducingArea` the act's area text
    /// is shown under a line of its own before the enter copy.
    Routine DoTutorialEnterExpedition(bool isIntroducingArea);
    /// The expedition's act selection is up.
    virtual void OnExpeditionEntered() {}
    /// The squad screen is up.
    virtual void OnSquadEntered() {}
    /// Ties the copies that lead into the expedition; a tutorial adds its own after these.
    virtual void SubscribeVisualizer();
    void SetHeaderBarDimmed(bool isDimmed) const;

    Owned<TutorialSquadVisualizer> mainVisualizer;
    Owned<TutorialCameraCanvasVisualizer> cameraCanvasVisualizer;
    Ref<BaseGameEventServiceModule> expeditionEventModule;
    Ref<BaseGameEventServiceModule> squadEventModule;
    Subscriptions visualizerSubscriptions;
    bool isOperationButtonClicked = false;
    bool isExpeditionEntered = false;
    bool isSquadEntered = false;
};

} // namespace pellinor
