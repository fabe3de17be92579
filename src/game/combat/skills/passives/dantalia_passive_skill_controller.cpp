/*
 * Raises Dantalia's damage multiplier inside the damage formula according to how much health the
 * defender has left. Initialize reads two health thresholds from the record, and the pre-damage
 * hooks compare the defender's health fraction with them. While a needed threshold is unset the
 * hooks add nothing.
 */
#include "game/combat/skills/passives/dantalia_passive_skill_controller.h"

#include "game/combat/characters/base_character_controller.h"
#include "game/combat/characters/stats/character_stats_controller.h"
#include "game/data/character/bonus_stat_info.h"
#include "game/data/records/skill_data.h"

namespace pellinor {

REGISTER_COMPONENT(DantaliaPassiveSkillContainer);

namespace {

// Gives current health over maximum health. A null character, missing stats or a maximum of 0 or
// less gives 0 and avoids the division.
float HealthFraction(BaseCharacterController* character) {
    if (!character || !character->StatsController() || character->StatsController()->MaxHealth() <= 0)
        return 0;
    return character->StatsController()->Health() / character->StatsController()->MaxHealth();
}

} // namespace

void DantaliaPassiveSkillController::Initialize(BaseCharacterController* character, Shared<SkillData> data, int level,
                                                const std::vector<int>& skillLevelExtras, float skillLevelExtraValue) {
    BasePassiveSkillController::Initialize(character, std::move(data), level, skillLevelExtras, skillLevelExtraValue);
    // Thresholds of an earlier initialization must not survive a record that has none.
    triggerParam.reset();
    triggerParam2.reset();
    if (!passiveSkillData || !passiveSkillData->TriggerParam) {
        LogError("DantaliaPassiveSkillController: Trigger Param doesn't provided in gamedata");
        return;
    }
    triggerParam = TriggerParamAtLevel(FIRST_TRIGGER_INDEX);
    triggerParam2 = TriggerParamAtLevel(SECOND_TRIGGER_INDEX);
}

void DantaliaPassiveSkillController::OnPreCalculateDamageBasic(BaseCharacterController*,
                                                               BaseCharacterController* defender,
                                                               BonusStatInfo& attackerBonus, BonusStatInfo&,
                                                               bool isAttacker) {
    // The hook also runs when Dantalia is the defender, and then nothing is added.
    if (!IsInitialized() || !isAttacker || !triggerParam)
        return;
    if (HealthFraction(defender) <= *triggerParam)
        attackerBonus.AddBonusStat(BonusStatTypeEnum::DMGMultiplier, FirstActionValue());
}

void DantaliaPassiveSkillController::OnPreCalculateDamageEx(BaseCharacterController*, BaseCharacterController* defender,
                                                            BonusStatInfo& attackerBonus, BonusStatInfo&,
                                                            bool isAttacker) {
    if (!IsInitialized() || !isAttacker || !triggerParam || !triggerParam2)
        return;
    const float fraction = HealthFraction(defender);
    // With thresholds 0.25 and 0.75, a fraction of 0.2 or 0.8 earns the bonus and 0.5 does not.
    // Both ends are inclusive, and the bonus is added once even if both tests hold.
    if (fraction <= *triggerParam || fraction >= *triggerParam2)
        attackerBonus.AddBonusStat(BonusStatTypeEnum::DMGMultiplier, FirstActionValue());
}

} // namespace pellinor
