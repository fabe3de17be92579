/*
 * Declares the go-between for shop data and the arena panel, whose calls need no set-up step
 * because the panel is looked up on demand. Campaigns and products pass through the Convert
 * methods into UI models on their way in, and clicks come back out as the two events.
 */
#pragma once

#include "game/services/localization/localization_keys.h"
#include "game/shop/shop_manager.h"
#include "game/shop/widgets/ui_shop_arena_panel.h"

namespace pellinor {

class GameDataManager;
class PlayerShopConditions;
class PlayerWallet;
class ShopMainVisualizer;

/// The arena tab: it finds its panel in the shop page, turns each current arena campaign into a group of cards with
/// its refresh countdown, and relays the cards' and the toggles' clicks.
class ShopArenaVisualizer : public Object {
public:
    static constexpr const char* ITEM_AMOUNT_LOCALIZED_KEY = LocalizationKeys::Generic::SHOP_ITEM_AMOUNT;
    static constexpr const char* REFRESH_IN_LOCALIZED_KEY = LocalizationKeys::Shop::Main::REFRESH_IN;

    Event<const std::string&> EventProductButtonClicked;
    // Carries the group index reported by the panel. The relay does not toggle the group itself;
    // that takes a call to ToggleShowCampaignGroup.
    Event<int> EventCampaignGroupToggleButtonClicked;

    explicit ShopArenaVisualizer(ShopMainVisualizer* mainVisualizer);

    void PopulateArenaPanel(const ShopManager::ProductsByCampaign& currentProductsByCampaign);
    void DepopulateArenaPanel();
    void UpdateCampaignRefreshDetail(int index, const PlayerShopCampaign& shopCampaign);
    void SetMainPanelTabToArena();
    void ShowArenaPanel();
    void HideArenaPanel();
    void ToggleShowCampaignGroup(int index);
    void Dispose();

    UIShopArenaPanelModel ConvertDatasToUIShopPanelModel(const ShopManager::ProductsByCampaign& productsByCampaign);
    UIShopArenaProductCampaignModel
    ConvertDatasToUIShopArenaProductCampaignModel(const PlayerShopCampaign& shopCampaign,
                                                  const std::vector<Shared<PlayerProductPrice>>* products);
    std::optional<std::vector<UIShopProductNodeModel>>
    ConvertDatasToUIShopProductNodeModels(const std::vector<Shared<PlayerProductPrice>>* products);
    std::string GetItemAmountString(const PlayerProductPrice* product) const;
    std::optional<std::string> GetRefreshDetailString(const PlayerShopCampaign& shopCampaign) const;
    Ref<UIShopArenaPanel> GetUIShopArenaPanel();

private:
    // Fetched once at construction, since each card is given the same atlas name.
    std::string ITEM_TIER_BG_ATLAS_NAME;
    Ref<ShopMainVisualizer> mainVisualizer;
    Ref<GameDataManager> gameDataManager;
    // This and the wallet can be null, so each use checks them first.
    Ref<PlayerShopConditions> playerShopConditions;
    Ref<PlayerWallet> playerWallet;
    Ref<UIShopArenaPanel> arenaPanel;
    // Also tells Dispose whether there are handlers to remove.
    bool isSubscribed = false;
};

} // namespace pellinor
