#include "game/combat/skills/passives/base_passive_skill_controller.h"

#include "game/data/records/skill_data.h"

namespace pellinor {

void BasePassiveSkillController::Initialize(BaseCharacterController* character, Shared<SkillData> data, int level,
                                            const std::vector<int>& skillLevelExtras, float skillLevelExtraValue) {
    passiveSkillData = data.As<PassiveSkillData>();
    BaseSkillController::Initialize(character, std::move(data), level, skillLevelExtras, skillLevelExtraValue);
}

void BasePassiveSkillController::Dispose() {
    BaseSkillController::Dispose();
    passiveSkillData = nullptr;
}

// The bonuses of a passive that steps into no formula stay as they are.
void BasePassiveSkillController::OnPreCalculateDamage(BaseCharacterController*, BaseCharacterController*,
                                                      BonusStatInfo&, BonusStatInfo&, bool) {}

void BasePassiveSkillController::OnPreCalculateHealing(BaseCharacterController*, BaseCharacterController*,
                                                       BonusStatInfo&, BonusStatInfo&, bool) {}

void BasePassiveSkillController::OnPreGetStatusEffect(const std::string&) {}

void BasePassiveSkillContainer::Dispose() {
    // Disposing twice does nothing.
    if (passiveSkillController)
        passiveSkillController->Dispose();
    passiveSkillController = nullptr;
}

} // namespace pellinor
