#pragma once

#include "game/squad/squad_ui_models.h"

namespace engine {
class Light;
}

namespace pellinor {

class LobbyLightManager;
class ShowcaseCharacter;

/// The squad scene's component: four stands in two pairs with their loading markers, the bond effects between
/// partners, the scene's two lights, and the places the squad camera takes for the whole squad or one stand.
class SquadSceneController : public Component {
public:
    void Describe(Fields& fields) override;

    void SetSquadCharacter(int index, ShowcaseCharacter* character);
    void SetSquadEmptyCharacter(int index);
    void SetEmptySquad();
    void SetPairBond(SquadPairTypeEnum firstBond, SquadPairTypeEnum secondBond);
    void SetActiveAuroraRoot(bool isActive);
    void SetCameraTransform(Transform* camera) { cameraTransform = camera; }
    void SetCameraOnSquadScene();
    void SetCameraOnCharacter(Transform* target, bool isPactMember);
    void SetCameraOnEmptySlot(int index);
    const Ref<Transform>& CameraTransform() const { return cameraTransform; }

protected:
    void OnStart() override;
    void OnDestroyed() override;

private:
    void ShowAuroraEffects(SquadPairTypeEnum type, const std::vector<Ref<SceneObject>>& friends,
                           const std::vector<Ref<SceneObject>>& rivals);

    std::vector<Ref<Transform>> slots;
    std::vector<Ref<SceneObject>> loadingSlots;
    std::vector<Ref<SceneObject>> firstPairAuroraFriends;
    std::vector<Ref<SceneObject>> firstPairAuroraRivals;
    std::vector<Ref<SceneObject>> secondPairAuroraFriends;
    std::vector<Ref<SceneObject>> secondPairAuroraRivals;
    Ref<SceneObject> auroraRoot;
    Ref<Transform> originalCameraTransform;
    std::vector<Ref<Transform>> emptySlotFocusTransforms;
    Ref<engine::Light> squadDisplayLight;
    Ref<engine::Light> squadDraftLight;
    Vector3 draftCameraOffset{2.4f, 1.1f, 0};
    Vector3 pactMemberCameraOffset{2.4f, 1.1f, 0};
    Ref<Transform> cameraTransform;
    Ref<LobbyLightManager> lobbyLightManager;
};

} // namespace pellinor
