/*
 * Answers the skill, enemy phase, status effect and summon lookups of GameDataManager from its
 * loaded tables. Lookups by id normally read a single table and give an empty pointer when the id
 * is unknown. Lookups by character and quality go through SkillOfCharacter, which scans a table
 * and can fall back to basic quality. TryGetSkillData chooses among these by skill type, and
 * TryGetSkillAssetData puts basic attacks on top of it. The methods share no state but `tables`,
 * which they dereference unchecked, so it must be set before the first call.
 */
#include "game/data/game_data_manager.h"

#include "game/data/character_helper.h"
#include "game/data/game_data_tables.h"
#include "game/data/lookups/table_queries.h"
#include "game/data/records/character_data.h"
#include "game/data/records/skill_asset_data.h"
#include "game/data/records/skill_data.h"
#include "game/data/records/status_effect_data.h"

namespace pellinor {

namespace {

// Selects the warning text only. The table is passed separately to SkillOfCharacter, so a caller
// has to keep the two in step or the log names the wrong sort of skill.
enum class SkillKind { Flash, Cross, Passive, Machina };

// There is no default case: a kind added to SkillKind needs its own message here, or its fallback
// goes unlogged.
void WarnBasicQualityInstead(SkillKind kind, CharacterSkillQualityEnum quality, std::string_view characterId) {
    switch (kind) {
    case SkillKind::Flash:
        DATA_LOG.Warning("Cannot find flash skill data with quality {} for character {}, return basic quality instead",
                         quality, characterId);
        break;
    case SkillKind::Cross:
        DATA_LOG.Warning("Cannot find cross skill data with quality {} for character {}, return basic quality instead",
                         quality, characterId);
        break;
    case SkillKind::Passive:
        DATA_LOG.Warning(
            "Cannot find passive skill data with quality {} for character {}, return basic quality instead", quality,
            characterId);
        break;
    case SkillKind::Machina:
        DATA_LOG.Warning(
            "Cannot find machina skill data with quality {} for character {}, return basic quality instead", quality,
            characterId);
        break;
    }
}

/// The first skill of the character at this quality, else, with a warning, the first at basic quality.
template <class Skill>
Shared<Skill> SkillOfCharacter(const Table<Skill>& skills, SkillKind kind, std::string_view characterId,
                               CharacterSkillQualityEnum quality) {
    // Scans from the start of the table each time, so when two rows share character and quality
    // the earlier one wins. It captures by reference and must not outlive this call.
    const auto find = [&](CharacterSkillQualityEnum wanted) {
        return FirstWhere(skills, [&](const Skill& skill) {
            return skill.CharacterId == characterId && skill.SkillQuality == wanted;
        });
    };
    if (Shared<Skill> skill = find(quality))
        return skill;
    // Logged before the second search, so the warning does not prove that a basic row exists, and
    // the result can still be empty. For a character with only a Basic row, a request for another
    // quality scans once in vain, warns, then returns the Basic row.
    WarnBasicQualityInstead(kind, quality, characterId);
    return find(CharacterSkillQualityEnum::Basic);
}

} // namespace

Shared<PlayerCombatSkillData> GameDataManager::TryGetPlayableCombatSkillData(std::string_view id) const {
    return tables->playerCombatSkillData.GetOr(id);
}

// Takes the id of the skill row itself, so no quality fallback applies, unlike in
// TryGetFlashSkillDataByCharacterId.
Shared<FlashSkillData> GameDataManager::TryGetFlashSkillDataById(std::string_view id) const {
    return tables->flashSkillData.GetOr(id);
}

Shared<PassiveSkillData> GameDataManager::TryGetPassiveSkillDataById(std::string_view id) const {
    return tables->passiveSkillData.GetOr(id);
}

Shared<MachinaSkillData> GameDataManager::TryGetMachinaSkillDataById(std::string_view id) const {
    return tables->machinaSkillData.GetOr(id);
}

Shared<EnemyCombatSkillData> GameDataManager::TryGetEnemyCombatSkillData(std::string_view id) const {
    return tables->enemyCombatSkillData.GetOr(id);
}

Shared<EnemyCutsceneSkillData> GameDataManager::TryGetEnemyCutsceneSkillData(std::string_view id) const {
    return tables->enemyCutsceneSkillData.GetOr(id);
}

Shared<EnemyUltimateSkillData> GameDataManager::TryGetEnemyUltimateSkillData(std::string_view id) const {
    return tables->enemyUltimateSkillData.GetOr(id);
}

// Enemy passives share their record type with the playable ones but have a table of their own. An
// id that exists only in passiveSkillData is not found here.
Shared<PassiveSkillData> GameDataManager::TryGetEnemyPassiveSkillData(std::string_view id) const {
    return tables->enemyPassiveSkillData.GetOr(id);
}

Shared<EnemyBarrierSkillData> GameDataManager::TryGetEnemyBarrierSkillData(std::string_view id) const {
    return tables->enemyBarrierSkillData.GetOr(id);
}

Shared<EnemyHyperGaugeData> GameDataManager::TryGetEnemyHyperGaugeData(std::string_view id) const {
    return tables->enemyHyperGaugeData.GetOr(id);
}

Shared<EnemyPhaseData> GameDataManager::TryGetEnemyPhaseDataById(std::string_view id) const {
    return tables->enemyPhaseData.GetOr(id);
}

Shared<EnemyPhaseSkillData> GameDataManager::TryGetEnemyPhaseSkillData(std::string_view id) const {
    return tables->enemyPhaseSkillData.GetOr(id);
}

Shared<EnemySkillLocalizationData>
GameDataManager::TryGetEnemyCharacterSkillLocalizationData(std::string_view id) const {
    return tables->enemySkillLocalizationData.GetOr(id);
}

Shared<SkillIndicatorData> GameDataManager::TryGetSkillIndicatorData(std::string_view id) const {
    return tables->skillIndicatorData.GetOr(id);
}

Shared<SkillAutoTriggerConditionData> GameDataManager::TryGetSkillAutoTriggerConditionData(std::string_view id) const {
    return tables->skillAutoTriggerConditionData.GetOr(id);
}

Shared<CharacterBasicAttackData> GameDataManager::TryGetBasicAttackData(std::string_view id) const {
    return tables->characterBasicAttackData.GetOr(id);
}

// Reads the basic attack actions only. They have the same record type as skill actions, but
// TryGetSkillActionDataById does not search this table.
Shared<SkillActionData> GameDataManager::TryGetBasicAttacktActionData(std::string_view id) const {
    return tables->characterBasicAttackActionData.GetOr(id);
}

Shared<SkillActionData> GameDataManager::TryGetCharacterSkillActionData(std::string_view id) const {
    return tables->characterSkillActionData.GetOr(id);
}

Shared<SkillActionData> GameDataManager::TryGetEnemySkillActionData(std::string_view id) const {
    return tables->enemySkillActionData.GetOr(id);
}

// Serves callers that do not know whether an id belongs to a character or an enemy. The character
// table is asked first, so an id present in both yields the character's action, and an id in
// neither gives an empty pointer.
Shared<SkillActionData> GameDataManager::TryGetSkillActionDataById(std::string_view id) const {
    const auto action = TryGetCharacterSkillActionData(id);
    return action ? action : TryGetEnemySkillActionData(id);
}

Shared<FlashSkillData> GameDataManager::TryGetFlashSkillDataByCharacterId(std::string_view characterId,
                                                                          CharacterSkillQualityEnum quality) const {
    return SkillOfCharacter(tables->flashSkillData, SkillKind::Flash, characterId, quality);
}

Shared<CrossSkillData> GameDataManager::TryGetCrossSkillDataByCharacterId(std::string_view characterId,
                                                                          CharacterSkillQualityEnum quality) const {
    return SkillOfCharacter(tables->crossSkillData, SkillKind::Cross, characterId, quality);
}

Shared<PassiveSkillData> GameDataManager::TryGetPassiveSkillDataByCharacterId(std::string_view characterId,
                                                                              CharacterSkillQualityEnum quality) const {
    return SkillOfCharacter(tables->passiveSkillData, SkillKind::Passive, characterId, quality);
}

Shared<MachinaSkillData> GameDataManager::TryGetMachinaSkillDataByCharacterId(std::string_view characterId,
                                                                              CharacterSkillQualityEnum quality) const {
    return SkillOfCharacter(tables->machinaSkillData, SkillKind::Machina, characterId, quality);
}

// BasicAttack has no case and ends in the default, so it gives null here; TryGetSkillAssetData
// deals with that type before calling. Passive, flash, cross and machina may return a Basic row in
// place of the requested quality.
Shared<SkillData> GameDataManager::TryGetSkillData(std::string_view characterId, CharacterSkillTypeEnum type,
                                                   CharacterSkillQualityEnum quality) const {
    switch (type) {
    case CharacterSkillTypeEnum::Passive: return TryGetPassiveSkillDataByCharacterId(characterId, quality);
    case CharacterSkillTypeEnum::Flash: return TryGetFlashSkillDataByCharacterId(characterId, quality);
    case CharacterSkillTypeEnum::Cross: return TryGetCrossSkillDataByCharacterId(characterId, quality);
    case CharacterSkillTypeEnum::Machina: return TryGetMachinaSkillDataByCharacterId(characterId, quality);
    // Combat skills are reached through ids from CharacterHelper instead of a table scan, so the
    // fallback in SkillOfCharacter plays no part. Only the first id counts: of two ids the second
    // is ignored. The empty check must come first, because front() on an empty vector is
    // undefined.
    case CharacterSkillTypeEnum::Combat: {
        const std::vector<std::string> ids = CharacterHelper::GetPlayerCharacterCombatSkillIds(characterId, quality);
        return ids.empty() ? nullptr : TryGetPlayableCombatSkillData(ids.front());
    }
    default: return nullptr;
    }
}

Shared<ISkillAssetData> GameDataManager::TryGetSkillAssetData(std::string_view characterId, CharacterSkillTypeEnum type,
                                                              CharacterSkillQualityEnum quality) const {
    if (type != CharacterSkillTypeEnum::BasicAttack)
        return TryGetSkillData(characterId, type, quality);
    // A basic attack takes its assets from the character's own asset record, so `quality` has no
    // influence on this path.
    const Shared<PlayableCharacterAssetData> assets = TryGetPlayableCharacterAssetData(characterId);
    return assets;
}

// Gathers the rows under their common base type, in the order flash, cross, enemy ultimate. Rows
// of enemyCutsceneSkillData are not part of the result.
Rows<CutsceneSkillData> GameDataManager::GetAllCutsceneSkillData() const {
    Rows<CutsceneSkillData> skills;
    AppendAll(skills, tables->flashSkillData.Values());
    AppendAll(skills, tables->crossSkillData.Values());
    AppendAll(skills, tables->enemyUltimateSkillData.Values());
    return skills;
}

// Phases come out in ascending PhaseNumber whatever their order in the table: rows numbered 3, 1,
// 2 are returned as 1, 2, 3. A character without phases gives an empty list.
Rows<EnemyPhaseData> GameDataManager::TryGetEnemyPhasesDataByCharacterId(std::string_view characterId) const {
    return Sorted(AllWith(tables->enemyPhaseData, &EnemyPhaseData::CharacterId, characterId),
                  &EnemyPhaseData::PhaseNumber);
}

// Hands out the table itself, not a copy. The reference is valid only as long as the object behind
// `tables` lives, so callers should not hold on to it beyond that.
const Table<CharacterBasicAttackData>& GameDataManager::GetCharacterBasicAttackData() const {
    return tables->characterBasicAttackData;
}

const Table<SkillActionData>& GameDataManager::GetCharacterBasicAttackActionData() const {
    return tables->characterBasicAttackActionData;
}

Shared<StatusEffectData> GameDataManager::TryGetStatusEffectData(std::string_view id) const {
    return tables->characterStatusEffectData.GetOr(id);
}

Shared<SummonObjectData> GameDataManager::TryGetSummonObjectData(std::string_view id) const {
    return tables->summonObjectData.GetOr(id);
}

// Summon stats reuse the record type of playable characters but are kept apart, so this finds only
// ids of summonObjectStatsData.
Shared<PlayableCharacterData> GameDataManager::TryGetSummonObjectStatsData(std::string_view id) const {
    return tables->summonObjectStatsData.GetOr(id);
}

const Table<SummonObjectData>& GameDataManager::GetSummonObjectData() const {
    return tables->summonObjectData;
}

const Table<PlayableCharacterData>& GameDataManager::GetSummonObjectStatsData() const {
    return tables->summonObjectStatsData;
}

} // namespace pellinor
