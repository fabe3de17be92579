/*
 * Watches Lan's health and runs her self-buffs when it drops through a fraction of her maximum.
 * The health event checks for the crossing and starts a routine, which waits for the end of the
 * frame and then calls TriggerSkill. Dispose stops that routine before the base is torn down.
 */
#include "game/combat/skills/passives/lan_passive_skill_controller.h"

#include "game/combat/characters/base_character_controller.h"
#include "game/combat/characters/stats/character_stats_controller.h"
#include "game/data/records/skill_data.h"

namespace pellinor {

REGISTER_COMPONENT(LanPassiveSkillContainer);

void LanPassiveSkillController::SetupTriggerEventOnInitBasic() {
    if (!characterController || !characterController->StatsController()) {
        LogError("SetupTriggerEventOnInitBasic : CharacterController or StatsController is null");
        return;
    }
    characterController->StatsController()->EventCharacterHPUpdated.Add(
        this, &LanPassiveSkillController::OnCharacterHPUpdated);
}

void LanPassiveSkillController::RemoveTriggerEventOnDisposeBasic() {
    if (characterController && characterController->StatsController())
        characterController->StatsController()->EventCharacterHPUpdated.Remove(this);
}

void LanPassiveSkillController::OnCharacterHPUpdated(float prevHP, float, ActionClassEnum) {
    if (!characterController || characterController->IsDead())
        return;
    if (!passiveSkillData || !passiveSkillData->TriggerParam) {
        LogError("LanPassiveSkillController: Trigger Param doesn't provided in gamedata");
        return;
    }
    const auto& stats = characterController->StatsController();
    // The raw parameter: the threshold does not grow with the level.
    const float threshold = stats->MaxHealth() * *passiveSkillData->TriggerParam;
    // Fires on the crossing, not on being low. With 1000 maximum health and a parameter of 0.3 the
    // threshold is 300: 350 to 250 triggers, 250 to 200 does not, and after a heal to 320 a fall
    // to 290 triggers again. A start at exactly 300 still counts as above.
    if (prevHP >= threshold && stats->Health() < threshold)
        triggerSkillRoutineHandle.Restart(TriggerSkillRoutine());
}

Routine LanPassiveSkillController::TriggerSkillRoutine() {
    co_await EndOfFrame();
    TriggerSkill();
}

bool LanPassiveSkillController::TriggerSkill() {
    skillActionResults.clear();
    const CharacterList self{characterController};
    TryDoSkillAction(APPLY_SELF_ATTACK_UP_ACTION_ID, self);
    TryDoSkillAction(APPLY_SELF_DEFENSE_UP_ACTION_ID, self);
    // Ex skips the accuracy loss that the basic passive pays for the same two buffs.
    if (SkillQuality() == CharacterSkillQualityEnum::Ex)
        return true;
    return TryDoSkillAction(APPLY_SELF_ACCURACY_DOWN_ACTION_ID, self).has_value();
}

std::optional<ActionResultMap>
LanPassiveSkillController::TryDoSkillAction(const std::string& actionId, const CharacterList& inheritedTargets,
                                            std::optional<int> level, std::optional<Vector3> indicatorPosition,
                                            Shared<SkillActionValue> overridedActionValue) {
    std::optional<ActionResultMap> results = BasePassiveSkillController::TryDoSkillAction(
        actionId, inheritedTargets, level, indicatorPosition, std::move(overridedActionValue));
    // A missing result becomes an empty map, so a caller that tests only has_value() carries on to
    // the next action.
    return results ? std::move(results) : std::optional<ActionResultMap>(ActionResultMap());
}

void LanPassiveSkillController::Dispose() {
    // Stopped first, so a trigger still waiting for the end of the frame cannot run on a disposed
    // controller.
    triggerSkillRoutineHandle.Stop();
    BasePassiveSkillController::Dispose();
}

} // namespace pellinor
