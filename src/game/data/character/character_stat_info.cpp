/*
 * Copies a character's finished stats into maps, writes them as debug text, and builds the config
 * that replaces a player's progression. Nothing here calculates a stat: the getters return the
 * fields as they stand, so they are of use only after the stats were filled in.
 */
#include "game/data/character/character_stat_info.h"

#include "engine/core/format.h"

namespace pellinor {

// Changes the level in this copy of the skill table only. The combat stats beside it are not
// worked out again.
void CharacterStatInfo::UpdateSkillProgression(CharacterSkillTypeEnum skillType, int level) {
    SkillsProgression.at(skillType).Level = level;
}

Map<CharacterStatTypeEnum, float> CharacterStatInfo::GetMainStats() const {
    using Stat = CharacterStatTypeEnum;
    return {{Stat::Health, Health}, {Stat::Attack, Attack}, {Stat::Defense, Defense}, {Stat::Restoration, Restoration}};
}

Map<CharacterStatTypeEnum, float> CharacterStatInfo::GetMoreStats() const {
    using Stat = CharacterStatTypeEnum;
    return {{Stat::Accuracy, Accuracy},       {Stat::Evasion, Evasion},
            {Stat::AttackSpeed, AttackSpeed}, {Stat::AnimaRechargeRate, AnimaRechargeRate},
            {Stat::AssistRate, AssistRate},   {Stat::CritRate, CritRate},
            {Stat::CritDamage, CritDamage}};
}

std::string CharacterStatInfo::GetDebugCharacterInfo() const {
    // The labels are fixed text and differ from some field names, as with "CriticalStrikeRate" for
    // CritRate. A new field shows up here only when a line is added.
    const std::pair<std::string_view, FormatArg> lines[] = {
        {"Character ID", CharacterID},
        {"Level", Level},
        {"Quality", Quality},
        {"Health", Health},
        {"Attack", Attack},
        {"Defense", Defense},
        {"Accuracy", Accuracy},
        {"Evasion", Evasion},
        {"AttackSpeed", AttackSpeed},
        {"AnimaSkillRechargeRate", AnimaRechargeRate},
        {"CriticalStrikeRate", CritRate},
        {"CriticalStrikeDamage", CritDamage},
        {"AssistRate", AssistRate},
        {"Restoration", Restoration},
        {"CrowdControlResistance", CrowdControlResist},
    };
    std::string text = "-------Character Info---------";
    // Each line brings its own line break in front, so the text ends without one.
    for (const auto& [label, value] : lines)
        text += fmt::format("\n {} : {}", label, value.Write());
    return text;
}

// Setting IsOverrideProgression is what makes the calculators read these values; filling the
// fields of a default config by hand would leave them ignored. The switches that turn off single
// kinds of bonus keep their default of false and can be set afterwards.
OverrideStatConfig::OverrideStatConfig(int xp, int quality, int limitBreak, AnimaGearPaths animaGearPathsProgression,
                                       SkillTable skillsProgression, EnhancementPresetTable enhancementPresets,
                                       int enhancementPresetIndex, Shared<BondRow> bondsProgression,
                                       Shared<pellinor::BaseCharacterData> baseCharacterData)
    : IsOverrideProgression(true), XP(xp), Quality(quality), LimitBreak(limitBreak),
      AnimaGearPathsProgression(std::move(animaGearPathsProgression)), SkillsProgression(std::move(skillsProgression)),
      EnhancementPresets(std::move(enhancementPresets)), EnhancementPresetIndex(enhancementPresetIndex),
      BondsProgression(std::move(bondsProgression)), BaseCharacterData(std::move(baseCharacterData)) {}

} // namespace pellinor
