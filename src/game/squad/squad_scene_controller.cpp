/*
 * Drives the squad scene on calls from its host: it places showcase characters on stands, toggles
 * loading markers and bond effects, and moves a camera handed in from outside. Its lights are
 * registered with the lobby's light manager at start and taken back at destruction, so the two
 * steps must stay matched. The camera shows either the whole squad or a close-up; focusedTarget
 * records which, and a screen resize uses it to redo the close-up. Until SetCameraTransform has
 * been called, the camera methods move nothing.
 */
#include "game/squad/squad_scene_controller.h"

#include "engine/core/service.h"
#include "engine/render/camera.h"
#include "engine/render/lighting.h"
#include "engine/render/screen.h"
#include "game/cadet/showcase_character.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/lobby/lobby_controller.h"

namespace pellinor {
namespace {

const Logger LOG = Logger().On(LogChannel::StagingAndDevelopment);

// The modes that OnStart registers and OnDestroyed unregisters; a mode added in one place has to
// be added in the others.
constexpr LobbyLightModeEnum SQUAD_LIGHT_MODES[] = {LobbyLightModeEnum::SquadDisplay, LobbyLightModeEnum::SquadDraft,
                                                    LobbyLightModeEnum::SquadPactMember};

// Empty references in the list are skipped, so a partly filled group still switches.
void SetAllActive(const std::vector<Ref<SceneObject>>& objects, bool isActive) {
    for (const Ref<SceneObject>& object : objects)
        if (object)
            object->SetActive(isActive);
}

} // namespace

// The camera, the focus state and the light manager are left out because they are set at run time
// by SetCameraTransform, SetCameraOnCharacter and OnStart.
void SquadSceneController::Describe(Fields& fields) {
    fields("slots", slots);
    fields("loadingSlots", loadingSlots);
    fields("firstPairAuroraFriends", firstPairAuroraFriends);
    fields("firstPairAuroraRivals", firstPairAuroraRivals);
    fields("secondPairAuroraFriends", secondPairAuroraFriends);
    fields("secondPairAuroraRivals", secondPairAuroraRivals);
    fields("auroraRoot", auroraRoot);
    fields("originalCameraTransform", originalCameraTransform);
    fields("emptySlotFocusTransforms", emptySlotFocusTransforms);
    fields("squadDisplayLight", squadDisplayLight);
    fields("squadDraftLight", squadDraftLight);
    fields("draftCameraOffset", draftCameraOffset);
    fields("pactMemberCameraOffset", pactMemberCameraOffset);
}

void SquadSceneController::OnStart() {
    Service<Screen>().EventResized.Add(this, &SquadSceneController::OnScreenResized);
    // Without a lobby the light manager stays empty, and OnDestroyed then skips its light work.
    if (const Ref<LobbyController> lobby = SharedContext::Get<LobbyController>()) {
        lobbyLightManager = &lobby->GetLobbyLightManager();
        lobbyLightManager->RegisterLight(LobbyLightModeEnum::SquadDisplay, squadDisplayLight.Get());
        lobbyLightManager->RegisterLight(LobbyLightModeEnum::SquadDraft, squadDraftLight.Get());
        // The pact member mode has no light of its own and shares the draft's.
        lobbyLightManager->RegisterLight(LobbyLightModeEnum::SquadPactMember, squadDraftLight.Get());
    }
    for (const auto* group :
         {&firstPairAuroraFriends, &firstPairAuroraRivals, &secondPairAuroraFriends, &secondPairAuroraRivals})
        SetAllActive(*group, false);
}

void SquadSceneController::OnDestroyed() {
    Service<Screen>().EventResized.Remove(this);
    if (!lobbyLightManager)
        return;
    // The light is switched back before the modes are unregistered, while the current one is still
    // registered. If a mode from outside the squad scene is current by now, it is left alone.
    const std::optional<LobbyLightModeEnum> current = lobbyLightManager->TryGetCurrentLightMode();
    if (current && std::ranges::find(SQUAD_LIGHT_MODES, *current) != std::end(SQUAD_LIGHT_MODES))
        lobbyLightManager->ChangeToPreviousLight();
    for (const LobbyLightModeEnum mode : SQUAD_LIGHT_MODES)
        lobbyLightManager->UnregisterLight(mode);
    lobbyLightManager = nullptr;
}

void SquadSceneController::SetSquadCharacter(int index, ShowcaseCharacter* character) {
    if (index < 0 || index >= Count(slots)) {
        LOG.Error("{0} : {1} - Cannot set squad character because index {2} is out of range!", "SquadSceneController",
                  "SetSquadCharacter", index);
        return;
    }
    // Checked against its own size because the marker list may be shorter than the list of stands.
    // Passing no character turns the marker on and leaves whatever stands there in place.
    if (index < Count(loadingSlots) && loadingSlots[index])
        loadingSlots[index]->SetActive(character == nullptr);
    if (!character)
        return;
    Transform* model = character->GetTransform();
    model->SetParent(slots[index].Get(), false);
    // Clearing the local pose puts the model exactly on the stand, turned the way the stand is
    // turned.
    model->SetLocalPosition({0, 0, 0});
    model->SetLocalRotation(Quaternion{});
}

// For a stand that stays empty: SetSquadCharacter without a character turns the loading marker on,
// while this turns it off.
void SquadSceneController::SetSquadEmptyCharacter(int index) {
    if (index < 0 || index >= Count(loadingSlots)) {
        LOG.Error("{0} : {1} - Cannot empty squad character because index {2} is out of range!", "SquadSceneController",
                  "SetSquadEmptyCharacter", index);
        return;
    }
    if (loadingSlots[index])
        loadingSlots[index]->SetActive(false);
}

// Clears the markers and bond effects; models already parented to the stands are not touched.
void SquadSceneController::SetEmptySquad() {
    SetAllActive(loadingSlots, false);
    SetPairBond(SquadPairTypeEnum::None, SquadPairTypeEnum::None);
}

void SquadSceneController::ShowAuroraEffects(SquadPairTypeEnum type, const std::vector<Ref<SceneObject>>& friends,
                                             const std::vector<Ref<SceneObject>>& rivals) {
    switch (type) {
    // Each case sets both groups, so no effect of the previous bond stays lit when the type
    // changes.
    case SquadPairTypeEnum::None:
        SetAllActive(friends, false);
        SetAllActive(rivals, false);
        return;
    case SquadPairTypeEnum::Friend:
        SetAllActive(friends, true);
        SetAllActive(rivals, false);
        return;
    case SquadPairTypeEnum::Rival:
        SetAllActive(friends, false);
        SetAllActive(rivals, true);
        return;
    }
    // Reached by a value outside the enum's three; both groups then keep their state.
    LOG.Error("{0} : {1} - There's no handle case for type {2}", "SquadSceneController", "ShowAuroraEffects",
              int(type));
}

void SquadSceneController::SetPairBond(SquadPairTypeEnum firstBond, SquadPairTypeEnum secondBond) {
    ShowAuroraEffects(firstBond, firstPairAuroraFriends, firstPairAuroraRivals);
    ShowAuroraEffects(secondBond, secondPairAuroraFriends, secondPairAuroraRivals);
}

void SquadSceneController::SetActiveAuroraRoot(bool isActive) {
    if (auroraRoot)
        auroraRoot->SetActive(isActive);
}

void SquadSceneController::SetCameraOnSquadScene() {
    // Cleared ahead of the camera check, so that a later resize does not pull the view back into a
    // close-up.
    focusedTarget = nullptr;
    if (cameraTransform && originalCameraTransform)
        cameraTransform->SetPositionAndRotation(originalCameraTransform->Position(),
                                                originalCameraTransform->Rotation());
}

void SquadSceneController::SetCameraOnCharacter(Transform* target, bool isPactMember) {
    if (!cameraTransform || !target)
        return;
    focusedTarget = target;
    isFocusedOnPactMember = isPactMember;
    const Vector3 offset = isPactMember ? pactMemberCameraOffset : draftCameraOffset;
    // With the default offset of 2.4, 1.1, 0 the focus is 1.1 above the target, and the camera
    // stands 2.4 from it along the target's forward direction, looking back.
    const Vector3 focus = target->Position() + offset.y * VECTOR_UP;
    cameraTransform->SetPosition(focus + offset.x * target->Forward());
    cameraTransform->LookAt(focus);
    // The sideways steps come after LookAt, so they slide the camera without turning it; made
    // earlier, they would change the viewing angle instead.
    cameraTransform->SetPosition(cameraTransform->Position() + offset.z * VECTOR_LEFT);
    // The draft's list stands on the right; the pact member's list on the left keeps its close-up as it is.
    if (!isPactMember)
        cameraTransform->SetPosition(cameraTransform->Position() - NarrowScreenShift(offset.x) * VECTOR_LEFT);
}

void SquadSceneController::OnScreenResized() {
    // The close-up is rebuilt from the target rather than adjusted, so the shifts of repeated
    // resizes do not add up. The whole-squad view has no focused target and keeps its place.
    if (focusedTarget)
        SetCameraOnCharacter(focusedTarget.Get(), isFocusedOnPactMember);
}

float SquadSceneController::NarrowScreenShift(float distance) const {
    // Relies on cameraTransform being set, which SetCameraOnCharacter has checked before it calls
    // this.
    const Ref<Camera> camera = cameraTransform->GetSceneObject()->GetComponent<Camera>();
    if (!camera)
        return 0;
    // On a 4:3 screen the result is (1.778 - 1.333) * 0.5, about 0.222 of the view height at that
    // distance; at 16:9 or wider it is 0.
    const float aspect = camera->Aspect();
    if (aspect >= LAYOUT_ASPECT)
        return 0;
    // The pages are scaled to the screen's height, so a narrower screen loses its width on the left of the right
    // anchored cadet list: the figure moves left by half that loss and keeps its distance from the list.
    return (LAYOUT_ASPECT - aspect) * 0.5f * camera->ViewHeightAt(distance);
}

void SquadSceneController::SetCameraOnEmptySlot(int index) {
    if (index < 0 || index >= Count(emptySlotFocusTransforms)) {
        LOG.Error("{0} : {1} - Cannot set camera because index {2} is out of range!", "SquadSceneController",
                  "SetCameraOnEmptySlot", index);
        return;
    }
    // An empty stand gets the draft's close-up, so its focus point also becomes the focused target
    // and follows resizes.
    SetCameraOnCharacter(emptySlotFocusTransforms[index].Get(), false);
}

REGISTER_COMPONENT(SquadSceneController);

} // namespace pellinor
