#pragma once

#include "engine/animation/name_hash.h"
#include "game/combat/skills/character_handlers/base_character_handler.h"

namespace pellinor {

class BaseAutoSkillBehavior;
class EnemyCharacterController;
class SummonManager;
class TargetingBehavior;
class TimeController;
struct DamageTakenInfo;
struct SkillActionData;

/// The second form of Lady Hina: she marks whoever hurt her most and shields herself, strikes the marked one when
/// the mark runs out and staggers when the shield breaks first; her phase skill carries her along and resizes her.
class LadyHinaBCharacterHandler : public BaseCharacterHandler {
public:
    /// Counts the mark's time on one target and says when it has run out or the target has died.
    class CharacterMarkingHandler : public Object {
    public:
        Event<> EventTargetDied;
        Event<> EventDurationReached;

        void Init(float duration);
        void Dispose();
        void StartTimer();
        void StopTimer();
        void UpdateLogic(float deltaTime);
        void SetTargetCharacter(BaseCharacterController* target, bool isResetTimer);
        float GetRemainingMarkDuration() const { return isTimerStarted ? markDuration - markTimer : 0; }

        bool IsTimerStarted() const { return isTimerStarted; }
        const Ref<BaseCharacterController>& TargetCharacter() const { return targetCharacter; }

    private:
        void OnMarkedTargetCharacterDied(BaseCharacterController* character);

        Ref<BaseCharacterController> targetCharacter;
        float markDuration = 0;
        float markTimer = 0;
        bool isTimerStarted = false;
    };

    /// Where and how far the phase skill moves her, and the scale it takes her to, by normalized animation time.
    struct PhaseSkill01Config {
        Vector3 ShiftPositionVector;
        float ShiftPositionStartTime = 0;
        float ShiftPositionEndTime = 0;
        Vector3 ScaleVector{1, 1, 1};
        float ScaleStartTime = 0;
        float ScaleEndTime = 0;
    };

    static constexpr int ANIM_HASH_STATE_PHASE_SKILL_01 = HashName("PhaseSkill1");
    static constexpr int ANIM_HASH_STATE_COMBAT_01_DAMAGE = HashName("CombatSkill1_Attack");
    static constexpr float PHASE_SKILL_01_SCALE_THRESHOLD = 0.1f;
    static constexpr const char* COMBAT_01_SKILL_ID = "lady_hina_2_combat_skill_01";
    static constexpr const char* COMBAT_01_SHEILD_ID = "c-sa-lady_hina_2-combat-01-shield";
    static constexpr const char* COMBAT_01_MARK_ACTION_ID = "c-sa-lady_hina_2-combat-01-mark";
    static constexpr const char* COMBAT_01_DAMAGE_ACTION_ID = "c-sa-lady_hina_2-combat-01-damage";
    static constexpr const char* COMBAT_01_DEBUFF_SELF_ACTION_ID = "c-sa-lady_hina_2-combat-01-debuff-self";

    LadyHinaBCharacterHandler();
    explicit LadyHinaBCharacterHandler(PhaseSkill01Config config);

    void Init(BaseCharacterController* character) override;
    void Dispose() override;
    void UpdateLogic(float deltaTime) override;
    void OnCharacterDeployed() override;
    [[nodiscard]] Ref<BaseCharacterController> TryGetAutoTarget(const SkillData& skillData) override;
    bool TryDoCombatSkillAction(const std::string& input) override;
    bool TryDoCombatSkillAreaVFX(int index) override;
    [[nodiscard]] std::optional<float> TryGetMaxRemainingShieldDuration() override;

    /// The living, not summoned character that has dealt her the most damage; the first recorded among equals.
    [[nodiscard]] Ref<BaseCharacterController> GetAliveHighestDamageAttacker() const;
    const CharacterMarkingHandler& MarkingHandler() const { return *combatSkill01MarkingHandler; }
    const Map<Guid, float>& AttackerDamageRecords() const { return attackerDamageRecords; }
    bool IsStriking() const { return isCombatSkill01DamageAnimationTriggered; }

private:
    void Subscribe();
    void Unsubscribe();
    void OnSummonNewObject(ISummonAble* summon);
    void OnCharacterDamageTaken(BaseCharacterController* character, const DamageTakenInfo& info);
    void OnCharacterDied(BaseCharacterController* character);
    void OnShieldBroken(std::string shieldId);
    void OnPhaseSkillAnimationStarted(std::string skillId);
    void OnPhaseSkillAnimationFinished(std::string skillId);
    void OnCombat01MarkTargetDied();
    void OnCombat01MarkDurationReached();
    void OnAutoSkillInterrupted();
    bool DoCombatSkillAction(BaseCharacterController* target, const std::string& skillId, const std::string& actionId);
    void RemoveMarkStatusEffect(BaseCharacterController* target);
    /// Her errors carry her class and a bar, where other handlers' carry a colon.
    void LogError(std::string_view message) const;

    Routine DoCombatSkill01DamageRoutine();
    Routine DoCombatSkill01SelfDebuffRoutine();
    Routine PhaseSkill01ShiftPositionRoutine();
    Routine PhaseSkill01ChangeScaleRoutine();
    Routine PhaseSkill01AnimationRoutine(float startTime, float endTime, int kind);
    void CleanupCombatSkill01DamageRoutine(bool isDispose);
    void CleanupCombatSkill01SelfDebuffRoutine() { selfDebuffRoutine.Stop(); }
    void CleanUpPhaseSkill01ShiftPositionRoutine();
    void CleanUpPhaseSkill01ChangeScaleRoutine() { changeScaleRoutine.Stop(); }

    const Vector3 DEFAULT_SCALE{1, 1, 1};
    const PhaseSkill01Config PHASE_SKILL_01_CONFIG;
    Ref<TimeController> timeController;
    Ref<SummonManager> summonManager;
    Ref<EnemyCharacterController> enemyCharacterController;
    Ref<BaseAutoSkillBehavior> autoSkillBehaviour;
    Owned<CharacterMarkingHandler> combatSkill01MarkingHandler;
    Map<Guid, Guid> summonOwnerUIdLookup;
    Map<Guid, float> attackerDamageRecords;
    RoutineSlot damageRoutine;
    RoutineSlot selfDebuffRoutine;
    Shared<SkillActionData> combatSkill01MarkActionData;
    Ref<TargetingBehavior> combatSkill01TargetingBehavior;
    bool isCombatSkill01DamageAnimationTriggered = false;
    RoutineSlot shiftPositionRoutine;
    RoutineSlot changeScaleRoutine;
    Vector3 scaleStart{1, 1, 1};
    Vector3 spawnPosition = VECTOR_ZERO;
    Quaternion spawnRotation = QUATERNION_IDENTITY;
};

/// On Lady Hina's template: the windows and amounts of her phase skill's shift and scale.
class LadyHinaBCharacterHandlerContainer : public BaseCharacterHandlerContainer {
public:
    void Describe(Fields& fields) override;

protected:
    Owned<BaseCharacterHandler> CreateHandler() override;

private:
    Vector3 phaseSkillShiftPositionVector;
    float phaseSkillShiftPositionStartTime = 0;
    float phaseSkillShiftPositionEndTime = 0;
    Vector3 phaseSkillScaleVector{1, 1, 1};
    float phaseSkillScaleStartTime = 0;
    float phaseSkillScaleEndTime = 0;
};

} // namespace pellinor
