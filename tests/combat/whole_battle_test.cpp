#include "battle_run.h"

#include "game/combat/battle/handlers/base_gameplay_handler.h"

namespace pellinor {

TEST_F(BattleRun, AnExpeditionActIsFoughtToItsEndAndReported) {
    EnterBattle(GameModeEnum::Mission, "exped_01_n_01");
    EXPECT_EQ(battle->PlayerCharacters().size(), 4u);
    EXPECT_FALSE(battle->EnemyCharacters().empty());
    ASSERT_TRUE(Fight());
    EXPECT_NE(battle->GameEndType(), GameEndTypeEnum::None);
    const EndGameplayResultInfoModel result = Finish();
    EXPECT_TRUE(result.IsSuccess);
    LeaveBattle();
}

TEST_F(BattleRun, AForfeitEndsTheBattleAndSendsNothing) {
    EnterBattle(GameModeEnum::Mission, "exped_01_n_01");
    Fight(2);
    battle->ForfeitStage();
    EXPECT_EQ(battle->GameEndType(), GameEndTypeEnum::Forfeit);
    battle->WinByAdditionalCondition();
    EXPECT_EQ(battle->GameEndType(), GameEndTypeEnum::Forfeit) << "a second end changes nothing";
    const EndGameplayResultInfoModel result = Finish();
    EXPECT_FALSE(result.IsSuccess);
    EXPECT_EQ(result.StageResult, StageResultEnum::Forfeit);
    LeaveBattle();
}

} // namespace pellinor
