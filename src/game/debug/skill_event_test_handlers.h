#pragma once

#include "game/combat/skills/handlers/base_skill_handler.h"

namespace pellinor {

class FlashSkillController;
class TestSkillEventManager;

/// The skill-event test's flash skills: announces a flash skill's start, and its completion when its cut-scene ends.
class TestSkillEventFlashSkillHandler : public BaseSkillHandler {
public:
    /// Follows the end of the cut-scene of a flash skill that no squad member owns.
    void SubscribeMockupSkill(FlashSkillController* skill);
    void UnSubscribeMockupSkill(FlashSkillController* skill);
    void TriggerUseFlashSkillEvent(BaseCharacterController* character);

private:
    void SubscribeSkillUser(ISkillUser* skillUser) override;
    void OnFlashSkillFinished(BaseCharacterController* character, const CharacterList& targets);
};

/// The skill-event test's cross skills: when a flash skill's cut-scene ends, the user's partner answers with its cross
/// skill, as in a battle.
class TestSkillEventCrossSkillHandler : public BaseSkillHandler {
public:
    void Init(const CharacterList& characters, TestSkillEventManager* manager);

private:
    using BaseSkillHandler::Init;
    void SubscribeSkillUser(ISkillUser* skillUser) override;
    void OnFlashSkillFinished(BaseCharacterController* character, const CharacterList& targets);
    void OnCrossSkillFinished(BaseCharacterController* character, const CharacterList& targets);

    Ref<TestSkillEventManager> testSkillEventManager;
};

} // namespace pellinor
