#pragma once

#include "game/backend/request_slot.h"
#include "game/lobby/lobby_light_manager.h"

namespace engine {
class Camera;
}

namespace pellinor {

struct UpdateExplorationCharacterResponseModel;
class UserDataManager;

/// The lobby scene's component: its two cameras, the lights of the menus, the signals that a menu covers the lobby,
/// and the request that changes the character who walks with the player. Found in SharedContext while the scene lives.
class LobbyController : public Component {
public:
    Event<> EventMenuOpened;
    Event<> EventMenuClosed;
    /// Raised once the exploration-character request has been answered, whether it succeeded or not.
    Event<> EventExplorationCharacterUpdated;

    void Describe(Fields& fields) override;

    void OnMenuOpened() { EventMenuOpened(); }
    void OnMenuClosed() { EventMenuClosed(); }
    void EnableMainCamera();
    void DisableMainCamera();
    /// One request at a time: a second while one is in flight is refused.
    void UpdateExplorationCharacter(const std::string& selectedCharacterId);

    Transform* CameraTransform() const;
    Transform* SquadCameraTransform() const;
    LobbyLightManager& GetLobbyLightManager() const { return *lobbyLightManager; }

private:
    void OnCreated() override { Init(); }
    void OnDestroyed() override { Dispose(); }
    void Init();
    void Dispose();
    void
    OnUpdateExplorationCharacterResponded(const EventResponseModel<UpdateExplorationCharacterResponseModel>& response);

    Ref<Camera> mainCamera;
    Ref<Camera> squadCamera;
    Owned<LobbyLightManager> lobbyLightManager;
    Ref<UserDataManager> userDataManager;
    RequestSlot updateExplorationCharacterRequest;
};

} // namespace pellinor
