#pragma once

#include "game/combat/characters/stats/game_formula.h"
#include "game/combat/skills/skill_action_result_model.h"

namespace pellinor {

/// One action on its way to one target.
struct SkillActionCall {
    const SkillActionData& actionData;
    const Shared<SkillActionValue>& actionSkillValue;
    ISkillUser* skillUser;
    BaseCharacterController* target;
    bool isHitGuaranteed;
    /// Of the earlier actions of this run, and of the earlier runs of the same use.
    const ActionResultMap& actionResults;
    AdditionalFormulaParams additionalFormulaParams;
    std::optional<Vector3> indicatorPosition;
    std::optional<int> skillLevel;

    float ActionValue() const { return actionSkillValue->ActionValue(); }
};

/// Performs the actions of one class. One instance serves every skill, and runs nest, so a handler holds no state.
class ISkillActionHandler {
public:
    using Result = Shared<SkillActionResultModel>;

    /// Answers no result for an action that could not even be tried.
    virtual Result HandleAction(const SkillActionCall& call) const = 0;
    virtual void DisplaySucceedAction(const SkillActionResultModel& result) const {}
    virtual void DisplayFailedAction(const SkillActionResultModel& result) const {}

protected:
    ~ISkillActionHandler() = default;
};

class BaseDamageAction : public ISkillActionHandler {
public:
    void DisplaySucceedAction(const SkillActionResultModel& result) const override;

protected:
    /// The parameters are one boolean.
    static bool IsNonLethal(const SkillActionData& actionData);
};

/// The only damage that sets off the extra actions of utility effects.
class DamageDirectAction : public BaseDamageAction {
    Result HandleAction(const SkillActionCall& call) const override;
};

class DamageExtraAction : public BaseDamageAction {
    Result HandleAction(const SkillActionCall& call) const override;
};

class DamageEchoAction : public BaseDamageAction {
    Result HandleAction(const SkillActionCall& call) const override;
};

/// The parameters are the id of the effect whose stacks multiply the value.
class DamageScaleWithStackAction : public BaseDamageAction {
    Result HandleAction(const SkillActionCall& call) const override;
};

/// The parameters are "non-lethal,hits the base target,radius". It reaches everyone whom the action's filter admits.
class SplashDamageAction : public BaseDamageAction {
    struct Params {
        bool isNonLethal = false;
        bool isHitBaseTarget = false;
        float actionRange = 0;
    };

    Result HandleAction(const SkillActionCall& call) const override;
    static Params SetupParams(const SkillActionData& actionData);
};

class HealDirectAction : public ISkillActionHandler {
    Result HandleAction(const SkillActionCall& call) const override;
};

/// The parameters say whether all healing so far is echoed, or only this healer's on this target.
class HealEchoAction : public ISkillActionHandler {
    Result HandleAction(const SkillActionCall& call) const override;
    static bool IsEchoFromTotalHeal(const SkillActionData& actionData);
};

class HealByDamageDealtAction : public ISkillActionHandler {
    Result HandleAction(const SkillActionCall& call) const override;
};

class ShieldDirectAction : public ISkillActionHandler {
    Result HandleAction(const SkillActionCall& call) const override;
};

class ApplyStatusEffectAction : public ISkillActionHandler {
protected:
    Result HandleAction(const SkillActionCall& call) const override;
    /// Empty, after a log, when the data names no effect that can be built.
    static Shared<BaseStatusEffectParam> ConstructStatusEffectParam(const SkillActionCall& call);
    static StatusEffectResultModel DoStatusEffectToTarget(const Shared<BaseStatusEffectParam>& param,
                                                          const SkillActionCall& call, bool isHitGuaranteed,
                                                          float baseEffectChance);
};

/// The parameters begin with the chance in percent. It rolls even when the hit is guaranteed.
class ApplyStatusEffectWithChanceAction : public ApplyStatusEffectAction {
    Result HandleAction(const SkillActionCall& call) const override;
    static float GetBaseEffectChance(const SkillActionData& actionData);
};

/// Lands for sure when the action before it affected nobody, and otherwise not at all.
class ApplyStatusEffectWhenAttackMissAction : public ApplyStatusEffectAction {
    Result HandleAction(const SkillActionCall& call) const override;
};

/// Its change lasts until the end of the run.
class AdjustFinalStatAction : public ISkillActionHandler {
    Result HandleAction(const SkillActionCall& call) const override;
};

/// The parameters are "group[,type]".
class RemoveStatusEffectAction : public ISkillActionHandler {
protected:
    Result HandleAction(const SkillActionCall& call) const override { return Remove(call, false); }
    static Result Remove(const SkillActionCall& call, bool isRandom);
};

class RemoveRandomStatusEffectAction : public RemoveStatusEffectAction {
    Result HandleAction(const SkillActionCall& call) const override { return Remove(call, true); }
};

class RemoveStatusEffectStackAction : public ISkillActionHandler {
    Result HandleAction(const SkillActionCall& call) const override;
};

class ResetBarrierCooldownAction : public ISkillActionHandler {
    Result HandleAction(const SkillActionCall& call) const override;
};

/// The parameters are a targeting type, which says what the target is pushed away from.
class DisplaceAction : public ISkillActionHandler {
    Result HandleAction(const SkillActionCall& call) const override;
    static SkillTargetingTypeEnum TryGetDisplacementTargetingType(const SkillActionData& actionData);
    /// Where the push comes from; none, logged, for a type that names no source.
    static std::optional<Vector3> TryGetSourcePosition(SkillTargetingTypeEnum targetingType,
                                                       const SkillActionCall& call);
};

/// Takes the user to the aimed point.
class TeleportSelfAction : public ISkillActionHandler {
    Result HandleAction(const SkillActionCall& call) const override;
};

/// Takes the user to the far side of the target.
class TeleportTowardAction : public ISkillActionHandler {
    Result HandleAction(const SkillActionCall& call) const override;
};

class SummonAction : public ISkillActionHandler {
    Result HandleAction(const SkillActionCall& call) const override;
};

/// The parameters are a JSON array of the actions that run on a hit. It needs a run that passes a skill level.
class SpawnProjectileAction : public ISkillActionHandler {
    Result HandleAction(const SkillActionCall& call) const override;
    static bool SpawnProjectile(const SkillActionCall& call);
    static void DoOnHitActions(ISkillUser* skillUser, CharacterSkillTypeEnum skillType, BaseCharacterController* target,
                               int skillLevel, const std::vector<std::string>& actionIds);
};

} // namespace pellinor
