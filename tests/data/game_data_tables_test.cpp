/*
 * Checks that GameDataManager's tables agree with the document they were loaded from. The fixture
 * loads the merged sample text into the manager and parses the same text again as plain JSON, so
 * that tests can compare the two views. They cover whole tables by key, the filtered tables of
 * active items, lookups with known and unknown ids, row counts and sort order. Expected rows are
 * mostly taken from the document or from another table, not written out here.
 */
#include "game_data_test.h"

#include "engine/core/json.h"
#include "game/backend/enums/currency_id.h"
#include "game/data/records/act_data.h"
#include "game/data/records/campaign_data.h"
#include "game/data/records/character_data.h"
#include "game/data/records/item_data.h"
#include "game/data/records/progression_data.h"
#include "game/data/records/skill_data.h"
#include "sandbox/assets.h"
#include "support/engine/assets_dir.h"

namespace pellinor {

namespace {

using Keys = std::vector<std::string>;

class GameDataTables : public GameDataTest {
protected:
    // One string feeds both sides, so a difference between manager and document comes from the
    // loading and not from different input.
    GameDataTables() {
        text = sandbox::Assets::Of(AssetsDir()).GameDataAt({})->Document().bytes;
        Load(text);
        document = JsonValue::Parse(text);
    }

    // The keys keep the order of Members, and they are compared as vectors, so the order of the
    // rows has to match as well as their ids.
    Keys DocumentKeys(std::string_view table) const { return document[table].Members().Keys(); }
    // A table that the document lacks gives an empty map, so a test that needs rows has to assert
    // that there are some.
    Map<std::string, JsonValue> TableOf(std::string_view table) const {
        return document.Has(table) ? document[table].Members() : Map<std::string, JsonValue>();
    }

    std::string text;
    JsonValue document;
};

template <class Record>
Keys KeysOf(const Table<Record>& table) {
    return table.Keys();
}

// Takes the ID inside the row, not the key it is stored under. Comparing the result with an active
// table's keys therefore also requires that table to be keyed by the rows' own ID.
template <class Record>
Keys ActiveIdsOf(const Table<Record>& table) {
    Keys ids;
    for (const auto& [key, row] : table)
        if (row->IsActive)
            ids.push_back(row->ID);
    return ids;
}

TEST_F(GameDataTables, EachWholeTableHoldsTheRowsOfItsOwnDocumentTable) {
    // Pairs a document table's name with the keys that the matching accessor returns, so an
    // accessor that serves a neighbouring table is caught wherever their ids differ.
    const std::pair<const char*, Keys> tables[] = {
        {"equipment_level_bonus_offensive", KeysOf(data->GetEquipmentLevelBonusOffensiveData())},
        {"equipment_level_bonus_defensive", KeysOf(data->GetEquipmentLevelBonusDefensiveData())},
        {"equipment_level_bonus_utility", KeysOf(data->GetEquipmentLevelBonusUtilityData())},
        {"character_basic_attack_data", KeysOf(data->GetCharacterBasicAttackData())},
        {"character_basic_attack_action_data", KeysOf(data->GetCharacterBasicAttackActionData())},
        {"summon_object_stats_data", KeysOf(data->GetSummonObjectStatsData())},
        {"anima_power_consumables_data", KeysOf(data->GetConsumableAnimaPowerItemData())},
        {"item_consumable", KeysOf(data->GetConsumableItemData())},
        {"level_up_materials_data", KeysOf(data->GetUpgradeLevelMaterialData())},
        {"element_materials_data", KeysOf(data->GetUpgradeElementMaterialData())},
        {"all_recipe_data", KeysOf(data->RecipeDatas())},
        {"tactical_drill_mode_chapter", KeysOf(data->TacticalDrillChapterData())},
        {"anima_harvest_mode_act", KeysOf(data->AnimaHarvestActDatas())},
        {"tactical_drill_mode_act", KeysOf(data->TacticalDrillActDatas())},
        {"arena_mode_campaign", KeysOf(data->GetArenaCampaignData())},
        {"arena_bot_data", KeysOf(data->GetArenaBotData())},
        {"arena_mode_highest_rank_reward", KeysOf(data->ArenaHighestRankRewards())},
        {"blitz_mode_ranking_tier", KeysOf(data->GetBlitzRankingTierData())},
        {"tutorial_dialog_data", KeysOf(data->GetTutorialDialogData())},
        {"tutorial_skip", KeysOf(data->GetTutorialSkipData())},
        {"growth_pass_tier", KeysOf(data->GetGrowthPassTierData())},
        {"growth_pass_tier_level", KeysOf(data->GetGrowthPassTierLevelData())},
        {"loot_box_price", KeysOf(data->GetAllLootBoxPriceData())},
        {"loot_box_rate", KeysOf(data->GetAllLootBoxRateData())},
        {"loot_box_reward", KeysOf(data->GetAllLootBoxRewardData())},
        {"loot_box", KeysOf(data->GetAllLootBoxData())},
    };
    for (const auto& [table, keys] : tables) {
        SCOPED_TRACE(table);
        // Ends the test at a name that the document lacks, before its keys are read; the two
        // checks after it let the loop go on.
        ASSERT_TRUE(document.Has(table));
        // Two empty lists would be equal, so a table without rows has to fail here.
        EXPECT_FALSE(keys.empty());
        EXPECT_EQ(keys, DocumentKeys(table));
    }
}

TEST_F(GameDataTables, ActiveItemTablesKeepOnlyActiveRowsAndAllItemsHoldEveryKind) {
    // The left side is the filtered table, the right side is picked from the full one. With a and
    // c active and b not, both must read a, c in that order.
    const std::pair<Keys, Keys> active[] = {
        {KeysOf(data->ActiveCharacterShardData()), ActiveIdsOf(data->GetCharacterShardData())},
        {KeysOf(data->ActiveConsumableAnimaPowerItemData()), ActiveIdsOf(data->GetConsumableAnimaPowerItemData())},
        {KeysOf(data->ActiveConsumableItemData()), ActiveIdsOf(data->GetConsumableItemData())},
        {KeysOf(data->ActiveUpgradeElementMaterialData()), ActiveIdsOf(data->GetUpgradeElementMaterialData())},
    };
    for (const auto& [shown, expected] : active)
        EXPECT_EQ(shown, expected);

    // Rows from different tables are sought in one common table by their ID, so a row displaced by
    // another of the same ID would fail its comparison.
    const auto& all = data->AllItemData();
    for (const auto& [id, row] : data->GetConsumableItemData())
        EXPECT_EQ(all.GetOr(row->ID), row) << id;
    for (const auto& [id, row] : data->GetUpgradeLevelMaterialData())
        EXPECT_EQ(all.GetOr(row->ID), row) << id;
    EXPECT_FALSE(data->ActiveConsumableItemData().empty());
}

TEST_F(GameDataTables, RowsAreFoundByTheirIdAndAnUnknownIdFindsNothing) {
    // Comparing with the row itself, and not just testing that something was found, catches a
    // lookup that returns the wrong row.
    for (const auto& [id, row] : data->GetAllLootBoxPriceData())
        EXPECT_EQ(data->TryGetLootBoxPriceData(id), row);
    for (const auto& [id, row] : data->GetAllLootBoxRewardData())
        EXPECT_EQ(data->TryGetLootBoxRewardData(id), row);
    for (const auto& [id, row] : data->GetGrowthPassTierLevelData())
        EXPECT_EQ(data->TryGetGrowthPassTierLevelData(id), row);
    // An unknown id and an empty one must both give a result that tests false, not a default row.
    EXPECT_FALSE(data->TryGetLootBoxPriceData("no-such-price"));
    EXPECT_FALSE(data->TryGetLootBoxRewardData(""));
    EXPECT_FALSE(data->TryGetGrowthPassTierLevelData("no-such-level"));
}

TEST_F(GameDataTables, LookupsOverTheSampleDataFindTheirRowsInOrder) {
    // Without rows the loops below would pass having checked nothing.
    ASSERT_FALSE(TableOf("enemy_phase_data").empty());
    ASSERT_FALSE(TableOf("canon_character_condition").empty());
    for (const auto& [id, phase] : TableOf("enemy_phase_data"))
        EXPECT_TRUE(data->TryGetEnemyPhaseDataById(id)) << id;
    for (const auto& [id, condition] : TableOf("canon_character_condition"))
        EXPECT_TRUE(data->TryGetCanonCharacterConditionByCharacterID(id)) << id;
    EXPECT_FALSE(data->TryGetEnemyPhaseDataById("no-such-phase"));
    EXPECT_FALSE(data->TryGetCanonCharacterConditionByCharacterID(""));

    // Sums the rows table by table: 3, 2 and 5 rows would require the manager to hold 10
    // substages. A table that the document lacks adds 0.
    size_t substages = 0;
    for (const char* table :
         {"mission_substage", "anima_harvest_mode_substage", "tactical_drill_mode_substage", "story_mode_substage",
          "blitz_mode_substage", "arena_mode_substage", "tower_mode_substage"})
        substages += TableOf(table).size();
    EXPECT_EQ(data->GetAllSubstageData().size(), substages);

    const auto chapters = data->GetSortedTacticalDrillChapterData();
    ASSERT_EQ(chapters.size(), data->TacticalDrillChapterData().size());
    // Starts at 1 because each chapter is compared with the one before it. Equal Order values are
    // allowed.
    for (size_t i = 1; i < chapters.size(); ++i)
        EXPECT_LE(chapters[i - 1]->Order, chapters[i]->Order);

    // One matching and one differing name are tried, so an answer that is the same for both would
    // fail.
    EXPECT_TRUE(GameDataManager::CheckIsCurrency(CurrencyId::SoftCurrency, "SoftCurrency"));
    EXPECT_FALSE(GameDataManager::CheckIsCurrency(CurrencyId::SoftCurrency, "HardCurrency"));
}

} // namespace

} // namespace pellinor
