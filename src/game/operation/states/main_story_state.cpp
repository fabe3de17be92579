/*
 * Runs the main story part of the operations menu as a nested state machine with chapter
 * selection, act selection and squad states. MainStoryState owns the visualizer and the
 * controller, and the sub-states borrow the visualizer from it between their entry and exit. The
 * two selection states load their page asynchronously and subscribe to events only after it has
 * been filled and shown. The chosen chapter and the squad parameters travel from one sub-state to
 * the next through the parent. Progress updates refresh the visible nodes and can send the player
 * from a finished chapter back to chapter selection.
 */
#include "game/operation/states/main_story_state.h"

#include "game/app/game_controller.h"
#include "game/backend/models/gameplay_models.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/records/act_data.h"
#include "game/foundation/coroutine_helper.h"
#include "game/foundation/events/game_event_keys.h"
#include "game/foundation/events/game_event_service.h"
#include "game/foundation/logging.h"
#include "game/foundation/navigation/save_navigation_data.h"
#include "game/foundation/shared_context.h"
#include "game/lobby/states/lobby_state.h"
#include "game/operation/gameplay_progression_manager.h"
#include "game/operation/visualizers/main_story_visualizer.h"
#include "game/operation/visualizers/operation_menu_visualizer.h"
#include "game/services/localization/localization_keys.h"
#include "game/squad/squad_menu_handler.h"
#include "game/story/storytelling_manager.h"
#include "game/ui/loading_visualizer.h"

namespace pellinor {
namespace {

constexpr std::string_view HEADER_TEXT = LocalizationKeys::MainMenu::Operation::Story::MAIN_STORY_HEADER;
constexpr std::string_view CHAPTER_NUMBER_TEXT =
    LocalizationKeys::MainMenu::Operation::Story::MAIN_STORY_CURRENT_CHAPTER_TEXT;
constexpr std::string_view CHAPTER_SELECTION_ROUTE = "MainStoryChapterSelectionState";
constexpr std::string_view ACT_SELECTION_ROUTE = "MainStoryActSelectionState";

namespace Keys = GameEventKeys::MainStory;

// The pointer form of any_cast yields null on a type mismatch instead of throwing, so both text
// types can be tried in turn. An empty any, or one holding another type, gives an empty string.
std::string TextOf(const std::any& value) {
    if (const auto* text = std::any_cast<std::string>(&value))
        return *text;
    if (const auto* text = std::any_cast<const char*>(&value))
        return *text;
    return {};
}

} // namespace

// States have to be added before InitializeStates, and the machine starts last. Because it starts
// inside the constructor, whatever the first state needs from the owner must exist before the
// controller is built.
MainStoryStateController::MainStoryStateController(MainStoryState& owner) : BaseStateControllerWithLoading(&owner) {
    const MainStoryStateParam param{this, this};
    AddState<MainStoryChapterSelectionState>(param);
    AddState<MainStoryActSelectionState>(param);
    AddState<MainStorySquadState>(param);
    InitializeStates();
    StartStateMachine(StoryStateTypeEnum::ChapterSelection);
}

MainStoryState::MainStoryState(const OperationMenuStateParam& param) : BaseOperationStoryState(param) {}

MainStoryState::~MainStoryState() = default;

void MainStoryState::Initialize() {
    BaseOperationStoryState::Initialize();
    AddTransitionTo(OperationMenuStateTypeEnum::Selection);
}

void MainStoryState::OnEnterState() {
    BaseOperationStoryState::OnEnterState();
    // The visualizer comes before the controller: the controller starts on chapter selection while
    // it is being constructed, and the sub-states take the visualizer from this state when they
    // are entered. In the opposite order they could pick up null.
    mainStoryVisualizer = MakeOwned<MainStoryVisualizer>();
    mainStoryVisualizer->Init();
    stateController = MakeOwned<MainStoryStateController>(*this);
}

void MainStoryState::OnExitState() {
    // Sub-states are torn down before the base exit, which clears the storytelling manager and the
    // squad parameters held here.
    Release();
    BaseOperationStoryState::OnExitState();
}

void MainStoryState::Dispose() {
    // Exit may already have released everything. Release nulls both members, so a second pass
    // finds nothing to tear down.
    Release();
    BaseOperationStoryState::Dispose();
}

// The machine goes first, so that its active state leaves while the page it uses is still there.
void MainStoryState::Release() {
    if (stateController)
        stateController->Dispose();
    stateController = nullptr;
    if (mainStoryVisualizer) {
        mainStoryVisualizer->UnloadMainStory();
        mainStoryVisualizer->Dispose();
    }
    mainStoryVisualizer = nullptr;
}

// Only the chapter selection route is answered at this level; for another name the coroutine ends
// without using the callback. The act selection route is handled one level down, by
// MainStoryChapterSelectionState.
Routine MainStoryState::GetNavigationProcess(std::string route, NavigationCallback callback) {
    if (route == CHAPTER_SELECTION_ROUTE)
        StateNavigationHelper::ChangeStateAndContinue(stateController.Get(), StoryStateTypeEnum::ChapterSelection,
                                                      callback);
    co_return;
}

REGISTER_OPERATION_MENU_STATE(MainStoryState);

BaseMainStoryState::BaseMainStoryState(const MainStoryStateParam& param)
    : BaseStoryState(param.EventHandler), stateController(param.StateController) {}

void BaseMainStoryState::OnEnterState() {
    BaseStoryState::OnEnterState();
    // The page is borrowed, not owned: the parent destroys it in Release, after the machine has
    // been disposed.
    if (const Ref<MainStoryState> parent = ParentState())
        mainStoryVisualizer = parent->GetMainStoryVisualizer().Get();
    gameEventServiceManager = SharedContext::Get<GameEventServiceManager>();
}

void BaseMainStoryState::OnExitState() {
    // Derived exits do their page cleanup and unsubscribing first and call this last, because from
    // here on the null checks would skip that work.
    mainStoryVisualizer = nullptr;
    gameEventServiceManager = nullptr;
    BaseStoryState::OnExitState();
}

void BaseMainStoryState::LogEnterState() {
    Log(fmt::format("MainStoryStateController: Entered {} state", Name()));
}

void BaseMainStoryState::LogExitState() {
    Log(fmt::format("MainStoryStateController: Exit {} state", Name()));
}

// Gives null outside entry and exit, when the service manager is not held, so callers test the
// result before raising events or adding listeners.
Ref<BaseGameEventServiceModule> BaseMainStoryState::TryGetEventModule() const {
    return gameEventServiceManager ? gameEventServiceManager->TryGetEventServiceModule(MAIN_STORY_EVENT_MODULE_ID)
                                   : nullptr;
}

void MainStoryChapterSelectionState::Initialize() {
    BaseMainStoryState::Initialize();
    AddTransitionTo(StoryStateTypeEnum::ActSelection);
}

// Entry only requests the page. The work goes on in OnPageLoaded, then in OnChapterNodesPopulated
// once the nodes exist, and only there are the buttons connected.
void MainStoryChapterSelectionState::OnEnterState() {
    BaseMainStoryState::OnEnterState();
    if (mainStoryVisualizer)
        mainStoryVisualizer->LoadMainStoryUI(Bind(this, &MainStoryChapterSelectionState::OnPageLoaded));
}

// A page that does not load takes the menu back to the hub.
void MainStoryChapterSelectionState::OnPageLoaded(bool isLoaded) {
    const Ref<MainStoryState> parent = ParentState();
    if (!isLoaded || !parent) {
        if (parent)
            parent->GoToOperationSelection();
        return;
    }
    PopulateChapterNodes(Bind(this, &MainStoryChapterSelectionState::OnChapterNodesPopulated));
}

void MainStoryChapterSelectionState::OnChapterNodesPopulated() {
    const Ref<MainStoryState> parent = ParentState();
    // Both are tested again because this runs as a callback: exit sets the visualizer to null, and
    // a late call must not touch the page.
    if (!parent || !mainStoryVisualizer)
        return;
    // Releases a navigation request that waits in GetNavigationProcess for this page.
    isLoadMainStorySelectionCompleted = true;
    mainStoryVisualizer->SetLatestChapter(storytellingManager ? storytellingManager->CacheMainStoryChapterId()
                                                              : std::string());
    mainStoryVisualizer->SetTitle(std::string(HEADER_TEXT));
    parent->HideOperationMenu();
    mainStoryVisualizer->ShowChapterSelection();
    // The module has to be fetched before Subscribe, which adds the tutorial listener through this
    // member and skips it while it is null.
    mainStoryEventModule = TryGetEventModule();
    if (mainStoryEventModule)
        mainStoryEventModule->RaiseEvent(Keys::CHAPTER_SELECTION_SHOWED);
    Subscribe();
}

void MainStoryChapterSelectionState::PopulateChapterNodes(Callback<> callback) {
    // The callback is handed on to the visualizer. If the visualizer or the data manager is
    // missing nothing happens at all, and the callback is not called either. A progression refresh
    // passes no callback, so it does not go through the page's opening steps again.
    if (mainStoryVisualizer && gameDataManager)
        mainStoryVisualizer->PopulateChapterNodes(
            gameDataManager->GetSortedStoryChapterDataByType(StoryTypeEnum::MainStory, false), std::move(callback));
}

void MainStoryChapterSelectionState::Subscribe() {
    BaseMainStoryState::Subscribe();
    if (userDataManager)
        userDataManager->UserData().GetPlayerGameProgression().EventPlayerProgressionUpdated.Add(
            this, [this](const GameProgressionTable&) { OnPlayerProgressionUpdated(); });
    if (mainStoryVisualizer) {
        mainStoryVisualizer->EventChapterSelected.Add(this, &MainStoryChapterSelectionState::OnChapterSelected);
        mainStoryVisualizer->EventBackButtonClicked.Add(this, &MainStoryChapterSelectionState::OnBackButtonClicked);
        mainStoryVisualizer->EventMainMenuButtonClicked.Add(this,
                                                            &MainStoryChapterSelectionState::OnMainMenuButtonClicked);
    }
    if (mainStoryEventModule)
        mainStoryEventModule->AddListener(Keys::TUTORIAL_FIRST_CHAPTER_CLICKED, this,
                                          &MainStoryChapterSelectionState::OnModuleFirstChapterClicked);
}

void MainStoryChapterSelectionState::Unsubscribe() {
    // The hasSubscribed flag guards only the base part. The removals below run whenever their
    // source is still held, including on an exit that comes before the page was ready and
    // Subscribe was reached.
    BaseMainStoryState::Unsubscribe();
    if (userDataManager)
        userDataManager->UserData().GetPlayerGameProgression().EventPlayerProgressionUpdated.Remove(this);
    if (mainStoryVisualizer) {
        mainStoryVisualizer->EventChapterSelected.Remove(this);
        mainStoryVisualizer->EventBackButtonClicked.Remove(this);
        mainStoryVisualizer->EventMainMenuButtonClicked.Remove(this);
    }
    if (mainStoryEventModule)
        mainStoryEventModule->RemoveListener(Keys::TUTORIAL_FIRST_CHAPTER_CLICKED, this);
}

// The event carries the chapter id as text. An argument of another type becomes an empty id, which
// leaves the previously chosen chapter in place, and act selection opens on that one.
void MainStoryChapterSelectionState::OnModuleFirstChapterClicked(const std::any& eventParam) {
    OpenActSelection(TextOf(eventParam));
}

void MainStoryChapterSelectionState::OpenActSelection(const std::string& chapterId) {
    // The chapter is stored before the state changes, since act selection asks the parent for it
    // when its own page has loaded.
    if (const Ref<MainStoryState> parent = ParentState())
        parent->SetSelectedChapter(chapterId, StoryType::Main);
    StateController().ChangeState(StoryStateTypeEnum::ActSelection);
}

void MainStoryChapterSelectionState::OnBackButtonClicked() {
    if (const Ref<MainStoryState> parent = ParentState())
        parent->GoToOperationSelection();
}

void MainStoryChapterSelectionState::OnMainMenuButtonClicked() {
    if (const Ref<MainStoryState> parent = ParentState())
        parent->GoToMainMenu();
}

// Only the nodes are rebuilt: the selection and the title stay as they are.
void MainStoryChapterSelectionState::OnPlayerProgressionUpdated() {
    if (!mainStoryVisualizer)
        return;
    mainStoryVisualizer->CleanupChapterNode();
    // Runs without a callback, so the page is not shown again and Subscribe is not called a second
    // time.
    PopulateChapterNodes();
}

Routine MainStoryChapterSelectionState::GetNavigationProcess(std::string route, NavigationCallback callback) {
    // A chapter named by the navigation is stored whatever the route is. For the route
    // "MainStoryActSelectionState" with a chapterID, the id goes to the parent first, and the
    // later change of state then opens that chapter's acts.
    const std::string chapterId = TryGetParamsFromNavigation();
    if (!chapterId.empty())
        if (const Ref<MainStoryState> parent = ParentState())
            parent->SetSelectedChapter(chapterId, StoryType::Main);
    if (route != ACT_SELECTION_ROUTE)
        co_return;
    // Navigation can arrive while the page is still loading. Waiting for the flag lets the chapter
    // page finish opening before the machine moves on to act selection.
    co_await WaitUntil([this] { return isLoadMainStorySelectionCompleted; });
    StateNavigationHelper::ChangeStateAndContinue(&StateController(), StoryStateTypeEnum::ActSelection, callback);
}

std::optional<SaveNavigationDataModel>
MainStoryChapterSelectionState::GetNavigationBackData(const std::string& targetStateName) {
    // The way back to this page needs only the state's name; neither a chapter nor an act is
    // recorded.
    return NavigationPathHelper::GetModelForMainStory(targetStateName, Name(), std::nullopt, std::nullopt);
}

void MainStoryChapterSelectionState::OnExitState() {
    // Cleared on exit so that navigation during the next visit waits for that visit's page instead
    // of passing on an old result.
    isLoadMainStorySelectionCompleted = false;
    Unsubscribe();
    if (mainStoryVisualizer)
        mainStoryVisualizer->CleanupChapterNode();
    // Dropped only after Unsubscribe, which needs it to remove the tutorial listener.
    mainStoryEventModule = nullptr;
    BaseMainStoryState::OnExitState();
}

void MainStoryChapterSelectionState::Dispose() {
    isLoadMainStorySelectionCompleted = false;
    Unsubscribe();
    BaseMainStoryState::Dispose();
}

void MainStoryActSelectionState::Initialize() {
    BaseMainStoryState::Initialize();
    AddTransitionTo(StoryStateTypeEnum::ChapterSelection);
    AddTransitionTo(StoryStateTypeEnum::Squad);
}

void MainStoryActSelectionState::OnEnterState() {
    BaseMainStoryState::OnEnterState();
    // The act id is copied at entry, because it is used only later, when the page has loaded.
    SetNavigationData();
    // Loading is shown before the page is requested; OnPageLoaded hides it again on success as
    // well as on failure.
    StateController().TryForceShowLoadingOnEnterState(true);
    if (mainStoryVisualizer)
        mainStoryVisualizer->LoadMainStoryUI(Bind(this, &MainStoryActSelectionState::OnPageLoaded));
}

void MainStoryActSelectionState::SetNavigationData() {
    // Cleared first, so an act id from an earlier navigation does not select an act on a visit
    // that names none.
    navigateActId.clear();
    if (const NavigationData data = GetNavigationAdditionalData())
        navigateActId = data->TryGetAdditionalDataValue<std::string>("actID").value_or("");
}

void MainStoryActSelectionState::OnPageLoaded(bool isLoaded) {
    const Ref<MainStoryState> parent = ParentState();
    if (!isLoaded || !parent) {
        // The failure path has to hide the loading screen itself, as it returns before the call at
        // the end of the method.
        StateController().HideLoading();
        if (parent)
            parent->GoToOperationSelection();
        return;
    }
    const std::string chapterId = parent->SelectedChapter();
    mainStoryVisualizer->PopulateActNodes(chapterId);
    SetActSelectionChapterNumber(chapterId);
    // An act named by the navigation wins over the storytelling manager's cached act; without
    // either the id is empty. With navigateActId "a2" and a cached "a5", the page is given "a2".
    mainStoryVisualizer->SetLatestAct(!navigateActId.empty() ? navigateActId
                                      : storytellingManager  ? storytellingManager->CacheMainStoryActId()
                                                             : std::string());
    mainStoryVisualizer->ShowActSelection();
    mainStoryEventModule = TryGetEventModule();
    if (mainStoryEventModule)
        mainStoryEventModule->RaiseEvent(Keys::ACT_SELECTION_SHOWED);
    isLoadCompleted = true;
    Subscribe();
    StateController().HideLoading();
}

// The number goes into the title and the area's header; the chapter's name under it.
void MainStoryActSelectionState::SetActSelectionChapterNumber(const std::string& chapterId) {
    // A chapter numbered 3 yields "3" both in the area's header and as the title's parameter. An
    // id without data is logged and leaves the name empty, but does not stop the page from
    // opening.
    const Shared<StoryModeChapterData> chapter =
        gameDataManager ? gameDataManager->TryGetStoryChapterDataByID(chapterId) : nullptr;
    if (!chapter)
        LogError(fmt::format("MainStoryActSelectionState | TryGetStoryChapterDataByID: GameData doesn't contain story "
                             "chapter data id:{}",
                             chapterId));
    mainStoryVisualizer->SetActSelectionChapterName(chapter ? chapter->LocalizationName : std::string());
    // A chapter without a number, such as the prologue that the story lesson opens, is not called "Chapter" with
    // nothing after it: the page keeps the main story's title and its name stands alone.
    if (chapter && !chapter->ChapterNumber) {
        mainStoryVisualizer->SetActSelectionChapterNumber({}, {});
        mainStoryVisualizer->SetTitle(std::string(HEADER_TEXT));
        return;
    }
    const std::string number =
        chapter && chapter->ChapterNumber ? std::to_string(*chapter->ChapterNumber) : std::string();
    mainStoryVisualizer->SetActSelectionChapterNumber(std::string(CHAPTER_NUMBER_TEXT), number);
    mainStoryVisualizer->SetTitle(std::string(CHAPTER_NUMBER_TEXT), {number});
}

void MainStoryActSelectionState::Subscribe() {
    BaseMainStoryState::Subscribe();
    if (mainStoryVisualizer) {
        mainStoryVisualizer->EventActEnterButtonClicked.Add(this, &MainStoryActSelectionState::OnActEnterButtonClicked);
        mainStoryVisualizer->EventBackButtonClicked.Add(this,
                                                        &MainStoryActSelectionState::OnActSelectionBackButtonClicked);
        mainStoryVisualizer->EventMainMenuButtonClicked.Add(
            this, &MainStoryActSelectionState::OnHeaderBarMainMenuButtonClicked);
    }
    // The storytelling manager, not the page, asks for the squad screen; this connection is what
    // leads from a started act to the Squad state.
    if (storytellingManager)
        storytellingManager->EventOpenStorySquad.Add(this, &MainStoryActSelectionState::OnOpenStorySquad);
    if (userDataManager)
        userDataManager->UserData().GetPlayerGameProgression().EventPlayerProgressionUpdated.Add(
            this, [this](const GameProgressionTable&) { OnPlayerProgressionUpdatedOnActSelection(); });
    if (mainStoryEventModule)
        mainStoryEventModule->AddListener(Keys::TUTORIAL_ACT_CLICKED, this,
                                          &MainStoryActSelectionState::OnModuleActClicked);
}

void MainStoryActSelectionState::Unsubscribe() {
    BaseMainStoryState::Unsubscribe();
    if (mainStoryVisualizer) {
        mainStoryVisualizer->EventActEnterButtonClicked.Remove(this);
        mainStoryVisualizer->EventBackButtonClicked.Remove(this);
        mainStoryVisualizer->EventMainMenuButtonClicked.Remove(this);
    }
    if (storytellingManager)
        storytellingManager->EventOpenStorySquad.Remove(this);
    if (userDataManager)
        userDataManager->UserData().GetPlayerGameProgression().EventPlayerProgressionUpdated.Remove(this);
    if (mainStoryEventModule)
        mainStoryEventModule->RemoveListener(Keys::TUTORIAL_ACT_CLICKED, this);
}

void MainStoryActSelectionState::OnActEnterButtonClicked(std::string actId) {
    // Clicks are ignored while an act is running, so a second click cannot start another act on
    // top of it.
    if (!storytellingManager || storytellingManager->IsPlayingStory())
        return;
    storytellingManager->StartStoryAct(actId, StoryType::Main, false);
    // An act without a recorded play is remembered as entered.
    // OnPlayerProgressionUpdatedOnActSelection compares this mark with the cached act and the
    // chapter's last act to decide whether the player stays on the page.
    if (userDataManager &&
        !userDataManager->UserData().GetPlayerGameProgression().HasPlayed(GameProgressionEnum::Story, actId, 0))
        storytellingManager->SaveUnclearActEnteredPlayerPref(actId);
}

void MainStoryActSelectionState::OnModuleActClicked(const std::any& eventParam) {
    if (storytellingManager && !storytellingManager->IsPlayingStory())
        OnActEnterButtonClicked(TextOf(eventParam));
}

void MainStoryActSelectionState::OnActSelectionBackButtonClicked() {
    // Back is ignored during a running act, as is the main-menu button, so the menu does not
    // change states underneath the story.
    if (storytellingManager && storytellingManager->IsPlayingStory())
        return;
    GoToChapterSelection();
}

// Used by the back button and by the end of a chapter. The running-act test sits in the button
// handler, so the progression handler gets here without it.
void MainStoryActSelectionState::GoToChapterSelection() {
    if (mainStoryVisualizer)
        mainStoryVisualizer->CleanupActNodes();
    if (const Ref<MainStoryState> parent = ParentState())
        parent->SetSelectedChapter({}, StoryType::Main);
    StateController().ChangeState(StoryStateTypeEnum::ChapterSelection);
}

void MainStoryActSelectionState::OnHeaderBarMainMenuButtonClicked() {
    if (storytellingManager && storytellingManager->IsPlayingStory())
        return;
    if (const Ref<MainStoryState> parent = ParentState())
        parent->GoToMainMenu();
}

void MainStoryActSelectionState::OnOpenStorySquad(const SquadMenuHandlerParams& param) {
    // The parameters are kept by the parent because they must outlive this sub-state's exit; the
    // parent drops them when it is itself left or disposed.
    if (const Ref<MainStoryState> parent = ParentState())
        parent->SetSquadParam(param);
    if (mainStoryVisualizer)
        mainStoryVisualizer->HideActSelection();
    StateController().ChangeState(StoryStateTypeEnum::Squad);
}

// Takes the chapter's acts in order and looks at the last one. With acts a1, a2, a3 and a3
// unplayed, a mark on a2 that equals the cached act is deleted and the page stays, with its latest
// act set anew. With a3 played and marked, the mark and the cached chapter are cleared and chapter
// selection opens.
void MainStoryActSelectionState::OnPlayerProgressionUpdatedOnActSelection() {
    const Ref<MainStoryState> parent = ParentState();
    if (!parent || !mainStoryVisualizer || !gameDataManager || !storytellingManager)
        return;
    const std::string chapterId = parent->SelectedChapter();
    mainStoryVisualizer->UpdateActNodes(chapterId);
    const Rows<StoryModeActData> acts = gameDataManager->GetSortedStoryActDataByChapterID(chapterId);
    // An empty list has to be caught before back() is called, which is undefined on an empty
    // container.
    if (acts.empty()) {
        LogError(fmt::format(
            "MainStoryStateController|OnPlayerProgressionUpdatedOnActSelection: There's no act data for chapter Id {}",
            chapterId));
        return;
    }
    const std::string& lastActId = acts.back()->ID;
    const std::string enteredAct = storytellingManager->GetCurrentChapterUnclearActEnteredFromPlayerPref();
    const bool isLastPlayed = userDataManager && userDataManager->UserData().GetPlayerGameProgression().HasPlayed(
                                                     GameProgressionEnum::Story, lastActId, 0);
    if (!isLastPlayed && enteredAct == storytellingManager->CacheMainStoryActId()) {
        storytellingManager->DeleteCurrentChapterUnclearActEnteredFromPlayerPref();
    } else if (enteredAct == lastActId) {
        storytellingManager->DeleteCurrentChapterUnclearActEnteredFromPlayerPref();
        storytellingManager->CleanupCacheMainStoryChapter();
        GoToChapterSelection();
        // The state has just been changed and the cache cleaned, so the latest act must not be set
        // below.
        return;
    }
    mainStoryVisualizer->SetLatestAct(storytellingManager->CacheMainStoryActId());
}

std::optional<SaveNavigationDataModel>
MainStoryActSelectionState::GetNavigationBackData(const std::string& targetStateName) {
    const Ref<MainStoryState> parent = ParentState();
    // Records the chapter so that the way back reopens the same act list; the act stays unset.
    // Without a parent the chapter is left out too.
    return NavigationPathHelper::GetModelForMainStory(
        targetStateName, Name(), parent ? std::optional(parent->SelectedChapter()) : std::nullopt, std::nullopt);
}

void MainStoryActSelectionState::OnExitState() {
    isLoadCompleted = false;
    // Listeners and nodes go first, while the visualizer and the managers are still held; the base
    // exit then sets them to null.
    Unsubscribe();
    if (mainStoryVisualizer)
        mainStoryVisualizer->CleanupActNodes();
    mainStoryEventModule = nullptr;
    BaseMainStoryState::OnExitState();
}

void MainStoryActSelectionState::Dispose() {
    isLoadCompleted = false;
    // Disposal can come without a preceding exit, so the listeners are removed here too. After a
    // normal exit the members are already null and the removals are skipped.
    Unsubscribe();
    BaseMainStoryState::Dispose();
}

} // namespace pellinor
