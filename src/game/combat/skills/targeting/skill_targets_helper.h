#pragma once

#include "game/combat/skills/skill_types.h"

namespace pellinor {

struct IAOESkillData;

struct SkillRange {
    /// In world units.
    float StoppingDistance = 0;
    bool IsAlreadyInRange = false;
};

/// The geometry of aimed skills, and the targets found in results.
class SkillTargetsHelper {
public:
    /// Each character once, in the order met.
    static CharacterList GetTargetsFromActionResults(const ActionResultMap& results, bool isExcludeUntargetable);
    /// Nothing, after a log, for a skill without a shape.
    [[nodiscard]] static std::optional<SkillRange> TryVerifySkillRange(const IAOESkillData& skillData,
                                                                       Vector3 userPosition, Vector3 targetPosition);
    /// The angle is the fan's full opening, in degrees. A character whose collider reaches into the fan is inside.
    static CharacterList GetTargetsInFanShaped(const Transform& fanTransform, const CharacterList& samples,
                                               float fanAngle);
};

} // namespace pellinor
