/*
 * Describes items from several sides: what a material is for, how rare it is, where the inventory
 * lists it and which recipe makes it. The inventory part works in two layers, with item types in a
 * fixed order and groups that each claim a range of them through a first and a last type.
 * InventoryGroupColumns expands such a range into item types on request, so the order of the types
 * decides what a tab contains.
 */
#pragma once

#include "game/backend/enums/item_tier_enum.h"
#include "game/foundation/string_enums.h"

#include <climits>

namespace pellinor {

// clang-format off
STRING_ENUM(ItemCategory, (CharacterShard), (UpgradeMaterial), (Consumable));
STRING_ENUM(ConsumableItemType, (AnimaPowerRefill));

struct UpgradeMaterialTypeColumns {
    // None has -1 and therefore sorts ahead of LevelUp at 0, which puts the show-all filter first.
    int SortOrder;
    std::string_view IconSpriteName;
    // Empty for LevelUp, ActionLegend and EnhancementSelection, which have a type name but no
    // filter label of their own.
    std::string_view FilterLocalizationKey;
    std::string_view TypeLocalizationKey;
};
/// The kind of an upgrade material. `None` is also the alchemy filter that shows them all.
STRING_ENUM_WITH(UpgradeMaterialTypeEnum, UpgradeMaterialTypeColumns,
    (None, "none", -1, "", "alchemy/filter/all", ""),
    (LevelUp, "levelUp", 0, "", "", "resource/type/level"),
    (ActionRole, "action_role", 1, "MaterialType_Action_Icon", "alchemy/filter/action-role", "resource/type/action-role"),
    (ActionLegend, "action_legend", 2, "", "", "resource/type/legendary-skill"),
    (GeneralRole, "general_role", 3, "MaterialType_General_Icon", "alchemy/filter/general-role", "resource/type/general-role"),
    (Element, "element", 4, "MaterialType_Gear_Icon", "alchemy/filter/animagear", "resource/type/animagear"),
    (Stone, "stone", 5, "MaterialType_Runic_Icon", "alchemy/filter/stone", "resource/type/stone"),
    (Misc, "misc", 6, "MaterialType_Misc_Icon", "alchemy/filter/misc", "resource/type/misc"),
    (EnhancementSelection, "enhancementSelection", 7, "", "", "resource/type/enhancementSelection"));

STRING_ENUM_WITH(StoneUpgradeMaterialSubtype, SortableColumns,
    (Helix, "Helix", 1), (Triquetra, "Triquetra", 2), (Quatrefoil, "Quatrefoil", 3), (Rhombus, "Rhombus", 4));
// INT_MAX sends None behind every named subtype, the reverse of the -1 that
// UpgradeMaterialTypeEnum gives its None.
STRING_ENUM_WITH(MiscUpgradeMaterialSubtype, SortableColumns,
    (None, "None", INT_MAX), (NotoriaTag, "NotoriaTag", 1), (DarkFeather, "DarkFeather", 2),
    (DragonTear, "DragonTear", 3), (Camellia, "Camellia", 4), (SakuraBranch, "SakuraBranch", 5));
STRING_ENUM_WITH(LevelUpgradeMaterialSubtype, SortableColumns,
    (CharacterTicket, "CharacterTicket", 1), (GearTicket, "GearTicket", 2));

struct ItemRarityColumns {
    std::string_view ShortName;
    std::string_view LocalizedKey;
    // Rises with rarity from Basic at 0 to Legendary at 3; Seasonal takes 4 and so ranks above
    // Legendary.
    int Priority;
};
STRING_ENUM_WITH(ItemRarityEnum, ItemRarityColumns,
    (Basic, "basic", "basic", "", 0), (Rare, "rare", "rare", "", 1), (Epic, "epic", "epic", "", 2),
    (Legendary, "legendary", "legendary", "", 3), (Seasonal, "seasonal", "seasonal", "Seasonal", 4));

struct InventorySortingTypeColumns {
    std::string_view OptionTextKey;
};
STRING_ENUM_WITH(InventorySortingTypeEnum, InventorySortingTypeColumns,
    (Default, "Default", "inventory/sort-option/default"), (Rarity, "Rarity", "inventory/sort-option/rarity"));

struct InventoryItemTypeColumns {
    // Runs from 0 to 13 in step with the declaration order. Keep the two aligned when adding a
    // type, and place it beside the types of its tab, since the groups below select by range.
    int SortOrder;
    // Set for VolatileAnimaVial alone; its stable counterpart keeps the default.
    bool ShouldBeExpirable = false;
};
/// The type of an item as the inventory shows it. The data spells "Crystlas" and "Vail" so.
STRING_ENUM_WITH(InventoryItemTypeEnum, InventoryItemTypeColumns,
    (None, "None", 0),
    (CharacterExperienceCard, "CharacterExperienceCard", 1),
    (ActionSkillTomes, "ActionSkillTomes", 2),
    (GeneralSkillScrolls, "GeneralSkillScrolls", 3),
    (AnimaGearExperienceCard, "AnimaGearExperienceCard", 4),
    (AnimaGearCrystlas, "AnimaGearCrystlas", 5),
    (RunicStones, "RunicStones", 6),
    (MiscellaneousItems, "MiscellaneousItems", 7),
    (Shards, "Shards", 8),
    (VolatileAnimaVial, "VolatileAnimaVial", 9, true),
    (StableAnimaVail, "StableAnimaVail", 10),
    (ItemBox, "ItemBox", 11),
    (Currency, "Currency", 12),
    (KeyItem, "KeyItem", 13));

struct InventoryGroupColumns {
    std::vector<InventorySortingTypeEnum> SortingTypes() const;
    std::vector<InventoryItemTypeEnum> ItemTypes() const;

    // An empty name marks a group that is not a tab: SortingTypes() then offers nothing and
    // IconKey stays empty, as for None.
    std::string_view TabName;
    // Both ends are included, so GearMaterial covers types 4 and 5, and CharacterShard names
    // Shards twice to hold just that one. Together the tabs cover 1 to 13 without gap or overlap;
    // a type added after KeyItem would appear in no tab until a range is extended.
    InventoryItemTypeEnum firstItemType = {}; // a tab holds a run of neighbouring item types
    InventoryItemTypeEnum lastItemType = {};
    // Computed from TabName, which must stay declared above it, because members are initialized in
    // declaration order.
    std::string_view IconKey = TabName.empty() ? "" : "Material_Generic1";
};
/// A tab of the inventory.
STRING_ENUM_WITH(InventoryGroupEnum, InventoryGroupColumns,
    (None, "None", ""),
    (TacticalMaterial, "TacticalMaterial", "TacticalMaterials", InventoryItemTypeEnum::CharacterExperienceCard, InventoryItemTypeEnum::GeneralSkillScrolls),
    (GearMaterial, "GearMaterial", "GearMaterials", InventoryItemTypeEnum::AnimaGearExperienceCard, InventoryItemTypeEnum::AnimaGearCrystlas),
    (OtherMaterial, "OtherMaterial", "OtherMaterials", InventoryItemTypeEnum::RunicStones, InventoryItemTypeEnum::MiscellaneousItems),
    (CharacterShard, "CharacterShard", "Character Shards", InventoryItemTypeEnum::Shards, InventoryItemTypeEnum::Shards),
    (Consumable, "Consumable", "Consumables", InventoryItemTypeEnum::VolatileAnimaVial, InventoryItemTypeEnum::ItemBox),
    (Valuable, "Valuable", "Valuables", InventoryItemTypeEnum::Currency, InventoryItemTypeEnum::KeyItem));

/// The tabs: every group but `None`.
std::vector<InventoryGroupEnum> AllInventoryGroups();

struct RecipeTypeColumns {
    int SortOrder;
    std::string_view IconSpriteName;
    std::string_view LocalizationKey;
};
// The art and name keys use other words than the members: Convert, for instance, shows the
// synthesis icon and label.
STRING_ENUM_WITH(RecipeTypeEnum, RecipeTypeColumns,
    (None, "none", -1, "", ""),
    (Refine, "refine", 0, "Refinement_Icon", "alchemy/recipe-type/refinement"),
    (Fragment, "fragment", 1, "Fragmentation_Icon", "alchemy/recipe-type/fragmentation"),
    (Convert, "convert", 2, "Synthesis_Icon", "alchemy/recipe-type/synthesis"));
// clang-format on

} // namespace pellinor
