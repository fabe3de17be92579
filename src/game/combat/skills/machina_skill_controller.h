#pragma once

#include "game/combat/skills/base_skill_controller.h"

namespace pellinor {

struct MachinaSkillData;

/// A cadet's skill without animation: it cools down all battle long and costs its side's machina points.
class MachinaSkillController : public BaseSkillController {
public:
    Event<> EventMachinaSkillReady;
    /// The skill's id and the seconds left, about once a second.
    Event<std::string, float> EventMachinaSkillCooldownUpdated;

    CharacterSkillTypeEnum SkillType() const override { return CharacterSkillTypeEnum::Machina; }
    void Initialize(BaseCharacterController* character, Shared<SkillData> data, int level,
                    const std::vector<int>& skillLevelExtras, float skillLevelExtraValue) override;
    void Dispose() override;
    /// The machina state takes the points afterwards.
    bool TriggerSkill() override;
    void UpdateLogic(float deltaTime);
    void UpdateSkillTimer(float deltaTime);

    bool HasEnoughMachinaPoint() const;
    /// Only automatic use depends on it; the cool-down does not.
    bool IsInCombat() const { return isInCombat; }
    void StartTimer() { isInCombat = true; }
    void StopTimer() { isInCombat = false; }

private:
    Shared<MachinaSkillData> machinaSkillData;
    bool isInCombat = false;
    float timer = 0;
    float cooldown = 0;
    float lastTimeCooldownEventTriggered = 0;
    bool initialized = false;
};

} // namespace pellinor
