/*
 * Runs a flash skill from the press on a portrait to the moment its use is announced.
 * TryStartInputHandling opens the aim; from then on either the pointer moves the indicator or a
 * routine keeps it on an automatically chosen target. OnReleased closes the aim and then raises
 * the use, reports a target out of reach, or sends the character walking and lets
 * WaitForApproachRoutine decide on arrival. One aim at most is open at a time, held in isAiming
 * and currentAimingCharacter, while walks are kept per character id. CreatePlayerCharacterLookup
 * has to run first, as characters are found only through its table.
 */
#include "game/combat/presentation/input/flash_skill_input_handler.h"

#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "game/combat/battle/gameplay_controller.h"
#include "game/combat/battle/stage/stage_manager.h"
#include "game/combat/characters/base_character_combat_controller.h"
#include "game/combat/characters/character_movement_controller.h"
#include "game/combat/characters/player_character_controller.h"
#include "game/combat/presentation/camera/camera_gameplay_controller.h"
#include "game/combat/presentation/input/skill_input_controller.h"
#include "game/combat/presentation/widgets/ui_character_flash_skill_panel.h"
#include "game/combat/skills/flash_skill_controller.h"
#include "game/combat/skills/targeting/auto_target_helper.h"
#include "game/combat/skills/targeting/targeting_behavior.h"
#include "game/combat/states/gameplay_combat_state.h"
#include "game/combat/states/gameplay_state_events.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/skill_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"

#include <cmath>

namespace pellinor {

namespace {

constexpr Logger LOG = Logger("{0}| ", "FlashSkillInputHandler").On(LogChannel::All);
/// How far from the navigation mesh an area without a required target may be aimed, in world units.
constexpr float NAVIGATION_MESH_TOLERANCE = 3;
// 180 divided by pi, for the radians that std::acos returns.
constexpr float RADIAN_TO_DEGREE = 57.29578f;

} // namespace

FlashSkillInputHandler::FlashSkillInputHandler(SkillInputController* inputController,
                                               SkillInputStateController* stateController,
                                               GameplayController* gameplayController)
    : WALKABLE_STAGE_LAYER(LayerMask::Of({"WalkableStage"})), inputController(inputController),
      stateController(stateController), gameplayController(gameplayController),
      gameDataManager(SharedContext::Get<GameDataManager>()) {}

void FlashSkillInputHandler::Dispose() {
    inputController = nullptr;
    stateController = nullptr;
    gameplayController = nullptr;
    gameDataManager = nullptr;
    // Emptied before the walks are stopped: their routines still end, but no character is found
    // for them any more, so no aiming event is raised and no character is touched.
    characterLookup.clear();
    StopAllApproachTargetRoutines();
    indicatorRoutine.Stop();
    isIndicatorInteractive = false;
}

// Starts over with a new set of characters and drops an open aim without raising an event. Entries
// that are not player characters are left out, and of two with the same game data id the later one
// stays.
void FlashSkillInputHandler::CreatePlayerCharacterLookup(const std::vector<Ref<BaseCharacterController>>& characters) {
    isAiming = false;
    currentAimingCharacter.clear();
    characterLookup.clear();
    for (const Ref<BaseCharacterController>& character : characters)
        if (const Ref<PlayerCharacterController> player = character.As<PlayerCharacterController>())
            characterLookup[player->GetGameDataID()] = player;
}

// An unknown id and an id stored with a null character both come back as null.
Ref<PlayerCharacterController> FlashSkillInputHandler::TryGetCharacter(const std::string& characterId) const {
    const Ref<PlayerCharacterController>* found = characterLookup.TryGet(characterId);
    return found ? *found : nullptr;
}

Ref<TargetingBehavior> FlashSkillInputHandler::TryGetTargeting(PlayerCharacterController& character,
                                                               const std::string& skillId) const {
    const Owned<TargetingBehaviorContainer>& container = character.GetTargetingBehaviorContainer();
    if (!container || skillId.empty() || !container->HasTargetingBehavior(skillId))
        return nullptr;
    return container->TryGetTargetingBehavior(skillId);
}

bool FlashSkillInputHandler::TryStartInputHandling(UICharacterFlashSkill* portrait) {
    // A press during an open aim counts as handled and the portrait is not looked at, so it cannot
    // switch the aim to another character.
    if (isAiming)
        return true;
    if (!portrait)
        return false;
    currentAimingCharacter = portrait->CharacterID();
    if (currentAimingCharacter.empty() || !characterLookup.contains(currentAimingCharacter))
        return false;
    const Ref<PlayerCharacterController> character = TryGetCharacter(currentAimingCharacter);
    if (!character) {
        LOG.Error("TryStartInputHandling Aiming character id <{}> exist on the character look up but the value is null",
                  currentAimingCharacter);
        return false;
    }
    const Owned<FlashSkillController>& flash = character->GetFlashSkillController();
    if (character->IsDead() || !character->IsFlashSkillable() || !flash || !flash->HasEnoughEnergy())
        return false;
    const std::string skillId = portrait->SkillID();
    const Ref<TargetingBehavior> targeting = TryGetTargeting(*character, skillId);
    if (!targeting)
        return false;
    SetAimingStates(true, currentAimingCharacter);
    // The skill id lives on the character for as long as the aim does; pointer moves and the
    // release read it from there to find the targeting again.
    character->SetAimingFlashSkillId(skillId);
    // Targets left from an earlier aim would otherwise let IsTargetingValid accept a release that
    // has hit nothing.
    targeting->ClearActiveSkillTargetList();
    targeting->SetAiming(true);
    // Placed once before the event, so listeners find the indicator on its target if there is one.
    UpdateDefaultAimingIndicator(skillId, *targeting, *character);
    EventSkillAimingStarted(currentAimingCharacter);
    const Shared<FlashSkillData> data = gameDataManager ? gameDataManager->TryGetFlashSkillDataById(skillId) : nullptr;
    isIndicatorInteractive = data && data->IsIndicatorInteractive;
    // A listener of EventSkillAimingStarted may have ended the aim already, so isAiming is read
    // again here and for the result. Without skill data the indicator counts as not interactive
    // and follows the automatic target.
    if (!isIndicatorInteractive && isAiming)
        indicatorRoutine.Restart(UpdateDefaultIndicatorRoutine(skillId, targeting, character));
    return isAiming;
}

// A target that moves keeps the area of a skill that is not aimed by hand on it.
Routine FlashSkillInputHandler::UpdateDefaultIndicatorRoutine(std::string skillId, Ref<TargetingBehavior> targeting,
                                                              Ref<PlayerCharacterController> character) {
    // The references are tested on every pass because the character or its targeting may be gone
    // after the wait for the next frame.
    while (isAiming && targeting && character) {
        UpdateDefaultAimingIndicator(skillId, *targeting, *character);
        co_await NextFrame();
    }
}

std::optional<Vector3>
FlashSkillInputHandler::TryGetFlashSkillDefaultIndicatorTargetPosition(const std::string& skillId,
                                                                       PlayerCharacterController& character) const {
    if (skillId.empty()) {
        LOG.Error("TryGetFlashSkillDefaultIndicatorTargetPosition: failed due to skillId is null or empty");
        return std::nullopt;
    }
    const Shared<FlashSkillData> data = gameDataManager ? gameDataManager->TryGetFlashSkillDataById(skillId) : nullptr;
    if (!data) {
        LOG.Error("TryGetFlashSkillDefaultIndicatorTargetPosition: failed due game data doesn't contain "
                  "flashskilldata for {}",
                  skillId);
        return std::nullopt;
    }
    const auto* autoData = dynamic_cast<const ISkillAutoSelectTargetData*>(data.Get());
    if (!autoData) {
        LOG.Error("Skill Type:{} Id:{} doesn't implement ISkillAutoSelectTargetData", data->SkillType().Value(),
                  skillId);
        return std::nullopt;
    }
    const Ref<BaseCharacterController> target = AutoTargetHelper::TryGetAutoTarget(
        data->GetTargetGroupFilter(), *autoData, &character, CharacterSkillTypeEnum::Flash);
    if (target) {
        const AutoSkillAimData aim =
            AutoTargetHelper::TryGetAutoAOESkillAimData(&character, target.Get(), data.Get(), *autoData);
        // Having a target is not enough: if no aim position can be worked out for it, the result
        // is nullopt as well.
        if (aim.IsSuccess)
            return aim.AimPosition;
    }
    // No enemy in reach is an ordinary moment of a fight: the indicator stays where it was.
    LOG.Info("TryGetFlashSkillDefaultIndicatorTargetPosition: failed due to can't get target from auto behavior");
    return std::nullopt;
}

void FlashSkillInputHandler::UpdateDefaultAimingIndicator(const std::string& skillId, TargetingBehavior& targeting,
                                                          PlayerCharacterController& character) {
    if (const std::optional<Vector3> position = TryGetFlashSkillDefaultIndicatorTargetPosition(skillId, character))
        targeting.UpdateDefaultAimingIndicator(*position, 1.0f);
}

void FlashSkillInputHandler::OnMousePositionUpdated(Vector2 position) {
    // An indicator that is not interactive belongs to the routine, and moving it here too would
    // make the two fight over its position.
    if (!isAiming || !isIndicatorInteractive)
        return;
    const Ref<PlayerCharacterController> character = TryGetCharacter(currentAimingCharacter);
    if (!character || character->AimingFlashSkillId().empty())
        return;
    const Ref<TargetingBehavior> targeting = TryGetTargeting(*character, character->AimingFlashSkillId());
    const Ref<CameraGameplayController> rig =
        gameplayController ? gameplayController->GetCameraGameplayController() : nullptr;
    if (!targeting || !rig || !rig->MainCamera())
        return;
    // The ray only meets the walkable stage layer, so characters standing in front do not catch
    // it. When it misses the stage, the indicator keeps its last position and angle.
    const std::optional<RaycastHit> hit =
        Physics::TryRaycast(rig->MainCamera()->ScreenPointToRay(position), FLOAT_INFINITY, WALKABLE_STAGE_LAYER);
    if (!hit)
        return;
    const float angle = GetAimingIndicatorAngle(hit->point, character->GetTransform()->Position());
    targeting->SetAimingIndicatorPosition(hit->point);
    targeting->UpdateAimingIndicatorRotation(angle);
    EventSkillAimingUpdated(currentAimingCharacter);
}

float FlashSkillInputHandler::GetAimingIndicatorAngle(Vector3 target, Vector3 start) const {
    if (!isAiming)
        return 0;
    Vector3 direction(target.x - start.x, 0, target.z - start.z);
    // Normalizing a vector of no length would divide by zero, so points that nearly coincide give
    // a zero direction instead. Its z of 0 then comes out as 90 degrees.
    direction = Magnitude(direction) > 0.00001f ? Normalize(direction) : Vector3(0);
    // The z of a unit vector is the cosine of its angle to the z axis, but acos only covers 0 to
    // 180 and cannot tell left from right. The sign of x settles that: an offset of (1, 0, 0)
    // gives 90, and (-1, 0, 0) gives 360 - 90 = 270.
    const float angle = std::acos(direction.z) * RADIAN_TO_DEGREE;
    return target.x - start.x < 0 ? 360 - angle : angle;
}

// The release position is not used; what counts is where the indicator and its targets were at the
// last update.
void FlashSkillInputHandler::OnReleased(Vector2 /*position*/) {
    if (!isAiming || isDisableOnReleasedTrigger)
        return;
    const Ref<PlayerCharacterController> character = TryGetCharacter(currentAimingCharacter);
    if (!character)
        return;
    const std::string characterId = character->GetGameDataID();
    // Copied now, because closing the aim below can clear the id on the character.
    const std::string skillId = character->AimingFlashSkillId();
    const Ref<TargetingBehavior> targeting = TryGetTargeting(*character, skillId);
    if (!targeting)
        return;
    // A new release replaces a walk that the same character is still on from an earlier one.
    TryStopApproachRoutine(characterId);
    SetAimingStates(false, characterId);
    if (!IsPassConditionToUseFlashSkill(*character, *targeting)) {
        const Owned<FlashSkillController>& flash = character->GetFlashSkillController();
        const Shared<FlashSkillData> data = flash ? flash->GetFlashSkillData() : nullptr;
        // Out of reach is reported only if the character itself could have acted and the targeting
        // is what failed. A dead or blocked character, or a fight that is just meeting its enemy,
        // ends the release without this event.
        if (data && !character->IsDead() && character->IsFlashSkillable() && !IsTargetingValid(*targeting, *data))
            EventSkillReleasedOutOfReach(characterId);
        return;
    }
    // No value means the character already stands close enough and the skill can be used at once.
    const std::optional<TargetingBehavior::Approach> approach = targeting->IsNeedToApproachTargetToTriggerSkill();
    if (!approach) {
        RaiseFlashSkillUsed(*character);
        return;
    }
    // A character held to the spot may still act, but is not sent walking.
    if (character->IsMoveable())
        approachRoutines[characterId] =
            StartRoutine(WaitForApproachRoutine(character, targeting, approach->Position, approach->StoppingDistance));
}

void FlashSkillInputHandler::RaiseFlashSkillUsed(const BaseCharacterController& character) const {
    // A release that lands while a cut-scene or another skill holds the fight asks nothing of it.
    if (const Ref<GameplayCombatStateEvents> events = SharedContext::Get<GameplayCombatStateEvents>();
        events && events->IsCurrentState())
        events->RaiseFlashSkillUsed(character.GetUId());
}

// Walks the character towards its target and raises the skill on arrival. It starts after
// OnReleased has closed the aim, so the player may be aiming with someone else in the meantime.
Routine FlashSkillInputHandler::WaitForApproachRoutine(Ref<PlayerCharacterController> character,
                                                       Ref<TargetingBehavior> targeting, Vector3 approachPosition,
                                                       float stoppingDistance) {
    const Ref<CharacterMovementController> movement = character->MovementController();
    targeting->SetClosestTargetToTargetToApproach();
    // The running auto skill is interrupted before the walk is ordered, not after.
    if (const Ref<BaseCharacterCombatController>& combat = character->CombatController())
        combat->InterruptAutoSkill();
    if (!movement || !movement->ApproachPosition(approachPosition, stoppingDistance)) {
        LOG.Error("Fail to approach target position <({}, {}, {})>, Character movable status <{}>", approachPosition.x,
                  approachPosition.y, approachPosition.z, character->IsMoveable());
        co_return;
    }
    // The movement controller is captured by value and may vanish during the walk; that ends the
    // wait too, so the routine cannot hang on it.
    co_await WaitUntil([movement] { return !movement || !movement->IsApproachingTarget(); });
    if (!character || !targeting)
        co_return;
    targeting->ClearTargetToApproach();
    // Arriving is no permission to act: the character may have died or been disabled on the way.
    if (!character->IsActionable() || character->IsDead())
        co_return;
    // Everything is asked again, since the target may have moved and the fight changed during the
    // walk. If the character is still too far off, the skill is dropped and no second walk begins.
    if (!targeting->IsNeedToApproachTargetToTriggerSkill() && IsPassConditionToUseFlashSkill(*character, *targeting))
        RaiseFlashSkillUsed(*character);
    // Takes this routine's own entry out of approachRoutines and stops it, so it has to remain the
    // last step.
    TryStopApproachRoutine(character->GetGameDataID());
}

// Asked on release and once more after a walk. Besides the character and its targeting, the fight
// must not be in the phase of encountering an enemy; without a state controller that last
// condition counts as met.
bool FlashSkillInputHandler::IsPassConditionToUseFlashSkill(PlayerCharacterController& character,
                                                            TargetingBehavior& targeting) const {
    const Owned<FlashSkillController>& flash = character.GetFlashSkillController();
    const Shared<FlashSkillData> data = flash ? flash->GetFlashSkillData() : nullptr;
    if (character.IsDead() || !data || !IsTargetingValid(targeting, *data) || !character.IsFlashSkillable())
        return false;
    const Ref<GameplayStateController> machine =
        gameplayController ? gameplayController->GetGameplayStateController() : nullptr;
    return !machine || !machine->CombatState().IsEncounteringEnemy();
}

bool FlashSkillInputHandler::IsTargetingValid(const TargetingBehavior& targeting,
                                              const FlashSkillData& flashSkillData) const {
    // A skill that requires a target is valid once its list has an entry, wherever the indicator
    // is. Otherwise the indicator must be near ground that can be walked on: 2.5 units from the
    // closest point of the mesh passes, 3.5 does not.
    if (flashSkillData.IsIndicatorTargetRequired)
        return !targeting.ActiveSkillTargetList().empty();
    const Ref<StageManager> stage = gameplayController ? gameplayController->GetStageManager() : nullptr;
    if (!stage)
        return false;
    const std::optional<Vector3> closest = stage->TryGetClosestNavMeshPosition(targeting.IndicatorPosition());
    return closest && Distance(*closest, targeting.IndicatorPosition()) <= NAVIGATION_MESH_TOLERANCE;
}

// Opening only sets the flag; closing does all the work and is shared by release, death, status
// effects and the end of the fight. Without an id it closes the current aim, and if no character
// is found it does no more than drop the flag and stop the indicator routine.
void FlashSkillInputHandler::SetAimingStates(bool isAimingNow, std::optional<std::string> characterId) {
    isAiming = isAimingNow;
    if (isAiming)
        return;
    indicatorRoutine.Stop();
    const std::string id = characterId ? *characterId : currentAimingCharacter;
    const Ref<PlayerCharacterController> character = id.empty() ? nullptr : TryGetCharacter(id);
    if (!character)
        return;
    const std::string skillId = character->AimingFlashSkillId();
    // Cleared before the input controller and the listeners are told, so they already see no aim
    // under way. The local id still names the character for the event.
    currentAimingCharacter.clear();
    if (inputController)
        inputController->SetActiveSkillInputToDefault();
    EventSkillAimingStopped(id);
    // A character on its way to a target keeps its skill id and its targeting stays in aiming
    // mode.
    if (IsApproaching(id) || skillId.empty())
        return;
    if (const Ref<TargetingBehavior> targeting = TryGetTargeting(*character, skillId)) {
        character->SetAimingFlashSkillId({});
        targeting->SetAiming(false);
    }
}

bool FlashSkillInputHandler::TryStopApproachRoutine(const std::string& characterId) {
    const RoutineHandle* routine = approachRoutines.TryGet(characterId);
    if (!routine)
        return false;
    // The found pointer refers into the map, so the handle is copied before its entry is erased.
    const RoutineHandle stopped = *routine;
    approachRoutines.erase(characterId);
    stopped.Stop();
    // Another character's aiming that is under way ends with its indicator and skill id cleared.
    if (isAiming && !currentAimingCharacter.empty() && currentAimingCharacter != characterId)
        SetAimingStates(false, std::nullopt);
    SetAimingStates(false, characterId);
    if (const Ref<PlayerCharacterController> character = TryGetCharacter(characterId)) {
        if (const Ref<CharacterMovementController> movement = character->MovementController())
            movement->StopApproachTarget();
        if (const Ref<TargetingBehavior> targeting = TryGetTargeting(*character, character->AimingFlashSkillId()))
            targeting->ClearTargetToApproach();
    }
    return true;
}

// The ids are collected first because TryStopApproachRoutine erases from the map, which must not
// happen while it is being iterated.
void FlashSkillInputHandler::StopAllApproachTargetRoutines() {
    std::vector<std::string> ids;
    for (const auto& [id, routine] : approachRoutines)
        ids.push_back(id);
    for (const std::string& id : ids)
        TryStopApproachRoutine(id);
    approachRoutines.clear();
}

void FlashSkillInputHandler::OnPlayerCharacterDead(BaseCharacterController* character) {
    if (!character)
        return;
    const std::string id = character->GetGameDataID();
    TryStopApproachRoutine(id);
    if (isAiming && id == currentAimingCharacter) {
        // The input state goes back to idle first, then the aim is closed.
        if (stateController)
            stateController->ChangeState(SkillInputStateType::IdleState);
        SetAimingStates(false, std::nullopt);
    }
}

void FlashSkillInputHandler::OnCharacterStatusEffectAdded(BaseCharacterController* character) {
    if (!character || !isAiming)
        return;
    const std::string id = character->GetGameDataID();
    // Only effects that block flash skills matter, and only for the character being aimed with.
    // One that is walking is left alone here; its routine checks the same condition on arrival.
    if (characterLookup.contains(id) && id == currentAimingCharacter && !character->IsFlashSkillable())
        SetAimingStates(false, id);
}

void FlashSkillInputHandler::OnGameplayEnded() {
    // Walks are ended before the aim; each stopped walk closes an open aim as well, so the call
    // after it mostly matters when nobody was walking.
    StopAllApproachTargetRoutines();
    SetAimingStates(false, std::nullopt);
}

} // namespace pellinor
