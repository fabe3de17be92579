/*
 * Splits the growth pass tab between a converter, which reads the data and knows nothing of the
 * panel, and a visualizer, which holds the converter and talks to the panel. Building the info and
 * reward models fills the converter's two maps, and the two queries about a pass only read them,
 * so a pass has to be populated before it is asked about. The visualizer's own events repeat the
 * panel's clicks with ids alone and leave the reaction to their listeners.
 */
#pragma once

#include "game/shop/shop_manager.h"
#include "game/shop/widgets/ui_growth_pass_panel.h"

namespace pellinor {

class GameDataManager;
class PlayerGrowthPass;
class ShopMainVisualizer;
// A declaration is enough for the by-value parameters below; code that calls those methods needs
// the full definition.
struct GrowthPassCategoryTypeEnum;
struct GrowthPassData;

/// Turns the passes of one category, the player's progress on them and the shop's premium products into the models of
/// the growth pass tab. It remembers, for each pass it has shown, whether its premium can still be bought and which
/// product sells it.
class ShopGrowthPassUIModelConverter {
public:
    // GetPremiumPassInfo creates this only around a product it has tested for null, so Product can
    // be used without another test.
    struct PremiumPassInfo {
        Shared<PlayerProductPrice> Product;
    };

    // Both pointers may be null: no game data means no passes, and no player data means no
    // progress and no premium.
    ShopGrowthPassUIModelConverter(GameDataManager* gameDataManager, PlayerGrowthPass* playerGrowthPass);

    // This and the next two builders are not const because they write the maps that the queries
    // below read.
    std::optional<UIGrowthPassPanelModel>
    GetUIGrowthPassPanelModel(const ShopManager::ProductsByCampaign& currentProductsByCampaign,
                              GrowthPassCategoryTypeEnum growthPassCategory, std::string selectedGrowthPassId);
    std::optional<UIGrowthPassInfoPanelModel> GetUIGrowthPassInfoPanelModel(const std::string& growthPassId);
    std::optional<UIGrowthPassRewardPanelModel>
    GetUIGrowthPassRewardPanelModel(const std::string& growthPassId,
                                    const ShopManager::ProductsByCampaign& currentProductsByCampaign);
    bool HasAvailableItem(GrowthPassCategoryTypeEnum growthPassCategory, std::string growthPassId) const;
    bool TryGetProductIdOfGrowthPass(GrowthPassCategoryTypeEnum growthPassCategory, std::string growthPassId,
                                     std::string& productId) const;
    void Dispose();

private:
    std::vector<Shared<GrowthPassData>> GetAvailableGrowthPasses(GrowthPassCategoryTypeEnum category) const;
    std::string GetSelectedGrowthPassPack(const std::vector<Shared<GrowthPassData>>& passes) const;
    std::vector<UIGenericHeaderTabButtonModel>
    GetUIGrowthPassPackModels(const std::vector<Shared<GrowthPassData>>& passes, const std::string& selectedId) const;
    std::optional<PremiumPassInfo> GetPremiumPassInfo(const std::string& growthPassId,
                                                      const ShopManager::ProductsByCampaign& productsByCampaign) const;
    bool IsContainPremiumPassInReward(const std::string& rewardGroupId, const std::string& growthPassId) const;
    bool IsPremiumUnlocked(const std::string& growthPassId) const;
    std::pair<std::string, std::optional<std::vector<UIGrowthPassRewardGroupModel>>>
    GetUIGrowthPassRewardGroupModels(const GrowthPassData& growthPassData) const;
    std::optional<UIGenericActRewardSlotModel> GetUIActRewardSlotModel(const std::string& rewardGroupId) const;

    Ref<GameDataManager> gameDataManager;
    Ref<PlayerGrowthPass> playerGrowthPass;
    // Keyed by pass id: true while premium is not yet owned. Written when an info model is built.
    Map<std::string, bool> availableItemByGrowthPass;
    // From pass id to the product that sells its premium. Written when a reward model is complete.
    Map<std::string, std::string> growthPassProductIdIdLookup;
};

/// The growth pass tab: it finds its panel in the shop page, fills it for one category of passes and relays the
/// panel's clicks.
class ShopGrowthPassVisualizer : public Object {
public:
    Event<const std::string&> EventPackButtonClicked;
    // Carries the pass id first, then the tier parent id of the clicked row.
    Event<const std::string&, const std::string&> EventRewardButtonClicked;
    Event<const std::string&> EventClaimAllButtonClicked;
    // Carries the product id first, then the pass id. Both are strings, so a handler that swaps
    // them still compiles.
    Event<const std::string&, const std::string&> EventPremiumPurchaseButtonClicked;

    explicit ShopGrowthPassVisualizer(ShopMainVisualizer* mainVisualizer);
    ~ShopGrowthPassVisualizer() override;

    void ShowGrowthPassPanel();
    void HideGrowthPassPanel();
    void PopulateGrowthPassPanel(const ShopManager::ProductsByCampaign& currentProductsByCampaign,
                                 GrowthPassCategoryTypeEnum growthPassCategory,
                                 const std::string& selectedGrowthPassId);
    void PopulateGrowthPassSelectedPack(const std::string& growthPassId,
                                        const ShopManager::ProductsByCampaign& currentProductsByCampaign);
    void DepopulateGrowthPassPanel();
    bool HasAvailableItem(GrowthPassCategoryTypeEnum growthPassCategory, const std::string& growthPassId) const;
    bool TryGetProductIdOfGrowthPass(GrowthPassCategoryTypeEnum growthPassCategory, const std::string& growthPassId,
                                     std::string& productId) const;
    void Dispose();
    Ref<UIGrowthPassPanel> GetUIShopGrowthPassPanel();

private:
    Ref<ShopMainVisualizer> mainVisualizer;
    // Set by the constructor and emptied by Dispose. The methods that use it test it first, so
    // after Dispose they do nothing or return false.
    std::optional<ShopGrowthPassUIModelConverter> growthPassUIModelConverter;
    Ref<UIGrowthPassPanel> growthPassPanel;
};

} // namespace pellinor
