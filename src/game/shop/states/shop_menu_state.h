/*
 * Declares the lobby state that owns the shop's visualizers, its purchase handler and the
 * controller of its tabs, and hands them out through accessors. The tabs of ShopStateController
 * are built on top of this state: each takes its pointers from the accessors in its constructor
 * and reads the catalogue through ShopData when it fills itself. What the accessors return
 * therefore has to be in place before CreateShopStateController runs. The state keeps its own
 * routines in two slots, apart from the routine that each tab runs for itself.
 */
#pragma once

#include "engine/core/guid.h"
#include "game/backend/models/shop_models.h"
#include "game/foundation/navigation/state_navigation.h"
#include "game/lobby/states/base_menu_state.h"
#include "game/services/localization/localization_keys.h"
#include "game/shop/states/shop_states.h"

namespace pellinor {

// The header uses these types just through Ref, Owned and Shared handles, so their names are
// enough here and their headers stay out of every file that includes this one.
class ConfirmPopupVisualizer;
class HeaderBarVisualizer;
class PelAnalyticsHandler;
class RewardPopupVisualizer;
class ShopArenaVisualizer;
class ShopDevadiCacheVisualizer;
class ShopRezozadaVisualizer;
class ShopSpecialOfferVisualizer;
class ShopMembershipVisualizer;
class ShopGrowthPassVisualizer;
class ShopMainVisualizer;
class ShopManager;
class ShopPurchaseHandler;
struct PurchaseSuccessInfo;

/// The shop of the lobby: its tabs, the purchase of a product with the quantity popup, the paid refresh of a
/// campaign, the catalogue kept current while the shop is open, and the way into a tab by name.
class ShopMenuState : public BaseMenuState, public IStateTraversal {
public:
    static constexpr std::string_view STATE_NAME = "ShopMenuState";
    static constexpr std::string_view TITLE_KEY = LocalizationKeys::Shop::HEADER;

    explicit ShopMenuState(const MenuStateParam& param);
    ~ShopMenuState() override;

    int Type() const override { return MenuStateTypeEnum::Shop->TypeIndex; }
    void Initialize() override;
    void Dispose() override;
    std::string AnalyticScreenName() const override { return "shop"; }
    void NavigateBack() override;
    bool IsBGMPlayable() const override { return true; }
    // The route and the callback are taken by value, so a coroutine body has its own copies and
    // does not depend on the caller's arguments after its first suspension.
    Routine GetNavigationProcess(std::string route, NavigationCallback callback) override;

    /// Null, with an error logged, while the shop is not active.
    Shared<ShopModel> ShopData() const;
    bool HasNavigationBackData(std::string_view substateName) const;
    void DisableHeaderBar();
    void EnableHeaderBar();
    // Returns nothing, unlike ShopData, which hands out the model.
    void GetShopData();
    /// The categories that have a campaign on sale now and are not switched off, by their sort order.
    std::optional<std::vector<ShopCategoryType>> GetSortedAvailableShopCategory(const ShopModel* shopModel) const;
    // The ShopStateController constructor registers all tabs and at once starts the first one
    // whose category matches. If no tab has the category, it logs an error and leaves no tab
    // running.
    void CreateShopStateController(const NavigationData& navigationData,
                                   std::optional<ShopCategoryType> defaultShopCategory);

    // Inside this class the plain name means the accessor and hides the type of the same name, so
    // the type must be written with pellinor:: here and in the accessors below. The reference to
    // Owned leaves ownership with this state; BaseShopState takes the bare pointer with Get.
    const Owned<pellinor::ShopPurchaseHandler>& ShopPurchaseHandler() const { return shopPurchaseHandler; }
    const Owned<pellinor::ShopMainVisualizer>& ShopMainVisualizer() const { return shopMainVisualizer; }
    // A Ref and not an Owned: the header bar belongs to someone else, and the tabs copy this
    // handle as it is.
    const Ref<pellinor::HeaderBarVisualizer>& HeaderBarVisualizer() const { return headerBarVisualizer; }
    const Owned<pellinor::RewardPopupVisualizer>& RewardPopupVisualizer() const { return rewardPopupVisualizer; }
    // The tabs use the manager to gather the products of their running campaigns.
    const Ref<pellinor::ShopManager>& ShopManager() const { return shopManager; }
    const Owned<pellinor::ShopStateController>& TabsController() const { return shopStateController; }
    const Owned<pellinor::ShopRezozadaVisualizer>& ShopRezozadaVisualizer() const { return shopRezozadaVisualizer; }
    const Owned<pellinor::ShopArenaVisualizer>& ShopArenaVisualizer() const { return shopArenaVisualizer; }
    const Owned<pellinor::ShopGrowthPassVisualizer>& ShopGrowthPassVisualizer() const {
        return shopGrowthPassVisualizer;
    }
    const Owned<pellinor::ShopMembershipVisualizer>& ShopMembershipVisualizer() const {
        return shopMembershipVisualizer;
    }
    const Owned<pellinor::ShopSpecialOfferVisualizer>& ShopSpecialOfferVisualizer() const {
        return shopSpecialOfferVisualizer;
    }
    const Owned<pellinor::ShopDevadiCacheVisualizer>& ShopDevadiCacheVisualizer() const {
        return shopDevadiCacheVisualizer;
    }
    bool IsShopPanelLoadCompleted() const { return isShopPanelLoadCompleted; }

protected:
    void OnEnterState() override;
    void OnExitState() override;

private:
    void EnterMainState();
    void ExitMainState();
    // Not the routine of the same name in BaseShopState: that one belongs to a single tab and runs
    // in the tab's own slot.
    Routine MainStateRoutine();
    Routine ShopUpdateRoutine();
    void Subscribe();
    void Unsubscribe();
    void ChangeTab(ShopStateTypeEnum tab);
    void ShowPurchaseProductPopup(const std::string& productId);
    bool SetupPurchaseProduct(const std::string& productId);
    void ShowRefreshConfirmPopup();
    void OnBackButtonClicked();
    void OnMainMenuButtonClicked();
    void GoToMainMenu();
    void OnPurchaseStarted();
    void OnPurchaseFinished(bool isSuccess, PurchaseStatusEnum status, Shared<PurchaseSuccessInfo> info);
    void OnPurchaseFailed(const std::string& productId, PurchaseInternalFailureReason reason);
    void OnShopReceived(bool isSuccess, Shared<ShopModel> shopModel);
    void OnShopRefreshResponded();
    void OnNormalTabButtonClicked();
    void OnShardsTabButtonClicked();
    void OnBlitzTabButtonClicked();
    void OnPVPTabButtonClicked();
    void OnRezozadaTabButtonClicked();
    void OnDevadiDailyTabButtonClicked();
    void OnDevadiWeeklyTabButtonClicked();
    void OnDevadiMonthlyTabButtonClicked();
    void OnGrowthPassStoryClearTabButtonClicked();
    void OnGrowthPassExpeditionLeaderTabButtonClicked();
    void OnGrowthPassSquadProgressionTabButtonClicked();
    void OnMembershipTabButtonClicked();
    void OnSpecialOfferTabButtonClicked();
    void OnTowerTabButtonClicked();
    void OnRecurringShardTabButtonClicked();
    void OnConfirmRefreshButtonClicked();
    void OnCancelRefreshButtonClicked();
    void OnCloseRefreshButtonClicked();
    void OnPurchaseConfirmButtonClicked(const std::string& productId);
    void OnShowUnlockedCharacterStarted();
    void OnShowUnlockedCharacterCompleted();
    Ref<BaseShopState> CurrentShopTab(std::string_view operation) const;
    void SendAnalyticShopItemView(const std::string& productId);
    void SendAnalyticShopItemPurchase(const std::string& productId);
    void SendAnalyticShopItemPurchaseSuccess(const std::string& productId);
    void SendAnalyticShopItemPurchaseFail(const std::string& productId, std::string_view reason);

    // The Ref members point to objects with another owner, while the Owned members live and die
    // with this state.
    Ref<pellinor::ShopManager> shopManager;
    Ref<PelAnalyticsHandler> analyticsHandler;
    Ref<pellinor::HeaderBarVisualizer> headerBarVisualizer;
    Owned<pellinor::ShopPurchaseHandler> shopPurchaseHandler;
    Owned<pellinor::ShopMainVisualizer> shopMainVisualizer;
    Owned<pellinor::ShopRezozadaVisualizer> shopRezozadaVisualizer;
    Owned<pellinor::ShopArenaVisualizer> shopArenaVisualizer;
    Owned<pellinor::ShopDevadiCacheVisualizer> shopDevadiCacheVisualizer;
    Owned<pellinor::ShopSpecialOfferVisualizer> shopSpecialOfferVisualizer;
    Owned<pellinor::ShopMembershipVisualizer> shopMembershipVisualizer;
    Owned<pellinor::ShopGrowthPassVisualizer> shopGrowthPassVisualizer;
    Owned<ConfirmPopupVisualizer> confirmPopupVisualizer;
    Owned<pellinor::RewardPopupVisualizer> rewardPopupVisualizer;
    // Points to a reward popup without owning it, next to the popup that this state does own.
    Ref<pellinor::RewardPopupVisualizer> purchaseRewardPopup;
    // Keep this below the purchase handler and the visualizers. Members are destroyed in reverse
    // order of declaration, so the tabs go before the objects their pointers lead to.
    Owned<pellinor::ShopStateController> shopStateController;
    // Both slots stand below the controller and the visualizers, so they are destroyed before the
    // objects above them.
    RoutineSlot mainStateCoroutine;
    RoutineSlot shopUpdateCoroutine;
    Guid preloadedAtlasId;
    bool isAtlasPreloaded = false;
    bool isRequestingShop = false;
    bool isSubscribed = false;
    // Shared handles keep the product and the campaign alive even if the catalogue they came from
    // is replaced in the meantime.
    Shared<PlayerProductPrice> cachedPurchaseProductData;
    Shared<PlayerShopCampaign> cachedPurchaseCampaignData;
    // Held apart from the purchase campaign, so that setting one does not overwrite the other.
    Shared<PlayerShopCampaign> cachedRefreshCampaignData;
    bool isShopPanelLoadCompleted = false;
    bool isFirstTimeEnterState = false;
};

} // namespace pellinor
