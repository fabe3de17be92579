/*
 * Walks the player through a story act, the choice of one character card, the backend claim for
 * that choice and the display of the character granted. Set-up builds the map from character to
 * reward index, creates the visualizers, subscribes, and refuses if cards and reward data
 * disagree; the main routine then runs its steps in a fixed order. The steps are coroutines that
 * wait on bool members which event handlers set, and a flag is cleared before the action that
 * leads to it. The selected id ties selection, claim and result together, and the response passes
 * from claim to result in a member. CleanUp runs on refusal, completion, restart and disposal.
 */
#include "game/tutorial/sequences/tutorial_character_selection_sequence.h"

#include "game/app/game_controller.h"
#include "game/app/game_state_controller.h"
#include "game/backend/models/reward_models.h"
#include "game/backend/models/tutorial_models.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/reward_data.h"
#include "game/foundation/events/game_event_service.h"
#include "game/foundation/navigation/state_navigation.h"
#include "game/lobby/states/lobby_state.h"
#include "game/lobby/states/main_menu_state.h"
#include "game/recruitment/recruitment_visualizer.h"
#include "game/story/conversation_manager.h"
#include "game/story/storytelling_manager.h"
#include "game/story/storytelling_state_controller.h"
#include "game/tutorial/tutorial_helper.h"
#include "game/tutorial/ui/tutorial_character_selection_visualizer.h"
#include "game/ui/loading_visualizer.h"

namespace pellinor {

namespace {

namespace Keys = GameEventKeys;

// Gives "a, b" for the ids a and b, and an empty string for an empty list, so the log line then
// shows "[]".
std::string Join(const std::vector<std::string>& ids) {
    return fmt::format("{}", fmt::join(ids, ", "));
}

} // namespace

// Defined here, after the visualizer headers, because the class declaration sees only forward
// declarations of the types its Owned members hold, and destroying those members generally needs
// the complete types.
TutorialCharacterSelectionSequence::~TutorialCharacterSelectionSequence() = default;

bool TutorialCharacterSelectionSequence::CanStartSequence() const {
    // The tests run left to right, so a null controller or state ends the check before its type is
    // read.
    if (!GameStateController || !GameStateController->CurrentState() ||
        GameStateController->CurrentStateType() != LOBBY_STATE_INDEX)
        return false;
    // The state type can already match while the lobby's scene is still loading, so the lobby
    // itself is asked as well; a null lobby means the sequence can't start yet.
    const Ref<LobbyState> lobby = TutorialHelper::TryGetLobbyState();
    return lobby && lobby->IsSceneLoaded();
}

void TutorialCharacterSelectionSequence::Dispose() {
    // The sequence lets go of its own listeners and visualizers before the base is disposed.
    // CleanUp checks its pointers, so it may run here even if the sequence has already cleaned up
    // after itself.
    CleanUp();
    BaseTutorialSequence::Dispose();
}

void TutorialCharacterSelectionSequence::OnPreRestart() {
    // The act is run by the storytelling manager, not by this object, so it is cancelled
    // separately; CleanUp only drops what the sequence itself holds.
    if (const auto& story = GameController ? GameController->GetStorytellingManager().Get() : nullptr)
        story->CancelStoryAct();
    CleanUp();
    BaseTutorialSequence::OnPreRestart();
}

// The record's reward groups in order; a cadet granted by the group at position i is claimed with index i.
void TutorialCharacterSelectionSequence::InitMapper() {
    // Emptied first, so that a second set-up after a restart doesn't find its own old entries and
    // report them as duplicates.
    characterIdToRewardIndexMapper.clear();
    const Shared<TutorialData> tutorial = GameDataManager ? GameDataManager->TryGetTutorialData(TutorialId()) : nullptr;
    // Returning early leaves the map empty, or partly filled when a group further down is missing.
    // Set-up doesn't look at this here: ValidateCharacterIds later finds the cards that have no
    // index and refuses the sequence.
    if (!tutorial)
        return LogError("InitMapper: Fail to find tutorial data for tutorial id " + TutorialId());
    for (int index = 0; index < std::ssize(tutorial->RewardGroupIds); ++index) {
        const std::string& rewardId = tutorial->RewardGroupIds[index];
        const Shared<RewardGameDataModel> group = GameDataManager->TryGetRewardGroupItemsData(rewardId);
        if (!group)
            return LogError("InitMapper: Fail to find reward data for reward id " + rewardId);
        // Items that aren't characters are passed over, but their group still takes up a position:
        // if group 0 holds only currency and group 1 holds character x, x is mapped to 1, not 0.
        for (const Shared<RewardItemData>& item : group->Items) {
            if (!item || item->Type != RewardTypeEnum::Character)
                continue;
            // A failed add, such as for a character already mapped by an earlier group, is logged
            // and the loop goes on with the next item.
            if (!characterIdToRewardIndexMapper.TryAdd(item->ItemID, index))
                LogError(fmt::format("{}: Fail to add mapper for character {} and index {}", "InitMapper", item->ItemID,
                                     index));
        }
    }
}

// Compares the two id sets in both directions, because a card without an index could not be
// claimed and a reward without a card could not be picked. With rewards a, b and cards b, c it
// logs a as reward-only and c as panel-only, and returns false. Two empty sets count as a match.
// The visualizer must exist and have loaded, as its cards are read without a null check.
bool TutorialCharacterSelectionSequence::ValidateCharacterIds() const {
    const Set<std::string> cardIds = tutorialCharacterSelectionVisualizer->GetAllCharacterCardIds();
    std::vector<std::string> onlyInRewards, onlyOnPanel;
    for (const auto& [id, index] : characterIdToRewardIndexMapper)
        if (!cardIds.contains(id))
            onlyInRewards.push_back(id);
    for (const std::string& id : cardIds)
        if (!characterIdToRewardIndexMapper.contains(id))
            onlyOnPanel.push_back(id);
    if (onlyInRewards.empty() && onlyOnPanel.empty())
        return true;
    LogError(fmt::format("ValidateCharacterIds: characters only in the reward data: [{}]; only on the panel: [{}]",
                         Join(onlyInRewards), Join(onlyOnPanel)));
    return false;
}

// Must run before Subscribe, which adds listeners only to modules that were found. A missing
// module is logged but doesn't stop set-up; the methods that use the modules check for null.
void TutorialCharacterSelectionSequence::SetupEventModules() {
    storyTellingEventModule = GameEvents::TryGetModule(STORYTELLING_EVENT_MODULE_ID);
    if (!storyTellingEventModule)
        LogError(fmt::format("SetupEventModules: Event module {} doesn't exist.", STORYTELLING_EVENT_MODULE_ID));
    mainMenuEventModule = GameEvents::TryGetModule(MAIN_MENU_EVENT_MODULE_ID);
    if (!mainMenuEventModule)
        LogError(fmt::format("SetupEventModules: Event module {} doesn't exist.", MAIN_MENU_EVENT_MODULE_ID));
}

// Call this only after Unsubscribe, which needs these same pointers to take its listeners off the
// modules.
void TutorialCharacterSelectionSequence::CleanupEventModules() {
    storyTellingEventModule = nullptr;
    mainMenuEventModule = nullptr;
}

// The modules, both visualizers and the conversation manager have to be in place by now, because a
// null one is skipped without a log. Listeners on the event modules are keyed by event and by this
// object and must be removed one by one; the typed events are gathered in subscriptions and
// dropped together.
void TutorialCharacterSelectionSequence::Subscribe() {
    if (storyTellingEventModule)
        storyTellingEventModule->AddListener(Keys::Storytelling::PreCombat::CONVERSATION_ENDED, this,
                                             [this](const std::any&) { OnConversationEnded(); });
    if (storyTellingEventModule)
        storyTellingEventModule->AddListener(Keys::Storytelling::End::STORY_ENDED, this,
                                             [this](const std::any&) { isStoryEnded = true; });
    if (mainMenuEventModule)
        mainMenuEventModule->AddListener(Keys::MainMenu::SHOWED, this, [this](const std::any&) { OnMainMenuShowed(); });
    if (tutorialCharacterSelectionVisualizer) {
        subscriptions.Add(tutorialCharacterSelectionVisualizer->EventCharacterCardClicked, this,
                          &TutorialCharacterSelectionSequence::OnCharacterCardClicked);
        subscriptions.Add(tutorialCharacterSelectionVisualizer->EventConfirmButtonClicked, this,
                          &TutorialCharacterSelectionSequence::OnConfirmButtonClicked);
    }
    if (recruitmentVisualizer)
        subscriptions.Add(recruitmentVisualizer->EventDisplayCharacterEnded, this,
                          &TutorialCharacterSelectionSequence::OnDisplayCharacterEnded);
    // The start of the conversation comes from the conversation manager, while its end comes
    // through the storytelling module, so the story step depends on both sources.
    if (conversationManager)
        subscriptions.Add(conversationManager->EventConversationStart, this,
                          [this](Transform*) { OnConversationStart(); });
}

// Mirrors Subscribe: a module listener added there needs its own removal here. Before any set-up
// the modules are null and the subscriptions empty, so the call then does nothing harmful.
void TutorialCharacterSelectionSequence::Unsubscribe() {
    if (storyTellingEventModule)
        storyTellingEventModule->RemoveListener(Keys::Storytelling::PreCombat::CONVERSATION_ENDED, this);
    if (storyTellingEventModule)
        storyTellingEventModule->RemoveListener(Keys::Storytelling::End::STORY_ENDED, this);
    if (mainMenuEventModule)
        mainMenuEventModule->RemoveListener(Keys::MainMenu::SHOWED, this);
    subscriptions.Clear();
}

void TutorialCharacterSelectionSequence::RaiseMainMenuEvent(std::string_view key) const {
    if (mainMenuEventModule)
        mainMenuEventModule->RaiseEvent(key);
}

// The callback is answered on one of two paths: with false here when the ids don't match, or by
// being handed to the base set-up, which runs last and only for valid data.
Routine TutorialCharacterSelectionSequence::DoSetupTutorialSequenceRoutine(
    Shared<TutorialData> tutorialData, std::vector<Shared<TutorialDialogData>> tutorialDialogList,
    Callback<bool> callback) {
    InitMapper();
    conversationManager = GameController->GetConversationManager().Get();
    tutorialCharacterSelectionVisualizer = MakeOwned<TutorialCharacterSelectionVisualizer>();
    tutorialCharacterSelectionVisualizer->Init();
    tutorialCharacterSelectionVisualizer->Load();
    recruitmentVisualizer = MakeOwned<RecruitmentVisualizer>();
    recruitmentVisualizer->PreloadDefaultComponent();
    // Cleared before the load is requested, so that a callback arriving during the call itself
    // isn't wiped out afterwards.
    isRecruitmentResultLoaded = false;
    recruitmentVisualizer->LoadUIRecruitmentResult(Bind(this, [this] { isRecruitmentResultLoaded = true; }));
    loadingVisualizer = MakeOwned<pellinor::LoadingVisualizer>();
    loadingVisualizer->Init();
    SetupEventModules();
    Subscribe();
    // The card ids are compared only once the panel has loaded, although the reward map was built
    // at the start.
    co_await WaitUntil(
        [this] { return tutorialCharacterSelectionVisualizer->CurrentState() == TutorialPageState::Loaded; });
    // This flag means that the load has called back, not that it worked; DoShowResultRoutine asks
    // the visualizer about success before it unveils anything.
    co_await WaitUntil([this] { return isRecruitmentResultLoaded; });
    isCharacterValid = ValidateCharacterIds();
    // Ended at once and unrecorded, the lesson would be offered again at once, and so on without end: the set-up
    // refuses it instead, which holds it back until the next restart.
    if (!isCharacterValid) {
        LogError("DoTutorialSequenceRoutine: Abort sequence due to invalid character data.");
        // Listeners and visualizers are gone before the callback hears of the refusal, so whatever
        // it starts finds this sequence idle.
        CleanUp();
        if (callback)
            callback(false);
        co_return;
    }
    co_await BaseTutorialSequence::DoSetupTutorialSequenceRoutine(std::move(tutorialData),
                                                                  std::move(tutorialDialogList), std::move(callback));
}

Routine TutorialCharacterSelectionSequence::DoTutorialSequenceRoutine(Callback<> onTutorialCompleted) {
    // True only between an accepted set-up and the next CleanUp. Without it the steps below would
    // use null visualizers, so the routine goes straight to the base ending.
    if (!isCharacterValid) {
        LogError("DoTutorialSequenceRoutine: Abort sequence due to invalid character data.");
        CleanUp();
        co_await BaseTutorialSequence::DoTutorialSequenceRoutine(std::move(onTutorialCompleted));
        co_return;
    }
    co_await DoPreStoryTransitionRoutine();
    co_await DoStoryActRoutine();
    // Selection has to precede the claim, which looks up the index of the selected id, and the
    // claim has to precede the result, which reads the response it stored.
    co_await DoCharacterSelectionRoutine();
    co_await DoUpdateTutorialToBackendRoutine();
    co_await DoShowResultRoutine();
    // The main menu's buttons were stopped while the cadet was shown; the lesson gives them back as it ends.
    if (std::exchange(isMainMenuInteractionDisabled, false))
        RaiseMainMenuEvent(Keys::MainMenu::MAIN_MENU_ENABLE_INTERACTION);
    // Follows the enabling event above, since CleanUp clears that flag and drops the module
    // through which the event is raised.
    CleanUp();
    co_await BaseTutorialSequence::DoTutorialSequenceRoutine(std::move(onTutorialCompleted));
}

Routine TutorialCharacterSelectionSequence::DoPreStoryTransitionRoutine() {
    if (!GameStateController || GameStateController->CurrentStateType() != LOBBY_STATE_INDEX)
        LogError("DoStoryActRoutine: Current state must be LobbyState before tutorial " + TutorialId() + " can start.");
    // When the main menu is already open there is no navigation and no loading screen, and so no
    // showing event to wait for.
    if (TutorialHelper::IsEnterMainmenuState<MainMenuState>())
        co_return;
    // The listener has been active since set-up, so an earlier showing may have set the flag;
    // without this reset the wait below could end before the navigation has finished.
    isMainMenuShowed = false;
    loadingVisualizer->EnableLoadingTransitionScreen();
    // The screen is enabled first and its status then locked. DoStoryActRoutine undoes this in the
    // opposite order once the conversation starts, so the cover stays up beyond the end of this
    // routine.
    loadingVisualizer->SetBlockPanelEnableStatusChange(true);
    GameController->GetStateNavigationManager()->Navigate("MainMenuState");
    co_await WaitUntil([this] { return isMainMenuShowed; });
}

Routine TutorialCharacterSelectionSequence::DoStoryActRoutine() {
    // Reset before the act starts. From then on the flags stay set, so an event that arrives
    // before its wait is reached still counts.
    isConversationStarted = false;
    isConversationEnded = false;
    isStoryEnded = false;
    const Ref<StorytellingManager> story = GameController->GetStorytellingManager().Get();
    story->StartStoryAct(STORY_ACT_ID, STORY_TYPE, false);
    const Ref<StorytellingStateController> storytelling = GameController->GetStorytellingStateController().Get();
    // Also ends if the controller disappears, which would otherwise keep the coroutine waiting.
    // The lambda holds its own copy of the reference.
    co_await WaitUntil([storytelling] { return !storytelling || storytelling->IsReady(); });
    co_await WaitUntil([this] { return isConversationStarted; });
    loadingVisualizer->SetBlockPanelEnableStatusChange(false);
    loadingVisualizer->DisableLoadingTransitionScreen();
    // Paired with the MAIN_PANEL_SHOWED event at the end of DoShowResultRoutine, so the main panel
    // stays hidden through selection and claim.
    RaiseMainMenuEvent(Keys::MainMenu::MAIN_PANEL_HIDDEN);
    // The conversation is read and skipped with its own buttons, so nothing of the tutorial may lie over it.
    loadingVisualizer->DisableLoadingProgressScreen(true);
    RaiseEventSetDialogActiveStatus(false);
    RaiseEventSetContinueButtonActiveStatus(false);
    RaiseEventSetBlackOverlayActiveStatus(false);
    co_await WaitUntil([this] { return isConversationEnded; });
    // The act ends with its first-clear rewards, which the player closes before the cards come, so that the
    // rewards do not stay under the cards and the lessons after them.
    co_await WaitUntil([this] { return isStoryEnded; });
}

Routine TutorialCharacterSelectionSequence::DoCharacterSelectionRoutine() {
    // An empty current id is the mark for "nothing selected" that the first wait below relies on,
    // so the ids are reset along with the flag.
    isConfirmButtonClicked = false;
    previousCharacterId.clear();
    currentCharacterId.clear();
    // The confirm button stays inactive until a card is selected, so that a confirmation comes
    // with an id to claim.
    tutorialCharacterSelectionVisualizer->SetActiveConfirmButton(false);
    tutorialCharacterSelectionVisualizer->ShowCharacterSelectionPanel();
    RaiseEventSetDialogActiveStatus(true);
    RaiseEventKeepDialogClearOf(tutorialCharacterSelectionVisualizer->PointedAreas());
    // Only the first dialog is used; with an empty list the player simply chooses without a
    // prompt.
    if (!TutorialDialogList.empty())
        RaiseEventShowDialog(TutorialDialogList.front());
    // The first accepted tap ends the prompt. Later taps still change the selection while the
    // routine waits for the confirmation, so the card selected last is the one claimed.
    co_await WaitUntil([this] { return !currentCharacterId.empty(); });
    tutorialCharacterSelectionVisualizer->SetActiveConfirmButton(true);
    RaiseEventSetLeftDialogNodeActiveStatus(false);
    RaiseEventSetRightDialogNodeActiveStatus(false);
    RaiseEventKeepDialogClearOf({});
    co_await WaitUntil([this] { return isConfirmButtonClicked; });
}

// Keeps one card marked at a time. Tapping A sets current to A with no previous card to unmark;
// tapping B then makes A the previous id, unmarks it and marks B; tapping B again returns at once.
void TutorialCharacterSelectionSequence::OnCharacterCardClicked(const std::string& characterId) {
    if (characterId == currentCharacterId)
        return;
    // An id without a reward index is refused before anything changes, so the earlier selection
    // stands and the current id, once set, can be claimed.
    if (!characterIdToRewardIndexMapper.contains(characterId))
        return LogError("OnCharacterCardClicked: Invalid character id " + characterId);
    previousCharacterId = std::exchange(currentCharacterId, characterId);
    if (!previousCharacterId.empty())
        tutorialCharacterSelectionVisualizer->SetCharacterCardSelectStatus(previousCharacterId, false);
    tutorialCharacterSelectionVisualizer->SetCharacterCardSelectStatus(currentCharacterId, true);
}

Routine TutorialCharacterSelectionSequence::DoUpdateTutorialToBackendRoutine() {
    // Points into the map; the value is copied into the request before the coroutine suspends. A
    // character from the third reward group is claimed with index 2.
    const int* rewardIndex = characterIdToRewardIndexMapper.TryGet(currentCharacterId);
    if (!rewardIndex) {
        LogError("DoUpdateTutorialToBackendRoutine: Invalid character id " + currentCharacterId);
        co_return;
    }
    struct Waiting {
        bool isFinished = false;
        bool isSuccess = false;
        Shared<UpdateTutorialResponseModel> response;
    };
    // Shared between this coroutine and the callback, so the record lives as long as either still
    // holds it, even if the coroutine is gone when the answer comes.
    const auto waiting = std::make_shared<Waiting>();
    RaiseEventUpdateTutorialToBackend(MakeShared<UpdateTutorialToBackendParam>(UpdateTutorialToBackendParam{
        .TutorialId = TutorialId(),
        .IsClaimReward = true,
        .ClaimRewardIndex = *rewardIndex,
        .Callback = Bind(this, [waiting](bool isSuccess, const Shared<UpdateTutorialResponseModel>& response) {
            waiting->isFinished = true;
            waiting->isSuccess = isSuccess;
            waiting->response = response;
        })}));
    // Waits for the answer, good or bad; success is looked at separately afterwards.
    co_await WaitUntil([waiting] { return waiting->isFinished; });
    cachedResponse = waiting->response;
    if (!waiting->isSuccess)
        LogError("Abort sequence due to Updating tutorial " + TutorialId() + " had failed.");
}

Routine TutorialCharacterSelectionSequence::DoShowResultRoutine() {
    if (!cachedResponse) {
        LogError("DoShowResultRoutine: cachedResponse can't be null.");
        co_return;
    }
    std::vector<std::pair<std::string, int>> characters;
    // Only character rewards are passed on to the unlock component, each with its amount; other
    // reward types in the response are left out.
    if (cachedResponse->RewardResult)
        for (const Shared<RewardModel>& reward : cachedResponse->RewardResult->Rewards)
            if (reward && reward->Type == RewardTypeEnum::Character)
                characters.emplace_back(reward->ItemID, reward->Amount);
    if (std::ranges::none_of(characters, [this](const auto& pair) { return pair.first == currentCharacterId; }))
        LogError("DoShowResultRoutine: Reward should contains " + currentCharacterId + " but it's not.");
    const Shared<PlayableCharacterData> data = GameDataManager->TryGetPlayableCharacterData(currentCharacterId);
    // Missing character or asset data is logged and only skips the unveiling; the card panel is
    // still hidden and the main panel still brought back.
    if (!data)
        LogError("DoShowResultRoutine: Fail to find character data for character " + currentCharacterId);
    const Shared<PlayableCharacterAssetData> assetData =
        GameDataManager->TryGetPlayableCharacterAssetData(currentCharacterId);
    if (!assetData)
        LogError("DoShowResultRoutine: Fail to find asset data for character " + currentCharacterId);
    recruitmentVisualizer->PreloadCharacterUnlockComponent(characters);
    // The cards stay on screen until the result can be displayed, so the player sees no gap
    // between the two.
    co_await WaitUntil([this] { return recruitmentVisualizer->IsReadyToDisplayRecruitmentResult(); });
    tutorialCharacterSelectionVisualizer->HideCharacterSelectionPanel();
    RaiseEventSetDialogActiveStatus(false);
    // The result pages call back even when they fail to load, and then no unveiling would ever end: the cadet is
    // granted all the same and the lesson goes on without it.
    if (data && assetData && !recruitmentVisualizer->IsRecruitmentResultLoaded()) {
        LogError("DoShowResultRoutine: Fail to load the recruitment result, so character " + currentCharacterId +
                 " is not unveiled.");
    } else if (data && assetData) {
        // Reset before the display starts, as the wait below ends on the event raised for this
        // display.
        isDisplayCharacterEnded = false;
        recruitmentVisualizer->ShowRecruitmentResult();
        recruitmentVisualizer->EnableRevealCharacterEffect();
        recruitmentVisualizer->DisplayUnlockedCharacter(*data, *assetData);
        co_await WaitUntil([this] { return isDisplayCharacterEnded; });
    }
    // Raised before the main panel returns, so that the panel doesn't come back with working
    // buttons while the lesson is still ending.
    RaiseMainMenuEvent(Keys::MainMenu::MAIN_MENU_DISABLE_INTERACTION);
    // Remembered only if there was a module to receive the event, so the main routine sends the
    // matching enable event once and only when it is due.
    isMainMenuInteractionDisabled = mainMenuEventModule != nullptr;
    RaiseMainMenuEvent(Keys::MainMenu::MAIN_PANEL_SHOWED);
}

void TutorialCharacterSelectionSequence::CleanUp() {
    // Comes first because it needs the event modules and visualizers that are released below.
    // Every pointer here is checked or merely reset, so calling CleanUp twice in a row is allowed.
    Unsubscribe();
    isCharacterValid = isMainMenuShowed = isConversationStarted = isConversationEnded = isStoryEnded = false;
    isConfirmButtonClicked = isDisplayCharacterEnded = isRecruitmentResultLoaded = isMainMenuInteractionDisabled =
        false;
    previousCharacterId.clear();
    currentCharacterId.clear();
    CleanupEventModules();
    if (tutorialCharacterSelectionVisualizer)
        tutorialCharacterSelectionVisualizer->Dispose();
    tutorialCharacterSelectionVisualizer = nullptr;
    if (recruitmentVisualizer)
        recruitmentVisualizer->Dispose();
    recruitmentVisualizer = nullptr;
    if (loadingVisualizer)
        loadingVisualizer->Dispose();
    loadingVisualizer = nullptr;
    // Only the reference is dropped: the conversation manager belongs to the game controller,
    // whereas the visualizers above are owned here and so are disposed.
    conversationManager = nullptr;
}

} // namespace pellinor
