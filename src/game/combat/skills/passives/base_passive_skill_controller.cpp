/*
 * Gives passive skills their common frame: the battle's hooks are sent to a Basic or an Ex variant
 * according to the skill's quality, and subclasses override the variants they need. Initialize
 * stores the skill data and then sets up subscriptions, while Dispose removes them before it drops
 * the data, since the quality is read from that data at each dispatch. Helpers judge action
 * results and read values at the skill's level. BaseShieldedPassiveController builds on the init
 * and dispose hooks to tie a buff to its character's shield.
 */
#include "game/combat/skills/passives/base_passive_skill_controller.h"

#include "game/combat/characters/base_character_controller.h"
#include "game/combat/characters/stats/character_stats_controller.h"
#include "game/combat/skills/skill_action_result_model.h"
#include "game/data/records/skill_data.h"

namespace pellinor {

// Missing data or an unset quality counts as Basic; an unknown value is returned as it is and left
// for IsQualityValid to reject.
CharacterSkillQualityEnum BasePassiveSkillController::SkillQuality() const {
    if (!passiveSkillData || !passiveSkillData->SkillQuality)
        return CharacterSkillQualityEnum::Basic;
    return passiveSkillData->SkillQuality;
}

bool BasePassiveSkillController::IsQualityValid(std::string_view operation) const {
    const CharacterSkillQualityEnum quality = SkillQuality();
    if (quality == CharacterSkillQualityEnum::Basic || quality == CharacterSkillQualityEnum::Ex)
        return true;
    LogError(std::string(operation) + ": Invalid SkillQuality <" + std::string(quality.Value()) + ">");
    return false;
}

void BasePassiveSkillController::Initialize(BaseCharacterController* character, Shared<SkillData> data, int level,
                                            const std::vector<int>& skillLevelExtras, float skillLevelExtraValue) {
    passiveSkillData = data.As<PassiveSkillData>();
    levelExtras = skillLevelExtras;
    levelExtraValue = skillLevelExtraValue;
    BaseSkillController::Initialize(character, std::move(data), level, skillLevelExtras, skillLevelExtraValue);
    // Comes last because the dispatch reads the quality from passiveSkillData, and overrides such
    // as Ashford's also need characterController.
    SetupTriggerEventOnInit();
}

void BasePassiveSkillController::Dispose() {
    // Must run while passiveSkillData is still set: without it SkillQuality falls back to Basic,
    // and an Ex skill would go through the Basic removal.
    RemoveTriggerEventOnDispose();
    passiveSkillData = nullptr;
    BaseSkillController::Dispose();
}

void BasePassiveSkillController::OnCharacterDeployed() {
    // Subscriptions are made first, so they are in place when the deployed hook runs. With an
    // invalid quality both steps log an error and no variant is called.
    SetupTriggerEventOnDeployed();
    if (!IsQualityValid("OnCharacterDeployed"))
        return;
    if (SkillQuality() == CharacterSkillQualityEnum::Basic)
        OnCharacterDeployedBasic();
    else
        OnCharacterDeployedEx();
}

void BasePassiveSkillController::OnCharacterUndeployed() {
    RemoveTriggerEventOnUndeployed();
}

// Expands to several statements with a bare return, so it fits only as the whole body of a void
// method. PASSIVE_DISPATCH(OnPreGetStatusEffect, id) calls OnPreGetStatusEffectBasic(id) or
// OnPreGetStatusEffectEx(id), and the name without a suffix goes into the error log.
#define PASSIVE_DISPATCH(NAME, ...)                                                                                    \
    if (!IsQualityValid(#NAME))                                                                                        \
        return;                                                                                                        \
    if (SkillQuality() == CharacterSkillQualityEnum::Basic)                                                            \
        NAME##Basic(__VA_ARGS__);                                                                                      \
    else                                                                                                               \
        NAME##Ex(__VA_ARGS__)

void BasePassiveSkillController::SetupTriggerEventOnInit() {
    PASSIVE_DISPATCH(SetupTriggerEventOnInit);
}
void BasePassiveSkillController::SetupTriggerEventOnDeployed() {
    PASSIVE_DISPATCH(SetupTriggerEventOnDeployed);
}
void BasePassiveSkillController::RemoveTriggerEventOnDispose() {
    PASSIVE_DISPATCH(RemoveTriggerEventOnDispose);
}
void BasePassiveSkillController::RemoveTriggerEventOnUndeployed() {
    PASSIVE_DISPATCH(RemoveTriggerEventOnUndeployed);
}

void BasePassiveSkillController::OnPreCalculateDamage(BaseCharacterController* attacker,
                                                      BaseCharacterController* defender, BonusStatInfo& attackerBonus,
                                                      BonusStatInfo& defenderBonus, bool isAttacker) {
    PASSIVE_DISPATCH(OnPreCalculateDamage, attacker, defender, attackerBonus, defenderBonus, isAttacker);
}

void BasePassiveSkillController::OnPreCalculateHealing(BaseCharacterController* healer,
                                                       BaseCharacterController* receiver, BonusStatInfo& healerBonus,
                                                       BonusStatInfo& receiverBonus, bool isHealer) {
    PASSIVE_DISPATCH(OnPreCalculateHealing, healer, receiver, healerBonus, receiverBonus, isHealer);
}

void BasePassiveSkillController::OnPreGetStatusEffect(const std::string& targetStatusEffectId) {
    PASSIVE_DISPATCH(OnPreGetStatusEffect, targetStatusEffectId);
}

#undef PASSIVE_DISPATCH

std::optional<float> BasePassiveSkillController::OnPreTakeDamage(float amount, ActionClassEnum actionClass,
                                                                 ElementTypeEnum elementType, Guid attackerUId,
                                                                 bool isHit, bool isCrit, bool isResist, bool isWeak,
                                                                 bool isBreakElementBarrier) {
    // Written out because PASSIVE_DISPATCH cannot return a value. An invalid quality gives nullopt
    // and calls neither variant.
    if (!IsQualityValid("OnPreTakeDamage"))
        return std::nullopt;
    if (SkillQuality() == CharacterSkillQualityEnum::Basic)
        return OnPreTakeDamageBasic(amount, actionClass, elementType, attackerUId, isHit, isCrit, isResist, isWeak,
                                    isBreakElementBarrier);
    return OnPreTakeDamageEx(amount, actionClass, elementType, attackerUId, isHit, isCrit, isResist, isWeak,
                             isBreakElementBarrier);
}

void BasePassiveSkillController::LogError(std::string_view message) const {
    BaseSkillController::LogError(ClassName() + ": " + std::string(message));
}

// A null result counts as a failure but an empty list as a success, so a caller that needs at
// least one result must check for it.
bool BasePassiveSkillController::AllSucceeded(const ActionResultList& results) {
    for (const Shared<SkillActionResultModel>& result : results) {
        if (!result || !result->IsSuccess())
            return false;
    }
    return true;
}

bool BasePassiveSkillController::AllSucceeded(const ActionResultMap& results, std::string_view actionId) {
    // Without an id only the map's first entry is judged, and failures in later entries do not
    // count. An empty map fails here, unlike an empty list above.
    if (actionId.empty())
        return !results.empty() && AllSucceeded(results.begin()->second);
    const auto found = results.find(std::string(actionId));
    return found != results.end() && AllSucceeded(found->second);
}

// Runs the skill's actions together but judges one: if action A succeeds and B fails, passing B
// returns false even though A took effect. Without an id the first entry decides.
bool BasePassiveSkillController::TriggerByAllActions(std::optional<std::string> judgedActionId) {
    const std::optional<ActionResultMap> results = TryDoSkillActions();
    if (!results) {
        Log("No viable action with targets found, aborting skill sequence");
        return false;
    }
    return AllSucceeded(*results, judgedActionId.value_or(std::string()));
}

// An unknown id and a null value both give 0, so 0 does not tell a missing action from one whose
// value is 0.
float BasePassiveSkillController::ActionValueOf(const std::string& actionId) const {
    const auto found = skillActionValues.find(actionId);
    return found != skillActionValues.end() && found->second ? found->second->ActionValue() : 0;
}

float BasePassiveSkillController::FirstActionValue() const {
    return passiveSkillData && !passiveSkillData->ActionIds.empty() ? ActionValueOf(passiveSkillData->ActionIds[0]) : 0;
}

// Uses the level extras saved by Initialize, and gives 0 before Initialize and after Dispose, when
// there is no skill data.
float BasePassiveSkillController::TriggerParamAtLevel(int index) const {
    return passiveSkillData
               ? passiveSkillData->GetTriggerParamValueAtLevel(skillLevel, levelExtras, levelExtraValue, index)
               : 0;
}

float BasePassiveSkillController::CooldownAtLevel() const {
    return passiveSkillData ? passiveSkillData->GetCooldownValueAtLevel(skillLevel, levelExtras, levelExtraValue) : 0;
}

void BasePassiveSkillContainer::Init(BaseCharacterController* character, Shared<SkillData> skillData, int skillLevel,
                                     const std::vector<int>& skillLevelExtras, float skillLevelExtraValue) {
    passiveSkillController = CreateController();
    passiveSkillController->Initialize(character, std::move(skillData), skillLevel, skillLevelExtras,
                                       skillLevelExtraValue);
}

void BasePassiveSkillContainer::Dispose() {
    // Disposing twice does nothing.
    if (passiveSkillController)
        passiveSkillController->Dispose();
    passiveSkillController = nullptr;
}

void BaseShieldedPassiveController::SetupTriggerEventOnInitBasic() {
    if (!characterController || !characterController->StatsController())
        return;
    const auto& stats = characterController->StatsController();
    stats->EventShieldReceived.Add(this, &BaseShieldedPassiveController::OnShieldReceived);
    stats->EventAllShieldDepleted.Add(this, &BaseShieldedPassiveController::OnAllShieldDepleted);
    stats->EventAllShieldBroken.Add(this, &BaseShieldedPassiveController::OnAllShieldBroken);
}

void BaseShieldedPassiveController::RemoveTriggerEventOnDisposeBasic() {
    if (!characterController || !characterController->StatsController())
        return;
    // Remove takes only the subscriber, so each event subscribed on init needs its own line here;
    // a new subscription must be added to both methods.
    const auto& stats = characterController->StatsController();
    stats->EventShieldReceived.Remove(this);
    stats->EventAllShieldDepleted.Remove(this);
    stats->EventAllShieldBroken.Remove(this);
}

void BaseShieldedPassiveController::OnShieldReceived(const ShieldReceiveInfo& shieldInfo) {
    // Only the step from no shield to some shield gives the buff.
    if (shieldInfo.ShieldAmount <= 0 || shieldInfo.TotalShieldBefore > 0)
        return;
    TryDoBuffAction(ApplyBuffEffectActionId());
}

// The last shield ran out or was taken off by id.
void BaseShieldedPassiveController::OnAllShieldDepleted() {
    TryDoBuffAction(RemoveBuffEffectActionId());
}

// Damage used up the last shield.
void BaseShieldedPassiveController::OnAllShieldBroken() {
    TryDoBuffAction(RemoveBuffEffectActionId());
}

bool BaseShieldedPassiveController::TryDoBuffAction(const std::string& actionId) {
    const std::optional<ActionResultMap> results = TryDoSkillAction(actionId);
    return results && AllSucceeded(*results);
}

std::optional<ActionResultMap>
BaseShieldedPassiveController::TryDoSkillAction(const std::string& actionId, const CharacterList& inheritedTargets,
                                                std::optional<int> level, std::optional<Vector3> indicatorPosition,
                                                Shared<SkillActionValue> overridedActionValue) {
    // Results of the previous buff action are dropped first, so each apply or remove starts with
    // an empty set.
    skillActionResults.clear();
    // The qualified name reaches the base version; an unqualified call would enter this method
    // again without end.
    std::optional<ActionResultMap> results = BasePassiveSkillController::TryDoSkillAction(
        actionId, inheritedTargets, level, indicatorPosition, std::move(overridedActionValue));
    // One failed target is treated like a complete failure: the caller gets nullopt, not the
    // results that did succeed.
    if (!results || !AllSucceeded(*results)) {
        LogError(ClassName() + "| TryDoSkillAction: Fail to do action " + actionId);
        return std::nullopt;
    }
    return results;
}

} // namespace pellinor
