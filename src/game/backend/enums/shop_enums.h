#pragma once

#include "game/foundation/prelude.h"

#include <algorithm>
#include <array>

namespace pellinor {

struct ShopCategoryColumns {
    static constexpr int DEFAULT_SORTORDER = 999;

    /// The texts of the currencies that the header shows on the tab.
    std::vector<std::string> ActiveCurrencies() const {
        return {currencies.begin(), std::find(currencies.begin(), currencies.end(), std::string_view())};
    }

    std::string_view Localizationkey = {};
    int SortOrder = DEFAULT_SORTORDER;
    std::array<std::string_view, 3> currencies = {};
};

/// The shop's tabs. A member's text is also the key of its campaigns in the catalogue.
// clang-format off
STRING_ENUM_WITH(ShopCategoryType, ShopCategoryColumns,
    (None),
    (SoftCurrency, "SoftCurrency", "shop/tab/normal", 5, "SoftCurrency", "HardCurrency"),
    (Pity, "Pity", "shop/tab/shards", 7, "Pity", "SoftCurrency", "HardCurrency"),
    (Raid),
    (Blitz, "Blitz", "shop/tab/blitz", 6, "Blitz", "SoftCurrency", "HardCurrency"),
    (Arena, "Arena", "shop/tab/arena", 8, "ArenaCurrency", "SoftCurrency", "HardCurrency"),
    (Rezozada, "Rezozada", "shop/rezozada-button", 2, "SoftCurrency", "HardCurrency"),
    (SpecialOffer, "SpecialOffer", "", 0, "SoftCurrency", "HardCurrency"),
    (DevadiCache, "DevadiCache", "shop/devadicache-button", 4, "SoftCurrency", "HardCurrency"),
    (Membership, "Membership", "shop/tab/membership", 1, "SoftCurrency", "HardCurrency"),
    (GrowthPass, "GrowthPass", "", 3, "SoftCurrency", "HardCurrency"),
    (HardCurrency),
    (Tower, "Tower", "shop/tab/tower", 9, "TowerCurrency"),
    (RecurringShard, "RecurringShard", "shop/tab/recurring-shard", 10, "RecurringShard"),
    (Test, "test"));
// clang-format on

struct ProductPackTierColumns {
    int TierValue;
    std::string_view PackBgSpriteName;
    std::string_view ItemBgSpriteName;
};
/// The tier of a pack's display; a product without one shows the first.
// clang-format off
STRING_ENUM_WITH(ProductPackTierEnum, ProductPackTierColumns,
    (First, "1", 1, "Cache_BG-Tier_1", "ItemIconBG-Tier_1"),
    (Second, "2", 2, "Cache_BG-Tier_2", "ItemIconBG-Tier_2"),
    (Third, "3", 3, "Cache_BG-Tier_3", "ItemIconBG-Tier_3"),
    (Fourth, "4", 4, "Cache_BG-Tier_4", "ItemIconBG-Tier_4"),
    (Fifth, "5", 5, "Cache_BG-Tier_5", "ItemIconBG-Tier_5"));
// clang-format on

/// A condition on a product or a campaign, with the form of its value there.
enum class ShopConditionEnum {
    RefreshDaily,      ///< The time of day, in UTC.
    RefreshWeekly,     ///< The name of a weekday.
    RefreshMonthly,    ///< The day of the month.
    RefreshSeasonal,   ///< The game mode whose season it follows.
    Restriction,       ///< The most purchases allowed.
    RefreshCost,       ///< For each refresh, a currency's number as key and the price as value.
    FirstTimePurchase, ///< The product that replaces this one once it is bought.
    UnlockGrowthPass,
    UnlockCharacter,
    PopupPackage, ///< Marks a special offer that is shown as a popup.
    UpgradeCharacterQuality,
    LoseSpecificStage,
    EnhanceCharacterCount,
};

enum class ShopItemStatusEnum { None, Available, Locked, Owned };

enum class PurchaseStatusEnum {
    None,
    Success,
    InsufficientFunds,
    AlreadyPurchased,
    InvalidPurchase,
    ValidateFailed,
    AlreadyConsumed,
    FrontendReport
};

} // namespace pellinor
