#pragma once

#include "game/backend/enums/stat_enums.h"
#include "game/combat/characters/stats/character_stats_model.h"
#include "game/data/character/bonus_stat_info.h"

namespace pellinor {

class AdjustFinalStatEffect;
class BaseCharacterController;
class BaseStatusEffect;
class CharacterStatusEffectHandler;
struct AdjustFinalStatParam;

/// Owns the stats of one battle character: it recalculates them, and is the only way its health and shields change.
class CharacterStatsController : public Object {
public:
    /// The projectile speed of a character that fires none; its bounds are then 0 as well.
    static constexpr float DEFAULT_PROJECTILE_SPEED = 0;

    /// Health before and after, also when they are equal.
    Event<float, float, ActionClassEnum> EventCharacterHPUpdated;
    Event<> EventCharacterDied;
    /// A listener may still heal the character.
    Event<BaseCharacterController*> EventCharacterAboutToDead;
    Event<const DamageTakenInfo&> EventDamageTaken;
    Event<const HealingReceivedInfo&> EventHealingReceived;
    Event<const ShieldReceiveInfo&> EventShieldReceived;
    Event<const ShieldDepleteInfo&> EventShieldDepleted;
    Event<std::string> EventShieldBroken;
    Event<> EventAllShieldDepleted;
    Event<> EventAllShieldBroken;
    Event<BaseCharacterController*, BonusStatTypeEnum> EventStatUpdated;
    Event<const FinalStatEffectinfo&> EventFinalStatEffectAdded;

    /// Without bonus stats nothing is clamped until the first recalculation.
    void Init(BaseCharacterController* character, const CharacterStatInfo& inputStats,
              const BonusStatInfo* inputBonusStats, CharacterStatusEffectHandler* handler);
    void Dispose();
    void UpdateLogic(float deltaTime);
    /// Counts the shields down, and only while they hold something.
    void UpdateShieldDuration(float deltaTime);

    /// The values in force; empty before Init and after Dispose.
    const Shared<CharacterStatsModel>& StatsModel() const { return finalStats; }
    const std::string& CharacterID() const { return finalStats->CharacterID; }
    int Level() const { return finalStats->Level; }
    int Quality() const { return finalStats->Quality; }
    float MaxHealth() const { return finalStats->MaxHealth; }
    float Health() const { return finalStats->Health; }
    float Attack() const { return finalStats->Attack; }
    float Defense() const { return finalStats->Defense; }
    float Accuracy() const { return finalStats->Accuracy; }
    float Evasion() const { return finalStats->Evasion; }
    float AttackSpeed() const { return finalStats->AttackSpeed; }
    float AttackRange() const { return finalStats->AttackRange; }
    float FlashSkillCost() const { return finalStats->FlashSkillCost; }
    float AssistRate() const { return finalStats->AssistRate; }
    float Restoration() const { return finalStats->Restoration; }
    float CrowdControlResistance() const { return finalStats->CrowdControlResistance; }
    float MoveSpeed() const { return finalStats->MoveSpeed; }
    float ProjectileSpeed() const { return finalStats->ProjectileSpeed; }
    float CriticalStrikeRate() const { return finalStats->CriticalStrikeRate; }
    float CriticalStrikeDamage() const { return finalStats->CriticalStrikeDamage; }
    const Map<std::string, Shared<CharacterShieldModel>>& Shield() const { return finalStats->Shield; }
    const std::vector<ElementTypeEnum>& Elements() const { return finalStats->Elements; }
    CharacterRoleEnum Role() const { return finalStats->Role; }
    float FlashSkillRechargeRate() const { return finalStats->AnimaRechargeRate; }
    float DamageMultiplier() const { return finalStats->DMGMultiplier; }
    float DamageTakenMultiplier() const { return finalStats->DMGTakenMultiplier; }
    float TotalHealingMultiplier() const { return finalStats->GetTotalHealingMultiplier(); }
    float TotalCrowdControlMultiplier() const { return finalStats->GetTotalCrowdControlMultiplier(); }
    float TotalShieldMultiplier() const { return finalStats->GetTotalShieldMultiplier(); }
    float TotalShield() const { return finalStats->TotalShield(); }
    float AttackDelay() const;
    float AttackAnimationSpeed() const;
    float AnimaRechargePerSec() const;
    /// False at 0 health for as long as the death is held back.
    bool IsDead() const { return !finalStats || (isDeadEventTriggered && finalStats->IsDead()); }

    /// Two stages, each clamped: base, bonus stats and stat effects; then the final-stat effects on top.
    float CalcStat(CharacterStatTypeEnum type, float baseStatValue, float extraAdditiveBonus = 0,
                   float extraMultiplicativeBonus = 0) const;
    MinMaxStatValue GetStatRange(CharacterStatTypeEnum type) const;
    Shared<CharacterStatsModel> UpdateAndGetCharacterStats(BonusStatTypeEnum statType);
    [[nodiscard]] std::optional<float> TryGetStat(CharacterStatTypeEnum statType) const;
    bool TrySetStat(CharacterStatTypeEnum statType, float value);
    [[nodiscard]] const BondInfo* TryGetBondProgression(const std::string& partnerID) const;
    Shared<CharacterStatsModel> GetStatsModelWithExtraBonus(const BonusStatInfo& extraBonusStat) const;
    [[nodiscard]] std::optional<float> TryCalcStatWithExtraBonus(BonusStatTypeEnum bonusStatType,
                                                                 float extraBonusValue) const;
    bool TryAddFinalStatEffect(const AdjustFinalStatParam& param, bool isHit);
    bool TryRemoveFinalStatEffect(const std::string& finalStatEffectID);
    void SetInitialFlashSkillCost(float flashSkillCost);
    void UpdateStatDebugger(const CharacterStatInfo& inputStats);

    void SetHealth(float amount, ActionClassEnum actionClass);
    DamageTakenInfo TakeDamage(float amount, ActionClassEnum actionClass, ElementTypeEnum elementType, Guid attackerUId,
                               bool isHit = true, bool isCrit = false, bool isResist = false, bool isWeak = false,
                               bool isBreakElementBarrier = false);
    HealingReceivedInfo TakeHealing(float amount, ActionClassEnum actionClass, Guid healerUId);
    void GainShield(const std::string& shieldID, float amount, float duration, ActionClassEnum actionClass,
                    Guid giverUId);
    bool TryRemoveShieldById(const std::string& shieldId, bool isInvokeDepleteEvents);
    /// Passes by shields, the passive skill and the death check.
    void DeductHP(float amount, ActionClassEnum actionClass);
    /// The lowest float without a shield.
    float GetMaxRemainingShieldDuration() const;
    void BlockDeadEvent() { isDeadAllow = false; }
    /// Completes a death that was held back.
    void ResumeDeadEvent();

private:
    void InitializeStatUpdater(bool isRecalculating);
    /// False for a stat type without a routine.
    bool RecalculateStat(CharacterStatTypeEnum type);
    void CalculateSkillDMGMultiplierByType(MultiplierSkillTypeEnum multiplierSkillType,
                                           CharacterStatTypeEnum characterStatType);
    void AddStatEffectSums(CharacterStatTypeEnum type, float& flat, float& percent) const;
    void AddFinalStatEffectSums(CharacterStatTypeEnum type, float& flat, float& percent) const;
    float CalculateLeftOverDamageOnShield(float amount);
    void TryTriggerDeadEvent();
    void OnStatusEffectChanged(BaseStatusEffect* effect);
    void LogError(std::string_view message) const;

    Ref<BaseCharacterController> characterController;
    Ref<Transform> displayActionValueTransform;
    Ref<CharacterStatusEffectHandler> statusEffectHandler;
    // Beside the model they guard: every fighter asks whether its foes are dead many times a step.
    bool isDeadAllow = true;
    bool isDeadEventTriggered = false;
    Shared<CharacterStatsModel> finalStats;
    Shared<CharacterStatsModel> fullStats;
    BonusStatInfo initialBonusStat;
    Map<std::string, Shared<AdjustFinalStatEffect>> postFinalStatModifierContainer;
    Map<CharacterStatTypeEnum, MinMaxStatValue> statsMinMaxValueMapper;
    float minProjectileSpeed = 0;
    float maxProjectileSpeed = 0;
    Subscriptions subscriptions;
};

} // namespace pellinor
