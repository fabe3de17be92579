#pragma once

#include "game/tutorial/sequence/base_tutorial_main_menu_sequence.h"

namespace pellinor {

class StaminaManager;
class TutorialCameraCanvasVisualizer;
class TutorialSquadVisualizer;

/// Introduces the anima harvest the first time the player is on the operation selection after it has unlocked: the
/// board scrolls to it, and copies of the harvest card, of one chapter card and of the act selection's enter button
/// take the player to the squad step of an act. A player without the stamina for the act is not offered the enter.
class TutorialAnimaHarvestSequence : public BaseTutorialMainMenuSequence {
public:
    /// The chapter that the chapter copy always shows and opens.
    static constexpr char CHAPTER_ID[] = "gathering";

    using BaseTutorialMainMenuSequence::BaseTutorialMainMenuSequence;
    ~TutorialAnimaHarvestSequence() override;

    std::string TutorialId() const override { return "tut-hunt-01"; }
    std::string RequiredTutorialId() const override { return ""; }
    TutorialTypeEnum TutorialType() const override { return TutorialTypeEnum::Exploration; }
    /// The harvest has unlocked and the player is on the operation selection.
    bool CanStartSequence() const override;
    void Initialize() override;
    void Dispose() override;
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
    Routine DoTutorialEnterOperation();
    Routine DoTutorialEnterAnimaHarvestActSelection();
    void SubscribeVisualizer();
    void UnsubscribeVisualizer();
    void SetHeaderBarDimmed(bool isDimmed) const;

    Owned<TutorialSquadVisualizer> mainVisualizer;
    Owned<TutorialCameraCanvasVisualizer> cameraCanvasVisualizer;
    Ref<StaminaManager> staminaManager;
    Ref<BaseGameEventServiceModule> animaHarvestEventModule;
    Subscriptions visualizerSubscriptions;
    bool isAnimaHarvestButtonClicked = false;
    bool isChapterSelectionShown = false;
    bool isChapterButtonClicked = false;
    bool isActSelectionShown = false;
    bool isEnterAct = false;
};

} // namespace pellinor
