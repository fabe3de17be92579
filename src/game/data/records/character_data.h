/*
 * Declares the records that describe a character: combat stats, art and sounds, profile page,
 * fixed progressions and squad bonuses. Stats and assets are separate families, each with a shared
 * base that the playable and enemy records extend, and they are linked by string ids. A record is
 * filled through Describe and then read directly or through small getters that derive a value from
 * its members. Describe is not virtual, so it has to be called on the concrete type; through a
 * base reference only the base's members would be bound.
 */
#pragma once

#include "game/backend/enums/stat_enums.h"
#include "game/data/enums/combat_character_enums.h"
#include "game/data/enums/status_effect_enums.h"
#include "game/data/records/skill_asset_data.h"

namespace pellinor {

// A forward declaration is enough because this header only uses references to the class; code that
// calls its methods needs the full definition.
class BonusStatInfo;

/// The stats of a playable character, an enemy or a summon at level 1. A growth is in percent of its base, per level.
struct BaseCharacterData {
    static constexpr std::string_view DEFAULT_BARRIER_ASSET_PATH = "Shield_Barrier_Prefab";

    // Virtual so that a derived record can be destroyed through a pointer to this base.
    virtual ~BaseCharacterData() = default;
    void Describe(Fields& fields);
    /// Adds the growth of the four main stats to `info`.
    BonusStatInfo& GetBonusMainStatInfoAtLevel(BonusStatInfo& info, int level) const;
    // Gives 0 for an attribute other than offensive, defensive or utility.
    int GetGearType(EquipmentAttributeEnum attribute) const;
    // Builds a new vector on each call, always with three entries in the order of the members.
    // Repeated stats are not removed.
    std::vector<CharacterStatTypeEnum> GetHighlightedStats() const {
        return {highlightStat1, highlightStat2, highlightStat3};
    }

    std::string ID;
    CharacterRarityEnum CharacterRarity;
    CharacterTypeEnum CharacterType;
    std::vector<ElementTypeEnum> ElementTypes;
    CharacterRoleEnum Role;
    CharacterSizeEnum Size = CharacterSizeEnum::NONE;
    BarrierSizeEnum BarrierSize = BarrierSizeEnum::NONE;
    // The conversion is spelled out because std::string does not convert implicitly from a
    // string_view. The default is the initial value, in place until something is assigned.
    std::string BarrierAssetPath = std::string(DEFAULT_BARRIER_ASSET_PATH);
    std::string DeployVFXPath;
    float BaseAttackRange = 0;
    float ProjectileSpeed = 0;
    std::string FirstBasicAttackId;
    std::string SecondBasicAttackId;
    std::vector<std::string> BasicAttackPattern;
    float BaseMoveSpeed = 0;
    float BaseHP = 0;
    // Percent of BaseHP gained per level after the first, without compounding: a BaseHP of 1000
    // and a value of 5 add 50 at every level. The ATK, DEF and RST pairs below work the same way.
    float BaseHPLevel = 0;
    float BaseATK = 0;
    float BaseATKLevel = 0;
    float BaseDEF = 0;
    float BaseDEFLevel = 0;
    float BaseRST = 0;
    float BaseRSTLevel = 0;
    float BaseAccuracy = 0;
    float BaseEvasion = 0;
    // The only number in this record that does not start at 0.
    float BaseATKSpeed = 100;
    float BaseAttackDelay = 0;
    float BaseAnimaRecharge = 0;
    float BaseCriticalRate = 0;
    float BaseCriticalDamage = 0;
    float BaseCriticalResistance = 0;
    float BaseAssistRate = 0;
    float BaseCrowdControlResistance = 0;
    std::vector<std::string> CombatSkillIds;
    std::vector<std::string> CombatSkillExIds;
    // Read these three through GetGearType when the slot is known only at run time.
    int EquipmentOffensiveType = 0;
    int EquipmentDefensiveType = 0;
    int EquipmentUtilityType = 0;
    // A character starts inactive until its data says otherwise.
    bool IsActive = false;
    CharacterStatTypeEnum highlightStat1;
    CharacterStatTypeEnum highlightStat2;
    CharacterStatTypeEnum highlightStat3;
    std::vector<CrowdControlTypeEnum> ImmuneCCTypes;
};

struct PlayableCharacterData : BaseCharacterData {
    void Describe(Fields& fields);

    std::string AtlasCooldownPortraitName;
    std::string CooldownPortraitName;
    std::string AtlasReadyPortraitName;
    std::string ReadyPortraitName;
    std::string AtlasCrossSkillPortraitName;
    std::string CrossSkillPortraitName;
    int PositionPriority = 0;
    std::string BondID; // the key of every bond table; several characters may share one
};

// Adds no members, so the inherited Describe covers it fully. Being its own type still lets
// overloads and templates tell enemies from playable characters.
struct EnemyCharacterData : BaseCharacterData {};

/// The models, art and sounds of a character.
struct BaseCharacterAssetData {
    virtual ~BaseCharacterAssetData() = default;
    void Describe(Fields& fields);

    std::string ID;
    std::string AssetName;
    std::string AnimatorLayer;
    std::string CutsceneCharacterModelPath;
    std::string SkillCutinPanelAssetName;
    std::string LocalizedNameKey;
    std::string CharacterIconAtlas;
    std::string CharacterIconName;
    std::string CombineCharacterIconAtlas;
    std::string CombineCharacterIconName;
    std::string DeadSFXId;
};

/// Also shows the character's basic attack.
struct PlayableCharacterAssetData : BaseCharacterAssetData, ISkillAssetData {
    void Describe(Fields& fields);
    // The skill type is fixed, since the only skill this record stands for is the basic attack.
    // The other three getters return references to members, so a result must not outlive the
    // record.
    CharacterSkillTypeEnum GetSkillType() const override { return CharacterSkillTypeEnum::BasicAttack; }
    const std::string& GetSkillIconName() const override { return BasicAttackIconName; }
    const std::string& GetLocalizationNameKey() const override { return BasicAttackNameLocalizationKey; }
    const std::string& GetLocalizationDescKey() const override { return BasicAttackDescLocalizationKey; }

    std::string ExplorationCharacterModelPath;
    std::string ShowcaseCharacterModelPath;
    std::string SkillIconAtlas;
    std::string FullBodyCharacterAtlas;
    std::string FullBodyCharacterImageName;
    std::string FullBodyBGAtlas;
    std::string FullBodyBGImageName;
    std::string FullBodySplashAsset;
    std::string LobbyBGAtlas;
    std::string LobbyBGImageName;
    std::string ProfileShowcaseId;
    std::string ShowcaseAnimaGearModelPath;
    std::string BasicAttackIconName;
    std::string BasicAttackNameLocalizationKey;
    std::string BasicAttackDescLocalizationKey;
    std::string VictoryVOId;
    std::string LootBoxMainBannerAssetName;
    std::string SkillCutinAtlasName;
    std::string SkillCutinSpriteName;
};

// Does not implement ISkillAssetData, so unlike the playable record it cannot be passed where a
// skill's assets are expected.
struct EnemyCharacterAssetData : BaseCharacterAssetData {
    void Describe(Fields& fields);

    std::string CameraAnimatorAssetName;
    std::string CutsceneOpeningPath;
    std::string CutsceneOpeningSFXId;
    std::string CutsceneDefeatSFXId;
    std::string CutsceneOpeningBGMId;
    std::string CutsceneDefeatBGMId;
    std::string CharacterCardImageAtlasName;
    std::string CharacterCardImageSpriteName;
};

/// A character's biography page.
struct PlayableCharacterProfileData {
    void Describe(Fields& fields);

    std::string ID;
    std::string LocalizaitonGroupName;
    std::string LocalizaitonFullName;
    std::string StudentNumber;
    int BirthDate = 0; // the day of the month
    std::string LocalizationBirthMonth;
    // Kept as text, so it can be shown but not compared as a number.
    std::string Height;
    std::string LocalizaitonOriginName;
    std::string LocalizaitonAnimaGearName;
    std::string LocalizaitonHobbyName;
    std::string LocalizaitonCharacterDetail;
    std::string BackgroundIconAtlas;
    std::string BackgroundIconName;
    std::string ProfileBackgroundIconAtlas;
    std::string ProfileBackgroundIconName;
    std::string CharacterIconAtlas;
    std::string CharacterIconName;
    std::string CharacterBackgroundIconAtlas;
    std::string CharacterBackgroundIconName;
    std::string SignatureIconAtlas;
    std::string SignatureIconName;
};

/// A playable character with a fixed progression, for story squads, bots and enemy waves.
struct CustomPlayableCharacterData {
    void Describe(Fields& fields);

    std::string ID;
    // The base character is named by id, not inherited, so its stats have to be looked up
    // separately. The levels below all start at 0.
    std::string CharacterID;
    int Level = 0;
    int Quality = 0;
    int LimitBreak = 0;
    int BasicAttackLevel = 0;
    int FlashSkillLevel = 0;
    int CrossSkillLevel = 0;
    int MachinaSkillLevel = 0;
    int PassiveSkillLevel = 0;
    int CombatSkillLevel = 0;
    int EquipmentOffensiveLevel = 0;
    int EquipmentOffensiveTier = 0;
    int EquipmentDefensiveLevel = 0;
    int EquipmentDefensiveTier = 0;
    int EquipmentUtilityLevel = 0;
    int EquipmentUtilityTier = 0;
};

/// Two squad slots that form a pair, counted from 1.
struct CharacterIndexPairingData {
    void Describe(Fields& fields);

    // As slots count from 1, index 1 with pair index 2 joins the first two slots. Subtract 1
    // before indexing a C++ array; the initial 0 names no slot.
    int Index = 0;
    int PairIndex = 0;
};

/// What a whole squad gains from holding a number of distinct elements.
struct SquadBonusElementData {
    void Describe(Fields& fields);

    // A count of elements, not a list of them.
    int Elements = 0;
    std::vector<BonusStatTypeEnum> BonusTypes;
    std::vector<float> BonusValues;
    std::string LocalizationDesc;
};

/// A named set of elements.
struct ElementPairingInfo {
    void Describe(Fields& fields);

    std::string Id;
    // A vector keeps order and repeats, so compare two sets in a way that does not depend on
    // position.
    std::vector<ElementTypeEnum> Elements;
};

} // namespace pellinor
