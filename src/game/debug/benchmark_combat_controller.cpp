/*
 * Runs a battle benchmark in which buttons spawn mockup characters on scene positions and drive
 * their attacks, runs, skills and cameras. Spawn fills two maps that the rest works on:
 * characterCollectorDict, keyed by position index, and characterAnimationValueContainers, keyed by
 * character. OnUpdate starts auto rounds, moves the characters whose flags ask for it and then
 * draws the controls, so a button changes movement updates from the next frame on. Records must be
 * cleared before their character is destroyed, because clearing finds the flags through the
 * character. A playing skill hides the controls until its end event arrives.
 */
#include "game/debug/benchmark_combat_controller.h"

#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/core/service.h"
#include "engine/render/screen.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/immediate_gui.h"
#include "engine/ui/rect_transform.h"
#include "game/combat/characters/base_character_controller.h"
#include "game/combat/characters/character_animation_controller.h"
#include "game/combat/characters/character_model_controller.h"
#include "game/combat/characters/character_movement_controller.h"
#include "game/combat/characters/character_weapon_model.h"
#include "game/combat/presentation/cutscenes/character_cutscene_controller.h"
#include "game/combat/presentation/cutscenes/cutscene_character.h"
#include "game/data/game_data_mockups.h"
#include "game/data/records/character_data.h"
#include "game/data/records/config_data.h"
#include "game/data/visual_mockups.h"
#include "game/debug/visual_benchmark.h"

#include <algorithm>

namespace pellinor {

REGISTER_COMPONENT(BenchmarkCombatController);

namespace {

// Spawn uses the same three places whichever battle position it fills. The two skills are 250
// apart on x, and the showcase character is 250 lower on y than both.
constexpr Vector3 SHOWCASE_POSITION{0, -500, 250}, FLASH_SKILL_POSITION{0, -250, 250},
    CROSS_SKILL_POSITION{250, -250, 250};

/// A position's name up to its first "Position": "Character" or "Enemy" and its number.
std::string_view NamePrefix(std::string_view name) {
    // "Enemy2Position" gives "Enemy2" and "EnemyPosition2" gives "Enemy". Without "Position" in
    // the name, find returns npos and substr keeps the whole name. The result points into the
    // argument's characters, so it must not outlive them.
    return name.substr(0, name.find("Position"));
}

} // namespace

// Looks the part up through the character at each call and gives null when the record has no
// character, so callers test the result before using it.
Ref<CharacterAnimationController> CharacterCollector::AnimationController() const {
    return CharacterController ? CharacterController->AnimationController() : nullptr;
}

Ref<CharacterMovementController> CharacterCollector::MovementController() const {
    return CharacterController ? CharacterController->MovementController() : nullptr;
}

void BenchmarkCombatController::Describe(Fields& fields) {
    fields("mockupAllyVisualData", mockupAllyVisualData);
    fields("mockupEnemyVisualData", mockupEnemyVisualData);
    fields("mockupPlayableCharacterData", mockupPlayableCharacterData);
    fields("mockupGameConfig", mockupGameConfig);
    fields("characterPosList", characterPosList);
    fields("benchmarkCameraController", benchmarkCameraController);
    fields("gui", gui);
    fields.Optional("testedAnimatorController", testedAnimatorController);
    fields.Optional("directionalLight", directionalLight);
    fields.Optional("globalVolume", globalVolume);
    fields.Optional("FadeUI", FadeUI);
    fields.Optional("fadeStartValue", fadeStartValue);
    fields.Optional("fadeReduceRate", fadeReduceRate);
}

// Compares addresses because the callers pass a plain pointer while the map is keyed by Ref. A
// miss returns null and adds nothing, whereas indexing the map would create an entry, so methods
// such as Run and SetTarget call this first. The result points into the map; do not keep it once
// the map changes.
const CharacterAnimationValueContainer*
BenchmarkCombatController::AnimationValues(const BaseCharacterController* character) const {
    for (const auto& [owner, values] : characterAnimationValueContainers) {
        if (owner.Get() == character)
            return &values;
    }
    return nullptr;
}

// An index outside the list or an unset position reads as "null", so the labels can pass whatever
// index is selected.
std::string BenchmarkCombatController::PositionName(int posIndex) const {
    if (posIndex < 0 || posIndex >= Count(characterPosList) || !characterPosList[posIndex])
        return "null";
    return characterPosList[posIndex]->GetSceneObject()->Name();
}

// Returns indices into characterPosList in list order, skipping unset positions. For the prefix
// "Enemy", a position named "Enemy2Position" is found when isWhole is false, but not when it is
// true, because its part is "Enemy2".
std::vector<int> BenchmarkCombatController::PositionsNamed(std::string_view prefix, bool isWhole) const {
    std::vector<int> found;
    for (int index = 0; index < Count(characterPosList); ++index) {
        if (!characterPosList[index])
            continue;
        const std::string_view part = NamePrefix(characterPosList[index]->GetSceneObject()->Name());
        if (isWhole ? part == prefix : part.starts_with(prefix))
            found.push_back(index);
    }
    return found;
}

// When two entries share an IndexID, the first in the list wins. The result points into the
// asset's own list, so use it at once and do not store it.
const CharacterVisualData* BenchmarkCombatController::VisualOf(const MockupCharacterVisualData* visuals,
                                                               int indexId) const {
    if (!visuals)
        return nullptr;
    for (const CharacterVisualData& entry : visuals->CharacterVisualDataList) {
        if (entry.IndexID == indexId)
            return &entry;
    }
    return nullptr;
}

void BenchmarkCombatController::SpawnAlly(int index, int posIndex) {
    Spawn(mockupAllyVisualData.Get(), index, posIndex);
}

void BenchmarkCombatController::SpawnEnemy(int index, int posIndex) {
    Spawn(mockupEnemyVisualData.Get(), index, posIndex);
}

// Puts entry number index of the list on a position, replacing what stands there, then records and
// selects it. The order matters: check the request, clear the old character, create the new one
// and its cutscene parts, and store the record last.
void BenchmarkCombatController::Spawn(const MockupCharacterVisualData* visuals, int index, int posIndex) {
    // These checks and the one on the character template come before anything is removed, so a
    // request that fails here leaves the present character standing.
    if (!visuals || index < 0 || index >= Count(visuals->CharacterVisualDataList) || posIndex < 0 ||
        posIndex >= Count(characterPosList) || !characterPosList[posIndex])
        return;
    const Ref<Transform> position = characterPosList[posIndex];
    const CharacterVisualData& entry = visuals->CharacterVisualDataList[index];
    if (!entry.Character || !entry.Character->Root())
        return;
    const Shared<PlayableCharacterData> data =
        MockupPlayableCharacterRecord(mockupPlayableCharacterData, entry.CharacterID);
    const Shared<GameConfig> config = MockupGameConfigRecord(mockupGameConfig);
    // Scales the record's speed and range into scene distances. A ratio of 0.01 turns a
    // BaseMoveSpeed of 300 into 3. A missing config or a ratio of zero or less counts as 1, which
    // leaves the values as they are; a missing character record gives a speed and range of 0.
    const float unitRatio = config && config->GameDistanceUnitRatio > 0 ? config->GameDistanceUnitRatio : 1;

    // The record goes first, while its character can still be looked up, then the camera
    // membership, and the object itself last.
    if (position->ChildCount() > 0) {
        ClearCharacterCollector(posIndex);
        const Ref<SceneObject> previous = position->GetChild(0)->GetSceneObject();
        LeaveTargetGroup(*previous);
        DestroyImmediate(previous);
    }

    // The character has to be created before the showcase and the skills, which get the same
    // parent: replacing and deleting take child 0 of the position to be the character.
    const Ref<SceneObject> spawned =
        Instantiate(entry.Character->Root(), position->Position(), QUATERNION_IDENTITY, position.Get());
    spawned->SetActive(true);
    const Ref<BaseCharacterController> character = spawned->GetComponentInChildren<BaseCharacterController>(true);
    // The previous character is already gone at this point. The new object is removed again so
    // that the position does not keep a child that has no record.
    if (!character) {
        Log::Error("The benchmark character {} has no in-battle character", entry.CharacterName);
        DestroyImmediate(spawned);
        return;
    }
    character->ToggleSightingRange(false);
    if (const Ref<CharacterMovementController> movement = character->MovementController()) {
        movement->SetBenchmarkMode(true, (data ? data->BaseMoveSpeed : 0) * unitRatio,
                                   (data ? data->BaseAttackRange : 0) * unitRatio);
        movement->SetBypassGameStateChecking(true);
        movement->Init(character.Get(), nullptr);
        movement->EnableMovementLogic();
    }

    CharacterCollector record{character, nullptr, nullptr, nullptr};
    bool hasBothSkills = false;
    // The weapon and both skills depend on the showcase character too. An entry without one gets
    // none of them, and its record keeps null for the cutscene character and the skills.
    if (entry.ShowcaseCharacter && entry.ShowcaseCharacter->Root()) {
        const Ref<SceneObject> showcase = Instantiate(entry.ShowcaseCharacter->Root(), position.Get());
        showcase->GetTransform()->SetPosition(SHOWCASE_POSITION);
        const Ref<CutsceneCharacter> cutsceneCharacter = showcase->GetComponentInChildren<CutsceneCharacter>(true);
        if (cutsceneCharacter) {
            if (entry.LeftShowcaseWeapon && entry.LeftShowcaseWeapon->Root()) {
                cutsceneCharacter->SetLeftWeapon(Instantiate(entry.LeftShowcaseWeapon->Root(), showcase->GetTransform())
                                                     ->GetComponentInChildren<CharacterWeaponModel>(true));
            }
            if (entry.RightShowcaseWeapon && entry.RightShowcaseWeapon->Root()) {
                cutsceneCharacter->SetRightWeapon(
                    Instantiate(entry.RightShowcaseWeapon->Root(), showcase->GetTransform())
                        ->GetComponentInChildren<CharacterWeaponModel>(true));
            }
        }
        record.CutsceneCharacter = cutsceneCharacter;
        if (entry.Weapon && entry.Weapon->Root() && character->ModelController() &&
            character->ModelController()->WeaponJoint())
            Instantiate(entry.Weapon->Root(), character->ModelController()->WeaponJoint().Get());
        // Creates one skill cutscene, switched off until PlaySkill turns it on, and gives null
        // when the template is missing or holds no cutscene controller. The subscription made here
        // is the one ClearCharacterCollector removes, so a new kind of skill has to be added in
        // both places.
        const auto makeSkill = [&](const Shared<Template>& skill, Vector3 at) -> Ref<CharacterCutsceneController> {
            if (!skill || !skill->Root())
                return nullptr;
            const Ref<SceneObject> object = Instantiate(skill->Root(), position.Get());
            object->GetTransform()->SetPosition(at);
            object->SetActive(false);
            const Ref<CharacterCutsceneController> cutscene =
                object->GetComponentInChildren<CharacterCutsceneController>(true);
            if (cutscene) {
                cutscene->EventCutsceneEnded.Add(this, &BenchmarkCombatController::OnCutsceneEnded);
                if (FadeUI)
                    cutscene->BindingFadeOutScreen(FadeUI->GetComponent<Animator>().Get());
            }
            return cutscene;
        };
        record.FlashSkill = makeSkill(entry.FlashSkill, FLASH_SKILL_POSITION);
        record.CrossSkill = makeSkill(entry.CrossSkill, CROSS_SKILL_POSITION);
        hasBothSkills = record.FlashSkill && record.CrossSkill;
    }

    if (benchmarkCameraController)
        benchmarkCameraController->AddMemberTargetGroup(character->GetTransform());
    character->GetSceneObject()->SetName(entry.CharacterName);
    // Replaces whatever the map held under this position, so a position has at most one record.
    characterCollectorDict[posIndex] = record;

    currentSelectedCharacter = character;
    currentCutsceneCharacter = record.CutsceneCharacter;
    // The two indices move together: ChangeCharacter steps from countSelectedIndex, while the
    // selected-character labels read currentSelectedIndex.
    countSelectedIndex = currentSelectedIndex = posIndex;
    if (hasBothSkills) {
        currentFlashSkill = record.FlashSkill;
        currentCrossSkill = record.CrossSkill;
    }
    // Without this entry AnimationValues finds nothing, and attacking, running and setting a
    // target would do nothing for the character.
    characterAnimationValueContainers[character] = CharacterAnimationValueContainer{};
}

// With fewer than four allies each position gets ally 0. Otherwise the allies are handed out in
// order: five allies on six positions give 0 to 4, and the sixth position is left as it was. With
// no allies the test 0 < 0 fails and nothing is spawned.
void BenchmarkCombatController::SpawnAllyAllPosition() {
    const int allyCount = mockupAllyVisualData ? Count(mockupAllyVisualData->CharacterVisualDataList) : 0;
    int order = 0;
    for (const int posIndex : PositionsNamed("Character")) {
        const int ally = allyCount < 4 ? 0 : order;
        ++order;
        if (ally < allyCount)
            SpawnAlly(ally, posIndex);
    }
}

void BenchmarkCombatController::SpawnEnemyAllPosition() {
    // Allies take every position whose name before "Position" starts with "Character"; enemies those where it is
    // "Enemy".
    for (const int posIndex : PositionsNamed("Enemy", true))
        SpawnEnemy(currentEnemySelectedIndex, posIndex);
}

// Forgets a position's record and takes down its cutscene objects. The battle character itself is
// left to the caller, which destroys it afterwards. A position without a record is left alone.
void BenchmarkCombatController::ClearCharacterCollector(int posIndex) {
    const auto found = characterCollectorDict.find(posIndex);
    if (found == characterCollectorDict.end())
        return;
    CharacterCollector& record = found->second;
    // Dropping the flags also stops an attack that is still on its way to a target: AttackRoutine
    // looks for them again after its wait and ends when they are gone.
    if (record.CharacterController)
        characterAnimationValueContainers.erase(record.CharacterController);
    if (record.FlashSkill) {
        // Unsubscribing comes before the objects are destroyed, so a cutscene on its way out
        // cannot call OnCutsceneEnded.
        record.FlashSkill->EventCutsceneEnded.Remove(this);
        if (record.CrossSkill)
            record.CrossSkill->EventCutsceneEnded.Remove(this);
        if (record.CutsceneCharacter) {
            if (record.CutsceneCharacter->GetRightHandWeapon())
                Destroy(record.CutsceneCharacter->GetRightHandWeapon()->GetSceneObject());
            if (record.CutsceneCharacter->GetLeftHandWeapon())
                Destroy(record.CutsceneCharacter->GetLeftHandWeapon()->GetSceneObject());
            Destroy(record.CutsceneCharacter->GetSceneObject());
        }
        Destroy(record.FlashSkill->GetSceneObject());
        if (record.CrossSkill)
            Destroy(record.CrossSkill->GetSceneObject());
    }
    // The erase stays last because record is a reference into this map and dangles afterwards.
    characterCollectorDict.erase(posIndex);
}

void BenchmarkCombatController::DeleteCharacter(int posIndex) {
    if (posIndex < 0 || posIndex >= Count(characterPosList) || !characterPosList[posIndex])
        return;
    // Clearing first takes this position out of the map, so the search for a new selection further
    // down sees just the characters that remain.
    ClearCharacterCollector(posIndex);
    const Ref<Transform> position = characterPosList[posIndex];
    if (position->ChildCount() == 0)
        return;
    const Ref<SceneObject> child = position->GetChild(0)->GetSceneObject();
    // The cameras would otherwise go on framing a character that is gone.
    LeaveTargetGroup(*child);
    // When the deleted character was the selected one, the selection passes to the first remaining
    // record, or every selected reference is reset when none is left. Deleting another character
    // leaves the selection untouched.
    if (posIndex == countSelectedIndex) {
        DestroyImmediate(child);
        if (!characterCollectorDict.empty()) {
            const int first = characterCollectorDict.begin()->first;
            SelectRecord(first);
            countSelectedIndex = first;
        } else {
            currentSelectedCharacter = nullptr;
            currentFlashSkill = currentCrossSkill = nullptr;
            currentCutsceneCharacter = nullptr;
        }
        return;
    }
    DestroyImmediate(child);
}

// Spawn adds the transform of the character component, which may sit on a child of the spawned
// object, so both that transform and the root's are taken out. Call it while the object still
// exists, since it searches the object's children.
void BenchmarkCombatController::LeaveTargetGroup(const SceneObject& spawned) {
    if (!benchmarkCameraController)
        return;
    benchmarkCameraController->RemoveMemberTargetGroup(spawned.GetTransform());
    if (const Ref<BaseCharacterController> character = spawned.GetComponentInChildren<BaseCharacterController>(true))
        benchmarkCameraController->RemoveMemberTargetGroup(character->GetTransform());
}

void BenchmarkCombatController::DeleteAllCharacter() {
    // The keys are copied because DeleteCharacter erases from the map, which would invalidate the
    // iterator of a loop running over it.
    std::vector<int> keys;
    for (const auto& [key, record] : characterCollectorDict)
        keys.push_back(key);
    for (const int key : keys)
        DeleteCharacter(key);
}

// The key must be in the map. This sets currentSelectedIndex but not countSelectedIndex, which the
// callers set themselves.
void BenchmarkCombatController::SelectRecord(int key) {
    const CharacterCollector& record = characterCollectorDict.at(key);
    currentSelectedCharacter = record.CharacterController;
    currentFlashSkill = record.FlashSkill;
    currentCrossSkill = record.CrossSkill;
    currentCutsceneCharacter = record.CutsceneCharacter;
    currentSelectedIndex = key;
}

// Steps through the occupied positions and wraps at both ends. With keys 0, 2 and 5 in that order
// and 5 selected, step 1 gives (2 + 1) % 3 = 0, so key 0 is next. From key 0, step -1 gives -1 %
// 3, which is -1 in C++, and the test below turns it into 2, so key 5 is next.
void BenchmarkCombatController::ChangeCharacter(int step) {
    existKeys.clear();
    for (const auto& [key, record] : characterCollectorDict)
        existKeys.push_back(key);
    if (existKeys.empty())
        return;
    const int count = Count(existKeys);
    // The selection's place among the records, from the key that spawning or deleting left.
    const auto at = std::ranges::find(existKeys, countSelectedIndex);
    // A key that no longer has a record counts as the first place, from which the step is then
    // taken.
    const int current = at == existKeys.end() ? 0 : static_cast<int>(at - existKeys.begin());
    int next = (current + step) % count;
    if (next < 0)
        next = count - 1;
    SelectRecord(existKeys[next]);
    countSelectedIndex = existKeys[next];
    FollowSelection();
}

// Points the camera at the selection if it is running and at the whole group otherwise. The
// most-ahead target is cleared for a standing selection, so the camera stops tracking an earlier
// runner.
void BenchmarkCombatController::FollowSelection() {
    if (!benchmarkCameraController)
        return;
    const CharacterAnimationValueContainer* values = AnimationValues(currentSelectedCharacter.Get());
    if (values && values->isMoving && currentSelectedCharacter) {
        benchmarkCameraController->AddMostAheadTarget(currentSelectedCharacter->GetTransform());
        benchmarkCameraController->SwitchToSelectedCharacter();
    } else {
        benchmarkCameraController->SwitchToTargetGroup();
        benchmarkCameraController->ClearMostAheadTarget();
    }
}

void BenchmarkCombatController::ResetPosition() {
    int order = 0;
    for (const auto& [key, record] : characterCollectorDict) {
        if (order < Count(characterPosList) && characterPosList[order] && record.CharacterController) {
            record.CharacterController->GetTransform()->SetPositionAndRotation(characterPosList[order]->Position(),
                                                                               characterPosList[order]->Rotation());
        }
        ++order;
    }
    const CharacterAnimationValueContainer* values = AnimationValues(currentSelectedCharacter.Get());
    // Run takes characters out of the target group when it sets them moving. A selection that
    // stands is put back here and the camera returns to the group; while it is moving, the camera
    // is left as it is.
    if ((!values || !values->isMoving) && currentSelectedCharacter && benchmarkCameraController) {
        benchmarkCameraController->AddMemberTargetGroup(currentSelectedCharacter->GetTransform());
        benchmarkCameraController->SwitchToTargetGroup();
        benchmarkCameraController->ClearMostAheadTarget();
    }
}

void BenchmarkCombatController::NormalAttack() {
    if (currentSelectedCharacter && AnimationValues(currentSelectedCharacter.Get()))
        StartRoutine(AttackRoutine(currentSelectedCharacter));
}

// Walks the character to its target, if it has one, and then plays the basic attack. While
// isAttacking and hasTarget are both set, OnUpdate advances its movement, which is what lets the
// wait below come to an end.
Routine BenchmarkCombatController::AttackRoutine(Ref<BaseCharacterController> character) {
    if (!character || !characterAnimationValueContainers.contains(character))
        co_return;
    characterAnimationValueContainers[character].isAttacking = true;
    if (character->MovementController())
        character->MovementController()->SetIsMovingToNextZone(false);
    const bool hasTarget = characterAnimationValueContainers[character].hasTarget;
    if (hasTarget)
        co_await WaitUntil([character] {
            // A lost character or a missing movement controller also ends the wait; otherwise the
            // routine would wait forever for a reach that cannot come.
            return !character || !character->MovementController() || character->MovementController()->IsReach();
        });
    // The character may have been deleted or replaced during the wait, so both checks are
    // repeated. Indexing the map without them would add a new entry for it.
    if (!character || !characterAnimationValueContainers.contains(character))
        co_return;
    // Clearing the flag first stops the movement updates of a character that is not running, so it
    // strikes from where it arrived.
    characterAnimationValueContainers[character].isAttacking = false;
    if (const Ref<CharacterAnimationController> animation = character->AnimationController()) {
        animation->SetMoving(false);
        animation->PlayBasicAttack(BASIC_ATTACK_ANIM_ID, 1, 0);
    }
}

// Flips the selected character between running and standing and gives every other character the
// same state. If the selected one stands while another runs, one press makes them all run and the
// next stops them all.
void BenchmarkCombatController::Run() {
    if (!currentSelectedCharacter || !AnimationValues(currentSelectedCharacter.Get()))
        return;
    const bool isMoving = !characterAnimationValueContainers[currentSelectedCharacter].isMoving;
    CharacterAnimationValueContainer selected = characterAnimationValueContainers[currentSelectedCharacter];
    selected.isMoving = isMoving;
    for (const auto& [key, record] : characterCollectorDict) {
        const Ref<BaseCharacterController>& character = record.CharacterController;
        if (!character)
            continue;
        if (record.AnimationController())
            record.AnimationController()->SetMoving(isMoving);
        if (record.MovementController())
            record.MovementController()->SetIsMovingToNextZone(isMoving);
        characterAnimationValueContainers[character] = selected;
        // On starting, each runner leaves the group and becomes a candidate for the most-ahead
        // camera. Stopping does not touch the camera; ResetPosition and ChangeCharacter bring it
        // back to the group.
        if (isMoving && benchmarkCameraController) {
            benchmarkCameraController->RemoveMemberTargetGroup(character->GetTransform());
            benchmarkCameraController->AddMostAheadTarget(character->GetTransform());
            benchmarkCameraController->SwitchToSelectedCharacter();
        }
    }
}

// Null removes the target. The hasTarget flag kept here decides whether the next attack walks up
// to somebody first or strikes on the spot. Choosing also closes the list of targets.
void BenchmarkCombatController::SetTarget(BaseCharacterController* target) {
    if (!currentSelectedCharacter || !AnimationValues(currentSelectedCharacter.Get()))
        return;
    currentSelectedCharacter->SetTarget(target);
    characterAnimationValueContainers[currentSelectedCharacter].hasTarget = target != nullptr;
    isShowPossibleTarget = false;
}

void BenchmarkCombatController::ToggleTestingAnimation() {
    if (!currentSelectedCharacter || !currentSelectedCharacter->AnimationController())
        return;
    const Ref<Animator> animator = currentSelectedCharacter->AnimationController()->GetAnimator();
    if (!animator)
        return;
    isTestingAnimation = !isTestingAnimation;
    const std::string& name = currentSelectedCharacter->GetSceneObject()->Name();
    if (isTestingAnimation) {
        // Saved once per object name, which Spawn sets to the entry's CharacterName. A later
        // switch must not overwrite it, because by then the animator may already hold the tested
        // controller.
        if (!characterAnimatorControllers.contains(name))
            characterAnimatorControllers[name] = animator->Controller();
        if (testedAnimatorController)
            animator->SetController(testedAnimatorController);
    } else if (const auto found = characterAnimatorControllers.find(name);
               found != characterAnimatorControllers.end()) {
        animator->SetController(found->second);
    }
}

// Plays one of the selected character's skills, with a null skill doing nothing. The object is
// switched on first because Spawn leaves it inactive. The scene's light and volume go off for the
// length of the cutscene, and isCutScene makes DrawGUI draw nothing; OnCutsceneEnded undoes all
// three.
void BenchmarkCombatController::PlaySkill(const Ref<CharacterCutsceneController>& skill) {
    if (!skill)
        return;
    skill->GetSceneObject()->SetActive(true);
    skill->SetCutsceneCharacterForVisualBenchmark(currentCutsceneCharacter.Get());
    skill->PlayCutsceneVisualBenchmark();
    if (directionalLight)
        directionalLight->SetActive(false);
    if (globalVolume)
        globalVolume->SetActive(false);
    isCutScene = true;
}

void BenchmarkCombatController::OnCutsceneEnded() {
    isCutScene = false;
    if (directionalLight)
        directionalLight->SetActive(true);
    if (globalVolume)
        globalVolume->SetActive(true);
    // Restart drops a fade that is still running, so two fades never set the alpha in turn.
    fade.Restart(FadeRoutine(), this);
}

Routine BenchmarkCombatController::FadeRoutine() {
    if (!FadeUI)
        co_return;
    float alpha = fadeStartValue;
    FadeUI->SetAlpha(alpha);
    // The rate is taken off per frame, not per second, so the fade is shorter at a higher frame
    // rate. From 1 with a rate of 0.3 the alpha goes 0.7, 0.4, 0.1 and then -0.2, which is clamped
    // to 0. The rate must be above zero, or the loop never ends.
    while (alpha > 0) {
        co_await NextFrame();
        alpha -= fadeReduceRate;
        FadeUI->SetAlpha(std::max(alpha, 0.0f));
    }
}

// Starts an attack for each recorded character without waiting for any to finish, then holds
// isPlay for AUTO_ROUND_SECONDS. OnUpdate starts the next round when it finds the flag cleared;
// turning auto mode off lets the present round run out.
Routine BenchmarkCombatController::AutoRoundRoutine() {
    for (const auto& [key, record] : characterCollectorDict) {
        if (record.CharacterController && characterAnimationValueContainers.contains(record.CharacterController))
            StartRoutine(AttackRoutine(record.CharacterController));
    }
    isPlay = true;
    co_await WaitSeconds(AUTO_ROUND_SECONDS);
    isPlay = false;
}

void BenchmarkCombatController::OnUpdate() {
    if (isAutoMode && !isPlay)
        autoRound.Restart(AutoRoundRoutine(), this);
    const float deltaTime = Clock::DeltaTime();
    for (const auto& [key, record] : characterCollectorDict) {
        const Ref<BaseCharacterController>& character = record.CharacterController;
        const CharacterAnimationValueContainer* values = character ? AnimationValues(character.Get()) : nullptr;
        // A character is advanced while it runs or while it walks to a target it is attacking. An
        // attack without a target needs no movement, so it gets no update.
        if (values && (values->isMoving || (values->isAttacking && values->hasTarget)) && record.MovementController())
            record.MovementController()->UpdateLogic(deltaTime);
    }
    DrawGUI();
}

// Falls back to the screen's width when the controls have no canvas or the canvas has no width
// yet. It uses gui unchecked, so DrawGUI tests gui before calling it.
int BenchmarkCombatController::CanvasWidth() const {
    if (const RectTransform* rect = RectTransform::Of(gui->GetSceneObject())) {
        if (const Canvas* canvas = rect->RootCanvas(); canvas && canvas->GetRectTransform().Size().x > 0)
            return static_cast<int>(canvas->GetRectTransform().Size().x);
    }
    return Service<Screen>().Width();
}

// With a unit of 120 the list is 300 wide and its scroll bar takes 20, which leaves 280 for a
// button.
float BenchmarkCombatController::ListButtonWidth(float unit) {
    // A scroll list's buttons fill its width, less its scroll bar.
    return unit * 2.5f - unit / 6;
}

void BenchmarkCombatController::DrawGUI() {
    if (!gui)
        return;
    // The sizes follow the screen's width, measured in the units of the canvas that draws the controls, so that they
    // keep their share of the screen however the canvas is scaled.
    const int width = CanvasWidth();
    // The integer division drops the remainder: a width of 1920 gives a unit of 120, and 1000
    // gives 62. At 120 a button is 80 high, a list 252 high and a column 300 wide.
    const float unit = static_cast<float>(width / 16);
    const float buttonHeight = unit / 1.5f, listHeight = unit * 2.1f;
    // Each column is as wide as the widest thing it may hold, a scroll list.
    columnWidth = unit * 2.5f;
    gui->Begin(static_cast<float>(width) / 96);
    // Begin and End still run as a pair during a cutscene; just the controls between them are left
    // out.
    if (isCutScene) {
        gui->End();
        return;
    }
    if (isGUIShow) {
        DrawSpawnColumn(buttonHeight);
        // The position and selection columns are drawn only when they have something to show. The
        // record check comes after the spawn column, so it already takes account of a character
        // created or deleted there in this frame.
        if (!characterPosList.empty())
            DrawPositionColumn(unit, listHeight);
        DrawListsColumn(unit, listHeight);
        if (!characterCollectorDict.empty())
            DrawSelectedColumn(unit, buttonHeight, listHeight);
        DrawCameraColumn(buttonHeight);
    }
    // Drawn outside the isGUIShow block, since it is the button that brings the hidden controls
    // back. Its text names what the next press will do.
    if (gui->Button(GUIShowText, buttonHeight)) {
        isGUIShow = !isGUIShow;
        GUIShowText = isGUIShow ? "HideDebugUI" : "ShowDebugUI";
    }
    gui->End();
}

// Shows the choices made in the two list columns and acts on them. Creating or deleting a single
// character uses currentPosIndex, while the "All Position" buttons pick their positions by name
// and ignore it.
void BenchmarkCombatController::DrawSpawnColumn(float buttonHeight) {
    const CharacterVisualData* ally = VisualOf(mockupAllyVisualData.Get(), currentAllySelectedIndex);
    const CharacterVisualData* enemy = VisualOf(mockupEnemyVisualData.Get(), currentEnemySelectedIndex);
    gui->BeginColumn(columnWidth);
    gui->Label("Display Spawn Character");
    gui->Label("Ally : " + (ally ? ally->CharacterName : std::string("null")));
    gui->Label("Enemy : " + (enemy ? enemy->CharacterName : std::string("null")));
    if (!characterPosList.empty())
        gui->Label("Current Pos : " + PositionName(currentPosIndex));
    if (gui->Button("Create Ally Character", buttonHeight))
        SpawnAlly(currentAllySelectedIndex, currentPosIndex);
    if (gui->Button("Create Ally All Position", buttonHeight))
        SpawnAllyAllPosition();
    if (gui->Button("Create Enemy Character", buttonHeight))
        SpawnEnemy(currentEnemySelectedIndex, currentPosIndex);
    if (gui->Button("Create Enemy All Position", buttonHeight))
        SpawnEnemyAllPosition();
    if (gui->Button("Delete Character by Position", buttonHeight))
        DeleteCharacter(currentPosIndex);
    if (gui->Button("Delete All Character", buttonHeight))
        DeleteAllCharacter();
    gui->EndColumn();
}

void BenchmarkCombatController::DrawPositionColumn(float unit, float listHeight) {
    gui->BeginColumn(columnWidth);
    gui->Label("Character Pos Scroll List");
    gui->BeginScrollView(unit * 2.5f, listHeight);
    for (int index = 0; index < Count(characterPosList); ++index) {
        if (gui->Button(PositionName(index), unit * 0.5f, ListButtonWidth(unit)))
            currentPosIndex = index;
    }
    gui->EndScrollView();
    gui->EndColumn();
}

void BenchmarkCombatController::DrawListsColumn(float unit, float listHeight) {
    // One body serves both lists: isShown and selected are references, so a press changes the
    // controller's own fields. The title button is drawn before the early return, so a closed list
    // can be opened again.
    const auto drawList = [&](const char* title, bool& isShown, const MockupCharacterVisualData* visuals,
                              int& selected) {
        if (gui->Button(title, unit / 1.5f))
            isShown = !isShown;
        if (!isShown || !visuals)
            return;
        gui->BeginScrollView(unit * 2.5f, listHeight);
        for (const CharacterVisualData& entry : visuals->CharacterVisualDataList) {
            // What is stored is the entry's IndexID, not its place in the list.
            if (gui->Button(entry.CharacterName, unit * 0.5f, ListButtonWidth(unit)))
                selected = entry.IndexID;
        }
        gui->EndScrollView();
    };
    gui->BeginColumn(columnWidth);
    drawList("Ally List", isShowAllyList, mockupAllyVisualData.Get(), currentAllySelectedIndex);
    gui->Label("------------------------------");
    drawList("Enemy List", isShowEnemyList, mockupEnemyVisualData.Get(), currentEnemySelectedIndex);
    gui->EndColumn();
}

void BenchmarkCombatController::DrawSelectedColumn(float unit, float buttonHeight, float listHeight) {
    // Uses find because the selected index may have no record, for example after the last selected
    // character was deleted; the name then reads "null".
    const auto found = characterCollectorDict.find(currentSelectedIndex);
    const std::string name = found != characterCollectorDict.end() && found->second.CharacterController
                                 ? found->second.CharacterController->GetSceneObject()->Name()
                                 : std::string("null");
    gui->BeginColumn(columnWidth);
    gui->Label("Selected Character : " + PositionName(currentSelectedIndex) + " " + name);
    gui->Label("----------------");
    gui->Label("Testing Animation");
    if (gui->Button(isTestingAnimation ? "Reset" : "Import", buttonHeight))
        ToggleTestingAnimation();
    gui->Label("----------------");
    gui->Label("Animation");
    if (gui->Button(isAutoMode ? "Stop Auto Mode" : "Start Auto Mode", buttonHeight))
        isAutoMode = !isAutoMode;
    gui->BeginScrollView(unit * 2.5f, listHeight);
    if (gui->Button("Normal Attack", unit * 0.5f, ListButtonWidth(unit)))
        NormalAttack();
    if (gui->Button("Cross Skill", unit * 0.5f, ListButtonWidth(unit)))
        PlayCrossSkill();
    if (gui->Button("Flash Skill", unit * 0.5f, ListButtonWidth(unit)))
        PlayFlashSkill();
    if (gui->Button("Run", unit * 0.5f, ListButtonWidth(unit)))
        Run();
    gui->EndScrollView();
    gui->BeginBox("Change Character");
    if (gui->Button("<", buttonHeight))
        ChangeCharacter(-1);
    if (gui->Button(">", buttonHeight))
        ChangeCharacter(1);
    if (gui->Button("Reset Position", buttonHeight))
        ResetPosition();
    if (gui->Button("Set Target", buttonHeight))
        isShowPossibleTarget = !isShowPossibleTarget;
    if (isShowPossibleTarget) {
        gui->BeginScrollView(unit * 2.5f, listHeight);
        if (gui->Button("None", unit * 0.5f, ListButtonWidth(unit)))
            SetTarget(nullptr);
        // Offers each recorded character except the selected one, which cannot target itself.
        // SetTarget does not change characterCollectorDict, so the loop can go on after a press.
        for (const auto& [key, record] : characterCollectorDict) {
            if (!record.CharacterController || record.CharacterController == currentSelectedCharacter)
                continue;
            if (gui->Button(record.CharacterController->GetSceneObject()->Name(), unit * 0.5f, ListButtonWidth(unit)))
                SetTarget(record.CharacterController.Get());
        }
        gui->EndScrollView();
    }
    gui->EndBox();
    gui->EndColumn();
}

void BenchmarkCombatController::DrawCameraColumn(float buttonHeight) {
    gui->BeginColumn(columnWidth);
    gui->Label("Camera");
    const char* names[] = {"Overview Camera", "Front Battle Camera", "Rear Battle Camera"};
    for (int camera = 0; camera < 3; ++camera) {
        // The names must stay in the order of the numbers ChangeCamera takes, as the loop index is
        // passed straight on. Button is called before the controller is tested, so the buttons are
        // drawn even without a camera controller.
        if (gui->Button(names[camera], buttonHeight) && benchmarkCameraController)
            benchmarkCameraController->ChangeCamera(camera);
    }
    gui->EndColumn();
}

} // namespace pellinor
