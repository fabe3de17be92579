/*
 * Holds passives that react to damage, shields and status effects, some of them with a cool-down.
 * Max's and Locke's run as routines that count down in game time, one frame at a time, and each
 * ends by deciding whether to act again: Max's checks his side's health, Locke's checks how often
 * he has been saved. The boss passives share a base class that adds to a hyper gauge on each
 * direct hit, and two of them hang one more event on it by extending its setup and removal.
 */
#include "game/combat/skills/passives/timed_passive_skill_controllers.h"

#include "game/combat/battle/gameplay_controller.h"
#include "game/combat/characters/enemy_character_controller.h"
#include "game/combat/characters/enemy_hyper_gauge_controller.h"
#include "game/combat/characters/stats/character_stats_controller.h"
#include "game/combat/characters/stats/intake_info.h"
#include "game/combat/characters/status/character_status_effect_handler.h"
#include "game/combat/skills/actions/skill_action_helper.h"
#include "game/combat/skills/skill_action_result_model.h"
#include "game/data/records/skill_data.h"

namespace pellinor {

REGISTER_COMPONENT(MaxPassiveSkillContainer);
REGISTER_COMPONENT(LockePassiveSkillContainer);
REGISTER_COMPONENT(LadyHinaBPassiveSkillContainer);
REGISTER_COMPONENT(MagusPassiveSkillContainer);
REGISTER_COMPONENT(RegiusUmbraPassiveSkillContainer);

// Max

void MaxPassiveSkillController::Initialize(BaseCharacterController* character, Shared<SkillData> data, int level,
                                           const std::vector<int>& skillLevelExtras, float skillLevelExtraValue) {
    BasePassiveSkillController::Initialize(character, std::move(data), level, skillLevelExtras, skillLevelExtraValue);
    // These values depend on the skill data and level, so they are read after the base call has
    // received them.
    triggerParam = TriggerParamAtLevel(0);
    cooldown = CooldownAtLevel();
    cooldownRemaining = 0;
}

void MaxPassiveSkillController::Dispose() {
    // The routine uses the fields reset below and the character, so it is stopped before either
    // goes away.
    cooldownRoutine.Stop();
    triggerParam = 0;
    cooldown = 0;
    BasePassiveSkillController::Dispose();
}

void MaxPassiveSkillController::SetupTriggerEventOnInitBasic() {
    if (!gameplayController)
        return;
    gameplayController->EventCharacterDamageTaken.Add(this, &MaxPassiveSkillController::OnCharacterDamaged);
    // The end and the restart of a battle both lead to CleanupRoutine, so a cool-down is not
    // carried on from one fight into the next.
    gameplayController->EventGameplayEnded.Add(this, &MaxPassiveSkillController::CleanupRoutine);
    gameplayController->EventGameplayRestart.Add(this, &MaxPassiveSkillController::CleanupRoutine);
}

void MaxPassiveSkillController::RemoveTriggerEventOnDisposeBasic() {
    if (!gameplayController)
        return;
    gameplayController->EventCharacterDamageTaken.Remove(this);
    gameplayController->EventGameplayEnded.Remove(this);
    gameplayController->EventGameplayRestart.Remove(this);
}

void MaxPassiveSkillController::OnCharacterDamaged(BaseCharacterController* character, const DamageTakenInfo& info) {
    // Max belongs to his own faction, so his own wounds count as well as those of his allies.
    if (!character || !characterController || character->GameplayFaction() != characterController->GameplayFaction())
        return;
    // The threshold itself counts: with a maximum of 1000 and a triggerParam of 0.5, a hit that
    // leaves 500 triggers and one that leaves 501 does not.
    if (info.HPAfter > character->StatsController()->MaxHealth() * triggerParam || IsOnCooldown())
        return;
    cooldownRoutine.Restart(CheckCooldownRoutine());
}

Routine MaxPassiveSkillController::CheckCooldownRoutine() {
    if (IsOnCooldown())
        co_return;
    // This first step runs inside the damage event, so further hits of the same moment find the cool-down running.
    cooldownRemaining = cooldown;
    TriggerSkill();
    // A hit that lands when no opponent is left to taunt (the last one has just fallen) leaves nothing to show.
    if (SkillActionResults().TryGet(std::string(TAUNT_ACTION_ID)))
        DisplayAllAction();
    // Timing starts after the skill has run. The first pass of the loop therefore subtracts
    // nothing, and later passes subtract the game time since the previous frame, so the cool-down
    // stops whenever game time does.
    float lastTime = gameplayController ? gameplayController->GetGameTime() : 0;
    while (cooldownRemaining > 0) {
        const float now = gameplayController ? gameplayController->GetGameTime() : lastTime;
        cooldownRemaining -= now - lastTime;
        lastTime = now;
        co_await NextFrame();
    }
    // The last frame usually overshoots: 0.02 left and a step of 0.05 gives -0.03. The remainder
    // is set to 0 before the health check, which may start a new cool-down.
    cooldownRemaining = 0;
    CheckAllHpThresholdOnCooldownEnds();
}

// Hits during the cool-down are ignored by OnCharacterDamaged, so an ally who fell below the
// threshold then would go unnoticed until hit again. This looks for such allies once the cool-down
// is over.
void MaxPassiveSkillController::CheckAllHpThresholdOnCooldownEnds() {
    if (!gameplayController || !characterController)
        return;
    const CharacterList characters = gameplayController->CharactersInCombat();
    for (const Ref<BaseCharacterController>& character : characters) {
        if (!character || character->IsDead() || character->GameplayFaction() != characterController->GameplayFaction())
            continue;
        if (character->StatsController()->Health() <= character->StatsController()->MaxHealth() * triggerParam) {
            cooldownRoutine.Restart(CheckCooldownRoutine());
            // One wounded ally is enough, as the skill acts on the opponents and not on the ally
            // found; going on would restart the routine for each further one.
            return;
        }
    }
}

bool MaxPassiveSkillController::TriggerSkill() {
    // The targets must be filled before TryDoSkillActions, which is given none as an argument.
    targets = GetOpponents();
    const std::optional<ActionResultMap> results = TryDoSkillActions();
    if (!results) {
        Log("No viable action with targets found, aborting skill sequence");
        return false;
    }
    const bool succeeded = AllSucceeded(*results, TAUNT_ACTION_ID);
    Clear();
    return succeeded;
}

// Locke

void LockePassiveSkillController::Initialize(BaseCharacterController* character, Shared<SkillData> data, int level,
                                             const std::vector<int>& skillLevelExtras, float skillLevelExtraValue) {
    BasePassiveSkillController::Initialize(character, std::move(data), level, skillLevelExtras, skillLevelExtraValue);
    skillCooldown = CooldownAtLevel();
    // Counts the saves used since initialisation, and is compared with CheatDeathLimit before the
    // effect is granted again.
    cheatDeathCounter = 0;
}

void LockePassiveSkillController::OnCharacterDeployed() {
    BasePassiveSkillController::OnCharacterDeployed();
    // The effect and the event are both set up on deployment rather than at initialisation. The
    // removal still sits in the Basic dispose hook and does nothing harmful if deployment never
    // came.
    ApplyCheatDeath();
    if (!characterController || !characterController->StatsController()) {
        LogError("SetupTriggerEventOnInitBasic : CharacterController or StatsController is null");
        return;
    }
    characterController->StatsController()->EventCharacterAboutToDead.Add(
        this, &LockePassiveSkillController::OnCharacterAboutToDead);
}

void LockePassiveSkillController::RemoveTriggerEventOnDisposeBasic() {
    if (characterController && characterController->StatsController())
        characterController->StatsController()->EventCharacterAboutToDead.Remove(this);
}

void LockePassiveSkillController::ApplyCheatDeath() {
    if (!characterController || !skillData)
        return;
    const Shared<SkillActionValue> value = SkillActionHelper::TryGetSkillActionValue(
        LOCKE_CHEAT_DEATH_ACTION_ID, SkillLevel(), LevelExtras(), LevelExtraValue());
    if (!value)
        LogError("can't setup skill action value for LOCKE_CHEAT_DEATH_ACTION_ID");
    const std::optional<ActionResultList> results = SkillActionHelper::DoSkillActionByActionId(
        characterController.Get(), skillData->Id, LOCKE_CHEAT_DEATH_ACTION_ID, value, targets, {}, GetAllies(),
        GetOpponents(), AdditionalFormulaParams::For(CharacterSkillTypeEnum::Passive), {}, {}, nullptr, true);
    if (!results || !AllSucceeded(*results))
        LogError("ApplyCheatDeath : Apply cheat death action failed");
}

void LockePassiveSkillController::OnCharacterAboutToDead(BaseCharacterController* character) {
    // Without the cheat-death effect the death is real, so no shield is prepared.
    if (character && character->StatusEffectHandler() && character->StatusEffectHandler()->HasCheatDeath())
        applyShieldRoutine.Restart(ApplyShieldRoutine());
}

Routine LockePassiveSkillController::ApplyShieldRoutine() {
    // The cheat-death effect lifts him back above 0 in a later step.
    co_await WaitUntil([this] {
        // The wait also ends if the character or its stats go away, since health could then never
        // rise above 0.
        return !characterController || !characterController->StatsController() ||
               characterController->StatsController()->Health() > 0;
    });
    TriggerSkill();
}

bool LockePassiveSkillController::TriggerSkill() {
    // If the actions fail, no save is counted and no cool-down begins, so cheat death is not
    // granted again from here.
    if (!TriggerByAllActions())
        return false;
    cheatDeathReapplyRoutine.Restart(ReapplyCheatDeathRoutine());
    return true;
}

Routine LockePassiveSkillController::ReapplyCheatDeathRoutine() {
    // Counted at the start of the cool-down, not at its end, so the check below already includes
    // the save that has just happened.
    cheatDeathCounter += 1;
    cooldownRemaining = skillCooldown;
    float lastTime = gameplayController ? gameplayController->GetGameTime() : 0;
    while (cooldownRemaining > 0) {
        const float now = gameplayController ? gameplayController->GetGameTime() : lastTime;
        cooldownRemaining -= now - lastTime;
        lastTime = now;
        co_await NextFrame();
    }
    cooldownRemaining = 0;
    // The effect given on deployment counts towards the limit. With a limit of 2, the first save
    // makes the counter 1 and the effect returns after the cool-down; the second makes it 2 and it
    // does not.
    if (cheatDeathCounter < CheatDeathLimit())
        ApplyCheatDeath();
}

void LockePassiveSkillController::Dispose() {
    // Both routines stop, whichever of them is running.
    applyShieldRoutine.Stop();
    cheatDeathReapplyRoutine.Stop();
    skillCooldown = 0;
    BasePassiveSkillController::Dispose();
}

// Hyper-gauge bosses

void BaseHyperGaugePassiveController::Initialize(BaseCharacterController* character, Shared<SkillData> data, int level,
                                                 const std::vector<int>& skillLevelExtras, float skillLevelExtraValue) {
    BasePassiveSkillController::Initialize(character, std::move(data), level, skillLevelExtras, skillLevelExtraValue);
    auto* enemy = dynamic_cast<EnemyCharacterController*>(character);
    // The gauge exists only on enemies. For any other character the reference stays null, the
    // parameter list is empty and IsGaugeOn is false.
    hyperGaugeController = enemy ? Ref<EnemyHyperGaugeController>(enemy->HyperGaugeController()) : nullptr;
    const std::vector<float> params =
        hyperGaugeController ? hyperGaugeController->GaugeUpdateParams() : std::vector<float>();
    // The length must match exactly what the concrete passive asks for through GaugeParamCount.
    if (params.size() != GaugeParamCount()) {
        LogError("Initialize: GaugeUpdateParams is null or has invalid length.");
        return;
    }
    hyperGaugeGainPerDirectDamage = params[0];
    // Its meaning depends on the subclass: LadyHinaB takes it off the gauge, RegiusUmbra adds it.
    // With parameters 5 and 20, a direct hit adds 5, and the subclass's own event then moves the
    // gauge by 20 down or up.
    secondGaugeParam = params.size() > 1 ? params[1] : 0;
}

void BaseHyperGaugePassiveController::Dispose() {
    // Cleared first, so that IsGaugeOn is already false for any damage event that arrives during
    // the rest of the teardown.
    hyperGaugeController = nullptr;
    hyperGaugeGainPerDirectDamage = 0;
    secondGaugeParam = 0;
    BasePassiveSkillController::Dispose();
}

void BaseHyperGaugePassiveController::SetupTriggerEventOnInitBasic() {
    if (characterController)
        characterController->EventCharacterDamageTaken.Add(this,
                                                           &BaseHyperGaugePassiveController::OnCharacterDamageTaken);
}

void BaseHyperGaugePassiveController::RemoveTriggerEventOnDisposeBasic() {
    if (characterController)
        characterController->EventCharacterDamageTaken.Remove(this,
                                                              &BaseHyperGaugePassiveController::OnCharacterDamageTaken);
}

// Also serves as the null check: callers use hyperGaugeController directly once this has returned
// true.
bool BaseHyperGaugePassiveController::IsGaugeOn() const {
    return hyperGaugeController && hyperGaugeController->IsEnable();
}

void BaseHyperGaugePassiveController::OnCharacterDamageTaken(BaseCharacterController*, const DamageTakenInfo& info) {
    const ActionClassEnum actionClass = info.ActionClass;
    if (!IsGaugeOn() || actionClass == ActionClassEnum::DamageOverTime ||
        actionClass == ActionClassEnum::NonLethalDamageOverTime || actionClass == ActionClassEnum::DamageEcho)
        return;
    // The gain is a fixed amount per event, whatever the damage dealt. Damage over time and echoes
    // are left out above, so they cannot fill the gauge tick by tick.
    hyperGaugeController->IncreaseGauge(hyperGaugeGainPerDirectDamage);
}

void LadyHinaBPassiveSkillController::SetupTriggerEventOnInitBasic() {
    // The base setup must be kept, or direct hits would stop filling the gauge. The removal below
    // calls its base for the same reason.
    BaseHyperGaugePassiveController::SetupTriggerEventOnInitBasic();
    if (characterController && characterController->StatsController())
        characterController->StatsController()->EventShieldBroken.Add(this,
                                                                      &LadyHinaBPassiveSkillController::OnShieldBroken);
}

void LadyHinaBPassiveSkillController::RemoveTriggerEventOnDisposeBasic() {
    BaseHyperGaugePassiveController::RemoveTriggerEventOnDisposeBasic();
    if (characterController && characterController->StatsController())
        characterController->StatsController()->EventShieldBroken.Remove(this);
}

// The shield's id is ignored, so any shield reported as broken lowers the gauge by the same
// amount.
void LadyHinaBPassiveSkillController::OnShieldBroken(std::string) {
    if (IsGaugeOn())
        hyperGaugeController->DecreaseGauge(secondGaugeParam);
}

void RegiusUmbraPassiveSkillController::SetupTriggerEventOnInitBasic() {
    BaseHyperGaugePassiveController::SetupTriggerEventOnInitBasic();
    if (characterController)
        characterController->EventStatusEffectAdded.Add(this, &RegiusUmbraPassiveSkillController::OnStatusEffectAdded);
}

void RegiusUmbraPassiveSkillController::RemoveTriggerEventOnDisposeBasic() {
    BaseHyperGaugePassiveController::RemoveTriggerEventOnDisposeBasic();
    if (characterController)
        characterController->EventStatusEffectAdded.Remove(this);
}

void RegiusUmbraPassiveSkillController::OnStatusEffectAdded(BaseCharacterController*,
                                                            const StatusEffectReceiveInfo& info) {
    // The event also carries attempts that did not take hold, so IsAddSuccess is needed to keep a
    // resisted or refused enrage from raising the gauge.
    if (IsGaugeOn() && info.EffectID == ENRAGE_EFFECT_ID && info.IsAddSuccess)
        hyperGaugeController->IncreaseGauge(secondGaugeParam);
}

} // namespace pellinor
