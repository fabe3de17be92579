/*
 * Runs one reward claim at a time for the special events menu as a loop of three states: Main,
 * Request and Result. Main turns clicks and waiting automatic claims into a claim parameter stored
 * on the parent menu state. Request sends it and waits for the answer, then goes to Result on
 * success or back to Main on failure. The states never pass data to each other directly: the claim
 * parameter, the claimed rewards and two display flags all live on the parent, so they must be
 * written there before the state changes.
 */
#include "game/tasks/states/special_event_sub_states.h"

#include "game/app/game_controller.h"
#include "game/backend/errors/error_codes.h"
#include "game/backend/errors/error_message_controller.h"
#include "game/backend/models/reward_models.h"
#include "game/data/records/task_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/navigation/save_navigation_data.h"
#include "game/foundation/navigation/state_navigation.h"
#include "game/foundation/shared_context.h"
#include "game/inventory/inventory_manager.h"
#include "game/lobby/states/lobby_state.h"
#include "game/services/analytics/pel_analytics_handler.h"
#include "game/tasks/special_event_manager.h"
#include "game/tasks/special_event_state_model.h"
#include "game/tasks/states/special_event_menu_state.h"
#include "game/tasks/tasks_helper.h"
#include "game/tasks/visualizers/ap_login_popup_visualizers.h"
#include "game/tasks/visualizers/special_event_content_visualizer.h"
#include "game/tasks/visualizers/special_event_visualizer.h"
#include "game/tutorial/progress/tutorial_manager.h"
#include "game/ui/header/header_bar_handler.h"
#include "game/ui/loading_visualizer.h"
#include "game/ui/popups/reward_popup_visualizer.h"

#include <algorithm>

namespace pellinor {
namespace {

constexpr Logger LOG("SpecialEventStateController: ");
// Has no prefix because the enter and exit messages below already spell it out; using LOG there
// would print it twice.
constexpr Logger STATE_LOG;
constexpr std::string_view SHOP_MENU_STATE = "ShopMenuState";
constexpr std::string_view SHOP_MEMBERSHIP_STATE = "ShopMembershipState";
constexpr std::string_view RECRUITMENT_MAIN_STATE = "RecruitmentMainState";
// Key under which NavigateToRecruitment passes the selected event's FeaturedLootBoxId to the
// recruitment screen.
constexpr std::string_view CAMPAIGN_ID_KEY = "campaignID";

} // namespace

// ---- Base

BaseSpecialEventState::BaseSpecialEventState(const SpecialEventStateParam& param)
    : BaseStateWithParent<SpecialEventMenuState>(param.EventHandler),
      SpecialEventStateController(param.SpecialEventStateController), GameController(param.GameController) {
    // The visualizers are read from the parent once, at construction, so one that the parent
    // creates or replaces later is not picked up here. Without a parent the references stay null,
    // which is why the states test them before use.
    if (const Ref<SpecialEventMenuState> parent = ParentState()) {
        SpecialEventVisualizer = parent->SpecialEventVisualizer().Get();
        LoadingVisualizer = parent->GetLoadingVisualizer().Get();
        FoodMenuSelectionPopupVisualizer = parent->FoodMenuSelectionPopupVisualizer().Get();
        CookingResultPopupVisualizer = parent->CookingResultPopupVisualizer().Get();
    }
    if (GameController) {
        SpecialEventManager = GameController->GetSpecialEventManager().Get();
        TutorialManager = GameController->GetTutorialManager().Get();
        InventoryManager = GameController->GetInventoryManager().Get();
    }
}

BaseSpecialEventState::~BaseSpecialEventState() = default;

// Drops the borrowed references before the base class is disposed. The states' handlers test these
// references, so a cleared one makes them skip that part of their work.
void BaseSpecialEventState::Dispose() {
    SpecialEventVisualizer = nullptr;
    FoodMenuSelectionPopupVisualizer = nullptr;
    CookingResultPopupVisualizer = nullptr;
    LoadingVisualizer = nullptr;
    TutorialManager = nullptr;
    InventoryManager = nullptr;
    BaseStateWithParent<SpecialEventMenuState>::Dispose();
}

void BaseSpecialEventState::LogEnterState() {
    STATE_LOG.Info("SpecialEventStateController: Entered {0} state", Name());
}

void BaseSpecialEventState::LogExitState() {
    STATE_LOG.Info("SpecialEventStateController: Exit {0} state", Name());
}

// ---- Main

void SpecialEventMainState::Initialize() {
    // Request is the one state that Main can move to; Result is reached only through a successful
    // request.
    BaseSpecialEventState::Initialize();
    AddTransitionTo(SpecialEventStateTypeEnum::Request);
}

// The order matters. VerifyAutoClaimable comes last because it can start a claim and leave Main at
// once: the flags must be reset by then, since Request and Result read them, and the handlers must
// be registered so that OnExitState can remove them.
void SpecialEventMainState::OnEnterState() {
    BaseSpecialEventState::OnEnterState();
    if (const Ref<SpecialEventMenuState> parent = ParentState()) {
        parent->SetIsNotReadyToShowClaimedRewards(false);
        parent->SetIsNotShowClaimingRewardLoadingCircle(false);
    }
    Subscribe();
    VerifyAutoClaimable();
}

void SpecialEventMainState::OnExitState() {
    Unsubscribe();
    // Forgets the chosen meal, so a food card clicked after a later return to Main claims nothing
    // until a meal button has been clicked again.
    currentAPLoginSelectedTaskId.clear();
    BaseSpecialEventState::OnExitState();
}

void SpecialEventMainState::Subscribe() {
    // Keeps a second call from registering every handler again, which would make one click run its
    // handler twice.
    if (isSubscribed)
        return;
    isSubscribed = true;
    if (SpecialEventVisualizer) {
        subscriptions.Add(SpecialEventVisualizer->EventBannerButtonClicked, this,
                          &SpecialEventMainState::OnBannerButtonClicked);
        if (const Owned<SpecialEventContentVisualizer>& content = SpecialEventVisualizer->ContentVisualizer()) {
            subscriptions.Add(content->EventClaimButtonClicked, this, &SpecialEventMainState::ClaimReward);
            subscriptions.Add(content->EventClaimAllButtonClicked, this, &SpecialEventMainState::ClaimAllReward);
            subscriptions.Add(content->EventShortcutButtonClicked, this,
                              &SpecialEventMainState::OnShortcutButtonClicked);
            subscriptions.Add(content->EventHeaderTabButtonClicked, this,
                              &SpecialEventMainState::OnHeaderTabButtonClicked);
            subscriptions.Add(content->EventCharacterInfoButtonClicked, this,
                              &SpecialEventMainState::NavigateToRecruitment);
            subscriptions.Add(content->EventExtendButtonClicked, this,
                              &SpecialEventMainState::NavigateToMembershipShop);
            subscriptions.Add(content->EventMealButtonClicked, this, &SpecialEventMainState::OnMealButtonClicked);
            subscriptions.Add(content->EventItemInfoButtonClicked, this,
                              [this](Ref<Transform> referenceTransform, const std::string& itemId) {
                                  if (SpecialEventVisualizer)
                                      SpecialEventVisualizer->ShowTooltip(referenceTransform, itemId);
                              });
            subscriptions.Add(content->EventClaimConsumableItemRewardButtonClicked, this,
                              &SpecialEventMainState::ClaimRewardByConsumableItemId);
            // The button has two roles. When the reward is claimable, the whole selected event is
            // claimed and the task id is ignored; otherwise the click leads the player to that
            // task.
            subscriptions.Add(content->EventExpeditionLeaderRewardButtonClicked, this,
                              [this](const std::string& taskId, bool isClaimable) {
                                  if (isClaimable)
                                      ClaimAllReward();
                                  else
                                      TasksHelper::NavigateTask(taskId);
                              });
        }
    }
    if (FoodMenuSelectionPopupVisualizer)
        subscriptions.Add(FoodMenuSelectionPopupVisualizer->EventFoodCardClicked, this,
                          &SpecialEventMainState::OnFoodCardClicked);
    if (TutorialManager)
        subscriptions.Add(TutorialManager->EventTutorialUpdated, this, &SpecialEventMainState::OnTutorialUpdated);
}

// Clearing the flag together with the subscriptions lets the next entry to Main subscribe again.
void SpecialEventMainState::Unsubscribe() {
    subscriptions.Clear();
    isSubscribed = false;
}

// Starts at most one claim per call. With "b" and "c" waiting and "a" selected, the first pass
// selects "b", the second removes "b" from the list and claims it, then returns. When Main is
// entered again after the result, the same steps handle "c".
void SpecialEventMainState::VerifyAutoClaimable() {
    const Ref<SpecialEventMenuState> parent = ParentState();
    if (!parent || !parent->AutoClaimableSpecialEvents())
        return;
    // Both conditions are tested again on each pass, because selecting an event calls into the
    // parent. If the tutorial is still open, OnTutorialUpdated calls this method again later.
    while (parent->IsPassBeginnerTaskTutorial() && IsStateActive()) {
        const std::vector<std::string>& waiting = *parent->AutoClaimableSpecialEvents();
        if (std::ranges::find(waiting, parent->CurrentSelectedSpecialEventId()) != waiting.end()) {
            // Removed before the claim is sent, not after it succeeds. A failed claim also returns
            // to Main, which runs this check on entry, so an entry left in the list could be
            // claimed and fail over and over.
            parent->RemoveAutoClaim(parent->CurrentSelectedSpecialEventId());
            Claim("", SpecialEventClaimType::ClaimReward);
            return;
        }
        if (waiting.empty())
            return;
        // Copied because the list is held by reference and belongs to the parent; removing the
        // entry below would otherwise pull the string away while it is still in use.
        const std::string next = waiting.front();
        parent->SetCurrentSelectedSpecialEvent(next);
        // An id that cannot be selected would be tried for ever.
        if (parent->CurrentSelectedSpecialEventId() != next)
            parent->RemoveAutoClaim(next);
    }
}

// The one way from Main to a request; every claim button and the automatic claim end here. Without
// a parent or a controller nothing is stored and the state stays as it is.
void SpecialEventMainState::Claim(const std::string& id, SpecialEventClaimType claimType, int amount, int index) {
    const Ref<SpecialEventMenuState> parent = ParentState();
    if (!parent || !SpecialEventStateController)
        return;
    // Must come before the state change: Request reads the stored parameter as soon as it is
    // entered. Leaving Main also clears currentAPLoginSelectedTaskId, which id may refer to when
    // the claim comes from a food card.
    parent->CreateClaimSpecialEventParam(id, claimType, amount, index);
    SpecialEventStateController->ChangeState(SpecialEventStateTypeEnum::Request);
}

void SpecialEventMainState::ClaimReward(const std::string& taskId) {
    Claim(taskId, SpecialEventClaimType::ClaimReward);
}

void SpecialEventMainState::ClaimAllReward() {
    Claim("", SpecialEventClaimType::ClaimRewardByEvent);
}

// Here the claim's id is the consumable item's id rather than a task id, with amount 1 and index
// 0. SendClaim passes all three to the inventory instead of the event manager.
void SpecialEventMainState::ClaimRewardByConsumableItemId() {
    const Ref<SpecialEventMenuState> parent = ParentState();
    const Shared<SpecialEventData> data = parent ? parent->CurrentSelectedSpecialEventData() : nullptr;
    if (!data || data->RewardClaimConsumableItemId.empty()) {
        LOG.Error(
            "OnClaimConsumableItemRewardButtonClicked: Can't claim random item from current special event id <{0}> "
            "due to consumable item id for claiming reward is null or empty",
            parent ? parent->CurrentSelectedSpecialEventId() : std::string());
        return;
    }
    Claim(data->RewardClaimConsumableItemId, SpecialEventClaimType::ClaimRewardByConsumableItemId, 1, 0);
}

void SpecialEventMainState::OnBannerButtonClicked(const std::string& specialEventId) {
    const Ref<SpecialEventMenuState> parent = ParentState();
    // A click on the banner already selected is ignored, so the content is not selected a second
    // time.
    if (parent && specialEventId != parent->CurrentSelectedSpecialEventId())
        parent->SetCurrentSelectedSpecialEvent(specialEventId);
}

void SpecialEventMainState::OnMealButtonClicked(const APLoginButtonCallbackModel& callbackModel) {
    const Ref<SpecialEventMenuState> parent = ParentState();
    if (!parent)
        return;
    // The clicked meal can belong to another sub-event than the selected one, so the selection
    // follows the click before the food menu opens.
    if (callbackModel.EventId != parent->CurrentSelectedEventId())
        parent->SetCurrentSelectedEvent(callbackModel.EventId);
    if (!FoodMenuSelectionPopupVisualizer || !FoodMenuSelectionPopupVisualizer->ShowPopup(callbackModel.MealType)) {
        // Without a menu there is nothing to choose: the panel comes back.
        if (SpecialEventVisualizer && SpecialEventVisualizer->ContentVisualizer())
            SpecialEventVisualizer->ContentVisualizer()->TriggerShownAnimation(parent->CurrentSelectedSpecialEventId());
        return;
    }
    // Stored only once the food menu is open. OnFoodCardClicked receives nothing but a food id and
    // needs this to know which task to claim.
    currentAPLoginSelectedTaskId = callbackModel.TaskId;
}

void SpecialEventMainState::OnFoodCardClicked(const std::string& foodId) {
    const Ref<SpecialEventMenuState> parent = ParentState();
    // An empty task id means that no meal is pending. Since starting the claim leaves Main and
    // clears the id, a second click on a card finds it empty and sends no second claim.
    if (!parent || currentAPLoginSelectedTaskId.empty())
        return;
    if (FoodMenuSelectionPopupVisualizer)
        FoodMenuSelectionPopupVisualizer->HideFoodSelectionPopup();
    if (!CookingResultPopupVisualizer || !CookingResultPopupVisualizer->ShowPopup(foodId)) {
        // Without the cooking result the rewards are shown as soon as they come.
        parent->SetIsNotReadyToShowClaimedRewards(false);
        parent->SetIsNotShowClaimingRewardLoadingCircle(false);
        if (SpecialEventVisualizer && SpecialEventVisualizer->ContentVisualizer())
            SpecialEventVisualizer->ContentVisualizer()->TriggerShownAnimation(parent->CurrentSelectedSpecialEventId());
    }
    // The food is only shown; the claim names the meal's task.
    ClaimReward(currentAPLoginSelectedTaskId);
}

void SpecialEventMainState::OnShortcutButtonClicked(const std::string& taskId) {
    // A task about purchasing currency opens the purchase view of the lobby's header bar; other
    // tasks navigate to their own target.
    if (const std::optional<CurrencyId> currency = TasksHelper::IsPurchaseCurrencyTask(taskId)) {
        const Ref<SpecialEventMenuState> parent = ParentState();
        const Ref<LobbyState> lobby = parent ? parent->ParentState() : nullptr;
        if (lobby && lobby->GetHeaderBarHandler())
            lobby->GetHeaderBarHandler()->ShowPurchaseCurrency(*currency);
        // Returns even when the lobby or its header bar is absent, so a currency task never falls
        // through to NavigateTask.
        return;
    }
    TasksHelper::NavigateTask(taskId);
}

void SpecialEventMainState::OnHeaderTabButtonClicked(const std::string& eventId) {
    const Ref<SpecialEventMenuState> parent = ParentState();
    if (parent && eventId != parent->CurrentSelectedEventId())
        parent->SetCurrentSelectedEvent(eventId);
}

// Coming back, the menu reads the record and opens on the same event.
void SpecialEventMainState::NavigateToRecruitment() {
    const Ref<SpecialEventMenuState> parent = ParentState();
    // Both managers are checked before anything is pushed, so no return record is left on the
    // stack without a navigation to go with it.
    if (!parent || !GameController || !GameController->GetSaveNavigationDataManager() ||
        !GameController->GetStateNavigationManager())
        return;
    // Pushed before navigating, while the parent and its selection are still at hand; the
    // navigation may close this screen.
    GameController->GetSaveNavigationDataManager()->PushDataToStack(
        RECRUITMENT_MAIN_STATE, SPECIAL_EVENT_MENU_STATE,
        MakeNavigationData({{std::string(SPECIAL_EVENT_MENU_STATE),
                             CachedSpecialEventStateModel{parent->CurrentSelectedSpecialEventId()}}}));
    const Shared<SpecialEventData> data = parent->CurrentSelectedSpecialEventData();
    // Without event data there is no campaign to point at, so recruitment opens without
    // parameters.
    if (!data) {
        GameController->GetStateNavigationManager()->Navigate(RECRUITMENT_MAIN_STATE);
        return;
    }
    GameController->GetStateNavigationManager()->Navigate(
        RECRUITMENT_MAIN_STATE, MakeNavigationData({{std::string(CAMPAIGN_ID_KEY), data->FeaturedLootBoxId}}));
}

// Coming back, the menu reads the record and opens on the same event.
void SpecialEventMainState::NavigateToMembershipShop() {
    const Ref<SpecialEventMenuState> parent = ParentState();
    if (!parent || !GameController || !GameController->GetSaveNavigationDataManager() ||
        !GameController->GetStateNavigationManager())
        return;
    GameController->GetSaveNavigationDataManager()->PushDataToStack(
        SHOP_MENU_STATE, SPECIAL_EVENT_MENU_STATE,
        MakeNavigationData({{std::string(SPECIAL_EVENT_MENU_STATE),
                             CachedSpecialEventStateModel{parent->CurrentSelectedSpecialEventId()}}}));
    // Follows the push for the same reason as in NavigateToRecruitment: the selected event has to
    // be recorded before the screen is left.
    GameController->GetStateNavigationManager()->Navigate(SHOP_MEMBERSHIP_STATE);
}

void SpecialEventMainState::OnTutorialUpdated() {
    const Ref<SpecialEventMenuState> parent = ParentState();
    // Updates may come at any step of a tutorial; until the beginner tasks are passed they change
    // nothing here.
    if (parent && parent->IsPassBeginnerTaskTutorial())
        VerifyAutoClaimable();
}

// ---- Request

void SpecialEventRequestState::Initialize() {
    BaseSpecialEventState::Initialize();
    // Result follows a successful answer, Main a failed one.
    AddTransitionTo(SpecialEventStateTypeEnum::Result);
    AddTransitionTo(SpecialEventStateTypeEnum::Main);
}

void SpecialEventRequestState::OnEnterState() {
    BaseSpecialEventState::OnEnterState();
    // The owned lower-case field lives from entry to exit. The inherited LoadingVisualizer is
    // borrowed from the parent and is the one that shows the loading circle. That member also
    // hides the class name, hence the pellinor:: qualifier.
    loadingVisualizer = MakeOwned<pellinor::LoadingVisualizer>();
    loadingVisualizer->Init();
    // Subscribing comes before sending so that an answer raised during the call is not missed.
    // SendClaim stays last because it can fail on the spot and leave this state before it returns.
    Subscribe();
    SendClaim();
}

void SpecialEventRequestState::OnExitState() {
    Unsubscribe();
    if (loadingVisualizer)
        loadingVisualizer->Dispose();
    loadingVisualizer = nullptr;
    BaseSpecialEventState::OnExitState();
}

void SpecialEventRequestState::Subscribe() {
    if (isSubscribed)
        return;
    isSubscribed = true;
    // The answer comes from the event manager or from the inventory, depending on the claim type.
    // Both are subscribed, and both end in the same two handlers.
    if (SpecialEventManager) {
        subscriptions.Add(SpecialEventManager->EventClaimRewardSuccess, this,
                          &SpecialEventRequestState::OnClaimRewardSuccess);
        subscriptions.Add(SpecialEventManager->EventClaimRewardFailed, this,
                          &SpecialEventRequestState::OnClaimRewardFailed);
    }
    if (InventoryManager)
        subscriptions.Add(InventoryManager->EventConsumableItemClaimed, this,
                          &SpecialEventRequestState::OnConsumableItemClaimed);
}

void SpecialEventRequestState::Unsubscribe() {
    subscriptions.Clear();
    isSubscribed = false;
}

void SpecialEventRequestState::SendClaim() {
    const Ref<SpecialEventMenuState> parent = ParentState();
    if (!parent)
        return;
    // Clears the rewards of the previous claim, so Result cannot show them again for this one.
    parent->SetClaimedReward(std::nullopt);
    // The flag is negated: false shows the circle. Both answer handlers switch the circle off
    // again, whether or not it was shown.
    if (!parent->IsNotShowClaimingRewardLoadingCircle && LoadingVisualizer)
        LoadingVisualizer->EnableLoadingCircleScreen();
    // A copy, so whatever the calls below change on the parent does not alter the claim being
    // sent.
    const ClaimSpecialEventParam param = parent->ClaimParam;
    switch (param.ClaimType) {
    case SpecialEventClaimType::ClaimRewardByConsumableItemId:
        // A claim that the inventory refuses before sending it gets no answer, so it fails here.
        if (!InventoryManager || !InventoryManager->ClaimConsumableItem(param.Id, param.Index, param.Amount))
            OnClaimRewardFailed();
        return;
    case SpecialEventClaimType::ClaimRewardByEvent:
        if (!SpecialEventManager)
            return OnClaimRewardFailed();
        // Claims by sub-event and names no task; the manager takes a list, which here holds just
        // the selected one.
        SpecialEventManager->ClaimRewardByEvent(param.SpecialEventId, {param.EventId});
        return;
    case SpecialEventClaimType::ClaimReward:
        if (!SpecialEventManager)
            return OnClaimRewardFailed();
        SpecialEventManager->ClaimReward(param.SpecialEventId, param.EventId, param.Id);
        return;
    }
}

void SpecialEventRequestState::OnClaimRewardSuccess(const Shared<ClaimRewardModel>& claimReward) {
    const Ref<SpecialEventMenuState> parent = ParentState();
    // An answer that arrives after this state has been left is dropped; it must not overwrite the
    // stored rewards or force another state change.
    if (!parent || !IsStateActive())
        return;
    // Any sub-event whose id contains "month_login" is reported as a daily login, and only after
    // its claim has succeeded.
    if (parent->ClaimParam.EventId.find(DAILLY_LOGIN_EVENT_ID_PREFIX) != std::string::npos && GameController &&
        GameController->GetPelAnalyticsHandler())
        GameController->GetPelAnalyticsHandler()->SendGenericDailyLogin();
    if (LoadingVisualizer)
        LoadingVisualizer->DisableLoadingCircleScreen();
    // Stored before the change to Result, which reads it from the parent. An answer without a
    // model leaves it empty, and Result then logs an error and goes back to Main.
    parent->SetClaimedReward(claimReward ? std::optional<RewardList>(claimReward->Rewards) : std::nullopt);
    parent->RefreshCurrentContent();
    if (SpecialEventStateController)
        SpecialEventStateController->ChangeState(SpecialEventStateTypeEnum::Result);
}

void SpecialEventRequestState::OnClaimRewardFailed() {
    const Ref<SpecialEventMenuState> parent = ParentState();
    // Tested before anything is shown, so a second failure notice for the same claim, coming after
    // the state was left, raises no second error message.
    if (!IsStateActive())
        return;
    if (LoadingVisualizer)
        LoadingVisualizer->DisableLoadingCircleScreen();
    LOG.Error("OnClaimRewardFailed : Failed to claim special event from network");
    if (const Ref<ErrorMessageController> errors = SharedContext::Get<ErrorMessageController>())
        errors->ShowError(ErrorCodes::SpecialEvent::CLAIM_SPECIAL_EVENT_EXCEPTION);
    // The parent is told before Main is entered, because Main checks the parent's waiting claims
    // on entry. A missing parent does not stop the return to Main.
    if (parent)
        parent->OnClaimFailed();
    if (SpecialEventStateController)
        SpecialEventStateController->ChangeState(SpecialEventStateTypeEnum::Main);
}

// Maps the inventory's single event with a success flag onto the two handlers used for the event
// manager's answers.
void SpecialEventRequestState::OnConsumableItemClaimed(bool isSuccess, Shared<ClaimRewardModel> claimReward) {
    if (isSuccess)
        OnClaimRewardSuccess(claimReward);
    else
        OnClaimRewardFailed();
}

// ---- Result

void SpecialEventResultState::Initialize() {
    BaseSpecialEventState::Initialize();
    AddTransitionTo(SpecialEventStateTypeEnum::Main);
}

void SpecialEventResultState::OnEnterState() {
    BaseSpecialEventState::OnEnterState();
    // Must exist before Subscribe, which uses it without a null check. The routine starts last
    // because it can end at once in BackToMain, and by then the handlers must be in place for
    // OnExitState to remove.
    rewardPopupVisualizer = MakeOwned<pellinor::RewardPopupVisualizer>();
    rewardPopupVisualizer->Init();
    Subscribe();
    showRewardRoutine.Restart(ShowRewardRoutine());
}

void SpecialEventResultState::OnExitState() {
    // Tears down in reverse: handlers first, so that disposing the popup cannot call back into
    // this state, then the routine, which uses the popup, and finally the popup itself.
    Unsubscribe();
    showRewardRoutine.Stop();
    if (rewardPopupVisualizer)
        rewardPopupVisualizer->Dispose();
    rewardPopupVisualizer = nullptr;
    BaseSpecialEventState::OnExitState();
}

void SpecialEventResultState::Subscribe() {
    if (isSubscribed)
        return;
    isSubscribed = true;
    // The event screen is hidden while an unlocked character is presented and shown again when
    // that ends.
    subscriptions.Add(rewardPopupVisualizer->EventShowUnlockedCharacterStarted, this, [this] {
        if (SpecialEventVisualizer)
            SpecialEventVisualizer->Hide();
    });
    subscriptions.Add(rewardPopupVisualizer->EventShowUnlockedCharacterCompleted, this, [this] {
        if (SpecialEventVisualizer)
            SpecialEventVisualizer->Show();
    });
    subscriptions.Add(rewardPopupVisualizer->EventRewardPopupClosed, this, &SpecialEventResultState::BackToMain);
    // Rewards of which the popup shows none close nothing, and would hold the screen.
    subscriptions.Add(rewardPopupVisualizer->EventShowRewardsFailed, this,
                      [this](const UIRewardItemModels&) { BackToMain(); });
}

void SpecialEventResultState::Unsubscribe() {
    subscriptions.Clear();
    isSubscribed = false;
}

// Waits first, then shows. A vanished parent also ends the wait, so the routine cannot hang on a
// flag that nobody will change; the check after the wait then leads back to Main.
Routine SpecialEventResultState::ShowRewardRoutine() {
    // A meal's rewards wait until its cooking result has been closed.
    co_await WaitUntil([this] {
        const Ref<SpecialEventMenuState> parent = ParentState();
        return !parent || !parent->IsNotReadyToShowClaimedRewards;
    });
    // Fetched again because the parent may have gone while the routine was waiting.
    const Ref<SpecialEventMenuState> parent = ParentState();
    if (!parent || !parent->ClaimedRewards || !rewardPopupVisualizer) {
        LOG.Error("ShowReward : Unable to show reward since it's null");
        BackToMain();
        co_return;
    }
    const RewardList rewards = *parent->ClaimedRewards;
    // The routine ends here but the state does not: it stays in Result until the popup reports
    // that it was closed or that it could not show the rewards.
    rewardPopupVisualizer->ShowRewards(rewards, false);
}

void SpecialEventResultState::BackToMain() {
    // Closing the popup, a failed display and missing rewards all end here. Once one of them has
    // left the state, the active check makes a later one do nothing.
    if (IsStateActive() && SpecialEventStateController)
        SpecialEventStateController->ChangeState(SpecialEventStateTypeEnum::Main);
}

// ---- Controller

SpecialEventStateController::SpecialEventStateController(pellinor::GameController& gameController,
                                                         BaseState* ownerState)
    : StateController(ownerState), param{this, &gameController, this} {
    // The states take their references from the parent menu state in their constructors, so its
    // visualizers must exist before this controller is built. InitializeStates comes after all
    // three are added, since their transitions name one another. Nothing runs until
    // InitStateMachine starts Main.
    AddState<SpecialEventMainState>(param);
    AddState<SpecialEventRequestState>(param);
    AddState<SpecialEventResultState>(param);
    InitializeStates();
}

} // namespace pellinor
