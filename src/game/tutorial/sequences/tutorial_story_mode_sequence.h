#pragma once

#include "game/tutorial/sequence/base_tutorial_sequence.h"

namespace pellinor {

class BaseGameEventServiceModule;
class TutorialCameraCanvasVisualizer;
class TutorialStoryModeVisualizer;

/// Leads the player from the main menu through the operations board into the main story, its first chapter and the
/// act that follows the naming act, and presses deploy in the squad step, which starts that act. Each step offers a
/// copy of the real button; tapping the copy raises the event with which the real screen acts as if it were tapped.
class TutorialStoryModeSequence : public BaseTutorialSequence {
public:
    static constexpr char FIRST_CHAPTER_ID[] = "main-story_00";
    static constexpr char TUTORIAL_ACT_ID[] = "main-story_00_04";
    /// The operations board's snap point of the story cards.
    static constexpr int STORY_SNAP_POINT_INDEX = 1;

    using BaseTutorialSequence::BaseTutorialSequence;
    ~TutorialStoryModeSequence() override;

    std::string TutorialId() const override { return "tut-story-01"; }
    std::string RequiredTutorialId() const override { return "tut-story-act-03"; }
    TutorialTypeEnum TutorialType() const override { return TutorialTypeEnum::Exploration; }
    bool CanStartSequence() const override;
    Routine DoSetupTutorialSequenceRoutine(Shared<TutorialData> tutorialData,
                                           std::vector<Shared<TutorialDialogData>> tutorialDialogList,
                                           Callback<bool> callback) override;
    void StartTutorialSequence(Callback<> onTutorialCompleted) override;
    void OnPreRestart() override;

protected:
    Routine DoTutorialSequenceRoutine(Callback<> onTutorialCompleted) override;

private:
    Routine DoTutorialEnterOperation();
    Routine DoTutorialEnterStoryChapter();
    Routine DoTutorialStartStoryAct();
    /// Shows one line of the tutorial's list and waits until it has finished.
    Routine ShowDialogIndex(int index);
    void SetupEventModules();
    void Subscribe();
    void Unsubscribe();
    void Cleanup();
    void ClearFlags();
    static void RaiseModule(const Ref<BaseGameEventServiceModule>& module, std::string_view key,
                            const std::any& param = {});

    Ref<BaseGameEventServiceModule> explorationEventModule;
    Ref<BaseGameEventServiceModule> mainMenuEventModule;
    Ref<BaseGameEventServiceModule> operationEventModule;
    Ref<BaseGameEventServiceModule> mainStoryEventModule;
    Ref<BaseGameEventServiceModule> squadEventModule;
    Owned<TutorialStoryModeVisualizer> storyModeVisualizer;
    Owned<TutorialCameraCanvasVisualizer> cameraCanvasVisualizer;
    Subscriptions visualizerSubscriptions;
    bool isOperationShowed = false;
    bool isOperationScrollContentSnapped = false;
    bool isChapterSelectionShowed = false;
    bool isActSelectionShowed = false;
    bool isSquadDisplayPanelShowed = false;
    bool isOperationButtonClicked = false;
    bool isStoryModeButtonClicked = false;
    bool isChapterButtonClicked = false;
    bool isActButtonClicked = false;
    bool isDeployButtonClicked = false;
};

} // namespace pellinor
