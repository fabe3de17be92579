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
    /// The screen shape that the squad pages are laid out for.
    static constexpr float LAYOUT_ASPECT = 16.0f / 9.0f;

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
    /// How far right the camera steps on a screen narrower than the pages' layout, at a distance from the figure.
    float NarrowScreenShift(float distance) const;
    /// A close-up follows the screen's new shape.
    void OnScreenResized();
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
    Ref<Transform> focusedTarget;
    bool isFocusedOnPactMember = false;
    Ref<LobbyLightManager> lobbyLightManager;
};

} // namespace pellinor
