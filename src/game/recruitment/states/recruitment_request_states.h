#pragma once

#include "game/recruitment/states/recruitment_menu_state.h"

namespace pellinor {

class ShopManager;
enum class PurchaseStatusEnum;
struct PurchaseSuccessInfo;

/// Sends the open of the chosen loot box and, once the result and the result pages are there, goes on to the
/// recruitment scene. A failure returns to the main screen.
class RecruitmentRequestState : public BaseRecruitmentState {
public:
    using BaseRecruitmentState::BaseRecruitmentState;

    int Type() const override { return RecruitmentStateTypeEnum::Request->TypeIndex; }
    void Initialize() override;

    /// The characters of a result that are new to the player, in draw order and once each; none for a pending draw.
    static std::vector<std::string> UnlockedCharacterIds(const RewardDataContainer& result);

protected:
    void OnEnterState() override;
    void OnExitState() override;

private:
    void OnOpenLootBoxFinished(bool isSuccess, const RewardDataContainer& result);
    Routine WaitForResultPages();

    RoutineSlot waitRoutine;
    Subscriptions subscriptions;
};

/// Buys the missing amount of a roll's currency with another currency, silently, then hands the roll to the request.
class RecruitmentExchangeState : public BaseRecruitmentState {
public:
    using BaseRecruitmentState::BaseRecruitmentState;

    int Type() const override { return RecruitmentStateTypeEnum::Exchange->TypeIndex; }
    void Initialize() override;

protected:
    void OnEnterState() override;
    void OnExitState() override;

private:
    void OnPurchaseFinished(bool isSuccess, PurchaseStatusEnum status, Shared<PurchaseSuccessInfo> info);

    Ref<ShopManager> shopManager;
    Subscriptions subscriptions;
};

} // namespace pellinor
