#pragma once

#include "game/backend/models/shop_models.h"
#include "game/foundation/navigation/base_state_with_navigation.h"
#include "game/foundation/state/state_controller.h"
#include "game/foundation/state/state_types.h"
#include "game/shop/shop_manager.h"

namespace pellinor {

class Logger;

class ErrorMessageController;
class HeaderBarVisualizer;
class LoadingVisualizer;
class PelAnalyticsHandler;
class ShopMainVisualizer;
class ShopMenuState;
class ShopPurchaseHandler;
class ShopStateController;
class TimeManager;

struct ShopStateParam {
    ShopStateParam(IStateHandler* eventHandler, pellinor::ShopStateController* shopStateController)
        : EventHandler(eventHandler), ShopStateController(shopStateController) {}

    IStateHandler* EventHandler = nullptr;
    pellinor::ShopStateController* ShopStateController = nullptr;
};

/// What every tab of the shop shares: it finds its category's campaigns in the catalogue, picks the one on sale now
/// and the one that starts next, collects their products, shows them, keeps the refresh countdown current, moves on
/// to the next campaign when it starts and reports the page's visits.
class BaseShopState : public BaseStateWithParent<ShopMenuState>, public IStateTraversal {
public:
    explicit BaseShopState(const ShopStateParam& param);
    ~BaseShopState() override;

    void Dispose() override;
    virtual std::string AnalyticShopPage() const = 0;
    virtual void Populate();
    virtual void Refresh();
    virtual void Depopulate();
    virtual bool HasShopAvailableItem() const;

    ShopCategoryType ShopCategory() const { return shopCategory(); }
    /// Null, with an error logged, while the tab is not shown.
    Shared<PlayerShopCampaign> CachedShopCampaign() const;
    void ClearAllCacheDatas();
    void SendAnalyticShopPageVisit();
    void SendAnalyticShopPageLeave();
    void ResetAnalytic() { isVisitPageAnalyticEventSend = false; }

    bool TryGetShopCampaignDataByCategory(const Map<std::string, std::vector<Shared<PlayerShopCampaign>>>* campaigns,
                                          std::vector<Shared<PlayerShopCampaign>>& categorizedCampaignList) const;
    bool TrySetupCurrentShopCampaign(bool& hasNewCampaign);
    static bool IsCampaignAvailable(DateTime currentServerTime, const PlayerShopCampaign* shopCampaign);
    bool PrepareCampaignPopulateData();
    void LogCurrentCampaignInfo() const;

    const Shared<PlayerShopCampaign>& CurrentShopCampaign() const { return currentShopCampaign; }
    const Shared<PlayerShopCampaign>& NearestShopCampaign() const { return nearestShopCampaign; }
    const std::optional<std::vector<Shared<PlayerProductPrice>>>& CurrentProducts() const { return currentProducts; }
    const ShopManager::ProductsByCampaign& CurrentProductsByCampaign() const { return currentProductsByCampaign; }

protected:
    void OnEnterState() override;
    void LogEnterState() override;
    void LogExitState() override;
    void OnExitState() override;
    virtual ShopCategoryType shopCategory() const = 0;
    virtual bool IsCurrentShopCampaignActive() const;
    virtual Routine MainStateRoutine();
    virtual Routine RefreshStateRoutine();
    virtual void PopulateCampaignProcess();
    virtual void RefreshCampaignProcess();
    virtual Routine PopulateRefreshPanelProcess();
    virtual Routine ApplyNearestShopCampaignProcess();
    /// Every tab except this one.
    void AddTransitionsToOtherTabs();
    /// The shop's data, once this tab's campaigns are read and the running ones and the next one are picked; none,
    /// with an error that `log` writes under `method`, when the data, the tab's campaigns or a campaign are missing.
    /// `hasNewCampaign` tells whether the running campaigns were picked afresh.
    Shared<ShopModel> TrySetupShopCampaigns(const Logger& log, std::string_view method, bool& hasNewCampaign);
    /// Collects the running campaigns' products; false, with an error logged, when they have none.
    bool TryCollectCampaignProducts(const Logger& log, std::string_view method, const ShopModel& shopData);
    DateTime Now() const;

    Ref<pellinor::ShopStateController> shopStateController;
    Ref<ShopPurchaseHandler> shopPurchaseHandler;
    Ref<ShopMainVisualizer> shopMainVisualizer;
    Ref<HeaderBarVisualizer> headerBarVisualizer;
    Ref<ShopManager> shopManager;
    Ref<LoadingVisualizer> loadingVisualizer;
    Ref<TimeManager> timeManager;
    Ref<ErrorMessageController> errorMessageController;
    Ref<PelAnalyticsHandler> analyticsHandler;

    std::optional<std::vector<Shared<PlayerShopCampaign>>> categorizedCampaignList;
    Shared<PlayerShopCampaign> currentShopCampaign;
    std::optional<std::vector<Shared<PlayerShopCampaign>>> currentAllShopCampaigns;
    Shared<PlayerShopCampaign> nearestShopCampaign;
    std::optional<std::vector<Shared<PlayerProductPrice>>> currentProducts;
    ShopManager::ProductsByCampaign currentProductsByCampaign;
    RoutineSlot mainStateCoroutine;
    bool isVisitPageAnalyticEventSend = false;

private:
    void TakeParentReferences();
};

/// A tab that shows its campaign's products on the shop's common exchange list.
class BaseShopExchangeState : public BaseShopState {
public:
    using BaseShopState::BaseShopState;
    void Initialize() override;

protected:
    void OnEnterState() override;
    void OnExitState() override;
    void EnterMainState();
    void ExitMainState();
};

#define PELLINOR_SHOP_EXCHANGE_STATE(Class, TabType, Category, Page)                                                   \
    class Class : public BaseShopExchangeState {                                                                       \
    public:                                                                                                            \
        using BaseShopExchangeState::BaseShopExchangeState;                                                            \
        int Type() const override {                                                                                    \
            return ShopStateTypeEnum::TabType->TypeIndex;                                                              \
        }                                                                                                              \
        std::string AnalyticShopPage() const override {                                                                \
            return Page;                                                                                               \
        }                                                                                                              \
                                                                                                                       \
    protected:                                                                                                         \
        ShopCategoryType shopCategory() const override {                                                               \
            return ShopCategoryType::Category;                                                                         \
        }                                                                                                              \
    }

PELLINOR_SHOP_EXCHANGE_STATE(ShopGeneralState, General, SoftCurrency, "General");
PELLINOR_SHOP_EXCHANGE_STATE(ShopShardsState, Shards, Pity, "Shards");
PELLINOR_SHOP_EXCHANGE_STATE(ShopBlitzState, Blitz, Blitz, "Blitz");
PELLINOR_SHOP_EXCHANGE_STATE(ShopTowerState, Tower, Tower, "Tower");
PELLINOR_SHOP_EXCHANGE_STATE(ShopRecurringShardState, RecurringShard, RecurringShard, "RecurringShard");

#undef PELLINOR_SHOP_EXCHANGE_STATE

/// The shop's machine of tabs. It enters the first tab registered for the category it is built with.
class ShopStateController : public StateController {
public:
    ShopStateController(BaseState* ownerState, ShopCategoryType shopType);

    bool TryGetStateTypeIndexWithShopCategoryType(ShopCategoryType categoryType, int& stateTypeIndex) const;
    void Populate();
    void Refresh();
    void Depopulate();
    void ClearAllCachedDatas();
    Shared<PlayerShopCampaign> GetCurrentStateShopCampaign() const;
    Ref<BaseShopState> CurrentShopState() const;
    /// The categories that have a tab of their own in this machine.
    static const std::vector<ShopCategoryType>& SupportedCategories();

private:
    void InitStateMachine(ShopCategoryType shopType);

    ShopStateParam param;
    std::vector<int> registrationOrder;
};

} // namespace pellinor
