/*
 * Chooses the characters that a skill action hits. GetTargetsForAction is the full path:
 * GetTargetGroup collects a group and filters it by relation to the user, ApplyTargetCondition
 * narrows or orders the candidates, and the result is cut to the action's limit and cleared of
 * untargetable characters. IsInWholeTargetGroup and GetClosestInWholeTargetGroup answer questions
 * about both sides together without building those lists. The functions keep no state between
 * calls: allies, opponents, partner and earlier targets all come from the caller.
 */
#include "game/combat/skills/targeting/skill_target_group_helper.h"

#include "engine/core/random.h"
#include "engine/core/text.h"
#include "game/combat/characters/base_character_controller.h"
#include "game/combat/characters/stats/character_stats_controller.h"
#include "game/combat/characters/status/character_status_effect_handler.h"
#include "game/combat/characters/status/combat_utility_effect_helper.h"
#include "game/combat/presentation/in_game_coordinate_helper.h"
#include "game/combat/skills/skill_action_result_model.h"
#include "game/data/records/character_data.h"
#include "game/data/records/skill_data.h"
#include "game/foundation/collections/ref_membership.h"
#include "game/foundation/logging.h"

namespace pellinor {

namespace {

constexpr Logger LOG("{0}| ", "SkillTargetGroupHelper");

// Null for a missing user and for one that is not a character. The filters below then treat no
// candidate as the user.
BaseCharacterController* CharacterOf(ISkillUser* skillUser) {
    return skillUser && skillUser->IsCharacter() ? skillUser->GetCharacterController().Get() : nullptr;
}

// Without a user, distances are measured from the world's origin.
Vector3 OriginOf(ISkillUser* skillUser) {
    return skillUser ? skillUser->GetWorldPosition() : Vector3(0, 0, 0);
}

// The lists take room for all their entries at once: each growth would copy every reference again.
CharacterList RemoveUntargetable(const CharacterList& characters) {
    CharacterList kept;
    kept.reserve(characters.size());
    for (const Ref<BaseCharacterController>& character : characters) {
        if (SkillTargetGroupHelper::IsCharacterTargetable(character))
            kept.push_back(character);
    }
    return kept;
}

// The count is clamped, so a limit above the size is harmless: 5 of a list of 3 gives all 3, and a
// negative count gives none.
CharacterList FirstOf(const CharacterList& list, int count) {
    const int kept = std::clamp(count, 0, Count(list));
    return CharacterList(list.begin(), list.begin() + kept);
}

// Reads the character without a null check, so lists have to be cleared of null entries before
// they are ordered by distance.
float DistanceTo(Vector3 origin, const Ref<BaseCharacterController>& character) {
    return glm::distance(origin, character->ReferencePositionAsTarget());
}

// EqualsTo is exact float equality, without a tolerance. An operation that is not a comparison
// matches nothing.
bool Compare(ConditionOperationEnum operation, float stat, float value) {
    switch (operation) {
    case ConditionOperationEnum::EqualsTo: return stat == value;
    case ConditionOperationEnum::Morethan: return stat > value;
    case ConditionOperationEnum::Lessthan: return stat < value;
    case ConditionOperationEnum::AtMost: return stat <= value;
    case ConditionOperationEnum::AtLeast: return stat >= value;
    default: return false;
    }
}

// Has to name the same operations as Compare. One added only here would pass this test and then
// match nobody; one added only there would be turned away before it is compared.
bool IsComparison(ConditionOperationEnum operation) {
    return operation == ConditionOperationEnum::EqualsTo || operation == ConditionOperationEnum::Morethan ||
           operation == ConditionOperationEnum::Lessthan || operation == ConditionOperationEnum::AtMost ||
           operation == ConditionOperationEnum::AtLeast;
}

bool IsOrdering(ConditionOperationEnum operation) {
    return operation == ConditionOperationEnum::Highest || operation == ConditionOperationEnum::Lowest;
}

// Highest puts the farthest first and Lowest the nearest. A comparison keeps those that pass,
// nearest first, so distances of 7, 3 and 5 with AtMost 5 and a maximum of 1 give the one at 3.
// When the value cannot be parsed or the operation is of neither kind, the input comes back in its
// own order and uncut.
CharacterList GetOrderedUserDistanceTargets(int maxTarget, const CharacterList& list, Vector3 origin,
                                            ConditionOperationEnum operation, const std::string& value) {
    std::optional<float> limit;
    // Orderings never read the value, which lets NearestFirst pass a blank one without an error.
    if (!IsOrdering(operation)) {
        limit = TryParseFloat(value);
        if (!limit) {
            LOG.Error("GetOrderedUserDistanceTargets: Fail to convert {} to float.", value);
            return list;
        }
    }
    CharacterList sorted = list;
    SortBy(sorted, [origin](const Ref<BaseCharacterController>& character) { return DistanceTo(origin, character); });
    CharacterList picked;
    if (operation == ConditionOperationEnum::Highest) {
        // Equal distances come out in reverse input order.
        picked = sorted;
        std::reverse(picked.begin(), picked.end());
    } else if (operation == ConditionOperationEnum::Lowest) {
        picked = sorted;
    } else if (IsComparison(operation)) {
        // The data's limit is in game distance, so each world distance is converted before the
        // comparison, though the sort above uses world units.
        picked = Filter(sorted, [&](const Ref<BaseCharacterController>& character) {
            return Compare(operation,
                           SkillTargetGroupHelper::GetInGameDistance(origin, character->ReferencePositionAsTarget()),
                           *limit);
        });
    } else {
        return list;
    }
    return FirstOf(picked, maxTarget);
}

CharacterList NearestFirst(int maxTarget, const CharacterList& members, Vector3 origin) {
    return GetOrderedUserDistanceTargets(maxTarget, members, origin, ConditionOperationEnum::Lowest, std::string());
}

CharacterList GetOrderedStageDistanceTargets(int maxTarget, const CharacterList& list,
                                             ConditionOperationEnum operation) {
    // Only Highest and Lowest have a meaning along the stage. Any other operation logs an error
    // and returns the list unordered and uncut.
    if (!IsOrdering(operation)) {
        LOG.Error("GetOrderedStageDistanceTargets: Stage Distance does not support this operation : {}.",
                  operation ? operation.Value() : std::string());
        return list;
    }
    CharacterList sorted = list;
    // The stage runs along +z.
    SortBy(sorted,
           [](const Ref<BaseCharacterController>& character) { return character->ReferencePositionAsTarget().z; });
    if (operation == ConditionOperationEnum::Highest)
        std::reverse(sorted.begin(), sorted.end());
    return FirstOf(sorted, maxTarget);
}

// No value when the character has no stats controller, no stats model or no such stat. The callers
// differ in how they treat that: an ordering puts a number in its place, a comparison rejects the
// character.
std::optional<float> StatOf(const Ref<BaseCharacterController>& character, CharacterStatTypeEnum stat) {
    const auto& stats = character->StatsController();
    if (!stats || !stats->StatsModel())
        return std::nullopt;
    return stats->TryGetStat(stat);
}

CharacterList GetTargetsFromStats(int maxTarget, const CharacterList& list, Vector3 origin,
                                  ConditionOperationEnum operation, CharacterStatTypeEnum stat,
                                  const std::string& value) {
    if (IsOrdering(operation)) {
        const auto key = [stat](const Ref<BaseCharacterController>& character) {
            const std::optional<float> read = StatOf(character, stat);
            if (!read)
                LOG.Error("GetOrderedStatTargets: stat {} not found", stat ? stat.Value() : std::string());
            // A character without the stat is ordered as if it had 1. With Lowest and stats of
            // 0.4, none and 2, it comes second.
            return read.value_or(1.0f);
        };
        CharacterList sorted = list;
        SortBy(sorted, key);
        if (operation == ConditionOperationEnum::Highest)
            std::reverse(sorted.begin(), sorted.end());
        return FirstOf(sorted, maxTarget);
    }
    // The value is read before the operation is known, as for the distance to the user.
    const std::optional<float> limit = TryParseFloat(value);
    if (!limit) {
        LOG.Error("GetTargetsFromStats: Fail to convert {} to float.", value);
        return list;
    }
    if (!IsComparison(operation)) {
        LOG.Error("operation {} not found", operation ? operation.Value() : std::string());
        return list;
    }
    // The stat only decides who qualifies; the distance decides who is kept. With AtLeast 50,
    // stats of 80, 40 and 60 at distances 9, 2 and 4, and a maximum of 1, the first and third
    // match and the third is chosen, being nearer.
    const CharacterList matching = Filter(list, [&](const Ref<BaseCharacterController>& character) {
        const std::optional<float> read = StatOf(character, stat);
        return read && Compare(operation, *read, *limit);
    });
    return NearestFirst(maxTarget, matching, origin);
}

// Filters before it cuts, so a near character that does not match never takes the place of a
// farther one that does.
template <class Predicate>
CharacterList NearestMatching(int maxTarget, const CharacterList& list, Vector3 origin, Predicate predicate) {
    return NearestFirst(maxTarget, Filter(list, predicate), origin);
}

bool HasData(const Ref<BaseCharacterController>& character) {
    return character && character->CharacterData();
}

} // namespace

// Runs the whole selection for one action. The order of the result matters, as the cut keeps the
// front of the list: it comes from the condition, except that BaseActionPlus moves the base
// action's targets forward.
CharacterList SkillTargetGroupHelper::GetTargetsForAction(const CharacterList& inheritedTargets,
                                                          const CharacterList& baseActionTargets, ISkillUser* skillUser,
                                                          BaseCharacterController* partner, const CharacterList& allies,
                                                          const CharacterList& opponents, const SkillActionData& action,
                                                          CharacterSkillTypeEnum skillType) {
    const CharacterList candidates = GetTargetGroup(action.TargetGroup, action.TargetGroupFilter, skillUser, allies,
                                                    opponents, partner, inheritedTargets, baseActionTargets);
    CharacterList picked =
        ApplyTargetCondition(action.TargetCondition, action.MaxTargets, skillUser, candidates, action.TargetOperation,
                             action.ConditionStat, skillType, action.TargetConditionValue, true);
    // An action without a maximum gets the number already picked, so the cut at the end removes
    // nothing.
    const int limit = GetMaxTarget(action.MaxTargets, Count(picked));
    if (action.TargetGroup == TargetGroupEnum::BaseActionPlus) {
        // The base action's targets come first, then the rest of the condition's choice.
        CharacterList first = Filter(baseActionTargets, [&](const Ref<BaseCharacterController>& character) {
            return Contains(picked, character);
        });
        CharacterList rest;
        for (const Ref<BaseCharacterController>& character : picked) {
            if (IsCharacterTargetable(character) && !Contains(first, character) && !Contains(rest, character))
                rest.push_back(character);
        }
        // Zero or less when the base targets already fill the limit; then nobody is added, and the
        // final cut can still drop some of them.
        const int room = limit - Count(first);
        if (room > 0) {
            for (const Ref<BaseCharacterController>& character : FirstOf(rest, room)) {
                if (!Contains(first, character))
                    first.push_back(character);
            }
        }
        picked = std::move(first);
        // Putting the base targets first undid the random order, so it is mixed again. This also
        // makes the final cut random: with a maximum of 1 and base targets A and B, either can
        // remain.
        if (action.TargetCondition == TargetConditionEnum::Random)
            Shuffle(picked);
    }
    // The cut comes before the last removal, so the result can be shorter than the limit.
    return RemoveUntargetable(FirstOf(picked, std::min(Count(picked), limit)));
}

// Collects the group, filters it, and removes whoever cannot be targeted. Without a filter the
// result is empty, except for BaseActionPlus, which still gets the base targets.
CharacterList SkillTargetGroupHelper::GetTargetGroup(TargetGroupEnum group, TargetGroupFilterEnum filter,
                                                     ISkillUser* skillUser, const CharacterList& allies,
                                                     const CharacterList& opponents, BaseCharacterController* partner,
                                                     const CharacterList& inheritedTargets,
                                                     const CharacterList& baseActionTargets) {
    const CharacterList raw =
        GetTargetGroupList(skillUser, group, inheritedTargets, baseActionTargets, allies, opponents, partner);
    CharacterList filtered = ApplyTargetGroupFilter(filter, skillUser, raw, allies, opponents, partner);
    // The base action's targets join even if the filter rejected them, so an ally hit by the base
    // action stays a candidate under a filter for opponents only. They are added before the last
    // removal, which drops those that have died since.
    if (group == TargetGroupEnum::BaseActionPlus) {
        for (const Ref<BaseCharacterController>& character : baseActionTargets) {
            if (!Contains(filtered, character))
                filtered.push_back(character);
        }
    }
    return RemoveUntargetable(filtered);
}

// Gives the answer that a search in GetTargetGroup's list for the group All would give, without
// copying both sides. Its relation tests must stay in step with those in ApplyTargetGroupFilter
// and GetClosestInWholeTargetGroup, or the three would disagree about who belongs.
bool SkillTargetGroupHelper::IsInWholeTargetGroup(const BaseCharacterController* character,
                                                  TargetGroupFilterEnum filter, ISkillUser* skillUser,
                                                  const CharacterList& allies, const CharacterList& opponents,
                                                  BaseCharacterController* partner) {
    // The group is both sides, each entry kept by the filter alone and then by being targetable.
    if (!character || !filter)
        return false;
    // Being on a side comes first: a user or partner on neither list is refused even when the
    // filter allows self or partner, because the whole group would not contain them.
    const bool isAlly = Contains(allies, character);
    const bool isOpponent = Contains(opponents, character);
    if (!isAlly && !isOpponent)
        return false;
    BaseCharacterController* const user = CharacterOf(skillUser);
    const bool isUser = user && character == user;
    const bool passes =
        (filter->IsTargetSelf && isUser) || (filter->IsTargetPartner && partner && character == partner) ||
        (filter->IsTargetFriendly && !isUser && isAlly) || (filter->IsTargetOpposing && !isUser && isOpponent);
    return passes && IsCharacterTargetable(character);
}

Ref<BaseCharacterController>
SkillTargetGroupHelper::GetClosestInWholeTargetGroup(Vector3 position, TargetGroupFilterEnum filter,
                                                     ISkillUser* skillUser, const CharacterList& allies,
                                                     const CharacterList& opponents, BaseCharacterController* partner) {
    // The group's entries in its order (both sides, the filter, then targetable); only a strictly closer one replaces
    // the choice, so ties go to the earlier entry.
    if (!filter)
        return nullptr;
    BaseCharacterController* const user = CharacterOf(skillUser);
    RefMembership<BaseCharacterController> isAlly(allies);
    RefMembership<BaseCharacterController> isOpponent(opponents);
    // Points into the caller's lists, which outlive the loop, so only the final choice is copied
    // as a reference. Null means that nothing has passed yet, and the first character to pass is
    // then taken at any distance.
    const Ref<BaseCharacterController>* closest = nullptr;
    float closestDistance = 0;
    for (const CharacterList* side : {&allies, &opponents}) {
        for (const Ref<BaseCharacterController>& candidate : *side) {
            const bool isUser = user && candidate == user;
            const bool passes = (filter->IsTargetSelf && isUser) ||
                                (filter->IsTargetPartner && partner && candidate == partner) ||
                                (filter->IsTargetFriendly && !isUser && isAlly.Holds(candidate)) ||
                                (filter->IsTargetOpposing && !isUser && isOpponent.Holds(candidate));
            if (!passes || !IsCharacterTargetable(candidate))
                continue;
            const float distance = glm::distance(position, candidate->ReferencePositionAsTarget());
            if (!closest || distance < closestDistance) {
                closest = &candidate;
                closestDistance = distance;
            }
        }
    }
    return closest ? *closest : nullptr;
}

// Returns the raw group, before any filter or check for the dead. A group not named here gives an
// empty list, as does a partner group without a partner.
CharacterList SkillTargetGroupHelper::GetTargetGroupList(ISkillUser* skillUser, TargetGroupEnum group,
                                                         const CharacterList& inheritedTargets,
                                                         const CharacterList& baseActionTargets,
                                                         const CharacterList& allies, const CharacterList& opponents,
                                                         BaseCharacterController* partner) {
    switch (group) {
    case TargetGroupEnum::BaseAction:
    case TargetGroupEnum::InheritAction: return baseActionTargets;
    case TargetGroupEnum::Inherit: return inheritedTargets;
    case TargetGroupEnum::Partner:
        if (!partner) {
            LOG.Error("GetTargetGroupList: Partner character is null. Please Assign one before calling this action");
            return {};
        }
        return {partner};
    case TargetGroupEnum::Partnership: {
        if (!skillUser || !skillUser->IsCharacter()) {
            LOG.Error("GetPartnershipTargets: Skill user is not character. Return empty target group");
            return {};
        }
        BaseCharacterController* const user = CharacterOf(skillUser);
        // The user can call itself a character and still have no controller, so this is checked
        // apart from the test above.
        if (!user) {
            LOG.Error("GetPartnershipTargets: Skill user character is null.");
            return {};
        }
        // The user comes first and the partner is optional: without one, the group is the user
        // alone and no error is logged.
        CharacterList partnership{user};
        if (partner)
            partnership.push_back(partner);
        return partnership;
    }
    // BaseActionPlus starts from everyone, like All. The base targets are added in GetTargetGroup
    // and moved to the front in GetTargetsForAction.
    case TargetGroupEnum::BaseActionPlus:
    case TargetGroupEnum::All: {
        CharacterList all;
        all.reserve(allies.size() + opponents.size());
        AppendAll(all, allies);
        AppendAll(all, opponents);
        return all;
    }
    default: return {};
    }
}

CharacterList SkillTargetGroupHelper::ApplyTargetGroupFilter(TargetGroupFilterEnum filter, ISkillUser* skillUser,
                                                             const CharacterList& candidates,
                                                             const CharacterList& allies,
                                                             const CharacterList& opponents,
                                                             BaseCharacterController* partner) {
    // A missing filter lets nobody through, rather than everybody.
    if (!filter)
        return {};
    BaseCharacterController* const user = CharacterOf(skillUser);
    // A group of the whole stage asks both sides about each of its entries.
    RefMembership<BaseCharacterController> isAlly(allies);
    RefMembership<BaseCharacterController> isOpponent(opponents);
    CharacterList kept;
    kept.reserve(candidates.size());
    for (const Ref<BaseCharacterController>& candidate : candidates) {
        const bool isUser = user && candidate == user;
        // One matching relation is enough. The user counts neither as friendly nor as opposing,
        // even when it is in the allies list. A partner among the allies passes as friendly even
        // when IsTargetPartner is off. An inherited target on neither side can pass only as the
        // user or the partner.
        const bool passes = (filter->IsTargetSelf && isUser) ||
                            (filter->IsTargetPartner && partner && candidate == partner) ||
                            (filter->IsTargetFriendly && !isUser && isAlly.Holds(candidate)) ||
                            (filter->IsTargetOpposing && !isUser && isOpponent.Holds(candidate));
        if (passes)
            kept.push_back(candidate);
    }
    return RemoveUntargetable(kept);
}

// Narrows or orders the candidates. The distance, stat, status, role, element and id conditions
// normally cut to the maximum themselves; Random, Self and the default do not, and neither do
// values that fail to parse, so a caller that needs the limit has to cut again, as
// GetTargetsForAction does.
CharacterList SkillTargetGroupHelper::ApplyTargetCondition(TargetConditionEnum condition, std::optional<int> maxTargets,
                                                           ISkillUser* skillUser, const CharacterList& candidates,
                                                           ConditionOperationEnum operation, CharacterStatTypeEnum stat,
                                                           CharacterSkillTypeEnum skillType, const std::string& value,
                                                           bool isFilterCharacterTargetable) {
    // The default is the count before the filters below, so without a maximum no later step can
    // cut anything.
    const int maxTarget = GetMaxTarget(maxTargets, Count(candidates));
    CharacterList working = CombatUtilityEffectHelper::FilterAutoSkillTargetsBySkillType(skillType, candidates);
    // This is also what removes null entries. A caller that passes false must supply a list
    // without them, since the distance and stat conditions read each character directly.
    if (isFilterCharacterTargetable)
        working = RemoveUntargetable(working);
    const Vector3 origin = OriginOf(skillUser);
    switch (condition) {
    // Returned whole, so that GetTargetsForAction can find all the base targets in it before the
    // limit is applied.
    case TargetConditionEnum::Random: Shuffle(working); return working;
    // Ignores the candidates: the user is returned even if the group or its filter left it out. A
    // user that cannot be targeted is removed only at the end of GetTargetsForAction.
    case TargetConditionEnum::Self: {
        BaseCharacterController* const user = CharacterOf(skillUser);
        return user ? CharacterList{user} : CharacterList{};
    }
    case TargetConditionEnum::UserDistance:
        return GetOrderedUserDistanceTargets(maxTarget, working, origin, operation, value);
    case TargetConditionEnum::StageDistance: return GetOrderedStageDistanceTargets(maxTarget, working, operation);
    case TargetConditionEnum::Stat: return GetTargetsFromStats(maxTarget, working, origin, operation, stat, value);
    case TargetConditionEnum::StatusEffectId:
        return NearestMatching(maxTarget, working, origin, [&](const Ref<BaseCharacterController>& character) {
            return character->StatusEffectHandler() &&
                   character->StatusEffectHandler()->GetActiveStatusEffectStack(value) > 0;
        });
    case TargetConditionEnum::Role: {
        const CharacterRoleEnum role = CharacterRoleEnum::FromString(value);
        // An unknown name drops the condition instead of matching nobody: the whole working list
        // goes on, and the error is logged. Element below does the same.
        if (!role) {
            LOG.Error("GetTargetsWithRole: Fail to convert {} to CharacterRoleEnum", value);
            return working;
        }
        return NearestMatching(maxTarget, working, origin, [role](const Ref<BaseCharacterController>& character) {
            return HasData(character) && character->CharacterData()->Role == role;
        });
    }
    case TargetConditionEnum::Element: {
        const ElementTypeEnum element = ElementTypeEnum::FromString(value);
        if (!element) {
            LOG.Error("GetTargetsWithElement: Fail to convert {} to ElementTypeEnum", value);
            return working;
        }
        return NearestMatching(maxTarget, working, origin, [element](const Ref<BaseCharacterController>& character) {
            return HasData(character) && Contains(character->CharacterData()->ElementTypes, element);
        });
    }
    case TargetConditionEnum::CharacterId:
        return NearestMatching(maxTarget, working, origin, [&value](const Ref<BaseCharacterController>& character) {
            return HasData(character) && character->CharacterData()->ID == value;
        });
    default: return working;
    }
}

// Zero is a real limit and means no targets, while a missing or negative maximum means the
// default. With a default of 4, a maximum of 2 gives 2, 0 gives 0 and -1 gives 4.
int SkillTargetGroupHelper::GetMaxTarget(std::optional<int> maxTargets, int defaultAmount) {
    return maxTargets && *maxTargets >= 0 ? *maxTargets : defaultAmount;
}

// Accepts null and answers false. Death is asked of both the controller and its model, and either
// one is enough to rule the character out; so is a missing model.
bool SkillTargetGroupHelper::IsCharacterTargetable(const BaseCharacterController* character) {
    if (!character || !character->StatsController())
        return false;
    const CharacterStatsController& stats = *character->StatsController();
    return !stats.IsDead() && stats.StatsModel() && !stats.StatsModel()->IsDead();
}

// Looser than IsCharacterTargetable, since it does not ask for a stats model. Targets that later
// pass through GetTargetGroup get the fuller check there.
bool SkillTargetGroupHelper::IsResultTargetValidForInheritedGroup(const SkillActionResultModel& result) {
    const BaseCharacterController* const target = result.Target.Get();
    return result.IsSuccess() && target && target->StatsController() && !target->StatsController()->IsDead();
}

// Applies only the filter by skill type, the same one that ApplyTargetCondition starts with. It
// does not call IsCharacterTargetable, so a caller cannot rely on that check having been made
// here.
CharacterList SkillTargetGroupHelper::FilterUntargetableTargets(const CharacterList& characters,
                                                                CharacterSkillTypeEnum skillType) {
    return CombatUtilityEffectHelper::FilterAutoSkillTargetsBySkillType(skillType, characters);
}

// The straight line between the points, height included, converted from world units to the units
// that the skill data uses for its limits.
float SkillTargetGroupHelper::GetInGameDistance(Vector3 characterPos, Vector3 targetPos) {
    return InGameCoordinateHelper::ToGameDistance(glm::distance(characterPos, targetPos));
}

// Reorders the list in place. An empty list never enters the loop, so its first entry is not
// touched. A list of n entries asks for n random indices, the last from a range of one, and
// changing that number would shift later draws from the same sequence.
void SkillTargetGroupHelper::Shuffle(CharacterList& list) {
    // The first entry takes part in every swap, as the data's tuning assumes.
    for (int k = Count(list); k >= 1; --k)
        std::swap(list[0], list[Random::Index(static_cast<size_t>(k))]);
}

} // namespace pellinor
