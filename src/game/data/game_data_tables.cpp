/*
 * Connects the keys of the game-data document to the members that hold its tables, and builds the
 * combined tables that come from them. Bindings lists one entry for each key, and applying an
 * entry reads the JSON into a fresh value, swaps it in and removes null rows. The Preprocess
 * methods work on the result, so they have to run after the tables are applied, and again whenever
 * a source table changes. They dereference rows without a test, which relies on the null rows
 * being gone. Derived tables point to the same records as their sources and hold no copies of
 * them.
 */
#include "game/data/game_data_tables.h"

#include "engine/core/json.h"
#include "game/data/lookups/table_queries.h"
#include "game/data/records/act_data.h"
#include "game/data/records/campaign_data.h"
#include "game/data/records/character_data.h"
#include "game/data/records/condition_data.h"
#include "game/data/records/config_data.h"
#include "game/data/records/dialog_data.h"
#include "game/data/records/error_code_data.h"
#include "game/data/records/item_data.h"
#include "game/data/records/loot_box_data.h"
#include "game/data/records/pass_data.h"
#include "game/data/records/profile_data.h"
#include "game/data/records/progression_data.h"
#include "game/data/records/reward_data.h"
#include "game/data/records/skill_data.h"
#include "game/data/records/sound_data.h"
#include "game/data/records/stage_data.h"
#include "game/data/records/status_effect_data.h"
#include "game/data/records/task_data.h"

namespace pellinor {

namespace {

/// A null row counts as no row, so that no lookup has to expect one.
template <class Record, class Key>
void DropNullRows(Table<Record, Key>& table) {
    // Rows are dropped once, when the table is applied. That is why Merge and the Preprocess
    // methods can read fields such as `item->ID` straight away.
    table.EraseIf([](const Key&, const Shared<Record>& row) { return !row; });
}
// Catches the bound types that are not a Table, such as a single config, a word list or a Map, and
// leaves them unchanged. Overload resolution prefers the version above for a Table, as it is the
// more specialised one. Tables nested inside a Map, as in profiles, also end up here, so their
// rows are not looked at.
void DropNullRows(auto&) {}

// Erases the type of the table, so that bindings for configs, lists, maps and tables fit in one
// vector. The type T lives on inside the closure, which knows how to make, move and filter such a
// value. The closure refers to the table itself, so a binding must not be used after the
// GameDataTables object it came from is gone.
template <class T>
GameDataTables::Binding BindTable(std::string_view key, std::string_view memberName, T& table) {
    return {key, memberName, FieldTypeOf<T>(), &table, [&table](const GameDataTables::Binding::Reader& read) {
                // Reading into a separate value gives the all-or-nothing behaviour. If `read`
                // throws halfway through, the exception leaves before the assignment below and the
                // table still has its former content. Starting from an empty value also means that
                // nothing is carried over: with rows a and b in the table and only b in the JSON,
                // a is gone afterwards.
                T fresh{};
                read(&fresh, FieldTypeOf<T>());
                table = std::move(fresh);
                // Has to come after the move, because it filters the live table and `fresh` has
                // been emptied into it by then.
                DropNullRows(table);
            }};
}

/// Merged tables are keyed by the record's own id, and a later record replaces an earlier one.
template <class Base, class Item>
void Merge(const Table<Item>& items, Table<Base>& all, Table<Base>& active) {
    // Goes by the id inside the record and ignores the key it is stored under, so the result is
    // keyed the same way whatever key the source used. Nothing is removed from either target, so
    // callers clear both before the first merge. An active item lands in both tables, an inactive
    // one only in `all`.
    for (const auto& [key, item] : items) {
        all[item->ID] = item;
        if (item->IsActive)
            active[item->ID] = item;
    }
}

} // namespace

// These four configs exist with default values before any document is applied, so readers find an
// object even when the document has no such key. The other Shared configs, such as gameConfig, get
// no default here and start out null. Applying a key later replaces the whole object, not single
// fields of it.
GameDataTables::GameDataTables() {
    combatFormulaConfig = MakeShared<CombatFormulaConfig>();
    forceDisableConfigs = MakeShared<ForceDisableConfigs>();
    enhancementConfig = MakeShared<EnhancementConfig>();
    enhancementSelectionConfig = MakeShared<EnhancementSelectionConfig>();
}

// Builds the list anew on each call, with closures that refer to the members of this object. A
// copy of GameDataTables therefore needs a list of its own, as the bindings of the first one would
// still write to the first one.
std::vector<GameDataTables::Binding> GameDataTables::Bindings() {
// The member is used twice, as text and as a reference: BIND("game_info", gameConfig) becomes
// BindTable("game_info", "gameConfig", gameConfig). Renaming a member thus changes memberName too,
// while the document key stays as written.
#define BIND(key, member) BindTable(key, #member, member)
    // The derived tables have no entry, since the Preprocess methods fill them and not the
    // document. A new document table needs both a member in the struct and a line here; without
    // the line it stays unfilled by this route.
    return {
        BIND("game_info", gameConfig),
        BIND("publisher_info", publisherConfig),
        BIND("login_config", loginConfig),
        BIND("player_character_global_data", characterGlobalConfig),
        BIND("stamina_config", staminaConfig),
        BIND("combat_formula_config", combatFormulaConfig),
        BIND("sound_config", soundConfigs),
        BIND("drills_ticket", drillsTicketData),
        BIND("arena_ticket", arenaTicketData),
        BIND("bad_words", allBadWords),
        BIND("white_list", allWhiteListWords),
        BIND("stage_end_condition", stageEndConditionData),
        BIND("mission_mode_chapter_group", missionModeChapterGroupData),
        BIND("mission_mode_chapter", missionModeChapterData),
        BIND("mission_mode_act", missionModeActData),
        BIND("mission_stage", missionStageData),
        BIND("mission_substage", missionSubstageData),
        BIND("mission_enemy_wave", missionEnemyWaveData),
        BIND("story_mode_stage", storyStageData),
        BIND("story_mode_substage", storySubstageData),
        BIND("story_mode_enemy_wave", storyEnemyWaveData),
        BIND("arena_mode_stage", arenaStageData),
        BIND("arena_mode_substage", arenaSubstageData),
        BIND("dialogue_data", dialogueData),
        BIND("hangout_character_dialog", hangoutCharacterDialogData),
        BIND("lobby_character_dialog", lobbyCharacterDialogData),
        BIND("custom_player_character", customPlayableCharacterData),
        BIND("player_character_stats_data", playableCharacterData),
        BIND("player_character_assets_data", playableCharacterAssetData),
        BIND("player_character_profile_data", playableCharacterProfileData),
        BIND("skill_indicator_data", skillIndicatorData),
        BIND("enemy_assets_data", enemyCharacterAssetData),
        BIND("enemy_skill_localization_data", enemySkillLocalizationData),
        BIND("enemy_common_stats_data", enemyCharacterData),
        BIND("enemy_combat_skill_data", enemyCombatSkillData),
        BIND("enemy_barrier_skill_data", enemyBarrierSkillData),
        BIND("enemy_cutscene_skill_data", enemyCutsceneSkillData),
        BIND("enemy_ultimate_skill_data", enemyUltimateSkillData),
        BIND("enemy_passive_skill_data", enemyPassiveSkillData),
        BIND("enemy_skill_action_data", enemySkillActionData),
        BIND("enemy_hyper_gauge_data", enemyHyperGaugeData),
        BIND("enemy_phase_data", enemyPhaseData),
        BIND("enemy_phase_skill_data", enemyPhaseSkillData),
        BIND("character_skill_auto_trigger_contidion", skillAutoTriggerConditionData), // so spelled in the document
        BIND("player_character_combat_skill_data", playerCombatSkillData),
        BIND("player_character_flash_skill_data", flashSkillData),
        BIND("player_character_cross_skill_data", crossSkillData),
        BIND("player_character_passive_skill_data", passiveSkillData),
        BIND("machina_skill_data", machinaSkillData),
        BIND("player_character_xp_data", characterXPData),
        BIND("character_skill_action_data", characterSkillActionData),
        BIND("player_xp_data", playerXPData),
        BIND("player_character_limit_break_data", playerCharacterLimitBreakData),
        BIND("character_bond_type_data", characterBondTypeData),
        BIND("player_bond_xp_data", bondXPData),
        BIND("player_bond_friend", friendlyBondData),
        BIND("player_bond_rival", rivalryBondData),
        BIND("default_bonds", defaultBonds),
        BIND("character_status_effect_data", characterStatusEffectData),
        BIND("character_shards_data", characterShardData),
        BIND("character_shards_exchange_data", characterShardExchangeData),
        BIND("character_shards_conversion_data", characterShardConversionData),
        BIND("equipment_level_bonus_offensive", equipmentLevelBonusOffensiveData),
        BIND("equipment_level_bonus_defensive", equipmentLevelBonusDefensiveData),
        BIND("equipment_level_bonus_utility", equipmentLevelBonusUtilityData),
        BIND("character_equipment_tier_level_data", equipmentTierMaxLevelData),
        BIND("character_equipment_xp_data", equipmentXPData),
        BIND("anima_power_consumables_data", consumableAnimaPowerItemData),
        BIND("item_consumable", consumableItemData),
        BIND("enhancement_selection_materials_data", enhancementSelectionMaterialData),
        BIND("daily_ap_item_data", dailyAnimaPowerItemData),
        BIND("action_role_materials_data", upgradeActionRoleMaterialData),
        BIND("general_role_materials_data", upgradeGeneralRoleMaterialData),
        BIND("stone_materials_data", upgradeStoneMaterialData),
        BIND("misc_materials_data", upgradeMiscMaterialData),
        BIND("element_materials_data", upgradeElementMaterialData),
        BIND("level_up_materials_data", upgradeLevelMaterialData),
        BIND("anima_harvest_mode_chapter", animaHarvestChapterDatas),
        BIND("anima_harvest_mode_act", animaHarvestActDatas),
        BIND("anima_harvest_mode_stage", animaHarvestStageData),
        BIND("anima_harvest_mode_substage", animaHarvestSubstageData),
        BIND("anima_harvest_mode_enemy_wave", animaHarvestEnemyWaveData),
        BIND("tactical_drill_mode_chapter", tacticalDrillChapterDatas),
        BIND("tactical_drill_mode_act", tacticalDrillActDatas),
        BIND("tactical_drill_mode_stage", tacticalDrillStageData),
        BIND("tactical_drill_mode_substage", tacticalDrillSubstageData),
        BIND("tactical_drill_mode_enemy_wave", tacticalDrillEnemyWaveData),
        BIND("player_character_upgrade_materials", playerCharacterUpgradeMaterialData),
        BIND("player_character_quality_upgrade_requirement", characterQualityUpgradeRequirementByRarityData),
        BIND("character_upgradable_requirement", characterUpgradableRequirements),
        BIND("expirable_item", expirableItemData),
        BIND("all_recipe_data", recipeDatas),
        BIND("character_upgradable_data", characterUpgradableMaterialDatas),
        BIND("character_index_pairing_data", characterIndexPairingData),
        BIND("squad_bonus_element", squadBonusElementData),
        BIND("story_mode_chapter", storyChapterData),
        BIND("story_mode_act", storyActData),
        BIND("rewards", rewards),
        BIND("item_id_to_reward_id", itemIdToRewardIds),
        BIND("game_condition", gameCondition),
        BIND("game_condition_group", gameConditionGroups),
        BIND("canon_character_condition", canonCharacterConditionData),
        BIND("error_code", errorCodeInfos),
        BIND("tasks_objective", taskObjectives),
        BIND("tasks_event", taskEvents),
        BIND("profile_data", profiles),
        BIND("title_data", titles),
        BIND("loot_box_campaign", lootBoxCampaignData),
        BIND("loot_box_price", lootBoxPriceData),
        BIND("loot_box_rate", lootBoxRateData),
        BIND("loot_box_reward", lootBoxRewardData),
        BIND("loot_box", lootBoxData),
        BIND("loot_box_details", lootBoxDetailsData),
        BIND("tutorial_data", tutorialData),
        BIND("tutorial_dialog_data", tutorialDialogData),
        BIND("tutorial_skip", tutorialSkipData),
        BIND("sound_data", soundData),
        BIND("summon_object_data", summonObjectData),
        BIND("summon_object_stats_data", summonObjectStatsData),
        BIND("inbox", inboxData),
        BIND("character_basic_attack_data", characterBasicAttackData),
        BIND("character_basic_attack_action_data", characterBasicAttackActionData),
        BIND("blitz_mode_campaign", blitzCampaignData),
        BIND("blitz_mode_stage", blitzStageData),
        BIND("blitz_mode_substage", blitzSubstageData),
        BIND("blitz_mode_enemy_wave", blitzEnemyWaveData),
        BIND("blitz_mode_difficulty", blitzDifficultyData),
        BIND("blitz_mode_accumulate_reward", blitzAccumulateRewardData),
        BIND("blitz_mode_ranking_tier", blitzRankingTierData),
        BIND("arena_mode_campaign", arenaCampaignData),
        BIND("arena_bot_data", arenaBotData),
        BIND("arena_mode_highest_rank_reward", arenaHighestRankRewards),
        BIND("arena_mode_ranking_tier", arenaRanking),
        BIND("gameplay_mode_modifier", gameplayModifierData),
        BIND("element_pairing_info", elementPairingInfo),
        BIND("growth_pass_data", growthPassData),
        BIND("growth_pass_tier", growthPassTierData),
        BIND("growth_pass_tier_level", growthPassTierLevelData),
        BIND("currency_format", currencyFormats),
        BIND("subscription_data", subscriptionData),
        BIND("force_disable_configs", forceDisableConfigs),
        BIND("enhancement_config", enhancementConfig),
        BIND("enhancement_selection_config", enhancementSelectionConfig),
        BIND("enhancement_tier", enhancementTiers),
        BIND("enhancement_stat", enhancementStats),
        BIND("special_event", specialEventData),
        BIND("stage_recommendation", stageRecommendationData),
        BIND("tower_mode_campaign", towerCampaignData),
        BIND("tower_mode_floor", towerFloorData),
        BIND("tower_mode_stage", towerStageData),
        BIND("tower_mode_substage", towerSubstageData),
        BIND("tower_mode_enemy_wave", towerEnemyWaveData),
    };
#undef BIND
}

// Rebuilds the item tables from nothing on each run, so it can be repeated after every load. The
// five assignments replace their targets outright; the four combined tables are filled step by
// step and need clearing first.
void GameDataTables::PreprocessItemData() {
    activeCharacterShardData = ActiveRows(characterShardData);
    activeConsumableAnimaPowerItemData = ActiveRows(consumableAnimaPowerItemData);
    activeConsumableItemData = ActiveRows(consumableItemData);
    activeUpgradeElementMaterialData = ActiveRows(upgradeElementMaterialData);
    activeUpgradeLevelMaterialData = ActiveRows(upgradeLevelMaterialData);

    // Merge only adds and overwrites. Without these calls, an item that was active in the last
    // load and is inactive now would stay in activeItemData, and one that left the document would
    // stay in allItemData.
    allItemData.clear();
    activeItemData.clear();
    allUpgradeMaterialData.clear();
    activeUpgradeMaterialData.clear();
    // The fold over the comma operator merges the tables from left to right. The order of the
    // arguments therefore decides which record wins when two tables use the same id.
    const auto addItems = [this](const auto&... items) { (Merge(items, allItemData, activeItemData), ...); };
    const auto addMaterials = [&](const auto&... materials) {
        // Materials count as items as well. An active stone material with the id m1 ends up in
        // four tables: allItemData, activeItemData, allUpgradeMaterialData and
        // activeUpgradeMaterialData. An inactive one reaches just the two that start with `all`.
        addItems(materials...);
        (Merge(materials, allUpgradeMaterialData, activeUpgradeMaterialData), ...);
    };
    // Runs before the materials, so a material that shares an id with one of these items takes its
    // place in allItemData. Item tables that are not passed to either helper, such as
    // dailyAnimaPowerItemData, do not become part of the combined ones.
    addItems(characterShardData, consumableAnimaPowerItemData, consumableItemData);
    addMaterials(enhancementSelectionMaterialData, upgradeActionRoleMaterialData, upgradeGeneralRoleMaterialData,
                 upgradeStoneMaterialData, upgradeMiscMaterialData, upgradeElementMaterialData,
                 upgradeLevelMaterialData);
}

// Lets basic attack actions be found in the same table as the other character skill actions. The
// target is a loaded table and not a derived one, so it must not be cleared here. Applying
// character_skill_action_data again replaces it and drops the added rows, so this has to run after
// that.
void GameDataTables::PreprocessSkillActionData() {
    // Keeps the key of the source table. On a shared id the basic attack action replaces the skill
    // action, and running this twice gives the same result as once.
    for (const auto& [id, action] : characterBasicAttackActionData)
        characterSkillActionData[id] = action;
}

// Builds a second index over the same records, so that a tier or a stat can be looked up by its
// enum value and not by its row id. Each enum value has room for one record: if two rows name the
// same tier, the one visited later stays.
void GameDataTables::PreprocessEnhancementData() {
    enhancementTierDataByEnum.clear();
    for (const auto& [id, tier] : enhancementTiers)
        enhancementTierDataByEnum[tier->Tier] = tier;
    enhancementStatDataByEnum.clear();
    for (const auto& [id, stat] : enhancementStats)
        enhancementStatDataByEnum[stat->StatType] = stat;
}

} // namespace pellinor
