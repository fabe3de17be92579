/*
 * Binds the members of the character records to their data keys and works out two things from the
 * stats that were read: growth by level and the gear type of a slot. Each Describe passes pairs of
 * key and member to the Fields object, so the key is the name used in the data and may differ from
 * the member's name. Records with a base call the base's Describe first and then add their own
 * keys. GetBonusMainStatInfoAtLevel and GetGearType only read members, so the record has to be
 * filled before they are called.
 */
#include "game/data/records/character_data.h"

#include "game/data/character/bonus_stat_info.h"

namespace pellinor {

// The derived character records rely on this list for every shared stat. A new shared member needs
// a line here, or it keeps the initial value from its declaration.
void BaseCharacterData::Describe(Fields& fields) {
    fields("id", ID);
    fields("character_rarity", CharacterRarity);
    fields("character_type", CharacterType);
    fields("elements", ElementTypes);
    fields("role", Role);
    fields("size", Size);
    fields("barrier_size", BarrierSize);
    fields("barrier_prefab_path", BarrierAssetPath);
    fields("deploy_vfx_path", DeployVFXPath);
    fields("base_atk_range", BaseAttackRange);
    fields("base_projectile_spd", ProjectileSpeed);
    fields("basic_atk_id_1", FirstBasicAttackId);
    fields("basic_atk_id_2", SecondBasicAttackId);
    fields("basic_atk_pattern", BasicAttackPattern);
    fields("base_move_spd", BaseMoveSpeed);
    fields("base_hp", BaseHP);
    // The four keys base_hp_lvl, base_atk_lvl, base_def_lvl and base_rst_lvl hold percentages of
    // the matching base, not flat points. GetBonusMainStatInfoAtLevel divides them by 100.
    fields("base_hp_lvl", BaseHPLevel);
    fields("base_atk", BaseATK);
    fields("base_atk_lvl", BaseATKLevel);
    fields("base_def", BaseDEF);
    fields("base_def_lvl", BaseDEFLevel);
    fields("base_rst", BaseRST);
    fields("base_rst_lvl", BaseRSTLevel);
    fields("base_accuracy", BaseAccuracy);
    fields("base_evasion", BaseEvasion);
    fields("base_atk_speed", BaseATKSpeed);
    fields("base_atk_delay", BaseAttackDelay);
    fields("base_anima_recharge", BaseAnimaRecharge);
    fields("base_crit_rate", BaseCriticalRate);
    fields("base_crit_dmg", BaseCriticalDamage);
    fields("base_crit_res", BaseCriticalResistance);
    fields("base_assist_rate", BaseAssistRate);
    fields("base_cc_res", BaseCrowdControlResistance);
    fields("combat_skill_ids", CombatSkillIds);
    fields("combat_skill_ex_ids", CombatSkillExIds);
    // These three numbers are what GetGearType hands back for the offensive, defensive and utility
    // slots.
    fields("equipment_offensive_type", EquipmentOffensiveType);
    fields("equipment_defensive_type", EquipmentDefensiveType);
    fields("equipment_utility_type", EquipmentUtilityType);
    fields("active", IsActive);
    // Three separate keys instead of one list; GetHighlightedStats joins them in this order.
    fields("highlight_stat_1", highlightStat1);
    fields("highlight_stat_2", highlightStat2);
    fields("highlight_stat_3", highlightStat3);
    fields("immune_cc_types", ImmuneCCTypes);
}

void PlayableCharacterData::Describe(Fields& fields) {
    // The call has to be explicit, because this Describe hides the base's. Without it the id,
    // stats and skills would not be bound for playable characters.
    BaseCharacterData::Describe(fields);
    fields("atlas_cooldown_portrait_name", AtlasCooldownPortraitName);
    fields("cooldown_portrait_name", CooldownPortraitName);
    fields("atlas_ready_portrait_name", AtlasReadyPortraitName);
    fields("Ready_portrait_name", ReadyPortraitName);
    fields("atlas_cross_skill_portrait_name", AtlasCrossSkillPortraitName);
    fields("cross_skill_portrait_name", CrossSkillPortraitName);
    fields("position_priority", PositionPriority);
    fields("bond_id", BondID);
}

void BaseCharacterAssetData::Describe(Fields& fields) {
    fields("id", ID);
    fields("asset_name", AssetName);
    fields("animator_layer", AnimatorLayer);
    fields("cutscene_character_model_path", CutsceneCharacterModelPath);
    fields("skill_cut_in_panel_asset_name", SkillCutinPanelAssetName);
    // The member takes a localization key, not the text to show.
    fields("localization_name", LocalizedNameKey);
    fields("character_icon_atlas", CharacterIconAtlas);
    fields("character_icon_name", CharacterIconName);
    fields("combine_character_icon_atlas", CombineCharacterIconAtlas);
    fields("combine_character_icon_name", CombineCharacterIconName);
    fields("dead_sfx_id", DeadSFXId);
}

void PlayableCharacterAssetData::Describe(Fields& fields) {
    // Binds the id, model, icon and sound members shared with enemies before the ones only
    // playable characters have.
    BaseCharacterAssetData::Describe(fields);
    fields("exploration_character_model_path", ExplorationCharacterModelPath);
    fields("showcase_character_model_path", ShowcaseCharacterModelPath);
    fields("skill_icon_atlas", SkillIconAtlas);
    fields("full_body_character_atlas", FullBodyCharacterAtlas);
    fields("full_body_character_image_name", FullBodyCharacterImageName);
    fields("full_body_bg_atlas", FullBodyBGAtlas);
    fields("full_body_bg_image_name", FullBodyBGImageName);
    fields("full_body_splash_prefab", FullBodySplashAsset);
    fields("lobby_bg_atlas", LobbyBGAtlas);
    fields("lobby_bg_image_name", LobbyBGImageName);
    fields("profile_showcase_id", ProfileShowcaseId);
    fields("showcase_anima_gear_model_path", ShowcaseAnimaGearModelPath);
    // The icon name and the two localization keys after it are what the ISkillAssetData getters
    // return, so these three lines decide how the basic attack is shown as a skill.
    fields("basic_attack_icon_name", BasicAttackIconName);
    fields("basic_attack_name_localization_key", BasicAttackNameLocalizationKey);
    fields("basic_attack_desc_localization_key", BasicAttackDescLocalizationKey);
    fields("victory_vo_id", VictoryVOId);
    fields("loot_box_main_banner_prefab_name", LootBoxMainBannerAssetName);
    fields("skill_cut_in_atlas", SkillCutinAtlasName);
    fields("skill_cut_in_icon_name", SkillCutinSpriteName);
}

void EnemyCharacterAssetData::Describe(Fields& fields) {
    // Enemies share the base's asset keys and add the camera, the opening and defeat cutscene
    // entries and the card image.
    BaseCharacterAssetData::Describe(fields);
    fields("camera_animator", CameraAnimatorAssetName);
    fields("cutscene_opening_path", CutsceneOpeningPath);
    fields("cutscene_opening_sfx_id", CutsceneOpeningSFXId);
    fields("cutscene_defeat_sfx_id", CutsceneDefeatSFXId);
    fields("cutscene_opening_bgm_id", CutsceneOpeningBGMId);
    fields("cutscene_defeat_bgm_id", CutsceneDefeatBGMId);
    fields("character_card_image_atlas_name", CharacterCardImageAtlasName);
    fields("character_card_image_sprite_name", CharacterCardImageSpriteName);
}

// This record has no base, so it binds its own id. Its character_icon_atlas and
// character_icon_name use the same keys as BaseCharacterAssetData but fill separate members, so
// changing one record's icon leaves the other's as it was.
void PlayableCharacterProfileData::Describe(Fields& fields) {
    fields("id", ID);
    fields("localization_group_name", LocalizaitonGroupName);
    fields("localization_full_name", LocalizaitonFullName);
    fields("student_number", StudentNumber);
    // Only the day is a number; the month is bound on its own as a localization entry.
    fields("birth_date", BirthDate);
    fields("birth_month", LocalizationBirthMonth);
    fields("height", Height);
    fields("localization_origin_name", LocalizaitonOriginName);
    fields("localization_animagear_name", LocalizaitonAnimaGearName);
    fields("localization_hobby_name", LocalizaitonHobbyName);
    fields("localization_character_detail", LocalizaitonCharacterDetail);
    fields("background_icon_atlas", BackgroundIconAtlas);
    fields("background_icon_name", BackgroundIconName);
    fields("profile_background_icon_atlas", ProfileBackgroundIconAtlas);
    fields("profile_background_icon_name", ProfileBackgroundIconName);
    fields("character_icon_atlas", CharacterIconAtlas);
    fields("character_icon_name", CharacterIconName);
    fields("character_background_icon_atlas", CharacterBackgroundIconAtlas);
    fields("character_background_icon_name", CharacterBackgroundIconName);
    fields("signature_icon_atlas", SignatureIconAtlas);
    fields("signature_icon_name", SignatureIconName);
}

void CustomPlayableCharacterData::Describe(Fields& fields) {
    // The id names this preset, while character_id names the character it is built on. Two presets
    // can therefore share a character and differ in progression.
    fields("id", ID);
    fields("character_id", CharacterID);
    fields("level", Level);
    fields("quality", Quality);
    fields("limit_break", LimitBreak);
    fields("basic_attack_level", BasicAttackLevel);
    fields("flash_skill_level", FlashSkillLevel);
    fields("cross_skill_level", CrossSkillLevel);
    fields("machina_skill_level", MachinaSkillLevel);
    fields("passive_skill_level", PassiveSkillLevel);
    fields("combat_skill_level", CombatSkillLevel);
    // Each of the three gear slots has a level and a tier here but no gear type; the types are
    // members of BaseCharacterData.
    fields("equipment_offensive_level", EquipmentOffensiveLevel);
    fields("equipment_offensive_tier", EquipmentOffensiveTier);
    fields("equipment_defensive_level", EquipmentDefensiveLevel);
    fields("equipment_defensive_tier", EquipmentDefensiveTier);
    fields("equipment_utility_level", EquipmentUtilityLevel);
    fields("equipment_utility_tier", EquipmentUtilityTier);
}

void CharacterIndexPairingData::Describe(Fields& fields) {
    fields("index", Index);
    fields("pair_index", PairIndex);
}

void SquadBonusElementData::Describe(Fields& fields) {
    // Here the key elements is a single count. In BaseCharacterData and ElementPairingInfo the
    // same key is a list of element types.
    fields("elements", Elements);
    // Types and values are bound as two lists under two keys, so adding a bonus in the data means
    // editing both.
    fields("bonus_type", BonusTypes);
    fields("bonus_value", BonusValues);
    fields("localization_key", LocalizationDesc);
}

void ElementPairingInfo::Describe(Fields& fields) {
    fields("id", Id);
    fields("elements", Elements);
}

// Puts only the growth into info, not the base stat, so a caller that wants the full value has to
// add the base itself. Growth is linear and counted from level 1: a base of 1000 with 5 percent
// per level gives 1000 * (5 * 10 * 0.01) = 500 at level 11. At level 1 all four amounts are 0. The
// level is not clamped, so level 0 would give a negative amount of one step. The returned
// reference is the info passed in, which lets calls be chained.
BonusStatInfo& BaseCharacterData::GetBonusMainStatInfoAtLevel(BonusStatInfo& info, int level) const {
    const auto growth = [&](float base, float percentPerLevel) {
        // The factor 0.01 turns the percentage into a fraction, and level - 1 counts the steps
        // taken since level 1.
        return base * (percentPerLevel * static_cast<float>(level - 1) * 0.01f);
    };
    info.AddBonusStat(BonusStatTypeEnum::Attack, growth(BaseATK, BaseATKLevel));
    info.AddBonusStat(BonusStatTypeEnum::MaxHP, growth(BaseHP, BaseHPLevel));
    info.AddBonusStat(BonusStatTypeEnum::Defense, growth(BaseDEF, BaseDEFLevel));
    // Attack, HP, defense and restoration are the only stats that grow here; accuracy, evasion,
    // critical and the other stats have no per-level member.
    info.AddBonusStat(BonusStatTypeEnum::Restoration, growth(BaseRST, BaseRSTLevel));
    return info;
}

// Maps a gear slot to the type number of the gear this character wears in it.
int BaseCharacterData::GetGearType(EquipmentAttributeEnum attribute) const {
    switch (attribute) {
    case EquipmentAttributeEnum::Offensive: return EquipmentOffensiveType;
    case EquipmentAttributeEnum::Defensive: return EquipmentDefensiveType;
    case EquipmentAttributeEnum::Utility: return EquipmentUtilityType;
    // Any other attribute gives 0. That is also the initial value of the three members, so a
    // result of 0 does not tell an unhandled attribute from a type that was never set.
    default: return 0;
    }
}

} // namespace pellinor
