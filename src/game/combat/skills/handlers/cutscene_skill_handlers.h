#pragma once

#include "game/combat/skills/handlers/base_skill_handler.h"

namespace pellinor {

class BaseEnemyCutsceneSkillController;
class EnemyWithCutsceneCharacterController;
class PlayerCharacterController;

/// Turns a cadet's request for its flash skill into the pending skill, and takes the energy once it has fired.
class FlashSkillHandler : public BaseCutsceneSkillHandler {
public:
    void Dispose() override;
    bool TriggerPendingSkill() override;
    void ClearPendingSkill() override;
    /// The last one whose flash skill was triggered.
    const Ref<BaseCharacterController>& RecentlyUsedSkillCharacter() const { return recentlyUsedSkillCharacter; }

private:
    void Subscribe() override;
    void SubscribeSkillUser(ISkillUser* skillUser) override;
    void OnFlashSkillTrigger(Guid characterUId);
    void OnFlashSkillStarted() { isPlaying = true; }
    void OnFlashSkillFinished(BaseCharacterController* character, const CharacterList& targets);

    bool isPlaying = false;
    Ref<BaseCharacterController> recentlyUsedSkillCharacter;
};

/// Makes the partner's cross skill pending when a flash skill has struck and the assist roll is won.
class CrossSkillHandler : public BaseCutsceneSkillHandler {
public:
    void Dispose() override;
    bool TriggerPendingSkill() override;
    void ClearPendingSkill() override;
    /// Whose flash skill led to the pending skill.
    const Ref<PlayerCharacterController>& FlashSkillUser() const { return flashSkillUser; }

private:
    void SubscribeSkillUser(ISkillUser* skillUser) override;
    void OnDoFlashSkillActionFinished(const SkillActionResultWithUserModel& resultWithUserModel);
    bool IsTriggerCrossSkillAfterFlashSkill(const PlayerCharacterController& flashUser,
                                            const PlayerCharacterController& crossUser,
                                            const CharacterList& targets) const;
    void OnCrossSkillFinished(BaseCharacterController* character, const CharacterList& targets);

    Ref<PlayerCharacterController> flashSkillUser;
};

/// Makes the cut-scene skill that an enemy asks for the pending skill, and drops the requests that come to nothing.
class EnemyCutsceneSkillHandler : public BaseCutsceneSkillHandler {
public:
    void Dispose() override;
    bool TriggerPendingSkill() override;
    void ClearPendingSkill() override;
    /// Both trigger a skill directly; false when the enemy lacks it.
    static bool TriggerCombatWithCutsceneSkill(EnemyWithCutsceneCharacterController& enemy);
    static bool TriggerUltimateSkill(EnemyWithCutsceneCharacterController& enemy);

protected:
    /// The skill to make pending, when it can be used now.
    virtual Ref<BaseEnemyCutsceneSkillController>
    CheckSkillTriggerCondition(EnemyWithCutsceneCharacterController& enemy) const;

private:
    void Subscribe() override;
    void SubscribeSkillUser(ISkillUser* skillUser) override;
    void OnCutsceneSkillTrigger(Guid characterUId);
    void OnCutsceneSkillStarted() { isPlaying = true; }
    void OnCutsceneSkillFinished(BaseCharacterController* character, const CharacterList& targets);
    void DropPendingRequest();

    bool isPlaying = false;
    /// The pending skill, when its enemy waits for it.
    Ref<BaseEnemyCutsceneSkillController> requestedSkill;
};

} // namespace pellinor
