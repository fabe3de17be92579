#pragma once

#include "engine/render/mesh.h"
#include "engine/scene/layer.h"
#include "game/exploration/spawn/exploration_spawn_points.h"
#include "game/foundation/animation/gi_base_animator.h"

namespace engine {
class MaterialAsset;
class NavigationAgent;
class Renderer;
} // namespace engine

namespace pellinor {

class ExplorationInputHandler;
class GameDataManager;
class InteractableObject;
class SpecialIdleEventHandler;
class SpecialWeaponModelController;

/// The animator of a character in the headquarters: the walk, and the idle gestures now and then.
class ExplorationCharacterAnimationController : public GIBaseLayerAnimator {
public:
    static constexpr int MOVING_ANIM_ID = HashName("Moving");

    void Describe(Fields& fields) override;
    void Init() override;
    void Dispose() override;
    void SetMoving(bool isMoving);
    void SetupAnimatorLayerByCharacterId(const std::string& characterId);
    void SetupSpecialIdle(bool isPlayerCharacter);

private:
    Ref<SpecialIdleEventHandler> specialIdleEventHandler;
    Ref<GameDataManager> gameDataManager;
};

/// The body of a character in the headquarters, shown or hidden as a whole.
class ExplorationCharacterModelController : public Component {
public:
    void Describe(Fields& fields) override;
    void Init();
    void Dispose();
    /// The weapon's own object follows the body.
    void SetModelVisibleComponentActiveStatus(bool isActive);
    /// Kept for the fade hook; the figures have no fade.
    void SetRenderersAlpha(float) {}
    const Ref<SpecialWeaponModelController>& GetSpecialWeaponModelController() const {
        return specialWeaponModelController;
    }
    bool IsContainSpecialWeapon() const { return specialWeaponModelController != nullptr; }

private:
    std::vector<Ref<Renderer>> renderers;
    Ref<SpecialWeaponModelController> specialWeaponModelController;
};

/// A list of points, as a table of baked smooth normals keeps them for one mesh.
struct ListVector3 {
    std::vector<Vector3> data;
};

/// The highlight of a character: a coloured outline around its figure. At start every renderer below it gets a copy
/// of the mask and of the fill material after its own, and each of their meshes gets smooth normals to draw the
/// outline along, so that it does not split at hard edges; the fill material carries the colour and the width.
class OutlineObject : public Component {
public:
    static constexpr char OUTLINE_COLOR_PROPERTY[] = "_OutlineColor";
    static constexpr char OUTLINE_WIDTH_PROPERTY[] = "_OutlineWidth";

    void Describe(Fields& fields) override;
    void SetToggle(bool isActive);
    bool IsOn() const { return isOn; }

    /// Per vertex: the mesh normal where no other vertex shares its position, else the normalized sum of the normals
    /// of every vertex at that position (zero where they cancel out).
    static std::vector<Vector3> ComputeSmoothNormals(const Mesh::Geometry& mesh);
    /// Smooth normals known in advance, consulted before they are computed.
    void SetBakedNormals(std::vector<const Mesh::Geometry*> keys, std::vector<ListVector3> values);
    /// The meshes prepared so far.
    const Set<const Mesh::Geometry*>& RegisteredMeshes() const { return registeredMeshes; }

private:
    void OnStart() override;
    void OnDestroyed() override;
    void PrepareMaterials();
    void PrepareMesh(Renderer& renderer, const Mesh::Geometry& mesh);
    const std::vector<Vector3>* TryGetBakedNormals(const Mesh::Geometry& mesh) const;

    Shared<MaterialAsset> outlineMaskMaterial;
    Shared<MaterialAsset> outlineFillMaterial;
    Color outlineColor{1, 1, 1, 1};
    float outlineWidth = 2;
    Set<const Mesh::Geometry*> registeredMeshes;
    Map<const Mesh::Geometry*, const Mesh::Geometry*> preparedMeshes;
    std::vector<const Mesh::Geometry*> bakeKeys;
    std::vector<ListVector3> bakeValues;
    std::vector<Ref<Renderer>> renderers;
    bool isOn = false;
    bool isPrepared = false;
};

/// Walks the player's character over the navigation mesh: pushed by the stick, sent along a path to a tapped or held
/// point, or led to a hangout character, after which it says that it may interact.
class ExplorationCharacterMovementController : public Component {
public:
    static constexpr float RAYCAST_DISTANCE = 1000;
    /// An arrival is not reported this soon after a walk toward a character was set.
    static constexpr float ARRIVAL_GRACE_SECONDS = 0.2f;

    Event<bool> EventCharacterPositionUpdated;
    Event<Vector3> EventDestinationClicked;
    Event<> EventDestinationReached;
    Event<InteractableObject*> EventInteractableObjectClicked;
    Event<InteractObjectType> EventInteractObject;

    void Describe(Fields& fields) override;
    void Init(ExplorationCharacterAnimationController* animationController);
    void Dispose();
    void UpdateLogic(float deltaTime);
    void SetEnableMovement(bool isEnableMovement);
    void SetAutoNavigateToDestination(Vector3 destination);
    /// On equal distances the earlier point wins.
    void NavigateToClosestDestinationFromList(const std::vector<Ref<Transform>>& list);
    void PauseAutoNavigate();
    void ResumeAutoNavigate();
    /// Ends a walk under way where the character stands, as a release of the stick ends one.
    void StopWalking();

    void OnMoveInput(Vector2 direction);
    void OnMoveStop();
    void OnTapPerformed(Vector2 screenPoint);
    void OnHoldPerformed() { isHoldStageInputOn = true; }
    void OnHoldCanceled() { isHoldStageInputOn = false; }
    void OnMousePositionUpdated(Vector2 screenPoint) { mouseScreenPoint = screenPoint; }

private:
    void UpdateRemainingDistance();
    void DirectionMove(float deltaTime);
    void HoldToMove();
    bool IsRaycastDetectUI(Vector2 position) const;
    void SetMoving(bool isMoving);

    Ref<NavigationAgent> navMeshAgent;
    LayerMask onClickLayerMask = LayerMask::Everything();
    LayerMask onHoldLayerMask = LayerMask::Everything();
    Ref<ExplorationCharacterAnimationController> animController;
    Ref<Transform> cameraTransform;
    Vector3 cameraDirectionX{0, 0, 0}, cameraDirectionY{0, 0, 0};
    float controlSmoothing = 0, maxSpeed = 0, lerpSpeed = 0;
    float lerpTime = 0.01f;
    Vector3 targetDirection{0, 0, 0}, lastDirection{0, 0, 0}, moveDirection{0, 0, 0}, inputDirection{0, 0, 0};
    Vector2 mouseScreenPoint{0, 0};
    bool isDirectionalInputOn = false, isHoldStageInputOn = false, isAutoNavigate = false, isDestinationReached = true;
    float lastSetDestinationTime = 0;
    InteractObjectType objectToInteractType = InteractObjectType::Hangout;
    Ref<ExplorationInputHandler> inputHandler;
};

/// A character of the headquarters: the player's own, who walks, or one of the day's hangout characters, who stand.
class ExplorationCharacterController : public Component {
public:
    void Describe(Fields& fields) override;
    void Init(const std::string& characterId, bool isEnableMovement, bool isPlayerCharacter);
    void Dispose();
    void UpdateLogic(float deltaTime);
    void SetEnableMovement(bool isEnable);
    void UpdateCharacterRotationLookAt(Transform* targetTransform);
    void ResetRotation();
    void ToggleHighlightOnCharacter(bool isActive);
    void SetInteractableObject(InteractableObject* interactable) { interactableObject = interactable; }

    const Ref<ExplorationCharacterMovementController>& MovementController() const { return movementController; }
    const Ref<ExplorationCharacterAnimationController>& AnimationController() const { return animationController; }
    const Ref<ExplorationCharacterModelController>& ModelController() const { return modelController; }
    const Ref<OutlineObject>& Outline() const { return outlineObject; }
    const std::string& CharacterId() const { return characterId; }
    const Ref<InteractableObject>& GetInteractableObject() const { return interactableObject; }
    bool IsInit() const { return isInit; }

private:
    void OnDestroyed() override;

    Ref<ExplorationCharacterMovementController> movementController;
    Ref<ExplorationCharacterAnimationController> animationController;
    Ref<ExplorationCharacterModelController> modelController;
    Ref<OutlineObject> outlineObject;
    Quaternion defaultRotation = QUATERNION_IDENTITY;
    std::string characterId;
    Ref<InteractableObject> interactableObject;
    bool isInit = false;
};

} // namespace pellinor
