/*
 * Declares the static functions that choose which characters a skill action applies to. The class
 * holds no data, so the skill user, the partner, both sides and any targets carried over from
 * earlier steps have to arrive as arguments. Candidate lists come in by const reference and
 * results come back as new lists; only Shuffle reorders the list it is given. The two functions
 * for the whole group promise the same answer as GetTargetGroup, so a change to its filtering must
 * be carried over to them.
 */
#pragma once

#include "game/backend/enums/character_enums.h"
#include "game/combat/skills/skill_types.h"
#include "game/data/enums/skill_enums.h"

namespace pellinor {

/// Turns an action's group, filter, condition and maximum into the characters that it acts on.
class SkillTargetGroupHelper {
public:
    // Several neighbouring parameters share one type: inheritedTargets with baseActionTargets, and
    // allies with opponents. A swapped pair still compiles, so check the order at each call.
    static CharacterList GetTargetsForAction(const CharacterList& inheritedTargets,
                                             const CharacterList& baseActionTargets, ISkillUser* skillUser,
                                             BaseCharacterController* partner, const CharacterList& allies,
                                             const CharacterList& opponents, const SkillActionData& action,
                                             CharacterSkillTypeEnum skillType);
    /// The targetable members of the group that pass the filter.
    static CharacterList GetTargetGroup(TargetGroupEnum group, TargetGroupFilterEnum filter, ISkillUser* skillUser,
                                        const CharacterList& allies, const CharacterList& opponents,
                                        BaseCharacterController* partner = nullptr,
                                        const CharacterList& inheritedTargets = {},
                                        const CharacterList& baseActionTargets = {});
    /// Whether `GetTargetGroup(TargetGroupEnum::All, ...)` with the same arguments holds `character`, without making
    /// it.
    static bool IsInWholeTargetGroup(const BaseCharacterController* character, TargetGroupFilterEnum filter,
                                     ISkillUser* skillUser, const CharacterList& allies, const CharacterList& opponents,
                                     BaseCharacterController* partner = nullptr);
    /// `TargetingHelper::GetClosestTarget(position, GetTargetGroup(TargetGroupEnum::All, ...))`, without making the
    /// group.
    static Ref<BaseCharacterController> GetClosestInWholeTargetGroup(Vector3 position, TargetGroupFilterEnum filter,
                                                                     ISkillUser* skillUser, const CharacterList& allies,
                                                                     const CharacterList& opponents,
                                                                     BaseCharacterController* partner = nullptr);
    // Takes no filter, so the result cannot depend on one. The user comes before the group here,
    // the reverse of GetTargetGroup, and the partner has no default.
    static CharacterList GetTargetGroupList(ISkillUser* skillUser, TargetGroupEnum group,
                                            const CharacterList& inheritedTargets,
                                            const CharacterList& baseActionTargets, const CharacterList& allies,
                                            const CharacterList& opponents, BaseCharacterController* partner);
    // The candidates are separate from allies and opponents and are left unchanged; the caller
    // must use the returned list.
    static CharacterList ApplyTargetGroupFilter(TargetGroupFilterEnum filter, ISkillUser* skillUser,
                                                const CharacterList& candidates, const CharacterList& allies,
                                                const CharacterList& opponents, BaseCharacterController* partner);
    /// The conditions `None`, `Random` and `Self` ignore the maximum.
    static CharacterList ApplyTargetCondition(TargetConditionEnum condition, std::optional<int> maxTargets,
                                              ISkillUser* skillUser, const CharacterList& candidates,
                                              ConditionOperationEnum operation, CharacterStatTypeEnum stat,
                                              CharacterSkillTypeEnum skillType, const std::string& value,
                                              bool isFilterCharacterTargetable = true);

    /// An absent or negative maximum gives the default.
    static int GetMaxTarget(std::optional<int> maxTargets, int defaultAmount);
    // GetTargetsFromActionResults uses this as its predicate, after it has skipped results without
    // a target, so that call passes no null.
    static bool IsCharacterTargetable(const BaseCharacterController* character);
    // Receives the whole result rather than its target, so the decision may rest on more than the
    // character.
    static bool IsResultTargetValidForInheritedGroup(const SkillActionResultModel& result);
    // Unlike IsCharacterTargetable, this also receives the skill type, so the two need not agree
    // on the same character.
    static CharacterList FilterUntargetableTargets(const CharacterList& characters, CharacterSkillTypeEnum skillType);
    // Only two points come in, so the size of a collider has no part in the distance.
    static float GetInGameDistance(Vector3 characterPos, Vector3 targetPos);
    /// The first entry takes part in every swap, so the orders are not equally likely.
    static void Shuffle(CharacterList& list);
};

} // namespace pellinor
