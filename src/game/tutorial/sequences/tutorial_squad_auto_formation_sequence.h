#pragma once

#include "game/tutorial/sequence/base_tutorial_main_menu_sequence.h"

namespace pellinor {

class TutorialCameraCanvasVisualizer;
class TutorialSquadVisualizer;

/// Teaches the squad screen's automatic formation: the way of the squad tutorial from the main menu into the squad
/// step of the expedition's act, where a copy of the auto-formation button fills the squad once the tutorial is
/// recorded. It ends in the squad menu, without a deploy.
class TutorialSquadAutoFormationSequence : public BaseTutorialMainMenuSequence {
public:
    using BaseTutorialMainMenuSequence::BaseTutorialMainMenuSequence;
    ~TutorialSquadAutoFormationSequence() override;

    std::string TutorialId() const override { return "tut-squad-02"; }
    std::string RequiredTutorialId() const override { return "tut-levelup-01"; }
    Routine DoSetupTutorialSequenceRoutine(Shared<TutorialData> tutorialData,
                                           std::vector<Shared<TutorialDialogData>> tutorialDialogList,
                                           Callback<bool> callback) override;
    void StartTutorialSequence(Callback<> onTutorialCompleted) override;

protected:
    Routine DoTutorialSequenceRoutine(Callback<> onTutorialCompleted) override;
    void Cleanup() override;
    void SetupEventModules() override;
    void CleanupEventModules() override;

private:
    Routine DoTutorialEnterExpedition();
    Routine DoTutorialAutoFormation();
    void SubscribeVisualizer();
    void UnsubscribeVisualizer();
    void SetHeaderBarDimmed(bool isDimmed) const;

    Owned<TutorialSquadVisualizer> mainVisualizer;
    Owned<TutorialCameraCanvasVisualizer> cameraCanvasVisualizer;
    Ref<BaseGameEventServiceModule> expeditionEventModule;
    Ref<BaseGameEventServiceModule> squadEventModule;
    Subscriptions visualizerSubscriptions;
    bool isOperationButtonClicked = false;
    bool isExpeditionEntered = false;
    bool isSquadEntered = false;
    bool isSquadAutoFormationClicked = false;
};

} // namespace pellinor
