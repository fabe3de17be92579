#pragma once

#include "game/combat/characters/skill_user.h"

namespace pellinor {

/// A summon that is no character, such as an area on the ground. Its time counts only while it is deployed.
class BaseSummonObjectController : public Component, public ISummonAble {
public:
    void InitSummon(Guid summonGuid, const std::string& summonId, std::optional<float> duration,
                    Shared<SummonObjectData> data, ISkillUser* summoner) override;
    void Dispose() override;
    void DeploySummon() override { isDeployed = true; }
    void UndeploySummon() override { isDeployed = false; }
    void UpdateLogic(float deltaTime) override;
    void MarkSummonExpired() { isSummonExpired = true; }

    std::string GetSummonId() const override;
    Guid GetSummonGuid() const override { return summonedGuid; }
    std::string GetOwnerGameDataId() const override { return ownerId; }
    Guid GetOwnerGuid() const override { return ownerGuid; }
    bool IsExpired() const override { return isDeployed && isSummonExpired; }
    bool IsDeployed() const { return isDeployed; }
    bool ShouldCountInStage() const override { return false; }
    void SetVisibleComponentActiveStatus(bool isActive) override { SetActive(isActive); }

protected:
    /// Without one it lasts until something else ends it.
    std::optional<float> summonDuration;
    Shared<SummonObjectData> summonObjectData;

private:
    void OnCharacterDied(BaseCharacterController* character);
    void OnCurrentEnemyWaveEnded();

    Guid summonedGuid;
    std::string ownerId;
    Guid ownerGuid;
    float summonedTime = 0;
    bool isSummonExpired = false;
    bool isDeployed = false;
    Subscriptions subscriptions;
};

} // namespace pellinor
