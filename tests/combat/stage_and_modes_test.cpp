/*
 * Checks the frame around a fight: how a stage result is judged, how mode handlers are kept, how
 * time limits are put into text, which end conditions and modifiers are accepted, and where
 * substages and formations place things. The early tests feed small inline JSON or markup to a
 * single class, so each expected number can be worked out from the text beside it. The
 * BattleContent tests mount the real asset folders first and then load templates and the Gameplay
 * scene from them. Several tests walk one object through a fixed series of calls, where a later
 * check rests on the state left by the earlier ones.
 */
#include "combat_test.h"

#include "engine/core/service.h"
#include "engine/input/input.h"
#include "engine/input/input_action.h"
#include "engine/scene/scenes.h"
#include "game/combat/battle/gameplay_controller.h"
#include "game/combat/battle/gameplay_modifier_manager.h"
#include "game/combat/battle/modes/base_game_mode_handler.h"
#include "game/combat/battle/modes/game_mode_manager.h"
#include "game/combat/battle/objective_localization_helper.h"
#include "game/combat/battle/stage/formations_holder.h"
#include "game/combat/battle/stage/stage_end_condition_handler.h"
#include "game/combat/battle/stage/substage_container.h"
#include "game/combat/characters/base_character_controller.h"
#include "game/combat/presentation/input/combat_input_handler.h"
#include "game/operation/mission_mode_handler.h"
#include "support/engine/assets_dir.h"

namespace pellinor {

// Each row settles which rule comes first. With nobody alive and a forfeit the answer is Forfeit,
// not LOSE, so the forfeit is judged before the survivors. With two alive and the time out the
// answer is LOSE, so survivors alone do not win. Only the last row, one alive and neither flag
// set, gives WIN.
TEST(StageResult, ForfeitThenNobodyAliveThenTimeOut) {
    const struct {
        int alive;
        bool isTimeOut, isForfeit;
        StageResultEnum result;
    } cases[] = {{0, false, true, StageResultEnum::Forfeit},
                 {0, false, false, StageResultEnum::LOSE},
                 {2, true, false, StageResultEnum::LOSE},
                 {0, true, false, StageResultEnum::LOSE},
                 {1, false, false, StageResultEnum::WIN}};
    const Owned<MissionModeHandler> handler = MakeOwned<MissionModeHandler>();
    for (const auto& c : cases) {
        StageResultData data;
        data.PlayableCharacterAliveAmount = c.alive;
        data.IsTimeOut = c.isTimeOut;
        data.IsForfeit = c.isForfeit;
        EXPECT_EQ(handler->GetStageResult(data), c.result) << c.alive << c.isTimeOut << c.isForfeit;
    }
}

using GameModes = CombatTest;

// Follows one manager through its mode changes. Selecting the mode already in force does nothing,
// selecting another raises the pre-dispose event for the handler being left, and coming back to a
// mode returns the same handler object as before.
TEST_F(GameModes, OneHandlerServesItsModeAgainAndANoneStaysCached) {
    const Owned<GameModeManager> modes = MakeOwned<GameModeManager>();
    modes->Init();
    int disposed = 0;
    // Counts the handlers that are left, whichever they are. The count stays 0 when Mission is
    // selected twice.
    modes->EventGameModeHandlerPreDispose.Add(&listener, [&](BaseGameModeHandler*) { ++disposed; });
    modes->SelectMode(GameModeEnum::None);
    EXPECT_FALSE(modes->GameModeHandler()) << "None is already the mode after Init";

    modes->SelectMode(GameModeEnum::Mission);
    const Ref<BaseGameModeHandler> mission = modes->GameModeHandler();
    ASSERT_TRUE(mission);
    modes->SelectMode(GameModeEnum::Mission);
    EXPECT_EQ(disposed, 0);
    // Two changes give two events: Mission is left for Story, then Story is left for Mission. The
    // handler got back is the first Mission object and does not read as disposed, although the
    // event was raised for it in between.
    modes->SelectMode(GameModeEnum::Story);
    modes->SelectMode(GameModeEnum::Mission);
    EXPECT_EQ(modes->GameModeHandler(), mission);
    EXPECT_FALSE(mission->IsDisposed());
    EXPECT_EQ(disposed, 2);

    // The error belongs to the first real change to None. The earlier selection of None asked for
    // no handler, because None was already the mode. The second change to None, after Story, finds
    // the remembered empty answer and logs nothing, so the count stays at 1.
    ExpectError("GetGameModeHandler : Unable to get game mode handler None.");
    modes->SelectMode(GameModeEnum::None);
    EXPECT_FALSE(modes->GameModeHandler());
    EXPECT_TRUE(mission->IsDisposed());
    modes->SelectMode(GameModeEnum::Story);
    modes->SelectMode(GameModeEnum::None);
    EXPECT_EQ(CountLogged("Unable to get game mode handler"), 1) << "the cache remembers that None has none";
    modes->Dispose();
}

// Each limit in seconds becomes two strings, minutes and then seconds, in the order of the input.
// 120 gives 120 / 60 = 2 and a remainder of 0 padded to "00"; 45 gives "0" and "45". Minutes are
// not padded and do not roll over into hours, so 3600 reads as "60" and "00".
TEST(ObjectiveTexts, ATimeLimitReadsInWholeMinutesAndTwoDigitsOfSeconds) {
    using ObjectiveLocalizationHelper::GetParamBasedOnObjectiveType;
    EXPECT_EQ(GetParamBasedOnObjectiveType(GameConditionEnum::ClearTimeAtMost, {"120", "45"}),
              (std::vector<std::string>{"2", "00", "0", "45"}));
    EXPECT_EQ(GetParamBasedOnObjectiveType(GameConditionEnum::ClearTimeAtMost, {"90"}),
              (std::vector<std::string>{"1", "30"}));
    // An hour keeps its minutes.
    EXPECT_EQ(GetParamBasedOnObjectiveType(GameConditionEnum::ClearTimeAtMost, {"3600"}),
              (std::vector<std::string>{"60", "00"}));
    // A condition that is not a time limit gets no parameters from here, even when its value is a
    // number. A time limit without values gives an empty list too.
    EXPECT_TRUE(GetParamBasedOnObjectiveType(GameConditionEnum::KillAllEnemies, {"5"}).empty());
    EXPECT_TRUE(GetParamBasedOnObjectiveType(GameConditionEnum::ClearTimeAtMost, {}).empty());
}

using ObjectiveTextFaults = CombatTest;

// One unreadable entry empties the whole result: "60" comes first and is a good number, yet its
// "1" and "00" are not returned.
TEST_F(ObjectiveTextFaults, ALimitThatIsNoNumberLogsAndGivesNone) {
    ExpectError("time limit 'soon' is not a number");
    EXPECT_TRUE(
        ObjectiveLocalizationHelper::GetParamBasedOnObjectiveType(GameConditionEnum::ClearTimeAtMost, {"60", "soon"})
            .empty());
}

namespace {

// The three end conditions each break at a different step: one has three parameters where two are
// wanted, one has two but the second is no number, and one has the condition name "none". The two
// modifiers are well formed and carry different increments, 2 and 3, so a sum shows which of them
// were counted.
constexpr std::string_view END_CONDITIONS = R"({
    "stage_end_condition": {
        "three-params": {"id": "three-params", "condition_name": "enemy_hp_equal_or_less_than",
                         "parameters": ["boss", "30", "x"]},
        "no-percent": {"id": "no-percent", "condition_name": "enemy_hp_equal_or_less_than",
                       "parameters": ["boss", "most"]},
        "nameless": {"id": "nameless", "condition_name": "none", "parameters": []}},
    "gameplay_mode_modifier": {
        "plus-two": {"id": "plus-two", "enemy_level_incremental": 2, "action_ids": []},
        "plus-three": {"id": "plus-three", "enemy_level_incremental": 3, "action_ids": [], "activation_time": 30}}})";

// Loads the table in the constructor, so the data is there before a test body creates its handler
// or manager.
class StageConditions : public CombatTest {
protected:
    StageConditions() { Load(END_CONDITIONS); }
};

} // namespace

// Six ids produce seven messages, since "nameless" logs once when its tracker cannot be created
// and again when the start is given up. The second "three-params" is refused as already tracking,
// so an id stays taken even though its parameters were turned down. That repeat must therefore
// come after the first one in the list.
TEST_F(StageConditions, AConditionThatCannotBeTrackedIsLoggedAndLeftOut) {
    const Owned<StageEndConditionHandler> handler = MakeOwned<StageEndConditionHandler>();
    handler->Init();
    ExpectError("Parameters must be null and length equal to 2. Fail to StartTracking.");
    ExpectError("Fail to parse hpEqualOrLessThan. Fail to StartTracking.");
    ExpectError("ConditionName is null or empty. Fail to create tracker. id: nameless");
    ExpectError("Fail to create tracker. Fail to StartTracking: nameless");
    ExpectError("Fail to get stage end condition data with stageEndConditionId: unknown");
    ExpectError("Tracker is already tracking. Fail to StartTracking: three-params");
    ExpectError("StageEndConditionId is null or empty. Fail to StartTracking.");
    for (const char* id : {"three-params", "no-percent", "nameless", "unknown", "three-params", ""})
        handler->StartTracking(id);
    handler->StopAllTracking();
    handler->Dispose();
}

// The sum is 2 + 3 = 5. The second "plus-two" is refused, or it would be 7, and the unknown
// "nowhere" adds nothing and does not undo the others. Restart leaves the sum alone; Dispose
// brings it back to 0 and clears the manager's id.
TEST_F(StageConditions, ModifiersRaiseTheEnemyLevelOnce) {
    const Owned<GameplayModifierManager> modifiers = MakeOwned<GameplayModifierManager>();
    modifiers->Init();
    EXPECT_EQ(modifiers->TotalEnemyLevelIncremental(), 0) << "no stage is selected";
    ExpectError("RegisterGameplayModifiers: Fail to register gameplay modifier with Id plus-two");
    ExpectError("RegisterGameplayModifiers: Fail to find gameplay modifier data with Id nowhere");
    modifiers->RegisterGameplayModifiers({"plus-two", "plus-three", "plus-two", "nowhere"});
    EXPECT_EQ(modifiers->TotalEnemyLevelIncremental(), 5);
    modifiers->Restart();
    EXPECT_EQ(modifiers->TotalEnemyLevelIncremental(), 5) << "a restart keeps the modifiers";
    modifiers->Dispose();
    EXPECT_EQ(modifiers->TotalEnemyLevelIncremental(), 0);
    EXPECT_EQ(modifiers->GetUId(), Guid::Empty());
}

using StageLayout = CombatTest;

// A formation is looked up by its number of places, which is the number of children under a
// parent. Two parents here have four, and the one named later in parentTransforms replaces the
// earlier. A size that no parent has gives null, while an index past the end of a known size, 4 of
// 4, is also logged.
TEST_F(StageLayout, FormationsTakeTheLaterLayoutOfASizeAndRefuseAPlaceOutside) {
    // Only the first child of "second" is moved, to x = 1. That makes place 0 of the four-place
    // layout tell the two parents apart.
    const Ref<SceneObject> holder = Build(R"(<object name="formations">
        <FormationsHolder parentTransforms="first second five"/>
        <object id="first"><object/><object/><object/><object/></object>
        <object id="second"><object position="1 0 0"/><object/><object/><object/></object>
        <object id="five"><object/><object/><object/><object/><object/></object></object>)");
    const Ref<FormationsHolder> formations = holder->GetComponent<FormationsHolder>();
    ASSERT_TRUE(formations);
    EXPECT_TRUE(formations->IsPostionsCountSupported(4));
    EXPECT_FALSE(formations->IsPostionsCountSupported(3));
    const Ref<Transform> place = formations->TryGetFormationTransform(0, 4);
    ASSERT_TRUE(place);
    EXPECT_FLOAT_EQ(place->Position().x, 1) << "the second parent of four wins";
    EXPECT_FALSE(formations->TryGetFormationTransform(0, 3));
    ExpectError("Index '4' out of bound when try to get Transform from formations");
    EXPECT_FALSE(formations->TryGetFormationTransform(4, 4));
}

// The piece stands at z = 100 and the ground's centre 15 further on with a length of 30, so the
// walkable part runs from 100 to 130. Three divisions are 10 long each, with a half size of 5, and
// division 1 has its middle at 100 + 10 + 5 = 115. Divisions count from 0, so 3 is already out of
// range: it is logged and gives no position.
TEST_F(StageLayout, DivisionsCutTheWalkableGroundFromItsNearEdge) {
    const Ref<SceneObject> root = Build(R"(<object name="piece" position="0 0 100">
        <SubstageContainer walkableCollider="ground" enemySpawnPoints="spawns"/>
        <object id="ground" position="0 0 15" scale="10 1 30"><BoxCollider/></object>
        <object id="spawns"><EnemySpawnPointTemplate transformsHolder="points" playerFormationTransform="places"/>
            <object id="points"><TransformsHolder positions="a"/><object id="a" position="2 0 0"/></object>
            <object id="places"><FormationsHolder parentTransforms=""/></object></object></object>)");
    const Ref<SubstageContainer> substage = root->GetComponent<SubstageContainer>();
    ASSERT_TRUE(substage);
    Frame();
    substage->Initialize(3);
    EXPECT_FLOAT_EQ(substage->GetWalkableLength(), 30);
    EXPECT_FLOAT_EQ(substage->HalfDivisionSize(), 5);
    const std::optional<Vector3> middle = substage->TryGetPositionByDivision(1);
    ASSERT_TRUE(middle);
    EXPECT_FLOAT_EQ(middle->z, 115);
    EXPECT_FLOAT_EQ(substage->GetEndZPosition(), 130);
    ExpectError("Division:3 is out of range of division amount:3 in this substage");
    EXPECT_FALSE(substage->TryGetPositionByDivision(3));
    // Division 2 has its middle at 100 + 20 + 5 = 125. The template moves there as a whole and
    // carries its points along, which is why spawn point 0, offset only in x, reads 125 in z as
    // well.
    substage->MoveSpawnTemplateToTargetDivision(2);
    EXPECT_FLOAT_EQ(substage->EnemySpawnPoints()->GetTransform()->Position().z, 125);
    ASSERT_TRUE(substage->TryGetSpawnPointByIndex(0));
    EXPECT_FLOAT_EQ(substage->TryGetSpawnPointByIndex(0)->z, 125);
    ExpectError("Index '1' out of bound when try to get Transform from points");
    EXPECT_FALSE(substage->TryGetSpawnPointByIndex(1));
}

} // namespace pellinor

namespace pellinor {

namespace {

// Mounts the packaged and content folders before the test body runs, because the addresses used in
// these tests are resolved through AssetLibrary.
class BattleContent : public CombatTest {
protected:
    BattleContent() {
        AssetLibrary::MountFolder((AssetsDir() / "packaged").string());
        AssetLibrary::MountFolder((AssetsDir() / "content").string());
    }
};

} // namespace

TEST_F(BattleContent, EverySubstageIsLaidFromItsNearEdgeWithSixSpawnPointsAndFourPlaces) {
    for (const char* address : {"Substage_courtyard", "Substage_courtyard_gate", "Substage_forest", "Substage_ruins"}) {
        const Shared<Template> piece = AssetLibrary::Load<Template>(address);
        ASSERT_TRUE(piece) << address;
        const Ref<SubstageContainer> substage = Instantiate(piece->Root()->GetComponent<SubstageContainer>().Get());
        ASSERT_TRUE(substage) << address;
        // The piece is moved before Initialize, so the expected values carry the offset. From 24
        // with a length of 24 the ground ends at 48; four divisions are 6 long each, and the first
        // has its middle at 24 + 3 = 27.
        substage->GetTransform()->SetPosition({0, 0, 24});
        Frame();
        substage->Initialize(4);
        EXPECT_FLOAT_EQ(substage->GetWalkableLength(), 24) << address;
        EXPECT_FLOAT_EQ(substage->GetEndZPosition(), 48) << address;
        EXPECT_FLOAT_EQ(substage->TryGetPositionByDivision(0)->z, 27) << address;
        EXPECT_EQ(substage->EnemySpawnPoints()->GetTotalSpawnPoint(), 6) << address;
        EXPECT_TRUE(substage->BossSpawnPoint()) << address;
        // Asks for the last place of each size: index 0 of one, 1 of two, 2 of three and 3 of
        // four. A size with too few places, or none at all, would fail here.
        for (int count = 1; count <= 4; ++count)
            EXPECT_TRUE(substage->EnemySpawnPoints()->TryGetPlayerFormationByIndex(count - 1, count)) << address;
    }
}

// The starting formation comes from the configuration asset by its enum value, not from a
// substage, and has to offer a layout with four places.
TEST_F(BattleContent, TheSquadStartsInTheFormationOfItsPreset) {
    const Shared<TeamFormationConfigs> formations = AssetLibrary::Load<TeamFormationConfigs>("TeamFormationConfigs");
    ASSERT_TRUE(formations);
    const Ref<FormationsHolder> start = formations->TryGetTeamFormationTemplate(TeamFormationEnum::Formation01);
    ASSERT_TRUE(start);
    EXPECT_TRUE(start->IsPostionsCountSupported(4));
}

} // namespace pellinor

namespace pellinor {

// Loads the scene and takes the controller from SharedContext, as nothing here creates it by hand.
// The checks go from the state before any side is set up, through switching the input on, to the
// unloaded scene, and they depend on that order.
TEST_F(BattleContent, TheBattleSceneHoldsItsControllerAndStage) {
    // The skill input's machine looks for the tutorial's events, which only the whole game has.
    AllowError("GetTutorialEventModule GameState event module is missing");
    // Nor is there a graphics settings service for the battle camera to register with.
    AllowError("CameraDataSettingRegistration: no graphics settings service");
    Scenes::Load("Gameplay");
    Frame();
    const Ref<GameplayController> battle = SharedContext::Get<GameplayController>();
    ASSERT_TRUE(battle) << "the controller registers itself when its object is created";
    EXPECT_TRUE(battle->GetStageManager());
    // Before either side is set up there is no machina handler to give, and the log names the side.
    ExpectError("GetMachinaSkillHandler: unable to find machina skill handler for faction Enemy.");
    EXPECT_FALSE(battle->GetMachinaSkillHandler(GameplayFactionEnum::Enemy));
    ExpectError("GetMachinaAutoHandler: unable to find machina auto handler for faction Player.");
    EXPECT_FALSE(battle->GetMachinaAutoHandler(GameplayFactionEnum::Player));
    ASSERT_TRUE(battle->GetSkillInputController() && battle->GetCombatInputHandler()) << "the touches for skills";
    // No touch reaches the skills before the combat state switches the input on, not even after the handler is
    // switched off and on again.
    CombatInputHandler& input = *battle->GetCombatInputHandler();
    EXPECT_FALSE(input.IsInputActive());
    input.SetEnabled(false);
    input.SetEnabled(true);
    EXPECT_FALSE(input.IsInputActive());
    const std::vector<Ref<engine::InputAction>> actions = input.GetComponentsInChildren<engine::InputAction>(true);
    EXPECT_EQ(actions.size(), 3u) << "the tap, the hold and the pointer's position";
    for (const Ref<engine::InputAction>& action : actions)
        EXPECT_FALSE(action->IsEnabled());
    // This call, and not SetEnabled, turns the input on. The checks before it need the input still
    // off.
    input.ActivateInput();
    EXPECT_TRUE(input.IsInputActive());
    // The pointer's position is kept and reported as it moves.
    std::vector<Vector2> reported;
    // Subscribed before the move is fed, so the list holds every report. The fed position is read
    // after the next Frame, and one move gives exactly one report.
    input.MousePositionUpdated.Add(&listener, [&reported](Vector2 position) { reported.push_back(position); });
    Service<Input>().FeedMouseMove({120, 80});
    Frame();
    EXPECT_EQ(input.MousePosition(), Vector2(120, 80));
    EXPECT_EQ(reported, std::vector{Vector2(120, 80)});
    // The registration ends with the scene: after the unload and one more frame SharedContext
    // gives null. The reference to the input handler belongs to that scene and must not be used
    // past this point.
    Scenes::Unload("Gameplay");
    Frame();
    EXPECT_FALSE(SharedContext::Get<GameplayController>());
}

} // namespace pellinor

namespace pellinor {

// Loading the template is not enough, so each model is also instantiated. The controller is looked
// for on the instance's own root object.
TEST_F(BattleContent, EveryCharacterOfTheDataHasABattleModel) {
    for (const char* address : {"Battle_max", "Battle_lily", "Battle_vesper_imp", "Battle_magus"}) {
        const Shared<Template> model = AssetLibrary::Load<Template>(address);
        ASSERT_TRUE(model) << address;
        const Ref<SceneObject> instance = Instantiate(model->Root());
        ASSERT_TRUE(instance) << address;
        EXPECT_TRUE(instance->GetComponent<BaseCharacterController>()) << address;
    }
}

} // namespace pellinor
