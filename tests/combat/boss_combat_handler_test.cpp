/*
 * Drives the boss camera handler through its life: preload, entering boss combat, restart,
 * unloading and disposal. The fixture enters a stage with the same boss in both waves and then
 * makes its own handler, which works on the cameras of the running battle. The tests read the
 * outcome from three places: the handler's state, its visualizer's table of loaded animators, and
 * the cameras, where either the boss camera has a controller or the main camera's brain is
 * enabled.
 */
#include "battle_run.h"
#include "engine/animation/animator.h"
#include "game/combat/characters/base_character_controller.h"
#include "game/combat/characters/character_animation_controller.h"
#include "game/combat/presentation/camera/boss_combat_handler.h"
#include "game/combat/presentation/camera/camera_gameplay_controller.h"
#include "game/combat/presentation/camera/gi_boss_camera_animator.h"
#include "game/combat/presentation/visualizers/boss_camera_visualizer.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/character_data.h"
#include "game/data/records/stage_data.h"

namespace pellinor {

/// A stage whose two waves hold the same boss, with the boss camera handler of the battle's machine made by hand.
class BossCombatHandlerTest : public BattleRun {
protected:
    static constexpr const char* BOSS = "regius_umbra";

    void EnterBossStage() {
        SignIn();
        for (const char* wave : TEST_COURTYARD_WAVES) {
            Wave(wave).EnemyIDs = {BOSS};
            Wave(wave).EnemySpawnIndices = {0};
            Wave(wave).EnemyLevel = {1};
            Wave(wave).EnemyCombatSkillsLevels = {1};
        }
        EnterBattle(GameModeEnum::Mission, "exped_01_n_01");
        // Made after the battle is entered, because the preload reads the stage data of that
        // battle and the checks look at its cameras.
        handler = MakeOwned<BossCombatHandler>();
        handler->Init();
    }
    void Preload() {
        handler->PreLoadBossCombatAnimator(GameModeEnum::Mission, *battle->GetStageManager()->GetStageData());
        // Loading takes frames, so the helper runs the battle for up to 5 seconds until the
        // handler reports that it is done.
        ASSERT_TRUE(RunUntil([this] { return handler->IsPreLoadDone(); }, 5));
    }
    Ref<BaseCharacterController> Boss() const {
        for (const Ref<BaseCharacterController>& enemy : battle->EnemyCharacters())
            if (enemy && enemy->GetGameDataID() == BOSS)
                return enemy;
        return nullptr;
    }
    Ref<Animator> BossCamera() const { return battle->GetCameraGameplayController()->GIBossCamera()->GetAnimator(); }
    // The handler goes before the battle whose cameras it uses. It is null if a test released it
    // or failed before making it.
    void TearDown() override {
        if (handler)
            handler->Dispose();
        BattleRun::TearDown();
    }

    Owned<BossCombatHandler> handler;
};

TEST_F(BossCombatHandlerTest, ABossMetTwiceIsListedTwiceAndItsCameraLoadedOnce) {
    EnterBossStage();
    Preload();
    // The id list has an entry for each meeting, two waves giving two, while the animator table is
    // keyed by boss and so holds one.
    EXPECT_EQ(*handler->PreloadBossIds(), (std::vector<std::string>{BOSS, BOSS}));
    ASSERT_EQ(handler->GetBossCameraVisualizer()->CameraAnimatorAssetLookup()->size(), 1u);
    EXPECT_TRUE(handler->GetBossCameraVisualizer()->IsBossAnimatorLoadDone(BOSS));
    handler->PreLoadBossCombatAnimator(GameModeEnum::Mission, *battle->GetStageManager()->GetStageData());
    // The count stays at 2 and does not grow to 4, although the same stage data is passed again.
    EXPECT_EQ(handler->PreloadBossIds()->size(), 2u) << "a restart's second preload adds nothing";

    handler->UnloadAllBossCombatAnimator();
    // Unloading removes the list itself, so the pointer is null and not an empty list.
    EXPECT_FALSE(handler->PreloadBossIds());
    EXPECT_TRUE(handler->GetBossCameraVisualizer()->CameraAnimatorAssetLookup()->empty());
    // With nothing left to load the handler counts as done, so a caller waiting on it is not held
    // up.
    EXPECT_TRUE(handler->IsPreLoadDone());
}

// A boss whose data names no camera, or a camera that is not in the content, must not hold the battle's loading.
TEST_F(BossCombatHandlerTest, ABossWithoutACameraLoadsAndFightsUnderTheRig) {
    EnterBossStage();
    AllowError("Invalid asset data");
    AllowError("NoSuchBossCamera");
    for (const std::string camera : {"", "NoSuchBossCamera"}) {
        SCOPED_TRACE(camera);
        // Each round starts with a new handler, so that an animator or a finished load from the
        // round before cannot hide the failure.
        handler->Dispose();
        // Changes the loaded record itself, so it has to happen before Preload reads the camera's
        // name.
        Game().GetGameDataManager()->TryGetEnemyCharacterAssetData(BOSS)->CameraAnimatorAssetName = camera;
        handler = MakeOwned<BossCombatHandler>();
        handler->Init();
        Preload();
        handler->EnterBossCombat(Boss().Get());
        // Boss combat begins even without a camera; what is skipped is the switch, so the main
        // camera's brain stays on and the boss camera gets no controller.
        EXPECT_TRUE(handler->IsInBossCombat());
        EXPECT_FALSE(handler->GetBossCameraVisualizer()->IsBossCameraEnabled());
        EXPECT_FALSE(BossCamera()->Controller());
        EXPECT_TRUE(battle->GetCameraGameplayController()->MainCamera()->GetComponent<CameraBrain>()->IsEnabled());
    }
}

TEST_F(BossCombatHandlerTest, TheBossCameraFollowsOneBossAndLetsGoAfterItsFall) {
    EnterBossStage();
    Preload();
    const Ref<BaseCharacterController> boss = Boss();
    ASSERT_TRUE(boss);
    handler->EnterBossCombat(boss.Get());
    ASSERT_TRUE(BossCamera()->Controller());
    EXPECT_EQ(BossCamera()->Controller()->Address(), "BossCamera");
    // The brain is switched off while the boss camera has a controller, and comes back when boss
    // combat ends.
    EXPECT_FALSE(battle->GetCameraGameplayController()->MainCamera()->GetComponent<CameraBrain>()->IsEnabled());

    // A second boss is refused; the first keeps the camera.
    const Ref<BaseCharacterController> other =
        battle->EnemyCharacters().size() > 1 ? battle->EnemyCharacters()[1] : nullptr;
    handler->EnterBossCombat(other ? other.Get() : boss.Get());
    EXPECT_EQ(CountLogged("More than one boss character active at the same time"), 1);
    EXPECT_EQ(handler->CurrentBossInCombat(), boss);

    // The camera answers the boss's moves with its own.
    boss->AnimationController()->TriggerGetHit();
    EXPECT_TRUE(RunUntil([&] { return BossCamera()->IsInState("GetHit"); }, 1));
    boss->AnimationController()->TriggerDeath();
    EXPECT_TRUE(RunUntil([&] { return BossCamera()->IsInState("Death"); }, 1));
    // Boss combat outlasts the start of the death animation, so its end is awaited with a limit of
    // 6 seconds and not checked at once.
    ASSERT_TRUE(RunUntil([&] { return !handler->IsInBossCombat(); }, 6)) << "the boss's fall plays out";
    EXPECT_FALSE(BossCamera()->Controller());
    EXPECT_TRUE(battle->GetCameraGameplayController()->MainCamera()->GetComponent<CameraBrain>()->IsEnabled());
}

TEST_F(BossCombatHandlerTest, ASeenBossStaysSeenThroughARestartAndTheTableGoesWithTheHandler) {
    EnterBossStage();
    Preload();
    EXPECT_FALSE(handler->HasSeen(BOSS));
    handler->MarkAsSeen(BOSS);
    // An empty id is not recorded, as the check after the restart shows.
    handler->MarkAsSeen("");
    handler->EnterBossCombat(Boss().Get());
    // Restart ends the boss combat and frees the camera but keeps the seen table, unlike Dispose.
    handler->Restart();
    EXPECT_FALSE(handler->IsInBossCombat());
    EXPECT_FALSE(BossCamera()->Controller()) << "a restart turns the boss camera off";
    EXPECT_TRUE(handler->HasSeen(BOSS));
    EXPECT_FALSE(handler->HasSeen(""));

    handler->Dispose();
    // After disposal both calls log an error and do nothing more: HasSeen answers false even for a
    // boss marked before.
    ExpectError("HasSeen Missing initialization or already disposed");
    ExpectError("MarkAsSeen Missing initialization or already disposed");
    EXPECT_FALSE(handler->HasSeen(BOSS));
    handler->MarkAsSeen(BOSS);
    // Released here so that TearDown does not dispose of it a second time.
    handler = nullptr;
}

} // namespace pellinor
