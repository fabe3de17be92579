#pragma once

#include "game/backend/models/inbox_models.h"
#include "game/foundation/navigation/base_state_with_navigation.h"
#include "game/foundation/state/state_controller.h"

namespace pellinor {

class GameController;
class InboxManager;
class InboxVisualizer;
class LoadingVisualizer;
class MainMenuState;
class RewardPopupVisualizer;
class ToastPopupVisualizer;
class UserDataManager;
struct ClaimRewardModel;

struct InboxStateColumns {
    int TypeIndex;
};

STRING_ENUM_WITH(InboxStateTypeEnum, InboxStateColumns, (Inbox, "Inbox", 1));

struct InboxStateParam {
    IStateHandler* EventHandler = nullptr;
    pellinor::GameController* GameController = nullptr;
};

class BaseInboxState : public BaseStateWithParent<MainMenuState> {
public:
    explicit BaseInboxState(const InboxStateParam& param)
        : BaseStateWithParent<MainMenuState>(param.EventHandler), GameController(param.GameController) {}

protected:
    void LogEnterState() override;
    void LogExitState() override;

    Ref<pellinor::GameController> GameController;
};

/// The inbox popup over the main menu: the player's unexpired mail, newest first, with claims, claim all and the
/// deletion of read mail. What the player opened is reported read in one batch when the popup closes.
class InboxState : public BaseInboxState {
public:
    static constexpr int DEFAULT_INBOX_INDEX = 0;

    using BaseInboxState::BaseInboxState;
    ~InboxState() override;

    int Type() const override { return InboxStateTypeEnum::Inbox->TypeIndex; }

    /// Newest first; mail whose expiry is at or before `now` is left out.
    static InboxList GetSortedInbox(const InboxList& inbox, DateTime now);
    const InboxList& CacheInboxList() const { return cacheInboxList; }
    const Set<std::string>& CacheReadInboxIds() const { return cacheReadInboxIds; }
    const Shared<InboxItemModel>& SelectedInbox() const { return selectedInbox; }
    const Owned<pellinor::InboxVisualizer>& InboxVisualizer() const { return inboxVisualizer; }
    bool IsPopupLoaded() const { return isPopupLoaded; }
    void OnMailNodeClicked(int index);

protected:
    void OnEnterState() override;
    void OnExitState() override;

private:
    void OnPopupLoaded();
    /// The player's mail as the popup lists it: sorted and unexpired, and only mail that the game data can show.
    InboxList ShownInbox() const;
    void Subscribe();
    void Unsubscribe();
    void Select(const Shared<InboxItemModel>& inbox);
    void SelectByIdOrFirst(const std::string& id);
    void Refresh();
    void Populate();
    void ShowToast(std::string_view key);
    void OnClaimButtonClicked();
    void OnClaimAllButtonClicked();
    void OnDeleteReadButtonClicked();
    void OnBackButtonClicked();
    void OnInboxClaimed(bool isSuccess, const Shared<ClaimRewardModel>& reward);
    void OnInboxDeleted(bool isSuccess);

    Ref<pellinor::UserDataManager> userDataManager;
    Ref<InboxManager> inboxManager;
    Owned<pellinor::InboxVisualizer> inboxVisualizer;
    Owned<RewardPopupVisualizer> rewardPopupVisualizer;
    Owned<ToastPopupVisualizer> toastPopupVisualizer;
    Owned<LoadingVisualizer> loadingVisualizer;
    RoutineSlot loadPopupRoutine;
    Shared<InboxItemModel> selectedInbox;
    Set<std::string> cacheReadInboxIds;
    InboxList cacheInboxList;
    bool isSubscribed = false;
    bool isPopupLoaded = false;
};

/// The one-state machine of the inbox popup, owned by the main menu.
class InboxStateController : public StateController {
public:
    InboxStateController(BaseState* parentState, pellinor::GameController& gameController);
    /// Opens the popup.
    void InitStateMachine();
    /// Closes the popup; the machine can be started again.
    void ExitCurrentState();
    bool IsOpen() const { return CurrentState() && CurrentState()->IsStateActive(); }

private:
    Ref<pellinor::GameController> gameController;
    InboxStateParam param;
};

} // namespace pellinor
