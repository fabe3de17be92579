#pragma once

#include "game/backend/enums/character_enums.h"
#include "game/backend/enums/stat_enums.h"

namespace pellinor {

struct SkillModel {
    void Describe(Fields& fields);

    int Level = 0;
    bool IsLocked = false;
};

/// The progress of one anima-gear path.
struct EquipmentProgressionModel {
    void Describe(Fields& fields);

    int Tier = 0;
    int XP = 0;
};

enum class EnhancementTierModelEnum { S, A, B, C, D };

/// The bonus stat of one enhancement slot.
struct EnhancementModel {
    void Describe(Fields& fields);
    void AfterRead();

    BonusStatTypeEnum BonusStatType;
    float Value = 0;
    std::string IconAtlasName;
    std::string IconAssetName;
    /// Empty when the backend's tier has no name.
    EnhancementTierEnum TierEnum;

private:
    EnhancementTierModelEnum tier = EnhancementTierModelEnum::S;
};

struct EnhancementPresetModel {
    void Describe(Fields& fields);
    bool IsEnhanced() const { return !EnhancementsBySlotIndex.empty(); }

    Map<int, Shared<EnhancementModel>> EnhancementsBySlotIndex;
};

using SkillTable = Map<CharacterSkillTypeEnum, SkillModel>;
using EnhancementPresetTable = Map<int, Shared<EnhancementPresetModel>>;
/// Bond experience, by a character's bond id and then by its partner's.
using BondTable = Map<std::string, Map<std::string, float>>;

/// One of the player's characters.
struct CharacterModel {
    void Describe(Fields& fields);

    std::string CharacterID;
    bool IsLocked = false;
    int XP = 0;
    CharacterRarityEnum Rarity;
    int Quality = 0;
    int LimitBreak = 0;
    Map<EquipmentAttributeEnum, EquipmentProgressionModel> AnimaGearPathsProgression;
    SkillTable CharacterSkillsProgression;
    EnhancementPresetTable EnhancementPresetsByPresetIndex;
    int EnhancementPresetIndex = 0;
    int EnhancementCount = 0;
};

using CharacterModelList = std::vector<Shared<CharacterModel>>;

/// A character's progression without its owner's data, as it is lent or sent to battle.
struct BaseCharacterWithProgressionModel {
    static BaseCharacterWithProgressionModel From(const CharacterModel& character);

    void Describe(Fields& fields);

    std::string Id;
    int XP = 0;
    int Quality = 0;
    int LimitBreak = 0;
    SkillTable CharacterSkillsProgression;
    EnhancementPresetTable EnhancementPresetsLookup;
    int EnhancementPresetIndex = 0;
};

struct RentalCharacterModel : BaseCharacterWithProgressionModel {};

struct ArenaCharacterProgressionModel : BaseCharacterWithProgressionModel {};

struct BlitzSquadCharacterDataModel : BaseCharacterWithProgressionModel {};

} // namespace pellinor
