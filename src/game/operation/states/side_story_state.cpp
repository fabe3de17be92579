/*
 * Runs the side story part of the operations menu: a chapter page, the act list of a chosen
 * chapter and a squad step, driven by a nested state machine. SideStoryState owns both the page
 * visualizer and the machine, and its sub-states borrow the visualizer between their enter and
 * exit. The selected chapter and the squad parameters live in the parent, so a sub-state must
 * store them there before it changes state. Loading runs in routines behind a loading screen, and
 * a page that fails to load sends the menu back to the hub. Story progress updates rebuild the
 * chapters, or refresh the act list and may close it.
 */
#include "game/operation/states/side_story_state.h"

#include "game/data/game_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/records/act_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/navigation/save_navigation_data.h"
#include "game/foundation/shared_context.h"
#include "game/operation/gameplay_progression_manager.h"
#include "game/operation/visualizers/side_story_visualizer.h"
#include "game/services/localization/localization_keys.h"
#include "game/squad/squad_menu_handler.h"
#include "game/story/storytelling_manager.h"
#include "game/ui/loading_visualizer.h"

namespace pellinor {
namespace {

constexpr std::string_view HEADER_TEXT = LocalizationKeys::MainMenu::Operation::Story::SIDE_STORY_HEADER;
// Routes are compared as whole strings, so these must match the names that a navigation path
// carries, letter for letter.
constexpr std::string_view CHAPTER_SELECTION_ROUTE = "SideStoryChapterSelectionState";
constexpr std::string_view ACT_SELECTION_ROUTE = "SideStoryActSelectionState";

} // namespace

// The states are added first, then initialized, and the machine starts last, since its first state
// has to be registered by then. The param passes this controller twice, once as the event handler
// and once as the controller that the states use to switch.
SideStoryStateController::SideStoryStateController(SideStoryState& owner) : BaseStateControllerWithLoading(&owner) {
    const SideStoryStateParam param{this, this};
    AddState<SideStoryChapterSelectionState>(param);
    AddState<SideStoryActSelectionState>(param);
    AddState<SideStorySquadState>(param);
    InitializeStates();
    InitStateMachine();
}

// The chapter page is the entry even when a navigation aims at an act list:
// SideStoryChapterSelectionState::GetNavigationProcess waits for this page to load and then moves
// on.
void SideStoryStateController::InitStateMachine() {
    StartStateMachine(StoryStateTypeEnum::ChapterSelection);
}

SideStoryState::SideStoryState(const OperationMenuStateParam& param) : BaseOperationStoryState(param) {}

SideStoryState::~SideStoryState() = default;

void SideStoryState::Initialize() {
    BaseOperationStoryState::Initialize();
    AddTransitionTo(OperationMenuStateTypeEnum::Selection);
}

void SideStoryState::OnEnterState() {
    BaseOperationStoryState::OnEnterState();
    // The visualizer has to exist before the controller is built, because building the controller
    // starts the machine and each sub-state fetches the visualizer from this parent as it enters.
    sideStoryVisualizer = MakeOwned<SideStoryVisualizer>();
    sideStoryVisualizer->Init();
    stateController = MakeOwned<SideStoryStateController>(*this);
}

// The machine goes first, so that its active state leaves while the page it uses is still there.
void SideStoryState::OnExitState() {
    if (stateController)
        stateController->Dispose();
    stateController = nullptr;
    if (sideStoryVisualizer) {
        // The loaded page is released while its visualizer is still alive; after Dispose and the
        // reset below there is nothing left to call it on.
        sideStoryVisualizer->UnloadSideStory();
        sideStoryVisualizer->Dispose();
    }
    sideStoryVisualizer = nullptr;
    BaseOperationStoryState::OnExitState();
}

void SideStoryState::Dispose() {
    if (sideStoryVisualizer)
        sideStoryVisualizer->Dispose();
    sideStoryVisualizer = nullptr;
    if (stateController)
        stateController->Dispose();
    stateController = nullptr;
    BaseOperationStoryState::Dispose();
}

// Handles the chapter route alone, and only between enter and exit, when the controller exists.
// Any other route finishes here without the callback being used.
Routine SideStoryState::GetNavigationProcess(std::string route, NavigationCallback callback) {
    if (route == CHAPTER_SELECTION_ROUTE && stateController)
        StateNavigationHelper::ChangeStateAndContinue(stateController.Get(), StoryStateTypeEnum::ChapterSelection,
                                                      callback);
    co_return;
}

REGISTER_OPERATION_MENU_STATE(SideStoryState);

BaseSideStoryState::BaseSideStoryState(const SideStoryStateParam& param)
    : BaseStoryState(param.EventHandler), stateController(param.SideStoryStateController) {}

// Borrows the visualizer that SideStoryState owns. Derived states call this before they subscribe
// or show anything; with no parent the pointer stays null, which is why the handlers test it.
void BaseSideStoryState::OnEnterState() {
    BaseStoryState::OnEnterState();
    if (const Ref<SideStoryState> parent = ParentState())
        sideStoryVisualizer = parent->GetSideStoryVisualizer().Get();
}

// Derived exits do their own cleanup before calling this, since the visualizer can't be reached
// from here on.
void BaseSideStoryState::OnExitState() {
    sideStoryVisualizer = nullptr;
    BaseStoryState::OnExitState();
}

void BaseSideStoryState::LogEnterState() {
    Log(fmt::format("SideStoryStateController: Entered {} state", Name()));
}

void BaseSideStoryState::LogExitState() {
    Log(fmt::format("SideStoryStateController: Exit {} state", Name()));
}

void BaseSideStoryState::PopulateHeaderBar() {
    if (sideStoryVisualizer)
        sideStoryVisualizer->SetTitle(std::string(HEADER_TEXT));
}

void SideStoryChapterSelectionState::Initialize() {
    BaseSideStoryState::Initialize();
    // The act list is the one way on from here; the squad step is reached from the act list.
    AddTransitionTo(StoryStateTypeEnum::ActSelection);
}

void SideStoryChapterSelectionState::OnEnterState() {
    BaseSideStoryState::OnEnterState();
    loadingVisualizer = MakeOwned<LoadingVisualizer>();
    loadingVisualizer->Init();
    // Needs the visualizer fetched by the base's enter above; without it the page's buttons would
    // stay unconnected.
    Subscribe();
    // Marks that there is a load to undo. StopCoroutines does nothing while this is false, so it
    // has to be set before the routine starts.
    hasLoadRoutine = true;
    loadSideStoryChapterSelectionCoroutine.Restart(LoadSideStoryChapterSelection());
}

// Without the data manager the result is an empty list, and the page is then populated with no
// chapters.
Rows<StoryModeChapterData> SideStoryChapterSelectionState::SideChapters() const {
    return gameDataManager ? gameDataManager->GetSortedStoryChapterDataByType(StoryTypeEnum::SideStory, false)
                           : Rows<StoryModeChapterData>();
}

// The whole load sits behind the loading screen. A page that does not load takes the menu back to the hub.
Routine SideStoryChapterSelectionState::LoadSideStoryChapterSelection() {
    if (loadingVisualizer)
        loadingVisualizer->EnableLoadingTransitionScreen();
    if (sideStoryVisualizer)
        co_await sideStoryVisualizer->LoadSideStoryUI();
    // Tested again after the await, because loading can end without a loaded page. This branch has
    // to lower the loading screen itself, as the routine ends before the normal call at its end.
    if (!sideStoryVisualizer || !sideStoryVisualizer->IsLoaded()) {
        if (loadingVisualizer)
            loadingVisualizer->DisableLoadingTransitionScreen();
        if (const Ref<SideStoryState> parent = ParentState())
            parent->GoToOperationSelection();
        co_return;
    }
    co_await PopulateUIChapterNodes();
    // Releases a navigation waiting in GetNavigationProcess. It is set after the nodes are
    // populated, so the switch to the act list can't cut into their building.
    isLoadSideStorySelectionCompleted = true;
    PopulateHeaderBar();
    // The operations menu stays up until this page is ready and is swapped for it while the
    // loading screen still covers both.
    if (const Ref<SideStoryState> parent = ParentState())
        parent->HideOperationMenu();
    if (sideStoryVisualizer)
        sideStoryVisualizer->ShowChapterSelection();
    if (loadingVisualizer)
        loadingVisualizer->DisableLoadingTransitionScreen();
}

// Shared by two callers: the first load awaits it, and a progression update runs it alone in its
// own routine slot.
Routine SideStoryChapterSelectionState::PopulateUIChapterNodes() {
    if (sideStoryVisualizer)
        co_await sideStoryVisualizer->PopulateChapterNodes(SideChapters());
}

// The progression listener is added before the visualizer test, so it is connected even when there
// is no page. All listeners are keyed by this, which is how Unsubscribe finds them again.
void SideStoryChapterSelectionState::Subscribe() {
    BaseSideStoryState::Subscribe();
    if (userDataManager)
        userDataManager->UserData().GetPlayerGameProgression().EventPlayerProgressionUpdated.Add(
            this, [this](const GameProgressionTable&) { OnPlayerProgressionUpdated(); });
    if (!sideStoryVisualizer)
        return;
    SideStoryVisualizer& view = *sideStoryVisualizer;
    view.EventChapterSelected.Add(this, &SideStoryChapterSelectionState::OnChapterSelected);
    view.EventSideStoryChapterPrevButtonClicked.Add(
        this, &SideStoryChapterSelectionState::OnSideStoryChapterPrevButtonClicked);
    view.EventSideStoryChapterNextButtonClicked.Add(
        this, &SideStoryChapterSelectionState::OnSideStoryChapterNextButtonClicked);
    view.EventBackButtonClicked.Add(this, &SideStoryChapterSelectionState::OnChapterSelectionBackButtonClicked);
    view.EventMainMenuButtonClicked.Add(this, &SideStoryChapterSelectionState::OnHeaderBarMainMenuButtonClicked);
}

// Called on exit and again on dispose. After an exit the borrowed visualizer is null, so the
// second call skips the page's events.
void SideStoryChapterSelectionState::Unsubscribe() {
    BaseSideStoryState::Unsubscribe();
    if (userDataManager)
        userDataManager->UserData().GetPlayerGameProgression().EventPlayerProgressionUpdated.Remove(this);
    if (!sideStoryVisualizer)
        return;
    SideStoryVisualizer& view = *sideStoryVisualizer;
    view.EventChapterSelected.Remove(this);
    view.EventSideStoryChapterPrevButtonClicked.Remove(this);
    view.EventSideStoryChapterNextButtonClicked.Remove(this);
    view.EventBackButtonClicked.Remove(this);
    view.EventMainMenuButtonClicked.Remove(this);
}

// The chapter must be stored before the switch: SideStoryActSelectionState reads it from the
// parent as it enters, both to test for a finished chapter and to choose which acts to load.
void SideStoryChapterSelectionState::OpenActSelection(const std::string& chapterId) {
    if (const Ref<SideStoryState> parent = ParentState())
        parent->SetSelectedChapter(chapterId, StoryType::Side);
    StateController().ChangeState(StoryStateTypeEnum::ActSelection);
}

void SideStoryChapterSelectionState::OnSideStoryChapterPrevButtonClicked() {
    if (sideStoryVisualizer)
        (void)sideStoryVisualizer->TrySetPreviousChapterGroupIndex();
}

void SideStoryChapterSelectionState::OnSideStoryChapterNextButtonClicked() {
    if (sideStoryVisualizer)
        (void)sideStoryVisualizer->TrySetNextChapterGroupIndex();
}

// Chapters are the top page of side stories, so Back leaves the whole side story menu rather than
// changing a sub-state.
void SideStoryChapterSelectionState::OnChapterSelectionBackButtonClicked() {
    if (const Ref<SideStoryState> parent = ParentState())
        parent->GoToOperationSelection();
}

void SideStoryChapterSelectionState::OnHeaderBarMainMenuButtonClicked() {
    if (const Ref<SideStoryState> parent = ParentState())
        parent->GoToMainMenu();
}

// The nodes and groups are built again without the loading screen; the title and the areas stay as they are.
void SideStoryChapterSelectionState::OnPlayerProgressionUpdated() {
    if (!sideStoryVisualizer)
        return;
    sideStoryVisualizer->CleanupChapterNode();
    sideStoryVisualizer->CleanupChapterNodeGroups();
    populateUIChapterNodesCoroutine.Restart(PopulateUIChapterNodes());
}

// A chapter id in the navigation parameters is stored even if the route ends at this page; an
// empty one keeps the earlier selection. For the act route the chapter is thus in place before the
// switch, and the act list opens on it.
Routine SideStoryChapterSelectionState::GetNavigationProcess(std::string route, NavigationCallback callback) {
    const std::string chapterId = TryGetParamsFromNavigation();
    if (!chapterId.empty())
        if (const Ref<SideStoryState> parent = ParentState())
            parent->SetSelectedChapter(chapterId, StoryType::Side);
    if (route != ACT_SELECTION_ROUTE)
        co_return;
    // Switching earlier would leave this state in the middle of its load. The flag is cleared on
    // exit, so each visit waits for its own load.
    co_await WaitUntil([this] { return isLoadSideStorySelectionCompleted; });
    StateNavigationHelper::ChangeStateAndContinue(&StateController(), StoryStateTypeEnum::ActSelection, callback);
}

std::optional<SaveNavigationDataModel>
SideStoryChapterSelectionState::GetNavigationBackData(const std::string& targetStateName) {
    const Ref<SideStoryState> parent = ParentState();
    // An absent chapter means there is no parent. With a parent, its selected chapter is passed on
    // as it stands, even if it is empty.
    return NavigationPathHelper::GetModelForSideStory(
        targetStateName, Name(), parent ? std::optional(parent->SelectedChapter()) : std::nullopt, std::nullopt);
}

void SideStoryChapterSelectionState::StopCoroutines() {
    if (!hasLoadRoutine)
        return;
    hasLoadRoutine = false;
    // A routine stopped halfway never reaches its own call that lowers the loading screen, so it
    // is lowered here. This has to happen before OnExitState disposes the loading visualizer.
    if (loadingVisualizer)
        loadingVisualizer->DisableLoadingTransitionScreen();
    loadSideStoryChapterSelectionCoroutine.Stop();
    populateUIChapterNodesCoroutine.Stop();
}

// The order matters in two places: the page is cleaned while the borrowed visualizer is still set,
// which ends with the base's exit, and StopCoroutines runs while the loading visualizer still
// exists.
void SideStoryChapterSelectionState::OnExitState() {
    isLoadSideStorySelectionCompleted = false;
    Unsubscribe();
    if (sideStoryVisualizer) {
        sideStoryVisualizer->CleanupChapterNode();
        sideStoryVisualizer->CleanupChapterNodeGroups();
        sideStoryVisualizer->HideChapterSelection();
    }
    StopCoroutines();
    if (loadingVisualizer)
        loadingVisualizer->Dispose();
    loadingVisualizer = nullptr;
    BaseSideStoryState::OnExitState();
}

void SideStoryChapterSelectionState::Dispose() {
    isLoadSideStorySelectionCompleted = false;
    Unsubscribe();
    BaseSideStoryState::Dispose();
}

void SideStoryActSelectionState::Initialize() {
    BaseSideStoryState::Initialize();
    AddTransitionTo(StoryStateTypeEnum::ChapterSelection);
    // The squad step can only be entered from this state, by way of OnOpenStorySquad.
    AddTransitionTo(StoryStateTypeEnum::Squad);
}

void SideStoryActSelectionState::OnEnterState() {
    BaseSideStoryState::OnEnterState();
    // True only when the storytelling manager exists, so the branch uses it unchecked. The record
    // must be deleted here: the last act stays marked as played, so a record left behind would
    // turn the player away each time they opened this chapter. The early return also skips
    // Subscribe and the loading screen, so neither has to be undone.
    if (IsEnteredLastActCleared()) {
        // The battle's end was answered while the lobby came back, before this list listened: the chapter that it
        // finished takes the menu back to the chapters, as the update would have.
        storytellingManager->DeleteCurrentChapterUnclearActEnteredFromPlayerPref();
        if (const Ref<SideStoryState> parent = ParentState())
            parent->SetSelectedChapter({}, StoryType::Side);
        StateController().ChangeState(StoryStateTypeEnum::ChapterSelection);
        return;
    }
    // The loading screen raised here comes down in OnActNodesPopulated, or in LoadSideStoryUI when
    // the page does not load. A new way out of that routine has to hide it too.
    StateController().TryForceShowLoadingOnEnterState(true);
    Subscribe();
    if (sideStoryVisualizer)
        sideStoryVisualizer->ShowActSelection();
    PopulateHeaderBar();
    const Ref<SideStoryState> parent = ParentState();
    const std::string chapterId = parent ? parent->SelectedChapter() : std::string();
    // Both routines take the chapter id by value, so each keeps its own copy while suspended,
    // whatever happens to the parent's selection or to this local string.
    loadSideStoryUICoroutine.Restart(LoadSideStoryUI(chapterId));
    populateActSelectionCharacterNodeCoroutine.Restart(PopulateActSelectionCharacterNode(chapterId));
}

// A page that does not load takes the menu back to the hub.
Routine SideStoryActSelectionState::LoadSideStoryUI(std::string chapterId) {
    if (sideStoryVisualizer)
        co_await sideStoryVisualizer->LoadSideStoryUI();
    if (!sideStoryVisualizer || !sideStoryVisualizer->IsLoaded()) {
        StateController().HideLoading();
        if (const Ref<SideStoryState> parent = ParentState())
            parent->GoToOperationSelection();
        co_return;
    }
    // Read after the page has loaded, so the list reflects the data at that moment. Without a data
    // manager it is empty.
    const Rows<StoryModeActData> acts =
        gameDataManager ? gameDataManager->GetSortedStoryActDataByChapterID(chapterId) : Rows<StoryModeActData>();
    co_await sideStoryVisualizer->PopulateActNodes(acts, Bind(this, &SideStoryActSelectionState::OnActNodesPopulated));
}

// Runs when the visualizer reports that the act nodes are built. The latest act is set here and
// not before the await, because it refers to those nodes.
void SideStoryActSelectionState::OnActNodesPopulated() {
    if (sideStoryVisualizer && storytellingManager)
        sideStoryVisualizer->SetLatestAct(storytellingManager->CacheSideStoryActId());
    isLoadCompleted = true;
    StateController().HideLoading();
}

Routine SideStoryActSelectionState::PopulateActSelectionCharacterNode(std::string chapterId) {
    const Shared<StoryModeChapterData> chapter =
        gameDataManager ? gameDataManager->TryGetStoryChapterDataByID(chapterId) : nullptr;
    // An unknown or empty chapter id is logged and leaves out the chapter name and its characters;
    // the act list is loaded by the other routine and is not affected.
    if (!chapter) {
        LogError(fmt::format("Chapter id:{} data not found", chapterId));
        co_return;
    }
    if (sideStoryVisualizer && sideStoryVisualizer->IsLoaded()) {
        sideStoryVisualizer->SetActSelectionChapterName(chapter->LocalizationName);
        co_await sideStoryVisualizer->PopulateActSelectionRelateCharacters(chapter->RelatedCharacters);
    }
}

void SideStoryActSelectionState::Subscribe() {
    BaseSideStoryState::Subscribe();
    if (sideStoryVisualizer) {
        SideStoryVisualizer& view = *sideStoryVisualizer;
        view.EventActEnterButtonClicked.Add(this, &SideStoryActSelectionState::OnActEnterButtonClicked);
        view.EventBackButtonClicked.Add(this, &SideStoryActSelectionState::OnActSelectionBackButtonClicked);
        view.EventMainMenuButtonClicked.Add(this, &SideStoryActSelectionState::OnHeaderBarMainMenuButtonClicked);
    }
    // The squad step is opened by the storytelling manager and not by the button: the click starts
    // the act, and the switch follows when the manager raises this event.
    if (storytellingManager)
        storytellingManager->EventOpenStorySquad.Add(this, &SideStoryActSelectionState::OnOpenStorySquad);
    if (userDataManager)
        userDataManager->UserData().GetPlayerGameProgression().EventPlayerProgressionUpdated.Add(
            this, [this](const GameProgressionTable&) { OnPlayerProgressionUpdated(); });
}

void SideStoryActSelectionState::Unsubscribe() {
    BaseSideStoryState::Unsubscribe();
    if (sideStoryVisualizer) {
        sideStoryVisualizer->EventActEnterButtonClicked.Remove(this);
        sideStoryVisualizer->EventBackButtonClicked.Remove(this);
        sideStoryVisualizer->EventMainMenuButtonClicked.Remove(this);
    }
    if (storytellingManager)
        storytellingManager->EventOpenStorySquad.Remove(this);
    if (userDataManager)
        userDataManager->UserData().GetPlayerGameProgression().EventPlayerProgressionUpdated.Remove(this);
}

// A click while a story plays is ignored, so a double tap can't start an act twice. The act is
// recorded as entered only if it has not been played yet; this is what later tells a first clear
// from a replay, which writes no record and so does not close the chapter.
void SideStoryActSelectionState::OnActEnterButtonClicked(std::string actId) {
    if (!storytellingManager || storytellingManager->IsPlayingStory())
        return;
    storytellingManager->StartStoryAct(actId, StoryType::Side, false);
    if (userDataManager &&
        !userDataManager->UserData().GetPlayerGameProgression().HasPlayed(GameProgressionEnum::Story, actId, 0))
        storytellingManager->SaveUnclearActEnteredPlayerPref(actId);
}

// Back is ignored while a story plays. Otherwise the selection is emptied before the switch, so
// the chapter page does not start with the old chapter still chosen.
void SideStoryActSelectionState::OnActSelectionBackButtonClicked() {
    if (storytellingManager && storytellingManager->IsPlayingStory())
        return;
    if (const Ref<SideStoryState> parent = ParentState())
        parent->SetSelectedChapter({}, StoryType::Side);
    StateController().ChangeState(StoryStateTypeEnum::ChapterSelection);
}

void SideStoryActSelectionState::OnHeaderBarMainMenuButtonClicked() {
    if (storytellingManager && storytellingManager->IsPlayingStory())
        return;
    if (const Ref<SideStoryState> parent = ParentState())
        parent->GoToMainMenu();
}

// The parameters are stored in the parent before the switch, since the state that follows can only
// get them from there.
void SideStoryActSelectionState::OnOpenStorySquad(const SquadMenuHandlerParams& param) {
    if (sideStoryVisualizer)
        sideStoryVisualizer->HideActSelection();
    if (const Ref<SideStoryState> parent = ParentState())
        parent->SetSquadParam(param);
    StateController().ChangeState(StoryStateTypeEnum::Squad);
}

// Both tests are needed. With acts A1, A2 and A3, a record of A3 with A3 played means the chapter
// has just been finished. A record of A3 without a clear means the player left the battle or lost,
// and a record of A2 means the chapter goes on; both keep the list open. A missing manager or an
// empty chapter gives false.
bool SideStoryActSelectionState::IsEnteredLastActCleared() const {
    const Ref<SideStoryState> parent = ParentState();
    if (!parent || !gameDataManager || !storytellingManager || !userDataManager)
        return false;
    const Rows<StoryModeActData> acts = gameDataManager->GetSortedStoryActDataByChapterID(parent->SelectedChapter());
    if (acts.empty())
        return false;
    // The rows come sorted, so the last one closes the chapter. The reference points into the act
    // held by acts and is valid as long as that list is.
    const std::string& lastActId = acts.back()->ID;
    return storytellingManager->GetCurrentChapterUnclearActEnteredFromPlayerPref() == lastActId &&
           userDataManager->UserData().GetPlayerGameProgression().HasPlayed(GameProgressionEnum::Story, lastActId, 0);
}

// After the first clear of an act, the record of the entered act goes and the list is refreshed so that the next act
// opens; the last act of the chapter leads back to the chapter list.
void SideStoryActSelectionState::OnPlayerProgressionUpdated() {
    const Ref<SideStoryState> parent = ParentState();
    if (!parent || !sideStoryVisualizer || !gameDataManager || !storytellingManager)
        return;
    // Taken as a copy, so the text stays the same even when the parent's selection is emptied
    // further down.
    const std::string chapterId = parent->SelectedChapter();
    const Rows<StoryModeActData> acts = gameDataManager->GetSortedStoryActDataByChapterID(chapterId);
    if (acts.empty()) {
        LogError(fmt::format(
            "SideStoryStateController|OnPlayerProgressionUpdated: There's no act data for chapter Id {}", chapterId));
        return;
    }
    const std::string& lastActId = acts.back()->ID;
    const std::string enteredAct = storytellingManager->GetCurrentChapterUnclearActEnteredFromPlayerPref();
    // Without user data the last act counts as not played.
    const bool isLastPlayed = userDataManager && userDataManager->UserData().GetPlayerGameProgression().HasPlayed(
                                                     GameProgressionEnum::Story, lastActId, 0);
    // With acts A1 to A3, clearing A1 for the first time finds A3 unplayed and, if the cached act
    // is A1, deletes the record and goes on to the refresh. Clearing A3 makes isLastPlayed true,
    // so the second branch compares the record with A3, deletes it and leaves for the chapters.
    // Replaying A1 later, with no record, matches neither branch and only refreshes the list.
    if (!isLastPlayed && enteredAct == storytellingManager->CacheSideStoryActId()) {
        storytellingManager->DeleteCurrentChapterUnclearActEnteredFromPlayerPref();
    } else if (enteredAct == lastActId) {
        storytellingManager->DeleteCurrentChapterUnclearActEnteredFromPlayerPref();
        parent->SetSelectedChapter({}, StoryType::Side);
        StateController().ChangeState(StoryStateTypeEnum::ChapterSelection);
        // Leaves before the refresh below, which is meant for a list that stays open.
        return;
    }
    // The nodes are updated in place, with no loading screen, and the latest act is set after them
    // as in OnActNodesPopulated.
    sideStoryVisualizer->UpdateActNodes(chapterId);
    sideStoryVisualizer->SetLatestAct(storytellingManager->CacheSideStoryActId());
}

std::optional<SaveNavigationDataModel>
SideStoryActSelectionState::GetNavigationBackData(const std::string& targetStateName) {
    const Ref<SideStoryState> parent = ParentState();
    return NavigationPathHelper::GetModelForSideStory(
        targetStateName, Name(), parent ? std::optional(parent->SelectedChapter()) : std::nullopt, std::nullopt);
}

void SideStoryActSelectionState::StopCoroutines() {
    loadSideStoryUICoroutine.Stop();
    populateUIActNodesCoroutine.Stop();
    populateActSelectionCharacterNodeCoroutine.Stop();
}

// Listeners and routines stop first, so that neither an event nor a half-finished build can touch
// the nodes while they are removed. The base's exit comes last because it drops the visualizer
// used here.
void SideStoryActSelectionState::OnExitState() {
    isLoadCompleted = false;
    Unsubscribe();
    StopCoroutines();
    if (sideStoryVisualizer) {
        sideStoryVisualizer->HideActSelection();
        sideStoryVisualizer->CleanupActNodes();
        sideStoryVisualizer->CleanupActSelectionCharacterNodes();
    }
    BaseSideStoryState::OnExitState();
}

// Repeats the detaching and stopping for a state that is disposed without having left; after a
// normal exit the visualizer is already null and its events are skipped.
void SideStoryActSelectionState::Dispose() {
    isLoadCompleted = false;
    Unsubscribe();
    StopCoroutines();
    BaseSideStoryState::Dispose();
}

} // namespace pellinor
