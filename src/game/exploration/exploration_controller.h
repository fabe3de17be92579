/*
 * Declares the component that joins the headquarters' walker, hangout characters, camera, input
 * and loaded assets, plus the row type that the character panel reads. The walker and the hangout
 * characters load separately, each with its own flag and asset handles, and the scene counts as
 * loaded when both flags are set. The met characters and spawn zones are kept in the component's
 * own containers, beside the HangoutManager it refers to. Two length units occur: scene units for
 * the navmesh sample distance, game units for hangout reach and for the walker's distance to a
 * character, so the two must not be compared directly.
 */
#pragma once

#include "game/backend/request_slot.h"
#include "game/exploration/spawn/exploration_spawn_points.h"
#include "game/services/assets/asset_manager.h"

namespace pellinor {

class AudioListenerFollowTarget;
class BaseGameEventServiceModule;
class CameraExplorationController;
class ExplorationCharacterController;
class ExplorationInputHandler;
class GameDataManager;
class HangoutManager;
class TransparentController;
class UserDataManager;
struct UpdateExplorationCharacterResponseModel;
// Naming the template is enough for the reference parameter below; code that reads a reply's
// members needs the full definition.
template <class T>
struct EventResponseModel;

/// One row of the hangout character panel.
struct HangoutCharacterInfoModel {
    std::string CharacterId;
    // A default-made row also reads 0, so the number alone does not show that a zone was assigned.
    int SpawnZoneIndex = 0;
    /// Not met today.
    bool IsHangoutAvailable = false;
};

/// Runs the headquarters scene for as long as it is loaded: it places the player's character where it was left and
/// the day's hangout characters at their zones' places, tells which one not yet met is nearest within reach, marks
/// the tapped destination, walks to a character chosen in the panel, and remembers the player's place between visits.
class ExplorationController : public Component {
public:
    static constexpr const char* SAVED_PLAYER_POSITION_PREF_PREFIX = "SavedPlayerPosition";
    static constexpr const char* HAS_VISITED_PLAYER_PREF_PREFIX = "has-visited-exploration";
    static constexpr const char* DEFAULT_PLAYER_CHARACTER_ID = "ashford";
    /// Scene units.
    static constexpr float NAVMESH_SAMPLE_MAX_DISTANCE = 3;
    static constexpr float IDLE_DURATION = 0.05f;
    /// Game distance units.
    static constexpr float AVAILABLE_HANGOUT_DISTANCE = 100.0f;
    static constexpr const char* EXPLORATION_EVENT_MODULE_ID = "exploration/module";

    Event<bool, ExplorationCharacterController*> EventAvailableHangoutCharacterUpdated;
    Event<> EventAlreadyHangoutCharacterUpdated;
    Event<> EventHangoutCharacterUpdated;
    Event<InteractObjectType> EventInteractObject;
    Event<> EventExplorationCharacterUpdated;
    Event<> EventHangoutAutoNavigationStopped;
    Event<> EventHangoutOpened;
    Event<> EventHangoutClosed;

    void Describe(Fields& fields) override;

    // The two loads can end in either order, so neither flag is enough: player true and hangout
    // false still gives false. Both start false, so the answer is also false before anything has
    // loaded.
    bool IsAllCharacterLoadCompleted() const {
        return isPlayerCharacterLoadCompleted && isHangoutCharactersLoadCompleted;
    }
    void ShowExplorationObjects() { SetActiveExplorationObjects(true); }
    void HideExplorationObjects();
    void SetActiveExplorationObjects(bool isActive);
    // A caller with nothing to do afterwards may leave the callback out; an empty one is then
    // passed.
    void LoadPlayerCharacter(const std::string& characterId, Callback<> callback = {});
    void OnExitExplorationState();
    void OnMainMenuLoadComplete(SceneObject* raycaster);
    void EnterAreaFocusedZone(Transform* cameraTarget, Vector3 followOffset, Vector3 trackOffset);
    void ExitAreaFocusedZone();
    // The entries are Refs to the scene's controllers, not copies of them, so a change made
    // through the list reaches the character itself.
    bool TryGetAvailableHangoutCharacters(std::vector<Ref<ExplorationCharacterController>>& list) const;
    bool TryGetHangoutCharacterInfos(std::vector<HangoutCharacterInfoModel>& list) const;
    bool TrySetPlayerDestinationToHangoutCharacter(int index);
    void PauseAutoNavigateToHangoutCharacter();
    void ResumeAutoNavigateToHangoutCharacter();
    void SetActiveNavmeshObstacleOfNearestHangoutCharacter(bool isActive);
    void OnHangoutOpened();
    // Only raises the event and changes no state here; whatever has to happen on closing is up to
    // the listeners.
    void OnHangoutClosed() { EventHangoutClosed(); }
    void StartCharacterHangout(const std::string& selectedCharacterId, const std::string& hangoutCharacterId);
    void SetSavedPlayerPosition(Vector3 position);
    // The optional keeps "no place saved" apart from a place saved at the origin, (0, 0, 0), which
    // is a valid position.
    std::optional<Vector3> GetSavedPlayerPosition() const;
    bool SavePlayerPosition();
    bool HasVisitedExploration() const;
    void SetHasVisitedExploration();
    void UpdateExplorationCharacter(const std::string& selectedCharacterId);
    void ReleasePlayerCharacterAsset();

    // This and the accessors below return the field itself by reference. A kept reference shows
    // whatever the field holds later; copy the Ref to hold on to the present character.
    const Ref<ExplorationCharacterController>& PlayerCharacter() const { return playerCharacter; }
    const Ref<ExplorationCharacterController>& NearestAvailableHangoutCharacter() const {
        return nearestAvailableHangoutCharacter;
    }
    // Adding or removing characters can invalidate iterators into this list, so don't call
    // anything that changes it while looping over it.
    const std::vector<Ref<ExplorationCharacterController>>& HangoutCharacterControllers() const {
        return hangoutCharacterControllers;
    }
    const Ref<CameraExplorationController>& CameraController() const { return cameraExplorationController; }

private:
    void OnCreated() override;
    void OnDestroyed() override;
    void OnUpdate() override;

    void LoadHangoutCharacters();
    Routine AwaitHangoutCharacterFetch();
    void ReleaseHangoutHandles();
    void OnLoadHangoutCharacterCompleted(const std::string& characterId, const Ref<SceneObject>& character,
                                         const HangoutPositionModel& position);
    // The parameter has the type that HangoutManager::EventHangoutCharacterUpdated carries. In
    // that event the keys are character ids, already converted from the backend's bond ids.
    void OnHangoutCharacterUpdated(const Map<std::string, int>& spawnZones);
    void OnAlreadyHangoutCharactersUpdated(const Set<std::string>& characterIds);
    void FadeSDCharacter(const Callback<>& onFaded);
    Routine FadeOutHangoutCharacters();
    void ReplaceHangoutCharacters();
    /// The cadet the player walks, or is about to.
    std::string WalkerId() const;
    void PlaceHangoutCharacter(const std::string& characterId, const Ref<SceneObject>& character,
                               const HangoutPositionModel& position);
    void OnLoadPlayerCharacterCompleted(const std::string& characterId, const Ref<SceneObject>& character,
                                        Callback<> callback);
    void DisposeAndReleaseExistingPlayerCharacterController();
    void ShowCharacter(ExplorationCharacterController& character) const;
    void OnPlayerCharacterPositionUpdated(bool isGamepadMove);
    void UpdateNearestAvailableHangoutCharacter();
    // Hands back the character itself, unlike the Try methods above that return a bool, so a
    // caller must test the Ref before using it.
    Ref<ExplorationCharacterController> TryGetAvailableHangoutCharacterInRange(float range) const;
    /// The walker's distance to the character in game units, or none without a walker.
    std::optional<float> GameDistanceTo(const ExplorationCharacterController& character) const;
    void SetHighlightOnInteractableObject(InteractableObject* object, bool isActive);
    void SetWaypointIndicatorActive(bool isActive);
    void OnDestinationClicked(Vector3 point);
    void OnDestinationReached();
    void OnInteractableObjectClicked(InteractableObject* object);
    void RelayInteractObject(InteractObjectType type);
    // Going through the slot's Restart begins the check afresh on each call instead of letting
    // several checks pile up.
    void RefreshPlayerMoveState() { playerMovementStateRoutine.Restart(CheckPlayerMovementState()); }
    Routine CheckPlayerMovementState();
    void
    OnUpdateExplorationCharacterResponded(const EventResponseModel<UpdateExplorationCharacterResponseModel>& response);
    // The value arrives untyped, so the sender and this handler must agree on the type inside: a
    // std::any_cast by value to any other type throws.
    void OnTutorialSetEnabledCharacterMovement(const std::any& param);
    std::string SavedPositionKey() const;
    // Reads this component's own set, not the manager's. While the set is empty, everyone counts
    // as not met.
    bool IsMet(const std::string& characterId) const { return alreadyHangoutCharacterIds.contains(characterId); }

    Ref<CameraExplorationController> cameraExplorationController;
    Ref<Transform> playerCharacterContainer;
    Ref<ExplorationSpawnPointManager> spawnPointManager;
    Ref<ExplorationInputHandler> inputHandler;
    std::vector<Ref<SceneObject>> explorationObjects;
    Ref<SceneObject> waypointIndicator;
    Ref<AudioListenerFollowTarget> audioListenerFollowTarget;

    Ref<ExplorationCharacterController> playerCharacter;
    Ref<ExplorationCharacterController> nearestAvailableHangoutCharacter;
    Ref<AssetManager> assetManager;
    Ref<GameDataManager> gameDataManager;
    Ref<HangoutManager> hangoutManager;
    Ref<UserDataManager> userDataManager;
    Ref<BaseGameEventServiceModule> explorationEventModule;
    Owned<TransparentController> transparentController;
    // Separate slots let the fade, the wait for the fetch and the movement check each be restarted
    // or stopped without disturbing the other two.
    RoutineSlot fadeOutHangoutCharactersRoutine;
    RoutineSlot hangoutCharacterFetchRoutine;
    RoutineSlot playerMovementStateRoutine;
    // The walker's handle is kept apart from the hangout characters' handles, so changing the
    // walker need not release the others' assets.
    Shared<AssetObjectHandle> playerCharacterAssetHandle;
    std::vector<Shared<AssetObjectHandle>> hangoutCharacterAssetHandles;
    bool isPlayerCharacterLoadCompleted = false;
    bool isHangoutCharactersLoadCompleted = false;
    std::vector<Ref<ExplorationCharacterController>> hangoutCharacterControllers;
    Ref<InteractableObject> destinationInteractableObject;
    /// The cadet that the player walks to, chosen in the list or tapped: while it is in reach and still to be met, it
    /// is the one offered, however near another stands. The stick or a tap on the floor lets it go.
    Ref<ExplorationCharacterController> chosenHangoutCharacter;
    // Held by value, with character id as key and spawn zone as value, so
    // HangoutManager::ClearHangoutData does not empty it.
    Map<std::string, int> hangoutCharacters;
    std::string walkerLeftOutOfHangout;
    Set<std::string> alreadyHangoutCharacterIds;
    // Both counts start at 0, so equal counts do not prove a finished load: 0 of 0 matches as
    // well. IsAllCharacterLoadCompleted therefore reads the flag, not the counts.
    int loadedHangoutCharacterCount = 0;
    int hangoutCharacterToLoadCount = 0;
    RequestSlot updateExplorationCharacterIdBackendRequest;
    bool isShowingExplorationObjects = false;
};

} // namespace pellinor
