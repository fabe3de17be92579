/*
 * Defines the fixed vocabulary for characters: rarities, kinds of skill, upgrades, bonds and
 * enhancement tiers. Most of these enums carry a table of columns, so display names, colours and
 * sort orders are read from the member itself and need no separate lookup. Colours are kept as
 * text and parsed on request into an optional value. Rows are filled by position, so a column that
 * is added or moved has to be matched in each row of its enum.
 */
#pragma once

#include "game/foundation/prelude.h"

#include <array>

namespace pellinor {

// clang-format off
/// The three paths of a character's anima gear.
enum class EquipmentAttributeEnum { None = -1, Offensive, Defensive, Utility };

struct CharacterRarityColumns {
    [[nodiscard]] std::optional<Color> TryGetHistoryNameColor() const { return Color::TryParseHtml(historyNameColorHex); }
    [[nodiscard]] std::optional<Color> TryGetHistoryBGColor() const;
    [[nodiscard]] std::optional<Color> TryGetHighStarQualityVFXColor() const { return Color::TryParseHtml(highStarVFXColorHex); }

    std::string_view StarIconName;
    std::string_view CharacterFrameIconName;
    std::string_view IconName;
    std::string_view BackgroundIconName;
    int TextIconIndex;
    int TierValue;
    // Each row holds its tier value plus three here: 3 and 6, 4 and 7, 5 and 8.
    int HighTierValue;
    std::string_view historyNameColorHex;
    std::string_view historyBGColorHex;
    // The background's hex text has six digits and holds no opacity, so it stands here: 1.0 for
    // Rare, 0.149 for Epic and 0.349 for Legend.
    float historyBGColorAlpha;
    std::string_view highStarVFXColorHex;
    // The rows leave this out, so it takes the tier value: 3, 4 and 5. It has to stay below
    // TierValue, because members are initialized in the order of their declaration.
    int SortOrder = TierValue;
};
STRING_ENUM_WITH(CharacterRarityEnum, CharacterRarityColumns,
    (Rare, "Rare", "RarityStar-Tier_3", "Character_Frame_Tier3", "Character_Rarity_Icon_Tier3", "CharacterSlotBG-Tier_1",
        13, 3, 6, "#000000", "#FFFFFF", 1.0f, "#A2D5FF"),
    (Epic, "Epic", "RarityStar-Tier_4", "Character_Frame_Tier4", "Character_Rarity_Icon_Tier4", "CharacterSlotBG-Tier_2",
        14, 4, 7, "#C854FF", "#C854FF", 0.149f, "#FFAAF0"),
    (Legend, "Legend", "RarityStar-Tier_5", "Character_Frame_Tier5", "Character_Rarity_Icon_Tier5", "CharacterSlotBG-Tier_3",
        15, 5, 8, "#AB7A42", "#FDD56C", 0.349f, "#EEE8A1"));

/// The kinds of skill that carry a damage multiplier of their own; an action may count as several.
enum class MultiplierSkillTypeEnum { None = 0, BasicAttack = 1, CombatSkill = 2, FlashSkill = 4, CrossSkill = 8, PassiveSkill = 16 };

// The members are single bits, so they combine without loss: BasicAttack | CombatSkill is 1 | 2 =
// 3. A new member needs a power of two that is still free.
constexpr MultiplierSkillTypeEnum operator|(MultiplierSkillTypeEnum a, MultiplierSkillTypeEnum b) {
    return static_cast<MultiplierSkillTypeEnum>(static_cast<int>(a) | static_cast<int>(b));
}
// True when adding the flag changes nothing. For flags of 3, CombatSkill gives 3 | 2 = 3 and is
// present, while FlashSkill gives 3 | 4 = 7 and is not. A combined flag needs all its bits, and
// None is contained in any value.
constexpr bool HasFlag(MultiplierSkillTypeEnum flags, MultiplierSkillTypeEnum flag) {
    return (flags | flag) == flags;
}

struct CharacterSkillTypeColumns {
    std::string_view LocalizationKey;
    // Combat and CombatWithCutscene share one multiplier. None marks kinds without one, such as
    // Machina and Ultimate.
    MultiplierSkillTypeEnum MultiplierSkillType;
    int PostCutsceneVFXPriority;
};
STRING_ENUM_WITH(CharacterSkillTypeEnum, CharacterSkillTypeColumns,
    (BasicAttack, "basic_attack", "cadet/skill-type-basic-attack", MultiplierSkillTypeEnum::BasicAttack, 1),
    (Flash, "flash", "cadet/skill-type-flash", MultiplierSkillTypeEnum::FlashSkill, 3),
    (Cross, "cross", "cadet/skill-type-cross", MultiplierSkillTypeEnum::CrossSkill, 2),
    (Passive, "passive", "cadet/skill-type-passive", MultiplierSkillTypeEnum::PassiveSkill, 1),
    (Machina, "machina", "cadet/skill-type-machina", MultiplierSkillTypeEnum::None, 3),
    (Combat, "combat", "cadet/skill-type-combat", MultiplierSkillTypeEnum::CombatSkill, 3),
    (CombatWithCutscene, "combatWithCutscene", "", MultiplierSkillTypeEnum::CombatSkill, 3),
    (Ultimate, "ultimate", "", MultiplierSkillTypeEnum::None, 3),
    (Barrier, "barrier", "", MultiplierSkillTypeEnum::None, 2),
    (Phase, "phase", "", MultiplierSkillTypeEnum::None, 3));

// Includes Passive, although TryParseUpgradeType has no upgrade for it, so code that walks this
// list and asks for the upgrade must handle an empty value.
inline constexpr std::array PlayerCharacterLevelUpgradableSkillTypes = {
    CharacterSkillTypeEnum::BasicAttack, CharacterSkillTypeEnum::Flash, CharacterSkillTypeEnum::Cross,
    CharacterSkillTypeEnum::Machina, CharacterSkillTypeEnum::Combat, CharacterSkillTypeEnum::Passive};

STRING_ENUM(CharacterSkillQualityEnum, (Basic, "basic"), (Ex, "ex"));

/// The kinds of upgrade whose requirements the game data lists.
STRING_ENUM(CharacterUpgradeTypeEnum,
    (BasicAttack, "basic_attack"), (Flash, "flash"), (Cross, "cross"), (Machina, "machina"), (Combat, "combat"),
    (Gear, "gear"), (Enhancement, "enhancement"), (LimitBreak, "limit_break"));

/// The upgrade of a kind of skill; empty for the passive skill and for the enemies' kinds.
[[nodiscard]] CharacterUpgradeTypeEnum TryParseUpgradeType(CharacterSkillTypeEnum skillType);

struct BondTypeColumns {
    [[nodiscard]] std::optional<Color> TryGetIconColor() const { return Color::TryParseHtml(IconColorHex); }
    [[nodiscard]] std::optional<Color> TryGetXPColor() const { return Color::TryParseHtml(XPColorHex); }

    // Has eight digits, the last two being the opacity: 80 is 128 of 255, about half, and BF is
    // 191, about three quarters. The XP colour is the same one without them.
    std::string_view IconColorHex;
    std::string_view XPColorHex;
    // Rival sorts before Friend, the reverse of their declaration.
    int SortOrder;
};
STRING_ENUM_WITH(BondTypeEnum, BondTypeColumns,
    (Friend, "Friend", "#00FF8880", "#00FF88", 1), (Rival, "Rival", "#FF5635BF", "#FF5635", 0));

struct EnhancementTierColumns {
    std::string_view ValueTextGradient;
    // Compare this and not the position in the enum, which starts with the best: S comes first
    // with 50 and D last with 10.
    int TierValue; // higher is better
};
/// How good an enhancement roll is.
STRING_ENUM_WITH(EnhancementTierEnum, EnhancementTierColumns,
    (S, "s", "GradientText_RarityTier_5_Vertical", 50),
    (A, "a", "GradientText_RarityTier_4_Vertical", 40),
    (B, "b", "GradientText_RarityTier_3_Vertical", 30),
    (C, "c", "GradientText_RarityTier_2_Vertical", 20),
    (D, "d", "GradientText_RarityTier_1_Vertical", 10));
// clang-format on

} // namespace pellinor
