/*
 * Names the serialized fields of the presentation settings and finds the status effect placement
 * that fits a character's size. CharacterGameplayConfigs holds the StatusEffectVFXConfigs asset,
 * whose list is searched by size.
 */
#include "game/combat/presentation/effects/character_gameplay_configs.h"

#include "game/foundation/logging.h"

namespace pellinor {

REGISTER_ASSET(StatusEffectVFXConfigs);
REGISTER_ASSET(CharacterGameplayConfigs);

void CharacterSizeVFXConfig::Describe(Fields& fields) {
    fields("characterSize", CharacterSize);
    fields("targetHeadLocalPosOffset", TargetHeadLocalPosOffset);
    fields("targetHeadLocalScale", TargetHeadLocalScale);
    fields("targetBodyLocalPosOffset", TargetBodyLocalPosOffset);
    fields("targetBodyLocalScale", TargetBodyLocalScale);
    fields("targetFeetLocalPosOffset", TargetFeetLocalPosOffset);
    fields("targetFeetLocalScale", TargetFeetLocalScale);
}

void StatusEffectVFXConfigs::Describe(Fields& fields) {
    fields("characterSizeVFXConfigs", characterSizeVFXConfigs);
}

// The answer points into the asset's own list, so it is good only while the asset lives and the
// list is unchanged. A size without an entry gives null, which callers have to handle.
const CharacterSizeVFXConfig*
StatusEffectVFXConfigs::TryGetCharacterSizeStatusEffectVFXConfig(CharacterSizeEnum characterSize) const {
    // Of two entries for one size, the later holds.
    for (auto config = characterSizeVFXConfigs.rbegin(); config != characterSizeVFXConfigs.rend(); ++config) {
        if (config->CharacterSize == characterSize)
            return &*config;
    }
    Logger().Error("CharacterSizeStatusEffectConfig for character size:{} could not be found", characterSize);
    return nullptr;
}

void CharacterGameplayConfigs::Describe(Fields& fields) {
    fields("postCombatStartFadingOffset", postCombatStartFadingOffset);
    fields("statusEffectVFXConfigs", statusEffectVFXConfigs);
}

} // namespace pellinor
