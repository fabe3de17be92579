#pragma once

#include "game/combat/skills/base_cutscene_skill_controller.h"

namespace pellinor {

struct CrossSkillData;

/// The partner's follow-up to a flash skill, on the targets that survived it.
class CrossSkillController : public BasePlayerCutsceneSkillController {
public:
    CharacterSkillTypeEnum SkillType() const override { return CharacterSkillTypeEnum::Cross; }
    void Initialize(BaseCharacterController* character, Shared<SkillData> data, int level,
                    const std::vector<int>& skillLevelExtras, float skillLevelExtraValue) override;
    CharacterList GetCutsceneSkillTargets() override { return targets; }

    const Shared<CrossSkillData>& GetCrossSkillData() const { return crossSkillData; }
    /// The user of the flash skill that this one follows.
    const Ref<BaseCharacterController>& Partner() const { return partner; }
    CharacterList SetupCrossSkillTargets(BaseCharacterController* flashSkillUser,
                                         const CharacterList& flashSkillTargets);

private:
    Shared<CrossSkillData> crossSkillData;
    Ref<BaseCharacterController> partner;
};

} // namespace pellinor
