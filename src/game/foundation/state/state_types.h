/*
 * Lists the state types of the game's menus and flows, pairing each member with a text and the
 * integer under which a StateController stores that state. The integers are local to one
 * enumeration: Squad is 4 in the main menu but 2 in the story flow. StateController::FindState
 * compares nothing but the integer, so a key has to come from the enumeration that its controller
 * was built with.
 */
#pragma once

#include "game/foundation/string_enums.h"

// The state types of the machines that navigation walks through.
namespace pellinor {

// clang-format off
STRING_ENUM_WITH(MenuStateTypeEnum, StateTypeColumns,
    (Error, "Error", -1), (MainMenu, "MainMenu", 0), (Shop, "Shop", 1), (Bond, "Bond", 2), (Cadet, "Cadet", 3),
    (Squad, "Squad", 4), (Alchemy, "Alchemy", 5), (Recruit, "Recruit", 6), (Events, "Events", 7),
    (BattlePass, "BattlePass", 8), (Operation, "Operation", 9), (Inventory, "Inventory", 10), (Tasks, "Tasks", 11),
    (PlayerProfile, "PlayerProfile", 12), (Friend, "Friend", 13), (SpecialEvent, "SpecialEvent", 14));

// Shares names with the menu above but not numbers: Events is 8 here and 7 there.
STRING_ENUM_WITH(OperationMenuStateTypeEnum, StateTypeColumns,
    (Selection, "Selection", 0), (Expedition, "Expedition", 1), (TacticalDrill, "TacticalDrill", 2),
    (AnimaHarvest, "AnimaHarvest", 3), (Blitz, "Blitz", 4), (PVP, "PVP", 5), (MainStory, "MainStory", 6),
    (SideStory, "SideStory", 7), (Events, "Events", 8), (Arena, "Arena", 9), (Gauntlet, "Gauntlet", 10),
    (Tower, "Tower", 11));

STRING_ENUM_WITH(OperationGameplayStateTypeEnum, StateTypeColumns,
    (GameplayModeSelection, "GameplayModeSelection", 0), (ActSelection, "ActSelection", 1), (Squad, "Squad", 2));

// Has the same numbers as the gameplay flow above, where 0 is GameplayModeSelection instead of
// ChapterSelection.
STRING_ENUM_WITH(StoryStateTypeEnum, StateTypeColumns,
    (ChapterSelection, "ChapterSelection", 0), (ActSelection, "ActSelection", 1), (Squad, "Squad", 2));

STRING_ENUM_WITH(ArenaMenuStateTypeEnum, StateTypeColumns,
    (Main, "Main", 0), (Attack, "Attack", 1), (Squad, "Squad", 2));

STRING_ENUM_WITH(TowerStateTypeEnum, StateTypeColumns,
    (Main, "Main", 0), (FloorSelection, "FloorSelection", 1), (Squad, "Squad", 2));

STRING_ENUM_WITH(RecruitmentStateTypeEnum, StateTypeColumns,
    (Main, "Main", 0), (ResultPreview, "ResultPreview", 1), (ResultCharacter, "ResultCharacter", 2),
    (ResultSummary, "ResultSummary", 3), (Request, "Request", 4), (Exchange, "Exchange", 5));

// Numbered apart from RecruitmentStateTypeEnum, so Chance and Main are both 0.
STRING_ENUM_WITH(RecruitmentTabsStateTypeEnum, StateTypeColumns,
    (Chance, "Chance", 0), (Details, "Details", 1), (History, "History", 2));

// Adds a text key to the state's index. The values in the rows below follow the order of these
// fields.
struct ShopStateTypeColumns {
    int TypeIndex;
    std::string_view LocalizationKey;
};

// The text can differ from the member's name: GrowthPassStoryClear has the text "StoryClear". Nor
// can the localization key be worked out from either, as General uses "shop/tab/normal", so a new
// row has to spell out its own.
STRING_ENUM_WITH(ShopStateTypeEnum, ShopStateTypeColumns,
    (General, "General", 0, "shop/tab/normal"),
    (Shards, "Shards", 1, "shop/tab/shards"),
    (Blitz, "Blitz", 2, "shop/tab/blitz"),
    (Arena, "Arena", 3, "shop/tab/arena"),
    (Rezozada, "Rezozada", 4, "shop/rezozada-button"),
    (DevadiDaily, "DevadiDaily", 5, "shop/devadi-daily-button"),
    (DevadiWeekly, "DevadiWeekly", 6, "shop/devadi-weekly-button"),
    (DevadiMonthly, "DevadiMonthly", 7, "shop/devadi-monthly-button"),
    (GrowthPassStoryClear, "StoryClear", 8, ""),
    (GrowthPassExpeditionLeader, "ExpeditionLeader", 9, ""),
    (GrowthPassSquadProgression, "SquadProgression", 10, ""),
    (Membership, "Membership", 11, ""),
    (SpecialOffer, "SpecialOffer", 12, ""),
    (Tower, "Tower", 13, "shop/tab/tower"),
    (RecurringShard, "RecurringShard", 14, "shop/tab/recurring-shard"));
// clang-format on

} // namespace pellinor
