/*
 * Gives fighters their health bars and element marks, and passes hits, healing, shields and status
 * effects on to them. Ordinary bars and marks are keyed by the character's transform and move
 * between a pending map, a lookup and a pool, while one boss bar is held apart. Event methods
 * first test for the boss bar and otherwise go through the lookup. Asset handles outlive the
 * pooling and are released when everything is unloaded. Init must run before loading, because it
 * fetches the asset and data managers.
 */
#include "game/combat/presentation/visualizers/gameplay_character_bar_visualizer.h"

#include "game/combat/characters/base_character_controller.h"
#include "game/combat/characters/stats/character_stats_controller.h"
#include "game/combat/characters/status/character_status_effect_handler.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/character_data.h"
#include "game/data/records/skill_data.h"
#include "game/data/records/status_effect_data.h"
#include "game/foundation/shared_context.h"
#include "game/ui/pages/ui_parent.h"
#include "game/ui/text_style_utilities.h"

#include <algorithm>

namespace pellinor {

GameplayCharacterBarVisualizer::GameplayCharacterBarVisualizer() = default;
GameplayCharacterBarVisualizer::~GameplayCharacterBarVisualizer() = default;

// Puts the object into its starting state, also after Dispose. The pools, lookups and handle lists
// are merely emptied here; releasing the assets behind them is done by the two UnloadAll methods,
// which Dispose and Restart call.
void GameplayCharacterBarVisualizer::Init(Shared<CharacterBarColors> colors,
                                          Shared<BarrierIndicatorTextObject> barrierTextConfig) {
    characterBarColors = std::move(colors);
    barrierIndicatorTextConfig = std::move(barrierTextConfig);
    assetManager = SharedContext::Get<AssetManager>();
    gameDataManager = SharedContext::Get<GameDataManager>();
    characterBarPool.clear();
    characterBarLookup.clear();
    characterBarHandles.clear();
    elementWeaknessIndicatorPool.clear();
    elementWeaknessIndicatorLookup.clear();
    elementWeaknessIndicatorHandles.clear();
    loadStatusIconAtlasRoutine.Restart(LoadStatusAtlas());
    isDisposed = false;
    areBarsUnloaded = areIndicatorsUnloaded = false;
}

void GameplayCharacterBarVisualizer::Dispose() {
    if (isDisposed)
        return;
    // Set before the unloading, so that a second call returns at once and an instance that arrives
    // late is pooled instead of being set up for a character.
    isDisposed = true;
    loadStatusIconAtlasRoutine.Stop();
    UnloadStatusAtlas();
    UnloadAllCharacterBars();
    UnloadAllElementWeaknessIndicatorGroup();
    characterBarColors = nullptr;
    barrierIndicatorTextConfig = nullptr;
    bossCharacterController = nullptr;
    updateBossBarLogicTimer = 0;
}

// Drops the bars and marks of the attempt but keeps the colours, the managers and the status icon
// atlas, so new bars can be loaded without another Init.
void GameplayCharacterBarVisualizer::Restart() {
    UnloadAllCharacterBars();
    UnloadAllElementWeaknessIndicatorGroup();
}

// The transform stands for the character in every map here. A null character gives a null key, so
// callers that use the key further check the character first.
Transform* GameplayCharacterBarVisualizer::KeyOf(const BaseCharacterController* character) {
    return character ? character->GetTransform() : nullptr;
}

const CharacterBarColorModel& GameplayCharacterBarVisualizer::GetBarColor(bool isPlayerTeam) const {
    // The method returns a reference, so the fallback has to be static; a local object would be
    // gone by the time the caller read it.
    static const CharacterBarColorModel NO_COLORS;
    if (!characterBarColors)
        return NO_COLORS;
    return isPlayerTeam ? characterBarColors->Data().PlayerColors() : characterBarColors->Data().OpposingColors();
}

// Gets a bar in one of three ways: the boss bar if it is free, a pooled bar set up at once, or a
// new instance that arrives through OnCharacterBarInstantiated. In the last case the health passed
// here may be out of date on arrival and is read again.
void GameplayCharacterBarVisualizer::LoadCharacterBar(BaseCharacterController* character, float health, float maxHealth,
                                                      Transform* targetPoint, bool isPlayerTeam) {
    if (!character)
        return;
    areBarsUnloaded = false;
    if (character->IsUsingBossCharacterBar()) {
        // Read before the call below, which fills the handle. Afterwards a boss that had just
        // taken the bar would look the same as one that found it occupied, and would get an
        // ordinary bar as well.
        const bool isBossBarFree = !bossCharacterBarHandle;
        LoadBossCharacterBar(character, health, maxHealth, targetPoint);
        if (isBossBarFree)
            return;
        // One boss bar is shown per attempt; a second boss fights under an ordinary bar, so its hits still show.
    }
    const Ref<Transform> key = KeyOf(character);
    // A bar still loading counts as existing, so a repeated request cannot create two bars for one
    // key. The first request stands and the second is logged and dropped.
    if (characterBarLookup.contains(key) || pendingCharacterBars.contains(key)) {
        Log().Error("{0}'s character bar already exists", key->InstanceId());
        return;
    }
    if (!characterBarPool.empty()) {
        const Ref<UICharacterBar> bar = characterBarPool.back();
        characterBarPool.pop_back();
        SetupCharacterBar(bar, key, health, maxHealth, targetPoint, isPlayerTeam);
        return;
    }
    // The callback may run much later, so it captures references it can test for null instead of
    // the raw pointers.
    const Ref<Transform> target = targetPoint;
    const Ref<BaseCharacterController> owner = character;
    const Shared<AssetObjectHandle> handle = assetManager->InstantiateAsync(
        std::string(CHARACTER_BAR_NODE_PATH), nullptr,
        Bind(this, [this, key, owner, health, maxHealth, target, isPlayerTeam](Ref<SceneObject> instance) {
            OnCharacterBarInstantiated(key, owner, std::move(instance), health, maxHealth, target, isPlayerTeam);
        }));
    // The handle stays in this list even while its bar waits in the pool, because releasing it is
    // what gives the instance back.
    characterBarHandles.push_back(handle);
    // A load that is already done gets no pending mark. The mark is erased in the callback, so one
    // set after the callback had run would stay and make later loads for this character fail as
    // duplicates.
    if (!handle->IsDone())
        pendingCharacterBars[key] = handle;
}

void GameplayCharacterBarVisualizer::OnCharacterBarInstantiated(Ref<Transform> key, Ref<BaseCharacterController> owner,
                                                                Ref<SceneObject> instance, float health,
                                                                float maxHealth, Ref<Transform> targetPoint,
                                                                bool isPlayerTeam) {
    // Erased before the early returns, so a load that brought nothing does not block another try
    // for the same character.
    pendingCharacterBars.erase(key);
    if (!instance)
        return;
    if (const Ref<UIChildIdentifier> identifier = instance->GetComponent<UIChildIdentifier>())
        UIParentHelper::TrySetUIParent(identifier.Get());
    const Ref<UICharacterBar> bar = instance->GetComponent<UICharacterBar>();
    if (!bar)
        return;
    // The character may have gone while its bar was on the way; the bar then waits in the pool.
    if (!key || isDisposed) {
        bar->Dispose();
        characterBarPool.push_back(bar);
        return;
    }
    // What befell the character while its bar was on the way is shown by the bar it gets.
    TakeHealthNow(owner.Get(), health, maxHealth);
    SetupCharacterBar(bar, key, health, maxHealth, targetPoint.Get(), isPlayerTeam);
    // This must follow the setup: the effects are added through OnStatusEffectAdded, which finds
    // the bar in the lookup that SetupCharacterBar has just filled.
    ShowStatusEffectsCarriedBy(owner.Get());
}

// Overwrites both values with the character's current ones, or leaves them as they were if it has
// no stats. If a load was requested at 100 health and the character fell to 70 meanwhile, the bar
// opens at 70.
void GameplayCharacterBarVisualizer::TakeHealthNow(const BaseCharacterController* character, float& health,
                                                   float& maxHealth) {
    if (!character || !character->StatsController())
        return;
    health = character->StatsController()->Health();
    maxHealth = character->StatsController()->MaxHealth();
}

// Replays the effects the character already carries as if they had just been added, with the
// number of stacks held as the count. An effect whose stack list is empty is passed over.
void GameplayCharacterBarVisualizer::ShowStatusEffectsCarriedBy(BaseCharacterController* character) {
    if (!character || !character->StatusEffectHandler())
        return;
    for (const auto& [effectId, stacks] : character->StatusEffectHandler()->ActiveStatusEffectContainer())
        if (!stacks.empty())
            OnStatusEffectAdded(character, {.EffectID = effectId, .StackCount = Count(stacks), .IsAddSuccess = true});
}

void GameplayCharacterBarVisualizer::SetupCharacterBar(Ref<UICharacterBar> bar, Ref<Transform> key, float health,
                                                       float maxHealth, Transform* targetPoint, bool isPlayerTeam) {
    bar->Init(health, maxHealth, GetBarColor(isPlayerTeam), MAX_STATUS_ON_STATUS_BAR, shouldShowWhenSpawned,
              targetPoint);
    // From here on the event methods reach this bar. The assignment replaces an older entry
    // without pooling it, which is why LoadCharacterBar rejects duplicates beforehand.
    characterBarLookup[key] = bar;
}

void GameplayCharacterBarVisualizer::LoadBossCharacterBar(BaseCharacterController* character, float health,
                                                          float maxHealth, Transform* targetPoint) {
    // The handle marks the boss bar as taken. A boss's death does not clear it, only
    // UnloadAllCharacterBars does, so a boss that comes after the first has fallen gets an
    // ordinary bar too.
    if (bossCharacterBarHandle) {
        Log().Error("LoadBossCharacterBar: doesn't supported load multiple bosses character bar yet.");
        return;
    }
    // Stored before the request, because the callback compares it with the owner to tell whether
    // this boss still holds the bar. OnCharacterDied clears it, so the bar of a boss that died
    // during the load stays hidden.
    bossCharacterController = character;
    const std::string characterId = character->GetGameDataID();
    const Ref<Transform> target = targetPoint;
    const Ref<BaseCharacterController> owner = character;
    bossCharacterBarHandle = assetManager->InstantiateAsync(
        std::string(BOSS_CHARACTER_BAR_NODE_PATH), nullptr,
        Bind(this, [this, characterId, health, maxHealth, target, owner](Ref<SceneObject> instance) mutable {
            if (!instance)
                return;
            if (const Ref<UIChildIdentifier> identifier = instance->GetComponent<UIChildIdentifier>())
                UIParentHelper::TrySetUIParent(identifier.Get());
            const Ref<UIBossCharacterBar> bar = instance->GetComponent<UIBossCharacterBar>();
            const std::optional<UIBossCharacterBarModel> model = ConvertDataToUIBossCharacterBarModel(characterId);
            if (!bar || !model || !characterBarColors) {
                instance->SetActive(false);
                return;
            }
            // A boss that fell while its bar was on the way gets none.
            if (!owner || owner->IsDead() || bossCharacterController != owner) {
                instance->SetActive(false);
                return;
            }
            // As an ordinary bar, it shows the hits and effects that the boss took while the bar was on the way.
            TakeHealthNow(owner.Get(), health, maxHealth);
            bar->Init(*model, health, maxHealth, characterBarColors->Data().BossColors(), MAX_STATUS_ON_BOSS_STATUS_BAR,
                      model->IsShowWhenSpawned, target.Get());
            // Assigned after Init, so no event reaches a bar that is not ready, and before the
            // effects are replayed, because IsBossBarCharacter is false until this is set.
            bossCharacterBar = bar;
            ShowStatusEffectsCarriedBy(owner.Get());
        }));
}

// Collects what the boss bar shows from the enemy's data, asset and gauge records. The first two
// are required and their absence gives no model. The gauge is optional: without it HasHyperGauge
// is false and both gauge values are 0.
std::optional<UIBossCharacterBarModel>
GameplayCharacterBarVisualizer::ConvertDataToUIBossCharacterBarModel(const std::string& characterId) const {
    const Shared<EnemyCharacterData> enemy = gameDataManager->TryGetEnemyCharacterData(characterId);
    if (!enemy) {
        Log().Error("ConvertDataToUIBossCharacterBarModel: gamedata doesn't contain enemy data for {0}", characterId);
        return std::nullopt;
    }
    const Shared<EnemyCharacterAssetData> asset = gameDataManager->TryGetEnemyCharacterAssetData(characterId);
    if (!asset) {
        Log().Error("ConvertDataToUIBossCharacterBarModel: gamedata doesn't contain enemy asset data for {0}",
                    characterId);
        return std::nullopt;
    }
    const Shared<EnemyHyperGaugeData> gauge = gameDataManager->TryGetEnemyHyperGaugeData(characterId);
    UIBossCharacterBarModel model;
    model.BossNameLocalizationKey = asset->LocalizedNameKey;
    model.BossAvatarSpriteName = asset->CharacterIconName;
    model.BossAvatarAtlasName = asset->CharacterIconAtlas;
    model.TypeIconSpriteName = std::string(enemy->CharacterType->CharacterTypeIconSpriteName);
    model.TypeIconAtlasName = std::string(CharacterTypeColumns::CharacterTypeIconAtlasName);
    model.HasHyperGauge = gauge != nullptr;
    model.MaxHyperGauge = gauge ? gauge->MaxGaugeValue : 0;
    model.InitialRageGauge = gauge ? gauge->InitialGaugeValue : 0;
    // The bar starts hidden for the character types in the list and visible for the others.
    model.IsShowWhenSpawned = !Contains(HIDE_BOSS_BAR_WHEN_SPAWNED, enemy->CharacterType);
    return model;
}

// Works as LoadCharacterBar does, with a pool, a pending map and a lookup of its own, but without
// a boss case: a boss gets the same kind of mark as anyone else.
void GameplayCharacterBarVisualizer::LoadElementWeaknessIndicator(BaseCharacterController* character,
                                                                  Transform* targetPoint) {
    if (!character)
        return;
    areIndicatorsUnloaded = false;
    const Ref<Transform> key = KeyOf(character);
    if (elementWeaknessIndicatorLookup.contains(key) || pendingIndicators.contains(key)) {
        Log().Error("{0}'s elementWeakness indicator already exists", key->InstanceId());
        return;
    }
    if (!elementWeaknessIndicatorPool.empty()) {
        const Ref<UIElementWeaknessIndicatorGroup> indicator = elementWeaknessIndicatorPool.back();
        elementWeaknessIndicatorPool.pop_back();
        SetupIndicator(indicator, key, targetPoint);
        return;
    }
    const Ref<Transform> target = targetPoint;
    const Shared<AssetObjectHandle> handle =
        assetManager->InstantiateAsync(std::string(ELEMENT_WEAKNESS_INDICATOR_PATH), nullptr,
                                       Bind(this, [this, key, target](Ref<SceneObject> instance) {
                                           OnIndicatorInstantiated(key, std::move(instance), target);
                                       }));
    elementWeaknessIndicatorHandles.push_back(handle);
    // As with the bars, a finished load must not be marked as pending, or the mark would outlast
    // the callback that clears it.
    if (!handle->IsDone())
        pendingIndicators[key] = handle;
}

void GameplayCharacterBarVisualizer::OnIndicatorInstantiated(Ref<Transform> key, Ref<SceneObject> instance,
                                                             Ref<Transform> targetPoint) {
    pendingIndicators.erase(key);
    if (!instance)
        return;
    if (const Ref<UIChildIdentifier> identifier = instance->GetComponent<UIChildIdentifier>())
        UIParentHelper::TrySetUIParent(identifier.Get());
    const Ref<UIElementWeaknessIndicatorGroup> indicator = instance->GetComponent<UIElementWeaknessIndicatorGroup>();
    if (!indicator)
        return;
    // If the character has gone, the mark is hidden and kept in the pool for the next request; its
    // handle is still in the list for the final release.
    if (!key || isDisposed) {
        indicator->Hide();
        elementWeaknessIndicatorPool.push_back(indicator);
        return;
    }
    SetupIndicator(indicator, key, targetPoint.Get());
}

void GameplayCharacterBarVisualizer::SetupIndicator(Ref<UIElementWeaknessIndicatorGroup> indicator, Ref<Transform> key,
                                                    Transform* targetPoint) {
    indicator->Init(targetPoint);
    // A new or reused mark starts hidden and appears when UpdateElementWeaknessIndicator enables
    // it.
    indicator->Hide();
    elementWeaknessIndicatorLookup[key] = indicator;
}

void GameplayCharacterBarVisualizer::OnCharacterDied(BaseCharacterController* character) {
    if (!character)
        return;
    // Both conditions are needed: a second boss also reports that it uses the boss bar but fights
    // under an ordinary one, so it must take the other branch and leave the first boss's bar
    // alone.
    if (character->IsUsingBossCharacterBar() && bossCharacterController == character) {
        bossCharacterController = nullptr;
        if (bossCharacterBar)
            bossCharacterBar->Dispose();
        bossCharacterBar = nullptr;
    } else {
        UnloadCharacterBar(character);
    }
    UnloadElementWeaknessIndicatorGroup(character);
}

// Ends a character's hold on its bar. A finished bar goes to the pool with its handle kept, while
// a load in progress is released and forgotten. Without either, nothing happens.
void GameplayCharacterBarVisualizer::UnloadCharacterBar(BaseCharacterController* character) {
    const Ref<Transform> key = KeyOf(character);
    // A bar still on its way is cancelled: its character will not take it.
    if (const auto pending = pendingCharacterBars.find(key); pending != pendingCharacterBars.end()) {
        // Copied out first, because erasing the entry destroys the handle that the iterator points
        // to.
        const Shared<AssetObjectHandle> handle = pending->second;
        pendingCharacterBars.erase(key);
        handle->Release();
        // Taken off the list as well, so that UnloadAllCharacterBars does not release the same
        // handle a second time.
        std::erase(characterBarHandles, handle);
        return;
    }
    const auto found = characterBarLookup.find(key);
    if (found == characterBarLookup.end())
        return;
    const Ref<UICharacterBar> bar = found->second;
    // The effect list is keyed by the bar, not the character, so a list left behind would put the
    // dead fighter's icons on the next owner's row.
    activeStatusEffectBars.erase(bar);
    characterBarPool.push_back(bar);
    bar->Dispose();
    characterBarLookup.erase(key);
}

// Follows the same steps as UnloadCharacterBar: cancel a pending load, or return the finished mark
// to the pool and leave its handle in the list.
void GameplayCharacterBarVisualizer::UnloadElementWeaknessIndicatorGroup(BaseCharacterController* character) {
    const Ref<Transform> key = KeyOf(character);
    if (const auto pending = pendingIndicators.find(key); pending != pendingIndicators.end()) {
        const Shared<AssetObjectHandle> handle = pending->second;
        pendingIndicators.erase(key);
        handle->Release();
        std::erase(elementWeaknessIndicatorHandles, handle);
        return;
    }
    const auto found = elementWeaknessIndicatorLookup.find(key);
    if (found == elementWeaknessIndicatorLookup.end())
        return;
    const Ref<UIElementWeaknessIndicatorGroup> indicator = found->second;
    elementWeaknessIndicatorPool.push_back(indicator);
    indicator->Dispose();
    // A pooled mark must not keep saying "weak" over nobody.
    indicator->Hide();
    elementWeaknessIndicatorLookup.erase(key);
}

void GameplayCharacterBarVisualizer::UnloadAllCharacterBars() {
    Log().Info("Unloading character bars");
    // From here until the next load, a lookup that finds no bar is expected, and
    // TryGetCharacterBar stays quiet about it.
    areBarsUnloaded = true;
    if (bossCharacterBarHandle) {
        bossCharacterBarHandle->Release();
        bossCharacterBarHandle = nullptr;
    }
    // The released instance lives to the end of the frame: its bar's routines must stop now, or they tick once more
    // on the clock of a battle that has gone.
    if (bossCharacterBar)
        bossCharacterBar->Dispose();
    bossCharacterBar = nullptr;
    bossCharacterController = nullptr;
    if (characterBarLookup.empty())
        Log().Info("characterBarLookUp is already empty");
    // Pooled bars and pending loads are released even when nobody is left alive.
    for (const auto& [key, bar] : characterBarLookup)
        if (bar)
            bar->Dispose();
    for (const Ref<UICharacterBar>& bar : characterBarPool)
        if (bar)
            bar->Dispose();
    characterBarLookup.clear();
    characterBarPool.clear();
    pendingCharacterBars.clear();
    activeStatusEffectBars.clear();
    // The loop walks a copy of the list, so a change to characterBarHandles during a release
    // cannot invalidate it. The bars were disposed above, before their instances are released
    // here.
    for (const Shared<AssetObjectHandle>& handle : std::vector(characterBarHandles))
        handle->Release();
    characterBarHandles.clear();
}

// Disposes the marks in use and in the pool, forgets the pending ones and then releases all
// handles, those of unfinished loads included, since they are in the same list.
void GameplayCharacterBarVisualizer::UnloadAllElementWeaknessIndicatorGroup() {
    Log().Info("Unloading all element indicator group");
    areIndicatorsUnloaded = true;
    if (elementWeaknessIndicatorLookup.empty())
        Log().Info("elementWeaknessIndicatorLookup is already empty");
    for (const auto& [key, indicator] : elementWeaknessIndicatorLookup)
        if (indicator)
            indicator->Dispose();
    for (const Ref<UIElementWeaknessIndicatorGroup>& indicator : elementWeaknessIndicatorPool)
        if (indicator)
            indicator->Dispose();
    elementWeaknessIndicatorLookup.clear();
    elementWeaknessIndicatorPool.clear();
    pendingIndicators.clear();
    for (const Shared<AssetObjectHandle>& handle : std::vector(elementWeaknessIndicatorHandles))
        handle->Release();
    elementWeaknessIndicatorHandles.clear();
}

// True once the boss bar has arrived and belongs to this character. It is false while that bar is
// loading, and for a second boss, so their events go on to the ordinary lookup.
bool GameplayCharacterBarVisualizer::IsBossBarCharacter(const BaseCharacterController* character) const {
    return character && character->IsUsingBossCharacterBar() && bossCharacterBar &&
           bossCharacterController.Get() == character;
}

// Finds the bar that shows a character, or nothing. For the boss it returns the ordinary bar
// inside the boss bar and sets the flag, so code for status effects and masks can treat both alike
// and still know which row size applies.
std::optional<GameplayCharacterBarVisualizer::CharacterBarResult>
GameplayCharacterBarVisualizer::TryGetCharacterBar(const BaseCharacterController* character) const {
    if (!character)
        return std::nullopt;
    if (IsBossBarCharacter(character))
        return CharacterBarResult{bossCharacterBar->CharacterBar(), true};
    const Ref<Transform> key = KeyOf(character);
    const auto found = characterBarLookup.find(key);
    if (found == characterBarLookup.end() || !found->second) {
        // A fighter's bar goes at its death, and every bar goes at the result, so the hits and effects that are
        // settled after it find none, rightly; a bar still on its way takes the character's health and effects as
        // they are when it comes.
        if (character->IsDead() || areBarsUnloaded || pendingCharacterBars.contains(key))
            return std::nullopt;
        Log().Warning("{0} ({1}) does not exist in characterBarLookUp, or bar has not been created yet",
                      key->GetSceneObject()->Name(), key->InstanceId());
        return std::nullopt;
    }
    return CharacterBarResult{found->second, false};
}

// Returns null without logging when a missing mark is expected: after death, after everything was
// unloaded, or while the mark is still loading. Other misses are logged as warnings.
Ref<UIElementWeaknessIndicatorGroup>
GameplayCharacterBarVisualizer::TryGetElementWeaknessIndicatorGroup(const BaseCharacterController* character) const {
    if (!character)
        return nullptr;
    const Ref<Transform> key = KeyOf(character);
    const auto found = elementWeaknessIndicatorLookup.find(key);
    if (found == elementWeaknessIndicatorLookup.end()) {
        if (character->IsDead() || areIndicatorsUnloaded || pendingIndicators.contains(key))
            return nullptr;
        Log().Warning(
            "{0} ({1}) does not exist in elementWeaknessIndicatorLookup, or indicator has not been created yet",
            key->GetSceneObject()->Name(), key->InstanceId());
        return nullptr;
    }
    return found->second;
}

void GameplayCharacterBarVisualizer::OnDamageTaken(BaseCharacterController* character, float hpBefore, float hpAfter,
                                                   float shieldBefore, float shieldAfter) {
    // The boss is handled first and through its outer bar. TryGetCharacterBar would also find it,
    // but would return the inner bar and so bypass the boss bar's own handling.
    if (IsBossBarCharacter(character)) {
        bossCharacterBar->OnDamageTaken(hpBefore, hpAfter, shieldBefore, shieldAfter);
        return;
    }
    if (const auto found = TryGetCharacterBar(character))
        found->Bar->OnDamageTaken(hpBefore, hpAfter, shieldBefore, shieldAfter);
}

void GameplayCharacterBarVisualizer::OnHealingReceived(BaseCharacterController* character, float newValue) {
    // Healing of zero or less is dropped before it can reach either kind of bar.
    if (newValue <= 0)
        return;
    if (IsBossBarCharacter(character)) {
        bossCharacterBar->OnHealingReceived(newValue);
        return;
    }
    if (const auto found = TryGetCharacterBar(character))
        found->Bar->OnHealingReceived(newValue);
}

void GameplayCharacterBarVisualizer::OnShieldReceived(BaseCharacterController* character, float newValue) {
    if (IsBossBarCharacter(character)) {
        bossCharacterBar->OnShieldReceived(newValue);
        bossCharacterBar->SetActiveSheildStatusObject(newValue > 0);
        // The text is refreshed right below, so the timer starts over and the next periodic
        // refresh comes a full interval later.
        updateBossBarLogicTimer = 0;
        UpdateBossBarShieldDurationText();
        return;
    }
    if (const auto found = TryGetCharacterBar(character))
        found->Bar->OnShieldReceived(newValue);
}

void GameplayCharacterBarVisualizer::OnShieldDepleted(BaseCharacterController* character, float newValue) {
    if (IsBossBarCharacter(character)) {
        bossCharacterBar->OnShieldDepleted(newValue);
        // The shield display stays on while some shield is left and goes off when the value
        // reaches 0.
        bossCharacterBar->SetActiveSheildStatusObject(newValue > 0);
        return;
    }
    if (const auto found = TryGetCharacterBar(character))
        found->Bar->OnShieldDepleted(newValue);
}

void GameplayCharacterBarVisualizer::OnShieldBroken(BaseCharacterController* character) {
    // The result of the text update decides the display: if another shield still has time left,
    // its duration is written and the display stays on; otherwise it goes off. Ordinary bars have
    // nothing to do here.
    if (IsBossBarCharacter(character))
        bossCharacterBar->SetActiveSheildStatusObject(UpdateBossBarShieldDurationText());
}

void GameplayCharacterBarVisualizer::OnBarrierBroken(BaseCharacterController* character,
                                                     const Shared<ElementalBarrierEffect>&) {
    if (const auto found = TryGetCharacterBar(character))
        found->Bar->HideBarrier();
}

void GameplayCharacterBarVisualizer::OnStatusEffectAdded(BaseCharacterController* character,
                                                         const StatusEffectReceiveInfo& info) {
    const auto found = TryGetCharacterBar(character);
    if (!found)
        return;
    const Shared<StatusEffectData> data = gameDataManager->TryGetStatusEffectData(info.EffectID);
    if (!data) {
        Log().Error("OnStatusEffectAdded Failed to get status effect data of status id : {0}", info.EffectID);
        return;
    }
    // Handled before the icon check, so a barrier effect without an icon still shows its barrier.
    if (data->StatusEffectGroup == StatusEffectGroupEnum::ElementalBarrierEffect)
        found->Bar->SetupAndShowBarrier(GetElementColor(data->GetElementTypeParamType()));
    if (data->StatusIconName.empty())
        return;
    std::vector<StatusEffect>& effects = activeStatusEffectBars[found->Bar];
    // StackCount is the new total and not an increase: an effect first reported with 2 stacks and
    // then with 3 keeps one entry, which shows 3.
    const auto same = std::ranges::find(effects, info.EffectID, &StatusEffect::ID);
    if (same != effects.end())
        same->Stack = info.StackCount;
    else
        effects.push_back({info.EffectID, info.StackCount, data->SortOrder(), data->StatusIconName,
                           data->IsHideStackCount(), data->StatusEffectGroup});
    RedrawStatusBar(found->Bar, found->IsBossCharacter);
}

// Takes the number of stacks that remain, not the number removed. Going from 3 to 2 keeps the
// entry and shows 2; a count of 0 removes the entry and, for a barrier effect, hides the barrier.
void GameplayCharacterBarVisualizer::OnStatusEffectRemoved(BaseCharacterController* character,
                                                           const std::string& statusID, int stackCount) {
    const auto found = TryGetCharacterBar(character);
    if (!found)
        return;
    const Shared<StatusEffectData> data = gameDataManager->TryGetStatusEffectData(statusID);
    if (!data) {
        Log().Error("OnStatusEffectRemoved Failed to get status effect data of status id : {0}", statusID);
        return;
    }
    // A barrier goes with its effect, whether or not that effect has an icon on the row.
    if (data->StatusEffectGroup == StatusEffectGroupEnum::ElementalBarrierEffect && stackCount == 0)
        found->Bar->HideBarrier();
    if (data->StatusIconName.empty())
        return;
    // Looked up with find, because indexing would create an empty list for a bar that has never
    // shown an effect.
    const auto list = activeStatusEffectBars.find(found->Bar);
    if (list == activeStatusEffectBars.end())
        return;
    std::vector<StatusEffect>& effects = list->second;
    const auto entry = std::ranges::find(effects, statusID, &StatusEffect::ID);
    if (entry == effects.end())
        return;
    if (stackCount != 0)
        entry->Stack = stackCount;
    else
        effects.erase(entry);
    RedrawStatusBar(found->Bar, found->IsBossCharacter);
}

// Rebuilds the whole row from the bar's effect list, so callers change the list first and then
// call this. An empty list passes on an empty row, which is how the last icon disappears.
void GameplayCharacterBarVisualizer::RedrawStatusBar(const Ref<UICharacterBar>& bar, bool isBossCharacter) {
    std::vector<StatusEffect>& effects = activeStatusEffectBars[bar];
    // The sort is stable, so effects of equal order keep their places and the icons do not swap
    // between redraws.
    std::ranges::stable_sort(effects, {}, &StatusEffect::SortOrder);
    const Shared<engine::Sprite> defaultIcon = TryGetStatusEffectIcon(DEFAULT_STATUS_EFFECT_ICON_NAME);
    const Shared<engine::Sprite> moreIcon = TryGetStatusEffectIcon(MORE_STATUS_ICON_NAME);
    const int capacity = isBossCharacter ? MAX_STATUS_ON_BOSS_STATUS_BAR : MAX_STATUS_ON_STATUS_BAR;
    const int shown = std::min(capacity, Count(effects));
    std::vector<StatusEffectComponent> components;
    for (int i = 0; i < shown; i++) {
        const StatusEffect& effect = effects[i];
        // The last slot becomes the "more" icon only when the effects do not fit. With a capacity
        // of 5, five effects all show their own icons, while seven show four icons and then
        // "more".
        if (i == shown - 1 && Count(effects) > capacity) {
            components.push_back({effect.ID, moreIcon, 0});
            continue;
        }
        Shared<engine::Sprite> sprite = TryGetStatusEffectIcon(effect.StatusIconName);
        // A missing sprite is replaced by the default icon, so the effect still takes its slot. An
        // effect that hides its stacks passes a special amount instead of its real count.
        components.push_back({effect.ID, sprite ? sprite : defaultIcon,
                              effect.IsHideStatusStack ? HIDE_STATUS_STACK_COUNT_AMOUNT : effect.Stack});
    }
    bar->UpdateStatusBar(components);
}

// Searches the preloaded atlas and starts no load, so it depends on LoadStatusAtlas having
// finished. The result can be null, and the default icon comes from the same atlas.
Shared<engine::Sprite> GameplayCharacterBarVisualizer::TryGetStatusEffectIcon(std::string_view iconName) {
    return UISimpleAtlasSpriteHelper::TryGetSpriteFromPreloadedAtlas(STATUS_EFFECT_ICON_ATLAS, iconName);
}

void GameplayCharacterBarVisualizer::OnCharacterMaxHpUpdated(BaseCharacterController* character,
                                                             CharacterStatTypeEnum) {
    if (!character || !character->StatsController())
        return;
    const float maxHealth = character->StatsController()->MaxHealth();
    const float health = character->StatsController()->Health();
    if (IsBossBarCharacter(character)) {
        // The maximum goes first, so that the health set right after it is taken against the new
        // maximum.
        bossCharacterBar->UpdateMaxHP(maxHealth);
        bossCharacterBar->UpdateCurrentHPInstantly(health);
        return;
    }
    if (const auto found = TryGetCharacterBar(character)) {
        found->Bar->UpdateMaxHP(maxHealth);
        found->Bar->UpdateCurrentHPInstantly(health);
    }
}

void GameplayCharacterBarVisualizer::UpdateHyperGaugeBar(float currentValue) {
    if (bossCharacterBar)
        bossCharacterBar->OnHyperGaugeUpdated(currentValue);
}

// Darkens or restores the bars in use. Pooled bars are left out, and the boss bar gets the mask
// without the separate status row colour.
void GameplayCharacterBarVisualizer::SetBlackMasks(bool isEnable) {
    for (const auto& [key, bar] : characterBarLookup) {
        bar->SetBlackMaskActiveStatus(isEnable);
        bar->SetStatusBarColor(isEnable);
    }
    if (bossCharacterBar)
        bossCharacterBar->SetBlackMaskActiveStatus(isEnable);
}

// The marks stay in the lookup, so UpdateElementWeaknessIndicator can show them again without
// loading.
void GameplayCharacterBarVisualizer::DisableElementWeaknessIndicators() {
    for (const auto& [key, indicator] : elementWeaknessIndicatorLookup)
        indicator->Hide();
}

void GameplayCharacterBarVisualizer::UpdateElementWeaknessIndicator(BaseCharacterController* character,
                                                                    const ElementWeaknessIndicatorInfo& info) {
    const Ref<UIElementWeaknessIndicatorGroup> indicator = TryGetElementWeaknessIndicatorGroup(character);
    if (!indicator)
        return;
    if (!info.IsEnable) {
        indicator->Hide();
        return;
    }
    // The kind of mark is set before it is shown, so an old state does not appear first.
    indicator->SetElementWeaknessIndicator(info.IsResist);
    indicator->Show();
}

void GameplayCharacterBarVisualizer::UpdateCharacterBarBlackMask(BaseCharacterController* character,
                                                                 bool isEnableBlackMask) {
    // The boss is reached here through its inner bar, so it gets the status row colour too, unlike
    // in SetBlackMasks.
    if (const auto found = TryGetCharacterBar(character)) {
        found->Bar->SetBlackMaskActiveStatus(isEnableBlackMask);
        found->Bar->SetStatusBarColor(isEnableBlackMask);
    }
}

void GameplayCharacterBarVisualizer::ShowUIComponents() {
    for (const auto& [key, bar] : characterBarLookup)
        bar->ShowBar();
    ShowBossCharacterBar();
}

void GameplayCharacterBarVisualizer::HideUIComponents() {
    for (const auto& [key, bar] : characterBarLookup)
        if (bar)
            bar->HideBar();
    HideBossCharacterBar();
}

void GameplayCharacterBarVisualizer::ShowBossCharacterBar() {
    if (bossCharacterBar)
        bossCharacterBar->ShowBar();
}

void GameplayCharacterBarVisualizer::HideBossCharacterBar() {
    if (bossCharacterBar)
        bossCharacterBar->HideBar();
}

void GameplayCharacterBarVisualizer::SetCrossSkillPercentActive(Transform* characterTransform, bool isActive) {
    // Searches the ordinary bars alone, so the transform of a boss under the boss bar is not
    // found. A missing bar is an error here, also while it is loading, so callers should leave out
    // characters whose bar has gone with their death.
    const auto found = characterBarLookup.find(Ref<Transform>(characterTransform));
    if (found == characterBarLookup.end()) {
        Log().Error("SetCrossSkillPercentActive: no character bar for {0}",
                    characterTransform ? characterTransform->GetSceneObject()->Name() : "none");
        return;
    }
    found->second->SetCrossSkillPercentActive(isActive);
}

void GameplayCharacterBarVisualizer::SetCrossSkillPercent(Transform* characterTransform, int percent) {
    const auto found = characterBarLookup.find(Ref<Transform>(characterTransform));
    if (found == characterBarLookup.end()) {
        Log().Error("SetCrossSkillPercent: no character bar for {0}",
                    characterTransform ? characterTransform->GetSceneObject()->Name() : "none");
        return;
    }
    // Passes the bare number: 30 becomes the text "30", with no percent sign added.
    found->second->SetCrossSkillPercentText(std::to_string(percent));
}

// Collects frame time and refreshes the shield text once per interval instead of every frame.
void GameplayCharacterBarVisualizer::UpdateBossBarLogic(float deltaTime) {
    updateBossBarLogicTimer += deltaTime;
    if (updateBossBarLogicTimer < UPDATE_BOSS_BAR_LOGIC_INTERVAL_SECONDS)
        return;
    // The remainder is kept, so the rhythm does not drift. With an interval of 0.5, a timer at 1.2
    // goes back to 0.2 and the text is refreshed once, not twice.
    updateBossBarLogicTimer = std::fmod(updateBossBarLogicTimer, UPDATE_BOSS_BAR_LOGIC_INTERVAL_SECONDS);
    UpdateBossBarShieldDurationText();
}

// Writes the longest remaining shield time on the boss bar and tells whether it did. Without a
// boss, its bar or its stats, or with a negative duration, it leaves the text alone and returns
// false; a duration of exactly 0 is still written.
bool GameplayCharacterBarVisualizer::UpdateBossBarShieldDurationText() {
    if (!bossCharacterBar || !bossCharacterController || !bossCharacterController->StatsController())
        return false;
    const float duration = bossCharacterController->StatsController()->GetMaxRemainingShieldDuration();
    if (duration < 0)
        return false;
    bossCharacterBar->UpdateShieldDurationText(ToText(duration, BOSS_SHIELD_DURATION_FORMAT));
    return true;
}

Color GameplayCharacterBarVisualizer::GetElementColor(ElementTypeEnum element) const {
    const std::optional<StyleColor> style = TextStyleUtilities::TryGetColorStyle(element->ColorStyle);
    // An element without a colour style gives a fully transparent colour, so the caller always has
    // a value to use.
    return style ? style->Value : Color{0, 0, 0, 0};
}

// The pointer leads into the barrier text configuration and is valid as long as that is held,
// which Dispose ends. A missing configuration and an element without a case both end in the logged
// error and null.
const TextOutlineStyle* GameplayCharacterBarVisualizer::GetElementOutlineMaterial(ElementTypeEnum element) const {
    if (barrierIndicatorTextConfig) {
        const BarrierIndicatorTextData& data = barrierIndicatorTextConfig->Data();
        if (element == ElementTypeEnum::Spirit)
            return &data.SpiritColorOutlineMaterial();
        if (element == ElementTypeEnum::Blood)
            return &data.BloodColorOutlineMaterial();
        if (element == ElementTypeEnum::Sin)
            return &data.SinColorOutlineMaterial();
        if (element == ElementTypeEnum::Shadow)
            return &data.ShadowOutlineMaterial();
        if (element == ElementTypeEnum::Fang)
            return &data.FangColorOutlineMaterial();
        if (element == ElementTypeEnum::Void)
            return &data.VoidColorOutlineMaterial();
    }
    Log().Error("{0}: can't get color outline material for {1}", "GetElementOutlineMaterial", element.ToString());
    return nullptr;
}

Routine GameplayCharacterBarVisualizer::LoadStatusAtlas() {
    // An id already held is reused, so a second Init without a Dispose between them does not
    // preload the atlas again.
    if (statusEffectAtlasLoadId.IsEmpty())
        statusEffectAtlasLoadId = UISimpleAtlasSpriteHelper::PreloadAtlases({std::string(STATUS_EFFECT_ICON_ATLAS)});
    // The wait uses a copy of the id, so it does not depend on the member, which UnloadStatusAtlas
    // clears.
    const Guid id = statusEffectAtlasLoadId;
    co_await WaitUntil([id] { return id.IsEmpty() || UISimpleAtlasSpriteHelper::IsPreloadedDone(id); });
}

void GameplayCharacterBarVisualizer::UnloadStatusAtlas() {
    if (statusEffectAtlasLoadId.IsEmpty())
        return;
    UISimpleAtlasSpriteHelper::UnPreloadAtlases(statusEffectAtlasLoadId);
    // Clearing the id makes a second unload do nothing and lets the next Init preload the atlas
    // again.
    statusEffectAtlasLoadId = {};
}

} // namespace pellinor
