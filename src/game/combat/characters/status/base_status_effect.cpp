/*
 * Runs the life of effects placed on a character, from creation to disposal. The constructor looks
 * up the game data and subscribes to events of the carrier and of the character who applied the
 * effect; after that, an effect ends either through the per-frame update or through one of those
 * events. Both ways meet in SetToExpired, which marks the effect, hands it to its handler and runs
 * its end once. Damage and healing over time add ticks in front of the per-frame check.
 * AdjustFinalStatEffect stands apart from this cycle and only holds its values until it is
 * disposed.
 */
#include "game/combat/characters/status/base_status_effect.h"

#include "engine/core/random.h"
#include "engine/core/text.h"
#include "game/combat/characters/base_character_controller.h"
#include "game/combat/characters/stats/character_stats_controller.h"
#include "game/combat/characters/stats/damage_log_message_model.h"
#include "game/combat/characters/status/character_status_effect_handler.h"
#include "game/combat/characters/status/combat_utility_effect_helper.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/status_effect_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"

#include <cmath>

namespace pellinor {

namespace {

/// How many whole intervals the timer holds; an infinite quotient is none, so an interval of 0 never ticks.
int WholeIntervals(float timer, float interval) {
    // A timer of 2.5 with an interval of 1 gives 2. Zero divided by zero is not a number and is
    // turned away by isfinite too, and a negative quotient counts as no ticks.
    const float quotient = std::floor(timer / interval);
    return std::isfinite(quotient) && quotient > 0 ? static_cast<int>(quotient) : 0;
}

} // namespace

// The duration is stored twice: initialDuration keeps the starting value, while duration is
// counted down by UpdateExpired.
BaseStatusEffect::BaseStatusEffect(BaseCharacterController* character, CharacterStatusEffectHandler* handler,
                                   const BaseStatusEffectParam& param, Callback<> onStartProcess,
                                   Callback<> onExpireProcess)
    : characterController(character), statusEffectHandler(handler), statusEffectUser(param.StatusEffectUser),
      effectType(param.Type), statusEffectID(param.StatusEffectID), initialDuration(param.Duration),
      expireCondition(param.ExpireCondition), eventStartProcess(std::move(onStartProcess)),
      eventExpireProcess(std::move(onExpireProcess)), duration(param.Duration) {
    if (statusEffectUser)
        userCharacterController = statusEffectUser->GetCharacterController();
    // Without the manager or the record, the effect still runs; each method that reads
    // statusEffectData has its own answer for when it is empty.
    if (const Ref<GameDataManager> gameData = SharedContext::TryGet<GameDataManager>())
        statusEffectData = gameData->TryGetStatusEffectData(statusEffectID);
    // Has to come after userCharacterController is set, because Subscribe skips the user's events
    // when that is null.
    Subscribe();
}

void BaseStatusEffect::LogError(std::string_view message) const {
    DebugLogHelper::LogError(fmt::format("{}| {}", ClassName(), message));
}

void BaseStatusEffect::Subscribe() {
    // The warning of a coming death is raised by the carrier's stats controller, while the events
    // below come from the user's character. Without stats, an effect with the AboutToDead
    // condition gets no such signal.
    if (characterController && characterController->StatsController())
        subscriptions.Add(characterController->StatsController()->EventCharacterAboutToDead, this,
                          &BaseStatusEffect::OnCharacterAboutToDead);
    if (!userCharacterController)
        return;
    subscriptions.Add(userCharacterController->EventCharacterDied, this, &BaseStatusEffect::OnUserCharacterDied);
    subscriptions.Add(userCharacterController->EventCharacterDamageTaken, this,
                      &BaseStatusEffect::OnUserCharacterDamageTaken);
    subscriptions.Add(userCharacterController->EventCharacterSkillFinished, this,
                      &BaseStatusEffect::OnUserSkillFinished);
}

// Subscriptions go first, so no event reaches an effect whose references are already cleared. The
// effect's ID is kept, and isDisposed is what stops a tick loop that is still running when this is
// called.
void BaseStatusEffect::Dispose() {
    subscriptions.Clear();
    duration = 0;
    expireCondition = {};
    statusEffectHandler = nullptr;
    characterController = nullptr;
    statusEffectUser = nullptr;
    userCharacterController = nullptr;
    isAboutToDeathBlocked = false;
    isRemoving = false;
    isDisposed = true;
}

bool BaseStatusEffect::IsRemovable() const {
    if (!statusEffectData) {
        // Missing data counts as not removable, so the effect stays in place and the error is
        // logged on each query.
        LogError(fmt::format("IsRemovable: Cannot find status effect data {}.", statusEffectID));
        return false;
    }
    return statusEffectData->IsRemovable;
}

void BaseStatusEffect::SetToExpired() {
    // An effect ends once: marked again before its handler took it away, it does not run its end a second time.
    const bool isFirstMark = !isRemoving;
    // Set before the handler and ExpireProcess are called, so that if either leads back here, the
    // second call sees the mark and does not run the end again.
    isRemoving = true;
    // The handler is told on every call, including repeated ones; only ExpireProcess is held to
    // the first.
    if (statusEffectHandler)
        statusEffectHandler->AddExpiredStatusEffect(ShareThis(this));
    if (isFirstMark)
        ExpireProcess();
}

void BaseStatusEffect::UpdateLogic(float deltaTime) {
    // Once marked, the effect is no longer checked, so a condition that stays true, such as an
    // empty shield, does not mark it again each frame.
    if (!isRemoving && UpdateExpired(deltaTime))
        SetToExpired();
}

bool BaseStatusEffect::UpdateExpired(float deltaTime) {
    switch (expireCondition) {
    case StatusEffectExpireConditionEnum::Duration:
    // With 1 left and frames of 0.4, duration goes 0.6, 0.2, -0.2 and the effect ends on the third
    // frame. The combined condition can also end earlier, through the hit count in
    // OnUserCharacterDamageTaken.
    case StatusEffectExpireConditionEnum::DurationAndUserTakeDirectDamage: duration -= deltaTime; return duration <= 0;
    case StatusEffectExpireConditionEnum::ShieldDepleted: return IsShieldDepleted();
    case StatusEffectExpireConditionEnum::HPPercentMoreThanOrEqual: return IsHPPercentMoreThanOrEqual();
    // Conditions such as AboutToDead or UserSkillUsed are not polled; the event handlers below end
    // those effects.
    default: return false;
    }
}

bool BaseStatusEffect::IsShieldDepleted() const {
    // A missing carrier or missing stats counts as depleted and ends the effect, the opposite of
    // the choice in IsHPPercentMoreThanOrEqual.
    return !characterController || !characterController->StatsController() ||
           characterController->StatsController()->TotalShield() <= 0;
}

bool BaseStatusEffect::IsHPPercentMoreThanOrEqual() const {
    if (!characterController || !characterController->StatsController() || characterController->IsDead())
        return false;
    if (!statusEffectData) {
        LogError(fmt::format("Cannot find status effect data {}, force expired status effect", statusEffectID));
        // Ending is the way out when the threshold can't be known; returning false would leave the
        // effect on with no health value able to end it.
        return true;
    }
    const std::optional<float> fraction = TryParseFloat(statusEffectData->ExpireConditionParam.Text());
    if (!fraction) {
        LogError(fmt::format("StatusEffectId:{}, Expired condition param doesn't provided in gamedata, force expired "
                             "status effect",
                             statusEffectID));
        return true;
    }
    const CharacterStatsController& stats = *characterController->StatsController();
    // The parameter is a fraction of maximum health, despite the method's name: 0.5 with a maximum
    // of 200 ends the effect from 100 health upwards.
    return stats.Health() >= *fraction * stats.MaxHealth();
}

void BaseStatusEffect::OnCharacterAboutToDead(BaseCharacterController*) {
    // While isAboutToDeathBlocked is set, the warning is passed over and the effect stays on.
    if (!isAboutToDeathBlocked && expireCondition == StatusEffectExpireConditionEnum::AboutToDead)
        SetToExpired();
}

void BaseStatusEffect::OnUserCharacterDied(BaseCharacterController*) {
    // Works beside expireCondition: the flag in the game data ends the effect on the user's death
    // whatever its condition is.
    if (statusEffectData && statusEffectData->IsRemoveOnSkillUserDeath)
        SetToExpired();
}

void BaseStatusEffect::OnUserCharacterDamageTaken(BaseCharacterController*, const DamageTakenInfo& info) {
    if (!info.IsDirectDamageType)
        return;
    // Counted before the condition is looked at, so the count covers direct hits for effects with
    // other conditions as well.
    ++userTakeDirectDamageCount;
    if (expireCondition != StatusEffectExpireConditionEnum::UserTakeDirectDamage &&
        expireCondition != StatusEffectExpireConditionEnum::DurationAndUserTakeDirectDamage)
        return;
    if (!statusEffectData || isRemoving)
        return;
    const std::string text = statusEffectData->ExpireConditionParam.Text();
    // A parameter of 3 ends the effect once the count reaches 3. An empty one means 0, so the
    // first direct hit is enough, while text that is not a number leaves hits without any effect
    // on expiry.
    const std::optional<int> hits = text.empty() ? std::optional<int>(0) : TryParseInt(text);
    if (hits && userTakeDirectDamageCount >= *hits)
        SetToExpired();
}

void BaseStatusEffect::OnUserSkillFinished(CharacterSkillTypeEnum skillType) {
    if (expireCondition != StatusEffectExpireConditionEnum::UserSkillUsed)
        return;
    const std::string text = statusEffectData ? statusEffectData->ExpireConditionParam.Text() : std::string();
    const CharacterSkillTypeEnum expected = CharacterSkillTypeEnum::FromString(text);
    if (!expected) {
        LogError(fmt::format("{}: Fail to convert expire condition param {} of status effect {} to "
                             "CharacterSkillTypeEnum.",
                             "OnUserSkillFinished", text, statusEffectID));
        // A parameter that names no skill type leaves the effect running, and the error comes back
        // each time the user finishes a skill.
        return;
    }
    if (expected == skillType)
        SetToExpired();
}

StatEffect::StatEffect(BaseCharacterController* character, CharacterStatusEffectHandler* handler,
                       const StatEffectParam& param)
    : BaseStatusEffect(character, handler, param), bonusStatType(param.StatType), value(param.Value) {}

FinalStatEffect::FinalStatEffect(BaseCharacterController* character, CharacterStatusEffectHandler* handler,
                                 const FinalStatEffectParam& param)
    : BaseStatusEffect(character, handler, param), bonusStatType(param.StatType), value(param.Value) {
    // Only a warning: the effect is still created, with its type and value unchanged.
    if (bonusStatType && bonusStatType->IsMultiplicative)
        Logger().Warning("FinalStatEffect| FinalStatEffect: {} is multiplicative effect, but FinalStatEffect should be "
                         "additive effect. Please verify the effect type with the designer.",
                         StatusEffectID());
}

// Critical rate, critical damage and the resist and weak flags are taken from the parameters once,
// so later changes to the user's stats do not alter them for the remaining ticks.
DamageOverTimeEffect::DamageOverTimeEffect(BaseCharacterController* character, CharacterStatusEffectHandler* handler,
                                           const DamageOverTimeEffectParam& param)
    : BaseStatusEffect(character, handler, param), value(param.Value),
      triggerDamageInterval(param.TriggerDamageInterval), finalCriticalRate(param.FinalCriticalRate),
      finalCriticalDamage(param.FinalCriticalDamage), isResist(param.IsResist), isWeak(param.IsWeak),
      actionRange(param.ActionRange) {
    // Copied now, so that ticks can name their source and element without asking the user again.
    if (statusEffectUser) {
        characterElement = statusEffectUser->GetElement(0);
        statusEffectUserUId = statusEffectUser->GetUId();
    }
}

void DamageOverTimeEffect::UpdateLogic(float deltaTime) {
    // Ticks come before the expiry check of the same frame.
    CheckTriggerDamage(deltaTime);
    // When a tick falls due in the very frame the duration runs out, that tick is still dealt; the
    // other order could lose it.
    BaseStatusEffect::UpdateLogic(deltaTime);
}

void DamageOverTimeEffect::CheckTriggerDamage(float deltaTime) {
    timer += deltaTime;
    const int ticks = WholeIntervals(timer, triggerDamageInterval);
    // A long frame catches up: a timer of 2.5 with an interval of 1 deals two ticks and keeps 0.5
    // for later frames. Disposal is checked before each tick because the damage just dealt may
    // have led to it.
    for (int tick = 0; tick < ticks && !IsDisposed(); ++tick) {
        DoDamage();
        timer -= triggerDamageInterval;
    }
}

bool DamageOverTimeEffect::CheckCritical() const {
    // The rate is a fraction, and each tick makes its own draw, so one effect can mix critical and
    // normal ticks.
    return Random::Value() <= finalCriticalRate;
}

void DamageOverTimeEffect::DoDamage() {
    // A local copy, so clearing the member in Dispose during the calls below does not empty the
    // reference still in use here.
    const Ref<BaseCharacterController> carrier = characterController;
    if (!carrier || !carrier->StatsController())
        return;
    const bool isCritical = CheckCritical();
    // A value of 40 with critical damage 1.5 becomes 60 before the helper works out the final
    // amount.
    float damage = isCritical ? value * finalCriticalDamage : value;
    DamageLogMessageModel record;
    damage = CombatUtilityEffectHelper::CalculateFinalOutgoingDamage(damage, actionRange, userCharacterController,
                                                                     carrier, &record);
    record.SetBasicInfo(statusEffectUser.Get(), carrier.Get(), nullptr, true, isCritical, isResist, isWeak, false);
    record.SetActionRange(actionRange ? std::string(actionRange.Value()) : std::string());
    // Records the value before the critical factor and the helper; the outgoing damage below is
    // the result after both.
    record.SetBaseDamage(value);
    record.SetStatusEffectId(StatusEffectID());
    record.SetInterval(triggerDamageInterval);
    record.SetCritDMGMultiplier(finalCriticalDamage);
    record.SetOutgoingDamage(damage);
    // Logged before the damage is applied, so this entry precedes whatever the hit sets off.
    Logger().Info("{}", record.ToDamageOverTimeLogMessage());
    carrier->StatsController()->TakeDamage(damage, ActionClassEnum::DamageOverTime, characterElement,
                                           statusEffectUserUId, true, isCritical, isResist, isWeak, false);
}

HealOverTimeEffect::HealOverTimeEffect(BaseCharacterController* character, CharacterStatusEffectHandler* handler,
                                       const HealOverTimeEffectParam& param)
    : BaseStatusEffect(character, handler, param), value(param.Value), triggerHealInterval(param.TriggerHealInterval) {
    if (statusEffectUser)
        statusEffectUserUId = statusEffectUser->GetUId();
}

void HealOverTimeEffect::UpdateLogic(float deltaTime) {
    CheckTriggerHeal(deltaTime);
    BaseStatusEffect::UpdateLogic(deltaTime);
}

void HealOverTimeEffect::CheckTriggerHeal(float deltaTime) {
    // Leaves before the timer grows, so an interval of 0 or less gathers no time. The damage
    // version lets its timer run and relies on WholeIntervals to return 0.
    if (triggerHealInterval <= 0)
        return;
    timer += deltaTime;
    const int ticks = WholeIntervals(timer, triggerHealInterval);
    // Same catch-up as for damage: the tick count is fixed up front, the remainder stays in the
    // timer, and disposal ends the loop early.
    for (int tick = 0; tick < ticks && !IsDisposed(); ++tick) {
        DoHeal();
        timer -= triggerHealInterval;
    }
}

void HealOverTimeEffect::DoHeal() {
    const Ref<BaseCharacterController> carrier = characterController;
    if (!carrier || !carrier->StatsController())
        return;
    // Worked out anew on each tick from the stored value, with no critical roll.
    const float amount = CombatUtilityEffectHelper::CalculateFinalOutgoingHeal(value, userCharacterController, carrier);
    carrier->StatsController()->TakeHealing(amount, ActionClassEnum::HealOverTime, statusEffectUserUId);
}

// Takes no duration or expire condition and subscribes to nothing, so neither time nor an event
// ends it from here.
AdjustFinalStatEffect::AdjustFinalStatEffect(std::string finalStatusEffectID, const AdjustFinalStatParam& param,
                                             BaseCharacterController* character, ISkillUser* user,
                                             Callback<> onStartProcess)
    : finalStatEffectID(std::move(finalStatusEffectID)), bonusStatType(param.StatType), value(param.Value),
      eventStartProcess(std::move(onStartProcess)), characterController(character), finalStatEffectUser(user) {}

// Clears the ID as well, which BaseStatusEffect::Dispose does not. With value at 0 and the type
// emptied, anyone still holding the object finds no bonus in it.
void AdjustFinalStatEffect::Dispose() {
    finalStatEffectID.clear();
    bonusStatType = {};
    value = 0;
    characterController = nullptr;
    finalStatEffectUser = nullptr;
}

} // namespace pellinor
