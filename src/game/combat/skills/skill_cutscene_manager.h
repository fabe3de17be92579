#pragma once

#include "game/backend/enums/character_enums.h"
#include "game/combat/battle/cutscene_play_mode_enum.h"
#include "game/combat/skills/skill_types.h"

namespace pellinor {

struct CutsceneSkillData;

/// What skills ask of whoever shows their cut-scenes. It is in `SharedContext` under this type before any character
/// of the battle is made.
class ISkillCutsceneManager {
public:
    /// Both carry the user's unique id, the skill's id and its type.
    Event<Guid, std::string, CharacterSkillTypeEnum> EventCutsceneStarted;
    Event<Guid, std::string, CharacterSkillTypeEnum> EventCutsceneEnded;

    /// Starts an empty record for that type, before the skill's actions run.
    virtual void InitSkillActionResult(CharacterSkillTypeEnum type) = 0;
    /// Fills the record and decides whether its cut-scene is shown.
    virtual bool TrySetSkillActionResult(CharacterSkillTypeEnum type, BaseCharacterController* characterController,
                                         Shared<CutsceneSkillData> cutsceneSkillData,
                                         const CharacterList& mainSkillTargets, const ActionResultMap& actionResults,
                                         CutscenePlayModeEnum cutscenePlayMode) = 0;
    virtual bool ShouldPlayCutscene(CharacterSkillTypeEnum skillType) const = 0;
    virtual bool ShouldPlayCutscene(ISkillUser* skillUser) const = 0;

protected:
    ~ISkillCutsceneManager() = default;
};

} // namespace pellinor
