#include "combat/battle_character_test.h"
#include "engine/animation/animator.h"
#include "engine/camera/camera_target_group.h"
#include "engine/camera/virtual_camera.h"
#include "engine/ui/immediate_gui.h"
#include "game/combat/characters/character_animation_controller.h"
#include "game/debug/benchmark_combat_controller.h"
#include "game/debug/visual_benchmark.h"

namespace pellinor {
namespace {

class BenchmarkCombatTest : public BattleCharacterTest {
protected:
    BenchmarkCombatTest() {
        // The interface's buttons play no sound here.
        AllowError("soundPlayingManager is null");
        // "Fighter" has an attack that lasts half a second and falls back to idle. "Trial" can
        // only idle, which is enough to tell it apart when it is swapped in.
        Mount(R"(<AnimatorController address="Fighter" bools="Moving" floats="NormalAttackSpeedMultiplier=1">
                <state name="Idle" length="1" loop="true"/><state name="NormalAttack" length="0.5" next="Idle"/>
            </AnimatorController>
            <AnimatorController address="Trial"><state name="Idle" length="1" loop="true"/></AnimatorController>)");
        Mount(fmt::format(R"(<object address="Knight">{}</object><object address="Golem">{}</object>)",
                          CharacterTemplate("knight", {0, 0, 0}, true, "Fighter", "PlayerCharacterController"),
                          CharacterTemplate("golem", {0, 0, 0}, true, "Fighter")));
        // Both allies share the "Knight" template and differ in name, so a spawned object has to
        // take its name from this list. The walking speed of 3 and the reach of 1.5 are given for
        // the knight alone, and a distance ratio of 1 leaves them unscaled.
        Mount(R"(<MockupCharacterVisualData address="Allies">
                <CharacterVisualDataList CharacterName="Knight" CharacterID="knight" IndexID="0" Character="Knight"/>
                <CharacterVisualDataList CharacterName="Squire" CharacterID="squire" IndexID="1" Character="Knight"/>
            </MockupCharacterVisualData>
            <MockupCharacterVisualData address="Enemies">
                <CharacterVisualDataList CharacterName="Golem" CharacterID="golem" IndexID="0" Character="Golem"/>
            </MockupCharacterVisualData>
            <MockupPlayableCharacterData address="Walkers">
                <rawData id="knight" base_move_spd="3" base_atk_range="1.5"/>
            </MockupPlayableCharacterData>
            <MockupGameConfig address="BenchmarkConfig"><rawData game_distance_unit_ratio="1"/></MockupGameConfig>
            <text address="GuiLabel" size="200 30"/>
            <button address="GuiButton" size="200 40"><text anchor="fill"/></button>
            <panel address="GuiColumn" layout="column" size="220 auto"/>
            <panel address="GuiBox" layout="column" size="220 auto"><text size="200 30"/></panel>
            <scroll address="GuiScroll" layout="column" size="220 100"/>)");
        // The order of the position objects matters. The tests find them as children 0 to 3 of the
        // scene, and `characterPosList` names them in the same order, so a position's index is
        // also its child index. The names matter too, as they decide whether an ally or an enemy
        // may stand there.
        scene = Build(R"(<object>
            <object id="CharacterPosition1" position="-2 0 0"/><object id="CharacterPosition2" position="2 0 0"/>
            <object id="EnemyPosition1" position="0 0 8"/><object id="EnemyScoutPosition1" position="4 0 8"/>
            <object id="all"><CameraTargetGroup/></object><object id="ahead"><CameraTargetGroup/></object>
            <object id="overview"><VirtualCamera/></object><object id="front"><VirtualCamera/></object>
            <object id="rear"><VirtualCamera/></object>
            <BenchmarkCameraController overviewCamera="overview" frontBattleCamera="front" rearBattleCamera="rear"
                                       targetGroup="all" mostAheadTargetGroup="ahead"/>
            <canvas id="gui"><ImmediateGui labelTemplate="GuiLabel" buttonTemplate="GuiButton" columnTemplate="GuiColumn"
                boxTemplate="GuiBox" scrollTemplate="GuiScroll"/></canvas>
            <BenchmarkCombatController mockupAllyVisualData="Allies" mockupEnemyVisualData="Enemies"
                mockupPlayableCharacterData="Walkers" mockupGameConfig="BenchmarkConfig" benchmarkCameraController="self"
                characterPosList="CharacterPosition1 CharacterPosition2 EnemyPosition1 EnemyScoutPosition1"
                gui="gui"
                testedAnimatorController="Trial"/></object>)");
        benchmark = scene->GetComponent<BenchmarkCombatController>();
        cameras = scene->GetComponent<BenchmarkCameraController>();
        gui = scene->GetComponentInChildren<ImmediateGui>();
        // One frame runs before each test body, so the built scene has had its first update.
        EngineTest::Frame();
    }

    Ref<SceneObject> scene;
    Ref<BenchmarkCombatController> benchmark;
    Ref<BenchmarkCameraController> cameras;
    Ref<ImmediateGui> gui;
};

TEST_F(BenchmarkCombatTest, CharactersSpawnOnTheirPositionsAndTheSelectionMovesOnWhenTheSelectedOneIsDeleted) {
    // Fills the two "CharacterPosition" places with keys 0 and 1. The enemies then take key 2
    // alone, as "EnemyScoutPosition1" stays empty.
    benchmark->SpawnAllyAllPosition();
    benchmark->SpawnEnemyAllPosition();
    ASSERT_EQ(benchmark->Characters().size(), 3u) << "a position named other than \"Enemy\" before its \"Position\" "
                                                     "takes no enemy";
    EXPECT_EQ(benchmark->Characters().at(0).CharacterController->GetSceneObject()->Name(), "Knight")
        << "with fewer than four allies every position takes the first";
    EXPECT_EQ(benchmark->Characters().at(1).CharacterController->GetSceneObject()->Name(), "Knight");
    EXPECT_EQ(benchmark->Characters().at(2).CharacterController->GetSceneObject()->Name(), "Golem");
    EXPECT_EQ(cameras->TargetGroup()->Members().size(), 3u);
    EXPECT_EQ(benchmark->CurrentSelectedIndex(), 2) << "the last spawned is selected";

    benchmark->SetSelectedAlly(1);
    benchmark->SetCurrentPosIndex(0);
    // The first argument picks the ally from the visual data and the second the position, so this
    // puts the squire where a knight stands.
    benchmark->SpawnAlly(1, 0);
    EngineTest::Frame();
    ASSERT_EQ(benchmark->Characters().size(), 3u) << "a character spawned on another replaces it";
    EXPECT_EQ(benchmark->Characters().at(0).CharacterController->GetSceneObject()->Name(), "Squire");
    // Still three: the replaced knight has left the camera group and the squire has joined it.
    EXPECT_EQ(cameras->TargetGroup()->Members().size(), 3u);

    // Walks the records in their stored order, which is the order they were added and not that of
    // their keys: 0, 1, 2 has become 1, 2, 0.
    std::vector<int> keys;
    for (const auto& [key, record] : benchmark->Characters())
        keys.push_back(key);
    ASSERT_EQ(keys, (std::vector<int>{1, 2, 0})) << "a replaced record goes to the end";
    benchmark->ChangeCharacter(1);
    EXPECT_EQ(benchmark->CurrentSelectedIndex(), 1) << "from the first record to the second";
    benchmark->ChangeCharacter(-1);
    benchmark->ChangeCharacter(-1);
    EXPECT_EQ(benchmark->CurrentSelectedIndex(), 2) << "back past the first wraps round to the last";

    // Deletes the selected character, so the selection has to move to one that is left.
    benchmark->DeleteCharacter(2);
    EngineTest::Frame();
    EXPECT_EQ(benchmark->Characters().size(), 2u);
    EXPECT_EQ(benchmark->CurrentSelectedIndex(), 1) << "the first remaining record, in their stored order, is selected";
    // Spawned characters are children of their position object, so a count of zero shows that the
    // golem itself is gone and not just its record. The frame before it lets the deletion take
    // effect.
    EXPECT_EQ(scene->GetTransform()->GetChild(2)->ChildCount(), 0);

    benchmark->DeleteAllCharacter();
    EngineTest::Frame();
    EXPECT_TRUE(benchmark->Characters().empty());
    EXPECT_EQ(scene->GetTransform()->GetChild(0)->ChildCount() + scene->GetTransform()->GetChild(1)->ChildCount(), 0);
}

TEST_F(BenchmarkCombatTest, TheInterfaceSpawnsAttacksInAutoModeAndTriesAnotherAnimatorController) {
    // The interface is drawn anew each frame, so two frames follow a click before its outcome is
    // read from the texts.
    EXPECT_TRUE(gui->ClickButton("Create Ally Character"));
    EngineTest::Frame();
    EngineTest::Frame();
    ASSERT_EQ(benchmark->Characters().size(), 1u);
    const Ref<BaseCharacterController> knight = benchmark->CurrentSelectedCharacter();
    const std::vector<std::string> texts = gui->ShownTexts();
    EXPECT_NE(std::ranges::find(texts, "Selected Character : CharacterPosition1 Knight"), texts.end());
    EXPECT_NE(std::ranges::find(texts, "Current Pos : CharacterPosition1"), texts.end());

    std::vector<int> attacks;
    Object listening;
    // Collects the state passed with each attack that starts; it is compared below with the hash
    // of the state's name.
    knight->AnimationController()->EventBasicAttackAnimStarted.Add(
        &listening, [&](int state, float, float) { attacks.push_back(state); });
    EXPECT_TRUE(gui->ClickButton("Start Auto Mode"));
    // 75 frames of 0.05 make 3.75 seconds, enough for two rounds two seconds apart and too short
    // for a third.
    for (int frame = 0; frame < 75; ++frame)
        EngineTest::Frame(0.05);
    EXPECT_EQ(attacks, (std::vector<int>{HashName("NormalAttack"), HashName("NormalAttack")}))
        << "a round every two seconds";
    EXPECT_TRUE(gui->ClickButton("Stop Auto Mode"));

    const Ref<Animator> animator = knight->AnimationController()->GetAnimator();
    // Kept so that the controller can be compared both after the swap and after the reset. Auto
    // mode is already off by now, and "Trial" has no attack to play.
    const Shared<AnimatorController> own = animator->Controller();
    EXPECT_TRUE(gui->ClickButton("Import"));
    EngineTest::Frame();
    EngineTest::Frame();
    EXPECT_TRUE(benchmark->IsTestingAnimation());
    EXPECT_NE(animator->Controller(), own);
    EXPECT_TRUE(gui->ClickButton("Reset"));
    EngineTest::Frame();
    EngineTest::Frame();
    EXPECT_EQ(animator->Controller(), own);

    EXPECT_TRUE(gui->ClickButton("HideDebugUI"));
    EngineTest::Frame();
    EngineTest::Frame();
    // Hiding leaves a single text, that of the button which brings the interface back.
    EXPECT_EQ(gui->ShownTexts(), std::vector<std::string>{"ShowDebugUI"});
}

TEST_F(BenchmarkCombatTest, RunningMovesEveryoneOnAndTheCamerasFollowTheSelectedOneInFront) {
    // The golem is spawned last, so it is the selected one, and the knight is the first record
    // although both were placed by position index.
    benchmark->SpawnAlly(0, 0);
    benchmark->SpawnEnemy(0, 2);
    const Ref<BaseCharacterController> golem = benchmark->CurrentSelectedCharacter();
    // Running is a toggle: this call starts everyone and the second one further down stops them.
    benchmark->Run();
    for (const auto& [key, record] : benchmark->Characters()) {
        EXPECT_TRUE(benchmark->AnimationValues(record.CharacterController.Get())->isMoving);
        EXPECT_TRUE(record.MovementController()->IsMovingToNextZone());
    }
    // While running, just the selected character is in the group for the one in front, and the
    // common group has emptied.
    ASSERT_EQ(cameras->MostAheadTargetGroup()->Members().size(), 1u);
    EXPECT_EQ(cameras->TargetGroup()->Members().size(), 0u) << "running characters leave the group one by one";
    // With two records, one step on from the golem leads to the knight.
    benchmark->ChangeCharacter(1);
    EXPECT_EQ(cameras->MostAheadTargetGroup()->Members()[0].target,
              benchmark->CurrentSelectedCharacter()->GetTransform())
        << "the cameras follow the newly selected runner";

    benchmark->Run();
    EXPECT_FALSE(benchmark->AnimationValues(golem.Get())->isMoving);
    // Places are handed out by the order of the records and not by where each character was
    // spawned. The golem came from position 2 at (0, 0, 8) but is the second record, so it lands
    // on (2, 0, 0).
    benchmark->ResetPosition();
    EXPECT_EQ(golem->GetTransform()->Position(), scene->GetTransform()->GetChild(1)->Position())
        << "the second record goes to the second position";
    EXPECT_TRUE(cameras->MostAheadTargetGroup()->Members().empty());
}

TEST_F(BenchmarkCombatTest, AnAttackOnATargetWaitsUntilTheAttackerHasWalkedIntoRange) {
    // The golem comes first so that the knight, spawned after it, is the selected one. `SetTarget`
    // and `NormalAttack` below then act on the knight.
    benchmark->SpawnEnemy(0, 2);
    const Ref<BaseCharacterController> golem = benchmark->CurrentSelectedCharacter();
    benchmark->SpawnAlly(0, 0);
    const Ref<BaseCharacterController> knight = benchmark->CurrentSelectedCharacter();
    benchmark->SetTarget(golem.Get());
    EXPECT_TRUE(benchmark->AnimationValues(knight.Get())->hasTarget);
    std::vector<int> attacks;
    Object listening;
    knight->AnimationController()->EventBasicAttackAnimStarted.Add(
        &listening, [&](int state, float, float) { attacks.push_back(state); });
    // The attack is accepted at once but not played: `isAttacking` is already true while the
    // knight is still walking and no animation has started.
    benchmark->NormalAttack();
    EngineTest::Frame(0.05);
    EXPECT_TRUE(attacks.empty()) << "eight metres away, beyond its reach of one and a half";
    EXPECT_TRUE(benchmark->AnimationValues(knight.Get())->isAttacking);
    // From (-2, 0, 0) to (0, 0, 8) is about 8.25, so some 6.75 must be walked to come within 1.5.
    // At a speed of 3 that takes about 2.25 seconds, or 45 frames; the limit of 100 keeps the loop
    // from running on if the attack never starts.
    for (int frame = 0; frame < 100 && attacks.empty(); ++frame)
        EngineTest::Frame(0.05);
    ASSERT_EQ(attacks.size(), 1u);
    // The bound leaves a margin of one over the reach of 1.5, so the test does not depend on the
    // exact spot where the knight stops.
    EXPECT_LT(Distance(knight->GetTransform()->Position(), golem->GetTransform()->Position()), 2.5f);
    // The flag drops once the attack has started, so here it covers the approach and not the
    // animation.
    EXPECT_FALSE(benchmark->AnimationValues(knight.Get())->isAttacking);

    // A null target is allowed and takes the current one away.
    benchmark->SetTarget(nullptr);
    EXPECT_FALSE(benchmark->AnimationValues(knight.Get())->hasTarget);
}

} // namespace
} // namespace pellinor
