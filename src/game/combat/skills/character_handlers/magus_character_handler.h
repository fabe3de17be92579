#pragma once

#include "game/combat/skills/character_handlers/base_character_handler.h"

namespace pellinor {

class EnemyWithCutsceneCharacterController;
class VFXContainer;
struct StatusEffectReceiveInfo;

/// The handler of a boss with cut-scene skills: it hears when the boss's ultimate starts.
class BaseEnemyWithCutsceneCharacterHandler : public BaseCharacterHandler {
public:
    void Init(BaseCharacterController* character) override;
    void Dispose() override;

protected:
    virtual void OnUltimateSkillCutsceneStarted(BaseCharacterController* character, CharacterList targets) {}

    Ref<EnemyWithCutsceneCharacterController> enemyCharacterController;
};

/// The effects that show how many stacks of Magus's own buff he carries: one per threshold.
class MagusUniqueStatusEffectVFXHandler : public Component {
public:
    static constexpr std::array<int, 3> STACK_THRESHOLDS = {1, 4, 7};

    void Describe(Fields& fields) override;
    void Init() {}
    void Dispose() { PlayAtIndex(-1); }
    /// The last threshold that `stack` reaches; -1 below the first.
    static int GetVFXIndex(int stack);
    /// Plays the effect at `index` and stops the others; -1 stops them all.
    void PlayAtIndex(int index);
    void PlayByStack(int stack) { PlayAtIndex(GetVFXIndex(stack)); }
    void StopAll() { PlayAtIndex(-1); }
    size_t EffectCount() const { return vfxList.size(); }

private:
    std::vector<Ref<VFXContainer>> vfxList;
};

/// Magus thrusts three times in a row at different opponents, locks his buff skill once the buff is full, appears
/// with his ultimate, and at his death is put back where he was deployed.
class MagusCharacterHandler : public BaseEnemyWithCutsceneCharacterHandler {
public:
    static constexpr const char* UNIQUE_STATUS_EFFECT_ID = "c-se-magus-atk-up";
    static constexpr const char* TRIPLE_THRUST_COMBAT_SKILL_ID = "magus_skill_02";
    static constexpr const char* SELF_BUFF_STATUS_EFFECT_COMBAT_SKILL_ID = "magus_skill_03";
    static constexpr int TOTAL_THRUST_COUNT = 3;
    static constexpr float COOLDOWN_AT_MAX_STACK = 1000000.0f;

    void Init(BaseCharacterController* character) override;
    void Dispose() override;
    void OnCharacterDeployed() override;
    [[nodiscard]] Ref<BaseCharacterController> TryGetAutoTarget(const SkillData& skillData) override;
    bool HasSelfHandleLogicForAvailableAutoSkill(BaseSkillController* skillController) override;
    bool TryStartSelfHandleLogicForSkill(BaseSkillController* skillController) override;
    void SetStatusEffectVFXHandler(MagusUniqueStatusEffectVFXHandler* handler) { statusEffectVFXHandler = handler; }
    bool IsThrusting() const { return isThrusting; }

protected:
    void OnUltimateSkillCutsceneStarted(BaseCharacterController* character, CharacterList targets) override;

private:
    void OnStatusEffectAdded(BaseCharacterController* character, const StatusEffectReceiveInfo& info);
    void OnCharacterDied(BaseCharacterController* character);
    Routine DoTripleThrustAutoSkillRoutine(Ref<BaseSkillController> skillController);
    void CleanupTripleThrust();

    const Vector3 DEFAULT_SCALE{1, 1, 1};
    const Quaternion SPAWN_ROTATION = QUATERNION_IDENTITY;
    RoutineSlot tripleThrustRoutine;
    Ref<MagusUniqueStatusEffectVFXHandler> statusEffectVFXHandler;
    CharacterList hitTargets;
    Ref<BaseCharacterController> lastTarget;
    bool isThrusting = false;
    Vector3 spawnPosition = VECTOR_ZERO;
};

class MagusCharacterHandlerContainer : public CharacterHandlerContainerOf<MagusCharacterHandler> {
public:
    void Describe(Fields& fields) override;
    void Init(BaseCharacterController* character) override;
    void Dispose() override;

private:
    Ref<MagusUniqueStatusEffectVFXHandler> magusUniqueStatusEffectVFXHandler;
};

} // namespace pellinor
