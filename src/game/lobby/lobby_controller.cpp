/*
 * Serves the lobby scene: it switches the main camera, hands out camera transforms, owns the light
 * manager and sends a new choice of exploration character to the backend. Init has to come before
 * such an update, because it fetches the user data manager that supplies the user id and takes the
 * result. Dispose undoes Init and also cancels a pending request.
 */
#include "game/lobby/lobby_controller.h"

#include "engine/render/camera.h"
#include "game/backend/requests/hangout_requests.h"
#include "game/data/player/user_data_manager.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"

namespace pellinor {
namespace {

constexpr Logger LOG("LobbyController| ");

} // namespace

void LobbyController::Describe(Fields& fields) {
    fields("mainCamera", mainCamera);
    fields("squadCamera", squadCamera);
}

void LobbyController::Init() {
    SharedContext::Add(this);
    lobbyLightManager = MakeOwned<LobbyLightManager>();
    lobbyLightManager->Init();
    userDataManager = SharedContext::Get<UserDataManager>();
}

// An answer that arrives after the scene has gone has nobody to tell, so the request goes with the controller.
void LobbyController::Dispose() {
    // Cancelled first, since the answer's handler uses userDataManager, which is cleared below.
    updateExplorationCharacterRequest.Cancel();
    // The check allows a Dispose without an Init, or a second one.
    if (lobbyLightManager)
        lobbyLightManager->Dispose();
    lobbyLightManager = nullptr;
    userDataManager = nullptr;
    SharedContext::Remove(this);
}

void LobbyController::EnableMainCamera() {
    mainCamera->GetSceneObject()->SetActive(true);
}

void LobbyController::DisableMainCamera() {
    mainCamera->GetSceneObject()->SetActive(false);
}

Transform* LobbyController::CameraTransform() const {
    return mainCamera->GetTransform();
}

Transform* LobbyController::SquadCameraTransform() const {
    return squadCamera->GetTransform();
}

void LobbyController::UpdateExplorationCharacter(const std::string& selectedCharacterId) {
    // A call made while a request is out is logged and dropped, not queued, so the caller has to
    // ask again after the answer.
    if (updateExplorationCharacterRequest.IsRequesting()) {
        LOG.Error("UpdateExplorationCharacter: Duplicated request, please wait before requesting again");
        return;
    }
    updateExplorationCharacterRequest.Send<UpdateExplorationCharacterIdBackendRequest>(
        userDataManager->GetUserID(), selectedCharacterId,
        Bind(this, &LobbyController::OnUpdateExplorationCharacterResponded));
}

void LobbyController::OnUpdateExplorationCharacterResponded(
    const EventResponseModel<UpdateExplorationCharacterResponseModel>& response) {
    // Only a reply that the backend accepted may change the player's character.
    if (response.IsSuccess && response.Data)
        userDataManager->UserData().GetPlayerData().SetExplorationCharacterId(response.Data->CharacterId);
    else
        LOG.Error("OnUpdateExplorationCharacterResponded: Update exploration character failed");
    // Raised after success and failure alike, so a waiting listener is always told that the answer
    // came. The player data is written before this, and a listener that needs the outcome can read
    // the character id there.
    EventExplorationCharacterUpdated();
}

REGISTER_COMPONENT(LobbyController);

} // namespace pellinor
