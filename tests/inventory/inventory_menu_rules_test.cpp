#include "game/data/records/item_data.h"
#include "game/inventory/states/alchemy_menu_state.h"
#include "game/inventory/states/inventory_menu_state.h"

#include <gtest/gtest.h>

#include <climits>

namespace pellinor {
namespace {

CraftingInfo Recipe(std::initializer_list<std::tuple<const char*, int, int>> materials) {
    CraftingInfo recipe;
    recipe.RecipeID = "recipe";
    for (const auto& [id, owned, required] : materials) {
        UpgradeMaterialInfo material;
        material.OwnedAmount = owned;
        material.RequiredAmount = required;
        recipe.CraftingMaterials[id] = material;
    }
    return recipe;
}

TEST(AlchemyCraftCount, TheMaterialsDecideTheMaximumAndAShortOneKeepsItAtOne) {
    const struct {
        const char* name;
        std::optional<CraftingInfo> recipe;
        int maximum;
    } CASES[] = {
        {"the scarcer material limits", Recipe({{"a", 23, 5}, {"b", 9, 2}}), 4},
        {"one material short", Recipe({{"a", 4, 5}, {"b", 9, 2}}), 1},
        {"exactly one craft", Recipe({{"a", 5, 5}}), 1},
        {"a material needed zero times allows none, and one is the floor", Recipe({{"a", 3, 0}}), 1},
        {"no materials set no limit", Recipe({}), INT_MAX},
        {"no recipe chosen", std::nullopt, 1},
    };
    for (const auto& each : CASES)
        EXPECT_EQ(AlchemyMenuState::GetMaxCraftCount(each.recipe), each.maximum) << each.name;
}

InventoryItemWithGroupAndTypeModel Entry(InventoryGroupEnum group, InventoryItemTypeEnum type, int sortOrder,
                                         ItemTierEnum tier) {
    return {group, type, InventoryItemModel{"", tier, sortOrder, false, nullptr, nullptr}};
}

std::vector<std::string> KeysOf(const Map<std::string, InventoryItemWithGroupAndTypeModel>& items) {
    return items.Keys();
}

TEST(InventoryTabSort, DefaultGoesByTypeThenItemOrderAndRarityKeepsThatOrderAmongEqualTiers) {
    const InventoryGroupEnum tab = InventoryGroupEnum::TacticalMaterial;
    Map<std::string, InventoryItemWithGroupAndTypeModel> items;
    items["scroll"] = Entry(tab, InventoryItemTypeEnum::GeneralSkillScrolls, 1, ItemTierEnum::ThirdTier);
    items["tome-b"] = Entry(tab, InventoryItemTypeEnum::ActionSkillTomes, 2, ItemTierEnum::FirstTier);
    items["tome-a"] = Entry(tab, InventoryItemTypeEnum::ActionSkillTomes, 1, ItemTierEnum::ThirdTier);
    items["card"] = Entry(tab, InventoryItemTypeEnum::CharacterExperienceCard, 9, ItemTierEnum::FirstTier);
    items["crystal"] =
        Entry(InventoryGroupEnum::GearMaterial, InventoryItemTypeEnum::AnimaGearCrystlas, 0, ItemTierEnum::FifthTier);

    Map<std::string, InventoryItemWithGroupAndTypeModel> byDefault = items;
    InventoryMenuState::SortByDefault(tab, byDefault);
    EXPECT_EQ(KeysOf(byDefault), (std::vector<std::string>{"card", "tome-a", "tome-b", "scroll"}))
        << "another tab's entry is left out";

    Map<std::string, InventoryItemWithGroupAndTypeModel> highestFirst = items;
    InventoryMenuState::SortByRarity(tab, false, highestFirst);
    EXPECT_EQ(KeysOf(highestFirst), (std::vector<std::string>{"tome-a", "scroll", "card", "tome-b"}));
    Map<std::string, InventoryItemWithGroupAndTypeModel> lowestFirst = items;
    InventoryMenuState::SortByRarity(tab, true, lowestFirst);
    EXPECT_EQ(KeysOf(lowestFirst), (std::vector<std::string>{"card", "tome-b", "tome-a", "scroll"}));
}

} // namespace
} // namespace pellinor
