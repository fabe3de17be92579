#pragma once

#include "engine/scene/layer.h"
#include "game/foundation/prelude.h"

namespace pellinor {

class BaseCharacterController;
class GameDataManager;
class GameplayController;
class PlayerCharacterController;
class SkillInputController;
class SkillInputStateController;
class TargetingBehavior;
class UICharacterFlashSkill;
struct FlashSkillData;

/// Aims and fires a squad member's flash skill by hand: the press on its portrait shows the skill's area at a target
/// chosen for it, the finger drags an interactive area over the walkable ground, and the release fires the skill, or
/// first walks the character into range where the skill allows aiming beyond it.
class FlashSkillInputHandler : public Object {
public:
    Event<std::string> EventSkillAimingStarted;
    Event<std::string> EventSkillAimingUpdated;
    Event<std::string> EventSkillAimingStopped;
    /// A flash skill let go where it reaches nobody: it is not used, and the player is told. Carries the user's id.
    Event<std::string> EventSkillReleasedOutOfReach;

    FlashSkillInputHandler(SkillInputController* inputController, SkillInputStateController* stateController,
                           GameplayController* gameplayController);
    void Dispose();

    void CreatePlayerCharacterLookup(const std::vector<Ref<BaseCharacterController>>& characters);
    bool TryStartInputHandling(UICharacterFlashSkill* portrait);
    void OnMousePositionUpdated(Vector2 position);
    void OnReleased(Vector2 position);
    void OnCanceled() { SetAimingStates(false, std::nullopt); }
    /// Without a character id, the one being aimed.
    void SetAimingStates(bool isAiming, std::optional<std::string> characterId);
    void OnPlayerCharacterDead(BaseCharacterController* character);
    void OnCharacterStatusEffectAdded(BaseCharacterController* character);
    void OnCharacterStatusEffectRemoved(BaseCharacterController* /*character*/, const std::string& /*effectId*/) {}
    void OnGameplayEnded();
    void SetDisableOnReleasedTriggerStatus(bool isDisable) { isDisableOnReleasedTrigger = isDisable; }

    void StopAllApproachTargetRoutines();
    bool TryStopApproachRoutine(const std::string& characterId);
    bool IsPassConditionToUseFlashSkill(PlayerCharacterController& character, TargetingBehavior& targeting) const;
    bool IsTargetingValid(const TargetingBehavior& targeting, const FlashSkillData& flashSkillData) const;
    /// From +z towards +x in degrees, in [0, 360); 0 while nothing is aimed.
    float GetAimingIndicatorAngle(Vector3 target, Vector3 start) const;
    void UpdateDefaultAimingIndicator(const std::string& skillId, TargetingBehavior& targeting,
                                      PlayerCharacterController& character);
    [[nodiscard]] std::optional<Vector3>
    TryGetFlashSkillDefaultIndicatorTargetPosition(const std::string& skillId,
                                                   PlayerCharacterController& character) const;

    const std::string& CurrentAimingCharacter() const { return currentAimingCharacter; }
    bool IsAiming() const { return isAiming; }
    bool IsApproaching(const std::string& characterId) const { return approachRoutines.contains(characterId); }

private:
    [[nodiscard]] Ref<PlayerCharacterController> TryGetCharacter(const std::string& characterId) const;
    [[nodiscard]] Ref<TargetingBehavior> TryGetTargeting(PlayerCharacterController& character,
                                                         const std::string& skillId) const;
    Routine UpdateDefaultIndicatorRoutine(std::string skillId, Ref<TargetingBehavior> targeting,
                                          Ref<PlayerCharacterController> character);
    Routine WaitForApproachRoutine(Ref<PlayerCharacterController> character, Ref<TargetingBehavior> targeting,
                                   Vector3 approachPosition, float stoppingDistance);
    void RaiseFlashSkillUsed(const BaseCharacterController& character) const;

    LayerMask WALKABLE_STAGE_LAYER;
    Ref<SkillInputController> inputController;
    Ref<SkillInputStateController> stateController;
    Ref<GameplayController> gameplayController;
    Ref<GameDataManager> gameDataManager;
    Map<std::string, Ref<PlayerCharacterController>> characterLookup;
    Map<std::string, RoutineHandle> approachRoutines;
    std::string currentAimingCharacter;
    bool isAiming = false;
    bool isDisableOnReleasedTrigger = false;
    bool isIndicatorInteractive = false;
    RoutineSlot indicatorRoutine;
};

} // namespace pellinor
