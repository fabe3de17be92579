/*
 * Declares the component behind a visual combat benchmark: it spawns characters on positions,
 * keeps a record per position and holds a current selection with its skills. The spawn and delete
 * methods name a position by index, while the skill methods take no argument and use the handles
 * selected at that moment. OnUpdate is the private override of the component's update, and the
 * interface is split into one Draw method per column. Three stores have to agree with one another:
 * records by position, animation values by character, and the selection fields.
 */
#pragma once

#include "engine/animation/name_hash.h"
#include "game/foundation/prelude.h"

#include <string>
#include <vector>

namespace engine {
class AnimatorController;
class Image;
class ImmediateGui;
} // namespace engine

namespace pellinor {

class BaseCharacterController;
class BenchmarkCameraController;
class CharacterAnimationController;
class CharacterCutsceneController;
class CharacterMovementController;
class CutsceneCharacter;
struct CharacterVisualData;
struct MockupCharacterVisualData;

/// What the benchmark has spawned at one position.
struct CharacterCollector {
    Ref<BaseCharacterController> CharacterController;
    Ref<CharacterCutsceneController> FlashSkill;
    Ref<CharacterCutsceneController> CrossSkill;
    Ref<CutsceneCharacter> CutsceneCharacter;

    // The record keeps no handle for the animation or movement controller; callers ask for them
    // here, so a new field for either would be a second source to keep current.
    Ref<CharacterAnimationController> AnimationController() const;
    Ref<CharacterMovementController> MovementController() const;
};

/// What a benchmark character is doing.
struct CharacterAnimationValueContainer {
    // The flags are independent, so a character can be moving and have a target at once; a
    // default-made value means idle with no target.
    bool isMoving = false;
    bool isAttacking = false;
    bool hasTarget = false;
};

/// Spawns allies and enemies of the visual benchmark on its named positions and lets them run, attack a chosen target
/// and play their skill cut-scenes, all from an interface drawn every frame.
class BenchmarkCombatController : public Component {
public:
    // A const member of the instance, not a static one: it is initialised with each controller,
    // and the class gets no implicit copy assignment.
    const int BASIC_ATTACK_ANIM_ID = HashName("NormalAttack");
    static constexpr float AUTO_ROUND_SECONDS = 2;

    void Describe(Fields& fields) override;

    void SpawnAlly(int index, int posIndex);
    void SpawnEnemy(int index, int posIndex);
    void SpawnAllyAllPosition();
    void SpawnEnemyAllPosition();
    /// Clears the position's record and destroys what stands there.
    void DeleteCharacter(int posIndex);
    void DeleteAllCharacter();
    /// To the next (+1) or previous (-1) spawned character, wrapping round.
    void ChangeCharacter(int step);
    void ResetPosition();
    void NormalAttack();
    void Run();
    // The handle goes on by reference, so PlaySkill sees the field itself; if the selection
    // changes while it runs, its parameter changes too unless it copies the Ref first.
    void PlayFlashSkill() { PlaySkill(currentFlashSkill); }
    void PlayCrossSkill() { PlaySkill(currentCrossSkill); }
    /// A null target clears it.
    void SetTarget(BaseCharacterController* target);
    void ToggleTestingAnimation();

    void SetCurrentPosIndex(int index) { currentPosIndex = index; }
    void SetSelectedAlly(int indexId) { currentAllySelectedIndex = indexId; }
    int CurrentSelectedIndex() const { return currentSelectedIndex; }
    const Ref<BaseCharacterController>& CurrentSelectedCharacter() const { return currentSelectedCharacter; }
    // Gives the live map, not a snapshot; a loop over it must not spawn or delete characters,
    // since that changes the records under it.
    const Map<int, CharacterCollector>& Characters() const { return characterCollectorDict; }
    const CharacterAnimationValueContainer* AnimationValues(const BaseCharacterController* character) const;
    bool IsTestingAnimation() const { return isTestingAnimation; }

private:
    void OnUpdate() override;
    void DrawGUI();
    int CanvasWidth() const;
    static float ListButtonWidth(float unit);
    void DrawSpawnColumn(float buttonHeight);
    void DrawPositionColumn(float unit, float listHeight);
    void DrawListsColumn(float unit, float listHeight);
    void DrawSelectedColumn(float unit, float buttonHeight, float listHeight);
    void DrawCameraColumn(float buttonHeight);

    void Spawn(const MockupCharacterVisualData* visuals, int index, int posIndex);
    const CharacterVisualData* VisualOf(const MockupCharacterVisualData* visuals, int indexId) const;
    void ClearCharacterCollector(int posIndex);
    void LeaveTargetGroup(const SceneObject& spawned);
    void SelectRecord(int key);
    void FollowSelection();
    void PlaySkill(const Ref<CharacterCutsceneController>& skill);
    void OnCutsceneEnded();
    // Takes the Ref by value, so the routine keeps the character it was started with even when the
    // selection moves on.
    Routine AttackRoutine(Ref<BaseCharacterController> character);
    Routine AutoRoundRoutine();
    Routine FadeRoutine();
    std::string PositionName(int posIndex) const;
    /// The positions whose name before "Position" starts with the prefix, or is it when `isWhole`.
    std::vector<int> PositionsNamed(std::string_view prefix, bool isWhole = false) const;

    Shared<MockupCharacterVisualData> mockupAllyVisualData, mockupEnemyVisualData;
    Shared<Asset> mockupPlayableCharacterData; // a MockupPlayableCharacterData
    Shared<Asset> mockupGameConfig;            // a MockupGameConfig
    std::vector<Ref<Transform>> characterPosList;
    Ref<BenchmarkCameraController> benchmarkCameraController;
    Shared<AnimatorController> testedAnimatorController;
    Ref<SceneObject> directionalLight, globalVolume;
    Ref<Image> FadeUI;
    Ref<ImmediateGui> gui;
    float fadeStartValue = 1, fadeReduceRate = 0.1f;

    int currentAllySelectedIndex = 0, currentEnemySelectedIndex = 0, currentPosIndex = 0;
    bool isShowAllyList = false, isShowEnemyList = false, isShowPossibleTarget = false;
    bool isAutoMode = false, isPlay = false, isTestingAnimation = false, isCutScene = false;
    bool isGUIShow = true;
    float columnWidth = 0;
    std::string GUIShowText = "HideDebugUI";

    Map<std::string, Shared<AnimatorController>> characterAnimatorControllers;
    // Keyed by the character, whereas characterCollectorDict is keyed by position; removing a
    // character has to reach both maps.
    Map<Ref<BaseCharacterController>, CharacterAnimationValueContainer> characterAnimationValueContainers;
    Map<int, CharacterCollector> characterCollectorDict;
    std::vector<int> existKeys;
    Ref<BaseCharacterController> currentSelectedCharacter;
    Ref<CharacterCutsceneController> currentFlashSkill, currentCrossSkill;
    Ref<CutsceneCharacter> currentCutsceneCharacter;
    // Both start at 0 while currentSelectedCharacter starts empty, so an index of 0 does not prove
    // that a character is selected.
    int countSelectedIndex = 0, currentSelectedIndex = 0;
    RoutineSlot autoRound, fade;
};

} // namespace pellinor
