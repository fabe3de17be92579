/*
 * Runs the lobby's friend screen: a menu state that loads the shared visualizers and, once they
 * are ready, builds a nested state machine with one state per tab. The list tabs read friends from
 * the user data, filter and sort them, and hand the rows to the one FriendMainVisualizer that the
 * menu state owns. Button events from the visualizers lead to FriendManager requests, and
 * completion events of such requests redraw the list. The visualizers must exist before the tabs
 * are constructed, and the tabs must be disposed before the visualizers, because the tabs keep
 * references to them.
 */
#include "game/social/states/friend_menu_state.h"

#include "engine/render/lighting.h"
#include "game/app/game_controller.h"
#include "game/backend/models/player_model.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/records/config_data.h"
#include "game/foundation/events/game_event_keys.h"
#include "game/foundation/events/game_event_service.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/foundation/time/time_manager.h"
#include "game/lobby/lobby_controller.h"
#include "game/lobby/lobby_light_manager.h"
#include "game/lobby/states/lobby_state.h"
#include "game/services/assets/atlas_sprite_loader.h"
#include "game/services/localization/localization_keys.h"
#include "game/services/localization/localization_manager.h"
#include "game/social/player_profile_manager.h"
#include "game/social/states/player_profile_states.h"
#include "game/ui/header/header_bar_visualizer.h"
#include "game/ui/loading_visualizer.h"
#include "game/ui/popups/confirm_popup_visualizer.h"
#include "game/ui/popups/toast_popup_visualizer.h"

#include <algorithm>

namespace pellinor {
namespace {

constexpr Logger LOG("{0}| ", "FriendMenuState");
constexpr Logger TAB_LOG = Logger("{0}| ", "BaseFriendState").On(LogChannel::StagingAndDevelopment);
constexpr std::string_view TITLE_KEY = LocalizationKeys::Friend::TITLE;

} // namespace

REGISTER_MENU_STATE(FriendMenuState);

// ---- Shared base of the tabs

const Map<int, FriendSortingTypeEnum> BaseFriendState::FRIEND_SORTING_DROPDOWN_INDEX_LOOK_UP = [] {
    // The dropdown sends only an index, so the map is keyed by SortOrder and the two must agree.
    // If two members had the same SortOrder, the later one would overwrite the earlier.
    Map<int, FriendSortingTypeEnum> lookUp;
    for (const FriendSortingTypeEnum sorting : FriendSortingTypeEnum::Members())
        lookUp[sorting->SortOrder] = sorting;
    return lookUp;
}();

BaseFriendState::BaseFriendState(const FriendStateParam& param)
    : BaseStateWithParent<FriendMenuState>(param.EventHandler), FriendStateController(param.FriendStateController),
      GameController(param.GameController) {
    // The references are taken once, here, so the parent must already have made its visualizers;
    // FriendMenuState does that in OnEnterState, before its routine builds the tabs. Without a
    // parent they stay empty, which is why the methods below test them before use.
    if (const Ref<FriendMenuState> parent = ParentState()) {
        FriendMainVisualizer = parent->FriendMainVisualizer().Get();
        ConfirmPopupVisualizer = parent->ConfirmPopupVisualizer().Get();
        ToastPopupVisualizer = parent->ToastPopupVisualizer().Get();
        HeaderBarVisualizer = parent->HeaderBarVisualizer();
    }
    if (GameController) {
        FriendManager = GameController->GetFriendManager().Get();
        TimeManager = GameController->GetTimeManager();
        UserDataManager = GameController->GetUserDataManager();
        GameDataManager = GameController->GetGameDataManager();
    }
}

BaseFriendState::~BaseFriendState() = default;

// Ends the tab for good. Handlers and the routine go first because both read the visualizer
// references cleared below. After a normal OnExitState the atlas id is already empty, so the
// preload isn't released twice under the same id.
void BaseFriendState::Dispose() {
    Unsubscribe();
    mainRoutine.Stop();
    if (FriendMainVisualizer)
        FriendMainVisualizer->UnPreloadAtlas(PreloadAtlasId);
    PreloadAtlasId = {};
    FriendMainVisualizer = nullptr;
    ConfirmPopupVisualizer = nullptr;
    ToastPopupVisualizer = nullptr;
    HeaderBarVisualizer = nullptr;
    BaseStateWithParent<FriendMenuState>::Dispose();
}

void BaseFriendState::LogEnterState() {
    TAB_LOG.Info("FriendStateController: Entered {0} state", Name());
}

void BaseFriendState::LogExitState() {
    TAB_LOG.Info("FriendStateController: Exit {0} state", Name());
}

void BaseFriendState::OnEnterState() {
    BaseStateWithParent<FriendMenuState>::OnEnterState();
    FriendEventModule = GameEvents::TryGetModule(GameEventKeys::Friend::MODULE);
    if (!FriendEventModule)
        TAB_LOG.Error("{0}: Event module {1} doesn't exist.", "OnEnterState", GameEventKeys::Friend::MODULE);
    // The handlers are in place before the routine starts, so friend data that arrives while the
    // panel is loading still reaches the tab.
    Subscribe();
    mainRoutine.Restart(MainStateRoutine());
}

// Undoes what OnEnterState started but keeps the visualizer and service references, since those
// are set only in the constructor and the tab can be entered again. Dispose is the step that drops
// the visualizers.
void BaseFriendState::OnExitState() {
    BaseStateWithParent<FriendMenuState>::OnExitState();
    Unsubscribe();
    mainRoutine.Stop();
    if (FriendMainVisualizer)
        FriendMainVisualizer->UnPreloadAtlas(PreloadAtlasId);
    PreloadAtlasId = {};
    FriendEventModule = nullptr;
}

void BaseFriendState::Subscribe() {
    // Clearing first keeps a second call from doubling the handlers. It also means that an
    // override has to call this method before it adds its own subscriptions, or they would be
    // wiped.
    subscriptions.Clear();
    if (FriendMainVisualizer) {
        subscriptions.Add(FriendMainVisualizer->EventSortButtonClicked, this,
                          [this](bool isAscending) { OnSortButtonClicked(isAscending); });
        subscriptions.Add(FriendMainVisualizer->EventSortingDropdownValueChanged, this,
                          [this](int index) { OnSortingDropdownValueChanged(index); });
    }
    if (HeaderBarVisualizer)
        subscriptions.Add(HeaderBarVisualizer->EventBackButtonClicked, this, [this] { OnBackButtonClicked(); });
}

void BaseFriendState::Unsubscribe() {
    subscriptions.Clear();
}

void BaseFriendState::OnSortButtonClicked(bool isSortByAscending) {
    IsSortByAscending = isSortByAscending;
    PopulateFriendListNodesWithPlayerFriend();
}

// The index isn't checked here. An index without an entry in the lookup map makes
// GetDisplayingFriendModels return nullopt, and the visualizer then receives a null list.
void BaseFriendState::OnSortingDropdownValueChanged(int index) {
    CurrentDropdownIndex = index;
    PopulateFriendListNodesWithPlayerFriend();
}

void BaseFriendState::OnBackButtonClicked() {
    if (const Ref<FriendMenuState> parent = ParentState())
        parent->GoToPreviousState();
}

DateTime BaseFriendState::ServerTime() const {
    return TimeManager ? TimeManager->CurrentServerTime() : DateTime::UtcNow();
}

// Only opens the question. The answer comes later through the popup's events, which don't say what
// was asked, so a tab must remember the player code and the kind of question itself.
void BaseFriendState::ShowConfirm(std::string_view messageKey, std::string_view titleKey) {
    if (ConfirmPopupVisualizer)
        ConfirmPopupVisualizer->ShowConfirmPopup(
            PopupTypeEnum::Confirm,
            ConfirmPopupKeys{.descriptionKey = std::string(messageKey), .titleKey = std::string(titleKey)});
}

void BaseFriendState::ShowToast(std::string_view key) {
    if (ToastPopupVisualizer)
        ToastPopupVisualizer->ShowToastMessage(key);
}

// Refills just the rows. A null list means that the order couldn't be worked out, while an empty
// list means that no friend qualifies, so the two are passed on as different values. The pointer
// refers to a local vector that ends with this call.
void BaseFriendState::PopulateFriendListNodesWithPlayerFriend() {
    if (!FriendMainVisualizer)
        return;
    const auto list = GetDisplayingFriendModels(GetFriendModels(), DisplayingFriendStatuses(), CurrentDropdownIndex,
                                                IsSortByAscending);
    FriendMainVisualizer->PopulateFriendListNodes(FriendTab(), list ? &*list : nullptr, ServerTime(),
                                                  SubHeaderLocalizationKey, IsEnableRefreshButton(), IsEnableSorting(),
                                                  IsSortByAscending, true);
}

// Full redraw, used when the friends themselves may have changed: rows, both counters, the
// dropdown's index and the tab dots. It needs FriendManager as well, because the counters come
// from there.
void BaseFriendState::UpdateFriendMainPanel(const FriendModelMap& friendModels) {
    if (!FriendMainVisualizer || !FriendManager)
        return;
    const auto list =
        GetDisplayingFriendModels(friendModels, DisplayingFriendStatuses(), CurrentDropdownIndex, IsSortByAscending);
    FriendMainVisualizer->PopulateFriendMainPanel(
        FriendTab(), list ? &*list : nullptr, ServerTime(), FriendManager->CurrentFriendCount(),
        FriendManager->CurrentPendingFriendRequestCount(), CurrentDropdownIndex, SubHeaderLocalizationKey,
        IsEnableRefreshButton(), IsEnableSorting(), IsSortByAscending, true);
    // The tabs' dots are counted with the list and its counters, so an invite that has run out while the screen was
    // open goes from the dot as it goes from the list.
    FriendMainVisualizer->PopulateFriendTabPanel(FriendTab());
}

// Builds a new map on each call. A friend removed during the visit can still be in the user data,
// so the codes that FriendManager lists as removed are left out; without a FriendManager nothing
// is filtered.
BaseFriendState::FriendModelMap BaseFriendState::GetFriendModels() const {
    FriendModelMap friends;
    if (!UserDataManager)
        return friends;
    for (const auto& [code, friendModel] : UserDataManager->UserData().GetPlayerFriend().Friends())
        if (!FriendManager || !FriendManager->RemovedFriendCodes().contains(code))
            friends[code] = friendModel;
    return friends;
}

// On success the rows come from the table sent with the event, put through the same removal filter
// as GetFriendModels. On failure that table is ignored and the stored friends are drawn again.
void BaseFriendState::ShowUpdatedFriends(bool isSuccess, const FriendTable& friends) {
    if (!isSuccess)
        return UpdateFriendMainPanel(GetFriendModels());
    FriendModelMap snapshot;
    for (const auto& [code, model] : friends)
        if (!FriendManager || !FriendManager->RemovedFriendCodes().contains(code))
            snapshot[code] = model;
    UpdateFriendMainPanel(snapshot);
}

std::optional<std::vector<Shared<FriendModel>>>
BaseFriendState::GetDisplayingFriendModels(const FriendModelMap& friendModels,
                                           const std::vector<FriendStatusEnum>& statusesOrder, int dropdownIndex,
                                           bool isSortByAscending) const {
    // Checked before the loop so that a bad index yields nullopt for the whole list, and not an
    // empty list after one error per status.
    if (!FRIEND_SORTING_DROPDOWN_INDEX_LOOK_UP.contains(dropdownIndex)) {
        LOG.Error("{0}: can't get sortingTypeEnum from dropdown index {1}", "GetDisplayingFriendModels", dropdownIndex);
        return std::nullopt;
    }
    std::vector<Shared<FriendModel>> displayed;
    // The order of statusesOrder becomes the order of the groups. With {Accepted, Requested} and
    // friends A accepted, B requested, C accepted, the first pass collects A and C, the second B,
    // so B comes last however recent its login. A status given twice would list its friends twice,
    // and an empty statusesOrder gives an empty list, not nullopt.
    for (const FriendStatusEnum status : statusesOrder) {
        std::vector<Shared<FriendModel>> group;
        for (const auto& [code, friendModel] : friendModels)
            if (friendModel && friendModel->Status == status &&
                !IsFriendRequestExpired(friendModel->Status, friendModel->CreatedAt))
                group.push_back(friendModel);
        if (auto sorted = GetSortedFriendModels(group, dropdownIndex, isSortByAscending))
            displayed.insert(displayed.end(), sorted->begin(), sorted->end());
    }
    return displayed;
}

std::optional<std::vector<Shared<FriendModel>>>
BaseFriendState::GetSortedFriendModels(const std::vector<Shared<FriendModel>>& friendModels, int dropdownIndex,
                                       bool isSortByAscending) const {
    const FriendSortingTypeEnum* sorting = FRIEND_SORTING_DROPDOWN_INDEX_LOOK_UP.TryGet(dropdownIndex);
    if (!sorting) {
        LOG.Error("{0}: can't get sortingTypeEnum from dropdown index {1}", "GetSortedFriendModels", dropdownIndex);
        return std::nullopt;
    }
    if (friendModels.empty())
        return std::vector<Shared<FriendModel>>{};
    if (*sorting != FriendSortingTypeEnum::LastLogin) {
        LOG.Error("{0}: currently not support get sorted FriendModels with sortingTypeEnum {1}",
                  "GetSortedFriendModels", sorting->Value());
        return std::nullopt;
    }
    // The time is read once, so every comparison in the sort uses the same moment and the order
    // stays consistent.
    const DateTime now = ServerTime();
    std::vector<Shared<FriendModel>> sorted = friendModels;
    const auto key = [now](const Shared<FriendModel>& model) { return GetLastLoginTimeSpan(model->LastLogin, now); };
    // Ascending means the shortest time since the last login first. For friends seen 5 hours and 1
    // hour ago, ascending gives 1, 5 and descending gives 5, 1. The sort is stable, so friends
    // with equal spans keep the order in which they arrived.
    if (isSortByAscending)
        std::ranges::stable_sort(sorted, std::less{}, key);
    else
        std::ranges::stable_sort(sorted, std::greater{}, key);
    return sorted;
}

// Looks the request up by code in the unfiltered user data. An unknown code is logged and counts
// as not expired, so OnConfirm would go on to send the cancellation.
bool BaseFriendState::IsFriendRequestExpired(const std::string& playerCode) const {
    const Shared<FriendModel>* model =
        UserDataManager ? UserDataManager->UserData().GetPlayerFriend().Friends().TryGet(playerCode) : nullptr;
    if (!model || !*model) {
        LOG.Error("IsFriendRequestExpired: Can't get friend model with player code {0}", playerCode);
        return false;
    }
    return IsFriendRequestExpired((*model)->Status, (*model)->CreatedAt);
}

bool BaseFriendState::IsFriendRequestExpired(FriendStatusEnum friendStatus,
                                             const std::optional<DateTime>& createdAt) const {
    // One rule for the lists and for the service's counter of invites.
    return FriendManager && FriendManager->IsFriendRequestExpired(friendStatus, createdAt);
}

// The limit itself counts as full: with the fallback of 100, a count of 99 still allows one more
// and 100 doesn't. The fallback applies when the config isn't available; without a FriendManager
// the list is never called full.
bool BaseFriendState::IsFriendListFull() const {
    const Shared<GameConfig> config = GameDataManager ? GameDataManager->GetGameConfig() : nullptr;
    return FriendManager && FriendManager->CurrentFriendCount() >= (config ? config->MaxFriend : 100);
}

TimeSpan BaseFriendState::GetLastLoginTimeSpan(const std::optional<DateTime>& lastLogin, DateTime currentServerTime) {
    return lastLogin ? currentServerTime - *lastLogin : TimeSpan();
}

// Waits for the panel and for the sprites of the rows, then fills the panel and shows it. The
// parent waits for the load before it creates the tabs, so Load is called here only if the
// visualizer's state is still None.
Routine BaseFriendState::MainStateRoutine() {
    if (!FriendMainVisualizer)
        co_return;
    if (FriendMainVisualizer->CurrentLoadProcessState() == FriendMainVisualizer::LoadProcessState::None)
        FriendMainVisualizer->Load();
    const FriendModelMap friends = GetFriendModels();
    const auto list =
        GetDisplayingFriendModels(friends, DisplayingFriendStatuses(), CurrentDropdownIndex, IsSortByAscending);
    // Reset before the request, since a callback that ran during PreloadAtlas would otherwise have
    // its result overwritten and the wait below would hang.
    isAtlasPreloaded = false;
    PreloadAtlasId =
        FriendMainVisualizer->PreloadAtlas(list ? &*list : nullptr, Bind(this, [this] { isAtlasPreloaded = true; }));
    // An empty id means that there is no preload to wait for, so the flag is set by hand.
    if (PreloadAtlasId.IsEmpty())
        isAtlasPreloaded = true;
    co_await WaitUntil([this] { return isAtlasPreloaded && FriendMainVisualizer && FriendMainVisualizer->IsLoaded(); });
    if (!FriendMainVisualizer)
        co_return;
    UpdateFriendMainPanel(friends);
    FriendMainVisualizer->ShowFriendMainPanel();
}

// ---- Friend list

void FriendListState::Initialize() {
    BaseFriendState::Initialize();
    AddTransitionTo(FriendStateTypeEnum::Requests);
    AddTransitionTo(FriendStateTypeEnum::PendingInvites);
    AddTransitionTo(FriendStateTypeEnum::PactMember);
}

void FriendListState::OnEnterState() {
    ForgetPopup();
    BaseFriendState::OnEnterState();
}

void FriendListState::OnExitState() {
    ForgetPopup();
    BaseFriendState::OnExitState();
}

// Serves both as the reset on entry and exit and as the handler for a closed or cancelled popup.
// The code and the two flags belong together: the code says who, the flags say what was asked.
void FriendListState::ForgetPopup() {
    selectedPlayerCode.clear();
    isDeleteFriendPopupOpened = false;
    isCancelFriendRequestPopupOpened = false;
}

void FriendListState::Subscribe() {
    BaseFriendState::Subscribe();
    // The rows carry finished texts (titles, last log-ins, the count), so a new language fills the list again.
    if (const Ref<LocalizationManager> localization = SharedContext::Get<LocalizationManager>())
        subscriptions.Add(localization->DataUpdated, this, [this] { UpdateFriendMainPanel(GetFriendModels()); });
    // After a removal or a withdrawal the list is drawn from the stored friends again, where
    // GetFriendModels also hides the codes just removed. If either request fails, these two
    // handlers leave the screen as it is.
    if (FriendManager) {
        subscriptions.Add(FriendManager->EventFriendUpdated, this, &FriendListState::ShowUpdatedFriends);
        subscriptions.Add(FriendManager->EventCancelFriendCompleted, this, [this](bool isSuccess) {
            if (isSuccess)
                UpdateFriendMainPanel(GetFriendModels());
        });
        subscriptions.Add(FriendManager->EventRemoveFriendCompleted, this, [this](bool isSuccess) {
            if (isSuccess)
                UpdateFriendMainPanel(GetFriendModels());
        });
    }
    if (FriendMainVisualizer) {
        subscriptions.Add(FriendMainVisualizer->EventCancelFriendRequestButtonClicked, this,
                          [this](const std::string& code) {
                              selectedPlayerCode = code;
                              ShowConfirm(LocalizationKeys::Friend::CANCEL_REQUEST_CONFIRMATION_MESSAGE,
                                          LocalizationKeys::Friend::CANCEL_REQUEST_CONFIRMATION_TITLE);
                              isCancelFriendRequestPopupOpened = true;
                          });
        subscriptions.Add(FriendMainVisualizer->EventDeleteFriendButtonClicked, this, [this](const std::string& code) {
            selectedPlayerCode = code;
            ShowConfirm(LocalizationKeys::Friend::DELETE_FRIEND_CONFIRMATION_MESSAGE,
                        LocalizationKeys::Friend::DELETE_FRIEND_CONFIRMATION_TITLE);
            isDeleteFriendPopupOpened = true;
        });
    }
    if (ConfirmPopupVisualizer) {
        subscriptions.Add(ConfirmPopupVisualizer->EventConfirmButtonClicked, this, &FriendListState::OnConfirm);
        subscriptions.Add(ConfirmPopupVisualizer->EventCloseButtonClicked, this, &FriendListState::ForgetPopup);
        subscriptions.Add(ConfirmPopupVisualizer->EventCancelButtonClicked, this, &FriendListState::ForgetPopup);
    }
}

// Turns a confirmed question into its request. The flags are cleared afterwards but the code is
// kept, so a second confirm event finds neither flag set and sends nothing.
void FriendListState::OnConfirm() {
    if (selectedPlayerCode.empty() || !FriendManager)
        return;
    if (isDeleteFriendPopupOpened) {
        FriendManager->RemoveFriend(selectedPlayerCode);
    } else if (isCancelFriendRequestPopupOpened) {
        // The request can run out while the popup is open. In that case nothing is sent: the
        // player gets a toast and the rows are refilled, which drops the expired one.
        if (IsFriendRequestExpired(selectedPlayerCode)) {
            ShowToast(LocalizationKeys::Friend::ToastMessage::FRIEND_REQUEST_EXPIRED);
            PopulateFriendListNodesWithPlayerFriend();
        } else {
            FriendManager->CancelFriend(selectedPlayerCode);
        }
    }
    isDeleteFriendPopupOpened = false;
    isCancelFriendRequestPopupOpened = false;
}

// ---- Pending invites

void FriendPendingInvitesState::Initialize() {
    BaseFriendState::Initialize();
    AddTransitionTo(FriendStateTypeEnum::FriendList);
    AddTransitionTo(FriendStateTypeEnum::Requests);
    AddTransitionTo(FriendStateTypeEnum::PactMember);
}

void FriendPendingInvitesState::OnEnterState() {
    // Cleared before the base subscribes, so no earlier question can be confirmed in this visit. A
    // flag left set would also make the tab ignore its deny buttons.
    selectedPlayerCode.clear();
    isDenyFriendRequestPopupOpened = false;
    BaseFriendState::OnEnterState();
}

void FriendPendingInvitesState::OnExitState() {
    selectedPlayerCode.clear();
    isDenyFriendRequestPopupOpened = false;
    BaseFriendState::OnExitState();
}

void FriendPendingInvitesState::Subscribe() {
    BaseFriendState::Subscribe();
    if (FriendManager) {
        subscriptions.Add(FriendManager->EventFriendUpdated, this, &FriendPendingInvitesState::ShowUpdatedFriends);
        subscriptions.Add(FriendManager->EventDenyFriendCompleted, this, [this](bool isSuccess) {
            if (isSuccess)
                UpdateFriendMainPanel(GetFriendModels());
        });
    }
    if (FriendMainVisualizer) {
        subscriptions.Add(FriendMainVisualizer->EventAcceptFriendRequestButtonClicked, this,
                          [this](const std::string& code) {
                              if (code.empty() || !FriendManager)
                                  return;
                              if (IsFriendListFull())
                                  ShowToast(LocalizationKeys::Friend::ToastMessage::MAX_FRIEND_REACHED);
                              else
                                  FriendManager->AcceptFriend(code);
                          });
        subscriptions.Add(FriendMainVisualizer->EventDenyFriendRequestButtonClicked, this,
                          [this](const std::string& code) {
                              // While one question is open, further deny clicks are ignored;
                              // otherwise the stored code would change under the popup and the
                              // answer would hit another player.
                              if (isDenyFriendRequestPopupOpened)
                                  return;
                              selectedPlayerCode = code;
                              ShowConfirm(LocalizationKeys::Friend::DENY_REQUEST_CONFIRMATION_MESSAGE,
                                          LocalizationKeys::Friend::DENY_REQUEST_CONFIRMATION_TITLE);
                              isDenyFriendRequestPopupOpened = true;
                          });
    }
    if (ConfirmPopupVisualizer) {
        // The flag must be reset here as well, or the next deny click would be ignored. With the
        // code cleared, a repeated confirm event returns at the first test.
        subscriptions.Add(ConfirmPopupVisualizer->EventConfirmButtonClicked, this, [this] {
            if (selectedPlayerCode.empty() || !FriendManager)
                return;
            FriendManager->DenyFriend(selectedPlayerCode);
            selectedPlayerCode.clear();
            isDenyFriendRequestPopupOpened = false;
        });
        const auto forget = [this] {
            selectedPlayerCode.clear();
            isDenyFriendRequestPopupOpened = false;
        };
        subscriptions.Add(ConfirmPopupVisualizer->EventCloseButtonClicked, this, forget);
        subscriptions.Add(ConfirmPopupVisualizer->EventCancelButtonClicked, this, forget);
    }
}

// ---- Tab machine

FriendStateController::FriendStateController(GameController& gameController, BaseState* ownerState,
                                             FriendTabTypeEnum initialTab)
    : StateController(ownerState), param{this, &gameController, this} {
    // The tabs are built from param, which points back at this controller, so the controller must
    // stay at its address for as long as they live. The states are added first, then initialized,
    // and only then is the first one started. That start happens inside this constructor, before
    // FriendMenuState has stored the controller, so at that point GetCurrentFriendState still
    // returns nothing.
    AddState<FriendListState>(param);
    AddState<FriendRequestsState>(param);
    AddState<FriendPendingInvitesState>(param);
    AddState<FriendPactMemberState>(param);
    InitializeStates();
    InitStateMachine(initialTab);
}

void FriendStateController::InitStateMachine(FriendTabTypeEnum initialTab) {
    const std::optional<int> index = TryGetStateTypeIndexWithFriendTabType(initialTab.Value());
    if (!index) {
        LOG.Error("{0}: failed to init state machine with friend tab {1}", "InitStateMachine", initialTab.Value());
        return;
    }
    StartStateMachine(FriendStateTypeEnum::FromIndex(*index));
}

std::optional<int>
FriendStateController::TryGetStateTypeIndexWithFriendTabType(std::string_view friendTabTypeValue) const {
    // The button's string is matched against what each tab reports about itself, so there is no
    // separate table to keep in step. "PendingInvites" matches FriendPendingInvitesState and
    // returns its Type, 2. A state that isn't a BaseFriendState is passed over.
    if (states.empty()) {
        LOG.Error("TryGetStateTypeIndexWithFriendTabType: missing states");
        return std::nullopt;
    }
    for (const auto& [type, state] : states)
        if (const auto* tab = dynamic_cast<const BaseFriendState*>(state.Get()))
            if (tab->FriendTabTypeValue() == friendTabTypeValue)
                return tab->Type();
    return std::nullopt;
}

void FriendStateController::ChangeStateWithFriendTabType(const std::string& destinationTabTypeValue) {
    const std::optional<int> index = TryGetStateTypeIndexWithFriendTabType(destinationTabTypeValue);
    if (!index) {
        LOG.Error("ChangeStateWithFriendTabType: failed to init state machine with friend tab {0}",
                  destinationTabTypeValue);
        return;
    }
    ChangeState(FriendStateTypeEnum::FromIndex(*index));
}

// ---- Menu state

FriendMenuState::FriendMenuState(const MenuStateParam& param) : BaseMenuState(param) {}

FriendMenuState::~FriendMenuState() = default;

void FriendMenuState::Initialize() {
    BaseMenuState::Initialize();
    AddTransitionTo(MenuStateTypeEnum::MainMenu);
}

Ref<BaseState> FriendMenuState::GetCurrentFriendState() const {
    return friendSubStateController ? friendSubStateController->CurrentState() : nullptr;
}

void FriendMenuState::GoToPreviousState() {
    if (HasNavigationBackData())
        NavigateBack();
    else
        GoToMainMenu();
}

void FriendMenuState::GoToMainMenu() {
    SetState(MenuStateTypeEnum::MainMenu);
}

void FriendMenuState::EnableHeaderBarComponents() {
    if (!headerBarVisualizer)
        return;
    // Before the tabs exist there is no controller to ask, and the currencies count as enabled.
    // When they are disabled the bar gets an empty list, which isn't the same as the nullopt
    // passed otherwise: one is a list with nothing in it, the other is no list at all.
    const bool isCurrencyEnabled = !friendSubStateController || friendSubStateController->IsHeaderBarCurrencyEnabled;
    headerBarVisualizer->Populate(
        std::string(TITLE_KEY), isCurrencyEnabled, true, true,
        isCurrencyEnabled ? std::nullopt : std::optional<std::vector<std::string>>(std::vector<std::string>{}), false);
    headerBarVisualizer->EnableHeaderBar();
}

void FriendMenuState::DisableHeaderBarComponents() {
    if (headerBarVisualizer)
        headerBarVisualizer->DisableHeaderBar();
}

void FriendMenuState::OnEnterState() {
    BaseMenuState::OnEnterState();
    const Ref<LobbyController> lobbyController = SharedContext::Get<LobbyController>();
    lobbyLightManager = lobbyController ? &lobbyController->GetLobbyLightManager() : nullptr;
    if (gameController) {
        friendManager = gameController->GetFriendManager().Get();
        timeManager = gameController->GetTimeManager();
        playerProfileManager = gameController->GetPlayerProfileManager().Get();
    }
    const Ref<LobbyState> lobby = ParentState();
    headerBarVisualizer = lobby ? lobby->GetHeaderBarVisualizer() : nullptr;
    playerProfileMenuHandler = lobby ? lobby->GetPlayerProfileMenuHandler().Get() : nullptr;
    // These are made before Subscribe, which uses friendMainVisualizer without testing it, and
    // before the routine, whose tabs take references to all three.
    friendMainVisualizer = MakeOwned<pellinor::FriendMainVisualizer>();
    friendMainVisualizer->Init();
    confirmPopupVisualizer = MakeOwned<pellinor::ConfirmPopupVisualizer>();
    confirmPopupVisualizer->Init();
    toastPopupVisualizer = MakeOwned<pellinor::ToastPopupVisualizer>();
    toastPopupVisualizer->Init(false);
    Subscribe();
    mainRoutine.Restart(MainStateRoutine());
}

void FriendMenuState::Subscribe() {
    subscriptions.Clear();
    if (friendManager) {
        subscriptions.Add(friendManager->EventFriendUpdated, this, &FriendMenuState::OnFriendUpdated);
        // The pact member tab fetches the lending record again after a claim: its dot follows what is left to claim.
        subscriptions.Add(friendManager->EventGetPactMemberRecordCompleted, this,
                          [this](bool isSuccess, const Shared<RentalCharacterRecordModel>&) {
                              // A reply can arrive while the visualizer is still loading; the dots
                              // are then left to MainStateRoutine, which fills the tab panel after
                              // the wait.
                              if (isSuccess && friendMainVisualizer && friendMainVisualizer->IsLoaded())
                                  friendMainVisualizer->PopulateFriendTabPanel(selectedFriendTab);
                          });
    }
    if (playerProfileManager)
        subscriptions.Add(playerProfileManager->EventGetPlayerProfilesResponded, this,
                          &FriendMenuState::OnGetPlayerProfilesResponded);
    if (headerBarVisualizer)
        subscriptions.Add(headerBarVisualizer->EventMainMenuButtonClicked, this, [this] {
            if (menuStateController)
                menuStateController->SetForceCloseRightSidePanelStatus(true);
            GoToMainMenu();
        });
    subscriptions.Add(friendMainVisualizer->EventFriendTabButtonClicked, this,
                      &FriendMenuState::OnFriendTabButtonClicked);
    // The handlers inside use playerProfileMenuHandler without a test. That holds because they are
    // added only when it exists and OnExitState clears the subscriptions before it clears the
    // handler.
    if (playerProfileMenuHandler) {
        subscriptions.Add(friendMainVisualizer->EventMyProfileButtonClicked, this, [this] {
            if (userDataManager)
                playerProfileMenuHandler->ShowPlayerProfile(userDataManager->UserData().GetPlayerData().Code(), true);
        });
        subscriptions.Add(friendMainVisualizer->EventShowProfileButtonClicked, this,
                          [this](const std::string& code) { playerProfileMenuHandler->ShowPlayerProfile(code, true); });
        subscriptions.Add(playerProfileMenuHandler->EventHidePlayerProfileMenu, this,
                          &FriendMenuState::OnHidePlayerProfileMenu);
    }
}

void FriendMenuState::OnHidePlayerProfileMenu() {
    if (loadingVisualizer)
        loadingVisualizer->EnableLoadingTransitionScreen();
    if (playerProfileMenuHandler)
        playerProfileMenuHandler->Hide();
    if (loadingVisualizer)
        loadingVisualizer->DisableLoadingTransitionScreen();
    EnableHeaderBarComponents();
}

Routine FriendMenuState::MainStateRoutine() {
    if (loadingVisualizer)
        loadingVisualizer->EnableLoadingTransitionScreen();
    DisableHeaderBarComponents();
    // The friends kept with the player are as the last snapshot had them, which may be the sign-in's: their levels,
    // logins and lent cadets are asked for anew, and the rows follow the answer.
    if (friendManager)
        friendManager->ForceUpdateFriends();
    if (friendMainVisualizer->CurrentLoadProcessState() == FriendMainVisualizer::LoadProcessState::None)
        friendMainVisualizer->Load();
    isAtlasPreloaded = false;
    preloadedAtlasId = UISimpleAtlasSpriteHelper::PreloadAtlases({std::string(FRIEND_ATLAS)},
                                                                 Bind(this, [this] { isAtlasPreloaded = true; }));
    if (preloadedAtlasId.IsEmpty())
        isAtlasPreloaded = true;
    // The condition uses friendMainVisualizer directly, so OnExitState has to stop this routine
    // before it lets the visualizer go.
    co_await WaitUntil([this] { return isAtlasPreloaded && friendMainVisualizer->IsLoaded(); });

    if (lobbyLightManager && friendMainVisualizer->FriendLight()) {
        lobbyLightManager->RegisterLight(LobbyLightModeEnum::Friend, friendMainVisualizer->FriendLight().Get());
        lobbyLightManager->ChangeLight(LobbyLightModeEnum::Friend);
    }
    // The field keeps its value from the last visit, while the controller below starts on the
    // default tab; the reset makes the two agree.
    selectedFriendTab = DEFAULT_FRIEND_TAB;
    friendMainVisualizer->PopulateFriendTabPanel(selectedFriendTab);
    friendMainVisualizer->ShowFriendTabPanel();
    // The controller is built only now, with the visualizers loaded, because its constructor
    // starts the first tab.
    if (gameController)
        friendSubStateController = MakeOwned<FriendStateController>(*gameController, this, DEFAULT_FRIEND_TAB);
    if (friendSubStateController)
        friendSubStateController->EnableHeaderBarCurrency();
    EnableHeaderBarComponents();
    if (friendManager)
        friendManager->CleanupNewFriendsRecord();
    if (loadingVisualizer)
        loadingVisualizer->DisableLoadingTransitionScreen();
}

void FriendMenuState::OnFriendUpdated(bool isSuccess, const FriendTable&) {
    if (isSuccess && friendMainVisualizer && friendMainVisualizer->IsLoaded())
        friendMainVisualizer->PopulateFriendTabPanel(selectedFriendTab);
}

void FriendMenuState::OnGetPlayerProfilesResponded(bool isSuccess,
                                                   const Shared<GetPlayerProfilesResponseModel>& reply) {
    if (!isSuccess) {
        // The profile that was asked for will not come: its screen goes, and the list is the player's again, with
        // the header bar that the opening profile put away, or the screen would have no way back.
        const bool wasProfileShown = playerProfileMenuHandler && playerProfileMenuHandler->IsShown();
        // Whether the profile was shown is read before this call hides it. A failed request
        // without an open profile therefore leaves the header bar as it is.
        if (playerProfileMenuHandler)
            playerProfileMenuHandler->Hide();
        if (loadingVisualizer)
            loadingVisualizer->DisableLoadingTransitionScreen();
        if (wasProfileShown)
            EnableHeaderBarComponents();
        return;
    }
    if (!reply || !userDataManager || !friendMainVisualizer)
        return;
    if (reply->Code == userDataManager->UserData().GetPlayerData().Code())
        return;
    // A known friend brings its stored status. On the Requests tab the rows can be strangers, so a
    // missing friend is normal there and the status stays None; on another tab it is logged and
    // the row isn't touched.
    FriendStatusEnum status = FriendStatusEnum::None;
    if (const Shared<FriendModel>* model = userDataManager->UserData().GetPlayerFriend().Friends().TryGet(reply->Code);
        model && *model) {
        status = (*model)->Status;
    } else if (selectedFriendTab != FriendTabTypeEnum::Requests) {
        LOG.Error("OnGetPlayerProfilesResponded: Can't get friend model with player code {0}", reply->Code);
        return;
    }
    friendMainVisualizer->UpdateFriendListNode(*reply, selectedFriendTab, status,
                                               timeManager ? timeManager->CurrentServerTime() : DateTime::UtcNow());
}

void FriendMenuState::OnFriendTabButtonClicked(const std::string& tabId) {
    // The tab panel is shown before the controller exists, so an early click can find none and is
    // dropped.
    if (!friendSubStateController)
        return;
    friendSubStateController->ChangeStateWithFriendTabType(tabId);
    selectedFriendTab = FriendTabTypeEnum::FromString(tabId);
}

void FriendMenuState::OnExitState() {
    DisableHeaderBarComponents();
    // With the subscriptions gone, nothing below can call back into this state's handlers; hiding
    // the profile near the end, for one, can't bring the header bar back through
    // OnHidePlayerProfileMenu.
    subscriptions.Clear();
    // The light comes from friendMainVisualizer, so it is given up before that is disposed. The
    // previous light returns only if the friend light is still the current one; the registration
    // is removed either way.
    if (lobbyLightManager) {
        if (lobbyLightManager->TryGetCurrentLightMode() == LobbyLightModeEnum::Friend)
            lobbyLightManager->ChangeToPreviousLight();
        if (lobbyLightManager->HasRegisteredLight(LobbyLightModeEnum::Friend))
            lobbyLightManager->UnregisterLight(LobbyLightModeEnum::Friend);
    }
    mainRoutine.Stop();
    UISimpleAtlasSpriteHelper::UnPreloadAtlases(preloadedAtlasId);
    preloadedAtlasId = {};
    // The tabs go before the visualizers: their Dispose still releases the atlas preload through
    // friendMainVisualizer.
    if (friendSubStateController)
        friendSubStateController->Dispose();
    friendSubStateController = nullptr;
    if (friendMainVisualizer)
        friendMainVisualizer->Dispose();
    if (confirmPopupVisualizer)
        confirmPopupVisualizer->Dispose();
    if (toastPopupVisualizer)
        toastPopupVisualizer->Dispose();
    if (loadingVisualizer)
        loadingVisualizer->DisableLoadingCircleScreen();
    if (playerProfileMenuHandler && playerProfileMenuHandler->IsShown())
        playerProfileMenuHandler->Hide();
    playerProfileMenuHandler = nullptr;
    // The last use of friendManager: a refresh that it reports as due is requested before the
    // reference is dropped.
    if (friendManager && friendManager->ShouldUpdateFriends())
        friendManager->ForceUpdateFriends();
    friendMainVisualizer = nullptr;
    confirmPopupVisualizer = nullptr;
    toastPopupVisualizer = nullptr;
    friendManager = nullptr;
    timeManager = nullptr;
    playerProfileManager = nullptr;
    headerBarVisualizer = nullptr;
    lobbyLightManager = nullptr;
    BaseMenuState::OnExitState();
}

} // namespace pellinor
