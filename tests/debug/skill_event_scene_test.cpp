/*
 * Tests the skill-event panel and its manager without the full game, on characters rented from a
 * pool and handed over through SetupCharacters. A press on a skill button builds a list of target
 * buttons, clicks on those change the selection and its markers, and the use button aims the skill
 * at what is selected. The first fixture builds a bare panel and raises click events directly,
 * while the second shows the shipped panel with a camera and taps it on screen. Both register
 * their own AssetManager in SharedContext and remove it when they are destroyed.
 */
#include "combat/combat_test.h"
#include "engine/core/service.h"
#include "engine/render/screen.h"
#include "engine/scene/asset.h"
#include "support/engine/assets_dir.h"
#include "support/engine/screen_driver.h"

#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/combat/characters/character_pool.h"
#include "game/combat/characters/player_character_controller.h"
#include "game/combat/characters/stats/character_stats_controller.h"
#include "game/combat/presentation/cutscenes/character_skill_cutscene_manager.h"
#include "game/combat/presentation/widgets/ui_target_indicator.h"
#include "game/combat/skills/cross_skill_controller.h"
#include "game/combat/skills/flash_skill_controller.h"
#include "game/data/character/character_stat_info.h"
#include "game/debug/skill_event_test.h"
#include "game/services/assets/asset_manager.h"
#include <cstdlib>
#include <filesystem>

namespace pellinor {
namespace {

// One character serves as both squad member and enemy, so every target in these tests has the id
// "hero". The two skills share the action "hit" and differ in their limit: max_targets is 1 for
// flash and -1, meaning no limit, for cross. The selection tests depend on that difference.
constexpr std::string_view SQUAD_DATA = R"({
    "game_info": {"game_distance_unit_ratio": 0.01},
    "player_character_global_data": {"target_sighting_range": 300, "initial_energy_percent": 30},
    "player_character_stats_data": {"hero": {"id": "hero", "character_type": "playable", "base_hp": 500}},
    "player_character_assets_data": {"hero": {"id": "hero", "asset_name": "HeroBody"}},
    "player_character_flash_skill_data": {
        "hero-flash": {"id": "hero-flash", "character_id": "hero", "skill_quality": "basic", "cost": 100,
                       "max_targets": 1, "target_group_filter": "opposing", "action_ids": ["hit"]}},
    "player_character_cross_skill_data": {
        "hero-cross": {"id": "hero-cross", "character_id": "hero", "skill_quality": "basic", "max_targets": -1,
                       "target_group_filter": "opposing", "action_ids": ["hit"]}},
    "character_skill_action_data": {"hit": {"action_id": "hit", "action_class": "damage_direct", "action_value": 100}}})";

class SkillEventTest : public CombatTest {
protected:
    SkillEventTest() {
        // These messages are tolerated so that they do not fail a test. The squad data defines no
        // basic attack, and the body mounted below is reduced to the components the panel needs.
        AllowError("Fail to get basic attack");
        AllowError("Missing animator reference");
        AllowError("missing or invalid layer");
        AllowError("soundPlayingManager is null");
        Load(SQUAD_DATA);
        // The context is given the address of a fixture member, so the entry must be removed
        // before that member goes away.
        SharedContext::Add<AssetManager>(&assets);
        // The address has to equal the asset_name of the hero in the squad data, because that is
        // how a rented character finds its body.
        Mount(R"(<object address="HeroBody" id="root">
            <PlayerCharacterController targetIndicatorPoint="root" skillIndicatorPoint="root" aimingPoint="root"
                characterBarPoint="root" characterCollider="body" animationController="root"
                movementController="root" combatController="root"/>
            <CharacterAnimationController/><NavigationAgent/><CharacterMovementController navMeshAgent="root"/>
            <PlayerCombatController/><object id="body"><CapsuleCollider/></object></object>)");
        // The ids tie the parts together, and Press looks buttons up by the same ids. The target
        // button and the marker are inactive because they are templates to be copied. The
        // targetCharacterIndex of 7 lies beyond the squad of three on purpose, to exercise the
        // clamping.
        scene = Build(R"(<canvas><object id="panel"><UITestSkillEventController content="panel"
                targetSelectionPanel="selection" targetIndicatorTemplate="marker" targetIndicatorContainer="markers"
                flashSkillButton="flash" crossSkillButton="cross" useSkillButton="use"/>
              <button id="flash" size="100 40"/><button id="cross" size="100 40"/><button id="use" size="100 40"/>
              <panel id="selection" layout="column" size="200 auto"><UITestSkillEventTargetSelectionPanel
                  targetButtonTemplate="targetTemplate" targetButtonContainer="selection"/>
                <button id="targetTemplate" active="false" size="200 40">
                  <UITestSkillEventTargetButton button="targetTemplate" checkMark="check" targetName="name"
                                                backgroundImage="targetTemplate"/>
                  <image id="check" size="20"/><text id="name" anchor="fill"/></button></panel>
              <panel id="markers" anchor="fill"/>
              <image id="marker" active="false" size="40" anchor="center"><UITargetIndicator/></image></object>
            <CharacterSkillCutsceneManager/>
            <TestSkillEventManager skillPanel="panel" cutsceneManager="self" targetCharacterIndex="7"/></canvas>)");
        manager = scene->GetComponent<TestSkillEventManager>();
        panel = scene->GetComponentInChildren<UITestSkillEventController>(true);
    }
    // A destructor's body runs before the members are destroyed, so the context drops the
    // AssetManager while it still exists.
    ~SkillEventTest() override { SharedContext::Remove<AssetManager>(); }

    // Takes a character from the pool and makes it ready by hand: switched on, placed, and given
    // stats. Only the player faction receives the two skills, as the enemies in these tests are
    // just targets.
    Ref<PlayerCharacterController> Rent(GameplayFactionEnum faction, Vector3 position) {
        Ref<PlayerCharacterController> rented;
        const RoutineHandle renting =
            pool->StartRoutine(pool->Rent("hero", faction, Unguarded([&rented](Ref<BaseCharacterController> character) {
                                              rented = character.As<PlayerCharacterController>();
                                          })));
        // Renting is a routine whose callback writes to a local variable by reference. It must
        // have ended before the character is used and before this method returns.
        EXPECT_TRUE(RunUntil([&] { return !renting.IsRunning(); }));
        rented->GetSceneObject()->SetActive(true);
        rented->GetTransform()->SetPosition(position);
        CharacterStatInfo stats;
        stats.CharacterID = "hero";
        stats.Level = 10;
        stats.Health = 500;
        rented->InitStats(stats);
        // The skill level is 1 although the character's level is 10; the two are set separately.
        if (faction == GameplayFactionEnum::Player) {
            rented->InitFlashSkill(stats, 1);
            rented->InitCrossSkill(stats, 1);
        }
        return rented;
    }

    /// Three squad members and three enemies, with the panel set up.
    void SetUpSquad() {
        for (int index = 0; index < 3; ++index)
            players.push_back(Rent(GameplayFactionEnum::Player, {float(index), 0, 0}));
        for (int index = 0; index < 3; ++index)
            enemies.push_back(Rent(GameplayFactionEnum::Enemy, {float(index), 0, 5}));
        // The lists stay in the fixture, so tests can compare the manager's choices with them by
        // index.
        manager->SetupCharacters(players, enemies);
    }

    /// Presses one of the panel's own buttons.
    void Press(std::string_view id) const {
        // Raises the click event directly, with no pointer, layout or screen position involved. An
        // unknown id records a failure but lets the test go on.
        for (const Ref<Button>& button : scene->GetComponentsInChildren<Button>()) {
            if (button->GetSceneObject()->Id() == id)
                return button->EventClicked();
        }
        ADD_FAILURE() << "no button " << id;
    }
    // Fetches the button anew on each call, because choosing a skill rebuilds the list and a
    // reference kept from before would no longer belong to it.
    UITestSkillEventTargetButton& TargetButton(int index) const {
        return *panel->TargetSelectionPanel()->TargetButtons().at(index);
    }
    // Works because the template puts the Button and the target button component on the same
    // object.
    void ClickTarget(int index) const { TargetButton(index).GetComponent<Button>()->EventClicked(); }
    bool IsMarked(int index) const {
        // The marker is found through the button's target, not through its index, since markers
        // belong to characters.
        return panel->IndicatorOf(TargetButton(index).Target().Get())->GetSceneObject()->IsActiveSelf();
    }

    AssetManager assets;
    Ref<CharacterPool> pool = SceneObject::Create("Pool")->AddComponent<CharacterPool>();
    Ref<SceneObject> scene;
    Ref<TestSkillEventManager> manager;
    Ref<UITestSkillEventController> panel;
    std::vector<Ref<PlayerCharacterController>> players;
    CharacterList enemies;
};

TEST_F(SkillEventTest, TheFirstTargetsAreSetAndAnOutOfRangeIndexIsClampedToTheLastSquadMember) {
    SetUpSquad();
    // The scene asks for index 7 and the squad has 3 members, so the index becomes 3 - 1 = 2.
    EXPECT_EQ(manager->TargetCharacterIndex(), 2);
    for (const Ref<BaseCharacterController>& enemy : enemies)
        EXPECT_EQ(enemy->TargetCharacter(), players[2]);
    // The clamped index only decides whom the enemies aim at. The squad members all aim at the
    // first enemy.
    for (const Ref<PlayerCharacterController>& player : players)
        EXPECT_EQ(player->TargetCharacter(), enemies[0]);
    EXPECT_EQ(panel->TargetSelectionPanel()->TargetButtons().size(), 3u) << "the enemies are the first target list";
    // All three squad members share this id, and the first one is returned. An unknown id gives an
    // empty reference.
    EXPECT_EQ(manager->GetPlayableCharacter("hero"), players[0]);
    EXPECT_FALSE(manager->GetPlayableCharacter("nobody"));
}

TEST_F(SkillEventTest, ASkillWithOneTargetKeepsOnlyTheNewestSelectionAndItsMarker) {
    SetUpSquad();
    Press("flash");
    ASSERT_EQ(panel->TargetSelectionPanel()->TargetButtons().size(), 3u) << "the flash skill aims at the enemies";
    // This is max_targets of the flash skill in the squad data.
    EXPECT_EQ(manager->GetSkillTargetAmount(CharacterSkillTypeEnum::Flash), 1);
    ClickTarget(0);
    EXPECT_TRUE(IsMarked(0));
    // The limit of 1 is already reached, so this click replaces the first selection instead of
    // being refused.
    ClickTarget(1);
    EXPECT_FALSE(TargetButton(0).IsSelected()) << "the older selection gives way";
    EXPECT_FALSE(IsMarked(0));
    EXPECT_TRUE(IsMarked(1));
    EXPECT_EQ(panel->GetSelectedTargetList(), (CharacterList{TargetButton(1).Target()}));

    // Pressing the skill that is already chosen is not ignored: it clears the selection and hides
    // the markers as well.
    Press("flash");
    EXPECT_TRUE(panel->GetSelectedTargetList().empty()) << "choosing the type again rebuilds the list";
    EXPECT_FALSE(IsMarked(1));
}

TEST_F(SkillEventTest, ADefeatedTargetLosesItsMarkerAndLeavesTheSelection) {
    SetUpSquad();
    // The cross skill has no limit, so two targets can be selected. With the flash skill the
    // second click would already have dropped the first, and the effect of the defeat could not be
    // seen.
    Press("cross");
    ClickTarget(0);
    ClickTarget(1);
    ASSERT_TRUE(IsMarked(0));
    // Kept in a variable, so the later checks refer to the same character even if the selection
    // changes.
    const Ref<BaseCharacterController> defeated = TargetButton(0).Target();
    // The damage of 10000 is meant to defeat a character with 500 health in one hit, which the
    // next assertion confirms.
    defeated->StatsController()->TakeDamage(10000, ActionClassEnum::DamageDirect, ElementTypeEnum::NONE, Guid());
    ASSERT_TRUE(defeated->IsDead());
    // No frame runs between the hit and these checks, so the marker and the selection must be
    // updated within the TakeDamage call itself.
    EXPECT_FALSE(IsMarked(0)) << "no marker stays over a defeated enemy";
    EXPECT_FALSE(TargetButton(0).IsSelected());
    EXPECT_TRUE(IsMarked(1));
    EXPECT_EQ(panel->GetSelectedTargetList(), (CharacterList{TargetButton(1).Target()}));
}

TEST_F(SkillEventTest, ASkillWithoutALimitTakesEveryTargetAndTheUseButtonFiresItAtThem) {
    SetUpSquad();
    Press("cross");
    EXPECT_EQ(manager->GetSkillTargetAmount(CharacterSkillTypeEnum::Cross), -1);
    for (int index = 0; index < 3; ++index)
        ClickTarget(index);
    EXPECT_EQ(panel->GetSelectedTargetList().size(), 3u);
    // A second click on a selected target takes it out again. The other two keep their order, so
    // the list goes from 0, 1, 2 to 0, 2.
    ClickTarget(1);
    EXPECT_EQ(panel->GetSelectedTargetList(), (CharacterList{TargetButton(0).Target(), TargetButton(2).Target()}));

    // Outside a battle the skill's actions find no opponents of their own, which stops it once it has been aimed.
    ExpectError("Cutscene actions of skill Id hero-cross has no target");
    Press("use");
    // The first squad member is the one who fires. The targets remain on the controller even
    // though the skill stops with the expected error, which makes the aim checkable afterwards.
    EXPECT_EQ(players[0]->GetCrossSkillController()->Targets(),
              (CharacterList{TargetButton(0).Target(), TargetButton(2).Target()}))
        << "the cross skill is aimed at the selection, oldest first";
}

TEST_F(SkillEventTest, NoTargetIsTakenAtAMaximumOfNoneAndTheUseButtonRestsDuringACutscene) {
    SetUpSquad();
    // Zero and -1 are not alike: zero admits no target at all, while -1 admits every one.
    panel->TargetSelectionPanel()->SetMaxTargetAmount(0);
    ClickTarget(0);
    // The button's own flag and the panel's selection are separate states, so the button may look
    // selected while the list stays empty.
    EXPECT_TRUE(TargetButton(0).IsSelected()) << "the button still flips its look";
    EXPECT_TRUE(panel->GetSelectedTargetList().empty());
    EXPECT_FALSE(IsMarked(0));

    const Ref<CharacterSkillCutsceneManager> cutscenes = scene->GetComponent<CharacterSkillCutsceneManager>();
    // No cut-scene is played. Raising the manager's events by hand is enough to show that the
    // panel listens to them and switches its use button off and on.
    cutscenes->EventCutsceneStarted(Guid(), "hero-cross", CharacterSkillTypeEnum::Cross);
    EXPECT_FALSE(panel->UseSkillButton()->Interactable());
    cutscenes->EventCutsceneEnded(Guid(), "hero-cross", CharacterSkillTypeEnum::Cross);
    EXPECT_TRUE(panel->UseSkillButton()->Interactable());
}

TEST_F(SkillEventTest, FiringWithoutATargetOnlyLogsWhatIsMissing) {
    SetUpSquad();
    // Announced before the presses, since the messages are logged during them.
    ExpectError("Please select target before trigger cross skill");
    ExpectError("Please select target before trigger flash skill");
    Press("cross");
    Press("use");
    // An empty list shows that the skill was not aimed at all, beyond the message in the log.
    EXPECT_TRUE(players[0]->GetCrossSkillController()->Targets().empty());
    Press("flash");
    Press("use");
    EXPECT_TRUE(players[0]->GetFlashSkillController()->Targets().empty());
}

/// The panel as it ships, over a squad and its enemies.
class SkillEventScreen : public CombatTest, public ScreenDriver {
protected:
    SkillEventScreen() {
        AllowError("Fail to get basic attack");
        AllowError("Missing animator reference");
        AllowError("missing or invalid layer");
        // The mounted folders supply the panel template that the scene below uses by address.
        AssetLibrary::MountFolder((AssetsDir() / "packaged").string());
        AssetLibrary::MountFolder((AssetsDir() / "content").string());
        // A fixed size keeps the projected positions and the picture the same from one run to the
        // next.
        Service<Screen>().SetSize(1920, 1080);
        Load(SQUAD_DATA);
        SharedContext::Add<AssetManager>(&assets);
        // This body can be seen. The capsule is 1.8 high with its centre at 0.9, so it stands on
        // the ground and ends at 1.8, and the object "top" at 2.2 puts the target marker 0.4 above
        // it.
        Mount(R"(<object address="HeroBody" id="root">
            <PlayerCharacterController targetIndicatorPoint="top" skillIndicatorPoint="root" aimingPoint="root"
                characterBarPoint="root" characterCollider="body" animationController="root"
                movementController="root" combatController="root"/>
            <CharacterAnimationController/><NavigationAgent/><CharacterMovementController navMeshAgent="root"/>
            <PlayerCombatController/><object id="body"><CapsuleCollider/></object>
            <mesh shape="capsule" size="0.8 1.8 0.8" offset="0 0.9 0" color="#D8C9A8"/>
            <object id="top" position="0 2.2 0"/></object>)");
        // The marker test projects a world position through the main camera, so the scene needs
        // one that looks down on both rows of characters.
        Build(R"(<object position="0 7 -9" rotation="32 0 0"><Camera background="#1A2238"/></object>)");
        Build(R"(<mesh shape="plane" size="30 1 30" color="#3A4766"/>)");
        scene = Build(R"(<object><CharacterSkillCutsceneManager/>
            <TestSkillEventManager skillPanel="panel" cutsceneManager="self"/>
            <use id="panel" template="SkillEventTestPanel"/></object>)");
    }
    ~SkillEventScreen() override { SharedContext::Remove<AssetManager>(); }

    // Ties the screen driver to this fixture: one step runs one frame of the test and hands FRAME
    // back as the time it took.
    double StepFrame() override {
        Frame();
        return FRAME;
    }

    Ref<PlayerCharacterController> Rent(GameplayFactionEnum faction, Vector3 position) {
        Ref<PlayerCharacterController> rented;
        const RoutineHandle renting =
            pool->StartRoutine(pool->Rent("hero", faction, Unguarded([&rented](Ref<BaseCharacterController> character) {
                                              rented = character.As<PlayerCharacterController>();
                                          })));
        // The local filled by the callback may only be used once the routine has ended.
        EXPECT_TRUE(RunUntil([&] { return !renting.IsRunning(); }));
        rented->GetSceneObject()->SetActive(true);
        rented->GetTransform()->SetPosition(position);
        CharacterStatInfo stats;
        stats.CharacterID = "hero";
        stats.Level = 10;
        stats.Health = 500;
        rented->InitStats(stats);
        if (faction == GameplayFactionEnum::Player) {
            rented->InitFlashSkill(stats, 1);
            rented->InitCrossSkill(stats, 1);
        }
        return rented;
    }

    AssetManager assets;
    Ref<CharacterPool> pool = SceneObject::Create("Pool")->AddComponent<CharacterPool>();
    Ref<SceneObject> scene;
};

TEST_F(SkillEventScreen, ChoosingASkillListsItsTargetsAndMarksTheOnesTapped) {
    std::vector<Ref<PlayerCharacterController>> players;
    CharacterList enemies;
    // The squad stands at x = -2, 0 and 2 in front of the enemies, who are spread a little wider
    // at -2.5, 0 and 2.5, so each marker has its own place on the screen.
    for (int index = 0; index < 3; ++index)
        players.push_back(Rent(GameplayFactionEnum::Player, {float(index) * 2 - 2, 0, -1}));
    for (int index = 0; index < 3; ++index)
        enemies.push_back(Rent(GameplayFactionEnum::Enemy, {float(index) * 2.5f - 2.5f, 0, 5}));
    scene->GetComponent<TestSkillEventManager>()->SetupCharacters(players, enemies);
    // The panel is given two frames after each change before it is searched or measured.
    Frames(2);
    Tap("text=Cross Skill");
    Frames(2);
    EXPECT_EQ(FindAll("targets/text=hero").size(), 3u);
    // The three labels read the same, so the number in brackets picks the row, counted from zero.
    Tap("targets/text=hero[0]");
    Tap("targets/text=hero[2]");
    Frames(2);
    const Ref<UITestSkillEventController> panel = scene->GetComponentInChildren<UITestSkillEventController>();
    ASSERT_EQ(panel->GetSelectedTargetList().size(), 2u);
    // The third row must stand for the third enemy, so this also checks that the target list
    // follows the order passed to SetupCharacters.
    const Ref<UITargetIndicator> marker = panel->IndicatorOf(enemies[2].Get());
    ASSERT_TRUE(marker && marker->GetSceneObject()->IsActiveSelf());
    const Vector3 over = Camera::Main()->WorldToScreenPoint(enemies[2]->TargetIndicatorPoint()->Position());
    const Rect shown = RectTransform::Of(marker->GetSceneObject())->ScreenRect();
    // Only the horizontal centre is compared, with a tolerance of 2 on a screen 1920 wide; the
    // height of the marker is not checked.
    EXPECT_NEAR(shown.Center().x, over.x, 2) << "the marker stands over its target";
    if (const char* folder = std::getenv("PELLINOR_PICTURES"))
        Shot(std::filesystem::path(folder) / "skill_event_test_cross_targets.png");
}

} // namespace
} // namespace pellinor
