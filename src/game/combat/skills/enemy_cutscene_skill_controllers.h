#pragma once

#include "game/combat/skills/base_cutscene_skill_controller.h"

namespace pellinor {

struct EnemyCutsceneSkillData;

/// An enemy's cut-scene skill. The enemy asks for it with `TriggerCutscene`, and the battle then triggers it or drops
/// the request.
class BaseEnemyCutsceneSkillController : public BaseCutsceneSkillController {
public:
    CharacterSkillTypeEnum SkillType() const override { return CharacterSkillTypeEnum::CombatWithCutscene; }
    void Initialize(BaseCharacterController* character, Shared<SkillData> data, int level,
                    const std::vector<int>& skillLevelExtras, float skillLevelExtraValue) override;
    void Dispose() override;
    bool TriggerSkill() override;
    /// One target, by the automatic rules or else the closest.
    CharacterList GetCutsceneSkillTargets() override;
    virtual void AcquireTargets() { targets = GetCutsceneSkillTargets(); }

    bool IsReadyToUse() const { return isReadyToUse; }
    /// From the request until the skill has finished or the request is dropped.
    bool IsPlaying() const { return isPlaying; }
    void SendStartEnemySkillCutsceneEvent();
    /// Called by the handler that has made the request its pending skill.
    void AcceptRequest() { isRequestAccepted = true; }
    /// Leaves the skill as a finished use does, without the finished events.
    void DropRequest();

protected:
    void OnSkillFinished(Guid ownerUId, const std::string& skillId, CharacterSkillTypeEnum skillType) override;
    /// Whether the skill stays ready from its request to its end, so that nothing readies it meanwhile.
    virtual bool StaysReadyWhilePlaying() const = 0;

    Shared<EnemyCutsceneSkillData> enemyCutsceneSkillData;
    bool isReadyToUse = false;
    bool isPlaying = false;

private:
    bool isRequestAccepted = false;
};

/// An enemy's cut-scene skill on a cool-down.
class EnemyCombatWithCutsceneSkillController : public BaseEnemyCutsceneSkillController {
public:
    void Initialize(BaseCharacterController* character, Shared<SkillData> data, int level,
                    const std::vector<int>& skillLevelExtras, float skillLevelExtraValue) override;
    void Dispose() override;
    void UpdateLogic(float deltaTime);
    void StartTimer() { isStartTimer = true; }
    void StopTimer() { isStartTimer = false; }
    bool TriggerCutscene();

private:
    bool StaysReadyWhilePlaying() const override { return true; }

    float cooldown = 0;
    float timer = 0;
    bool isStartTimer = false;
};

/// A boss's skill that its hyper gauge or a change of phase makes ready.
class EnemyUltimateSkillController : public BaseEnemyCutsceneSkillController {
public:
    CharacterSkillTypeEnum SkillType() const override { return CharacterSkillTypeEnum::Ultimate; }
    void SetUltimateReady() { isReadyToUse = true; }
    bool TriggerCutscene();

private:
    bool StaysReadyWhilePlaying() const override { return false; }
};

} // namespace pellinor
