#pragma once

#include "game/backend/models/shop_models.h"
#include "game/services/localization/localization_keys.h"
#include "game/ui/purchase/currency_purchase_handler.h"

namespace pellinor {

class PackPurchasePopupVisualizer;
class ShopManager;
struct AssetDataModel;
struct ProductData;
struct PurchaseSuccessInfo;
enum class PurchaseStatusEnum;

/// Turns one shop product into the quantity purchase popup and a purchase: it works out how many units may be
/// bought, steps the quantity, sends the purchase with the chosen count and shows the rewards once the shop reports
/// success. Prices are in-game currencies, and the first price of a product is the one used.
class ShopPurchaseHandler : public CurrencyPurchaseHandler {
public:
    static constexpr const char* TITLE_KEY = LocalizationKeys::Shop::Popup::Confirm::TITLE;
    static constexpr const char* CONFIRM_KEY = LocalizationKeys::Generic::PURCHASE_CONFIRM_BUTTON;

    /// Raised only when the purchase was sent.
    Event<const std::string&> EventPurchaseConfirmButtonClicked;

    void Initialize() override;
    void Dispose() override;
    void ShowPurchasePopup() override;

    /// On any refusal the item data and limits are left cleared; the product and campaign stay for the pack popup.
    void SetPurchaseProductData(Shared<PlayerProductPrice> productData, Shared<PlayerShopCampaign> campaignData);
    /// Every reward of the product's group, with the campaign's limit and price; a confirm buys one pack.
    void ShowPackPurchasePopup();
    void Hide();
    const Ref<PackPurchasePopupVisualizer> PackPopup() const { return packPopupRef; }
    Ref<RewardPopupVisualizer> GetRewardPopupVisualizer() const;

    RewardTypeEnum PurchaseProductRewardType() const { return purchaseProductRewardType; }
    const std::string& PurchaseItemId() const { return purchaseItemId; }
    int GetMaxAmount(RewardTypeEnum rewardType) const;

protected:
    void SetupVariables() override { currentPurchaseCount = 1; }
    void SetPurchaseData() override;
    bool IsIncreasePurchaseButtonAvailable() override { return availablePurchaseLeft >= currentPurchaseCount + 1; }
    void OnCurrencyPurchaseConfirmButtonClicked() override;
    void OnCurrencyInsufficientPopupConfirmButtonClicked() override;

private:
    void ClearVariables();
    [[nodiscard]] std::optional<std::pair<CurrencyId, int>> TryGetUnitPrice() const;
    int GetCharacterShardMaxAmount() const;
    int HeldAmount() const;
    void OnPurchaseFinished(bool isSuccess, PurchaseStatusEnum status, Shared<PurchaseSuccessInfo> info);
    void PopulateRewardPopup(const Shared<ProductData>& product, int quantity);

    Ref<ShopManager> shopManager;
    Shared<PlayerProductPrice> purchaseProductData;
    Shared<PlayerShopCampaign> purchaseCampaign;
    std::string purchaseItemId;
    RewardTypeEnum purchaseProductRewardType = RewardTypeEnum::None;
    int purchaseItemAmount = 0;
    Shared<AssetDataModel> purchaseProductAssetData;
    Owned<PackPurchasePopupVisualizer> packPurchasePopupVisualizer;
    Ref<PackPurchasePopupVisualizer> packPopupRef;
};

} // namespace pellinor
