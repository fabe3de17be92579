#pragma once

#include "game/tutorial/sequence/base_tutorial_main_menu_sequence.h"

namespace pellinor {

class TutorialCameraCanvasVisualizer;
class TutorialSquadVisualizer;

/// Introduces the tactical drills the first time the player is on the operation selection after they have unlocked:
/// the board scrolls to them, and copies of the drill card, of one chapter card and of the act selection's enter
/// button take the player to the squad step of an act.
class TutorialTacticalDrillSequence : public BaseTutorialMainMenuSequence {
public:
    /// The chapter that the chapter copy always shows and opens.
    static constexpr char CHAPTER_ID[] = "enforcer-drill";

    using BaseTutorialMainMenuSequence::BaseTutorialMainMenuSequence;
    ~TutorialTacticalDrillSequence() override;

    std::string TutorialId() const override { return "tut-tactical-01"; }
    std::string RequiredTutorialId() const override { return ""; }
    TutorialTypeEnum TutorialType() const override { return TutorialTypeEnum::Exploration; }
    /// The drills have unlocked and the player is on the operation selection.
    bool CanStartSequence() const override;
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
    Routine DoTutorialEnterTacticalDrillActSelection();
    void SubscribeVisualizer();
    void UnsubscribeVisualizer();
    void SetHeaderBarDimmed(bool isDimmed) const;

    Owned<TutorialSquadVisualizer> mainVisualizer;
    Owned<TutorialCameraCanvasVisualizer> cameraCanvasVisualizer;
    Ref<BaseGameEventServiceModule> tacticalDrillEventModule;
    Subscriptions visualizerSubscriptions;
    bool isTacticalDrillButtonClicked = false;
    bool isChapterSelectionShown = false;
    bool isChapterButtonClicked = false;
    bool isActSelectionShown = false;
    bool isEnterAct = false;
};

} // namespace pellinor
