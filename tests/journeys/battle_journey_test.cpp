/*
 * Plays whole battles from the lobby to the result against a test server and checks the battle's
 * states, screens, cameras, time and server requests along the way. A shared fixture enters the
 * lobby, starts an act through the game mode handler, ticks the game's machine frame by frame and
 * notes the battle states it sees. A test waits for a state, reads the live objects behind it, and
 * in many cases goes on to the result and back to the lobby. Order matters: server data is
 * published before the lobby is entered, while settings and the client's loaded data are changed
 * after that but before the battle starts. Objects taken from a battle belong to that battle and
 * have to be looked up again for the next one.
 */
#include "engine/animation/animation_system.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/clock.h"
#include "engine/core/service.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/app/visualizers/loading_screen_visualizers.h"
#include "game/backend/models/battle_report_models.h"
#include "game/backend/models/squad_models.h"
#include "game/combat/battle/battle_report_controller.h"
#include "game/combat/battle/gameplay_controller.h"
#include "game/combat/battle/gameplay_setting_manager.h"
#include "game/combat/battle/handlers/base_gameplay_handler.h"
#include "game/combat/battle/mission_report_controller.h"
#include "game/combat/battle/modes/base_game_mode_handler.h"
#include "game/combat/battle/modes/game_mode_manager.h"
#include "game/combat/battle/stage/stage_manager.h"
#include "game/combat/battle/time_controller.h"
#include "game/combat/characters/auto_skill/base_auto_skill_behavior.h"
#include "game/combat/characters/base_character_combat_controller.h"
#include "game/combat/characters/base_character_controller.h"
#include "game/combat/characters/stats/character_stats_controller.h"
#include "game/combat/characters/status/character_status_effect_handler.h"
#include "game/combat/characters/status/status_effect_params.h"
#include "game/combat/presentation/camera/camera_gameplay_controller.h"
#include "game/combat/presentation/cutscenes/character_cutscene_controller.h"
#include "game/combat/presentation/cutscenes/cutscene_transition_visualizer.h"
#include "game/combat/presentation/cutscenes/post_cutscene_visuals.h"
#include "game/combat/presentation/input/machina_skill_input_handler.h"
#include "game/combat/presentation/input/skill_input_controller.h"
#include "game/combat/presentation/visualizers/boss_opening_visualizer.h"
#include "game/combat/presentation/visualizers/combat_action_value_visualizer.h"
#include "game/combat/presentation/visualizers/gameplay_character_bar_visualizer.h"
#include "game/combat/presentation/visualizers/main_combat_visualizer.h"
#include "game/combat/presentation/visualizers/post_combat_visualizer.h"
#include "game/combat/presentation/visualizers/precombat_visualizer.h"
#include "game/combat/presentation/widgets/ui_character_bar.h"
#include "game/combat/presentation/widgets/ui_character_flash_skill_panel.h"
#include "game/combat/presentation/widgets/ui_main_combat.h"
#include "game/combat/results/result_visualizer.h"
#include "game/combat/results/widgets/ui_battle_report_panel.h"
#include "game/combat/results/widgets/ui_retry_panel.h"
#include "game/combat/skills/handlers/cutscene_skill_handlers.h"
#include "game/combat/skills/handlers/machina_auto_handler.h"
#include "game/combat/skills/handlers/machina_skill_handler.h"
#include "game/combat/states/enemy_encounter_handler.h"
#include "game/combat/states/gameplay_boss_opening_state.h"
#include "game/combat/states/gameplay_combat_state.h"
#include "game/combat/states/gameplay_cutscene_states.h"
#include "game/combat/states/gameplay_machina_skill_states.h"
#include "game/combat/states/gameplay_pause_state.h"
#include "game/combat/states/gameplay_post_combat_state.h"
#include "game/combat/states/gameplay_pregame_states.h"
#include "game/combat/states/gameplay_result_state.h"
#include "game/combat/states/gameplay_skip_cutscene_state.h"
#include "game/combat/states/gameplay_startup_states.h"
#include "game/combat/states/gameplaying_state.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/records/config_data.h"
#include "game/data/records/stage_data.h"
#include "game/data/squad/squad_manager.h"
#include "game/foundation/events/game_event_service.h"
#include "game/foundation/navigation/state_navigation.h"
#include "game/foundation/shared_context.h"
#include "game/operation/gameplay_progression_manager.h"
#include "game/services/sound/game_data_sound_manager.h"
#include "game/services/sound/generic_gameplay_sfx_player.h"
#include "game/story/conversation_manager.h"
#include "game/story/timeline_player.h"
#include "game/tasks/tasks_manager.h"
#include "game/ui/loading_screen.h"
#include "journeys/lobby_journey.h"
#include "sandbox/sandbox.h"
#include "support/engine/framing.h"
#include "support/test_courtyard.h"

namespace pellinor {
namespace {

// The act that StartBattle plays when a test names none. Several tests write this same id into the
// JSON they publish or give the player, so a change here has to be made there too.
constexpr const char* FIRST_ACT = "exped_01_n_01";
// The limit for waiting on a battle state when the caller gives none. It has to cover a whole
// fight, since many tests wait straight from the start of the battle to its result.
constexpr double BATTLE_LIMIT = 900;

/// A battle started from the lobby as the squad step starts it, with nothing of the battle drawn. The first act plays
/// the tests' own stage.
class BattleJourney : public LobbyJourney {
protected:
    // The stage is published while the fixture is built, before a test body runs, so a test's own
    // PublishGameData comes after it and changes single waves or goals of a stage that is already
    // there.
    BattleJourney() { PublishTestCourtyard(Server()); }

    /// The machine of this test stands in for the game's own, so it is ticked here as the game ticks that one.
    void Frame(double seconds = FRAME) override {
        // The base frame runs first, then the machine, then the watch, so the watch sees the state
        // in which this frame's tick has left the battle. The machine is checked because frames
        // can run before it exists. The watch has no such check: it reaches the machine through
        // Host(), so isWatchingFighters may be set only once a battle is running.
        LobbyJourney::Frame(seconds);
        if (machine)
            machine->UpdateLogic(static_cast<float>(seconds));
        if (isWatchingFighters)
            WatchFighters();
    }

    /// On each frame where a skill's cut-in or outcome shows over the battlefield, every living fighter's figure is
    /// drawn: its model renderer on and in the shown camera's mask. A frame that misses one is noted once per fighter.
    void WatchFighters() {
        // BattleState() gives -1 when there is no battle, and such a frame is left out here like
        // any other state outside the three. The full cut-scene state is not among them, so
        // nothing is asked of the fighters while it plays.
        const int state = BattleState();
        if (state != GameplayStateType::PreCutscene->TypeIndex && state != GameplayStateType::PostCutscene->TypeIndex &&
            state != GameplayStateType::POCSkipCutscene->TypeIndex)
            return;
        // The camera asked is the one being shown at this moment, whichever that is, because its
        // mask decides what reaches the picture.
        const Ref<Camera> camera = Camera::Shown();
        const Ref<GameplayController> battle = Host().GameplayController();
        if (!camera || !battle)
            return;
        // Counted once a camera and a battle are found. Tests require more than ten of these
        // frames, since an empty undrawnFighters list would prove nothing if no frame had been
        // looked at.
        ++watchedSkillFrames;
        // This is a copy of the squad's list, so adding the enemies to it leaves the battle's own
        // list as it was.
        CharacterList fighters = battle->PlayerCharacters();
        AppendAll(fighters, battle->EnemyCharacters());
        for (const Ref<BaseCharacterController>& fighter : fighters) {
            // Death is asked of both the controller and the stats model because they can differ: a
            // cut-scene blow takes the last health at once, while the controller dies only after
            // the cut-scene. A fighter in between is not required to be drawn.
            if (!fighter || !fighter->GetSceneObject()->IsActiveInHierarchy() || fighter->IsDead() ||
                (fighter->StatsController()->StatsModel() && fighter->StatsController()->StatsModel()->IsDead()))
                continue;
            // One renderer that is on and in the mask is enough. A figure with three renderers,
            // two of them switched off, still counts as drawn.
            bool isDrawn = false;
            for (const Ref<ModelRenderer>& figure : fighter->GetSceneObject()->GetComponentsInChildren<ModelRenderer>())
                isDrawn |= figure->IsEnabled() && camera->CullingMask().Contains(figure->GetSceneObject()->Layer());
            // The note holds the fighter's data id and the state's number and is stored if the
            // same text is not there yet. A fighter missing in two states gives two notes, and two
            // enemies with the same data id share one.
            const std::string what = fmt::format("{} in battle state {}", fighter->GetGameDataID(), state);
            if (!isDrawn && std::ranges::find(undrawnFighters, what) == undrawnFighters.end())
                undrawnFighters.push_back(what);
        }
    }

    // Looks the state up by its type rather than taking the current one, so it also works before
    // the battle is entered and after it is left, as the tests do that ask IsNextStageSelected()
    // from the lobby. The machine must exist, and the cast is not checked.
    BaseGameplayingState& Host() const {
        return static_cast<BaseGameplayingState&>(*machine->TryGetStateByIndex(GameStateType::GamePlaying));
    }
    // Null until the host has made the battle's machine, and null again once the battle is left.
    // Tests that attach listeners to it wait for it to appear first.
    GameplayStateController* Battle() const { return Host().GetGameplayStateController().Get(); }
    // Gives -1 when there is no battle machine or it has no current state, so that waits can poll
    // it at any time after the game's machine exists.
    int BattleState() const { return Battle() && Battle()->CurrentState() ? Battle()->CurrentStateType() : -1; }
    template <class State>
    State& BattleStateOf(GameplayStateType type) const {
        // The cast is not checked: the class named by the caller must be the one registered for
        // that type. The state belongs to the current battle's machine, so a reference fetched in
        // one battle must not be used in the next.
        return static_cast<State&>(*Battle()->TryGetStateByIndex(type));
    }

    /// Selects the act, has the server start it and hands over to the battle, as the mode's squad step does.
    void StartBattle(const std::string& actId = FIRST_ACT) {
        // What the start-up and the operations menu have set by the time a squad step starts a battle.
        Game().GetStateNavigationManager()->GenerateNavigationRoute(dynamic_cast<IStateTraversal*>(&Lobby()));
        Game().GetGameplayProgressionManager()->SetCurrentGameplayMode(GameplayModeEnum::Mission);
        GameModeManager& modes = *Game().GetGameModeManager();
        modes.SelectMode(GameModeEnum::Mission);
        const Ref<BaseGameModeHandler> handler = modes.GameModeHandler();
        // A failed assertion leaves this method but not the test that called it, so the test body
        // goes on and fails again at its next wait. The first failure in the output is the one to
        // read.
        ASSERT_TRUE(handler && handler->TrySetupSelectStageInfo(actId));
        // Left empty until the callback runs, which keeps two failures apart from success: no
        // answer at all stays empty, a refused start is false. The assertion below accepts
        // neither.
        std::optional<bool> started;
        handler->EventStartStageCallback.Add(&listener, [&](bool isSuccess) { started = isSuccess; });
        handler->StartSelectedStage(Game().GetSquadManager()->TryGetActiveSquadInfo(SquadTypeEnum::Main));
        AwaitBackend();
        // The callback writes to a local variable by reference, so it has to be removed before
        // this method returns. That is done ahead of the assertion, whose early return would
        // otherwise leave the callback registered with a dead variable.
        handler->EventStartStageCallback.Remove(&listener);
        ASSERT_TRUE(started && *started);
        // This only asks for the change of state. The battle host becomes current in later frames,
        // so callers wait for a state before they use the battle.
        Game().InvokeTransitionToGameplaying();
    }

    /// Waits for the battle state, noting each state that the battle passes through on the way.
    void WaitForBattleState(GameplayStateType state, double limit = BATTLE_LIMIT) {
        // The condition itself calls Note(), so waiting is what fills the visited list. A state
        // that is entered and left between two polls is not seen; tests that must catch every
        // entry listen to the machine's OnStarting or OnStarted instead.
        WaitUntil([&] { return Note() == state->TypeIndex; }, state.Value(), limit);
    }
    void WaitForLobby() {
        WaitUntil(
            [this] {
                // Noting goes on here too, so that the states between the result and the lobby are
                // recorded. The wait ends when the lobby is current and its scene has loaded;
                // being current alone is not enough.
                Note();
                return machine->IsCurrentState(GameStateType::Lobby) && Lobby().IsSceneLoaded();
            },
            "the lobby", 60);
    }
    // Adds the current state to the visited list unless it is already the last entry, so a state
    // held for many frames is listed once but appears again when it is returned to: Combat,
    // Combat, PreCutscene, Combat becomes Combat, PreCutscene, Combat. A -1 is returned to the
    // caller but not stored.
    int Note() {
        const int current = BattleState();
        if (current >= 0 && (visited.empty() || visited.back() != current))
            visited.push_back(current);
        return current;
    }
    /// Taps the result screen's continue, once the screen is up and its button takes clicks.
    void Continue() {
        // Waits for the result by itself, so it may be called directly after StartBattle to play
        // an act through to its end.
        WaitForBattleState(GameplayStateType::Result);
        auto& result = BattleStateOf<GameplayResultState>(GameplayStateType::Result);
        WaitUntil([&] { return result.IsResultPanelShown(); }, "the result");
        WaitFor("continueButton");
        Seconds(0.6);
        Tap("continueButton");
    }

    // Battle states in the order in which they were seen, by type index and without neighbouring
    // repeats. It covers every battle of the test, so a test that cares only for what follows a
    // certain step clears it there.
    std::vector<int> visited;
    // Set by a test for the stretch it wants watched and cleared again afterwards. The two members
    // below gather over all watched stretches of a test and are not reset.
    bool isWatchingFighters = false;
    int watchedSkillFrames = 0;
    std::vector<std::string> undrawnFighters;
};

// Turns state names into the type indices that the visited and entered lists hold, so that a whole
// path can be compared in one expectation.
std::vector<int> Types(std::initializer_list<GameplayStateType> types) {
    std::vector<int> indices;
    for (const GameplayStateType type : types)
        indices.push_back(type->TypeIndex);
    return indices;
}

// Follows one won act through every stage of its life. Along the way it checks when a restart is
// allowed: not while the scene loads, allowed at the pregame panel, not during the fight, and
// allowed again at the result.
TEST_F(BattleJourney, AnActStartedFromTheLobbyIsFoughtReportedAndLeftForItsMenu) {
    EnterLobby();
    StartBattle();
    WaitUntil([this] { return machine->IsCurrentState(GameStateType::GamePlaying); }, "the battle host");
    EXPECT_FALSE(Host().IsReadyForGameRestart()) << "no restart while the battle scene loads";

    WaitForBattleState(GameplayStateType::PreCombat, 60);
    EXPECT_TRUE(Host().IsReadyForGameRestart()) << "the pregame panel may give way to a restart";
    WaitForBattleState(GameplayStateType::Combat, 60);
    EXPECT_FALSE(Host().IsReadyForGameRestart());
    EXPECT_TRUE(BattleStateOf<GameplayPregameState>(GameplayStateType::PreCombat).HasStartedGame());
    // The miss and break sounds are loaded for the fight, and let go when its result comes up.
    const GenericGameplaySFXPlayer& sounds =
        *Host().GameplayController()->GameplayHandler()->GetGenericGameplaySFXPlayer();
    // A copy of the ids, kept because the player's own list is empty by the time of the result.
    // The copy lets the test ask the sound manager about the same two usages after they have been
    // released.
    const std::vector<Guid> soundUsages = sounds.Usages();
    EXPECT_EQ(soundUsages.size(), 2u);
    for (const Guid usage : soundUsages)
        EXPECT_TRUE(Game().GetGameDataSoundManager()->HasUsage(usage));
    // Automatic machina is switched on once the combat screen has played its start-of-stage sequence.
    WaitUntil([this] { return BattleStateOf<GameplayCombatState>(GameplayStateType::Combat).HasAppliedMachinaAuto(); },
              "automatic machina", 10);

    WaitForBattleState(GameplayStateType::Result);
    EXPECT_TRUE(sounds.Usages().empty());
    for (const Guid usage : soundUsages)
        EXPECT_FALSE(Game().GetGameDataSoundManager()->HasUsage(usage));
    auto& result = BattleStateOf<GameplayResultState>(GameplayStateType::Result);
    WaitUntil([&] { return result.IsResultPanelShown(); }, "the result");
    // The whole path is compared, so a pause, a boss opening or a cut-scene seen in between fails
    // this as well as a missing state would.
    EXPECT_EQ(visited, Types({GameplayStateType::Preload, GameplayStateType::PreCombat, GameplayStateType::Combat,
                              GameplayStateType::PostCombat, GameplayStateType::Result}));
    EXPECT_EQ(result.GetStageResult(), StageResultEnum::WIN);
    EXPECT_FALSE(result.MvpCharacterId().empty()) << "a won battle names its MVP from the damage report";
    // A precondition of the next line: the voice line is expected to be empty because no content
    // has been downloaded. The opposite case has a test of its own at the end.
    ASSERT_FALSE(Game().IsRemoteAssetReady());
    EXPECT_EQ(result.GetResultVisualizer()->VictoryVOId(), "") << "without downloaded content, no voice line";
    EXPECT_EQ(Server().RequestCount("/api/mission/end"), 1u);
    EXPECT_TRUE(Host().IsReadyForGameRestart());
    EXPECT_EQ(TextOf("victoryTitle"), "Victory");
    EXPECT_FALSE(IsVisible("defeatTitle"));
    EXPECT_EQ(TextOf("stageNameText"), "1-1 Lantern Gate");
    EXPECT_EQ(result.GetResultVisualizer()->ResultPanel()->ShownStars(), 3) << "the act was won with all three stars";
    // The first entry spells out the pair type and the bare braces after it take that type over.
    // The shape lists in the tests below are written the same way.
    for (const auto& [line, goal] : {std::pair{"objective1", "Defeat every enemy"},
                                     {"objective2", "Clear within 1:30"},
                                     {"objective3", "No cadet falls"}}) {
        EXPECT_EQ(TextOf(std::string(line) + "/normalText"), goal);
        EXPECT_TRUE(IsVisible(std::string(line) + "/clearIcon")) << goal;
        EXPECT_FALSE(IsVisible(std::string(line) + "/unclearIcon")) << goal;
    }
    EXPECT_EQ(Host().CharacterBarVisualizer()->LiveCharacterBarCount(), 0) << "the fighters' bars go with the fight";
    EXPECT_FALSE(IsVisible("characterBarPanel/HPBar")) << "no bar shows through the result";
    Seconds(1);
    Picture("battle-result");

    Continue();
    WaitForLobby();
    // Host() still answers here because the host state outlives the battle, while the machine
    // inside it is gone. The time controller has left the shared context as well, so the next
    // battle does not find this one's clock.
    EXPECT_EQ(Battle(), nullptr) << "leaving the battle disposes its machine";
    EXPECT_FALSE(SharedContext::Get<TimeController>());
}

// Each state of the battle's machine is read by its name as the same state that its type finds.
TEST_F(BattleJourney, TheMachineNamesEachOfItsStates) {
    EnterLobby();
    StartBattle();
    WaitForBattleState(GameplayStateType::Combat, 60);
    // This local name hides the fixture's member of the same name: inside this test, machine is
    // the battle's machine, not the game's.
    const GameplayStateController& machine = *Battle();
    using T = GameplayStateType;
    const std::pair<const BaseState*, GameplayStateType> states[] = {
        {&machine.InitialState(), T::Initial},
        {&machine.PreloadState(), T::Preload},
        {&machine.LoadingState(), T::Loading},
        {&machine.BossOpeningState(), T::BossOpening},
        {&machine.PregameState(), T::PreCombat},
        {&machine.CombatState(), T::Combat},
        {&machine.PreCutsceneState(), T::PreCutscene},
        {&machine.CutsceneState(), T::Cutscene},
        {&machine.PostCutsceneState(), T::PostCutscene},
        {&machine.MachinaSkillState(), T::MachinaSkill},
        {&machine.PostCombatState(), T::PostCombat},
        {&machine.ResultState(), T::Result},
        {&machine.EndState(), T::End},
        {&machine.PauseState(), T::Pause},
        {&machine.RestartState(), T::Restart},
    };
    // Each state's holder answers for its own state, and only the current state's may raise its events.
    AllowError("Cannot trigger event from state:");
    for (const auto& [state, type] : states) {
        SCOPED_TRACE(type.Value());
        EXPECT_EQ(state, machine.TryGetStateByIndex(type).Get());
        EXPECT_EQ(state->Type(), type->TypeIndex);
        // The cast is on a reference, so a state that does not derive from GameplayStateCore ends
        // the test with an exception instead of giving a null.
        const IStateEvents& events = dynamic_cast<const GameplayStateCore&>(*state).StateEvents();
        EXPECT_EQ(events.StateType(), type);
        // Asking is enough to write the log line when the state is not the current one. The battle
        // stands in Combat throughout the loop, so Combat is the one state that answers true.
        EXPECT_EQ(events.CanTriggerEvent(), type == T::Combat);
    }
    // The text gives the asked state's name and index and then the current state's index. Combat's
    // index is 4, as the message for Combat itself shows in other tests.
    EXPECT_EQ(CountLogged("Cannot trigger event from state:Pause|10 while current state is:4"), 1);
    // One line for each state but Combat: fifteen entries in the table give fourteen lines.
    EXPECT_EQ(CountLogged("Cannot trigger event from state:"), std::size(states) - 1);
}

// The blow that ends the fight ends it in the same moment; the enemy that it fells still counts, in the report and
// on the server's defeat counts, as every enemy before it did.
TEST_F(BattleJourney, TheEnemyWhoseFallEndsTheFightCountsAsADefeat) {
    EnterLobby();
    StartBattle();
    WaitForBattleState(GameplayStateType::Combat, 60);
    const Ref<GameplayController> battle = Host().GameplayController();
    // Read from the stage manager during the fight as the total that the stage holds, and then
    // used as the expected value for three separate counts: the report's total, the report's sum
    // by kind and the server's progression.
    const int enemies = battle->GetStageManager()->GetTotalEnemyAmount();
    ASSERT_GT(enemies, 0);
    WaitForBattleState(GameplayStateType::Result);
    auto& result = BattleStateOf<GameplayResultState>(GameplayStateType::Result);
    WaitUntil([&] { return result.IsResultPanelShown(); }, "the result");
    ASSERT_EQ(result.GetStageResult(), StageResultEnum::WIN);
    const Shared<GameplayReportModel> report = battle->GetMissionReportController()->GetGameplayReportModel();
    EXPECT_EQ(report->KilledEnemiesCount, enemies);
    // The report also counts by enemy id. Adding these up shows that the last enemy reached its
    // own kind's count and not just the total.
    int byKind = 0;
    for (const auto& [enemyId, count] : report->KilledEnemies)
        byKind += count;
    EXPECT_EQ(byKind, enemies);
    // The match is exact and not a minimum, so it relies on a player whose progression for this
    // achievement starts from nothing, and it would also fail if an enemy were counted twice.
    EXPECT_EQ(Server().ReadPlayer("/TasksEvents/achievement-01/TasksObjectiveProgressions/achievement-01-02/"
                                  "ConditionProgressions/gc-achievement-01-02/Progression"),
              std::to_string(enemies));
}

// Fells all four cadets by hand in a running fight. The last fall is the one that ends the battle,
// and the report must still hold four deaths, not three.
TEST_F(BattleJourney, TheCadetWhoseFallLosesTheFightCountsAsFallen) {
    EnterLobby();
    StartBattle();
    WaitForBattleState(GameplayStateType::Combat, 60);
    const Ref<GameplayController> battle = Host().GameplayController();
    // A copy of the list, so the loop below does not depend on what the battle does to its own
    // list as cadets fall.
    const CharacterList squad = battle->PlayerCharacters();
    ASSERT_EQ(squad.size(), 4u);
    // The damage is far above any health that a cadet has here, so one call is enough for each of
    // them.
    for (const Ref<BaseCharacterController>& cadet : squad)
        cadet->StatsController()->TakeDamage(1e9f, ActionClassEnum::DamageDirect, ElementTypeEnum(), Guid());
    WaitForBattleState(GameplayStateType::Result);
    auto& result = BattleStateOf<GameplayResultState>(GameplayStateType::Result);
    WaitUntil([&] { return result.IsResultPanelShown(); }, "the result");
    ASSERT_EQ(result.GetStageResult(), StageResultEnum::LOSE);
    EXPECT_EQ(battle->GetMissionReportController()->GetGameplayReportModel()->DeathCharactersCount, 4);
}

// A goal that the battle missed keeps its place in the list, crossed and in red, and costs its star.
TEST_F(BattleJourney, AWonActListsItsGoalsInThaiWithTheMissedOneCrossedAtEachShape) {
    // Ten seconds is less than the squad needs, for the server's stars as for the client's list.
    Server().PublishGameData(R"({"game_condition": {"obj-time-90": {"unlock_condition_param": ["10"]}},
                                 "mission_mode_act": {"exped_01_n_01": {"objectives": {"2": {"value": ["10"]}}}}})");
    EnterLobby();
    SwitchLanguage("TH");
    StartBattle();
    WaitForBattleState(GameplayStateType::Result);
    auto& result = BattleStateOf<GameplayResultState>(GameplayStateType::Result);
    WaitUntil([&] { return result.IsResultPanelShown(); }, "the result");
    ASSERT_EQ(result.GetStageResult(), StageResultEnum::WIN);
    WaitFor("continueButton");
    // One row of the goal list as the screen should show it. The single flag decides three things
    // at once: which of the two icons is visible, that the other is not, and the colour of the
    // text.
    struct Goal {
        const char* line;
        const char* text;
        bool isMet;
    };
    // The 0:10 in the second line comes from the ten seconds published above, in place of the 1:30
    // that the goal has by default. The text would not match if the client had kept its old value.
    for (const Goal& goal : {Goal{"objective1", "กำจัดศัตรูทั้งหมด", true}, Goal{"objective2", "ผ่านด่านภายใน 0:10", false},
                             Goal{"objective3", "ไม่มีนักเรียนคนใดล้ม", true}}) {
        const std::string line = goal.line;
        EXPECT_EQ(TextOf(line + "/normalText"), goal.text);
        EXPECT_EQ(IsVisible(line + "/clearIcon"), goal.isMet) << line;
        EXPECT_EQ(IsVisible(line + "/unclearIcon"), !goal.isMet) << line;
        EXPECT_EQ(Find<Text>(line + "/normalText")->GetColor(),
                  goal.isMet ? Color::FromHex(0xF2F4FA) : Color::FromHex(0xF2606B))
            << line;
    }
    // Three goals with one missed leave two stars.
    EXPECT_EQ(result.GetResultVisualizer()->ResultPanel()->ShownStars(), 2);
    Seconds(1);
    ExpectFitsEachShape("battle-result-goals", "TH", "ResultPanel");
    SwitchLanguage("EN");
}

// Task news that comes while the level-up popup is up waits for it to go, rather than cover its title.
TEST_F(BattleJourney, TheResultsTaskNewsWaitsForTheLevelUpPopup) {
    EnterLobby(R"({"XP": 1600})"); // 50 short of level 12; the act brings 60
    StartBattle();
    WaitForBattleState(GameplayStateType::Result);
    WaitFor("levelFrame/closeButton");
    Seconds(0.5);
    // The day's login task is done and waits to be claimed.
    Game().GetTasksManager()->EventTaskProgressionUpdatedSuccess(
        Game().GetUserDataManager()->UserData().GetPlayerTasks().Tasks());
    // Long enough for the message to have come up if the popup were not holding it back. Checking
    // at once would pass even without the holding back.
    Seconds(1.2);
    EXPECT_FALSE(IsVisible("ToastPopup_Panel/messageText")) << "nothing covers the new level";
    Picture("result-level-up");
    // Nothing is tapped here: the popup goes by itself when it has played, and the held news must
    // follow without any further event.
    WaitUntilGone("levelFrame/closeButton");
    WaitFor("ToastPopup_Panel/text=Log in");
    Seconds(0.5);
    Picture("result-task-news");
}

// The level-up popup goes by its close button or once it has played, not by taps beside it.
TEST_F(BattleJourney, TheLevelUpPopupStaysUpThroughTapsBesideIt) {
    EnterLobby(R"({"XP": 1600})"); // 50 short of level 12; the act brings 60
    StartBattle();
    WaitForBattleState(GameplayStateType::Result);
    WaitFor("levelFrame/closeButton");
    Seconds(0.5);
    const Rect frame = RectOf("levelFrame");
    // One point to the left of the frame, one beyond its upper right corner and one above it.
    // Screen y grows upwards, so YMax() + 60 lies over the popup; with a top edge at 500 that is a
    // tap at 560.
    for (const Vector2& beside :
         {Vector2(frame.x - 40, frame.Center().y), Vector2(frame.XMax() + 40, frame.YMax() + 20),
          Vector2(frame.Center().x, frame.YMax() + 60)}) {
        TapAt(beside);
        Seconds(0.3);
        EXPECT_TRUE(IsVisible("levelFrame/closeButton")) << "a tap at " << beside.x << ", " << beside.y;
    }
    Tap("levelFrame/closeButton");
    // The limit is short so that it is the tap that takes the popup down and not the popup
    // reaching its own end.
    WaitUntilGone("levelFrame/closeButton", 1);
}

// A level that the screen counts up but that the server did not grant, as when the player rose meanwhile on another
// device, shows no level-up popup: the log says so and the summary goes on to its continue.
TEST_F(BattleJourney, ALevelCountedUpWithoutTheServersLevelUpShowsNoPopup) {
    EnterLobby(R"({"XP": 1600})"); // 50 short of level 12; the act brings 60
    StartBattle();
    // Done after the battle has started, so the client still counts from the 1600 it read in the
    // lobby: 1600 plus 60 crosses into level 12 on the screen. The server counts from 1660 to 1720
    // and sees no new level, and that disagreement is the case under test.
    Server().EditPlayer(R"({"XP": 1660})"); // the server's player is at level 12 already and rises no further
    WaitForBattleState(GameplayStateType::Result);
    ExpectError("GameplayResultState| OnLeveledUp PlayerLevelUpModel should not be null");
    auto& result = BattleStateOf<GameplayResultState>(GameplayStateType::Result);
    WaitUntil([&] { return result.IsResultPanelShown(); }, "the result");
    WaitFor("continueButton", 20);
    EXPECT_FALSE(IsVisible("levelFrame/closeButton")) << "no popup without the server's level-up";
    EXPECT_EQ(CountLogged("OnLeveledUp PlayerLevelUpModel should not be null"), 1);
    // The way out must still work after the logged error, so the test goes all the way back to the
    // lobby.
    Continue();
    WaitForLobby();
}

// Compares the battle's rig with the engine's view of it: the main camera must be the rig's own,
// the camera brain must be following the rig's current virtual camera, and that camera must stand
// behind the foremost cadet.
TEST_F(BattleJourney, TheFightIsSeenThroughTheBattleCameraFromBehindTheSquad) {
    EnterLobby();
    StartBattle();
    WaitForBattleState(GameplayStateType::Combat, 60);
    const Ref<GameplayController> battle = SharedContext::Get<GameplayController>();
    ASSERT_TRUE(battle && battle->GetCameraGameplayController());
    const CameraGameplayController& rig = *battle->GetCameraGameplayController();
    Seconds(6);
    EXPECT_EQ(Camera::Main(), rig.MainCamera()) << "the battle draws through its own camera";
    ASSERT_TRUE(CameraBrain::OfMainCamera());
    EXPECT_EQ(CameraBrain::OfMainCamera()->LiveCamera(), rig.CurrentVirtualCamera());
    // Starts from the lowest float so that any position replaces it, negative ones included:
    // cadets at z -3 and -1 give -1. The squad faces towards greater z, so a camera behind its
    // front has a smaller one.
    float front = std::numeric_limits<float>::lowest();
    for (const Ref<BaseCharacterController>& character : battle->PlayerCharacters())
        front = std::max(front, character->GetTransform()->Position().z);
    EXPECT_LT(rig.MainCamera()->GetTransform()->Position().z, front);
    Picture("battle-running-game");
}

// The battle's cameras frame the squad with what it fights: through a whole act, at each shape, every fighter stands
// between the boss bar's foot and the skill cards' top, the last cadet above the cards and the back row's hats under
// the bar, both where a boss's bar shows and where it would. A fighter crossing a line for a moment, as the camera
// catches up after a fall or as a wave comes on from the back of the stage, is allowed for: at most a tenth of the
// fight.
TEST_F(BattleJourney, ThroughAFightEveryFighterStandsBetweenTheBossBarAndTheSkillCardsAtEachShape) {
    // The second wave is led by a boss whose bar shows, as in the act where the squad first meets one.
    Server().PublishGameData(fmt::format(R"({{"mission_enemy_wave": {{"{}": {{"enemy_ids": ["lady_hina_1",
        "vesper_brute", "vesper_shaman", "vesper_shaman"], "enemy_spawn_indices": [0, 1, 2, 3],
        "enemy_level": [1, 1, 1, 1], "combat_skills_levels": [1, 1, 1, 1]}}}}}})",
                                         TEST_COURTYARD_WAVES[1]));
    EnterLobby();
    for (const auto& [width, height] : {std::pair{1280, 720}, {1024, 768}, {1680, 720}}) {
        // The size is set before the battle starts, so the battle is loaded and laid out at this
        // shape. Each shape plays a complete act of its own, and the controller, camera and scale
        // are fetched again for it.
        Service<engine::Screen>().SetSize(width, height);
        StartBattle();
        WaitForBattleState(GameplayStateType::Combat, 60);
        WaitFor("flashSkillPanel");
        const Ref<GameplayController> battle = SharedContext::Get<GameplayController>();
        const Camera& camera = *battle->GetCameraGameplayController()->MainCamera();
        // Taken from the canvas that carries the boss bar, because the bar's place is known in
        // canvas units and has to be compared in pixels. It differs with the shape and so is read
        // inside the loop.
        const float scale = RectTransform::Of(Find("bossCharacterBarPanel").Get())->RootCanvas()->ScaleFactor();
        int frames = 0, framesWithABossBar = 0, framesUnderTheBar = 0, framesBehindTheCards = 0;
        float mostUnderTheBar = 0, mostBehindTheCards = 0;
        // Measures on every frame until the battle leaves the combat state, waves and falls
        // included.
        while (BattleState() == GameplayStateType::Combat->TypeIndex) {
            Frames(1);
            // With the cards hidden, as during a boss's introduction, there is nothing to stand
            // behind, so such frames are left out of the total as well as out of the measurements.
            if (!IsVisible("flashSkillPanel"))
                continue;
            ++frames;
            const float cards = RectOf("flashSkillPanel").YMax();
            // The boss bar hangs 128 under the top and is 112 high.
            const bool isBarShown = IsVisible("BossHPBar");
            framesWithABossBar += isBarShown;
            // Without a visible bar, its foot is worked out from the top of the screen. At a
            // height of 720 and a scale of 1 that is 720 - 240 = 480; a fighter drawn above that
            // line would reach into the bar.
            const float barFoot = isBarShown ? RectOf("BossHPBar").y : float(height) - (128 + 112) * scale;
            // Both start at zero and only grow, so they hold the worst overlap of this frame in
            // pixels, and zero means that everyone is clear.
            float underTheBar = 0, behindTheCards = 0;
            for (const Ref<BaseCharacterController>& fighter : CharacterList(battle->CharactersInCombat())) {
                if (!fighter || fighter->IsDead() || !fighter->GetSceneObject()->IsActiveInHierarchy())
                    continue;
                // Measures how far the fighter's own position lies below the top edge of the
                // cards: with cards up to 200 and a fighter at 180, that is 20 pixels behind them.
                behindTheCards =
                    std::max(behindTheCards, cards - camera.WorldToScreenPoint(fighter->GetWorldPosition()).y);
                for (const Ref<MeshRenderer>& part : fighter->GetSceneObject()->GetComponentsInChildren<MeshRenderer>())
                    if (part->IsActiveAndEnabled()) {
                        const Bounds bounds = part->GetBounds();
                        // The middle of the top of the part's bounds, half the box's height above
                        // its centre. Only this one point is projected, not the corners of the
                        // box.
                        const Vector3 top = bounds.center + Vector3(0, bounds.extents.y, 0);
                        underTheBar = std::max(underTheBar, camera.WorldToScreenPoint(top).y - barFoot);
                    }
            }
            // A comparison adds 0 or 1, so a frame counts once no matter how many fighters cross
            // the line in it.
            framesUnderTheBar += underTheBar > 0;
            framesBehindTheCards += behindTheCards > 0;
            mostUnderTheBar = std::max(mostUnderTheBar, underTheBar);
            mostBehindTheCards = std::max(mostBehindTheCards, behindTheCards);
        }
        // Without a single measured frame the limits below would have nothing to stand on, so the
        // test stops here.
        ASSERT_GT(frames, 0);
        // The division is a whole-number one: of 1234 frames, the bar must show in more than 123,
        // and each line may be crossed in fewer than 123. The first check makes sure that the real
        // bar, not just the computed line, has been measured.
        EXPECT_GT(framesWithABossBar, frames / 10) << "the boss fights for a while at " << width << "x" << height;
        EXPECT_LT(framesUnderTheBar, frames / 10)
            << "a fighter reaches up to " << mostUnderTheBar << " px into the boss bar for " << framesUnderTheBar
            << " of " << frames << " frames at " << width << "x" << height;
        EXPECT_LT(framesBehindTheCards, frames / 10)
            << "a fighter stands up to " << mostBehindTheCards << " px behind the cards for " << framesBehindTheCards
            << " of " << frames << " frames at " << width << "x" << height;
        WaitForBattleState(GameplayStateType::Result, BATTLE_LIMIT);
        Continue();
        WaitForLobby();
    }
    // Puts the usual size back after the last shape.
    Service<engine::Screen>().SetSize(1280, 720);
}

// A mini-boss's introduction zooms in on it and takes the camera back to the battle's centre before the combat screen
// returns: from the first frame that shows the cards and the boss's bar again, the squad stands between the bar's foot
// and the cards' top, as it does through the fight, at each shape.
TEST_F(BattleJourney, AfterAMiniBossesIntroductionTheScreenReturnsOverTheSquadFramedAsInTheFight) {
    Server().PublishGameData(fmt::format(R"({{"mission_enemy_wave": {{"{}": {{"enemy_ids": ["lady_hina_1"],
        "enemy_spawn_indices": [0], "enemy_level": [1], "combat_skills_levels": [1]}}}}}})",
                                         TEST_COURTYARD_WAVES[1]));
    EnterLobby();
    for (const auto& [width, height] : {std::pair{1280, 720}, {1024, 768}, {1680, 720}}) {
        SCOPED_TRACE(fmt::format("{}x{}", width, height));
        Service<engine::Screen>().SetSize(width, height);
        StartBattle();
        WaitForBattleState(GameplayStateType::Combat, 60);
        WaitFor("flashSkillPanel");
        const Ref<GameplayController> battle = SharedContext::Get<GameplayController>();
        const Camera& camera = *battle->GetCameraGameplayController()->MainCamera();
        // The introduction is recognised by what it hides: the cards were up a moment ago, and
        // their disappearance marks its beginning. The next wait then needs both the cards and the
        // boss's bar, since either of them alone does not mean that the screen is complete again.
        WaitUntil([this] { return !IsVisible("flashSkillPanel"); }, "the introduction", 60);
        WaitUntil([this] { return IsVisible("flashSkillPanel") && IsVisible("BossHPBar"); }, "the boss's fight", 10);
        float mostBehindTheCards = 0, mostUnderTheBar = 0;
        // The measuring comes before the step, so frame 0 is the very frame on which the screen
        // was found to be back. The sixty frames after the return are where a camera that is still
        // moving would show.
        for (int frame = 0; frame < 60; ++frame) {
            const float cards = RectOf("flashSkillPanel").YMax(), barFoot = RectOf("BossHPBar").y;
            for (const Ref<BaseCharacterController>& cadet : battle->PlayerCharacters()) {
                if (!cadet || cadet->IsDead())
                    continue;
                mostBehindTheCards =
                    std::max(mostBehindTheCards, cards - camera.WorldToScreenPoint(cadet->GetWorldPosition()).y);
                for (const Ref<MeshRenderer>& part : cadet->GetSceneObject()->GetComponentsInChildren<MeshRenderer>())
                    if (part->IsActiveAndEnabled()) {
                        const Bounds bounds = part->GetBounds();
                        const Vector3 top = bounds.center + Vector3(0, bounds.extents.y, 0);
                        mostUnderTheBar = std::max(mostUnderTheBar, camera.WorldToScreenPoint(top).y - barFoot);
                    }
            }
            if (frame == 0)
                Picture(fmt::format("battle-after-introduction-{}x{}", width, height));
            Frames(1);
        }
        // Both values start at 0 and take the largest overlap, so this allows no crossing at all,
        // unlike the whole-fight test, which allows a tenth of the frames.
        EXPECT_LE(mostBehindTheCards, 0) << "a cadet stands behind the cards as the screen returns";
        EXPECT_LE(mostUnderTheBar, 0) << "a cadet reaches into the boss's bar as the screen returns";
        WaitForBattleState(GameplayStateType::Result, BATTLE_LIMIT);
        Continue();
        WaitForLobby();
    }
    Service<engine::Screen>().SetSize(1280, 720);
}

// Counts the living fighters on both sides and expects exactly that many health bars, so a bar
// left over from a fallen fighter fails as surely as a missing one.
TEST_F(BattleJourney, EveryFighterCarriesAHealthBarInTheRunningBattleAndLeavingReleasesThem) {
    EnterLobby();
    StartBattle();
    WaitForBattleState(GameplayStateType::Combat, 60);
    const Ref<GameplayController> battle = SharedContext::Get<GameplayController>();
    ASSERT_TRUE(battle);
    Seconds(4);
    ASSERT_TRUE(Host().GameplayCanvas()) << "the battle canvas is loaded with the battle";
    // A reference to the host's own pointer, not a second owner, so it follows whatever the host
    // does with the visualizer.
    const Owned<GameplayCharacterBarVisualizer>& bars = Host().CharacterBarVisualizer();
    ASSERT_TRUE(bars);
    int fighters = 0;
    for (const CharacterList* side : {&battle->PlayerCharacters(), &battle->EnemyCharacters()})
        for (const Ref<BaseCharacterController>& character : *side)
            fighters += character && !character->IsDead();
    EXPECT_GT(fighters, 0);
    EXPECT_EQ(bars->LiveCharacterBarCount(), fighters) << "one bar over each fighter on the field";
    ASSERT_TRUE(Host().CombatActionValueVisualizer());
    Picture("battle-bars-running-game");
}

// Plays a story track as a conversation would and then raises the conversation manager's events
// directly, once for a normal end and once for a cancelled one. No conversation is run; what is
// checked is the battle's answer to the two events.
TEST_F(BattleJourney, TheStageMusicComesBackWhenAConversationInTheBattleEndsOrIsCutShort) {
    EnterLobby();
    StartBattle();
    WaitForBattleState(GameplayStateType::Combat, 60);
    ASSERT_EQ(Host().GetStageSoundId(), "s-bgm-battle");
    GameDataSoundManager& sounds = *Game().GetGameDataSoundManager();
    ConversationManager& conversations = *Game().GetConversationManager();
    for (Event<Transform*>* closing : {&conversations.EventConversationEnd, &conversations.EventConversationCanceled}) {
        sounds.PlayBGMByState(&listener, "s-bgm-story");
        // The track has to be in place first, otherwise the stage music found after the event
        // might simply never have stopped. The return is checked right after the event, without
        // letting a frame pass.
        WaitUntil([&sounds] { return sounds.CurrentBGMId() == "s-bgm-story"; }, "a conversation's own music");
        (*closing)(nullptr);
        EXPECT_EQ(sounds.CurrentBGMId(), "s-bgm-battle");
    }
}

// Puts a stun on a cadet by hand and takes it off by its id, checking the skill portrait on both
// sides. Automatic combat is off so that the squad does not use its skills by itself during the
// checks.
TEST_F(BattleJourney, AStunnedSquadMembersSkillPortraitIsCoveredUntilTheStunEnds) {
    EnterLobby();
    Game().GetGameplaySettingManager()->SetAutoCombatStatus(false);
    StartBattle();
    WaitForBattleState(GameplayStateType::Combat, 60);
    Seconds(1);
    BaseCharacterController& member = *Host().GameplayController()->PlayerCharacters().front();
    const Ref<UICharacterFlashSkill> portrait =
        Battle()->GetMainCombatVisualizer()->GetUIMainCombat()->UIFlashSkillPanel()->TryGetFlashSkillUI(
            member.GetGameDataID());
    ASSERT_TRUE(portrait);
    ASSERT_FALSE(portrait->IsInputBlocked());

    Shared<CrowdControlEffectParam> stun = MakeShared<CrowdControlEffectParam>();
    stun->StatusEffectID = "generic-stun";
    stun->ExpireCondition = StatusEffectExpireConditionEnum::Duration;
    // Far longer than the test takes, so the stun ends by being removed and not by running out.
    stun->Duration = 30;
    stun->CrowdControlType = CrowdControlTypeEnum::Stun;
    ASSERT_TRUE(member.StatusEffectHandler()->TryAddStatusEffect(stun));
    EXPECT_TRUE(portrait->IsInputBlocked()) << "a stunned member cannot fire its skill";
    member.StatusEffectHandler()->RemoveStatusEffect("generic-stun");
    EXPECT_FALSE(portrait->IsInputBlocked());
}

// Raises the machina events directly instead of selecting a skill by hand. The event names enemies
// as targets, and the bar that is watched belongs to a cadet, so the dimming must reach the
// squad's side too.
TEST_F(BattleJourney, TheBarsDimWhileAMachinaSkillShowsItsTargets) {
    EnterLobby();
    Game().GetGameplaySettingManager()->SetAutoCombatStatus(false);
    StartBattle();
    WaitForBattleState(GameplayStateType::Combat, 60);
    Seconds(1);
    const Ref<GameplayController> battle = Host().GameplayController();
    const Ref<UICharacterBar> bar =
        Host().CharacterBarVisualizer()->TryGetCharacterBar(battle->PlayerCharacters().front().Get())->Bar;
    ASSERT_TRUE(bar);
    ASSERT_FALSE(bar->IsBlackMaskShown());
    ASSERT_TRUE(battle->GetMachinaSkillHandler());
    battle->GetMachinaSkillHandler()->EventMachinaSkillTargetsUpdated(battle->EnemyCharacters());
    EXPECT_TRUE(bar->IsBlackMaskShown());
    // Clears the dimming first. Only then does the next check show that letting the skill go
    // turned it on again, rather than that it had stayed on since the targets were shown.
    Host().CharacterBarVisualizer()->DisableBlackMasks();
    battle->GetSkillInputController()->MachinaSkillInputHandler()->EventMachinaSkillDeselected(nullptr);
    EXPECT_TRUE(bar->IsBlackMaskShown()) << "a skill let go while the wheel is open keeps the field dimmed";
}

// Retries from the result and checks the three marks of a true restart: a new start request on the
// server, the states passed on the way, and the controller's restart count. The second battle is
// then played to its end to show that a restarted stage can be finished.
TEST_F(BattleJourney, ARetryFromTheResultStartsTheStageAgainOnTheServerAndLoadsItAgain) {
    EnterLobby();
    StartBattle();
    WaitForBattleState(GameplayStateType::Result);
    auto& result = BattleStateOf<GameplayResultState>(GameplayStateType::Result);
    WaitUntil([&] { return result.IsResultPanelShown(); }, "the result");
    // Compared as a difference, since the first battle has already sent a start request.
    const size_t startsBefore = Server().RequestCount("/api/mission/start");

    // Drops the first battle's path, so that the list below describes the restart alone.
    visited.clear();
    result.OnRetryButtonClicked();
    WaitForBattleState(GameplayStateType::PreCombat, 60);
    EXPECT_EQ(visited, Types({GameplayStateType::Restart, GameplayStateType::Preload, GameplayStateType::PreCombat}))
        << "Initial is not entered again";
    EXPECT_EQ(Server().RequestCount("/api/mission/start"), startsBefore + 1);
    EXPECT_EQ(Host().GameplayController()->RestartCount(), 1);
    WaitForBattleState(GameplayStateType::Result);
    Continue();
    WaitForLobby();
}

// Lets the fight be won first and breaks the server only for the report of its end. The result
// then has nothing to show and must make way by itself, without a tap, until the lobby is back.
TEST_F(BattleJourney, AFailedEndRequestLeavesTheResultForTheLobbyWithItsErrorUp) {
    EnterLobby();
    StartBattle();
    WaitForBattleState(GameplayStateType::PostCombat);
    std::vector<int> entered;
    // Recorded from the machine's own event, not by polling, because a result that gives way at
    // once may be gone before a poll sees it.
    Battle()->OnStarted.Add(&listener, [&](BaseState& state) { entered.push_back(state.Type()); });
    // The fault stays in place for every request to this path, so sending the end again does not
    // get through either.
    Server().InjectFault({.path = "/api/mission/end", .kind = sandbox::FaultKind::Status500, .always = true});
    // The player that is read again after the lost end is lost as well.
    Server().InjectFault({.path = "/api/player/get", .kind = sandbox::FaultKind::Status500});
    AllowError("Fail to send end stage request");
    AllowError("end mission request has failed");
    AllowError("httpResponse is not success");
    AllowError("httpResponse error message");
    ExpectError("MissionModeHandler| RereadPlayer: get player request has failed");
    WaitForLobby();
    EXPECT_EQ(entered, Types({GameplayStateType::Result, GameplayStateType::End}))
        << "with no result to show, the result gives way to the end";
    EXPECT_FALSE(Host().IsNextStageSelected());
    // The name operator() is what a lambda reports as its own function name, so this makes sure
    // that no log line goes out under that label.
    EXPECT_EQ(CountLogged("operator()"), 0);
}

// Reads the objectives from the panel's widgets and then starts the fight by tapping the page's
// own button. The pregame state must let go of its visualizer once the fight has begun.
TEST_F(BattleJourney, ThePrecombatPanelListsTheActsObjectivesAndItsStartTapBeginsTheFight) {
    EnterLobby();
    StartBattle();
    WaitForBattleState(GameplayStateType::PreCombat, 60);
    auto& pregame = BattleStateOf<GameplayPregameState>(GameplayStateType::PreCombat);
    // The state is entered before its page has loaded, so the visualizer, the page and the panel
    // are checked one after the other, each needed for the next.
    WaitUntil(
        [&] {
            return pregame.GetPrecombatVisualizer() && pregame.GetPrecombatVisualizer()->Page() &&
                   pregame.GetPrecombatVisualizer()->Page()->HasCurrentPanel();
        },
        "the pre-combat page", 5);
    const Ref<UIPrecombat> page = pregame.GetPrecombatVisualizer()->Page();
    const Ref<UIObjectivePanel> panel = page->DefaultObjectivePanel();
    EXPECT_TRUE(panel->IsDefaultMode()) << "an expedition act lists its objectives";
    const std::vector<Ref<UIObjectivePairSlot>>& lines = panel->MissionObjective()->PairSlots();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]->ObjectiveSlot()->ObjectiveText(), "Defeat every enemy");
    for (const Ref<UIObjectivePairSlot>& line : lines) {
        EXPECT_TRUE(line->IsUnclearIconShown()) << "nothing is met before the fight";
        EXPECT_FALSE(line->IsClearIconShown());
    }
    WaitFor("startButton");
    EXPECT_TRUE(IsVisible("PrecombatPanel/objectiveBg")) << "the filled page darkens the stage behind its card";
    Seconds(0.3);
    Picture("battle-precombat");
    Tap("startButton");
    WaitForBattleState(GameplayStateType::Combat, 5);
    EXPECT_FALSE(pregame.GetPrecombatVisualizer()) << "the page goes with the pregame";
    // The visited list keeps returns to a state as separate entries, so a count of one means that
    // the start did not lead through the pregame a second time.
    EXPECT_EQ(std::count(visited.begin(), visited.end(), GameplayStateType::PreCombat->TypeIndex), 1);
}

// A lesson that holds the objective card back and asks for it again before the page has loaded still gets the card,
// on the filled page, and the card's countdown then starts the fight.
TEST_F(BattleJourney, AnObjectiveCardAskedForBeforeThePageHasLoadedComesOnTheFilledPage) {
    EnterLobby();
    StartBattle();
    WaitForBattleState(GameplayStateType::PreCombat, 60);
    auto& pregame = BattleStateOf<GameplayPregameState>(GameplayStateType::PreCombat);
    const Ref<BaseGameEventServiceModule> gameplay = GameEvents::TryGetModule("gameplay/module");
    ASSERT_TRUE(gameplay);
    // Both events go out as soon as the state is seen, before the page is there. The first holds
    // the card back and the second asks for it again, and the later request has to win once the
    // loading is done.
    gameplay->RaiseEvent(GameEventKeys::Gameplay::PreGame::PRECOMBAT_IS_HIDE_OBJECTIVE_POPUP, true);
    gameplay->RaiseEvent(GameEventKeys::Gameplay::PreGame::PRECOMBAT_OBJECTIVE_POPUP_ACTIVE_STATUS_CHANGED, true);
    WaitFor("defaultObjectivePanel/startButton");
    EXPECT_TRUE(IsVisible("PrecombatPanel/objectiveBg"));
    // Nothing is tapped: the card's own countdown has to run out within this limit.
    WaitForBattleState(GameplayStateType::Combat, 10);
    EXPECT_TRUE(pregame.HasStartedGame());
}

// Calls the start twice and then lets the time for the automatic start pass as well. The event
// behind the start button is counted, because whatever depends on it would otherwise be done more
// than once.
TEST_F(BattleJourney, ATimedOutPregameStartsOnceAndAStartTapMeanwhileChangesNothing) {
    EnterLobby();
    StartBattle();
    WaitForBattleState(GameplayStateType::PreCombat, 60);
    int starts = 0;
    Subscriptions subscriptions;
    GameEvents::Listen(subscriptions, GameEventKeys::Gameplay::PreGame::START_BUTTON_CLICKED, &listener,
                       [&](const std::any&) { ++starts; });
    auto& pregame = BattleStateOf<GameplayPregameState>(GameplayStateType::PreCombat);
    pregame.StartGame();
    pregame.StartGame();
    Seconds(5); // past the auto-start time, whose start comes too late
    EXPECT_EQ(BattleState(), GameplayStateType::Combat->TypeIndex);
    EXPECT_EQ(starts, 1) << "the battle is started, and its modifiers applied, once";
}

// Covers three things in one battle: an event raised through a state that is not current is logged
// and dropped, the speed button's steps reach the clock, the stored setting and the sound, and the
// choice is kept after the battle ends.
TEST_F(BattleJourney, TheSpeedButtonTogglesTwoSpeedsAndAnEventOfAnotherStateIsDropped) {
    EnterLobby();
    StartBattle();
    WaitForBattleState(GameplayStateType::PreCombat, 60);
    const Guid someone = Host().GameplayController()->PlayerCharacters().front()->CharacterUId();
    auto& combat = BattleStateOf<GameplayCombatState>(GameplayStateType::Combat);
    AllowError("Cannot trigger event from state:Combat|4");
    combat.GetEvents().RaiseMachinaSkillUsed(someone, "machina_01");
    // The 3 is the index of PreCombat, where the battle stands at this moment. The event belongs
    // to Combat and changes nothing.
    EXPECT_EQ(CountLogged("Cannot trigger event from state:Combat|4 while current state is:3"), 1);
    EXPECT_EQ(BattleState(), GameplayStateType::PreCombat->TypeIndex);

    WaitForBattleState(GameplayStateType::Combat, 10);
    TimeController& clock = *SharedContext::Get<TimeController>();
    GameplaySettingManager& settings = *Game().GetGameplaySettingManager();
    // Each pair is the speed that the button shows and the speed that follows. From Normal it goes
    // up to Level1; from either of the faster two it goes back to Normal, so repeated taps switch
    // between Normal and Level1 and never reach Level2.
    for (const auto& [shown, next] : {std::pair{CombatSpeedLevel::Normal, CombatSpeedLevel::Level1},
                                      std::pair{CombatSpeedLevel::Level1, CombatSpeedLevel::Normal},
                                      std::pair{CombatSpeedLevel::Level2, CombatSpeedLevel::Normal}}) {
        combat.OnCombatSpeedLevelUpdated(shown);
        EXPECT_EQ(clock.CurrentCombatSpeedLevel(), next);
        EXPECT_EQ(settings.InitialCombatSpeedLevel(), next) << "the next battle starts at the chosen speed";
        // The fight's sounds play as fast as the fight.
        for (const char* bus : {"GenericGameplaySFX", "PlayerGameplaySFX", "EnemyGameplaySFX"})
            EXPECT_FLOAT_EQ(Service<AudioMixer>().Bus(bus).Pitch(), clock.GetCurrentGameSpeed()) << bus;
        EXPECT_FLOAT_EQ(Service<AudioMixer>().Bus("UISFX").Pitch(), 1) << "the buttons keep their pitch";
    }
    const bool wasAuto = combat.IsAutoCombatEnabled();
    combat.OnAutoButtonClicked();
    EXPECT_NE(combat.IsAutoCombatEnabled(), wasAuto);
    // The stored setting has to follow the switch, so it must equal the opposite of what the
    // battle had before the tap.
    EXPECT_EQ(settings.IsAutoCombatEnabled(), !wasAuto);

    // Switches to Level1 once more, so that the two values checked after the fight differ: the
    // clock is back at Normal while the stored choice remains Level1.
    combat.OnCombatSpeedLevelUpdated(CombatSpeedLevel::Normal);
    WaitForBattleState(GameplayStateType::Result);
    EXPECT_EQ(clock.CurrentGameSpeedEnum(), GameSpeedEnum::Combat) << "the closing gives the normal speed back";
    EXPECT_EQ(clock.CurrentCombatSpeedLevel(), CombatSpeedLevel::Normal);
    EXPECT_EQ(settings.InitialCombatSpeedLevel(), CombatSpeedLevel::Level1) << "the player's choice stays";
}

// Replaces the second enemy of the first wave with a mini-boss and gives the battle up while its
// introduction is still waiting. The wait must end with the battle and must not leave the clock
// paused.
TEST_F(BattleJourney, AMiniBossIntroductionHoldsFlashSkillsAndEndsWithTheBattle) {
    EnterLobby();
    // Changes the client's loaded data, so it has to stand after the lobby has been entered and
    // before the battle starts, when the wave is read.
    Game().GetGameDataManager()->TryGetEnemyWaveData(GameModeEnum::Mission, TEST_COURTYARD_WAVES[0])->EnemyIDs[1] =
        "shiyan_enemy";
    StartBattle();
    WaitForBattleState(GameplayStateType::Combat, 60);
    EnemyEncounterHandler& encounter = *Battle()->GetEnemyEncounterHandler();
    int completed = 0;
    encounter.EventEncounterCompleted.Add(&listener, [&] { ++completed; });
    ASSERT_TRUE(encounter.IsEncounteringEnemy()) << "the wave's mini-boss is far ahead of the front line";
    EXPECT_TRUE(Host().GameplayController()->IsEncounteringEnemy());
    EXPECT_TRUE(BattleStateOf<GameplayCombatState>(GameplayStateType::Combat).IsEncounteringEnemy());
    AllowError("An enemy encounter routine is already running");
    EXPECT_FALSE(encounter.TryStartEnemyEncounterRoutine()) << "one at a time";

    Host().GameplayController()->ForfeitStage();
    // The forfeit is not expected to end the introduction inside the call itself; two frames are
    // allowed for it.
    Frames(2);
    EXPECT_FALSE(encounter.IsEncounteringEnemy()) << "the wait ends with the battle";
    // The completed event still fires when the introduction is cut off, and fires once, so that
    // listeners waiting for its end are not left hanging.
    EXPECT_EQ(completed, 1);
    EXPECT_NE(SharedContext::Get<TimeController>()->CurrentGameSpeedEnum(), GameSpeedEnum::Paused);
}

// The introduction stands the fight still under the zoomed camera with the mini-boss's name, and hides the combat
// screen, so the pause button cannot be pressed into it; the screen and the speed come back when it ends.
TEST_F(BattleJourney, AMiniBossIntroductionHidesTheCombatScreenAndGivesBackTheFight) {
    EnterLobby();
    Game().GetGameDataManager()->TryGetEnemyWaveData(GameModeEnum::Mission, TEST_COURTYARD_WAVES[0])->EnemyIDs[1] =
        "shiyan_enemy";
    // Both automatic settings are switched on here, so that finding them off during the
    // introduction can only be the introduction's doing and finding them on afterwards means that
    // they were given back.
    Game().GetGameplaySettingManager()->SetAutoCombatStatus(true);
    Game().GetGameplaySettingManager()->SetAutoMachinaStatus(true);
    StartBattle();
    WaitForBattleState(GameplayStateType::Combat, 60);
    const Ref<TimeController> clock = SharedContext::Get<TimeController>();
    // The fight goes on normally while the mini-boss is still far off. The paused clock is what
    // marks the start of the introduction itself.
    WaitUntil([&] { return clock->CurrentGameSpeedEnum() == GameSpeedEnum::Paused; }, "the introduction", 60);
    Frames(2);
    EXPECT_FALSE(IsVisible("settingsGroup/pauseButton")) << "the combat screen is hidden";
    EXPECT_TRUE(IsVisible("enemyEncounterPanel")) << "the introduction panel shows";
    Picture("mini-boss-introduction");
    // The zoom comes in on the mini-boss, whose head stands under its bar at each shape.
    {
        const Ref<CameraGameplayController> camera = Host().GameplayController()->GetCameraGameplayController();
        WaitUntil([&] { return camera->CurrentVirtualCamera() == camera->ZoomInCamera(); }, "the zoom", 5);
        // Gives the zoom time to come in; the wait above ends when the camera has been chosen, not
        // when the picture has arrived.
        Seconds(1);
        Ref<BaseCharacterController> miniBoss;
        for (const Ref<BaseCharacterController>& enemy : Host().GameplayController()->EnemyCharacters())
            if (enemy && enemy->GetGameDataID() == "shiyan_enemy")
                miniBoss = enemy;
        ASSERT_TRUE(miniBoss);
        const Ref<UIBossCharacterBar> bar = Host().CharacterBarVisualizer()->BossCharacterBar();
        ASSERT_TRUE(bar);
        for (const auto& [width, height] : {std::pair{1280, 720}, {1024, 768}, {1680, 720}}) {
            Service<engine::Screen>().SetSize(width, height);
            Frames(2);
            // The point over its head where its own small bar stands marks the top of its face.
            ASSERT_TRUE(miniBoss->CharacterBarPoint());
            // Screen y counts from the bottom, so the head stands under the bar when its y is
            // smaller than that of the bar's lower edge.
            const float head = camera->MainCamera()->WorldToScreenPoint(miniBoss->CharacterBarPoint()->Position()).y;
            const std::string shape = fmt::format("at {}x{}", width, height);
            EXPECT_TRUE(
                FrameOf(*camera->MainCamera(), *miniBoss->GetSceneObject()->FindById("figure")).IsCentreOnScreen())
                << "the mini-boss out of the zoom " << shape;
            EXPECT_LT(head, RectTransform::Of(bar->GetSceneObject())->ScreenRect().y)
                << "the mini-boss's bar over its head " << shape;
            // Framed low enough, the highest point drawn of its figure, the tip of its hat, stays in the picture.
            const engine::Camera& lens = *camera->MainCamera();
            // Looks for the highest point by projecting each vertex of the finest mesh, first into
            // the world and then onto the screen. A bounding box would not do for this: its
            // corners can lie beyond the edge where nothing is drawn.
            float top = 0;
            for (const Ref<MeshRenderer>& part :
                 miniBoss->GetSceneObject()->FindById("figure")->GetComponentsInChildren<MeshRenderer>()) {
                const Matrix4 toWorld = part->CubeToWorld();
                for (const Mesh::Vertex& vertex : part->FinestGeometry().vertices)
                    top = std::max(top, lens.WorldToScreenPoint(Vector3(toWorld * Vector4(vertex.position, 1))).y);
            }
            EXPECT_LT(top, height) << "the mini-boss's hat runs off the top of the picture " << shape;
            Picture(fmt::format("mini-boss-introduction-zoom-{}x{}", width, height));
        }
        Service<engine::Screen>().SetSize(1280, 720);
    }
    // Nothing of the squad's is used by itself while the mini-boss is introduced.
    const auto autoUse = [this] {
        // Collects the automatic flash skill of each cadet whose behaviour is the player's kind;
        // for another kind the cast gives null and it is passed over.
        std::vector<bool> flags;
        for (const Ref<BaseCharacterController>& cadet : Host().GameplayController()->PlayerCharacters())
            if (const auto* behavior = dynamic_cast<const PlayerCharacterAutoSkillBehavior*>(
                    cadet->CombatController()->AutoSkillBehavior().Get()))
                flags.push_back(behavior->IsEnableAutoFlashSkill());
        // Added without a condition, so the list holds at least this one entry. An empty list
        // would satisfy both the all-false and the all-true check.
        flags.push_back(Host().GameplayController()->GetMachinaAutoHandler()->IsEnable());
        return flags;
    };
    EXPECT_THAT(autoUse(), testing::Each(false));
    EnemyEncounterHandler& encounter = *Battle()->GetEnemyEncounterHandler();
    WaitUntil([&] { return !encounter.IsEncounteringEnemy(); }, "the end of the introduction", 10);
    // The speed and the screen are given two frames to come back after the introduction reports
    // its end.
    Frames(2);
    EXPECT_EQ(clock->CurrentGameSpeedEnum(), GameSpeedEnum::Combat);
    EXPECT_TRUE(IsVisible("settingsGroup/pauseButton")) << "the combat screen is back";
    EXPECT_THAT(autoUse(), testing::Each(true)) << "the player's settings hold again";
}

// Plays one battle with a boss in each of two waves, holds the first opening, releases it, and
// follows the machine's states to the end. The first boss opens before the pregame; an opening
// that comes later, from the fight, has to lead back to the fight.
TEST_F(BattleJourney, ABossOpensOncePerBattleAndAnOpeningFromTheFightReturnsToIt) {
    EnterLobby();
    GameDataManager& data = *Game().GetGameDataManager();
    // Two waves of three, a boss in each, so that the first boss has fallen before the second comes on.
    for (const char* id : TEST_COURTYARD_WAVES) {
        // The lists of a wave belong together by position: the first id goes with the first spawn
        // place, level and skill level. All four are therefore replaced together and have three
        // entries each.
        EnemyWaveData& wave = *data.TryGetEnemyWaveData(GameModeEnum::Mission, id);
        wave.EnemyIDs = {"vesper_imp", "vesper_imp", "vesper_archer"};
        wave.EnemySpawnIndices = {0, 1, 3};
        wave.EnemyLevel = {1, 1, 1};
        wave.EnemyCombatSkillsLevels = {1, 1, 1};
        wave.Weaknesses.clear();
        wave.Resistances.clear();
    }
    data.TryGetEnemyWaveData(GameModeEnum::Mission, TEST_COURTYARD_WAVES[0])->EnemyIDs[1] = "magus";
    // The first wave's others are stronger, so that its boss is not the last of it to fall: the next wave comes on
    // with that fall, while a boss's death still plays, and one boss at a time has the boss camera.
    data.TryGetEnemyWaveData(GameModeEnum::Mission, TEST_COURTYARD_WAVES[0])->EnemyLevel = {5, 1, 5};
    data.TryGetEnemyWaveData(GameModeEnum::Mission, TEST_COURTYARD_WAVES[1])->EnemyIDs[2] = "lady_hina_2";
    // Only one boss bar is shown per attempt: the second boss fights without one.
    AllowError("doesn't supported load multiple bosses character bar yet");
    // The first opening is held after it has loaded and starts part-way in, as a tutorial asks; a command with a
    // value of the wrong kind is refused and changes nothing.
    const Ref<BaseGameEventServiceModule> module =
        Game().GetGameEventServiceManager()->TryGetEventServiceModule(GameEventKeys::Gameplay::MODULE);
    ASSERT_TRUE(module);
    // Typed as a float because the event's value is checked for its exact type. The whole number 9
    // sent further down is refused for that reason, and the opening still starts at 1.5.
    constexpr float SKIPPED_TO = 1.5f;
    bool isHeld = false;
    module->AddListener(GameEventKeys::Gameplay::BossOpening::BOSS_OPENING_ENTERED, &listener, [&](const std::any&) {
        // Returns the old value while setting the new one, so the commands below are sent at the
        // first opening and not at the second boss's, which plays without being held.
        if (std::exchange(isHeld, true))
            return;
        using namespace GameEventKeys::Gameplay::BossOpening;
        module->RaiseEvent(SET_IS_BOSS_OPENING_NOT_AVAILABLE, true);
        module->RaiseEvent(SET_SKIP_OPENING_TO_TIME_SEC, SKIPPED_TO);
        // The two wrong values come after the right ones on purpose of order: if either were
        // accepted, it would replace the hold or the starting time that the checks below rely on.
        module->RaiseEvent(SET_IS_BOSS_OPENING_NOT_AVAILABLE, std::string("no"));
        module->RaiseEvent(SET_SKIP_OPENING_TO_TIME_SEC, 9);
    });
    ExpectError("GameplayBossOpeningState: OnModuleSetIsBossOpeningNotAvailable: Invalid event parameter type. "
                "Expected bool.");
    ExpectError(
        "GameplayBossOpeningState: OnModuleSkipOpeningToTimeSec: Invalid event parameter type. Expected float.");
    // The start-up screens bring the loading canvas; the battle shows its loading screen on it.
    const Owned<LoadingScreenLoader> loadingScreen = MakeOwned<LoadingScreenLoader>();
    // Must be done before the battle starts, because the battle looks for a loading canvas that is
    // already there.
    loadingScreen->LoadLoadingScreen();
    WaitUntil([&] { return loadingScreen->IsLoadDone(); }, "the loading canvas");
    ASSERT_TRUE(loadingScreen->HasLoadingCanvas());
    const auto isLoadingScreenUp = [] {
        const Ref<ILoadingCanvas> canvas = SharedContext::Get<ILoadingCanvas>();
        return canvas && canvas->IsLoadingProgressScreenEnabled();
    };
    StartBattle();
    // The listeners below need the battle's machine, which does not exist yet when StartBattle
    // returns. They are attached as soon as it does, ahead of the states to be recorded.
    WaitUntil([this] { return Battle() != nullptr; }, "the battle's machine");
    std::vector<int> entered;
    Battle()->OnStarting.Add(&listener, [&](BaseState& state) { entered.push_back(state.Type()); });
    // The bars come back as the opening ends, whichever state follows.
    std::vector<bool> barsShownAtTheEnd;
    Battle()->OnEnded.Add(&listener, [&](BaseState& state) {
        if (state.Type() != GameplayStateType::BossOpening->TypeIndex)
            return;
        const auto bar = Host().CharacterBarVisualizer()->TryGetCharacterBar(
            Host().GameplayController()->PlayerCharacters().front().Get());
        // Also false when there is no bar at all, so a missing bar and a hidden one both fail the
        // check at the end.
        barsShownAtTheEnd.push_back(bar && bar->Bar && bar->Bar->IsShown());
    });
    WaitForBattleState(GameplayStateType::BossOpening, 60);
    auto& openingState = BattleStateOf<GameplayBossOpeningState>(GameplayStateType::BossOpening);
    // Three seconds without the opening starting show that it is held and not merely slow to load.
    Seconds(3);
    ASSERT_TRUE(openingState.GetBossOpeningVisualizer());
    EXPECT_FALSE(openingState.GetBossOpeningVisualizer()->IsPlaying());
    EXPECT_TRUE(isLoadingScreenUp()) << "a held opening keeps the battle's loading screen up";
    Picture("battle-boss-opening-held");
    module->RaiseEvent(GameEventKeys::Gameplay::BossOpening::SET_IS_BOSS_OPENING_NOT_AVAILABLE, false);
    WaitUntil(
        [&] { return openingState.GetBossOpeningVisualizer() && openingState.GetBossOpeningVisualizer()->IsPlaying(); },
        "the boss's opening", 5);
    EXPECT_FALSE(isLoadingScreenUp()) << "the opening, placed at its boss, takes the loading screen down";
    ASSERT_TRUE(openingState.GetBossOpeningVisualizer()->Player());
    const Ref<TimelinePlayer>& timeline = openingState.GetBossOpeningVisualizer()->Player()->GetTimelinePlayer();
    ASSERT_TRUE(timeline);
    EXPECT_GE(timeline->GetCurrentTime(), SKIPPED_TO) << "the opening starts where it was asked to";
    // The half second leaves room for the frames that pass between the start of playing and this
    // reading: anything from 1.5 up to 2.0 is accepted.
    EXPECT_LT(timeline->GetCurrentTime(), SKIPPED_TO + 0.5f);
    Seconds(1.5);
    Picture("battle-boss-opening");
    WaitForBattleState(GameplayStateType::Result);

    const auto count = [&](GameplayStateType type) { return std::ranges::count(entered, type->TypeIndex); };
    EXPECT_EQ(count(GameplayStateType::PreCombat), 1) << "a running battle is never started again";
    ASSERT_GE(count(GameplayStateType::BossOpening), 1);
    EXPECT_LE(count(GameplayStateType::BossOpening), 2) << "once for each boss";
    const auto opening = std::ranges::find(entered, GameplayStateType::BossOpening->TypeIndex);
    // The next line reads the entry after the opening, so there has to be one.
    ASSERT_NE(opening + 1, entered.end());
    EXPECT_EQ(opening[1], GameplayStateType::PreCombat->TypeIndex) << "the first wave's boss opens the battle";
    // The check for a non-empty list is needed because a list without entries would pass the other
    // half by itself.
    EXPECT_THAT(barsShownAtTheEnd, testing::AllOf(testing::Not(testing::IsEmpty()), testing::Each(true)));
    // Begins after the first opening, which is the one that leads to the pregame. From there on,
    // every further opening in the list must be followed by Combat.
    for (auto at = opening + 1; at != entered.end(); ++at) {
        if (*at == GameplayStateType::BossOpening->TypeIndex) {
            ASSERT_NE(at + 1, entered.end());
            EXPECT_EQ(at[1], GameplayStateType::Combat->TypeIndex) << "an opening from the fight returns to it";
        }
    }
    Continue();
    WaitForLobby();
    loadingScreen->Dispose();
}

// A boss that opens the act has its camera from the first moment, anchored at the boss: the squad, still spread
// out at its start, stands above the skill cards at each shape, its last cadet too.
TEST_F(BattleJourney, AtABossActsStartEveryCadetStandsAboveTheSkillCards) {
    EnterLobby();
    for (const char* boss : {"lady_hina_2", "regius_umbra", "magus"}) {
        SCOPED_TRACE(boss);
        EnemyWaveData& wave =
            *Game().GetGameDataManager()->TryGetEnemyWaveData(GameModeEnum::Mission, TEST_COURTYARD_WAVES[0]);
        // The wave is cut down to the boss alone, again with all its lists at one entry. Each
        // round writes the full set anew, so nothing of the previous boss has to be undone.
        wave.EnemyIDs = {boss};
        wave.EnemySpawnIndices = {0};
        wave.EnemyLevel = {1};
        wave.EnemyCombatSkillsLevels = {1};
        StartBattle();
        WaitForBattleState(GameplayStateType::Combat, 90);
        WaitFor("flashSkillPanel");
        const Ref<GameplayController> battle = Host().GameplayController();
        const engine::Camera& camera = *battle->GetCameraGameplayController()->MainCamera();
        for (const auto& [width, height] : {std::pair{1280, 720}, {1024, 768}, {1680, 720}}) {
            Service<engine::Screen>().SetSize(width, height);
            // Lets the layout and the camera take up the new size before the cards' edge is read.
            Frames(2);
            const float cards = RectOf("flashSkillPanel").YMax();
            for (const Ref<BaseCharacterController>& cadet : battle->PlayerCharacters())
                EXPECT_GT(camera.WorldToScreenPoint(cadet->GetWorldPosition()).y, cards)
                    << cadet->GetGameDataID() << " stands behind the cards at " << width << "x" << height;
            Picture(fmt::format("boss-act-start-{}-{}x{}", boss, width, height));
        }
        Service<engine::Screen>().SetSize(1280, 720);
        // Ends the act without fighting it out, since only its start is of interest. The battle
        // must still be left through the result, because the next round starts from the lobby.
        Host().GameplayController()->ForfeitStage();
        WaitForBattleState(GameplayStateType::Result, 60);
        Continue();
        WaitForLobby();
    }
}

// Makes the last enemy a boss, which closes the battle in another way than an ordinary enemy does:
// with a black panel instead of the zoom. The first assertion checks that the boss really was the
// one whose fall ended the fight.
TEST_F(BattleJourney, ABossThatFallsLastClosesTheBattleInBlackBeforeTheResult) {
    // The last wave is the boss alone, for the server's count of the fallen as for the battle.
    Server().PublishGameData(fmt::format(R"({{"mission_enemy_wave": {{"{}": {{"enemy_ids": ["lady_hina_2"],
        "enemy_spawn_indices": [0], "enemy_level": [1], "combat_skills_levels": [1], "weakness": ["void"],
        "resistance": ["sin"]}}}}}})",
                                         TEST_COURTYARD_WAVES[1]));
    EnterLobby();
    StartBattle();
    WaitForBattleState(GameplayStateType::PostCombat);
    ASSERT_TRUE(Host().GameplayController()->GameEndedTriggerCharacter()->IsBoss());
    WaitForBattleState(GameplayStateType::Result, 30);
    // Still reachable from the result, because the post-combat state stays registered with the
    // machine after it has been left.
    const Ref<UIPostCombatPanel> black =
        BattleStateOf<GameplayPostCombatState>(GameplayStateType::PostCombat).GetPostCombatVisualizer()->Panel();
    ASSERT_TRUE(black) << "the black ground came with the boss's fall";
    EXPECT_TRUE(black->IsFadingOrFaded());
    EXPECT_TRUE(black->IsActiveAndEnabled());
    Picture("battle-boss-fallen");
    Continue();
    WaitForLobby();
}

// Watches the time between an ordinary win and its result. The zoom, the slowed clock and the
// picture are checked first, and then the time that has passed is compared with the sum of the
// waits that should have run one after the other.
TEST_F(BattleJourney, AWonBattleZoomsOntoTheLastEnemyAndWaitsForTheCombatScreenToGoBeforeTheEndingTimes) {
    EnterLobby();
    StartBattle();
    WaitForBattleState(GameplayStateType::PostCombat);
    // Taken as soon as the state is seen, before the pictures below use up time. That time counts
    // towards the total, which does no harm because the total is checked against a lower limit
    // only.
    const double endedAt = engine::Clock::Time();
    const Ref<BaseCharacterController> lastEnemy = Host().GameplayController()->GameEndedTriggerCharacter();
    ASSERT_TRUE(lastEnemy);
    ASSERT_FALSE(lastEnemy->IsBoss());
    const Ref<CameraGameplayController> camera = Host().GameplayController()->GetCameraGameplayController();
    ASSERT_TRUE(camera);
    EXPECT_EQ(camera->CurrentVirtualCamera(), camera->ZoomInCamera());
    EXPECT_EQ(SharedContext::Get<TimeController>()->CurrentGameSpeedEnum(), GameSpeedEnum::GameEnded);
    // Once the zoom has come in, the enemy stands in the picture at each shape, seen from above the heads of the squad
    // around it: the lens stands in no cadet's figure.
    Seconds(1.5);
    for (const auto& [width, height] : {std::pair{1280, 720}, {1024, 768}, {1680, 720}}) {
        Service<engine::Screen>().SetSize(width, height);
        Frames(2);
        const engine::Camera& lens = *camera->MainCamera();
        // Viewport points run from 0 to 1 across the picture, and z is positive in front of the
        // lens. The limits keep the enemy a tenth of the picture away from every edge.
        const Vector3 enemy = lens.WorldToViewportPoint(lastEnemy->GetWorldPosition());
        const std::string shape = fmt::format("at {}x{}", width, height);
        EXPECT_TRUE(enemy.z > 0 && enemy.x > 0.1f && enemy.x < 0.9f && enemy.y > 0.1f && enemy.y < 0.9f)
            << "the last enemy out of the zoom's picture " << shape;
        for (const Ref<BaseCharacterController>& cadet : Host().GameplayController()->PlayerCharacters()) {
            // Fallen cadets are left out; the zoom has to clear only those still standing around
            // the enemy.
            if (!cadet || cadet->IsDead())
                continue;
            const Ref<SceneObject> figure = cadet->GetSceneObject()->FindById("figure");
            ASSERT_TRUE(figure) << cadet->GetGameDataID();
            const Framed framed = FrameOf(lens, *figure);
            EXPECT_FALSE(framed.IsBehind) << cadet->GetGameDataID() << " reaches behind the zoom's lens " << shape;
        }
        Picture(fmt::format("battle-won-zoom-{}x{}", width, height));
    }
    Service<engine::Screen>().SetSize(1280, 720);

    WaitForBattleState(GameplayStateType::Result, 30);
    const Shared<GameConfig> config = SharedContext::Get<GameDataManager>()->GetGameConfig();
    ASSERT_TRUE(config);
    // The three waits are added because they follow each other. With waits of 0.5, 1 and 2 the sum
    // would be 3.5, and waits running side by side would be done after 2 and fail the check.
    const double least =
        MainCombatVisualizer::HIDE_UI_DELAY + config->CombatEndedDuration + config->PostCombatEndedDuration;
    // The tenth of a second allows for the moment between the end of the fight and the poll that
    // noticed it.
    EXPECT_GE(engine::Clock::Time() - endedAt, least - 0.1)
        << "the screen's hide, then the two ending waits, one after the other";
    EXPECT_EQ(SharedContext::Get<TimeController>()->CurrentGameSpeedEnum(), GameSpeedEnum::Combat);
    Continue();
    WaitForLobby();
}

// Takes the next-stage button instead of the continue button and listens to the navigation that it
// sets off, to see where it leads and what is handed over.
TEST_F(BattleJourney, TheNextStageButtonSelectsTheNextActAndTakesItsIdsToTheMenu) {
    EnterLobby();
    StartBattle();
    WaitForBattleState(GameplayStateType::Result);
    auto& result = BattleStateOf<GameplayResultState>(GameplayStateType::Result);
    WaitUntil([&] { return result.IsResultPanelShown(); }, "the result");
    ASSERT_EQ(result.GetStageResult(), StageResultEnum::WIN);
    NavigationData sent;
    std::string destination;
    StateNavigationManager& navigation = *Game().GetStateNavigationManager();
    // Both values are copied while the navigation starts, as the current data can be read at that
    // moment; the checks are made later, when the lobby is back.
    navigation.EventNavigationStart.Add(&listener, [&](const std::string& to) {
        destination = to;
        sent = navigation.GetCurrentAdditionalData();
    });

    WaitFor("nextStageButton");
    Seconds(0.6);
    Picture("battle-result-next-stage");
    Tap("nextStageButton");
    WaitForLobby();
    EXPECT_TRUE(Host().IsNextStageSelected());
    EXPECT_EQ(Game().GetGameModeManager()->GameModeHandler()->SelectedStageInfo()->ActID, "exped_01_n_02");
    EXPECT_EQ(destination, "OperationExpeditionState");
    ASSERT_TRUE(sent);
    // The stored type has to match as well as the value: a missing key or another type ends the
    // test with an exception.
    EXPECT_EQ(std::any_cast<std::string>(sent->AdditionalData.at("actID")), "exped_01_n_02");
    EXPECT_TRUE(std::any_cast<bool>(sent->AdditionalData.at("isFromGameplayState")));
}

// Follows one flash skill through cut-in, cut-scene and outcome back to the fight. While it runs,
// the fight must stand still, refuse new requests and hold back its bars and numbers, and
// everything held must have been released when combat returns.
TEST_F(BattleJourney, AFlashSkillCutsInItsCasterPlaysItsCutsceneAndLandsItsHitsBeforeTheFightGoesOn) {
    EnterLobby();
    Game().GetGameplaySettingManager()->SetCutscenePlayMode(CutscenePlayModeEnum::FullCutscene);
    Game().GetGameplaySettingManager()->SetAutoCombatStatus(true); // the squad fires its flash skills itself
    StartBattle();
    WaitForBattleState(GameplayStateType::Combat, 60);
    auto& combat = BattleStateOf<GameplayCombatState>(GameplayStateType::Combat);
    const Guid someone = Host().GameplayController()->PlayerCharacters().front()->CharacterUId();
    WaitForBattleState(GameplayStateType::PreCutscene);
    // Watching starts now that the battle is in a state that it looks at, and stops when combat is
    // back, so the frames counted are those of this one skill.
    isWatchingFighters = true;
    TimeController& clock = *SharedContext::Get<TimeController>();
    EXPECT_EQ(clock.CurrentGameSpeedEnum(), GameSpeedEnum::Cutscene) << "the fight stands still";
    const Ref<UITransitionOverlayCanvas> overlay = Battle()->GetCutsceneTransitionVisualizer()->Overlay();
    ASSERT_TRUE(overlay);
    WaitUntil([&] { return overlay->SkillCutinPanel()->CurrentPanel(); }, "the caster's cut-in", 5);
    const Ref<UISkillCutinCharacterPanel> cutin = overlay->SkillCutinPanel()->CurrentPanel();
    EXPECT_TRUE(cutin->IsActiveSelf());
    // The argument chooses the side, true being the left one. The other side is checked to be
    // empty, so that the name does not appear twice.
    EXPECT_FALSE(cutin->SkillNameText(true).empty()) << "a squad member's cut-in names its skill on the left";
    EXPECT_TRUE(cutin->SkillNameText(false).empty());
    Seconds(0.22);
    Picture("battle-skill-cutin");

    // Taps meanwhile start nothing: the fight's requests belong to combat alone.
    AllowError("Cannot trigger event from state:Combat|4");
    EXPECT_FALSE(combat.GetEvents().RaiseFlashSkillUsed(someone));
    combat.GetEvents().RaiseCombatPaused();
    EXPECT_FALSE(combat.PauseGameplay()) << "no battle state pauses the fight by itself";
    WaitForBattleState(GameplayStateType::Cutscene, 10);
    EXPECT_FALSE(overlay->SkillCutinPanel()->CurrentPanel()) << "the cut-in has slid out and been taken down";
    Seconds(0.6);
    Picture("battle-skill-cutscene");
    // The host can let one kind of held change through, such as the bars, and keep the numbers back.
    PostCutsceneCharacterVisualActionHandler& held = *Host().PostCutsceneActionHandler();
    // There must be something held, or releasing it below would show nothing. The number of held
    // values is read next to it and compared after the release, with no frame in between that
    // could change it.
    ASSERT_GT(held.CachedCount(CharacterVisualActionTypeEnum::CharacterBar), 0);
    const int heldNumbers = held.CachedCount(CharacterVisualActionTypeEnum::CombatValue);
    Host().TriggerPostCutsceneCharacterVisualActions(CharacterVisualActionTypeEnum::CharacterBar);
    EXPECT_EQ(held.CachedCount(CharacterVisualActionTypeEnum::CharacterBar), 0);
    EXPECT_EQ(held.CachedCount(CharacterVisualActionTypeEnum::CombatValue), heldNumbers);
    WaitForBattleState(GameplayStateType::PostCutscene, 30);
    Seconds(0.2);
    Picture("battle-after-cutscene");
    WaitForBattleState(GameplayStateType::Combat, 10);
    isWatchingFighters = false;
    EXPECT_GT(watchedSkillFrames, 10);
    EXPECT_THAT(undrawnFighters, testing::IsEmpty())
        << "the fighters stay drawn through the cut-in and after the cut-scene";
    EXPECT_EQ(clock.CurrentGameSpeedEnum(), GameSpeedEnum::Combat) << "nothing is left slowed";
    EXPECT_FALSE(Host().PostCutsceneActionHandler()->IsWaitForSkillCutscene());
    EXPECT_EQ(Host().PostCutsceneActionHandler()->CachedCount(CharacterVisualActionTypeEnum::CombatValue), 0)
        << "every held number was shown";
    // The path from the first cut-in onwards. If no cut-in was noted, the list is empty and the
    // size check below stops the test before four entries are taken from it.
    const std::vector<int> order(std::find(visited.begin(), visited.end(), GameplayStateType::PreCutscene->TypeIndex),
                                 visited.end());
    ASSERT_GE(order.size(), 4u);
    EXPECT_EQ(std::vector<int>(order.begin(), order.begin() + 4),
              Types({GameplayStateType::PreCutscene, GameplayStateType::Cutscene, GameplayStateType::PostCutscene,
                     GameplayStateType::Combat}));
    // The battle report counts the finished flash skill for its caster.
    const Shared<BattleReportData> flashes =
        Host().GameplayController()->GetBattleReportController()->TryGetStatTypeBattleReportData(
            BattleReportStatType::FlashSkillUsage, GameplayFactionEnum::Player);
    ASSERT_TRUE(flashes);
    // A lower limit, because other flash skills may have been finished as well.
    EXPECT_GE(flashes->SumAmount, 1);
    WaitForBattleState(GameplayStateType::Result);
}

// Leaves a single enemy that cannot fall before the first flash skill and then falls to it. Its
// health is gone during the cut-scene, but its death comes after it, and the battle must go from
// the cut-scene directly to its closing.
TEST_F(BattleJourney, ACutsceneBlowThatKillsTheLastEnemyGoesStraightOnToTheOutcome) {
    // One sub-stage of one wave of one enemy, which the first flash skill finishes, for the server as for the battle.
    Server().PublishGameData(fmt::format(R"({{"mission_stage": {{"{}": {{"starting_substage_id": ""}}}},
        "mission_enemy_wave": {{"{}": {{"enemy_ids": ["vesper_imp"], "enemy_spawn_indices": [0], "enemy_level": [1],
        "combat_skills_levels": [1], "weakness": [], "resistance": []}}}}}})",
                                         TEST_COURTYARD, TEST_COURTYARD_WAVES[1]));
    EnterLobby();
    Game().GetGameplaySettingManager()->SetCutscenePlayMode(CutscenePlayModeEnum::FullCutscene);
    Game().GetGameplaySettingManager()->SetAutoCombatStatus(true);
    StartBattle();
    WaitForBattleState(GameplayStateType::PreCombat, 60);
    const Ref<GameplayController> battle = Host().GameplayController();
    ASSERT_EQ(battle->EnemyCharacters().size(), 1u);
    // The enemy stands until the squad's first flash skill is ready; then one blow fells it. Heard ahead of the
    // combat state, which goes on to the cut-scene on the same call.
    const Ref<BaseCharacterController> enemy = battle->EnemyCharacters().front();
    // The maximum is raised before the health, so at no point does the health stand above its
    // maximum.
    enemy->StatsController()->TrySetStat(CharacterStatTypeEnum::MaxHP, 1e9f);
    enemy->StatsController()->TrySetStat(CharacterStatTypeEnum::Health, 1e9f);
    battle->GetFlashSkillHandler()->EventPendingSkillReady.Add(
        &listener, [&] { enemy->StatsController()->TrySetStat(CharacterStatTypeEnum::Health, 1); });
    WaitForBattleState(GameplayStateType::Cutscene, 120);
    EXPECT_TRUE(enemy->StatsController()->StatsModel()->IsDead()) << "the blow took its last health";
    EXPECT_FALSE(enemy->IsDead()) << "its death waits for the cut-scene";
    // The condition notes the state that it looks at, so when the wait ends, the last entry of the
    // visited list is the state that followed the cut-scene. The check below therefore sees the
    // first state after it and not a later one.
    WaitUntil([&] { return Note() != GameplayStateType::Cutscene->TypeIndex; }, "the cut-scene's end", 30);
    // The outcome follows on the same frame: no cut-in pause and no cut-out with the total over an empty field.
    EXPECT_EQ(visited.back(), GameplayStateType::PostCombat->TypeIndex);
    EXPECT_TRUE(enemy->IsDead());
    WaitForBattleState(GameplayStateType::Result, 30);
}

// The same skill with cut-scenes turned off: the battle goes from the cut-in to the outcome, and
// the cut-scene's own state must not appear in the visited list at all.
TEST_F(BattleJourney, ASkippedCutsceneShowsOnlyTheCutinAndTheOutcomeOnTheBattlefield) {
    EnterLobby();
    Game().GetGameplaySettingManager()->SetCutscenePlayMode(CutscenePlayModeEnum::SkipCutscene);
    Game().GetGameplaySettingManager()->SetAutoCombatStatus(true);
    StartBattle();
    WaitForBattleState(GameplayStateType::PreCutscene);
    isWatchingFighters = true;
    WaitForBattleState(GameplayStateType::PostCutscene, 5);
    Seconds(0.2);
    Picture("battle-skipped-cutscene");
    WaitForBattleState(GameplayStateType::Combat, 10);
    isWatchingFighters = false;
    EXPECT_GT(watchedSkillFrames, 10);
    EXPECT_THAT(undrawnFighters, testing::IsEmpty()) << "the fighters stay drawn through the cut-in and the outcome";
    EXPECT_EQ(SharedContext::Get<TimeController>()->CurrentGameSpeedEnum(), GameSpeedEnum::Combat);
    EXPECT_EQ(std::count(visited.begin(), visited.end(), GameplayStateType::Cutscene->TypeIndex), 0)
        << "no cut-scene plays";
    WaitForBattleState(GameplayStateType::Result);
}

// Sends one flash skill through the skip state instead of the usual states, and notes what the
// timeline's signals find at the moment they arrive. The order of the signals, the state's own
// data and the path back to combat are checked afterwards.
TEST_F(BattleJourney, ASkillShownByTheSkipTimelineTakesEachStepFromItsSignalsAndHandsBackToCombat) {
    EnterLobby();
    Game().GetGameplaySettingManager()->SetCutscenePlayMode(CutscenePlayModeEnum::SkipCutscene);
    Game().GetGameplaySettingManager()->SetAutoCombatStatus(true);
    StartBattle();
    WaitForBattleState(GameplayStateType::PreCombat, 60);
    // The state is not the machine's own: registered here, and reached when the squad's first flash skill is ready,
    // ahead of the combat state's own way to the pre-cut-scene state.
    POCGameplaySkipCutsceneState& skip = Battle()->RegisterSkipCutsceneState();
    EXPECT_EQ(&Battle()->RegisterSkipCutsceneState(), &skip) << "registered once";
    // The machine has to know this way before ChangeState can take it. The way back to combat is
    // not added here.
    Battle()->AddStateTransition(GameplayStateType::Combat, GameplayStateType::POCSkipCutscene);
    const Ref<GameplayController> battle = Host().GameplayController();
    int entries = 0;
    battle->GetFlashSkillHandler()->EventPendingSkillReady.Add(&listener, [&] {
        // The event may come while the battle is elsewhere, so the change is tried from combat
        // only, and entries counts the changes that succeeded.
        if (Battle()->IsCurrentState(GameplayStateType::Combat) &&
            Battle()->ChangeState(GameplayStateType::POCSkipCutscene))
            ++entries;
    });
    const Ref<POCSkipCutsceneTimelineHandler> timeline = SharedContext::Get<POCSkipCutsceneTimelineHandler>();
    ASSERT_TRUE(timeline);
    std::vector<std::string> actions;
    // These keep what was found at a signal. The two optionals stay empty and the number stays at
    // -1 if their signal never came, so a missing signal fails the checks below just as a wrong
    // value does.
    bool isUserLitAtHide = false;
    std::optional<bool> isShakeAllowedAtShake, hasDamageTargetsAtEnd;
    int combatNumbersHeldAtShow = -1;
    timeline->EventSkipCutsceneActionTriggered.Add(&listener, [&](const std::string& action) {
        actions.push_back(action);
        // Seen just before the state acts on the same signal.
        if (action == "HideUserHighlight")
            isUserLitAtHide = static_cast<bool>(skip.HighlightedUserCharacter());
        // Keeps the first shake and ignores later ones, since the first is the one that has to
        // wait for the effects.
        if (action == "ShakeCamera" && !isShakeAllowedAtShake)
            isShakeAllowedAtShake = skip.HasPostCutsceneDamageVFXTargets();
        if (action == "HideDamageTotal")
            hasDamageTargetsAtEnd = skip.HasPostCutsceneDamageVFXTargets();
        if (action == "ShowDamageNumber")
            combatNumbersHeldAtShow =
                Host().PostCutsceneActionHandler()->CachedCount(CharacterVisualActionTypeEnum::CombatValue);
    });

    WaitForBattleState(GameplayStateType::POCSkipCutscene);
    TimeController& clock = *SharedContext::Get<TimeController>();
    EXPECT_EQ(clock.CurrentGameSpeedEnum(), GameSpeedEnum::Cutscene) << "the fight stands still";
    EXPECT_EQ(skip.FirstTriggeredSkillType(), CharacterSkillTypeEnum::Flash);
    EXPECT_EQ(skip.Speed(), clock.GetCurrentCombatSpeed(true));
    EXPECT_TRUE(Host().PostCutsceneActionHandler()->IsWaitForSkillCutscene());
    Seconds(0.3);
    Picture("battle-skip-timeline");

    // Taps meanwhile start nothing: the fight's requests belong to combat alone.
    AllowError("Cannot trigger event from state:Combat|4");
    auto& combat = BattleStateOf<GameplayCombatState>(GameplayStateType::Combat);
    EXPECT_FALSE(combat.GetEvents().RaiseFlashSkillUsed(battle->PlayerCharacters().front()->CharacterUId()));

    WaitForBattleState(GameplayStateType::Combat, 20);
    EXPECT_EQ(entries, 1);
    EXPECT_EQ(clock.CurrentGameSpeedEnum(), GameSpeedEnum::Combat) << "nothing is left slowed";
    EXPECT_FALSE(Host().PostCutsceneActionHandler()->IsWaitForSkillCutscene());
    EXPECT_EQ(Host().PostCutsceneActionHandler()->CachedCount(CharacterVisualActionTypeEnum::CombatValue), 0);
    // The state has to let go of its skill, its caster and its speed on leaving, or the next skill
    // would begin with what this one left behind.
    EXPECT_FALSE(skip.FirstTriggeredSkillType());
    EXPECT_FALSE(skip.HighlightedUserCharacter());
    EXPECT_EQ(skip.Speed(), 0);
    ASSERT_FALSE(actions.empty());
    EXPECT_EQ(actions.front(), "ShowFlashCutin");
    EXPECT_EQ(actions.back(), "HideDamageTotal");
    EXPECT_TRUE(isUserLitAtHide) << "the caster's indicator was lit by its signal";
    EXPECT_GE(combatNumbersHeldAtShow, 0) << "the combat numbers waited for their signal";
    // The shake follows the effects, which find who was hit without being healed.
    EXPECT_LT(std::find(actions.begin(), actions.end(), "ShowPostCutsceneVFX"),
              std::find(actions.begin(), actions.end(), "ShakeCamera"));
    EXPECT_EQ(isShakeAllowedAtShake, true);
    EXPECT_EQ(hasDamageTargetsAtEnd, true) << "a flash attack's target took damage without being healed";
    EXPECT_EQ(std::count(actions.begin(), actions.end(), "HideCombatPanel"), 0) << "combat goes on under its screen";
    const auto from = std::find(visited.begin(), visited.end(), GameplayStateType::POCSkipCutscene->TypeIndex);
    ASSERT_NE(from, visited.end());
    // One entry before the skip state and one after it. The entry before exists because the state
    // is entered from combat, and the one after because the test has already waited for combat's
    // return.
    EXPECT_EQ(std::vector<int>(from - 1, from + 2),
              Types({GameplayStateType::Combat, GameplayStateType::POCSkipCutscene, GameplayStateType::Combat}));
    EXPECT_EQ(std::count(visited.begin(), visited.end(), GameplayStateType::PreCutscene->TypeIndex), 0);
    // From here on, flash skills take the usual way again, so the rest of the fight does not enter
    // the skip state. The callbacks also hold locals of this test by reference.
    battle->GetFlashSkillHandler()->EventPendingSkillReady.Remove(&listener);
    Frames(2);
    Picture("battle-after-skip-timeline");
    timeline->EventSkipCutsceneActionTriggered.Remove(&listener);
    WaitForBattleState(GameplayStateType::Result);
}

// Opens the report, reads its bars, switches the statistic and closes it, then opens it a second
// time. The same page object must come back, which shows that it is kept and not loaded anew.
TEST_F(BattleJourney, AWonActOpensItsBattleReportWhoseButtonsSwitchTheStatistic) {
    EnterLobby();
    StartBattle();
    WaitForBattleState(GameplayStateType::Result);
    auto& result = BattleStateOf<GameplayResultState>(GameplayStateType::Result);
    WaitUntil([&] { return result.IsResultPanelShown(); }, "the result");
    Seconds(0.6);
    Tap("battleReportButton");
    WaitFor("ResultReportPanel/closeButton");
    Seconds(2);
    const Ref<UIBattleReportPanel> report = result.GetResultVisualizer()->BattleReportPanel();
    ASSERT_TRUE(report);
    EXPECT_EQ(report->ShownStat(), BattleReportStatType::DamageDealt);
    EXPECT_EQ(TextOf("headerText"), "Battle Report · Damage Dealt");
    const UIBattleReportStat& column = *report->ReportStats().front();
    const int members = static_cast<int>(Host().GameplayController()->PlayerCharacters().size());
    // One bar for each cadet who fought; the loop below relies on this number when it goes through
    // the bars by index.
    EXPECT_EQ(column.CharacterAmount(), members);
    float tallest = 0;
    int crowns = 0;
    for (int index = 0; index < members; ++index) {
        tallest = std::max(tallest, column.Bars()[index]->TargetHeight());
        crowns += column.Bars()[index]->IsCrownShown();
    }
    EXPECT_GT(tallest, 0) << "someone dealt damage";
    // The best value gets the crown, and there may be one at the most. None is accepted too, but
    // the check above makes sure that there was damage to show.
    EXPECT_LE(crowns, 1);
    Picture("battle-report");
    Tap("healingOuputStatButton");
    Frames(3);
    EXPECT_EQ(report->ShownStat(), BattleReportStatType::HealingOuput);
    EXPECT_EQ(TextOf("headerText"), "Battle Report · Healing");
    Tap("ResultReportPanel/closeButton");
    Frames(2);
    EXPECT_FALSE(IsVisible("ResultReportPanel/closeButton"));
    Tap("battleReportButton");
    WaitFor("ResultReportPanel/closeButton");
    EXPECT_EQ(report, result.GetResultVisualizer()->BattleReportPanel()) << "the page is loaded once";
    Tap("ResultReportPanel/closeButton");
    Continue();
    WaitForLobby();
}

// Loses by time: the stage's limit is cut down until the squad cannot finish. The page must then
// show its advice and the refund in place of the victory's goals and stars, and its retry must go
// through a new start request.
TEST_F(BattleJourney, ALostActOffersUpgradeSuggestionsAndARetryThatStartsItAgain) {
    EnterLobby();
    // Set in the client's loaded stage data after the lobby and before the battle, which reads it
    // at its start.
    Game().GetGameDataManager()->TryGetMissionStageData(TEST_COURTYARD)->TimeLimit = 3;
    StartBattle();
    WaitForBattleState(GameplayStateType::Result);
    auto& result = BattleStateOf<GameplayResultState>(GameplayStateType::Result);
    WaitUntil([&] { return result.IsResultPanelShown(); }, "the result");
    ASSERT_EQ(result.GetStageResult(), StageResultEnum::LOSE);
    WaitFor("retryButton");
    Seconds(0.8);
    EXPECT_EQ(TextOf("defeatTitle"), "Defeat");
    EXPECT_FALSE(IsVisible("objectiveClearInfo")) << "the goals belong to a victory's summary";
    EXPECT_FALSE(IsVisible("starRow"));
    EXPECT_TRUE(result.GetResultVisualizer()->ResultPanel()->RetryPanel()->HasShownCards());
    EXPECT_TRUE(IsVisible("memberLevelCard"));
    EXPECT_EQ(TextOf("memberLevelCard/recommendLevelText"), "1") << "the act's recommended level";
    EXPECT_TRUE(IsVisible("refundText")) << "the act charged anima power";
    Picture("battle-result-defeat-cards");
    // The page is already up when the size changes, so this shows that it lays itself out again.
    // These two shapes are recorded as pictures, without further checks.
    for (const auto [width, height] : {std::pair{1024, 768}, std::pair{1560, 720}}) {
        Service<Screen>().SetSize(width, height);
        Seconds(0.3);
        Picture(fmt::format("battle-result-defeat-cards-{}x{}", width, height));
    }
    Service<Screen>().SetSize(1280, 720);
    const size_t startsBefore = Server().RequestCount("/api/mission/start");
    Tap("retryButton");
    WaitForBattleState(GameplayStateType::PreCombat, 60);
    EXPECT_EQ(Server().RequestCount("/api/mission/start"), startsBefore + 1);
}

// The suggestions weigh the cadets that the player holds; one fielded but not held, as a lesson's guest, is left out.
TEST_F(BattleJourney, ALostActsSuggestionsLeaveOutACadetThePlayerDoesNotHold) {
    EnterLobby();
    Game().GetGameDataManager()->TryGetMissionStageData(TEST_COURTYARD)->TimeLimit = 3;
    StartBattle();
    WaitForBattleState(GameplayStateType::Result);
    auto& result = BattleStateOf<GameplayResultState>(GameplayStateType::Result);
    PlayerCharacter& owned = Game().GetUserDataManager()->UserData().GetPlayerCharacter();
    const std::string gone = SharedContext::Get<GameplayController>()->PlayerCharacters().front()->GetGameDataID();
    std::vector<Shared<PlayerCharacterModel>> kept;
    // The kept models are gathered first and handed over after the loop, so the collection is not
    // changed while it is being walked through.
    for (const auto& [id, model] : owned.OwnedCharacters())
        if (id != gone)
            kept.push_back(model);
    // The time of this step matters. The battle is over, so the cadet has fought and stands in its
    // squad, but the result panel is not up yet and weighs the advice from the changed list.
    owned.SetData(kept);
    AllowError("Can't find characterModel for ID : " + gone); // the squad summary's own lines
    WaitUntil([&] { return result.IsResultPanelShown(); }, "the result");
    ASSERT_EQ(result.GetStageResult(), StageResultEnum::LOSE);
    EXPECT_TRUE(result.GetResultVisualizer()->ResultPanel()->RetryPanel()->HasShownCards()) << "the others are weighed";
}

// Wins the act and then loses it in the same session, so that anything the victory left visible on
// the result page would show in the defeat.
TEST_F(BattleJourney, ADefeatAfterAVictoryShowsNothingOfTheVictory) {
    EnterLobby();
    StartBattle();
    Continue();
    WaitForLobby();
    Game().GetGameDataManager()->TryGetMissionStageData(TEST_COURTYARD)->TimeLimit = 3;
    StartBattle();
    WaitForBattleState(GameplayStateType::Result);
    auto& result = BattleStateOf<GameplayResultState>(GameplayStateType::Result);
    WaitUntil([&] { return result.IsResultPanelShown(); }, "the result");
    ASSERT_EQ(result.GetStageResult(), StageResultEnum::LOSE);
    WaitFor("retryButton");
    // Also gives late parts of a victory, such as its level popup, the time to appear, so that
    // they would be caught below.
    Seconds(1.5);
    Picture("battle-result-defeat-after-victory");
    EXPECT_TRUE(IsVisible("defeatTitle"));
    for (const char* victoryPart :
         {"victoryTitle", "victoryGlow", "stageSummaryPanel", "starRow", "objectiveClearInfo", "levelUpPopup"})
        EXPECT_FALSE(IsVisible(victoryPart)) << victoryPart << " belongs to a victory";
}

// An act whose enemies are far above the squad is lost, and its defeat, drawn as a window draws it, lays out the team
// level, the refund and the advice one under the other below the stage's name, as the page's column has them.
TEST_F(BattleJourney, ADefeatByEnemiesFarAboveTheSquadLaysItsAdviceOutBelowTheTeamLevel) {
    EnterLobby();
    for (const char* id : TEST_COURTYARD_WAVES) {
        EnemyWaveData& wave = *Game().GetGameDataManager()->TryGetEnemyWaveData(GameModeEnum::Mission, id);
        // Sized by the list of ids, so that each enemy of the wave gets its level whatever their
        // number.
        wave.EnemyLevel.assign(wave.EnemyIDs.size(), 40);
    }
    StartBattle();
    WaitForBattleState(GameplayStateType::Result, 120);
    auto& result = BattleStateOf<GameplayResultState>(GameplayStateType::Result);
    // Drawn at every frame, as a window draws it, so that the page's poses play.
    const auto drawnFrames = [this](double seconds) {
        for (double elapsed = 0; elapsed < seconds; elapsed += 1.0 / 60) {
            Service<AnimationSystem>().ShowPoses();
            Frames(1);
        }
    };
    while (!result.IsResultPanelShown() || !IsVisible("retryButton"))
        drawnFrames(1.0 / 60);
    ASSERT_EQ(result.GetStageResult(), StageResultEnum::LOSE);
    drawnFrames(1);
    ASSERT_TRUE(IsVisible("retryPanel/memberLevelCard")) << "the advice is offered";
    // Measured twice, at once and two seconds later, so that the order holds both when the page
    // has just come up and after its animations have played.
    for (const double wait : {0.0, 2.0}) {
        drawnFrames(wait);
        const Rect stage = RectOf("titleBlock/stageNameText");
        const Rect team = RectOf("retryPanel/teamLevel");
        const Rect refund = RectOf("retryPanel/refundText");
        const Rect advice = RectOf("retryPanel/upgradeListPanel");
        // Rectangles count from the bottom: what stands lower has the smaller y.
        EXPECT_LE(team.y + team.height, stage.y + 0.5f) << "the team level under the stage's name, at " << wait;
        EXPECT_LE(refund.y + refund.height, team.y + 0.5f) << "the refund under the team level, at " << wait;
        EXPECT_LE(advice.y + advice.height, refund.y + 0.5f) << "the advice under the refund, at " << wait;
        EXPECT_THAT(OverlappingTexts(), testing::IsEmpty()) << "at " << wait;
    }
    Picture("battle-result-defeat-far-under");
}

// An act cleared before with every goal, won again without one of them, shows this battle's stars over its goals,
// not the three that the act keeps.
TEST_F(BattleJourney, AReplayedActShowsTheStarsOfThisBattleNotTheOnesItKeeps) {
    Server().PublishGameData(R"({"game_condition": {"obj-time-90": {"unlock_condition_param": ["10"]}},
                                 "mission_mode_act": {"exped_01_n_01": {"objectives": {"2": {"value": ["10"]}}}}})");
    EnterLobby(R"({"GameProgressions": {"Missions": {"ActProgression": {"exped_01_n_01":
                     {"CompletedObjectives": ["obj-clear", "obj-time-90", "obj-no-death"]}}}}})");
    StartBattle();
    WaitForBattleState(GameplayStateType::Result);
    auto& result = BattleStateOf<GameplayResultState>(GameplayStateType::Result);
    WaitUntil([&] { return result.IsResultPanelShown(); }, "the result");
    ASSERT_EQ(result.GetStageResult(), StageResultEnum::WIN);
    WaitFor("continueButton");
    EXPECT_FALSE(IsVisible("objective2/clearIcon")) << "ten seconds are too few";
    EXPECT_TRUE(IsVisible("objective1/clearIcon"));
    // This battle met two of the three goals. Three here would mean that the stored record had
    // been counted.
    EXPECT_EQ(result.GetResultVisualizer()->ResultPanel()->ShownStars(), 2);
}

// The skill card weighs the squad's summed skill levels (five skills of each cadet) against the stage's advice, so the
// advice counts the whole squad: a fresh squad, every skill at level 1, counts 20 and falls short of the first hard
// act's 60 instead of showing a full gauge under "Recommended 3".
TEST_F(BattleJourney, AFreshSquadLosingTheFirstHardActIsToldItsSkillsFallShort) {
    std::string cleared;
    // Builds the inner part of a JSON object, one entry for each of the five normal acts, with a
    // comma before every entry but the first and the number padded to two digits: act 2 gives
    // exped_01_n_02.
    for (int act = 1; act <= 5; ++act)
        cleared += fmt::format(
            R"({}"exped_01_n_{:02}": {{"CompletedObjectives": ["obj-clear", "obj-time-90", "obj-no-death"]}})",
            act > 1 ? ", " : "", act);
    EnterLobby(fmt::format(R"({{"GameProgressions": {{"Missions": {{"ActProgression": {{{}}}}}}}}})", cleared));
    // The one battle here that does not use the default act.
    StartBattle("exped_01_h_01");
    WaitForBattleState(GameplayStateType::Result, 300);
    auto& result = BattleStateOf<GameplayResultState>(GameplayStateType::Result);
    WaitUntil([&] { return result.IsResultPanelShown(); }, "the result");
    ASSERT_EQ(result.GetStageResult(), StageResultEnum::LOSE);
    WaitFor("retryButton");
    Seconds(0.8);
    ASSERT_TRUE(IsVisible("retryPanel/skillLevelCard")) << "the advice is offered";
    EXPECT_EQ(TextOf("skillLevelCard/recommendLevelText"), "60");
    EXPECT_TRUE(IsVisible("skillLevelCard/criticalCardBorder")) << "20 of 60 is short of the advice";
    EXPECT_EQ(TextOf("memberLevelCard/recommendLevelText"), "17");
    EXPECT_TRUE(IsVisible("memberLevelCard/criticalCardBorder"));
    Picture("battle-result-defeat-hard-skills-short");
}

// The counterpart of the first test, which expects no voice line. With the content marked as
// downloaded before the battle starts, the result must name a voice line and show the picture of
// the cadet chosen as MVP.
TEST_F(BattleJourney, WithDownloadedContentAWonBattleShowsItsMvpsArtAndLoadsItsVictoryLine) {
    EnterLobby();
    Game().SetRemoteAssetReady();
    StartBattle();
    WaitForBattleState(GameplayStateType::Result);
    auto& result = BattleStateOf<GameplayResultState>(GameplayStateType::Result);
    WaitUntil([&] { return result.IsResultPanelShown(); }, "the result");
    ASSERT_EQ(result.GetStageResult(), StageResultEnum::WIN);
    const std::string mvp = result.MvpCharacterId();
    ASSERT_FALSE(mvp.empty());
    EXPECT_FALSE(result.GetResultVisualizer()->VictoryVOId().empty());
    const Ref<Image> art = Find<Image>("stageSummaryPanel/l2dHolder/character");
    ASSERT_TRUE(art);
    // The picture carries the cadet's id as its name, which ties what is shown to the MVP that the
    // state has chosen.
    EXPECT_EQ(art->GetSprite()->Name(), mvp) << "the MVP's own art, placed for the result";
    Seconds(1.5);
    Picture("battle-result-mvp");
    // An additional picture in a 4:3 shape, taken if the environment variable is set. It checks
    // nothing, so a run without it tests the same things.
    if (std::getenv("PELLINOR_PICTURES")) {
        Service<Screen>().SetSize(1440, 1080);
        Seconds(0.3);
        Picture("battle-result-mvp-4x3");
    }
}

} // namespace
} // namespace pellinor
