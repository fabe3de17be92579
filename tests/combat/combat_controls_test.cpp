/*
 * Drives the battle's overlay widgets on a staged 90-second mission and checks what each one
 * shows. The widgets are built on a canvas of their own over the running battle, then fed state
 * directly through their setters. Only the first timer is later tied to the battle, so its text
 * must follow the fight. The settings group and that timer are disposed at the end.
 */
#include "battle_screen.h"

#include "game/combat/presentation/widgets/ui_main_combat_controls.h"

namespace pellinor {

TEST_F(BattleScreen, TheControlsShowTheirLocksAndTheTimerRunsDown) {
    SignIn();
    Stage(TEST_COURTYARD).TimeLimit = 90;
    EnterBattle(GameModeEnum::Mission, "exped_01_n_01", 7);
    ShowBattle();
    const Ref<SceneObject> top = Build(R"(<canvas order="40"><use template="GameplaySettingsGroup"/>
        <use template="SkipCutsceneButton"/><use template="GameplayTimer"/>
        <use template="GameplayTimer" type="Seconds" anchor="top-left" offset="48 -40"/></canvas>)");
    const Ref<UISettingsGroup> settings = top->GetComponentInChildren<UISettingsGroup>();
    settings->Initialize({.IsAutoButtonLocked = false,
                          .IsAutoEnabled = true,
                          .IsPauseButtonLocked = false,
                          .IsSpeedButtonLocked = true,
                          .CurrentCombatSpeed = CombatSpeedLevel::Normal});
    EXPECT_TRUE(settings->AutoButton()->IsEnabledShown());
    EXPECT_TRUE(settings->AutoButton()->IsOutlineShown());
    EXPECT_TRUE(settings->SpeedButton()->IsLockShown());
    EXPECT_FALSE(settings->SpeedButton()->IsEnabledShown());

    // A locked speed button still reports the level it shows; the next level is the battle's to choose.
    std::vector<CombatSpeedLevel> reported;
    // The list must end with exactly one entry, so the update and the tap together may report
    // Level2 only once.
    settings->EventCombatSpeedLevelUpdated.Add(&listener, [&](CombatSpeedLevel level) { reported.push_back(level); });
    settings->UpdateGameSpeed(CombatSpeedLevel::Level2);
    Seconds(0.6);
    Tap("speedButton");
    EXPECT_EQ(reported, std::vector{CombatSpeedLevel::Level2});

    const Ref<UISkipCutsceneButton> skip = top->GetComponentInChildren<UISkipCutsceneButton>();
    skip->Initialize(true, true);
    int skips = 0;
    skip->EventButtonClicked.Add(&listener, [&] { skips++; });
    // Switching the status off must neither swap the locked look for the inactive one nor count as
    // a click.
    skip->SetButtonActiveStatus(false);
    EXPECT_TRUE(IsVisible("locked"));
    EXPECT_FALSE(IsVisible("inactive")) << "a locked switch keeps its look";
    EXPECT_EQ(skips, 0);

    std::vector<Ref<UIGameplayTimer>> timers = top->GetComponentsInChildren<UIGameplayTimer>();
    ASSERT_EQ(timers.size(), 2u);
    const struct {
        float seconds;
        // Fractions round up before the split into minutes: 59.5 becomes 60 and so 01:00, and 0.2
        // still shows 1, so zero appears only when no time is left.
        std::string minutes, plain;
    } cases[] = {{90, "01:30", "90"}, {59.5f, "01:00", "60"}, {0.2f, "00:01", "1"}, {0, "00:00", "0"}};
    for (const auto& c : cases) {
        for (const Ref<UIGameplayTimer>& timer : timers)
            timer->SetTimerText(c.seconds);
        // The index follows the canvas order: 0 is the default timer, 1 the one with type Seconds.
        EXPECT_EQ(TextOf("timerText[0]"), c.minutes);
        EXPECT_EQ(TextOf("timerText[1]"), c.plain);
    }
    timers[0]->Initialize(90);
    AllowError("is dead but try to set skill to ready");
    // 90 - 3.05 leaves 86.95, which rounds up to 87, or 01:27. Stopping just short of 3 seconds
    // would still show 01:28.
    FightFor(3.05);
    EXPECT_EQ(TextOf("timerText[0]"), "01:27") << "the battle's clock drives it";
    const Ref<UIGameplaySong> song = Build(R"(<canvas order="40"><use template="GameplaySong"/></canvas>)")
                                         ->GetComponentInChildren<UIGameplaySong>();
    song->Set({.SongNameKey = "music/battle", .ComposerNameKey = "music/composer"});
    EXPECT_TRUE(IsVisible("composerNameText"));
    Picture("battle-controls");
    song->Set({.SongNameKey = "music/battle", .ComposerNameKey = ""});
    EXPECT_TRUE(IsVisible("songNameText"));
    EXPECT_FALSE(IsVisible("songByText")) << "no composer, no credit line";
    EXPECT_FALSE(IsVisible("composerNameText"));
    song->Set({});
    EXPECT_FALSE(IsVisible("songNameText"));
    settings->Dispose();
    timers[0]->Dispose();
}

} // namespace pellinor
