/*
 * Runs the headquarters hall: it brings in the player's walking cadet and the day's hangout
 * cadets, puts them on the navigation mesh and works out which cadet can be met. The spawn map
 * comes from the hangout manager, either already present at creation or through its update event,
 * and instantiation callbacks turn it into initialised controllers. The walker's movement events
 * then drive the waypoint, the highlights and the search for the nearest cadet, and the results go
 * out as this component's own events. That search stays off until the hangout load is marked
 * complete. Replacing or destroying a character means removing listeners, disposing its controller
 * and releasing its asset handle.
 */
#include "game/exploration/exploration_controller.h"

#include "engine/animation/animator.h"
#include "engine/core/service.h"
#include "engine/navigation/navigation.h"
#include "engine/navigation/navigation_agent.h"
#include "engine/os/preferences.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "game/app/game_controller.h"
#include "game/backend/models/hangout_models.h"
#include "game/backend/models/response_model.h"
#include "game/backend/requests/hangout_requests.h"
#include "game/combat/battle/stage/transparent_controller.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/user_data_model.h"
#include "game/data/records/character_data.h"
#include "game/data/records/config_data.h"
#include "game/exploration/camera/camera_exploration_controller.h"
#include "game/exploration/characters/exploration_character_controller.h"
#include "game/exploration/hangout_manager.h"
#include "game/exploration/input/exploration_input_handler.h"
#include "game/foundation/events/game_event_keys.h"
#include "game/foundation/events/game_event_service.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/foundation/text/json_helper.h"
#include "game/services/sound/sound_scene_components.h"

namespace pellinor {

namespace {
constexpr Logger LOG("ExplorationController| ");
} // namespace

REGISTER_COMPONENT(ExplorationController);

// The explorationObjects list and the audio target may be left unset, and their users check for
// that. The waypoint indicator, the spawn point manager and the player container are used without
// a null check, so a scene has to assign them.
void ExplorationController::Describe(Fields& fields) {
    fields("cameraExplorationController", cameraExplorationController);
    fields("playerCharacterContainer", playerCharacterContainer);
    fields("spawnPointManager", spawnPointManager);
    fields("inputHandler", inputHandler);
    fields.Optional("explorationObjects", explorationObjects);
    fields("waypointIndicator", waypointIndicator);
    fields.Optional("audioListenerFollowTarget", audioListenerFollowTarget);
}

void ExplorationController::OnCreated() {
    SharedContext::Add(this);
    transparentController = MakeOwned<TransparentController>();
    assetManager = SharedContext::Get<AssetManager>();
    gameDataManager = SharedContext::Get<GameDataManager>();
    hangoutManager = SharedContext::Get<HangoutManager>();
    userDataManager = SharedContext::Get<UserDataManager>();
    // The event module is optional: without a game controller or its event service it stays null,
    // and both the subscription below and the removal in OnDestroyed are skipped.
    if (const Ref<GameController> game = SharedContext::Get<GameController>();
        game && game->GetGameEventServiceManager())
        explorationEventModule =
            game->GetGameEventServiceManager()->TryGetEventServiceModule(EXPLORATION_EVENT_MODULE_ID);
    spawnPointManager->ValidateSpawnPoints();
    // Flags and counts start from zero before any listener is added or load begun, because the
    // load callbacks and the nearest-cadet search read them to decide whether the hall is ready.
    isPlayerCharacterLoadCompleted = isHangoutCharactersLoadCompleted = false;
    isShowingExplorationObjects = false;
    loadedHangoutCharacterCount = hangoutCharacterToLoadCount = 0;
    RefreshPlayerMoveState();
    if (hangoutManager) {
        hangoutManager->EventHangoutCharacterUpdated.Add(this, &ExplorationController::OnHangoutCharacterUpdated);
        hangoutManager->EventAlreadyHangoutCharactersUpdated.Add(
            this, &ExplorationController::OnAlreadyHangoutCharactersUpdated);
    }
    if (explorationEventModule)
        explorationEventModule->AddListener(GameEventKeys::Exploration::TUTORIAL_SET_ENABLED_CHARACTER_MOVEMENT, this,
                                            &ExplorationController::OnTutorialSetEnabledCharacterMovement);
    if (!hangoutManager)
        return;
    // Loading needs both the spawn map and the set of cadets already met. If either is absent a
    // fetch is started and this method ends; the other way a spawn map gets in is
    // OnHangoutCharacterUpdated, which replaces the cadets itself.
    if (!hangoutManager->CharacterIdToSpawnZone() || !hangoutManager->AlreadyHangoutCharacterIds()) {
        hangoutManager->GetHangoutCharacterFromBackend();
        hangoutCharacterFetchRoutine.Restart(AwaitHangoutCharacterFetch());
        return;
    }
    // These are this component's own copies. They are replaced as a whole by the two update
    // handlers, so the code below can read them without asking the manager again.
    hangoutCharacters = *hangoutManager->CharacterIdToSpawnZone();
    alreadyHangoutCharacterIds = *hangoutManager->AlreadyHangoutCharacterIds();
    LoadHangoutCharacters();
}

// Teardown goes from the outside in: listeners first, so that no update starts a new load, then
// the routines, then the characters, and the asset handles after the controllers that live on
// them.
void ExplorationController::OnDestroyed() {
    if (hangoutManager) {
        hangoutManager->EventHangoutCharacterUpdated.Remove(this);
        hangoutManager->EventAlreadyHangoutCharactersUpdated.Remove(this);
    }
    // The module can be disposed before this component is, in which case there is no listener left
    // to remove.
    if (explorationEventModule && !explorationEventModule->IsDisposed())
        explorationEventModule->RemoveListener(GameEventKeys::Exploration::TUTORIAL_SET_ENABLED_CHARACTER_MOVEMENT,
                                               this);
    // The fade routine ends in ReplaceHangoutCharacters, so it has to be stopped before the lists
    // below are cleared; otherwise it could fill the hall again during teardown.
    fadeOutHangoutCharactersRoutine.Stop();
    hangoutCharacterFetchRoutine.Stop();
    playerMovementStateRoutine.Stop();
    for (const Ref<ExplorationCharacterController>& character : hangoutCharacterControllers) {
        if (character && character->IsInit())
            character->Dispose();
    }
    hangoutCharacterControllers.clear();
    DisposeAndReleaseExistingPlayerCharacterController();
    ReleaseHangoutHandles();
    updateExplorationCharacterIdBackendRequest.Cancel();
    if (cameraExplorationController)
        cameraExplorationController->Dispose();
    if (transparentController)
        transparentController->Dispose();
    isShowingExplorationObjects = false;
    // Removes the registration only if it is still this instance, so that a controller registered
    // later under the same type keeps its place.
    if (SharedContext::Get<ExplorationController>() == this)
        SharedContext::Remove(this);
}

// The walker moves first and the vision check follows, so the check works with this frame's
// position. Without a walker there is no target to look at, and both are skipped.
void ExplorationController::OnUpdate() {
    if (!playerCharacter)
        return;
    playerCharacter->UpdateLogic(Clock::DeltaTime());
    transparentController->CheckVision();
}

// Takes the highlight off the current destination but keeps the destination itself, so a walk to
// it is not forgotten when the hall is hidden.
void ExplorationController::HideExplorationObjects() {
    SetActiveExplorationObjects(false);
    SetWaypointIndicatorActive(false);
    if (destinationInteractableObject)
        SetHighlightOnInteractableObject(destinationInteractableObject.Get(), false);
}

void ExplorationController::SetActiveExplorationObjects(bool isActive) {
    for (const Ref<SceneObject>& object : explorationObjects) {
        if (object)
            object->SetActive(isActive);
    }
    // Set before the loops because ShowCharacter reads this flag rather than an argument.
    // Characters that finish loading later also go through ShowCharacter, so they come up in the
    // state set here.
    isShowingExplorationObjects = isActive;
    for (const Ref<ExplorationCharacterController>& character : hangoutCharacterControllers) {
        if (character)
            ShowCharacter(*character);
    }
    if (playerCharacter)
        ShowCharacter(*playerCharacter);
}

// Hiding affects the body and the animation speed, not the active state of the character's object.
// At speed 0 the animator holds its pose, and at speed 1 it goes on from there.
void ExplorationController::ShowCharacter(ExplorationCharacterController& character) const {
    character.ModelController()->SetModelVisibleComponentActiveStatus(isShowingExplorationObjects);
    if (const Ref<Animator> animator = character.AnimationController()->GetAnimator())
        animator->SetSpeed(isShowingExplorationObjects ? 1 : 0);
}

// Also takes back the load state, so the hall counts as not loaded until the next load completes.
// ReplaceHangoutCharacters and OnDestroyed dispose and clear the controllers before they get here,
// because the controllers sit on the objects these handles stand for.
void ExplorationController::ReleaseHangoutHandles() {
    for (const Shared<AssetObjectHandle>& handle : hangoutCharacterAssetHandles)
        handle->Release();
    hangoutCharacterAssetHandles.clear();
    isHangoutCharactersLoadCompleted = false;
    loadedHangoutCharacterCount = 0;
}

// A fetch that fails, or that brings a day whose cadets cannot be placed, brings no spawn map: the hall then stands
// without them until a later fetch does, instead of loading for good with no way out.
Routine ExplorationController::AwaitHangoutCharacterFetch() {
    // The manager is tested on every check, so the wait also ends if it goes away in the meantime.
    co_await WaitWhile([this] { return hangoutManager && hangoutManager->IsFetchingHangoutCharacters(); });
    // Only the outcome without a spawn map is settled here. When a map did arrive, the flag is
    // left to the load that OnHangoutCharacterUpdated sets off.
    if (!hangoutManager || !hangoutManager->CharacterIdToSpawnZone())
        isHangoutCharactersLoadCompleted = true;
}

// Requests one instance for each cadet that can be placed. The expected count starts at the size
// of the map and drops by one for each cadet skipped: with five in the map, one of them the walker
// and one without asset data, three are requested and the third completed load marks the hall as
// ready.
void ExplorationController::LoadHangoutCharacters() {
    ReleaseHangoutHandles();
    hangoutCharacterToLoadCount = Count(hangoutCharacters);
    // The player's own cadet walks the hall: it does not stand about as well.
    walkerLeftOutOfHangout = WalkerId();
    for (const auto& [characterId, zoneIndex] : hangoutCharacters) {
        // The id is remembered in walkerLeftOutOfHangout because OnLoadPlayerCharacterCompleted
        // compares it with the new walker to see whether the hall has to be filled anew.
        if (characterId == walkerLeftOutOfHangout) {
            --hangoutCharacterToLoadCount;
            continue;
        }
        const Shared<PlayableCharacterAssetData> assetData =
            gameDataManager ? gameDataManager->TryGetPlayableCharacterAssetData(characterId) : nullptr;
        if (!assetData) {
            LOG.Error("LoadHangoutCharacters: Cannot find character data with id {}.", characterId);
            --hangoutCharacterToLoadCount;
            continue;
        }
        HangoutPositionModel position;
        // A position model without a transform is treated like a missing one, since that transform
        // becomes the parent of the new instance and its place in the hall.
        if (!spawnPointManager->TryGetCharacterHangoutPositionModel(characterId, zoneIndex, position) ||
            !position.hangoutCharacterTransform) {
            LOG.Error("{}: Cannot find spawn point with character id {} and zone index {}.", "LoadHangoutCharacters",
                      characterId, zoneIndex);
            --hangoutCharacterToLoadCount;
            continue;
        }
        // The callback keeps its own copies of the id and the position. The loop's id refers into
        // hangoutCharacters, and that map can be replaced by an update before the instance
        // arrives.
        hangoutCharacterAssetHandles.push_back(assetManager->InstantiateAsync(
            assetData->ExplorationCharacterModelPath, position.hangoutCharacterTransform.Get(),
            Bind(this, [this, id = characterId, position](const Ref<SceneObject>& character) {
                OnLoadHangoutCharacterCompleted(id, character, position);
            })));
    }
    // Covers the cases in which no later callback can finish the load. Nothing may have been
    // requested at all, or the last cadets were skipped after the others had already loaded: with
    // three in the map and two loaded at once, skipping the third lowers the target to 2, and 2 of
    // 2 is complete.
    if (hangoutCharacterAssetHandles.empty() || loadedHangoutCharacterCount >= hangoutCharacterToLoadCount)
        isHangoutCharactersLoadCompleted = true;
}

void ExplorationController::OnLoadHangoutCharacterCompleted(const std::string& characterId,
                                                            const Ref<SceneObject>& character,
                                                            const HangoutPositionModel& position) {
    // The size of the whole map is the upper bound here; a callback beyond it is logged and places
    // nobody.
    if (loadedHangoutCharacterCount >= Count(hangoutCharacters))
        return LOG.Error("OnLoadHangoutCharacterCompleted: The number of loaded hangout character reach the number of "
                         "Ids already. This callback method should not be called further.");
    PlaceHangoutCharacter(characterId, character, position);
    // A character counts as loaded even when it is left out.
    if (++loadedHangoutCharacterCount >= hangoutCharacterToLoadCount) {
        // The flag has to be set before the search, which returns at once while it is false. This
        // first search finds a cadet even if the walker is already standing in reach and makes no
        // further step.
        isHangoutCharactersLoadCompleted = true;
        UpdateNearestAvailableHangoutCharacter();
    }
}

// Turns a loaded instance into a standing cadet. Each early return leaves it out of
// hangoutCharacterControllers, so it is neither listed nor offered for a meeting, though the
// caller still counts it as loaded.
void ExplorationController::PlaceHangoutCharacter(const std::string& characterId, const Ref<SceneObject>& character,
                                                  const HangoutPositionModel& position) {
    if (!character)
        return;
    Transform* root = character->GetTransform();
    // The spawn transform may lie slightly off the navigation mesh, so the cadet is moved to a
    // sampled point within NAVMESH_SAMPLE_MAX_DISTANCE. If there is none, the figure is switched
    // off instead of standing where the walker could not reach it.
    const std::optional<Vector3> onMesh = Navigation::TrySamplePosition(root->Position(), NAVMESH_SAMPLE_MAX_DISTANCE);
    if (!onMesh) {
        LOG.Error("OnLoadHangoutCharacterCompleted: Fail to snap object {} position on NavMesh.", character->Name());
        character->SetActive(false);
        return;
    }
    root->SetPosition(*onMesh);
    const Ref<NavigationAgent> agent = character->GetComponentInChildren<NavigationAgent>(true);
    // A standing cadet takes part in navigation as an obstacle, not as an agent, so the agent is
    // disabled before the obstacle is enabled or added. A prefab without an obstacle gets one on
    // the agent's object, or on the root if it has no agent either.
    if (agent)
        agent->SetEnabled(false);
    if (const Ref<NavigationObstacle> obstacle = character->GetComponentInChildren<NavigationObstacle>(true))
        obstacle->SetEnabled(true);
    else
        (agent ? agent->GetSceneObject() : character.Get())->AddComponent<NavigationObstacle>();
    const Ref<ExplorationCharacterController> controller = character->GetComponent<ExplorationCharacterController>();
    if (!controller)
        return;
    // The interactable is added to the object that carries the collider, which may be a child of
    // the root. A cadet without a collider is still placed, but
    // TrySetPlayerDestinationToHangoutCharacter turns it down if it has no interactable.
    if (const Ref<Collider> collider = character->GetComponentInChildren<Collider>(true)) {
        const Ref<InteractableObject> interactable = collider->GetSceneObject()->AddComponent<InteractableObject>();
        interactable->Init(controller.Get(), position.meetUpTransforms, InteractObjectType::Hangout);
    }
    // The two false arguments mean no movement and not the player's character; the walker is
    // initialised with both true.
    controller->Init(characterId, false, false);
    ShowCharacter(*controller);
    hangoutCharacterControllers.push_back(controller);
}

void ExplorationController::OnHangoutCharacterUpdated(const Map<std::string, int>& spawnZones) {
    hangoutCharacters = spawnZones;
    // Cleared at once, not only when the new cadets load, so that the walker's position updates
    // stop searching among the cadets about to be replaced.
    isHangoutCharactersLoadCompleted = false;
    fadeOutHangoutCharactersRoutine.Restart(FadeOutHangoutCharacters());
    EventHangoutCharacterUpdated();
}

// The figures have no fade of their own, so the hook completes at once.
void ExplorationController::FadeSDCharacter(const Callback<>& onFaded) {
    if (onFaded)
        onFaded();
}

// Waits for one fade callback per handle and then swaps the cadets. The counter is shared with the
// callbacks, so it stays valid even if the routine is stopped before they run. With no handles the
// condition 0 >= 0 holds and the replacement goes ahead directly.
Routine ExplorationController::FadeOutHangoutCharacters() {
    const Shared<int> faded = MakeShared<int>(0);
    const int count = Count(hangoutCharacterAssetHandles);
    for (int i = 0; i < count; ++i)
        FadeSDCharacter(Bind(this, [faded] { ++*faded; }));
    co_await WaitUntil([faded, count] { return *faded >= count; });
    ReplaceHangoutCharacters();
}

// The old controllers are disposed while their objects still exist, since LoadHangoutCharacters
// begins by releasing the handles. The nearest and the chosen cadet are dropped as well, because
// both point into the list being cleared.
void ExplorationController::ReplaceHangoutCharacters() {
    for (const Ref<ExplorationCharacterController>& character : hangoutCharacterControllers) {
        if (character && character->IsInit())
            character->Dispose();
    }
    hangoutCharacterControllers.clear();
    nearestAvailableHangoutCharacter = nullptr;
    chosenHangoutCharacter = nullptr;
    isHangoutCharactersLoadCompleted = false;
    LoadHangoutCharacters();
}

// The cadets stay where they are; only their availability changes. If the cadet now in reach has
// just been met, listeners get false together with that same cadet. A different one is not picked
// here but at the next search.
void ExplorationController::OnAlreadyHangoutCharactersUpdated(const Set<std::string>& characterIds) {
    alreadyHangoutCharacterIds = characterIds;
    const bool isAvailable =
        nearestAvailableHangoutCharacter && !IsMet(nearestAvailableHangoutCharacter->CharacterId());
    EventAlreadyHangoutCharacterUpdated();
    EventAvailableHangoutCharacterUpdated(isAvailable, nearestAvailableHangoutCharacter.Get());
}

// Tries the requested id, then the default from the game config, then the built-in default. The id
// variable follows along, so the character is initialised under the id that was really loaded and
// not the one asked for.
void ExplorationController::LoadPlayerCharacter(const std::string& characterId, Callback<> callback) {
    std::string id = characterId;
    Shared<PlayableCharacterAssetData> assetData = gameDataManager->TryGetPlayableCharacterAssetData(id);
    if (!assetData) {
        LOG.Error("LoadPlayerCharacter: Cannot find character data with ID: {}", id);
        id = gameDataManager->GetGameConfig()->DefaultExplorationCharacterId;
        assetData = gameDataManager->TryGetPlayableCharacterAssetData(id);
        if (!assetData) {
            LOG.Error("LoadPlayerCharacter: Failed to get default exploration character from Game Config\n Using "
                      "hardcoded character ID: ashford");
            id = DEFAULT_PLAYER_CHARACTER_ID;
            assetData = gameDataManager->TryGetPlayableCharacterAssetData(id);
        }
    }
    if (!assetData)
        return;
    // Compares the model path, not the id. On a match the present walker is kept, with its
    // position and listeners, and only the callback runs.
    if (playerCharacterAssetHandle &&
        playerCharacterAssetHandle->AssetName() == assetData->ExplorationCharacterModelPath) {
        if (callback)
            callback();
        return;
    }
    // The former walker is removed without saving its position. UpdateExplorationCharacter and
    // OnExitExplorationState save it beforehand, and that is where the next walker picks it up.
    DisposeAndReleaseExistingPlayerCharacterController();
    playerCharacterAssetHandle =
        assetManager->InstantiateAsync(assetData->ExplorationCharacterModelPath, playerCharacterContainer.Get(),
                                       Bind(this, [this, id, callback](const Ref<SceneObject>& character) {
                                           OnLoadPlayerCharacterCompleted(id, character, callback);
                                       }));
}

void ExplorationController::OnLoadPlayerCharacterCompleted(const std::string& characterId,
                                                           const Ref<SceneObject>& character, Callback<> callback) {
    // Sets up the walker in a fixed order: position, agent, Init, camera, listeners. The movement
    // controller's events are only connected once the character is in place, so its placement is
    // not taken for a walk.
    if (!character)
        return;
    playerCharacter = character->GetComponent<ExplorationCharacterController>();
    if (!playerCharacter)
        return LOG.Error("OnLoadPlayerCharacterCompleted: {} has no exploration character.", character->Name());
    Transform* root = character->GetTransform();
    const std::optional<Vector3> saved = GetSavedPlayerPosition();
    // A saved position wins over the container's, but the rotation comes from the container in
    // both cases, since only a position is stored.
    root->SetPositionAndRotation(saved.value_or(playerCharacterContainer->Position()),
                                 playerCharacterContainer->Rotation());
    // The agent is warped to the same point as the root, so that navigation starts from the
    // restored place and not from where the instance was created.
    if (const Ref<NavigationAgent> agent = character->GetComponentInChildren<NavigationAgent>(true))
        agent->Warp(root->Position());
    playerCharacter->Init(characterId, true, true);
    cameraExplorationController->Initialize(root);
    const Ref<ExplorationCharacterMovementController>& movement = playerCharacter->MovementController();
    // These five listeners are matched by the five removals in
    // DisposeAndReleaseExistingPlayerCharacterController; one added here needs its counterpart
    // there.
    movement->EventCharacterPositionUpdated.Add(this, &ExplorationController::OnPlayerCharacterPositionUpdated);
    movement->EventDestinationClicked.Add(this, &ExplorationController::OnDestinationClicked);
    movement->EventDestinationReached.Add(this, &ExplorationController::OnDestinationReached);
    movement->EventInteractableObjectClicked.Add(this, &ExplorationController::OnInteractableObjectClicked);
    movement->EventInteractObject.Add(this, &ExplorationController::RelayInteractObject);
    if (const Ref<Camera>& camera = cameraExplorationController->MainCamera()) {
        transparentController->SetupTarget(camera->GetTransform(), root);
        if (audioListenerFollowTarget)
            audioListenerFollowTarget->SetTarget(camera->GetTransform(), root);
    }
    isPlayerCharacterLoadCompleted = true;
    // The cadets may have finished loading before the walker, and their own search then had no one
    // to measure from. Searching here makes the result the same whichever load ends first.
    UpdateNearestAvailableHangoutCharacter();
    ShowCharacter(*playerCharacter);
    // Another walker: the one left out comes back to the hall, and the new one leaves its place there.
    if (characterId != walkerLeftOutOfHangout &&
        (hangoutCharacters.contains(characterId) || hangoutCharacters.contains(walkerLeftOutOfHangout)) &&
        (!hangoutCharacterAssetHandles.empty() || !hangoutCharacterControllers.empty())) {
        // With A, B and C in the map and A walking, a change to B refills the hall with A and C. A
        // change between two walkers who are both outside the map alters nothing. If no cadet has
        // been requested yet there is nothing to replace either, as the first load asks WalkerId
        // itself.
        ReplaceHangoutCharacters();
        // The hall's cadets are others now: the screen lists them anew.
        EventHangoutCharacterUpdated();
    }
    if (callback)
        callback();
}

// An initialised walker takes precedence over the player data, because LoadPlayerCharacter may
// have fallen back to another id than the stored one. The stored id serves while no walker stands
// in the hall.
std::string ExplorationController::WalkerId() const {
    if (playerCharacter && playerCharacter->IsInit())
        return playerCharacter->CharacterId();
    return userDataManager && userDataManager->VerifyPlayerData()
               ? userDataManager->UserData().GetPlayerData().ExplorationCharacterId()
               : std::string();
}

// Listeners go first, so disposing the walker cannot call back into this component. The handle is
// released even when there is no walker, which covers a character that was requested but has not
// arrived.
void ExplorationController::DisposeAndReleaseExistingPlayerCharacterController() {
    if (playerCharacter) {
        if (const Ref<ExplorationCharacterMovementController>& movement = playerCharacter->MovementController()) {
            movement->EventCharacterPositionUpdated.Remove(this);
            movement->EventDestinationClicked.Remove(this);
            movement->EventDestinationReached.Remove(this);
            movement->EventInteractableObjectClicked.Remove(this);
            movement->EventInteractObject.Remove(this);
        }
        if (playerCharacter->IsInit())
            playerCharacter->Dispose();
        Destroy(playerCharacter->GetSceneObject());
        playerCharacter = nullptr;
    }
    ReleasePlayerCharacterAsset();
}

void ExplorationController::ReleasePlayerCharacterAsset() {
    if (playerCharacterAssetHandle)
        playerCharacterAssetHandle->Release();
    // The handle must be cleared as well as released: LoadPlayerCharacter compares its asset name,
    // and a leftover handle would make it take the same character for one that is already standing
    // there.
    playerCharacterAssetHandle = nullptr;
    isPlayerCharacterLoadCompleted = false;
}

void ExplorationController::OnExitExplorationState() {
    // Has to come before the disposal, as the position is read from the walker's transform.
    SavePlayerPosition();
    DisposeAndReleaseExistingPlayerCharacterController();
}

void ExplorationController::OnMainMenuLoadComplete(SceneObject* raycaster) {
    inputHandler->SetGraphicsRaycaster(raycaster);
}

void ExplorationController::EnterAreaFocusedZone(Transform* cameraTarget, Vector3 followOffset, Vector3 trackOffset) {
    cameraExplorationController->SwitchToAreaFocusedCamera(cameraTarget, followOffset, trackOffset);
}

void ExplorationController::ExitAreaFocusedZone() {
    cameraExplorationController->SwitchToPlayerMoveFocusedCamera(true);
}

// The return value is true even for an empty list, so callers have to look at the list itself.
// Earlier contents of the list are discarded.
bool ExplorationController::TryGetAvailableHangoutCharacters(
    std::vector<Ref<ExplorationCharacterController>>& list) const {
    list.clear();
    for (const Ref<ExplorationCharacterController>& character : hangoutCharacterControllers) {
        if (character && !IsMet(character->CharacterId()))
            list.push_back(character);
    }
    return true;
}

// Lists met cadets too, with the last value telling whether a meeting is still possible. A cadet
// whose id is no longer in the spawn map is logged and left out, and the result is still true.
bool ExplorationController::TryGetHangoutCharacterInfos(std::vector<HangoutCharacterInfoModel>& list) const {
    list.clear();
    for (const Ref<ExplorationCharacterController>& character : hangoutCharacterControllers) {
        if (!character)
            continue;
        const int* zone = hangoutCharacters.TryGet(character->CharacterId());
        if (!zone) {
            LOG.Error("TryGetHangoutCharacterInfos: can't get spawn zone index for {}", character->CharacterId());
            continue;
        }
        list.push_back({character->CharacterId(), *zone, !IsMet(character->CharacterId())});
    }
    return true;
}

// The index counts in hangoutCharacterControllers, which is in the order the cadets finished
// loading. With three cadets, 0 to 2 are valid. All checks come before the first change, so a
// false result leaves the current walk and highlight as they were.
bool ExplorationController::TrySetPlayerDestinationToHangoutCharacter(int index) {
    if (index < 0 || index >= Count(hangoutCharacterControllers)) {
        LOG.Error(
            "TrySetPlayerDestinationToHangoutCharacter: missing hangoutCharacterControllers or index out of range");
        return false;
    }
    const Ref<ExplorationCharacterController>& character = hangoutCharacterControllers[index];
    if (!character) {
        LOG.Error("{}: hangoutCharacter at index:{} is null", "TrySetPlayerDestinationToHangoutCharacter", index);
        return false;
    }
    const Ref<InteractableObject>& interactable = character->GetInteractableObject();
    if (!interactable) {
        LOG.Error("{}: missing interactableObject from {}", "TrySetPlayerDestinationToHangoutCharacter",
                  character->CharacterId());
        return false;
    }
    if (!playerCharacter)
        return false;
    const Ref<ExplorationCharacterMovementController>& movement = playerCharacter->MovementController();
    // The walker is sent to the closest of the cadet's meeting points. Without any, the cadet's
    // own position is the goal.
    if (!interactable->SuitableInteractPositions().empty())
        movement->NavigateToClosestDestinationFromList(interactable->SuitableInteractPositions());
    else
        movement->SetAutoNavigateToDestination(character->GetTransform()->Position());
    // The old highlight is switched off before the new one is switched on. In the reverse order,
    // choosing the same cadet twice would leave it unlit.
    if (destinationInteractableObject)
        SetHighlightOnInteractableObject(destinationInteractableObject.Get(), false);
    destinationInteractableObject = interactable;
    chosenHangoutCharacter = character;
    SetHighlightOnInteractableObject(interactable.Get(), true);
    return true;
}

void ExplorationController::PauseAutoNavigateToHangoutCharacter() {
    if (playerCharacter)
        playerCharacter->MovementController()->PauseAutoNavigate();
}

void ExplorationController::ResumeAutoNavigateToHangoutCharacter() {
    if (playerCharacter)
        playerCharacter->MovementController()->ResumeAutoNavigate();
}

// Affects just the cadet currently offered; the obstacles of the others keep blocking. Nothing
// happens while no cadet is in reach.
void ExplorationController::SetActiveNavmeshObstacleOfNearestHangoutCharacter(bool isActive) {
    if (!nearestAvailableHangoutCharacter)
        return;
    if (const Ref<NavigationObstacle> obstacle =
            nearestAvailableHangoutCharacter->GetSceneObject()->GetComponentInChildren<NavigationObstacle>(true))
        obstacle->SetEnabled(isActive);
}

// The walker stands still to talk, also when the meeting began on the way to somewhere else.
void ExplorationController::OnHangoutOpened() {
    if (playerCharacter)
        playerCharacter->MovementController()->StopWalking();
    EventHangoutOpened();
}

void ExplorationController::StartCharacterHangout(const std::string& selectedCharacterId,
                                                  const std::string& hangoutCharacterId) {
    if (hangoutManager)
        hangoutManager->StartCharacterHangout(selectedCharacterId, hangoutCharacterId);
}

// The user id is part of the key, so several accounts on one device each keep their own position.
// Reading and writing both go through here and cannot drift apart.
std::string ExplorationController::SavedPositionKey() const {
    return std::string(SAVED_PLAYER_POSITION_PREF_PREFIX) + "|" + (userDataManager ? userDataManager->GetUserID() : "");
}

void ExplorationController::SetSavedPlayerPosition(Vector3 position) {
    Service<Preferences>().SetString(SavedPositionKey(), JsonHelper::ToJson(position));
}

// An empty text means that nothing was saved, and the caller then uses the container's position.
std::optional<Vector3> ExplorationController::GetSavedPlayerPosition() const {
    const std::string text = Service<Preferences>().GetString(SavedPositionKey());
    if (text.empty())
        return std::nullopt;
    return JsonHelper::FromJson<Vector3>(text);
}

// Without a walker the stored position is left untouched and the result is false.
bool ExplorationController::SavePlayerPosition() {
    if (!playerCharacter)
        return false;
    SetSavedPlayerPosition(playerCharacter->GetTransform()->Position());
    return true;
}

// This key is built from the user code, while the saved position uses the user id.
// SetHasVisitedExploration has to build the same key and write 1, as any other value counts as not
// visited.
bool ExplorationController::HasVisitedExploration() const {
    const std::string key = HAS_VISITED_PLAYER_PREF_PREFIX + (userDataManager ? userDataManager->GetUserCode() : "");
    return Service<Preferences>().HasKey(key) && Service<Preferences>().GetInt(key) == 1;
}

void ExplorationController::SetHasVisitedExploration() {
    Service<Preferences>().SetInt(
        HAS_VISITED_PLAYER_PREF_PREFIX + (userDataManager ? userDataManager->GetUserCode() : ""), 1);
}

// A push of the stick cancels the choice of a particular cadet and hides the waypoint, while steps
// along a path keep both. That is what lets a walk to a chosen cadet still favour that cadet on
// arrival.
void ExplorationController::OnPlayerCharacterPositionUpdated(bool isGamepadMove) {
    if (!isHangoutCharactersLoadCompleted)
        return;
    if (isGamepadMove) {
        chosenHangoutCharacter = nullptr;
        SetWaypointIndicatorActive(false);
        if (destinationInteractableObject)
            EventHangoutAutoNavigationStopped();
    }
    RefreshPlayerMoveState();
    UpdateNearestAvailableHangoutCharacter();
}

// Also looked for when the cadets are in place and when a walk to one ends, so that a walker who stands in reach
// already, and so moves no further, still finds the cadet there.
void ExplorationController::UpdateNearestAvailableHangoutCharacter() {
    if (!isHangoutCharactersLoadCompleted)
        return;
    // The nearest cadet in reach is offered, unless the player chose another that is in reach too: a walk to a cadet
    // may end nearer to one who stands beside it.
    const std::optional<float> toChosen =
        chosenHangoutCharacter ? GameDistanceTo(*chosenHangoutCharacter) : std::nullopt;
    // With a limit of 2, a chosen cadet at 1.5 is offered although another stands at 1. At 2.5, or
    // once met today, the chosen one loses this preference and the range search decides.
    const Ref<ExplorationCharacterController> nearest =
        toChosen && *toChosen <= AVAILABLE_HANGOUT_DISTANCE && !IsMet(chosenHangoutCharacter->CharacterId())
            ? chosenHangoutCharacter
            : TryGetAvailableHangoutCharacterInRange(AVAILABLE_HANGOUT_DISTANCE);
    // This runs with the walker's position updates, so an unchanged result has to end here;
    // otherwise the highlight would toggle and the event would fire again at each step.
    if (nearest.Get() == nearestAvailableHangoutCharacter.Get())
        return;
    if (nearestAvailableHangoutCharacter)
        nearestAvailableHangoutCharacter->ToggleHighlightOnCharacter(false);
    nearestAvailableHangoutCharacter = nearest;
    // Also raised when the last cadet goes out of reach, with false and null, so that listeners
    // can withdraw the offer.
    EventAvailableHangoutCharacterUpdated(bool(nearest), nearest.Get());
    if (nearest)
        nearest->ToggleHighlightOnCharacter(true);
}

// Converts world distance to game units by dividing by the ratio: 6 world units at a ratio of 2
// give 3. A ratio of 0, also used when there is no data manager, yields distance 0 instead of a
// division by zero. The result is empty only when there is no walker.
std::optional<float> ExplorationController::GameDistanceTo(const ExplorationCharacterController& character) const {
    if (!playerCharacter)
        return std::nullopt;
    const float ratio = gameDataManager ? gameDataManager->GetGameDistanceUnitRatio() : 0;
    return ratio == 0
               ? 0
               : Distance(playerCharacter->GetTransform()->Position(), character.GetTransform()->Position()) / ratio;
}

Ref<ExplorationCharacterController> ExplorationController::TryGetAvailableHangoutCharacterInRange(float range) const {
    if (!playerCharacter)
        return nullptr;
    Ref<ExplorationCharacterController> found;
    float best = std::numeric_limits<float>::max();
    for (const Ref<ExplorationCharacterController>& character : hangoutCharacterControllers) {
        if (!character)
            continue;
        // Reading the value directly is allowed because the walker was checked above, and that is
        // the one case in which no distance is returned.
        const float distance = *GameDistanceTo(*character);
        // Equal distances go to the later cadet, because the comparison with the best so far
        // includes equality. For distances 3, 1 and 1 with a range of 2, the first is too far and
        // the third replaces the second.
        if (distance <= best && distance <= range && !IsMet(character->CharacterId())) {
            best = distance;
            found = character;
        }
    }
    return found;
}

void ExplorationController::SetHighlightOnInteractableObject(InteractableObject* object, bool isActive) {
    // Null is accepted, since OnInteractableObjectClicked hands on whatever object it was given.
    if (!object || !object->CharacterController())
        return;
    object->CharacterController()->ToggleHighlightOnCharacter(isActive);
    waypointIndicator->SetActive(false);
}

void ExplorationController::SetWaypointIndicatorActive(bool isActive) {
    waypointIndicator->SetActive(isActive);
    if (!isActive || !destinationInteractableObject)
        return;
    SetHighlightOnInteractableObject(destinationInteractableObject.Get(), false);
    // Once the player heads for a point on the ground, the highlight goes from the former
    // destination back to the cadet in reach, if there is one.
    if (nearestAvailableHangoutCharacter && nearestAvailableHangoutCharacter->GetInteractableObject())
        SetHighlightOnInteractableObject(nearestAvailableHangoutCharacter->GetInteractableObject().Get(), true);
}

void ExplorationController::OnDestinationClicked(Vector3 point) {
    chosenHangoutCharacter = nullptr;
    SetWaypointIndicatorActive(true);
    // Raised by 0.2 so that the marker does not lie in the floor: a tap at height 0 puts it at
    // height 0.2.
    waypointIndicator->GetTransform()->SetPosition(point + VECTOR_UP * 0.2f);
    if (destinationInteractableObject)
        EventHangoutAutoNavigationStopped();
}

void ExplorationController::OnDestinationReached() {
    waypointIndicator->SetActive(false);
    if (destinationInteractableObject)
        EventHangoutAutoNavigationStopped();
}

// A walk to a cadet met today ends beside them and meets no one: the meeting goes to the nearest cadet who may still
// be met, and that is not the one the player chose.
void ExplorationController::RelayInteractObject(InteractObjectType type) {
    if (type == InteractObjectType::Hangout && destinationInteractableObject &&
        destinationInteractableObject->CharacterController() &&
        IsMet(destinationInteractableObject->CharacterController()->CharacterId()))
        return;
    // Refreshed before the event, so that listeners who ask for the nearest cadet get the one
    // beside the walker now and not the result of an earlier step.
    UpdateNearestAvailableHangoutCharacter();
    EventInteractObject(type);
}

void ExplorationController::OnInteractableObjectClicked(InteractableObject* object) {
    // The former destination is unlit first, so a second tap on the same cadet ends with it
    // highlighted.
    if (destinationInteractableObject)
        SetHighlightOnInteractableObject(destinationInteractableObject.Get(), false);
    destinationInteractableObject = object;
    chosenHangoutCharacter = object ? object->CharacterController() : nullptr;
    SetHighlightOnInteractableObject(object, true);
}

// While the character keeps moving the move framing holds; a moment after its last step the idle framing takes over.
Routine ExplorationController::CheckPlayerMovementState() {
    if (cameraExplorationController)
        cameraExplorationController->SwitchToPlayerMoveFocusedCamera(false);
    co_await WaitSeconds(IDLE_DURATION);
    // The camera controller is checked a second time because it may have gone during the wait.
    if (cameraExplorationController)
        cameraExplorationController->SwitchToPlayerIdleFocusedCamera(false);
}

void ExplorationController::UpdateExplorationCharacter(const std::string& selectedCharacterId) {
    // One request at a time: a second one is logged and dropped, and the first goes on.
    if (updateExplorationCharacterIdBackendRequest.IsRequesting())
        return LOG.Error("UpdateExplorationCharacter: Duplicated request, please wait before requesting again");
    // Saved before the change, so that the new cadet can be placed where the old one stood when
    // LoadPlayerCharacter runs for it.
    SavePlayerPosition();
    updateExplorationCharacterIdBackendRequest.Send<UpdateExplorationCharacterIdBackendRequest>(
        userDataManager->GetUserID(), selectedCharacterId,
        Bind(this, &ExplorationController::OnUpdateExplorationCharacterResponded));
}

void ExplorationController::OnUpdateExplorationCharacterResponded(
    const EventResponseModel<UpdateExplorationCharacterResponseModel>& response) {
    // The id is taken from the response, not from the request, and the player data changes only on
    // success. The event below is raised in both cases, so a listener should read the player data
    // and not assume that the change took place.
    if (response.IsSuccess && response.Data)
        userDataManager->UserData().GetPlayerData().SetExplorationCharacterId(response.Data->CharacterId);
    else
        LOG.Error("OnUpdateExplorationCharacterResponded: Update exploration character failed");
    EventExplorationCharacterUpdated();
}

void ExplorationController::OnTutorialSetEnabledCharacterMovement(const std::any& param) {
    // The pointer form of any_cast gives null for a parameter of another type instead of throwing,
    // so such an event is ignored.
    const bool* isEnabled = std::any_cast<bool>(&param);
    if (isEnabled && playerCharacter)
        playerCharacter->SetEnableMovement(*isEnabled);
}

} // namespace pellinor
