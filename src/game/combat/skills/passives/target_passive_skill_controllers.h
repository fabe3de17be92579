/*
 * Declares three passives that differ in what sets them off: Wakaba's reacts to damage events and
 * keeps a target between them, Naru's reacts to the end of cut-scene skills, and Sara's reacts to
 * nothing. Each has its own container type.
 */
#pragma once

#include "game/combat/skills/passives/base_passive_skill_controller.h"

namespace pellinor {

class PlayerCharacterController;
struct DamageTakenInfo;

/// Whoever Wakaba's basic attack last struck is her mark: it is weakened and she is strengthened, until it dies.
class WakabaPassiveSkillController : public BasePassiveSkillController {
public:
    static constexpr const char* APPLY_SELF_BUFF_ACTION_ID = "c-sa-wakaba-passive-apply-final-attack-up";
    static constexpr const char* REMOVE_SELF_BUFF_ACTION_ID = "c-sa-wakaba-passive-remove-final-attack-up";
    static constexpr const char* APPLY_TARGET_DEBUFF_ACTION_ID = "c-sa-wakaba-passive-apply-final-attack-down";
    static constexpr const char* APPLY_SELF_BUFF_EX_ACTION_ID = "c-sa-wakaba-passive-apply-final-attack-up-ex";
    static constexpr const char* REMOVE_SELF_BUFF_EX_ACTION_ID = "c-sa-wakaba-passive-remove-final-attack-up-ex";
    static constexpr const char* APPLY_TARGET_DEBUFF_EX_ACTION_ID = "c-sa-wakaba-passive-apply-final-attack-down-ex";

    void Dispose() override;
    bool TriggerSkill() override;
    // Default arguments are chosen by the static type of the caller's pointer, so these should
    // stay equal to the base's, or the same call would act differently through the two classes.
    std::optional<ActionResultMap> TryDoSkillAction(const std::string& actionId,
                                                    const CharacterList& inheritedTargets = {},
                                                    std::optional<int> level = {},
                                                    std::optional<Vector3> indicatorPosition = {},
                                                    Shared<SkillActionValue> overridedActionValue = {}) override;

protected:
    // Only the Basic hooks are overridden: the Ex actions need no event of their own, since
    // TriggerSkill adds them after the basic ones.
    void SetupTriggerEventOnInitBasic() override;
    void RemoveTriggerEventOnDisposeBasic() override;

private:
    void OnCharacterDamageTaken(BaseCharacterController* character, const DamageTakenInfo& info);
    void SetTargetCharacter(BaseCharacterController* character);
    void ResetTargetCharacter();
    bool TriggerExSkill(const CharacterList& inheritedTarget);
    void OnTargetCharacterDied(BaseCharacterController* character);

    // While this is set, OnTargetCharacterDied is subscribed on that character. Change it only
    // through SetTargetCharacter and ResetTargetCharacter, which keep the two in step.
    Ref<BaseCharacterController> passiveSkillTarget;
};

/// After each of Naru's cut-scene skills she strikes the closest living character of her passive's group.
class NaruPassiveSkillController : public BasePassiveSkillController {
public:
    static constexpr const char* ACTION_ID = "naru-passive-damage";
    static constexpr int VFX_INDEX = 0;

    // Overrides the general hooks rather than the Basic ones, and does not call the base version.
    void SetupTriggerEventOnInit() override;
    void RemoveTriggerEventOnDispose() override;
    bool TriggerSkill() override;

private:
    void OnCutsceneSkillFinished(BaseCharacterController* user, CharacterList targets);
    void TriggerVFX(const SkillActionResultModel& result) const;

    // The same character as characterController, cast once at setup; null if the cast failed, in
    // which case removal has nothing to undo.
    Ref<PlayerCharacterController> playerController;
};

/// Sara's own passive does nothing: her turret carries the buffs.
class SaraPassiveSkillController : public BasePassiveSkillController {
public:
    // Returning false tells a caller that no action was carried out.
    bool TriggerSkill() override { return false; }
};

class WakabaPassiveSkillContainer : public PassiveSkillContainerOf<WakabaPassiveSkillController> {};
class NaruPassiveSkillContainer : public PassiveSkillContainerOf<NaruPassiveSkillController> {};
class SaraPassiveSkillContainer : public PassiveSkillContainerOf<SaraPassiveSkillController> {};

} // namespace pellinor
