/*
 * Defines what skill actions report, in two layers. Plain records hold the details of one attack,
 * status effect, teleport and so on; result classes derived from SkillActionResultModel wrap them,
 * so that mixed results can sit in one list. ResultOfClass adds the ActionClass override to each
 * concrete result, which tells a reader what kind it holds. Most wrappers copy a record and pass
 * its IsHit or IsSuccess to the base as their success, while damage results work theirs out from
 * the stored attacks. The structs at the end group results by target.
 */
#pragma once

#include "game/combat/characters/stats/intake_info.h"
#include "game/combat/skills/skill_types.h"
#include "game/data/enums/skill_enums.h"

namespace pellinor {

// These four are held here through Shared pointers alone, so declarations are enough; code that
// looks inside them needs their full headers.
struct AdjustFinalStatParam;
class BaseStatusEffect;
struct BaseStatusEffectParam;
class DisplaceEffect;

/// One damage roll on one defender.
struct AttackResultModel {
    Ref<ISkillUser> AttackUser;
    Ref<BaseCharacterController> DefenderCharacterController;
    /// After every adjustment; 0 on a miss.
    float OutgoingDamage = 0;
    bool IsHit = false;
    bool IsCriticalHit = false;
    bool IsTargetAlreadyDead = false;
    /// What the defender reported, once it has taken the damage.
    std::optional<pellinor::DamageTakenInfo> DamageTakenInfo;
};

struct StatusEffectResultModel {
    Shared<BaseStatusEffectParam> StatusEffectParam;
    Ref<ISkillUser> SkillUser;
    Ref<BaseCharacterController> TargetCharacterController;
    bool IsHit = false;
    // Has no part in success: ApplyStatusEffectResultModel reads IsHit alone, so whoever fills the
    // record must set IsHit with immunity already in mind.
    bool IsImmune = false;
};

struct AdjustFinalStatResultModel {
    Shared<pellinor::AdjustFinalStatParam> AdjustFinalStatParam;
    Ref<ISkillUser> SkillUser;
    Ref<BaseCharacterController> TargetCharacterController;
    bool IsHit = false;
};

struct DisplaceResultModel {
    /// Empty when the action stopped before making one.
    Shared<pellinor::DisplaceEffect> DisplaceEffect;
    Ref<ISkillUser> SkillUser;
    Ref<BaseCharacterController> TargetCharacterController;
    bool IsHit = false;
};

struct RemoveStatusEffectResultModel {
    Ref<BaseCharacterController> TargetCharacter;
    bool IsSuccess = false;
    // An empty list does not by itself mean failure; the wrapper takes its success from IsSuccess.
    std::vector<Shared<BaseStatusEffect>> RemovedStatusEffects;
};

// Both positions start at the zero vector, which is also a valid place. Check IsSuccess before
// using them, or an unfilled record looks like a teleport at the origin.
struct BaseTeleportResultModel {
    Ref<ISkillUser> TeleportUser;
    Vector3 PositionBeforeTeleport = VECTOR_ZERO;
    Vector3 PositionAfterTeleport = VECTOR_ZERO;
    bool IsSuccess = false;
};
// Two empty but distinct types, so that the record of one kind of teleport cannot be passed to the
// result of the other.
struct TeleportSelfResultModel : BaseTeleportResultModel {};
struct TeleportTowardResultModel : BaseTeleportResultModel {};

struct SummonResultModel {
    Ref<ISkillUser> UserCharacterController;
    Vector3 SummonPosition = VECTOR_ZERO;
    bool IsSuccess = false;
};

struct SpawnProjectileResultModel {
    Ref<ISkillUser> SkillUser;
    Ref<BaseCharacterController> TargetCharacterController;
    /// The projectile was launched.
    bool IsHit = false;
};

struct ResetBarrierCooldownResultModel {
    Ref<ISkillUser> UserCharacterController;
    Ref<BaseCharacterController> TargetCharacterController;
    /// A barrier was made ready.
    bool IsHit = false;
};

/// The stand-in of a battle character inside a skill cut-scene. A component implements it.
class ICutsceneCharacter {
public:
    virtual void TriggerGetHit() = 0;

protected:
    // Protected and not virtual: nobody can delete the object through this interface, so its
    // lifetime stays with the component that implements it.
    ~ICutsceneCharacter() = default;
};

/// What one action did to one target.
class SkillActionResultModel {
public:
    // Results that override IsSuccess leave succeeded at false; for them the stored flag means
    // nothing.
    SkillActionResultModel(ISkillUser* skillUser, BaseCharacterController* target, bool succeeded = false);
    virtual ~SkillActionResultModel() = default;

    virtual ActionClassEnum ActionClass() const = 0;
    // Virtual because single-target and splash damage answer from their attack data instead of the
    // flag. The flag is private and has no setter, so it keeps the value given at construction.
    virtual bool IsSuccess() const { return isSuccess; }
    /// Both mark the result as replayed inside a cut-scene; the second is for a target that is not shown there.
    void SetCutsceneCharacterTarget(ICutsceneCharacter* cutsceneCharacterTarget);
    // Sets the transform and IsCutsceneSkill but not CutsceneCharacterTarget, so a cut-scene
    // result may have no character to call TriggerGetHit on.
    void SetCutsceneCharacterTarget(Transform* targetTransform);

    /// Empty for a result made without a user.
    Guid AcionUserUId;
    Ref<BaseCharacterController> Target;
    bool IsCutsceneSkill = false;
    Ref<ICutsceneCharacter> CutsceneCharacterTarget;
    // Also null after the first overload when the character given is null or is no Component.
    Ref<Transform> CutsceneTargetTransform;

private:
    bool isSuccess;
};

/// A `Base` that reports one action class.
template <class Base, ActionClassEnum::Case CLASS>
struct ResultOfClass : Base {
    using Base::Base;
    // The case goes through its number, so the values of Case must match the indices that
    // FromIndex expects.
    ActionClassEnum ActionClass() const override { return ActionClassEnum::FromIndex(static_cast<int>(CLASS)); }
};

struct BaseSingleTargetDamageResultModel : SkillActionResultModel {
    BaseSingleTargetDamageResultModel(std::optional<pellinor::AttackResultModel> attack, ISkillUser* skillUser,
                                      BaseCharacterController* target)
        : SkillActionResultModel(skillUser, target), AttackResultModel(std::move(attack)) {}
    // No attack gives false and so does a miss, but a hit counts even when OutgoingDamage is 0.
    bool IsSuccess() const override { return AttackResultModel && AttackResultModel->IsHit; }

    // The field has the same name as its type and hides it inside the struct, hence the pellinor::
    // before the type. Other records and results here follow the same pattern.
    std::optional<pellinor::AttackResultModel> AttackResultModel;
};

/// Also the result of a normal attack.
struct DamageDirectResultModel : ResultOfClass<BaseSingleTargetDamageResultModel, ActionClassEnum::DamageDirect> {
    using ResultOfClass::ResultOfClass;
};
struct DamageExtraResultModel : ResultOfClass<BaseSingleTargetDamageResultModel, ActionClassEnum::DamageExtra> {
    using ResultOfClass::ResultOfClass;
};
struct DamageEchoResultModel : ResultOfClass<BaseSingleTargetDamageResultModel, ActionClassEnum::DamageEcho> {
    using ResultOfClass::ResultOfClass;
};
struct DamageScaleWithStackResultModel
    : ResultOfClass<BaseSingleTargetDamageResultModel, ActionClassEnum::DamageScaleWithStack> {
    // Takes the stack count as well and does not inherit the shorter constructor, so this result
    // cannot be made without a count.
    DamageScaleWithStackResultModel(std::optional<pellinor::AttackResultModel> attack, int stackCount,
                                    ISkillUser* skillUser, BaseCharacterController* target)
        : ResultOfClass(std::move(attack), skillUser, target), StackCount(stackCount) {}

    int StackCount;
};

struct SplashDamageResultModel : ResultOfClass<SkillActionResultModel, ActionClassEnum::SplashDamage> {
    SplashDamageResultModel(std::vector<AttackResultModel> attacks, ISkillUser* skillUser,
                            BaseCharacterController* target)
        : ResultOfClass(skillUser, target), AOEAttackResults(std::move(attacks)) {}
    /// Misses count too.
    bool IsSuccess() const override { return !AOEAttackResults.empty(); }

    // Three attacks that all miss still make the action a success; only an empty list makes it
    // fail. To learn whether somebody was hit, check IsHit on each entry.
    std::vector<AttackResultModel> AOEAttackResults;
};

struct BaseHealActionResultModel : ResultOfClass<SkillActionResultModel, ActionClassEnum::HealDirect> {
    // Success and healing info are passed separately and not checked against each other, so test
    // the optional before reading it, even on success.
    BaseHealActionResultModel(bool succeeded, std::optional<pellinor::HealingReceivedInfo> healing,
                              ISkillUser* skillUser, BaseCharacterController* target)
        : ResultOfClass(skillUser, target, succeeded), HealingReceivedInfo(std::move(healing)) {}

    std::optional<pellinor::HealingReceivedInfo> HealingReceivedInfo;
};
// Needs no ResultOfClass of its own, since the base already reports HealDirect.
struct HealDirectActionResultModel : BaseHealActionResultModel {
    using BaseHealActionResultModel::BaseHealActionResultModel;
};
// Wraps a base that already reports HealDirect; the outer override wins, so this one reports
// HealEcho. A cast to BaseHealActionResultModel therefore matches every kind of heal, and
// ActionClass tells them apart.
struct HealEchoActionResultModel : ResultOfClass<BaseHealActionResultModel, ActionClassEnum::HealEcho> {
    using ResultOfClass::ResultOfClass;
};
struct HealByDamageDealtResultModel : ResultOfClass<BaseHealActionResultModel, ActionClassEnum::HealByDamageDealt> {
    using ResultOfClass::ResultOfClass;
};

struct ShieldDirectResultModel : ResultOfClass<SkillActionResultModel, ActionClassEnum::ShieldDirect> {
    ShieldDirectResultModel(bool succeeded, float shieldAmount, ISkillUser* skillUser, BaseCharacterController* target)
        : ResultOfClass(skillUser, target, succeeded), ShieldAmount(shieldAmount) {}

    // Stored as given, whether or not the action succeeded.
    float ShieldAmount;
};

struct ApplyStatusEffectResultModel : ResultOfClass<SkillActionResultModel, ActionClassEnum::ApplyStatusEffect> {
    // IsHit is read once, here. Changing it later in the stored copy does not change IsSuccess(),
    // unlike in the damage results, which read their attack on each call.
    ApplyStatusEffectResultModel(const pellinor::StatusEffectResultModel& record, ISkillUser* skillUser,
                                 BaseCharacterController* target)
        : ResultOfClass(skillUser, target, record.IsHit), StatusEffectResultModel(record) {}

    pellinor::StatusEffectResultModel StatusEffectResultModel;
};
// Same data and same success rule as its base; only the reported class differs.
struct ApplyStatusEffectWithChanceResultModel
    : ResultOfClass<ApplyStatusEffectResultModel, ActionClassEnum::ApplyStatusEffectWithChance> {
    using ResultOfClass::ResultOfClass;
};
struct ApplyStatusEffectWhenAttackMissResultModel
    : ResultOfClass<ApplyStatusEffectResultModel, ActionClassEnum::ApplyStatusEffectWhenAttackMiss> {
    using ResultOfClass::ResultOfClass;
};

struct AdjustFinalStatActionResultModel : ResultOfClass<SkillActionResultModel, ActionClassEnum::AdjustFinalStat> {
    AdjustFinalStatActionResultModel(const AdjustFinalStatResultModel& record, ISkillUser* skillUser,
                                     BaseCharacterController* target)
        : ResultOfClass(skillUser, target, record.IsHit), AdjustStatResultModel(record) {}

    // Named differently from its type, so the type needs no pellinor:: in this struct.
    AdjustFinalStatResultModel AdjustStatResultModel;
};

struct ResetBarrierCooldownActionResultModel
    : ResultOfClass<SkillActionResultModel, ActionClassEnum::ResetBarrierCooldown> {
    ResetBarrierCooldownActionResultModel(const pellinor::ResetBarrierCooldownResultModel& record,
                                          ISkillUser* skillUser, BaseCharacterController* target)
        : ResultOfClass(skillUser, target, record.IsHit), ResetBarrierCooldownResultModel(record) {}

    pellinor::ResetBarrierCooldownResultModel ResetBarrierCooldownResultModel;
};

struct SummonActionResultModel : ResultOfClass<SkillActionResultModel, ActionClassEnum::Summon> {
    SummonActionResultModel(const pellinor::SummonResultModel& record, ISkillUser* skillUser,
                            BaseCharacterController* target)
        : ResultOfClass(skillUser, target, record.IsSuccess), SummonResultModel(record) {}

    pellinor::SummonResultModel SummonResultModel;
};

/// The result of all three kinds of removal.
struct RemoveStatusEffectActionResultModel
    : ResultOfClass<SkillActionResultModel, ActionClassEnum::RemoveStatusEffect> {
    // ActionClass gives RemoveStatusEffect for each kind of removal, so it cannot tell which one
    // ran.
    RemoveStatusEffectActionResultModel(const pellinor::RemoveStatusEffectResultModel& record, ISkillUser* skillUser,
                                        BaseCharacterController* target)
        : ResultOfClass(skillUser, target, record.IsSuccess), RemoveStatusEffectResultModel(record) {}

    pellinor::RemoveStatusEffectResultModel RemoveStatusEffectResultModel;
};

struct TeleportSelfActionResultModel : ResultOfClass<SkillActionResultModel, ActionClassEnum::TeleportSelf> {
    TeleportSelfActionResultModel(const pellinor::TeleportSelfResultModel& record, ISkillUser* skillUser,
                                  BaseCharacterController* target)
        : ResultOfClass(skillUser, target, record.IsSuccess), TeleportSelfResultModel(record) {}

    pellinor::TeleportSelfResultModel TeleportSelfResultModel;
};

struct TeleportTowardActionResultModel : ResultOfClass<SkillActionResultModel, ActionClassEnum::TeleportToward> {
    TeleportTowardActionResultModel(const pellinor::TeleportTowardResultModel& record, ISkillUser* skillUser,
                                    BaseCharacterController* target)
        : ResultOfClass(skillUser, target, record.IsSuccess), TeleportTowardResultModel(record) {}

    pellinor::TeleportTowardResultModel TeleportTowardResultModel;
};

struct DisplaceActionResultModel : ResultOfClass<SkillActionResultModel, ActionClassEnum::Displace> {
    DisplaceActionResultModel(const pellinor::DisplaceResultModel& record, ISkillUser* skillUser,
                              BaseCharacterController* target)
        : ResultOfClass(skillUser, target, record.IsHit), DisplaceResultModel(record) {}

    // Its DisplaceEffect may be empty, and success follows IsHit, so check the pointer separately.
    pellinor::DisplaceResultModel DisplaceResultModel;
};

struct SpawnProjectileActionResultModel : ResultOfClass<SkillActionResultModel, ActionClassEnum::SpawnProjectile> {
    // Success means that the shot was launched, not that it reached its target; the hit comes
    // later, through the projectile's own callback.
    SpawnProjectileActionResultModel(const pellinor::SpawnProjectileResultModel& record, ISkillUser* skillUser,
                                     BaseCharacterController* target)
        : ResultOfClass(skillUser, target, record.IsHit), SpawnProjectileResultModel(record) {}

    pellinor::SpawnProjectileResultModel SpawnProjectileResultModel;
};

/// The results of one action, gathered by target.
struct SkillDamageModel {
    ActionClassEnum ActionClass;
    // Keyed by target, so it has room for one attack result per target.
    Map<Ref<BaseCharacterController>, AttackResultModel> AttackResultOnTargets;
};
struct SkillEffectModel {
    ActionClassEnum ActionClass;
    // Keeps a list for each target, so several values of one action can stand side by side.
    Map<Ref<BaseCharacterController>, std::vector<float>> SkillEffectValueOnTargets;
};
struct StatusEffectModel {
    // Each result in the map also carries a parameter pointer of its own; nothing here keeps the
    // two in step.
    Shared<BaseStatusEffectParam> StatusEffectParam;
    Map<Ref<BaseCharacterController>, StatusEffectResultModel> StatusEffectResultOnTargets;
};

} // namespace pellinor
