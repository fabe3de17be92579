/*
 * Turns a character's quality, XP and progression into answers for other code: which skills are
 * open or upgraded, how many enhancement slots there are, which icon parts to show, who in a squad
 * is weakest and what a rental's stats are. Nothing is cached, so limits and thresholds are read
 * from the game data on each call. The player's own progress is reached through
 * GetPlayerCharacterModel, while rentals bring their progress in an OverrideStatConfig. Lookups
 * that fail give a neutral value such as null, 0, false or an empty list, so callers must be ready
 * for those.
 */
#include "game/data/character_helper.h"

#include "game/combat/characters/base_character_controller.h"
#include "game/data/character/character_manager.h"
#include "game/data/character/character_stat_info.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/records/character_data.h"
#include "game/data/records/config_data.h"
#include "game/data/records/progression_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/services/localization/localization_keys.h"
#include "game/ui/ui_sprite_atlas_enum.h"

#include <limits>

namespace pellinor {

namespace CharacterHelper {
namespace {

constexpr Logger LOG("Vintrell.Pellinor.Character.CharacterHelper| ");

// Read in both directions: GetSkillQuality looks up by skill and treats the number as a minimum,
// while SkillUpgradedAt looks up by quality and needs an exact match. The first match wins, so if
// two skills shared a quality, only the earlier one would be reported as upgraded. A skill without
// a row here, such as Cross, stays Basic at every quality.
constexpr std::pair<CharacterSkillTypeEnum, int> EX_QUALITIES[] = {
    {CharacterSkillTypeEnum::Combat, QUALITY_TO_UNLOCK_COMBAT_SKILL_EX},
    {CharacterSkillTypeEnum::Machina, QUALITY_TO_UNLOCK_MACHINA_SKILL_EX},
    {CharacterSkillTypeEnum::Flash, QUALITY_TO_UNLOCK_FLASH_SKILL_EX},
    {CharacterSkillTypeEnum::Passive, QUALITY_TO_UNLOCK_PASSIVE_SKILL_EX},
};

const GameDataManager& Data() {
    return Require<GameDataManager>();
}

// Answers which skill changes on reaching exactly this quality, not which skills are already
// upgraded by then.
CharacterSkillTypeEnum SkillUpgradedAt(int quality) {
    for (const auto& [skill, exQuality] : EX_QUALITIES) {
        if (exQuality == quality)
            return skill;
    }
    // The empty value tests as false, which is how the callers tell that no skill is upgraded at
    // this quality.
    return {};
}

// The limit is inclusive, the values need no order, and duplicates count separately. For {3, 5}, a
// limit of 4 gives 1 and a limit of 5 gives 2.
int CountUpTo(const std::vector<int>& values, int limit) {
    return static_cast<int>(std::ranges::count_if(values, [&](int value) { return value <= limit; }));
}

// Sums one getter of the model over the list. A null row is logged and adds nothing, so the total
// still covers the others, and an empty list gives 0.
template <class Value>
Value Total(const Rows<PlayerCharacterModel>& characters, Value (PlayerCharacterModel::*valueOf)() const,
            std::string_view missing) {
    Value total = 0;
    for (const auto& character : characters) {
        if (character)
            total += std::invoke(valueOf, *character);
        else
            LOG.Error("{}", missing);
    }
    return total;
}

// The values are matched to the members of OverrideStatConfig by position, so their order here
// must follow the order of declaration there. The fourth member is deliberately passed empty.
// Callers that need further settings change them on the returned copy.
OverrideStatConfig RentalConfig(const RentalCharacterModel& rental, Shared<BaseCharacterData> data) {
    return {rental.XP,
            rental.Quality,
            rental.LimitBreak,
            {},
            rental.CharacterSkillsProgression,
            rental.EnhancementPresetsLookup,
            rental.EnhancementPresetIndex,
            GetRentalCharacterBondProgression(rental.Id),
            std::move(data)};
}

// Ranks controllers by a value of the player's own model for the same character id, not by
// anything on the controller. Entries that are null or have no model are logged and passed over.
// The result is null when the list is empty or no entry could be ranked.
template <class Value>
Ref<BaseCharacterController> Weakest(const std::vector<Ref<BaseCharacterController>>& characters,
                                     Value (PlayerCharacterModel::*valueOf)() const, std::string_view caller) {
    Ref<BaseCharacterController> weakest;
    // Starting from the largest value lets the first ranked character take the lead. The
    // comparison below is strict, so on a tie the earlier one in the list is kept: for levels 12,
    // 7, 7 the second character is returned.
    Value lowest = std::numeric_limits<Value>::max();
    for (const auto& character : characters) {
        if (!character) {
            LOG.Error("{}: Character is null", caller);
        } else if (const auto model = GetPlayerCharacterModel(character->CharacterData()->ID); !model) {
            LOG.Error("{}: Can't get character model from id {}", caller, character->CharacterData()->ID);
        } else if (const Value value = std::invoke(valueOf, *model); value < lowest) {
            lowest = value;
            weakest = character;
        }
    }
    return weakest;
}

} // namespace

int HighQualityThreshold() {
    return Data().GetGameConfig()->CharacterHighQualityThreshold;
}

bool IsHighQuality(int quality) {
    return quality >= HighQualityThreshold();
}

// A null model covers both a character the player has not unlocked and player data that is not
// available yet; either way the answer is false.
bool IsCharacterHighQuality(const std::string& characterId) {
    if (characterId.empty()) {
        LOG.Error("IsCharacterHighQuality: characterId is null or empty.");
        return false;
    }
    const auto character = GetPlayerCharacterModel(characterId);
    if (!character)
        LOG.Error("IsCharacterHighQuality: character id {} is locked.", characterId);
    return character && IsHighQuality(character->Quality);
}

// A zero-based index that starts over at the high quality threshold. With a threshold of 6,
// quality 5 gives 4, quality 6 gives 0 and quality 7 gives 1.
int GetQualityLastStarIndex(int quality) {
    return quality - (IsHighQuality(quality) ? HighQualityThreshold() : 1);
}

// The first value counts the high quality steps reached, including the threshold itself, and is
// held at 0 below it. With a threshold of 6, quality 5 gives 0, quality 6 gives 1 and quality 8
// gives 3. Without a colour for the rarity, white is used.
std::pair<int, Color> GetDisplayQualityVFXInfo(CharacterRarityEnum characterRarity, int quality) {
    const std::optional<Color> color =
        characterRarity ? characterRarity->TryGetHighStarQualityVFXColor() : std::nullopt;
    if (!color)
        LOG.Error("GetDisplayQualityVFXInfo: cannot get quality vfx color from rarity {}.", characterRarity);
    return {std::max(0, quality - HighQualityThreshold() + 1), color.value_or(Color(1, 1, 1))};
}

// Returns 0 on failure. A caller that compares against it, as GetUpgradedSkill does, will then see
// every positive quality as above the maximum.
int GetCharacterMaxQuality(std::string_view characterId) {
    if (characterId.empty()) {
        LOG.Error("GetCharacterMaxQuality: characterId is null or empty.");
        return 0;
    }
    const auto character = Data().TryGetCharacterData(characterId);
    if (!character) {
        LOG.Error("GetCharacterMaxQuality: cannot get character data for id {}.", characterId);
        return 0;
    }
    const std::optional<int> maxQuality = Data().TryGetMaxQualityByCharacterRarity(character->CharacterRarity);
    if (!maxQuality)
        LOG.Error("GetCharacterMaxQuality: cannot get character max quality for rarity {}.",
                  character->CharacterRarity);
    return maxQuality.value_or(0);
}

// Flash, Cross and Combat are open whatever the quality. Machina and Passive open once the
// configured quality is reached, and anything else is logged and counts as locked.
bool IsSkillUnlocked(CharacterSkillTypeEnum skillType, int quality) {
    switch (skillType) {
    case CharacterSkillTypeEnum::Flash:
    case CharacterSkillTypeEnum::Cross:
    case CharacterSkillTypeEnum::Combat: return true;
    case CharacterSkillTypeEnum::Machina:
    case CharacterSkillTypeEnum::Passive: return quality >= GetQualityToUnlockSkill(skillType);
    default: LOG.Error("IsSkillUnlocked: {} is invalid", skillType); return false;
    }
}

int GetQualityToUnlockSkill(CharacterSkillTypeEnum skillType) {
    switch (skillType) {
    case CharacterSkillTypeEnum::Machina: return Data().GetGameConfig()->MachinaUnlockQuality;
    case CharacterSkillTypeEnum::Passive: return Data().GetGameConfig()->PassiveUnlockQuality;
    default: return DEFAULT_QUALITY_TO_UNLOCK_SKILL;
    }
}

// A quality passed in takes precedence, and the id is then not used at all, so this also works for
// characters the player does not own. Without one, the player's own quality decides, and a
// character with no model counts as Basic.
CharacterSkillQualityEnum GetSkillQuality(std::string_view characterId, CharacterSkillTypeEnum skillType,
                                          std::optional<int> characterQuality) {
    if (!characterQuality) {
        const auto character = GetPlayerCharacterModel(characterId);
        if (!character)
            return CharacterSkillQualityEnum::Basic;
        characterQuality = character->Quality;
    }
    for (const auto& [skill, exQuality] : EX_QUALITIES) {
        if (skill == skillType && *characterQuality >= exQuality)
            return CharacterSkillQualityEnum::Ex;
    }
    // Reached only when no row matched. Skills below their Ex quality, and Cross, are ordinary
    // cases and stay silent; only the empty type and Phase are reported.
    if (!skillType || skillType == CharacterSkillTypeEnum::Phase)
        LOG.Error("GetSkillQuality: No handle case for skill type {}", skillType);
    return CharacterSkillQualityEnum::Basic;
}

// Many qualities need not upgrade a skill, so an empty pair is a normal result. Only a quality
// beyond the character's maximum is logged.
std::pair<CharacterSkillTypeEnum, CharacterSkillQualityEnum> GetUpgradedSkill(std::string_view characterId,
                                                                              int quality) {
    if (const CharacterSkillTypeEnum skill = SkillUpgradedAt(quality))
        return {skill, CharacterSkillQualityEnum::Ex};
    if (quality > GetCharacterMaxQuality(characterId))
        LOG.Error("GetUpgradedSkill: No handle case for quality {}", quality);
    return {};
}

int GetMaxSkillLevel(CharacterSkillTypeEnum skillType) {
    const GameConfig& config = *Data().GetGameConfig();
    return skillType == CharacterSkillTypeEnum::Flash ? config.MaxFlashSkillLevel : config.MaxGenericSkillLevel;
}

// Each level above the first adds 1, and each extra level reached adds extraValue on top. At level
// 5 with extra levels {3, 5} and an extra value of 0.5, the result is 4 + 2 * 0.5 = 5. At level 1
// it is 0, unless level 1 is itself an extra level.
float GetLevelMultiplierValue(int skillLevel, const std::vector<int>& extraLevels, float extraValue) {
    return static_cast<float>(skillLevel - 1) + static_cast<float>(CountUpTo(extraLevels, skillLevel)) * extraValue;
}

std::vector<std::string> GetCombatSkillIds(const BaseCharacterData& characterData,
                                           CharacterSkillQualityEnum skillQuality) {
    // A character without Ex skills keeps the basic ones at any quality, so the Ex list below is
    // never returned empty.
    if (skillQuality == CharacterSkillQualityEnum::Basic || characterData.CombatSkillExIds.empty())
        return characterData.CombatSkillIds;
    if (skillQuality == CharacterSkillQualityEnum::Ex)
        return characterData.CombatSkillExIds;
    LOG.Error("GetCombatSkillIds: No handle case for skill quality {}", skillQuality);
    return {};
}

std::vector<std::string> GetCombatSkillIds(const BaseCharacterData& characterData,
                                           std::optional<int> characterQuality) {
    // With no quality given, GetSkillQuality falls back on the player's own progress for this id.
    return GetCombatSkillIds(characterData,
                             GetSkillQuality(characterData.ID, CharacterSkillTypeEnum::Combat, characterQuality));
}

std::vector<std::string> GetPlayerCharacterCombatSkillIds(std::string_view characterId,
                                                          CharacterSkillQualityEnum skillQuality) {
    if (const auto character = Data().TryGetPlayableCharacterData(characterId))
        return GetCombatSkillIds(*character, skillQuality);
    LOG.Error("GetPlayerCharacterCombatSkillIds: {} is not playable character", characterId);
    return {};
}

std::vector<std::string> GetPlayerCharacterCombatSkillIds(std::string_view characterId,
                                                          std::optional<int> characterQuality) {
    return GetPlayerCharacterCombatSkillIds(
        characterId, GetSkillQuality(characterId, CharacterSkillTypeEnum::Combat, characterQuality));
}

// Only the first key is filled for a skill; the other two stay blank. The slot case in
// GetUpgradeLocalizationKeyFromQuality fills all three.
UpgradeLocalizationKeys GetUpgradeSkillLocalizationKeyFromQuality(int quality) {
    if (const CharacterSkillTypeEnum skill = SkillUpgradedAt(quality))
        return {std::string(skill->LocalizationKey), "", ""};
    LOG.Error("GetUpgradeSkillLocalizationKeyFromQuality: No handle case for quality {}", quality);
    return {};
}

UpgradeLocalizationKeys GetUpgradeLocalizationKeyFromQuality(int quality) {
    const auto config = Data().GetEnhancementConfig();
    // A quality that opens an enhancement slot is described as such, even if it also upgrades a
    // skill. The skill text is used for all other qualities, and when there is no enhancement
    // configuration.
    if (!config || !Contains(config->CharacterQualitiesToUnlockExtraSlots, quality))
        return GetUpgradeSkillLocalizationKeyFromQuality(quality);
    // Gives the number of the newly opened slot. With 3 default slots and unlock qualities {4, 6},
    // quality 4 opens slot 4 and quality 6 opens slot 5.
    const int slot = config->DefaultSlots + CountUpTo(config->CharacterQualitiesToUnlockExtraSlots, quality);
    // Texts exist only for the 4th and 5th slot. Any other number is logged and then shown with
    // the text of the 5th, so a change of the slot configuration needs new keys here.
    if (slot != 4 && slot != 5)
        LOG.Error("GetUpgradeLocalizationKeyFromQuality: Unlocked enhancement slot [{}] is not supported. Please "
                  "adjust localization.",
                  slot);
    namespace Keys = LocalizationKeys::Cadet::Stat;
    return {Keys::UNLOCK_ENHANCEMENT_TYPE, slot == 4 ? Keys::ENHANCEMENT_4TH_SLOT : Keys::ENHANCEMENT_5TH_SLOT,
            Keys::UNLOCK_ENHANCEMENT_SLOT};
}

int GetAvailableEnhancementSlots(int quality) {
    const EnhancementConfig& config = *Data().GetEnhancementConfig();
    // The cap never falls below the default slots, even if MaxSlots is configured lower. With 3
    // default slots and two unlocked extras, a MaxSlots of 5 gives 5, 4 gives 4 and 2 gives 3.
    return std::min(config.DefaultSlots + CountUpTo(config.CharacterQualitiesToUnlockExtraSlots, quality),
                    std::max(config.DefaultSlots, config.MaxSlots));
}

int GetAvailableEnhancementSlots(const PlayerCharacterModel& character) {
    return GetAvailableEnhancementSlots(character.Quality);
}

int GetLockableEnhancementSlots(const PlayerCharacterModel& character) {
    return GetAvailableEnhancementSlots(character) - Data().GetEnhancementConfig()->MaxLockSlotsOffset;
}

// Compares total XP with the cumulative XP of the required level, so no level has to be worked
// out. Reaching the amount exactly is enough, and a missing XP record means not enhanceable.
bool IsEnhanceable(const PlayerCharacterModel& character) {
    const int level = Data().GetEnhancementConfig()->CharacterEnhanceableLevel;
    const auto required = Data().TryGetCharacterXPDataByLevel(level);
    if (!required)
        LOG.Error("IsEnhanceable: XP data for level {} could not be found", level);
    return required && character.XP >= required->CumulativeXPRequired;
}

// Needs an enhanceable character, a preset at this index that is already enhanced, and enough of
// the required material in the player's inventory. Owning exactly the required amount passes.
bool IsEnhanceSelectionable(const PlayerCharacterModel& character, int presetIndex) {
    const auto preset = character.TryGetEnhancementPreset(presetIndex);
    if (!IsEnhanceable(character) || !preset || !preset->IsEnhanced())
        return false;
    const EnhancementSelectionConfig& config = *Data().GetEnhancementSelectionConfig();
    return Require<UserDataManager>().UserData().GetPlayerInventory().GetOwnedAmount(config.RequireMaterialItemId) >=
           config.RequireMaterialItemAmount;
}

Shared<PlayerCharacterModel> GetPlayerCharacterModel(std::string_view characterId) {
    if (characterId.empty()) {
        LOG.Error("GetPlayerCharacterModel: characterId is null or empty.");
        return nullptr;
    }
    // The manager is fetched in a way that allows for its absence, and both checks come before
    // UserData is touched. Keep that order, since this can be called before a player is loaded.
    const auto user = SharedContext::Get<UserDataManager>();
    if (!user || !user->VerifyGameUser() || !user->VerifyPlayerData()) {
        LOG.Error("GetPlayerCharacterModel: There's no current player data.");
        return nullptr;
    }
    // A null result here is not logged; callers report it themselves where it matters.
    return user->UserData().GetPlayerCharacter().TryGetUnlockedCharacter(characterId);
}

// Both the character record and its asset record are needed; if either is missing there is no icon
// data, and nothing is logged.
std::optional<CharacterIconAssetData> TryGetCharacterIconAssetData(std::string_view characterId) {
    const auto character = Data().TryGetCharacterData(characterId);
    const auto assets = Data().TryGetCharacterAssetData(characterId);
    if (!character || !assets)
        return std::nullopt;
    CharacterIconAssetData icon;
    icon.NameLocalizationKey = assets->LocalizedNameKey;
    icon.IconAtlasName = assets->CharacterIconAtlas;
    icon.IconSpriteName = assets->CharacterIconName;
    icon.CombineIconAtlasName = assets->CombineCharacterIconAtlas;
    icon.CombineIconSpriteName = assets->CombineCharacterIconName;
    icon.RarityBackgroundAtlasName = UISpriteAtlasEnum(UISpriteAtlasEnum::CharacterRarityBGAtlas)->AtlasName;
    icon.RarityFrameAtlasName = UISpriteAtlasEnum(UISpriteAtlasEnum::CharacterRarityAtlas)->AtlasName;
    // Without a rarity, the sprite names and the colour stay at their defaults while the atlas
    // names above are already set. A rarity without a high star colour gets a default Color, not
    // the white used by GetDisplayQualityVFXInfo.
    if (const CharacterRarityEnum rarity = character->CharacterRarity) {
        icon.RarityBackgroundSpriteName = rarity->BackgroundIconName;
        icon.RarityFrameSpriteName = rarity->CharacterFrameIconName;
        icon.RarityStarSpriteName = rarity->StarIconName;
        icon.BackgroundVFXColor = rarity->TryGetHighStarQualityVFXColor().value_or(Color());
    }
    return icon;
}

int GetTotalSquadCharacterLevel(const Rows<PlayerCharacterModel>& characters) {
    return Total(characters, &PlayerCharacterModel::GetCharacterLevel,
                 "TryGetTotalSquadCharacterLevel: Character is null");
}

int GetTotalSquadSkillLevel(const Rows<PlayerCharacterModel>& characters) {
    return Total(characters, &PlayerCharacterModel::GetSkillsLevel,
                 "TryGetTotalSquadSkillLevel: Character model is null");
}

float GetTotalSquadEnhancementValue(const Rows<PlayerCharacterModel>& characters) {
    return Total(characters, &PlayerCharacterModel::GetEnhancementValues,
                 "TryGetTotalSquadEnhancementValue: Character model is null");
}

// The bond is the one the current player has recorded for this character id; the rental itself
// supplies no bond.
Shared<BondRow> GetRentalCharacterBondProgression(const std::string& characterId) {
    return Require<UserDataManager>().UserData().GetPlayerCharacter().GetBondProgression(characterId);
}

Shared<CharacterStatInfo> TryGetRentalCharacterStatInfo(const RentalCharacterModel* rental) {
    if (!rental)
        return nullptr;
    const auto character = Data().TryGetCharacterData(rental->Id);
    if (!character) {
        LOG.Error("TryGetRentalCharacterStatInfo: Fail to find character data.This is rental character with id <{}>.",
                  rental->Id);
        return nullptr;
    }
    OverrideStatConfig config = RentalConfig(*rental, character);
    // These stats describe the rental on its own. Bond and squad element bonuses both depend on a
    // squad, and none is passed below, so both sources are switched off before the calculation
    // reads the configuration.
    config.IsBondStatCalculationDisable = true;
    config.IsSquadElementStatCalculationDisable = true;
    auto stats = Require<CharacterManager>().TryGetPlayerCharacterStatInfo(rental->Id, nullptr, config);
    if (!stats)
        LOG.Error("TryGetRentalCharacterStatInfo: Fail to get character stat info of rental character. This is rental "
                  "character with id <{}>.",
                  rental->Id);
    return stats;
}

// Hands out the same configuration as the stat calculation above but leaves the bond and squad
// element switches at their defaults. A null rental gives no value without a log, while a missing
// character record is logged.
std::optional<OverrideStatConfig> TryGetRentalCharacterOverrideStatConfig(const RentalCharacterModel* rental) {
    if (!rental)
        return std::nullopt;
    if (const auto character = Data().TryGetCharacterData(rental->Id))
        return RentalConfig(*rental, character);
    LOG.Error("TryGetRentalCharacterOverrideStatConfig: Fail to get character data with Id <{}>.", rental->Id);
    return std::nullopt;
}

Ref<BaseCharacterController> TryGetWeakestLevelCharacter(const std::vector<Ref<BaseCharacterController>>& characters) {
    // Passing __func__ makes the shared helper's log lines name this function instead of the
    // helper.
    return Weakest(characters, &PlayerCharacterModel::GetCharacterLevel, __func__);
}

Ref<BaseCharacterController>
TryGetWeakestSkillLevelCharacter(const std::vector<Ref<BaseCharacterController>>& characters) {
    return Weakest(characters, &PlayerCharacterModel::GetSkillsLevel, __func__);
}

Ref<BaseCharacterController>
TryGetWeakestEnhancementValueCharacter(const std::vector<Ref<BaseCharacterController>>& characters) {
    return Weakest(characters, &PlayerCharacterModel::GetEnhancementValues, __func__);
}

} // namespace CharacterHelper

} // namespace pellinor
