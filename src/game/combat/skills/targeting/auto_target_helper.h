#pragma once

#include "game/combat/skills/targeting/skill_targets_helper.h"
#include "game/data/enums/combat_character_enums.h"
#include "game/data/enums/skill_enums.h"

namespace pellinor {

struct ISkillAutoSelectTargetData;

/// Where automatic use aims a skill. For a skill out of reach it still says where to walk.
struct AutoSkillAimData {
    /// The skill can be fired at the point from where its user stands, or may aim beyond its reach.
    bool IsSuccess = false;
    Vector3 AimPosition = VECTOR_ZERO;
    float StoppingDistance = 0;
    bool IsAlreadyInRange = false;
};

/// Picks the main target and the aim point of a skill that nobody aims by hand.
class AutoTargetHelper {
public:
    [[nodiscard]] static Ref<BaseCharacterController> TryGetAutoTarget(TargetGroupFilterEnum filter,
                                                                       const ISkillAutoSelectTargetData& autoData,
                                                                       BaseCharacterController* user,
                                                                       CharacterSkillTypeEnum skillType);
    static Ref<BaseCharacterController> GetAutoTarget(TargetGroupFilterEnum filter,
                                                      const ISkillAutoSelectTargetData& autoData,
                                                      CharacterSkillTypeEnum skillType, BaseCharacterController* user,
                                                      const CharacterList& available, const CharacterList& allies,
                                                      const CharacterList& opponents, BaseCharacterController* partner);
    static CharacterList FilterDeadTargets(const CharacterList& characters);
    static Ref<BaseCharacterController> GetMostSuitableTargetFromCondition(BaseCharacterController* user,
                                                                           const ISkillAutoSelectTargetData& autoData,
                                                                           const CharacterList& available,
                                                                           CharacterSkillTypeEnum skillType);

    [[nodiscard]] static AutoSkillAimData TryGetAutoAOESkillAimData(BaseCharacterController* user,
                                                                    BaseCharacterController* target,
                                                                    const IAOESkillData* aimingData,
                                                                    const ISkillAutoSelectTargetData& autoData);
    [[nodiscard]] static std::optional<Vector3> TryGetAutoSkillAimPosition(BaseCharacterController* user,
                                                                           BaseCharacterController* target,
                                                                           AutoSkillTargetTypeEnum type,
                                                                           float parameter);
    /// Beside the target, on the side nearer to the middle of the walkable ground.
    static Vector3 GetAimPositionForAreaTargetType(BaseCharacterController* target, float parameter);
    static Vector3 GetAimPositionForForwardTargetType(BaseCharacterController* user, float parameter);

    /// Both may answer an empty list. The radius is an in-game distance.
    [[nodiscard]] static CharacterList TryGetTargetsInCircularArea(Vector3 centre, const CharacterList& characters,
                                                                   float radius);
    [[nodiscard]] static CharacterList TryGetTargetsWithSuitableElementBarrier(const CharacterList& characters,
                                                                               ElementTypeEnum element);
};

} // namespace pellinor
