/*
 * Gathers in one component what the rest of a battle asks about a fighter: its parts, target,
 * side, life state and, for a summon, its owner and expiry. Skill code can reach it through the
 * interfaces it implements, and several of those overrides read the same fields as the plain
 * getters. Target queries meet in TargetCharacter, where an override beats the ordinary target.
 * Summons go through the same Deploy and Undeploy as other characters, with flags on top that
 * decide when they expire and whether the stage counts them. Since the object is pooled, its flags
 * and ids describe the current use, not the object's whole lifetime.
 */
#pragma once

#include "game/combat/characters/skill_user.h"
#include "game/combat/characters/stats/intake_info.h"
#include "game/data/enums/status_effect_enums.h"

namespace engine {
class Collider;
}

namespace pellinor {

// These types appear here only in handles, pointers, references and template arguments, so
// declaring their names is enough. An inline body that called into one of them would need its full
// header, and everything that includes this one would then depend on it too.
class BaseCharacterCombatController;
class BaseCharacterHandler;
class BaseCharacterHandlerContainer;
class BaseCombatSkillController;
class BaseSkillController;
class BaseSkillIndicator;
class BaseStatusEffect;
class BasicAttackSFXHandler;
class BonusStatInfo;
class CharacterAnimationController;
class CharacterGameplayConfigs;
class CharacterModelController;
class CharacterMovementController;
class CharacterProjectileController;
class CharacterSightingRangeTrigger;
class CharacterStatsController;
class CharacterStatusEffectHandler;
class CharacterVFXController;
class CombatSkillEventsHandler;
class CombatSkillSFXHandler;
class ElementalBarrierEffect;
class GameplayController;
class GenericCharacterSFXHandler;
class NormalAttackEventsHandler;
class SkillActionResultModel;
class SubstageContainer;
class SubstageDetector;
class TargetingBehaviorContainer;
class TimeController;
struct BaseCharacterData;
struct CharacterStatInfo;
struct PlayableCharacterData;
struct StatusEffectReceiveInfo;

/// The root of every character in a battle. It owns the character's parts, advances them in a fixed order, and
/// re-raises what happens to them as its own events.
///
/// A pooled character goes through Init, InitStats, its skills, InitCombat, InitCharacterHandler, InitStartSide, Deploy
/// and Dispose, and returns with a new CharacterUId.
class BaseCharacterController : public Component, public ISkillUser, public IBasicAttackUser, public ISummonAble {
public:
    // These two are the starting values of combatMultiplierSkillType and combatLevel, so a
    // character whose summon combat was never set up reads BasicAttack and level 1.
    static constexpr MultiplierSkillTypeEnum SUMMON_COMBAT_MULTIPLIER_TYPE = MultiplierSkillTypeEnum::BasicAttack;
    static constexpr int SUMMON_CHARACTER_SKILL_LEVEL = 1;

    /// Also when a summon expires.
    Event<BaseCharacterController*> EventCharacterDied;
    // The character comes first, so one handler can serve a whole crowd. The details arrive by
    // const reference; a handler that needs them after it returns should copy them.
    Event<BaseCharacterController*, const DamageTakenInfo&> EventCharacterDamageTaken;
    Event<BaseCharacterController*, const HealingReceivedInfo&> EventCharacterHealingReceived;
    Event<BaseCharacterController*, const ShieldReceiveInfo&> EventCharacterShieldReceived;
    Event<BaseCharacterController*, const ShieldDepleteInfo&> EventCharacterShieldDepleted;
    Event<BaseCharacterController*, std::string> EventCharacterShieldBroken;
    Event<BaseCharacterController*, const FinalStatEffectinfo&> EventFinalStatEffectAdded;
    Event<BaseCharacterController*, const StatusEffectReceiveInfo&> EventStatusEffectAdded;
    /// With the effect's id and how many of its stacks are left.
    Event<BaseCharacterController*, std::string, int> EventStatusEffectRemoved;
    Event<BaseCharacterController*, Shared<ElementalBarrierEffect>> EventBarrierBroken;
    Event<BaseCharacterController*> EventCharacterEnterCombat;
    Event<BaseCharacterController*> EventCharacterLeftCombat;
    // Neither this event nor the next passes the character. A handler that listens to several
    // characters has to tie the character in when it subscribes.
    Event<BaseSkillController*> EventCombatSkillFinished;
    Event<CharacterSkillTypeEnum> EventCharacterSkillFinished;
    /// With the action's id.
    Event<std::string, const std::vector<Shared<SkillActionResultModel>>&> EventCombatSkillDisplayActionResult;
    Event<BaseCharacterController*> EventCharacterDestroyed;

    void Describe(Fields& fields) override;

    // The default arguments on these virtual methods are picked by the static type at the call. An
    // override that declares another default would behave differently when called through a base
    // pointer.
    virtual void Init(Shared<BaseCharacterData> data, GameplayFactionEnum faction, bool isSummon = false);
    // A null bonusStat is allowed and is the default, so overrides have to check it before
    // reading.
    virtual void InitStats(const CharacterStatInfo& stats, const BonusStatInfo* bonusStat = nullptr);
    // The override has three states: empty, which is the default, true and false. Test whether it
    // holds a value before reading it, or an explicit false looks the same as no override.
    virtual void InitCombat(int basicAttackLevel, std::optional<bool> isOverrideAutoCombatEnabledStatus = {});
    virtual void InitCharacterHandler();
    // Until a side vector has been stored, both side getters return zero, so nothing that needs a
    // direction should ask earlier.
    virtual void InitStartSide(Vector3 startSideVector);
    /// By skill id.
    void SetCombatSkillIndicators(const Map<std::string, Ref<BaseSkillIndicator>>& skillIndicators);
    virtual void Deploy();
    /// Movement stays on.
    virtual void Undeploy();
    void UpdateLogic(float deltaTime) override;
    void Dispose() override;

    bool IsCharacter() const override { return true; }
    // The scene object's name, which is independent of the game data; use GetGameDataID to
    // identify the kind of character.
    std::string GetName() const override { return GetSceneObject()->Name(); }
    // This is the aiming point, not necessarily the root: where a reference point is set, the
    // result can differ from the transform's position.
    Vector3 GetWorldPosition() const override { return ReferencePositionAsTarget(); }
    /// Empty once disposed.
    std::string GetGameDataID() const override;
    Guid GetUId() const override { return characterUId; }
    Shared<CharacterStatsModel> GetStatsModel() const override;
    ElementTypeEnum GetElement(int index = 0) const override;
    CharacterList GetAllies() const override;
    /// The characters on the stage, or in the skill-event test scene outside a battle.
    CharacterList CharactersAround() const;
    CharacterList GetOpponents() const override;
    // The interface method is const but hands out a mutable handle, hence the cast. Constness of a
    // character reference therefore does not stop a caller from changing the character through
    // this call.
    Ref<BaseCharacterController> GetCharacterController() const override {
        return const_cast<BaseCharacterController*>(this);
    }
    Vector3 GetNormalizedStartSideVector() const override { return normalizedStartSideVector; }
    // The exact opposite of the start side: a start side of (1, 0, 0) gives (-1, 0, 0). Neither
    // getter normalizes, so the stored vector must already have unit length.
    Vector3 GetNormalizedTowardSideVector() const override { return -normalizedStartSideVector; }
    // Goes through TargetCharacter, so skills see the override target while there is one.
    Ref<BaseCharacterController> GetCurrentTarget() const override { return TargetCharacter(); }
    /// True while disposed or in the pool. A summon is dead exactly when it has expired.
    bool IsDead() const override;
    GameplayFactionEnum GetGameplayFaction() const override { return gameplayFaction; }
    Ref<BaseCharacterController> GetCurrentBasicAttackTarget() const override;

    void InitSummon(Guid summonGuid, const std::string& summonId, std::optional<float> duration,
                    Shared<SummonObjectData> objectData, ISkillUser* skillUser) override;
    // Forwards to the virtual Deploy, so a subclass that overrides Deploy changes summons as well
    // and needs no second override here.
    void DeploySummon() override { Deploy(); }
    void UndeploySummon() override { Undeploy(); }
    std::string GetSummonId() const override;
    Guid GetSummonGuid() const override { return summonedGuid; }
    // Without an owner the id is empty. The owner's guid is kept in a field of its own, so
    // GetOwnerGuid answers without touching the owner.
    std::string GetOwnerGameDataId() const override { return owner ? owner->GetGameDataID() : std::string(); }
    Guid GetOwnerGuid() const override { return ownerGuid; }
    // Both flags are needed: marking a character that is no summon leaves this false, although
    // IsSummonExpired, which returns the bare flag, then says true.
    bool IsExpired() const override { return isSummoned && isSummonExpired; }
    // Ordinary characters always count. A summon counts only if it can be hit and is tied to
    // neither the wave's end nor its owner's death: one with canBeHit and isExpireWhenWaveEnd both
    // true is left out. With the default flags a summon is left out too, since canBeHit starts
    // false.
    bool ShouldCountInStage() const override {
        return !isSummoned || (canBeHit && !isExpireWhenWaveEnd && !isExpireWhenOwnerDied);
    }
    /// Without the death handling.
    void MarkSummonExpired() { isSummonExpired = true; }
    /// The death handling alone.
    void ForceSummonDied() { OnCharacterDied(); }

    void SetVFXSpeed(float speed) override;
    void SetAnimatorSpeed(float speed) override;
    void SetVisibleComponentActiveStatus(bool isActive) override;
    /// Shows or hides only the character's effects and projectiles; its figure stays as it is.
    void SetEffectRendererActiveStatus(bool isActive);
    virtual void PauseHitOnTargetVFX();
    // The caller supplies the speed to resume at, so it has to pass the game speed that holds now,
    // which may have changed during the pause.
    virtual void ResumeHitOnTargetVFX(float speed);
    virtual void PauseProjectileVFX();
    virtual void ResumeProjectileVFX(float speed);

    // While an override target is set, TargetCharacter keeps returning the override, whatever is
    // passed here.
    void SetTarget(BaseCharacterController* target);
    /// Null ends the override.
    void SetOverrideTarget(BaseCharacterController* target);
    // Stored as given, with no check that the character has such a skill.
    void SetAimingCombatSkillId(std::string skillId) { aimingCombatSkillId = std::move(skillId); }
    Ref<BaseCombatSkillController> GetCombatSkillController(std::string_view skillId) const;
    void SetAllCombatSkillsLevel(int skillsLevel, const std::vector<int>& skillLevelExtras, float skillLevelExtraValue);
    void EnableCombatLogic();
    void DisableCombatLogic();
    void EnableMovementLogic();
    void DisableMovementLogic();
    void UpdateCurrentSubstage(const Map<int, Ref<SubstageContainer>>& substages);
    void ToggleSightingRange(bool isActive);
    float GetBlindStatusAccValue() const;
    // Flips the pool flag and nothing else; preparing the character is left to the Init sequence.
    // A newly built character starts as returned, so it reads as dead until this is called.
    void MarkRented() { isReturned = false; }
    void MarkReturned() { isReturned = true; }

    /// Whether the crowd controls on it allow that kind of skill.
    bool IsSkillable(CharacterSkillTypeEnum skillType) const;
    bool IsFlashSkillable() const { return IsSkillable(CharacterSkillTypeEnum::Flash); }
    bool IsActionable() const;
    bool IsMoveable() const;
    // Compares sides alone: null is no ally, the character is its own ally, and a dead character
    // on the same side still counts.
    bool IsAlly(const BaseCharacterController* other) const {
        return other && other->gameplayFaction == gameplayFaction;
    }
    bool IsBoss() const;
    bool IsMiniBoss() const;
    bool IsUsingBossCharacterBar() const { return IsBoss() || IsMiniBoss(); }
    bool TargetSighted() const;
    bool IsCoolDownAfterCombat() const { return isCoolDownAfterCombat; }
    bool IsDeployed() const { return isDeployed; }
    bool IsDisposed() const { return isDisposed; }
    bool IsReturned() const { return isReturned; }
    bool IsRented() const { return !isReturned; }

    // Returns a reference to the field, not a copy of the handle. Copy it to keep the data,
    // because the field can change when the character is reused.
    const Shared<BaseCharacterData>& CharacterData() const { return characterData; }
    Guid CharacterUId() const { return characterUId; }
    GameplayFactionEnum GameplayFaction() const { return gameplayFaction; }
    /// Counts the times any character's side has been set, so that a list split by side can tell that it still holds.
    static std::uint64_t FactionsSet() { return factionsSet; }
    const std::string& AimingCombatSkillId() const { return aimingCombatSkillId; }
    Vector3 NormalizedStartSideVector() const { return GetNormalizedStartSideVector(); }
    Vector3 NormalizedTowardSideVector() const { return GetNormalizedTowardSideVector(); }
    // Returns a reference to one of the two fields, chosen at the time of the call. With target A
    // and override B the result is B; once the override is null, the next call gives A again
    // without a new SetTarget. Copy the result to hold on to one target across such changes.
    const Ref<BaseCharacterController>& TargetCharacter() const {
        return overrideTargetCharacter ? overrideTargetCharacter : targetCharacter;
    }
    const Ref<BaseCharacterController>& OverrideTargetCharacter() const { return overrideTargetCharacter; }
    /// The point that others aim at and measure to.
    Vector3 ReferencePositionAsTarget() const {
        // A character without a reference point is aimed at by its own transform's position, so
        // callers need no fallback of their own.
        return targetReferencePosition ? targetReferencePosition->Position() : GetTransform()->Position();
    }
    Ref<SubstageContainer> CurrentSubstage() const;

    bool IsSummoned() const { return isSummoned; }
    // The bare flag, without asking whether the character is a summon; IsExpired asks both.
    bool IsSummonExpired() const { return isSummonExpired; }
    const Shared<SummonObjectData>& GetSummonObjectData() const { return summonObjectData; }
    Guid SummonedGuid() const { return summonedGuid; }
    const Ref<ISkillUser>& Owner() const { return owner; }
    Guid OwnerGuid() const { return ownerGuid; }
    std::optional<float> SummonDuration() const { return summonDuration; }
    /// These three are false for a character that is no summon.
    bool CanBeHit() const { return canBeHit; }
    bool IsExpireWhenWaveEnd() const { return isExpireWhenWaveEnd; }
    bool IsExpireWhenOwnerDied() const { return isExpireWhenOwnerDied; }
    /// The multiplier type and the level of a summon's basic attacks.
    MultiplierSkillTypeEnum CombatMultiplierSkillType() const { return combatMultiplierSkillType; }
    int CombatLevel() const { return combatLevel; }

    // The const reference to the owning handle lets callers use the part but not replace it or
    // take it over. The character keeps ownership, so a raw pointer taken from it must not outlive
    // the part.
    const Owned<CharacterStatsController>& StatsController() const { return statsController; }
    const Owned<CharacterStatusEffectHandler>& StatusEffectHandler() const { return statusEffectHandler; }
    const Owned<TargetingBehaviorContainer>& GetTargetingBehaviorContainer() const {
        return targetingBehaviorContainer;
    }
    const Owned<CharacterProjectileController>& ProjectileController() const { return projectileController; }
    /// None is empty: a skill without data is left out.
    const std::vector<Shared<BaseCombatSkillController>>& CombatSkillControllers() const {
        return combatSkillControllers;
    }
    Ref<BaseCharacterHandler> CharacterHandler() const;
    const Ref<CharacterModelController>& ModelController() const { return modelController; }
    const Ref<CharacterAnimationController>& AnimationController() const { return animationController; }
    const Ref<CharacterMovementController>& MovementController() const { return movementController; }
    const Ref<BaseCharacterCombatController>& CombatController() const { return combatController; }
    const Ref<CharacterVFXController>& VFXController() const { return vfxController; }
    const Ref<CharacterSightingRangeTrigger>& SightingRangeTrigger() const { return sightingRangeTrigger; }
    const Ref<NormalAttackEventsHandler>& GetNormalAttackEventsHandler() const { return normalAttackEventsHandler; }
    const Ref<CombatSkillEventsHandler>& GetCombatSkillEventsHandler() const { return combatSkillEventsHandler; }
    const Shared<CharacterGameplayConfigs>& GetGameplayConfigs() const { return gameplayConfigs; }
    const Ref<GameplayController>& GetGameplayController() const { return gameplayController; }
    const Ref<Collider>& CharacterCollider() const { return characterCollider; }
    const Ref<Transform>& TargetIndicatorPoint() const { return targetIndicatorPoint; }
    const Ref<Transform>& SkillIndicatorPoint() const { return skillIndicatorPoint; }
    const Ref<Transform>& AimingPoint() const { return aimingPoint; }
    const Ref<Transform>& CharacterBarPoint() const { return characterBarPoint; }

protected:
    // Concerns the end of the object itself, whereas Dispose closes one use of a pooled character
    // and can be followed by another Init.
    void OnDestroyed() override;
    virtual void Subscribe();
    // Clears the general subscriptions but not combatSkillSubscriptions, which
    // UnsubscribeCombatSkills looks after. An override has to call this one as well, or the base
    // handlers stay attached.
    virtual void Unsubscribe() { subscriptions.Clear(); }
    virtual void OnOpponentInSightingRange();
    virtual void OnAllOpponentLeftSightingRange();
    virtual void OnGameSpeedUpdated(float newSpeed);
    virtual void OnCurrentEnemyWaveEnded();
    virtual void OnCharacterSkillsGetCrowdControl(CrowdControlTypeEnum crowdControlType);

    // Skill subscriptions have their own list, so the skills can be detached or attached again
    // without disturbing the rest.
    void SubscribeCombatSkills();
    void UnsubscribeCombatSkills();
    void DisposeCombatSkills();
    /// Empty without asset data.
    std::string GetAnimatorLayerName() const;
    /// Logs a miss.
    [[nodiscard]] static Shared<PlayableCharacterData> TryGetSummonStatsData(const std::string& summonId);

    // Open to subclasses, unlike the other fields. Code that adds to it must leave out a skill
    // without data instead of storing an empty handle, because readers of CombatSkillControllers
    // go through it without checking.
    std::vector<Shared<BaseCombatSkillController>> combatSkillControllers;

private:
    // Besides an ordinary death, ForceSummonDied leads here directly, so a summon can arrive more
    // than once; hasSummonDied is what limits its handling to one run.
    void OnCharacterDied();
    void OnStatusEffectAdded(const StatusEffectReceiveInfo& info);
    void OnStatusEffectRemoved(const Shared<BaseStatusEffect>& effect);
    void OnCombatSkillFinished(BaseSkillController* skill);
    void SubscribeStats();
    void DisposeParts();

    // Takes references where InitSummon takes a pointer and a shared handle, so both must be known
    // to be non-null before this is called.
    void SetupSummonCombat(const SummonObjectData& objectData, ISkillUser& skillUser);
    // The summon data can come from TryGetSummonStatsData, whose lookup may miss, so an empty
    // handle has to be dealt with before its contents are read.
    void InitSummonStats(const std::string& summonId, Shared<PlayableCharacterData> summonData, ISkillUser& skillUser);
    void UpdateSummonLifetime(float deltaTime);
    void CheckAndMarkExpireWhenOwnerDied(BaseCharacterController* deadCharacter);
    void ExpireSummon();

    // What every step reads comes first, next to the skill list above, so that a step over a crowd finds a
    // fighter's parts and life flags on a few cache lines.
    Ref<CharacterMovementController> movementController;
    Ref<BaseCharacterCombatController> combatController;
    Ref<CharacterAnimationController> animationController;
    Ref<CharacterVFXController> vfxController;
    Ref<BaseCharacterHandlerContainer> characterHandlerContainer;
    Ref<CharacterSightingRangeTrigger> sightingRangeTrigger;
    // Read it through TargetCharacter unless the override is meant to be ignored; the bare field
    // does not know about it.
    Ref<BaseCharacterController> targetCharacter;
    Ref<BaseCharacterController> overrideTargetCharacter;
    /// From the end of a fight until the idle animation plays.
    bool isCoolDownAfterCombat = false;
    // The values given here and below apply when the object is built, not when it is taken from
    // the pool again. A flag added to this group needs its own reset for reuse.
    bool isDeployed = false;
    bool isDisposed = false;
    // True from the start, so a character that was built but never rented counts as being in the
    // pool.
    bool isReturned = true;
    bool isSummoned = false;
    bool isSummonExpired = false;
    // The character owns this part and the next three, while the Ref members only point at theirs.
    Owned<CharacterStatsController> statsController;
    Owned<TargetingBehaviorContainer> targetingBehaviorContainer;
    Owned<CharacterStatusEffectHandler> statusEffectHandler;
    Owned<CharacterProjectileController> projectileController;

    Shared<CharacterGameplayConfigs> gameplayConfigs;
    // May be null, in which case ReferencePositionAsTarget uses the character's own transform.
    Ref<Transform> targetReferencePosition;
    Ref<Transform> targetIndicatorPoint;
    Ref<Transform> skillIndicatorPoint;
    Ref<Transform> aimingPoint;
    Ref<Transform> characterBarPoint;
    Ref<Collider> characterCollider;
    Ref<CharacterModelController> modelController;
    Ref<GenericCharacterSFXHandler> genericSFXHandler;
    Ref<BasicAttackSFXHandler> basicAttackSFXHandler;
    Ref<CombatSkillSFXHandler> combatSkillSFXHandler;
    Ref<NormalAttackEventsHandler> normalAttackEventsHandler;
    Ref<CombatSkillEventsHandler> combatSkillEventsHandler;
    Ref<SubstageDetector> substageDetector;
    Ref<GameplayController> gameplayController;
    Ref<TimeController> timeController;
    // Both subscription lists are declared after the owned parts and so are destroyed before them,
    // since members go in reverse order. Moving them above the parts would turn that around.
    Subscriptions subscriptions;
    Subscriptions combatSkillSubscriptions;

    Shared<BaseCharacterData> characterData;
    // Differs from one pooled use to the next, while the object's address stays the same. Code
    // that remembers a character over time can compare this id to notice that the object now
    // stands for another fighter.
    Guid characterUId;
    GameplayFactionEnum gameplayFaction = GameplayFactionEnum::Player;
    // Shared by all characters. A list split by side notes the count when it is built: noted at 7
    // and still 7, it holds; at 8 it must be split again, even if the side set was the same as
    // before. Any new code that writes gameplayFaction has to raise this count, or such lists go
    // stale unnoticed.
    static inline std::uint64_t factionsSet = 0;
    std::string aimingCombatSkillId;
    Vector3 normalizedStartSideVector{0, 0, 0};

    Shared<SummonObjectData> summonObjectData;
    Guid summonedGuid;
    Ref<ISkillUser> owner;
    Guid ownerGuid;
    // Empty is a state of its own and not a duration of zero; check for a value before reading it.
    std::optional<float> summonDuration;
    // Belongs to one summoning, so it has to be back at zero before a pooled object serves as the
    // next summon, or the new one starts with time already used up.
    float summonedTime = 0;
    MultiplierSkillTypeEnum combatMultiplierSkillType = SUMMON_COMBAT_MULTIPLIER_TYPE;
    int combatLevel = SUMMON_CHARACTER_SKILL_LEVEL;
    /// The death handling has run; a summon runs it once, whichever way it goes.
    bool hasSummonDied = false;
    // ShouldCountInStage reads this flag and the next two together, so changing one of them during
    // a battle can also change whether the stage counts the summon.
    bool canBeHit = false;
    bool isExpireWhenWaveEnd = false;
    bool isExpireWhenOwnerDied = false;
};

} // namespace pellinor
