/*
 * Declares eight character passives that share a base controller and differ mainly in what sets
 * them off: a finished skill, a landed attack, a status effect coming or going, movement, or
 * deployment. Where a class overrides a SetupTriggerEventOnInit hook it also overrides the
 * matching RemoveTriggerEventOnDispose hook, and the two must stay in step so that no event keeps
 * calling a controller that is gone. Passives whose TriggerSkill returns false do their work in
 * private event handlers, while the others route it through TriggerSkill.
 */
#pragma once

#include "game/combat/skills/passives/base_passive_skill_controller.h"

namespace pellinor {

// Forward declarations are enough because these types appear below only behind Ref, Shared or a
// reference. Code that reads their members has to include the full definitions.
class PlayerCharacterController;
struct AttackResultModel;
struct StatusEffectReceiveInfo;

/// After every flash skill of hers, Lucille rallies.
class LucillePassiveSkillController : public BasePassiveSkillController {
public:
    // Names no action of its own and hands over to the base's TriggerByAllActions, unlike the
    // passives below that run fixed action ids.
    bool TriggerSkill() override { return TriggerByAllActions(); }

protected:
    void SetupTriggerEventOnInitBasic() override;
    void RemoveTriggerEventOnDisposeBasic() override;

private:
    void OnEventFlashSkillCompleted(BaseCharacterController* user, CharacterList targets);

    Ref<PlayerCharacterController> playerController;
};

/// Every basic attack of Ruvozoda's that lands wakes her blood.
class RuvozodaPassiveSkillController : public BasePassiveSkillController {
public:
    bool TriggerSkill() override;

protected:
    void SetupTriggerEventOnInitBasic() override;
    void RemoveTriggerEventOnDisposeBasic() override;

private:
    void OnNormalAttackUsed(Shared<AttackResultModel> attackResultModel, int hitIndex);
};

/// Momiji is harder to hit, and at Ex strikes truer, while a flash damage echo is on her.
class MomijiPassiveSkillController : public BasePassiveSkillController {
public:
    // The ids form two apply and remove pairs. A buff added here needs both halves, or nothing
    // would take it off when the echo ends.
    static constexpr const char* APPLY_PASSIVE_CRIT_RATE_BUFFS_ACTION_ID = "c-sa-momiji-passive-apply-crit-rate-f-up";
    static constexpr const char* APPLY_PASSIVE_EVASION_BUFFS_ACTION_ID = "c-sa-momiji-passive-apply-evasion-p-up";
    static constexpr const char* REMOVE_PASSIVE_CRIT_RATE_BUFFS_ACTION_ID = "c-sa-momiji-passive-remove-crit-rate-f-up";
    static constexpr const char* REMOVE_PASSIVE_EVASION_BUFFS_ACTION_ID = "c-sa-momiji-passive-remove-evasion-p-up";
    // Either variant of the echo counts. The comparison is on the whole id: the first id is a
    // prefix of the second, so a prefix test would also let in other ids that merely begin the
    // same way.
    static bool IsRequiredEffect(std::string_view effectId) {
        return effectId == "c-se-momiji-flash-damage-echo" || effectId == "c-se-momiji-flash-damage-echo-ex";
    }

    // Calling this directly does nothing and reports failure; the buffs follow the two status
    // effect handlers instead.
    bool TriggerSkill() override { return false; }

protected:
    void SetupTriggerEventOnInitBasic() override;
    void RemoveTriggerEventOnDisposeBasic() override;

private:
    std::vector<std::string> ApplyBuffsActionsIds() const;
    std::vector<std::string> RemoveBuffsActionsIds() const;
    void OnStatusEffectAdded(BaseCharacterController* character, const StatusEffectReceiveInfo& info);
    // The remaining count lets a handler tell the loss of one stack from the end of the effect.
    // The id arrives by value, so it stays valid even if the handler changes the character's
    // effects.
    void OnStatusEffectRemoved(BaseCharacterController* character, std::string statusEffectId, int remainingStackCount);
    void DoPassiveActions(const std::vector<std::string>& actionIds);
};

/// Vicky is harder to hit while she stands still, and at Ex strikes truer too.
class VickyPassiveSkillController : public BasePassiveSkillController {
public:
    static constexpr const char* APPLY_PASSIVE_EVASION_ACTION_ID = "c-sa-vicky-passive-apply-evasion";
    static constexpr const char* REMOVE_PASSIVE_EVASION_ACTION_ID = "c-sa-vicky-passive-remove-evasion";
    static constexpr const char* APPLY_PASSIVE_CRIT_RATE_ACTION_ID = "c-sa-vicky-passive-apply-crit-rate";
    static constexpr const char* REMOVE_PASSIVE_CRIT_RATE_ACTION_ID = "c-sa-vicky-passive-remove-crit-rate";

    bool TriggerSkill() override { return false; }

protected:
    void SetupTriggerEventOnInitBasic() override;
    void RemoveTriggerEventOnDisposeBasic() override;
    // Ex has its own pair of hooks and its own handler, so a change to the Basic movement handler
    // does not by itself reach the Ex one.
    void SetupTriggerEventOnInitEx() override;
    void RemoveTriggerEventOnDisposeEx() override;

private:
    void OnCharacterMoveStateChangedBasic(bool isMoving);
    void OnCharacterMoveStateChangedEx(bool isMoving);
    void DoPassiveAction(const std::string& actionId);
};

/// Marin's chill bites deeper on whoever is not a boss: frostbite, and at Ex a slower anima recharge.
class MarinPassiveSkillController : public BasePassiveSkillController {
public:
    static constexpr const char* PASSIVE_FROSTBITE_ACTION_ID = "c-sa-marin-passive-frostbite";
    static constexpr const char* PASSIVE_ANIMA_RECHARGE_RATE_DOWN_ACTION_ID = "c-sa-marin-passive-arr-p-down";
    // Unlike the ids above, this one carries no character name, so the id alone does not tell who
    // put the chill on.
    static constexpr const char* CHILL_DOT_STATUS_EFFECT_ID = "generic-chill-dot";

    bool TriggerSkill() override { return false; }
    // Default arguments of a virtual method are chosen by the static type of the caller's pointer,
    // not by the override that runs. Keep these equal to the base's, or the same call would pass
    // different values through a base pointer and through this class.
    std::optional<ActionResultMap> TryDoSkillAction(const std::string& actionId,
                                                    const CharacterList& inheritedTargets = {},
                                                    std::optional<int> level = {},
                                                    std::optional<Vector3> indicatorPosition = {},
                                                    Shared<SkillActionValue> overridedActionValue = {}) override;

protected:
    void SetupTriggerEventOnInitBasic() override;
    void SetupTriggerEventOnInitEx() override;
    void RemoveTriggerEventOnDisposeBasic() override;
    void RemoveTriggerEventOnDisposeEx() override;

private:
    // Takes the same character and info as both handlers below, so either can ask it before
    // acting.
    bool IsConditionValid(BaseCharacterController* character, const StatusEffectReceiveInfo& info) const;
    void OnCharacterStatusEffectAdded(BaseCharacterController* character, const StatusEffectReceiveInfo& info);
    void OnCharacterStatusEffectAddedEx(BaseCharacterController* character, const StatusEffectReceiveInfo& info);
};

/// Whoever carries Shiyan's curse of life takes more damage, and at Ex cannot be healed past a cap unless a boss; the
/// curse's end takes both away.
class ShiyanPassiveSkillController : public BasePassiveSkillController {
public:
    // Actions and the effects they leave have separate ids, told apart by "c-sa" and "c-se". Both
    // are plain strings, so the compiler will not catch one passed where the other belongs.
    static constexpr const char* CURSE_OF_LIFE_STATUS_EFFECT_ID = "c-se-shiyan-curse-of-life";
    static constexpr const char* DAMAGE_TAKEN_UP_ACTION_ID = "c-sa-shiyan-passive-utility-damage-taken-f-up";
    static constexpr const char* DAMAGE_TAKEN_UP_STATUS_EFFECT_ID = "c-se-shiyan-passive-utility-damage-taken-f-up";
    static constexpr const char* HEAL_CAP_ACTION_ID = "c-sa-shiyan-passive-utility-heal-cap";
    static constexpr const char* HEAL_CAP_STATUS_EFFECT_ID = "c-se-shiyan-passive-utility-heal-cap";

    bool TriggerSkill() override { return false; }

protected:
    // No Ex hook is overridden, so the heal cap brings no subscription of its own from this class.
    void SetupTriggerEventOnInitBasic() override;
    void RemoveTriggerEventOnDisposeBasic() override;

private:
    void OnCharacterStatusEffectAdded(BaseCharacterController* character, const StatusEffectReceiveInfo& info);
    void OnCharacterStatusEffectRemoved(BaseCharacterController* character, std::string statusEffectId,
                                        int currentStack);
};

/// Conrad steps into phantom form when deployed; at Ex his record narrows to the phantom shot after that, and a
/// second phantom step while one is on fires it.
class ConradPassiveSkillController : public BasePassiveSkillController {
public:
    static constexpr const char* PHANTOM_STEP_ACTION_ID = "c-sa-conrad-apply-phantom-step";
    static constexpr const char* PHANTOM_STEP_STATUS_EFFECT_ID = "c-se-conrad-phantom-step";
    static constexpr const char* PHANTOM_SHOT_ACTION_ID = "c-sa-conrad-apply-phantom-shot";

    bool TriggerSkill() override;

protected:
    // The result of TriggerSkill is dropped here: a failed phantom step does not hold up
    // deployment. Ex replaces this with its own version.
    void OnCharacterDeployedBasic() override { TriggerSkill(); }
    void OnCharacterDeployedEx() override;
    // Receives just an effect id, with no stack count, so whether a phantom step is already on has
    // to be looked up separately.
    void OnPreGetStatusEffectEx(const std::string& targetStatusEffectId) override;
};

/// When a combat skill of Lily's lands enough hits of one of its damage actions, she powers up; at Ex her flash skill
/// is refilled too.
class LilyPassiveSkillController : public BasePassiveSkillController {
public:
    // The elements are raw pointers, so compare them with a std::string or std::string_view; ==
    // between two of them would compare addresses. The size is part of the type: a fifth id
    // without raising the 4 does not compile, and a removed one without lowering it leaves a null
    // entry.
    static constexpr std::array<const char*, 4> LILY_COMBAT_DAMAGE_ACTION_IDS = {
        "lily-combat-skill-damage-1", "lily-combat-skill-damage-2", "lily-combat-skill-damage-3",
        "lily-combat-skill-damage-4"};

    void Initialize(BaseCharacterController* character, Shared<SkillData> data, int level,
                    const std::vector<int>& skillLevelExtras, float skillLevelExtraValue) override;
    void Dispose() override;
    bool TriggerSkill() override { return TriggerByAllActions(); }
    void RefillEnergy();

protected:
    void SetupTriggerEventOnInitBasic() override;
    void SetupTriggerEventOnInitEx() override;
    void RemoveTriggerEventOnDisposeBasic() override;
    void RemoveTriggerEventOnDisposeEx() override;

private:
    void OnCombatSkillActionsFinished(SkillActionResultWithUserModel resultWithUserModel);

    // Starts at 0, which is no meaningful hit threshold, so it has to be filled before results are
    // judged against it.
    int triggerParam = 0;
    bool isRefillingEnergy = false;
};

// Each container is a named class, not a bare template instance, which gives REGISTER_COMPONENT a
// plain name to take.
class LucillePassiveSkillContainer : public PassiveSkillContainerOf<LucillePassiveSkillController> {};
class RuvozodaPassiveSkillContainer : public PassiveSkillContainerOf<RuvozodaPassiveSkillController> {};
class MomijiPassiveSkillContainer : public PassiveSkillContainerOf<MomijiPassiveSkillController> {};
class VickyPassiveSkillContainer : public PassiveSkillContainerOf<VickyPassiveSkillController> {};
class MarinPassiveSkillContainer : public PassiveSkillContainerOf<MarinPassiveSkillController> {};
class ShiyanPassiveSkillContainer : public PassiveSkillContainerOf<ShiyanPassiveSkillController> {};
class ConradPassiveSkillContainer : public PassiveSkillContainerOf<ConradPassiveSkillController> {};
class LilyPassiveSkillContainer : public PassiveSkillContainerOf<LilyPassiveSkillController> {};

} // namespace pellinor
