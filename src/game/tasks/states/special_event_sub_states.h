#pragma once

#include "game/foundation/navigation/base_state_with_navigation.h"
#include "game/foundation/prelude.h"
#include "game/foundation/state/state_controller.h"

namespace pellinor {

class APLoginCookingResultPopupVisualizer;
class APLoginFoodMenuSelectionPopupVisualizer;
class GameController;
class InventoryManager;
class LoadingVisualizer;
class RewardPopupVisualizer;
class SpecialEventManager;
class SpecialEventMenuState;
class SpecialEventStateController;
class SpecialEventVisualizer;
class TutorialManager;
struct ClaimRewardModel;
struct APLoginButtonCallbackModel;
enum class SpecialEventClaimType;

struct SpecialEventStateTypeColumns {
    int TypeIndex;
};

/// Where a claim of the special events screen stands: prepared from the screen, sent and awaited, or its rewards on
/// show.
// clang-format off
STRING_ENUM_WITH(SpecialEventStateTypeEnum, SpecialEventStateTypeColumns,
    (Main, "Main", 0),
    (Request, "Request", 1),
    (Result, "Result", 2));
// clang-format on

struct SpecialEventStateParam {
    IStateHandler* EventHandler = nullptr;
    pellinor::GameController* GameController = nullptr;
    pellinor::SpecialEventStateController* SpecialEventStateController = nullptr;
};

/// The base of the three claim states: what they share of the menu state and the game.
class BaseSpecialEventState : public BaseStateWithParent<SpecialEventMenuState> {
public:
    explicit BaseSpecialEventState(const SpecialEventStateParam& param);
    ~BaseSpecialEventState() override;

    void Dispose() override;

protected:
    void LogEnterState() override;
    void LogExitState() override;

    Ref<pellinor::SpecialEventStateController> SpecialEventStateController;
    Ref<pellinor::GameController> GameController;
    Ref<pellinor::SpecialEventManager> SpecialEventManager;
    Ref<pellinor::SpecialEventVisualizer> SpecialEventVisualizer;
    Ref<APLoginFoodMenuSelectionPopupVisualizer> FoodMenuSelectionPopupVisualizer;
    Ref<APLoginCookingResultPopupVisualizer> CookingResultPopupVisualizer;
    Ref<pellinor::LoadingVisualizer> LoadingVisualizer;
    Ref<pellinor::TutorialManager> TutorialManager;
    Ref<pellinor::InventoryManager> InventoryManager;
};

/// The screen at rest: it turns taps into selections, navigations and prepared claims, and claims what waits to be
/// claimed by itself, one event after another.
class SpecialEventMainState : public BaseSpecialEventState {
public:
    using BaseSpecialEventState::BaseSpecialEventState;

    int Type() const override { return SpecialEventStateTypeEnum::Main->TypeIndex; }
    void Initialize() override;
    /// Claims the selected event's first automatic reward, selecting the next such event while the selected one has
    /// none. It waits until the beginner tasks' tutorial is done.
    void VerifyAutoClaimable();

protected:
    void OnEnterState() override;
    void OnExitState() override;

private:
    void Subscribe();
    void Unsubscribe();
    void Claim(const std::string& id, SpecialEventClaimType claimType, int amount = 1, int index = 0);
    void ClaimReward(const std::string& taskId);
    void ClaimAllReward();
    void ClaimRewardByConsumableItemId();
    void NavigateToMembershipShop();
    void NavigateToRecruitment();

    void OnBannerButtonClicked(const std::string& specialEventId);
    void OnMealButtonClicked(const APLoginButtonCallbackModel& callbackModel);
    void OnShortcutButtonClicked(const std::string& taskId);
    void OnHeaderTabButtonClicked(const std::string& eventId);
    void OnFoodCardClicked(const std::string& foodId);
    void OnTutorialUpdated();

    Subscriptions subscriptions;
    std::string currentAPLoginSelectedTaskId;
    bool isSubscribed = false;
};

/// Sends the prepared claim and waits for its answer; success shows the rewards, failure an error and the screen.
class SpecialEventRequestState : public BaseSpecialEventState {
public:
    /// The sub-events of the monthly login calendars, whose claims count as a daily login.
    static constexpr std::string_view DAILLY_LOGIN_EVENT_ID_PREFIX = "month_login";

    using BaseSpecialEventState::BaseSpecialEventState;

    int Type() const override { return SpecialEventStateTypeEnum::Request->TypeIndex; }
    void Initialize() override;

protected:
    void OnEnterState() override;
    void OnExitState() override;

private:
    void Subscribe();
    void Unsubscribe();
    void SendClaim();
    void OnClaimRewardSuccess(const Shared<ClaimRewardModel>& claimReward);
    void OnClaimRewardFailed();
    void OnConsumableItemClaimed(bool isSuccess, Shared<ClaimRewardModel> claimReward);

    Owned<pellinor::LoadingVisualizer> loadingVisualizer;
    Subscriptions subscriptions;
    bool isSubscribed = false;
};

/// Shows what a claim paid in the reward popup, once the meal's cooking result has been closed.
class SpecialEventResultState : public BaseSpecialEventState {
public:
    using BaseSpecialEventState::BaseSpecialEventState;

    int Type() const override { return SpecialEventStateTypeEnum::Result->TypeIndex; }
    void Initialize() override;

protected:
    void OnEnterState() override;
    void OnExitState() override;

private:
    void Subscribe();
    void Unsubscribe();
    Routine ShowRewardRoutine();
    void BackToMain();

    Owned<pellinor::RewardPopupVisualizer> rewardPopupVisualizer;
    Subscriptions subscriptions;
    RoutineSlot showRewardRoutine;
    bool isSubscribed = false;
};

/// The claim machine of the special events screen: Main, Request and Result, started at Main once the screen is
/// drawn.
class SpecialEventStateController : public StateController {
public:
    SpecialEventStateController(pellinor::GameController& gameController, BaseState* ownerState);

    void InitStateMachine() { StartStateMachine(SpecialEventStateTypeEnum::Main); }

private:
    SpecialEventStateParam param;
};

} // namespace pellinor
