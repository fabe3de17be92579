#pragma once

#include "engine/animation/animation_event.h"
#include "game/combat/characters/basic_attack_type_enum.h"
#include "game/combat/skills/skill_types.h"

namespace pellinor {

class BaseCharacterCombatController;
class GameDataManager;
struct BaseCharacterData;

/// Turns the events of a character's basic-attack animations into hits, projectiles and effects. It knows which
/// attack follows which and what each hit does.
class NormalAttackEventsHandler : public Component, public IAnimationEventReceiver {
public:
    /// Where and how the projectiles of one animation set leave the character.
    struct SerializableProjectileConfig {
        void Describe(Fields& fields);

        BasicAttackTypeEnum basicAttackType = BasicAttackTypeEnum::Normal;
        /// One for each hit index.
        std::vector<std::string> projectilePaths;
        bool isSpawnOnEnemyTarget = false;
        Vector3 offsetFromTarget = VECTOR_ZERO;
        Ref<Transform> projectileSpawnPosition;
    };

    struct ProjectileConfig {
        std::vector<std::string> ProjectilePaths;
        bool IsSpawnOnEnemyTarget = false;
        Vector3 OffsetFromTarget = VECTOR_ZERO;
        Ref<Transform> ProjectileSpawnPosition;
    };

    struct BasicAttackModel {
        int AnimationStateHash = 0;
        /// One for each hit index, in the order of the attack's actions.
        std::vector<std::pair<std::string, Shared<SkillActionValue>>> ActionTupleList;
    };

    /// One shot of a projectile attack; a listener may replace the list before it leaves.
    struct OverrideProjectileAttackModel {
        bool IsSpawnOnEnemyTarget = false;
        std::string ActionId;
        Shared<SkillActionValue> ActionValue;
        Ref<BaseCharacterController> TargetCharacter;
        std::string ProjectilePath;
        BasicAttackTypeEnum BasicAttackType = BasicAttackTypeEnum::Normal;
        int HitIndex = 0;
        /// Game seconds before the next shot of the list.
        float NextProjectileInterval = 0;
    };

    Event<const OverrideProjectileAttackModel&> EventPreDoProjectileAttack;

    void Describe(Fields& fields) override;
    void OnAnimationEvent(AnimationEventCall& call) override;

    void Initialize(Shared<BaseCharacterData> data, int basicAttackLevel);
    void Dispose();
    /// Picks the attack that the next start plays.
    void SetupCurrentBasicAttackPattern();
    void OnCharacterDied() { projectileRoutine.Stop(); }
    /// Every non-empty path of every set.
    std::vector<std::string> GetProjectilePaths() const;
    Vector3 GetNormalAttackProjectileSpawnPosition() const;
    void SetOverrideProjectileAttack(std::vector<OverrideProjectileAttackModel> list) {
        overrideProjectiles = std::move(list);
    }

    int CurrentBasicAttackAnimStateHash() const { return currentBasicAttackAnimStateHash; }
    const std::string& CurrentBasicAttackId() const { return currentBasicAttackId; }
    const Map<std::string, BasicAttackModel>& BasicAttackModels() const { return basicAttackModelDict; }

    void DoBasicAttackDamage(int hitIndex) { DoBasicAttackHit(BasicAttackTypeEnum::Normal, hitIndex); }
    void DoBasicAttackLowDamage(int hitIndex) { DoBasicAttackHit(BasicAttackTypeEnum::Low, hitIndex); }
    void DoProjectileAttack(int index) { StartProjectileAttack(BasicAttackTypeEnum::Normal, index); }
    void DoProjectileAttackLow(int index) { StartProjectileAttack(BasicAttackTypeEnum::Low, index); }
    void DoBasicAttackVFX(int index);
    void DoBasicAttackLowVFX(int index);
    void EnableBasicAttackVFX(int index);
    void EnableBasicAttackLowVFX(int index);
    void DisableBasicAttackVFX(int index);
    void DisableBasicAttackLowVFX(int index);

private:
    struct HitAction {
        std::string ActionId;
        Shared<SkillActionValue> ActionValue;
    };

    void SetupBasicAttack(int basicAttackLevel);
    void SetupBasicAttackActions(const std::string& id, int level);
    [[nodiscard]] std::optional<HitAction> TryGetCurrentBasicAttackHitAction(int hitIndex) const;
    /// The attack whose animation sends the hits now: while a new attack fades in, the one before still plays out.
    const std::string& GetShowingBasicAttackId() const;
    void DoBasicAttackHit(BasicAttackTypeEnum type, int hitIndex);
    void DoDamage(BasicAttackTypeEnum type, int hitIndex, const std::string& actionId,
                  const Shared<SkillActionValue>& actionValue, BaseCharacterController* target);
    void StartProjectileAttack(BasicAttackTypeEnum type, int index);
    Routine DoProjectileAttackCoroutine(BasicAttackTypeEnum type, int index);
    Vector3 GetSpawnPosition(const OverrideProjectileAttackModel& projectile, const ProjectileConfig* config) const;
    std::string CharacterId() const;
    void LogError(std::string_view message) const;

    Ref<BaseCharacterCombatController> combatController;
    Ref<BaseCharacterController> characterController;
    std::vector<SerializableProjectileConfig> projectileConfig;

    Shared<BaseCharacterData> characterData;
    Ref<GameDataManager> gameDataManager;
    Map<BasicAttackTypeEnum, ProjectileConfig> projectileConfigLookup;
    std::optional<std::vector<OverrideProjectileAttackModel>> overrideProjectiles;
    Map<std::string, BasicAttackModel> basicAttackModelDict;
    std::vector<std::string> basicAttackPattern;
    int currentPatternIndex = 0;
    RoutineSlot projectileRoutine;
    std::string currentBasicAttackId;
    int currentBasicAttackAnimStateHash = 0;
    std::string previousBasicAttackId;
    int previousBasicAttackAnimStateHash = 0;
};

/// Receives the events of a character's death animation: its effect, and hiding or showing the model.
class DeathEventsHandler : public Component, public IAnimationEventReceiver {
public:
    void Describe(Fields& fields) override;
    void OnAnimationEvent(AnimationEventCall& call) override;

    void DoDeathVFX(int index);
    void DisableModelRenderers() { SetModelVisibleComponentActiveStatus(false); }
    void EnableModelRenderers() { SetModelVisibleComponentActiveStatus(true); }

private:
    bool IsCharacterDead() const;
    void SetModelVisibleComponentActiveStatus(bool isActive);

    Ref<BaseCharacterController> characterController;
};

} // namespace pellinor
