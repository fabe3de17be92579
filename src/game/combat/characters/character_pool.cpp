/*
 * Serves battle characters from per-id lists of idle objects and loads new ones through the asset
 * manager when a list runs dry. Preloading starts the loads, and each finished character lands
 * switched off in its id's list. Renting takes from the back of that list or waits for a fresh
 * load, then initialises the character before the callback sees it. Returning switches the
 * character off, disposes its battle state and puts it back in the list. The handle of each
 * started load is kept, because the loaded objects are released through those handles and not
 * through the idle lists.
 */
#include "game/combat/characters/character_pool.h"

#include "game/combat/characters/base_character_controller.h"
#include "game/combat/characters/character_model_controller.h"
#include "game/combat/characters/stats/character_stats_controller.h"
#include "game/combat/characters/status/character_status_effect_handler.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/character_data.h"
#include "game/debug/game_testing_controller.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"

namespace pellinor {

REGISTER_COMPONENT(CharacterPool);

namespace {

constexpr Logger LOG("CharacterPool| ");

Ref<GameDataManager> GameData() {
    return SharedContext::TryGet<GameDataManager>();
}

} // namespace

// Returns an empty handle, without running the callback, when there is no asset manager. Otherwise
// the handle comes back at once and the callback runs when the load ends, with an empty character
// if it failed. The lambda copies the name and the callback because the load may outlive this
// call's arguments.
Shared<CharacterHandle> CharacterFactory::CreateBaseCharacter(const std::string& characterName, Transform* container,
                                                              CharacterCallback onLoadCompleted) {
    const Ref<AssetManager> assets = SharedContext::TryGet<AssetManager>();
    if (!assets)
        return nullptr;
    return assets->InstantiateAsync<BaseCharacterController>(
        characterName, container,
        Unguarded([characterName, onLoadCompleted](const Ref<BaseCharacterController>& character) {
            if (character) {
                character->GetSceneObject()->SetName(characterName);
                LogTestingHelper::DoActionTestLog([&] { CheckComponents(characterName, *character); });
            }
            onLoadCompleted(character);
        }));
}

void CharacterFactory::CheckComponents(const std::string& characterName, const BaseCharacterController& character) {
    const std::vector<Owned<Component>>& components = character.GetSceneObject()->Components();
    for (size_t index = 0; index < components.size(); ++index) {
        // A null slot is logged with its index and the walk goes on, so one pass reports each gap.
        if (!components[index])
            DebugLogHelper::LogError(fmt::format("{} has a missing component at index {}", characterName, index));
        else
            DebugLogHelper::Log(
                fmt::format("{} has component {} at index {}", characterName, components[index]->ClassName(), index));
    }
}

// Handles are released before the lists are dropped. The lists hold only idle characters, while
// the handles also cover those now rented out.
void CharacterPool::Dispose() {
    ClearLoadedAssets();
    characterPools.clear();
}

void CharacterPool::ClearLoadedAssets() {
    // The exchange empties the member before the first release, so a handle is released once even
    // if this is called again, and the loop walks a list that nothing else can change.
    for (const Shared<CharacterHandle>& handle : std::exchange(loadedHandles, {}))
        if (handle)
            CharacterFactory::ReleaseBaseCharacterAsset(*handle);
}

// Calling this again for the same id does nothing as long as the container still exists. One
// container per id groups its characters under the pool's own transform.
void CharacterPool::TryCreateContainer(const std::string& characterID) {
    if (characterContainerLookup.GetOr(characterID))
        return;
    const Ref<SceneObject> container = SceneObject::Create(characterID);
    container->GetTransform()->SetParent(GetTransform(), false);
    characterContainerLookup[characterID] = container;
}

// Leaves an existing list alone, so idle characters are not lost when an id is prepared twice.
void CharacterPool::PrepareStack(const std::string& characterID) {
    if (!characterPools.contains(characterID))
        characterPools[characterID] = {};
}

// Shared by both paths of Rent, so a reused character and a fresh one start in the same state. It
// does not switch the object on; that is left to the receiver.
void CharacterPool::InitCharacter(BaseCharacterController& character, Shared<BaseCharacterData> characterData,
                                  GameplayFactionEnum faction) {
    character.Init(std::move(characterData), faction, false);
    if (character.ModelController())
        character.ModelController()->SetModelVisibleComponentActiveStatus(true);
    character.MarkRented();
    character.GetTransform()->SetPosition(VECTOR_ZERO);
}

// Completion step for preloads only. The list is created even when the load failed, but an empty
// character is not pushed, so IdleCount rises only for real ones.
void CharacterPool::LoadCharacterCompleted(const std::string& id, BaseCharacterController* character) {
    PrepareStack(id);
    if (character)
        characterPools[id].push_back(character);
    LOG.Info("LoadCharacterCompleted <{}>, Push to pool", id);
}

// Starts one load and returns without waiting. Without asset data the result is empty and the
// callback does not run, so callers must check the handle. Whoever supplies the callback decides
// where the character goes; nothing is pushed to a list here.
Shared<CharacterHandle> CharacterPool::LoadCharacter(const std::string& characterID,
                                                     CharacterCallback onLoadCompleted) {
    LOG.Info("Load Character: <{}>", characterID);
    const Ref<GameDataManager> gameData = GameData();
    const Shared<BaseCharacterAssetData> asset = gameData ? gameData->TryGetCharacterAssetData(characterID) : nullptr;
    if (!asset) {
        LOG.Error("LoadCharacter: Fail to find asset data of character with id <{}>.", characterID);
        return nullptr;
    }
    const Ref<SceneObject> container = characterContainerLookup.GetOr(characterID);
    // The character is parented to its id's container, or to the pool itself if there is none. It
    // is switched off before the caller's callback runs, so it does not act in the scene while
    // idle.
    Shared<CharacterHandle> handle = CharacterFactory::CreateBaseCharacter(
        asset->AssetName, container ? container->GetTransform() : GetTransform(),
        Bind(this, [onLoadCompleted](const Ref<BaseCharacterController>& character) {
            if (character) {
                character->GetSceneObject()->SetActive(false);
                LOG.Info("OnLoadCharacterCompleted <{}>, Set character Active Status to FALSE",
                         character->GetSceneObject()->Name());
            }
            onLoadCompleted(character);
        }));
    // Recorded as soon as the load starts, so ClearLoadedAssets also covers loads still in
    // progress.
    if (handle)
        loadedHandles.push_back(handle);
    return handle;
}

// Works in two passes: first it starts the loads, then it waits for them. Waiting inside the first
// loop would run the loads one after another. The first failure raises the event and ends the
// routine; loads already started keep their handles in loadedHandles.
Routine CharacterPool::PreloadCharacters(Map<Shared<BaseCharacterData>, int> loadDataDict) {
    LOG.Info("PreloadCharacters: <{}>", loadDataDict.size());
    std::vector<Shared<CharacterHandle>> started;
    for (const auto& [data, wanted] : loadDataDict) {
        if (!data || data->ID.empty())
            continue;
        const std::string id = data->ID;
        TryCreateContainer(id);
        // Read once before the loop, so a load that completes straight away and joins the list
        // does not change the number started. With 1 idle and 3 wanted, count runs over 1 and 2
        // and two loads start; with 3 idle and 2 wanted, none do.
        const int have = IdleCount(id);
        for (int count = have; count < wanted; ++count) {
            Shared<CharacterHandle> handle =
                LoadCharacter(id, Bind(this, [this, id](const Ref<BaseCharacterController>& character) {
                                  LoadCharacterCompleted(id, character);
                              }));
            if (!handle) {
                LOG.Error("PreloadCharacters: loading the asset object of character <{}> failed", id);
                EventCharacterLoadFailed();
                co_return;
            }
            started.push_back(std::move(handle));
        }
    }
    for (size_t index = 0; index < started.size(); ++index) {
        const Shared<CharacterHandle> handle = started[index];
        co_await handle->Task();
        if (!handle->IsSuccess()) {
            LOG.Error("{}: Load process of character <{}> done but failed.", "PreloadCharacters", handle->AssetName());
            EventCharacterLoadFailed();
            co_return;
        }
    }
}

// Success is reported through the callback and failure through EventCharacterLoadFailed, without
// the callback. The id is taken by value because the routine may be suspended while loading, after
// the caller's string has gone.
Routine CharacterPool::Rent(std::string characterID, GameplayFactionEnum faction, CharacterCallback onLoadCompleted) {
    if (!characterContainerLookup.GetOr(characterID)) {
        Logger().Warning("Character id: {} container dons't exist, Create new container for enemyID:{}, consider "
                         "pre-create this container on preload state",
                         characterID, characterID);
        TryCreateContainer(characterID);
    }
    // Return refuses a character whose id has no list, so the list must exist before the character
    // is handed out.
    if (!characterPools.contains(characterID)) {
        Logger().Warning("Enemy id: {} doesn't exist in pools, Create new pool for enemyID:{}, consider pre-create "
                         "this character pool on preload state",
                         characterID, characterID);
        PrepareStack(characterID);
    }
    const Ref<GameDataManager> gameData = GameData();
    const Shared<BaseCharacterData> data = gameData ? gameData->TryGetCharacterData(characterID) : nullptr;
    if (!data) {
        LOG.Error("Character Data for id:{} doesn't exist", characterID);
        EventCharacterLoadFailed();
        co_return;
    }
    CharacterList& stack = characterPools[characterID];
    // Pass over idle entries whose object has gone.
    while (!stack.empty() && !stack.back())
        stack.pop_back();
    if (!stack.empty()) {
        // Taken from the back, so the last one returned goes out first: with idle A, B, this hands
        // out B and leaves A. It is removed before the callback runs, so a Rent made from the
        // callback cannot get the same one.
        const Ref<BaseCharacterController> character = stack.back();
        stack.pop_back();
        InitCharacter(*character, data, faction);
        onLoadCompleted(character);
        co_return;
    }
    Logger().Warning("Create new enemy character during gameplay, consider pre-create this character on preload state");
    // No callback that pushes to the list is passed here, as this character goes straight to the
    // renter and must not be idle as well.
    const Shared<CharacterHandle> handle = LoadCharacter(characterID, {});
    if (!handle) {
        LOG.Error("Rent: Fail to load character with id <{}>.", characterID);
        EventCharacterLoadFailed();
        co_return;
    }
    co_await handle->Task();
    const Ref<BaseCharacterController> character = handle->IsSuccess() ? handle->Component() : nullptr;
    if (!character) {
        LOG.Error("Rent: Load process of character with id <{}> done but failed.", characterID);
        EventCharacterLoadFailed();
        co_return;
    }
    InitCharacter(*character, data, faction);
    onLoadCompleted(character);
}

// Each check leaves the character untouched when it refuses. The returned mark catches a double
// return cheaply, and the search of the list catches one whose mark does not show it. Either way a
// character is not listed twice, which would let two renters share it.
void CharacterPool::Return(BaseCharacterController* character) {
    if (!character) {
        LOG.Error("The return character is null");
        return;
    }
    if (character->IsReturned()) {
        Logger().Warning("Character:{} already return to pool", character->GetName());
        return;
    }
    // Read while the character still has its data, before the Dispose call at the end.
    const std::string id = character->GetGameDataID();
    CharacterList* const stack = characterPools.TryGet(id);
    if (!stack) {
        LOG.Error("No character pool has been create for enemy id: {}", id);
        return;
    }
    if (Contains(*stack, character)) {
        LOG.Error("Character Already in the pool");
        return;
    }
    if (const Ref<SceneObject> container = characterContainerLookup.GetOr(id))
        character->GetTransform()->SetParent(container->GetTransform(), true);
    character->GetSceneObject()->SetActive(false);
    character->MarkReturned();
    if (character->StatusEffectHandler())
        character->StatusEffectHandler()->Dispose();
    if (character->StatsController())
        character->StatsController()->Dispose();
    stack->push_back(character);
    character->Dispose();
}

} // namespace pellinor
