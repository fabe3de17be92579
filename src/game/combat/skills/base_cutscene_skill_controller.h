#pragma once

#include "game/combat/skills/base_skill_controller.h"
#include "game/combat/skills/skill_cutscene_manager.h"

namespace pellinor {

class GameplaySettingManager;

/// A skill that runs all of its actions at once, and hands the results to a cut-scene that shows them or is skipped.
class BaseCutsceneSkillController : public BaseSkillController {
public:
    /// Both carry the user and the targets.
    Event<BaseCharacterController*, CharacterList> EventCutsceneSkillStarted;
    Event<BaseCharacterController*, CharacterList> EventCutsceneSkillFinished;

    void Initialize(BaseCharacterController* character, Shared<SkillData> data, int level,
                    const std::vector<int>& skillLevelExtras, float skillLevelExtraValue) override;
    void Dispose() override;
    /// When the cut-scene is skipped, the skill has started and finished before this returns.
    bool TriggerSkill() override;
    /// Aims at the skill's own position, not at the one given.
    std::optional<ActionResultMap> TryDoSkillActions(std::optional<Vector3> indicatorPosition = {}) override;
    virtual CharacterList GetCutsceneSkillTargets() = 0;

    bool IsCutscenePlaying() const { return isCutscenePlaying; }
    CutscenePlayModeEnum GetCutscenePlayMode() const;
    const Shared<CutsceneSkillData>& GetCutsceneSkillData() const { return cutsceneSkillData; }
    bool TrySetCutsceneSkillActionResult(const ActionResultMap& results);
    void Subscribe();
    void Unsubscribe();
    void SetMockupCutsceneManager(ISkillCutsceneManager* manager) { cutsceneManager = manager; }

protected:
    virtual void OnSkillStarted(Guid ownerUId, const std::string& skillId, CharacterSkillTypeEnum skillType);
    virtual void OnSkillFinished(Guid ownerUId, const std::string& skillId, CharacterSkillTypeEnum skillType);

    std::optional<Vector3> currentIndicatorPosition;

private:
    bool isCutscenePlaying = false;
    Ref<ISkillCutsceneManager> cutsceneManager;
    Ref<GameplaySettingManager> gameplaySettingManager;
    Shared<CutsceneSkillData> cutsceneSkillData;
};

class BasePlayerCutsceneSkillController : public BaseCutsceneSkillController {};

} // namespace pellinor
