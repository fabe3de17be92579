/*
 * Runs the cool-down and the use of a machina skill. Initialize sets a timer that counts up
 * towards cooldown, UpdateLogic drives it and raises the progress and ready events, and
 * TriggerSkill starts the count again and runs the actions. The point cost is only checked here,
 * not taken.
 */
#include "game/combat/skills/machina_skill_controller.h"

#include "game/combat/battle/gameplay_controller.h"
#include "game/combat/characters/base_character_controller.h"
#include "game/combat/skills/handlers/machina_point_handler.h"
#include "game/data/records/skill_data.h"

#include <cmath>

namespace pellinor {

void MachinaSkillController::Initialize(BaseCharacterController* character, Shared<SkillData> data, int level,
                                        const std::vector<int>& skillLevelExtras, float skillLevelExtraValue) {
    BaseSkillController::Initialize(character, data, level, skillLevelExtras, skillLevelExtraValue);
    machinaSkillData = data.As<MachinaSkillData>();
    if (!machinaSkillData)
        return;
    initialized = true;
    isInCombat = false;
    lastTimeCooldownEventTriggered = 0;
    // The timer counts up, so a Cooldown of 30 with an InitialCooldown of 10 starts at 20 and
    // leaves 10 seconds to wait; an InitialCooldown of 0 makes the skill ready at once.
    timer = machinaSkillData->Cooldown - machinaSkillData->InitialCooldown;
    cooldown = machinaSkillData->Cooldown;
    if (cooldown <= timer)
        SetSkillReady();
    else
        isReady = false;
}

void MachinaSkillController::Dispose() {
    isInCombat = false;
    isReady = false;
    timer = cooldown = lastTimeCooldownEventTriggered = 0;
    initialized = false;
    machinaSkillData = {};
    BaseSkillController::Dispose();
}

void MachinaSkillController::UpdateLogic(float deltaTime) {
    if (initialized)
        UpdateSkillTimer(deltaTime);
}

void MachinaSkillController::UpdateSkillTimer(float deltaTime) {
    if (isReady)
        return;
    timer += deltaTime;
    if (timer - lastTimeCooldownEventTriggered >= 1) {
        // Rounding down keeps the events on whole seconds: one raised at 1.25 stores 1, so the
        // next is due at 2, not at 2.25.
        lastTimeCooldownEventTriggered = std::floor(timer);
        EventMachinaSkillCooldownUpdated(skillData ? skillData->Id : std::string(), std::max(cooldown - timer, 0.0f));
    }
    if (timer >= cooldown) {
        SetSkillReady();
        EventMachinaSkillReady();
        Log(fmt::format("Finish machina skill cooldown: {}", skillData ? skillData->Id : std::string()));
    }
}

bool MachinaSkillController::HasEnoughMachinaPoint() const {
    if (!gameplayController || !characterController || !machinaSkillData)
        return false;
    const Ref<MachinaPointHandler> points =
        gameplayController->GetMachinaPointHandler(characterController->GameplayFaction());
    return points && points->CanDeduct(machinaSkillData->MachinaPointRequire);
}

bool MachinaSkillController::TriggerSkill() {
    if (!initialized || !isReady || !HasEnoughMachinaPoint())
        return false;
    // The wait starts again before the actions are tried, so a use that finds no viable action
    // still costs a full cool-down.
    timer = 0;
    lastTimeCooldownEventTriggered = 0;
    isReady = false;
    targets = GetTargetGroup();
    if (TryDoSkillActions()) {
        RaiseEventDoSkillActionsFinished(skillActionResults);
        return true;
    }
    Log("No viable action with targets found, aborting skill sequence");
    return false;
}

} // namespace pellinor
