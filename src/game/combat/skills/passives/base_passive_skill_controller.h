#pragma once

#include "game/combat/skills/base_skill_controller.h"

namespace pellinor {

class BonusStatInfo;
struct PassiveSkillData;

/// A character's passive skill, which listens to the battle and steps into its formulas.
class BasePassiveSkillController : public BaseSkillController {
public:
    CharacterSkillTypeEnum SkillType() const override { return CharacterSkillTypeEnum::Passive; }
    void Initialize(BaseCharacterController* character, Shared<SkillData> data, int level,
                    const std::vector<int>& skillLevelExtras, float skillLevelExtraValue) override;
    void Dispose() override;

    /// These two add to the bonuses of one formula. The character that acts is null for a user that is no character.
    virtual void OnPreCalculateDamage(BaseCharacterController* attacker, BaseCharacterController* defender,
                                      BonusStatInfo& attackerBonusStatInfo, BonusStatInfo& defenderBonusStatInfo,
                                      bool isAttacker);
    virtual void OnPreCalculateHealing(BaseCharacterController* healer, BaseCharacterController* receiver,
                                       BonusStatInfo& healerBonusStatInfo, BonusStatInfo& receiverBonusStatInfo,
                                       bool isHealer);
    /// Just before damage reaches the character's shields; a value replaces the amount.
    virtual std::optional<float> OnPreTakeDamage(float amount, ActionClassEnum actionClass, ElementTypeEnum elementType,
                                                 Guid attackerUId, bool isHit, bool isCrit, bool isResist, bool isWeak,
                                                 bool isBreakElementBarrier) {
        return std::nullopt;
    }
    /// Just before an effect is offered to the character, landed or not.
    virtual void OnPreGetStatusEffect(const std::string& targetStatusEffectId);

    const Shared<PassiveSkillData>& GetPassiveSkillData() const { return passiveSkillData; }

protected:
    Shared<PassiveSkillData> passiveSkillData;
};

/// On the template of a character that has a passive: makes its controller and owns it.
class BasePassiveSkillContainer : public Component {
public:
    virtual void Init(BaseCharacterController* character, Shared<SkillData> skillData, int skillLevel,
                      const std::vector<int>& skillLevelExtras, float skillLevelExtraValue) = 0;
    virtual void Dispose();
    const Owned<BasePassiveSkillController>& PassiveSkillController() const { return passiveSkillController; }

protected:
    Owned<BasePassiveSkillController> passiveSkillController;
};

} // namespace pellinor
