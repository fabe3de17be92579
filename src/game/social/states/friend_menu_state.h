/*
 * Declares the friend screen as two nested layers of states: FriendMenuState owns the visualizers
 * and a FriendStateController, which in turn holds four tab states built on BaseFriendState. The
 * base supplies the cycle that tabs share, namely subscribing on entry, loading through a routine
 * and releasing on exit, while the tabs override small virtual queries and handlers to say what
 * they show. FriendStateParam carries the links that tabs need to their controller and to the
 * game's services. Tab identity runs along two keys, the string of FriendTabTypeValue for buttons
 * and the TypeIndex for the state machine.
 */
#pragma once

#include "engine/core/guid.h"
#include "game/backend/models/reward_models.h"
#include "game/lobby/states/base_menu_state.h"
#include "game/social/friend_manager.h"
#include "game/social/visualizers/friend_pact_member_visualizer.h"
#include "game/ui/ui_sprite_atlas_enum.h"

namespace pellinor {

// Ref and Owned members can be declared on these incomplete types; the destructors that need the
// full types are defined in the source files.
class BaseGameEventServiceModule;
class ConfirmPopupVisualizer;
class FriendMenuState;
class FriendStateController;
class HeaderBarVisualizer;
class LobbyLightManager;
class PlayerProfileMenuHandler;
class PlayerProfileManager;
class RewardPopupVisualizer;
class TimeManager;
class ToastPopupVisualizer;
struct GetPlayerProfilesResponseModel;

struct FriendStateColumns {
    // The number that a tab's Type returns and that FromIndex turns back into a member. The values
    // must stay unique, because TryGetStateTypeIndexWithFriendTabType hands on just this number,
    // for example 2 for PendingInvites.
    int TypeIndex;
};
/// The friend screen's tab states, one per tab.
STRING_ENUM_WITH(FriendStateTypeEnum, FriendStateColumns, (FriendList, "FriendList", 0), (Requests, "Requests", 1),
                 (PendingInvites, "PendingInvites", 2), (PactMember, "PactMember", 3));

// Non-owning links passed to the tab constructors. FriendStateController fills it by position and
// gives itself as both the event handler and the controller, so changing the order of the members
// would change what ends up where.
struct FriendStateParam {
    IStateHandler* EventHandler = nullptr;
    // The namespace is spelled out because a member with the same name as its type hides that type
    // inside the struct.
    pellinor::GameController* GameController = nullptr;
    pellinor::FriendStateController* FriendStateController = nullptr;
};

/// What the list tabs share: the friend data without what was removed during the visit, expired requests left out,
/// the sort by last login, and the back button.
class BaseFriendState : public BaseStateWithParent<FriendMenuState> {
public:
    explicit BaseFriendState(const FriendStateParam& param);
    ~BaseFriendState() override;

    void Dispose() override;
    // The id that ties a tab to its button. It has to be the same string that the tab click
    // carries, since ChangeStateWithFriendTabType compares the two for equality and FriendTab
    // converts it to the enum.
    virtual std::string_view FriendTabTypeValue() const = 0;
    virtual bool IsEnableRefreshButton() const = 0;
    virtual bool IsEnableSorting() const = 0;
    // Which statuses the tab lists, in display order. An empty vector makes
    // GetDisplayingFriendModels return an empty list, so a tab that doesn't list stored friends
    // returns none.
    virtual std::vector<FriendStatusEnum> DisplayingFriendStatuses() const = 0;
    FriendTabTypeEnum FriendTab() const { return FriendTabTypeEnum::FromString(FriendTabTypeValue()); }

    /// By player code, in the friend data's order.
    using FriendModelMap = Map<std::string, Shared<FriendModel>>;
    FriendModelMap GetFriendModels() const;
    /// Grouped by the given statuses in their order, expired requests left out, each group sorted.
    std::optional<std::vector<Shared<FriendModel>>>
    GetDisplayingFriendModels(const FriendModelMap& friendModels, const std::vector<FriendStatusEnum>& statusesOrder,
                              int dropdownIndex, bool isSortByAscending) const;
    // Returns nullopt for an index that the dropdown map doesn't hold, and for a sorting type
    // other than LastLogin unless the input is empty.
    std::optional<std::vector<Shared<FriendModel>>>
    GetSortedFriendModels(const std::vector<Shared<FriendModel>>& friendModels, int dropdownIndex,
                          bool isSortByAscending) const;
    bool IsFriendRequestExpired(const std::string& playerCode) const;
    bool IsFriendRequestExpired(FriendStatusEnum friendStatus, const std::optional<DateTime>& createdAt) const;
    bool IsFriendListFull() const;
    static TimeSpan GetLastLoginTimeSpan(const std::optional<DateTime>& lastLogin, DateTime currentServerTime);

    // True puts the shortest time since the last login first. This and the dropdown index survive
    // a change of tab, because the base's OnExitState doesn't reset them, but not a new visit to
    // the screen, which builds new tabs.
    bool IsSortByAscending = true;
    int CurrentDropdownIndex = 0;
    std::string SubHeaderLocalizationKey;

protected:
    void OnEnterState() override;
    void OnExitState() override;
    void LogEnterState() override;
    void LogExitState() override;
    virtual void Subscribe();
    virtual void Unsubscribe();
    // The base subscribes through lambdas that call these three virtual handlers, so an override
    // takes effect without a subscription of its own.
    virtual void OnSortButtonClicked(bool isSortByAscending);
    virtual void OnSortingDropdownValueChanged(int index);
    virtual void OnBackButtonClicked();
    virtual Routine MainStateRoutine();
    void PopulateFriendListNodesWithPlayerFriend();
    /// The main panel rebuilt from the given friends, with the service's counters.
    void UpdateFriendMainPanel(const FriendModelMap& friendModels);
    /// The list after a change of the friend data: the changed friends but those just removed, or after a failure
    /// the friends as they were.
    void ShowUpdatedFriends(bool isSuccess, const FriendTable& friends);
    DateTime ServerTime() const;
    void ShowConfirm(std::string_view messageKey, std::string_view titleKey);
    void ShowToast(std::string_view key);

    static const Map<int, FriendSortingTypeEnum> FRIEND_SORTING_DROPDOWN_INDEX_LOOK_UP;

    Ref<pellinor::FriendStateController> FriendStateController;
    Ref<pellinor::GameController> GameController;
    Ref<pellinor::FriendManager> FriendManager;
    Ref<pellinor::TimeManager> TimeManager;
    Ref<pellinor::UserDataManager> UserDataManager;
    Ref<pellinor::GameDataManager> GameDataManager;
    // FriendMenuState owns this and the two popups; the tab only refers to them, and the tabs
    // share the same ones.
    Ref<pellinor::FriendMainVisualizer> FriendMainVisualizer;
    Ref<pellinor::ConfirmPopupVisualizer> ConfirmPopupVisualizer;
    Ref<pellinor::ToastPopupVisualizer> ToastPopupVisualizer;
    Ref<pellinor::HeaderBarVisualizer> HeaderBarVisualizer;
    // Unlike the references above, which are set in the constructor, this one is fetched on entry
    // and dropped on exit.
    Ref<BaseGameEventServiceModule> FriendEventModule;
    RoutineSlot mainRoutine;
    Guid PreloadAtlasId;
    bool isAtlasPreloaded = false;
    Subscriptions subscriptions;
};

/// Accepted friends, then the player's own unanswered requests; a friend can be removed and a request withdrawn.
class FriendListState : public BaseFriendState {
public:
    using BaseFriendState::BaseFriendState;
    int Type() const override { return FriendStateTypeEnum::FriendList->TypeIndex; }
    void Initialize() override;
    std::string_view FriendTabTypeValue() const override { return "FriendList"; }
    bool IsEnableRefreshButton() const override { return false; }
    bool IsEnableSorting() const override { return true; }
    std::vector<FriendStatusEnum> DisplayingFriendStatuses() const override {
        return {FriendStatusEnum::Accepted, FriendStatusEnum::Requested};
    }

protected:
    void OnEnterState() override;
    void OnExitState() override;
    void Subscribe() override;

private:
    void OnConfirm();
    void ForgetPopup();

    // The player that the open question is about. It can outlast a confirmed question, so the
    // flags below, not this code, show whether an answer is still expected.
    std::string selectedPlayerCode;
    bool isDeleteFriendPopupOpened = false;
    bool isCancelFriendRequestPopupOpened = false;
};

/// Strangers to ask: the server's suggestions, or the pages of a search by name or player code.
class FriendRequestsState : public BaseFriendState {
public:
    static constexpr int SEARCH_STARTING_PAGE_NUMBER = 1;

    using BaseFriendState::BaseFriendState;
    ~FriendRequestsState() override;
    int Type() const override { return FriendStateTypeEnum::Requests->TypeIndex; }
    void Initialize() override;
    std::string_view FriendTabTypeValue() const override { return "Requests"; }
    bool IsEnableRefreshButton() const override { return true; }
    bool IsEnableSorting() const override { return false; }
    std::vector<FriendStatusEnum> DisplayingFriendStatuses() const override { return {}; }

protected:
    void OnEnterState() override;
    void OnExitState() override;
    void Subscribe() override;
    // The base versions would refill the rows from the stored friends, which for this tab means an
    // empty list in place of the players found. The empty bodies prevent that.
    void OnSortButtonClicked(bool) override {}
    void OnSortingDropdownValueChanged(int) override {}
    Routine MainStateRoutine() override;

private:
    void Search();
    void Refresh();
    void ShowPlayers(bool isAppend);
    void OnSearchPlayerByKeyCompleted(bool isSuccess, const Shared<PagingModel<FriendSearchModel>>& page);
    void OnFriendUpdated(bool isSuccess, const FriendTable& snapshot);
    void OnCancelCompleted(bool isSuccess);
    void ShowRowAs(const std::string& code, bool isRequested);

    Owned<FriendRequestsVisualizer> friendRequestsVisualizer;
    std::vector<Shared<BaseFriendModel>> cachedFriendModels;
    /// Every player the list shows: the batch that replaced it and each batch appended since, in row order.
    std::vector<Shared<BaseFriendModel>> shownFriendModels;
    FriendModelMap cachedFriends;
    std::string selectedPlayerCode;
    std::string currentSearchKey;
    int latestPageNumber = SEARCH_STARTING_PAGE_NUMBER;
    int batchStartPage = SEARCH_STARTING_PAGE_NUMBER;
    int searchAmount = 10;
    bool isNextPageAvailable = false;
    bool isCancelFriendRequestPopupOpened = false;
};

/// Requests that other players sent: accepted at once, refused after a question.
class FriendPendingInvitesState : public BaseFriendState {
public:
    using BaseFriendState::BaseFriendState;
    int Type() const override { return FriendStateTypeEnum::PendingInvites->TypeIndex; }
    void Initialize() override;
    std::string_view FriendTabTypeValue() const override { return "PendingInvites"; }
    bool IsEnableRefreshButton() const override { return false; }
    bool IsEnableSorting() const override { return true; }
    std::vector<FriendStatusEnum> DisplayingFriendStatuses() const override { return {FriendStatusEnum::Pending}; }

protected:
    void OnEnterState() override;
    void OnExitState() override;
    void Subscribe() override;

private:
    std::string selectedPlayerCode;
    // Also works as a lock: while it is set, another deny click is ignored. It is cleared on
    // confirm, cancel, close, entry and exit.
    bool isDenyFriendRequestPopupOpened = false;
};

/// The player's own pact member: the cadet lent to friends, the choice of another, and the rewards of the
/// borrowings.
class FriendPactMemberState : public BaseFriendState {
public:
    // These differ from the list tabs: the sort is by level, and the default direction is
    // descending, where the base's IsSortByAscending starts as true.
    static constexpr CharacterSortTypeEnum DEFAULT_SORT_TYPE = CharacterSortTypeEnum::Level;
    static constexpr bool DEFAULT_IS_SORT_BY_ASCENDING = false;

    explicit FriendPactMemberState(const FriendStateParam& param);
    ~FriendPactMemberState() override;
    int Type() const override { return FriendStateTypeEnum::PactMember->TypeIndex; }
    void Initialize() override;
    void Dispose() override;
    std::string_view FriendTabTypeValue() const override { return "PactMember"; }
    bool IsEnableRefreshButton() const override { return false; }
    bool IsEnableSorting() const override { return false; }
    std::vector<FriendStatusEnum> DisplayingFriendStatuses() const override { return {}; }

    void OnPactMemberSelectionButtonClicked();
    void OnPactMemberSelected(const std::string& characterId);
    void OnPactMemberSelectionConfirmed(const std::string& characterId);
    /// Stats of the player's characters as they would be lent: no bond and no squad element bonus.
    CharacterStatInfoList GetCharacterStatInfoList() const;
    /// Most recent borrowing first; at the same time, claimable first.
    std::vector<PactMemberRecordModel> ConvertToPactMemberRecordModels(const RentalCharacterRecordModel* record) const;
    static TimeSpan GetRentDateTimeSpan(const std::optional<DateTime>& rentDate, DateTime currentServerTime);

    const std::string& PactMemberCharacterId() const { return pactMemberCharacterId; }
    bool IsSelectingPactMember() const { return isSelectingPactMember; }
    const std::vector<PactMemberRecordModel>& PactMemberRecordModels() const { return pactMemberRecordModels; }
    const Owned<FriendPactMemberVisualizer>& PactMemberVisualizer() const { return friendPactMemberVisualizer; }
    bool IsPanelShown() const { return isPanelShown; }

protected:
    void OnEnterState() override;
    void OnExitState() override;
    void Subscribe() override;
    void Unsubscribe() override;
    void OnBackButtonClicked() override;
    void OnSortButtonClicked(bool isSortByAscending) override;
    Routine MainStateRoutine() override;

private:
    void OnCharacterSortTypeChanged(CharacterSortTypeEnum sortType);
    void RefillSelectionPanel();
    void RestoreHeaderBar();
    void GetPlayerProfileInfo();
    void GetPactMemberRecord();
    Routine UpdatePactMemberRewardRoutine(RewardList rewards);

    Ref<PlayerProfileManager> playerProfileManager;
    Owned<LoadingVisualizer> loadingVisualizer;
    Owned<FriendPactMemberVisualizer> friendPactMemberVisualizer;
    Owned<FriendPactMemberRewardPopupVisualizer> friendPactMemberRewardPopupVisualizer;
    Owned<pellinor::RewardPopupVisualizer> rewardPopupVisualizer;
    // Not the same field as the inherited PreloadAtlasId, though only the first letter differs.
    // The base's OnExitState and Dispose release just the inherited one.
    Guid preloadAtlasId;
    RoutineSlot rewardRoutine;
    CharacterStatInfoList cachedCharacterStatInfoList;
    CharacterSortTypeEnum selectedSortType = DEFAULT_SORT_TYPE;
    bool isSelectingPactMember = false;
    std::string pactMemberCharacterId;
    bool isRequestGetPlayerProfiles = false;
    std::vector<PactMemberRecordModel> pactMemberRecordModels;
    bool isRequestGetPactMemberRecord = false;
    bool isSplashArtSpawned = false;
    bool isPanelShown = false;
    // Kept apart from the inherited subscriptions, which the base's Subscribe and Unsubscribe
    // clear; the base versions don't touch this set.
    Subscriptions pactSubscriptions;
};

/// The friend screen's machine of tabs: every tab leads to every other.
class FriendStateController : public StateController {
public:
    static constexpr int DEFAULT_STATE_TYPE_INDEX = 0;

    FriendStateController(GameController& gameController, BaseState* ownerState, FriendTabTypeEnum initialTab);
    void InitStateMachine(FriendTabTypeEnum initialTab);
    // Gives the index rather than the enum member, and nullopt when no tab has that value, so a
    // caller has to handle the failure before calling FromIndex.
    [[nodiscard]] std::optional<int> TryGetStateTypeIndexWithFriendTabType(std::string_view friendTabTypeValue) const;
    void ChangeStateWithFriendTabType(const std::string& destinationTabTypeValue);
    // These two only set the flag. The header bar changes when
    // FriendMenuState::EnableHeaderBarComponents next runs and reads it.
    void EnableHeaderBarCurrency() { IsHeaderBarCurrencyEnabled = true; }
    void DisableHeaderBarCurrency() { IsHeaderBarCurrencyEnabled = false; }

    bool IsHeaderBarCurrencyEnabled = true;

private:
    FriendStateParam param;
};

/// The friend screen of the lobby: friends, requests, pending invites and the pact member, one tab each.
class FriendMenuState : public BaseMenuState {
public:
    // Used both for the tab marked in the panel and for the state the controller starts with,
    // which keeps the two in step.
    static inline const FriendTabTypeEnum DEFAULT_FRIEND_TAB = FriendTabTypeEnum::FriendList;
    static constexpr std::string_view FRIEND_ATLAS = UISpriteAtlasEnum::FriendAtlas->AtlasName;

    explicit FriendMenuState(const MenuStateParam& param);
    ~FriendMenuState() override;

    int Type() const override { return MenuStateTypeEnum::Friend->TypeIndex; }
    void Initialize() override;
    std::string AnalyticScreenName() const override { return "friends"; }
    bool IsBGMPlayable() const override { return true; }

    /// Empty before the tabs exist.
    Ref<BaseState> GetCurrentFriendState() const;
    void GoToPreviousState();
    void GoToMainMenu();
    void EnableHeaderBarComponents();
    void DisableHeaderBarComponents();

    // These hold a value only between OnEnterState and OnExitState. The tabs take references from
    // here in their constructor and don't ask again.
    const Owned<pellinor::FriendMainVisualizer>& FriendMainVisualizer() const { return friendMainVisualizer; }
    const Owned<pellinor::ConfirmPopupVisualizer>& ConfirmPopupVisualizer() const { return confirmPopupVisualizer; }
    const Owned<pellinor::ToastPopupVisualizer>& ToastPopupVisualizer() const { return toastPopupVisualizer; }
    const Ref<pellinor::HeaderBarVisualizer>& HeaderBarVisualizer() const { return headerBarVisualizer; }
    // True from the moment the tabs have been built until the screen is left; on entry alone it is
    // still false, as MainStateRoutine first waits for assets.
    bool IsReady() const { return friendSubStateController != nullptr; }

protected:
    void OnEnterState() override;
    void OnExitState() override;

private:
    Routine MainStateRoutine();
    void Subscribe();
    void OnFriendUpdated(bool isSuccess, const FriendTable& friends);
    void OnGetPlayerProfilesResponded(bool isSuccess, const Shared<GetPlayerProfilesResponseModel>& reply);
    void OnFriendTabButtonClicked(const std::string& tabId);
    void OnHidePlayerProfileMenu();

    Ref<pellinor::FriendManager> friendManager;
    Ref<pellinor::TimeManager> timeManager;
    Owned<pellinor::FriendMainVisualizer> friendMainVisualizer;
    Owned<pellinor::ConfirmPopupVisualizer> confirmPopupVisualizer;
    Owned<pellinor::ToastPopupVisualizer> toastPopupVisualizer;
    Ref<pellinor::HeaderBarVisualizer> headerBarVisualizer;
    // Must go before the visualizers above, because its tabs refer to them. OnExitState disposes
    // and clears it first and doesn't rely on the order in which members are destroyed.
    Owned<pellinor::FriendStateController> friendSubStateController;
    Ref<LobbyLightManager> lobbyLightManager;
    Ref<PlayerProfileManager> playerProfileManager;
    Ref<PlayerProfileMenuHandler> playerProfileMenuHandler;
    RoutineSlot mainRoutine;
    Guid preloadedAtlasId;
    bool isAtlasPreloaded = false;
    FriendTabTypeEnum selectedFriendTab = DEFAULT_FRIEND_TAB;
    Subscriptions subscriptions;
};

} // namespace pellinor
