/*
 * Maps each of five tiers to the background sprites for its item icon, square, reward slot and
 * shop card, so that screens pick art by tier rather than building sprite names.
 */
#pragma once

#include "game/foundation/prelude.h"

namespace pellinor {

// clang-format off
struct ItemTierColumns {
    int TierValue;
    std::string_view ItemBgSpriteName;
    std::string_view ItemSquareBgSpriteName;
    std::string_view RewardBgSpriteName;
    std::string_view ShopBgSpriteName;
    // No row passes this, so tiers sort by their value, 1 to 5. TierValue must stay declared first
    // for the default to read it.
    int SortOrder = TierValue;
};
/// The tier of an item, currency or reward, which decides its background art.
STRING_ENUM_WITH(ItemTierEnum, ItemTierColumns,
    (FirstTier, "1", 1, "ItemIconBG-Tier_1", "LinearSquareBG-Tier_1", "RewardSlotBG-Tier_1", "ExchangeCardBG-Tier_1"),
    (SecondTier, "2", 2, "ItemIconBG-Tier_2", "LinearSquareBG-Tier_2", "RewardSlotBG-Tier_2", "ExchangeCardBG-Tier_2"),
    (ThirdTier, "3", 3, "ItemIconBG-Tier_3", "LinearSquareBG-Tier_3", "RewardSlotBG-Tier_3", "ExchangeCardBG-Tier_3"),
    (FourthTier, "4", 4, "ItemIconBG-Tier_4", "LinearSquareBG-Tier_4", "RewardSlotBG-Tier_4", "ExchangeCardBG-Tier_4"),
    (FifthTier, "5", 5, "ItemIconBG-Tier_5", "LinearSquareBG-Tier_5", "RewardSlotBG-Tier_5", "ExchangeCardBG-Tier_5"));
// clang-format on

} // namespace pellinor
