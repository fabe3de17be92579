#pragma once

#include "game/backend/enums/character_enums.h"

namespace pellinor {

// clang-format off
struct CampaignLocationColumns {
    std::string_view LocationString;
};
/// Where a campaign is offered, with the spelling of the data document.
STRING_ENUM_WITH(CampaignLocationEnum, CampaignLocationColumns,
    (LootBox, "loot_box", "loot_box"), (Recruit, "recruit", "recruit"));
STRING_ENUM(LootBoxBannerTypeEnum, (Standard), (RateUp), (Beginner), (Reroll), (EpicPlus));

struct LootBoxCategoryColumns {
    int SortingPriority;
};
STRING_ENUM_WITH(LootBoxCategoryEnum, LootBoxCategoryColumns,
    (CharacterSkin, "CharacterSkin", 4), (WeaponSkin, "WeaponSkin", 3), (Booster, "Booster", 2),
    (Exclusive, "Exclusive", 1), (Advertisement, "Advertisement", 5), (Character, "Character", 6));

struct LootBoxPurchaseCurrencyColumns {
    std::string_view Localizationkey;
    std::string_view SpriteIconName;
};
/// `Gold` and `Gem` are the former names of the soft and the hard currency.
STRING_ENUM_WITH(LootBoxPurchaseCurrencyEnum, LootBoxPurchaseCurrencyColumns,
    (Gold, "Gold", "game-currency/soft-currency-gold", "soft_currency"),
    (Gem, "Gem", "game-currency/hard-currency-gem", "hard_currency"),
    (Ticket, "Ticket", "game-currency/ticket", "Ticket"),
    (SoftCurrency),
    (HardCurrency));

struct LootBoxRateGroupColumns {
    static constexpr std::string_view ITEM_ICON_ATLAS = "ItemsIcon_Atlas";

    bool IsShowPreview;
    CharacterRarityEnum CharacterRarity;
    std::string_view IconBGSprite = {};
    std::string_view IconBGAtlas = IconBGSprite.empty() ? std::string_view() : ITEM_ICON_ATLAS;
};
/// The group that a draw comes from. Its text also keys the weights of a rate and the guarantee counters.
STRING_ENUM_WITH(LootBoxRateGroupEnum, LootBoxRateGroupColumns,
    (Legendary, "legen_rate", true, CharacterRarityEnum::Legend, "ItemIcon_Tier_5_BG"),
    (Epic, "epic_rate", true, CharacterRarityEnum::Epic, "ItemIcon_Tier_4_BG"),
    (Rare, "rare_rate", false, CharacterRarityEnum::Rare, "ItemIcon_Tier_3_BG"),
    (RareBooster, "rare_booster_rate", false, CharacterRarityEnum::Legend),
    (CommonBooster, "common_booster_rate", false, CharacterRarityEnum::Rare));
// clang-format on

} // namespace pellinor
