/*
 * Lists what the player can hold or spend, with the number, texts, icon and sort order of each,
 * and describes the tickets that drills and arenas take. The types build on one another: a drill
 * mode names its ticket, and a ticket names its currency, so they must be declared in the opposite
 * order. Tactical, for instance, leads to TacticalDrillTicket and from there to
 * CurrencyId::TacticalDrillsTicket. The text-icon sheet stands apart, and the currency rows repeat
 * its indices as plain numbers.
 */
#pragma once

#include "game/backend/enums/item_tier_enum.h"

namespace pellinor {

// clang-format off
/// The glyphs of the text-icon sheet, and the rich-text formats that place one in a text.
struct CurrencyTextIconSheet {
    static constexpr std::string_view SpriteSheetName = "DefaultTextIcon";

    // Positions in the sheet. The currency and arena ticket rows write the same numbers out by
    // hand, so a glyph that moves must be changed there as well. Numbers 11 to 15 have no constant
    // here.
    struct SpriteIndex {
        static constexpr int DefaultCurrency = 0, SoftCurrency = 1, HardCurrency = 2, PityCurrency = 3,
                             AlchemyCurrency = 4, StaminaCurrency = 5, TacticalDrillsTicket = 6, BlitzTicket = 7,
                             StandardArenaTicket = 8, BlitzCurrency = 9, PVPCurrency = 10, BeginnerTicketCurrency = 16,
                             StandardTicketCurrency = 17, LimitedTicketCurrency = 18, PrimeArenaTicket = 19,
                             GauntletDrillsTicket = 20, TowerCurrency = 21, SRPlusTicketCurrency = 22,
                             RecurringShard = 23;
    };
    // The order of the arguments changes with the format. Glyph 3 and amount 250 give "<sprite=3>
    // 250", but with a custom size the size comes first: 32, 3 and 250 give
    // "<size=32><sprite=3></size> 250". The amount stands outside the size tag and keeps the size
    // of the text around it.
    struct Format {
        static constexpr std::string_view CurrencyWithoutAmount = "<sprite={0}>";
        static constexpr std::string_view CurrencyWithAmount = "<sprite={0}> {1}";
        static constexpr std::string_view CurrencyWithoutAmountButCustomSize = "<size={0}><sprite={1}></size>";
        static constexpr std::string_view CurrencyWithAmountAndCustomSize = "<size={0}><sprite={1}></size> {2}";
    };
};

struct CurrencyColumns {
    // Not unique: both drills tickets have 4, and three currencies have 1. A sort that needs a
    // fixed order among them needs a second criterion.
    int SortOrder;
    // Several rows hold -1, so that number identifies no single currency. The other numbers are
    // each used once and should stay so, because the lookup from a number settles for the first
    // match.
    int IntValue; // -1 where data has no number for it
    std::string_view LocalizationNameKey;
    std::string_view LocalizationDescKey;
    std::string_view SpriteIconName;
    // CharacterShard has an icon name but no glyph, so check for -1 before placing the index in a
    // text format.
    int SpriteIconIndex; // -1 without a glyph
    ItemTierEnum Tier;
};

// Fills the two text columns at once by joining adjacent literals: "blitz-ticket" becomes
// "currency/blitz-ticket/name" and "currency/blitz-ticket/description". The key must therefore be
// a string literal. The macro is undefined after its last use, so files that include this header
// do not see it.
#define CURRENCY_TEXTS(key) "currency/" key "/name", "currency/" key "/description"
/// Everything that the player can hold or pay with. Four texts differ from their member's name.
STRING_ENUM_WITH(CurrencyId, CurrencyColumns,
    (None, "None", 0, 0, "", "", "", -1, ItemTierEnum::FirstTier),
    (SoftCurrency, "SoftCurrency", 20, 1, CURRENCY_TEXTS("soft-currency"), "SoftCurrency", 1, ItemTierEnum::FirstTier),
    (HardCurrency, "HardCurrency", 21, 22, CURRENCY_TEXTS("hard-currency"), "HardCurrency", 2, ItemTierEnum::FourthTier),
    (PityCurrency, "Pity", 10, 21, CURRENCY_TEXTS("pity-currency"), "PityCurrency", 3, ItemTierEnum::FirstTier),
    (AlchemyCurrency, "CraftingCurrency", 24, 24, CURRENCY_TEXTS("alchemy-currency"), "AlchemyCurrency", 4, ItemTierEnum::FirstTier),
    (CharacterShard, "CharacterShard", 22, -1, CURRENCY_TEXTS("character-shard"), "CharacterShard", -1, ItemTierEnum::FirstTier),
    (StaminaCurrency, "AnimaPower", 23, -1, CURRENCY_TEXTS("stamina-currency"), "StaminaCurrency", 5, ItemTierEnum::FourthTier),
    (TacticalDrillsTicket, "TacticalDrillsTicket", 4, -1, CURRENCY_TEXTS("tactical-drills-ticket"), "TacticalDrillsTicket", 6, ItemTierEnum::ThirdTier),
    (GauntletDrillsTicket, "GauntletDrillsTicket", 4, -1, CURRENCY_TEXTS("gauntlet-ticket"), "GauntletTicket", 20, ItemTierEnum::ThirdTier),
    (BlitzTicket, "BlitzTicket", 5, -1, CURRENCY_TEXTS("blitz-ticket"), "BlitzTicket", 7, ItemTierEnum::FirstTier),
    (StandardArenaTicket, "StandardArenaTicket", 6, -1, CURRENCY_TEXTS("standard-arena-ticket"), "PVPTicket", 8, ItemTierEnum::ThirdTier),
    (PrimeArenaTicket, "PrimeArenaTicket", 6, -1, CURRENCY_TEXTS("prime-arena-ticket"), "PVPTicketPremium", 19, ItemTierEnum::ThirdTier),
    (BlitzCurrency, "Blitz", 7, -1, CURRENCY_TEXTS("blitz-currency"), "BlitzCurrency", 9, ItemTierEnum::ThirdTier),
    (ArenaCurrency, "ArenaCurrency", 8, 20, CURRENCY_TEXTS("arena-currency"), "PVPCurrency", 10, ItemTierEnum::FirstTier),
    (TowerCurrency, "TowerCurrency", 9, 31, CURRENCY_TEXTS("tower-currency"), "TowerCurrency", 21, ItemTierEnum::FirstTier),
    (BeginnerGachaTicket, "BeginnerGachaTicket", 3, 27, CURRENCY_TEXTS("beginner-gacha-ticket"), "RecruitmentTicket_Beginner", 16, ItemTierEnum::FifthTier),
    (RegularGachaTicket, "RegularGachaTicket", 2, 28, CURRENCY_TEXTS("regular-gacha-ticket"), "RecruitmentTicket_Standard", 17, ItemTierEnum::FifthTier),
    (LimitGachaTicket, "LimitGachaTicket", 1, 29, CURRENCY_TEXTS("limit-gacha-ticket"), "RecruitmentTicket_Limited", 18, ItemTierEnum::FifthTier),
    (EpicPlusGachaTicket, "EpicPlusGachaTicket", 1, 30, CURRENCY_TEXTS("epic-plus-gacha-ticket"), "RecruitmentTicket_SRPlus", 22, ItemTierEnum::FifthTier),
    (RecurringShard, "RecurringShard", 1, 32, CURRENCY_TEXTS("recurring-shard"), "RecurringShard", 23, ItemTierEnum::FourthTier));

/// The first currency with this number, or an empty value.
CurrencyId CurrencyIdFromInt(int intValue);

struct TicketTypeColumns {
    std::string_view LocalizationNameKey;
    std::string_view LocalizationDescKey;
    std::string_view SpriteIconName;
    int SpriteIconIndex;
    // The type is written with its namespace because the member has the same name; unqualified,
    // the name would change its meaning inside the struct.
    pellinor::CurrencyId CurrencyId;
    ItemTierEnum Tier;
};
// These rows leave the icon name empty and the index at 0. The icons of the drills tickets are in
// the rows of their currencies, with glyphs 6 and 20. The first member is spelled
// TacticalDrillTicket, while its text and its currency have "Drills".
STRING_ENUM_WITH(DrillsTicketTypeEnum, TicketTypeColumns,
    (TacticalDrillTicket, "TacticalDrillsTicket", CURRENCY_TEXTS("tactical-drills-ticket"), "", 0, CurrencyId::TacticalDrillsTicket, ItemTierEnum::ThirdTier),
    (GauntletDrillsTicket, "GauntletDrillsTicket", CURRENCY_TEXTS("gauntlet-ticket"), "", 0, CurrencyId::GauntletDrillsTicket, ItemTierEnum::ThirdTier));
// Unlike the drills tickets, these rows carry an icon of their own. Name, glyph and tier repeat
// those of the currency row, so the two must be changed together.
STRING_ENUM_WITH(ArenaTicketTypeEnum, TicketTypeColumns,
    (StandardArenaTicket, "StandardArenaTicket", CURRENCY_TEXTS("standard-arena-ticket"), "PVPTicket", 8, CurrencyId::StandardArenaTicket, ItemTierEnum::ThirdTier),
    (PrimeArenaTicket, "PrimeArenaTicket", CURRENCY_TEXTS("prime-arena-ticket"), "PVPTicketPremium", 19, CurrencyId::PrimeArenaTicket, ItemTierEnum::ThirdTier));
#undef CURRENCY_TEXTS

// Holds only the ticket's kind; its texts, tier and currency are reached through that value.
struct DrillsModeTypeColumns {
    DrillsTicketTypeEnum DrillsTicketType;
};
/// The kind of a drill chapter, with the ticket that it costs.
STRING_ENUM_WITH(DrillsModeTypeEnum, DrillsModeTypeColumns,
    (Tactical, "Tactical", DrillsTicketTypeEnum::TacticalDrillTicket),
    (Gauntlet, "Gauntlet", DrillsTicketTypeEnum::GauntletDrillsTicket));
// clang-format on

} // namespace pellinor
