#pragma once

#include "game/foundation/navigation/save_navigation_data.h"
#include "game/foundation/state/loading_state_controllers.h"
#include "game/operation/states/base_operation_story_state.h"
#include "game/operation/states/base_story_state.h"
#include "game/operation/states/story_squad_step.h"

namespace pellinor {

class BaseGameEventServiceModule;
class GameController;
class HeaderBarVisualizer;
class MainStoryState;
class MainStoryStateController;
class MainStoryVisualizer;
class SquadMenuHandler;
class StorytellingManager;
struct EndStoryResponseModel;
struct StoryModeActData;

/// What every sub-state of the main story is built with.
struct MainStoryStateParam {
    IStateHandler* EventHandler;
    MainStoryStateController* StateController;
};

/// The main story's own machine: the chapter list, the act list of the chosen chapter, and the story squad of an act
/// with a battle. It starts in the chapter list.
class MainStoryStateController : public BaseStateControllerWithLoading {
public:
    explicit MainStoryStateController(MainStoryState& owner);
};

/// The operations sub-state "MainStory": the road from the hub to a story act. It owns the main story's page and its
/// machine for as long as it is active.
class MainStoryState : public BaseOperationStoryState {
public:
    explicit MainStoryState(const OperationMenuStateParam& param);
    ~MainStoryState() override;

    int Type() const override { return OperationMenuStateTypeEnum::MainStory->TypeIndex; }
    void Initialize() override;
    void Dispose() override;
    std::string AnalyticScreenName() const override { return "operations"; }
    Routine GetNavigationProcess(std::string route, NavigationCallback callback) override;

    const Owned<MainStoryVisualizer>& GetMainStoryVisualizer() const { return mainStoryVisualizer; }
    const Owned<MainStoryStateController>& GetStateController() const { return stateController; }

protected:
    void OnEnterState() override;
    void OnExitState() override;

private:
    void Release();

    Owned<MainStoryVisualizer> mainStoryVisualizer;
    Owned<MainStoryStateController> stateController;
};

/// The base of the main story's three sub-states.
class BaseMainStoryState : public BaseStoryState<MainStoryState> {
public:
    static constexpr std::string_view MAIN_STORY_EVENT_MODULE_ID = "main-story/module";

    explicit BaseMainStoryState(const MainStoryStateParam& param);

    MainStoryStateController& StateController() const { return *stateController; }

protected:
    void OnEnterState() override;
    void OnExitState() override;
    void LogEnterState() override;
    void LogExitState() override;
    Ref<BaseGameEventServiceModule> TryGetEventModule() const;

    const Ref<MainStoryVisualizer>& StoryVisualizer() const { return mainStoryVisualizer; }

    Ref<MainStoryVisualizer> mainStoryVisualizer;
    Ref<GameEventServiceManager> gameEventServiceManager;

private:
    Ref<MainStoryStateController> stateController;
};

/// The row of the main story's chapters.
class MainStoryChapterSelectionState : public BaseMainStoryState, public IStateTraversal, public IBacktrackNavigator {
public:
    using BaseMainStoryState::BaseMainStoryState;

    /// Back leads to the chapter list, with no chapter or act.
    std::optional<SaveNavigationDataModel> GetNavigationBackData(const std::string& targetStateName) override;
    int Type() const override { return StoryStateTypeEnum::ChapterSelection->TypeIndex; }
    void Initialize() override;
    void Dispose() override;
    Routine GetNavigationProcess(std::string route, NavigationCallback callback) override;
    bool IsLoadCompleted() const { return isLoadMainStorySelectionCompleted; }
    void OpenActSelection(const std::string& chapterId);

protected:
    void OnEnterState() override;
    void OnExitState() override;
    void Subscribe() override;
    void Unsubscribe() override;

private:
    void OnPageLoaded(bool isLoaded);
    void OnChapterNodesPopulated();
    void PopulateChapterNodes(Callback<> callback = {});
    void OnChapterSelected(std::string chapterId) { OpenActSelection(chapterId); }
    void OnModuleFirstChapterClicked(const std::any& eventParam);
    void OnBackButtonClicked();
    void OnMainMenuButtonClicked();
    void OnPlayerProgressionUpdated();

    Ref<BaseGameEventServiceModule> mainStoryEventModule;
    bool isLoadMainStorySelectionCompleted = false;
};

/// The list of the chosen chapter's acts, from which an act starts.
class MainStoryActSelectionState : public BaseMainStoryState, public IStateTraversal, public IBacktrackNavigator {
public:
    using BaseMainStoryState::BaseMainStoryState;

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
    void SetNavigationData();
    void OnPageLoaded(bool isLoaded);
    void OnModuleActClicked(const std::any& eventParam);
    void OnActSelectionBackButtonClicked();
    void OnHeaderBarMainMenuButtonClicked();
    void OnOpenStorySquad(const SquadMenuHandlerParams& param);
    void OnPlayerProgressionUpdatedOnActSelection();
    void SetActSelectionChapterNumber(const std::string& chapterId);
    void GoToChapterSelection();

    Ref<BaseGameEventServiceModule> mainStoryEventModule;
    std::string navigateActId;
    bool isLoadCompleted = false;
};

/// The fixed squad of a story act with a battle, shown on the lobby's squad screen; confirming it starts the battle.
class MainStorySquadState : public StorySquadStep<BaseMainStoryState> {
public:
    using StorySquadStep::StorySquadStep;
};

} // namespace pellinor
