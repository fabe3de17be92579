#pragma once

#include "engine/core/guid.h"
#include "game/combat/skills/skill_types.h"
#include "game/data/enums/combat_character_enums.h"

namespace pellinor {

class CutsceneCharacter;
struct CutsceneSkillData;

/// What a cut-scene needs to know of one target before it rents its model.
struct CharacterCutsceneSetupParam {
    Guid CharacterUID;
    std::string CutsceneCharacterPath;
    CharacterTypeEnum CharacterType;
    CharacterSizeEnum CharacterSize;
};

/// A rented target model and the kind of character it stands for, which decides its slot.
struct CutsceneTargetParam {
    CharacterTypeEnum CharacterType;
    Ref<CutsceneCharacter> CutsceneCharacter;
};

/// One recorded use of a cut-scene skill: its caster, its targets and what its actions did, kept until the battle
/// has shown them.
class CutsceneSkillActionResultModel {
public:
    /// The result lists themselves are shared with the skill.
    void SetData(BaseCharacterController* characterController, Shared<CutsceneSkillData> skillData,
                 const CharacterList& mainSkillTargets, const ActionResultMap& actionResults, bool shouldPlayCutscene);
    void UpdateExtraActionResult(const std::string& actionId, const ActionResultList& newResults);
    ActionResultList GetAllActionResults(bool isIncludeExtraResults) const;
    /// The action's own results, then its extra ones; with the filter, only those on a main target.
    ActionResultList GetActionResults(const std::string& actionId, bool isFilterOnlyMainSkillTarget) const;
    /// A skill type can be recorded before its actions found anyone; such a record has no skill data.
    bool IsFilled() const { return SkillData != nullptr; }

    Ref<BaseCharacterController> CharacterController;
    Guid SkillOwnerUId;
    Shared<CutsceneSkillData> SkillData;
    CharacterList MainSkillTargets;
    ActionResultMap ActionResults;
    ActionResultMap ExtraActionResult;
    bool ShouldPlayCutscene = false;
};

} // namespace pellinor
