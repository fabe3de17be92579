/*
 * Binds the stage, substage, wave and modifier records to their data keys, and answers two
 * questions about a loaded stage: which substages it has and what it costs to enter. Derived
 * records describe their base first and then add their own keys. Substages and waves are held as
 * ids, so the results here are ids as well and not the records themselves.
 */
#include "game/data/records/stage_data.h"

namespace pellinor {

void StageData::Describe(Fields& fields) {
    fields("id", ID);
    fields("localization_name", Name);
    fields("currency_required", CurrencyTypeRequire);
    fields("currency_required_amount", CurrencyAmountRequire);
    fields("time_limit", TimeLimit);
    fields("display_enemy_ids", DisplayEnemyIds);
    fields("starting_substage_id", StartSubstageID);
    fields("substage_ids", MidwaySubstageIDs);
    fields("end_substage_id", EndSubstageID);
    fields("additive_scenes", AdditiveScenes);
    fields("sound_id", SoundId);
    fields("additional_end_conditions", AdditionalEndConditions);
}

void BlitzStageData::Describe(Fields& fields) {
    // This Describe hides the base version, so without this call the common stage fields would be
    // left out for blitz stages.
    StageData::Describe(fields);
    fields("campaign_id", CampaignId);
    fields("difficulty", Difficulty);
    fields("room_order", RoomOrder);
}

void SubstageData::Describe(Fields& fields) {
    fields("id", ID);
    fields("prefab_path", AssetPath);
    fields("enemy_wave_ids", EnemyWaveIDs);
    fields("division_amount", DivisionAmount);
    fields("player_starting_division", PlayerStartingDivision);
}

void ArenaSubstageData::Describe(Fields& fields) {
    // Needed for the same reason as in BlitzStageData: the shared substage keys are bound only
    // through this call.
    SubstageData::Describe(fields);
    fields("enemy_starting_division", EnemyStartingDivision);
}

void EnemyWaveData::Describe(Fields& fields) {
    fields("id", ID);
    fields("division", Division);
    fields("enemy_ids", EnemyIDs);
    fields("enemy_spawn_indices", EnemySpawnIndices);
    fields("enemy_level", EnemyLevel);
    fields("combat_skills_levels", EnemyCombatSkillsLevels);
    fields("weakness", Weaknesses);
    fields("resistance", Resistances);
    fields("start_hp", StartHPs);
}

void StageEndConditionData::Describe(Fields& fields) {
    fields("id", ID);
    fields("condition_name", ConditionName);
    fields("parameters", Parameters);
}

void GameplayModifierData::Describe(Fields& fields) {
    fields("id", Id);
    fields("localization_name", LocalizationName);
    fields("localization_description", LocalizationDescription);
    fields("tooltip_localization_name", TooltipLocalizationName);
    fields("tooltip_localization_description", TooltipLocalizationDescription);
    fields("enemy_level_incremental", EnemyLevelIncremental);
    fields("score_multiplier", ScoreMultiplier);
    fields("action_ids", ActionIds);
    fields("icon_atlas_name", IconAtlasName);
    fields("icon_asset_name", IconAssetName);
    fields("activation_time", ActivationTime);
    fields("modifier_group", ModifierGroup);
}

void StageRecommendationData::Describe(Fields& fields) {
    fields("recommend_level", RecommendLevel);
    fields("recommend_elements", RecommendElements);
    fields("recommend_skill_level", RecommendSkillLevel);
    fields("recommend_enhancement_value", RecommendEnhancementValue);
}

// Builds a new list in playing order: start, midway, end. With start A, midway B and C and no end,
// it gives A, B, C. A stage with none of them gives an empty list, and a start that equals the end
// appears twice.
std::vector<std::string> StageData::GetAllSubstages() const {
    std::vector<std::string> ids;
    if (!StartSubstageID.empty())
        ids.push_back(StartSubstageID);
    AppendAll(ids, MidwaySubstageIDs);
    if (!EndSubstageID.empty())
        ids.push_back(EndSubstageID);
    return ids;
}

bool StageData::TryGetCurrencyAmountRequire(CurrencyId currencyType, int& currencyAmountRequire) const {
    // Written before the comparison, so the caller's variable is overwritten even when the result
    // is false. Check the result before charging the amount.
    currencyAmountRequire = CurrencyAmountRequire;
    return currencyType == CurrencyTypeRequire;
}

} // namespace pellinor
