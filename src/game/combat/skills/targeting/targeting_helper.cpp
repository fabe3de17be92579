/*
 * Chooses whom a character attacks by scanning lists of characters for the closest living entry.
 * The single and the repeated searches end in one shared loop, so they agree on who counts as
 * alive and how ties fall. Nothing is kept between calls; the setters change only the target of
 * the character passed in.
 */
#include "game/combat/skills/targeting/targeting_helper.h"

#include "game/combat/battle/gameplay_faction_helper.h"
#include "game/combat/characters/base_character_controller.h"
#include "game/combat/characters/character_sighting_range_trigger.h"
#include "game/combat/characters/stats/character_stats_controller.h"
#include "game/foundation/logging.h"

namespace pellinor {

namespace {

// A null entry or one without a stats controller counts as not alive, so the searches accept lists
// with gaps.
bool IsAliveEntry(const Ref<BaseCharacterController>& character) {
    return character && character->StatsController() && !character->StatsController()->IsDead();
}

/// The earliest of the closest living `characters` that `isCandidate` keeps, as `GetClosestTarget` chooses.
template <class IsCandidate>
Ref<BaseCharacterController> Closest(Vector3 searchPosition, const CharacterList& characters, bool allowDetected,
                                     const IsCandidate& isCandidate) {
    const Ref<BaseCharacterController>* closest = nullptr;
    // This zero is never compared: the first entry that passes is taken through `!closest`, which
    // sets the distance.
    float closestDistance = 0;
    for (const Ref<BaseCharacterController>& character : characters) {
        // The candidate test runs before the null check, so `isCandidate` must cope with null
        // entries itself.
        if (!isCandidate(character) || !IsAliveEntry(character) || (allowDetected && !character->TargetSighted()))
            continue;
        const float distance = glm::distance(searchPosition, character->ReferencePositionAsTarget());
        // Only a strictly closer one replaces the choice, so ties go to the earlier entry.
        if (!closest || distance < closestDistance) {
            // With distances 5, 3 and 3 the second entry wins: 3 < 5 replaces the first, 3 < 3
            // replaces nothing.
            closest = &character;
            closestDistance = distance;
        }
    }
    return closest ? *closest : nullptr;
}

} // namespace

void TargetingHelper::SetTarget(BaseCharacterController* character, BaseCharacterController* target) {
    if (character)
        character->SetTarget(target);
}

void TargetingHelper::SetClosestTarget(BaseCharacterController* character, bool allowDetected) {
    // A null or dead character is left with the target it had, while a living one that has sighted
    // nobody loses its target below.
    if (!character || character->IsDead())
        return;
    const bool hasSighted = character->SightingRangeTrigger() && character->SightingRangeTrigger()->HasDetected();
    if (!hasSighted) {
        character->SetTarget(nullptr);
        return;
    }
    // `allowDetected` filters the opponents by their own sighting; the check above concerns the
    // searching character.
    character->SetTarget(GetClosestOpponent(*character, character->ReferencePositionAsTarget(), allowDetected));
}

Ref<BaseCharacterController> TargetingHelper::GetClosestOpponent(const BaseCharacterController& character,
                                                                 Vector3 searchPosition, bool allowDetected) {
    // Every fighter asks this every step, so the stage's opponents of its side are read where they are, kept in the
    // stage's order, instead of a copy of them or of the whole stage.
    if (const CharacterList* const opponents = GameplayFactionHelper::OpponentsOnStage(&character))
        return Closest(searchPosition, *opponents, allowDetected, [&](const Ref<BaseCharacterController>& other) {
            return other && !character.IsAlly(other.Get());
        });
    // Without a stage list the character's own opponents are searched, with no further ally test.
    return GetClosestTarget(searchPosition, character.GetOpponents(), allowDetected);
}

Ref<BaseCharacterController> TargetingHelper::GetClosestTarget(Vector3 searchPosition, const CharacterList& characters,
                                                               bool allowDetected) {
    return Closest(searchPosition, characters, allowDetected, [](const Ref<BaseCharacterController>&) { return true; });
}

CharacterList TargetingHelper::GetClosestTargets(BaseCharacterController* character, Vector3 searchPosition,
                                                 int maxCount) {
    CharacterList available = GetAvailableTargets(character);
    // Five living opponents and a `maxCount` of 3 give 3 rounds; a zero or negative count gives an
    // empty list.
    const int count = std::min(Count(available), maxCount);
    return GetClosestTargets(searchPosition, std::move(available), count);
}

// The list is taken by value because each round removes its pick from it. The result runs from the
// closest outwards.
CharacterList TargetingHelper::GetClosestTargets(Vector3 searchPosition, CharacterList characters, int count) {
    CharacterList closest;
    for (int i = 0; i < count; ++i) {
        const Ref<BaseCharacterController> next = GetClosestTarget(searchPosition, characters);
        // Fewer than `count` come back when the living entries run out.
        if (!next)
            break;
        closest.push_back(next);
        RemoveFirst(characters, next);
    }
    return closest;
}

CharacterList TargetingHelper::GetAvailableTargets(BaseCharacterController* character) {
    if (!character) {
        DebugLogHelper::LogError("GetAvailableTargets opponents is null when update skill targets");
        return {};
    }
    CharacterList available;
    for (const Ref<BaseCharacterController>& opponent : character->GetOpponents()) {
        // Each opponent is kept once, in the order of `GetOpponents`, which later decides ties.
        if (IsAliveEntry(opponent) && !Contains(available, opponent))
            available.push_back(opponent);
    }
    return available;
}

} // namespace pellinor
