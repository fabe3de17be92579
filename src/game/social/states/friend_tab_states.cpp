/*
 * Drives two tabs of the friend screen: one where the player finds people and sends or withdraws
 * friend requests, and one where he picks the character he lends out and claims the rewards it
 * earned. Both work by request and event: a click calls FriendManager or PlayerProfileManager, and
 * the completion handler added in Subscribe updates the cached data and redraws. The requests
 * state compares its cached relations with newer ones to see which row changed. The pact state's
 * entry routine waits on flags that the reply handlers clear, so each flag has to be raised before
 * its request goes out. Visualizers are made on entry and disposed on exit, so handlers check many
 * of them for null.
 */
#include "game/app/game_controller.h"
#include "game/backend/models/player_model.h"
#include "game/backend/models/reward_models.h"
#include "game/data/character/character_manager.h"
#include "game/data/character/character_stat_info.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/records/config_data.h"
#include "game/foundation/events/game_event_keys.h"
#include "game/foundation/events/game_event_service.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/services/localization/localization_keys.h"
#include "game/social/player_profile_manager.h"
#include "game/social/states/friend_menu_state.h"
#include "game/tutorial/state/tutorial_state_controller.h"
#include "game/ui/header/header_bar_visualizer.h"
#include "game/ui/loading_visualizer.h"
#include "game/ui/popups/confirm_popup_visualizer.h"
#include "game/ui/popups/reward_popup_visualizer.h"

#include <algorithm>

namespace pellinor {
namespace {

constexpr Logger REQUESTS_LOG("{0}| ", "FriendRequestsState");
constexpr Logger PACT_LOG("{0}| ", "FriendPactMemberState");
// Both header bar calls of the pact state take this key, so the title stays the same when the
// selection opens or closes.
constexpr std::string_view TITLE_KEY = LocalizationKeys::Friend::TITLE;

} // namespace

// ---- Requests

FriendRequestsState::~FriendRequestsState() = default;

void FriendRequestsState::Initialize() {
    BaseFriendState::Initialize();
    AddTransitionTo(FriendStateTypeEnum::FriendList);
    AddTransitionTo(FriendStateTypeEnum::PendingInvites);
    AddTransitionTo(FriendStateTypeEnum::PactMember);
}

// Puts all search and popup state back to its start before asking for suggestions. The request
// goes last, because a reply that came at once would otherwise be wiped by the clears above it.
void FriendRequestsState::OnEnterState() {
    BaseFriendState::OnEnterState();
    friendRequestsVisualizer = MakeOwned<FriendRequestsVisualizer>();
    if (FriendMainVisualizer)
        friendRequestsVisualizer->Init(*FriendMainVisualizer);
    cachedFriendModels.clear();
    shownFriendModels.clear();
    // This copy is the "before" picture that OnFriendUpdated and OnCancelCompleted compare
    // against, so it has to be taken before any relation changes in this tab.
    cachedFriends = GetFriendModels();
    const Shared<GameConfig> config = GameDataManager ? GameDataManager->GetGameConfig() : nullptr;
    // Without a game config a search asks for 10 players a page. The same number sets, halved, how
    // many players a batch needs before it is shown.
    searchAmount = config ? config->FriendSearchAmount : 10;
    currentSearchKey.clear();
    // latestPageNumber is the last page asked for, and batchStartPage is the page where the
    // current batch began. They part when one batch needs several pages, and meet again when a
    // scroll or a refresh starts a new batch.
    latestPageNumber = batchStartPage = SEARCH_STARTING_PAGE_NUMBER;
    isNextPageAvailable = false;
    isCancelFriendRequestPopupOpened = false;
    selectedPlayerCode.clear();
    if (FriendManager)
        FriendManager->GetFriendSuggestion();
}

// Lets go of the rows and caches. The search text belongs to FriendMainVisualizer, which is not
// disposed here, so it has to be reset by hand or it would stay in the bar.
void FriendRequestsState::OnExitState() {
    BaseFriendState::OnExitState();
    if (FriendMainVisualizer)
        FriendMainVisualizer->ResetSearchBar();
    if (friendRequestsVisualizer)
        friendRequestsVisualizer->Dispose();
    friendRequestsVisualizer = nullptr;
    cachedFriendModels.clear();
    shownFriendModels.clear();
    cachedFriends.clear();
    isCancelFriendRequestPopupOpened = false;
}

// Connects backend replies, panel clicks and the confirm popup to this state. Sources that are
// null at this moment are skipped, and nothing here connects them later.
void FriendRequestsState::Subscribe() {
    BaseFriendState::Subscribe();
    if (FriendManager) {
        subscriptions.Add(FriendManager->EventGetFriendSuggestionCompleted, this,
                          [this](bool isSuccess, const FriendSuggestionList& suggestions) {
                              if (!isSuccess)
                                  return;
                              // A suggestion reply replaces the gathered players instead of adding
                              // to them. A failed one returns earlier and leaves the rows as they
                              // were.
                              cachedFriendModels.assign(suggestions.begin(), suggestions.end());
                              ShowPlayers(false);
                          });
        subscriptions.Add(FriendManager->EventSearchPlayerByKeyCompleted, this,
                          &FriendRequestsState::OnSearchPlayerByKeyCompleted);
        subscriptions.Add(FriendManager->EventFriendUpdated, this, &FriendRequestsState::OnFriendUpdated);
        subscriptions.Add(FriendManager->EventCancelFriendCompleted, this, &FriendRequestsState::OnCancelCompleted);
    }
    if (FriendMainVisualizer) {
        subscriptions.Add(FriendMainVisualizer->EventSendFriendRequestButtonClicked, this,
                          [this](const std::string& code) {
                              // The limit is checked before the request is sent, so a full friend
                              // list gives a toast and no backend call.
                              if (IsFriendListFull())
                                  ShowToast(LocalizationKeys::Friend::ToastMessage::MAX_FRIEND_REACHED);
                              else if (FriendManager)
                                  FriendManager->AddFriend(code);
                          });
        subscriptions.Add(FriendMainVisualizer->EventCancelFriendRequestButtonClicked, this,
                          [this](const std::string& code) {
                              // While the popup is open, further cancel clicks are dropped.
                              // Otherwise a click on a second row would replace
                              // selectedPlayerCode, and the confirm would withdraw the wrong
                              // request.
                              if (isCancelFriendRequestPopupOpened)
                                  return;
                              selectedPlayerCode = code;
                              ShowConfirm(LocalizationKeys::Friend::CANCEL_REQUEST_CONFIRMATION_MESSAGE,
                                          LocalizationKeys::Friend::CANCEL_REQUEST_CONFIRMATION_TITLE);
                              isCancelFriendRequestPopupOpened = true;
                          });
        subscriptions.Add(FriendMainVisualizer->EventRefreshButtonClicked, this, &FriendRequestsState::Refresh);
        // The key is stored before Refresh, which reads it to choose between a search and
        // suggestions. Clearing the bar therefore brings the suggestions back.
        subscriptions.Add(FriendMainVisualizer->EventSearchBarEditEnded, this, [this](const std::string& key) {
            currentSearchKey = key;
            Refresh();
        });
        // Only searches have further pages, so scrolling does nothing while suggestions are shown
        // or when the last reply said there is no next page.
        subscriptions.Add(FriendMainVisualizer->EventScrollEnded, this, [this] {
            if (currentSearchKey.empty() || !isNextPageAvailable)
                return;
            ++latestPageNumber;
            // Moving the batch start along with the page makes the reply count as a later batch,
            // so its players are added below the rows already shown. Only the gathered players are
            // cleared; shownFriendModels keeps the earlier pages.
            batchStartPage = latestPageNumber;
            cachedFriendModels.clear();
            Search();
        });
    }
    if (ConfirmPopupVisualizer) {
        subscriptions.Add(ConfirmPopupVisualizer->EventConfirmButtonClicked, this, [this] {
            // An empty code means that no withdrawal is waiting for an answer, so a confirm that
            // comes without one is ignored. The code is cleared only after CancelFriend has been
            // given it.
            if (selectedPlayerCode.empty() || !FriendManager)
                return;
            FriendManager->CancelFriend(selectedPlayerCode);
            selectedPlayerCode.clear();
            isCancelFriendRequestPopupOpened = false;
        });
        // Closing and cancelling do the same: drop the chosen code and let the next cancel click
        // open the popup again. No request is sent.
        const auto forget = [this] {
            selectedPlayerCode.clear();
            isCancelFriendRequestPopupOpened = false;
        };
        subscriptions.Add(ConfirmPopupVisualizer->EventCloseButtonClicked, this, forget);
        subscriptions.Add(ConfirmPopupVisualizer->EventCancelButtonClicked, this, forget);
    }
}

Routine FriendRequestsState::MainStateRoutine() {
    co_await BaseFriendState::MainStateRoutine();
    // Suggestions that came before the panel was filled are shown now.
    if (!cachedFriendModels.empty())
        ShowPlayers(false);
}

// Starts over from the first page with whatever key is set. The rows on screen stay until the
// reply arrives, since only the gathered players are cleared here.
void FriendRequestsState::Refresh() {
    cachedFriendModels.clear();
    latestPageNumber = batchStartPage = SEARCH_STARTING_PAGE_NUMBER;
    if (currentSearchKey.empty()) {
        if (FriendManager)
            FriendManager->GetFriendSuggestion();
    } else {
        Search();
    }
}

void FriendRequestsState::Search() {
    if (FriendManager)
        FriendManager->SearchPlayerByKey(currentSearchKey, searchAmount, latestPageNumber);
}

// Sorts the gathered players and hands them to the visualizer, either in place of the rows or
// below them. When appending, only the new batch is sorted, so the order holds within each batch
// and not across the whole list.
void FriendRequestsState::ShowPlayers(bool isAppend) {
    if (!friendRequestsVisualizer)
        return;
    // One reading of the server time serves both the sort and the rows, so the order cannot
    // disagree with the times shown.
    const DateTime now = ServerTime();
    const auto key = [now](const Shared<BaseFriendModel>& model) {
        return GetLastLoginTimeSpan(model->LastLogin, now);
    };
    // Null entries have to go before the sort, because the sort key and the loop below dereference
    // every model.
    std::erase(cachedFriendModels, nullptr);
    if (IsSortByAscending)
        std::ranges::stable_sort(cachedFriendModels, std::less{}, key);
    else
        std::ranges::stable_sort(cachedFriendModels, std::greater{}, key);
    SubHeaderLocalizationKey =
        currentSearchKey.empty() ? "friends/requests/suggestions" : "friends/requests/search-result";
    FriendRequestStatusList pairs;
    for (const Shared<BaseFriendModel>& player : cachedFriendModels) {
        const Shared<FriendModel>* known = cachedFriends.TryGet(player->Code);
        // The flag is true only for a request the player sent himself that is still open. A player
        // with no known relation, or with another status, gets false.
        pairs.emplace_back(player, known && *known && (*known)->Status == FriendStatusEnum::Requested);
    }
    if (!isAppend)
        shownFriendModels.clear();
    // shownFriendModels follows the rows in order across all batches. ShowRowAs and
    // OnFriendUpdated look players up here, so it has to change together with the rows.
    shownFriendModels.insert(shownFriendModels.end(), cachedFriendModels.begin(), cachedFriendModels.end());
    if (isAppend)
        friendRequestsVisualizer->AddFriendListNodes(pairs, now);
    else
        friendRequestsVisualizer->PopulateFriendListNodes(pairs, now, SubHeaderLocalizationKey, true, false,
                                                          IsSortByAscending, false);
}

// Collects one page of results into the current batch. If too few players are left after
// filtering, it asks for the next page, and it draws only once the batch is large enough or the
// pages run out.
void FriendRequestsState::OnSearchPlayerByKeyCompleted(bool isSuccess,
                                                       const Shared<PagingModel<FriendSearchModel>>& page) {
    // Judged by where the batch began, not by the latest page. If a first batch starting at page p
    // also had to fetch p+1, the reply for p+1 still replaces the old rows instead of being
    // appended to them.
    const bool isFirstBatch = batchStartPage == SEARCH_STARTING_PAGE_NUMBER;
    if (!isSuccess || !page) {
        isNextPageAvailable = false;
        // When a first batch fails, the list is redrawn with what was gathered so far, which may
        // be nothing, so rows of an older search do not stay under the new key. When a later batch
        // fails, the rows already shown are kept.
        if (isFirstBatch)
            ShowPlayers(false);
        return;
    }
    isNextPageAvailable = page->ShowNext;
    const std::string ownCode = UserDataManager ? UserDataManager->UserData().GetPlayerData().Code() : std::string();
    for (const Shared<FriendSearchModel>& player : page->Data) {
        if (!player || player->Code == ownCode)
            continue;
        // Friends are left out, but players with an open request stay in, so that the request can
        // be withdrawn from the search result.
        const Shared<FriendModel>* known = cachedFriends.TryGet(player->Code);
        if (known && *known && (*known)->Status == FriendStatusEnum::Accepted)
            continue;
        cachedFriendModels.push_back(player);
    }
    // With searchAmount 10 the threshold is 5: if 3 players are left and there is a next page,
    // that page is fetched and added to the same 3 before anything is drawn. With 5 or more, or
    // with no next page, the batch is shown as it is.
    if (Count(cachedFriendModels) < searchAmount / 2 && isNextPageAvailable) {
        ++latestPageNumber;
        Search();
        return;
    }
    ShowPlayers(!isFirstBatch);
}

// Switches a single row between requested and not requested without rebuilding the list. A code
// that has no row is logged and otherwise ignored.
void FriendRequestsState::ShowRowAs(const std::string& code, bool isRequested) {
    // A scroll's batch replaces the gathered players, not the rows: a row of an earlier page still follows its player.
    const auto found = std::ranges::find(shownFriendModels, code, [](const Shared<BaseFriendModel>& model) {
        return model ? model->Code : std::string();
    });
    if (found == shownFriendModels.end()) {
        REQUESTS_LOG.Error("UpdateFriendListNode: Unable to find friend suggestion with code {0}", code);
        return;
    }
    if (friendRequestsVisualizer)
        friendRequestsVisualizer->UpdateFriendListNode(**found, isRequested, ServerTime());
}

// Brings the rows in line with a new relation table: first the one row whose relation changed,
// then the removal of players who have become friends. A failed update changes neither the rows
// nor cachedFriends.
void FriendRequestsState::OnFriendUpdated(bool isSuccess, const FriendTable& snapshot) {
    if (!isSuccess)
        return;
    const auto isFriend = [&snapshot](const Shared<BaseFriendModel>& player) {
        const Shared<FriendModel>* known = player ? snapshot.TryGet(player->Code) : nullptr;
        return known && *known && (*known)->Status == FriendStatusEnum::Accepted;
    };
    for (const Shared<BaseFriendModel>& player : shownFriendModels) {
        if (!player || isFriend(player))
            continue;
        // "was" comes from the old copy and "known" from the new table. A player missing before
        // and Requested now has his row switched to requested; one Requested before and missing
        // now has it switched back.
        const Shared<FriendModel>* was = cachedFriends.TryGet(player->Code);
        const Shared<FriendModel>* known = snapshot.TryGet(player->Code);
        // A missing entry and a null model both count as None, so the comparison needs no null
        // checks of its own.
        const auto statusOf = [](const Shared<FriendModel>* model) {
            return model && *model ? (*model)->Status : FriendStatusEnum::None;
        };
        // A relation that came or went, or one that turned round: asking back a player whose request has expired
        // sends a request of the player's own in its place.
        if ((was != nullptr) != (known != nullptr) || statusOf(was) != statusOf(known)) {
            // Only the player's own request can be withdrawn: a player who asked the player meanwhile is asked back.
            ShowRowAs(player->Code, statusOf(known) == FriendStatusEnum::Requested);
            break;
        }
    }
    // The old copy may be replaced only after the loop above, which needs it to see what changed.
    // From here on the count and the flags are worked out from the new relations.
    cachedFriends.clear();
    for (const auto& [code, model] : snapshot)
        cachedFriends[code] = model;
    // A player who became a friend at once, by accepting or by having asked first, is no longer one to ask or to
    // withdraw from: his row leaves the list, as friends are left out of a search.
    if (std::ranges::none_of(shownFriendModels, isFriend))
        return;
    // Both lists have to drop the new friend. If he stayed in cachedFriendModels, the next
    // ShowPlayers on the same batch would bring his row back.
    std::erase_if(shownFriendModels, isFriend);
    std::erase_if(cachedFriendModels, isFriend);
    if (!friendRequestsVisualizer)
        return;
    UpdateFriendMainPanel(cachedFriends); // the friend count above the rows counts him
    FriendRequestStatusList pairs;
    // The rows are rebuilt in the order they already had, with no new sort, so pages added by
    // scrolling stay where the player saw them.
    for (const Shared<BaseFriendModel>& player : shownFriendModels) {
        const Shared<FriendModel>* known = player ? cachedFriends.TryGet(player->Code) : nullptr;
        pairs.emplace_back(player, known && *known && (*known)->Status == FriendStatusEnum::Requested);
    }
    friendRequestsVisualizer->PopulateFriendListNodes(pairs, ServerTime(), SubHeaderLocalizationKey, true, false,
                                                      IsSortByAscending, false);
}

// Finds the withdrawn player as the one who is in the old copy but no longer among the current
// relations. If OnFriendUpdated has already taken over the new relations, no player matches and
// the row is not touched twice.
void FriendRequestsState::OnCancelCompleted(bool isSuccess) {
    if (!isSuccess)
        return;
    const FriendModelMap now = GetFriendModels();
    for (const Shared<BaseFriendModel>& player : shownFriendModels)
        if (player && cachedFriends.contains(player->Code) && !now.contains(player->Code)) {
            ShowRowAs(player->Code, false);
            break;
        }
    cachedFriends = now;
}

// ---- Pact member

FriendPactMemberState::FriendPactMemberState(const FriendStateParam& param) : BaseFriendState(param) {}

FriendPactMemberState::~FriendPactMemberState() = default;

void FriendPactMemberState::Initialize() {
    BaseFriendState::Initialize();
    AddTransitionTo(FriendStateTypeEnum::FriendList);
    AddTransitionTo(FriendStateTypeEnum::Requests);
    AddTransitionTo(FriendStateTypeEnum::PendingInvites);
}

// The handlers capture this state, so they are removed before the base is disposed.
void FriendPactMemberState::Dispose() {
    Unsubscribe();
    BaseFriendState::Dispose();
}

// Creates all visualizers before calling the base, because Subscribe skips those that are still
// null and their buttons would then do nothing.
void FriendPactMemberState::OnEnterState() {
    playerProfileManager = SharedContext::Get<PlayerProfileManager>();
    if (!playerProfileManager && GameController)
        playerProfileManager = GameController->GetPlayerProfileManager().Get();
    friendPactMemberVisualizer = MakeOwned<FriendPactMemberVisualizer>();
    friendPactMemberRewardPopupVisualizer = MakeOwned<FriendPactMemberRewardPopupVisualizer>();
    friendPactMemberRewardPopupVisualizer->Init();
    rewardPopupVisualizer = MakeOwned<pellinor::RewardPopupVisualizer>();
    rewardPopupVisualizer->Init();
    loadingVisualizer = MakeOwned<LoadingVisualizer>();
    loadingVisualizer->Init();
    isSelectingPactMember = false;
    isPanelShown = false;
    BaseFriendState::OnEnterState();
}

void FriendPactMemberState::OnExitState() {
    BaseFriendState::OnExitState();
    // The reward routine waits on a flag that is cleared further down, so it is stopped first.
    // Otherwise the reset could let it run on after the tab was left.
    rewardRoutine.Stop();
    if (friendPactMemberVisualizer) {
        // The preloaded atlas is released through the visualizer that loaded it, so this has to
        // come before Dispose. The id is then emptied, as it no longer stands for a loaded atlas.
        friendPactMemberVisualizer->UnPreloadAtlas(preloadAtlasId);
        friendPactMemberVisualizer->HidePactMemberPanel();
        friendPactMemberVisualizer->Dispose();
    }
    preloadAtlasId = {};
    if (friendPactMemberRewardPopupVisualizer)
        friendPactMemberRewardPopupVisualizer->Dispose();
    if (rewardPopupVisualizer)
        rewardPopupVisualizer->Dispose();
    if (loadingVisualizer)
        loadingVisualizer->Dispose();
    friendPactMemberVisualizer = nullptr;
    friendPactMemberRewardPopupVisualizer = nullptr;
    rewardPopupVisualizer = nullptr;
    loadingVisualizer = nullptr;
    playerProfileManager = nullptr;
    cachedCharacterStatInfoList.clear();
    pactMemberRecordModels.clear();
    isRequestGetPlayerProfiles = false;
    isRequestGetPactMemberRecord = false;
    isSelectingPactMember = false;
    isPanelShown = false;
}

// Keeps its handlers in a list of its own and clears it first, so subscribing again does not leave
// two copies of a handler in it.
void FriendPactMemberState::Subscribe() {
    pactSubscriptions.Clear();
    if (HeaderBarVisualizer)
        pactSubscriptions.Add(HeaderBarVisualizer->EventBackButtonClicked, this, [this] { OnBackButtonClicked(); });
    if (playerProfileManager)
        pactSubscriptions.Add(playerProfileManager->EventGetPlayerProfilesResponded, this,
                              [this](bool isSuccess, const Shared<GetPlayerProfilesResponseModel>& reply) {
                                  // The flag is cleared on failure too, or the entry routine would
                                  // wait for ever. The lent character's id then keeps its earlier
                                  // value, while a good reply without a rental character empties
                                  // it.
                                  isRequestGetPlayerProfiles = false;
                                  if (isSuccess && reply)
                                      pactMemberCharacterId =
                                          reply->RentalCharacter ? reply->RentalCharacter->Id : std::string();
                              });
    if (FriendManager) {
        pactSubscriptions.Add(FriendManager->EventGetPactMemberRecordCompleted, this,
                              [this](bool isSuccess, const Shared<RentalCharacterRecordModel>& record) {
                                  // The rows are replaced before the flag is cleared, so whoever
                                  // waits on the flag finds the new rows. On failure the old rows
                                  // stay and the wait still ends.
                                  if (isSuccess)
                                      pactMemberRecordModels = ConvertToPactMemberRecordModels(record.Get());
                                  isRequestGetPactMemberRecord = false;
                              });
        pactSubscriptions.Add(FriendManager->EventUpdatePactMemberCharacterCompleted, this,
                              [this](bool isSuccess, const Shared<RentalCharacterModel>& character) {
                                  if (!isSuccess || !character)
                                      return;
                                  ShowToast(LocalizationKeys::Friend::ToastMessage::PACT_MEMBER_UPDATED);
                                  // The lent character changes here, on the backend's answer, and
                                  // not at the moment of confirming. The id is set before the
                                  // refill, which falls back to it when nothing is picked.
                                  pactMemberCharacterId = character->Id;
                                  RefillSelectionPanel();
                              });
        pactSubscriptions.Add(FriendManager->EventClaimPactMemberRewardCompleted, this,
                              [this](bool isSuccess, const Shared<ClaimRewardModel>& claim) {
                                  // The claim button turned the loading circle on. A failed claim
                                  // turns it off here; after a good one
                                  // UpdatePactMemberRewardRoutine does so once the records are
                                  // fresh.
                                  if (!isSuccess || !claim) {
                                      if (loadingVisualizer)
                                          loadingVisualizer->DisableLoadingCircleScreen();
                                      return;
                                  }
                                  rewardRoutine.Restart(UpdatePactMemberRewardRoutine(claim->Rewards));
                              });
    }
    if (const Ref<FriendPactMemberVisualizer> visualizer = friendPactMemberVisualizer.Get()) {
        pactSubscriptions.Add(visualizer->EventPactMemberSelectionButtonClicked, this,
                              &FriendPactMemberState::OnPactMemberSelectionButtonClicked);
        pactSubscriptions.Add(visualizer->EventPactMemberSelected, this, &FriendPactMemberState::OnPactMemberSelected);
        pactSubscriptions.Add(visualizer->EventPactMemberSelectionConfirmed, this,
                              &FriendPactMemberState::OnPactMemberSelectionConfirmed);
        pactSubscriptions.Add(visualizer->EventPactRewardButtonClicked, this, [this] {
            if (friendPactMemberRewardPopupVisualizer)
                friendPactMemberRewardPopupVisualizer->ShowPopup(pactMemberRecordModels);
        });
        pactSubscriptions.Add(visualizer->EventSortButtonClicked, this,
                              [this](bool isAscending) { OnSortButtonClicked(isAscending); });
        pactSubscriptions.Add(visualizer->EventSortingDropdownValueChanged, this,
                              [this](CharacterSortTypeEnum sortType) { OnCharacterSortTypeChanged(sortType); });
    }
    if (friendPactMemberRewardPopupVisualizer)
        pactSubscriptions.Add(friendPactMemberRewardPopupVisualizer->EventClaimButtonClicked, this, [this] {
            if (loadingVisualizer)
                loadingVisualizer->EnableLoadingCircleScreen();
            if (FriendManager)
                FriendManager->ClaimPactReward();
        });
    // This listener lives in FriendEventModule and not in pactSubscriptions, so clearing that list
    // does not remove it; Unsubscribe does so separately. It opens the selection just as the
    // button does.
    if (FriendEventModule)
        FriendEventModule->AddListener(GameEventKeys::Friend::CHANGE_PACTMEMBER_BUTTON_CLICKED, this,
                                       [this](const std::any&) { OnPactMemberSelectionButtonClicked(); });
}

void FriendPactMemberState::Unsubscribe() {
    pactSubscriptions.Clear();
    if (FriendEventModule)
        FriendEventModule->RemoveListener(GameEventKeys::Friend::CHANGE_PACTMEMBER_BUTTON_CLICKED, this);
}

void FriendPactMemberState::GetPlayerProfileInfo() {
    if (!playerProfileManager || !UserDataManager)
        return;
    // Raised before the call, so that a reply arriving at once clears it. In the other order the
    // flag would stay up and the entry routine would never go on. If a manager is missing, the
    // flag is left alone and nothing waits for this request.
    isRequestGetPlayerProfiles = true;
    playerProfileManager->GetPlayerProfiles(UserDataManager->UserData().GetPlayerData().Code());
}

void FriendPactMemberState::GetPactMemberRecord() {
    if (!FriendManager)
        return;
    isRequestGetPactMemberRecord = true;
    FriendManager->GetPactMemberRecord();
}

// Builds the stats of every owned character, with bond and squad element bonuses turned off.
// Characters whose data or stats cannot be found are logged and left out, so the list can be
// shorter than the owned one.
CharacterStatInfoList FriendPactMemberState::GetCharacterStatInfoList() const {
    CharacterStatInfoList list;
    const Ref<CharacterManager> characterManager = SharedContext::Get<CharacterManager>();
    if (!UserDataManager || !characterManager || !GameDataManager)
        return list;
    for (const auto& [id, character] : UserDataManager->UserData().GetPlayerCharacter().OwnedCharacters()) {
        if (!GameDataManager->TryGetCharacterData(id)) {
            PACT_LOG.Error("GetCharacterStatInfoList: Fail to get character data of character Id <{0}>.", id);
            continue;
        }
        OverrideStatConfig config;
        config.IsBondStatCalculationDisable = true;
        config.IsSquadElementStatCalculationDisable = true;
        if (Shared<CharacterStatInfo> info = characterManager->TryGetPlayerCharacterStatInfo(id, nullptr, config))
            list.push_back(std::move(info));
        else
            PACT_LOG.Error("GetCharacterStatInfoList: Fail to get character stat info of character id <{0}>.", id);
    }
    return list;
}

// Gives the time since the rent began, or a default span when there is no date.
TimeSpan FriendPactMemberState::GetRentDateTimeSpan(const std::optional<DateTime>& rentDate,
                                                    DateTime currentServerTime) {
    return rentDate ? currentServerTime - *rentDate : TimeSpan();
}

// Flattens the record into one row for each rent, so a renter with three rents gives three rows
// that repeat his name and avatar. A null record gives an empty list, and null renters or rents
// are skipped.
std::vector<PactMemberRecordModel>
FriendPactMemberState::ConvertToPactMemberRecordModels(const RentalCharacterRecordModel* record) const {
    std::vector<PactMemberRecordModel> rows;
    if (!record)
        return rows;
    for (const auto& [code, renter] : record->RenterRecords) {
        if (!renter)
            continue;
        for (const Shared<RentRecordModel>& rent : renter->RentRecords)
            if (rent)
                rows.push_back({renter->Code, renter->Name, int(renter->XP), renter->AvatarId, renter->PrefixTitleId,
                                renter->SuffixTitleId, rent->RentDate, rent->Claimable, rent->RecordCharacter});
    }
    // The later sort decides and this one only breaks ties, which works because both are stable.
    // Take A from 11:00, B from 10:00 and claimable, and C from 11:00 and claimable, at 12:00:
    // this sort gives B, C, A, and the next gives C, A, B. The newest rents come first, and at
    // equal age the claimable ones lead.
    std::ranges::stable_sort(rows, std::greater{}, &PactMemberRecordModel::IsClaimable);
    const DateTime now = ServerTime();
    std::ranges::stable_sort(
        rows, std::less{}, [now](const PactMemberRecordModel& row) { return GetRentDateTimeSpan(row.RentDate, now); });
    return rows;
}

// Fills the tab behind a loading screen: requests, panel load, atlas and splash art, then the
// panel itself. The two requests go out first so that they run while the panel loads.
Routine FriendPactMemberState::MainStateRoutine() {
    if (loadingVisualizer)
        loadingVisualizer->EnableLoadingTransitionScreen();
    GetPlayerProfileInfo();
    GetPactMemberRecord();
    if (!FriendMainVisualizer)
        co_return;
    // Loading starts only if nobody has started it, so a panel that is loading or already loaded
    // is just waited for.
    if (FriendMainVisualizer->CurrentLoadProcessState() == FriendMainVisualizer::LoadProcessState::None)
        FriendMainVisualizer->Load();
    co_await WaitUntil([this] { return FriendMainVisualizer && FriendMainVisualizer->IsLoaded(); });
    // Checked again because the wait spans many frames, and the panel may be gone when the routine
    // resumes.
    if (!FriendMainVisualizer)
        co_return;

    FriendMainVisualizer->HideFriendMainPanel();
    friendPactMemberVisualizer->Init(*FriendMainVisualizer);
    cachedCharacterStatInfoList = GetCharacterStatInfoList();
    // Lowered before the preload begins, so that a callback that fires at once is not overwritten.
    // An empty id means there is no preload to wait for, so the flag is then raised by hand.
    isAtlasPreloaded = false;
    preloadAtlasId = friendPactMemberVisualizer->PreloadAtlas(cachedCharacterStatInfoList,
                                                              Bind(this, [this] { isAtlasPreloaded = true; }));
    if (preloadAtlasId.IsEmpty())
        isAtlasPreloaded = true;
    // The splash art needs pactMemberCharacterId, which the profile reply sets, so this wait has
    // to come before the spawn. The atlas and the record may go on loading and are waited for
    // later.
    co_await WaitUntil([this] { return !isRequestGetPlayerProfiles; });

    isSplashArtSpawned = false;
    friendPactMemberVisualizer->SpawnPactMemberCharacterSplashArt(pactMemberCharacterId,
                                                                  Bind(this, [this] { isSplashArtSpawned = true; }));
    co_await WaitUntil([this] { return isAtlasPreloaded && isSplashArtSpawned && !isRequestGetPactMemberRecord; });

    // Sorting goes back to the defaults on every entry, before Populate reads both values.
    selectedSortType = DEFAULT_SORT_TYPE;
    IsSortByAscending = DEFAULT_IS_SORT_BY_ASCENDING;
    friendPactMemberVisualizer->Populate(cachedCharacterStatInfoList, pactMemberCharacterId, selectedSortType,
                                         IsSortByAscending);
    friendPactMemberVisualizer->ShowPactMemberPanel();
    isPanelShown = true;
    if (loadingVisualizer)
        loadingVisualizer->DisableLoadingTransitionScreen();
    // Raised last, when the panel is visible and the loading screen is off, so listeners can count
    // on a finished panel.
    if (FriendEventModule)
        FriendEventModule->RaiseEvent(GameEventKeys::Friend::PACTMEMBER_PANEL_SHOWED);
}

// The mark stays on the cadet that the confirm would lend: the one picked in the open selection, which a new sort
// or a new lent cadet does not undo, else the one lent now.
void FriendPactMemberState::RefillSelectionPanel() {
    if (!friendPactMemberVisualizer)
        return;
    // With A lent and B picked, a new sort keeps the mark on B; with nothing picked, the mark is
    // on A.
    const std::string picked = friendPactMemberVisualizer->ChosenCharacterId();
    friendPactMemberVisualizer->PopulateCharacterSelectionPanel(cachedCharacterStatInfoList,
                                                                picked.empty() ? pactMemberCharacterId : picked,
                                                                selectedSortType, IsSortByAscending);
}

void FriendPactMemberState::OnSortButtonClicked(bool isSortByAscending) {
    IsSortByAscending = isSortByAscending;
    RefillSelectionPanel();
}

void FriendPactMemberState::OnCharacterSortTypeChanged(CharacterSortTypeEnum sortType) {
    // Choosing the same sort type again would give the same order, so the panel is not refilled.
    if (sortType == selectedSortType)
        return;
    selectedSortType = sortType;
    RefillSelectionPanel();
}

// Opens the selection, from the panel's button or from the change event. isSelectingPactMember
// makes the back button close the selection instead of leaving the tab, and the header changes to
// match; RestoreHeaderBar undoes both.
void FriendPactMemberState::OnPactMemberSelectionButtonClicked() {
    isSelectingPactMember = true;
    if (FriendStateController)
        FriendStateController->DisableHeaderBarCurrency();
    if (HeaderBarVisualizer)
        HeaderBarVisualizer->Populate(std::string(TITLE_KEY), false, true, true, std::vector<std::string>{}, false);
    if (friendPactMemberVisualizer)
        friendPactMemberVisualizer->ShowPactMemberSelection();
}

// Only previews the pick: splash art, info and mark change, but pactMemberCharacterId does not, so
// going back can restore the lent character. An id that is not in the cached list is logged and
// the preview stays as it was.
void FriendPactMemberState::OnPactMemberSelected(const std::string& characterId) {
    const auto found = std::ranges::find_if(cachedCharacterStatInfoList, [&characterId](const auto& info) {
        return info && info->CharacterID == characterId;
    });
    if (found == cachedCharacterStatInfoList.end()) {
        PACT_LOG.Error("OnPactMemberSelected: Failed to get character stat info for character Id <{0}>.", characterId);
        return;
    }
    friendPactMemberVisualizer->SpawnPactMemberCharacterSplashArt(characterId, {});
    friendPactMemberVisualizer->PopulatePactCharacterInfo(**found);
    friendPactMemberVisualizer->PopulateCharacterSelectionPanel(cachedCharacterStatInfoList, characterId,
                                                                selectedSortType, IsSortByAscending);
}

void FriendPactMemberState::RestoreHeaderBar() {
    isSelectingPactMember = false;
    if (FriendStateController)
        FriendStateController->EnableHeaderBarCurrency();
    if (HeaderBarVisualizer)
        HeaderBarVisualizer->Populate(std::string(TITLE_KEY), true, true, true, std::nullopt, false);
}

// Closes the selection at once and sends the choice only if it differs from the character lent
// now. The new id is taken over when the backend answers.
void FriendPactMemberState::OnPactMemberSelectionConfirmed(const std::string& characterId) {
    RestoreHeaderBar();
    if (friendPactMemberVisualizer)
        friendPactMemberVisualizer->HidePactMemberSelection();
    if (characterId != pactMemberCharacterId && FriendManager)
        FriendManager->UpdatePactMemberCharacter(characterId);
}

// Ignored while a tutorial sequence is active. Otherwise it leaves the tab, or, with the selection
// open, throws the preview away by redrawing the lent character and then restores the header.
void FriendPactMemberState::OnBackButtonClicked() {
    if (GameController && GameController->GetTutorialStateController() &&
        GameController->GetTutorialStateController()->HasActiveTutorialSequence())
        return;
    if (!isSelectingPactMember) {
        BaseFriendState::OnBackButtonClicked();
        return;
    }
    if (friendPactMemberVisualizer) {
        friendPactMemberVisualizer->SpawnPactMemberCharacterSplashArt(pactMemberCharacterId, {});
        friendPactMemberVisualizer->Populate(cachedCharacterStatInfoList, pactMemberCharacterId, selectedSortType,
                                             IsSortByAscending);
    }
    RestoreHeaderBar();
}

// Takes the rewards by value because it runs on past the claim handler, whose reply may be gone by
// the time the popup is shown.
Routine FriendPactMemberState::UpdatePactMemberRewardRoutine(RewardList rewards) {
    // Claiming changes which rents can still be claimed, so the records are fetched again and the
    // popup is refilled only after the reply. If that fetch fails the wait still ends, and the old
    // rows are shown.
    GetPactMemberRecord();
    co_await WaitUntil([this] { return !isRequestGetPactMemberRecord; });
    if (loadingVisualizer)
        loadingVisualizer->DisableLoadingCircleScreen();
    if (rewardPopupVisualizer)
        rewardPopupVisualizer->ShowRewards(rewards, false);
    if (friendPactMemberRewardPopupVisualizer)
        friendPactMemberRewardPopupVisualizer->Populate(pactMemberRecordModels);
    if (friendPactMemberVisualizer)
        friendPactMemberVisualizer->PopulatePactRewardButton();
}

} // namespace pellinor
