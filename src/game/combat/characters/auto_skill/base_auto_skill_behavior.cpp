/*
 * Queues a character's skills as their ready events fire and hands them one at a time to a state
 * machine that casts them. The path runs from OnSkillReady to the back of the queue, through
 * TrySetAvailableSkill, which picks the head, to TryStartSkillPreparation, which finds a target
 * and changes state. A skill that fails on the way is rotated to the back, so the next one gets
 * its turn. The player variant adds a flash skill governed by a switch, and the enemy variant adds
 * phase skills. Init must come before SubscribeSkills and EnableAutoSkill, which do nothing
 * without a character or a state machine.
 */
#include "game/combat/characters/auto_skill/base_auto_skill_behavior.h"

#include "game/app/game_controller.h"
#include "game/combat/battle/gameplay_controller.h"
#include "game/combat/battle/gameplay_setting_manager.h"
#include "game/combat/characters/auto_skill/auto_skill_state_controller.h"
#include "game/combat/characters/base_character_combat_controller.h"
#include "game/combat/characters/enemy_character_controller.h"
#include "game/combat/characters/player_character_controller.h"
#include "game/combat/presentation/input/skill_input_controller.h"
#include "game/combat/skills/base_combat_skill_controller.h"
#include "game/combat/skills/character_handlers/base_character_handler.h"
#include "game/combat/skills/enemy_phase_skill_controller.h"
#include "game/combat/skills/flash_skill_controller.h"
#include "game/combat/skills/targeting/auto_target_helper.h"
#include "game/combat/skills/targeting/skill_auto_trigger_condition_helper.h"
#include "game/combat/states/enemy_encounter_handler.h"
#include "game/combat/states/gameplay_state_controller.h"
#include "game/data/records/skill_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"

#include <algorithm>

namespace pellinor {

namespace {

constexpr Logger LOG("[BaseAutoSkillBehavior] ");
constexpr Logger INFO = LOG.On(LogChannel::StagingAndDevelopment);

// Gives an empty string for a null character, so the log calls can pass their pointer unchecked.
std::string GameDataIdOf(const BaseCharacterController* character) {
    return character ? character->GetGameDataID() : std::string();
}

} // namespace

// Can run again on a live object: the old state machine is disposed before a new one replaces it,
// and nothing of the previous queue or target survives. It subscribes to no skill events; that is
// left to SubscribeSkills.
void BaseAutoSkillBehavior::Init(BaseCharacterController* character) {
    characterController = character;
    skillQueue.clear();
    if (autoSkillStateController)
        autoSkillStateController->Dispose();
    autoSkillStateController = MakeOwned<AutoSkillStateController>(this, character);
    availableSkill = nullptr;
    skillAimPosition.reset();
    mainTarget = nullptr;
}

void BaseAutoSkillBehavior::Dispose() {
    // Must come first: it walks the skill list of characterController, which is cleared below. The
    // call is virtual, so for an enemy it also detaches the phase skills.
    UnsubscribeSkills();
    if (autoSkillStateController)
        autoSkillStateController->Dispose();
    autoSkillStateController = {};
    skillQueue.clear();
    characterController = nullptr;
    availableSkill = nullptr;
    skillAimPosition.reset();
    mainTarget = nullptr;
}

void BaseAutoSkillBehavior::UpdateLogic(float deltaTime) {
    if (IsEnableBaseBehavior() && autoSkillStateController)
        autoSkillStateController->UpdateLogic(deltaTime);
}

void BaseAutoSkillBehavior::SubscribeSkills() {
    if (!characterController)
        return;
    for (const Shared<BaseCombatSkillController>& skill : characterController->CombatSkillControllers()) {
        if (skill)
            skill->EventSkillReady.Add(this, &BaseAutoSkillBehavior::OnSkillReady);
    }
}

void BaseAutoSkillBehavior::UnsubscribeSkills() {
    if (!characterController)
        return;
    for (const Shared<BaseCombatSkillController>& skill : characterController->CombatSkillControllers()) {
        if (skill)
            skill->EventSkillReady.Remove(this);
    }
}

void BaseAutoSkillBehavior::EnableAutoSkill() {
    if (autoSkillStateController)
        autoSkillStateController->InitStateMachine();
}

// Stops the state machine only. The skill events stay subscribed, so skills that become ready
// meanwhile still join the queue.
void BaseAutoSkillBehavior::DisableAutoSkill() {
    if (autoSkillStateController)
        autoSkillStateController->ExitCurrentState();
}

// Appends without looking for an earlier entry, so two ready events for one skill give two
// entries. A null skill is dropped here.
void BaseAutoSkillBehavior::OnSkillReady(BaseSkillController* skill) {
    if (skill)
        skillQueue.push_back(skill);
}

// True means that a skill was picked by this very call; it is false when one is already in hand.
// One entry is examined per call: with [A, B, C] and only C usable, the first two calls rotate A
// and B away and the third picks C.
bool BaseAutoSkillBehavior::TrySetAvailableSkill() {
    if (availableSkill || skillQueue.empty())
        return false;
    const Ref<BaseSkillController> head = skillQueue.front();
    if (head && ValidateAvailableSkill(*head)) {
        // The skill is not popped. PutFirstQueueToLast and CleanupFirstQueue act on the head
        // without looking at availableSkill, so both must mean the same skill.
        availableSkill = head;
        return true;
    }
    // Also reached with a null head, which is then dropped rather than rotated.
    PutFirstQueueToLast();
    return false;
}

bool BaseAutoSkillBehavior::ValidateAvailableSkill(BaseSkillController& skill) const {
    return characterController && characterController->IsSkillable(skill.SkillType()) && skill.IsReady();
}

// Skips ValidateAvailableSkill and replaces whatever was in hand. The skill moves to the head and
// its other entries vanish, so [A, F, B, F] forced to F becomes [F, A, B].
void BaseAutoSkillBehavior::ForceSetAvailableSkill(BaseSkillController* skill) {
    availableSkill = skill;
    std::deque<Ref<BaseSkillController>> queue{Ref<BaseSkillController>(skill)};
    for (const Ref<BaseSkillController>& entry : skillQueue) {
        if (entry.Get() != skill)
            queue.push_back(entry);
    }
    skillQueue = std::move(queue);
}

// Keeps the given order ahead of the old entries: [X, Y] put before [A, B] gives [X, Y, A, B].
// Duplicates are kept and availableSkill is not changed.
void BaseAutoSkillBehavior::InsertSkillToQueueFront(const std::vector<Ref<BaseSkillController>>& skills) {
    std::deque<Ref<BaseSkillController>> queue(skills.begin(), skills.end());
    queue.insert(queue.end(), skillQueue.begin(), skillQueue.end());
    skillQueue = std::move(queue);
}

// Turns [A, B, C] into [B, C, A]; a single entry stays where it is. An empty queue or a null head
// is logged, and the null is removed so that it cannot block the entries behind it.
void BaseAutoSkillBehavior::PutFirstQueueToLast() {
    if (skillQueue.empty() || !skillQueue.front()) {
        LOG.Error("Null value exist on the auto skill queue");
        if (!skillQueue.empty())
            skillQueue.pop_front();
        return;
    }
    Ref<BaseSkillController> head = skillQueue.front();
    skillQueue.pop_front();
    skillQueue.push_back(std::move(head));
}

// Removes the head for good, unlike PutFirstQueueToLast. The skill comes back only through a new
// ready event or an explicit insert.
Ref<BaseSkillController> BaseAutoSkillBehavior::CleanupFirstQueue() {
    if (skillQueue.empty())
        return nullptr;
    Ref<BaseSkillController> head = skillQueue.front();
    skillQueue.pop_front();
    return head;
}

// Leaves the queue alone. The caller decides whether the head is rotated or removed. The fields
// are reset even when there is no character.
void BaseAutoSkillBehavior::CleanupAvailableSkill() {
    if (characterController) {
        if (const Ref<BaseCharacterCombatController>& combat = characterController->CombatController())
            combat->SetAttackStateToReady();
        characterController->SetOverrideTarget(nullptr);
    }
    availableSkill = nullptr;
    skillAimPosition.reset();
    mainTarget = nullptr;
}

bool BaseAutoSkillBehavior::IsInSelectionState() const {
    // The current state is checked first because a machine may have none, and then the answer is
    // false.
    return autoSkillStateController && autoSkillStateController->CurrentState() &&
           autoSkillStateController->IsCurrentState(AutoSkillStateTypeEnum::SkillSelection);
}

bool BaseAutoSkillBehavior::IsInInitiationState() const {
    return autoSkillStateController && autoSkillStateController->CurrentState() &&
           autoSkillStateController->IsCurrentState(AutoSkillStateTypeEnum::SkillInitiation);
}

void BaseAutoSkillBehavior::ForceToSelectionState() {
    // A machine that the combat logic stopped (at death or undeployment) stays stopped: only the combat logic starts
    // it again. The end of a wave asks every playable character, the fallen too, and often from inside the hit that
    // killed the last enemy.
    if (!autoSkillStateController)
        return;
    const Ref<BaseState> current = autoSkillStateController->CurrentState();
    if (current && current->IsStateActive())
        autoSkillStateController->ChangeState(AutoSkillStateTypeEnum::SkillSelection);
}

// Requires a character and skill data that implements ISkillAutoSelectTargetData, since both are
// dereferenced unchecked. TryStartSkillPreparation tests the data before it calls this.
Ref<BaseCharacterController> BaseAutoSkillBehavior::TryChooseTarget(BaseSkillController& skill) const {
    const SkillData& data = *skill.GetSkillData();
    const auto* autoData = dynamic_cast<const ISkillAutoSelectTargetData*>(&data);
    // The character's own handler is asked first. When it has no target to offer, the general
    // helper searches by the skill's target group filter.
    if (const Ref<BaseCharacterHandler> handler = characterController->CharacterHandler()) {
        if (Ref<BaseCharacterController> target = handler->TryGetAutoTarget(data))
            return target;
    }
    return AutoTargetHelper::TryGetAutoTarget(data.TargetGroupFilter, *autoData, characterController.Get(),
                                              skill.SkillType());
}

bool BaseAutoSkillBehavior::TryStartSkillPreparation() {
    const Ref<GameplayController> battle = SharedContext::Get<GameplayController>();
    // This exit and the next two return without giving up, so the skill in hand and the queue
    // order stay as they were.
    if (battle && battle->IsStageCompleted())
        return false;
    if (!availableSkill) {
        LOG.Error("Attempt to go to preparation state while no skill to active");
        return false;
    }
    if (!IsInSelectionState()) {
        LOG.Error("Attempt to go to preparation state while current state is not selection state");
        return false;
    }
    const Ref<BaseSkillController> skill = availableSkill;
    const Shared<SkillData> data = skill->GetSkillData();
    const std::string skillId = data ? data->Id : std::string();
    // Missing data leaves both casts null, so it ends in the first check below, logged with an
    // empty id.
    const auto* autoData = data ? dynamic_cast<const ISkillAutoSelectTargetData*>(data.Get()) : nullptr;
    const auto* aoeData = data ? dynamic_cast<const IAOESkillData*>(data.Get()) : nullptr;
    // With [A, B] and A in hand, giving up leaves [B, A] and nothing in hand, so the next
    // TrySetAvailableSkill looks at B. It returns false so that callers can return its result
    // directly.
    auto giveUp = [this] {
        PutFirstQueueToLast();
        CleanupAvailableSkill();
        return false;
    };
    if (!autoData) {
        LOG.Error("Skill Type:{} Id:{} doesn't implement ISkillAutoSelectTargetData", skill->SkillType().Value(),
                  skillId);
        return giveUp();
    }
    // The AOE interface is only tested for here; no value is read from it.
    if (!aoeData) {
        LOG.Error("Skill Type:{} Id:{} doesn't implement IAOESkillData", skill->SkillType().Value(), skillId);
        return giveUp();
    }
    const Ref<BaseCharacterController> target = TryChooseTarget(*skill);
    if (!target) {
        INFO.Info("No suitable target for auto skill: {} from character:{}", skillId,
                  GameDataIdOf(characterController.Get()));
        return giveUp();
    }
    // Checked after targeting because the condition takes the chosen target into account.
    if (!SkillAutoTriggerConditionHelper::IsAutoSkillTriggerConditionPass(characterController.Get(), *autoData,
                                                                          target.Get())) {
        INFO.Info("No auto condition pass from character:{}", GameDataIdOf(characterController.Get()));
        return giveUp();
    }
    // Set before the state change, so that MainTarget is already valid when preparation is
    // entered.
    mainTarget = target;
    return autoSkillStateController->ChangeState(AutoSkillStateTypeEnum::SkillPreparation);
}

// --- Playable characters

void PlayerCharacterAutoSkillBehavior::Init(BaseCharacterController* character) {
    BaseAutoSkillBehavior::Init(character);
    // Drops the subscriptions of an earlier Init; otherwise each event would be handled twice.
    subscriptions.Clear();
    playerCharacterController = dynamic_cast<PlayerCharacterController*>(character);
    const Ref<GameplayController> battle = SharedContext::Get<GameplayController>();
    gameplaySettingManager = nullptr;
    if (battle && battle->GetGameController())
        gameplaySettingManager = battle->GetGameController()->GetGameplaySettingManager().Get();
    if (playerCharacterController) {
        // The event's values are ignored. A change of energy is just the cue to ask the flash
        // skill again whether it is ready.
        subscriptions.Add(playerCharacterController->EventEnergyUpdated, this,
                          [this](const std::string&, float, float) { UpdateReadySkill(); });
    }
    if (gameplaySettingManager) {
        // Delivers changes of the setting only. Its current value is read in RestoreAutoStatus.
        subscriptions.Add(gameplaySettingManager->EventAutoCombatStatusUpdated, this,
                          &PlayerCharacterAutoSkillBehavior::OnAutoCombatStatusUpdated);
    }
    if (!battle)
        return;
    if (const Ref<SkillInputController>& input = battle->GetSkillInputController()) {
        subscriptions.Add(input->EventSkillInputStarted, this, &PlayerCharacterAutoSkillBehavior::OnSkillInputStarted);
        subscriptions.Add(input->EventSkillInputStopped, this, &PlayerCharacterAutoSkillBehavior::OnSkillInputStopped);
    }
    const Ref<GameplayStateController>& states = battle->GetGameplayStateController();
    if (states && states->GetEnemyEncounterHandler()) {
        EnemyEncounterHandler& encounter = *states->GetEnemyEncounterHandler();
        subscriptions.Add(encounter.EventEncounterStarted, this, &PlayerCharacterAutoSkillBehavior::OnEncounterStarted);
        subscriptions.Add(encounter.EventEncounterCompleted, this,
                          &PlayerCharacterAutoSkillBehavior::OnEncounterCompleted);
    }
}

void PlayerCharacterAutoSkillBehavior::Dispose() {
    // Cut the events off first, so that none arrives while the pointers below are being cleared.
    subscriptions.Clear();
    playerCharacterController = nullptr;
    gameplaySettingManager = nullptr;
    overrideAutoFlashSkillStatus.reset();
    BaseAutoSkillBehavior::Dispose();
}

void PlayerCharacterAutoSkillBehavior::UpdateReadySkill() {
    const Ref<BaseCharacterController>& character = CharacterController();
    if (!character) {
        LOG.Error("Character is null but try to set skill to ready");
        return;
    }
    if (character->IsDead()) {
        LOG.Error("Character <{}> is dead but try to set skill to ready", character->CharacterUId().ToString());
        return;
    }
    FlashSkillController* flash =
        playerCharacterController ? playerCharacterController->GetFlashSkillController().Get() : nullptr;
    if (!flash) {
        // A summon fights with its own skills and never has a flash skill to make ready.
        if (!character->IsSummoned())
            INFO.Warning("Character <{}> doesn't have flash skill controller but try to set skill to ready",
                         character->GetGameDataID());
        return;
    }
    if (isEnableAutoFlashSkill && flash->IsReady())
        OnSkillReady(flash);
}

bool PlayerCharacterAutoSkillBehavior::ValidateAvailableSkill(BaseSkillController& skill) const {
    if (!BaseAutoSkillBehavior::ValidateAvailableSkill(skill))
        return false;
    // Switching the flag off leaves a queued flash skill in place. It fails here and rotates to
    // the back each time it reaches the head, until the flag is on again.
    return skill.SkillType() != CharacterSkillTypeEnum::Flash || isEnableAutoFlashSkill;
}

void PlayerCharacterAutoSkillBehavior::SetIsEnableAutoFlashSkillStatus(bool status) {
    isEnableAutoFlashSkill = status;
    if (!status) {
        // Interrupts only a flash skill in hand; any other skill carries on.
        if (AvailableSkill() && AvailableSkill()->SkillType() == CharacterSkillTypeEnum::Flash)
            EventSkillInterrupted();
        return;
    }
    const Ref<BaseCharacterController>& character = CharacterController();
    // UpdateReadySkill logs an error for a missing or dead character, while here both are ordinary
    // cases, so they are filtered out beforehand.
    if (!character || character->IsDead() || !playerCharacterController)
        return;
    const Owned<FlashSkillController>& flash = playerCharacterController->GetFlashSkillController();
    // The flash skill may still be queued from before the switch went off, and OnSkillReady would
    // add it a second time.
    const bool isQueued = flash && std::ranges::any_of(SkillQueue(), [&](const Ref<BaseSkillController>& entry) {
                              return entry.Get() == flash.Get();
                          });
    if (!isQueued)
        UpdateReadySkill();
}

// Takes a snapshot of the flag. If it is off at that moment, the override holds false and
// RestoreAutoStatus will not switch it on while the override lasts. Passing false removes the
// override but leaves the flag itself unchanged.
void PlayerCharacterAutoSkillBehavior::SetIsAllowSetAutoFlashSkillStatus(bool status) {
    // From now on the player's setting no longer switches it; what it has now is what it returns to.
    if (status)
        overrideAutoFlashSkillStatus = isEnableAutoFlashSkill;
    else
        overrideAutoFlashSkillStatus.reset();
}

// Works under an override too, because it changes the flag and not the stored value.
// RestoreAutoStatus can therefore bring the old state back.
void PlayerCharacterAutoSkillBehavior::DisableAutoStatus() {
    if (isEnableAutoFlashSkill)
        SetIsEnableAutoFlashSkillStatus(false);
}

void PlayerCharacterAutoSkillBehavior::OnAutoCombatStatusUpdated(bool status) {
    if (!overrideAutoFlashSkillStatus)
        SetIsEnableAutoFlashSkillStatus(status);
}

// Only ever switches the flag on. When the override or the setting says off, the flag is left as
// it is.
void PlayerCharacterAutoSkillBehavior::RestoreAutoStatus() {
    // Under an override the opponent keeps its own value, whatever the player has chosen.
    if (overrideAutoFlashSkillStatus) {
        if (*overrideAutoFlashSkillStatus)
            SetIsEnableAutoFlashSkillStatus(true);
        return;
    }
    if (gameplaySettingManager && gameplaySettingManager->IsAutoCombatEnabled())
        SetIsEnableAutoFlashSkillStatus(true);
}

// --- Enemies

void EnemyCharacterAutoSkillBehavior::Init(BaseCharacterController* character) {
    BaseAutoSkillBehavior::Init(character);
    enemyCharacterController = dynamic_cast<EnemyCharacterController*>(character);
    // Only logged: the base part is already set up, so ordinary skills still work, while
    // SubscribeSkills passes over the phase skills.
    if (!enemyCharacterController)
        LOG.Error("Init: characterController in EnemyCharacterAutoSkillBehavior is not EnemyCharacterController.");
}

void EnemyCharacterAutoSkillBehavior::Dispose() {
    // Goes before the pointer is cleared, because the base class calls UnsubscribeSkills, which
    // needs enemyCharacterController to reach the phase skills.
    BaseAutoSkillBehavior::Dispose();
    enemyCharacterController = nullptr;
}

void EnemyCharacterAutoSkillBehavior::SubscribeSkills() {
    if (enemyCharacterController) {
        // Phase skills join the back of the same queue as ordinary ones and get no precedence from
        // this.
        for (const auto& [phaseId, skill] : enemyCharacterController->PhaseSkillControllersByPhaseId()) {
            if (skill)
                skill->EventSkillReady.Add(this, &EnemyCharacterAutoSkillBehavior::OnPhaseSkillReady);
        }
    }
    // Without this call the ordinary skills would never be queued, since this override replaces
    // the base version.
    BaseAutoSkillBehavior::SubscribeSkills();
}

void EnemyCharacterAutoSkillBehavior::UnsubscribeSkills() {
    if (enemyCharacterController) {
        for (const auto& [phaseId, skill] : enemyCharacterController->PhaseSkillControllersByPhaseId()) {
            if (skill)
                skill->EventSkillReady.Remove(this);
        }
    }
    BaseAutoSkillBehavior::UnsubscribeSkills();
}

} // namespace pellinor
