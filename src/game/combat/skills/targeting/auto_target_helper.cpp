/*
 * Chooses whom an automatically used skill is meant for and where it is aimed. The target path
 * gathers allies and opponents, drops the dead, applies the skill's group filter and takes the
 * first character that its condition picks. The aim path turns that target into a point by target
 * type, then checks the point against the skill's range. Two further filters narrow a given list
 * by distance or by elemental barrier. The functions keep no state between calls; a failure is
 * logged in most places and answered with null, an empty optional or an unsuccessful aim.
 */
#include "game/combat/skills/targeting/auto_target_helper.h"

#include "game/combat/battle/gameplay_controller.h"
#include "game/combat/battle/stage/substage_container.h"
#include "game/combat/battle/stage/substage_detector.h"
#include "game/combat/characters/base_character_controller.h"
#include "game/combat/characters/status/character_status_effect_handler.h"
#include "game/combat/presentation/in_game_coordinate_helper.h"
#include "game/combat/skills/targeting/skill_target_group_helper.h"
#include "game/data/records/skill_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"

namespace pellinor {

namespace {

constexpr Logger LOG = Logger("{0}| ", "AutoTargetHelper").On(LogChannel::StagingAndDevelopment);
/// An area is aimed beside its target, turned this far either way from the target's forward side.
constexpr float AREA_TARGET_AIM_ROTATION_DEGREES[] = {-75, 75};

// Null when there is no gameplay controller in the shared context or no user; the result is handed
// on to the group filter as it is.
Ref<BaseCharacterController> PartnerOf(const BaseCharacterController* user) {
    const Ref<GameplayController> gameplay = SharedContext::Get<GameplayController>();
    return gameplay && user ? gameplay->TryGetPartnerCharacter(user->GetUId()) : nullptr;
}

/// A positive angle turns +z towards +x.
Vector3 TurnAboutVertical(Vector3 vector, float degrees) {
    // For (0, 0, 2) and 90 degrees, c is 0 and s is 1, which gives (2, 0, 0). The y part is
    // untouched, so the height doesn't change.
    const float radians = glm::radians(degrees);
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return Vector3(vector.x * c + vector.z * s, vector.y, -vector.x * s + vector.z * c);
}

} // namespace

Ref<BaseCharacterController> AutoTargetHelper::TryGetAutoTarget(TargetGroupFilterEnum filter,
                                                                const ISkillAutoSelectTargetData& autoData,
                                                                BaseCharacterController* user,
                                                                CharacterSkillTypeEnum skillType) {
    // Comes before the null check: a skill without a filter is its user's own, and a null user
    // simply comes back as null.
    if (filter == TargetGroupFilterEnum::None)
        return user;
    if (!user)
        return nullptr;
    const CharacterList allies = user->GetAllies();
    const CharacterList opponents = user->GetOpponents();
    // Allies go in ahead of opponents; the filter and the condition receive the list in this
    // order.
    CharacterList available = allies;
    AppendAll(available, opponents);
    return GetAutoTarget(filter, autoData, skillType, user, available, allies, opponents, PartnerOf(user));
}

Ref<BaseCharacterController>
AutoTargetHelper::GetAutoTarget(TargetGroupFilterEnum filter, const ISkillAutoSelectTargetData& autoData,
                                CharacterSkillTypeEnum skillType, BaseCharacterController* user,
                                const CharacterList& available, const CharacterList& allies,
                                const CharacterList& opponents, BaseCharacterController* partner) {
    // Only the available list loses its dead. Allies and opponents go in whole, as the groups that
    // the filter refers to.
    const CharacterList candidates = SkillTargetGroupHelper::ApplyTargetGroupFilter(
        filter, user, FilterDeadTargets(available), allies, opponents, partner);
    return GetMostSuitableTargetFromCondition(user, autoData, candidates, skillType);
}

CharacterList AutoTargetHelper::FilterDeadTargets(const CharacterList& characters) {
    return Filter(characters,
                  [](const Ref<BaseCharacterController>& character) { return character && !character->IsDead(); });
}

Ref<BaseCharacterController>
AutoTargetHelper::GetMostSuitableTargetFromCondition(BaseCharacterController* user,
                                                     const ISkillAutoSelectTargetData& autoData,
                                                     const CharacterList& available, CharacterSkillTypeEnum skillType) {
    // Answers before the candidates are looked at, so the user is chosen even if the filter left
    // nobody.
    if (autoData.GetAutoSkillTargetCondition() == TargetConditionEnum::Self)
        return user;
    // A maximum of 1 cuts only some conditions; the first entry is taken for all of them.
    const CharacterList picked = SkillTargetGroupHelper::ApplyTargetCondition(
        autoData.GetAutoSkillTargetCondition(), 1, user, available, autoData.GetAutoSkillTargetParamOperation(),
        autoData.GetAutoSkillTargetParamStat(), skillType, autoData.GetAutoSkillTargetConditionValue(), true);
    // Null means that no candidate met the condition, which is an ordinary outcome and isn't
    // logged.
    return picked.empty() ? nullptr : picked.front();
}

AutoSkillAimData AutoTargetHelper::TryGetAutoAOESkillAimData(BaseCharacterController* user,
                                                             BaseCharacterController* target,
                                                             const IAOESkillData* aimingData,
                                                             const ISkillAutoSelectTargetData& autoData) {
    // Starts out unsuccessful, so each early return below reports failure without setting
    // anything.
    AutoSkillAimData aim;
    if (!aimingData) {
        LOG.Error("TryGetAutoAOESkillAimData: Fail to get aim data because skill data is null.");
        return aim;
    }
    const std::optional<Vector3> point =
        TryGetAutoSkillAimPosition(user, target, autoData.GetAutoTargetType(), autoData.GetAutoTargetTypeParam());
    if (!point) {
        LOG.Error("TryGetAutoAOESkillAimData: Fail to get auto aim point for auto skill.");
        return aim;
    }
    // Stored before the range check: if that check fails, the caller still gets the point, with
    // IsSuccess false.
    aim.AimPosition = *point;
    // Without a user the range is measured from the world origin.
    const Vector3 userPosition = user ? user->GetWorldPosition() : Vector3(0, 0, 0);
    const std::optional<SkillRange> range = SkillTargetsHelper::TryVerifySkillRange(*aimingData, userPosition, *point);
    if (!range) {
        LOG.Error("TryGetAutoAOESkillAimData: Fail to get verify skill range for auto skill.");
        return aim;
    }
    aim.StoppingDistance = range->StoppingDistance;
    aim.IsAlreadyInRange = range->IsAlreadyInRange;
    const SkillTargetingTypeEnum type = aimingData->GetTargetingType();
    // A point out of reach fails here unless the targeting type can aim outside the range. The
    // stopping distance is filled in either way, so the caller can walk closer and try again. With
    // no targeting type, only the range decides.
    aim.IsSuccess = (type && type->CanAimOutsideRange) || range->IsAlreadyInRange;
    return aim;
}

std::optional<Vector3> AutoTargetHelper::TryGetAutoSkillAimPosition(BaseCharacterController* user,
                                                                    BaseCharacterController* target,
                                                                    AutoSkillTargetTypeEnum type, float parameter) {
    // Required for each target type, even Forward, which is worked out from the user alone.
    if (!target) {
        LOG.Error("TryGetAutoSkillAimPosition: Target can't be null.");
        return std::nullopt;
    }
    switch (type) {
    case AutoSkillTargetTypeEnum::Character: return target->GetWorldPosition();
    case AutoSkillTargetTypeEnum::Area: return GetAimPositionForAreaTargetType(target, parameter);
    case AutoSkillTargetTypeEnum::Forward: return GetAimPositionForForwardTargetType(user, parameter);
    // Also reached by a type without a value, hence the empty string in the message.
    default:
        LOG.Error("TryGetAutoSkillAimPosition: Invalid target type {}.", type ? type.Value() : std::string());
        return std::nullopt;
    }
}

Vector3 AutoTargetHelper::GetAimPositionForAreaTargetType(BaseCharacterController* target, float parameter) {
    const float distance = InGameCoordinateHelper::FromGameDistance(parameter);
    // The parameter is an in-game distance, converted here to world units. If this vector is (0,
    // 0, 2), the two candidates lie at about (-1.93, 0, 0.52) and (1.93, 0, 0.52) from the target.
    const Vector3 side = distance * target->GetNormalizedTowardSideVector();
    const Vector3 position = target->GetWorldPosition();
    std::vector<Vector3> candidates;
    for (const float degrees : AREA_TARGET_AIM_ROTATION_DEGREES)
        candidates.push_back(position + TurnAboutVertical(side, degrees));
    const Ref<SubstageDetector> detector = target->GetComponent<SubstageDetector>();
    const Ref<SubstageContainer> substage = detector ? detector->CurrentSubstage() : nullptr;
    // The nearer candidate to this point wins. With no substage known the target's own position
    // stands in; both candidates are equally far from it, so the choice is then left to
    // GetClosetPosition.
    const Vector3 reference = substage ? substage->GetWalkableCenter() : position;
    return InGameCoordinateHelper::GetClosetPosition(reference, candidates);
}

Vector3 AutoTargetHelper::GetAimPositionForForwardTargetType(BaseCharacterController* user, float parameter) {
    if (!user) {
        LOG.Error("No skill user, AutoTargetType:Forward should not be used");
        return Vector3(0, 0, 0);
    }
    // Follows the way the user faces, and the target plays no part. The parameter is an in-game
    // distance, so it must be converted before it scales the world direction.
    return user->GetTransform()->Position() +
           InGameCoordinateHelper::FromGameDistance(parameter) * user->GetTransform()->Forward();
}

CharacterList AutoTargetHelper::TryGetTargetsInCircularArea(Vector3 centre, const CharacterList& characters,
                                                            float radius) {
    // An empty input is logged, whereas an empty result from the filter below is a normal answer.
    if (characters.empty()) {
        LOG.Error("TryGetTargetsInCircularArea Target group list is empty");
        return {};
    }
    // The radius is an in-game distance.
    return Filter(characters, [&](const Ref<BaseCharacterController>& character) {
        // The measured distance is converted to in-game units rather than the radius to world
        // units. It is taken in three dimensions, so height counts, and a character exactly on the
        // edge is inside.
        return character && radius >= InGameCoordinateHelper::ToGameDistance(
                                          glm::distance(centre, character->GetTransform()->Position()));
    });
}

CharacterList AutoTargetHelper::TryGetTargetsWithSuitableElementBarrier(const CharacterList& characters,
                                                                        ElementTypeEnum element) {
    return Filter(characters, [element](const Ref<BaseCharacterController>& character) {
        if (!character || !character->StatusEffectHandler())
            return false;
        // Null when the element has no entry. An entry with an empty list counts as no barrier
        // too.
        const auto* const barriers = character->StatusEffectHandler()->ActiveElementalBarrier().TryGet(element);
        return barriers && !barriers->empty();
    });
}

} // namespace pellinor
