/*
 * Decides whether a skill may fire by itself, by testing the trigger conditions listed in its
 * data. Each condition id is looked up in the game data, which gives a type and text parameters,
 * and the type selects one of the tests at the end. The tests read the state of the characters and
 * change nothing. Whatever can't be resolved, such as an unknown id, an invalid type or a bad
 * parameter, is logged and counts as not met, so the skill is held back.
 */
#include "game/combat/skills/targeting/skill_auto_trigger_condition_helper.h"

#include "engine/core/text.h"
#include "game/combat/characters/base_character_controller.h"
#include "game/combat/characters/character_movement_controller.h"
#include "game/combat/characters/character_sighting_range_trigger.h"
#include "game/combat/characters/stats/character_stats_controller.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/skill_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"

namespace pellinor {

namespace {

constexpr Logger LOG = Logger("{0}| ", "SkillAutoTriggerConditionHelper").On(LogChannel::StagingAndDevelopment);
constexpr float PERCENT_TO_RATIO = 0.01f;

// A character without a stats controller counts as not living, so code behind this test may use
// the controller without checking it again.
bool IsLiving(const Ref<BaseCharacterController>& character) {
    return character && character->StatsController() && !character->StatsController()->IsDead();
}

} // namespace

bool SkillAutoTriggerConditionHelper::IsAutoSkillTriggerConditionPass(BaseCharacterController* user,
                                                                      const ISkillAutoSelectTargetData& autoData,
                                                                      BaseCharacterController* target) {
    if (!user) {
        LOG.Error("IsAutoSkillTriggerConditionPass: Skill user is null.");
        return false;
    }
    // Conditions are joined by "and", and the first that fails ends the loop. A skill with no
    // conditions passes.
    for (const std::string& conditionId : autoData.GetAutoTriggerConditions()) {
        if (!IsConditionPassByConditionId(conditionId, user, target))
            return false;
    }
    return true;
}

bool SkillAutoTriggerConditionHelper::IsConditionPassByConditionId(const std::string& conditionId,
                                                                   BaseCharacterController* user,
                                                                   BaseCharacterController* target) {
    const Ref<GameDataManager> gameData = SharedContext::Get<GameDataManager>();
    if (!gameData) {
        LOG.Error("SkillAutoTriggerConditionHelper: There is no GameDataManager when try to get from SharedContext");
        return false;
    }
    const Shared<SkillAutoTriggerConditionData> condition = gameData->TryGetSkillAutoTriggerConditionData(conditionId);
    if (!condition) {
        LOG.Error("IsConditionPass: Fail to find condition data with id {}.", conditionId);
        return false;
    }
    return IsConditionPass(condition->ConditionType, condition->ConditionParams, user, target);
}

bool SkillAutoTriggerConditionHelper::IsConditionPass(SkillAutoTriggerConditionEnum condition,
                                                      const std::vector<std::string>& conditionParams,
                                                      BaseCharacterController* user, BaseCharacterController* target) {
    // Must stay ahead of the switch: IsEnemyInAttackRange uses the user and its stats controller
    // without a check of its own.
    if (!IsLiving(user)) {
        LOG.Error("IsConditionPass: Skill user can't be null or dead.");
        return false;
    }
    switch (condition) {
    case SkillAutoTriggerConditionEnum::UserInCombat: return IsCharacterInCombat(user);
    case SkillAutoTriggerConditionEnum::EnemyInAttackRange: return IsEnemyInAttackRange(user);
    case SkillAutoTriggerConditionEnum::AllyHPLowerThanPercent: return IsAllyHPLowerThanPercent(user, conditionParams);
    case SkillAutoTriggerConditionEnum::UserNotMoving: return IsCharacterNotMoving(user);
    // The target may be null here, unlike the user; the test then answers false.
    case SkillAutoTriggerConditionEnum::TargetNotMoving: return IsCharacterNotMoving(target);
    default:
        LOG.Error("IsConditionPass: Invalid condition {}.", condition ? condition.Value() : std::string());
        return false;
    }
}

bool SkillAutoTriggerConditionHelper::IsCharacterInCombat(BaseCharacterController* character) {
    // In combat means that the sighting trigger has detected something. A character without such a
    // trigger is never in combat.
    return character && character->SightingRangeTrigger() && character->SightingRangeTrigger()->HasDetected();
}

bool SkillAutoTriggerConditionHelper::IsEnemyInAttackRange(BaseCharacterController* user) {
    const Vector3 position = user->GetWorldPosition();
    const float range = user->StatsController()->AttackRange();
    for (const Ref<BaseCharacterController>& opponent : user->GetOpponents()) {
        // One living opponent is enough, and one exactly at the range counts. Dead opponents are
        // passed over, so a body nearby doesn't set the skill off.
        if (IsLiving(opponent) && glm::distance(position, opponent->GetWorldPosition()) <= range)
            return true;
    }
    return false;
}

bool SkillAutoTriggerConditionHelper::IsAllyHPLowerThanPercent(BaseCharacterController* user,
                                                               const std::vector<std::string>& conditionParams) {
    // Only the first parameter is read; further ones are ignored.
    if (conditionParams.empty() || conditionParams[0].empty()) {
        LOG.Error("IsAllyHPLowerThanPercent: Condition params can't be null or empty.");
        return false;
    }
    // The parameter is text from the data and stands for a percentage, so "50" means half, not
    // "0.5".
    const std::optional<float> percent = TryParseFloat(conditionParams[0]);
    if (!percent) {
        LOG.Error("IsAllyHPLowerThanPercent: Can't parse param {} to float.", conditionParams[0]);
        return false;
    }
    for (const Ref<BaseCharacterController>& ally : user->GetAllies()) {
        if (!IsLiving(ally))
            continue;
        const CharacterStatsController& stats = *ally->StatsController();
        // With "50" the limit is 0.5: an ally at a ratio of 0.45 passes, one at exactly half
        // doesn't. The test of the maximum comes first to keep a zero out of the division.
        if (stats.MaxHealth() > 0 && stats.Health() / stats.MaxHealth() < *percent * PERCENT_TO_RATIO)
            return true;
    }
    return false;
}

bool SkillAutoTriggerConditionHelper::IsCharacterNotMoving(BaseCharacterController* character) {
    // A missing or dead character, or one without a movement controller, doesn't count as standing
    // still. The checks run from left to right, so IsReach is asked only when there is a
    // controller.
    return character && !character->IsDead() && character->MovementController() &&
           character->MovementController()->IsReach();
}

} // namespace pellinor
