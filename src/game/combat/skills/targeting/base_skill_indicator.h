#pragma once

#include "game/combat/characters/skill_user.h"

namespace pellinor {

class BaseSkillController;
struct IAOESkillData;

/// The shape that an aimed skill draws on the ground, and the judge of who stands in it.
class BaseSkillIndicator : public Component {
public:
    virtual void Init(BaseSkillController* skillController, Shared<IAOESkillData> aimingData);
    virtual void Dispose();
    virtual void SetAiming(bool isAiming) { SetActive(isAiming); }
    virtual void SetDefault(Vector3 position, Quaternion rotation);
    virtual void SetPosition(Vector3 position) {}
    virtual void SetRotation(Quaternion rotation) {}
    virtual void SetSize(const IAOESkillData& aimingData) = 0;
    /// Appends those inside to `targets`, and answers where the indicator is to be drawn.
    virtual Vector3 CalculateTargets(Vector3 aimPosition, BaseCharacterController* closestCharacter,
                                     CharacterList& targets) = 0;
    /// From 0 to 1.
    virtual void SetFillingSize(float normalizedValue) {}
    virtual void ClearCurrentColliderList() {}
    virtual Transform* GetIndicatorTransform() const = 0;
    virtual void SetTargetToApproach(BaseCharacterController* character) {}

    const std::string& IndicatorId() const { return indicatorId; }
    void SetIndicatorId(std::string id) { indicatorId = std::move(id); }

protected:
    virtual void UpdateSkillDistanceToGameDistance(const IAOESkillData& aimingData);

    Shared<IAOESkillData> skillData;
    /// In world units.
    float gameSkillWidth = 0;
    float gameSkillLength = 0;

private:
    std::string indicatorId;
};

} // namespace pellinor
