/*
 * Runs the inbox popup over the main menu, from loading it to reporting what was read.
 * InboxStateController starts the single InboxState, which builds its visualizers and connects
 * events only after the popup has loaded. The working state is a cached list, the selected mail
 * and the ids first opened in this visit; handlers change these and then call Populate to redraw.
 * Claims and deletions go to the inbox manager, and its events rebuild the list from the player's
 * data. Read ids are held back until OnExitState, which must report them before it drops the
 * manager and the list.
 */
#include "game/social/states/inbox_state.h"

#include "game/app/game_controller.h"
#include "game/backend/errors/error_codes.h"
#include "game/backend/errors/error_message_controller.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/lobby/states/main_menu_state.h"
#include "game/lobby/visualizers/main_menu_visualizer.h"
#include "game/services/analytics/pel_analytics_handler.h"
#include "game/services/localization/localization_keys.h"
#include "game/services/localization/localization_manager.h"
#include "game/social/inbox_manager.h"
#include "game/social/visualizers/inbox_visualizer.h"
#include "game/ui/badges/dot_notification_verifiers.h"
#include "game/ui/loading_visualizer.h"
#include "game/ui/popups/reward_popup_visualizer.h"
#include "game/ui/popups/toast_popup_visualizer.h"

#include <algorithm>

namespace pellinor {
namespace {

constexpr Logger LOG("{0}| ", "InboxState");
constexpr std::string_view NO_MAIL = LocalizationKeys::MainMenu::Inbox::NO_MAIL_STATE;
constexpr std::string_view SELECT_EXPIRED = LocalizationKeys::MainMenu::Inbox::SELECT_EXPIRED_MAIL;
constexpr std::string_view CLAIM_EXPIRED = LocalizationKeys::MainMenu::Inbox::CLAIM_EXPIRED_MAIL;
constexpr std::string_view NO_REWARD = LocalizationKeys::MainMenu::Inbox::NO_MAIL_REWARD;
constexpr std::string_view READ_DELETED = LocalizationKeys::MainMenu::Inbox::READ_MAIL_DELETED;

// Mail without an expiry date never expires, and the presence test has to come first because the
// date is dereferenced after it. The bound is inclusive: with an expiry of 12:00:00, the mail is
// still valid at 11:59:59 and expired at 12:00:00.
bool IsExpired(const InboxItemModel& inbox, DateTime now) {
    return inbox.ExpiredAt && *inbox.ExpiredAt <= now;
}

// Mail without attachments has nothing to claim, even when ClaimedAt was never set, so plain text
// mail does not block deletion or count for claim all.
bool HasUnclaimed(const InboxItemModel& inbox) {
    return !inbox.Attachements.empty() && !inbox.ClaimedAt;
}

} // namespace

void BaseInboxState::LogEnterState() {
    LOG.Info("BaseInboxState: Entered {0} state", Name());
}

void BaseInboxState::LogExitState() {
    LOG.Info("BaseInboxState: Exit {0} state", Name());
}

// Defined here because the header only forward declares the visualizer types, and destroying the
// Owned members needs them complete.
InboxState::~InboxState() = default;

InboxList InboxState::GetSortedInbox(const InboxList& inbox, DateTime now) {
    InboxList sorted;
    // Null entries are dropped before the sort, since both the sort key and the expiry test
    // dereference the item. The code that walks cacheInboxList later relies on this and does not
    // test for null again.
    for (const Shared<InboxItemModel>& item : inbox)
        if (item)
            sorted.push_back(item);
    // A greater-than order on CreatedAt puts the newest first, and the stable sort keeps mail of
    // the same time in its incoming order. Mail A, B and C created at 10:00, 12:00 and 10:00
    // becomes B, A, C.
    std::ranges::stable_sort(sorted, std::greater{},
                             [](const Shared<InboxItemModel>& item) { return item->CreatedAt; });
    std::erase_if(sorted, [now](const Shared<InboxItemModel>& item) { return IsExpired(*item, now); });
    return sorted;
}

// Reads the player's data afresh on each call, so it needs userDataManager from OnEnterState. The
// expiry test is made only at this moment; mail can still expire while it is listed, which is why
// the click handlers test it again.
InboxList InboxState::ShownInbox() const {
    InboxList shown = GetSortedInbox(userDataManager->UserData().GetPlayerInbox().InboxList(), DateTime::UtcNow());
    // The popup has no row for mail whose template the game data lacks, and rows are addressed by their place, so
    // such mail is left out here too: a press on a row then opens the mail that the row shows.
    const Ref<GameDataManager> gameData = SharedContext::Get<GameDataManager>();
    // Mail stays only if the game data manager exists and knows its template. Without the manager
    // the result is therefore an empty list, with one logged error for each mail.
    std::erase_if(shown, [&gameData](const Shared<InboxItemModel>& item) {
        if (gameData && gameData->TryGetInboxData(item->InboxId))
            return false;
        LOG.Error("ShownInbox: There's no inbox data with id {0} in game data, so mail {1} is not listed.",
                  item->InboxId, item->Id);
        return true;
    });
    return shown;
}

// Builds the helpers and starts the load, but connects no inbox events yet: OnPopupLoaded does
// that once there is a list for a click to refer to.
void InboxState::OnEnterState() {
    BaseInboxState::OnEnterState();
    userDataManager = SharedContext::Get<pellinor::UserDataManager>();
    inboxManager = GameController ? GameController->GetInboxManager().Get() : nullptr;
    inboxVisualizer = MakeOwned<pellinor::InboxVisualizer>();
    inboxVisualizer->Init();
    rewardPopupVisualizer = MakeOwned<RewardPopupVisualizer>();
    rewardPopupVisualizer->Init();
    toastPopupVisualizer = MakeOwned<ToastPopupVisualizer>();
    toastPopupVisualizer->Init(false);
    loadingVisualizer = MakeOwned<LoadingVisualizer>();
    loadingVisualizer->Init();
    if (GameController && GameController->GetPelAnalyticsHandler())
        GameController->GetPelAnalyticsHandler()->SendInboxView(
            InboxDotNotificationHelper::GetInboxStatus().HasNotification());
    // The routine is kept in a slot so that OnExitState can stop a load that is still running.
    // OnPopupLoaded continues the opening when the components are there.
    loadPopupRoutine.Restart(inboxVisualizer->LoadUIPopupComponents(Bind(this, &InboxState::OnPopupLoaded)));
}

// Fills the cache and picks a mail before Populate, because Populate draws whatever the cached
// fields hold. Opening the popup already counts the first mail as read through Select.
void InboxState::OnPopupLoaded() {
    isPopupLoaded = true;
    cacheReadInboxIds.clear();
    cacheInboxList = ShownInbox();
    selectedInbox = nullptr;
    if (cacheInboxList.empty())
        ShowToast(NO_MAIL);
    else
        Select(cacheInboxList[DEFAULT_INBOX_INDEX]);
    Populate();
    Subscribe();
}

void InboxState::Subscribe() {
    // The flag makes a repeated call do nothing, so no handler is added twice, and it tells
    // Unsubscribe whether there is anything to remove.
    if (isSubscribed)
        return;
    isSubscribed = true;
    if (inboxManager) {
        inboxManager->EventInboxClaimed.Add(this, &InboxState::OnInboxClaimed);
        inboxManager->EventInboxDeleted.Add(this, &InboxState::OnInboxDeleted);
    }
    inboxVisualizer->EventMailNodeClicked.Add(this, &InboxState::OnMailNodeClicked);
    inboxVisualizer->EventClaimButtonClicked.Add(this, &InboxState::OnClaimButtonClicked);
    inboxVisualizer->EventClaimAllButtonClicked.Add(this, &InboxState::OnClaimAllButtonClicked);
    inboxVisualizer->EventDeleteReadMailsButtonClicked.Add(this, &InboxState::OnDeleteReadButtonClicked);
    inboxVisualizer->EventBackButtonClicked.Add(this, &InboxState::OnBackButtonClicked);
    // The mails' models carry finished texts, so a new language fills the list and the open mail again.
    if (const Ref<LocalizationManager> localization = SharedContext::Get<LocalizationManager>())
        localization->DataUpdated.Add(this, &InboxState::Populate);
    // While a newly unlocked character is presented, the lobby panel and the inbox popup are taken
    // off the screen. The completed event below brings both back, so the two handlers must stay a
    // matching pair.
    rewardPopupVisualizer->EventShowUnlockedCharacterStarted.Add(this, [this] {
        if (const Ref<MainMenuState> menu = ParentState(); menu && menu->GetMainMenuVisualizer())
            menu->GetMainMenuVisualizer()->HideLobbyPanel();
        inboxVisualizer->DisableInboxPopup();
    });
    rewardPopupVisualizer->EventShowUnlockedCharacterCompleted.Add(this, [this] {
        if (const Ref<MainMenuState> menu = ParentState(); menu && menu->GetMainMenuVisualizer())
            menu->GetMainMenuVisualizer()->ShowLobbyPanel();
        inboxVisualizer->EnableInboxPopup();
        inboxVisualizer->ShowInboxPopup();
    });
}

// Undoes Subscribe and returns at once if the popup never finished loading. It needs inboxManager
// and the visualizers, so OnExitState calls it before clearing them.
void InboxState::Unsubscribe() {
    if (!isSubscribed)
        return;
    isSubscribed = false;
    if (inboxManager) {
        inboxManager->EventInboxClaimed.Remove(this);
        inboxManager->EventInboxDeleted.Remove(this);
    }
    if (inboxVisualizer)
        for (EventBase* event : std::initializer_list<EventBase*>{
                 &inboxVisualizer->EventMailNodeClicked, &inboxVisualizer->EventClaimButtonClicked,
                 &inboxVisualizer->EventClaimAllButtonClicked, &inboxVisualizer->EventDeleteReadMailsButtonClicked,
                 &inboxVisualizer->EventBackButtonClicked})
            event->Remove(this);
    if (const Ref<LocalizationManager> localization = SharedContext::Get<LocalizationManager>())
        localization->DataUpdated.Remove(this);
    if (rewardPopupVisualizer) {
        rewardPopupVisualizer->EventShowUnlockedCharacterStarted.Remove(this);
        rewardPopupVisualizer->EventShowUnlockedCharacterCompleted.Remove(this);
    }
}

// Marks unread mail as read only in cacheReadInboxIds; the model's ReadAt is left alone. Mail that
// already has ReadAt is not added, so the batch sent at closing holds only new reads. Null is
// accepted and just clears the selection.
void InboxState::Select(const Shared<InboxItemModel>& inbox) {
    selectedInbox = inbox;
    if (selectedInbox && !selectedInbox->ReadAt)
        cacheReadInboxIds.insert(selectedInbox->Id);
}

void InboxState::SelectByIdOrFirst(const std::string& id) {
    if (cacheInboxList.empty()) {
        selectedInbox = nullptr;
        return;
    }
    // The search goes by id and not by pointer, so a selection survives a rebuilt list even if
    // that list holds other model objects. An id that is no longer listed falls back to the first
    // mail, which Select then marks as read.
    const auto found =
        std::ranges::find_if(cacheInboxList, [&id](const Shared<InboxItemModel>& item) { return item->Id == id; });
    Select(found != cacheInboxList.end() ? *found : cacheInboxList[DEFAULT_INBOX_INDEX]);
}

void InboxState::Populate() {
    if (inboxVisualizer)
        inboxVisualizer->Populate(cacheInboxList, cacheReadInboxIds, selectedInbox);
}

void InboxState::ShowToast(std::string_view key) {
    if (toastPopupVisualizer)
        toastPopupVisualizer->ShowToastMessage(key);
}

// The selected id is copied before the list is replaced. With A, B, C listed and B selected, the
// expiry of A leaves B selected, while the expiry of B selects A.
void InboxState::Refresh() {
    const std::string selectedId = selectedInbox ? selectedInbox->Id : std::string();
    cacheInboxList = ShownInbox();
    SelectByIdOrFirst(selectedId);
    Populate();
}

void InboxState::OnMailNodeClicked(int index) {
    // The index is a row of the list as last populated, so cacheInboxList must not change without
    // a Populate after it. With three mails the rows 0 to 2 are accepted; -1 and 3 are logged and
    // ignored.
    if (index < 0 || index >= Count(cacheInboxList)) {
        LOG.Error("OnMailNodeClicked: inbox index out of bound");
        return;
    }
    // One time is used for the whole click, so the test of the pressed mail, the erase and the
    // test of the selection agree with each other.
    const DateTime now = DateTime::UtcNow();
    if (IsExpired(*cacheInboxList[index], now)) {
        ShowToast(SELECT_EXPIRED);
        std::erase_if(cacheInboxList, [now](const Shared<InboxItemModel>& item) { return IsExpired(*item, now); });
        // The selection moves only if it has expired itself. With A selected in A, B, C, a press
        // on an expired B leaves A, C with A still open; if A has expired too, C is opened.
        if (cacheInboxList.empty())
            selectedInbox = nullptr;
        else if (selectedInbox && IsExpired(*selectedInbox, now))
            selectedInbox = cacheInboxList[DEFAULT_INBOX_INDEX];
    } else {
        selectedInbox = cacheInboxList[index];
    }
    Select(selectedInbox);
    Populate();
}

void InboxState::OnClaimButtonClicked() {
    if (!selectedInbox)
        return;
    // Mail may have expired since the list was built, so this is tested before a request is sent.
    // Refresh then removes it and selects another.
    if (IsExpired(*selectedInbox, DateTime::UtcNow())) {
        ShowToast(CLAIM_EXPIRED);
        Refresh();
        return;
    }
    // The circle goes up before the request, so that the reply in OnInboxClaimed finds it there to
    // take down, however soon it comes.
    if (loadingVisualizer)
        loadingVisualizer->EnableLoadingCircleScreen();
    if (inboxManager)
        inboxManager->ClaimInbox(selectedInbox->Id);
}

// Collects unexpired mail with unclaimed rewards and sends it as one request. Expired rewards are
// only noted, to choose the message when nothing can be claimed: one claimed mail and one expired
// reward give CLAIM_EXPIRED, while two plain text mails give NO_REWARD.
void InboxState::OnClaimAllButtonClicked() {
    const DateTime now = DateTime::UtcNow();
    std::vector<std::string> ids;
    bool hasExpired = false;
    for (const Shared<InboxItemModel>& item : cacheInboxList) {
        if (!HasUnclaimed(*item))
            continue;
        if (IsExpired(*item, now))
            hasExpired = true;
        else
            ids.push_back(item->Id);
    }
    if (ids.empty()) {
        ShowToast(hasExpired ? CLAIM_EXPIRED : NO_REWARD);
        Refresh();
        return;
    }
    if (loadingVisualizer)
        loadingVisualizer->EnableLoadingCircleScreen();
    if (inboxManager)
        inboxManager->ClaimManyInboxes(ids);
}

void InboxState::OnDeleteReadButtonClicked() {
    const DateTime now = DateTime::UtcNow();
    std::vector<std::string> ids;
    // Mail counts as read if the model says so or if it was opened during this visit, since those
    // reads are not reported yet. Mail with an unclaimed reward is kept even when read, so a
    // deletion here cannot discard the reward.
    for (const Shared<InboxItemModel>& item : cacheInboxList)
        if (!IsExpired(*item, now) && !HasUnclaimed(*item) && (item->ReadAt || cacheReadInboxIds.contains(item->Id)))
            ids.push_back(item->Id);
    if (ids.empty()) {
        ShowToast(READ_DELETED);
        Refresh();
        return;
    }
    if (loadingVisualizer)
        loadingVisualizer->EnableLoadingCircleScreen();
    if (inboxManager)
        inboxManager->DeleteManyInboxes(ids, true);
}

void InboxState::OnInboxClaimed(bool isSuccess, const Shared<ClaimRewardModel>& reward) {
    if (loadingVisualizer)
        loadingVisualizer->DisableLoadingCircleScreen();
    // A failed claim leaves the list and the selection as they were, so the player can try again.
    if (!isSuccess) {
        if (const Ref<ErrorMessageController> errors = SharedContext::Get<ErrorMessageController>())
            errors->ShowError(ErrorCodes::Inbox::CLAIM_INBOX_EXCEPTION);
        return;
    }
    if (reward && rewardPopupVisualizer)
        rewardPopupVisualizer->ShowRewards(reward->Rewards, false);
    // The id is saved first, because the list is about to be rebuilt from the player's data; the
    // claimed mail then stays open if it is still listed.
    const std::string selectedId = selectedInbox ? selectedInbox->Id : std::string();
    cacheInboxList = ShownInbox();
    if (cacheInboxList.empty())
        ShowToast(NO_MAIL);
    SelectByIdOrFirst(selectedId);
    Populate();
}

void InboxState::OnInboxDeleted(bool isSuccess) {
    if (loadingVisualizer)
        loadingVisualizer->DisableLoadingCircleScreen();
    if (!isSuccess) {
        if (const Ref<ErrorMessageController> errors = SharedContext::Get<ErrorMessageController>())
            errors->ShowError(ErrorCodes::Inbox::DELETE_READ_INBOX_EXCEPTION);
        return;
    }
    cacheInboxList = ShownInbox();
    // Ids of mail that is no longer listed are gathered first and erased in a second loop, because
    // erasing from the set while iterating over it would invalidate the loop's iterator.
    std::vector<std::string> gone;
    for (const std::string& id : cacheReadInboxIds)
        if (std::ranges::none_of(cacheInboxList, [&id](const Shared<InboxItemModel>& item) { return item->Id == id; }))
            gone.push_back(id);
    for (const std::string& id : gone)
        cacheReadInboxIds.erase(id);
    if (cacheInboxList.empty()) {
        ShowToast(NO_MAIL);
        selectedInbox = nullptr;
    } else if (!selectedInbox || !cacheReadInboxIds.contains(selectedInbox->Id)) {
        Select(cacheInboxList[DEFAULT_INBOX_INDEX]);
    } else {
        // After the pruning above, an id still in cacheReadInboxIds is known to be listed, so this
        // finds that mail rather than falling back to the first.
        SelectByIdOrFirst(selectedInbox->Id);
    }
    Populate();
}

void InboxState::OnBackButtonClicked() {
    if (inboxVisualizer)
        inboxVisualizer->HideInboxPopup();
    if (const Ref<MainMenuState> menu = ParentState())
        menu->CloseInboxPopup();
}

void InboxState::OnExitState() {
    // A popup closed before it finished loading showed no mail, so neither the close event nor any
    // reads are sent for it.
    if (isPopupLoaded) {
        if (GameController && GameController->GetPelAnalyticsHandler())
            GameController->GetPelAnalyticsHandler()->SendInboxClose(std::ranges::any_of(
                cacheInboxList, [](const Shared<InboxItemModel>& item) { return HasUnclaimed(*item); }));
        // Only mail still listed and unexpired is reported: one that expired during the visit may already have left
        // the list (and the backend), and a read of it would be refused with the others.
        const DateTime now = DateTime::UtcNow();
        std::vector<std::string> unreported;
        for (const std::string& id : cacheReadInboxIds)
            if (std::ranges::none_of(cacheInboxList, [&](const Shared<InboxItemModel>& item) {
                    return item->Id == id && !IsExpired(*item, now);
                }))
                unreported.push_back(id);
        for (const std::string& id : unreported)
            cacheReadInboxIds.erase(id);
        // Runs while inboxManager and the read ids still exist; both are cleared below. An empty
        // batch is not sent.
        if (!cacheReadInboxIds.empty() && inboxManager)
            inboxManager->ReadManyInboxes(std::vector<std::string>(cacheReadInboxIds.begin(), cacheReadInboxIds.end()));
    }
    Unsubscribe();
    userDataManager = nullptr;
    inboxManager = nullptr;
    // Stopped before the visualizers are disposed, so that OnPopupLoaded cannot run afterwards and
    // use them.
    loadPopupRoutine.Stop();
    if (inboxVisualizer)
        inboxVisualizer->Dispose();
    if (rewardPopupVisualizer)
        rewardPopupVisualizer->Dispose();
    if (toastPopupVisualizer)
        toastPopupVisualizer->Dispose();
    if (loadingVisualizer)
        loadingVisualizer->Dispose();
    inboxVisualizer = nullptr;
    rewardPopupVisualizer = nullptr;
    toastPopupVisualizer = nullptr;
    loadingVisualizer = nullptr;
    selectedInbox = nullptr;
    // The caches and the loaded flag are reset because the same state object can be entered again.
    cacheReadInboxIds.clear();
    cacheInboxList.clear();
    isPopupLoaded = false;
    BaseInboxState::OnExitState();
}

// Registers the state and initializes it but does not start it, so nothing is shown until
// InitStateMachine. The param carries this controller as the state's event handler.
InboxStateController::InboxStateController(BaseState* parentState, pellinor::GameController& gameController)
    : StateController(parentState), gameController(&gameController), param{this, &gameController} {
    AddState<InboxState>(param);
    InitializeStates();
}

void InboxStateController::InitStateMachine() {
    // A call while the popup is open is ignored, so the visit is not counted twice and the running
    // state is not started over.
    if (IsOpen())
        return;
    if (gameController && gameController->GetPelAnalyticsHandler())
        gameController->GetPelAnalyticsHandler()->SendGenericScreenVisit("inbox");
    StartStateMachine(InboxStateTypeEnum::Inbox);
}

void InboxStateController::ExitCurrentState() {
    stateMachine.Dispose();
}

} // namespace pellinor
