/*
 * Defines the vocabulary for who fights in a battle: element, role, kind and size of a character,
 * and the size of its barrier. The enums with a Columns struct attach a row of constants to each
 * value, such as sort orders, asset names, localization keys or a scale, so that code can read
 * them from the value instead of switching over it. Row entries are matched to the struct's fields
 * by position, after the value's name and text.
 */
#pragma once

#include "game/backend/enums/character_enums.h"
#include "game/data/enums/color_style_enum.h"

namespace pellinor {

// clang-format off
/// The two sides of a battle.
enum class GameplayFactionEnum { Player, Enemy };

// Fields from IconName on have defaults, which lets the NONE row stop after its effect name. A new
// field without a default has to go before them and be filled in both NONE and the ELEMENT macro.
struct ElementTypeColumns {
    int SortOrder;
    ColorStyleEnum ColorStyle;
    std::string_view PostCutsceneDamageTargetVFXAssetName;
    std::string_view IconName = {};
    std::string_view BgName = {};
    std::string_view LocalizationNameKey = {};
    std::string_view GradientDiamondBG = {};
    std::string_view GameplayDiaBgAssetName = {};
    std::string_view ElementBarrierAssetName = {};
    std::string_view SkipCutsceneVFXAssetName = {};
};

// Builds one row from an identifier, its lower-case text and a sort order, in the field order of
// ElementTypeColumns. ELEMENT(Fang, "fang", 2) yields the text "Fang", ColorElementFang,
// "elemental_fang_icon", "cadet/element/fang" and "FangSkillGaugeIndicator". Renaming an element
// therefore renames the assets and colour it refers to.
#define ELEMENT(Name, name, sortOrder)                                                                 \
    (Name, #Name, sortOrder, ColorStyleEnum::ColorElement##Name, "PostCutscene_SkillTarget_Damage_" #Name, \
     "elemental_" name "_icon", "elemental_" name "_bg", "cadet/element/" name,                        \
     "Elemental_" #Name "-Gradient_DiamondBG", #Name "SkillGaugeIndicator", "Vfx_Barrier_Element_" #Name,  \
     "Vfx_Skip_Cutscene_Element_" #Name)
/// The element of characters, attacks, barriers and damage over time.
STRING_ENUM_WITH(ElementTypeEnum, ElementTypeColumns,
    (NONE, "None", 0, ColorStyleEnum::ColorElementNone, "PostCutscene_SkillTarget_Damage_Blood"),
    ELEMENT(Blood, "blood", 1), ELEMENT(Fang, "fang", 2), ELEMENT(Shadow, "shadow", 3),
    ELEMENT(Sin, "sin", 4), ELEMENT(Spirit, "spirit", 5), ELEMENT(Void, "void", 6));
#undef ELEMENT

struct CharacterRoleColumns {
    int SortOrder;
    std::string_view LocalizationNameKey;
    std::string_view LocalizationDescriptionKey;
    std::string_view IconName;
    std::string_view ThumbnailName;
};
STRING_ENUM_WITH(CharacterRoleEnum, CharacterRoleColumns,
    (None, "None", 0, "", "", "", ""),
    (Enforcer, "Enforcer", 1, "cadet/role/enforcer", "cadet/role/enforcer-description", "Role_Enforcer_Icon", "Enforcer"),
    (Operative, "Operative", 2, "cadet/role/operative", "cadet/role/operative-description", "Role_Operative_Icon", "Operative"),
    (Guardian, "Guardian", 3, "cadet/role/guardian", "cadet/role/guardian-description", "Role_Guardian_Icon", "Guardian"),
    (Ranger, "Ranger", 4, "cadet/role/ranger", "cadet/role/ranger-description", "Role_Ranger_Icon", "Ranger"),
    (Artillery, "Artillery", 5, "cadet/role/artillery", "cadet/role/artillery-description", "Role_Artillery_Icon", "Artillery"),
    (Support, "Support", 6, "cadet/role/support", "cadet/role/support-description", "Role_Support_Icon", "Support"));

// These five tests split the roles without overlap: each role except None satisfies exactly one,
// and None satisfies none. A new role would answer false to all five until it is added to one.
constexpr bool IsPureAttacker(CharacterRoleEnum role) { return role == CharacterRoleEnum::Ranger || role == CharacterRoleEnum::Artillery; }
constexpr bool IsSubAttacker(CharacterRoleEnum role) { return role == CharacterRoleEnum::Operative; }
constexpr bool IsPureDefender(CharacterRoleEnum role) { return role == CharacterRoleEnum::Guardian; }
constexpr bool IsSubDefender(CharacterRoleEnum role) { return role == CharacterRoleEnum::Enforcer; }
constexpr bool IsPureSupport(CharacterRoleEnum role) { return role == CharacterRoleEnum::Support; }

struct CharacterTypeColumns {
    static constexpr std::string_view CharacterCardAtlasName = "BlitzUI_Atlas";
    static constexpr std::string_view CharacterTypeIconAtlasName = "EnemyIcons_Atlas";

    int SortOrder;
    // Separate from SortOrder and not unique: MiniBoss, PlayableCharacter and NPC share 20,
    // although their sort orders are 10, 20 and 50.
    int CutsceneTargetOrder;
    std::string_view NameLocalizationKey;
    std::string_view CharacterTypeIconSpriteName;
    std::string_view CharacterCardTagSpriteName;
    std::string_view CharacterCardRarityFrameSpriteName;
};
STRING_ENUM_WITH(CharacterTypeEnum, CharacterTypeColumns,
    (Boss, "boss", 0, 10, "character/type/boss", "BossEnemyIcon", "TagBossEnemy", "Blitz-Enemy_InfoCard-Boss"),
    (MiniBoss, "mini_boss", 10, 20, "character/type/mini_boss", "MiniBossEnemyIcon", "TagEliteEnemy", "Blitz-Enemy_InfoCard-Elite"),
    (PlayableCharacter, "playable", 20, 20, "", "", "", ""),
    (EliteEnemy, "elite_enemy", 30, 30, "character/type/elite-enemy", "EliteEnemyIcon", "TagEliteEnemy", "Blitz-Enemy_InfoCard-Elite"),
    (Enemy, "enemy", 40, 40, "", "", "", "Blitz-Enemy_InfoCard-Normal"),
    (NPC, "npc", 50, 20, "", "", "", ""));

STRING_ENUM(CharacterSizeEnum,
    (NONE), (ExtraSmall, "XS"), (Small, "S"), (Medium, "M"), (Large, "L"), (ExtraLarge, "XL"), (LargePlus, "L+"),
    (Vesper), (VesperPlus, "Vesper+"), (WorldBoss));

// The scale does not follow the order of the values: Vesper comes after LargePlus but has 0.95,
// the same as Small. Compare the scale, not the position. CharacterSizeEnum also has WorldBoss,
// which has no counterpart here.
struct BarrierSizeColumns {
    float BarrierLocalScale; // the same on all three axes
};
STRING_ENUM_WITH(BarrierSizeEnum, BarrierSizeColumns,
    (NONE, "NONE", 1.0f), (ExtraSmall, "XS", 0.9f), (Small, "S", 0.95f), (Medium, "M", 1.05f), (Large, "L", 1.1f),
    (ExtraLarge, "XL", 1.2f), (LargePlus, "L+", 1.3f), (Vesper, "Vesper", 0.95f), (VesperPlus, "Vesper+", 1.35f));

/// A character's situation in the story.
STRING_ENUM(CharacterStatusEnum, (None), (Away), (Deceased));
// clang-format on

} // namespace pellinor
