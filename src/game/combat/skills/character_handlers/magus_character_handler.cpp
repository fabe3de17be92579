/*
 * Runs a boss's own combat rules by listening to character and skill events and by taking over one
 * auto skill. TryStartSelfHandleLogicForSkill begins the first thrust and hands over to a routine,
 * which follows the auto skill behavior's state and starts the further ones. TryGetAutoTarget
 * spreads the thrusts through hitTargets and lastTarget. CleanupTripleThrust is the routine's way
 * out and also runs on death, so the pause and the movement lock are undone together. The
 * container hands over the stack effects after its base Init, and the position noted on deployment
 * is restored at death.
 */
#include "game/combat/skills/character_handlers/magus_character_handler.h"

#include "engine/core/random.h"
#include "game/combat/battle/gameplay_controller.h"
#include "game/combat/battle/stage/stage_manager.h"
#include "game/combat/characters/auto_skill/base_auto_skill_behavior.h"
#include "game/combat/characters/base_character_combat_controller.h"
#include "game/combat/characters/character_movement_controller.h"
#include "game/combat/characters/enemy_character_controller.h"
#include "game/combat/characters/status/character_status_effect_handler.h"
#include "game/combat/presentation/effects/vfx_container.h"
#include "game/combat/skills/base_combat_skill_controller.h"
#include "game/combat/skills/enemy_cutscene_skill_controllers.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/skill_data.h"
#include "game/data/records/status_effect_data.h"

namespace pellinor {

REGISTER_COMPONENT(MagusUniqueStatusEffectVFXHandler);
REGISTER_COMPONENT(MagusCharacterHandlerContainer);

// The enemy with cut-scene skills

void BaseEnemyWithCutsceneCharacterHandler::Init(BaseCharacterController* character) {
    BaseCharacterHandler::Init(character);
    // The cast gives null for a null character or another controller type; the cut-scene hook is
    // then left out and the rest of the handler still works.
    enemyCharacterController = dynamic_cast<EnemyWithCutsceneCharacterController*>(character);
    // The handler method is virtual, so the event reaches the override of the derived boss.
    if (enemyCharacterController && enemyCharacterController->UltimateSkillController())
        enemyCharacterController->UltimateSkillController()->EventCutsceneSkillStarted.Add(
            this, &BaseEnemyWithCutsceneCharacterHandler::OnUltimateSkillCutsceneStarted);
}

void BaseEnemyWithCutsceneCharacterHandler::Dispose() {
    // The listener has to go before the reference is cleared, since the skill controller is
    // reached through it.
    if (enemyCharacterController && enemyCharacterController->UltimateSkillController())
        enemyCharacterController->UltimateSkillController()->EventCutsceneSkillStarted.Remove(this);
    enemyCharacterController = nullptr;
    BaseCharacterHandler::Dispose();
}

// The stack effects

void MagusUniqueStatusEffectVFXHandler::Describe(Fields& fields) {
    fields.Optional("vfxList", vfxList);
}

int MagusUniqueStatusEffectVFXHandler::GetVFXIndex(int stack) {
    // Searching from the highest threshold down makes the first match the right one: with 1, 4 and
    // 7, a stack of 5 fails 7, passes 4 and gives 1, while a stack of 0 gives -1.
    for (int i = static_cast<int>(STACK_THRESHOLDS.size()) - 1; i >= 0; --i) {
        if (stack >= STACK_THRESHOLDS[static_cast<size_t>(i)])
            return i;
    }
    return -1;
}

void MagusUniqueStatusEffectVFXHandler::PlayAtIndex(int index) {
    // The index is a position in the list, so an empty slot is skipped without shifting the later
    // ones. An index that matches no slot stops every effect.
    for (size_t i = 0; i < vfxList.size(); ++i) {
        if (!vfxList[i])
            continue;
        if (static_cast<int>(i) == index)
            vfxList[i]->Play();
        else
            vfxList[i]->Stop();
    }
}

// The container

void MagusCharacterHandlerContainer::Describe(Fields& fields) {
    fields.Optional("magusUniqueStatusEffectVFXHandler", magusUniqueStatusEffectVFXHandler);
}

void MagusCharacterHandlerContainer::Init(BaseCharacterController* character) {
    CharacterHandlerContainerOf<MagusCharacterHandler>::Init(character);
    // The downcast needs the handler that the base Init has put in place, so this cannot move
    // above that call.
    static_cast<MagusCharacterHandler&>(*characterHandler)
        .SetStatusEffectVFXHandler(magusUniqueStatusEffectVFXHandler.Get());
}

void MagusCharacterHandlerContainer::Dispose() {
    if (magusUniqueStatusEffectVFXHandler)
        magusUniqueStatusEffectVFXHandler->StopAll();
    BaseCharacterHandlerContainer::Dispose();
}

// Magus

void MagusCharacterHandler::Init(BaseCharacterController* character) {
    BaseEnemyWithCutsceneCharacterHandler::Init(character);
    if (!character)
        return;
    character->EventStatusEffectAdded.Add(this, &MagusCharacterHandler::OnStatusEffectAdded);
    character->EventCharacterDied.Add(this, &MagusCharacterHandler::OnCharacterDied);
}

void MagusCharacterHandler::OnCharacterDeployed() {
    // OnCharacterDied puts the boss back here, so moves made during the fight must not overwrite
    // it.
    if (characterController)
        spawnPosition = characterController->GetTransform()->Position();
}

void MagusCharacterHandler::OnStatusEffectAdded(BaseCharacterController*, const StatusEffectReceiveInfo& info) {
    if (info.EffectID != UNIQUE_STATUS_EFFECT_ID || !statusEffectVFXHandler)
        return;
    // The effects follow the stack count before the data lookup, so they are right even when the
    // record is missing.
    statusEffectVFXHandler->PlayByStack(info.StackCount);
    const Shared<StatusEffectData> data =
        gameDataManager ? gameDataManager->TryGetStatusEffectData(info.EffectID) : nullptr;
    if (!data) {
        LogError("Status Effect Data Not Found for id <" + info.EffectID + ">");
        return;
    }
    // Below the limit the buff skill keeps its normal cooldown; with a limit of 7, a count of 6
    // returns here and 7 goes on to the lock.
    if (info.StackCount < data->StackLimit())
        return;
    const Ref<BaseCombatSkillController> buffSkill =
        characterController->GetCombatSkillController(SELF_BUFF_STATUS_EFFECT_COMBAT_SKILL_ID);
    if (!buffSkill) {
        LogError(std::string("Combat Skill Controller Not Found for id <") + SELF_BUFF_STATUS_EFFECT_COMBAT_SKILL_ID +
                 ">");
        return;
    }
    // A full buff never comes ready again in this battle.
    buffSkill->SetCooldown(COOLDOWN_AT_MAX_STACK);
}

void MagusCharacterHandler::OnUltimateSkillCutsceneStarted(BaseCharacterController*, CharacterList) {
    const Ref<StageManager> stage = gameplayController ? gameplayController->GetStageManager() : nullptr;
    const Ref<SubstageContainer> substage = stage ? stage->LatestSubstage() : nullptr;
    if (!substage || !characterController) {
        LogError("OnUltimateSkillCutsceneStarted Substage Could not be found");
        return;
    }
    // He is placed on the latest substage, and the half turn about the vertical axis comes after
    // the spawn call so that it has the last word on his rotation.
    stage->SpawnBossCharacterOnStage(*characterController, *substage, 0);
    characterController->GetTransform()->SetRotation(FromEuler(0, 180, 0));
}

void MagusCharacterHandler::OnCharacterDied(BaseCharacterController*) {
    // A triple thrust cut short by death must not leave the boss paused.
    CleanupTripleThrust();
    // A stack of 0 lies below the first threshold, so this stops all the stack effects.
    if (statusEffectVFXHandler)
        statusEffectVFXHandler->PlayByStack(0);
    if (!characterController)
        return;
    characterController->GetTransform()->SetLocalScale(DEFAULT_SCALE);
    characterController->GetTransform()->SetPositionAndRotation(spawnPosition, SPAWN_ROTATION);
    if (gameplayController && gameplayController->GetStageManager())
        gameplayController->GetStageManager()->DisableCharactersOnStage(CharacterList{characterController});
}

bool MagusCharacterHandler::HasSelfHandleLogicForAvailableAutoSkill(BaseSkillController* skillController) {
    if (!skillController)
        return false;
    if (!skillController->GetSkillData()) {
        LogError("Skill Controller Doesn't Initialize");
        return false;
    }
    // Other skills get false here and stay with the common auto skill flow.
    return skillController->GetSkillData()->Id == TRIPLE_THRUST_COMBAT_SKILL_ID;
}

bool MagusCharacterHandler::TryStartSelfHandleLogicForSkill(BaseSkillController* skillController) {
    // A second start during a run is refused, because it would clear the hit list and restart the
    // routine midway.
    if (isThrusting)
        return false;
    isThrusting = true;
    // Emptied before the preparation begins, so any target picked from then on counts for this
    // run.
    hitTargets.clear();
    const auto& combat = characterController ? characterController->CombatController() : nullptr;
    if (!combat || !combat->AutoSkillBehavior() || !combat->AutoSkillBehavior()->TryStartSkillPreparation()) {
        // No routine has been started yet, so the flag must be taken back here or no later triple
        // thrust could begin.
        isThrusting = false;
        return false;
    }
    // The pause follows a successful preparation, the same order the routine keeps for each later
    // thrust: unpause, prepare, pause.
    combat->Pause();
    tripleThrustRoutine.Restart(DoTripleThrustAutoSkillRoutine(skillController));
    return true;
}

Ref<BaseCharacterController> MagusCharacterHandler::TryGetAutoTarget(const SkillData& skillData) {
    if (skillData.Id != TRIPLE_THRUST_COMBAT_SKILL_ID || !characterController)
        return nullptr;
    CharacterList opponents = characterController->GetOpponents();
    // The dead must be dropped before counting, since the number of living opponents decides which
    // rule below applies.
    std::erase_if(opponents,
                  [](const Ref<BaseCharacterController>& opponent) { return !opponent || opponent->IsDead(); });
    if (opponents.empty()) {
        LogError("TryGetAutoTarget, Target is empty");
        return nullptr;
    }
    // Shuffles in place from the back, swapping each slot with one at or before it.
    for (size_t i = opponents.size(); i > 1; --i)
        std::swap(opponents[i - 1], opponents[Random::Index(i)]);
    Ref<BaseCharacterController> target;
    if (opponents.size() == 2) {
        // With two, the thrusts alternate.
        std::erase(opponents, lastTarget);
        // Normally one opponent is left here. If lastTarget is neither of the two, as before the
        // first thrust, both remain and chance decides.
        target = opponents[Random::Index(opponents.size())];
    } else if (opponents.size() == 1) {
        target = opponents.front();
    } else {
        // With three or more, nobody is hit twice in a run: after A and B only the others qualify.
        // Once all have been hit, fresh stays empty and the method returns null.
        CharacterList fresh;
        for (const Ref<BaseCharacterController>& opponent : opponents) {
            if (std::ranges::find(hitTargets, opponent) == hitTargets.end())
                fresh.push_back(opponent);
        }
        if (!fresh.empty())
            target = fresh[Random::Index(fresh.size())];
    }
    if (!target)
        return nullptr;
    lastTarget = target;
    // With one or two opponents the same target can come up again, so it is listed once.
    if (std::ranges::find(hitTargets, target) == hitTargets.end())
        hitTargets.push_back(target);
    return target;
}

// One pass of the loop follows one thrust already in preparation and then starts the next. The
// count goes 1, 2, 3 as thrusts start; after the third it becomes 4, passes TOTAL_THRUST_COUNT and
// ends the run.
Routine MagusCharacterHandler::DoTripleThrustAutoSkillRoutine(Ref<BaseSkillController> skillController) {
    int thrustCount = 1;
    bool isLastThrust = false;
    while (true) {
        // Looked up afresh on every call, because the character or its combat controller may be
        // gone after a wait.
        const auto behavior = [this]() -> BaseAutoSkillBehavior* {
            const auto& combat = characterController ? characterController->CombatController() : nullptr;
            return combat ? combat->AutoSkillBehavior().Get() : nullptr;
        };
        // A preparation that falls back to selection (interrupted, or the approach failed) ends the triple thrust.
        co_await WaitUntil([behavior] {
            return !behavior() || behavior()->IsInInitiationState() || behavior()->IsInSelectionState();
        });
        if (!behavior() || !behavior()->IsInInitiationState()) {
            CleanupTripleThrust();
            co_return;
        }
        // Movement is off only while the thrust is being carried out, from initiation until the
        // behavior is back in selection.
        if (characterController->MovementController())
            characterController->MovementController()->DisableMovementLogic();
        co_await WaitUntil([behavior] { return !behavior() || behavior()->IsInSelectionState(); });
        if (characterController && characterController->MovementController())
            characterController->MovementController()->EnableMovementLogic();
        co_await NextFrame();
        if (!behavior() || !skillController) {
            CleanupTripleThrust();
            co_return;
        }
        // The skill is made ready again for the next thrust; after the last one this is skipped,
        // so its cooldown is left alone.
        if (!isLastThrust) {
            skillController->SetSkillReadyWithoutEvent();
            behavior()->ForceSetAvailableSkill(skillController.Get());
        }
        // A behavior found just above implies that the character and its combat controller exist,
        // so neither is checked again.
        characterController->CombatController()->Unpause();
        thrustCount += 1;
        if (thrustCount > TOTAL_THRUST_COUNT) {
            CleanupTripleThrust();
            co_return;
        }
        isLastThrust = thrustCount == TOTAL_THRUST_COUNT;
        if (!behavior()->TryStartSkillPreparation()) {
            CleanupTripleThrust();
            co_return;
        }
        characterController->CombatController()->Pause();
    }
}

// Undoes what a run may have left behind, whichever step it stopped at, and can also be called on
// death when no run is active.
void MagusCharacterHandler::CleanupTripleThrust() {
    isThrusting = false;
    if (characterController && characterController->CombatController())
        characterController->CombatController()->Unpause();
    if (characterController && characterController->MovementController())
        characterController->MovementController()->EnableMovementLogic();
    tripleThrustRoutine.Stop();
}

void MagusCharacterHandler::Dispose() {
    if (characterController) {
        // The listeners are removed before the base Dispose runs, while the character can still be
        // reached.
        characterController->EventStatusEffectAdded.Remove(this);
        characterController->EventCharacterDied.Remove(this);
    }
    tripleThrustRoutine.Stop();
    hitTargets.clear();
    lastTarget = nullptr;
    spawnPosition = VECTOR_ZERO;
    BaseEnemyWithCutsceneCharacterHandler::Dispose();
}

} // namespace pellinor
