#pragma once

#include "game/combat/skills/base_cutscene_skill_controller.h"

namespace pellinor {

struct FlashSkillData;
class PlayerCharacterController;
class TargetingBehavior;

/// The skill that a cadet fires with its energy, aimed through its targeting behaviour.
class FlashSkillController : public BasePlayerCutsceneSkillController {
public:
    CharacterSkillTypeEnum SkillType() const override { return CharacterSkillTypeEnum::Flash; }
    void Initialize(BaseCharacterController* character, Shared<SkillData> data, int level,
                    const std::vector<int>& skillLevelExtras, float skillLevelExtraValue) override;
    void Dispose() override;
    /// The flash skill handler takes the energy afterwards.
    bool TriggerSkill() override;
    CharacterList GetCutsceneSkillTargets() override;

    const Shared<FlashSkillData>& GetFlashSkillData() const { return flashSkillData; }
    /// Also sets up the targeting behaviour; pass none for a skill that needs no indicator.
    void SetSkillIndicator(BaseSkillIndicator* indicator);
    bool HasEnoughEnergy() const;

private:
    Ref<PlayerCharacterController> GetPlayerCharacterController() const;
    Ref<TargetingBehavior> TryGetTargetingBehavior() const;

    Shared<FlashSkillData> flashSkillData;
    Ref<BaseSkillIndicator> skillIndicatorVisualController;
};

} // namespace pellinor
