/*
 * Applies a turret's passive as soon as it is initialised and takes the owner's buffs back when it
 * is disposed. Both ways go through TryDoPassiveAction, which looks up the action's value for the
 * current level, runs it and reduces the results to one bool. The owner is looked up afresh
 * through TurretOwner each time, so applying and removing both need the turret's owner to be
 * reachable at that moment.
 */
#include "game/combat/skills/passives/sara_turret_passive_skill_controller.h"

#include "game/combat/characters/base_character_controller.h"
#include "game/combat/skills/actions/skill_action_helper.h"
#include "game/combat/skills/skill_action_result_model.h"
#include "game/data/records/skill_data.h"

namespace pellinor {

REGISTER_COMPONENT(SaraTurretPassiveContainer);

void SaraTurretPassiveSkillController::Initialize(BaseCharacterController* character, Shared<SkillData> data, int level,
                                                  const std::vector<int>& skillLevelExtras,
                                                  float skillLevelExtraValue) {
    BasePassiveSkillController::Initialize(character, std::move(data), level, skillLevelExtras, skillLevelExtraValue);
    // The base call must come first, because TriggerSkill relies on the character, skill data and
    // level it was given. The result is not used: a failure is logged and the turret stays
    // initialised.
    TriggerSkill();
}

void SaraTurretPassiveSkillController::Dispose() {
    // Removal still needs characterController and skillData, so it runs before the base class
    // tears down.
    DoRemoveAllPassiveStatusEffectAction();
    BasePassiveSkillController::Dispose();
}

// Null covers three cases: no character, no owner, or an owner that is not a
// BaseCharacterController.
BaseCharacterController* SaraTurretPassiveSkillController::TurretOwner() const {
    return characterController ? dynamic_cast<BaseCharacterController*>(characterController->Owner().Get()) : nullptr;
}

std::string SaraTurretPassiveSkillController::TurretId() const {
    return characterController ? characterController->GetGameDataID() : std::string();
}

bool SaraTurretPassiveSkillController::TriggerSkill() {
    BaseCharacterController* const owner = TurretOwner();
    if (!owner) {
        LogError("TriggerSkill: can't get owner for " + TurretId());
        return false;
    }
    const CharacterList ownerList{owner};
    // The steps run in this order and stop at the first failure. If the second fails, the first
    // stays applied and the Ex step is not tried.
    std::vector<std::pair<std::string, CharacterList>> steps = {{TURRET_CRIT_RATE_UP_ACTION_ID, ownerList},
                                                                {TURRET_CROSS_DAMAGE_UP_ACTION_ID, ownerList}};
    if (IsExSkill())
        steps.emplace_back(TURRET_CRIT_DAMAGE_UP_AGAINST_BLIND_ACTION_ID, CharacterList{characterController});
    for (const auto& [actionId, on] : steps) {
        if (!TryDoPassiveAction(actionId, on, on)) {
            LogError("TriggerSkill: can't do passive action " + actionId);
            return false;
        }
    }
    return true;
}

bool SaraTurretPassiveSkillController::TryDoPassiveAction(const std::string& actionId,
                                                          const CharacterList& actionTargets,
                                                          const CharacterList& allies) {
    const Shared<SkillActionValue> value =
        SkillActionHelper::TryGetSkillActionValue(actionId, SkillLevel(), LevelExtras(), LevelExtraValue());
    if (!value || !skillData) {
        LogError("can't setup skill action value for actionId");
        return false;
    }
    const std::optional<ActionResultList> results = SkillActionHelper::DoSkillActionByActionId(
        characterController.Get(), skillData->Id, actionId, value, actionTargets, {}, allies, {},
        AdditionalFormulaParams::For(CharacterSkillTypeEnum::Passive), {}, {}, nullptr, true);
    // A missing result list and a list with one failed entry both count as failure.
    if (results && AllSucceeded(*results))
        return true;
    LogError("TryDoPassiveAction : " + actionId + " failed");
    return false;
}

void SaraTurretPassiveSkillController::DoRemoveAllPassiveStatusEffectAction() {
    BaseCharacterController* const owner = TurretOwner();
    if (!owner) {
        LogError("DoRemoveAllPassiveStatusEffectAction: can't get owner for " + TurretId());
        return;
    }
    const CharacterList ownerList{owner};
    if (TryDoPassiveAction(TURRET_REMOVE_CROSS_DAMAGE_UP_ACTION_ID, ownerList, ownerList))
        TryDoPassiveAction(TURRET_REMOVE_CRIT_RATE_UP_ACTION_ID, ownerList, ownerList);
}

} // namespace pellinor
