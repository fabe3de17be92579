#pragma once

#include "engine/animation/animation_event.h"
#include "game/combat/skills/skill_types.h"

namespace pellinor {

class BaseCharacterCombatController;
struct CombatSkillData;
class CombatSkillVFX;

/// Beside a character's animator: turns the events of a combat skill's animation into its actions and effects.
class CombatSkillEventsHandler : public Component, public IAnimationEventReceiver {
public:
    struct PreDoCombatActionModel {
        std::string SkillId;
        std::string ActionId;
        /// The very value that the action is about to use.
        Shared<SkillActionValue> ActionValue;
        Ref<BaseCharacterController> MainTarget;
        std::optional<int> HitIndex;
    };

    Event<PreDoCombatActionModel> EventPreDoCombatSkillAction;

    void Describe(Fields& fields) override;
    void OnAnimationEvent(AnimationEventCall& call) override;

    /// "action id[,hit effect index]"
    void DoCombatSkillAction(const std::string& input);
    /// "action index[,hit effect index[,1]]"; the 1 lets an index beyond the skill's actions pass in silence.
    void DoCombatSkillActionByIndex(const std::string& input);
    void DoCombatSkillVFX(int index);
    void EnableCombatSkillVFX(int index);
    void DisableCombatSkillVFX(int index);
    void DoCombatSkillAreaVFX(int index);
    void DoDisplaceLineVFX(int index);
    void PrepareDisplaceLineStartPosition();
    void OnCharacterDied();

private:
    void DoCombatSkillProcess(const std::string& actionId, int hitIndex);
    void PlayHitEffect(int hitIndex, const CharacterList& hitTargets) const;
    Shared<CombatSkillData> TryGetAimingSkillData(std::string_view operation) const;
    Ref<CombatSkillVFX> GetCombatSkillVFX() const;

    Ref<BaseCharacterController> characterController;
    Ref<BaseCharacterCombatController> characterCombatController;
    bool isBenchmark = false;
};

} // namespace pellinor
