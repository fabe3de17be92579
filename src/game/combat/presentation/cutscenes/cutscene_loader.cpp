/*
 * Loads cut-scene instances ahead of their use and gathers the sounds that go with them. Each load
 * request yields a load id; the first request for a path also places the finished instance, hides
 * it and subscribes its controller with the cut-scene manager, and releasing the last reference
 * undoes that subscription. Squad and enemy cut-scenes are preloaded by coroutines that wait for
 * their whole batch, while a cross skill has a single slot of its own. The sound half builds one
 * set of ids from the characters' skills and passes it to the sound handler. Both halves need
 * their Init before use.
 */
#include "game/combat/presentation/cutscenes/cutscene_loader.h"

#include "game/combat/characters/player_character_controller.h"
#include "game/combat/presentation/cutscenes/character_cutscene_controller.h"
#include "game/combat/presentation/cutscenes/character_skill_cutscene_manager.h"
#include "game/combat/skills/cross_skill_controller.h"
#include "game/combat/skills/flash_skill_controller.h"
#include "game/combat/skills/machina_skill_controller.h"
#include "game/data/character_helper.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/character_data.h"
#include "game/data/records/skill_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/services/assets/asset_manager.h"
#include "game/services/sound/cutscene_sound_handler.h"

namespace pellinor {
namespace {

constexpr Logger LOG("CutsceneLoader| ");
constexpr Logger SOUND_LOG("CutsceneSoundManager| ");

// Skills without a sound carry an empty id, which is dropped here. The set merges ids shared by
// several skills or characters.
void AddSound(Set<std::string>& ids, const std::string& id) {
    if (!id.empty())
        ids.insert(id);
}

} // namespace

// Has to run before any load: LoadCutsceneController uses the loader without testing it, while the
// getters and UnloadCutsceneController accept a missing one.
void CutsceneLoader::Init(CharacterSkillCutsceneManager* manager, ShaderCollectionConfigs*, Transform* location) {
    cutsceneManager = manager;
    cutsceneLocation = location;
    gameDataManager = SharedContext::Get<GameDataManager>();
    loader = MakeOwned<SingleSceneObjectLoader>();
    loader->Init(location);
    preloadIds.clear();
}

// The unloads come before the loader is disposed because UnloadCutsceneController returns at once
// without a loader, and the controllers would then stay subscribed to the manager.
void CutsceneLoader::Dispose() {
    gameDataManager = nullptr;
    UnloadCurrentCrossSkill();
    UnloadAllPreloadAssets();
    if (loader)
        loader->Dispose();
    loader = nullptr;
}

CutsceneLoader::CutsceneLoadResult CutsceneLoader::LoadCutsceneController(const std::string& cutscenePath,
                                                                          Transform* location) {
    // Asked before the load call, since that call makes the path referenced. If two characters use
    // the same path, the first request finds no reference and attaches OnCutsceneLoaded, the
    // second finds one and attaches nothing, so the shared instance is set up and subscribed once.
    const bool isFirstLoad = !loader->IsAssetInstanceReferenceExist(cutscenePath);
    Callback<> onLoaded;
    if (isFirstLoad)
        onLoaded = Bind(this, [this, cutscenePath] { OnCutsceneLoaded(cutscenePath); });
    const Guid loadId = loader->LoadAssetInstance(cutscenePath, std::move(onLoaded));
    // The argument has no effect; OnCutsceneLoaded places the instance at the location given to
    // Init.
    static_cast<void>(location);
    return {loadId, cutscenePath, loader->TryGetObjectHandleByName(cutscenePath)};
}

// Runs once per newly loaded path. The instance is moved into place and switched off, so a
// preloaded cut-scene stays hidden until something activates it, and then its controller is made
// known to the manager.
void CutsceneLoader::OnCutsceneLoaded(const std::string& path) {
    const Ref<SceneObject> instance = loader->TryGetInstanceByName(path);
    if (!instance) {
        LOG.Error("Cutscene loading finished but instance could not be found: {}", path);
        return;
    }
    const Ref<CharacterCutsceneController> controller = instance->GetComponent<CharacterCutsceneController>();
    if (cutsceneLocation)
        instance->GetTransform()->SetPosition(cutsceneLocation->Position());
    instance->SetActive(false);
    if (cutsceneManager)
        cutsceneManager->SubscribeCutsceneController(controller.Get());
}

// A missing or invalid handle counts as done, so one failed load cannot block the whole batch. An
// empty list is done at once. For example, one finished, one invalid and one still loading gives
// false until the third finishes or turns invalid.
bool CutsceneLoader::AreLoadsDone(const std::vector<CutsceneLoadResult>& results) {
    for (const CutsceneLoadResult& result : results) {
        if (result.Handle && !result.Handle->IsDone() && result.Handle->IsValid())
            return false;
    }
    return true;
}

Routine CutsceneLoader::PreloadCharacterCutscenes(CharacterList playerCharacters) {
    // A repeated call loads nothing again; it warns and then waits for the batch that the first
    // call started.
    if (playerCharacterCutsceneLoadResults) {
        LOG.Warning("PreloadCharacterCutscenes: Preload is called more than once");
    } else {
        std::vector<CutsceneLoadResult> results;
        for (const Ref<BaseCharacterController>& character : playerCharacters) {
            const Ref<PlayerCharacterController> player = character.As<PlayerCharacterController>();
            // Characters that are not player characters, or that have no flash skill data, have no
            // cut-scene to preload.
            if (!player || !player->GetFlashSkillController() ||
                !player->GetFlashSkillController()->GetCutsceneSkillData())
                continue;
            const std::string& path = player->GetFlashSkillController()->GetCutsceneSkillData()->CutsceneAssetPath;
            if (!path.empty())
                results.push_back(LoadCutsceneController(path, cutsceneLocation.Get()));
        }
        // Stored before the wait, so HasPreloadedCharacterCutscenes turns true when the loads are
        // requested, not when they finish.
        playerCharacterCutsceneLoadResults = std::move(results);
    }
    co_await WaitUntil([this] { return AreLoadsDone(*playerCharacterCutsceneLoadResults); });
    // Load ids enter preloadIds only after the whole batch is done, so PreloadCount stays
    // unchanged while this batch is loading. UnloadAllPreloadAssets releases by these ids.
    for (const CutsceneLoadResult& result : *playerCharacterCutsceneLoadResults)
        preloadIds.insert(result.LoadId);
}

// Works like PreloadCharacterCutscenes with its own batch, so the two can wait independently. One
// enemy can add two requests, one for its cut-scene skill and one for its ultimate: an enemy with
// both plus an enemy with only an ultimate makes three.
Routine CutsceneLoader::PreloadEnemyCharacterCutscenes(std::vector<Shared<EnemyCharacterData>> enemyCharacterDataList) {
    if (enemyCharacterCutsceneLoadResults) {
        LOG.Warning("PreloadEnemyCharacterCutscenes: Preload is called more than once");
    } else {
        std::vector<CutsceneLoadResult> results;
        for (const Shared<EnemyCharacterData>& enemy : enemyCharacterDataList) {
            // Without the data manager no skill can be looked up; the batch is then empty and the
            // wait below ends immediately.
            if (!gameDataManager || !enemy || enemy->ID.empty())
                continue;
            const std::string& id = enemy->ID;
            if (const auto skill = gameDataManager->TryGetEnemyCutsceneSkillData(id); skill && skill->HasCutscene())
                results.push_back(LoadCutsceneController(skill->CutsceneAssetPath, cutsceneLocation.Get()));
            if (const auto skill = gameDataManager->TryGetEnemyUltimateSkillData(id); skill && skill->HasCutscene())
                results.push_back(LoadCutsceneController(skill->CutsceneAssetPath, cutsceneLocation.Get()));
        }
        enemyCharacterCutsceneLoadResults = std::move(results);
    }
    co_await WaitUntil([this] { return AreLoadsDone(*enemyCharacterCutsceneLoadResults); });
    for (const CutsceneLoadResult& result : *enemyCharacterCutsceneLoadResults)
        preloadIds.insert(result.LoadId);
}

// There is one slot, and the new result replaces the old one without releasing it. Call
// UnloadCurrentCrossSkill before loading the next cross skill, because the slot holds the id
// needed for the release.
void CutsceneLoader::LoadCrossSkillCutscene(const std::string& path) {
    currentCrossSkillLoadResult = LoadCutsceneController(path, cutsceneLocation.Get());
}

// Having nothing to wait for counts as done: no cross skill requested, or one whose reference has
// already been released. A caller polling this does not hang on an unloaded cut-scene.
bool CutsceneLoader::IsCurrentCrossSkillLoadDone() const {
    if (!currentCrossSkillLoadResult)
        return true;
    return !loader->IsAssetInstanceReferenceExist(currentCrossSkillLoadResult->LoadId) ||
           loader->IsAssetInstanceLoadDone(currentCrossSkillLoadResult->LoadId);
}

// Returns null without logging while the path is unknown or still loading, which is a normal state
// to ask in. The error is kept for a load that is reported done but has no instance.
Ref<CharacterCutsceneController> CutsceneLoader::GetCutsceneControllerFromPath(const std::string& path) const {
    if (!loader || !loader->IsAssetInstanceReferenceExist(path) || !loader->IsAssetInstanceLoadDone(path))
        return nullptr;
    const Ref<SceneObject> instance = loader->TryGetInstanceByName(path);
    if (!instance) {
        LOG.Error("Fail to get instance for asset path: {}", path);
        return nullptr;
    }
    return instance->GetComponent<CharacterCutsceneController>();
}

// Same steps as the lookup by path, keyed by the id of one load request.
Ref<CharacterCutsceneController> CutsceneLoader::GetCutsceneControllerFromLoadId(Guid loadId) const {
    if (!loader || !loader->IsAssetInstanceReferenceExist(loadId) || !loader->IsAssetInstanceLoadDone(loadId))
        return nullptr;
    const Ref<SceneObject> instance = loader->TryGetInstanceById(loadId);
    if (!instance) {
        LOG.Error("Fail to get instance for load id: {0}", loadId.ToString());
        return nullptr;
    }
    return instance->GetComponent<CharacterCutsceneController>();
}

Ref<CharacterCutsceneController> CutsceneLoader::GetCrossSkillCutsceneController() const {
    return currentCrossSkillLoadResult ? GetCutsceneControllerFromLoadId(currentCrossSkillLoadResult->LoadId) : nullptr;
}

// Gives back one reference. An empty id is ignored, so results of a request that got no id can be
// passed in.
void CutsceneLoader::UnloadCutsceneController(Guid loadId) {
    if (loadId.IsEmpty() || !loader)
        return;
    // Only the last holder unsubscribes. With two references, the first unload just lowers the
    // count and the controller stays subscribed for the other user; the second finds a count of 1
    // and unsubscribes. This comes before the release because the instance may be gone afterwards.
    // An instance still loading has not reached OnCutsceneLoaded, so there is nothing to
    // unsubscribe.
    if (loader->GetReferenceCountByLoadId(loadId) == 1 && cutsceneManager) {
        if (const Ref<SceneObject> instance =
                loader->IsAssetInstanceLoadDone(loadId) ? loader->TryGetInstanceById(loadId) : nullptr)
            cutsceneManager->UnsubscribeCutsceneController(instance->GetComponent<CharacterCutsceneController>().Get());
    }
    loader->ReleaseAssetInstance(loadId);
}

void CutsceneLoader::UnloadCurrentCrossSkill() {
    if (currentCrossSkillLoadResult && !currentCrossSkillLoadResult->LoadId.IsEmpty())
        UnloadCutsceneController(currentCrossSkillLoadResult->LoadId);
    // Clearing the slot makes IsCurrentCrossSkillLoadDone report true and
    // GetCrossSkillCutsceneController return null. It also makes a second unload harmless.
    currentCrossSkillLoadResult.reset();
}

void CutsceneLoader::UnloadAllPreloadAssets() {
    // Walks a copy, so a change to preloadIds during the unload calls cannot upset the loop.
    for (const Guid id : std::vector<Guid>(preloadIds.begin(), preloadIds.end()))
        UnloadCutsceneController(id);
    preloadIds.clear();
    // With the batches reset, the next preload call loads again instead of taking the path for
    // repeated calls.
    playerCharacterCutsceneLoadResults.reset();
    enemyCharacterCutsceneLoadResults.reset();
}

// ---- sounds

void CutsceneSoundManager::Init(CutsceneSoundHandler* handler) {
    cutsceneSoundHandler = handler;
    gameDataManager = SharedContext::Get<GameDataManager>();
    preloadSoundIds.clear();
}

void CutsceneSoundManager::Dispose() {
    cutsceneSoundHandler = nullptr;
    gameDataManager = nullptr;
    preloadSoundIds.clear();
}

// Adds to the ids already gathered, then sends the whole set. Flash and cross skills give a sound
// effect and a cut-in voice; a machina skill gives just its voice.
void CutsceneSoundManager::PreloadCutsceneSound(const CharacterList& playerCharacterControllers,
                                                const std::vector<std::string>& enemyCharacterIds) {
    for (const Ref<BaseCharacterController>& character : playerCharacterControllers) {
        const Ref<PlayerCharacterController> player = character.As<PlayerCharacterController>();
        if (!player)
            continue;
        if (player->GetFlashSkillController()) {
            if (const Shared<CutsceneSkillData>& flash = player->GetFlashSkillController()->GetCutsceneSkillData()) {
                AddSound(preloadSoundIds, flash->CutsceneSFXId);
                AddSound(preloadSoundIds, flash->CutinVOId);
            }
        }
        if (player->GetCrossSkillController()) {
            if (const Shared<CutsceneSkillData>& cross = player->GetCrossSkillController()->GetCutsceneSkillData()) {
                AddSound(preloadSoundIds, cross->CutsceneSFXId);
                AddSound(preloadSoundIds, cross->CutinVOId);
            }
        }
        if (player->GetMachinaSkillController()) {
            if (const auto machina = player->GetMachinaSkillController()->GetSkillData().As<MachinaSkillData>())
                AddSound(preloadSoundIds, machina->CutinVOId);
        }
    }
    for (const std::string& id : enemyCharacterIds) {
        if (id.empty() || !gameDataManager)
            continue;
        // An enemy id may stand for a custom playable character. Its skills are looked up by the
        // character's own id, at the quality CharacterHelper derives for each skill type from the
        // custom record, and just their cut-in voices are collected. The enemy lookups below still
        // run for the same id.
        if (const Shared<CustomPlayableCharacterData> custom = gameDataManager->TryGetCustomPlayableCharacterData(id)) {
            const std::string& characterId = custom->CharacterID;
            const auto quality = [&](CharacterSkillTypeEnum type) {
                return CharacterHelper::GetSkillQuality(characterId, type, custom->Quality);
            };
            if (const auto flash = gameDataManager->TryGetFlashSkillDataByCharacterId(
                    characterId, quality(CharacterSkillTypeEnum::Flash)))
                AddSound(preloadSoundIds, flash->CutinVOId);
            if (const auto cross = gameDataManager->TryGetCrossSkillDataByCharacterId(
                    characterId, quality(CharacterSkillTypeEnum::Cross)))
                AddSound(preloadSoundIds, cross->CutinVOId);
            if (const auto machina = gameDataManager->TryGetMachinaSkillDataByCharacterId(
                    characterId, quality(CharacterSkillTypeEnum::Machina)))
                AddSound(preloadSoundIds, machina->CutinVOId);
        }
        // An enemy's cut-in voice plays with its cut-scene, so it is loaded with the cut-scene's sound.
        if (const auto skill = gameDataManager->TryGetEnemyCutsceneSkillData(id)) {
            AddSound(preloadSoundIds, skill->CutsceneSFXId);
            AddSound(preloadSoundIds, skill->CutinVOId);
        }
        // An ultimate contributes sounds only if it has a cut-scene, matching the condition under
        // which PreloadEnemyCharacterCutscenes loads it.
        if (const auto skill = gameDataManager->TryGetEnemyUltimateSkillData(id); skill && skill->HasCutscene()) {
            AddSound(preloadSoundIds, skill->CutsceneSFXId);
            AddSound(preloadSoundIds, skill->CutinVOId);
        }
    }
    // The result is dropped on purpose: progress is read through IsPreloadSFXCompleted. An empty
    // set starts no preload.
    if (!preloadSoundIds.empty() && cutsceneSoundHandler)
        static_cast<void>(cutsceneSoundHandler->PreloadCutsceneSound(preloadSoundIds));
}

// A missing handler counts as complete, so a battle without cut-scene sound does not wait for it.
bool CutsceneSoundManager::IsPreloadSFXCompleted() const {
    return !cutsceneSoundHandler || cutsceneSoundHandler->IsLoaded();
}

void CutsceneSoundManager::SetupCutsceneSFX(std::string sfxId) {
    if (cutsceneSoundHandler)
        cutsceneSoundHandler->SetupSFXId(std::move(sfxId));
}

void CutsceneSoundManager::ClearCutsceneSFX() {
    if (cutsceneSoundHandler)
        cutsceneSoundHandler->ClearSFXId();
}

// Plays the id last given through SetupCutsceneSFX, so that call has to come first.
void CutsceneSoundManager::PlayCutsceneSFX() const {
    if (cutsceneSoundHandler)
        cutsceneSoundHandler->PlayCutsceneSFX();
    else
        SOUND_LOG.Error("PlayCutsceneSFX: Cutscene sound handler is missing");
}

void CutsceneSoundManager::PlayVOCutin(const std::string& voId) const {
    if (cutsceneSoundHandler)
        cutsceneSoundHandler->PlayCutinVO(voId);
}

} // namespace pellinor
