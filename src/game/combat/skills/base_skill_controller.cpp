/*
 * Carries one skill of a character from setup to the display of its results. Initialize() stores
 * the record and works out a value for each action, the target methods choose whom the actions
 * hit, and the Do methods run them through SkillActionHelper. `targets` is the starting point for
 * that choice, and results gather in `skillActionResults`, from which the display methods read
 * afterwards. Actions run only once Initialize() has got to its end, and Dispose() takes that
 * state back.
 */
#include "game/combat/skills/base_skill_controller.h"

#include "game/combat/battle/gameplay_controller.h"
#include "game/combat/battle/stage/stage_manager.h"
#include "game/combat/characters/base_character_controller.h"
#include "game/combat/skills/actions/skill_action_helper.h"
#include "game/combat/skills/skill_action_result_model.h"
#include "game/combat/skills/targeting/base_skill_indicator.h"
#include "game/combat/skills/targeting/skill_indicator_pool.h"
#include "game/combat/skills/targeting/skill_target_group_helper.h"
#include "game/combat/skills/targeting/targeting_behavior.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/skill_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"

namespace pellinor {

void BaseSkillController::Initialize(BaseCharacterController* character, Shared<SkillData> data, int level,
                                     const std::vector<int>& skillLevelExtras, float skillLevelExtraValue) {
    if (!data) {
        LogError(fmt::format("SkillData is null when initialize skill controller for character:{}",
                             character ? character->GetName() : std::string()));
        return;
    }
    skillData = std::move(data);
    characterController = character;
    gameplayController = SharedContext::Get<GameplayController>();
    gameDataManager = SharedContext::Get<GameDataManager>();
    skillActionResults = {};
    // A record without actions stays stored along with its owner, but the controller is not marked
    // initialized here. A new controller can then still answer questions about its target group,
    // while running actions is refused.
    if (skillData->ActionIds.empty()) {
        LogError(fmt::format("{0} {1} {2} {3} is null when initialize skill controller for character:{4}", "SkillData",
                             SkillType().Value(), skillData->Id, "ActionIds", CharacterName()));
        return;
    }
    // Needs skillData to be stored already, because the action ids are read from there and not
    // passed in.
    SetSkillLevel(level, skillLevelExtras, skillLevelExtraValue);
    isInitialized = true;
    isReady = false;
}

// DoSkillActions() and DoSkillAction() test only isInitialized and then read skillData->Id, so the
// flag must never be true while skillData is null. That is why both are cleared together.
void BaseSkillController::Dispose() {
    skillData = {};
    gameplayController = nullptr;
    targets.clear();
    skillActionValues.clear();
    skillActionResults.clear();
    isInitialized = false;
    isReady = false;
    skillLevel = 0;
}

CharacterList BaseSkillController::GetAllies() const {
    return characterController ? characterController->GetAllies() : CharacterList{};
}

CharacterList BaseSkillController::GetOpponents() const {
    return characterController ? characterController->GetOpponents() : CharacterList{};
}

CharacterList BaseSkillController::GetTargetGroup() const {
    if (!skillData || !characterController)
        return {};
    Ref<BaseCharacterController> partner;
    if (gameplayController)
        partner = gameplayController->TryGetPartnerCharacter(characterController->CharacterUId());
    return SkillTargetGroupHelper::GetTargetGroup(TargetGroupEnum::All, skillData->TargetGroupFilter,
                                                  characterController.Get(), GetAllies(), GetOpponents(),
                                                  partner.Get());
}

// Hands the helper the same filter, lists and partner as GetTargetGroup() instead of calling it. A
// change to what counts as the group has to be made in all three methods, and an override of the
// virtual GetTargetGroup() has no effect here or in GetClosestInTargetGroup().
bool BaseSkillController::IsInTargetGroup(const BaseCharacterController* character) const {
    if (!skillData || !characterController)
        return false;
    Ref<BaseCharacterController> partner;
    if (gameplayController)
        partner = gameplayController->TryGetPartnerCharacter(characterController->CharacterUId());
    return SkillTargetGroupHelper::IsInWholeTargetGroup(
        character, skillData->TargetGroupFilter, characterController.Get(), GetAllies(), GetOpponents(), partner.Get());
}

Ref<BaseCharacterController> BaseSkillController::GetClosestInTargetGroup(Vector3 position) const {
    if (!skillData || !characterController)
        return nullptr;
    Ref<BaseCharacterController> partner;
    if (gameplayController)
        partner = gameplayController->TryGetPartnerCharacter(characterController->CharacterUId());
    return SkillTargetGroupHelper::GetClosestInWholeTargetGroup(
        position, skillData->TargetGroupFilter, characterController.Get(), GetAllies(), GetOpponents(), partner.Get());
}

bool BaseSkillController::CheckInitialized() const {
    if (isInitialized)
        return true;
    LogError(fmt::format("BaseSkillController is not initialized when trying to do skill action for character:{}",
                         CharacterName()));
    return false;
}

std::optional<ActionTargetMap> BaseSkillController::TryGetActionTargets(const CharacterList& baseTargets) const {
    if (!CheckInitialized())
        return std::nullopt;
    return TryGetActionTargetsFromSampleList(baseTargets);
}

// Needs only the record, not a finished Initialize(), and a missing record gives an empty answer
// without a log entry.
std::optional<ActionTargetMap>
BaseSkillController::TryGetActionTargetsFromSampleList(const CharacterList& samples) const {
    if (!skillData)
        return std::nullopt;
    return SkillActionHelper::TryGetSkillTargets(characterController.Get(), skillData.Get(), samples, GetAllies(),
                                                 GetOpponents());
}

// Chooses the targets first, so nothing runs when there are none. It does not raise
// EventDoSkillActionsFinished or display the results; a caller that wants either has to ask for
// it.
std::optional<ActionResultMap> BaseSkillController::TryDoSkillActions(std::optional<Vector3> indicatorPosition) {
    const std::optional<ActionTargetMap> actionTargets = TryGetActionTargets();
    if (!actionTargets)
        return std::nullopt;
    return DoSkillActions(*actionTargets, indicatorPosition);
}

// A missing level becomes the skill's own: at skillLevel 3, no level passes 3 on and an explicit 5
// passes 5. DoSkillAction() called directly does not fill it in and hands the helper an empty
// level.
std::optional<ActionResultMap> BaseSkillController::TryDoSkillAction(const std::string& actionId,
                                                                     const CharacterList& inheritedTargets,
                                                                     std::optional<int> level,
                                                                     std::optional<Vector3> indicatorPosition,
                                                                     Shared<SkillActionValue> overridedActionValue) {
    // Callers look at the map: it answers even when the action did not run.
    return DoSkillAction(actionId, inheritedTargets, level ? level : std::optional<int>(skillLevel), indicatorPosition,
                         std::move(overridedActionValue));
}

ActionResultMap BaseSkillController::DoSkillActions(const ActionTargetMap& actionsWithTargets,
                                                    std::optional<Vector3> indicatorPosition) {
    if (!CheckInitialized())
        return {};
    // Assigned, not merged: results of earlier DoSkillAction() calls are gone after this. The
    // caller gets a copy, which later actions do not change.
    skillActionResults = SkillActionHelper::DoSkillAction(characterController.Get(), skillData->Id, skillActionValues,
                                                          actionsWithTargets, AdditionalFormulaParams::For(SkillType()),
                                                          std::nullopt, indicatorPosition);
    return skillActionResults;
}

ActionResultMap BaseSkillController::DoSkillAction(const std::string& actionId, const CharacterList& inheritedTargets,
                                                   std::optional<int> level, std::optional<Vector3> indicatorPosition,
                                                   Shared<SkillActionValue> overridedActionValue) {
    if (!CheckInitialized())
        return {};
    // An override wins over the stored value and lets an action run that has no entry in
    // skillActionValues.
    Shared<SkillActionValue> value = overridedActionValue;
    if (!value) {
        value = skillActionValues.GetOr(actionId);
        if (!value) {
            LogError(fmt::format("BaseSkillController doesn't have actionId:{} in SkillActionValues", actionId));
            // The empty map says only that this action did not run; what earlier actions did is
            // still in skillActionResults.
            return {};
        }
    }
    const CharacterList allies = GetAllies();
    const CharacterList opponents = GetOpponents();
    SkillActionHelper::DoSkillActionByActionId(
        characterController.Get(), skillData->Id, actionId, value, targets, inheritedTargets, allies, opponents,
        AdditionalFormulaParams::For(SkillType()), level, indicatorPosition, &skillActionResults);
    return skillActionResults;
}

void BaseSkillController::DisplayAllAction() {
    if (!skillData) {
        LogError("SkillData is null cannot Display action result");
        return;
    }
    // A copy, because DisplaySkillAction() raises an event, and a listener that calls Dispose()
    // would drop skillData in the middle of the loop.
    const std::vector<std::string> actionIds = skillData->ActionIds;
    for (const std::string& actionId : actionIds)
        DisplaySkillAction(actionId);
}

void BaseSkillController::DisplaySkillAction(const std::string& actionId) {
    const ActionResultList* found = skillActionResults.TryGet(actionId);
    if (!found) {
        LogError(fmt::format("BaseSkillController: Failed to get result for action id:{}", actionId));
        return;
    }
    // Copied before the event goes out: a listener that runs another action changes
    // skillActionResults, and `found` points into that map.
    const ActionResultList results = *found;
    EventDisplayActionResult(actionId, results);
    SkillActionHelper::DisplayActionResults(actionId, results);
}

void BaseSkillController::RaiseEventDoSkillActionsFinished(const ActionResultMap& results) {
    EventDoSkillActionsFinished(SkillActionResultWithUserModel{characterController.Get(), results});
}

void BaseSkillController::SetSkillReady() {
    if (isReady)
        return;
    // Set before the event, so a listener sees IsReady() as true and a nested call returns at
    // once. Another event needs isReady to be cleared first; after SetSkillReadyWithoutEvent()
    // this method stays silent too.
    isReady = true;
    EventSkillReady(this);
}

void BaseSkillController::SetSkillLevel(int level, const std::vector<int>& skillLevelExtras,
                                        float skillLevelExtraValue) {
    if (!skillData) {
        LogError("SetSkillLevel skill data is null");
        return;
    }
    const CharacterSkillTypeEnum type = SkillType();
    // Logged without returning, because the type is used here for nothing but the error text
    // below.
    if (!type)
        LogError("SetSkillLevel skill type is null");
    const std::vector<std::string> actionIds = skillData->ActionIds;
    // An id that yields no value is logged and passed over, so one such id out of three still
    // leaves the other two set up.
    for (const std::string& actionId : actionIds) {
        if (Shared<SkillActionValue> value =
                SkillActionHelper::TryGetSkillActionValue(actionId, level, skillLevelExtras, skillLevelExtraValue)) {
            skillActionValues[actionId] = std::move(value);
        } else {
            LogError(fmt::format("SetSkillLevel|SkillData {} {} can't setup skill action value for {}",
                                 type ? type.Value() : std::string(), skillData->Id, actionId));
        }
    }
    skillLevel = level;
}

// Works out the values for a given level without touching the stored ones, so asking for level 5
// leaves a level 3 skill as it is. An empty answer means that the game data or the action's record
// was not found.
Shared<SkillActionValue> BaseSkillController::TryGetSkillActionValues(const std::string& actionID, int level,
                                                                      const std::vector<int>& skillLevelExtras,
                                                                      float skillLevelExtraValue) const {
    // The shared context is the fallback for calls made before Initialize() has set
    // gameDataManager.
    const Ref<GameDataManager> gameData = gameDataManager ? gameDataManager : SharedContext::Get<GameDataManager>();
    if (!gameData)
        return {};
    const Shared<SkillActionData> action = gameData->TryGetSkillActionDataById(actionID);
    if (!action)
        return {};
    return SkillActionValue::AtLevel(*action, level, skillLevelExtras, skillLevelExtraValue);
}

bool BaseSkillController::IsExSkill() const {
    return skillData && skillData->SkillQuality == CharacterSkillQualityEnum::Ex;
}

// Owner, id and type must all match, since the id alone does not tell apart two characters with
// the same skill. For a skill S of owner A, an event for S of owner B is quietly answered false,
// whereas an empty id or unset type is also logged as an error.
bool BaseSkillController::IsThisSkill(Guid ownerUId, const std::string& skillId,
                                      CharacterSkillTypeEnum skillType) const {
    if (!skillData) {
        LogError("IsThisSkill: Skill data can't be null.");
        return false;
    }
    if (skillId.empty() || !skillType) {
        LogError(fmt::format("IsThisSkill: Skill id or type is invalid. skillId = <{0}>, skillType = <{1}>.", skillId,
                             skillType ? skillType.Value() : std::string()));
        return false;
    }
    return characterController && ownerUId == characterController->CharacterUId() && skillId == skillData->Id &&
           skillType == SkillType();
}

int BaseSkillController::GetMaxTargetAmount() const {
    return skillData ? skillData->MaxTargets : -1;
}

void BaseSkillController::SetMockupCharacterController(BaseCharacterController* character) {
    characterController = character;
}

// Takes both lists from the caller and passes no partner, so the result can differ from
// GetTargetGroup() for a character that has one.
CharacterList BaseSkillController::GetTestTargetGroup(const CharacterList& allies,
                                                      const CharacterList& opponents) const {
    if (!skillData)
        return {};
    return SkillTargetGroupHelper::GetTargetGroup(TargetGroupEnum::All, skillData->TargetGroupFilter,
                                                  characterController.Get(), allies, opponents);
}

void BaseSkillController::Log(std::string_view message) const {
    DebugLogHelper::Log(message, LogChannel::StagingAndDevelopment);
}

void BaseSkillController::LogError(std::string_view message) const {
    DebugLogHelper::LogError(message, LogChannel::All);
}

std::string BaseSkillController::CharacterName() const {
    return characterController ? characterController->GetName() : std::string();
}

void BaseSkillController::UpdateTargets(SkillTargetingTypeEnum targetingType, BaseCharacterController* mainTarget) {
    // An area skill never falls back to the main target: when the character, the container or the
    // behaviour is missing, `targets` keeps its former content.
    if (targetingType && targetingType->IsAreaEffect) {
        if (!characterController)
            return;
        const Owned<TargetingBehaviorContainer>& container = characterController->GetTargetingBehaviorContainer();
        // The lookup goes by the skill the character is aiming, not by this skill's own id.
        if (!container || !container->HasTargetingBehavior(characterController->AimingCombatSkillId()))
            return;
        if (Ref<TargetingBehavior> behavior =
                container->TryGetTargetingBehavior(characterController->AimingCombatSkillId()))
            targets = behavior->ActiveSkillTargetList();
        return;
    }
    if (targetingType == SkillTargetingTypeEnum::All) {
        targets = GetTargetGroup();
        return;
    }
    // Reached by types that are neither area effect nor All, and by an unset type.
    targets = CharacterList{mainTarget};
}

// Takes the caller's own reference so that it can be cleared, which makes a second call do
// nothing. Without a stage manager or pool the indicator is still disposed and forgotten, only not
// handed back.
void BaseSkillController::ReturnSkillIndicator(Ref<BaseSkillIndicator>& indicator) const {
    if (!indicator)
        return;
    // Comes before Return(), since from then on the pool may give the indicator to another skill.
    indicator->Dispose();
    if (gameplayController && gameplayController->GetStageManager() &&
        gameplayController->GetStageManager()->GetSkillIndicatorPool())
        gameplayController->GetStageManager()->GetSkillIndicatorPool()->Return(indicator.Get());
    indicator = nullptr;
}

} // namespace pellinor
