#pragma once

#include "game/data/game_data_types.h"
#include "game/foundation/navigation/save_navigation_data.h"
#include "game/foundation/state/loading_state_controllers.h"
#include "game/operation/states/base_operation_story_state.h"
#include "game/operation/states/base_story_state.h"
#include "game/operation/states/story_squad_step.h"

namespace pellinor {

class LoadingVisualizer;
class SideStoryState;
class SideStoryStateController;
class SideStoryVisualizer;
class SquadMenuHandler;

/// What every sub-state of the side story is built with.
struct SideStoryStateParam {
    IStateHandler* EventHandler;
    SideStoryStateController* SideStoryStateController;
};

/// The side story's own machine: the paged chapter list, the act list of the chosen chapter, and the story squad of
/// an act with a battle. It starts in the chapter list.
class SideStoryStateController : public BaseStateControllerWithLoading {
public:
    explicit SideStoryStateController(SideStoryState& owner);

private:
    void InitStateMachine();
};

/// The operations sub-state "SideStory": the stories of two cadets at a time, each open once the player has both. It
/// owns the side story's page and its machine for as long as it is active.
class SideStoryState : public BaseOperationStoryState {
public:
    explicit SideStoryState(const OperationMenuStateParam& param);
    ~SideStoryState() override;

    int Type() const override { return OperationMenuStateTypeEnum::SideStory->TypeIndex; }
    void Initialize() override;
    void Dispose() override;
    std::string AnalyticScreenName() const override { return "operations"; }
    Routine GetNavigationProcess(std::string route, NavigationCallback callback) override;

    const Owned<SideStoryVisualizer>& GetSideStoryVisualizer() const { return sideStoryVisualizer; }
    const Owned<SideStoryStateController>& GetStateController() const { return stateController; }

protected:
    void OnEnterState() override;
    void OnExitState() override;

private:
    Owned<SideStoryVisualizer> sideStoryVisualizer;
    Owned<SideStoryStateController> stateController;
};

/// The base of the side story's three sub-states.
class BaseSideStoryState : public BaseStoryState<SideStoryState> {
public:
    explicit BaseSideStoryState(const SideStoryStateParam& param);

    SideStoryStateController& StateController() const { return *stateController; }

protected:
    void OnEnterState() override;
    void OnExitState() override;
    void LogEnterState() override;
    void LogExitState() override;
    void PopulateHeaderBar();

    const Ref<SideStoryVisualizer>& StoryVisualizer() const { return sideStoryVisualizer; }

    Ref<SideStoryVisualizer> sideStoryVisualizer;

private:
    Ref<SideStoryStateController> stateController;
};

/// The side story's chapters, six to a page; only an open chapter leads on.
class SideStoryChapterSelectionState : public BaseSideStoryState, public IStateTraversal, public IBacktrackNavigator {
public:
    using BaseSideStoryState::BaseSideStoryState;

    /// Back leads to the chapter list, with the chosen chapter.
    std::optional<SaveNavigationDataModel> GetNavigationBackData(const std::string& targetStateName) override;
    int Type() const override { return StoryStateTypeEnum::ChapterSelection->TypeIndex; }
    void Initialize() override;
    void Dispose() override;
    Routine GetNavigationProcess(std::string route, NavigationCallback callback) override;
    bool IsLoadCompleted() const { return isLoadSideStorySelectionCompleted; }
    void OpenActSelection(const std::string& chapterId);

protected:
    void OnEnterState() override;
    void OnExitState() override;
    void Subscribe() override;
    void Unsubscribe() override;

private:
    Routine LoadSideStoryChapterSelection();
    Routine PopulateUIChapterNodes();
    Rows<StoryModeChapterData> SideChapters() const;
    void OnChapterSelected(std::string chapterId) { OpenActSelection(chapterId); }
    void OnSideStoryChapterPrevButtonClicked();
    void OnSideStoryChapterNextButtonClicked();
    void OnChapterSelectionBackButtonClicked();
    void OnHeaderBarMainMenuButtonClicked();
    void OnPlayerProgressionUpdated();
    void StopCoroutines();

    Owned<LoadingVisualizer> loadingVisualizer;
    RoutineSlot loadSideStoryChapterSelectionCoroutine;
    RoutineSlot populateUIChapterNodesCoroutine;
    bool hasLoadRoutine = false;
    bool isLoadSideStorySelectionCompleted = false;
};

/// The acts of the chosen side-story chapter, beside its name and its two characters; an act starts from here.
class SideStoryActSelectionState : public BaseSideStoryState, public IStateTraversal, public IBacktrackNavigator {
public:
    using BaseSideStoryState::BaseSideStoryState;

    /// Back leads to this chapter's act list.
    std::optional<SaveNavigationDataModel> GetNavigationBackData(const std::string& targetStateName) override;
    int Type() const override { return StoryStateTypeEnum::ActSelection->TypeIndex; }
    void Initialize() override;
    void Dispose() override;
    bool IsLoadCompleted() const { return isLoadCompleted; }
    void OnActEnterButtonClicked(std::string actId);

protected:
    void OnEnterState() override;
    void OnExitState() override;
    void Subscribe() override;
    void Unsubscribe() override;

private:
    /// The chapter's last act was entered and has been played since.
    bool IsEnteredLastActCleared() const;
    Routine LoadSideStoryUI(std::string chapterId);
    Routine PopulateActSelectionCharacterNode(std::string chapterId);
    void OnActNodesPopulated();
    void OnActSelectionBackButtonClicked();
    void OnHeaderBarMainMenuButtonClicked();
    void OnOpenStorySquad(const SquadMenuHandlerParams& param);
    void OnPlayerProgressionUpdated();
    void StopCoroutines();

    RoutineSlot loadSideStoryUICoroutine;
    RoutineSlot populateUIActNodesCoroutine;
    RoutineSlot populateActSelectionCharacterNodeCoroutine;
    bool isLoadCompleted = false;
};

/// The fixed squad of a side-story act with a battle, shown on the lobby's squad screen; confirming it starts the
/// battle.
class SideStorySquadState : public StorySquadStep<BaseSideStoryState> {
public:
    using StorySquadStep::StorySquadStep;
};

} // namespace pellinor
