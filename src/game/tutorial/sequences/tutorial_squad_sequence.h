#pragma once

#include "game/tutorial/sequence/base_tutorial_main_menu_sequence.h"

namespace pellinor {

class TutorialCameraCanvasVisualizer;
class TutorialSquadVisualizer;

/// The first menu tutorial: from the main menu through the operations board into the expedition, into the squad step
/// of the selected act, where a named cadet joins the main squad when she is not in it yet, and on to the deploy. It
/// records nothing itself: the battle that the deploy starts records it.
class TutorialSquadSequence : public BaseTutorialMainMenuSequence {
public:
    static constexpr char SQUAD_CHARACTER_ID[] = "vistamaria";
    /// The character area of the squad display that the empty-slot copy opens.
    static constexpr int SQUAD_CHARACTER_AREA = 1;

    using BaseTutorialMainMenuSequence::BaseTutorialMainMenuSequence;
    ~TutorialSquadSequence() override;

    std::string TutorialId() const override { return "tut-squad-01"; }
    std::string RequiredTutorialId() const override { return "tut-umbra-01"; }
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
    Routine DoTutorialAssignSquad();
    Routine DoTutorialDeploySquad();
    void OverrideNavigate();
    void SubscribeVisualizer();
    void UnsubscribeVisualizer();
    void SetHeaderBarDimmed(bool isDimmed);

    Owned<TutorialSquadVisualizer> mainVisualizer;
    Owned<TutorialCameraCanvasVisualizer> cameraCanvasVisualizer;
    Ref<BaseGameEventServiceModule> expeditionEventModule;
    Ref<BaseGameEventServiceModule> squadEventModule;
    Subscriptions visualizerSubscriptions;
    bool isOperationButtonClicked = false;
    bool isExpeditionEntered = false;
    bool isSquadEntered = false;
    bool isSquadPanelShowed = false;
    bool isSquadCharacterSelected = false;
    bool isSquadDeployButtonClicked = false;
};

} // namespace pellinor
