#pragma once

#include "game/backend/enums/currency_id.h"
#include "game/backend/models/shop_models.h"

namespace pellinor {

/// Reads the conditions of the catalogue against the player's standing: purchase limits, refresh schedules and
/// refresh costs, and the texts of the limits. It changes nothing.
class ShopConditionHelper {
public:
    static constexpr ShopConditionEnum EXPECTED_REFRESH_CONDITIONS[] = {
        ShopConditionEnum::RefreshDaily, ShopConditionEnum::RefreshWeekly, ShopConditionEnum::RefreshMonthly,
        ShopConditionEnum::RefreshSeasonal};
    static constexpr ShopConditionEnum EXPECTED_LIMIT_CONDITIONS[] = {
        ShopConditionEnum::RefreshDaily, ShopConditionEnum::RefreshWeekly, ShopConditionEnum::RefreshMonthly,
        ShopConditionEnum::RefreshSeasonal, ShopConditionEnum::FirstTimePurchase};
    static constexpr int DEFAULT_MAX_PURCHASE_FOR_FIRST_TIME_PURCHASE = 1;
    static constexpr int DEFAULT_AVAILABLE_PURCHASE_FOR_FIRST_TIME_PURCHASE = 1;

    /// The number of purchases allowed and left; left may fall below 0.
    struct Limit {
        int maxPurchaseAmount = 0;
        int availablePurchaseLeft = 0;
        std::string replaceProductId; // of a one-time product once it is bought
    };
    struct RefreshInfo {
        int refreshPrice = 0;
        CurrencyId refreshCurrency = CurrencyId::None;
        int availableRefreshLeft = 0;
        int maxRefreshCount = 0;
    };

    static bool IsRefreshCondition(ShopConditionEnum condition);
    static bool IsLimitCondition(ShopConditionEnum condition);
    [[nodiscard]] static std::optional<std::string> TryGetLimitConditionLocalizationKey(ShopConditionEnum condition);
    /// Empty for a map without a limit condition.
    static std::string GetLimitConditionLocalizationKey(const ShopConditionValues& conditions);
    static std::string GetLimitConditionString(const ShopConditionValues& conditions);
    static std::string GetLimitConditionString(ShopConditionEnum condition);

    [[nodiscard]] static std::optional<TimeSpan> TryGetRefreshTimeSpanFromShopCondition(ShopConditionEnum condition,
                                                                                        const JsonValue& value);
    [[nodiscard]] static std::optional<std::string>
    TryGetRefreshTimeStringFromShopCondition(ShopConditionEnum condition, const JsonValue& value);
    static bool IsPassRefreshTimeFromShopCondition(DateTime lastTime, ShopConditionEnum condition,
                                                   const JsonValue& value);
    [[nodiscard]] static std::optional<RefreshInfo> TryGetRefreshInfoFromShopCondition(const JsonValue& value,
                                                                                       std::string_view campaignId);

    /// The one-time limit when the product has one, else its counted restriction.
    [[nodiscard]] static std::optional<Limit> TryGetProductLimit(const PlayerProductPrice& product);
    [[nodiscard]] static std::optional<Limit> IsProductLimitPerAccount(const PlayerProductPrice& product);
    [[nodiscard]] static std::optional<Limit> IsProductRestriction(const PlayerProductPrice& product);
    /// A product without any limit condition counts as having reached it.
    static bool IsProductReachLimit(const PlayerProductPrice& product, Limit* limit = nullptr);
};

} // namespace pellinor
