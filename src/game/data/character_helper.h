#pragma once

#include "game/backend/enums/character_enums.h"
#include "game/data/game_data_types.h"

namespace pellinor {

class BaseCharacterController;
struct CharacterStatInfo;
struct OverrideStatConfig;
struct PlayerCharacterModel;
struct RentalCharacterModel;

/// The icon set of one character.
struct CharacterIconAssetData {
    std::string NameLocalizationKey;
    std::string IconAtlasName;
    std::string IconSpriteName;
    std::string CombineIconAtlasName;
    std::string CombineIconSpriteName;
    std::string RarityBackgroundAtlasName;
    std::string RarityBackgroundSpriteName;
    std::string RarityFrameAtlasName;
    std::string RarityFrameSpriteName;
    std::string RarityStarSpriteName;
    Color BackgroundVFXColor;
};

/// The small rules about characters that the screens and the battle share.
namespace CharacterHelper {

inline constexpr int DEFAULT_QUALITY_TO_UNLOCK_SKILL = 1;
inline constexpr int QUALITY_TO_UNLOCK_COMBAT_SKILL_EX = 2;
inline constexpr int QUALITY_TO_UNLOCK_MACHINA_SKILL_EX = 3;
inline constexpr int QUALITY_TO_UNLOCK_FLASH_SKILL_EX = 4;
inline constexpr int QUALITY_TO_UNLOCK_PASSIVE_SKILL_EX = 5;

/// The texts that tell what an advance in quality brings.
struct UpgradeLocalizationKeys {
    std::string TypeKey;
    std::string NameKey;
    std::string DetailKey;
};

int HighQualityThreshold();
bool IsHighQuality(int quality);
bool IsCharacterHighQuality(const std::string& characterId);
/// The last lit star, in the normal row or in the high-quality one.
int GetQualityLastStarIndex(int quality);
/// How many stars glow, and in which colour.
std::pair<int, Color> GetDisplayQualityVFXInfo(CharacterRarityEnum characterRarity, int quality);
int GetCharacterMaxQuality(std::string_view characterId);

bool IsSkillUnlocked(CharacterSkillTypeEnum skillType, int quality);
int GetQualityToUnlockSkill(CharacterSkillTypeEnum skillType);
/// Without a quality, that of the player's own character counts.
CharacterSkillQualityEnum GetSkillQuality(std::string_view characterId, CharacterSkillTypeEnum skillType,
                                          std::optional<int> characterQuality = {});
/// The skill that reaching this quality turns into its EX form; two empty values when there is none.
std::pair<CharacterSkillTypeEnum, CharacterSkillQualityEnum> GetUpgradedSkill(std::string_view characterId,
                                                                              int quality);
constexpr int GetHighestCharacterQualityForUpgradableExSkill() {
    return QUALITY_TO_UNLOCK_PASSIVE_SKILL_EX;
}
int GetMaxSkillLevel(CharacterSkillTypeEnum skillType);
/// How many per-level increases a skill level is worth.
float GetLevelMultiplierValue(int skillLevel, const std::vector<int>& extraLevels, float extraValue);
std::vector<std::string> GetCombatSkillIds(const BaseCharacterData& characterData,
                                           CharacterSkillQualityEnum skillQuality);
std::vector<std::string> GetCombatSkillIds(const BaseCharacterData& characterData, std::optional<int> characterQuality);
std::vector<std::string> GetPlayerCharacterCombatSkillIds(std::string_view characterId,
                                                          CharacterSkillQualityEnum skillQuality);
std::vector<std::string> GetPlayerCharacterCombatSkillIds(std::string_view characterId,
                                                          std::optional<int> characterQuality);
UpgradeLocalizationKeys GetUpgradeSkillLocalizationKeyFromQuality(int quality);
UpgradeLocalizationKeys GetUpgradeLocalizationKeyFromQuality(int quality);

int GetAvailableEnhancementSlots(int quality);
int GetAvailableEnhancementSlots(const PlayerCharacterModel& character);
int GetLockableEnhancementSlots(const PlayerCharacterModel& character);
bool IsEnhanceable(const PlayerCharacterModel& character);
bool IsEnhanceSelectionable(const PlayerCharacterModel& character, int presetIndex);

/// The player's own unlocked character.
Shared<PlayerCharacterModel> GetPlayerCharacterModel(std::string_view characterId);
[[nodiscard]] std::optional<CharacterIconAssetData> TryGetCharacterIconAssetData(std::string_view characterId);

int GetTotalSquadCharacterLevel(const Rows<PlayerCharacterModel>& characters);
int GetTotalSquadSkillLevel(const Rows<PlayerCharacterModel>& characters);
float GetTotalSquadEnhancementValue(const Rows<PlayerCharacterModel>& characters);
/// Of the battle characters that the player owns, the first with the lowest value.
[[nodiscard]] Ref<BaseCharacterController>
TryGetWeakestLevelCharacter(const std::vector<Ref<BaseCharacterController>>& characters);
[[nodiscard]] Ref<BaseCharacterController>
TryGetWeakestSkillLevelCharacter(const std::vector<Ref<BaseCharacterController>>& characters);
[[nodiscard]] Ref<BaseCharacterController>
TryGetWeakestEnhancementValueCharacter(const std::vector<Ref<BaseCharacterController>>& characters);

/// A borrowed character has the bonds of the player's own character of that id, and no gear.
Shared<Map<std::string, float>> GetRentalCharacterBondProgression(const std::string& characterId);
/// Without the bonuses of bonds and of a squad.
[[nodiscard]] Shared<CharacterStatInfo> TryGetRentalCharacterStatInfo(const RentalCharacterModel* rental);
[[nodiscard]] std::optional<OverrideStatConfig>
TryGetRentalCharacterOverrideStatConfig(const RentalCharacterModel* rental);

} // namespace CharacterHelper

} // namespace pellinor
