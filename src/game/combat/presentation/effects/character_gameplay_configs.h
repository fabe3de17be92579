#pragma once

#include "engine/scene/asset.h"
#include "game/data/enums/combat_character_enums.h"

namespace pellinor {

/// Where the effects of status effects sit on a character of one size, and how large they are.
struct CharacterSizeVFXConfig {
    void Describe(Fields& fields);

    CharacterSizeEnum CharacterSize = CharacterSizeEnum::NONE;
    Vector3 TargetHeadLocalPosOffset{0, 0, 0};
    Vector3 TargetHeadLocalScale{1, 1, 1};
    Vector3 TargetBodyLocalPosOffset{0, 0, 0};
    Vector3 TargetBodyLocalScale{1, 1, 1};
    Vector3 TargetFeetLocalPosOffset{0, 0, 0};
    Vector3 TargetFeetLocalScale{1, 1, 1};
};

class StatusEffectVFXConfigs : public Asset {
public:
    void Describe(Fields& fields) override;
    /// Logs a miss.
    [[nodiscard]] const CharacterSizeVFXConfig*
    TryGetCharacterSizeStatusEffectVFXConfig(CharacterSizeEnum characterSize) const;

private:
    std::vector<CharacterSizeVFXConfig> characterSizeVFXConfigs;
};

/// The presentation settings that battle characters share.
class CharacterGameplayConfigs : public Asset {
public:
    void Describe(Fields& fields) override;

    /// Seconds before the end of its death at which a boss starts to fade.
    float PostCombatStartFadingOffset() const { return postCombatStartFadingOffset; }
    const Shared<StatusEffectVFXConfigs>& GetStatusEffectVFXConfigs() const { return statusEffectVFXConfigs; }

private:
    float postCombatStartFadingOffset = 0;
    Shared<StatusEffectVFXConfigs> statusEffectVFXConfigs;
};

} // namespace pellinor
