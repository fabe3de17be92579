/*
 * Turns the settings of combat utility status effects into typed data, and keeps the sums that one
 * character's active effects add up to. Effects with a text argument parse it once, in the
 * constructor, and a handler that needs the parsed key refuses an effect whose key stayed empty.
 * Adding puts the effect in the handler's container first and then books its share in the total or
 * lookup, where the kind has one; removing goes through the same two steps. Removal reads the
 * value and key from the effect again, so an effect has to leave its handler before its own
 * Dispose clears them. Cheat death, damage transfer and damage over time go further and act on a
 * stats controller themselves.
 */
#include "game/combat/characters/status/combat_utility_effects.h"

#include "game/combat/characters/base_character_controller.h"
#include "game/combat/characters/stats/character_stats_controller.h"
#include "game/combat/characters/stats/damage_log_message_model.h"
#include "game/combat/characters/stats/game_formula.h"
#include "game/combat/characters/status/character_status_effect_handler.h"
#include "game/combat/skills/skill_action_value.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/config_data.h"
#include "game/data/records/skill_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"

#include <algorithm>
#include <cmath>
#include <ranges>

namespace pellinor {

namespace {

// Turns percent into a fraction, so a value of 25 is booked as 0.25. Adding and removing must use
// the same factor, or a share would not cancel out.
constexpr float PERCENT = 0.01f;

// Compares the text with the name of each listed kind and takes the exact match. None is in the
// list on purpose: the caller can then tell the word for None from text that matches nothing, and
// logs a different error for each. A new kind of skill has to be added to this list before it can
// be parsed.
std::optional<MultiplierSkillTypeEnum> ParseMultiplierSkillType(std::string_view text) {
    for (MultiplierSkillTypeEnum type : {MultiplierSkillTypeEnum::None, MultiplierSkillTypeEnum::BasicAttack,
                                         MultiplierSkillTypeEnum::CombatSkill, MultiplierSkillTypeEnum::FlashSkill,
                                         MultiplierSkillTypeEnum::CrossSkill, MultiplierSkillTypeEnum::PassiveSkill})
        if (MultiplierSkillTypeName(type) == text)
            return type;
    return std::nullopt;
}

/// Adds `delta` under `key`; the entry goes once no effect of that key is left.
template <class Key, class Effect>
void AddToLookup(Map<Key, float>& lookup, Key key, float delta) {
    // Relies on a key seen for the first time starting at zero.
    lookup[key] += delta;
}

// Takes `delta` off the total under `key` and reports false when there is no such total.
// `remaining` must already be without the removed effect, otherwise that effect would count as one
// still using the key and the entry would stay. With shares of 0.10 and 0.20 under one key,
// removing the first leaves 0.20, and removing the second erases the entry.
template <class Key, class Effect, class KeyOf>
bool RemoveFromLookup(Map<Key, float>& lookup, const std::vector<Shared<Effect>>& remaining, Key key, float delta,
                      KeyOf keyOf) {
    float* const total = lookup.TryGet(key);
    if (!total)
        return false;
    *total -= delta;
    // The entry's end is decided by looking for effects with the same key, not by comparing the
    // total with zero. Repeated float additions and subtractions can leave a tiny remainder, and
    // shares of +0.10 and -0.10 sum to zero while both are still active.
    const bool isAnyLeft =
        std::ranges::any_of(remaining, [&](const Shared<Effect>& other) { return keyOf(*other) == key; });
    if (!isAnyLeft)
        lookup.erase(key);
    return true;
}

} // namespace

// Copies the user's id at creation, so later healing and damage can still be credited through the
// id without asking the user for it. Without a user the id keeps its default value.
CombatUtilityEffect::CombatUtilityEffect(BaseCharacterController* character, CharacterStatusEffectHandler* handler,
                                         const CombatUtilityEffectParam& param)
    : BaseStatusEffect(character, handler, param), combatUtilityEffectType(param.CombatUtilityType),
      value(param.Value) {
    if (statusEffectUser)
        statusEffectUserUId = statusEffectUser->GetUId();
}

// Resets the own fields before the base class does its part. From here on Value() answers 0, so a
// handler that removed the effect only now would subtract nothing from its total.
void CombatUtilityEffect::Dispose() {
    combatUtilityEffectType = {};
    value = 0;
    statusEffectUserUId = {};
    BaseStatusEffect::Dispose();
}

// An empty text is logged and still returned, so the caller has to test for it before parsing.
std::string CombatUtilityEffect::ReadParam(const CombatUtilityEffectParam& param, std::string_view emptyMessage) const {
    std::string text = param.ActionParam.Text();
    if (text.empty())
        LogError(emptyMessage);
    return text;
}

// Leaves the action range empty when the argument is missing or unknown. The effect still gets
// built in that case; it is the handler's AddTypedEffect that turns it away, so it never reaches a
// total.
AdjustFinalGameFormulaResultValueWithActionRangeEffect::AdjustFinalGameFormulaResultValueWithActionRangeEffect(
    BaseCharacterController* character, CharacterStatusEffectHandler* handler, const CombatUtilityEffectParam& param)
    : CombatUtilityEffect(character, handler, param) {
    const std::string text = ReadParam(param, "actionRangeTypeString Can't be null or empty.");
    if (text.empty())
        return;
    actionRangeType = ActionRangeTypeEnum::FromString(text);
    if (!actionRangeType)
        LogError("AdjustFinalGameFormulaResultValueWithActionRangeEffect: actionRangeTypeString Can't be parsed to "
                 "ActionRangeTypeEnum.");
}

// Works like the action range variant, with an element as the key: a missing or unknown name is
// logged here and the effect is refused later by its handler.
AdjustFinalGameFormulaResultValueWithElementTypeEffect::AdjustFinalGameFormulaResultValueWithElementTypeEffect(
    BaseCharacterController* character, CharacterStatusEffectHandler* handler, const CombatUtilityEffectParam& param)
    : CombatUtilityEffect(character, handler, param) {
    const std::string text = ReadParam(param, "elementTypeString Can't be null or empty.");
    if (text.empty())
        return;
    elementType = ElementTypeEnum::FromString(text);
    if (!elementType)
        LogError("AdjustFinalGameFormulaResultValueWithElementTypeEffect: elementTypeString Can't be parsed to "
                 "ElementTypeEnum.");
}

// The two settings fail differently. An empty target id makes the handler refuse the effect, while
// a missing or None bonus stat is only logged here: the handler then keeps the effect in its
// container but books no bonus for it.
AdjustStatAgainstStatusEffectIdEffect::AdjustStatAgainstStatusEffectIdEffect(BaseCharacterController* character,
                                                                             CharacterStatusEffectHandler* handler,
                                                                             const CombatUtilityEffectParam& param)
    : CombatUtilityEffect(character, handler, param), bonusStatType(param.BonusStatType) {
    targetStatusEffectId =
        ReadParam(param, "AdjustStatAgainstStatusEffectIdEffect: TargetStatusEffectId Can't be null or empty.");
    if (!bonusStatType || bonusStatType == BonusStatTypeEnum::None)
        LogError("AdjustStatAgainstStatusEffectIdEffect: BonusStatType Can't be null or None.");
}

// Ends up with either a real kind of skill or no kind at all. As in the status effect id variant,
// a bad bonus stat is logged but does not keep the effect out of its handler.
AdjustStatWhenDamageWithMultiplierTypeEffect::AdjustStatWhenDamageWithMultiplierTypeEffect(
    BaseCharacterController* character, CharacterStatusEffectHandler* handler, const CombatUtilityEffectParam& param)
    : CombatUtilityEffect(character, handler, param), bonusStatType(param.BonusStatType) {
    const std::string text = ReadParam(param, "multiplierTypeString Can't be null or empty.");
    if (!text.empty()) {
        targetMultiplierType = ParseMultiplierSkillType(text);
        if (!targetMultiplierType)
            LogError("AdjustStatWhenDamageWithMultiplierTypeEffect: multiplierTypeString Can't be parsed to "
                     "MultiplierSkillTypeEnum.");
        else if (*targetMultiplierType == MultiplierSkillTypeEnum::None) {
            LogError("AdjustStatWhenDamageWithMultiplierTypeEffect: TargetMultiplierType Can't be None.");
            // None is a readable name but no usable key. Emptying the optional lets the handler
            // refuse it with the same test it uses for unreadable text.
            targetMultiplierType.reset();
        }
    }
    if (!bonusStatType || bonusStatType == BonusStatTypeEnum::None)
        LogError("AdjustStatWhenDamageWithMultiplierTypeEffect: BonusStatType Can't be null or None.");
}

// Runs in a fixed order: hand the guard on to the next cheat death, heal the holder, then let the
// base class finish the expiry. The base call comes last because the healing needs the value, the
// user id and the controller, which this effect must still have at that point.
void CheatDeathEffect::ExpireProcess() {
    // Spent, it no longer guards its holder: the newest one left does, already for a second blow in the same frame.
    if (statusEffectHandler)
        if (const auto handler = statusEffectHandler->ActiveCombatUtilityHandlers()
                                     .GetOr(CombatUtilityEffectTypeEnum::CheatDeath)
                                     .As<CheatDeathEffectHandler>())
            handler->OnEffectSpent(*this);
    // After Dispose the type is back to its default and this test keeps the healing from running.
    // The healing amount is the plain value, not a percentage.
    if (CombatUtilityEffectType() == CombatUtilityEffectTypeEnum::CheatDeath && characterController &&
        characterController->StatsController())
        characterController->StatsController()->TakeHealing(Value(), ActionClassEnum::CheatDeath,
                                                            StatusEffectUserUId());
    BaseStatusEffect::ExpireProcess();
}

// The damage goes to the character who applied the effect. Without one the percentage stays 0 and
// TransferDamage hands all damage back to the holder. A value of 30 becomes a share of 0.3.
DamageTransferEffect::DamageTransferEffect(BaseCharacterController* character, CharacterStatusEffectHandler* handler,
                                           const CombatUtilityEffectParam& param)
    : CombatUtilityEffect(character, handler, param), damageTransferTarget(userCharacterController) {
    if (!damageTransferTarget)
        LogError("DamageTransferEffect: target of damage transfer cannot be null");
    else
        damageTransferPercentage = Value() * TO_PERCENTAGE_MULTIPLIER;
}

void DamageTransferEffect::Dispose() {
    damageTransferPercentage = 0;
    damageTransferTarget = nullptr;
    CombatUtilityEffect::Dispose();
}

// Moves a share of the hit to the target and returns the rest. The hit stays whole when there is
// nothing to move, when either side is missing or dead, or when the target has no stats
// controller. With a share of 0.3 and 100 incoming damage, the target takes 30 and 70 is returned.
float DamageTransferEffect::TransferDamage(float incomingDamage, BaseCharacterController* attacker) const {
    const Ref<BaseCharacterController> target = damageTransferTarget;
    if (!characterController || !target || incomingDamage == MIN_DAMAGE || characterController->IsDead() ||
        target->IsDead() || !target->StatsController())
        return incomingDamage;
    const float amount = damageTransferPercentage * incomingDamage;
    // A share of 0 would otherwise cause a hit of 0 on the target. Without an attacker, the moved
    // damage carries an empty element and an empty id.
    if (amount != MIN_DAMAGE)
        target->StatsController()->TakeDamage(amount, ActionClassEnum::DamageTransfer,
                                              attacker ? attacker->GetElement(0) : ElementTypeEnum(),
                                              attacker ? attacker->GetUId() : Guid(), true);
    return incomingDamage - amount;
}

// Looks up the action once, at creation, and keeps its class and its values at the level given in
// the parameters. Each failed step logs and stops, leaving the later fields empty. The id stays
// set even when its data is not found, so only an empty id keeps the effect out of the handler.
DoExtraActionEffect::DoExtraActionEffect(BaseCharacterController* character, CharacterStatusEffectHandler* handler,
                                         const CombatUtilityEffectParam& param)
    : CombatUtilityEffect(character, handler, param) {
    actionIdToDo = ReadParam(param, "DoExtraActionEffect: ActionIdToDo Can't be null or empty.");
    if (actionIdToDo.empty())
        return;
    const Ref<GameDataManager> gameData = SharedContext::TryGet<GameDataManager>();
    if (!gameData) {
        LogError("DoExtraActionEffect: gameDataManager Can't be null.");
        return;
    }
    const Shared<SkillActionData> action = gameData->TryGetSkillActionDataById(actionIdToDo);
    if (!action) {
        LogError("DoExtraActionEffect: Fail to find data of action " + actionIdToDo);
        return;
    }
    actionClassToDo = action->ActionClass;
    const Shared<CharacterGlobalConfig> config = gameData->GetCharacterGlobalConfig();
    // Without a global config the level is resolved with no extra levels and an extra value of 0.
    skillActionValue = SkillActionValue::AtLevel(*action, param.SkillActionLevel,
                                                 config ? config->SkillLevelExtras : std::vector<int>(),
                                                 config ? config->SkillLevelExtraValue : 0);
    if (!skillActionValue)
        LogError("DoExtraActionEffect: Fail to get skill action value from action Id " + actionIdToDo);
}

// Clears the id, which is the handler's lookup key, so RemoveEffect has to come before this call.
void DoExtraActionEffect::Dispose() {
    actionIdToDo.clear();
    actionClassToDo = {};
    skillActionValue = nullptr;
    CombatUtilityEffect::Dispose();
}

// Keeps a reference to the holder's stats controller for the ticks. A missing holder leaves it
// empty, and DoDamage then does nothing. The interval comes straight from the parameters;
// UpdateLogic copes with a zero.
NonLethalDamageOverTimeEffect::NonLethalDamageOverTimeEffect(BaseCharacterController* character,
                                                             CharacterStatusEffectHandler* handler,
                                                             const CombatUtilityEffectParam& param)
    : CombatUtilityEffect(character, handler, param), triggerDamageInterval(param.Interval),
      damageStatType(param.BonusStatType) {
    if (!damageStatType)
        LogError("NonLethalDamageOverTimeEffect: damageStatType can't be null.");
    if (character)
        characterStatsController = character->StatsController();
    statusEffectUserUId = StatusEffectUserUId();
}

// Collects elapsed time and deals one hit for each full interval, so a long frame catches up on
// several. With an interval of 1 and a timer at 2.5, it hits twice and keeps 0.5 for the next
// frame. The base update comes after the hits, so damage due in this frame lands before anything
// the base class does with the same time.
void NonLethalDamageOverTimeEffect::UpdateLogic(float deltaTime) {
    timer += deltaTime;
    const float quotient = std::floor(timer / triggerDamageInterval);
    // Dividing by an interval of zero gives infinity or NaN, which must not be cast to int. Both
    // count as no tick, as does a negative quotient.
    const int ticks = std::isfinite(quotient) && quotient > 0 ? static_cast<int>(quotient) : 0;
    // A hit can lead to this effect being disposed, so the state is tested again before each tick.
    for (int tick = 0; tick < ticks && !IsDisposed(); ++tick) {
        DoDamage();
        timer -= triggerDamageInterval;
    }
    BaseStatusEffect::UpdateLogic(deltaTime);
}

// Works out one tick from the holder's own stats, limits it through the non-lethal formula, logs
// it and applies it. A holder at 1 health or less is skipped, as is a dead or missing one. The
// checks belong here and not in UpdateLogic because an earlier tick in the same frame may have
// changed the answer.
void NonLethalDamageOverTimeEffect::DoDamage() {
    const Ref<CharacterStatsController> stats = characterStatsController;
    if (!characterController || characterController->IsDead() || !stats || stats->Health() <= MIN_HEALTH_AFTER_DAMAGE)
        return;
    const float damage =
        GetScaledActionValueFromStat([&](CharacterStatTypeEnum type) { return stats->TryGetStat(type); },
                                     stats->CharacterID(), damageStatType, Value());
    // `damage` is the full tick and `amount` what may really land. If 50 were computed and 30
    // allowed, the log would show 50 as base damage, 20 as held back and 30 as outgoing.
    const float amount = GameFormula::CalculateNonLethalDamage(*stats->StatsModel(), MIN_DAMAGE_VALUE, damage);
    DamageLogMessageModel record;
    record.SetBasicInfo(statusEffectUser.Get(), characterController.Get(), nullptr, true, false, false, false, true);
    record.SetBaseDamage(damage);
    record.SetStatusEffectId(StatusEffectID());
    record.SetInterval(triggerDamageInterval);
    record.SetCritDMGMultiplier(1);
    record.SetReduceFromNonLethalDamageAmount(damage - amount);
    record.SetOutgoingDamage(amount);
    // Written before the damage is applied, from values read while the effect is surely still
    // intact; a Dispose set off by the hit would clear the interval and the ids.
    Logger().Info("{}", record.ToDamageOverTimeLogMessage());
    stats->TakeDamage(amount, ActionClassEnum::NonLethalDamageOverTime, ElementTypeEnum::NONE, statusEffectUserUId,
                      true);
}

void NonLethalDamageOverTimeEffect::Dispose() {
    triggerDamageInterval = 0;
    timer = 0;
    statusEffectUserUId = {};
    characterStatsController = nullptr;
    CombatUtilityEffect::Dispose();
}

// Does not log a name it cannot parse; the type then stays empty and the handler reports it when
// it refuses the effect.
UntargetableWithSkillTypeEffect::UntargetableWithSkillTypeEffect(BaseCharacterController* character,
                                                                 CharacterStatusEffectHandler* handler,
                                                                 const CombatUtilityEffectParam& param)
    : CombatUtilityEffect(character, handler, param) {
    const std::string text = ReadParam(param, "skillTypeString Can't be null or empty.");
    if (!text.empty())
        targetSkillType = CharacterSkillTypeEnum::FromString(text);
}

// Puts the class name in front, so messages from the shared template code can be traced to a
// handler.
void CombatUtilityEffectHandler::LogError(std::string_view message) const {
    DebugLogHelper::LogError(fmt::format("{}| {}", ClassName(), message));
}

// Picks the handler class for a kind of effect. The class must be the one whose effect type
// matches the effects built for that kind, because AddEffect refuses a mismatch. A new kind needs
// a case here, or callers get null.
Shared<CombatUtilityEffectHandler> CombatUtilityEffectHandler::Create(CombatUtilityEffectTypeEnum type) {
    using T = CombatUtilityEffectTypeEnum;
    switch (type) {
    case T::CheatDeath: return MakeShared<CheatDeathEffectHandler>();
    case T::AdjustStatWhenDamageAgainstStatusEffectId:
        return MakeShared<AdjustStatAgainstStatusEffectIdEffectHandler>();
    case T::AdjustStatWhenDamageWithMultiplierType:
        return MakeShared<AdjustStatWhenDamageWithMultiplierTypeEffectHandler>();
    // These kinds differ only in which result they change, so one class serves them all. The call
    // makes a new instance each time, which keeps the total for damage dealt, say, apart from the
    // one for healing taken.
    case T::AdjustFinalDamageDealt:
    case T::AdjustFinalDamageTaken:
    case T::AdjustFinalHealDealt:
    case T::AdjustFinalHealTaken:
    case T::AdjustFinalShieldDealt:
    case T::AdjustFinalShieldTaken:
    case T::AdjustFinalDebuffDurationDealt:
    case T::AdjustFinalDebuffDurationTaken: return MakeShared<AdjustFinalGameFormulaResultValueEffectHandler>();
    case T::AdjustFinalDamageDealtWithActionRange:
    case T::AdjustFinalDamageTakenWithActionRange:
        return MakeShared<AdjustFinalGameFormulaResultValueWithActionRangeEffectHandler>();
    case T::AdjustFinalDamageTakenWithElementType:
        return MakeShared<AdjustFinalGameFormulaResultValueWithElementTypeEffectHandler>();
    case T::DoActionAfterDealDirectDamage:
    case T::DoActionAfterTakeDirectDamageIncludeMiss: return MakeShared<DoExtraActionEffectHandler>();
    case T::NonLethalDamageOverTime: return MakeShared<NonLethalDamageOverTimeEffectHandler>();
    case T::DamageTransfer: return MakeShared<DamageTransferEffectHandler>();
    case T::UntargetableWithSkillType: return MakeShared<UntargetableWithSkillTypeEffectHandler>();
    case T::HealCap: return MakeShared<HealCapEffectHandler>();
    default: return nullptr;
    }
}

// The total moves only after the container has accepted the effect, which keeps the two in step.
// Effects worth 10 and -4 give a total of 6, still in percent.
bool AdjustFinalGameFormulaResultValueEffectHandler::AddTypedEffect(
    const Shared<AdjustFinalGameFormulaResultValueEffect>& effect) {
    if (!TypedCombatUtilityEffectHandler::AddTypedEffect(effect))
        return false;
    totalValue += effect->Value();
    return true;
}

// An effect that is not in the container fails here and leaves the total alone, so removing it
// twice does not subtract twice.
bool AdjustFinalGameFormulaResultValueEffectHandler::RemoveTypedEffect(
    const Shared<AdjustFinalGameFormulaResultValueEffect>& effect) {
    if (!TypedCombatUtilityEffectHandler::RemoveTypedEffect(effect))
        return false;
    totalValue -= effect->Value();
    return true;
}

// The key is tested before the effect goes into the container. A refused effect is therefore in
// neither place, and a later attempt to remove it fails without touching the sums.
bool AdjustFinalGameFormulaResultValueWithActionRangeEffectHandler::AddTypedEffect(
    const Shared<AdjustFinalGameFormulaResultValueWithActionRangeEffect>& effect) {
    if (!effect->ActionRangeType()) {
        LogError(fmt::format("{}: effect {} names no action range", "AddEffect", effect->StatusEffectID()));
        return false;
    }
    if (!TypedCombatUtilityEffectHandler::AddTypedEffect(effect))
        return false;
    AddToLookup<ActionRangeTypeEnum, void>(lookup, effect->ActionRangeType(), effect->Value() * PERCENT);
    return true;
}

// The base removal has to come first, since RemoveFromLookup searches the container for other
// effects with this action range. A missing total is logged and answered with false, though the
// effect has left the container by then.
bool AdjustFinalGameFormulaResultValueWithActionRangeEffectHandler::RemoveTypedEffect(
    const Shared<AdjustFinalGameFormulaResultValueWithActionRangeEffect>& effect) {
    if (!TypedCombatUtilityEffectHandler::RemoveTypedEffect(effect))
        return false;
    if (RemoveFromLookup(lookup, EffectContainer(), effect->ActionRangeType(), effect->Value() * PERCENT,
                         [](const auto& other) { return other.ActionRangeType(); }))
        return true;
    LogError(fmt::format("{}: Fail to find multiplier with action range type {} from effect {}", "RemoveEffect",
                         effect->ActionRangeType(), effect->StatusEffectID()));
    return false;
}

// Same order as for action ranges: test the element, store the effect, then add its share to that
// element's total.
bool AdjustFinalGameFormulaResultValueWithElementTypeEffectHandler::AddTypedEffect(
    const Shared<AdjustFinalGameFormulaResultValueWithElementTypeEffect>& effect) {
    if (!effect->ElementType()) {
        LogError(fmt::format("{}: effect {} names no element", "AddEffect", effect->StatusEffectID()));
        return false;
    }
    if (!TypedCombatUtilityEffectHandler::AddTypedEffect(effect))
        return false;
    AddToLookup<ElementTypeEnum, void>(lookup, effect->ElementType(), effect->Value() * PERCENT);
    return true;
}

// Takes the effect out of the container before its share, so that the search for others of the
// same element does not find the effect itself.
bool AdjustFinalGameFormulaResultValueWithElementTypeEffectHandler::RemoveTypedEffect(
    const Shared<AdjustFinalGameFormulaResultValueWithElementTypeEffect>& effect) {
    if (!TypedCombatUtilityEffectHandler::RemoveTypedEffect(effect))
        return false;
    if (RemoveFromLookup(lookup, EffectContainer(), effect->ElementType(), effect->Value() * PERCENT,
                         [](const auto& other) { return other.ElementType(); }))
        return true;
    LogError(fmt::format("{}: Fail to find multiplier with element type {} from effect {}", "RemoveEffect",
                         effect->ElementType(), effect->StatusEffectID()));
    return false;
}

// Groups bonuses by the id of the status effect they are aimed at, and by stat within each group.
// Values go in as they are, without the percent factor used for the multiplier lookups.
bool AdjustStatAgainstStatusEffectIdEffectHandler::AddTypedEffect(
    const Shared<AdjustStatAgainstStatusEffectIdEffect>& effect) {
    if (effect->TargetStatusEffectId().empty()) {
        LogError(fmt::format("{}: effect {} names no status effect", "AddEffect", effect->StatusEffectID()));
        return false;
    }
    if (!TypedCombatUtilityEffectHandler::AddTypedEffect(effect))
        return false;
    if (effect->BonusStatType() && effect->BonusStatType() != BonusStatTypeEnum::None)
        lookup[effect->TargetStatusEffectId()].AddBonusStat(effect->BonusStatType(), effect->Value());
    return true;
}

// Undoes the add by booking the same bonus with its sign turned: a bonus of 15 is taken back as
// -15. Bonuses from other effects with the same target stay in the group.
bool AdjustStatAgainstStatusEffectIdEffectHandler::RemoveTypedEffect(
    const Shared<AdjustStatAgainstStatusEffectIdEffect>& effect) {
    if (!TypedCombatUtilityEffectHandler::RemoveTypedEffect(effect))
        return false;
    BonusStatInfo* const bonuses = lookup.TryGet(effect->TargetStatusEffectId());
    if (!bonuses) {
        LogError("RemoveEffect: Fail to find bonus stat with status effect Id " + effect->TargetStatusEffectId() +
                 " from effect " + effect->StatusEffectID());
        return false;
    }
    if (effect->BonusStatType() && effect->BonusStatType() != BonusStatTypeEnum::None)
        bonuses->AddBonusStat(effect->BonusStatType(), -effect->Value());
    // The group goes once it holds no bonus, so the lookup does not keep ids that nothing aims at
    // any more.
    if (bonuses->BonusStatDict().empty())
        lookup.erase(effect->TargetStatusEffectId());
    return true;
}

// Like the status effect id variant, but grouped by kind of skill. The dereference further down
// relies on the test made first.
bool AdjustStatWhenDamageWithMultiplierTypeEffectHandler::AddTypedEffect(
    const Shared<AdjustStatWhenDamageWithMultiplierTypeEffect>& effect) {
    if (!effect->TargetMultiplierType()) {
        LogError(fmt::format("{}: effect {} names no kind of skill", "AddEffect", effect->StatusEffectID()));
        return false;
    }
    if (!TypedCombatUtilityEffectHandler::AddTypedEffect(effect))
        return false;
    if (effect->BonusStatType() && effect->BonusStatType() != BonusStatTypeEnum::None)
        lookup[*effect->TargetMultiplierType()].AddBonusStat(effect->BonusStatType(), effect->Value());
    return true;
}

bool AdjustStatWhenDamageWithMultiplierTypeEffectHandler::RemoveTypedEffect(
    const Shared<AdjustStatWhenDamageWithMultiplierTypeEffect>& effect) {
    if (!TypedCombatUtilityEffectHandler::RemoveTypedEffect(effect))
        return false;
    // Effects without a kind were refused on adding, so the fallback is not expected to be needed;
    // it gives the lookup and the log a value without dereferencing an empty optional.
    const MultiplierSkillTypeEnum type = effect->TargetMultiplierType().value_or(MultiplierSkillTypeEnum::None);
    BonusStatInfo* const bonuses = lookup.TryGet(type);
    if (!bonuses) {
        LogError(fmt::format("{}: Fail to find bonus stat with skill type {} from effect {}", "RemoveEffect",
                             MultiplierSkillTypeName(type), effect->StatusEffectID()));
        return false;
    }
    if (effect->BonusStatType() && effect->BonusStatType() != BonusStatTypeEnum::None)
        bonuses->AddBonusStat(effect->BonusStatType(), -effect->Value());
    if (bonuses->BonusStatDict().empty())
        lookup.erase(type);
    return true;
}

// Accepts an effect only when it expires on the holder's coming death. The healing is tied to
// expiry, so any other condition would set it off at the wrong moment.
bool CheatDeathEffectHandler::AddTypedEffect(const Shared<CheatDeathEffect>& effect) {
    if (effect->ExpireCondition() != StatusEffectExpireConditionEnum::AboutToDead) {
        LogError(fmt::format("{}: {} expire condition should be {}, not {}", "AddEffect", "CheatDeathEffect",
                             StatusEffectExpireConditionEnum(StatusEffectExpireConditionEnum::AboutToDead),
                             effect->ExpireCondition()));
        return false;
    }
    if (!TypedCombatUtilityEffectHandler::AddTypedEffect(effect))
        return false;
    // The former guard is blocked before the new one is opened, so one blow does not use up both.
    // After adding A and then B, A is blocked and B is the guard; when B is spent, A is opened
    // again.
    if (currentActiveCheatDeathEffect)
        currentActiveCheatDeathEffect->SetIsAboutToDeathBlocked(true);
    currentActiveCheatDeathEffect = effect;
    effect->SetIsAboutToDeathBlocked(false);
    return true;
}

// Passes the guard on without waiting for the spent effect to be removed. When the spent effect is
// not the current guard, nothing changes.
void CheatDeathEffectHandler::OnEffectSpent(const CheatDeathEffect& effect) {
    if (currentActiveCheatDeathEffect.Get() != &effect)
        return;
    currentActiveCheatDeathEffect = nullptr;
    // New effects are appended, so walking backwards meets the newest first. Effects already being
    // removed may still be in the container and are passed over. If none is left, the holder has
    // no guard.
    for (const Shared<CheatDeathEffect>& other : std::views::reverse(EffectContainer())) {
        if (!other->IsRemoving()) {
            currentActiveCheatDeathEffect = other;
            other->SetIsAboutToDeathBlocked(false);
            return;
        }
    }
}

// Covers a guard that leaves without having been spent. After OnEffectSpent the current guard is
// already another effect, so removing the spent one changes nothing here. The base removal comes
// first so that the last element cannot be the effect that is leaving.
bool CheatDeathEffectHandler::RemoveTypedEffect(const Shared<CheatDeathEffect>& effect) {
    if (!TypedCombatUtilityEffectHandler::RemoveTypedEffect(effect))
        return false;
    if (currentActiveCheatDeathEffect == effect) {
        currentActiveCheatDeathEffect = EffectContainer().empty() ? nullptr : EffectContainer().back();
        if (currentActiveCheatDeathEffect)
            currentActiveCheatDeathEffect->SetIsAboutToDeathBlocked(false);
    }
    return true;
}

// Sorts a copy, because the container has to stay in the order of adding and may change while a
// target takes damage. Equal shares keep the order in which they were added. With 100 damage and
// shares of 0.5 and 0.2, the first target takes 50, the second 20 percent of the remaining 50,
// which is 10, and 40 is returned. In the other order the targets would take 20 and 40.
float DamageTransferEffectHandler::TransferDamage(float incomingDamage, BaseCharacterController* attacker) const {
    std::vector<Shared<DamageTransferEffect>> ordered = EffectContainer();
    std::ranges::stable_sort(ordered, std::greater<>(),
                             [](const auto& effect) { return effect->DamageTransferPercentage(); });
    float outgoing = incomingDamage;
    for (const Shared<DamageTransferEffect>& effect : ordered)
        outgoing = effect->TransferDamage(outgoing, attacker);
    return outgoing;
}

// Tests the predicate on the effects, since the lookup holds just ids and values, then copies the
// entries whose ids were chosen. The result is the caller's own map, though its values are shared
// with the handler.
Map<std::string, Shared<SkillActionValue>>
DoExtraActionEffectHandler::GetActionIdToActionValueLookup(const Predicate& predicate) const {
    if (!predicate)
        return actionIdToActionValueLookup;
    Set<std::string> chosen;
    for (const Shared<DoExtraActionEffect>& effect : EffectContainer())
        if (predicate(*effect))
            chosen.insert(effect->ActionIdToDo());
    Map<std::string, Shared<SkillActionValue>> result;
    for (const auto& [id, value] : actionIdToActionValueLookup)
        if (chosen.contains(id))
            result[id] = value;
    return result;
}

// Allows one effect per action id, as the id is the only key. A second one is refused even if it
// has another level, and the first keeps its entry. Because the refused effect never enters the
// container, its later removal cannot erase the entry of the first.
bool DoExtraActionEffectHandler::AddTypedEffect(const Shared<DoExtraActionEffect>& effect) {
    if (effect->ActionIdToDo().empty()) {
        LogError(fmt::format("{}: effect {} names no action", "AddEffect", effect->StatusEffectID()));
        return false;
    }
    if (actionIdToActionValueLookup.contains(effect->ActionIdToDo())) {
        LogError("AddEffect: Fail to add action to lookup since action Id " + effect->ActionIdToDo() + " from effect " +
                 effect->StatusEffectID() +
                 " is already exist. You may need to use different Id or improve this system to support action level "
                 "instead.");
        return false;
    }
    TypedCombatUtilityEffectHandler::AddTypedEffect(effect);
    actionIdToActionValueLookup[effect->ActionIdToDo()] = effect->GetSkillActionValue();
    return true;
}

// The container is checked first, so only the effect that made the entry can take it away.
bool DoExtraActionEffectHandler::RemoveTypedEffect(const Shared<DoExtraActionEffect>& effect) {
    if (!TypedCombatUtilityEffectHandler::RemoveTypedEffect(effect))
        return false;
    if (!actionIdToActionValueLookup.erase(effect->ActionIdToDo())) {
        LogError("RemoveEffect: Fail to remove action with Id " + effect->ActionIdToDo() + " from effect " +
                 effect->StatusEffectID());
        return false;
    }
    return true;
}

// Caps are kept one per effect and not summed, since two caps do not add up to a higher one. A
// value of 80 is stored as 0.8.
bool HealCapEffectHandler::AddTypedEffect(const Shared<HealCapEffect>& effect) {
    if (!TypedCombatUtilityEffectHandler::AddTypedEffect(effect))
        return false;
    lookup[effect] = effect->Value() * PERCENT;
    return true;
}

bool HealCapEffectHandler::RemoveTypedEffect(const Shared<HealCapEffect>& effect) {
    if (!TypedCombatUtilityEffectHandler::RemoveTypedEffect(effect))
        return false;
    lookup.erase(effect);
    return true;
}

// An empty skill type can always target, because no effect can be registered against it.
bool UntargetableWithSkillTypeEffectHandler::IsTargetable(CharacterSkillTypeEnum skillType) const {
    if (!skillType)
        return true;
    const int* const count = untargetableCountLookup.TryGet(skillType);
    return !count || *count < 1;
}

bool UntargetableWithSkillTypeEffectHandler::AddTypedEffect(const Shared<UntargetableWithSkillTypeEffect>& effect) {
    if (!effect->TargetSkillType()) {
        LogError(fmt::format("{}: effect {} names no skill type", "AddEffect", effect->StatusEffectID()));
        return false;
    }
    if (!TypedCombatUtilityEffectHandler::AddTypedEffect(effect))
        return false;
    // Counts effects instead of keeping a flag, so that overlapping effects on one skill type do
    // not cancel each other early.
    ++untargetableCountLookup[effect->TargetSkillType()];
    return true;
}

// With two effects on one type the count goes from 2 to 1 and the type stays blocked; the second
// removal brings it to 0 and erases the entry.
bool UntargetableWithSkillTypeEffectHandler::RemoveTypedEffect(const Shared<UntargetableWithSkillTypeEffect>& effect) {
    if (!TypedCombatUtilityEffectHandler::RemoveTypedEffect(effect))
        return false;
    int* const count = untargetableCountLookup.TryGet(effect->TargetSkillType());
    if (!count) {
        LogError(fmt::format("{}: Fail to find untargetable count for skill type {} from effect {}", "RemoveEffect",
                             effect->TargetSkillType(), effect->StatusEffectID()));
        return false;
    }
    if (--*count < 1)
        untargetableCountLookup.erase(effect->TargetSkillType());
    return true;
}

} // namespace pellinor
