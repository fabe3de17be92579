/*
 * Declares a passive that listens for mark-applying skills and answers with a sequence of the
 * skill actions named by the ids below. Event handlers either act at once or fill
 * actionResultQueue, and the private helpers narrow one target list from action to action. The
 * damage hook stands apart from this: it reads the defender's status and touches only the
 * attacker's bonus.
 */
#pragma once

#include "game/combat/skills/passives/base_passive_skill_controller.h"

namespace pellinor {

class CharacterSkillCutsceneManager;
class PlayerCharacterController;

/// Zenith's void marks burst once a target carries enough of them: the marks go, a splash hits and mutes, and at Ex
/// the splash marks again and may chain. She also strikes truer at a taunted target.
class ZenithPassiveSkillController : public BasePassiveSkillController {
public:
    static constexpr const char* INCREASE_CRIT_RATE_ACTION_ID = "c-sa-zenith-passive-crit-rate-up";
    static constexpr const char* SPLASH_DAMAGE_ACTION_ID = "c-sa-zenith-passive-damage";
    static constexpr const char* CHAIN_SPLASH_DAMAGE_ACTION_ID = "c-sa-zenith-passive-chain-damage";
    static constexpr const char* MUTE_ACTION_ID = "c-sa-zenith-passive-mute";
    static constexpr const char* APPLY_VOID_MARK_ACTION_ID = "c-sa-zenith-passive-apply-void-mark";
    static constexpr const char* REMOVE_VOID_MARK_ACTION_ID = "c-sa-zenith-passive-remove-void-mark";
    static constexpr const char* CHAIN_REMOVE_VOID_MARK_ACTION_ID = "c-sa-zenith-passive-chain-remove-void-mark";
    static constexpr const char* REMOVE_VOID_MARK_EX_ACTION_ID = "c-sa-zenith-passive-remove-void-mark-ex";
    static constexpr const char* CHAIN_REMOVE_VOID_MARK_EX_ACTION_ID = "c-sa-zenith-passive-chain-remove-void-mark-ex";
    // This id goes to the status handler to count stacks, while the ids around it name skill
    // actions.
    static constexpr const char* VOID_MARK_STATUS_ID = "c-se-zenith-void-mark";
    // The flash and cross ids are looked up in a finished skill's results and go through the
    // queue. The combat id is compared in its own handler and skips the queue.
    static constexpr const char* FLASH_APPLY_VOID_MARK_ACTION_ID = "c-sa-zenith-flash-void-mark";
    static constexpr const char* FLASH_APPLY_VOID_MARK_EX_ACTION_ID = "c-sa-zenith-flash-void-mark-ex";
    static constexpr const char* CROSS_APPLY_VOID_MARK_ACTION_ID = "c-sa-zenith-cross-void-mark";
    static constexpr const char* COMBAT_APPLY_VOID_MARK_ACTION_ID = "c-sa-zenith-combat-void-mark";
    static constexpr int SPHASH_DAMAGE_VFX_HIT_INDEX = 0;

    // A direct call triggers nothing; the burst starts from the events subscribed at setup.
    bool TriggerSkill() override { return false; }
    void OnPreCalculateDamage(BaseCharacterController* attacker, BaseCharacterController* defender,
                              BonusStatInfo& attackerBonus, BonusStatInfo& defenderBonus, bool isAttacker) override;

protected:
    void SetupTriggerEventOnInitBasic() override;
    void RemoveTriggerEventOnDisposeBasic() override;

private:
    Ref<CharacterSkillCutsceneManager> CutsceneManager() const;
    std::string RemoveVoidMarkActionId() const {
        return IsExSkill() ? REMOVE_VOID_MARK_EX_ACTION_ID : REMOVE_VOID_MARK_ACTION_ID;
    }
    std::string ChainRemoveVoidMarkActionId() const {
        return IsExSkill() ? CHAIN_REMOVE_VOID_MARK_EX_ACTION_ID : CHAIN_REMOVE_VOID_MARK_ACTION_ID;
    }
    void OnCombatSkillFinished(std::string actionId, const ActionResultList& results);
    void OnActionSkillFinished(SkillActionResultWithUserModel resultWithUser);
    void OnFlashCutsceneFinished(BaseCharacterController* user, CharacterList targets);
    void OnCrossCutsceneFinished(BaseCharacterController* user, CharacterList targets);
    void OnAnySkillCutsceneFinished(Guid ownerUId, std::string skillId, CharacterSkillTypeEnum skillType);
    void TriggerActionQueue();
    void OnStatusEffectAppliedByActiveSkills(const ActionResultList& results);
    void DoActionSequence(CharacterList inheritedTarget);
    CharacterList AtThreshold(const CharacterList& characters) const;
    // True only when the action gave results and left at least one target, so calls can be joined
    // in one condition that stops at the first to yield nothing.
    bool TryDoSkillActionAndGetInheritTargets(const std::string& actionId, CharacterList& targetList);
    static CharacterList GetInheritedTargetsFromActionResult(const ActionResultMap& result,
                                                             const std::string& actionId);
    void PlayHitEffect(const CharacterList& hitTargets) const;

    // Each entry holds the mark results of one finished flash or cross skill, in order of arrival.
    // TriggerActionQueue drains them all together.
    std::vector<ActionResultList> actionResultQueue;
    // Null when the owner is not a player character. It is kept so that disposal can reach the
    // same skill controllers again.
    Ref<PlayerCharacterController> playerController;
};

class ZenithPassiveSkillContainer : public PassiveSkillContainerOf<ZenithPassiveSkillController> {};

} // namespace pellinor
