/*
 * Runs a character of the exploration scene: its animation, its visible model, its outline and,
 * where movement is enabled, its walking. `ExplorationCharacterController` owns the life cycle and
 * passes `Init`, `UpdateLogic` and `Dispose` on to the parts. Input events only store state or set
 * a destination on the navigation agent; `UpdateLogic` then checks for arrival and moves the
 * character. Directional input stops the agent's own path and pushes it by hand, while taps, holds
 * and automatic walks leave the path to the agent. The outline is separate: it adds two materials
 * to each renderer and is switched through the width of the second.
 */
#include "game/exploration/characters/exploration_character_controller.h"

#include "engine/core/service.h"
#include "engine/navigation/navigation_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/combined_mesh.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/ui/event_system.h"
#include "game/cadet/special_idle_event_handler.h"
#include "game/combat/characters/special_weapon_model_controller.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/character_data.h"
#include "game/data/records/config_data.h"
#include "game/exploration/input/exploration_input_handler.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"

#include <array>
#include <map>

namespace pellinor {

namespace {
constexpr Logger CHARACTER_LOG("ExplorationCharacterController| ");
constexpr float EPSILON = 1e-5f;
// This is the square of `EPSILON`, so tests on squared lengths and tests on lengths share one
// threshold.
constexpr float SQR_EPSILON = 1e-10f;
} // namespace

REGISTER_COMPONENT(ExplorationCharacterAnimationController);
REGISTER_COMPONENT(ExplorationCharacterModelController);
REGISTER_COMPONENT(OutlineObject);
REGISTER_COMPONENT(ExplorationCharacterMovementController);
REGISTER_COMPONENT(ExplorationCharacterController);

void ExplorationCharacterAnimationController::Describe(Fields& fields) {
    GIBaseLayerAnimator::Describe(fields);
    fields.Optional("specialIdleEventHandler", specialIdleEventHandler);
}

void ExplorationCharacterAnimationController::Init() {
    GIBaseLayerAnimator::Init();
    // `SetupAnimatorLayerByCharacterId` and `SetupSpecialIdle` both do nothing without this
    // manager, so they have to be called after `Init`.
    gameDataManager = SharedContext::Get<GameDataManager>();
    if (specialIdleEventHandler)
        specialIdleEventHandler->Init();
}

void ExplorationCharacterAnimationController::Dispose() {
    if (specialIdleEventHandler)
        specialIdleEventHandler->Dispose();
    gameDataManager = nullptr;
    GIBaseLayerAnimator::Dispose();
}

void ExplorationCharacterAnimationController::SetMoving(bool isMoving) {
    if (animator)
        animator->SetBool(MOVING_ANIM_ID, isMoving);
}

// An id without asset data leaves the animator's layers as they are.
void ExplorationCharacterAnimationController::SetupAnimatorLayerByCharacterId(const std::string& characterId) {
    if (!gameDataManager)
        return;
    if (const Shared<BaseCharacterAssetData> assetData = gameDataManager->TryGetCharacterAssetData(characterId))
        SetupAnimatorLayer(assetData->AnimatorLayer);
}

void ExplorationCharacterAnimationController::SetupSpecialIdle(bool isPlayerCharacter) {
    if (!specialIdleEventHandler || !gameDataManager)
        return;
    const Shared<CharacterGlobalConfig>& config = gameDataManager->GetCharacterGlobalConfig();
    if (isPlayerCharacter)
        specialIdleEventHandler->SetupSpecialIdle(animator.Get(), config->ExplorationPCSpecialIdleMinDelay,
                                                  config->ExplorationPCSpecialIdleMaxDelay);
    else
        specialIdleEventHandler->SetupSpecialIdle(animator.Get(), config->ExplorationNPCSpecialIdleMinDelay,
                                                  config->ExplorationNPCSpecialIdleMaxDelay);
    // The idle gesture starts waiting once it has its animator and its delays, as in the character screens.
    specialIdleEventHandler->RestartSpecialIdleProcess();
}

void ExplorationCharacterModelController::Describe(Fields& fields) {
    fields.Optional("renderers", renderers);
    fields.Optional("specialWeaponModelController", specialWeaponModelController);
}

void ExplorationCharacterModelController::Init() {
    if (specialWeaponModelController)
        specialWeaponModelController->Init();
}

void ExplorationCharacterModelController::Dispose() {
    if (specialWeaponModelController)
        specialWeaponModelController->Dispose();
}

// Renderers are only disabled, so their objects stay active, whereas the special weapon's whole
// object is switched.
void ExplorationCharacterModelController::SetModelVisibleComponentActiveStatus(bool isActive) {
    for (const Ref<Renderer>& renderer : renderers) {
        if (renderer)
            renderer->SetEnabled(isActive);
    }
    if (specialWeaponModelController)
        specialWeaponModelController->GetSceneObject()->SetActive(isActive);
}

void OutlineObject::Describe(Fields& fields) {
    fields.Optional("outlineMaskMaterial", outlineMaskMaterial);
    fields.Optional("outlineFillMaterial", outlineFillMaterial);
    fields.Optional("outlineColor", outlineColor);
    fields.Optional("outlineWidth", outlineWidth);
}

// A cadet found in reach as it is placed is outlined before its first frame: that outline is kept.
void OutlineObject::OnStart() {
    PrepareMaterials();
    SetToggle(isOn);
}

void OutlineObject::OnDestroyed() {
    registeredMeshes.clear();
    preparedMeshes.clear();
    bakeKeys.clear();
    bakeValues.clear();
    renderers.clear();
}

// The two lists are matched by index. They have to arrive before the first `PrepareMaterials`,
// since a mesh already prepared is not computed again.
void OutlineObject::SetBakedNormals(std::vector<const Mesh::Geometry*> keys, std::vector<ListVector3> values) {
    bakeKeys = std::move(keys);
    bakeValues = std::move(values);
}

// The fill material goes last, where `SetToggle` finds it; each distinct mesh is prepared once.
void OutlineObject::PrepareMaterials() {
    // Both `OnStart` and `SetToggle` come here, in either order. Without the flag a second run
    // would append the two materials again. Renderers added under the object after the first run
    // get no outline.
    if (isPrepared)
        return;
    isPrepared = true;
    renderers = GetComponentsInChildren<Renderer>(true);
    const Material mask = outlineMaskMaterial ? Material(*outlineMaskMaterial) : Material();
    const Material fill = outlineFillMaterial ? Material(*outlineFillMaterial) : Material();
    for (const Ref<Renderer>& renderer : renderers) {
        if (!renderer)
            continue;
        // The renderer's existing extra materials are kept, and the pair is added behind them.
        std::vector<Material> materials = renderer->GetExtraMaterials();
        materials.push_back(mask);
        materials.push_back(fill);
        renderer->SetExtraMaterials(std::move(materials));
        if (const auto* shape = dynamic_cast<const MeshRenderer*>(renderer.Get())) {
            // Each level of the mesh is its own geometry and needs its own outline version. Levels
            // that share one geometry are caught by the lookup in `PrepareMesh`.
            for (int level = 0; level < Mesh::LEVELS; level++)
                PrepareMesh(*renderer, shape->GetMesh().AtLevel(level));
        } else if (const auto* combined = dynamic_cast<const CombinedMeshRenderer*>(renderer.Get());
                   combined && combined->GetMesh()) {
            // The outline is drawn over every sub-mesh at once, as one made of all of the mesh's triangles.
            for (const CombinedMesh::SubMesh& subMesh : combined->GetMesh()->SubMeshes())
                for (const Mesh::Geometry* piece : subMesh)
                    PrepareMesh(*renderer, *piece);
        }
    }
}

// The outline geometry is registered on every renderer but built once for each mesh. Two renderers
// sharing a mesh lead to one `WithOutward` call and two `SetOutlineGeometry` calls. Meshes are
// recognised by address, not by content.
void OutlineObject::PrepareMesh(Renderer& renderer, const Mesh::Geometry& mesh) {
    if (registeredMeshes.contains(&mesh))
        return renderer.SetOutlineGeometry(mesh, *preparedMeshes.at(&mesh));
    const std::vector<Vector3>* baked = TryGetBakedNormals(mesh);
    const Mesh::Geometry& prepared = Mesh::WithOutward(mesh, baked ? *baked : ComputeSmoothNormals(mesh));
    renderer.SetOutlineGeometry(mesh, prepared);
    registeredMeshes.insert(&mesh);
    preparedMeshes[&mesh] = &prepared;
}

const std::vector<Vector3>* OutlineObject::TryGetBakedNormals(const Mesh::Geometry& mesh) const {
    // Stopping at the shorter list keeps the index valid in both when their lengths differ.
    for (size_t i = 0; i < std::min(bakeKeys.size(), bakeValues.size()); i++)
        if (bakeKeys[i] == &mesh)
            return &bakeValues[i].data;
    return nullptr;
}

// Gives vertices at the same position one common normal, so that a shell pushed outwards does not
// split at hard edges. Take a cube corner made of three vertices with normals (1,0,0), (0,1,0) and
// (0,0,1): the sum is (1,1,1), its length about 1.732, and all three receive about (0.577, 0.577,
// 0.577). Positions have to match exactly; vertices a tiny distance apart stay in separate groups.
std::vector<Vector3> OutlineObject::ComputeSmoothNormals(const Mesh::Geometry& mesh) {
    const auto place = [](Vector3 p) { return std::array{p.x, p.y, p.z}; };
    std::map<std::array<float, 3>, std::vector<size_t>> groups;
    for (size_t i = 0; i < mesh.vertices.size(); i++)
        groups[place(mesh.vertices[i].position)].push_back(i);
    std::vector<Vector3> normals(mesh.vertices.size());
    for (const auto& [position, indices] : groups) {
        // A vertex alone at its position keeps its normal exactly as stored, without normalising
        // it.
        if (indices.size() == 1) {
            normals[indices[0]] = mesh.vertices[indices[0]].normal;
            continue;
        }
        Vector3 sum(0, 0, 0);
        for (const size_t i : indices)
            sum += mesh.vertices[i].normal;
        const float length = Magnitude(sum);
        // Opposite normals, as on the two sides of a flat sheet, can cancel out: (0,0,1) and
        // (0,0,-1) add up to zero. The test avoids dividing by that length, and such vertices get
        // a zero normal.
        const Vector3 smooth = length > EPSILON ? sum / length : Vector3(0, 0, 0);
        for (const size_t i : indices)
            normals[i] = smooth;
    }
    return normals;
}

// May be called before `OnStart`: the state is stored in `isOn` and the materials are prepared on
// the spot. Switching off keeps both materials in place and sets the width to 0.
void OutlineObject::SetToggle(bool isActive) {
    isOn = isActive;
    PrepareMaterials();
    for (const Ref<Renderer>& renderer : renderers) {
        if (!renderer || renderer->GetExtraMaterials().empty())
            continue;
        // This relies on the fill still being the last extra material. Anything appended to the
        // list after `PrepareMaterials` would receive the outline's values instead.
        Material& fill = renderer->ExtraMaterials().back();
        fill.SetVector(OUTLINE_COLOR_PROPERTY, {outlineColor.r, outlineColor.g, outlineColor.b, outlineColor.a});
        fill.SetFloat(OUTLINE_WIDTH_PROPERTY, isActive ? outlineWidth : 0);
    }
}

void ExplorationCharacterMovementController::Describe(Fields& fields) {
    fields("navMeshAgent", navMeshAgent);
    fields.Optional("onClickLayerMask", onClickLayerMask);
    fields.Optional("onHoldLayerMask", onHoldLayerMask);
}

void ExplorationCharacterMovementController::Init(ExplorationCharacterAnimationController* animationController) {
    animController = animationController;
    // The camera is taken once here for directional input, so a main camera that changes later
    // does not affect it. Taps and holds ask for the main camera each time.
    if (const Ref<Camera> camera = Camera::Main())
        cameraTransform = camera->GetTransform();
    inputHandler = SharedContext::Get<ExplorationInputHandler>();
    if (const Ref<GameDataManager> gameData = SharedContext::Get<GameDataManager>()) {
        const Shared<GameConfig>& config = gameData->GetGameConfig();
        controlSmoothing = config->ControlSmoothing;
        maxSpeed = config->MaxMoveSpeed;
        lerpSpeed = config->LerpSpeed;
    }
    // The agent is set up even when no game data was found, with the values the fields already
    // hold.
    navMeshAgent->SetSpeed(maxSpeed);
    navMeshAgent->SetAcceleration(lerpSpeed);
    navMeshAgent->SetAngularSpeed(lerpSpeed);
    // Without an input handler nothing is subscribed, but the agent is ready and automatic walks
    // still work.
    if (!inputHandler)
        return;
    inputHandler->MovePerformed.Add(this, &ExplorationCharacterMovementController::OnMoveInput);
    inputHandler->MoveCanceled.Add(this, &ExplorationCharacterMovementController::OnMoveStop);
    inputHandler->TapPerformed.Add(this, &ExplorationCharacterMovementController::OnTapPerformed);
    inputHandler->HoldPerformed.Add(this, &ExplorationCharacterMovementController::OnHoldPerformed);
    inputHandler->HoldCanceled.Add(this, &ExplorationCharacterMovementController::OnHoldCanceled);
    inputHandler->MousePositionUpdated.Add(this, &ExplorationCharacterMovementController::OnMousePositionUpdated);
}

void ExplorationCharacterMovementController::Dispose() {
    // The subscriptions name this object, so they are removed while the handler is still known.
    // Clearing `animController` afterwards turns later `SetMoving` calls into no-ops.
    if (inputHandler) {
        inputHandler->MovePerformed.Remove(this);
        inputHandler->MoveCanceled.Remove(this);
        inputHandler->TapPerformed.Remove(this);
        inputHandler->HoldPerformed.Remove(this);
        inputHandler->HoldCanceled.Remove(this);
        inputHandler->MousePositionUpdated.Remove(this);
    }
    animController = nullptr;
    cameraTransform = nullptr;
    inputHandler = nullptr;
}

// This switches the input handler from the shared registry, not a state of this character, so
// whatever else listens to that handler is affected too.
void ExplorationCharacterMovementController::SetEnableMovement(bool isEnableMovement) {
    if (!inputHandler)
        return;
    isEnableMovement ? inputHandler->ActivateInput() : inputHandler->DeactivateInput();
}

void ExplorationCharacterMovementController::SetMoving(bool isMoving) {
    if (animController)
        animController->SetMoving(isMoving);
}

// Arrival is checked before the frame's movement, so it judges where the last frame ended.
// Directional input wins over a hold when both are on.
void ExplorationCharacterMovementController::UpdateLogic(float deltaTime) {
    if (!navMeshAgent->IsEnabled())
        return;
    UpdateRemainingDistance();
    if (isDirectionalInputOn)
        DirectionMove(deltaTime);
    else if (isHoldStageInputOn)
        HoldToMove();
}

void ExplorationCharacterMovementController::UpdateRemainingDistance() {
    if (!navMeshAgent->IsOnMesh() || navMeshAgent->IsPathPending())
        return;
    // A character steered by hand or paused does not count as arrived. The grace time keeps an
    // automatic walk just ordered from ending at once while the remaining distance still reads
    // zero; only `SetAutoNavigateToDestination` restarts it.
    const bool isArrived = !isDirectionalInputOn && !navMeshAgent->IsStopped() &&
                           navMeshAgent->RemainingDistance() <= 0 &&
                           float(Clock::Time()) - lastSetDestinationTime > ARRIVAL_GRACE_SECONDS;
    if (isArrived) {
        // The flag is cleared before the event, so one walk asks for one interaction, and an
        // automatic walk started by a listener keeps its own flag.
        if (isAutoNavigate) {
            isAutoNavigate = false;
            EventInteractObject(objectToInteractType);
        }
        // The arrival test stays true while the character stands still. This flag limits the stop
        // and its event to the first frame, until a frame without arrival clears it.
        if (isDestinationReached)
            return;
        SetMoving(false);
        isDestinationReached = true;
        EventDestinationReached();
        return;
    }
    isDestinationReached = false;
    // The value sent is true while the agent is stopped, which covers directional input and a
    // paused walk, and false while it follows a path.
    EventCharacterPositionUpdated(navMeshAgent->IsStopped());
}

void ExplorationCharacterMovementController::OnMoveInput(Vector2 direction) {
    if (!isDirectionalInputOn) {
        isDirectionalInputOn = true;
        SetMoving(true);
    }
    // The camera's axes are read at each input event, not each frame. If the camera turns while no
    // new event arrives, the character keeps its heading.
    if (cameraTransform) {
        cameraDirectionX = cameraTransform->Right();
        cameraDirectionY = cameraTransform->Forward();
    }
    inputDirection = {direction.x, direction.y, 0};
    // The agent's path must not pull against the manual `Move` calls. Dropping the automatic walk
    // also drops the interaction waiting at its end.
    navMeshAgent->SetStopped(true);
    isAutoNavigate = false;
}

void ExplorationCharacterMovementController::OnMoveStop() {
    isDirectionalInputOn = false;
    SetMoving(false);
    cameraDirectionX = cameraDirectionY = inputDirection = {0, 0, 0};
    // Lifting the stop alone would let the agent carry on to a destination given before the
    // directional input, so the character's own position replaces it.
    navMeshAgent->SetStopped(false);
    // The arrival check then reports the stop once.
    navMeshAgent->SetDestination(GetTransform()->Position());
}

// Input x runs along the camera's right and y along its forward, with height left out. With right
// (1,0,0), forward (0,-0.7,0.7) and input (0,1), `raw` is (0,0,0.7) and becomes (0,0,1).
// Normalising removes the effect of the camera's tilt and also the strength of the input, so half
// a push asks for full speed.
void ExplorationCharacterMovementController::DirectionMove(float deltaTime) {
    const Vector3 raw{cameraDirectionX.x * inputDirection.x + cameraDirectionY.x * inputDirection.y, 0,
                      cameraDirectionX.z * inputDirection.x + cameraDirectionY.z * inputDirection.y};
    moveDirection = Magnitude(raw) <= EPSILON ? Vector3{0, 0, 0} : Normalize(raw);
    // `lerpTime` measures how long the direction has been held, and the blend grows with it. With
    // `lerpSpeed` 10, `controlSmoothing` 0 and frames of 0.02 s, a new direction starts at 0.01
    // and gives t = 0.1; the next frame has 0.03 and t = 0.3, and from 0.1 on t stays at 1. A
    // `controlSmoothing` nearer to 1 slows this down.
    float smoothingTime = lerpTime;
    if (SqrMagnitude(moveDirection - lastDirection) >= SQR_EPSILON) {
        lerpTime = 0.01f;
        smoothingTime = 0.01f;
    }
    const float t = Clamp(smoothingTime * lerpSpeed * (1 - controlSmoothing), 0.0f, 1.0f);
    targetDirection = Lerp(targetDirection, moveDirection, t);
    lastDirection = moveDirection;
    navMeshAgent->Move(targetDirection * maxSpeed * deltaTime);
    // A zero direction has no heading to look along, so the character keeps the way it faces.
    if (SqrMagnitude(moveDirection) >= SQR_EPSILON) {
        Transform* root = GetTransform();
        const float turn = Clamp01(lerpSpeed * lerpTime * (1 - controlSmoothing));
        root->SetRotation(Lerp(root->Rotation(), LookRotation(moveDirection), turn));
        EventCharacterPositionUpdated(true);
    }
    lerpTime += deltaTime;
}

// Any UI element under the point blocks the walk, so pressing a button does not also send the
// character to the ground behind it.
bool ExplorationCharacterMovementController::IsRaycastDetectUI(Vector2 position) const {
    return !Service<EventSystem>().RaycastAll(position).empty();
}

void ExplorationCharacterMovementController::OnTapPerformed(Vector2 screenPoint) {
    if (isDirectionalInputOn || IsRaycastDetectUI(screenPoint))
        return;
    const Ref<Camera> camera = Camera::Main();
    if (!camera)
        return;
    const std::optional<RaycastHit> hit =
        Physics::TryRaycast(camera->ScreenPointToRay(screenPoint), RAYCAST_DISTANCE, onClickLayerMask);
    if (!hit || !hit->collider)
        return;
    SceneObject* hitObject = hit->collider->GetSceneObject();
    if (const Ref<InteractableObject> interactable = hitObject->GetComponent<InteractableObject>()) {
        // A character stands inside its own obstacle, so a walk to its very position would never end; the walk goes
        // to the nearest of its meet-up points instead, as a walk chosen in the panel does.
        objectToInteractType = interactable->GetInteractObjectType();
        if (!interactable->SuitableInteractPositions().empty())
            NavigateToClosestDestinationFromList(interactable->SuitableInteractPositions());
        else
            SetAutoNavigateToDestination(hitObject->GetTransform()->Position());
        EventInteractableObjectClicked(interactable.Get());
    } else {
        // A tap on plain ground gives up the interaction of an earlier automatic walk, which would
        // otherwise fire at the new destination.
        isAutoNavigate = false;
        navMeshAgent->SetDestination(hit->point);
        EventDestinationClicked(hit->point);
    }
    SetMoving(true);
    // An earlier `PauseAutoNavigate` may have left the agent stopped, and giving it a destination
    // does not lift that.
    navMeshAgent->SetStopped(false);
    isDestinationReached = false;
}

// Runs every frame of a hold and aims again from the last reported mouse position, so the
// character follows the pointer. A ray that hits nothing leaves the last destination in force.
void ExplorationCharacterMovementController::HoldToMove() {
    if (IsRaycastDetectUI(mouseScreenPoint))
        return;
    const Ref<Camera> camera = Camera::Main();
    if (!camera)
        return;
    const std::optional<RaycastHit> hit =
        Physics::TryRaycast(camera->ScreenPointToRay(mouseScreenPoint), RAYCAST_DISTANCE, onHoldLayerMask);
    if (!hit)
        return;
    navMeshAgent->SetDestination(hit->point);
    EventDestinationClicked(hit->point);
    SetMoving(true);
    navMeshAgent->SetStopped(false);
}

void ExplorationCharacterMovementController::SetAutoNavigateToDestination(Vector3 destination) {
    isAutoNavigate = true;
    navMeshAgent->SetDestination(destination);
    lastSetDestinationTime = float(Clock::Time());
    // The destination is read back from the agent rather than taken from the argument. When it is
    // where the character already stands, no walking animation starts, but the arrival check still
    // ends the walk and sends the interaction.
    if (SqrMagnitude(navMeshAgent->Destination() - GetTransform()->Position()) >= SQR_EPSILON)
        SetMoving(true);
}

// Nearest means the straight line, not the length of the path. Empty entries are skipped and a tie
// keeps the earlier point: distances 3, 2 and 2 choose the second. Without a usable point no walk
// begins.
void ExplorationCharacterMovementController::NavigateToClosestDestinationFromList(
    const std::vector<Ref<Transform>>& list) {
    const Vector3 here = GetTransform()->Position();
    const Transform* closest = nullptr;
    float best = FLOAT_INFINITY;
    for (const Ref<Transform>& point : list) {
        if (!point)
            continue;
        const float distance = Distance(here, point->Position());
        if (distance < best) {
            best = distance;
            closest = point.Get();
        }
    }
    if (closest)
        SetAutoNavigateToDestination(closest->Position());
}

// `isAutoNavigate` stays set, which is how `ResumeAutoNavigate` knows there is a walk to continue.
// Directional input during the pause clears it, and resuming then does nothing.
void ExplorationCharacterMovementController::PauseAutoNavigate() {
    if (!isAutoNavigate)
        return;
    navMeshAgent->SetStopped(true);
    SetMoving(false);
}

void ExplorationCharacterMovementController::ResumeAutoNavigate() {
    if (!isAutoNavigate)
        return;
    navMeshAgent->SetStopped(false);
    SetMoving(true);
}

// Clearing the flag first keeps the arrival at the character's own position from sending an
// interaction. The walking animation is left to the arrival check, which ends it in a later
// `UpdateLogic`.
void ExplorationCharacterMovementController::StopWalking() {
    isAutoNavigate = false;
    isHoldStageInputOn = false;
    navMeshAgent->SetDestination(GetTransform()->Position());
}

void ExplorationCharacterController::Describe(Fields& fields) {
    fields.Optional("movementController", movementController);
    fields("animationController", animationController);
    fields("modelController", modelController);
    fields.Optional("outlineObject", outlineObject);
}

void ExplorationCharacterController::Init(const std::string& id, bool isEnableMovement, bool isPlayerCharacter) {
    isInit = true;
    // Taken before anything turns the character; `ResetRotation` returns to it.
    defaultRotation = GetTransform()->Rotation();
    characterId = id;
    modelController->Init();
    // This has to come before the two set-up calls below, which need the game data it fetches.
    animationController->Init();
    animationController->SetupAnimatorLayerByCharacterId(id);
    animationController->SetupSpecialIdle(isPlayerCharacter);
    if (!isEnableMovement || !movementController)
        return;
    movementController->Init(animationController.Get());
    // Reached only for a character that can walk. The others keep their collider, without which
    // the ray of a tap could not find them.
    if (const Ref<Collider> collider = GetComponentInChildren<Collider>())
        collider->SetEnabled(false);
}

// Each part is checked because this also runs from `OnDestroyed`, when some may already be gone.
// `OnDestroyed` tests `isInit` first, so a character disposed earlier does not log the error.
void ExplorationCharacterController::Dispose() {
    if (!isInit)
        return CHARACTER_LOG.Error("Dispose : Init has not been completed or already disposed");
    if (animationController)
        animationController->Dispose();
    if (movementController)
        movementController->Dispose();
    if (modelController)
        modelController->Dispose();
    isInit = false;
}

void ExplorationCharacterController::OnDestroyed() {
    if (isInit)
        Dispose();
}

void ExplorationCharacterController::UpdateLogic(float deltaTime) {
    if (movementController)
        movementController->UpdateLogic(deltaTime);
}

void ExplorationCharacterController::SetEnableMovement(bool isEnable) {
    if (movementController)
        movementController->SetEnableMovement(isEnable);
}

void ExplorationCharacterController::UpdateCharacterRotationLookAt(Transform* targetTransform) {
    if (!targetTransform)
        return;
    const Vector3 toTarget = targetTransform->Position() - GetTransform()->Position();
    // A target at the character's own position gives no direction, so the rotation is left alone.
    if (SqrMagnitude(toTarget) >= SQR_EPSILON)
        GetTransform()->SetRotation(LookRotation(toTarget, VECTOR_UP));
}

void ExplorationCharacterController::ResetRotation() {
    GetTransform()->SetRotation(defaultRotation);
}

void ExplorationCharacterController::ToggleHighlightOnCharacter(bool isActive) {
    if (outlineObject)
        outlineObject->SetToggle(isActive);
}

} // namespace pellinor
