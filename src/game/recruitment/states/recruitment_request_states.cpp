/*
 * Takes a roll from the loot box chosen in the menu to an opened result, with an optional silent
 * purchase in front. Both states follow one pattern: on entry they subscribe to a manager's
 * finished event, raise the loading transition screen and send their request, and the event
 * handler then picks the next state. A successful exchange leads to the request, and a successful
 * request leads to the result preview. The transition screen stays on across these handovers; it
 * is failures that switch it off here. The parent menu state supplies the loot box id and the
 * exchange data.
 */
#include "game/recruitment/states/recruitment_request_states.h"

#include "game/app/game_controller.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/recruitment/loot_box_controller.h"
#include "game/recruitment/recruitment_visualizer.h"
#include "game/services/analytics/pel_analytics_handler.h"
#include "game/shop/shop_manager.h"
#include "game/ui/loading_visualizer.h"

namespace pellinor {
namespace {

constexpr Logger LOG("");

} // namespace

// ---- RecruitmentRequestState

void RecruitmentRequestState::Initialize() {
    BaseRecruitmentState::Initialize();
    AddTransitionTo(RecruitmentStateTypeEnum::Main);
    AddTransitionTo(RecruitmentStateTypeEnum::ResultPreview);
}

void RecruitmentRequestState::OnEnterState() {
    BaseRecruitmentState::OnEnterState();
    const Ref<LootBoxController> manager = RecruitmentManager();
    // Subscribed before Open is called below, so that a result reported during the call is not
    // missed.
    if (manager)
        subscriptions.Add(manager->OnOpenLootBoxFinished, this, &RecruitmentRequestState::OnOpenLootBoxFinished);
    if (loadingVisualizer)
        loadingVisualizer->EnableLoadingTransitionScreen();
    const Ref<RecruitmentMenuState> menu = ParentState();
    if (manager && menu)
        manager->Open(menu->RecentSelectedLootBoxID().value_or(""));
}

void RecruitmentRequestState::OnExitState() {
    // Stopped on leaving, so that a wait still polling for the pages cannot change the state
    // afterwards.
    waitRoutine.Stop();
    subscriptions.Clear();
    BaseRecruitmentState::OnExitState();
}

std::vector<std::string> RecruitmentRequestState::UnlockedCharacterIds(const RewardDataContainer& result) {
    std::vector<std::string> ids;
    // Pending rewards are claimed later, from the summary, so nothing is unlocked yet.
    if (result.IsRewardPending)
        return ids;
    int index = 0;
    for (const auto& draw : result.RewardData) {
        // ExchangedData is keyed by a draw's position in RewardData, so index advances for skipped
        // draws too. For draws A, B, A, C with position 1 exchanged the result is A, C: B is
        // exchanged and the second A is a repeat.
        if (!result.ExchangedData.contains(index) && std::ranges::find(ids, draw.Key) == ids.end())
            ids.push_back(draw.Key);
        ++index;
    }
    return ids;
}

void RecruitmentRequestState::OnOpenLootBoxFinished(bool isSuccess, const RewardDataContainer& result) {
    if (!IsStateActive()) {
        LOG.Error("[RecruitmentRequestState].OnOpenLootBoxFinished : State is inactive");
        return ExitFromRecruitResult();
    }
    if (!isSuccess) {
        LOG.Error("[RecruitmentRequestState].OnOpenLootBoxFinished : Fail to open a lootbox for campaign");
        // Main switches the transition screen on and off again as it enters.
        if (loadingVisualizer)
            loadingVisualizer->DisableLoadingTransitionScreen();
        return ExitFromRecruitResult();
    }
    if (const Ref<PelAnalyticsHandler> analytics = SharedContext::Get<PelAnalyticsHandler>())
        for (const std::string& id : UnlockedCharacterIds(result))
            analytics->SendCharacterUnlocked(id);
    waitRoutine.Restart(WaitForResultPages());
}

Routine RecruitmentRequestState::WaitForResultPages() {
    // A missing visualizer ends the wait at once; the preview state checks for it again and
    // leaves.
    co_await WaitUntil([this] { return !recruitmentVisualizer || recruitmentVisualizer->IsRecruitmentResultLoaded(); });
    recruitmentStateController->ChangeState(RecruitmentStateTypeEnum::ResultPreview);
}

// ---- RecruitmentExchangeState

void RecruitmentExchangeState::Initialize() {
    BaseRecruitmentState::Initialize();
    AddTransitionTo(RecruitmentStateTypeEnum::Main);
    AddTransitionTo(RecruitmentStateTypeEnum::Request);
}

void RecruitmentExchangeState::OnEnterState() {
    BaseRecruitmentState::OnEnterState();
    shopManager = gameController ? gameController->GetShopManager().Get() : nullptr;
    if (shopManager)
        subscriptions.Add(shopManager->EventPurchaseFinished, this, &RecruitmentExchangeState::OnPurchaseFinished);
    if (loadingVisualizer)
        loadingVisualizer->EnableLoadingTransitionScreen();
    const Ref<RecruitmentMenuState> menu = ParentState();
    const std::optional<RecruitmentExchangeModel> exchange = menu ? menu->RecruitmentExchangeData() : std::nullopt;
    // One branch covers three gaps: no parent menu, no exchange data in it and no shop manager.
    if (!exchange || !shopManager) {
        LOG.Error("[{0}] {1} : Exchange data is null", "pellinor::RecruitmentExchangeState", "Exchange");
        if (loadingVisualizer)
            loadingVisualizer->DisableLoadingTransitionScreen();
        return ExitFromRecruitResult();
    }
    shopManager->PurchaseSilently(exchange->ExchangeProductId, exchange->ExchangeProductCurrency,
                                  exchange->ExchangeProductQuantity);
}

void RecruitmentExchangeState::OnExitState() {
    subscriptions.Clear();
    shopManager = nullptr;
    BaseRecruitmentState::OnExitState();
}

void RecruitmentExchangeState::OnPurchaseFinished(bool isSuccess, PurchaseStatusEnum status,
                                                  Shared<PurchaseSuccessInfo>) {
    if (!IsStateActive()) {
        LOG.Error("[RecruitmentExchangeState] OnPurchaseFinished : State is inactive");
        return ExitFromRecruitResult();
    }
    // Both values must agree: isSuccess covers the request and status the purchase itself. The
    // exchange data is not cleared here, because the preview's analytics reads it to report the
    // roll as exchanged.
    if (isSuccess && status == PurchaseStatusEnum::Success) {
        recruitmentStateController->ChangeState(RecruitmentStateTypeEnum::Request);
        return;
    }
    if (isSuccess)
        LOG.Error("[RecruitmentExchangeState] OnPurchaseFinished : Purchase is not success");
    else
        LOG.Error("[RecruitmentExchangeState] OnPurchaseFinished : Request is not success");
    if (loadingVisualizer)
        loadingVisualizer->DisableLoadingTransitionScreen();
    ExitFromRecruitResult();
}

} // namespace pellinor
