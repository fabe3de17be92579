#pragma once

#include "game/combat/skills/passives/base_passive_skill_controller.h"

namespace pellinor {

class EnemyHyperGaugeController;
struct DamageTakenInfo;
struct StatusEffectReceiveInfo;

/// When an ally of Max's falls to his threshold he draws the enemy to himself, then rests for his cool-down, and
/// looks again.
class MaxPassiveSkillController : public BasePassiveSkillController {
public:
    static constexpr const char* TAUNT_ACTION_ID = "max-passive-taunt";

    void Initialize(BaseCharacterController* character, Shared<SkillData> data, int level,
                    const std::vector<int>& skillLevelExtras, float skillLevelExtraValue) override;
    void Dispose() override;
    bool TriggerSkill() override;
    bool IsOnCooldown() const { return cooldownRemaining > 0; }

protected:
    void SetupTriggerEventOnInitBasic() override;
    void RemoveTriggerEventOnDisposeBasic() override;

private:
    void OnCharacterDamaged(BaseCharacterController* character, const DamageTakenInfo& info);
    void CleanupRoutine() { cooldownRoutine.Stop(); }
    Routine CheckCooldownRoutine();
    void CheckAllHpThresholdOnCooldownEnds();

    float triggerParam = 0;
    float cooldown = 0;
    float cooldownRemaining = 0;
    RoutineSlot cooldownRoutine;
};

/// Locke cheats death once, at Ex twice: the second chance comes back only after his cool-down.
class LockePassiveSkillController : public BasePassiveSkillController {
public:
    static constexpr const char* LOCKE_CHEAT_DEATH_ACTION_ID = "locke-passive-cheat-death";
    static constexpr int LOCKE_CHEAT_DEATH_LIMIT = 1;
    static constexpr int LOCKE_CHEAT_DEATH_EX_LIMIT = 2;

    void Initialize(BaseCharacterController* character, Shared<SkillData> data, int level,
                    const std::vector<int>& skillLevelExtras, float skillLevelExtraValue) override;
    void Dispose() override;
    void OnCharacterDeployed() override;
    bool TriggerSkill() override;
    void ApplyCheatDeath();
    bool IsOnCooldown() const { return cooldownRemaining > 0; }

protected:
    void RemoveTriggerEventOnDisposeBasic() override;

private:
    int CheatDeathLimit() const {
        return SkillQuality() == CharacterSkillQualityEnum::Ex ? LOCKE_CHEAT_DEATH_EX_LIMIT : LOCKE_CHEAT_DEATH_LIMIT;
    }
    void OnCharacterAboutToDead(BaseCharacterController* character);
    Routine ApplyShieldRoutine();
    Routine ReapplyCheatDeathRoutine();

    int cheatDeathCounter = 0;
    float skillCooldown = 0;
    float cooldownRemaining = 0;
    RoutineSlot applyShieldRoutine;
    RoutineSlot cheatDeathReapplyRoutine;
};

/// A boss passive that fills the boss's hyper gauge as it is hurt. Damage over time and echoes do not count.
class BaseHyperGaugePassiveController : public BasePassiveSkillController {
public:
    void Initialize(BaseCharacterController* character, Shared<SkillData> data, int level,
                    const std::vector<int>& skillLevelExtras, float skillLevelExtraValue) override;
    void Dispose() override;
    bool TriggerSkill() override { return false; }

protected:
    /// How many values the gauge's parameters must hold.
    virtual size_t GaugeParamCount() const { return 2; }
    void SetupTriggerEventOnInitBasic() override;
    void RemoveTriggerEventOnDisposeBasic() override;
    bool IsGaugeOn() const;

    Ref<EnemyHyperGaugeController> hyperGaugeController;
    float hyperGaugeGainPerDirectDamage = 0;
    /// The second parameter, where the boss has one.
    float secondGaugeParam = 0;

private:
    void OnCharacterDamageTaken(BaseCharacterController* character, const DamageTakenInfo& info);
};

/// Each broken shield of LadyHinaB's drains her gauge.
class LadyHinaBPassiveSkillController : public BaseHyperGaugePassiveController {
protected:
    void SetupTriggerEventOnInitBasic() override;
    void RemoveTriggerEventOnDisposeBasic() override;

private:
    void OnShieldBroken(std::string shieldId);
};

class MagusPassiveSkillController : public BaseHyperGaugePassiveController {
protected:
    size_t GaugeParamCount() const override { return 1; }
};

/// RegiusUmbra's enrage also feeds his gauge.
class RegiusUmbraPassiveSkillController : public BaseHyperGaugePassiveController {
public:
    static constexpr const char* ENRAGE_EFFECT_ID = "regius-umbra-atk-speed-f-up";

protected:
    void SetupTriggerEventOnInitBasic() override;
    void RemoveTriggerEventOnDisposeBasic() override;

private:
    void OnStatusEffectAdded(BaseCharacterController* character, const StatusEffectReceiveInfo& info);
};

class MaxPassiveSkillContainer : public PassiveSkillContainerOf<MaxPassiveSkillController> {};
class LockePassiveSkillContainer : public PassiveSkillContainerOf<LockePassiveSkillController> {};
class LadyHinaBPassiveSkillContainer : public PassiveSkillContainerOf<LadyHinaBPassiveSkillController> {};
class MagusPassiveSkillContainer : public PassiveSkillContainerOf<MagusPassiveSkillController> {};
class RegiusUmbraPassiveSkillContainer : public PassiveSkillContainerOf<RegiusUmbraPassiveSkillController> {};

} // namespace pellinor
