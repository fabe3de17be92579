/*
 * Checks the battle clock, which scales the time it is given by the factor of its current speed
 * state, and the manager of the player's battle settings. The clock tests switch states and combat
 * levels and compare the scaled steps and the raised events with the factors of a small data
 * document. The settings tests often write preference keys directly and read them back through the
 * manager, because the selected game mode, the condition groups and the range of a stored value
 * all decide what the manager reports. Both fixtures build on CombatTest, and each manager must be
 * initialised before use and disposed afterwards.
 */
#include "combat_test.h"

#include "engine/core/service.h"
#include "engine/os/preferences.h"
#include "game/combat/battle/gameplay_setting_manager.h"
#include "game/combat/battle/modes/game_mode_manager.h"
#include "game/combat/battle/time_controller.h"
#include "game/data/player/user_data_manager.h"

#include <limits>

namespace pellinor {

namespace {

// No two factors are equal, so a number in a check tells which state or level it came from.
constexpr std::string_view SPEED_DATA = R"({"game_info": {
    "default_game_speed": 1, "fast_level1_game_speed": 1.5, "fast_level2_game_speed": 2,
    "pause_game_speed": 0, "aiming_game_speed": 0.25, "cutscene_game_speed": 0.5, "combat_ended_game_speed": 0.75}})";

class BattleClock : public CombatTest {
protected:
    BattleClock() { Load(SPEED_DATA); }
    ~BattleClock() override {
        // Some tests dispose the clock themselves. It is registered in the shared context only
        // between Init and Dispose, so this avoids disposing it twice.
        if (SharedContext::Get<TimeController>())
            clock->Dispose();
    }

    Owned<TimeController> clock = MakeOwned<TimeController>();
};

} // namespace

TEST_F(BattleClock, CountsGameTimeAtTheFactorOfItsState) {
    // The lowest float can't be mistaken for a step of 0, which is a valid result while the clock
    // is paused.
    EXPECT_EQ(clock->UpdateLogic(1), std::numeric_limits<float>::lowest()) << "not yet initialised";
    clock->Init();
    EXPECT_EQ(SharedContext::Get<TimeController>().Get(), clock.Get());
    EXPECT_FLOAT_EQ(clock->UpdateLogic(0.5f), 0.5f);
    clock->SetGameSpeed(GameSpeedEnum::Aiming);
    // The result is the scaled step and not the running total: 2 at a factor of 0.25 gives 0.5.
    // With the first 0.5 and a paused step of 0, the total below comes to 1.
    EXPECT_FLOAT_EQ(clock->UpdateLogic(2), 0.5f);
    clock->SetGameSpeed(GameSpeedEnum::Paused);
    EXPECT_FLOAT_EQ(clock->UpdateLogic(3), 0);
    EXPECT_FLOAT_EQ(clock->GameTime(), 1);
    clock->ResetGameTime();
    EXPECT_FLOAT_EQ(clock->GameTime(), 0);
    EXPECT_EQ(clock->CurrentGameSpeedEnum(), GameSpeedEnum::Paused) << "a reset keeps the state";
    clock->Dispose();
    EXPECT_FALSE(SharedContext::Get<TimeController>());
}

TEST_F(BattleClock, GoingBackSwapsOneLevelOfHistory) {
    clock->Init();
    std::vector<float> raised;
    clock->EventGameSpeedUpdated.Add(&listener, [&](float factor) { raised.push_back(factor); });

    // Init leaves the current and the previous state both at Combat. Going back is then logged as
    // an error, yet the event is still raised with the factor 1.
    ExpectError("Previous speed is the same as current speed, which is <Combat>");
    clock->SetGameSpeedToPrevious();
    EXPECT_EQ(raised, std::vector<float>{1}) << "right after Init the state is re-applied";

    clock->SetGameSpeed(GameSpeedEnum::Aiming);
    clock->SetGameSpeed(GameSpeedEnum::Paused);
    // The current state is Paused and the previous one Aiming. Each step back exchanges the two,
    // so a second one returns to Paused and never reaches the Combat that came before them.
    clock->SetGameSpeedToPrevious();
    EXPECT_EQ(clock->CurrentGameSpeedEnum(), GameSpeedEnum::Aiming);
    clock->SetGameSpeedToPrevious();
    EXPECT_EQ(clock->CurrentGameSpeedEnum(), GameSpeedEnum::Paused);

    clock->SetIsGameSpeedAdjustmentDisable(true);
    clock->SetGameSpeed(GameSpeedEnum::Combat);
    EXPECT_EQ(clock->CurrentGameSpeedEnum(), GameSpeedEnum::Paused) << "the lock holds the state";
    // With false the answer follows the state being held, which is Paused with its factor of 0.
    // With true it is the factor of the chosen combat level, 1, whatever the state.
    EXPECT_FLOAT_EQ(clock->GetCurrentCombatSpeed(false), 0) << "a held battle hands out the held factor";
    EXPECT_FLOAT_EQ(clock->GetCurrentCombatSpeed(true), 1);
}

TEST_F(BattleClock, ALevelChosenInACutsceneWaitsForCombat) {
    clock->Init();
    std::vector<float> speed, level;
    clock->EventGameSpeedUpdated.Add(&listener, [&](float factor) { speed.push_back(factor); });
    clock->EventGameCombatSpeedChanged.Add(&listener, [&](float factor) { level.push_back(factor); });
    clock->SetGameSpeed(GameSpeedEnum::Cutscene);
    // The level event is raised at once with 2, but the speed event is not: the cut-scene's 0.5
    // stays in force until the state returns to Combat, and only then is 2 raised as the speed.
    clock->SetCombatSpeedLevel(CombatSpeedLevel::Level2);
    EXPECT_EQ(level, std::vector<float>{2});
    EXPECT_EQ(speed, std::vector<float>{0.5f});
    EXPECT_FLOAT_EQ(clock->GetCurrentCombatSpeedDeltaTime(1), 2) << "cut-scenes keep the player's speed";
    // Waiting time follows the state and not the level: 1 at the cut-scene's 0.5 gives 0.5, where
    // the call above gives 2 for the same step.
    EXPECT_FLOAT_EQ(clock->GetCurrentCombatWaitingTime(1), 0.5f);
    clock->SetGameSpeed(GameSpeedEnum::Combat);
    EXPECT_EQ(speed, (std::vector<float>{0.5f, 2}));
}

// Readers that still hold the clock after the battle has gone are told so in the log and get no speed, not a throw.
TEST_F(BattleClock, AfterDisposeEveryReaderLogsAndGetsNoSpeed) {
    clock->Init();
    // A level other than the default is chosen before the clock is disposed, so the check after
    // the failed change can tell a kept level from a reset one.
    clock->SetCombatSpeedLevel(CombatSpeedLevel::Level1);
    clock->SetGameSpeed(GameSpeedEnum::GameEnded);
    clock->Dispose();
    ExpectError("IsSpeedDataValid: TimeController is not initialized or has been disposed");
    ExpectError("SetCombatSpeedLevel: TimeController is not initialized or has been disposed");
    std::vector<float> raised;
    clock->EventGameCombatSpeedChanged.Add(&listener, [&](float factor) { raised.push_back(factor); });
    // Counted just before the calls so that only their own messages are compared: six readers and
    // one change of level make the 7 below. A reader that went through another logging reader
    // would raise the count.
    const int before = CountLogged("not initialized or has been disposed");
    EXPECT_FLOAT_EQ(clock->GetCurrentGameSpeed(), 0);
    EXPECT_FLOAT_EQ(clock->GetCurrentCombatSpeed(), 0);
    EXPECT_FLOAT_EQ(clock->GetCurrentCombatSpeed(true), 0);
    EXPECT_FLOAT_EQ(clock->GetCurrentGameDeltaTime(1), 0);
    EXPECT_FLOAT_EQ(clock->GetCurrentCombatSpeedDeltaTime(1), 0);
    EXPECT_FLOAT_EQ(clock->GetCurrentCombatWaitingTime(1), 0);
    clock->SetCombatSpeedLevel(CombatSpeedLevel::Level2);
    EXPECT_EQ(CountLogged("not initialized or has been disposed") - before, 7) << "each call logs once";
    EXPECT_EQ(clock->CurrentCombatSpeedLevel(), CombatSpeedLevel::Level1) << "nothing changes";
    EXPECT_TRUE(raised.empty());

    clock->Init();
    clock->SetCombatSpeedLevel(CombatSpeedLevel::Level2);
    EXPECT_FLOAT_EQ(clock->GetCurrentCombatSpeed(), 2) << "the next battle fills the tables again";
    // The state was GameEnded when the clock was disposed. Init starts it in Combat again, so the
    // game speed is that of the new level.
    EXPECT_FLOAT_EQ(clock->GetCurrentGameSpeed(), 2);
}

namespace {

class BattleSettings : public CombatTest {
protected:
    BattleSettings() {
        // Preferences are shared by the whole process, so they are cleared both before and after
        // each test. Otherwise a stored value would leak into the next one and the defaults could
        // not be checked.
        Service<Preferences>().DeleteAll();
        modes->Init();
        settings->Init();
    }
    ~BattleSettings() override {
        // Disposed in the reverse of the order they were initialised in, since the settings hold a
        // pointer to the modes.
        settings->Dispose();
        modes->Dispose();
        Service<Preferences>().DeleteAll();
    }

    Owned<GameModeManager> modes = MakeOwned<GameModeManager>();
    // Members are built in the order they are declared, so modes must stay above settings, which
    // takes its pointer here. There is no user data manager in this fixture; the test about
    // accounts makes its own.
    Owned<GameplaySettingManager> settings = MakeOwned<GameplaySettingManager>(data.Get(), nullptr, modes.Get());
};

} // namespace

TEST_F(BattleSettings, AFreshInstallAndStoredValuesOutsideTheirRange) {
    EXPECT_FALSE(settings->IsAutoMachinaEnabled());
    EXPECT_TRUE(settings->IsCameraShakingEnabled());
    EXPECT_EQ(settings->InitialCombatSpeedLevel(), CombatSpeedLevel::Normal);
    EXPECT_EQ(settings->CurrentCutscenePlayMode(), CutscenePlayModeEnum::FullCutscene);
    EXPECT_FALSE(settings->IsCutscenePlayOncePerDay());

    Preferences& prefs = Service<Preferences>();
    // Camera shaking is on by default, yet a stored 2 reads as off: a flag is neither "anything
    // but zero" nor put back to its default when its value is out of range.
    prefs.SetInt("enable_camera_shaking", 2);
    prefs.SetInt("auto-machina", 2);
    // One bad value must not break the speed lookup or the skill recording of every battle.
    prefs.SetInt("combat-speed", 7);
    prefs.SetInt("cutscene-play-mode", -1);
    EXPECT_FALSE(settings->IsCameraShakingEnabled());
    EXPECT_FALSE(settings->IsAutoMachinaEnabled());
    EXPECT_EQ(settings->InitialCombatSpeedLevel(), CombatSpeedLevel::Normal);
    EXPECT_EQ(settings->CurrentCutscenePlayMode(), CutscenePlayModeEnum::FullCutscene);
    // Written behind the manager's back and still seen at once, so the level is read from the
    // preferences on each call and not kept from Init.
    prefs.SetInt("combat-speed", 2);
    EXPECT_EQ(settings->InitialCombatSpeedLevel(), CombatSpeedLevel::Level2);
}

TEST_F(BattleSettings, TheOnceADayFlagSitsBesideTheMode) {
    std::vector<CutscenePlayModeEnum> raised;
    settings->EventCutscenePlayModeUpdated.Add(&listener, [&](CutscenePlayModeEnum mode) { raised.push_back(mode); });
    settings->SetCutscenePlayMode(CutscenePlayModeEnum::SkipCutscene);
    settings->SetOncePerDayCutscene(true);
    EXPECT_EQ(settings->CurrentCutscenePlayMode(), CutscenePlayModeEnum::SkipCutscene);
    EXPECT_EQ(raised.size(), 1u) << "while skipping, only the flag is stored";
    // The flag stored while skipping takes effect now: full cut-scenes together with the flag read
    // back as once a day. Clearing the flag below leaves the plain full mode.
    settings->SetCutscenePlayMode(CutscenePlayModeEnum::FullCutscene);
    EXPECT_EQ(settings->CurrentCutscenePlayMode(), CutscenePlayModeEnum::OnceADayCutscene);
    EXPECT_EQ(raised.back(), CutscenePlayModeEnum::FullCutscene) << "the event carries the mode asked for";
    settings->SetOncePerDayCutscene(false);
    EXPECT_EQ(settings->CurrentCutscenePlayMode(), CutscenePlayModeEnum::FullCutscene);
}

TEST_F(BattleSettings, TheArenaForcesItsOwnChoices) {
    modes->SelectMode(GameModeEnum::Arena);
    // The stored choice is set to the opposite of what the arena plays, so the SkipCutscene read
    // below can only come from the mode.
    Service<Preferences>().SetInt("cutscene-play-mode", static_cast<int>(CutscenePlayModeEnum::FullCutscene));
    EXPECT_TRUE(settings->IsAutoCombatEnabled());
    EXPECT_TRUE(settings->IsAutoCombatLocked());
    EXPECT_TRUE(settings->IsFlashSkillLocked());
    EXPECT_TRUE(settings->IsRestartButtonLocked());
    EXPECT_TRUE(settings->IsCutscenePlayModeLocked());
    EXPECT_EQ(settings->CurrentCutscenePlayMode(), CutscenePlayModeEnum::SkipCutscene);
    settings->SetCombatSpeed(CombatSpeedLevel::Level1);
    // The arena has a key of its own for the speed, so a choice made there doesn't change the
    // speed of other battles. The fallback of -1 is no level and would show that nothing had been
    // written.
    EXPECT_EQ(Service<Preferences>().GetInt("arena-combat-speed", -1), 1);
    EXPECT_FALSE(Service<Preferences>().HasKey("combat-speed"));
}

// A control that a condition group opens is locked while the group fails or is missing; where the mode has acts, an
// act that cannot be found leaves the decision to the group.
TEST_F(BattleSettings, TheSpeedAndAutoButtonsOpenWithTheirConditionGroups) {
    // The two groups differ on purpose: one has nothing to fail, while the other asks for
    // characters that this test doesn't provide.
    Load(R"({"game_condition_group": {"gameplay_speed_button": {"id": "gameplay_speed_button", "conditions": []},
        "auto_combat": {"id": "auto_combat", "conditions": [{"unlock_condition": "RequireCharacters"}]}}})");
    modes->SelectMode(GameModeEnum::Tower);
    EXPECT_FALSE(settings->IsSpeedButtonLocked()) << "a group without conditions passes";
    EXPECT_TRUE(settings->IsAutoCombatLocked()) << "a group that fails locks";
    Service<Preferences>().SetInt("auto-combat", 1);
    EXPECT_FALSE(settings->IsAutoCombatEnabled()) << "the stored choice waits for the button";

    modes->SelectMode(GameModeEnum::Mission);
    ExpectError("There's no act data with id");
    ExpectError("GetSpeedButtonLockedStatus: gameDataManager doesn't contain act data for id");
    EXPECT_FALSE(settings->IsSpeedButtonLocked());

    // Loading an empty table takes both groups away, so the same two buttons are now checked for a
    // missing group. The speed button, open until now, becomes locked.
    data->LoadDocument(R"({"game_condition_group": {}})");
    modes->SelectMode(GameModeEnum::Blitz);
    ExpectError("GetSpeedButtonLockedStatus: gameDataManager doesn't contain condition group for id : "
                "gameplay_speed_button");
    ExpectError("GetAutoCombatLockedStatus: gameDataManager doesn't contain condition group for id : auto_combat");
    EXPECT_TRUE(settings->IsSpeedButtonLocked());
    EXPECT_TRUE(settings->IsAutoCombatLocked());
}

// Another account starts from the defaults, but the device keeps its camera, arena speed and once-a-day choices.
TEST_F(BattleSettings, AnotherAccountResetsFiveSettingsAndKeepsTheDevicesOwn) {
    const Ref<UserDataManager> users = SceneObject::Create("Users")->AddComponent<UserDataManager>();
    // This second manager is given the user data, which the fixture's own lacks, so it is the one
    // that hears when a user is cleared. Both work on the same preferences.
    const Owned<GameplaySettingManager> own = MakeOwned<GameplaySettingManager>(data.Get(), users.Get(), modes.Get());
    own->Init();
    Preferences& prefs = Service<Preferences>();
    const std::vector<const char*> reset = {"auto-machina", "combat-speed", "auto-combat", "cutscene-play-mode",
                                            "cutscene-is-once-per-day"};
    const std::vector<const char*> kept = {"enable_camera_shaking", "arena-combat-speed", "once-a-day-cutscene"};
    for (const char* key : reset)
        prefs.SetInt(key, 1);
    for (const char* key : kept)
        prefs.SetInt(key, 0);
    // The argument tells whether the account has changed. With false all keys must survive; with
    // true the first list is removed and the second is left alone.
    users->EventUserCleared(false);
    for (const char* key : reset)
        EXPECT_TRUE(prefs.HasKey(key)) << key << " stays for the same account";
    users->EventUserCleared(true);
    for (const char* key : reset)
        EXPECT_FALSE(prefs.HasKey(key)) << key;
    for (const char* key : kept)
        EXPECT_TRUE(prefs.HasKey(key)) << key;
    // The stored 1 had switched this on, so reading it as off shows that the default applies again
    // once the key is gone.
    EXPECT_FALSE(own->IsAutoMachinaEnabled());
    EXPECT_EQ(own->CurrentCutscenePlayMode(), CutscenePlayModeEnum::FullCutscene);
    own->Dispose();
}

// The arena stays the current mode after its menu has been left. The player's own choice is what the settings show
// and change meanwhile, and what the next battle elsewhere plays.
TEST_F(BattleSettings, TheArenaLeftAsTheCurrentModeKeepsThePlayersOwnCutsceneChoice) {
    modes->SelectMode(GameModeEnum::Arena);
    EXPECT_EQ(settings->CurrentCutscenePlayMode(), CutscenePlayModeEnum::SkipCutscene);
    // The current mode is what a battle would play and is forced by the arena; the saved one is
    // the player's choice with the once-a-day flag applied, and it ignores the arena.
    EXPECT_EQ(settings->SavedCutscenePlayMode(), CutscenePlayModeEnum::FullCutscene);
    settings->SetOncePerDayCutscene(true);
    EXPECT_EQ(settings->SavedCutscenePlayMode(), CutscenePlayModeEnum::OnceADayCutscene);
    // Asking for the once-a-day mode directly must give the same saved result as setting the flag
    // did above.
    settings->SetCutscenePlayMode(CutscenePlayModeEnum::OnceADayCutscene);
    EXPECT_EQ(settings->SavedCutscenePlayMode(), CutscenePlayModeEnum::OnceADayCutscene);
    modes->SelectMode(GameModeEnum::Mission);
    EXPECT_EQ(settings->CurrentCutscenePlayMode(), CutscenePlayModeEnum::OnceADayCutscene);
}

} // namespace pellinor
