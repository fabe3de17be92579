/*
 * Adds, ticks and removes the status effects of one character. An add looks up the effect's data,
 * builds the effect from the param's type, lists it by id and then registers it with the side list
 * of its kind: crowd control, combat utility or barrier. Removals of whatever sort end in
 * TryRemoveStatusEffect, which undoes those registrations, raises the events and disposes the
 * effect. While UpdateActiveEffect walks the effects, isActiveStatusEffectUpdating turns adds and
 * removals into queued actions; UpdateLogic runs that queue after the walk and then removes the
 * effects marked as expired.
 */
#include "game/combat/characters/status/character_status_effect_handler.h"

#include "engine/core/random.h"
#include "game/combat/battle/gameplay_configs.h"
#include "game/combat/characters/base_character_controller.h"
#include "game/combat/characters/status/combat_utility_effects.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/status_effect_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"

#include <algorithm>
#include <limits>

namespace pellinor {

namespace {

int StackLimitOf(const StatusEffectData& data) {
    return data.StackLimit();
}

} // namespace

void CharacterStatusEffectHandler::LogError(std::string_view message) const {
    DebugLogHelper::LogError(fmt::format("CharacterStatusEffectHandler| {}", message));
}

void CharacterStatusEffectHandler::Init(BaseCharacterController* character) {
    characterController = character;
    gameDataManager = SharedContext::TryGet<GameDataManager>();
    activeStatusEffectContainer.clear();
    activeCrowdControl.clear();
    activeCombatUtilityHandlers.clear();
    activeElementalBarrier.clear();
    expiredStatusEffectList.clear();
    postUpdateActiveEffectActions.clear();
    isActiveStatusEffectUpdating = false;
}

void CharacterStatusEffectHandler::Dispose() {
    // Comes first because the removals need the lists and utility handlers that are cleared below,
    // and listeners of the removal events may still ask for the character.
    RemoveAllActiveStatusEffect();
    characterController = nullptr;
    gameDataManager = nullptr;
    activeStatusEffectContainer.clear();
    activeCrowdControl.clear();
    for (auto& [type, handler] : activeCombatUtilityHandlers)
        handler->Dispose();
    activeCombatUtilityHandlers.clear();
    activeElementalBarrier.clear();
    expiredStatusEffectList.clear();
    postUpdateActiveEffectActions.clear();
    isActiveStatusEffectUpdating = false;
}

// Sorts out misses, finds the data and adds one effect, or Stack of them for a stackable id. True
// during a tick means only that the add was queued, not that it worked.
bool CharacterStatusEffectHandler::TryAddStatusEffect(Shared<BaseStatusEffectParam> statusEffectParam, bool isHit,
                                                      bool isImmune) {
    if (!statusEffectParam)
        return false;
    // A miss is announced through the same event as a success, with a null effect, an empty effect
    // path and 0 stacks, so listeners must check the flags before they touch the effect.
    if (!isHit) {
        EventStatusEffectAdded(StatusEffectReceiveInfo{
            statusEffectParam->StatusEffectID, std::string(), nullptr,
            characterController ? characterController->GetTransform() : nullptr, 0, false, isImmune});
        return false;
    }
    const Shared<StatusEffectData> data =
        gameDataManager ? gameDataManager->TryGetStatusEffectData(statusEffectParam->StatusEffectID) : nullptr;
    if (!data) {
        LogError("Cannot find status effect data " + statusEffectParam->StatusEffectID);
        return false;
    }
    if (!data->IsStackable)
        return TryAddStatusEffect(statusEffectParam, data, false);
    // Each stack goes through the full add, so the limit holds at every step: with Stack 3, a
    // limit of 2 and none active, the third add pushes one of the first two out and 2 remain. A
    // failure stops the loop but keeps the stacks added before it. Stack 0 adds nothing and still
    // returns true.
    for (int stack = 0; stack < statusEffectParam->Stack; ++stack)
        if (!TryAddStatusEffect(statusEffectParam, data, false))
            return false;
    return true;
}

// Bypasses the hit test and the data lookup by making up the data itself, so the id need not be in
// the game data at this step. The param must not be null, and failed adds are not reported to the
// caller.
void CharacterStatusEffectHandler::DebugAddStatusEffect(Shared<BaseStatusEffectParam> statusEffectParam,
                                                        bool isStackable, bool isIndividualDuration) {
    const Shared<StatusEffectData> data = MakeShared<StatusEffectData>();
    data->ID = statusEffectParam->StatusEffectID;
    data->IsStackable = isStackable;
    data->IsIndividualDuration = isIndividualDuration;
    const int times = isStackable ? statusEffectParam->Stack : 1;
    for (int stack = 0; stack < times; ++stack)
        static_cast<void>(TryAddStatusEffect(statusEffectParam, data, false));
}

bool CharacterStatusEffectHandler::TryAddStatusEffect(Shared<BaseStatusEffectParam> param,
                                                      Shared<StatusEffectData> data,
                                                      bool isPostUpdateActiveEffectAction) {
    const std::string id = param->StatusEffectID;
    if (isActiveStatusEffectUpdating) {
        if (isPostUpdateActiveEffectAction) {
            DebugLogHelper::LogException(std::runtime_error(
                "CharacterStatusEffectHandler| TryAddStatusEffect: There is an attempt to add status effect " + id +
                " while UpdateActiveEffect is executing."));
            return false;
        }
        postUpdateActiveEffectActions.push_back(
            Bind(this, [this, param, data] { static_cast<void>(TryAddStatusEffect(param, data, true)); }));
        return true;
    }

    // Points into the container, so it is good only until the removal further down, which may
    // erase this id's list.
    const StatusEffectList* const existing = activeStatusEffectContainer.TryGet(id);
    const bool hasStacks = existing && !existing->empty();
    float longest = 0;
    if (hasStacks)
        for (const Shared<BaseStatusEffect>& stack : *existing)
            longest = std::max(longest, stack->RemainingDuration());
    // The longer of the best time left and the new time, so an add never shortens: 5 left and 3
    // new give 5, 5 left and 8 new give 8.
    const float duration = longest > param->Duration ? longest : param->Duration;

    const bool isBarrierOrCrowdControl = dynamic_cast<const ElementalBarrierEffectParam*>(param.Get()) ||
                                         dynamic_cast<const CrowdControlEffectParam*>(param.Get());
    // A second add of an id that does not stack only refreshes the one there, without a new
    // effect, StartProcess or an added event. Barriers and crowd controls go on, because their own
    // rules of one at a time decide below which effect stays.
    if (hasStacks && !data->IsStackable && !isBarrierOrCrowdControl) {
        existing->front()->SetDuration(duration);
        EventStatusEffectChanged();
        return true;
    }

    const Shared<BaseStatusEffect> effect = GetStatusEffect(param);
    if (!effect) {
        // Nothing is registered for an effect that could not be made, so no query counts it.
        LogError("Cannot create effect " + id);
        return false;
    }
    // Runs before the stack limit is applied, so under shared time the stacks tie and the limit
    // then removes the latest added of the old ones. With 3 and 5 left and a new 4, all three end
    // at 5.
    if (hasStacks && !param->IsIndividualDuration) {
        // All stacks of the id share one time: the longest of what they had and what the new one brings.
        for (const Shared<BaseStatusEffect>& stack : StatusEffectList(*existing))
            stack->SetDuration(duration);
        effect->SetDuration(duration);
    }
    // The limit is applied before the new effect is listed, so one removal is enough to make room:
    // with a limit of 3 and stacks that have 4, 2 and 2 left, the third one goes.
    if (hasStacks && data->IsStackable && Count(*existing) >= StackLimitOf(*data)) {
        // The least time left goes, the latest added among equals.
        Shared<BaseStatusEffect> leaving;
        for (const Shared<BaseStatusEffect>& stack : *existing)
            if (!leaving || stack->RemainingDuration() <= leaving->RemainingDuration())
                leaving = stack;
        if (!TryRemoveStatusEffect(leaving, false)) {
            LogError("Cannot remove status effect " + id + " to add new one");
            // The new effect was never listed, so no removal will reach it and it has to be
            // disposed here.
            effect->Dispose();
            return false;
        }
    }
    // The removal above may have taken the id's list out: find or register it again.
    activeStatusEffectContainer[id].push_back(effect);
    // Comes after the listing, so that the callback finds the effect in the container, and before
    // the registration by kind below.
    effect->StartProcess();

    if (const auto* crowdControlParam = dynamic_cast<const CrowdControlEffectParam*>(param.Get())) {
        AddCrowdControlEffect(*crowdControlParam, effect.As<CrowdControlEffect>());
        // Thrown out again by a crowd control that outranks it, it only lengthened that one: announced as a refresh,
        // so that no one shows an effect that is already gone.
        if (effect->IsDisposed()) {
            EventStatusEffectChanged();
            return true;
        }
    } else if (const Shared<CombatUtilityEffect> utility = effect.As<CombatUtilityEffect>())
        AddCombatUtilityEffect(utility);
    else if (const Shared<ElementalBarrierEffect> barrier = effect.As<ElementalBarrierEffect>())
        RegisterElementalBarrier(barrier);

    EventStatusEffectAdded(StatusEffectReceiveInfo{id, data->AfflictedVFXPath, effect,
                                                   characterController ? characterController->GetTransform() : nullptr,
                                                   GetActiveStatusEffectStack(id), true, false});
    EventStatusEffectChanged();
    return true;
}

// Keeps a single barrier on the character whatever its element, and announces the new one once the
// others are gone.
void CharacterStatusEffectHandler::RegisterElementalBarrier(const Shared<ElementalBarrierEffect>& barrier) {
    // Collected first because TryRemoveStatusEffect edits activeElementalBarrier and would break
    // the walk over it.
    std::vector<Shared<ElementalBarrierEffect>> previous;
    for (const auto& [element, barriers] : activeElementalBarrier)
        for (const Shared<ElementalBarrierEffect>& other : barriers)
            if (other != barrier)
                previous.push_back(other);
    for (const Shared<ElementalBarrierEffect>& other : previous)
        TryRemoveStatusEffect(other, false);
    activeElementalBarrier[barrier->ElementType()] = {barrier};
    EventElementBarrierAdded(barrier);
}

// Chooses the class by the param's dynamic type, and the first match wins. A param class derived
// from another one in this chain must be tested before its base, or the base's effect is made. An
// unknown type gives null, which the caller logs and refuses.
Shared<BaseStatusEffect> CharacterStatusEffectHandler::GetStatusEffect(const Shared<BaseStatusEffectParam>& param) {
    BaseCharacterController* const owner = characterController;
    const BaseStatusEffectParam* const raw = param.Get();
    if (const auto* stat = dynamic_cast<const StatEffectParam*>(raw))
        return MakeShared<StatEffect>(owner, this, *stat);
    if (const auto* finalStat = dynamic_cast<const FinalStatEffectParam*>(raw))
        return MakeShared<FinalStatEffect>(owner, this, *finalStat);
    if (const auto* crowdControl = dynamic_cast<const CrowdControlEffectParam*>(raw))
        return MakeShared<CrowdControlEffect>(owner, this, *crowdControl);
    if (const auto* damage = dynamic_cast<const DamageOverTimeEffectParam*>(raw))
        return MakeShared<DamageOverTimeEffect>(owner, this, *damage);
    if (const auto* barrier = dynamic_cast<const ElementalBarrierEffectParam*>(raw))
        return MakeShared<ElementalBarrierEffect>(owner, this, *barrier);
    if (const auto* utility = dynamic_cast<const CombatUtilityEffectParam*>(raw))
        return GetCombatUtilityEffect(*utility);
    if (const auto* token = dynamic_cast<const TokenEffectParam*>(raw))
        return MakeShared<TokenEffect>(owner, this, *token);
    if (const auto* heal = dynamic_cast<const HealOverTimeEffectParam*>(raw))
        return MakeShared<HealOverTimeEffect>(owner, this, *heal);
    return nullptr;
}

Shared<BaseStatusEffect> CharacterStatusEffectHandler::GetCombatUtilityEffect(const CombatUtilityEffectParam& param) {
    BaseCharacterController* const owner = characterController;
    using T = CombatUtilityEffectTypeEnum;
    switch (param.CombatUtilityType) {
    case T::CheatDeath: return MakeShared<CheatDeathEffect>(owner, this, param);
    case T::AdjustStatWhenDamageAgainstStatusEffectId:
        return MakeShared<AdjustStatAgainstStatusEffectIdEffect>(owner, this, param);
    case T::AdjustStatWhenDamageWithMultiplierType:
        return MakeShared<AdjustStatWhenDamageWithMultiplierTypeEffect>(owner, this, param);
    case T::AdjustFinalDamageDealt:
    case T::AdjustFinalDamageTaken:
    case T::AdjustFinalHealDealt:
    case T::AdjustFinalHealTaken:
    case T::AdjustFinalShieldDealt:
    case T::AdjustFinalShieldTaken:
    case T::AdjustFinalDebuffDurationDealt:
    case T::AdjustFinalDebuffDurationTaken:
        return MakeShared<AdjustFinalGameFormulaResultValueEffect>(owner, this, param);
    case T::AdjustFinalDamageDealtWithActionRange:
    case T::AdjustFinalDamageTakenWithActionRange:
        return MakeShared<AdjustFinalGameFormulaResultValueWithActionRangeEffect>(owner, this, param);
    case T::AdjustFinalDamageTakenWithElementType:
        return MakeShared<AdjustFinalGameFormulaResultValueWithElementTypeEffect>(owner, this, param);
    case T::DoActionAfterDealDirectDamage:
    case T::DoActionAfterTakeDirectDamageIncludeMiss: return MakeShared<DoExtraActionEffect>(owner, this, param);
    case T::NonLethalDamageOverTime: return MakeShared<NonLethalDamageOverTimeEffect>(owner, this, param);
    case T::DamageTransfer: return MakeShared<DamageTransferEffect>(owner, this, param);
    case T::UntargetableWithSkillType: return MakeShared<UntargetableWithSkillTypeEffect>(owner, this, param);
    case T::HealCap: return MakeShared<HealCapEffect>(owner, this, param);
    default: return nullptr;
    }
}

// Keeps one crowd control per type. The new effect is already in the container here, so whichever
// loses can leave through the normal removal.
void CharacterStatusEffectHandler::AddCrowdControlEffect(const CrowdControlEffectParam& param,
                                                         const Shared<CrowdControlEffect>& created) {
    const CrowdControlTypeEnum type = param.CrowdControlType;
    if (const Shared<CrowdControlEffect> existing = activeCrowdControl.GetOr(type); existing && existing != created) {
        const float duration = std::max(existing->RemainingDuration(), created->RemainingDuration());
        // Only an effect that cannot be removed outranks one that can. If it has 2 left and the
        // removable newcomer 5, the newcomer goes and the old one runs for 5.
        if (existing->Priority() > created->Priority()) {
            TryRemoveStatusEffect(created, false);
            existing->SetDuration(duration);
            return;
        }
        // On equal rank the newcomer wins and inherits the longer time: 6 left on the old one and
        // 4 on the new give 6.
        TryRemoveStatusEffect(existing, false);
        created->SetDuration(duration);
    }
    activeCrowdControl[type] = created;
}

void CharacterStatusEffectHandler::AddCombatUtilityEffect(const Shared<CombatUtilityEffect>& effect) {
    const CombatUtilityEffectTypeEnum type = effect->CombatUtilityEffectType();
    if (const Shared<CombatUtilityEffectHandler> handler = activeCombatUtilityHandlers.GetOr(type)) {
        static_cast<void>(handler->AddEffect(effect));
        return;
    }
    const Shared<CombatUtilityEffectHandler> created = CombatUtilityEffectHandler::Create(type);
    if (!created) {
        LogError(fmt::format("{}: Fail to get handler for effect type {}", "AddCombatUtilityEffect", type));
        return;
    }
    created->Init();
    static_cast<void>(created->AddEffect(effect));
    activeCombatUtilityHandlers[type] = created;
}

// The one place where effects leave the lists. It takes its effect by value so that the object
// outlives the list entry dropped here and can still be announced and disposed. True during a tick
// means the removal was queued.
bool CharacterStatusEffectHandler::TryRemoveStatusEffect(Shared<BaseStatusEffect> effect,
                                                         bool isPostUpdateActiveEffectAction) {
    // An effect marked twice while its first removal waited for the tick has gone already.
    if (!effect || effect->IsDisposed())
        return false;
    const std::string id = effect->StatusEffectID();
    // The queued action holds the effect, and the disposed test above is run again when it fires,
    // so two removals queued for one effect in the same tick take it off once.
    if (isActiveStatusEffectUpdating) {
        if (isPostUpdateActiveEffectAction) {
            DebugLogHelper::LogException(std::runtime_error(
                "CharacterStatusEffectHandler| TryRemoveStatusEffect: There is an attempt to remove status effect <" +
                id + "> while UpdateActiveEffect is executing."));
            return false;
        }
        postUpdateActiveEffectActions.push_back(
            Bind(this, [this, effect] { static_cast<void>(TryRemoveStatusEffect(effect, true)); }));
        return true;
    }
    StatusEffectList* const stacks = activeStatusEffectContainer.TryGet(id);
    if (!stacks) {
        LogError("TryRemoveStatusEffect: Cannot find active status effect <" + id + "> to remove.");
        return false;
    }
    RemoveFirst(*stacks, effect);
    const bool isListEmpty = stacks->empty();
    // No empty list is kept, so an id in the container means at least one stack; IsExposed relies
    // on that.
    if (isListEmpty)
        activeStatusEffectContainer.erase(id);
    // The type's entry goes only if it is this very effect. A newcomer thrown out by a stronger
    // crowd control must leave that one's entry alone.
    if (const Shared<CrowdControlEffect> crowdControl = effect.As<CrowdControlEffect>(); crowdControl && isListEmpty)
        if (activeCrowdControl.GetOr(crowdControl->CrowdControlType()) == crowdControl)
            activeCrowdControl.erase(crowdControl->CrowdControlType());
    if (const Shared<CombatUtilityEffect> utility = effect.As<CombatUtilityEffect>()) {
        const CombatUtilityEffectTypeEnum type = utility->CombatUtilityEffectType();
        if (const Shared<CombatUtilityEffectHandler> handler = activeCombatUtilityHandlers.GetOr(type)) {
            static_cast<void>(handler->RemoveEffect(utility));
            // The handler lives as long as it has effects. It is taken off the map before Dispose,
            // and the local copy keeps it alive until then.
            if (!handler->HasEffect()) {
                activeCombatUtilityHandlers.erase(type);
                handler->Dispose();
            }
        } else {
            LogError(fmt::format("{}: Cannot find handler for combat utility effect with type <{}>.",
                                 "TryRemoveStatusEffect", type));
        }
    }
    if (const Shared<ElementalBarrierEffect> barrier = effect.As<ElementalBarrierEffect>()) {
        std::vector<Shared<ElementalBarrierEffect>>* const barriers =
            activeElementalBarrier.TryGet(barrier->ElementType());
        if (barriers) {
            RemoveFirst(*barriers, barrier);
            if (barriers->empty())
                activeElementalBarrier.erase(barrier->ElementType());
        } else {
            LogError("TryRemoveStatusEffect: Cannot find active elemental barrier effect <" + id + "> to remove.");
        }
    }
    // Listeners are told before the effect is disposed and after the lists have let go of it, so a
    // query they make no longer counts it.
    EventStatusEffectRemoved(effect);
    EventStatusEffectChanged();
    effect->Dispose();
    return true;
}

// The order matters: the tick collects changes, the queue runs once the flag is down, and expired
// effects go last, when removals take effect at once instead of being queued.
void CharacterStatusEffectHandler::UpdateLogic(float deltaTime) {
    UpdateActiveEffect(deltaTime);
    PostUpdateActiveEffect();
    RemoveExpiredStatusEffect();
}

void CharacterStatusEffectHandler::UpdateActiveEffect(float deltaTime) {
    isActiveStatusEffectUpdating = true;
    // A tick may kill and so reach the battle, which queues its changes instead of making them here; the walk goes
    // over a copy all the same, so that even a disposal of this handler cannot pull the lists from under it.
    // The copy is of the effects alone, in their order, in room kept from step to step; a tick within a tick takes
    // its own.
    thread_local std::vector<Shared<BaseStatusEffect>> spare;
    std::vector<Shared<BaseStatusEffect>> snapshot = std::exchange(spare, {});
    for (const auto& [id, stacks] : activeStatusEffectContainer)
        snapshot.insert(snapshot.end(), stacks.begin(), stacks.end());
    for (const Shared<BaseStatusEffect>& effect : snapshot)
        if (!effect->IsDisposed())
            effect->UpdateLogic(deltaTime);
    // Cleared before it is handed back, which drops the references but keeps the room; otherwise
    // finished effects would stay alive until the next tick on this thread.
    snapshot.clear();
    spare = std::move(snapshot);
    isActiveStatusEffectUpdating = false;
}

void CharacterStatusEffectHandler::PostUpdateActiveEffect() {
    // Emptied before the run, so an action that queues something new writes to a fresh list and
    // not to the one being walked.
    const std::vector<Callback<>> actions = std::exchange(postUpdateActiveEffectActions, {});
    for (const Callback<>& action : actions)
        action();
}

// Null and repeats are dropped, so an effect marked twice in one tick is listed once. Nothing is
// removed until RemoveExpiredStatusEffect runs.
void CharacterStatusEffectHandler::AddExpiredStatusEffect(Shared<BaseStatusEffect> statusEffect) {
    if (statusEffect && !Contains(expiredStatusEffectList, statusEffect))
        expiredStatusEffectList.push_back(std::move(statusEffect));
}

// Works from the back and takes each entry off before removing it, so the loop ends even if a
// removal fails, and effects marked by a removal are handled in the same run.
void CharacterStatusEffectHandler::RemoveExpiredStatusEffect() {
    while (!expiredStatusEffectList.empty()) {
        Shared<BaseStatusEffect> effect = expiredStatusEffectList.back();
        expiredStatusEffectList.pop_back();
        TryRemoveStatusEffect(effect, false);
    }
}

// Does not ask IsRemovable, so effects that the removal by kind would spare go as well.
void CharacterStatusEffectHandler::RemoveAllActiveStatusEffect() {
    // As the removals below: the effects are taken off, they do not expire.
    for (const auto& [id, stacks] : Map<std::string, StatusEffectList>(activeStatusEffectContainer))
        for (const Shared<BaseStatusEffect>& effect : stacks)
            AddExpiredStatusEffect(effect);
    RemoveExpiredStatusEffect();
}

bool CharacterStatusEffectHandler::IsExposed() const {
    return activeStatusEffectContainer.contains(GameplayConfigs::EXPOSED_STATUS_EFFECT_ID);
}

// Judges by the data's Type, so an effect without data never counts, and crowd control counts as
// negative.
bool CharacterStatusEffectHandler::HasActiveNegativeStatusEffect() const {
    for (const auto& [id, stacks] : activeStatusEffectContainer)
        for (const Shared<BaseStatusEffect>& effect : stacks)
            if (const Shared<StatusEffectData>& data = effect->EffectData();
                data &&
                (data->Type == StatusEffectTypeEnum::Negative || data->Type == StatusEffectTypeEnum::CrowdControl))
                return true;
    return false;
}

// An effectType that tests false stands for any type. FinalStatEffect is not a StatEffect and so
// is never returned.
std::vector<Shared<StatEffect>> CharacterStatusEffectHandler::TryGetStatEffects(BonusStatTypeEnum statType,
                                                                                StatusEffectTypeEnum effectType) const {
    std::vector<Shared<StatEffect>> found;
    for (const auto& [id, stacks] : activeStatusEffectContainer)
        for (const Shared<BaseStatusEffect>& effect : stacks)
            if (const Shared<StatEffect> stat = effect.As<StatEffect>();
                stat && stat->BonusStatType() == statType && (!effectType || stat->EffectType() == effectType))
                found.push_back(stat);
    return found;
}

// Null for an empty list. Among equal times the first in the list wins, unlike the stack limit in
// TryAddStatusEffect, which picks the last.
Shared<BaseStatusEffect>
CharacterStatusEffectHandler::GetLeastRemainingDurationEffect(const StatusEffectList& effects) {
    Shared<BaseStatusEffect> least;
    for (const Shared<BaseStatusEffect>& effect : effects)
        if (!least || effect->RemainingDuration() < least->RemainingDuration())
            least = effect;
    return least;
}

// Removals by id, by kind and by stack. They list the effects for removal without running the end that an effect
// runs when it expires by itself: a cheat death taken off unspent heals nobody.

void CharacterStatusEffectHandler::RemoveStatusEffect(const std::string& statusEffectID) {
    const StatusEffectList* const stacks = activeStatusEffectContainer.TryGet(statusEffectID);
    if (!stacks) {
        LogError("Cannot find active status effect " + statusEffectID + " to remove");
        return;
    }
    for (const Shared<BaseStatusEffect>& effect : StatusEffectList(*stacks))
        AddExpiredStatusEffect(effect);
    RemoveExpiredStatusEffect();
}

void CharacterStatusEffectHandler::RemoveStatusEffect(Shared<BaseStatusEffect> statusEffect) {
    if (!statusEffect)
        return;
    const StatusEffectList* const stacks = activeStatusEffectContainer.TryGet(statusEffect->StatusEffectID());
    if (!stacks) {
        LogError("RemoveStatusEffect: Cannot find active status effect " + statusEffect->StatusEffectID() +
                 " to remove");
        return;
    }
    if (!Contains(*stacks, statusEffect)) {
        LogError(fmt::format("{}: Cannot find active status effect {} to remove", "RemoveStatusEffect",
                             statusEffect->StatusEffectID()));
        return;
    }
    AddExpiredStatusEffect(statusEffect);
    RemoveExpiredStatusEffect();
}

// Draws whole ids, each with all its stacks: every id gets a random key, the ids are sorted by key
// and the first randomAmount are taken. With keys 90, 10 and 40 for A, B and C and an amount of 2,
// B and C are picked.
Map<std::string, StatusEffectList>
CharacterStatusEffectHandler::GetRandomActiveStatusEffectContainer(int randomAmount) const {
    std::vector<std::pair<int, std::string>> keyed;
    for (const auto& [id, stacks] : activeStatusEffectContainer)
        keyed.emplace_back(Random::Range(0, std::numeric_limits<int>::max()), id);
    std::ranges::stable_sort(keyed, {}, [](const auto& entry) { return entry.first; });
    Map<std::string, StatusEffectList> picked;
    for (int index = 0; index < randomAmount && index < Count(keyed); ++index)
        picked[keyed[index].second] = activeStatusEffectContainer.at(keyed[index].second);
    return picked;
}

// Removes up to removeAmount stacks that match group, type and subtype, and returns them. Without
// isRandom, a negative amount sets no limit. In a tick the returned effects stay listed until the
// queue runs.
StatusEffectList CharacterStatusEffectHandler::RemoveStatusEffect(int removeAmount, bool isRandom,
                                                                  StatusEffectGroupEnum statusEffectGroup,
                                                                  StatusEffectTypeEnum statusEffectType,
                                                                  StatusEffectSubtype statusEffectSubtype) {
    StatusEffectList removed;
    if (removeAmount == 0) {
        LogError("RemoveStatusEffect: Status effect remove amount should not be equal 0");
        return removed;
    }
    // A random draw comes before the filters, so ids that do not match use up places and fewer
    // than removeAmount stacks may leave.
    const Map<std::string, StatusEffectList> candidates =
        isRandom ? GetRandomActiveStatusEffectContainer(removeAmount) : activeStatusEffectContainer;
    for (const auto& [id, stacks] : candidates) {
        for (const Shared<BaseStatusEffect>& effect : stacks) {
            // Counts stacks, not ids: with an amount of 3, two matching stacks of one id and four
            // of the next, both of the first and one of the second go. The break leaves only this
            // id, but later ids stop here at once.
            if (removeAmount > 0 && Count(removed) >= removeAmount) {
                if (Count(removed) > removeAmount)
                    LogError(fmt::format("{}: removedStatusEffectList count {} can't be morethan removeAmount {}",
                                         "RemoveStatusEffect", Count(removed), removeAmount));
                break;
            }
            // Judged per id: the first stack found unremovable ends the walk over that id's
            // stacks.
            if (!effect->IsRemovable())
                break;
            if (!VerifyIsStatusEffectRemovable(statusEffectGroup, effect, statusEffectType, statusEffectSubtype))
                continue;
            AddExpiredStatusEffect(effect);
            removed.push_back(effect);
        }
    }
    RemoveExpiredStatusEffect();
    return removed;
}

// Removes the stacks closest to running out, with no IsRemovable test. A missing id gives an empty
// list without a log, and a negative amount takes all stacks.
StatusEffectList CharacterStatusEffectHandler::RemoveStatusEffectStack(const std::string& statusEffectId,
                                                                       int removeAmount) {
    StatusEffectList removed;
    if (removeAmount == 0) {
        LogError("RemoveStatusEffectStack: Status effect stack remove amount should not be equal 0");
        return removed;
    }
    const StatusEffectList* const stacks = activeStatusEffectContainer.TryGet(statusEffectId);
    if (!stacks)
        return removed;
    // Sorted as a copy, because the live list's order tells which stack was added last. With 5, 2
    // and 8 left and an amount of 2, the stacks with 2 and 5 go.
    StatusEffectList ordered = *stacks;
    std::ranges::stable_sort(ordered, {}, [](const auto& effect) { return effect->RemainingDuration(); });
    for (const Shared<BaseStatusEffect>& effect : ordered) {
        if (removeAmount > 0 && Count(removed) >= removeAmount)
            break;
        removed.push_back(effect);
    }
    for (const Shared<BaseStatusEffect>& effect : removed)
        AddExpiredStatusEffect(effect);
    RemoveExpiredStatusEffect();
    return removed;
}

// Sets every stack of the id to the same time, shorter or longer, unlike an add, which never
// shortens. False means the id is not active.
bool CharacterStatusEffectHandler::SetStatusEffectDuration(const std::string& statusEffectId, float duration) {
    const StatusEffectList* const stacks = activeStatusEffectContainer.TryGet(statusEffectId);
    if (!stacks)
        return false;
    for (const Shared<BaseStatusEffect>& effect : *stacks)
        effect->SetDuration(duration);
    return true;
}

namespace {

// An empty variant asks for any subtype. One holding a different enum matches nothing, so a stat
// type passed with the crowd control group removes no effect.
template <class Subtype>
bool MatchesSubtype(const StatusEffectSubtype& subtype, Subtype value) {
    if (std::holds_alternative<std::monostate>(subtype))
        return true;
    const Subtype* const wanted = std::get_if<Subtype>(&subtype);
    return wanted && *wanted == value;
}

} // namespace

// Checks kind, type and subtype only; whether the effect can be removed at all is tested by the
// caller through IsRemovable. The type argument counts for the two stat groups and is ignored by
// the others.
bool CharacterStatusEffectHandler::VerifyIsStatusEffectRemovable(StatusEffectGroupEnum group,
                                                                 const Shared<BaseStatusEffect>& effect,
                                                                 StatusEffectTypeEnum type,
                                                                 const StatusEffectSubtype& subtype) {
    if (!effect)
        return false;
    using G = StatusEffectGroupEnum;
    switch (group) {
    case G::DamageOverTimeEffect: return VerifyIsDamageOverTimeEffectRemovable(effect, subtype);
    case G::StatEffect: return VerifyIsStatEffectRemovable(effect, type, subtype);
    case G::FinalStatEffect: return VerifyIsFinalStatEffectRemovable(effect, type, subtype);
    case G::CrowdControlEffect: return VerifyIsCrowdControlEffectRemovable(effect, subtype);
    case G::ElementalBarrierEffect: return VerifyIsElementBarrierEffectRemovable(effect, subtype);
    case G::CombatUtilityEffect: return VerifyIsCombatUtilityEffectRemovable(effect, subtype);
    default:
        DebugLogHelper::LogError(fmt::format("CharacterStatusEffectHandler| {}: can't verify is status effect group {} "
                                             "removable",
                                             "VerifyIsStatusEffectRemovable", group));
        return false;
    }
}

bool CharacterStatusEffectHandler::VerifyIsDamageOverTimeEffectRemovable(const Shared<BaseStatusEffect>& effect,
                                                                         const StatusEffectSubtype& subtype) {
    const Shared<DamageOverTimeEffect> damage = effect.As<DamageOverTimeEffect>();
    return damage && MatchesSubtype(subtype, damage->CharacterElement());
}

// Type and subtype must both fit, and either can be left open: a type that tests false accepts
// any, as does an empty subtype.
bool CharacterStatusEffectHandler::VerifyIsStatEffectRemovable(const Shared<BaseStatusEffect>& effect,
                                                               StatusEffectTypeEnum type,
                                                               const StatusEffectSubtype& subtype) {
    const Shared<StatEffect> stat = effect.As<StatEffect>();
    return stat && (!type || stat->EffectType() == type) && MatchesSubtype(subtype, stat->BonusStatType());
}

bool CharacterStatusEffectHandler::VerifyIsFinalStatEffectRemovable(const Shared<BaseStatusEffect>& effect,
                                                                    StatusEffectTypeEnum type,
                                                                    const StatusEffectSubtype& subtype) {
    const Shared<FinalStatEffect> stat = effect.As<FinalStatEffect>();
    return stat && (!type || stat->EffectType() == type) && MatchesSubtype(subtype, stat->BonusStatType());
}

// Also asks that the effect's own EffectType is CrowdControl, so a CrowdControlEffect filed under
// another type is not taken.
bool CharacterStatusEffectHandler::VerifyIsCrowdControlEffectRemovable(const Shared<BaseStatusEffect>& effect,
                                                                       const StatusEffectSubtype& subtype) {
    const Shared<CrowdControlEffect> crowdControl = effect.As<CrowdControlEffect>();
    return crowdControl && crowdControl->EffectType() == StatusEffectTypeEnum::CrowdControl &&
           MatchesSubtype(subtype, crowdControl->CrowdControlType());
}

bool CharacterStatusEffectHandler::VerifyIsElementBarrierEffectRemovable(const Shared<BaseStatusEffect>& effect,
                                                                         const StatusEffectSubtype& subtype) {
    const Shared<ElementalBarrierEffect> barrier = effect.As<ElementalBarrierEffect>();
    return barrier && MatchesSubtype(subtype, barrier->ElementType());
}

bool CharacterStatusEffectHandler::VerifyIsCombatUtilityEffectRemovable(const Shared<BaseStatusEffect>& effect,
                                                                        const StatusEffectSubtype& subtype) {
    const Shared<CombatUtilityEffect> utility = effect.As<CombatUtilityEffect>();
    return utility && MatchesSubtype(subtype, utility->CombatUtilityEffectType());
}

} // namespace pellinor
