/*
 * Brings up the squad screen's overlay canvas and its 3D scene, and keeps one showcase model per
 * slot in step with the squad it is given. SetSquadCharacters compares the wanted ids with what
 * stands and what is on its way, and starts a rent for a slot only when neither matches. The rent
 * ends in OnCharacterRented, which checks that the request still holds before it swaps the model
 * in. Initialize has to come before the load routines, and slot or camera calls reach the scene
 * only once LoadSquadScene has stored a controller.
 */
#include "game/squad/visualizers/squad_scene_visualizer.h"

#include "game/cadet/showcase_character.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/character_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/squad/squad_pair_model_builder.h"
#include "game/squad/squad_scene_controller.h"
#include "game/ui/pages/ui_page_loader.h"

namespace pellinor {
namespace {

const Logger LOG = Logger().On(LogChannel::StagingAndDevelopment);

// A missing pairing becomes a default bond type, so both cases share the first test and give None
// without a log line. A type that is set but has no case here is logged and also shown as None.
SquadPairTypeEnum PairTypeOf(const SquadInfo& squad, int slot) {
    const Shared<CharacterPairingInfo> pairing = squad.TryGetCharacterPairingInfo(slot);
    const BondTypeEnum type = pairing ? pairing->BondType : BondTypeEnum();
    if (!type)
        return SquadPairTypeEnum::None;
    if (type == BondTypeEnum::Friend)
        return SquadPairTypeEnum::Friend;
    if (type == BondTypeEnum::Rival)
        return SquadPairTypeEnum::Rival;
    LOG.Error("{0} : {1} - No handle case for bond type {2}", "SquadSceneVisualizer", "ConvertBondEnum", type.Value());
    return SquadPairTypeEnum::None;
}

} // namespace

void EmptySquadCanvasVisualizer::Initialize() {
    uiPageLoader = SharedContext::Get<UIPageLoader>();
}

Routine EmptySquadCanvasVisualizer::LoadUISquadCanvas(Callback<bool> onLoadCompleted) {
    // A canvas that is already loaded is reported at once, without a second load or another Show.
    if (hasUISquadCanvas && squadCanvas) {
        if (onLoadCompleted)
            onLoadCompleted(true);
        co_return;
    }
    if (!uiPageLoader) {
        if (onLoadCompleted)
            onLoadCompleted(false);
        co_return;
    }
    emptySquadCanvasLoadedId =
        uiPageLoader->LoadUIPage(UIPageEnum::EmptySquadCanvas, Bind(this, [this](Ref<BaseUIPage> page) {
                                     // The cast gives null for a page of another type. The flag is
                                     // set all the same, so the wait below ends and the null check
                                     // reports the failure.
                                     squadCanvas = dynamic_cast<UISquadCanvas*>(page.Get());
                                     hasUISquadCanvas = true;
                                 }));
    // The loader hands the page over after it reports the load done; a failed load hands over nothing.
    co_await WaitUntil([this] { return hasUISquadCanvas || uiPageLoader->IsLoadDone(emptySquadCanvasLoadedId); });
    // The load may be done a moment before the page is handed over, so one more frame is left for
    // the callback to run.
    if (!hasUISquadCanvas)
        co_await NextFrame();
    if (!squadCanvas) {
        LOG.Error("LoadUISquadCanvas: Loading process is completed but the result is null");
        // A flag left true would end the wait of a later attempt before its own page had arrived.
        hasUISquadCanvas = false;
        if (onLoadCompleted)
            onLoadCompleted(false);
        co_return;
    }
    squadCanvas->Show();
    if (onLoadCompleted)
        onLoadCompleted(true);
}

void EmptySquadCanvasVisualizer::Dispose() {
    // The unload needs both the loader and the id, so it comes before they are cleared. The id is
    // empty when no load was started.
    if (uiPageLoader && !emptySquadCanvasLoadedId.IsEmpty())
        uiPageLoader->UnloadUIPage(emptySquadCanvasLoadedId);
    emptySquadCanvasLoadedId = {};
    hasUISquadCanvas = false;
    squadCanvas = nullptr;
    uiPageLoader = nullptr;
}

REGISTER_COMPONENT(UISquadCanvas);

// Constructor and destructor are defined here because the header only forward-declares the pool
// type that the Owned member has to destroy.
SquadSceneVisualizer::SquadSceneVisualizer() = default;
SquadSceneVisualizer::~SquadSceneVisualizer() = default;

void SquadSceneVisualizer::Initialize() {
    assetManager = SharedContext::Get<AssetManager>();
    gameDataManager = SharedContext::Get<GameDataManager>();
    squadModelPool = MakeOwned<ShowcaseCharacterPool>();
    squadModelPool->Initialize();
}

Routine SquadSceneVisualizer::LoadSquadScene(Callback<bool> onLoadCompleted) {
    if (!assetManager) {
        if (onLoadCompleted)
            onLoadCompleted(false);
        co_return;
    }
    sceneHandle = assetManager->InstantiateAsync<SquadSceneController>(
        std::string(SQUAD_SCENE_NAME), nullptr, Bind(this, [this](Ref<SquadSceneController> controller) {
            // The controller may arrive as null, so the flag says only that an answer came. The
            // code after the wait tests the controller itself.
            squadSceneController = controller;
            hasSquadScene = true;
        }));
    // The second condition ends the wait for a load that finishes without the callback having set
    // the flag.
    co_await WaitUntil([this] { return hasSquadScene || (sceneHandle && sceneHandle->IsDone()); });
    if (!squadSceneController) {
        LOG.Error("SquadSceneVisualizer : LoadSquadScene - Loading process is completed but the result is null");
        hasSquadScene = false;
        if (onLoadCompleted)
            onLoadCompleted(false);
        co_return;
    }
    // SetCameraTransform may have run before the scene existed. It only stored the camera then, so
    // the camera is handed on now.
    if (cameraTransform)
        squadSceneController->SetCameraTransform(cameraTransform.Get());
    if (onLoadCompleted)
        onLoadCompleted(true);
}

void SquadSceneVisualizer::SetCameraTransform(Transform* camera) {
    cameraTransform = camera;
    if (camera)
        camera->GetSceneObject()->SetActive(true);
    if (squadSceneController)
        squadSceneController->SetCameraTransform(camera);
}

void SquadSceneVisualizer::SetCameraOnSquadScene() {
    // Brings back the models that SetCameraOnCharacter hid.
    for (const auto& [slot, character] : squadCharacters)
        if (character)
            character->Show();
    if (squadSceneController)
        squadSceneController->SetCameraOnSquadScene();
}

// Focuses the slot in currentCharacterIndex, so SetCameraCurrentCharacterIndex must be called
// first. The bond effects are switched off here and come back only through SetSquadCharacters, not
// through SetCameraOnSquadScene.
void SquadSceneVisualizer::SetCameraOnCharacter(bool isPactMember) {
    if (!squadSceneController)
        return;
    squadSceneController->SetPairBond(SquadPairTypeEnum::None, SquadPairTypeEnum::None);
    // With index 1, the model in slot 1 is shown and those in slots 0 and 2 are hidden.
    for (const auto& [slot, character] : squadCharacters)
        if (character) {
            if (slot == currentCharacterIndex)
                character->Show();
            else
                character->Hide();
        }
    const Ref<ShowcaseCharacter> focused = CharacterAt(currentCharacterIndex);
    if (focused)
        squadSceneController->SetCameraOnCharacter(focused->GetSquadCameraFocus(), isPactMember);
    else
        squadSceneController->SetCameraOnEmptySlot(currentCharacterIndex);
}

void SquadSceneVisualizer::SetAuroraActiveStatus(bool isActive) {
    if (squadSceneController)
        squadSceneController->SetActiveAuroraRoot(isActive);
}

Ref<ShowcaseCharacter> SquadSceneVisualizer::CharacterAt(int slot) const {
    const Ref<ShowcaseCharacter>* found = squadCharacters.TryGet(slot);
    return found ? *found : nullptr;
}

bool SquadSceneVisualizer::IsLoadingAny() const {
    // Finished routines stay in the list until the next rent prunes them, so a list that is not
    // empty does not yet mean loading.
    return std::ranges::any_of(rentRoutines, [](const RoutineSlot& routine) { return routine.IsRunning(); });
}

// Empties both maps for the slot but leaves its pending request alone, so a caller that no longer
// wants that request must erase it itself.
void SquadSceneVisualizer::ReturnCharacter(int slot) {
    if (const Ref<ShowcaseCharacter> character = CharacterAt(slot)) {
        character->Dispose();
        character->Return();
    }
    squadCharacters.erase(slot);
    currentSquadCharacters.erase(slot);
}

void SquadSceneVisualizer::ReturnAll() {
    for (const int slot : squadCharacters.Keys())
        ReturnCharacter(slot);
    // Dispose calls this with squadCharacters already empty, so the loop above does nothing there
    // and this line drops the ids.
    currentSquadCharacters.clear();
    // Without a request, a model that still arrives is sent back by OnCharacterRented.
    requestedSquadCharacters.clear();
}

void SquadSceneVisualizer::RaiseLoadedWhenFocused(int slot) {
    if (slot == currentCharacterIndex)
        EventCharacterIsLoaded();
}

// Safe to call repeatedly with the same squad: a slot whose character stands or is loading is not
// rented again. For the focused slot the loaded event fires at once if the slot is empty or
// already right, otherwise when the model lands.
void SquadSceneVisualizer::SetSquadCharacters(Shared<SquadInfo> squadInfo, bool showBondEffect) {
    if (!squadSceneController)
        return;
    if (!squadInfo) {
        squadSceneController->SetEmptySquad();
        ReturnAll();
        rentRoutines.clear();
        return;
    }
    if (showBondEffect)
        squadSceneController->SetPairBond(PairTypeOf(*squadInfo, FIRST_PAIR_BOND_INDEX),
                                          PairTypeOf(*squadInfo, SECOND_PAIR_BOND_INDEX));
    else
        squadSceneController->SetPairBond(SquadPairTypeEnum::None, SquadPairTypeEnum::None);
    for (int slot = 0; slot < Count(squadInfo->Characters); ++slot) {
        const std::string& characterId = squadInfo->Characters[slot];
        const Shared<PlayableCharacterAssetData> asset =
            characterId.empty() || !gameDataManager ? nullptr
                                                    : gameDataManager->TryGetPlayableCharacterAssetData(characterId);
        // A character without a model stands as an empty slot, so that nobody waits for it.
        if (!asset || asset->ShowcaseCharacterModelPath.empty()) {
            // Erasing the request as well keeps a rent still under way from filling the slot after
            // it was emptied.
            ReturnCharacter(slot);
            requestedSquadCharacters.erase(slot);
            squadSceneController->SetSquadEmptyCharacter(slot);
            RaiseLoadedWhenFocused(slot);
            continue;
        }
        // Say A stands, B was requested, and the squad goes back to A. Dropping the request makes
        // B return to the pool when it arrives, and A stays.
        if (const std::string* placed = currentSquadCharacters.TryGet(slot); placed && *placed == characterId) {
            requestedSquadCharacters.erase(slot);
            RaiseLoadedWhenFocused(slot);
            continue;
        }
        // The same character is already loading, so its arrival will raise the event and a second
        // rent would be wasted.
        if (const std::string* requested = requestedSquadCharacters.TryGet(slot);
            requested && *requested == characterId)
            continue;
        // Overwrites an older request for the slot. That rent keeps running, but its id no longer
        // matches when it ends.
        requestedSquadCharacters[slot] = characterId;
        std::erase_if(rentRoutines, [](const RoutineSlot& routine) { return !routine.IsRunning(); });
        rentRoutines.emplace_back();
        rentRoutines.back().Restart(RentCharacter(slot, characterId, asset->ShowcaseCharacterModelPath));
    }
}

// The strings are taken by value because the coroutine outlives the call. References into the
// squad or asset data could dangle while it is suspended.
Routine SquadSceneVisualizer::RentCharacter(int slot, std::string characterId, std::string modelPath) {
    co_await squadModelPool->Rent(modelPath, Bind(this, [this, slot, characterId](Ref<ShowcaseCharacter> character) {
                                      OnCharacterRented(slot, characterId, character);
                                  }));
}

void SquadSceneVisualizer::OnCharacterRented(int slot, const std::string& characterId,
                                             Ref<ShowcaseCharacter> character) {
    if (!character)
        return;
    // The slot was given another character, or emptied, while this one loaded.
    const std::string* requested = requestedSquadCharacters.TryGet(slot);
    if (!requested || *requested != characterId || !squadSceneController) {
        // Initialize has not run on this model yet, so it goes back without a Dispose.
        character->Return();
        return;
    }
    requestedSquadCharacters.erase(slot);
    character->Initialize();
    character->SetCharacterToSquadMode();
    // The old model stands until the new one is ready. This has to come before the two writes
    // below, since it erases the slot's entries in both maps.
    ReturnCharacter(slot);
    squadCharacters[slot] = character;
    currentSquadCharacters[slot] = characterId;
    squadSceneController->SetSquadCharacter(slot, character.Get());
    RaiseLoadedWhenFocused(slot);
}

void SquadSceneVisualizer::Dispose() {
    // The models go with the screen: their template is released below, so none of them would be rented again.
    for (const auto& [slot, character] : squadCharacters)
        if (character) {
            character->Dispose();
            Destroy(character->GetSceneObject());
        }
    // Emptied before ReturnAll, which would otherwise dispose and return models that were just
    // destroyed.
    squadCharacters.clear();
    ReturnAll();
    // The rent routines use the pool, so they are dropped before it is disposed.
    rentRoutines.clear();
    if (cameraTransform)
        cameraTransform->GetSceneObject()->SetActive(false);
    cameraTransform = nullptr;
    if (sceneHandle)
        std::exchange(sceneHandle, nullptr)->Release();
    if (squadModelPool)
        std::exchange(squadModelPool, nullptr)->Dispose();
    squadSceneController = nullptr;
    gameDataManager = nullptr;
    assetManager = nullptr;
    // Cleared so that a later LoadSquadScene waits for its own scene.
    hasSquadScene = false;
}

} // namespace pellinor
