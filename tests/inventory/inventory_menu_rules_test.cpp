/*
 * Checks the display rules of the inventory and alchemy screens on hand-built data, without a
 * backend or a signed-in player. Small builders make recipes, tab entries and material records
 * with just the fields a rule needs. Each test hands them to a function of a menu state or
 * visualizer and compares the returned value, or the map it reordered in place. Together they
 * cover the craft count, tab sorting, the list of craftable items, the texts of a material and of
 * the convert button, and the earliest expiry date.
 */
#include "game/data/records/item_data.h"
#include "game/inventory/states/alchemy_menu_state.h"
#include "game/inventory/states/inventory_menu_state.h"
#include "game/inventory/visualizers/alchemy_menu_visualizer.h"
#include "game/inventory/visualizers/inventory_visualizer.h"
#include "game/ui/text_style_utilities.h"

#include <gtest/gtest.h>

#include <climits>

namespace pellinor {
namespace {

// Each tuple is id, owned, required, in that order. The id is the map key, so a repeated id would
// replace the earlier material.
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
    // Each material allows owned / required crafts, rounded down; the smallest result wins and is
    // raised to at least 1. In the first case 23 / 5 and 9 / 2 both give 4. In the second 4 / 5
    // gives 0, which becomes 1, so a maximum of 1 does not mean that one craft can be paid. A
    // required amount of 0 must not reach the division. With no materials nothing lowers the limit
    // from INT_MAX.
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

// Both pointers are null, so the sorts have to work from group, type, tier and sort order alone.
InventoryItemWithGroupAndTypeModel Entry(InventoryGroupEnum group, InventoryItemTypeEnum type, int sortOrder,
                                         ItemTierEnum tier) {
    return {group, type, InventoryItemModel{"", tier, sortOrder, false, nullptr, nullptr}};
}

// Map keeps an order of its own that the sorts rearrange, so the list of keys shows the sorted
// result.
std::vector<std::string> KeysOf(const Map<std::string, InventoryItemWithGroupAndTypeModel>& items) {
    return items.Keys();
}

TEST(InventoryTabSort, DefaultGoesByTypeThenItemOrderAndRarityKeepsThatOrderAmongEqualTiers) {
    const InventoryGroupEnum tab = InventoryGroupEnum::TacticalMaterial;
    Map<std::string, InventoryItemWithGroupAndTypeModel> items;
    // The entries go in out of order, so a sort that did nothing would fail. The crystal has the
    // highest tier of all and would lead the highest-first list if the filter by tab let it
    // through.
    items["scroll"] = Entry(tab, InventoryItemTypeEnum::GeneralSkillScrolls, 1, ItemTierEnum::ThirdTier);
    items["tome-b"] = Entry(tab, InventoryItemTypeEnum::ActionSkillTomes, 2, ItemTierEnum::FirstTier);
    items["tome-a"] = Entry(tab, InventoryItemTypeEnum::ActionSkillTomes, 1, ItemTierEnum::ThirdTier);
    items["card"] = Entry(tab, InventoryItemTypeEnum::CharacterExperienceCard, 9, ItemTierEnum::FirstTier);
    items["crystal"] =
        Entry(InventoryGroupEnum::GearMaterial, InventoryItemTypeEnum::AnimaGearCrystlas, 0, ItemTierEnum::FifthTier);

    // The sorts change the map they are given and drop other tabs' entries, so each one gets a
    // fresh copy.
    Map<std::string, InventoryItemWithGroupAndTypeModel> byDefault = items;
    InventoryMenuState::SortByDefault(tab, byDefault);
    // Type outranks item order: the card leads although its order is 9. Within the tomes, order 1
    // comes before 2.
    EXPECT_EQ(KeysOf(byDefault), (std::vector<std::string>{"card", "tome-a", "tome-b", "scroll"}))
        << "another tab's entry is left out";

    Map<std::string, InventoryItemWithGroupAndTypeModel> highestFirst = items;
    InventoryMenuState::SortByRarity(tab, false, highestFirst);
    EXPECT_EQ(KeysOf(highestFirst), (std::vector<std::string>{"tome-a", "scroll", "card", "tome-b"}));
    Map<std::string, InventoryItemWithGroupAndTypeModel> lowestFirst = items;
    InventoryMenuState::SortByRarity(tab, true, lowestFirst);
    // This is not the highest-first list reversed. Only the tiers swap places; within a tier the
    // default order holds, so card still precedes tome-b and tome-a still precedes scroll.
    EXPECT_EQ(KeysOf(lowestFirst), (std::vector<std::string>{"card", "tome-b", "tome-a", "scroll"}));
}

} // namespace
} // namespace pellinor

namespace pellinor {
namespace {

/// A recipe making one item from one material; the material's record matters only for its kind.
CraftingInfo MakingRecipe(const Shared<BaseUpgradeMaterialData>& result, bool isAffordable) {
    CraftingInfo recipe;
    // Two recipes for the same item get the same RecipeID here and differ only in whether they can
    // be paid.
    recipe.RecipeID = "make-" + result->ID;
    CraftingResultMaterialInfo made;
    made.UpgradeMaterialData = result;
    made.ResultAmount = 1;
    recipe.ResultMaterials[result->ID] = made;
    recipe.IsReachRequirement = isAffordable;
    return recipe;
}

// No kind is filled in, so the record's C++ type is what tells a stone from an action role
// material. The caller gets it as the base type, as a recipe's result holds it.
template <class Record>
Shared<BaseUpgradeMaterialData> Material(const std::string& id, ItemTierEnum tier) {
    auto record = MakeShared<Record>();
    record->ID = id;
    record->Tier = tier;
    return record;
}

std::vector<std::string> IdsOf(const std::vector<AlchemyMenuVisualizer::ResultItemEntry>& entries) {
    std::vector<std::string> ids;
    for (const auto& entry : entries)
        ids.push_back(entry.Record->ID);
    return ids;
}

TEST(AlchemyCraftingList, OneEntryPerItemCraftableByAnyRecipeFilteredByKindAndSortedByKindTierAndId) {
    const auto stone = Material<UpgradeStoneMaterialData>("stone_b", ItemTierEnum::FirstTier);
    const auto tomeHigh = Material<UpgradeActionRoleMaterialData>("tome_b", ItemTierEnum::ThirdTier);
    const auto tomeLow = Material<UpgradeActionRoleMaterialData>("tome_c", ItemTierEnum::FirstTier);
    const auto tomeLowToo = Material<UpgradeActionRoleMaterialData>("tome_a", ItemTierEnum::FirstTier);
    // Five recipes make four items. tomeHigh comes first as unaffordable and last as affordable,
    // so keeping just its first recipe would wrongly show it as not craftable.
    const std::vector<CraftingInfo> recipes = {MakingRecipe(stone, false), MakingRecipe(tomeHigh, false),
                                               MakingRecipe(tomeLow, false), MakingRecipe(tomeLowToo, true),
                                               MakingRecipe(tomeHigh, true)};

    const auto all = AlchemyMenuVisualizer::GroupFilterAndSort(recipes, UpgradeMaterialTypeEnum::None, true);
    // Action roles come before stones; within them the lower tier, then the smaller id.
    EXPECT_EQ(IdsOf(all), (std::vector<std::string>{"tome_a", "tome_c", "tome_b", "stone_b"}));
    // The indexes follow the ascending list checked above: 2 is tome_b and 1 is tome_c.
    EXPECT_TRUE(all[2].IsCraftable) << "the second recipe of the same item is affordable";
    EXPECT_FALSE(all[1].IsCraftable);

    // Descending turns every key around, kind, tier and id, so this is the exact reverse. The tab
    // sort by rarity differs, as it keeps the order of ties.
    const auto descending = AlchemyMenuVisualizer::GroupFilterAndSort(recipes, UpgradeMaterialTypeEnum::None, false);
    EXPECT_EQ(IdsOf(descending), (std::vector<std::string>{"stone_b", "tome_b", "tome_c", "tome_a"}));
    EXPECT_EQ(IdsOf(AlchemyMenuVisualizer::GroupFilterAndSort(recipes, UpgradeMaterialTypeEnum::Stone, true)),
              (std::vector<std::string>{"stone_b"}));
    // A kind that no recipe makes gives an empty list, while None, used above, lets every kind
    // through.
    EXPECT_TRUE(AlchemyMenuVisualizer::GroupFilterAndSort(recipes, UpgradeMaterialTypeEnum::Misc, true).empty());
}

TEST(AlchemyMaterialNode, ItsUsageLineWritesOwnedAndRequiredInPlainDecimalAndMarksAShortfall) {
    UpgradeMaterialInfo material;
    material.OwnedAmount = 12000;
    material.RequiredAmount = 1500;
    UIAlchemyCraftingItemNodeModel enough =
        AlchemyMenuVisualizer::ConvertToUICraftingItemNodeModel(material, false, true);
    // Plain decimal means no separators and no shortening, so 12000 does not become 12,000 or 12K.
    EXPECT_EQ(enough.ItemTypeCountParams, (std::vector<std::string>{"12000", "1500"}));

    material.OwnedAmount = 1000;
    UIAlchemyCraftingItemNodeModel shortOf =
        AlchemyMenuVisualizer::ConvertToUICraftingItemNodeModel(material, true, true);
    // Stops the test before the indexing below could read past the end.
    ASSERT_EQ(shortOf.ItemTypeCountParams.size(), 2u);
    // With 1000 owned of 1500 required, only the owned number takes the error colour; the required
    // one stays plain.
    EXPECT_EQ(shortOf.ItemTypeCountParams[0],
              TextStyleUtilities::Colored("1000", ColorStyleEnum::ColorStatusErrorText));
    EXPECT_EQ(shortOf.ItemTypeCountParams[1], "1500");
}

TEST(AlchemyConvertButton, ItShowsTheCurrencyAndTotalAndIsDisabledWhenTheRecipeCannotBePaid) {
    CraftingInfo recipe;
    recipe.RequiredCurrency.CurrencyId = CurrencyId::SoftCurrency;
    recipe.RequiredCurrency.RequiredAmount = 1200;
    recipe.IsReachRequirement = false;
    const UIGenericSecondaryButtonModel unpaid = AlchemyMenuVisualizer::ConvertToCraftButtonModel(&recipe);
    EXPECT_EQ(unpaid.ButtonTextKey, AlchemyMenuVisualizer::CONVERT_WITH_PARAM_KEY);
    // The first parameter is the index of the currency's icon and the second the total, in the
    // order the button text receives them.
    EXPECT_EQ(unpaid.ButtonTextParam,
              (std::vector<std::string>{std::to_string(CurrencyId::SoftCurrency->SpriteIconIndex), "1200"}))
        << "the amount is written in plain decimal";
    EXPECT_TRUE(unpaid.IsButtonDisabled);
    // Only this flag changes between the two calls, so the button follows IsReachRequirement and
    // does not compare the amounts itself.
    recipe.IsReachRequirement = true;
    EXPECT_FALSE(AlchemyMenuVisualizer::ConvertToCraftButtonModel(&recipe).IsButtonDisabled);
    // A null recipe means none is chosen: the button takes the text without parameters and stays
    // disabled.
    const UIGenericSecondaryButtonModel none = AlchemyMenuVisualizer::ConvertToCraftButtonModel(nullptr);
    EXPECT_EQ(none.ButtonTextKey, AlchemyMenuVisualizer::CONVERT_NO_PARAM_KEY);
    EXPECT_TRUE(none.IsButtonDisabled);
}

TEST(InventoryExpiry, TheEarliestUnitDecidesAndNoUnitsGiveTheSmallestDate) {
    const auto unit = [](int day) {
        auto detail = MakeShared<InventoryItemDetailModel>();
        detail->ExpireDate = DateTime(2026, 12, day);
        return detail;
    };
    // The earliest day, 9, sits between the other two, so taking the first or the last unit would
    // fail.
    const Map<std::string, Shared<InventoryItemDetailModel>> units{{"u1", unit(20)}, {"u2", unit(9)}, {"u3", unit(31)}};
    EXPECT_EQ(InventoryVisualizer::GetMinExpireTime(&units), DateTime(2026, 12, 9));
    const Map<std::string, Shared<InventoryItemDetailModel>> none;
    // MinValue stands for no units, whether the table is empty or the pointer null. It compares as
    // earlier than a real expiry, so a caller has to rule it out before asking whether something
    // has expired.
    EXPECT_EQ(InventoryVisualizer::GetMinExpireTime(&none), DateTime::MinValue());
    EXPECT_EQ(InventoryVisualizer::GetMinExpireTime(nullptr), DateTime::MinValue());
}

} // namespace
} // namespace pellinor
