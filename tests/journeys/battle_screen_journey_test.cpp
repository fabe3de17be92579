/*
 * Plays whole battles through the real game stack and checks what the combat screen shows, what
 * the player's input does and what the log, the mixer and the server record. The fixture publishes
 * its stage and waves to a test server, signs in to the lobby, starts the first act and then
 * drives the game frame by frame, with accessors that reach from the game's state machine down to
 * the fight, its clock and its input. Tests feed mouse input or call controllers directly, let
 * frames pass, and compare visible elements with the state of the fight. Server data has to be in
 * place before the lobby is entered, settings are changed between lobby and battle, and the
 * accessors hold only while a battle exists. Rectangles and screen points are in pixels with y
 * growing upwards.
 */
#include "engine/animation/animator.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/enum_names.h"
#include "engine/core/service.h"
#include "engine/input/input.h"
#include "engine/os/process_settings.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/material.h"
#include "engine/render/private/frame.h"
#include "engine/render/quality.h"
#include "engine/render/render_world.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/render/window.h"
#include "engine/sdk/telemetry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "game/backend/models/squad_models.h"
#include "game/combat/battle/gameplay_controller.h"
#include "game/combat/battle/gameplay_setting_manager.h"
#include "game/combat/battle/handlers/base_gameplay_handler.h"
#include "game/combat/battle/modes/base_game_mode_handler.h"
#include "game/combat/battle/modes/game_mode_manager.h"
#include "game/combat/battle/modes/gameplay_stage_info.h"
#include "game/combat/battle/stage/stage_manager.h"
#include "game/combat/battle/stage/substage_container.h"
#include "game/combat/battle/time_controller.h"
#include "game/combat/characters/auto_skill/base_auto_skill_behavior.h"
#include "game/combat/characters/base_character_combat_controller.h"
#include "game/combat/characters/character_model_controller.h"
#include "game/combat/characters/character_movement_controller.h"
#include "game/combat/characters/enemy_character_controller.h"
#include "game/combat/characters/enemy_hyper_gauge_controller.h"
#include "game/combat/characters/player_character_controller.h"
#include "game/combat/characters/stats/character_stats_controller.h"
#include "game/combat/characters/status/base_status_effect.h"
#include "game/combat/characters/status/character_status_effect_handler.h"
#include "game/combat/characters/status/status_effect_params.h"
#include "game/combat/presentation/camera/boss_combat_handler.h"
#include "game/combat/presentation/camera/camera_gameplay_controller.h"
#include "game/combat/presentation/camera/gi_boss_camera_animator.h"
#include "game/combat/presentation/cutscenes/character_cutscene_controller.h"
#include "game/combat/presentation/cutscenes/character_skill_cutscene_manager.h"
#include "game/combat/presentation/cutscenes/cutscene_character.h"
#include "game/combat/presentation/cutscenes/cutscene_transition_visualizer.h"
#include "game/combat/presentation/cutscenes/post_cutscene_visuals.h"
#include "game/combat/presentation/input/flash_skill_input_handler.h"
#include "game/combat/presentation/input/machina_skill_input_handler.h"
#include "game/combat/presentation/input/skill_input_controller.h"
#include "game/combat/presentation/input/ui_machina_skill_panel.h"
#include "game/combat/presentation/pause/ui_pause_machina_panel.h"
#include "game/combat/presentation/pause/ui_pause_squad_panel.h"
#include "game/combat/presentation/visualizers/boss_camera_visualizer.h"
#include "game/combat/presentation/visualizers/boss_opening_visualizer.h"
#include "game/combat/presentation/visualizers/combat_action_value_visualizer.h"
#include "game/combat/presentation/visualizers/cross_skill_percent_visualizer.h"
#include "game/combat/presentation/visualizers/flash_skill_description_visualizer.h"
#include "game/combat/presentation/visualizers/gameplay_character_bar_visualizer.h"
#include "game/combat/presentation/visualizers/main_combat_visualizer.h"
#include "game/combat/presentation/visualizers/precombat_visualizer.h"
#include "game/combat/presentation/widgets/ui_boss_character_bar.h"
#include "game/combat/presentation/widgets/ui_character_bar.h"
#include "game/combat/presentation/widgets/ui_character_flash_skill_panel.h"
#include "game/combat/presentation/widgets/ui_combat_action_value.h"
#include "game/combat/presentation/widgets/ui_enemy_encounter_panel.h"
#include "game/combat/presentation/widgets/ui_flash_skill_description.h"
#include "game/combat/presentation/widgets/ui_main_combat_controls.h"
#include "game/combat/presentation/widgets/ui_transition_overlay_canvas.h"
#include "game/combat/skills/cross_skill_controller.h"
#include "game/combat/skills/flash_skill_controller.h"
#include "game/combat/skills/handlers/cutscene_skill_handlers.h"
#include "game/combat/skills/handlers/machina_auto_handler.h"
#include "game/combat/skills/handlers/machina_point_handler.h"
#include "game/combat/skills/machina_skill_controller.h"
#include "game/combat/skills/skill_action_result_model.h"
#include "game/combat/skills/summons/summon_manager.h"
#include "game/combat/skills/targeting/cross_skill_indicator.h"
#include "game/combat/skills/targeting/targeting_behavior.h"
#include "game/combat/states/enemy_encounter_handler.h"
#include "game/combat/states/gameplay_boss_opening_state.h"
#include "game/combat/states/gameplay_combat_state.h"
#include "game/combat/states/gameplay_machina_skill_states.h"
#include "game/combat/states/gameplay_pause_state.h"
#include "game/combat/states/gameplay_pregame_states.h"
#include "game/combat/states/gameplaying_state.h"
#include "game/data/character_helper.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/player_character.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/records/campaign_data.h"
#include "game/data/records/skill_data.h"
#include "game/data/records/sound_data.h"
#include "game/data/records/stage_data.h"
#include "game/data/records/status_effect_data.h"
#include "game/data/squad/squad_manager.h"
#include "game/foundation/navigation/state_navigation.h"
#include "game/foundation/scene/camera_helper.h"
#include "game/modes/arena/arena_manager.h"
#include "game/operation/gameplay_progression_manager.h"
#include "game/services/localization/description_localization.h"
#include "game/services/sound/game_data_sound_manager.h"
#include "game/services/sound/generic_gameplay_sfx_player.h"
#include "game/services/sound/mixer_sound_manager.h"
#include "game/services/sound/sound_scene_components.h"
#include "game/settings/rendering/grass_compute_script.h"
#include "game/ui/text_style_utilities.h"
#include "game/ui/widgets/game_toggle.h"
#include "game/ui/widgets/rarity_stars.h"
#include "game/ui/widgets/ui_settings_widgets.h"
#include "journeys/lobby_journey.h"
#include "sandbox/sandbox.h"
#include "support/test_courtyard.h"

#include <gmock/gmock.h>

#include <regex>

namespace pellinor {
namespace {

// The stage id handed to the mode handler when a battle starts. The act's waves are found
// separately, through the ids in TEST_COURTYARD_WAVES, so moving to another stage means keeping
// the two in step.
constexpr const char* FIRST_ACT = "exped_01_n_01";

/// A battle started from the lobby and played through its combat screen, with real taps and drags. The first act plays
/// the tests' own stage.
class BattleScreenJourney : public LobbyJourney {
protected:
    // Published in the constructor, so that the stage is on the server before any test body signs
    // in. Tests that change the waves publish over it later, but still ahead of the lobby.
    BattleScreenJourney() { PublishTestCourtyard(Server()); }

    // Runs the lobby journey's frame first and then gives the game's state machine a logic step of
    // the same length, so the battle's states advance together with the engine. Being virtual, it
    // is also what the base class's helpers run whenever they call Frame. The null check matters
    // to tests that pass frames before a game machine exists.
    void Frame(double seconds = FRAME) override {
        LobbyJourney::Frame(seconds);
        if (machine)
            machine->UpdateLogic(static_cast<float>(seconds));
    }

    // Needs a live game machine, because the pointer is dereferenced without a check, and the cast
    // relies on the GamePlaying index holding a BaseGameplayingState. The state object can be
    // asked for even after the battle has been left; only what it holds, such as the battle's own
    // machine, is gone by then.
    BaseGameplayingState& Host() const {
        return static_cast<BaseGameplayingState&>(*machine->TryGetStateByIndex(GameStateType::GamePlaying));
    }
    // Null whenever no battle is running, for instance after a game restart has left the gameplay
    // state. The accessors below dereference it, so they may be used only once a battle state has
    // been reached.
    GameplayStateController* Battle() const { return Host().GetGameplayStateController().Get(); }
    // Gives -1 when there is no battle or its machine has no current state yet. That lets a wait
    // poll from the moment a battle is asked for, instead of failing on a null pointer until the
    // first state is entered.
    int BattleState() const { return Battle() && Battle()->CurrentState() ? Battle()->CurrentStateType() : -1; }
    MainCombatVisualizer& Screen() const { return *Battle()->GetMainCombatVisualizer(); }
    GameplayController& Fight() const { return *Host().GameplayController(); }
    SkillInputController& SkillInput() const { return *Fight().GetSkillInputController(); }
    TimeController& Clock() const { return *SharedContext::Get<TimeController>(); }

    // The state is fetched by its index and not as the current one, so its events can be
    // subscribed to and its flags read while the battle is in a cut-scene or a pause.
    GameplayCombatState& CombatState() const {
        return static_cast<GameplayCombatState&>(*Battle()->TryGetStateByIndex(GameplayStateType::Combat));
    }
    // Follows the way a player takes from the lobby: the route back is recorded, the mode chosen,
    // the stage selected, the start request sent with the active squad, and only after the backend
    // has answered does the game move into the battle. Leaving out the wait would enter gameplay
    // before the server's reply. The assertion ends only this helper when it fails, so the calling
    // test goes on and fails at its next wait.
    void StartBattle() {
        Game().GetStateNavigationManager()->GenerateNavigationRoute(dynamic_cast<IStateTraversal*>(&Lobby()));
        Game().GetGameplayProgressionManager()->SetCurrentGameplayMode(GameplayModeEnum::Mission);
        GameModeManager& modes = *Game().GetGameModeManager();
        modes.SelectMode(GameModeEnum::Mission);
        const Ref<BaseGameModeHandler> handler = modes.GameModeHandler();
        ASSERT_TRUE(handler && handler->TrySetupSelectStageInfo(FIRST_ACT));
        handler->StartSelectedStage(Game().GetSquadManager()->TryGetActiveSquadInfo(SquadTypeEnum::Main));
        AwaitBackend();
        Game().InvokeTransitionToGameplaying();
    }
    // Polls the battle's state and uses the state's own name as the label of a timeout. A wait for
    // a state that is already current is met at once. That is why tests which fire a skill wait
    // for Cutscene first and for Combat second: waiting for Combat alone would be satisfied before
    // the skill had begun.
    void WaitForBattleState(GameplayStateType state, double limit = 60) {
        WaitUntil([&] { return BattleState() == state->TypeIndex; }, state.Value(), limit);
    }
    /// Into the fight, with the start-of-stage sequence played.
    void EnterCombat(const std::function<void()>& beforeTheBattle = {}) {
        // The order is fixed: waves before the lobby, the caller's changes between lobby and
        // battle, when the game's managers exist but the fight has not yet read their settings,
        // and the battle last. Reaching Combat is not enough to start testing, because the screen
        // still plays its entry sequence; automatic machina being applied marks the end of it.
        MakeTheFirstWaveThreeImps();
        EnterLobby();
        if (beforeTheBattle)
            beforeTheBattle();
        StartBattle();
        WaitForBattleState(GameplayStateType::Combat);
        WaitUntil([this] { return CombatState().HasAppliedMachinaAuto(); }, "the screen", 10);
    }
    // Slots count from 0 here, while the screen's paths count from 1: SquadMember(0) stands behind
    // "flashSkillPanel/slot1". An index beyond the squad throws from at() and does not yield a
    // null reference.
    Ref<PlayerCharacterController> SquadMember(int slot) const {
        return Fight().PlayerCharacters().at(slot).As<PlayerCharacterController>();
    }
    /// The figures' looks while the player aims: 0 darkened, 1 lit. Only a figure's own renderers carry one, and
    /// none has been given one before the first aim.
    static std::vector<float> Looks(const CharacterList& figures) {
        // Adds one number for each renderer whose material carries the value and skips the rest,
        // so a figure made of several parts gives several entries and an untouched figure gives
        // none. The result may be empty, and testing::Each accepts an empty list, so a check that
        // every look is lit or dark says something only beside a check that there are looks at
        // all.
        std::vector<float> looks;
        for (const Ref<BaseCharacterController>& figure : figures)
            for (const Ref<engine::Renderer>& renderer :
                 figure->ModelController()->GetComponentsInChildren<engine::Renderer>())
                if (const auto look =
                        renderer->GetMaterial().TryGetFloat(CharacterModelController::SHADER_ISTARGET_REFERENCE_NAME))
                    looks.push_back(*look);
        return looks;
    }
    /// The middle of the stage ahead of the squad, on the screen.
    const BaseState* CurrentPauseTab() const {
        // The pause keeps a state machine of its own for its tabs, apart from the battle's
        // machine. The pointer returned does not own the state, and callers cast it to the tab
        // they expect; dynamic_cast then gives null if another tab is open.
        const auto& pause = static_cast<GameplayPauseState&>(*Battle()->TryGetStateByIndex(GameplayStateType::Pause));
        return pause.TabMachine()->CurrentState().Get();
    }
    /// The first act's last wave becomes the boss alone, after a first wave of three imps. Published before the lobby,
    /// so that the server counts the fallen by the same waves as the battle.
    void MakeTheLastWaveABoss() {
        // Both waves are written here, so a test that wants the boss calls this one helper. It
        // then enters the lobby and starts the battle itself instead of going through EnterCombat.
        MakeTheFirstWaveThreeImps();
        // The text goes through fmt, where doubled braces stand for single ones and only the lone
        // pair takes the wave's id. For a wave "w" the result begins {"mission_enemy_wave": {"w":
        // {"enemy_ids": and the six closing braces at the end become three. The arrays describe
        // the same enemies position by position, so each has one entry for the one boss.
        Server().PublishGameData(fmt::format(R"({{"mission_enemy_wave": {{"{}": {{"enemy_ids": ["regius_umbra"],
            "enemy_spawn_indices": [0], "enemy_level": [1], "combat_skills_levels": [1], "weakness": ["blood-spirit"],
            "resistance": ["shadow"]}}}}}})",
                                             TEST_COURTYARD_WAVES[1]));
    }
    /// The first wave as three imps, which the starter squad outlasts however long a test holds the fight. Published
    /// before the lobby, as the boss is.
    void MakeTheFirstWaveThreeImps() {
        // Every array holds three entries, one per imp, read side by side: the imp at index 1
        // takes spawn point 1, level 1 and the second weakness. Adding an enemy means lengthening
        // all six arrays.
        Server().PublishGameData(fmt::format(R"({{"mission_enemy_wave": {{"{}": {{
            "enemy_ids": ["vesper_imp", "vesper_imp", "vesper_imp"], "enemy_spawn_indices": [0, 1, 2],
            "enemy_level": [1, 1, 1], "combat_skills_levels": [1, 1, 1],
            "weakness": ["blood-spirit", "blood-spirit", "blood-spirit"], "resistance": ["shadow", "shadow", "shadow"]}}}}}})",
                                             TEST_COURTYARD_WAVES[0]));
    }
    // Half the width and 62% of the height, measured afresh on each call: at 1280x720 that is
    // (640, 446.4). Because it follows the screen's size, a drag computed after a change of shape
    // still ends over the stage and well above the portraits along the bottom.
    Vector2 GroundAhead() const {
        const Vector2 screen = Service<engine::Screen>().Size();
        return {screen.x * 0.5f, screen.y * 0.62f};
    }
};

// Before its page has loaded the screen has nothing to give, and its line names the visualizer and the operation.
TEST_F(BattleScreenJourney, TheCombatPageAskedForBeforeItHasLoadedIsNoneAndSaysSo) {
    // A visualizer built on its own, with no lobby and no battle, is the plain way to have one
    // whose page was not loaded. The expected error is announced before the call, since the line
    // is logged while the call runs.
    MainCombatVisualizer screen;
    ExpectError("[MainCombatVisualizer].GetUIMainCombat: Don't have Main Combat UI, Please load it first");
    EXPECT_FALSE(screen.GetUIMainCombat());
}

// A first look at the resting screen, before anything is pressed. It settles what is visible
// without input, which the aiming tests rely on when they expect the cancel area and the machina
// skills to appear only after a press.
TEST_F(BattleScreenJourney, TheScreenShowsTheSquadTheStageAndTheButtonsOverTheFight) {
    EnterCombat();
    EXPECT_TRUE(IsVisible("flashSkillPanel/slot1"));
    EXPECT_TRUE(IsVisible("settingsGroup/pauseButton"));
    // The label is compared with the fight's own count in the same frame, and not with a fixed 3,
    // so it stays true whichever waves the stage counts as remaining.
    EXPECT_EQ(TextOf("remainingEnemy"), std::to_string(Fight().TotalRemainingEnemy()));
    EXPECT_EQ(TextOf("timer/timerText").size(), 5u) << "minutes and seconds";
    EXPECT_TRUE(IsVisible("machinaPanel/wheel"));
    EXPECT_FALSE(IsVisible("machinaSkillContainer")) << "the skills open only with the wheel";
    EXPECT_FALSE(IsVisible("cancelArea"));
    // The gauges are looked up by the character's data id and not by slot, so this shows that the
    // first member's gauge was registered under its own id.
    ASSERT_TRUE(Screen().TryGetSkillGauge(SquadMember(0)->GetGameDataID()));
    Picture("battle-combat-screen");
}

// The speed button shows one icon: a gauge at the normal speed, which a running fight's "play" would not tell, and
// fast-forward while the fight runs faster.
TEST_F(BattleScreenJourney, TheSpeedButtonShowsAGaugeAtTheNormalSpeedAndFastForwardWhileSpedUp) {
    EnterCombat();
    EXPECT_FALSE(IsVisible("settingsGroup/speedButton/icon")) << "the button's own icon stays under the speed's";
    // The text component is kept and asked again after each press. The test therefore requires
    // that the same icon changes its glyph; a button that swapped in another object would leave
    // this one on the old glyph.
    const Ref<engine::Text> icon = Find<engine::Text>("settingsGroup/speedButton/speedIcon");
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->Glyph(), "speedometer");
    Press("settingsGroup/speedButton");
    EXPECT_EQ(icon->Glyph(), "fast-forward");
    // The second press has to lead back to the first glyph, which shows that the button steps
    // between exactly two faces.
    Press("settingsGroup/speedButton");
    EXPECT_EQ(icon->Glyph(), "speedometer");
}

/// The sorting order that an element is drawn at: that of the nearest canvas above it that sorts on its own.
int DrawOrderOf(const SceneObject& object) {
    // Climbs from the element itself to the root. A canvas that is neither a root nor overrides
    // its sorting is passed over, because its contents are sorted with the canvas above it. A
    // label in such a nested canvas, under a root of order 10, therefore gives 10. With no sorting
    // canvas on the way the answer is 0.
    for (const Transform* at = object.GetTransform(); at; at = at->Parent())
        if (const Ref<engine::Canvas> canvas = at->GetSceneObject()->GetComponent<engine::Canvas>())
            if (canvas->IsRoot() || canvas->OverridesSorting())
                return canvas->SortingOrder();
    return 0;
}

TEST_F(BattleScreenJourney, DamageNumbersStopUnderTheTimerAndStayUnderTheTopLayersButOverTheFightersBars) {
    EnterCombat();
    const Ref<BaseCharacterController> enemy = Fight().EnemyCharacters().at(0);
    const Ref<engine::Camera> camera = CameraHelper::TryGetPriorityCamera();
    ASSERT_TRUE(camera);
    const float depth = camera->WorldToScreenPoint(enemy->GetTransform()->Position()).z;
    const Rect timer = RectOf("timer");
    const Vector2 centre{timer.x + timer.width / 2, timer.y + timer.height / 2};
    const Ref<SceneObject> high = SceneObject::Create("high figure");
    // At first the figure stands where the number is wanted. Numbers are shown at an offset from
    // their figure, and that offset is known only once one has been shown, so the figure is moved
    // by it further down.
    high->GetTransform()->SetPosition(camera->ScreenToWorldPoint({centre, depth}));
    UICombatActionValueDisplayPanel& numbers = *Host().CombatActionValueVisualizer()->Panel();
    numbers.ShowNormalDamageText(98765, high->GetTransform(), true, false, false, false);
    ASSERT_FALSE(numbers.ActionValueTexts().empty());
    // A blow to a figure so high that, left where it rises, the number would stand on the timer.
    const Vector3 offset = numbers.ActionValueTexts().back()->OffsetVector();
    // Taking the offset away puts the number's starting point, and not the figure's feet, on the
    // centre of the timer. If the offset were two units up, the figure would go two units below
    // the point and the number would aim exactly at it.
    high->GetTransform()->SetPosition(camera->ScreenToWorldPoint({centre, depth}) - offset);
    const std::vector<Ref<SceneObject>> shown = FindAll("textContainer/actionValueText");
    ASSERT_FALSE(shown.empty());
    // A reference into the list above, which is const and lives to the end of the test, so it
    // stays valid. The last entry is taken as the number just shown.
    const Ref<SceneObject>& number = shown.back();
    // Through its whole rise the number stays under the timer, near its figure.
    for (int frame = 0; frame < 40 && number->IsActiveInHierarchy(); ++frame) {
        Frame();
        const Rect at = RectTransform::Of(number.Get())->ScreenRect();
        ASSERT_FALSE(at.Overlaps(timer)) << "frame " << frame;
        // The counterpart of the overlap check: pushing the number far down the screen would also
        // keep it off the timer. With the timer's lower edge at 660 the number's upper edge has to
        // stay above 460.
        EXPECT_GT(at.y + at.height, timer.y - 200) << "frame " << frame;
        if (frame == 4)
            Picture("battle-number-under-top-bar");
    }

    // Taken after the rise. The checks that follow place the number strictly between two layers:
    // above the bars that follow the fighters and below the timer, the stage's name, the count of
    // enemies, the pause button and the boss bar.
    const int numberOrder = DrawOrderOf(*number);
    for (const char* top : {"timer/timerText", "stageDataGroupObject", "remainingEnemy", "settingsGroup/pauseButton"})
        EXPECT_GT(DrawOrderOf(*Find(top)), numberOrder) << top;
    // The boss bar, with its name, is put in this layer when the boss comes.
    EXPECT_GT(DrawOrderOf(*Find("bossCharacterBarPanel")), numberOrder) << "the boss's name and bar";
    EXPECT_LT(DrawOrderOf(*Find("characterBarPanel/track")), numberOrder) << "numbers stay over the bars";
}

// Once the boss's name and bar are up, a number rising from a figure under them stops below them, as under the timer,
// at 16:9 and at 4:3.
TEST_F(BattleScreenJourney, DamageNumbersStopUnderTheBossesNameAndBar) {
    MakeTheLastWaveABoss();
    EnterLobby();
    StartBattle();
    // The limit is longer than the default because the way into the fight may take more time with
    // the boss's data published.
    WaitForBattleState(GameplayStateType::Combat, 120);
    BossCombatHandler& bosses = *Battle()->GetBossCombatHandler();
    WaitUntil(
        [&] {
            // All three are needed together. The boss's opening leaves the Combat state and comes
            // back to it, the boss counts as fought only once it has joined, and its plate is the
            // last to appear. Measuring before the plate shows would give a rectangle that is not
            // yet in its place.
            return BattleState() == GameplayStateType::Combat->TypeIndex && bosses.IsInBossCombat() &&
                   IsVisible("bossCharacterBarPanel/plate");
        },
        "the boss's bar", 180);
    const Ref<engine::Camera> camera = CameraHelper::TryGetPriorityCamera();
    ASSERT_TRUE(camera);
    UICombatActionValueDisplayPanel& numbers = *Host().CombatActionValueVisualizer()->Panel();
    // The wide shape and the narrow one are played in the same fight, each with a new figure and a
    // new number, so the limit below the plate has to be worked out for the current size and not
    // remembered from the first.
    for (const auto& [width, height] : {std::pair(1280, 720), std::pair(1024, 768)}) {
        Service<engine::Screen>().SetSize(width, height);
        Seconds(0.5);
        // Measured only after the new size has had half a second to settle. The plate and the
        // depth of the boss are both read again in each round, since the camera and the layout
        // differ between the shapes.
        const Rect bar = RectOf("bossCharacterBarPanel/plate");
        const float depth = camera->WorldToScreenPoint(bosses.CurrentBossInCombat()->GetWorldPosition()).z;
        // A blow to a figure that stands, on the screen, right under the boss's name.
        const Vector2 underTheName{bar.x + bar.width * 0.4f, bar.y + bar.height * 0.5f};
        const Ref<SceneObject> high = SceneObject::Create("high figure");
        high->GetTransform()->SetPosition(camera->ScreenToWorldPoint({underTheName, depth}));
        numbers.ShowNormalDamageText(98765, high->GetTransform(), true, false, false, false);
        ASSERT_FALSE(numbers.ActionValueTexts().empty());
        const Vector3 offset = numbers.ActionValueTexts().back()->OffsetVector();
        // The same correction as under the timer: the first blow reveals the offset, and the
        // figure is then lowered by it so that the number heads for the chosen point.
        high->GetTransform()->SetPosition(camera->ScreenToWorldPoint({underTheName, depth}) - offset);
        // Copied and not bound by reference, because the list that FindAll returns is gone at the
        // end of the statement.
        const Ref<SceneObject> number = FindAll("textContainer/actionValueText").back();
        for (int frame = 0; frame < 40 && number->IsActiveInHierarchy(); ++frame) {
            Frame();
            const Rect at = RectTransform::Of(number.Get())->ScreenRect();
            // The plate's rectangle is asked for again in each frame, so a plate that moves during
            // the rise is still avoided. The distance check below uses the rectangle measured
            // before the loop, as it needs only a rough bound.
            ASSERT_FALSE(at.Overlaps(RectOf("bossCharacterBarPanel/plate"))) << "frame " << frame << " at " << width;
            EXPECT_GT(at.y + at.height, bar.y - 200) << "frame " << frame << " at " << width << ": near its figure";
            if (frame == 4)
                Picture(fmt::format("battle-number-under-boss-bar-{}x{}", width, height));
        }
    }
}

// Calls the page's own methods and not the events that lead to them, so that each group can be
// hidden alone. What is not named in a call has to stay on screen.
TEST_F(BattleScreenJourney, TheButtonsAndThePortraitsFadeOutAndBackOnTheirOwn) {
    EnterCombat();
    const Ref<UIMainCombat> page = Screen().GetUIMainCombat();
    ASSERT_TRUE(page);
    page->HideSetting();
    page->HideCharacterGroup();
    // The groups fade and do not vanish, so visibility is asked for after a moment. A check in the
    // same frame would still find them.
    Seconds(0.3);
    EXPECT_FALSE(IsVisible("settingsGroup/pauseButton"));
    EXPECT_FALSE(IsVisible("flashSkillPanel/slot1"));
    EXPECT_TRUE(IsVisible("remainingEnemy")) << "the rest of the screen stays";

    page->ShowSetting();
    page->ShowCharacterGroup();
    Seconds(0.3);
    EXPECT_TRUE(IsVisible("settingsGroup/pauseButton"));
    EXPECT_TRUE(IsVisible("flashSkillPanel/slot1"));

    // The stage's name fades alone, and the skill's cancel area is the page's own.
    page->HideStageName();
    Seconds(0.5);
    EXPECT_FALSE(IsVisible("stageNameText"));
    EXPECT_TRUE(IsVisible("remainingEnemy"));
    page->ShowStageName();
    Seconds(0.3);
    EXPECT_TRUE(IsVisible("stageNameText"));
    EXPECT_FALSE(IsVisible("songNameText")) << "no music plays here, so none is credited";
    ASSERT_TRUE(page->CancelButton());
    // The cancel button is reached through the page and not by its path, and is shown without any
    // skill being aimed. It is hidden again at the end to leave the page as an ordinary fight
    // would have it.
    page->ShowCancelSkillButton();
    Seconds(0.3);
    EXPECT_TRUE(page->CancelButton()->IsActiveInHierarchy());
    page->HideCancelButton();
}

// The camera turns to the middle of the fight once it begins, far enough back that the back row stands clear of the
// portraits along the bottom.
// Speakers that were asked for but not found leave the game silent, and the battle credits no song then.
TEST_F(BattleScreenJourney, ABattleWhoseSpeakersWereNotFoundCreditsNoSong) {
    // The whole test rests on the mixer having no output. With real speakers the song could
    // rightly be credited, so that is ruled out first.
    ASSERT_FALSE(Service<AudioMixer>().HasOutput()) << "the tests play without sound";
    ProcessSettings& settings = Service<ProcessSettings>();
    // The setting now asks for speakers while the mixer still has none, which is the state of a
    // machine whose speakers could not be opened. std::exchange hands back the earlier choice in
    // the same step.
    const AudioOutput before = std::exchange(settings.audioOutput, AudioOutput::Speakers);
    // A guard for the end of the scope: a shared_ptr built from nullptr with a deleter still runs
    // that deleter when it is destroyed. The setting is therefore put back even when a failed
    // assertion leaves the test early. The settings belong to the process, so without the guard
    // the changed choice would reach the tests that run afterwards.
    const auto restore = std::shared_ptr<void>(nullptr, [&settings, before](void*) { settings.audioOutput = before; });
    EnterCombat();
    EXPECT_TRUE(IsVisible("remainingEnemy"));
    EXPECT_FALSE(IsVisible("songNameText")) << "nothing is heard, so nothing is credited";
    EXPECT_FALSE(IsVisible("composerNameText"));
}

// Measures the cadets where they stand on the screen, after the view has turned to the battle
// centre, against the upper edge of the first portrait.
TEST_F(BattleScreenJourney, TheFightIsFramedFromItsCentreWithTheBackRowAboveTheButtons) {
    EnterCombat();
    const Ref<CameraGameplayController> camera = Fight().GetCameraGameplayController();
    ASSERT_TRUE(camera);
    // The wait is for the rig's current virtual camera; two further seconds let the view come to
    // rest before positions are taken from it.
    WaitUntil([&] { return camera->CurrentVirtualCamera() == camera->BattleCenterCamera(); }, "the battle centre", 20);
    Seconds(2);
    const float buttonsTop = RectOf("flashSkillPanel/slot1").YMax();
    for (const Ref<BaseCharacterController>& cadet : Fight().PlayerCharacters()) {
        if (!cadet || cadet->IsDead())
            continue;
        // The character's world position projected to pixels. It has to lie above the portraits'
        // upper edge and below the top of the screen, so a cadet hidden behind the cards and one
        // pushed out of view are both caught. The dead are passed over, since they no longer have
        // to be seen.
        const Vector3 feet = camera->MainCamera()->WorldToScreenPoint(cadet->GetWorldPosition());
        EXPECT_GT(feet.y, buttonsTop) << cadet->GetGameDataID() << " stands behind the buttons";
        EXPECT_LT(feet.y, Service<engine::Screen>().Size().y) << cadet->GetGameDataID();
    }
    Picture("battle-centre-camera");
}

// The full life of one aimed flash skill: press, hold, drag, release, cut-scene and return. Each
// stage checks that what the aim switched on is there, and the end checks that all of it is
// switched off again, since a leftover slow speed or dark figure would last for the rest of the
// fight.
TEST_F(BattleScreenJourney, AFlashSkillAimedByDragSlowsTheFightAndFiresWhereItIsDropped) {
    EnterCombat();
    const Ref<PlayerCharacterController> aimer = SquadMember(0);
    // Without a full gauge the press would start no aim at all. Two frames let the refill reach
    // the card before it is pressed.
    aimer->RefillEnergy();
    Frames(2);
    // Starts and stops are collected as lists and not as flags, so a second start or a stop for
    // the wrong character fails the comparison as well.
    std::vector<std::string> aimed, stopped;
    SkillInput().FlashSkillInputHandler()->EventSkillAimingStarted.Add(
        &listener, [&](std::string id) { aimed.push_back(std::move(id)); });
    SkillInput().FlashSkillInputHandler()->EventSkillAimingStopped.Add(
        &listener, [&](std::string id) { stopped.push_back(std::move(id)); });
    std::vector<Guid> fired;
    CombatState().GetEvents().FlashSkillUsed.Add(&listener, [&](Guid user) { fired.push_back(user); });

    // Pressed and held: the aim shows, the fight slows and the cancel area comes up.
    Input& input = Service<Input>();
    const Vector2 portrait = RectOf("flashSkillPanel/slot1").Center();
    input.FeedMouseMove(portrait);
    input.FeedMouseButton(true);
    // Twenty frames of holding without moving are enough for the press to count as a hold and not
    // as a tap. A short tap takes another path, in which the aim lets go by itself.
    Frames(20);
    ASSERT_EQ(aimed, std::vector{aimer->GetGameDataID()});
    EXPECT_EQ(Clock().CurrentGameSpeedEnum(), GameSpeedEnum::Aiming);
    EXPECT_TRUE(IsVisible("cancelArea"));
    // The aim is held through all three shapes. The cancel area and the pill with the count of
    // enemies share the top of the screen, and a narrow shape brings them closest together.
    for (const auto& [width, height] : {std::pair{1280, 720}, {1024, 768}, {1560, 720}}) {
        Service<engine::Screen>().SetSize(width, height);
        Frames(2);
        EXPECT_FALSE(RectOf("cancelArea").Overlaps(RectOf("remainingEnemyPill")))
            << "the cancel area hides the count of enemies left at " << width << "x" << height;
    }
    // Back to a single known shape for the rest of the test. The drag further down starts from a
    // point measured before the loop, so it should not run at the last shape tried.
    Service<engine::Screen>().SetSize(1280, 720);
    Frames(2);
    EXPECT_TRUE(SkillInput().HasActiveSkill());
    // Called directly, because the one mouse button is busy holding the aim and cannot press
    // anything else. A frame passes before the check, so a pause that was wrongly accepted has
    // time to show.
    CombatState().OnPauseButtonClicked();
    Frames(1);
    EXPECT_EQ(BattleState(), GameplayStateType::Combat->TypeIndex) << "no pause while a skill is aimed";
    // The partner's chance to join shows on its bar, with the line between the two on the ground.
    const Ref<PlayerCharacterController> partner =
        Fight().TryGetPartnerCharacter(aimer->CharacterUId()).As<PlayerCharacterController>();
    ASSERT_TRUE(partner);
    CrossSkillPercentVisualizer& gauge = *Host().CrossSkillPercentVisualizer();
    EXPECT_TRUE(gauge.IsShowing());
    EXPECT_EQ(gauge.ShownPartnerCharacterID(), partner->GetGameDataID());
    EXPECT_TRUE(Fight().GetStageManager()->GetCrossSkillIndicator()->IsActiveSelf());
    // The expected text comes from the same function that turns an assist rate into a percentage
    // for the gauge, so rounding cannot make the two disagree. What is tested is that the
    // partner's rate is used and not the aimer's.
    const std::string chance =
        std::to_string(CrossSkillPercentVisualizer::GetAssistRatePercent(partner->StatsController()->AssistRate())) +
        "%";
    EXPECT_EQ(TextOf("crossSkillPercentText"), chance) << "on the partner's bar";
    const Ref<UIFlashSkillDescription> card = Host().FlashSkillDescriptionVisualizer()->Card();
    ASSERT_TRUE(card);
    EXPECT_TRUE(card->IsShown()) << "the skill's card shows while it is aimed";
    // The description is built from the skill's text and its current level, since the figures in
    // it depend on the level.
    EXPECT_EQ(card->DescriptionText(), CharacterSkillLocalizationHelper::GetLocalizedSkillDescriptionString(
                                           aimer->GetFlashSkillController()->GetSkillData()->LocalizationDesc,
                                           aimer->GetFlashSkillController()->SkillLevel()));
    // The card shows the skill's own icon, as the portrait's gauge does, on a disc in the colour of the aimer's
    // element.
    const auto flashData = aimer->GetFlashSkillController()->GetSkillData().As<FlashSkillData>();
    ASSERT_TRUE(flashData);
    const Ref<Image> cardIcon = Find<Image>("flashSkillDescription/skillIcon");
    ASSERT_TRUE(cardIcon->GetSprite());
    EXPECT_EQ(cardIcon->GetSprite()->Name(), flashData->SkillIconName) << "not the cadet's portrait";
    // The colour is found through the element's own style name. The check that the style exists
    // comes first, because the comparison below reads the value without looking.
    const std::optional<StyleColor> elementColor =
        TextStyleUtilities::TryGetColorStyle(aimer->GetElement(0)->ColorStyle);
    ASSERT_TRUE(elementColor);
    EXPECT_EQ(Find<Image>("flashSkillDescription/skillBG")->Box().fill, elementColor->Value) << "the disc is painted";
    // The drag goes in ten equal steps with a frame after each, the first a tenth of the way and
    // the last exactly on the target. The input thus sees a finger travelling over the stage, as
    // it would from a player, and not a single jump.
    for (int i = 1; i <= 10; i++) {
        input.FeedMouseMove(Lerp(portrait, GroundAhead(), float(i) / 10));
        Frames(1);
    }
    Picture("battle-flash-aiming");
    // The squad goes dark, while every enemy that the skill may strike stays lit.
    EXPECT_THAT(Looks(Fight().PlayerCharacters()), testing::Each(CharacterModelController::SHADER_SWITCH_OFF_VALUE));
    ASSERT_THAT(Looks(Fight().EnemyCharacters()), testing::Not(testing::IsEmpty()));
    EXPECT_THAT(Looks(Fight().EnemyCharacters()), testing::Each(CharacterModelController::SHADER_SWITCH_ON_VALUE));
    // The release takes place over the ground, and two frames later everything belonging to the
    // aim has to be gone, before the cut-scene begins. The skill is counted as fired exactly once.
    input.FeedMouseButton(false);
    Frames(2);
    EXPECT_EQ(stopped, std::vector{aimer->GetGameDataID()});
    EXPECT_FALSE(gauge.IsShowing());
    EXPECT_FALSE(Fight().GetStageManager()->GetCrossSkillIndicator()->IsActiveSelf());
    EXPECT_FALSE(IsVisible("crossSkillPercentText"));
    EXPECT_FALSE(card->IsShown());
    EXPECT_FALSE(SkillInput().HasActiveSkill());
    EXPECT_FALSE(IsVisible("cancelArea"));
    ASSERT_EQ(fired.size(), 1u) << "the skill is fired at the indicator";
    EXPECT_EQ(fired.front(), aimer->CharacterUId());
    // The cut-scene is waited for before the return to combat. Right after the release the battle
    // is still in Combat, so the second wait alone would pass without the skill having played.
    WaitForBattleState(GameplayStateType::Cutscene, 20);
    WaitForBattleState(GameplayStateType::Combat, 30);
    EXPECT_EQ(Clock().CurrentGameSpeedEnum(), GameSpeedEnum::Combat) << "nothing is left slowed";
    EXPECT_THAT(Looks(Fight().PlayerCharacters()), testing::Each(CharacterModelController::SHADER_SWITCH_ON_VALUE))
        << "nothing is left dark";
}

TEST_F(BattleScreenJourney, APartnerFallingWhileTheSkillIsAimedTakesItsChanceAwayAndAFallenPartnerShowsNone) {
    EnterCombat();
    const Ref<PlayerCharacterController> aimer = SquadMember(0);
    const Ref<PlayerCharacterController> partner =
        Fight().TryGetPartnerCharacter(aimer->CharacterUId()).As<PlayerCharacterController>();
    ASSERT_TRUE(partner);
    CrossSkillPercentVisualizer& gauge = *Host().CrossSkillPercentVisualizer();
    const Ref<CrossSkillIndicator> line = Fight().GetStageManager()->GetCrossSkillIndicator();
    Input& input = Service<Input>();
    const Vector2 portrait = RectOf("flashSkillPanel/slot1").Center();
    // Holds the first portrait until the aim is up, starting from a full gauge. The assertion
    // inside leaves only the lambda, so the lines after a failed aim still run and report in their
    // own right.
    const auto aim = [&] {
        aimer->RefillEnergy();
        Frames(2);
        input.FeedMouseMove(portrait);
        input.FeedMouseButton(true);
        Frames(20);
        ASSERT_TRUE(SkillInput().HasActiveSkill());
    };
    // The pointer goes to the cancel area before the button is lifted. Lifting it over the stage
    // would fire the skill and take the test into a cut-scene.
    const auto cancel = [&] {
        input.FeedMouseMove(RectOf("cancelArea").Center());
        Frames(2);
        input.FeedMouseButton(false);
        Frames(2);
    };

    aim();
    ASSERT_TRUE(gauge.IsShowing());
    ASSERT_TRUE(IsVisible("crossSkillPercentText"));
    // Kept before the blow so that the label can still be examined once it is out of sight.
    // Looking it up by path afterwards could fail simply because its bar has been put away.
    const Ref<SceneObject> chance = Find("crossSkillPercentText");
    // A blow of a billion points, with no element and an empty id for the attacker. The assertion
    // that follows makes sure it was fatal, so the checks below concern a fall and not a wound.
    partner->StatsController()->TakeDamage(1e9f, ActionClassEnum::DamageDirect, ElementTypeEnum(), Guid());
    ASSERT_TRUE(partner->IsDead());
    // One frame only. The fall has to clear the gauge and the line while the aim is still held,
    // without waiting for the release.
    Frames(1);
    EXPECT_FALSE(gauge.IsShowing()) << "gone in the frame of the fall";
    EXPECT_FALSE(line->IsActiveSelf());
    EXPECT_FALSE(IsVisible("crossSkillPercentText"));
    EXPECT_FALSE(chance->IsActiveSelf()) << "the fallen partner's bar goes back to the pool without its chance";
    cancel();

    // The second aim begins with the partner already dead, which is a different path from losing
    // it half way: here nothing may be shown in the first place.
    aim();
    EXPECT_FALSE(gauge.IsShowing()) << "a fallen partner has no chance to show";
    EXPECT_FALSE(line->IsActiveSelf());
    cancel();
}

// While a flash skill is aimed, the bars of the targets it would strike say whether they are weak or resistant to the
// aimer's element; the marks go with the aim.
TEST_F(BattleScreenJourney, AnAimedFlashSkillMarksItsTargetsWeaknessOnTheirBarsUntilItIsReleased) {
    EnterCombat();
    const Ref<PlayerCharacterController> aimer = SquadMember(0);
    const ElementTypeEnum element = aimer->GetElement(0);
    // A copy, so that the order of the enemies and the choice of the first one stay fixed even if
    // the fight changes its own list later.
    const CharacterList enemies = Fight().EnemyCharacters();
    ASSERT_GE(enemies.size(), 2u);
    for (const Ref<BaseCharacterController>& enemy : enemies) {
        const bool isResistant = enemy == enemies.front();
        // The first enemy is made resistant and not weak, the others weak and not resistant. Each
        // list is overwritten, also with an empty one, so what the stage's data says about them
        // cannot mix in. Every enemy is therefore due a mark, and only the first is due the
        // resisting kind.
        enemy->StatsController()->StatsModel()->Weaknesses =
            isResistant ? std::vector<ElementTypeEnum>{} : std::vector{element};
        enemy->StatsController()->StatsModel()->Resistances =
            isResistant ? std::vector{element} : std::vector<ElementTypeEnum>{};
    }
    aimer->RefillEnergy();
    Frames(2);
    GameplayCharacterBarVisualizer& bars = *Host().CharacterBarVisualizer();
    // Goes through the enemies in their fixed order and keeps those whose mark exists and is
    // shown. An enemy can appear only once, so the number of results may be compared with the
    // number of targets.
    const auto marked = [&] {
        std::vector<Ref<BaseCharacterController>> shown;
        for (const Ref<BaseCharacterController>& enemy : enemies)
            if (const Ref<UIElementWeaknessIndicatorGroup> mark = bars.TryGetElementWeaknessIndicatorGroup(enemy.Get());
                mark && mark->IsShown())
                shown.push_back(enemy);
        return shown;
    };
    EXPECT_TRUE(marked().empty()) << "nothing is marked before the aim";

    Ref<TargetingBehavior> aim;
    // The skill's targeting is learned from the event it raises while it highlights its targets.
    // Calls that do not highlight are ignored, so the last highlighting one stays remembered when
    // the drag is over.
    aimer->GetTargetingBehaviorContainer()->EventSkillTargetListUpdated.Add(
        &listener, [&](BaseCharacterController*, TargetingBehavior* behavior, bool isHighlight) {
            if (isHighlight)
                aim = behavior;
        });
    Input& input = Service<Input>();
    const Vector2 portrait = RectOf("flashSkillPanel/slot1").Center();
    input.FeedMouseMove(portrait);
    input.FeedMouseButton(true);
    Frames(20);
    for (int i = 1; i <= 10; i++) {
        input.FeedMouseMove(Lerp(portrait, GroundAhead(), float(i) / 10));
        Frames(1);
    }
    ASSERT_TRUE(aim);
    // Copied while the aim stands, to be compared with the marks of the same moment.
    const CharacterList targets = aim->ActiveSkillTargetList();
    ASSERT_FALSE(targets.empty());
    const std::vector<Ref<BaseCharacterController>> shown = marked();
    // Equal counts, together with each marked enemy being among the targets below, make the two
    // sets the same. Neither check would be enough alone.
    EXPECT_EQ(shown.size(), targets.size()) << "each target, and only the targets, is marked";
    for (const Ref<BaseCharacterController>& enemy : shown) {
        EXPECT_TRUE(std::ranges::find(targets, enemy) != targets.end());
        EXPECT_EQ(bars.TryGetElementWeaknessIndicatorGroup(enemy.Get())->IsResistShown(), enemy == enemies.front());
    }
    Picture("battle-flash-weakness-marks");

    // A blow to a marked enemy while the aim goes on: its number rises past the mark, which stays whole over it.
    const Ref<BaseCharacterController> struck = shown.back();
    const Ref<UIElementWeaknessIndicatorGroup> struckMark = bars.TryGetElementWeaknessIndicatorGroup(struck.Get());
    const Ref<Transform> markTransform = struckMark->GetTransform()->Find("content/weakText");
    ASSERT_TRUE(markTransform);
    const Ref<SceneObject> markText = markTransform->GetSceneObject();
    UICombatActionValueDisplayPanel& numbers = *Host().CombatActionValueVisualizer()->Panel();
    // A number is shown without a real blow, so the enemy's health and the aim stay as they were.
    numbers.ShowCombatSkillDamageText(98765, element, struck->GetTransform(), true, false, true, false);
    const Ref<SceneObject> number = FindAll("textContainer/actionValueText").back();
    Frames(2);
    // The four layers have to come out as number, mark, then top bar and card. Each comparison is
    // strict, since two elements of equal order could cover each other either way.
    EXPECT_GT(DrawOrderOf(*markText), DrawOrderOf(*number)) << "the mark is drawn over the numbers";
    EXPECT_LT(DrawOrderOf(*markText), DrawOrderOf(*Find("timer/timerText"))) << "and under the top bar";
    EXPECT_GT(DrawOrderOf(*Find("flashSkillDescription")), DrawOrderOf(*markText))
        << "the aimed skill's card stays whole over a mark";
    const Rect markArea = RectTransform::Of(markText.Get())->ScreenRect();
    const Vector3 offset = numbers.ActionValueTexts().back()->OffsetVector();
    const Ref<engine::Camera> camera = CameraHelper::TryGetPriorityCamera();
    ASSERT_TRUE(camera);
    const float depth = camera->WorldToScreenPoint(struck->GetTransform()->Position()).z;
    const Ref<SceneObject> under = SceneObject::Create("figure under the mark");
    under->GetTransform()->SetPosition(camera->ScreenToWorldPoint({markArea.Center(), depth}) - offset);
    numbers.ShowCombatSkillDamageText(98765, element, under->GetTransform(), true, false, true, false);
    Frames(3);
    Picture("battle-flash-weakness-mark-over-number");

    // An enemy at the top of the screen brings its mark to where the cancel panel lies; the panel stays above it.
    ASSERT_TRUE(IsVisible("cancelArea"));
    const Ref<UIElementWeaknessIndicatorGroup> mark = bars.TryGetElementWeaknessIndicatorGroup(shown.front().Get());
    // The mark normally moves with its enemy. That is switched off first, because otherwise the
    // next update would take it away from the place it is given here.
    mark->GetSceneObject()->GetComponent<UIBarFollowObject>()->SetUpdatePositionStatus(false);
    mark->GetTransform()->SetPosition(Find("cancelArea")->GetTransform()->Position());
    Frames(2);
    // Checks for text laid over text inside the cancel area while the mark lies in the same spot;
    // the panel's own words have to remain readable.
    EXPECT_THAT(OverlappingTexts("cancelArea"), testing::IsEmpty());
    Picture("battle-flash-weakness-mark-under-cancel");
    input.FeedMouseButton(false);
    Frames(2);
    EXPECT_TRUE(marked().empty()) << "the marks go with the aim";
}

// A summon that can be struck, such as Sara's turret, carries a bar of its own side.
TEST_F(BattleScreenJourney, ASummonThatCanBeStruckCarriesABarOfItsSide) {
    // The starter squad has to be changed before signing in, since the player is given it at the
    // start. Sara comes first, so that she stands in slot 0 and behind the first portrait.
    Server().EditStarter(
        R"({"characters": ["sara", "max", "ashford", "anne"], "squad": ["sara", "max", "ashford", "anne"]})");
    EnterCombat();
    const Ref<PlayerCharacterController> sara = SquadMember(0);
    ASSERT_EQ(sara->GetGameDataID(), "sara");
    Ref<BaseCharacterController> turret;
    // Listens before the skill is fired, as the summon appears during it. The cast gives null for
    // a summon that is not a character, and the wait below goes on while the reference is null.
    Fight().GetSummonManager()->EventSummonNewObject.Add(
        &listener, [&](ISummonAble* summon) { turret = dynamic_cast<BaseCharacterController*>(summon); });
    sara->RefillEnergy();
    Frames(2);
    Input& input = Service<Input>();
    const Vector2 portrait = RectOf("flashSkillPanel/slot1").Center();
    input.FeedMouseMove(portrait);
    input.FeedMouseButton(true);
    Frames(20);
    for (int i = 1; i <= 10; i++) {
        input.FeedMouseMove(Lerp(portrait, GroundAhead(), float(i) / 10));
        Frames(1);
    }
    input.FeedMouseButton(false);
    // Waits for the summon and not for a battle state, because it comes while the skill is playing
    // out. The bar is looked up two frames after that, still ahead of the return to combat.
    WaitUntil([&] { return bool(turret); }, "the turret", 30);
    ASSERT_TRUE(turret->CanBeHit());
    Frames(2);
    const auto bar = Host().CharacterBarVisualizer()->TryGetCharacterBar(turret.Get());
    ASSERT_TRUE(bar && bar->Bar);
    EXPECT_FALSE(bar->IsBossCharacter);
    WaitForBattleState(GameplayStateType::Combat, 30);
    Seconds(1);
    Picture("battle-summon-bar");
}

// The card keeps its partner slot hidden; filled, the slot shows the partner's chance to join, marked at full chance,
// "0%" for a fallen partner and nothing for none.
TEST_F(BattleScreenJourney, TheFlashCardsHiddenPartnerSlotShowsTheChanceToJoin) {
    // A real aim is needed first only to bring the card into being and to show that its slot is
    // hidden. After the release the slot is filled by hand, case by case, without the fight taking
    // part.
    EnterCombat();
    SquadMember(0)->RefillEnergy();
    Frames(2);
    Input& input = Service<Input>();
    input.FeedMouseMove(RectOf("flashSkillPanel/slot1").Center());
    input.FeedMouseButton(true);
    Frames(20);
    const Ref<UIFlashSkillDescription> card = Host().FlashSkillDescriptionVisualizer()->Card();
    ASSERT_TRUE(card && card->IsShown());
    UIFlashSkillDescriptionCharacterSlot& slot = *card->CharacterSlot();
    EXPECT_FALSE(slot.IsActiveSelf());
    input.FeedMouseButton(false);
    Frames(2);

    // Only the name is given; the other fields keep their defaults, so this partner counts as
    // alive. The fallen one is a copy that differs in that single flag.
    const UICharacterSlotModel partner{.CharacterName = "Partner"};
    UICharacterSlotModel fallen = partner;
    fallen.IsDead = true;
    struct Case {
        std::optional<UICharacterSlotModel> model;
        float rate;
        const char* text;
        Color color;
    };
    const Color normal = Color::FromHex(0xF2F4FA);
    const Color max = Color::FromHex(0xF2C25B);
    // A rate of 0.305 reads as 30%, so the half percent is not rounded up. From 1 upwards the word
    // MAX and the second colour appear, and 1.2 is not cut to 100%. The fallen partner's 0.8 is
    // ignored in favour of 0%, and with no partner the text is empty although a rate is given.
    const Case cases[] = {{partner, 0.5f, "50%", normal}, {partner, 0.305f, "30%", normal},
                          {partner, 1, "MAX 100%", max},  {partner, 1.2f, "MAX 120%", max},
                          {fallen, 0.8f, "0%", normal},   {std::nullopt, 0.8f, "", normal}};
    for (const Case& c : cases) {
        slot.SetCharacterSlot({c.model, c.rate});
        EXPECT_EQ(slot.AssistRateText(), c.text) << c.rate;
        EXPECT_EQ(slot.AssistRateColor(), c.color) << c.text;
    }

    // The slot blinks with its animator on, stops blinking, and its default switches the animator off.
    const Ref<Animator> blink = slot.GetSceneObject()->GetComponent<Animator>();
    ASSERT_TRUE(blink);
    // Stopping clears the blink flag, which is all that is asked of it here. The blinking is then
    // started once more, so that SetDefault has an animator that is on to switch off; otherwise
    // the last check could pass without it doing anything.
    slot.PlayBlinkingAnim();
    EXPECT_TRUE(blink->IsEnabled());
    EXPECT_TRUE(blink->GetBool(UIFlashSkillDescriptionCharacterSlot::BLINKING_ANIM_HASH));
    slot.StopBlinkingAnim();
    EXPECT_FALSE(blink->GetBool(UIFlashSkillDescriptionCharacterSlot::BLINKING_ANIM_HASH));
    slot.PlayBlinkingAnim();
    slot.SetDefault();
    EXPECT_FALSE(blink->IsEnabled());
}

// A flash skill's partner answers with its cross skill only when it is alive, free to act and wins its assist roll:
// a stunned, muted or dead partner, or one that loses the roll, leaves no cross skill pending.
TEST_F(BattleScreenJourney, ACrossSkillIsRefusedToAPartnerWhoCannotAnswer) {
    EnterCombat();
    const Ref<PlayerCharacterController> aimer = SquadMember(0);
    const Ref<PlayerCharacterController> partner =
        Fight().TryGetPartnerCharacter(aimer->CharacterUId()).As<PlayerCharacterController>();
    ASSERT_TRUE(partner && partner->GetCrossSkillController() && aimer->GetFlashSkillController());
    // A partner can be refused for reasons other than those in the table, such as not being able
    // to act yet. Waiting until both are settled makes the first row, which expects an answer,
    // dependable.
    WaitUntil([&] { return aimer->TargetSighted() && partner->IsActionable(); }, "the squad to face the imps", 20);
    // What the flash skill hit: every imp standing.
    ActionResultMap hits;
    for (const Ref<BaseCharacterController>& enemy : Fight().EnemyCharacters())
        if (!enemy->IsDead() && enemy->GetSceneObject()->IsActiveInHierarchy())
            hits["hit"].push_back(MakeShared<DamageDirectResultModel>(std::nullopt, aimer.Get(), enemy.Get()));
    ASSERT_FALSE(hits.empty());
    // Adds a control effect that lasts 60 and so outlives the table, which runs within one frame.
    // The rows differ in the kind of control and its id only.
    const auto crowdControl = [&](CrowdControlTypeEnum type, const char* id) {
        Shared<CrowdControlEffectParam> param = MakeShared<CrowdControlEffectParam>();
        param->StatusEffectID = id;
        param->ExpireCondition = StatusEffectExpireConditionEnum::Duration;
        param->Duration = 60;
        param->CrowdControlType = type;
        ASSERT_TRUE(partner->StatusEffectHandler()->TryAddStatusEffect(param));
    };
    CrossSkillHandler& cross = *Fight().GetCrossSkillHandler();
    struct Case {
        const char* what;
        std::function<void()> arrange;
        bool isPending;
    };
    // All in one frame, so that the fight changes nothing between them; the dead partner comes last.
    const Case cases[] = {
        {"a partner sure to answer", [] {}, true},
        {"a stunned partner", [&] { crowdControl(CrowdControlTypeEnum::Stun, "generic-stun"); }, false},
        {"a muted partner", [&] { crowdControl(CrowdControlTypeEnum::Mute, "generic-mute"); }, false},
        {"a lost assist roll", [&] { partner->StatsController()->StatsModel()->AssistRate = 0; }, false},
        {"a dead partner",
         [&] {
             partner->StatsController()->TakeDamage(1e9f, ActionClassEnum::DamageDirect, ElementTypeEnum::NONE, Guid());
             ASSERT_TRUE(partner->IsDead());
         },
         false},
    };
    for (const Case& c : cases) {
        // Each row starts from a partner without effects whose rate makes the roll certain, and
        // only then applies its own change. The reset cannot bring a dead partner back, which is
        // why that row has to be the last.
        partner->StatusEffectHandler()->RemoveAllActiveStatusEffect();
        partner->StatsController()->StatsModel()->AssistRate = 1;
        c.arrange();
        // Cleared after the arrangement and before the event, so that a cross skill left pending
        // by the first row cannot be taken for the answer of a later one.
        cross.ClearPendingSkill();
        // Raises the event that follows a flash skill's actions, without playing the skill. The
        // cross skill handler decides while the event runs, so the answer can be read on the next
        // line.
        aimer->GetFlashSkillController()->EventDoSkillActionsFinished({aimer.Get(), hits});
        EXPECT_EQ(cross.IsSkillPending(), c.isPending) << c.what;
        EXPECT_EQ(cross.FlashSkillUser(), c.isPending ? aimer : nullptr) << c.what;
        if (c.isPending)
            EXPECT_EQ(cross.GetPendingSkillModel()->PendingSkillUser, Ref<ISkillUser>(partner.Get())) << c.what;
    }
    cross.ClearPendingSkill();
}

// A partner sure to answer joins the flash skill with its cross skill: one cut-in names both skills, and the cross
// skill's cut-scene follows the flash skill's before the fight goes on.
TEST_F(BattleScreenJourney, AFlashSkillFromTheScreenBringsThePartnersCrossSkillAfterIt) {
    EnterCombat();
    const Ref<PlayerCharacterController> aimer = SquadMember(0);
    const Ref<PlayerCharacterController> partner =
        Fight().TryGetPartnerCharacter(aimer->CharacterUId()).As<PlayerCharacterController>();
    ASSERT_TRUE(partner && partner->GetCrossSkillController());
    // A rate of 1 makes the partner's roll certain. Without it the test would depend on chance and
    // would now and then see no cross skill.
    partner->StatsController()->StatsModel()->AssistRate = 1;
    aimer->RefillEnergy();
    Frames(2);
    int crossFinished = 0;
    partner->GetCrossSkillController()->EventSkillFinished.Add(&listener,
                                                               [&](BaseSkillController*) { ++crossFinished; });
    std::vector<int> states;

    Input& input = Service<Input>();
    const Vector2 portrait = RectOf("flashSkillPanel/slot1").Center();
    input.FeedMouseMove(portrait);
    input.FeedMouseButton(true);
    Frames(20);
    for (int i = 1; i <= 10; i++) {
        input.FeedMouseMove(Lerp(portrait, GroundAhead(), float(i) / 10));
        Frames(1);
    }
    input.FeedMouseButton(false);
    WaitForBattleState(GameplayStateType::Cutscene, 20);
    bool pictured = false;
    // Minus one means that the partner's cut-in has not been seen. From then on it counts polls,
    // which gives the picture a fixed moment.
    int framesSinceCutin = -1;
    int strayModelFrames = 0;
    std::string typeShown;
    Ref<PlayerCharacterController> pendingFor;
    // The condition doubles as an observer: it is asked again and again while the battle runs, and
    // notes what passes by too briefly to be checked afterwards. Only its last line decides when
    // the wait ends.
    WaitUntil(
        [&] {
            if (states.empty() || states.back() != BattleState())
                states.push_back(BattleState());
            // Remembered the first time a cross skill is pending, because the handler forgets
            // whose flash skill it was once the pending skill is cleared.
            if (!pendingFor && Fight().GetCrossSkillHandler()->IsSkillPending())
                pendingFor = Fight().GetCrossSkillHandler()->FlashSkillUser();
            const Ref<UISkillCutinCharacterPanel> cutin =
                Battle()->GetCutsceneTransitionVisualizer()->Overlay()->SkillCutinPanel()->CurrentPanel();
            // Runs before the counter is set to zero below, so the last text stored is the one
            // read in the poll that first finds the partner's skill name. An earlier panel's type
            // is overwritten by it.
            if (cutin && framesSinceCutin < 0)
                typeShown = cutin->SkillTypeText();
            // Compares the name on the left side of the panel with the partner's skill in the
            // current language. Only the first match counts, since the panel stays up for many
            // frames.
            if (!pictured && cutin &&
                cutin->SkillNameText(true) ==
                    LocalizationHelper::GetLocalizedString(
                        partner->GetCrossSkillController()->GetSkillData()->LocalizationName)) {
                pictured = true;
                framesSinceCutin = 0;
            }
            // In the poll that finds the cut-in the counter goes from 0 to 1, so the picture is
            // taken fourteen polls later, when it reaches 15. The counter keeps rising afterwards,
            // so there is only one picture.
            if (framesSinceCutin >= 0 && ++framesSinceCutin == 15) {
                Picture("battle-cross-skill-cutin");
            }
            // Only the playing cut-scene's own models show; one set up for the next waits hidden.
            if (const Ref<CharacterCutsceneController> playing =
                    Fight().GetCharacterSkillCutsceneManager()->CurrentCutsceneCharacterController();
                playing && BattleState() == GameplayStateType::Cutscene->TypeIndex) {
                // Every cut-scene model that can be found has to hang below the controller now
                // playing. One that belongs elsewhere adds to the count in each poll in which it
                // is seen, so even a single frame of it fails the test.
                for (const Ref<CutsceneCharacter>& model : FindComponents<CutsceneCharacter>())
                    if (!model->GetTransform()->IsChildOf(playing->GetTransform()))
                        ++strayModelFrames;
            }
            // Both are asked for: the cross skill's end alone would stop the wait inside its
            // cut-scene, and Combat alone is what the battle returns to only when both skills are
            // over.
            return crossFinished > 0 && BattleState() == GameplayStateType::Combat->TypeIndex;
        },
        "the cross skill and the fight after it", 60);
    EXPECT_EQ(crossFinished, 1);
    EXPECT_TRUE(pictured) << "the partner's cut-in names its cross skill";
    EXPECT_EQ(typeShown, "Cross skill");
    EXPECT_EQ(pendingFor, aimer) << "the pending cross skill remembers whose flash skill brought it";
    EXPECT_EQ(strayModelFrames, 0) << "no model of another cut-scene stands in the one playing";
    EXPECT_EQ(Clock().CurrentGameSpeedEnum(), GameSpeedEnum::Combat) << "nothing is left slowed";
    // The scenery that the cut-scenes hid comes back with its grass.
    int fields = 0;
    // The fields are counted so that a stage with no grass cannot pass: the loop would then check
    // nothing, and the count after it fails instead.
    for (const auto& [index, substage] : Fight().GetStageManager()->PlacedSubstages())
        for (const Ref<GrassComputeScript>& grass : substage->Grasses()) {
            ++fields;
            EXPECT_TRUE(grass && grass->IsInitialized()) << "the grass of sub-stage " << index;
        }
    EXPECT_GT(fields, 0);
    Seconds(0.5);
    Picture("battle-after-cross-skill");
}

// The fight is heard: every blow by its hit or miss sound from the one who struck, a miss in combat once more
// flat, and a flash skill's and its partner's cross skill's cut-in voices and cut-scene sounds.
TEST_F(BattleScreenJourney, ABlowFlashesTheStruckFigureWhileATickOrAnEchoLeavesItUnlit) {
    EnterCombat();
    // Held still, so that only the blows dealt here reach the figure.
    Clock().SetGameSpeed(GameSpeedEnum::Paused);
    Frames(2);
    const Ref<BaseCharacterController> target = Fight().EnemyCharacters().front();
    ASSERT_TRUE(target);
    // The strongest value over the figure's renderers; a material without the value counts as 0.
    // One lit part is thus enough to call the figure lit, and 0 means that all of them are dark.
    const auto lit = [&] {
        float amount = 0;
        for (const Ref<Renderer>& part : target->GetComponentsInChildren<Renderer>())
            amount = std::max(
                amount,
                part->GetMaterial().TryGetFloat(CharacterModelController::SHADER_ENABLE_INDICATOR).value_or(0.0f));
        return amount;
    };
    struct Blow {
        ActionClassEnum actionClass;
        bool isLit;
    };
    // The two direct kinds light the figure, the three that come without a fresh strike do not. A
    // new kind of damage needs a row here that says to which side it belongs.
    for (const Blow& blow :
         {Blow{ActionClassEnum::NormalAttack, true}, Blow{ActionClassEnum::DamageDirect, true},
          Blow{ActionClassEnum::DamageOverTime, false}, Blow{ActionClassEnum::NonLethalDamageOverTime, false},
          Blow{ActionClassEnum::DamageEcho, false}}) {
        // Puts out whatever the row before has lit. The assertion after it makes sure of a dark
        // start, so that a light seen later comes from this row.
        Fight().StopAllCharactersDamageIndicator();
        Frames(1);
        ASSERT_EQ(lit(), 0.0f);
        const float hp = target->StatsController()->StatsModel()->Health;
        // The event is raised by hand with the same health before and after. The figure reacts as
        // to a blow of 1 while its real health is untouched, so it cannot die part way through the
        // table.
        Fight().EventCharacterDamageTaken(target.Get(), {.DefenderUId = target->GetUId(),
                                                         .DefenderTransform = target->GetTransform(),
                                                         .ActionClass = blow.actionClass,
                                                         .DamageValue = 1,
                                                         .IsHit = true,
                                                         .HPBefore = hp,
                                                         .HPAfter = hp});
        Frames(1);
        EXPECT_EQ(lit() > 0, blow.isLit) << blow.actionClass.Value();
        if (blow.actionClass == ActionClassEnum::NormalAttack)
            Picture("battle-struck-figure");
    }
    // Lets go of the stop with the call that returns to the speed before it, instead of naming a
    // speed.
    Clock().SetGameSpeedToPrevious();
}

// One long fight serves four questions in turn: which takings the flat miss sound answers, whether
// hits and misses sound from the striker, whether both cut-ins of a skill pair are voiced, and
// whether a shield's loop ends. The list of voices is emptied between the parts, so each counts
// only its own.
TEST_F(BattleScreenJourney, BlowsMissesAndCutInsAreHeardFromWhereTheyHappen) {
    EnterCombat();
    const Ref<SoundEventHandler> sceneSounds = Find<SoundEventHandler>("soundEvents");
    ASSERT_TRUE(sceneSounds);
    EXPECT_EQ(sceneSounds->SoundGroupCreatorLoadedIds().size(), 1u) << "the battle holds the fight's groups";
    std::vector<Shared<engine::Voice>> started;
    // Every voice that starts is kept whole, so that its group and its emitter can be looked at
    // later. Sounds are counted from here, which works without any being audible.
    Service<engine::AudioMixer>().EventVoiceStarted.Add(
        &listener, [&](const Shared<engine::Voice>& voice) { started.push_back(voice); });
    GameDataSoundManager& sounds = *Game().GetGameDataSoundManager();
    // Turns a sound's id into the clip or group name that its voices carry. An id without data
    // gives "(none)", which a voice of a real group does not match.
    const auto groupOf = [&](const std::string& soundId) {
        const Shared<SoundData> sound = sounds.TryGetSoundData(soundId, false);
        return sound ? sound->ClipOrGroupName : std::string("(none)");
    };
    // A voice with an emitter is heard from a place in the world, one without is flat. The same
    // group may sound both ways, so the caller says which of the two is counted.
    const auto heard = [&](const std::string& group, bool isPositioned) {
        return std::ranges::count_if(started, [&](const Shared<engine::Voice>& voice) {
            return voice->Settings().group == group && (voice->Settings().place.emitter != nullptr) == isPositioned;
        });
    };
    // Which takings the battle's miss sound answers: a miss in combat, not a hit, not an echo or a damage over time,
    // and nothing out of combat.
    GenericGameplaySFXPlayer& battleSounds = *Fight().GameplayHandler()->GetGenericGameplaySFXPlayer();
    EXPECT_TRUE(battleSounds.IsLoadedDone());
    const std::string genericMiss = groupOf("generic-gameplay-miss-sfx");
    struct Taking {
        ActionClassEnum actionClass;
        bool isHit;
        bool isHeard;
    };
    // Six takings with the exact number of sounds each should cause: one for a missed normal or
    // direct blow, none for a hit or for the kinds of damage that follow from an earlier blow.
    for (const Taking& taking :
         {Taking{ActionClassEnum::NormalAttack, false, true}, Taking{ActionClassEnum::DamageDirect, false, true},
          Taking{ActionClassEnum::NormalAttack, true, false}, Taking{ActionClassEnum::DamageEcho, false, false},
          Taking{ActionClassEnum::DamageOverTime, false, false},
          Taking{ActionClassEnum::NonLethalDamageOverTime, false, false}}) {
        started.clear();
        battleSounds.PlaySFXByHitInfo({.ActionClass = taking.actionClass, .IsHit = taking.isHit});
        EXPECT_EQ(heard(genericMiss, false), taking.isHeard ? 1 : 0) << taking.actionClass.Value();
    }
    started.clear();

    int hits = 0;
    int misses = 0;
    // Counts only normal attacks against enemies and sorts them into hits and misses. The
    // subscription stays for the rest of the test, so the second part just sets its counter back
    // to zero.
    Fight().EventCharacterDamageTaken.Add(&listener, [&](BaseCharacterController*, const DamageTakenInfo& info) {
        if (info.ActionClass == ActionClassEnum::NormalAttack && !info.IsDefenderPlayerCharacter)
            ++(info.IsHit ? hits : misses);
    });
    Seconds(4);
    EXPECT_GT(hits, 0);
    // At least as many, and not exactly as many: the voices of the group are counted whoever
    // caused them, while the counter sees the squad's normal attacks alone.
    EXPECT_GE(heard(groupOf("s-sfx-hit"), true), hits) << "each landed blow of the squad, from the striker";
    EXPECT_EQ(heard(groupOf("generic-gameplay-miss-sfx"), false), 0) << "nothing missed yet";

    // Enemies that dodge three blows in four: each miss sounds from the striker, and once flat for the battle.
    started.clear();
    misses = 0;
    int allMisses = 0;
    // A second, wider count beside the first: every miss, of any kind and on either side. The flat
    // sound is the battle's and is compared with this one, the positioned sound with the narrower
    // count.
    Fight().EventCharacterDamageTaken.Add(
        &listener, [&](BaseCharacterController*, const DamageTakenInfo& info) { allMisses += info.IsHit ? 0 : 1; });
    // The evasion is written again in every frame, which also reaches enemies that join during the
    // loop. An enemy whose stats are not there yet is passed over until they are.
    for (int frame = 0; frame < 600; ++frame) {
        // Also the enemies of a wave that comes in meanwhile.
        for (const Ref<BaseCharacterController>& enemy : Fight().EnemyCharacters())
            if (enemy->StatsController()->StatsModel())
                enemy->StatsController()->StatsModel()->Evasion = 100000;
        Frames(1);
    }
    EXPECT_GT(misses, 0);
    EXPECT_GE(heard(groupOf("s-sfx-miss"), true), misses);
    // An exact match here, unlike the positioned sound: no miss may go unheard and none may sound
    // twice.
    EXPECT_EQ(heard(groupOf("generic-gameplay-miss-sfx"), false), allMisses) << "one flat miss for each miss in combat";

    // The flash skill, with a partner sure to answer: both cut-in voices and both cut-scene sounds, flat.
    const Ref<PlayerCharacterController> aimer = SquadMember(0);
    const Ref<PlayerCharacterController> partner =
        Fight().TryGetPartnerCharacter(aimer->CharacterUId()).As<PlayerCharacterController>();
    ASSERT_TRUE(partner && partner->GetCrossSkillController());
    const Shared<CutsceneSkillData> flash = aimer->GetFlashSkillController()->GetCutsceneSkillData();
    const Shared<CutsceneSkillData> cross = partner->GetCrossSkillController()->GetCutsceneSkillData();
    ASSERT_TRUE(flash && cross);
    // The voice's id has to exist, because an empty one would reduce the later count to a
    // comparison of unknown sounds.
    ASSERT_FALSE(flash->CutinVOId.empty());
    partner->StatsController()->StatsModel()->AssistRate = 1;
    aimer->RefillEnergy();
    Frames(2);
    started.clear();
    Input& input = Service<Input>();
    const Vector2 portrait = RectOf("flashSkillPanel/slot1").Center();
    input.FeedMouseMove(portrait);
    input.FeedMouseButton(true);
    Frames(20);
    for (int i = 1; i <= 10; i++) {
        input.FeedMouseMove(Lerp(portrait, GroundAhead(), float(i) / 10));
        Frames(1);
    }
    input.FeedMouseButton(false);
    WaitForBattleState(GameplayStateType::Cutscene, 20);
    // The miss is played by hand in the middle of the cut-scene and compared with the count taken
    // just before. The same call made in combat was heard, so it is the battle's state that
    // silences it.
    const auto heardBefore = heard(genericMiss, false);
    battleSounds.PlaySFXByHitInfo({.ActionClass = ActionClassEnum::NormalAttack, .IsHit = false});
    EXPECT_EQ(heard(genericMiss, false), heardBefore) << "a miss shown by a cut-scene is not heard again";
    WaitForBattleState(GameplayStateType::Combat, 60);
    const std::string flashVoice = groupOf(flash->CutinVOId);
    const std::string crossVoice = groupOf(cross->CutinVOId);
    // Two different voices are heard once each. If both skills name the same group, its two voices
    // fall into one count, and both lines then expect 2.
    EXPECT_EQ(heard(flashVoice, false), flashVoice == crossVoice ? 2 : 1) << flash->CutinVOId;
    EXPECT_EQ(heard(crossVoice, false), flashVoice == crossVoice ? 2 : 1) << cross->CutinVOId;
    EXPECT_GE(heard(groupOf(flash->CutsceneSFXId), false), 1) << flash->CutsceneSFXId;
    EXPECT_GE(heard(groupOf(cross->CutsceneSFXId), false), 1) << cross->CutsceneSFXId;

    // A second shield replaces the first one's loop, and the loop ends with the last shield.
    const std::string loop = groupOf("s-sfx-shield_loop");
    // Counts the voices now alive in the loop's group whose emitter is the aimer. Unlike the list
    // above, which only grows, this goes down again when a loop is stopped.
    const auto loops = [&] {
        return std::ranges::count_if(Service<engine::AudioMixer>().Voices({.group = loop}),
                                     [&](const Shared<engine::Voice>& voice) {
                                         return voice->Settings().place.emitter.Get() == aimer->GetTransform();
                                     });
    };
    // Two shields under different ids stand at the same time, yet only one loop may sound. Both
    // are then removed by their ids, and only after that is silence expected.
    aimer->StatsController()->GainShield("first", 50000, 30, ActionClassEnum::ShieldDirect, aimer->CharacterUId());
    aimer->StatsController()->GainShield("second", 50000, 30, ActionClassEnum::ShieldDirect, aimer->CharacterUId());
    Frames(2);
    EXPECT_EQ(loops(), 1);
    aimer->StatsController()->TryRemoveShieldById("first", true);
    aimer->StatsController()->TryRemoveShieldById("second", true);
    Frames(2);
    EXPECT_EQ(loops(), 0);
}

// Every fall is heard from where the fighter fell, also for the fighters of later waves, and every target of a skill
// action by the action's hit or miss sound from the one who used it; an action without a miss sound is silent on a
// miss.
TEST_F(BattleScreenJourney, FallsAndSkillHitsAreHeardFromTheFighters) {
    EnterCombat();
    GameDataSoundManager& sounds = *Game().GetGameDataSoundManager();
    // An action may name no sound for an outcome. Such results are gathered under the empty name,
    // which lets the end of the test ask that nothing was heard for them.
    const auto groupOf = [&](const std::string& soundId) {
        const Shared<SoundData> sound = soundId.empty() ? nullptr : sounds.TryGetSoundData(soundId, false);
        return sound ? sound->ClipOrGroupName : std::string();
    };
    Map<std::string, int> heard;
    Service<engine::AudioMixer>().EventVoiceStarted.Add(&listener, [&](const Shared<engine::Voice>& voice) {
        // Flat voices are left out, so the battle's own miss sound and the cut-ins cannot blur the
        // count.
        if (voice->Settings().place.emitter != nullptr)
            ++heard[voice->Settings().group];
    });
    int falls = 0;
    Map<std::string, int> skillSounds;
    std::vector<Ref<BaseCharacterController>> watched;
    // Subscribes to each fighter once. It is called for everyone in every frame, and without the
    // list of those already watched each fall would be counted many times over.
    const auto watch = [&](const Ref<BaseCharacterController>& fighter) {
        if (!fighter || Contains(watched, fighter))
            return;
        watched.push_back(fighter);
        fighter->EventCharacterDied.Add(&listener, [&](BaseCharacterController*) { ++falls; });
        fighter->EventCombatSkillDisplayActionResult.Add(
            &listener, [&](const std::string& actionId, const std::vector<Shared<SkillActionResultModel>>& results) {
                const Shared<SkillActionData> action = Game().GetGameDataManager()->TryGetSkillActionDataById(actionId);
                // One entry per result, not per action: a skill that strikes three enemies and
                // hits two adds two to the hit sound and one to the miss sound.
                for (const Shared<SkillActionResultModel>& result : results)
                    if (action && result)
                        ++skillSounds[groupOf(result->IsSuccess() ? action->HitSoundId : action->MissSoundId)];
            });
    };
    for (int frame = 0; frame < 1800; ++frame) {
        // Both sides are looked through before each frame, so a fighter of a later wave is watched
        // from the frame in which it is first listed.
        for (const CharacterList* side : {&Fight().PlayerCharacters(), &Fight().EnemyCharacters()})
            for (const Ref<BaseCharacterController>& fighter : *side)
                watch(fighter);
        Frames(1);
    }
    EXPECT_GT(falls, 0);
    EXPECT_EQ(heard.GetOr(groupOf("s-sfx-fall")), falls);
    // Needs at least two different sounds in the book, so that the comparison below is not made on
    // an empty or nearly empty one.
    ASSERT_GT(Count(skillSounds), 1) << "skills were used";
    for (const auto& [group, count] : skillSounds)
        EXPECT_EQ(heard.GetOr(group), group.empty() ? 0 : count) << group;
}

// Uses the second cadet, whose portrait is slot 2, and then taps open ground. The first half shows
// that releasing over the cancel area gives the speed back as well; the second that a tap away
// from the cards has no skill to start.
TEST_F(BattleScreenJourney, AnAimDroppedOnTheCancelAreaFiresNothingAndATapOffThePortraitsStartsNothing) {
    EnterCombat();
    SquadMember(1)->RefillEnergy();
    Frames(2);
    int fired = 0;
    CombatState().GetEvents().FlashSkillUsed.Add(&listener, [&](Guid) { ++fired; });
    Input& input = Service<Input>();
    input.FeedMouseMove(RectOf("flashSkillPanel/slot2").Center());
    input.FeedMouseButton(true);
    Frames(20);
    ASSERT_TRUE(IsVisible("cancelArea"));
    input.FeedMouseMove(RectOf("cancelArea").Center());
    // Five frames over the cancel area before the button goes up, so the release is judged by
    // where the pointer rests and not by where it came from.
    Frames(5);
    input.FeedMouseButton(false);
    Frames(2);
    EXPECT_EQ(fired, 0);
    EXPECT_FALSE(SkillInput().HasActiveSkill());
    EXPECT_EQ(Clock().CurrentGameSpeedEnum(), GameSpeedEnum::Combat);

    TapAt(GroundAhead());
    TapAt(GroundAhead());
    EXPECT_FALSE(SkillInput().HasActiveSkill());
    EXPECT_EQ(fired, 0);
}

// A quick tap on a portrait aims for a moment and then lets go where it was tapped, which fires the skill; a second
// tap in that moment starts the moment again and still fires once. A quick tap on the wheel opens it and shuts it
// again with nothing used.
TEST_F(BattleScreenJourney, AQuickTapOnAPortraitFiresItsSkillOnceAndOneOnTheWheelUsesNothing) {
    // Automatic machina is switched off before the battle. Left on, it could spend the points that
    // are added below before the wheel is tapped.
    EnterCombat([this] { Game().GetGameplaySettingManager()->SetAutoMachinaStatus(false); });
    const Ref<PlayerCharacterController> aimer = SquadMember(0);
    aimer->RefillEnergy();
    Fight().GetMachinaPointHandler()->AddMachinaPoint(10);
    Frames(2);
    std::vector<std::string> aimed;
    SkillInput().FlashSkillInputHandler()->EventSkillAimingStarted.Add(
        &listener, [&](std::string id) { aimed.push_back(std::move(id)); });
    std::vector<Guid> fired;
    CombatState().GetEvents().FlashSkillUsed.Add(&listener, [&](Guid user) { fired.push_back(user); });
    int machinaUsed = 0;
    CombatState().GetEvents().MachinaSkillUsed.Add(&listener, [&](Guid, std::string) { ++machinaUsed; });

    const Vector2 portrait = RectOf("flashSkillPanel/slot1").Center();
    // A tap presses and lifts within a short time. The aim it starts is still up on the next line
    // and nothing has been fired, so the release has to come later by itself.
    TapAt(portrait);
    EXPECT_EQ(aimed, std::vector{aimer->GetGameDataID()});
    EXPECT_TRUE(SkillInput().HasActiveSkill()) << "the aim shows for a moment";
    EXPECT_TRUE(fired.empty());
    // Comes while the first tap's aim is still showing. Had it been taken as a tap of its own, two
    // uses would be recorded at the end of the pause.
    TapAt(portrait);
    Seconds(0.3);
    EXPECT_FALSE(SkillInput().HasActiveSkill());
    EXPECT_EQ(fired, std::vector{aimer->CharacterUId()}) << "one release for the two taps";
    WaitForBattleState(GameplayStateType::Cutscene, 20);
    WaitForBattleState(GameplayStateType::Combat, 30);

    // There are points to spend, so the wheel opening and closing without a use is due to the tap
    // and not to a lack of points.
    TapAt(RectOf("machinaPanel/wheel").Center());
    EXPECT_TRUE(IsVisible("machinaSkillContainer")) << "the tap opens the wheel";
    Seconds(0.3);
    EXPECT_FALSE(IsVisible("machinaSkillContainer"));
    EXPECT_FALSE(SkillInput().HasActiveSkill());
    EXPECT_EQ(machinaUsed, 0);
    EXPECT_EQ(Clock().CurrentGameSpeedEnum(), GameSpeedEnum::Combat);
}

// The switch keeps a release from counting, here with the pointer over open ground where it would
// otherwise fire. The aim has to outlast the lift of the button.
TEST_F(BattleScreenJourney, WhileReleasesAreSwitchedOffALiftedAimStaysOnAndFiresNothing) {
    EnterCombat();
    SquadMember(0)->RefillEnergy();
    Frames(2);
    int fired = 0;
    CombatState().GetEvents().FlashSkillUsed.Add(&listener, [&](Guid) { ++fired; });
    FlashSkillInputHandler& aiming = *SkillInput().FlashSkillInputHandler();
    aiming.SetDisableOnReleasedTriggerStatus(true);
    Input& input = Service<Input>();
    input.FeedMouseMove(RectOf("flashSkillPanel/slot1").Center());
    input.FeedMouseButton(true);
    Frames(20);
    input.FeedMouseMove(GroundAhead());
    Frames(5);
    input.FeedMouseButton(false);
    Frames(12);
    EXPECT_TRUE(aiming.IsAiming());
    EXPECT_EQ(fired, 0);

    aiming.SetDisableOnReleasedTriggerStatus(false);
    // The button is already up, so another press is needed before there can be another release.
    // Only then is the aim expected to end.
    input.FeedMouseButton(true);
    Frames(2);
    input.FeedMouseButton(false);
    Frames(12);
    EXPECT_FALSE(aiming.IsAiming()) << "the next release counts again";
}

// With every enemy out of the skill's reach, the aim still starts; the indicator waits where it was, and the log
// says so without calling it an error.
TEST_F(BattleScreenJourney, AFlashSkillAimedWithNoEnemyInReachStartsWithoutAnError) {
    EnterCombat();
    const Ref<PlayerCharacterController> aimer = SquadMember(0);
    aimer->RefillEnergy();
    // The enemies are moved 400 units down the stage after the fight has begun, far out of a flash
    // skill's reach, while still counting as alive. The wave does not end and the battle stays in
    // Combat.
    for (const Ref<BaseCharacterController>& enemy : Fight().EnemyCharacters())
        enemy->GetTransform()->SetPosition(enemy->GetTransform()->Position() + Vector3(0, 0, 400));
    Frames(2);
    std::vector<std::string> aimed;
    SkillInput().FlashSkillInputHandler()->EventSkillAimingStarted.Add(
        &listener, [&](std::string id) { aimed.push_back(std::move(id)); });
    Input& input = Service<Input>();
    input.FeedMouseMove(RectOf("flashSkillPanel/slot1").Center());
    input.FeedMouseButton(true);
    Frames(20);
    EXPECT_EQ(aimed, std::vector{aimer->GetGameDataID()});
    // The message is counted in the log and not announced as an expected error; the test is about
    // it being an ordinary line.
    EXPECT_GT(CountLogged("can't get target from auto behavior"), 0) << "no enemy was in reach";
    // Cancelled over the cancel area, so the test does not go on into what a release without a
    // target would do.
    input.FeedMouseMove(RectOf("cancelArea").Center());
    Frames(5);
    input.FeedMouseButton(false);
    Frames(2);
    EXPECT_FALSE(SkillInput().HasActiveSkill());
}

// Let go with nobody in reach, the skill is not used, and the player is told why, in the player's language.
TEST_F(BattleScreenJourney, AFlashSkillLetGoWithNobodyInReachSaysSoAndFiresNothing) {
    // Naru's flash skill needs a target under its aim.
    Server().EditStarter(
        R"({"characters": ["naru", "ashford", "lily", "max"], "squad": ["naru", "ashford", "lily", "max"]})");
    EnterCombat();
    const Ref<PlayerCharacterController> aimer = SquadMember(0);
    ASSERT_EQ(aimer->GetGameDataID(), "naru");
    aimer->RefillEnergy();
    for (const Ref<BaseCharacterController>& enemy : Fight().EnemyCharacters())
        enemy->GetTransform()->SetPosition(enemy->GetTransform()->Position() + Vector3(0, 0, 400));
    Frames(2);
    int fired = 0;
    CombatState().GetEvents().FlashSkillUsed.Add(&listener, [&](Guid) { ++fired; });
    std::vector<std::string> unreached;
    // Being out of reach has an event of its own, separate from the aim stopping. The test asks
    // for this event exactly once and for no use of the skill.
    SkillInput().FlashSkillInputHandler()->EventSkillReleasedOutOfReach.Add(
        &listener, [&](std::string id) { unreached.push_back(std::move(id)); });
    Input& input = Service<Input>();
    input.FeedMouseMove(RectOf("flashSkillPanel/slot1").Center());
    input.FeedMouseButton(true);
    Frames(20);
    input.FeedMouseMove(GroundAhead());
    Frames(5);
    input.FeedMouseButton(false);
    Frames(2);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(unreached, std::vector{aimer->GetGameDataID()});
    // Found by its words and not by a path, as the message may be put up by any part of the
    // screen.
    WaitFor("text=No target in reach");
    Picture("battle-flash-out-of-reach");
}

// Let go beyond its reach, an area skill is walked to and used on arrival; a cadet held to the spot may still act,
// but is not sent walking: nothing is used, and nothing is asked of its legs.
TEST_F(BattleScreenJourney, AnAreaLetGoBeyondItsReachIsWalkedToUnlessTheCadetIsHeldToTheSpot) {
    EnterCombat();
    const Ref<PlayerCharacterController> aimer = SquadMember(1);
    ASSERT_EQ(aimer->GetGameDataID(), "lily") << "an area skill";
    int fired = 0;
    CombatState().GetEvents().FlashSkillUsed.Add(&listener, [&](Guid) { ++fired; });
    Input& input = Service<Input>();
    // Aims with the second cadet at a point straight above its portrait, at nine tenths of the
    // screen's height: y 648 on a screen 720 high. That lies far down the stage, beyond the reach
    // of the skill.
    const auto aimFarAhead = [&] {
        aimer->RefillEnergy();
        Frames(2);
        const Vector2 portrait = RectOf("flashSkillPanel/slot2").Center();
        const Vector2 far = {portrait.x, Service<engine::Screen>().Size().y * 0.9f};
        input.FeedMouseMove(portrait);
        input.FeedMouseButton(true);
        Frames(20);
        for (int i = 1; i <= 10; i++) {
            input.FeedMouseMove(Lerp(portrait, far, float(i) / 10));
            Frames(1);
        }
        input.FeedMouseButton(false);
        Frames(3);
    };

    Shared<CrowdControlEffectParam> root = MakeShared<CrowdControlEffectParam>();
    root->StatusEffectID = "generic-root";
    root->ExpireCondition = StatusEffectExpireConditionEnum::Duration;
    root->Duration = 60;
    root->CrowdControlType = CrowdControlTypeEnum::Root;
    ASSERT_TRUE(aimer->StatusEffectHandler()->TryAddStatusEffect(root));
    // The setup is right only if both hold: a rooted cadet may still use skills but may not move.
    // A stun would fail the first half and test something else.
    ASSERT_TRUE(aimer->IsActionable() && !aimer->IsMoveable());
    // First with the cadet rooted. The aim has to end, with no walk begun and nothing used,
    // although the skill itself would be allowed.
    aimFarAhead();
    EXPECT_FALSE(SkillInput().FlashSkillInputHandler()->IsAiming());
    EXPECT_FALSE(aimer->MovementController()->IsApproachingTarget());
    EXPECT_EQ(fired, 0);

    aimer->StatusEffectHandler()->RemoveStatusEffect("generic-root");
    // The same gesture once the root is gone. The energy is filled again inside, so the only
    // difference between the two rounds is the freedom to move.
    aimFarAhead();
    EXPECT_TRUE(aimer->MovementController()->IsApproachingTarget()) << "free, the cadet walks into reach";
    EXPECT_EQ(fired, 0) << "the skill waits for the walk";
    // Waits for the walk to end, with a limit. The use is counted two frames later, so it must
    // follow the arrival directly and needs no further touch.
    ASSERT_TRUE(RunUntil([&] { return !aimer->MovementController()->IsApproachingTarget(); }, 15));
    Frames(2);
    EXPECT_EQ(fired, 1) << "and uses it once there";
    EXPECT_FALSE(SkillInput().FlashSkillInputHandler()->IsApproaching("lily"));
}

// Two cadets let go beyond their reach walk at once, and each uses its skill when its own walk ends.
TEST_F(BattleScreenJourney, TwoCadetsWalkingIntoReachAtOnceEachUseTheirSkillOnArrival) {
    EnterCombat();
    // The imps step aside, so that neither walk is blocked and no skill ends their wave.
    for (const Ref<BaseCharacterController>& enemy : Fight().EnemyCharacters())
        enemy->GetTransform()->SetPosition(enemy->GetTransform()->Position() + Vector3(0, 0, 400));
    // With cut-scenes skipped, the first cadet's skill does not hold up the other's walk for the
    // length of a film.
    Game().GetGameplaySettingManager()->SetCutscenePlayMode(CutscenePlayModeEnum::SkipCutscene);
    const Ref<PlayerCharacterController> lily = SquadMember(1), max = SquadMember(2);
    ASSERT_EQ(lily->GetGameDataID(), "lily");
    ASSERT_EQ(max->GetGameDataID(), "max") << "two area skills";
    std::vector<Guid> fired;
    CombatState().GetEvents().FlashSkillUsed.Add(&listener, [&](Guid user) { fired.push_back(user); });
    Input& input = Service<Input>();
    // Takes the cadet and its slot by name, so both can be sent off with the same gesture, each
    // from its own portrait to a point far above it.
    const auto letGoFarAhead = [&](const Ref<PlayerCharacterController>& cadet, const std::string& slot) {
        cadet->RefillEnergy();
        Frames(2);
        const Vector2 portrait = RectOf("flashSkillPanel/" + slot).Center();
        const Vector2 far = {portrait.x, Service<engine::Screen>().Size().y * 0.9f};
        input.FeedMouseMove(portrait);
        input.FeedMouseButton(true);
        Frames(20);
        for (int i = 1; i <= 10; i++) {
            input.FeedMouseMove(Lerp(portrait, far, float(i) / 10));
            Frames(1);
        }
        input.FeedMouseButton(false);
        Frames(3);
    };
    FlashSkillInputHandler& aiming = *SkillInput().FlashSkillInputHandler();
    // The second aim is made while the first cadet is already walking. The handler therefore has
    // to keep a walk for each character, and starting another aim must not drop the first.
    letGoFarAhead(lily, "slot2");
    letGoFarAhead(max, "slot3");
    ASSERT_TRUE(aiming.IsApproaching("lily") && aiming.IsApproaching("max")) << "both walk";
    EXPECT_TRUE(fired.empty());
    ASSERT_TRUE(RunUntil([&] { return !aiming.IsApproaching("lily") && !aiming.IsApproaching("max"); }, 30));
    Frames(2);
    // The order of arrival is left open, because it depends on where the two stood. Each has to
    // appear exactly once.
    EXPECT_THAT(fired, testing::UnorderedElementsAre(lily->GetUId(), max->GetUId()));
}

// A stunned cadet or one without the energy for its flash skill is not aimed; a cadet stunned while aimed ends the aim,
// and letting go then uses nothing.
TEST_F(BattleScreenJourney, AStunOrTooLittleEnergyStartsNoAimAndAStunWhileAimedEndsIt) {
    EnterCombat();
    const Ref<PlayerCharacterController> aimer = SquadMember(0);
    FlashSkillInputHandler& aiming = *SkillInput().FlashSkillInputHandler();
    int fired = 0;
    CombatState().GetEvents().FlashSkillUsed.Add(&listener, [&](Guid) { ++fired; });
    std::vector<std::string> stopped;
    aiming.EventSkillAimingStopped.Add(&listener, [&](std::string id) { stopped.push_back(std::move(id)); });
    Input& input = Service<Input>();
    const Vector2 portrait = RectOf("flashSkillPanel/slot1").Center();
    // Only holds the portrait and leaves the checking to the caller, since two of the three
    // presses here are meant to start nothing.
    const auto press = [&] {
        input.FeedMouseMove(portrait);
        input.FeedMouseButton(true);
        Frames(20);
    };
    // Moves over the open ground before lifting. If an aim were still alive, this release would
    // fire it and show up in the count at the end.
    const auto letGo = [&] {
        input.FeedMouseMove(GroundAhead());
        Frames(5);
        input.FeedMouseButton(false);
        Frames(5);
    };
    // Applies a stun of 60 and confirms that the cadet can no longer use its flash skill, so the
    // checks after it cannot pass for another reason.
    const auto stun = [&] {
        Shared<CrowdControlEffectParam> param = MakeShared<CrowdControlEffectParam>();
        param->StatusEffectID = "generic-stun";
        param->ExpireCondition = StatusEffectExpireConditionEnum::Duration;
        param->Duration = 60;
        param->CrowdControlType = CrowdControlTypeEnum::Stun;
        ASSERT_TRUE(aimer->StatusEffectHandler()->TryAddStatusEffect(param));
        ASSERT_FALSE(aimer->IsFlashSkillable());
    };

    // An empty gauge with no other obstacle. In the next round the gauge is full and the stun is
    // the only obstacle, so each cause is tested by itself.
    aimer->SetEnergy(0);
    Frames(2);
    press();
    EXPECT_FALSE(aiming.IsAiming()) << "too little energy";
    letGo();

    aimer->RefillEnergy();
    stun();
    Frames(2);
    press();
    EXPECT_FALSE(aiming.IsAiming()) << "stunned";
    letGo();
    aimer->StatusEffectHandler()->RemoveStatusEffect("generic-stun");
    aimer->RefillEnergy();
    Frames(2);

    // This time the press succeeds first, and the stun comes while the aim is held. Nothing is
    // lifted before the aim is checked, so it is the stun and not a release that ends it.
    press();
    ASSERT_TRUE(aiming.IsAiming());
    stun();
    Frames(2);
    EXPECT_FALSE(aiming.IsAiming()) << "the stun ends the aim";
    // Exactly one stop in the whole test: the two presses that started no aim must not have
    // reported the end of one either.
    EXPECT_EQ(stopped, std::vector{aimer->GetGameDataID()});
    letGo();
    EXPECT_EQ(fired, 0);
}

// An aim that follows the finger keeps its last place while the finger is over what cannot be walked on; the aim of a
// skill that is not placed by hand pays the finger no heed.
TEST_F(BattleScreenJourney, AnAimKeepsItsPlaceOffTheWalkableGroundAndAnAimNotPlacedByHandIgnoresTheFinger) {
    // Anne's flash skill reaches the whole squad, and its aim is not the player's to move.
    Server().EditStarter(
        R"({"characters": ["ashford", "anne", "lily", "max"], "squad": ["ashford", "anne", "lily", "max"]})");
    EnterCombat();
    FlashSkillInputHandler& aiming = *SkillInput().FlashSkillInputHandler();
    int updates = 0;
    aiming.EventSkillAimingUpdated.Add(&listener, [&](const std::string&) { ++updates; });
    Input& input = Service<Input>();
    // Finds a card by the character it shows and not by its position in the squad. A missing card
    // throws, which the test framework reports as a failure of the test.
    const auto portraitOf = [this](const std::string& id) {
        for (int slot = 1; slot <= 4; ++slot) {
            const std::string path = fmt::format("flashSkillPanel/slot{}", slot);
            const Ref<UICharacterFlashSkill> portrait = Find(path)->GetComponentInChildren<UICharacterFlashSkill>();
            if (portrait && portrait->CharacterID() == id)
                return RectOf(path).Center();
        }
        throw std::runtime_error("no portrait for " + id);
    };
    const auto press = [&](const Ref<PlayerCharacterController>& cadet) {
        cadet->RefillEnergy();
        Frames(2);
        input.FeedMouseMove(portraitOf(cadet->GetGameDataID()));
        input.FeedMouseButton(true);
        Frames(20);
        ASSERT_EQ(aiming.CurrentAimingCharacter(), cadet->GetGameDataID());
    };
    // Stays on the point for five frames, feeding it each time, so an update that arrives a frame
    // or two late is still counted.
    const auto moveTo = [&](Vector2 point) {
        for (int step = 0; step < 5; ++step) {
            input.FeedMouseMove(point);
            Frames(1);
        }
    };
    // Ends the aim without using the skill, so the two halves of the test are played in the same
    // undisturbed fight.
    const auto letGoOnTheCancelArea = [&] {
        moveTo(RectOf("cancelArea").Center());
        input.FeedMouseButton(false);
        Frames(2);
        EXPECT_EQ(aiming.CurrentAimingCharacter(), "");
    };
    const auto member = [this](const std::string& id) {
        for (const Ref<BaseCharacterController>& cadet : Fight().PlayerCharacters())
            if (cadet->GetGameDataID() == id)
                return cadet.As<PlayerCharacterController>();
        throw std::runtime_error("not in the squad: " + id);
    };

    // A point of the screen under which no walkable ground lies.
    const Ref<Camera> camera = Fight().GetCameraGameplayController()->MainCamera();
    const Vector2 screen = Service<engine::Screen>().Size();
    std::optional<Vector2> offGround;
    // Tries places four pixels inside the left and right edges, first at the top and then at half
    // height: at 1280x720 these are (4, 716), (1276, 716), (4, 360) and (1276, 360). The first
    // whose ray meets nothing walkable is kept, and the search stops casting rays after it.
    for (const Vector2& point : {Vector2(4, screen.y - 4), Vector2(screen.x - 4, screen.y - 4),
                                 Vector2(4, screen.y / 2), Vector2(screen.x - 4, screen.y / 2)})
        if (!offGround &&
            !Physics::TryRaycast(camera->ScreenPointToRay(point), FLOAT_INFINITY, LayerMask::Of({"WalkableStage"})))
            offGround = point;
    ASSERT_TRUE(offGround) << "every corner of the screen looks onto the stage's ground";

    const Ref<PlayerCharacterController> ashford = member("ashford");
    press(ashford);
    moveTo(GroundAhead());
    // Makes sure that the aim does follow over the ground. Otherwise the unchanged count
    // afterwards would prove nothing.
    ASSERT_GT(updates, 0) << "over the ground the aim follows the finger";
    const Ref<TargetingBehavior> aim =
        ashford->GetTargetingBehaviorContainer()->TryGetTargetingBehavior(ashford->AimingFlashSkillId());
    // The place and the number of updates are both remembered, as the indicator could otherwise be
    // moved away and back, or be updated in place, without being noticed.
    const Vector3 placed = aim->IndicatorPosition();
    const int updatesOnTheGround = updates;
    moveTo(*offGround);
    EXPECT_EQ(updates, updatesOnTheGround);
    EXPECT_EQ(aim->IndicatorPosition(), placed) << "off the ground the aim stays where it was";
    letGoOnTheCancelArea();

    // The count starts again from zero for the second cadet. Two different points on the ground
    // are visited, so a single ignored move is not mistaken for an aim that ignores them all.
    updates = 0;
    press(member("anne"));
    moveTo(GroundAhead());
    moveTo(GroundAhead() + Vector2(120, 0));
    EXPECT_EQ(updates, 0) << "an aim that is not placed by hand does not follow the finger";
    letGoOnTheCancelArea();
}

// A move onto a portrait starts aiming before the press is told apart; a tap that the tutorial blocks then leaves
// nothing aimed, slowed or refusing the pause once the finger is up.
TEST_F(BattleScreenJourney, ABlockedTapAfterAMoveOntoAPortraitLeavesNothingAimed) {
    EnterCombat();
    SquadMember(0)->RefillEnergy();
    Frames(2);
    // Taps are blocked for the whole gesture. Moves are not, and that is what lets the aim begin.
    SkillInput().SetBlockTapInput(true);
    int fired = 0;
    CombatState().GetEvents().FlashSkillUsed.Add(&listener, [&](Guid) { ++fired; });
    Input& input = Service<Input>();
    const Vector2 portrait = RectOf("flashSkillPanel/slot1").Center();
    // The press lands 30 pixels above the card's centre and then slides to the centre, all in
    // three frames. It is a movement, but one that ends on the card, and so its release is a tap.
    input.FeedMouseMove(portrait + Vector2(0, 30));
    input.FeedMouseButton(true);
    Frames(1);
    input.FeedMouseMove(portrait);
    Frames(2);
    ASSERT_TRUE(SkillInput().HasActiveSkill()) << "the move has started aiming";
    input.FeedMouseButton(false);
    Frames(3);
    EXPECT_FALSE(SkillInput().HasActiveSkill());
    EXPECT_FALSE(SkillInput().FlashSkillInputHandler()->IsAiming());
    EXPECT_EQ(Clock().CurrentGameSpeedEnum(), GameSpeedEnum::Combat);
    EXPECT_EQ(fired, 0);
    SkillInput().SetBlockTapInput(false);
    // The pause is the last proof: it is refused while a skill is in hand, so reaching it shows
    // that no part of the aim was left behind.
    Press("settingsGroup/pauseButton");
    WaitForBattleState(GameplayStateType::Pause, 5);
    Press("buttonGroup/resumeButton");
    WaitForBattleState(GameplayStateType::Combat, 5);
}

// The pause opened over a fight that something else has stopped, such as a mini-boss's introduction, gives that
// stop back when it closes, and says nothing in the log.
TEST_F(BattleScreenJourney, APauseOverAStoppedFightLeavesTheStopToWhoeverMadeIt) {
    EnterCombat();
    // The stop is set by the test, in the place of whatever else might hold the fight. The pause
    // then lies over a speed that is already Paused, so the two cannot be told apart by the speed
    // alone.
    Clock().SetGameSpeed(GameSpeedEnum::Paused);
    Press("settingsGroup/pauseButton");
    WaitForBattleState(GameplayStateType::Pause, 5);
    EXPECT_EQ(Clock().CurrentGameSpeedEnum(), GameSpeedEnum::Paused);
    Press("buttonGroup/resumeButton");
    WaitForBattleState(GameplayStateType::Combat, 5);
    EXPECT_EQ(Clock().CurrentGameSpeedEnum(), GameSpeedEnum::Paused) << "still stopped by the one who stopped it";
    // One step back leads to the normal speed. Had the pause left its own stop in the history of
    // speeds, this step would end at Paused again.
    Clock().SetGameSpeedToPrevious();
    EXPECT_EQ(Clock().CurrentGameSpeedEnum(), GameSpeedEnum::Combat);
}

// An error that will restart the game stops the fight at once behind the pause, so that nothing is fought while its
// message is read.
TEST_F(BattleScreenJourney, AnErrorThatRestartsTheGamePausesTheFight) {
    EnterCombat();
    Game().InvokeOnRestartErrorOccured();
    // Asked straight after the error is raised, with no frame in between: the pause has to be
    // entered within the call.
    EXPECT_TRUE(Battle()->IsCurrentState(GameplayStateType::Pause));
    Press("buttonGroup/resumeButton");
    WaitForBattleState(GameplayStateType::Combat, 5);
}

// Combat left before the screen's start-of-stage sequence has played out, here for a pause, shows the whole screen on
// its return: the buttons, the portraits and the wheel, with the stage's name gone, and automatic machina applied.
TEST_F(BattleScreenJourney, AFightPausedBeforeItsScreenHasComeInShowsTheWholeScreenOnItsReturn) {
    // The steps of EnterCombat are written out without its last wait, as that wait would let the
    // entry sequence finish and there would be nothing left to interrupt.
    MakeTheFirstWaveThreeImps();
    EnterLobby();
    StartBattle();
    WaitForBattleState(GameplayStateType::Combat);
    // Both assertions together place the test inside the sequence: it has begun, but it has not
    // yet applied automatic machina.
    ASSERT_TRUE(Screen().HasStartUICombatSequence());
    ASSERT_FALSE(CombatState().HasAppliedMachinaAuto()) << "the sequence is still under way";
    // The error's way into the pause is used because the pause button may not be on the screen
    // yet.
    Game().InvokeOnRestartErrorOccured();
    ASSERT_TRUE(Battle()->IsCurrentState(GameplayStateType::Pause));
    Press("buttonGroup/resumeButton");
    WaitForBattleState(GameplayStateType::Combat, 5);
    EXPECT_TRUE(CombatState().HasAppliedMachinaAuto());
    Seconds(0.5);
    // One element stands for each part that the sequence would have brought in, so a part left
    // behind is named in the failure.
    for (const char* part :
         {"settingsGroup/pauseButton", "flashSkillPanel/slot1", "remainingEnemy", "timer", "machinaPanel/wheel"})
        EXPECT_TRUE(IsVisible(part)) << part;
    EXPECT_FALSE(IsVisible("stageNameBanner"));
    Picture("battle-screen-after-early-pause");
}

// A quick flick from the card that crosses its energy gauge on the way aims and fires at once, also while the
// tutorials block taps: only a press lifted on the card counts as a tap.
class QuickFlickJourney : public BattleScreenJourney, public testing::WithParamInterface<bool> {};

// Runs once with taps allowed and once with taps blocked, and expects the same result. The whole
// gesture is over in a few frames, so only the place of the release tells it from a tap.
TEST_P(QuickFlickJourney, AQuickFlickFromACardAcrossItsGaugeFiresTheSkillWhereItIsLifted) {
    EnterCombat();
    SquadMember(0)->RefillEnergy();
    Frames(2);
    SkillInput().SetBlockTapInput(GetParam());
    std::vector<Guid> fired;
    CombatState().GetEvents().FlashSkillUsed.Add(&listener, [&](Guid user) { fired.push_back(user); });
    Input& input = Service<Input>();
    const Vector2 portrait = RectOf("flashSkillPanel/slot1").Center();
    // The gauge is a slider of its own on the card. The path leads over it deliberately, since a
    // control that caught the pointer there would end the aim before it began.
    const Vector2 gauge = RectOf("flashSkillPanel/slot1/energySlider").Center();
    input.FeedMouseMove(portrait);
    input.FeedMouseButton(true);
    Frames(1);
    // Three points with a frame each: the gauge, half way from there to the ground, and the
    // ground. With the frame after the press the finger is down for four frames.
    for (const Vector2& point : {gauge, Lerp(gauge, GroundAhead(), 0.5f), GroundAhead()}) {
        input.FeedMouseMove(point);
        Frames(1);
    }
    EXPECT_TRUE(SkillInput().HasActiveSkill()) << "the move across the gauge has started aiming";
    input.FeedMouseButton(false);
    Frames(12);
    EXPECT_FALSE(SkillInput().HasActiveSkill());
    EXPECT_EQ(fired, std::vector{SquadMember(0)->CharacterUId()}) << "lifted within the tap's time, it fires";
    WaitForBattleState(GameplayStateType::Cutscene, 20);
}

// testing::Bool() supplies false and true, which the test hands to the switch that blocks taps.
INSTANTIATE_TEST_SUITE_P(TapsAllowedOrBlocked, QuickFlickJourney, testing::Bool());

TEST_F(BattleScreenJourney, AMachinaSkillIsChosenOnTheHeldWheelAndUsedWhereTheFingerIsLifted) {
    // With automatic machina off, the points added next stay for the player. The enemy's side has
    // its own handler, which is still on and is watched separately.
    EnterCombat([this] { Game().GetGameplaySettingManager()->SetAutoMachinaStatus(false); });
    const Ref<MachinaPointHandler> points = Fight().GetMachinaPointHandler();
    ASSERT_TRUE(points);
    points->AddMachinaPoint(10);
    Frames(2);
    std::vector<std::pair<Guid, std::string>> used;
    CombatState().GetEvents().MachinaSkillUsed.Add(
        &listener, [&](Guid user, std::string id) { used.emplace_back(user, std::move(id)); });
    // The squad's own flash skills wait while the player has a skill in hand.
    const auto autoFlash = [this] {
        std::vector<bool> flags;
        for (const Ref<BaseCharacterController>& cadet : Fight().PlayerCharacters())
            flags.push_back(
                static_cast<const PlayerCharacterAutoSkillBehavior&>(*cadet->CombatController()->AutoSkillBehavior())
                    .IsEnableAutoFlashSkill());
        return flags;
    };
    // Switched on by hand, so that holding the wheel has something to switch off. The player's
    // stored setting stays off, and that is what the flags return to at the end, not to the value
    // given here.
    for (const Ref<BaseCharacterController>& cadet : Fight().PlayerCharacters())
        static_cast<PlayerCharacterAutoSkillBehavior&>(*cadet->CombatController()->AutoSkillBehavior())
            .SetIsEnableAutoFlashSkillStatus(true);
    // The enemy's automatic machina waits too, and goes on once the wheel is let go.
    const Ref<MachinaAutoHandler> enemyMachina = Fight().MachinaAutoHandlers().at(GameplayFactionEnum::Enemy).Get();
    ASSERT_TRUE(enemyMachina);
    EXPECT_TRUE(enemyMachina->IsEnable());
    std::vector<std::pair<CharacterList, std::vector<float>>> reached;
    // The looks are taken inside the event, at the moment the targets are told. Read later, they
    // could already belong to the next skill or to the wheel being closed.
    Fight().GetMachinaSkillHandler()->EventMachinaSkillTargetsUpdated.Add(
        &listener, [&](CharacterList targets) { reached.emplace_back(targets, Looks(targets)); });
    Input& input = Service<Input>();
    input.FeedMouseMove(RectOf("machinaPanel/wheel").Center());
    input.FeedMouseButton(true);
    Frames(20);
    ASSERT_TRUE(IsVisible("machinaSkillContainer")) << "holding the wheel opens the skills";
    // The open skills lie clear of the squad's portraits, even when chosen and enlarged.
    for (int skill = 1; skill <= 4; skill++) {
        const std::string name = fmt::format("machinaPanel/skill{}", skill);
        if (!IsVisible(name))
            continue;
        const Rect button = RectOf(name);
        // Half of the enlarged size: a button 100 wide with a multiplier m is tested as if it were
        // 100 times m wide, about the same centre. Growing on selection must not bring it over a
        // portrait either.
        const Vector2 half = button.Size() * (UIMachinaSkillButton::SELECTED_SKILL_BUTTON_SCALE_MULTIPLIER / 2);
        const Rect chosen = Rect::FromMinMax(button.Center() - half, button.Center() + half);
        for (int slot = 1; slot <= 4; slot++)
            EXPECT_FALSE(chosen.Overlaps(RectOf(fmt::format("flashSkillPanel/slot{}", slot))))
                << name << " lies over the portrait of slot " << slot;
    }
    EXPECT_EQ(Clock().CurrentGameSpeedEnum(), GameSpeedEnum::Aiming);
    // All of the squad's flags are off although they were switched on before the press, and the
    // speed is that of aiming. Holding the wheel counts as having a skill in hand, just as holding
    // a portrait does.
    EXPECT_THAT(autoFlash(), testing::Each(false));
    EXPECT_FALSE(enemyMachina->IsEnable());
    // While the wheel is held, the figures on the field go dark; they light up again once it is let go.
    const auto figureLooks = [this] { return Looks(Fight().PlayerCharacters()); };
    ASSERT_THAT(figureLooks(), testing::Not(testing::IsEmpty())) << "the figures were not darkened";
    EXPECT_THAT(figureLooks(), testing::Each(CharacterModelController::SHADER_SWITCH_OFF_VALUE));
    const Ref<UIMachinaSkillPanel> panel = Find<UIMachinaSkillPanel>("machinaPanel");
    const Ref<UIMachinaSkillButton> first = panel->MachinaSkillButtons().front();
    // Slides from the wheel to the first skill without lifting the button. The wheel then shows
    // how many of its points this skill would use up.
    input.FeedMouseMove(RectOf("machinaPanel/skill1").Center());
    Frames(3);
    EXPECT_TRUE(first->IsSelectedShown());
    EXPECT_GT(panel->MachinaWheel()->ShownDepletedCount(), 0) << "the cost shows on the wheel";
    // Straight on to the second skill. Only one can be chosen at a time, and the one that is
    // chosen when the button goes up is the one used.
    input.FeedMouseMove(RectOf("machinaPanel/skill2").Center());
    Frames(3);
    EXPECT_FALSE(first->IsSelectedShown()) << "sliding to the next skill lets go of the first";
    // The skill under the finger lights up those it would reach.
    const Guid userId = panel->MachinaSkillButtons()[1]->GetSkillUserUId();
    const auto user = std::ranges::find(Fight().PlayerCharacters(), userId, &BaseCharacterController::CharacterUId);
    ASSERT_NE(user, Fight().PlayerCharacters().end());
    const CharacterList reach = user->As<PlayerCharacterController>()->GetMachinaSkillController()->GetTargetGroup();
    // Two reports for two skills entered: the event must come when a skill is slid onto and not in
    // every frame in which the finger rests there.
    ASSERT_THAT(reached, testing::SizeIs(2)) << "one for each skill slid onto";
    EXPECT_EQ(reached.back().first, reach);
    EXPECT_THAT(reached.back().second, testing::Each(CharacterModelController::SHADER_SWITCH_ON_VALUE));
    Picture("battle-machina-wheel");
    input.FeedMouseButton(false);
    Frames(2);
    ASSERT_EQ(used.size(), 1u);
    // The second skill was used although the first had been touched before it.
    EXPECT_EQ(used.front().second, panel->MachinaSkillButtons()[1]->GetSkillId());
    EXPECT_FALSE(IsVisible("machinaSkillContainer"));
    EXPECT_THAT(figureLooks(), testing::Each(CharacterModelController::SHADER_SWITCH_ON_VALUE));
    EXPECT_THAT(autoFlash(), testing::Each(false)) << "back to the player's setting, which is off";
    WaitUntil([this] { return BattleState() == GameplayStateType::Combat->TypeIndex; }, "the fight", 30);
    EXPECT_TRUE(enemyMachina->IsEnable());
}

// A machina skill that spends every point leaves the wheel at zero, and the squad's flash skills on auto fill it
// again while the fight goes on.
TEST_F(BattleScreenJourney, AfterAMachinaSkillTheWheelFillsAgainAsTheSquadFights) {
    EnterCombat([this] {
        Game().GetGameplaySettingManager()->SetAutoMachinaStatus(false);
        Game().GetGameplaySettingManager()->SetAutoCombatStatus(true);
    });
    const Ref<MachinaPointHandler> points = Fight().GetMachinaPointHandler();
    ASSERT_TRUE(points);
    const Ref<UIMachinaSkillPanel> panel = Find<UIMachinaSkillPanel>("machinaPanel");
    const Ref<UIMachinaSkillButton> skill = panel->MachinaSkillButtons()[1];
    WaitUntil(
        [&] {
            // Points are added in each poll until the skill can really be used. Besides the
            // points, its owner has to be in the fight and the skill has to be available, and both
            // may take some time.
            points->AddMachinaPoint(skill->GetSkillCost());
            return BattleState() == GameplayStateType::Combat->TypeIndex &&
                   std::ranges::any_of(Fight().CharactersInCombat(),
                                       [&](const auto& c) { return c && c->GetUId() == skill->GetSkillUserUId(); }) &&
                   Fight().GetMachinaSkillHandler()->IsSkillAvailable(skill->GetSkillUserUId());
        },
        "the skill ready", 30);
    // Takes away everything above the price, so that using the skill leaves exactly zero. With 7
    // points held and a price of 4, 3 are removed first and the skill takes the rest.
    points->TryDeductMachinaPoint(points->CurrentMachinaPoint() - skill->GetSkillCost());
    Frames(1);
    Input& input = Service<Input>();
    input.FeedMouseMove(RectOf("machinaPanel/wheel").Center());
    input.FeedMouseButton(true);
    Frames(20);
    input.FeedMouseMove(RectOf("machinaPanel/skill2").Center());
    Frames(3);
    input.FeedMouseButton(false);
    WaitUntil([&] { return points->CurrentMachinaPoint() == 0; }, "the skill's cost paid", 10);

    // Sampled once a second until the act ends: the wheel shows what the side holds, and it holds more again.
    std::vector<int> shown, held;
    bool isPictured = false;
    for (int second = 0; second < 40 && !Fight().IsStageCompleted(); ++second) {
        Seconds(1);
        // Seconds that fall in a cut-scene or another state are left out, since the wheel is
        // compared only while the fight is on. They still count towards the forty.
        if (BattleState() != GameplayStateType::Combat->TypeIndex)
            continue;
        shown.push_back(panel->MachinaWheel()->CurrentMachinaPoint());
        held.push_back(points->CurrentMachinaPoint());
        if (held.back() > 0 && !isPictured) {
            Picture("battle-machina-wheel-after-use");
            isPictured = true;
        }
    }
    EXPECT_EQ(shown, held) << "the wheel lags the points";
    EXPECT_THAT(held, testing::Contains(testing::Gt(0))) << "fighting on auto after the skill gained no point";
}

TEST_F(BattleScreenJourney, AMachinaSkillShowsItsCutInOnItsSideAndLaterCutInsWaitTheirTurn) {
    EnterCombat([this] { Game().GetGameplaySettingManager()->SetAutoMachinaStatus(false); });
    const Ref<MachinaPointHandler> points = Fight().GetMachinaPointHandler();
    ASSERT_TRUE(points);
    points->AddMachinaPoint(10);
    // Every member's skill is made ready, as the points alone would not allow its use.
    for (const Ref<BaseCharacterController>& cadet : Fight().PlayerCharacters())
        if (const Ref<PlayerCharacterController> player = cadet.As<PlayerCharacterController>())
            player->GetMachinaSkillController()->SetSkillReady();
    Frames(2);
    // A skill whose points are gone by the time it fires fails: the fight goes on, and what the characters held
    // for its cut-in shows after all.
    const Ref<PlayerCharacterController> caster = SquadMember(0).As<PlayerCharacterController>();
    ASSERT_TRUE(caster && caster->GetMachinaSkillController());
    std::vector<std::pair<bool, Guid>> completed;
    auto& machinaState =
        static_cast<GameplayMachinaSkillState&>(*Battle()->TryGetStateByIndex(GameplayStateType::MachinaSkill));
    machinaState.GetEvents().MachinaSkillCompleted.Add(
        &listener, [&](bool isSuccess, Guid user) { completed.emplace_back(isSuccess, user); });
    bool isHeldShown = false;
    // The points are taken in the instant when the machina state begins. The skill was accepted
    // with enough of them, so the lack is discovered only when it is to fire, which is the failure
    // wanted here.
    Battle()->OnStarting.Add(&listener, [&](BaseState& state) {
        if (state.Type() != GameplayStateType::MachinaSkill->TypeIndex)
            return;
        ASSERT_TRUE(points->TryDeductMachinaPoint(points->CurrentMachinaPoint()));
        Host().SetIsWaitForSkillCutscene(true);
        // One action is handed over to be held until the cut-in is over. If a failed skill did not
        // release it, the characters' numbers and bars would stay back for the rest of the fight.
        Host().PostCutsceneActionHandler()->HandleAction(CharacterVisualActionTypeEnum::CombatValue,
                                                         Bind(&listener, [&] { isHeldShown = true; }));
    });
    ExpectError("Cannot trigger machina skill data, stop machina skill sequence");
    // The use is raised as the wheel would raise it, and the whole failed sequence runs within the
    // call. The checks below are therefore made without letting a frame pass.
    CombatState().GetEvents().RaiseMachinaSkillUsed(caster->GetUId(),
                                                    caster->GetMachinaSkillController()->GetSkillData()->Id);
    // The hook must go before the next real use, or it would empty the points again and make that
    // one fail too.
    Battle()->OnStarting.Remove(&listener);
    EXPECT_THAT(completed, testing::ElementsAre(std::pair(false, caster->GetUId())));
    EXPECT_EQ(BattleState(), GameplayStateType::Combat->TypeIndex);
    EXPECT_TRUE(isHeldShown) << "the failure lets the held numbers and bars show";
    EXPECT_EQ(points->CurrentMachinaPoint(), 0);
    EXPECT_EQ(Clock().CurrentGameSpeedEnum(), GameSpeedEnum::Combat);
    // The skill is made ready and the points are filled again, so that the second half starts from
    // a state in which the wheel can be used.
    caster->GetMachinaSkillController()->SetSkillReady();
    points->AddMachinaPoint(10);
    Frames(2);

    CutsceneTransitionVisualizer& transitions = *Battle()->GetCutsceneTransitionVisualizer();
    const Ref<UIMachinaCutinPanel> cutin = transitions.Overlay()->MachinaCutinPanel();
    ASSERT_TRUE(cutin);
    Input& input = Service<Input>();
    input.FeedMouseMove(RectOf("machinaPanel/wheel").Center());
    input.FeedMouseButton(true);
    Frames(20);
    input.FeedMouseMove(RectOf("machinaPanel/skill2").Center());
    Frames(3);
    // Read while the wheel is open and the finger rests on the skill, so it is the id of what the
    // release is about to use.
    const std::string skillId = Find<UIMachinaSkillPanel>("machinaPanel")->MachinaSkillButtons()[1]->GetSkillId();
    std::vector<std::string> heard;
    // Subscribed just before the release, so the list contains the voices from the cut-in on and
    // not the noise of the fight before it.
    Service<engine::AudioMixer>().EventVoiceStarted.Add(
        &listener, [&](const Shared<engine::Voice>& voice) { heard.push_back(voice->Settings().group); });
    input.FeedMouseButton(false);
    WaitUntil([&] { return cutin->IsAnimationPlaying("Show"); }, "the machina cut-in", 5);
    const Shared<MachinaSkillData> skill = SharedContext::Get<GameDataManager>()->TryGetMachinaSkillDataById(skillId);
    ASSERT_TRUE(skill);
    ASSERT_FALSE(skill->CutinVOId.empty());
    const Shared<SoundData> voice = Game().GetGameDataSoundManager()->TryGetSoundData(skill->CutinVOId, false);
    ASSERT_TRUE(voice) << skill->CutinVOId;
    EXPECT_EQ(std::ranges::count(heard, voice->ClipOrGroupName), 1) << "the cut-in's voice, " << skill->CutinVOId;
    EXPECT_EQ(cutin->SkillNameText(true), LocalizationHelper::GetLocalizedString(skill->LocalizationName));
    // The panel has a left and a right name. The squad's side fills the left one, and the other
    // must be empty, not merely hidden.
    EXPECT_EQ(cutin->SkillNameText(false), "") << "the squad's cut-in names the skill on the left only";
    EXPECT_EQ(cutin->ContentScale().x, 1);
    EXPECT_GT(transitions.LivingMachinaVfxCount(), 0) << "the user and its targets light up";
    Seconds(0.3);
    Picture("battle-machina-cutin");
    WaitUntil([&] { return !transitions.IsPlayingMachinaCutins(); }, "the cut-in to slide out", 5);
    // An emptied name shows that the panel was reset. Text left over could be seen for a moment
    // when the next cut-in uses the same panel.
    EXPECT_EQ(cutin->SkillNameText(true), "") << "emptied once hidden";

    // A member that falls takes its skill off the wheel at once.
    for (const Ref<BaseCharacterController>& cadet : Fight().PlayerCharacters())
        cadet.As<PlayerCharacterController>()->GetMachinaSkillController()->SetSkillReady();
    points->AddMachinaPoint(10);
    Frames(2);
    const Ref<PlayerCharacterController> fallen = SquadMember(0);
    const std::vector<Ref<UIMachinaSkillButton>> buttons =
        Find<UIMachinaSkillPanel>("machinaPanel")->MachinaSkillButtons();
    // The button is found by the id of the skill's owner, and is first seen to be active, so that
    // the change after the fall means something.
    const auto button = std::ranges::find(buttons, fallen->CharacterUId(), &UIMachinaSkillButton::GetSkillUserUId);
    ASSERT_NE(button, buttons.end());
    ASSERT_TRUE((*button)->IsActiveShown());
    fallen->StatsController()->TakeDamage(1e9f, ActionClassEnum::DamageDirect, ElementTypeEnum(), Guid());
    ASSERT_TRUE(fallen->IsDead());
    // No frame passes between the death and this check: the button has to react to the fall
    // itself.
    EXPECT_FALSE((*button)->IsActiveShown());

    // Three at once: each has its turn and slides out before the next comes in.
    const ElementTypeEnum element = SquadMember(0)->GetElement(0);
    // Asked for on the enemy's behalf, without any skill being used. The first is shown at once,
    // so two remain in the queue.
    for (int i = 0; i < 3; i++)
        transitions.PlayMachinaCutinSequence(element, GameplayFactionEnum::Enemy, skill);
    EXPECT_EQ(transitions.QueuedMachinaCutinCount(), 2) << "the first is already showing";
    EXPECT_EQ(cutin->SkillNameText(false), LocalizationHelper::GetLocalizedString(skill->LocalizationName));
    EXPECT_EQ(cutin->ContentScale().x, -1) << "the enemy's cut-in is mirrored to the right";
    Seconds(0.3);
    Picture("battle-machina-cutin-enemy");
    // Starts at 1 because the first cut-in is already showing. Every change from not showing to
    // showing adds one, so shown, gone, shown, gone, shown ends at 3. Cut-ins that ran into each
    // other without a gap would be counted as fewer.
    int shows = 1;
    bool wasShowing = true;
    // Ends when nothing is played any more, or after 360 frames if a cut-in should stay stuck; the
    // checks below then fail instead of the test hanging.
    for (int frame = 0; frame < 60 * 6 && transitions.IsPlayingMachinaCutins(); frame++) {
        const bool isShowing = cutin->IsAnimationPlaying("Show");
        shows += isShowing && !wasShowing;
        wasShowing = isShowing;
        Frames(1);
    }
    EXPECT_EQ(shows, 3);
    EXPECT_EQ(transitions.QueuedMachinaCutinCount(), 0);

    // A restart leaves nothing queued for the next attempt.
    for (int i = 0; i < 3; i++)
        transitions.PlayMachinaCutinSequence(element, GameplayFactionEnum::Player, skill);
    Press("settingsGroup/pauseButton");
    WaitForBattleState(GameplayStateType::Pause, 5);
    Press("buttonGroup/restartButton");
    Press("ConfirmPopup/confirmButton");
    WaitForBattleState(GameplayStateType::PreCombat, 60);
    EXPECT_EQ(transitions.QueuedMachinaCutinCount(), 0);
    EXPECT_FALSE(transitions.IsPlayingMachinaCutins());
}

// A cut-in that is sliding in when the pause opens holds still behind the popup and slides out once the fight goes on.
TEST_F(BattleScreenJourney, AMachinaCutInHeldByThePauseStaysBehindThePopupAndEndsAfterIt) {
    EnterCombat([this] { Game().GetGameplaySettingManager()->SetAutoMachinaStatus(false); });
    CutsceneTransitionVisualizer& transitions = *Battle()->GetCutsceneTransitionVisualizer();
    const Ref<UIMachinaCutinPanel> cutin = transitions.Overlay()->MachinaCutinPanel();
    ASSERT_TRUE(cutin);
    const std::string skillId = Find<UIMachinaSkillPanel>("machinaPanel")->MachinaSkillButtons()[0]->GetSkillId();
    const Shared<MachinaSkillData> skill = SharedContext::Get<GameDataManager>()->TryGetMachinaSkillDataById(skillId);
    ASSERT_TRUE(skill);
    // Played directly, without the wheel or points. Six frames later it is still sliding in, and
    // that is when the pause comes.
    transitions.PlayMachinaCutinSequence(SquadMember(0)->GetElement(0), GameplayFactionEnum::Player, skill);
    Frames(6);
    Press("settingsGroup/pauseButton");
    WaitForBattleState(GameplayStateType::Pause, 5);
    WaitFor("pausePopup/overviewPanel");
    // A second and a half with the popup open. That the cut-in is still playing afterwards shows
    // that its time stood still together with the fight.
    Seconds(1.5);
    EXPECT_TRUE(transitions.IsPlayingMachinaCutins()) << "the pause holds the cut-in where it was";
    // The order in which the two are drawn: that of the nearest canvas that sorts on its own.
    const auto drawOrder = [this](std::string_view path) {
        for (const Transform* at = Find(path)->GetTransform(); at; at = at->Parent())
            if (const Ref<Canvas> canvas = at->GetSceneObject()->GetComponent<Canvas>();
                canvas && (canvas->IsRoot() || canvas->OverridesSorting()))
                return canvas->SortingOrder();
        return std::numeric_limits<int>::min();
    };
    EXPECT_GT(drawOrder("pausePopup/frame"), drawOrder("machinaCutinPanel")) << "the popup lies over the cut-in";
    Pictures("battle-pause-over-machina-cutin");

    Press("buttonGroup/resumeButton");
    WaitForBattleState(GameplayStateType::Combat, 5);
    WaitUntil([&] { return !transitions.IsPlayingMachinaCutins(); }, "the cut-in to slide out", 5);
    EXPECT_EQ(cutin->SkillNameText(true), "");
}

// Tapped on the screen, the speed button steps between the two speeds and the auto button hands the flash skills to
// the squad; both are kept for the next battle.
TEST_F(BattleScreenJourney, TheSpeedAndAutoButtonsTappedOnTheScreenChangeTheFightAndAreKept) {
    // Auto is off from the start, so that the first full gauge has to wait and the later tap is
    // what switches it on.
    EnterCombat([this] { Game().GetGameplaySettingManager()->SetAutoCombatStatus(false); });
    GameplaySettingManager& settings = *Game().GetGameplaySettingManager();
    const Ref<UISettingsGroup> group = Find<UISettingsGroup>("settingsGroup");
    ASSERT_EQ(Clock().CurrentCombatSpeedLevel(), CombatSpeedLevel::Normal);
    // The real factor is kept beside the level, because a level that changed without the factor
    // would leave the fight at its old pace.
    const float normalFactor = Clock().GetCurrentCombatSpeed();
    Press("settingsGroup/speedButton");
    EXPECT_EQ(Clock().CurrentCombatSpeedLevel(), CombatSpeedLevel::Level1);
    EXPECT_GT(Clock().GetCurrentCombatSpeed(), normalFactor) << "the fight runs faster";
    // The initial level in the settings is what another battle starts with. It follows each press
    // at once.
    EXPECT_EQ(settings.InitialCombatSpeedLevel(), CombatSpeedLevel::Level1);
    Press("settingsGroup/speedButton");
    EXPECT_EQ(Clock().CurrentCombatSpeedLevel(), CombatSpeedLevel::Normal) << "the second tap goes back, never on";
    EXPECT_EQ(settings.InitialCombatSpeedLevel(), CombatSpeedLevel::Normal);

    // With auto off a full gauge waits for the player.
    SquadMember(0)->RefillEnergy();
    Seconds(2);
    EXPECT_EQ(BattleState(), GameplayStateType::Combat->TypeIndex) << "nothing fires by itself";
    EXPECT_FALSE(group->AutoButton()->IsEnabledShown());

    Press("settingsGroup/autoButton");
    EXPECT_TRUE(settings.IsAutoCombatEnabled());
    EXPECT_TRUE(group->AutoButton()->IsEnabledShown());
    Picture("battle-auto-on");
    WaitUntil(
        [this] {
            // Either state is proof that a skill was fired. The first may be short, and a poll
            // that missed it would still see the second.
            return BattleState() == GameplayStateType::PreCutscene->TypeIndex ||
                   BattleState() == GameplayStateType::Cutscene->TypeIndex;
        },
        "a flash skill fired by the squad", 10);
    WaitForBattleState(GameplayStateType::Combat, 30);
    // The button is waited for, as the screen's controls may return a little later than the Combat
    // state itself.
    WaitFor("settingsGroup/autoButton");
    Tap("settingsGroup/autoButton");
    EXPECT_FALSE(settings.IsAutoCombatEnabled());
    EXPECT_FALSE(group->AutoButton()->IsEnabledShown());
}

// Goes through the pause from the overview and then closes it in each way there is. The speed has
// to be the same after all of them.
TEST_F(BattleScreenJourney, PauseHoldsTheFightOnTheStageOverviewAndResumesAtTheSpeedBefore) {
    EnterCombat();
    Press("settingsGroup/pauseButton");
    WaitForBattleState(GameplayStateType::Pause, 5);
    EXPECT_EQ(Clock().CurrentGameSpeedEnum(), GameSpeedEnum::Paused);
    EXPECT_TRUE(IsVisible("pausePopup/overviewPanel"));
    EXPECT_EQ(TextOf("overviewPanel/stageNameText"), "1-1 Lantern Gate");
    EXPECT_TRUE(IsVisible("buttonGroup/restartButton")) << "a mission may be restarted";
    EXPECT_TRUE(Host().IsReadyForGameRestart()) << "the game may restart while paused";
    Seconds(0.4);
    Picture("battle-pause-overview");

    // Every way out resumes the fight as it was.
    for (const char* way : {"buttonGroup/resumeButton", "closeButton", "the ground round the popup"}) {
        if (std::string_view(way).starts_with("the ground"))
            TapAt({24, 24});
        else
            Press(way);
        WaitForBattleState(GameplayStateType::Combat, 5);
        EXPECT_EQ(Clock().CurrentGameSpeedEnum(), GameSpeedEnum::Combat) << way;
        EXPECT_FALSE(IsVisible("pausePopup")) << way;
        Press("settingsGroup/pauseButton");
        WaitForBattleState(GameplayStateType::Pause, 5);
    }
    Press("buttonGroup/resumeButton");
    WaitForBattleState(GameplayStateType::Combat, 5);
}

// Each tab of the pause popup says when it is entered and left, under the name of the tab machine; the battle's own
// pause state keeps the battle machine's lines.
TEST_F(BattleScreenJourney, ThePauseTabsLogTheirEntryAndExitUnderTheTabMachine) {
    EnterCombat();
    // The log's length before the pause. Only the lines after it are looked at, so states entered
    // while the battle was set up do not matter.
    const size_t before = Logged().size();
    Press("settingsGroup/pauseButton");
    WaitForBattleState(GameplayStateType::Pause, 5);
    // Ends on the overview where it began. The overview is therefore entered twice, and every tab
    // is both entered and left.
    for (const char* toggle : {"squadTabToggle", "machinaTabToggle", "settingTabToggle", "overviewTabToggle"})
        Press(toggle);
    Press("buttonGroup/resumeButton");
    WaitForBattleState(GameplayStateType::Combat, 5);
    std::vector<std::string> lines;
    // Keeps only the lines that speak of a state and name one of the pause's. What the fight logs
    // in the meantime is passed over.
    for (size_t i = before; i < Logged().size(); ++i)
        if (Logged()[i].text.find("State state") != std::string::npos &&
            Logged()[i].text.find("GameplayPause") != std::string::npos)
            lines.push_back(Logged()[i].text);
    // The order carries the meaning: the battle's state is entered before its first tab and left
    // after its last, and each tab is left before the next one is entered.
    const std::vector<std::string> expected = {
        "GameplayStateController: Entered GameplayPauseState state",
        "GameplayPauseStateController: Entered GameplayPauseOverviewState state",
        "GameplayPauseStateController: Exit GameplayPauseOverviewState state",
        "GameplayPauseStateController: Entered GameplayPauseSquadState state",
        "GameplayPauseStateController: Exit GameplayPauseSquadState state",
        "GameplayPauseStateController: Entered GameplayPauseMachinaState state",
        "GameplayPauseStateController: Exit GameplayPauseMachinaState state",
        "GameplayPauseStateController: Entered GameplayPauseSettingState state",
        "GameplayPauseStateController: Exit GameplayPauseSettingState state",
        "GameplayPauseStateController: Entered GameplayPauseOverviewState state",
        "GameplayPauseStateController: Exit GameplayPauseOverviewState state",
        "GameplayStateController: Exit GameplayPauseState state",
    };
    EXPECT_EQ(lines, expected);
}

// The tabs' atlases are asked for once: before the asking nothing counts as ready, afterwards the answer turns true
// when the last tab that needs one has it, and asking again counts the tabs already asked for off at once.
TEST_F(BattleScreenJourney, ThePauseTabsPreloadTheirAtlasesOnceAndAnswerWhenTheLastHasCome) {
    EnterCombat();
    EXPECT_TRUE(Battle()->IsPreloadContentAssetsCompleted()) << "the battle's own tabs loaded with it";
    // A second controller beside the battle's own, over the same pause state. The battle has
    // already loaded its own, so a fresh one is needed to see the answer before anything was asked
    // for.
    GameplayPauseStateController tabs(&Battle()->PauseState(), Battle(), SharedContext::Get<GameDataManager>().Get(),
                                      &Fight());
    EXPECT_FALSE(tabs.IsPreloadContentAssetsCompleted()) << "nothing is ready before it is asked for";
    tabs.PreloadContentAssets();
    WaitUntil([&] { return tabs.IsPreloadContentAssetsCompleted(); }, "the tabs' atlases", 10);
    // Nothing is waited for after this call. Tabs that have what they need must be counted at
    // once, or the answer would stay false until an event that will not come again.
    tabs.PreloadContentAssets();
    EXPECT_TRUE(tabs.IsPreloadContentAssetsCompleted()) << "a second asking waits for nothing";
    // Disposed before the test ends, which leaves the battle's own controller as the only one.
    tabs.Dispose();
    EXPECT_FALSE(tabs.IsPreloadContentAssetsCompleted()) << "released, the atlases count as not loaded";
}

// A press of the pause button that ends while a flash skill's results play out pauses nothing.
TEST_F(BattleScreenJourney, APauseDuringAFlashSkillsCutSceneIsNotTaken) {
    EnterCombat();
    // Skipping the film leads quickly to the state in which the results play out. That state is
    // the one in which the press has to be refused.
    Game().GetGameplaySettingManager()->SetCutscenePlayMode(CutscenePlayModeEnum::SkipCutscene);
    SquadMember(0)->RefillEnergy();
    Frames(2);
    Input& input = Service<Input>();
    const Vector2 portrait = RectOf("flashSkillPanel/slot1").Center();
    input.FeedMouseMove(portrait);
    input.FeedMouseButton(true);
    Frames(20);
    for (int i = 1; i <= 10; i++) {
        input.FeedMouseMove(Lerp(portrait, GroundAhead(), float(i) / 10));
        Frames(1);
    }
    input.FeedMouseButton(false);
    WaitForBattleState(GameplayStateType::PostCutscene, 30);
    // As a press held on the button since the fight was on ends now.
    Screen().EventPauseButtonClicked();
    Frames(1);
    EXPECT_NE(BattleState(), GameplayStateType::Pause->TypeIndex);
    WaitForBattleState(GameplayStateType::Combat, 30);
    // The same button works again once the fight is back, so the refusal belonged to the moment
    // and did not stay.
    Press("settingsGroup/pauseButton");
    WaitForBattleState(GameplayStateType::Pause, 5);
    Press("buttonGroup/resumeButton");
    WaitForBattleState(GameplayStateType::Combat, 5);
}

TEST_F(BattleScreenJourney, TheSettingsTabStoresEachChangeAtOnceAndTheNextPauseOpensOnTheOverview) {
    EnterCombat();
    GameplaySettingManager& settings = *Game().GetGameplaySettingManager();
    MixerSoundManager& sound = *SharedContext::Get<MixerSoundManager>();
    // The values found at the start are kept and all checks are made against them, so the test
    // does not depend on how shaking and sound are set at the beginning.
    const bool wasShaking = settings.IsCameraShakingEnabled();
    const bool wasMuted = sound.GetMasterVolumeMuteStatus();
    Press("settingsGroup/pauseButton");
    WaitForBattleState(GameplayStateType::Pause, 5);
    Press("settingTabToggle");
    EXPECT_TRUE(IsVisible("settingPanel"));
    EXPECT_FALSE(IsVisible("overviewPanel"));
    EXPECT_TRUE(IsVisible("buttonGroup")) << "the settings keep the resume, restart and forfeit buttons";
    EXPECT_EQ(sound.GetMasterVolumeMuteStatus(), wasMuted) << "opening the tab stores nothing";
    // Entry 0 of the dropdown means on and entry 1 off. The same translation is used when the
    // value is changed further down.
    EXPECT_EQ(Find<DropdownWithEvent>("cameraShakingOptionDropdown")->Value(), wasShaking ? 0 : 1);
    Seconds(0.4);
    Picture("battle-pause-settings");
    // The volume rows carry the labels of the settings' audio tab.
    EXPECT_EQ(TextOf("settingPanel/masterRow"), "Master");
    EXPECT_EQ(TextOf("settingPanel/bgmRow"), "Music");
    EXPECT_EQ(TextOf("settingPanel/sfxRow"), "Effects");
    EXPECT_EQ(TextOf("settingPanel/voiceContainer"), "Voice");
    // The battle rows read as the same rows of the settings' gameplay tab.
    EXPECT_THAT(TextOf("cutsceneOptionDropdown"), testing::StartsWith("Skill Cut-scenes "));
    EXPECT_THAT(TextOf("cameraShakingOptionDropdown"), testing::StartsWith("Camera Shaking "));

    Press("masterMuteToggle");
    EXPECT_NE(sound.GetMasterVolumeMuteStatus(), wasMuted) << "the mute is stored at once";
    // After one press the mute is the opposite of what it was, and the mark of a muted volume has
    // to agree: it is visible exactly when the sound was not muted before.
    EXPECT_TRUE(IsVisible("selectedMasterMute") != wasMuted);
    // The two sliders have the same colour exactly when the two volumes are in the same state.
    // With the master muted and the music not, the colours have to differ.
    EXPECT_EQ(Find<engine::Slider>("masterSlider")->FillColor() == Find<engine::Slider>("bgmSlider")->FillColor(),
              sound.GetMasterVolumeMuteStatus() == sound.GetPlaylistMuteStatus())
        << "a muted volume is drawn in grey";
    Seconds(0.4);
    Picture("battle-pause-settings-muted");
    Find<DropdownWithEvent>("cameraShakingOptionDropdown")->SetValue(wasShaking ? 1 : 0);
    EXPECT_NE(settings.IsCameraShakingEnabled(), wasShaking);
    // Ticking once a day stores that mode, while the dropdown goes on showing the full cut-scene.
    ASSERT_EQ(settings.SavedCutscenePlayMode(), CutscenePlayModeEnum::FullCutscene);
    ASSERT_FALSE(Find<UISettingCheckbox>("onceADayCheckbox")->IsChecked());
    Press("onceADayCheckbox/checkboxButton");
    EXPECT_TRUE(settings.IsCutscenePlayOncePerDay());
    EXPECT_EQ(settings.SavedCutscenePlayMode(), CutscenePlayModeEnum::OnceADayCutscene);
    // Once a day has no entry of its own in the dropdown. Entry 0 stays chosen and the tick beside
    // it carries the difference.
    EXPECT_EQ(Find<DropdownWithEvent>("cutsceneOptionDropdown")->Value(), 0);

    Press("buttonGroup/resumeButton");
    WaitForBattleState(GameplayStateType::Combat, 5);
    Press("settingsGroup/pauseButton");
    WaitForBattleState(GameplayStateType::Pause, 5);
    EXPECT_TRUE(IsVisible("overviewPanel")) << "every pause begins on the stage overview";
    EXPECT_FALSE(IsVisible("settingPanel"));
    Press("settingTabToggle");
    EXPECT_EQ(Find<DropdownWithEvent>("cutsceneOptionDropdown")->Value(), 0)
        << "once a day shows as the full cut-scene";
    EXPECT_TRUE(Find<UISettingCheckbox>("onceADayCheckbox")->IsChecked());
    // Presses the mute a second time and so gives back the sound as it was found.
    Press("masterMuteToggle");
    EXPECT_EQ(sound.GetMasterVolumeMuteStatus(), wasMuted);
    Press("overviewTabToggle");
    EXPECT_TRUE(IsVisible("overviewPanel"));
    Press("buttonGroup/resumeButton");
    WaitForBattleState(GameplayStateType::Combat, 5);
}

// Where the game turns voices off for everyone, the settings tab has no row for their volume.
TEST_F(BattleScreenJourney, TheSettingsTabLeavesOutTheVoiceRowWhereTheGameTurnsVoicesOff) {
    // Published before the battle is entered, because the game reads its configuration when it
    // loads. Only the voice entry is named, so the other volume rows have to stay.
    Server().PublishGameData(R"({"force_disable_configs": {"disable_option_settings": ["audio/voice-over"]}})");
    EnterCombat();
    Press("settingsGroup/pauseButton");
    WaitForBattleState(GameplayStateType::Pause, 5);
    Press("settingTabToggle");
    EXPECT_TRUE(IsVisible("settingPanel/masterSlider"));
    EXPECT_TRUE(IsVisible("settingPanel/sfxSlider"));
    EXPECT_FALSE(IsVisible("settingPanel/voiceSlider"));
    EXPECT_FALSE(IsVisible("settingPanel/voiceMuteToggle"));
    Press("buttonGroup/resumeButton");
    WaitForBattleState(GameplayStateType::Combat, 5);
}

// The squad tab shows every member with its bar and the pairs' bonds; the first member is chosen, its status effects
// listed, and choosing another lists that one's.
TEST_F(BattleScreenJourney, TheSquadTabShowsEachMembersBarBondsAndTheChosenMembersStatusEffects) {
    EnterCombat();
    Seconds(4); // into the fight, where buffs and debuffs come and go
    Press("settingsGroup/pauseButton");
    WaitForBattleState(GameplayStateType::Pause, 5);
    Press("squadTabToggle");
    EXPECT_TRUE(IsVisible("tabArea/squadPanel"));
    EXPECT_FALSE(IsVisible("buttonGroup")) << "the squad tab has no resume, restart or forfeit";
    const Ref<UIPausePopupSquadPanel> panel = Find<UIPausePopupSquadPanel>("tabArea/squadPanel");
    const Shared<SquadInfo> squad = Fight().PlayerSquad();
    ASSERT_TRUE(squad);
    // Toggles beyond the squad's size, or for an empty place in it, are still there but cannot be
    // pressed. Only the filled ones are asked for a bar.
    for (int i = 0; i < Count(panel->CharacterToggles()); i++) {
        const bool isFilled = i < Count(squad->Characters) && !squad->Characters[i].empty();
        EXPECT_EQ(panel->CharacterToggles()[i]->IsInteractable(), isFilled) << "toggle " << i;
        if (isFilled)
            EXPECT_TRUE(panel->CharacterToggles()[i]->CharacterBar()->IsShown()) << "toggle " << i;
    }
    // The popup's panel is looked for first, and then the current tab is cast to the squad's.
    // Either being absent gives null, which the assertion catches before the tab is used.
    const auto* tab = dynamic_cast<const GameplayPauseSquadState*>(
        Find<UIPausePopupSquadPanel>("tabArea/squadPanel") ? CurrentPauseTab() : nullptr);
    ASSERT_TRUE(tab);
    EXPECT_EQ(tab->SelectedCharacterId(), squad->Characters[0]) << "the first member is chosen at first";
    for (int pair = 0; pair < 2; pair++)
        EXPECT_FALSE(panel->BondIcons()[pair]->LevelText().empty()) << "pair " << pair;

    // Each list is as many rows as the chosen member has effects of that kind.
    const auto expectEffectsOf = [&](int slot) {
        int buffs = 0, debuffs = 0;
        for (const auto& [id, instances] : SquadMember(slot)->StatusEffectHandler()->ActiveStatusEffectContainer()) {
            const Shared<StatusEffectData> data = SharedContext::Get<GameDataManager>()->TryGetStatusEffectData(id);
            if (!data || data->StatusIconName.empty())
                continue;
            ++(instances.front()->EffectType() == StatusEffectTypeEnum::Positive ? buffs : debuffs);
        }
        EXPECT_EQ(TextOf("buffCountText"), std::to_string(buffs)) << "member " << slot;
        EXPECT_EQ(TextOf("debuffCountText"), std::to_string(debuffs)) << "member " << slot;
        EXPECT_EQ(IsVisible("emptyBuffObject"), buffs == 0);
        return buffs + debuffs;
    };
    const int firstEffects = expectEffectsOf(0);
    Seconds(0.4);
    Picture("battle-pause-squad");
    Press("toggle2/toggle");
    // The second member is chosen through toggle2, as the toggles count from 1 and the squad's
    // list from 0.
    EXPECT_EQ(tab->SelectedCharacterId(), squad->Characters[1]);
    expectEffectsOf(1);
    // The sum over both members has to be above zero. If nobody had an effect, all the counts
    // would agree at 0 and the lists would not have been tested.
    EXPECT_GT(firstEffects + expectEffectsOf(1), 0) << "the fight has given someone an effect to list";
    Picture("battle-pause-squad-second");

    Press("overviewTabToggle");
    Press("buttonGroup/resumeButton");
    WaitForBattleState(GameplayStateType::Combat, 5);
}

// A cadet above the high-quality threshold rings its first stars on its card; in the squad tab, where the stars lie on
// the top edge of its portrait, those rings stand out from the art behind them as they do on the squad screen's cards.
TEST_F(BattleScreenJourney, TheSquadTabRingsAHighQualityCadetsStarsClearlyOverItsPortrait) {
    MakeTheFirstWaveThreeImps();
    // Signing in creates the player on the server, which makes its characters readable for the
    // change below. The lobby is entered only afterwards, with the changed data.
    SignIn();
    // Ashford, the squad's first member, at quality 7: five stars, the first two ringed.
    const std::string characters = Server().ReadPlayer("/Characters");
    // Replaces the first quality of 1 that closes an object, and no other, so only one character
    // is raised to 7. Its whole entry is sent back with the rest of the list unchanged.
    EnterLobby(R"({"Characters": )" +
               std::regex_replace(characters, std::regex(R"("Quality": ?1\})"), R"("Quality": 7})",
                                  std::regex_constants::format_first_only) +
               "}");
    StartBattle();
    WaitForBattleState(GameplayStateType::Combat);
    Press("settingsGroup/pauseButton");
    WaitForBattleState(GameplayStateType::Pause, 5);
    Press("squadTabToggle");
    Seconds(0.6);
    const std::string stars = "tabArea/squadPanel/toggle1/stars";
    // One ringed and one plain star are checked before anything is measured, so the comparison
    // below is made between stars that really differ.
    ASSERT_TRUE(Find(stars + "/star0/starVFXObject")->IsActiveInHierarchy());
    ASSERT_FALSE(IsVisible(stars + "/star2/starVFXObject"));
    const TexturePtr shot = Shot();
    // The plain mean of the three colour channels at one pixel of the picture.
    const auto lightness = [&](Vector2 point) {
        const Color pixel = shot->GetPixel(int(point.x), int(point.y));
        return (pixel.r + pixel.g + pixel.b) / 3;
    };
    // Between a star's points, just inside its ring, against the same place about an unringed star of the row.
    const auto between = [&](const std::string& star) {
        const Rect box = RectOf(stars + "/" + star);
        const float reach = box.width * 0.6f; // the ring is 1.4 stars wide
        float sum = 0;
        for (const float degrees : {54.0f, 126.0f, 198.0f, 342.0f})
            sum += lightness(box.Center() +
                             Vector2(std::cos(glm::radians(degrees)), -std::sin(glm::radians(degrees))) * reach);
        return sum / 4;
    };
    for (const char* star : {"star0", "star1"})
        EXPECT_GT(between(star) - between("star3"), 0.15f) << star << "'s ring is faint";
    Picture("battle-pause-squad-rings");
}

// A listed effect's time left is written with the language's own unit: "4.5s" in English, "4.5 วินาที" in Thai.
TEST_F(BattleScreenJourney, TheSquadTabWritesAnEffectsTimeLeftInTheLanguageOfTheGame) {
    EnterCombat();
    Seconds(4);
    // Both languages are tried in one fight, with the pause opened anew for each, so the rows are
    // written again in the language chosen.
    for (const char* language : {"EN", "TH"}) {
        SCOPED_TRACE(language);
        SwitchLanguage(language);
        Press("settingsGroup/pauseButton");
        WaitForBattleState(GameplayStateType::Pause, 5);
        Press("squadTabToggle");
        int timed = 0;
        // Goes from member to member until one has an effect with a time left, as it is not known
        // whom the fight has given one. The first slot is already chosen when the tab opens.
        for (int slot = 1; slot <= 4 && timed == 0; slot++) {
            if (slot > 1 && IsVisible(fmt::format("toggle{}/toggle", slot)))
                Press(fmt::format("toggle{}/toggle", slot));
            for (const Ref<SceneObject>& row : FindAll("tabArea/squadPanel/descriptionText")) {
                const std::string text = row->GetComponent<Text>()->GetText();
                // The time stands after the last separator. A row without one has no time to show
                // and is skipped.
                const size_t dot = text.rfind(" · ");
                if (dot == std::string::npos)
                    continue;
                ++timed;
                const std::string left = text.substr(dot + std::string(" · ").size());
                // Takes the number from the text, formats it again in the current language and
                // compares: "4.5s" gives "4.5", which has to become "4.5s" again. The unit is thus
                // checked without being written here.
                EXPECT_EQ(left, LocalizationHelper::GetLocalizedString(
                                    LocalizationKeys::Generic::TIMER_LOWER_M,
                                    {left.substr(0, left.find_first_not_of("0123456789."))}))
                    << text;
                // The comparison above would also pass if both sides fell back to English, so for
                // Thai the unit itself is asked for.
                if (std::string_view(language) == "TH")
                    EXPECT_TRUE(left.ends_with("วินาที")) << text;
            }
        }
        EXPECT_GT(timed, 0) << "someone in the squad carries an effect with a time left";
        Press("overviewTabToggle");
        Press("buttonGroup/resumeButton");
        WaitForBattleState(GameplayStateType::Combat, 5);
    }
    // The language is put back, so that nothing after this test is read in Thai.
    SwitchLanguage("EN");
}

// More effects than the list's box holds stay inside it, and the list scrolls to bring the last one whole into view;
// the boxes take the height that the hidden buttons leave.
TEST_F(BattleScreenJourney, TheSquadTabsEffectListKeepsItsRowsInsideAndScrollsToTheLast) {
    EnterCombat();
    Seconds(1);
    // Five different ids, and so five rows: the list shows one row for each effect and would merge
    // repeats of the same one.
    const std::vector<std::pair<const char*, CrowdControlTypeEnum>> effects = {
        {"generic-stun", CrowdControlTypeEnum::Stun},
        {"generic-root", CrowdControlTypeEnum::Root},
        {"generic-blind", CrowdControlTypeEnum::Blind},
        {"generic-mute", CrowdControlTypeEnum::Mute},
        {"generic-frost-bite", CrowdControlTypeEnum::FrostBite}};
    for (const auto& [id, type] : effects) {
        Shared<CrowdControlEffectParam> param = MakeShared<CrowdControlEffectParam>();
        param->StatusEffectID = id;
        param->ExpireCondition = StatusEffectExpireConditionEnum::Duration;
        param->Duration = 60;
        param->CrowdControlType = type;
        ASSERT_TRUE(SquadMember(0)->StatusEffectHandler()->TryAddStatusEffect(param)) << id;
    }
    Press("settingsGroup/pauseButton");
    WaitForBattleState(GameplayStateType::Pause, 5);
    Press("squadTabToggle");
    Seconds(0.5);
    ASSERT_EQ(Count(FindAll("debuffList/effectRow-rented")), Count(effects));
    EXPECT_EQ(TextOf("debuffCountText"), std::to_string(effects.size()));
    const Rect list = RectOf("squadPanel/debuffList");
    // Allows one pixel at either edge, so that rounding in the layout does not count as a row
    // sticking out.
    const auto shownInside = [&](int row) {
        const Rect rect = RectOf(fmt::format("debuffList/effectRow-rented[{}]", row));
        return rect.y >= list.y - 1 && rect.YMax() <= list.YMax() + 1;
    };
    const int last = Count(effects) - 1;
    EXPECT_TRUE(shownInside(0));
    // Shows that there is really something to scroll. If all five rows fitted, the check after the
    // scrolling would say nothing.
    EXPECT_FALSE(shownInside(last)) << "five rows are more than the box holds";
    EXPECT_THAT(CutTexts("squadPanel/effectPanel"), testing::IsEmpty());
    // The tab has no action buttons: the boxes reach down to the frame's foot as near as they keep to its side.
    const Rect frame = RectOf("pausePopup/frame"), buffs = RectOf("squadPanel/buffList");
    EXPECT_EQ(buffs.y, list.y);
    // The gap under the list is measured against the gap beside it: with 24 pixels at the side, at
    // most 25 may stay free below. This is how the room of the missing buttons is seen to be used.
    EXPECT_LE(list.y - frame.y, buffs.x - frame.x + 1) << "no empty strip below the lists";
    EXPECT_GE(list.y, frame.y);
    Picture("battle-pause-squad-many-effects");
    // Scrolled by more than is needed to reach the end, so that the list stops at its last row.
    Scroll("squadPanel/debuffList", -10);
    Seconds(0.5);
    EXPECT_TRUE(shownInside(last)) << "scrolled down, the last row shows whole";
    Picture("battle-pause-squad-many-effects-scrolled");
    Press("overviewTabToggle");
    Press("buttonGroup/resumeButton");
    WaitForBattleState(GameplayStateType::Combat, 5);
}

// Each squad card shows its cadet's quality in stars over the portrait, clear of the role badge, and a cadet of high
// quality stands on its glow.
TEST_F(BattleScreenJourney, TheSquadTabsCardsShowEachCadetsQualityStarsAndTheHighQualityGlow) {
    int high = 0;
    EnterCombat([&] {
        // The threshold is read inside the callback, when the game's data has been loaded by the
        // lobby. The variable lives outside it because the checks after the battle's start need it
        // too.
        high = CharacterHelper::HighQualityThreshold();
        const Shared<SquadInfo> squad = Game().GetSquadManager()->TryGetActiveSquadInfo(SquadTypeEnum::Main);
        ASSERT_TRUE(squad && !squad->Characters.empty());
        const Shared<PlayerCharacterModel> first =
            Game().GetUserDataManager()->UserData().GetPlayerCharacter().TryGetUnlockedCharacter(squad->Characters[0]);
        ASSERT_TRUE(first);
        // The player's own record is changed between lobby and battle. The fight builds its
        // characters from it, and the last check confirms that the quality arrived there.
        first->Quality = high;
    });
    Press("settingsGroup/pauseButton");
    WaitForBattleState(GameplayStateType::Pause, 5);
    Press("squadTabToggle");
    Seconds(0.5);
    for (int slot = 1; slot <= 4; slot++) {
        SCOPED_TRACE(slot);
        const std::string card = fmt::format("toggle{}", slot);
        const int quality = SquadMember(slot - 1)->StatsController()->Quality();
        const Ref<UIRarityStarGroup> stars = Find<UIRarityStarGroup>(card + "/stars");
        ASSERT_TRUE(stars);
        EXPECT_TRUE(IsVisible(card + "/stars"));
        const int lit = static_cast<int>(
            std::ranges::count_if(stars->Stars(), [](const Ref<UIRarityStarNode>& star) { return star->IsLit(); }));
        // A cadet may have more quality than there are stars. Quality 7 on a row of five lights
        // five.
        EXPECT_EQ(lit, std::min(quality, Count(stars->Stars())));
        // Compared for every slot, so a glow that is missing at high quality and one that appears
        // below the threshold both fail.
        EXPECT_EQ(IsVisible(card + "/glow"), quality >= high);
        // The row has to begin to the right of the role badge and may pass the portrait's edge by
        // no more than 4 pixels.
        const Rect row = RectOf(card + "/stars"), clip = RectOf(card + "/portraitClip"),
                   badge = RectOf(card + "/roleBG");
        EXPECT_GE(row.x, badge.XMax()) << "the stars on the role badge";
        EXPECT_LE(row.XMax(), clip.XMax() + 4) << "the stars past the portrait";
    }
    EXPECT_EQ(SquadMember(0)->StatsController()->Quality(), high);
    Picture("battle-pause-squad-quality");
    Press("overviewTabToggle");
    Press("buttonGroup/resumeButton");
    WaitForBattleState(GameplayStateType::Combat, 5);
}

// The squad tab's cards keep each cadet's effects clear of the name under the portrait, and the portrait inside the
// frame's rounded line.
TEST_F(BattleScreenJourney, TheSquadTabsCardsKeepTheEffectsOffTheNameAndThePortraitInsideItsFrame) {
    EnterCombat();
    // Some seconds of fighting give the cadets effects. Without them the row would be empty and
    // could hardly cover the name.
    Seconds(4);
    Press("settingsGroup/pauseButton");
    WaitForBattleState(GameplayStateType::Pause, 5);
    Press("squadTabToggle");
    Seconds(0.5);
    for (int slot = 1; slot <= 4; slot++) {
        const std::string card = fmt::format("toggle{}", slot);
        const Rect name = RectOf(card + "/nameText"), effects = RectOf(card + "/statusRow");
        // The effects may lie wholly below the name or wholly above it, and touching by a pixel is
        // allowed. Only a real overlap fails.
        EXPECT_TRUE(effects.YMax() <= name.y + 1 || effects.y >= name.YMax() - 1)
            << card << ": the effects on the name";
        const Rect frame = RectOf(card + "/frame"), portrait = RectOf(card + "/portraitClip");
        // The smallest of the four margins between portrait and frame. At 3 pixels or more on
        // every side the portrait stays within the line, also where the corners are round.
        EXPECT_GE(std::min({portrait.x - frame.x, portrait.y - frame.y, frame.XMax() - portrait.XMax(),
                            frame.YMax() - portrait.YMax()}),
                  3.0f)
            << card;
    }
    Picture("battle-pause-squad");
    Press("overviewTabToggle");
    Press("buttonGroup/resumeButton");
    WaitForBattleState(GameplayStateType::Combat, 5);
}

// A cadet under many effects keeps its level readable on the squad card: the effects stand in rows above the level,
// the first row at the right, and none covers the level or leaves the card.
TEST_F(BattleScreenJourney, TheSquadTabsCardsKeepManyEffectsOffTheLevel) {
    EnterCombat();
    Seconds(1);
    // Five controls and, further down, two raised stats make seven effects with different ids.
    // That is more than fits in one row above the level.
    const std::vector<std::pair<const char*, CrowdControlTypeEnum>> controls = {
        {"generic-stun", CrowdControlTypeEnum::Stun},
        {"generic-root", CrowdControlTypeEnum::Root},
        {"generic-blind", CrowdControlTypeEnum::Blind},
        {"generic-mute", CrowdControlTypeEnum::Mute},
        {"generic-frost-bite", CrowdControlTypeEnum::FrostBite}};
    for (const auto& [id, type] : controls) {
        Shared<CrowdControlEffectParam> param = MakeShared<CrowdControlEffectParam>();
        param->StatusEffectID = id;
        param->ExpireCondition = StatusEffectExpireConditionEnum::Duration;
        param->Duration = 60;
        param->CrowdControlType = type;
        ASSERT_TRUE(SquadMember(0)->StatusEffectHandler()->TryAddStatusEffect(param)) << id;
    }
    const std::vector<std::pair<const char*, BonusStatTypeEnum>> stats = {
        {"generic-atk-up", BonusStatTypeEnum::Attack}, {"generic-def-up", BonusStatTypeEnum::Defense}};
    // The positive kind needs a value and the stat it raises besides what a control needs, hence
    // another parameter type. Mixing the two kinds also shows that they share the same rows.
    for (const auto& [id, stat] : stats) {
        Shared<StatEffectParam> param = MakeShared<StatEffectParam>();
        param->Type = StatusEffectTypeEnum::Positive;
        param->StatusEffectID = id;
        param->ExpireCondition = StatusEffectExpireConditionEnum::Duration;
        param->Duration = 60;
        param->Value = 0.1f;
        param->StatType = stat;
        ASSERT_TRUE(SquadMember(0)->StatusEffectHandler()->TryAddStatusEffect(param)) << id;
    }
    Press("settingsGroup/pauseButton");
    WaitForBattleState(GameplayStateType::Pause, 5);
    Press("squadTabToggle");
    Seconds(0.5);
    const std::vector<Ref<engine::SceneObject>> icons = FindAll("toggle1/statusRow/originalStatusIconNode");
    // Every effect has to have its icon. If some were left out for lack of room, the remaining
    // ones could keep clear of the level too easily.
    ASSERT_EQ(Count(icons), Count(controls) + Count(stats));
    const Rect level = RectOf("toggle1/levelObject"), card = RectOf("toggle1/toggle"),
               name = RectOf("toggle1/nameText");
    // The extremes are gathered over all the icons: the lowest lower edge and the furthest right
    // edge. They start from the largest float and from 0, so the first icon replaces both.
    float lowest = std::numeric_limits<float>::max(), rightmost = 0;
    for (int i = 0; i < Count(icons); i++) {
        SCOPED_TRACE(i);
        const Rect icon = RectOf(fmt::format("toggle1/statusRow/originalStatusIconNode[{}]", i));
        EXPECT_FALSE(icon.Overlaps(level)) << "an effect over the level";
        EXPECT_FALSE(icon.Overlaps(name)) << "an effect over the name";
        EXPECT_GE(icon.x, card.x);
        EXPECT_LE(icon.XMax(), card.XMax());
        EXPECT_LE(icon.YMax(), card.YMax());
        lowest = std::min(lowest, icon.y);
        rightmost = std::max(rightmost, icon.XMax());
    }
    // The lowest icon of all begins no lower than the level ends, which places every row above it
    // and not only the first.
    EXPECT_GE(lowest, level.YMax()) << "the effects stand above the level";
    EXPECT_GT(rightmost, level.XMax() + 60) << "the first row keeps to the right";
    Picture("battle-pause-squad-effects-over-level");
    Press("overviewTabToggle");
    Press("buttonGroup/resumeButton");
    WaitForBattleState(GameplayStateType::Combat, 5);
}

// The machina tab shows the order of automatic use; a tap chooses a skill, the switches turn automatic use off for it
// or for all, and a node dragged onto another swaps their places, the choice going with it.
TEST_F(BattleScreenJourney, TheMachinaTabReordersAndSwitchesTheAutomaticUseOfMachinaSkills) {
    EnterCombat();
    const Ref<MachinaAutoHandler> handler = Fight().MachinaAutoHandlers().at(GameplayFactionEnum::Player).Get();
    ASSERT_TRUE(handler);
    // Read anew from the handler at each call, so that the order before and after the drag can be
    // compared.
    const auto order = [&] {
        std::vector<std::string> ids;
        for (const MachinaSkillStatusModel& status : handler->OrderedMachinaSkillsStatus())
            ids.push_back(status.MachinaSkillId);
        return ids;
    };
    const std::vector<std::string> before = order();
    ASSERT_GE(before.size(), 2u);
    Press("settingsGroup/pauseButton");
    WaitForBattleState(GameplayStateType::Pause, 5);
    Press("machinaTabToggle");
    EXPECT_TRUE(IsVisible("tabArea/machinaPanel"));
    EXPECT_FALSE(IsVisible("buttonGroup")) << "the machina tab has no resume, restart or forfeit";
    const Ref<UIPausePopupMachinaPanel> panel = Find<UIPausePopupMachinaPanel>("tabArea/machinaPanel");
    // The panel has a fixed number of nodes, and those beyond the squad's skills are switched off.
    for (int i = 0; i < Count(panel->MachinaSkillNodes()); i++)
        EXPECT_EQ(panel->MachinaSkillNodes()[i]->IsActiveSelf(), i < Count(before)) << "node " << i;
    const auto nameOf = [&](const std::string& id) {
        return LocalizationHelper::GetLocalizedString(
            SharedContext::Get<GameDataManager>()->TryGetMachinaSkillDataById(id)->LocalizationName);
    };
    EXPECT_EQ(panel->SelectedSkillName(), nameOf(before[0]));

    ASSERT_GE(Count(before), 3);
    // Two other nodes are pressed one after the other, so that the choice has to be taken from one
    // that was pressed by hand and not only from the one chosen at the start.
    Press("node3/skillToggle");
    Press("node2/skillToggle");
    EXPECT_EQ(panel->SelectedSkillName(), nameOf(before[1]));
    EXPECT_TRUE(panel->MachinaSkillNodes()[1]->IsSelectedShown());
    EXPECT_FALSE(panel->MachinaSkillNodes()[0]->IsSelectedShown());
    // Only the chosen node's toggle stands on: the one chosen before lets go of its pressed look.
    const auto togglesOn = [&] {
        std::vector<int> on;
        for (int i = 0; i < Count(before); i++)
            if (Find<GameToggle>(fmt::format("node{}/skillToggle", i + 1))->IsOn())
                on.push_back(i);
        return on;
    };
    EXPECT_EQ(togglesOn(), std::vector<int>{1});
    Seconds(0.4);
    // Without the action buttons the skill's box reaches down to the frame's foot as near as it keeps to its side.
    AtEachShape([&] {
        const Rect frame = RectOf("pausePopup/frame"), box = RectOf("machinaPanel/selectedSkillBox");
        EXPECT_LE(box.y - frame.y, box.x - frame.x + 1) << "no empty strip below the skill's box";
        EXPECT_GE(box.y, frame.y);
        EXPECT_LE(box.YMax(), RectOf("machinaPanel/node1").y) << "the box on the nodes";
    });
    Pictures("battle-pause-machina");

    const bool wasAutoUsed = handler->OrderedMachinaSkillsStatus()[1].IsAutoUsed;
    Press("selectedSkillAutoUseButton");
    EXPECT_NE(handler->OrderedMachinaSkillsStatus()[1].IsAutoUsed, wasAutoUsed);
    // The mask covers a skill that is not used automatically. After the press it is shown exactly
    // when the skill was in use before.
    EXPECT_EQ(panel->MachinaSkillNodes()[1]->IsDisableMaskShown(), wasAutoUsed);
    const bool wasAutoOn = handler->IsEnable();
    Press("autoUseButton");
    EXPECT_NE(handler->IsEnable(), wasAutoOn);
    // This switch belongs to the player and is stored at once, while the order of the skills is
    // only marked as changed, as the end of the test shows.
    EXPECT_EQ(Game().GetGameplaySettingManager()->IsAutoMachinaEnabled(), !wasAutoOn) << "stored at once";

    // The chosen second node dragged onto the first: the two change places and the choice follows.
    Input& input = Service<Input>();
    const Vector2 from = RectOf("node2/skillToggle").Center(), to = RectOf("node1/skillToggle").Center();
    input.FeedMouseMove(from);
    input.FeedMouseButton(true);
    Frames(2);
    // Twelve steps with a frame each carry the node across. A press that did not move would be a
    // tap and would only choose it.
    for (int i = 1; i <= 12; i++) {
        input.FeedMouseMove(Lerp(from, to, float(i) / 12));
        Frames(1);
    }
    input.FeedMouseButton(false);
    Frames(2);
    // The two have changed places, and the others are not pushed along: what stood first is now
    // second.
    EXPECT_EQ(order()[0], before[1]);
    EXPECT_EQ(order()[1], before[0]);
    EXPECT_EQ(panel->SelectedSkillName(), nameOf(before[1])) << "the chosen skill moved with its node";
    EXPECT_TRUE(panel->MachinaSkillNodes()[0]->IsSelectedShown());
    EXPECT_EQ(togglesOn(), std::vector<int>{0}) << "the pressed look moved with the choice";
    EXPECT_TRUE(handler->IsMachinaSettingDirty());

    Press("overviewTabToggle");
    EXPECT_TRUE(IsVisible("buttonGroup"));
    Press("buttonGroup/resumeButton");
    WaitForBattleState(GameplayStateType::Combat, 5);
}

TEST_F(BattleScreenJourney, ARestartConfirmedFromThePauseStartsTheStageAgainAndAForfeitEndsIt) {
    EnterCombat();
    // The number of start requests before the restart. A restart has to ask the server for exactly
    // one more.
    const size_t startsBefore = Server().RequestCount("/api/mission/start");
    Press("settingsGroup/pauseButton");
    WaitForBattleState(GameplayStateType::Pause, 5);
    Press("buttonGroup/restartButton");
    Press("ConfirmPopup/cancelButton");
    EXPECT_EQ(BattleState(), GameplayStateType::Pause->TypeIndex) << "a cancelled restart keeps the pause";
    Press("buttonGroup/restartButton");
    Press("ConfirmPopup/confirmButton");
    // Both are read before the stage starts again, so the reports are compared with the attempt
    // that the player gave up.
    const std::string stageId = Fight().GetStageManager()->GetStageData()->ID;
    const int averageLevel = Fight().PlayerSquad()->AverageLevel;
    // Each choice is reported from the pause, with the stage, the squad's level and, for a forfeit, the retries.
    using Parameters = std::map<std::string, AnalyticsValue>;
    // Gathers the parameters of all events with the given name, but only the keys that are
    // expected, and compares the result as a whole. A missing key or another value fails, and
    // further keys are ignored. With several events of one name the last value counts.
    const auto reported = [&](std::string_view name, const Parameters& expected) {
        Parameters found;
        for (const AnalyticsEvent& event : Service<Analytics>().Recorded())
            if (event.name == name)
                for (const auto& [key, value] : event.parameters)
                    if (expected.contains(key))
                        found[key] = value;
        return found == expected;
    };
    WaitForBattleState(GameplayStateType::PreCombat, 60);
    EXPECT_TRUE(reported("Gameplay_combat_retry",
                         {{"averageLevel", int64_t(averageLevel)}, {"stageID", stageId}, {"whereRetry", int64_t(0)}}));
    EXPECT_EQ(Server().RequestCount("/api/mission/start"), startsBefore + 1);
    EXPECT_EQ(Fight().RestartCount(), 1);
    EXPECT_EQ(Clock().CurrentGameSpeedEnum(), GameSpeedEnum::Combat) << "the pause's speed is not kept";

    WaitForBattleState(GameplayStateType::Combat, 30);
    // The pause button is part of what the entry sequence brings in, so the second pause waits for
    // its end as EnterCombat does.
    WaitUntil([this] { return CombatState().HasAppliedMachinaAuto(); }, "the screen's start sequence", 10);
    Press("settingsGroup/pauseButton");
    WaitForBattleState(GameplayStateType::Pause, 5);
    Press("buttonGroup/forfeitButton");
    Press("ConfirmPopup/confirmButton");
    WaitForBattleState(GameplayStateType::Result, 60);
    // One restart came before, so the forfeit reports a retry count of 1. This is the link between
    // the two halves of the test.
    EXPECT_TRUE(reported("Gameplay_combat_forfeit", {{"averageLevel", int64_t(averageLevel)},
                                                     {"retryCount", int64_t(1)},
                                                     {"stageID", stageId},
                                                     {"whereForfeit", int64_t(0)}}));
    EXPECT_TRUE(Fight().IsForceEndGameplay() || Fight().IsStageCompleted());
    EXPECT_FALSE(IsVisible("pausePopup"));
}

// The pause is one of the moments at which the whole game may restart: the battle is then left from the pause after
// its clock has been let go, and says nothing of a clock that is no longer there.
TEST_F(BattleScreenJourney, AGameRestartDuringThePauseLeavesTheBattleWithoutAnError) {
    EnterCombat();
    Press("settingsGroup/pauseButton");
    WaitForBattleState(GameplayStateType::Pause, 5);
    ASSERT_TRUE(Host().IsReadyForGameRestart());
    // Called directly on the game's machine, where an answered error message would lead. The pause
    // is still open, so it is the pause that has to let go of the clock while the battle is taken
    // down.
    machine->GoToRestartState(false);
    EXPECT_FALSE(machine->IsCurrentState(GameStateType::GamePlaying));
    EXPECT_EQ(Battle(), nullptr) << "the battle's machine goes with the battle";
}

// A boss met for the first time plays its opening, then fights under its own camera, which moves with its attacks and
// hands the view back to the rig once its death has played out; the battle then ends as any other.
TEST_F(BattleScreenJourney, ABossOpensWithItsCutSceneFightsUnderItsOwnCameraAndTheBattleEndsNormally) {
    // Published ahead of the lobby, as EnterCombat is not used here: the first state to wait for
    // is the boss's opening and not the fight.
    MakeTheLastWaveABoss();
    EnterLobby();
    StartBattle();
    WaitForBattleState(GameplayStateType::BossOpening, 120);
    const auto& opening =
        static_cast<GameplayBossOpeningState&>(*Battle()->TryGetStateByIndex(GameplayStateType::BossOpening));
    // The state is entered before its visualizer exists, so the pointer is checked in each poll
    // ahead of the question whether it is playing.
    WaitUntil([&] { return opening.GetBossOpeningVisualizer() && opening.GetBossOpeningVisualizer()->IsPlaying(); },
              "the boss opening", 20);
    Seconds(1.5);
    Picture("battle-boss-opening");
    EXPECT_FALSE(IsVisible("flashSkillPanel")) << "the opening plays over the whole screen";
    EXPECT_FALSE(IsVisible("settingsGroup/pauseButton"));

    WaitForBattleState(GameplayStateType::Combat, 30);
    Seconds(0.5);
    EXPECT_TRUE(IsVisible("flashSkillPanel")) << "the combat panel comes back with the fight";
    BossCombatHandler& bosses = *Battle()->GetBossCombatHandler();
    // Being marked as seen is what makes the opening play for a first meeting only.
    EXPECT_TRUE(bosses.HasSeen("regius_umbra"));
    WaitUntil([&] { return bosses.IsInBossCombat(); }, "the boss to join the fight", 60);
    const Ref<CameraGameplayController> camera = Fight().GetCameraGameplayController();
    ASSERT_TRUE(camera && camera->GIBossCamera());
    const Ref<Animator> bossCamera = camera->GIBossCamera()->GetAnimator();
    ASSERT_TRUE(bossCamera && bossCamera->Controller());
    EXPECT_EQ(bossCamera->Controller()->Address(), "BossCamera");
    // The boss's camera is checked in its parts: the animator has the controller for it, the
    // visualizer calls it enabled, and the lens has taken over the framing without changing the
    // angle of view.
    EXPECT_TRUE(bosses.GetBossCameraVisualizer()->IsBossCameraEnabled());
    EXPECT_TRUE(camera->MainCamera()->UsesPhysicalProperties()) << "the boss's moves frame through the lens";
    EXPECT_NEAR(camera->MainCamera()->FieldOfView(), 40, 0.1f) << "the lens keeps the rig's angle";
    // The camera stands behind the squad and looks at the boss, which is on the screen.
    Seconds(0.5);
    // Viewport coordinates run from 0 to 1 over the screen, whatever its size, and a positive z
    // lies in front of the camera. The boss may stand anywhere but close to the edges.
    const Vector3 boss = camera->MainCamera()->WorldToViewportPoint(bosses.CurrentBossInCombat()->GetWorldPosition());
    EXPECT_GT(boss.z, 0);
    EXPECT_GT(boss.x, 0.1f);
    EXPECT_LT(boss.x, 0.9f);
    EXPECT_GT(boss.y, 0.2f);
    EXPECT_LT(boss.y, 0.95f);
    Seconds(2);
    // The boss bar's hyper gauge follows the boss's gauge.
    const auto* bossCharacter = dynamic_cast<EnemyCharacterController*>(bosses.CurrentBossInCombat().Get());
    ASSERT_TRUE(bossCharacter && bossCharacter->HyperGaugeController());
    EnemyHyperGaugeController& gauge = *bossCharacter->HyperGaugeController();
    // Adds just what is missing to half: with a maximum of 200 and 30 in the gauge, 70 are added
    // and 100 is reached.
    gauge.IncreaseGauge(gauge.MaxGauge() * 0.5f - gauge.CurrentGauge());
    Frames(1);
    // Worked out again from the gauge after the frame, because the fight may have moved it
    // meanwhile. The fraction is cut off, so 50.9 reads as 50.
    EXPECT_EQ(TextOf("bossHyperGaugeText"),
              std::to_string(static_cast<int>(gauge.CurrentGauge() / gauge.MaxGauge() * 100)));
    Picture("battle-boss-camera");

    // An aimed flash skill's cancel area stands clear of the boss's name and bar and of the top buttons, at each
    // shape; a release over it calls the skill off.
    Input& input = Service<Input>();
    SquadMember(0)->RefillEnergy();
    Frames(2);
    input.FeedMouseMove(RectOf("flashSkillPanel/slot1").Center());
    input.FeedMouseButton(true);
    Frames(20);
    ASSERT_TRUE(IsVisible("cancelArea"));
    // The narrow shape, the wide one and then the usual one, which stays for the rest of the test.
    // The boss's name and bar are on the screen at the same time, and that makes the top more
    // crowded than in an ordinary fight.
    for (const auto& [width, height] : {std::pair(1440, 1080), std::pair(1560, 720), std::pair(1280, 720)}) {
        Service<engine::Screen>().SetSize(width, height);
        Frames(2);
        const Rect cancel = RectOf("cancelArea");
        for (const char* other :
             {"bossCharacterBarPanel/plate", "bossCharacterBarPanel/avatarFrame", "timer", "settingsGroup/pauseButton"})
            EXPECT_FALSE(cancel.Overlaps(RectOf(other))) << other << " at " << width << "x" << height;
    }
    Picture("battle-boss-aim-cancel");
    input.FeedMouseMove(RectOf("cancelArea").Center());
    Frames(1);
    input.FeedMouseButton(false);
    Frames(2);
    EXPECT_FALSE(IsVisible("cancelArea"));

    WaitForBattleState(GameplayStateType::Result, 400);
    EXPECT_TRUE(Fight().IsStageCompleted() || Fight().IsForceEndGameplay());
    // The camera lets go once the boss's fall has played out, with the result over it.
    WaitUntil([&] { return !bosses.IsInBossCombat(); }, "the boss's fall", 5);
    EXPECT_FALSE(bosses.IsInBossCombat());
    EXPECT_FALSE(bosses.GetBossCameraVisualizer()->IsBossCameraEnabled());
    EXPECT_FALSE(camera->MainCamera()->UsesPhysicalProperties());
}

// A boss further down the stage is announced while the squad closes in on it, and the fight runs on meanwhile.
TEST_F(BattleScreenJourney, ABossOfANewWaveIsAnnouncedWhileTheSquadClosesInOnIt) {
    MakeTheLastWaveABoss();
    EnterLobby();
    StartBattle();
    WaitForBattleState(GameplayStateType::Combat);
    const Owned<EnemyEncounterHandler>& encounter = Battle()->GetEnemyEncounterHandler();
    ASSERT_TRUE(encounter);
    EXPECT_FALSE(IsVisible("alertPanel/alertObject")) << "the first wave has no boss";
    WaitUntil([&] { return encounter->IsAlertShown(); }, "the boss's approach alert", 120);
    const Ref<BaseCharacterController> boss = Fight().GetStageManager()->TryGetBossesInCurrentWave().at(0);
    const float distance = encounter->GetDistanceFromMostAhead(*boss);
    // The alert belongs to a band of distance: near enough to be announced and still too far for
    // the introduction. Both ends are checked in the frame in which the alert is first seen.
    EXPECT_LE(distance, EnemyEncounterHandler::ALERT_DISTANCE_THRESHOLD);
    EXPECT_GT(distance, EnemyEncounterHandler::INTRO_DISTANCE_THRESHOLD);
    EXPECT_EQ(TextOf("alertPanel/alertObject"), "Something vast draws near");
    // An encounter blocks flash skills and slows the fight, an alert does neither.
    EXPECT_FALSE(encounter->IsEncounteringEnemy()) << "flash skills stay free";
    EXPECT_EQ(Clock().CurrentGameSpeedEnum(), GameSpeedEnum::Combat) << "the fight goes on under the alert";
    // The boss's bar, the alert and the top row of the combat screen each keep to their own place.
    for (const Vector2& shape : {Vector2(1920, 1080), Vector2(1440, 1080)}) {
        Service<engine::Screen>().SetSize(int(shape.x), int(shape.y));
        Seconds(0.3);
        const Rect bar = RectOf("bossCharacterBarPanel/plate");
        for (const char* other : {"alertPanel/alertObject", "panel/timer", "panel/settingGroup", "remainingEnemyPill"})
            EXPECT_FALSE(bar.Overlaps(RectOf(other))) << other << " at " << shape.x << "x" << shape.y;
    }
    Service<engine::Screen>().SetSize(1920, 1080);
    Seconds(0.2);
    Pictures("battle-boss-alert");

    WaitUntil([&] { return !encounter->IsAlertShown(); }, "the alert to go", 60);
    EXPECT_FALSE(IsVisible("alertPanel/alertObject"));
    // The boss may have died or be gone by the time the alert ends, so that is accepted too.
    // Otherwise it has to have come within the distance of its introduction.
    EXPECT_TRUE(!boss || boss->IsDead() ||
                encounter->GetDistanceFromMostAhead(*boss) <= EnemyEncounterHandler::INTRO_DISTANCE_THRESHOLD)
        << "the alert lasts until the boss is near";
}

// An alert that comes on while a lesson holds the fight still plays at the player's speed, not at the held one.
TEST_F(BattleScreenJourney, ABossAlertShownWhileALessonHoldsTheFightPlaysAtThePlayersSpeed) {
    MakeTheLastWaveABoss();
    EnterLobby();
    StartBattle();
    WaitForBattleState(GameplayStateType::Combat);
    const Owned<EnemyEncounterHandler>& encounter = Battle()->GetEnemyEncounterHandler();
    ASSERT_TRUE(encounter);
    Ref<BaseCharacterController> boss;
    WaitUntil(
        [&] {
            // Waits for a wave with a boss that is still beyond the distance of the alert. The
            // test can then bring the alert on itself, at a moment when the fight is already held.
            const CharacterList bosses = Fight().GetStageManager()->TryGetBossesInCurrentWave();
            boss = bosses.empty() ? nullptr : bosses.front();
            return boss && encounter->GetDistanceFromMostAhead(*boss) > EnemyEncounterHandler::ALERT_DISTANCE_THRESHOLD;
        },
        "the boss's wave", 120);
    // First the stop and then the lock, as a locked clock would not take the new speed. At the end
    // they are undone in the opposite order.
    Clock().SetGameSpeed(GameSpeedEnum::Paused);
    Clock().SetIsGameSpeedAdjustmentDisable(true);
    float ahead = -1000;
    for (const Ref<BaseCharacterController>& member : Fight().PlayerCharacters())
        ahead = std::max(ahead, member->GetWorldPosition().z);
    const Vector3 near = boss->GetWorldPosition();
    // The squad's foremost member is found by its z, and the boss is put 15 units ahead of it,
    // with its own x and y kept. The fight stands still, so nobody would walk into range.
    boss->GetTransform()->SetPosition({near.x, near.y, ahead + 15});
    WaitUntil([&] { return encounter->IsAlertShown(); }, "the alert", 5);
    const Ref<UITransitionOverlayCanvas> overlay = Battle()->GetCutsceneTransitionVisualizer()->Overlay();
    ASSERT_TRUE(overlay && overlay->EnemyEncounterPanel());
    const auto animators =
        overlay->EnemyEncounterPanel()->AlertPanel()->GetSceneObject()->GetComponentsInChildren<engine::Animator>(true);
    ASSERT_FALSE(animators.empty());
    // Compared with the combat speed that the clock gives when asked with true. The check after
    // it, that the speed is above zero, rules out both being the speed of the held fight.
    EXPECT_FLOAT_EQ(animators.front()->Speed(), Clock().GetCurrentCombatSpeed(true));
    EXPECT_GT(animators.front()->Speed(), 0) << "the held fight's factor is none";
    Clock().SetIsGameSpeedAdjustmentDisable(false);
    Clock().SetGameSpeed(GameSpeedEnum::Combat);
}

// An arena season with modifiers lists them before the fight, each with its icon and what it does, over the same
// start as the objectives; one without keeps the classic objective.
TEST_F(BattleScreenJourney, AnArenaSeasonsModifiersAreListedBeforeTheFightAndItsStartBeginsIt) {
    EnterLobby();
    const Shared<ArenaCampaignData> season = Game().GetArenaManager()->GetCurrentArenaCampaign();
    ASSERT_TRUE(season);
    StartBattle();
    WaitForBattleState(GameplayStateType::PreCombat, 60);
    auto& pregame = static_cast<GameplayPregameState&>(*Battle()->TryGetStateByIndex(GameplayStateType::PreCombat));
    // The pregame state builds its visualizer, page and panel one after another, so each is
    // checked before the next is used.
    WaitUntil(
        [&] {
            return pregame.GetPrecombatVisualizer() && pregame.GetPrecombatVisualizer()->Page() &&
                   pregame.GetPrecombatVisualizer()->Page()->HasCurrentPanel();
        },
        "the pre-combat page", 5);
    PrecombatVisualizer& precombat = *pregame.GetPrecombatVisualizer();
    const GameplayStageInfo& stage = *Game().GetGameModeManager()->GameModeHandler()->SelectedStageInfo();

    // The season's own record is edited in place, first to have no modifiers and then two, so that
    // both kinds of season are seen with the same stage. The battle was started as a mission; the
    // arena mode is only passed to the page.
    season->ModifierIds.clear();
    EXPECT_TRUE(dynamic_cast<UIPrecombatModel*>(precombat.CreateUIPrecombatModel(GameModeEnum::Arena, stage).get()))
        << "a season without modifiers keeps the classic objective";

    // The second id has no data behind it. One slot for two ids shows that it is dropped, without
    // an empty row or a failure.
    season->ModifierIds = {"mod-arena-overtime", "no-such-modifier"};
    precombat.ShowUIPrecombat(GameModeEnum::Arena, stage);
    precombat.ShowUIObjectivePanel();
    const Ref<UIGameplayModiferPanel> panel = precombat.Page()->ArenaModifierPanel();
    ASSERT_TRUE(panel && panel->IsActiveInHierarchy());
    EXPECT_FALSE(precombat.Page()->DefaultObjectivePanel()->IsActiveInHierarchy());
    ASSERT_EQ(panel->ModifierSlots().size(), 1u) << "a modifier missing from the data is left out";
    Seconds(0.4);
    EXPECT_EQ(TextOf("arenaModifierPanel/modifierText"), "After 60 s everyone deals +50% damage.");
    EXPECT_TRUE(IsVisible("arenaModifierPanel/iconContainer"));
    Picture("battle-precombat-arena-modifiers");
    // Pressed on the modifiers' panel, this button has to lead into the fight just as the one on
    // the objectives does.
    Tap("arenaModifierPanel/startButton");
    WaitForBattleState(GameplayStateType::Combat, 5);
    EXPECT_FALSE(pregame.GetPrecombatVisualizer()) << "the page goes with the pregame";
}

// The countdown over the pre-combat page is for the page's owner to show, fill and hide.
TEST_F(BattleScreenJourney, ThePrecombatCountdownShowsItsTextUntilItIsHidden) {
    EnterLobby();
    StartBattle();
    WaitForBattleState(GameplayStateType::PreCombat, 60);
    auto& pregame = static_cast<GameplayPregameState&>(*Battle()->TryGetStateByIndex(GameplayStateType::PreCombat));
    WaitUntil([&] { return pregame.GetPrecombatVisualizer() && pregame.GetPrecombatVisualizer()->Page(); },
              "the pre-combat page", 5);
    PrecombatVisualizer& precombat = *pregame.GetPrecombatVisualizer();
    EXPECT_FALSE(IsVisible("countdownText"));

    // The text is given before the countdown is shown, so that it does not appear first with
    // whatever stood in it.
    precombat.SetCountdownText("3");
    precombat.ShowUIStartStageCountdown();
    WaitFor("countdownText");
    EXPECT_EQ(TextOf("countdownText"), "3");
    // The text can be changed while it is on the screen, which is how a count goes down without
    // being hidden in between.
    precombat.SetCountdownText("2");
    EXPECT_EQ(TextOf("countdownText"), "2");
    Picture("battle-precombat-countdown");

    precombat.HideUIStartStageCountdown();
    WaitUntilGone("countdownText");
}

// The screen's still parts are drawn once into pictures and laid back in their place among the parts that move. In the
// fight and in the frame after a hit, a skill, a popup, a change of language or of shape, and frames after each, the
// screen as laid lies within 3/255 of the same frame drawn triangle by triangle, and some of its pictures are drawn
// in earlier frames.
TEST_F(BattleScreenJourney, TheScreenLaidFromPicturesOfItsStillPartsIsTheScreenDrawnDirectly) {
    // Automatic machina is off, so no cut-in of the squad's comes between the comparisons by
    // itself.
    EnterCombat([this] { Game().GetGameplaySettingManager()->SetAutoMachinaStatus(false); });
    int reused = 0;
    const auto expectAsDrawn = [&](const std::string& when) {
        engine::Frame frame = Service<RenderWorld>().BuildFrame();
        // The grass's kernels may leave their blades in another order each time that they run, which changes a pixel
        // or two where blades cross: both pictures show the blades that the last frame made.
        frame.dispatches.clear();
        const int drawnBefore = Display().GetStatistics().picturesDrawn;
        const TexturePtr laid = Display().Capture(frame);
        const Window::Statistics statistics = Display().GetStatistics();
        // Pictures on the screen less those drawn for this capture: with 12 in all and 3 drawn
        // now, 9 were taken from earlier frames.
        reused += statistics.pictures - (statistics.picturesDrawn - drawnBefore);
        // The same lists without their still parts marked are drawn triangle by triangle.
        std::deque<DrawList> plain;
        for (CanvasDraw& overlay : frame.overlays) {
            const DrawList& list = *overlay.list;
            // Copies the whole list as one piece, from the first vertex and index to the last. The
            // geometry is the same, and what is lost is only the division into parts.
            plain.emplace_back().AppendPart(list, 0, uint32_t(list.Vertices().size()), 0,
                                            uint32_t(list.Indices().size()));
            overlay.list = &plain.back();
        }
        const TexturePtr direct = Display().Capture(frame);
        ASSERT_EQ(laid->Pixels().size(), direct->Pixels().size());
        int most = 0;
        size_t differing = 0;
        for (size_t i = 0; i < laid->Pixels().size(); i++) {
            const uint32_t one = laid->Pixels()[i], other = direct->Pixels()[i];
            differing += one != other;
            // Takes the four channels of a pixel apart, eight bits each, and keeps the greatest
            // difference. 0xFF102030 against 0xFF132030 gives 3, which is still allowed.
            for (const int shift : {0, 8, 16, 24})
                most = std::max(most, std::abs(int(one >> shift & 0xFF) - int(other >> shift & 0xFF)));
        }
        EXPECT_LE(most, 3) << when << ": " << differing << " pixels differ";
    };
    // Frames drawn one after another, as the game draws them, so that pictures are drawn in one and laid in the next.
    const auto play = [&](int frames) {
        for (int i = 0; i < frames; i++) {
            Frame();
            Display().Present();
        }
    };
    // A single frame after a change is compared for its looks only, since everything may rightly
    // be drawn anew in it. After several frames some pictures must have been used again as well,
    // or the saving would not be there at all.
    const auto playAndCompare = [&](int frames, const std::string& when) {
        play(frames);
        const int laidBefore = reused;
        expectAsDrawn(when);
        // A change repaints the screen's canvases whole; some frames later most of it is still again.
        if (frames > 1)
            EXPECT_GT(reused, laidBefore) << when << ": pictures drawn in earlier frames are laid again";
    };

    // At each smoothing, whose passes draw the interface at different moments of the frame.
    for (const Antialiasing antialiasing : EnumValues<Antialiasing>()) {
        Service<Quality>().antialiasing = antialiasing;
        play(10);
        for (int frame = 0; frame < 3; frame++)
            playAndCompare(1, fmt::format("in the fight with {}, frame {}", EnumName(antialiasing), frame));
        playAndCompare(20, fmt::format("later in the fight with {}", EnumName(antialiasing)));
    }

    const auto foes = Fight().EnemyCharacters();
    // Picks the enemy with the most health, with the dead and the missing counting as 0. A blow of
    // a third of that health is meant to leave it standing, so the frame shows a hit and not a
    // fall.
    const auto foe = std::ranges::max_element(foes, {}, [](const Ref<BaseCharacterController>& each) {
        return each && !each->IsDead() ? each->StatsController()->Health() : 0.0f;
    });
    ASSERT_NE(foe, foes.end());
    (*foe)->StatsController()->TakeDamage((*foe)->StatsController()->Health() / 3, ActionClassEnum::DamageDirect,
                                          ElementTypeEnum(), Guid());
    playAndCompare(1, "after a hit");
    playAndCompare(10, "after the hit");

    SquadMember(0)->RefillEnergy();
    playAndCompare(1, "with a full card");
    // A tap is enough here: the aim shows in the frame compared next, and after its short moment
    // the skill fires by itself, which the two waits below then follow.
    TapAt(RectOf("flashSkillPanel/slot1").Center());
    playAndCompare(1, "aiming a skill");
    Seconds(0.3);
    WaitForBattleState(GameplayStateType::Cutscene, 20);
    WaitForBattleState(GameplayStateType::Combat, 30);
    playAndCompare(1, "after the skill");
    playAndCompare(10, "after the skill, later");

    Press("settingsGroup/pauseButton");
    WaitForBattleState(GameplayStateType::Pause, 5);
    playAndCompare(1, "with the pause popup");
    playAndCompare(10, "with the pause popup, later");
    Press("buttonGroup/resumeButton");
    WaitForBattleState(GameplayStateType::Combat, 5);
    playAndCompare(1, "back in the fight");

    SwitchLanguage("TH");
    playAndCompare(1, "in Thai");
    playAndCompare(10, "in Thai, later");
    SwitchLanguage("EN");
    playAndCompare(1, "in English again");

    // Each new shape is compared twice, at once when everything has to be laid out again, and ten
    // frames later when the still parts should be taken from pictures made at the new size.
    for (const auto [width, height] : {std::pair{1024, 768}, {1680, 720}, {1280, 720}}) {
        Service<engine::Screen>().SetSize(width, height);
        playAndCompare(1, fmt::format("at {}x{}", width, height));
        playAndCompare(10, fmt::format("at {}x{}, later", width, height));
    }
}

} // namespace
} // namespace pellinor
