/*
 * Plays battles through the BattleScreen fixture and checks what the camera rig shows: which
 * virtual camera is live, where it stands, how it shakes and what ends up in the picture. Each
 * test enters and shows a battle before it asks for the rig, since the rig comes from the battle.
 * Switches on the rig take effect in CurrentVirtualCamera, while CameraBrain reports the camera
 * that is live after frames have run. Tests move time by whole frames, by stretches of fighting,
 * or by stepping the logic by hand, and compare the state before and after.
 */
#include "battle_screen.h"

#include "engine/camera/camera_brain.h"
#include "engine/core/service.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_system.h"
#include "game/combat/battle/gameplay_setting_manager.h"
#include "game/combat/battle/handlers/base_gameplay_handler.h"
#include "game/combat/battle/stage/transparent_controller.h"
#include "game/combat/presentation/camera/gi_boss_camera_animator.h"

#include <map>

namespace pellinor {

namespace {

float FrontZ(const GameplayController& battle) {
    // Starts from lowest() because min() for a float is the smallest positive number, which would
    // hide a squad standing at negative z. With no characters, that start value is returned. The
    // dead count too, as nothing filters them out.
    float front = std::numeric_limits<float>::lowest();
    for (const Ref<BaseCharacterController>& character : battle.PlayerCharacters())
        front = std::max(front, character->GetTransform()->Position().z);
    return front;
}

} // namespace

TEST_F(BattleScreen, TheLiveCameraFollowsTheSquadsFrontThroughTheSubStages) {
    EnterBattle(GameModeEnum::Mission, "exped_01_n_01", 7);
    ShowBattle();
    const Ref<CameraGameplayController> rig = battle->GetCameraGameplayController();
    ASSERT_TRUE(rig);
    const Ref<CameraBrain> brain = CameraBrain::OfMainCamera();
    ASSERT_TRUE(brain);
    EXPECT_EQ(rig->CurrentVirtualCamera(), brain->LiveCamera());
    // Both are references to the transforms, so each later read gives the position at that moment;
    // the starting values therefore have to be copied into floats below.
    const Transform& eye = *rig->MainCamera()->GetTransform();
    const Transform& anchor = *rig->GetMostAheadPosition()->GetTransform();

    const float start = FrontZ(*battle);
    EXPECT_NEAR(anchor.Position().z, start, 0.5f) << "the battle opens on the squad";
    const float firstEyeZ = eye.Position().z;
    float lastEyeZ = firstEyeZ;
    int checks = 0;
    const Ref<TimeController> clock = SharedContext::Get<TimeController>();
    // At most 90 passes of 60 frames each. Completion is tested before every frame as well, so no
    // logic step is run on a battle that has already ended.
    for (int second = 0; second < 90 && !battle->IsStageCompleted(); ++second) {
        for (int frame = 0; frame < 60 && !battle->IsStageCompleted(); ++frame) {
            // The battle is given what the time controller returns for the frame, not FRAME
            // itself, and its logic runs before the frame is drawn.
            battle->UpdateLogic(clock->UpdateLogic(static_cast<float>(FRAME)));
            Frame();
        }
        // A stage that ends in the middle of a second leaves here, so that the positions are
        // compared only while the battle is still going on.
        if (battle->IsStageCompleted())
            break;
        const float front = FrontZ(*battle);
        EXPECT_NEAR(anchor.Position().z, front, 0.5f) << "at " << second << " s";
        EXPECT_LT(eye.Position().z, front) << "the camera stays behind the squad's front";
        EXPECT_GT(eye.Position().y, 4) << "and above it";
        // The slack of 1 is measured from the check one second earlier, not from the farthest
        // point reached: after 10, a reading of 9 passes and 8.9 fails.
        EXPECT_GE(eye.Position().z, lastEyeZ - 1) << "the camera never falls back along the stage";
        // Forward is a unit vector, so the dot product is the cosine of its angle to +z, and more
        // than 0.5 means less than 60 degrees away from it.
        EXPECT_GT(Dot(eye.Forward(), Vector3(0, 0, 1)), 0.5f) << "it looks down the stage";
        lastEyeZ = eye.Position().z;
        ++checks;
    }
    // Keeps the test from passing on a battle that ended almost at once: at least six full seconds
    // must have been checked.
    EXPECT_GT(checks, 5);
    EXPECT_GT(lastEyeZ - firstEyeZ, 24) << "the squad walked into a later sub-stage and the camera came along";
}

TEST_F(BattleScreen, ARestartCutsBackToTheSquadAndAZoomInTakesTheView) {
    EnterBattle(GameModeEnum::Mission, "exped_01_n_01", 7);
    ShowBattle();
    const Ref<CameraGameplayController> rig = battle->GetCameraGameplayController();
    const Ref<CameraBrain> brain = CameraBrain::OfMainCamera();
    // The target is set before the switch, so that the zoom-in camera has its point to look at
    // when it takes the view.
    rig->UpdateZoomInTarget({3, 0, 5});
    rig->SwitchToZoomInCamera();
    Frames(3);
    EXPECT_EQ(brain->LiveCamera(), rig->CurrentVirtualCamera());
    EXPECT_NE(brain->LiveCamera(), nullptr);
    // Kept for the comparisons below, which have to tell this camera from whichever one is live
    // later.
    const Ref<VirtualCamera> zoomIn = brain->LiveCamera();

    rig->SwitchToMostAheadCamera();
    Frames(2);
    EXPECT_NE(brain->LiveCamera(), zoomIn);
    // Goes back to the zoom-in first; otherwise the most-ahead camera would be live already and
    // the restart would have nothing to cut away from.
    rig->SwitchToZoomInCamera();
    Frames(2);
    rig->Restart();
    Frames(2);
    EXPECT_NE(brain->LiveCamera(), zoomIn) << "a restart cuts to the most-ahead state";
    EXPECT_FALSE(rig->IsArenaModeLockCameraToArenaCenter());
    // The arena switch comes last because its lock makes the rig refuse the most-ahead camera that
    // the earlier steps depend on.
    rig->SwitchToArenaCenterCamera();
    rig->SwitchToMostAheadCamera();
    Frames(2);
    EXPECT_EQ(brain->LiveCamera(), rig->CurrentVirtualCamera()) << "the arena lock refuses the most-ahead camera";
    EXPECT_TRUE(rig->IsArenaModeLockCameraToArenaCenter());
}

// The first to join the fight brings the battle-centre camera and the fight's one entry; once all have left it with
// enemies still to come, the most-ahead camera takes the view again; the squad's fall zooms in on the last to fall.
TEST_F(BattleScreen, TheFightsCameraComesInWithItsFirstFighterGoesBackWhenAllLeaveAndZoomsOnTheLastToFall) {
    EnterBattle(GameModeEnum::Mission, "exped_01_n_01", 7);
    ShowBattle();
    const Ref<CameraGameplayController> rig = battle->GetCameraGameplayController();
    const Owned<BaseGameplayHandler>& handler = battle->GameplayHandler();
    const Ref<VirtualCamera> mostAhead = rig->CurrentVirtualCamera();
    ASSERT_TRUE(mostAhead);
    ASSERT_NE(mostAhead, rig->BattleCenterCamera());
    int entries = 0;
    // Registered before any fighting is stepped, so the counter sees the very first entry. The
    // lambda holds entries by reference, which is why it must outlive the fighting below.
    handler->EventEnterCombat.Add(&listener, [&] { ++entries; });
    // Waits up to 3600 frames, a minute at 60 a second, and stops at the first frame with someone
    // in combat, so the entry count is read while the fight has just begun.
    for (int frame = 0; frame < 60 * 60 && handler->CharactersInCombat().empty(); ++frame)
        FightFor(FRAME);
    ASSERT_FALSE(handler->CharactersInCombat().empty());
    EXPECT_EQ(entries, 1);
    FightFor(1.5);
    EXPECT_GT(handler->CharactersInCombat().size(), 1u);
    EXPECT_EQ(entries, 1) << "only the first to join raises the entry";
    EXPECT_EQ(rig->CurrentVirtualCamera(), rig->BattleCenterCamera());

    const auto kill = [](const Ref<BaseCharacterController>& character) {
        character->StatsController()->TakeDamage(1e9f, ActionClassEnum::DamageDirect, ElementTypeEnum::NONE, Guid());
    };
    // Taken before the first kill, so the loop goes over the enemies listed at this moment.
    const CharacterList firstWave = battle->EnemyCharacters();
    for (const Ref<BaseCharacterController>& enemy : firstWave)
        kill(enemy);
    // An assertion rather than an expectation: the return to the most-ahead camera is tested for a
    // fight that still has enemies left, so the rest means nothing without them.
    ASSERT_GT(handler->TotalRemainingEnemy(), 0) << "a second wave is to come";
    for (int frame = 0; frame < 60 * 10 && !handler->CharactersInCombat().empty(); ++frame)
        FightFor(FRAME);
    ASSERT_TRUE(handler->CharactersInCombat().empty());
    EXPECT_EQ(rig->CurrentVirtualCamera(), mostAhead);

    for (const Ref<BaseCharacterController>& member : battle->PlayerCharacters())
        kill(member);
    Frames(2);
    EXPECT_EQ(battle->GameEndType(), GameEndTypeEnum::AllPlayerCharacterDead);
    EXPECT_EQ(rig->CurrentVirtualCamera(), rig->ZoomInCamera());
    LeaveBattle();
}

// The boss camera's animations belong to the rig: taking the rig down ends a move that the boss camera was playing.
TEST_F(BattleScreen, TakingTheCameraRigDownEndsTheBossCamerasMove) {
    EnterBattle(GameModeEnum::Mission, "exped_01_n_01", 7);
    ShowBattle();
    const Ref<CameraGameplayController> rig = battle->GetCameraGameplayController();
    // Fetched before the rig is disposed of, because the animator is asked about its move again
    // afterwards.
    const Ref<GIBossCameraAnimator> bossCamera = rig->GIBossCamera();
    ASSERT_TRUE(bossCamera);
    bossCamera->PlayBasicAttack(GIBossCameraAnimator::IDLE_ANIM_ID, 1, 0);
    // Without a move in progress here, the false after Dispose would prove nothing.
    ASSERT_TRUE(bossCamera->IsPlayingBasicAttackAnimation());
    rig->Dispose();
    EXPECT_FALSE(bossCamera->IsPlayingBasicAttackAnimation());
}

// Between two waves, the squad is in the battle camera's sight, and each fighter in sight is drawn where the camera
// sees it: hiding its model changes the picture round the point of its middle. Each is looked at alone, with the others
// and the panels over the battlefield put away, since the next wave may wait in sight behind its front row.
TEST_F(BattleScreen, EveryFighterInTheBattlesCameraIsDrawnWhereItStands) {
    EnterBattle(GameModeEnum::Mission, "exped_01_n_01", 7);
    ShowBattle();
    FightFor(14);
    Picture("battle-camera");
    ASSERT_FALSE(battle->IsStageCompleted());
    const Camera& eye = *battle->GetCameraGameplayController()->MainCamera();
    // Lists just the canvases that are active now, so that the end of the test switches these back
    // on and leaves the ones that were already hidden alone.
    std::vector<Ref<SceneObject>> canvases;
    for (Canvas* canvas : Service<CanvasSystem>().RootCanvases())
        if (canvas->GetSceneObject()->IsActiveSelf())
            canvases.emplace_back(canvas->GetSceneObject());
    for (const Ref<SceneObject>& canvas : canvases)
        canvas->SetActive(false);
    // One fighter with its renderers; casting[i] is the shadow setting that parts[i] had before
    // the test touched it, so the two lists must stay the same length and order.
    struct Fighter {
        Ref<BaseCharacterController> controller;
        bool isSquad;
        std::vector<Ref<Renderer>> parts;
        std::vector<ShadowCasting> casting;
    };
    std::vector<Fighter> fighters;
    for (const bool isSquad : {true, false})
        for (const Ref<BaseCharacterController>& fighter :
             isSquad ? battle->PlayerCharacters() : battle->EnemyCharacters()) {
            if (fighter->IsDead())
                continue;
            // This reference holds only until the next emplace_back, which may move the elements;
            // it is not used beyond this pass.
            Fighter& each = fighters.emplace_back(fighter, isSquad, fighter->GetComponentsInChildren<Renderer>());
            ASSERT_FALSE(each.parts.empty()) << fighter->GetSceneObject()->Name();
            for (const Ref<Renderer>& part : each.parts)
                each.casting.push_back(part->GetShadowCasting());
        }
    // ShadowsOnly takes a model out of the picture but keeps its shadow. Two shots that differ in
    // this setting therefore differ by the model itself and not by the shadow it throws.
    const auto show = [](const Fighter& fighter, bool isShown) {
        for (size_t i = 0; i < fighter.parts.size(); i++)
            fighter.parts[i]->SetShadowCasting(isShown ? fighter.casting[i] : ShadowCasting::ShadowsOnly);
    };
    std::map<bool, int> drawn;
    for (const Fighter& fighter : fighters) {
        const std::string name = fighter.controller->GetSceneObject()->Name();
        // Begins with the first part's own box, so that the middle depends on nothing but the
        // fighter's parts. This relies on the check above that there is at least one.
        Bounds bounds = fighter.parts.front()->GetBounds();
        for (const Ref<Renderer>& part : fighter.parts)
            bounds.Encapsulate(part->GetBounds());
        const Vector3 middle = eye.WorldToScreenPoint(bounds.center);
        const int width = Service<Screen>().Width(), height = Service<Screen>().Height();
        // The test on z is needed because a point behind the camera can also project to x and y
        // within the screen.
        const bool isInSight = middle.z > 0 && middle.x >= 0 && middle.x < width && middle.y >= 0 && middle.y < height;
        // Only the squad has to be in sight. An enemy outside the picture is allowed and skipped
        // below, since its pixels cannot be compared.
        EXPECT_TRUE(isInSight || !fighter.isSquad)
            << name << " of the squad is out of sight at " << middle.x << ", " << middle.y;
        if (!isInSight)
            continue;
        // Fighters are told apart by address, which works because the vector no longer grows and
        // both loops go over it by reference.
        for (const Fighter& other : fighters)
            show(other, &other == &fighter);
        const TexturePtr shown = Shot();
        show(fighter, false);
        const TexturePtr bare = Shot();
        // Puts every fighter's own setting back, so that the next pass and the end of the test
        // start from the scene as it was.
        for (const Fighter& other : fighters)
            show(other, true);
        int changed = 0;
        const int cx = static_cast<int>(middle.x), cy = static_cast<int>(middle.y);
        // Looks at a square of 17 by 17 pixels round the middle, cut off at the picture's edges:
        // with cx = 3, x runs from 0 to 11.
        for (int y = std::max(cy - 8, 0); y <= std::min(cy + 8, shown->Height() - 1); y++)
            for (int x = std::max(cx - 8, 0); x <= std::min(cx + 8, shown->Width() - 1); x++)
                changed += shown->GetPixel(x, y) != bare->GetPixel(x, y);
        // Integer division makes the limit 289 / 4 = 72, so at least 73 pixels must change. It
        // stays the same for a square cut off at an edge.
        EXPECT_GT(changed, 17 * 17 / 4) << name << " is not drawn where it stands";
        ++drawn[fighter.isSquad];
    }
    for (const Ref<SceneObject>& canvas : canvases)
        canvas->SetActive(true);
    EXPECT_EQ(drawn[true], 4) << "the whole squad is standing";
}

// Past the first sub-stage the camera looks down over the next one's gate at the fight beyond it, so close that the
// gate's beam and trims span the whole picture: faded out of the way, the gate leaves nothing of itself there.
TEST_F(BattleScreen, AGateFadedOutOfTheCamerasWayLeavesNoBandsAcrossTheFight) {
    // The second act's stage, three courtyards long, played as the first act.
    Server().PublishGameData(R"({"mission_mode_act": {"exped_01_n_01": {"stage_id": "exped_01_n_02"}}})");
    EnterBattle(GameModeEnum::Mission, "exped_01_n_01", 7);
    ShowBattle();
    // Returns the first gate with a part whose value is exactly 0, so one still on its way there,
    // at 0.1 say, does not count. The empty Ref at the end lets callers use the result as a
    // condition.
    const auto fadedGate = [] {
        for (const Ref<TransparentObjectController>& gate : FindComponents<TransparentObjectController>())
            for (const Ref<Renderer>& part : gate->GetComponentsInChildren<Renderer>())
                if (part->GetMaterial().GetFloat("_TransParentFX") == 0)
                    return gate;
        return Ref<TransparentObjectController>();
    };
    // The first gate fades too, seen from well behind it; this is a later one, under the camera.
    const auto isPastFirstSubstage = [] { return Camera::Main()->GetTransform()->Position().z > 12; };
    // Both conditions must hold at the same moment. The fight is looked at every half second, for
    // at most 180 steps, and a completed stage also ends the wait.
    for (double elapsed = 0; elapsed < 90 && !(isPastFirstSubstage() && fadedGate()) && !battle->IsStageCompleted();
         elapsed += 0.5)
        FightFor(0.5);
    // Looked up again because the loop can also end on time or on completion; the assertion then
    // tells those cases from a gate that was found.
    const Ref<TransparentObjectController> gate = fadedGate();
    ASSERT_TRUE(gate && isPastFirstSubstage()) << "no later gate faded out of the camera's way";
    Picture("battle-gate-faded");

    const TexturePtr faded = Shot();
    // Removes the gate's own surfaces but keeps its shadow in both shots, so a shadow on the
    // ground is not counted as a band.
    gate->SetCastShadow(ShadowCasting::ShadowsOnly);
    const TexturePtr without = Shot();
    gate->SetCastShadow(ShadowCasting::On);
    int changed = 0;
    for (int y = 0; y < faded->Height(); y++)
        for (int x = 0; x < faded->Width(); x++) {
            const Color a = faded->GetPixel(x, y), b = without->GetPixel(x, y);
            // The comparison binds tighter than +=, so each pixel adds 0 or 1. The three channel
            // differences are summed first: 0.005 in each gives 0.015 and is ignored, 0.01 in each
            // gives 0.03 and counts.
            changed += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 0.02f;
        }
    EXPECT_EQ(changed, 0) << "pixels that the faded gate changes";
}

TEST_F(BattleScreen, AShakeRisesAndSettlesAndAShakeElsewhereStillsTheFirst) {
    EnterBattle(GameModeEnum::Mission, "exped_01_n_01", 7);
    ShowBattle();
    CameraGameplayController& rig = *battle->GetCameraGameplayController();
    // The noise of the camera that is current now. The checks on it below keep to this camera even
    // when another one is shaken.
    const Ref<CameraNoise> wide = rig.CurrentVirtualCamera()->GetComponent<CameraNoise>();
    ASSERT_TRUE(wide);
    rig.ShakeCurrentCamera();
    Frames(2);
    EXPECT_GT(wide->AmplitudeGain(), 1) << "the shake is strong at its start";
    EXPECT_GT(wide->FrequencyGain(), 0.5f);
    Frames(40);
    EXPECT_EQ(wide->AmplitudeGain(), 0) << "and at rest once its duration is over";
    EXPECT_EQ(wide->FrequencyGain(), 0);

    rig.ShakeCurrentCamera();
    Frames(2);
    // The first camera is read straight after this call, with no frame between, so the shake of
    // the other camera must clear it at once and not let it run out.
    rig.ShakeZoomInCamera();
    EXPECT_EQ(wide->AmplitudeGain(), 0) << "a shake of another camera leaves none on this one";
    Frames(2);
    // Ends the zoom-in camera's shake before switching to it, so the value read next shows that
    // StopShaking reaches a camera that was not the current one.
    rig.StopShaking();
    rig.SwitchToZoomInCamera();
    EXPECT_EQ(rig.CurrentVirtualCamera()->GetComponent<CameraNoise>()->AmplitudeGain(), 0);

    Game().GetGameplaySettingManager()->SetCameraShakingStatusFromPlayerPref(false);
    rig.ShakeCurrentCamera();
    Frames(2);
    EXPECT_EQ(rig.CurrentVirtualCamera()->GetComponent<CameraNoise>()->AmplitudeGain(), 0)
        << "no shake while the player has switched shaking off";
    // The same call with the setting back on is the counterpart: it shows that the stillness above
    // came from the setting and not from a camera that cannot shake.
    Game().GetGameplaySettingManager()->SetCameraShakingStatusFromPlayerPref(true);
    rig.ShakeCurrentCamera();
    Frames(2);
    EXPECT_GT(rig.CurrentVirtualCamera()->GetComponent<CameraNoise>()->AmplitudeGain(), 0);

    // Each camera of the rig can also be shaken by name, with its own shake, whichever camera is live.
    using Shake = void (CameraGameplayController::*)();
    // Fetched before the arena switch, after which the rig would refuse to make the most-ahead
    // camera current.
    rig.SwitchToMostAheadCamera();
    const Ref<VirtualCamera> mostAhead = rig.CurrentVirtualCamera();
    rig.SwitchToArenaCenterCamera(); // which holds the view from then on
    const Ref<VirtualCamera> arenaCentre = rig.CurrentVirtualCamera();
    ASSERT_NE(arenaCentre, mostAhead);
    // The casts give all three tuples one type, which a braced list in a range-for requires. The
    // arena-centre camera holds the view throughout, so the first two shakes are of cameras that
    // are not current.
    for (const auto& [name, camera, shake] :
         {std::tuple{"most ahead", mostAhead, Shake(&CameraGameplayController::ShakeMostAheadCamera)},
          std::tuple{"battle centre", rig.BattleCenterCamera(),
                     Shake(&CameraGameplayController::ShakeBattleCenterCamera)},
          std::tuple{"arena centre", arenaCentre, Shake(&CameraGameplayController::ShakeArenaCenterCamera)}}) {
        // Clears the shake of the pass before, so that the gain goes from 0 to above 0 through
        // this pass's call alone.
        rig.StopShaking();
        const Ref<CameraNoise> noise = camera->GetComponent<CameraNoise>();
        ASSERT_TRUE(noise) << name;
        EXPECT_EQ(noise->AmplitudeGain(), 0) << name;
        (rig.*shake)();
        Frames(2);
        EXPECT_GT(noise->AmplitudeGain(), 0) << name;
    }
}

} // namespace pellinor

namespace pellinor {

TEST_F(BattleScreen, TheBattleCentreCameraTakesOverFromTheSquadsFrontAndItsAnchorFollowsTheFight) {
    EnterBattle(GameModeEnum::Mission, "exped_01_n_01", 7);
    ShowBattle();
    const Ref<CameraGameplayController> rig = battle->GetCameraGameplayController();
    ASSERT_TRUE(rig);
    BattleCenterTargetGroup& group = *rig->GetBattleCenterTargetGroup();
    // Counts everyone placed at the start; the later membership checks are measured against it.
    const size_t placed = battle->PlayerCharacters().size() + battle->EnemyCharacters().size();
    EXPECT_EQ(group.TargetsToFollow().size(), placed) << "the squad and the first wave joined";
    group.AddPlayerMembers(battle->PlayerCharacters());
    EXPECT_EQ(group.TargetsToFollow().size(), placed) << "nobody joins twice";
    EXPECT_TRUE(group.IsMovementLock()) << "locked while the most-ahead camera is chosen";

    // A zoom-in during the switch cancels it: the group stays where the switch had moved it, still locked.
    rig->SwitchToBattleCenterCamera();
    EXPECT_TRUE(rig->IsSwitchingToBattleCenter());
    Frames(3);
    rig->SwitchToZoomInCamera();
    EXPECT_FALSE(rig->IsSwitchingToBattleCenter());
    const Vector3 left = group.GetTransform()->Position();
    // Twenty frames are enough for a full switch, as the next step shows, so a switch that had not
    // been cancelled would have moved or unlocked the group by now.
    Frames(20);
    EXPECT_EQ(rig->CurrentVirtualCamera()->GetSceneObject()->Name(), "zoomInCamera");
    EXPECT_EQ(group.GetTransform()->Position(), left);
    EXPECT_TRUE(group.IsMovementLock());

    // A full switch starts from the point the most-ahead camera looks at, and only then unlocks the anchor.
    rig->SwitchToBattleCenterCamera();
    Frames(20);
    EXPECT_FALSE(rig->IsSwitchingToBattleCenter());
    EXPECT_FALSE(group.IsMovementLock());
    EXPECT_EQ(rig->CurrentVirtualCamera()->GetSceneObject()->Name(), "battleCenterCamera");
    const Vector3 ahead = rig->GetMostAheadPosition()->GetTransform()->Position();
    EXPECT_NEAR(group.GetTransform()->Position().z, ahead.z, 0.3f);

    // Unlocked, the anchor travels along z only towards the middle of the fight and stops within its end buffer.
    const float ownX = group.GetTransform()->Position().x;
    const Ref<TimeController> clock = SharedContext::Get<TimeController>();
    for (int frame = 0; frame < 180; ++frame) {
        // Steps the rig directly instead of the whole battle, with the time controller's delta as
        // its step.
        rig->UpdateLogic(clock->UpdateLogic(static_cast<float>(FRAME)));
        Frame();
    }
    // Read after the loop, so the anchor is compared with where the middle of the fight is now and
    // not with where it was at the start.
    const Vector3 centre = group.GetBattleCenterPosition();
    EXPECT_FLOAT_EQ(group.GetTransform()->Position().x, ownX) << "x never follows the characters";
    EXPECT_LT(std::abs(group.GetTransform()->Position().z - centre.z),
              BattleCenterTargetGroup::CAMERA_SMOOTH_START_BUFFER);

    // The dead keep their place until their weight has run out.
    const Ref<BaseCharacterController> fallen = battle->EnemyCharacters().front();
    // Marking is enough to start the removal; the character itself is not killed here. The first
    // decay of 0.5 leaves some weight, and the next 0.6, making 1.1 in all, uses it up and drops
    // the member in that same call.
    group.MarkMemberToRemove(fallen.Get());
    group.DecayTargetsWeight(0.5f);
    EXPECT_TRUE(group.IsTargetExist(fallen->GetTransform()));
    group.DecayTargetsWeight(0.6f);
    EXPECT_FALSE(group.IsTargetExist(fallen->GetTransform()));
    EXPECT_EQ(group.TargetsToFollow().size(), placed - 1);

    // A restart empties the group and cuts back to the squad; the most-ahead switch locks the anchor again.
    rig->SwitchToMostAheadCamera();
    EXPECT_TRUE(group.IsMovementLock());
    rig->Restart();
    EXPECT_TRUE(group.TargetsToFollow().empty());
    const Vector3 still = group.GetTransform()->Position();
    // Unlocked on purpose: with the lock still on, the anchor would stay put for that reason and
    // the empty group would not be tested.
    group.SetMovementLockStatus(false);
    group.UpdateLogic(1);
    EXPECT_EQ(group.GetTransform()->Position(), still) << "with no members the anchor stays";

    // A step within the start buffer does not set it moving; a longer one does, until it is within the end buffer.
    group.MoveToPosition(still + Vector3(0, 0, 1));
    EXPECT_FALSE(group.IsMoving());
    EXPECT_EQ(group.GetTransform()->Position(), still);
    const Vector3 far = still + Vector3(0, 0, 6);
    group.MoveToPosition(far);
    EXPECT_TRUE(group.IsMoving());
    // The same target is passed in again after each frame, since the move advances through these
    // calls. The limit of 240 frames keeps a move that does not settle from hanging the test, and
    // the check after the loop then reports it.
    for (int frame = 0; frame < 240 && group.IsMoving(); ++frame) {
        Frame();
        group.MoveToPosition(far);
    }
    EXPECT_FALSE(group.IsMoving());
    EXPECT_LT(std::abs(group.GetTransform()->Position().z - far.z), BattleCenterTargetGroup::CAMERA_SMOOTH_END_BUFFER);
    LeaveBattle();
}

} // namespace pellinor
