#include "battle_screen.h"
#include "game/combat/presentation/visualizers/gameplay_match_faction_info_visualizer.h"
#include "game/ui/widgets/ui_generic_bar.h"

namespace pellinor {

/// The arena's two total HP bars, shown over a battle's screen.
class MatchFactionInfo : public BattleScreen {
protected:
    void SetUp() override {
        BattleScreen::SetUp();
        EnterBattle(GameModeEnum::Mission, "exped_01_n_01", 7);
        ShowBattle();
        info = MakeOwned<GameplayMatchFactionInfoVisualizer>();
        info->Init(true);
    }
    void TearDown() override {
        info->Dispose();
        BattleScreen::TearDown();
    }
    Shared<CharacterBarColorModel> Colors(bool isPlayer) const {
        const CharacterBarColorData& data = battle->CharacterBarColor()->Data();
        return MakeShared<CharacterBarColorModel>(isPlayer ? data.PlayerColors() : data.OpposingColors());
    }

    Owned<GameplayMatchFactionInfoVisualizer> info;
};

// The sides are filled, the timer set and a maximum raised before the group has loaded: all of it shows once it has.
TEST_F(MatchFactionInfo, WhatComesBeforeTheGroupShowsOnceItHasLoaded) {
    info->Populate(GameplayFactionEnum::Player, {GameplayFactionEnum::Player, 4000, 3000}, Colors(true), "Larkspur");
    info->Populate(GameplayFactionEnum::Enemy, {GameplayFactionEnum::Enemy, 5000, 5000}, Colors(false), "Rival");
    info->PopulateTimer(95);
    info->OnMaxHPUpdated(6000, 6000, GameplayFactionEnum::Enemy);
    ASSERT_TRUE(RunUntil([&] { return info->Group() && info->LastHP(GameplayFactionEnum::Enemy); }, 5));
    Frames(2);
    EXPECT_NEAR(info->Group()->PlayerTeamBar()->HPBarFill()->CurrentPercentValue(), 0.75f, 0.01f);
    EXPECT_NEAR(info->Group()->EnemyTeamBar()->MaxHealth(), 6000, 0.1f);
    EXPECT_EQ(*info->LastHP(GameplayFactionEnum::Enemy), 6000);
    EXPECT_EQ(TextOf("MatchFactionInfoGroup/timerText"), "01:35");
    EXPECT_EQ(TextOf("MatchFactionInfoGroup/playerTeamName"), "Larkspur");

    // A hit runs from the side's last total to the new one, which becomes the last.
    info->OnDamageTaken(3000, GameplayFactionEnum::Enemy);
    EXPECT_EQ(*info->LastHP(GameplayFactionEnum::Enemy), 3000);
    Seconds(1.5);
    EXPECT_NEAR(info->Group()->EnemyTeamBar()->HPBarFill()->CurrentPercentValue(), 0.5f, 0.01f);
    info->OnHealingReceived(3500, GameplayFactionEnum::Player);
    EXPECT_EQ(*info->LastHP(GameplayFactionEnum::Player), 3500);
    Picture("battle-arena-faction-info");

    info->Dispose();
    info->Dispose();
    EXPECT_FALSE(info->Group());
}

// The sides are named by the players themselves: tags in a name show as they are written.
TEST_F(MatchFactionInfo, TagsInAPlayersNameShowAsWritten) {
    const std::string name = "<size=400%><color=red>Rival<br>!";
    info->Populate(GameplayFactionEnum::Player, {GameplayFactionEnum::Player, 4000, 3000}, Colors(true), "<b>Me");
    info->Populate(GameplayFactionEnum::Enemy, {GameplayFactionEnum::Enemy, 5000, 5000}, Colors(false), name);
    ASSERT_TRUE(RunUntil([&] { return info->Group() && info->LastHP(GameplayFactionEnum::Enemy); }, 5));
    Frames(2);
    EXPECT_EQ(TextOf("MatchFactionInfoGroup/playerTeamName"), "<b>Me");
    EXPECT_EQ(TextOf("MatchFactionInfoGroup/enemyTeamName"), name);
}

TEST_F(MatchFactionInfo, AModeWithoutTheCombinedViewLoadsNothing) {
    info->Dispose();
    info->Init(false);
    info->Populate(GameplayFactionEnum::Player, {GameplayFactionEnum::Player, 4000, 3000}, Colors(true), "Larkspur");
    info->ShowUIComponents();
    info->OnDamageTaken(100, GameplayFactionEnum::Player);
    Frames(5);
    EXPECT_FALSE(info->Group());
    EXPECT_GE(CountLogged("Arena info is not supported in this mode."), 3);
}

} // namespace pellinor
