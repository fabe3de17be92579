#pragma once

#include "game/backend/enums/character_enums.h"
#include "game/combat/skills/skill_types.h"
#include "game/data/enums/skill_enums.h"

namespace pellinor {

class BaseSkillIndicator;
class GameDataManager;
class GameplayController;
struct SkillData;

/// One skill of a character in battle: its record, the values of its actions at its level, whom it aims at and what
/// its current use has done.
class BaseSkillController : public Object {
public:
    Event<BaseSkillController*> EventSkillReady;
    Event<BaseSkillController*> EventSkillFinished;
    Event<SkillActionResultWithUserModel> EventDoSkillActionsFinished;
    /// The action's id and its results.
    Event<std::string, ActionResultList> EventDisplayActionResult;

    virtual CharacterSkillTypeEnum SkillType() const = 0;
    virtual void Initialize(BaseCharacterController* character, Shared<SkillData> data, int level,
                            const std::vector<int>& skillLevelExtras, float skillLevelExtraValue);
    virtual void Dispose();
    virtual bool TriggerSkill() = 0;
    virtual void OnCharacterDeployed() {}
    virtual void OnCharacterUndeployed() {}

    virtual CharacterList GetAllies() const;
    virtual CharacterList GetOpponents() const;
    /// Everyone targetable whom the skill's filter admits.
    virtual CharacterList GetTargetGroup() const;
    /// Whether `BaseSkillController::GetTargetGroup()` holds `character`.
    bool IsInTargetGroup(const BaseCharacterController* character) const;
    /// The closest to `position` of `BaseSkillController::GetTargetGroup()`, ties to the earlier entry.
    Ref<BaseCharacterController> GetClosestInTargetGroup(Vector3 position) const;
    /// Nothing when no action has a target.
    [[nodiscard]] std::optional<ActionTargetMap> TryGetActionTargets() const { return TryGetActionTargets(targets); }
    [[nodiscard]] std::optional<ActionTargetMap> TryGetActionTargets(const CharacterList& baseTargets) const;
    /// The same without asking whether the skill is initialized.
    [[nodiscard]] std::optional<ActionTargetMap> TryGetActionTargetsFromSampleList(const CharacterList& samples) const;

    /// Runs every action on its targets; nothing when there are none.
    virtual std::optional<ActionResultMap> TryDoSkillActions(std::optional<Vector3> indicatorPosition = {});
    /// Runs one action, at the skill's own level unless one is given. It has a value even when the action did not run.
    virtual std::optional<ActionResultMap> TryDoSkillAction(const std::string& actionId,
                                                            const CharacterList& inheritedTargets = {},
                                                            std::optional<int> level = {},
                                                            std::optional<Vector3> indicatorPosition = {},
                                                            Shared<SkillActionValue> overridedActionValue = {});
    /// Replaces the results of the current use.
    ActionResultMap DoSkillActions(const ActionTargetMap& actionsWithTargets,
                                   std::optional<Vector3> indicatorPosition = {});
    /// Adds to the results of the current use, and answers them all.
    ActionResultMap DoSkillAction(const std::string& actionId, const CharacterList& inheritedTargets = {},
                                  std::optional<int> level = {}, std::optional<Vector3> indicatorPosition = {},
                                  Shared<SkillActionValue> overridedActionValue = {});
    virtual void DisplayAllAction();
    void DisplaySkillAction(const std::string& actionId);
    void RaiseEventDoSkillActionsFinished(const ActionResultMap& results);
    void InvokeSkillFinished() { EventSkillFinished(this); }

    bool IsInitialized() const { return isInitialized; }
    bool IsReady() const { return isReady; }
    void SetSkillReady();
    void SetSkillReadyWithoutEvent() { isReady = true; }
    void SetSkillNotReady() { isReady = false; }

    int SkillLevel() const { return skillLevel; }
    void SetSkillLevel(int level, const std::vector<int>& skillLevelExtras, float skillLevelExtraValue);
    const ActionValueMap& SkillActionValues() const { return skillActionValues; }
    [[nodiscard]] Shared<SkillActionValue> TryGetSkillActionValues(const std::string& actionID, int level,
                                                                   const std::vector<int>& skillLevelExtras,
                                                                   float skillLevelExtraValue) const;

    const Shared<SkillData>& GetSkillData() const { return skillData; }
    const Ref<BaseCharacterController>& CharacterController() const { return characterController; }
    bool IsExSkill() const;
    bool IsThisSkill(Guid ownerUId, const std::string& skillId, CharacterSkillTypeEnum skillType) const;
    /// -1 without skill data.
    int GetMaxTargetAmount() const;
    const CharacterList& Targets() const { return targets; }
    const ActionResultMap& SkillActionResults() const { return skillActionResults; }
    void Clear() { targets.clear(); }

    // For the skill test tools.
    void SetMockupCharacterController(BaseCharacterController* character);
    void SetMockupTargetList(CharacterList list) { targets = std::move(list); }
    CharacterList GetTestTargetGroup(const CharacterList& allies, const CharacterList& opponents) const;

protected:
    virtual void Log(std::string_view message) const;
    virtual void LogError(std::string_view message) const;

    /// The name of the character's scene object, for the log.
    std::string CharacterName() const;
    /// Aims an animated skill: at those in its area, at its whole target group, or at the main target.
    void UpdateTargets(SkillTargetingTypeEnum targetingType, BaseCharacterController* mainTarget);
    /// Disposes the indicator, gives it back to the stage and forgets it.
    void ReturnSkillIndicator(Ref<BaseSkillIndicator>& indicator) const;

    ActionValueMap skillActionValues;
    Shared<SkillData> skillData;
    Ref<BaseCharacterController> characterController;
    Ref<GameplayController> gameplayController;
    Ref<GameDataManager> gameDataManager;
    CharacterList targets;
    ActionResultMap skillActionResults;
    bool isInitialized = false;
    int skillLevel = 0;
    bool isReady = false;

private:
    bool CheckInitialized() const;
};

} // namespace pellinor
