#pragma once

#include "game/tutorial/sequence/base_tutorial_main_menu_sequence.h"

namespace pellinor {

class TutorialRecruitmentVisualizer;

/// The first recruitment: from the main menu into the recruitment menu, one single roll on the tutorial campaign, its
/// result, and back to the main menu. From the moment the shortcut copy is offered until the result is acknowledged,
/// the recruitment menu offers the tutorial campaigns instead of the regular ones.
class TutorialRecruitmentSequence : public BaseTutorialMainMenuSequence {
public:
    /// The price entry of the tutorial campaign that the single-roll copy rolls.
    static constexpr int ROLL_BUTTON_POSITION = 2;
    static constexpr int RESULT_LAYOUT_FRAMES = 2;

    using BaseTutorialMainMenuSequence::BaseTutorialMainMenuSequence;
    ~TutorialRecruitmentSequence() override;

    std::string TutorialId() const override { return "tut-recruit-01"; }
    std::string RequiredTutorialId() const override { return "tut-prologue-story-02"; }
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
    Routine DoTutorialRecruitmentShortcut();
    Routine DoTutorialRecruitmentOneRoll();
    void Subscribe();
    void Unsubscribe();
    void SetTutorialMode(bool isTutorial) const;

    Owned<TutorialRecruitmentVisualizer> recruitmentVisualizer;
    Ref<BaseGameEventServiceModule> recruitmentEventModule;
    Subscriptions visualizerSubscriptions;
    bool isRecruitmentButtonClicked = false;
    bool isRecruitmentOneRollButtonClicked = false;
    bool isRecruitmentConfirmButtonClicked = false;
    bool isRecruitmentResultButtonClicked = false;
    bool isRecruitmentHomeButtonClicked = false;
    bool isMainMenuShowed = false;
    bool isShowedRecruitmentMainPanel = false;
    bool isStartRecruitmentPreview = false;
    bool isRecruitResultEnded = false;
};

} // namespace pellinor
