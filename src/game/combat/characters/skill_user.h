#pragma once

#include "engine/core/guid.h"
#include "game/data/enums/combat_character_enums.h"

namespace pellinor {

class BaseCharacterController;
class CharacterStatsModel;
struct SummonObjectData;

using CharacterList = std::vector<Ref<BaseCharacterController>>;

/// Whoever runs a skill or an action: a character, or something like the stage's modifier manager.
class ISkillUser {
public:
    virtual ~ISkillUser() = default;

    virtual bool IsCharacter() const = 0;
    virtual std::string GetName() const = 0;
    virtual Vector3 GetWorldPosition() const = 0;
    virtual std::string GetGameDataID() const = 0;
    virtual Guid GetUId() const = 0;
    /// The stats in force; empty for a user that has none.
    virtual Shared<CharacterStatsModel> GetStatsModel() const = 0;
    virtual ElementTypeEnum GetElement(int index = 0) const = 0;
    /// A character is among its own allies.
    virtual CharacterList GetAllies() const = 0;
    virtual CharacterList GetOpponents() const = 0;
    virtual Ref<BaseCharacterController> GetCharacterController() const = 0;
    virtual Vector3 GetNormalizedStartSideVector() const = 0;
    virtual Vector3 GetNormalizedTowardSideVector() const = 0;
    virtual Ref<BaseCharacterController> GetCurrentTarget() const = 0;
    virtual bool IsDead() const = 0;
    virtual GameplayFactionEnum GetGameplayFaction() const = 0;
};

class IBasicAttackUser {
public:
    virtual ~IBasicAttackUser() = default;
    virtual Ref<BaseCharacterController> GetCurrentBasicAttackTarget() const = 0;
};

/// A character or object that the summon manager creates, updates and expires.
class ISummonAble {
public:
    virtual ~ISummonAble() = default;

    /// Without a duration it has no time limit.
    virtual void InitSummon(Guid summonGuid, const std::string& summonId, std::optional<float> duration,
                            Shared<SummonObjectData> summonObjectData, ISkillUser* skillUser) = 0;
    virtual void DeploySummon() = 0;
    virtual void UndeploySummon() = 0;
    virtual std::string GetSummonId() const = 0;
    virtual Guid GetSummonGuid() const = 0;
    virtual std::string GetOwnerGameDataId() const = 0;
    virtual Guid GetOwnerGuid() const = 0;
    virtual bool IsExpired() const = 0;
    virtual void UpdateLogic(float deltaTime) = 0;
    virtual void SetVFXSpeed(float speed) = 0;
    virtual void SetAnimatorSpeed(float speed) = 0;
    virtual void Dispose() = 0;
    virtual void SetVisibleComponentActiveStatus(bool isActive) = 0;
    /// Whether its death counts among its side's losses.
    virtual bool ShouldCountInStage() const = 0;
};

} // namespace pellinor
