/*
 * Plays and tracks the effects a battle character shows, both those on its model and those rented
 * from the shared VFXPool. A play call for a pooled effect starts a routine in a slot; when the
 * pool answers, a callback places the instance, starts it and records it in aliveVFXList or
 * statusEffectVFXLookup. UpdateLogic steps the alive list and the damage pulses. Init has to come
 * first, since it builds the basic attack lookup and subscribes to the shield, healing and status
 * effect events that start many of these effects; Dispose undoes both.
 */
#include "game/combat/presentation/effects/character_vfx_controller.h"

#include "game/combat/characters/base_character_controller.h"
#include "game/combat/characters/character_model_controller.h"
#include "game/combat/characters/stats/character_stats_controller.h"
#include "game/combat/characters/status/base_status_effect.h"
#include "game/combat/characters/status/character_status_effect_handler.h"
#include "game/combat/presentation/effects/base_character_vfx.h"
#include "game/combat/presentation/effects/character_gameplay_configs.h"
#include "game/combat/presentation/effects/vfx_container.h"
#include "game/combat/presentation/effects/vfx_pool.h"
#include "game/data/records/character_data.h"
#include "game/data/records/status_effect_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"

namespace pellinor {

REGISTER_COMPONENT(CharacterVFXController);

void SerializableBasicAttackConfig::Describe(Fields& fields) {
    fields("basicAttackType", basicAttackType);
    fields.Optional("basicAttackVFX", basicAttackVFX);
    fields.Optional("hitEffectNames", hitEffectNames);
}

void CombatAreaEffectInfo::Describe(Fields& fields) {
    fields("Name", Name);
    fields.Optional("SpawnType", SpawnType);
}

void CharacterVFXController::Describe(Fields& fields) {
    fields.Optional("basicAttackConfig", basicAttackConfig);
    fields.Optional("combatSkillVFX", combatSkillVFX);
    fields.Optional("deathVFX", deathVFX);
    fields.Optional("healVFX", healVFX);
    fields.Optional("combatHitEffectOnTargetNames", combatHitEffectOnTargetNames);
    fields.Optional("combatAreaEffectInfos", combatAreaEffectInfos);
    fields.Optional("passiveHitEffectOnTargetNames", passiveHitEffectOnTargetNames);
    fields.Optional("displaceLineVFXNames", displaceLineVFXNames);
    fields.Optional("characterModelController", characterModelController);
    fields.Optional("damageIndicatorLifeTimeCurve", damageIndicatorLifeTimeCurve);
    fields.Optional("damageIndicatorDuration", damageIndicatorDuration);
    fields("modelSmoothCenterPoint", modelSmoothCenterPoint);
    fields("barrierVFXHolder", barrierVFXHolder);
    fields("StatusEffectVFXHolder", StatusEffectVFXHolder);
    fields("deployVFXHolder", deployVFXHolder);
}

// The id is left empty when no character is set, so logging also works before Init and after
// Dispose.
void CharacterVFXController::LogError(std::string_view message) const {
    DebugLogHelper::LogError(fmt::format("CharacterVFXController| {}, characterId = {}", message,
                                         characterController ? characterController->GetGameDataID() : std::string()));
}

void CharacterVFXController::LogInfo(std::string_view message) const {
    DebugLogHelper::Log(fmt::format("CharacterVFXController| {}, charcter Id = {}", message,
                                    characterController ? characterController->GetGameDataID() : std::string()),
                        LogChannel::StagingAndDevelopment);
}

// The lookups and subscriptions are emptied before they are filled, so a second call does not
// double them. With a null character the model's effects are still initialised, but no event is
// subscribed to.
void CharacterVFXController::Init(BaseCharacterController* character) {
    characterController = character;
    displaceVFXStartPos = VECTOR_ZERO;
    basicAttacks.clear();
    for (const SerializableBasicAttackConfig& config : basicAttackConfig) {
        if (config.basicAttackVFX)
            config.basicAttackVFX->Init();
        // A second config for the same attack type overwrites the first one's entry, so the last
        // in the list counts.
        BasicAttack& entry = basicAttacks[config.basicAttackType];
        entry.effect = config.basicAttackVFX;
        entry.hitEffectNames = config.hitEffectNames;
        // One slot belongs to each hit effect name, under the same index: three names give slots 0
        // to 2.
        entry.hitRoutines = std::vector<RoutineSlot>(config.hitEffectNames.size());
    }
    statusEffectVFXLookup.clear();
    crowdControls.clear();
    currentPlayingCrowdControlEffectId.clear();
    for (const Ref<BaseCharacterVFX>& effect : ModelEffects())
        effect->Init();
    subscriptions.Clear();
    if (!character)
        return;
    // A received shield starts the barrier, while broken and depleted shields both go through
    // EndBarrier and differ only in the ending they pass to it.
    if (const Owned<CharacterStatsController>& stats = character->StatsController()) {
        subscriptions.Add(stats->EventShieldReceived, this, [this](const ShieldReceiveInfo&) { OnShieldReceived(); });
        subscriptions.Add(stats->EventAllShieldBroken, this, [this] { EndBarrier(&BarrierVFXContainer::Break); });
        subscriptions.Add(stats->EventAllShieldDepleted, this, [this] { EndBarrier(&BarrierVFXContainer::FadeOut); });
        subscriptions.Add(stats->EventHealingReceived, this,
                          [this](const HealingReceivedInfo&) { OnHealingReceived(); });
    }
    if (const Owned<CharacterStatusEffectHandler>& effects = character->StatusEffectHandler()) {
        subscriptions.Add(effects->EventStatusEffectAdded, this, &CharacterVFXController::OnStatusEffectAdded);
        subscriptions.Add(effects->EventStatusEffectRemoved, this, &CharacterVFXController::OnStatusEffectRemoved);
    }
}

// Basic attack effects are not among these: they are kept by attack type in basicAttacks, so
// whoever wants to reach all model effects has to walk both.
std::vector<Ref<BaseCharacterVFX>> CharacterVFXController::ModelEffects() const {
    std::vector<Ref<BaseCharacterVFX>> effects;
    for (BaseCharacterVFX* effect :
         {static_cast<BaseCharacterVFX*>(combatSkillVFX.Get()), static_cast<BaseCharacterVFX*>(deathVFX.Get()),
          static_cast<BaseCharacterVFX*>(healVFX.Get())}) {
        if (effect)
            effects.push_back(effect);
    }
    return effects;
}

// Rented instances are recorded in one of two places: status effects by id in the lookup, the
// others, the barrier included, in the alive list. This joins them for settings that concern both.
std::vector<Ref<VFXContainer>> CharacterVFXController::PooledEffects() const {
    std::vector<Ref<VFXContainer>> effects;
    for (const Ref<VFXContainer>& effect : aliveVFXList) {
        if (effect)
            effects.push_back(effect);
    }
    for (const auto& [id, effect] : statusEffectVFXLookup) {
        if (effect)
            effects.push_back(effect);
    }
    return effects;
}

// The order matters: event subscriptions and the slots of waiting spawns go first, and only then
// are the instances given back. The other way round, an effect could still arrive in a list that
// has already been emptied.
void CharacterVFXController::Dispose() {
    subscriptions.Clear();
    for (auto& [type, attack] : basicAttacks)
        attack.hitRoutines.clear();
    pending = {};
    StopDamageIndicators();
    for (auto& [type, attack] : basicAttacks) {
        if (attack.effect)
            attack.effect->Dispose();
    }
    basicAttacks.clear();
    // StartEffect hands this speed to each new instance, so it is reset here lest the next
    // character start with the last one's speed.
    vfxSpeed = DEFAULT_VFX_SPEED;
    ClearVFXList();
    // A status effect's instance still rented goes back too: a looping one would stay on the next renter.
    for (const auto& [id, effect] : Map<std::string, Ref<VFXContainer>>(statusEffectVFXLookup)) {
        if (effect && effect->IsRented())
            effect->Release();
    }
    statusEffectVFXLookup.clear();
    crowdControls.clear();
    displaceVFXStartPos = VECTOR_ZERO;
    for (const Ref<BaseCharacterVFX>& effect : ModelEffects())
        effect->Dispose();
    barrierVFXContainer = nullptr;
    isShielded = false;
    currentPlayingCrowdControlEffectId.clear();
    characterController = nullptr;
}

void CharacterVFXController::ClearVFXList() {
    // The shown barrier leaves the list before the loop below, because it goes back through
    // CleanUpBarrierVFX, which also drops its own ended event. The local reference is needed since
    // that clean-up sets the member to null while the barrier is still in use.
    if (const Ref<BarrierVFXContainer> barrier = barrierVFXContainer) {
        RemoveFirst(aliveVFXList, Ref<VFXContainer>(barrier.Get()));
        CleanUpBarrierVFX(*barrier);
    }
    // The member is emptied before the walk starts, so a change made to aliveVFXList during a
    // release cannot disturb the loop.
    for (const Ref<VFXContainer>& effect : std::exchange(aliveVFXList, {})) {
        if (!effect)
            continue;
        // The handler is removed before the release, since the pool reuses instances and a later
        // renter's effect must not report its end here.
        effect->EventLifetimeEnded.Remove(this);
        if (effect->IsRented())
            effect->Release();
    }
}

void CharacterVFXController::UpdateLogic(float deltaTime) {
    // An effect may change the list while it updates, so a copy is walked. The copy takes the room kept from the last
    // step; a step begun inside this one finds none kept and makes its own.
    std::vector<Ref<VFXContainer>> updating = std::move(updatingVFX);
    updating.assign(aliveVFXList.begin(), aliveVFXList.end());
    for (const Ref<VFXContainer>& effect : updating) {
        if (effect)
            effect->UpdateLogic(deltaTime);
    }
    // Clearing lets go of the effects, so the kept vector does not hold them between steps, while
    // its capacity stays for the next one.
    updating.clear();
    updatingVFX = std::move(updating);
    // This is where an effect that has gone back to the pool leaves the list, whichever way it was
    // released.
    std::erase_if(aliveVFXList, [](const Ref<VFXContainer>& effect) { return !effect || !effect->IsRented(); });
    UpdateIndicators(deltaTime);
}

// Only the subscription ends here. The list is left alone, because this may be called while
// UpdateLogic is stepping the effects, and the entry goes once the instance is no longer rented.
void CharacterVFXController::OnVFXLifetimeEnded(VFXContainer* effect) {
    if (effect)
        effect->EventLifetimeEnded.Remove(this);
}

// Each hit is a pulse of its own, whose DeltaTime holds its age. The strongest curve value is
// shown, not the sum, so overlapping hits do not add up. With a duration of 0.5 and a step of 0.1,
// pulses aged 0.1 and 0.45 become 0.2 and 0.55: the second is dropped, and the first reads the
// curve at 0.2 / 0.5 = 0.4.
void CharacterVFXController::UpdateIndicators(float deltaTime) {
    if (damageIndicatorInfos.empty())
        return;
    float amount = 0;
    std::erase_if(damageIndicatorInfos, [&](DamageIndicatorInfo& pulse) {
        pulse.DeltaTime += deltaTime;
        // A duration of 0 drops a pulse on its first step, so the division below is not reached
        // with it.
        if (pulse.DeltaTime >= damageIndicatorDuration)
            return true;
        amount = std::max(amount, damageIndicatorLifeTimeCurve.Evaluate(pulse.DeltaTime / damageIndicatorDuration));
        return false;
    });
    // This also runs in the step that drops the last pulse. The amount is then 0, which clears the
    // model before later steps return early on the empty list.
    SetIndicatorAmount(amount);
}

void CharacterVFXController::SetIndicatorAmount(float amount) const {
    if (characterModelController)
        characterModelController->SetIndicatorAmount(amount);
}

// A hit adds a pulse beside those still running, and the model shows it from the next UpdateLogic
// on.
void CharacterVFXController::PlayDamageIndicator() {
    damageIndicatorInfos.push_back({});
}

// The amount has to be set to 0 by hand: with no pulses left UpdateIndicators returns early, and
// the model would keep the last value.
void CharacterVFXController::StopDamageIndicators() {
    damageIndicatorInfos.clear();
    SetIndicatorAmount(0);
}

// Null has two meanings here. An attack type without a config is logged, while a config that has
// no effect set is allowed and answers null silently.
Ref<BasicAttackVFX> CharacterVFXController::FindBasicAttackVFX(BasicAttackTypeEnum type,
                                                               std::string_view operation) const {
    const BasicAttack* attack = basicAttacks.TryGet(type);
    if (!attack) {
        LogError(fmt::format("{}: VFX lookup doesn't contain type {}", operation, EnumName(type)));
        return nullptr;
    }
    return attack->effect;
}

void CharacterVFXController::PlayBasicAttackVFXAtIndex(BasicAttackTypeEnum basicAttackType, int index) {
    const Ref<BasicAttackVFX> effect = FindBasicAttackVFX(basicAttackType, "PlayBasicAttackVFXAtIndex");
    // PlayAtIndex has already logged the bad index or empty slot; this message adds the attack
    // type and the character.
    if (effect && !effect->PlayAtIndex(index))
        LogError(fmt::format("PlayBasicAttackVFXAtIndex: Fail to play VFX of normal attack type {} at index {}",
                             EnumName(basicAttackType), index));
}

void CharacterVFXController::EnableBasicAttackVFXAtIndex(BasicAttackTypeEnum basicAttackType, int index) {
    if (const Ref<BasicAttackVFX> effect = FindBasicAttackVFX(basicAttackType, "EnableBasicAttackVFXAtIndex"))
        effect->EnableAtIndex(index);
}

void CharacterVFXController::DisableBasicAttackVFXAtIndex(BasicAttackTypeEnum basicAttackType, int index) {
    if (const Ref<BasicAttackVFX> effect = FindBasicAttackVFX(basicAttackType, "DisableBasicAttackVFXAtIndex"))
        effect->DisableAtIndex(index);
}

// The asset name is taken by value because the routine goes on after the caller has returned.
// Without a pool the routine ends at once and the placer is not called.
Routine CharacterVFXController::Spawn(std::string assetName, Placer place) {
    const Ref<VFXPool> pool = SharedContext::Get<VFXPool>();
    if (!pool)
        co_return;
    co_await pool->Rent(std::move(assetName), place);
}

// The common start of pooled effects. Speed is set after Init and before Play, so the effect runs
// at the character's current speed from its beginning. Barriers and status effects come here
// directly because they are recorded differently; the others come through StartAliveEffect.
void CharacterVFXController::StartEffect(VFXContainer& effect, const CharacterSizeVFXConfig* sizeConfig,
                                         std::optional<float> duration) const {
    effect.Init(sizeConfig, duration);
    effect.SetSpeed(vfxSpeed);
    effect.Play();
}

// Being in aliveVFXList is what gets the effect stepped by UpdateLogic, paused with the others and
// given back by ClearVFXList.
void CharacterVFXController::StartAliveEffect(VFXContainer& effect, std::optional<float> duration) {
    StartEffect(effect, nullptr, duration);
    effect.EventLifetimeEnded.Add(this, &CharacterVFXController::OnVFXLifetimeEnded);
    aliveVFXList.push_back(&effect);
}

// Position and rotation are read once, before the wait for the pool. The effect therefore appears
// where the target stood then and does not follow it, and the target may vanish during the wait. A
// null transform plays nothing.
Routine CharacterVFXController::PlayEffectAtRoutine(std::string assetName, Ref<Transform> refTransform,
                                                    std::optional<Quaternion> overrideRotation,
                                                    std::optional<Vector3> overrideScale) {
    if (!refTransform)
        co_return;
    const Vector3 position = refTransform->Position();
    const Quaternion rotation = overrideRotation.value_or(refTransform->Rotation());
    co_await PlayEffectAtRoutine(std::move(assetName), position, rotation, overrideScale);
}

Routine CharacterVFXController::PlayEffectAtRoutine(std::string assetName, Vector3 position, Quaternion rotation,
                                                    std::optional<Vector3> overrideScale) {
    // An unset scale counts as 1 and so leaves the template's scale as it is. A template scale of
    // 2 with an override of {1, 1, 5} gives {2, 2, 10}.
    const Vector3 scale = overrideScale.value_or(Vector3{1, 1, 1});
    co_await Spawn(std::move(assetName), Bind(this, [this, position, rotation, scale](Ref<VFXContainer> effect) {
                       if (!effect)
                           return;
                       Transform& transform = *effect->GetTransform();
                       transform.SetLocalPosition(VECTOR_ZERO);
                       transform.SetPosition(position);
                       // The template's scale: a reused instance keeps whatever the last use made of its own.
                       transform.SetLocalScale(effect->TemplateScale() * scale);
                       transform.SetRotation(rotation);
                       StartAliveEffect(*effect);
                   }));
}

// A type without a config is only noted as information here, whereas playing the attack's own
// effect logs it as an error. A config without hit effect names is passed over silently.
void CharacterVFXController::PlayBasicAttackHitEffectAtIndex(BasicAttackTypeEnum basicAttackType, int index,
                                                             Transform* target) {
    BasicAttack* attack = basicAttacks.TryGet(basicAttackType);
    if (!attack) {
        LogInfo(fmt::format("PlayBasicAttackHitEffectAtIndex: Hit effect names lookup doesn't contain type {}",
                            EnumName(basicAttackType)));
        return;
    }
    if (attack->hitEffectNames.empty())
        return;
    PlayEffectAtIndex(attack->hitEffectNames, attack->hitRoutines, index, target);
}

void CharacterVFXController::PlayEffectAtIndex(const std::vector<std::string>& effectNames,
                                               std::vector<RoutineSlot>& effectRoutines, int index, Transform* target) {
    if (effectNames.empty()) {
        LogInfo("PlayEffectAtIndex: No effect has been set for the character");
        return;
    }
    // Names and slots arrive as separate vectors, so the index is checked against both before
    // either is read.
    if (index < 0 || index >= Count(effectNames) || index >= Count(effectRoutines)) {
        LogError(fmt::format("PlayEffectAtIndex: Index out of range, Index:{}, Effects Length:{}", index,
                             Count(effectNames)));
        return;
    }
    // Playing an index again restarts its slot, while the routines of other indices go on. A null
    // target needs no test here, as the routine ends on it by itself.
    effectRoutines[index].Restart(PlayEffectAtRoutine(effectNames[index], target), this);
}

// Plays one effect on several targets, with a slot for each: index 1 with three targets leaves
// three slots in effectRoutines[1]. A further call for that index first clears the slots of the
// one before.
void CharacterVFXController::PlayEffectsAtIndex(const std::vector<std::string>& effectNames,
                                                TargetRoutines& effectRoutines, int index,
                                                const std::vector<Ref<Transform>>& targets) {
    if (effectNames.empty()) {
        LogInfo("CharacterVFXController.PlayEffectsAtIndex: No hit effect has been set for the character");
        return;
    }
    // Only the names limit the index, because the entry in effectRoutines is made on first use.
    if (index < 0 || index >= Count(effectNames)) {
        LogError(fmt::format("CharacterVFXController.PlayEffectsAtIndex: Index out of range, Index:{}, hit effects "
                             "Length:{}",
                             index, Count(effectNames)));
        return;
    }
    std::vector<RoutineSlot>& slots = effectRoutines[index];
    slots.clear();
    for (const Ref<Transform>& target : targets)
        slots.emplace_back().Restart(PlayEffectAtRoutine(effectNames[index], target), this);
}

void CharacterVFXController::PlayCombatHitEffectAtIndex(int index, const std::vector<Ref<Transform>>& targets) {
    PlayEffectsAtIndex(combatHitEffectOnTargetNames, pending.combatHits, index, targets);
}

void CharacterVFXController::PlayPassiveHitEffectAtIndex(int index, const std::vector<Ref<Transform>>& targets) {
    PlayEffectsAtIndex(passiveHitEffectOnTargetNames, pending.passiveHits, index, targets);
}

void CharacterVFXController::PlayCombatAreaEffectAtIndex(int index, Transform* indicatorTransform,
                                                         std::optional<Quaternion> overrideRotation) {
    // A character without area effects is an ordinary case and is not logged; only an index
    // outside a filled list is.
    if (combatAreaEffectInfos.empty())
        return;
    if (index < 0 || index >= Count(combatAreaEffectInfos)) {
        LogError(
            fmt::format("Incorrect combat area effect index. The area effect VFX doesn't contain index:{}", index));
        return;
    }
    const CombatAreaEffectInfo& info = combatAreaEffectInfos[index];
    // Self places the effect at this component's own transform, and any other spawn type at the
    // indicator's. If the indicator is null then, nothing is played.
    Transform* reference = info.SpawnType == CombatAreaSpawnTypeEnum::Self ? GetTransform() : indicatorTransform;
    pending.areas[index].Restart(PlayEffectAtRoutine(info.Name, reference, overrideRotation), this);
}

// Has to be called before the character is moved: PlayDisplaceLineVFXAtIndex draws from this
// position to where the character stands later. Without it the line would start at the zero vector
// set by Init.
void CharacterVFXController::PrepareDisplaceVFXStartPos() {
    displaceVFXStartPos =
        characterController ? characterController->GetTransform()->Position() : GetTransform()->Position();
}

void CharacterVFXController::PlayDisplaceLineVFXAtIndex(int index) {
    if (index < 0 || index >= Count(displaceLineVFXNames)) {
        LogError(fmt::format("PlayDisplaceLineVFXAtIndex: Incorrect displace line VFX index. The displace line VFX "
                             "doesn't contain index:{}",
                             index));
        return;
    }
    // The end point takes the height of the start, so the line stays level, and its length becomes
    // the scale along z. From (0, 1, 0) to a character now at (3, 2, 4), the end becomes (3, 1,
    // 4), the direction (3, 0, 4), the size 5 and the scale {1, 1, 5}.
    Vector3 target = characterController ? characterController->GetTransform()->Position() : GetTransform()->Position();
    target.y = displaceVFXStartPos.y;
    const Vector3 direction = target - displaceVFXStartPos;
    const float size = glm::length(direction);
    // A character that has not moved sideways gives a zero direction, from which no rotation can
    // be derived, so the identity is used.
    const Quaternion rotation = size > 0 ? LookRotation(direction) : Quaternion{1, 0, 0, 0};
    LogInfo(fmt::format("PlayDisplaceLineVFXAtIndex: index {}, size {}", index, size));
    pending.displaceLines[index].Restart(
        PlayEffectAtRoutine(displaceLineVFXNames[index], displaceVFXStartPos, rotation, Vector3{1, 1, size}), this);
}

// Slots are kept by effect id, so casting the same effect again restarts only its own spawn. The
// duration is handed on to the container's Init.
void CharacterVFXController::PlayStatusEffectCasterVFX(const StatusEffectData& info, float duration) {
    if (info.ID.empty() || info.CasterVFXPath.empty())
        return;
    const Ref<Transform> holder = StatusEffectVFXHolder;
    pending.casters[info.ID].Restart(Spawn(info.CasterVFXPath, Bind(this,
                                                                    [this, holder, duration](Ref<VFXContainer> effect) {
                                                                        if (!effect || !holder)
                                                                            return;
                                                                        // The instance takes the holder's position and
                                                                        // rotation first and is attached afterwards, the
                                                                        // reverse of the deploy and status effects, which
                                                                        // are attached first and then given local values.
                                                                        Transform& transform = *effect->GetTransform();
                                                                        transform.SetLocalPosition(VECTOR_ZERO);
                                                                        transform.SetPosition(holder->Position());
                                                                        transform.SetRotation(holder->Rotation());
                                                                        transform.SetParent(holder.Get(), true);
                                                                        StartAliveEffect(*effect, duration);
                                                                    })),
                                     this);
}

// The effect's path comes from the character's data; a missing character, missing data or an empty
// path means there is nothing to play.
void CharacterVFXController::PlayDeployVFX() {
    const Shared<BaseCharacterData> data = characterController ? characterController->CharacterData() : nullptr;
    if (!data || data->DeployVFXPath.empty())
        return;
    const Ref<Transform> holder = deployVFXHolder;
    pending.deploy.Restart(Spawn(data->DeployVFXPath, Bind(this,
                                                           [this, holder](Ref<VFXContainer> effect) {
                                                               if (!effect)
                                                                   return;
                                                               Transform& transform = *effect->GetTransform();
                                                               // The parent is set before the local values, which
                                                               // are thereby relative to the holder. They also wipe
                                                               // out what an earlier use left on the reused
                                                               // instance.
                                                               transform.SetParent(holder.Get(), false);
                                                               transform.SetLocalPosition(VECTOR_ZERO);
                                                               transform.SetLocalRotation(Quaternion{1, 0, 0, 0});
                                                               transform.SetLocalScale(Vector3{1, 1, 1});
                                                               StartAliveEffect(*effect);
                                                           })),
                           this);
}

// The instance is recorded by effect id and not in aliveVFXList, so it stays until
// HideStatusEffect or Dispose takes it away, and pausing the hit effects does not touch it.
void CharacterVFXController::ShowStatusEffect(const std::string& id, const std::string& vfxPath) {
    const Ref<Transform> holder = StatusEffectVFXHolder;
    pending.statusEffects[id].Restart(
        Spawn(vfxPath, Bind(this,
                            [this, id, holder](Ref<VFXContainer> effect) {
                                if (!effect)
                                    return;
                                Transform& transform = *effect->GetTransform();
                                transform.SetParent(holder.Get(), false);
                                transform.SetLocalPosition(VECTOR_ZERO);
                                transform.SetLocalRotation(Quaternion{1, 0, 0, 0});
                                // This stays null when the character, its configs or its data are
                                // missing, and also when the size has no entry. The effect is
                                // started in either case, only without a size config.
                                const CharacterSizeVFXConfig* sizeConfig = nullptr;
                                if (characterController && characterController->GetGameplayConfigs() &&
                                    characterController->GetGameplayConfigs()->GetStatusEffectVFXConfigs() &&
                                    characterController->CharacterData()) {
                                    sizeConfig = characterController->GetGameplayConfigs()
                                                     ->GetStatusEffectVFXConfigs()
                                                     ->TryGetCharacterSizeStatusEffectVFXConfig(
                                                         characterController->CharacterData()->Size);
                                }
                                StartEffect(*effect, sizeConfig);
                                // A further stack brings a new instance: the one it replaces goes back to the pool.
                                TryRemoveStatusEffectVFXLookup(id);
                                statusEffectVFXLookup[id] = effect;
                            })),
        this);
}

// The waiting spawn is stopped before the shown instance is removed; otherwise an effect still on
// its way from the pool would appear after its status had ended.
void CharacterVFXController::HideStatusEffect(const std::string& id) {
    if (RoutineSlot* slot = pending.statusEffects.TryGet(id))
        slot->Stop();
    TryRemoveStatusEffectVFXLookup(id);
}

void CharacterVFXController::TryRemoveStatusEffectVFXLookup(const std::string& id) {
    // The reference is copied out before the erase, which would otherwise drop it. An unknown id
    // gives null and passes through harmlessly, and the rented test keeps an instance that has
    // already gone back from being released twice.
    const Ref<VFXContainer> effect = statusEffectVFXLookup.GetOr(id);
    statusEffectVFXLookup.erase(id);
    if (effect && effect->IsRented())
        effect->Release();
}

void CharacterVFXController::OnStatusEffectAdded(const StatusEffectReceiveInfo& info) {
    if (info.EffectID.empty() || info.VFXPath.empty())
        return;
    const Shared<StatusEffectData> data = info.StatusEffect ? info.StatusEffect->EffectData() : nullptr;
    // Crowd control effects compete for a single display, decided by priority, while other status
    // effects are shown side by side. A crowd control without a type gets priority 0.
    if (data && data->Type == StatusEffectTypeEnum::CrowdControl) {
        const CrowdControlTypeEnum type = data->GetCrowdControlParamType();
        OnCrowdControlStatusEffectAdded(info.EffectID, {info.VFXPath, type ? type->VFXDisplayPriority : 0});
        return;
    }
    ShowStatusEffect(info.EffectID, info.VFXPath);
}

void CharacterVFXController::OnStatusEffectRemoved(const Shared<BaseStatusEffect>& status) {
    // A status without an id cannot have been shown, since adding skips empty ids too.
    if (!status || status->StatusEffectID().empty())
        return;
    const std::string id = status->StatusEffectID();
    const Shared<StatusEffectData>& data = status->EffectData();
    if (data && data->Type == StatusEffectTypeEnum::CrowdControl) {
        OnCrowdControlStatusEffectRemoved(id);
        return;
    }
    HideStatusEffect(id);
}

// Only one crowd control effect is shown at a time, and the newer one wins a tie. With priority 5
// on display, a new 3 is only remembered, while a new 5 or 8 replaces it. The one replaced stays
// in crowdControls, so it can return when the newer one ends.
void CharacterVFXController::OnCrowdControlStatusEffectAdded(const std::string& id, const CrowdControlVFXInfo& info) {
    if (!currentPlayingCrowdControlEffectId.empty()) {
        if (const CrowdControlVFXInfo* shown = crowdControls.TryGet(currentPlayingCrowdControlEffectId)) {
            if (info.priority < shown->priority) {
                crowdControls[id] = info;
                return;
            }
            HideStatusEffect(currentPlayingCrowdControlEffectId);
        }
    }
    crowdControls[id] = info;
    currentPlayingCrowdControlEffectId = id;
    ShowStatusEffect(id, info.vfxPath);
}

void CharacterVFXController::OnCrowdControlStatusEffectRemoved(const std::string& id) {
    // Erased before the search below, so the effect that has ended cannot be chosen as its own
    // successor.
    crowdControls.erase(id);
    if (RoutineSlot* slot = pending.statusEffects.TryGet(id))
        slot->Stop();
    // When a merely remembered effect ends, the one on display stays; a successor is sought only
    // if the shown one ended.
    if (id == currentPlayingCrowdControlEffectId) {
        std::string best;
        int bestPriority = 0;
        for (const auto& [candidate, info] : crowdControls) {
            // The empty test admits the first candidate whatever its priority, even a negative
            // one. After that, the later of two equals wins: walking priorities 2, 5 and 5 ends on
            // the last.
            if (best.empty() || info.priority >= bestPriority) {
                best = candidate;
                bestPriority = info.priority;
            }
        }
        currentPlayingCrowdControlEffectId = best;
        if (!best.empty())
            ShowStatusEffect(best, crowdControls.at(best).vfxPath);
    }
    // This gives back the instance of the ended id only; the successor has another id and is not
    // affected.
    TryRemoveStatusEffectVFXLookup(id);
}

void CharacterVFXController::OnShieldReceived() {
    if (isShielded)
        return;
    // Set before the barrier has arrived, so further shields neither restart the waiting spawn nor
    // bring a second barrier. EndBarrier resets it.
    isShielded = true;
    const Shared<BaseCharacterData> data = characterController ? characterController->CharacterData() : nullptr;
    if (!data)
        return;
    const float scale = data->BarrierSize ? data->BarrierSize->BarrierLocalScale : 1.0f;
    const Ref<Transform> holder = barrierVFXHolder;
    pending.barrier.Restart(
        Spawn(data->BarrierAssetPath, Bind(this,
                                           [this, holder, scale](Ref<VFXContainer> effect) {
                                               PlaceBarrier(effect);
                                               // PlaceBarrier may turn the instance down, and the
                                               // member then holds no barrier or a different one.
                                               // The comparison makes sure that only the instance
                                               // just accepted is scaled.
                                               if (barrierVFXContainer && barrierVFXContainer.Get() == effect.Get()) {
                                                   barrierVFXContainer->GetTransform()->SetLocalScale(
                                                       Vector3{scale, scale, scale});
                                               }
                                           })),
        this);
}

void CharacterVFXController::PlaceBarrier(const Ref<VFXContainer>& effect) {
    // The pool hands out the base type. The cast gives null both for a missing instance and for
    // one of another kind, so one branch handles the two, and the wrong kind goes back to the
    // pool.
    auto* barrier = dynamic_cast<BarrierVFXContainer*>(effect.Get());
    if (!barrier) {
        LogError("PlayBarrierVFXRoutine: barrier vfx from pool is missing");
        if (effect && effect->IsRented())
            effect->Release();
        return;
    }
    Transform& transform = *barrier->GetTransform();
    transform.SetParent(barrierVFXHolder.Get(), false);
    transform.SetLocalPosition(VECTOR_ZERO);
    transform.SetLocalRotation(Quaternion{1, 0, 0, 0});
    StartEffect(*barrier);
    // A barrier reports its end through an event of its own, which is why it is recorded here and
    // not through StartAliveEffect.
    barrier->EventBarrierVFXEnded.Add(this, &CharacterVFXController::OnBarrierVFXLifetimeEnded);
    aliveVFXList.push_back(barrier);
    barrierVFXContainer = barrier;
}

// Stopping the slot keeps a barrier that is still on its way from appearing after the shield is
// gone. Clearing isShielded lets the next shield spawn a new barrier while this one still plays
// the ending passed in, stepped through aliveVFXList.
void CharacterVFXController::EndBarrier(void (BarrierVFXContainer::*ending)()) {
    pending.barrier.Stop();
    isShielded = false;
    if (barrierVFXContainer) {
        ((*barrierVFXContainer).*ending)();
        // Forgotten here; its animation's end still returns it.
        barrierVFXContainer = nullptr;
    }
}

void CharacterVFXController::OnBarrierVFXLifetimeEnded(BarrierVFXContainer* barrier) {
    if (!barrier)
        return;
    // The entry is taken out by hand, without waiting for the clearing at the end of UpdateLogic.
    RemoveFirst(aliveVFXList, Ref<VFXContainer>(barrier));
    CleanUpBarrierVFX(*barrier);
}

void CharacterVFXController::CleanUpBarrierVFX(BarrierVFXContainer& barrier) {
    // The handler goes before the release, so that the reused instance does not report a later
    // barrier's end to this character.
    barrier.EventBarrierVFXEnded.Remove(this);
    barrier.Release();
    // A newer barrier may be shown meanwhile: only the one that ended is forgotten.
    if (barrierVFXContainer.Get() == &barrier)
        barrierVFXContainer = nullptr;
}

void CharacterVFXController::OnHealingReceived() {
    if (healVFX)
        healVFX->PlayAllIndices();
}

// The value is stored for effects that arrive later, which get it in StartEffect, and is passed at
// once to those that exist: basic attacks, other model effects and rented instances.
void CharacterVFXController::SetVFXSpeed(float value) {
    vfxSpeed = value;
    for (const auto& [type, attack] : basicAttacks) {
        if (attack.effect)
            attack.effect->SetSpeed(value);
    }
    for (const Ref<BaseCharacterVFX>& effect : ModelEffects())
        effect->SetSpeed(value);
    for (const Ref<VFXContainer>& effect : PooledEffects())
        effect->SetSpeed(value);
}

// Acts on the effects present at the time of the call; unlike the speed, the flag is not stored.
void CharacterVFXController::SetRendererActiveStatus(bool isActive) {
    for (const auto& [type, attack] : basicAttacks) {
        if (attack.effect)
            attack.effect->SetRendererActiveStatus(isActive);
    }
    for (const Ref<BaseCharacterVFX>& effect : ModelEffects())
        effect->SetRendererActiveStatus(isActive);
    for (const Ref<VFXContainer>& effect : PooledEffects())
        effect->SetRendererActiveStatus(isActive);
}

// The whole alive list is paused, so area, caster, deploy and barrier effects stop along with the
// hits. Model effects and status effects go on.
void CharacterVFXController::PauseHitOnTargetVFX() {
    for (const Ref<VFXContainer>& effect : aliveVFXList) {
        if (effect)
            effect->Pause();
    }
}

// The speed is the caller's and is not taken from vfxSpeed, nor does it change that value for
// later effects.
void CharacterVFXController::ResumeHitOnTargetVFX(float speed) {
    for (const Ref<VFXContainer>& effect : aliveVFXList) {
        if (effect)
            effect->Resume(speed);
    }
}

void CharacterVFXController::OnCharacterDied() {
    StopDamageIndicators();
    // HideStatusEffect erases from the lookup, which would invalidate the iterator of a direct
    // walk, so a copy is walked. Only looping effects are hidden; the others are left as they are.
    for (const auto& [id, effect] : Map<std::string, Ref<VFXContainer>>(statusEffectVFXLookup)) {
        if (effect && effect->IsLooping())
            HideStatusEffect(id);
    }
}

// Reads the configured lists and not basicAttacks, so it also works before Init. Empty names are
// left out and a name used twice appears twice. Area, displacement and status effects are not
// included.
std::vector<std::string> CharacterVFXController::GetAllHitVFXNames() const {
    std::vector<std::string> names;
    const auto add = [&names](const std::vector<std::string>& list) {
        for (const std::string& name : list) {
            if (!name.empty())
                names.push_back(name);
        }
    };
    add(passiveHitEffectOnTargetNames);
    add(combatHitEffectOnTargetNames);
    for (const SerializableBasicAttackConfig& config : basicAttackConfig)
        add(config.hitEffectNames);
    return names;
}

} // namespace pellinor
