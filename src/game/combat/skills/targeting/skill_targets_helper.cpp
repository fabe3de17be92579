/*
 * Measures aimed skills in world space and gathers the characters named in action results. The
 * range check converts a skill's length to world units and compares it with a straight distance,
 * while the fan check compares angles on the ground plane and falls back on the collider's width.
 * No state is kept between calls.
 */
#include "game/combat/skills/targeting/skill_targets_helper.h"

#include "engine/physics/collider.h"
#include "game/combat/characters/base_character_controller.h"
#include "game/combat/presentation/in_game_coordinate_helper.h"
#include "game/combat/skills/skill_action_result_model.h"
#include "game/combat/skills/targeting/skill_target_group_helper.h"
#include "game/data/records/skill_data.h"
#include "game/foundation/logging.h"

#include <cmath>
#include <limits>

namespace pellinor {

namespace {

constexpr Logger LOG("{0}| ", "SkillTargetsHelper");
// std::acos and std::asin return radians, while the fan angle is in degrees.
constexpr double RADIANS_TO_DEGREES = 57.29578;
// Lower bound for the divisor in the fan check. Below it the direction has no meaning, and the
// angle is taken as 0.
constexpr double MIN_LENGTH_PRODUCT = 1e-15;

} // namespace

CharacterList SkillTargetsHelper::GetTargetsFromActionResults(const ActionResultMap& results,
                                                              bool isExcludeUntargetable) {
    CharacterList targets;
    for (const auto& [actionId, list] : results) {
        for (const auto& result : list) {
            // The first mention decides the place: targets A, B, A give A, B. Empty results and
            // results without a target are skipped.
            if (result && result->Target && !Contains(targets, result->Target))
                targets.push_back(result->Target);
        }
    }
    // Filtering after the collection tests each character once, however many results name it.
    if (isExcludeUntargetable) {
        targets = Filter(targets, [](const Ref<BaseCharacterController>& character) {
            return SkillTargetGroupHelper::IsCharacterTargetable(character);
        });
    }
    return targets;
}

std::optional<SkillRange> SkillTargetsHelper::TryVerifySkillRange(const IAOESkillData& skillData, Vector3 userPosition,
                                                                  Vector3 targetPosition) {
    const SkillTargetingTypeEnum type = skillData.GetTargetingType();
    switch (type) {
    case SkillTargetingTypeEnum::SingleTarget:
    case SkillTargetingTypeEnum::Line:
    case SkillTargetingTypeEnum::Circle:
    case SkillTargetingTypeEnum::FanShaped: {
        SkillRange range;
        range.StoppingDistance = InGameCoordinateHelper::FromGameDistance(skillData.GetSkillLength());
        // The distance includes height, and the limit itself counts as in range: with a stopping
        // distance of 5, a target 5 away is in range and one 5.1 away is not.
        range.IsAlreadyInRange = range.StoppingDistance >= glm::distance(userPosition, targetPosition);
        return range;
    }
    // No distance is measured for this type, so IsNeedToApproachTargetToTriggerSkill never asks
    // for an approach.
    case SkillTargetingTypeEnum::All: return SkillRange{std::numeric_limits<float>::max(), true};
    default:
        // An unset type ends up here too, so its value is read only after the test.
        LOG.Error("TryVerifySkillRange: Invalid skill type {}.", type ? type.Value() : std::string());
        return std::nullopt;
    }
}

CharacterList SkillTargetsHelper::GetTargetsInFanShaped(const Transform& fanTransform, const CharacterList& samples,
                                                        float fanAngle) {
    // An empty sample, such as an indicator that nobody stands in, is no fault: the fan is simply empty.
    const Vector3 apex = fanTransform.Position();
    const Vector3 forward = fanTransform.Forward();
    const double halfAngle = fanAngle * 0.5;
    CharacterList inside;
    for (const Ref<BaseCharacterController>& sample : samples) {
        if (!sample)
            continue;
        const Vector3 offset = sample->GetTransform()->Position() - apex;
        const double dx = offset.x, dz = offset.z, fx = forward.x, fz = forward.z;
        // The product of both horizontal lengths. Dividing by it means that forward need not have
        // unit length.
        const double m = std::sqrt((dx * dx + dz * dz) * (fx * fx + fz * fz));
        // Rounding can push the cosine slightly past 1, where acos gives NaN and the comparison
        // below would drop a target straight ahead; the clamp prevents that.
        const double theta =
            m < MIN_LENGTH_PRODUCT ? 0 : std::acos(std::clamp((dx * fx + dz * fz) / m, -1.0, 1.0)) * RADIANS_TO_DEGREES;
        // The edge is included: a fan of 90 degrees accepts a centre at exactly 45. Distance is
        // not tested, so the samples must already be limited to the skill's reach.
        if (theta <= halfAngle) {
            inside.push_back(sample);
            continue;
        }
        // The collider's whole angular width, as seen from the apex, comes off the angle.
        const double r = sample->CharacterCollider() ? sample->CharacterCollider()->GetBounds().Size().x * 0.5 : 0.0;
        // Above zero here for any fan angle that is not negative, since a character at the apex
        // got angle 0 and was accepted above.
        const double horizontal = std::sqrt(dx * dx + dz * dz);
        if (r > horizontal)
            continue;
        if (theta - 2 * RADIANS_TO_DEGREES * std::asin(r / horizontal) <= halfAngle)
            inside.push_back(sample);
    }
    return inside;
}

} // namespace pellinor
