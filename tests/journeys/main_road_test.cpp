/*
 * Two journeys drive a battle from the lobby to its result and check both the texts on the screens
 * and the requests that the sandbox server counted. Each begins with the tutorials finished, then
 * the first start, then the wait for the lobby. The first goes on through a restart and compares
 * values read before it with those after; the second makes the server fail once a battle has been
 * fought.
 */
#include "game/app/game_controller.h"
#include "game/combat/results/result_visualizer.h"
#include "game/data/squad/squad_manager.h"
#include "game/foundation/events/game_event_keys.h"
#include "game/foundation/events/game_event_service.h"
#include "game/foundation/shared_context.h"
#include "journeys/road_journey.h"
#include "sandbox/sandbox.h"

namespace pellinor {
namespace {

/// A new player's first session and the start after it, as one road through the game's own screens.
class MainRoadJourney : public RoadJourney {};

TEST_F(MainRoadJourney, ANewPlayerFightsTheFirstActAndComesBackAsTheSamePlayer) {
    FinishTutorials();
    FirstStart();
    WaitForLobby();
    const std::vector<std::string> players = Server().PlayerIds();
    ASSERT_EQ(players.size(), 1u);
    const std::string firstExperience = TextOf("playerInfoPanel/xpDetailText");

    Press("operationButton");
    Press("expeditionButton/operationButton");
    WaitFor("actTitleText");
    EXPECT_EQ(TextOf("actTitleText"), "1-1 Lantern Gate");
    Press("enterButton");
    // The squad step: the player swaps the first two cadets, and the stage's name stands over the squad.
    WaitFor("SquadDisplayPanel/deployButton");
    Seconds(0.6);
    EXPECT_EQ(TextOf("stageNameText"), "1-1 Lantern Gate");
    Drag("card0", "card1");
    // The swap reaches the server by its own request, so deploying waits for it; the squad check
    // after the restart relies on that stored order.
    WaitUntil([this] { return Server().RequestCount("/api/squadpreset/update") == 1; }, "the stored preset");
    Press("SquadDisplayPanel/deployButton");
    WaitUntil([this] { return Battle() != nullptr; }, "the battle", 60);
    // Result() may still be null while the battle runs, so it is tested before the panel is asked
    // for.
    WaitUntil([this] { return Result() && Result()->IsResultPanelShown(); }, "the result", BATTLE_LIMIT);
    EXPECT_EQ(Result()->GetStageResult(), StageResultEnum::WIN);
    EXPECT_FALSE(Result()->GetResultVisualizer()->VictoryVOId().empty()) << "the MVP's victory line was loaded";
    EXPECT_EQ(Server().RequestCount("/api/mission/end"), 1u);

    Press("continueButton");
    WaitFor("Operation_ExpeditionPanel/completionText");
    EXPECT_EQ(TextOf("completionText"), "3/15") << "the act was won with all three stars";
    Press("mainMenuButton");
    WaitForLobby();
    // Read again after the win, since these are the values that the restart must bring back. Only
    // the experience has to differ from the start, as a win need not raise the level.
    const std::string level = TextOf("playerInfoPanel/masterLevelText");
    const std::string experience = TextOf("playerInfoPanel/xpDetailText");
    EXPECT_NE(experience, firstExperience) << "the won act gave experience";

    RestartGame();
    PressStart();
    WaitForLobby();
    EXPECT_EQ(Server().PlayerIds(), players);
    // The count spans both sessions: a second registration after the restart would make it 2.
    EXPECT_EQ(Server().RequestCount("register_by_user"), 1u);
    EXPECT_EQ(TextOf("playerInfoPanel/masterLevelText"), level);
    EXPECT_EQ(TextOf("playerInfoPanel/xpDetailText"), experience) << "the battle's experience was kept";
    const Shared<SquadInfo> squad =
        SharedContext::Get<GameController>()->GetSquadManager()->TryGetActiveSquadInfo(SquadTypeEnum::Main);
    ASSERT_TRUE(squad);
    // ElementsAre compares order as well as members, so a lost swap would fail with "ashford"
    // ahead of "lily".
    EXPECT_THAT(squad->Characters, testing::ElementsAre("lily", "ashford", "max", "anne")) << "the swap was kept";
    EXPECT_THAT(Warnings(), testing::IsEmpty());
}

// A retry that the server refuses leaves the battle for the lobby, not for the menu that started it.
TEST_F(MainRoadJourney, ARetryThatTheServerRefusesLeavesTheBattleForTheLobby) {
    FinishTutorials();
    FirstStart();
    WaitForLobby();
    FightTheFirstAct();
    // Set only after the first act, whose own start uses the same path.
    Server().InjectFault({.path = "/api/mission/start", .kind = sandbox::FaultKind::Status500});
    for (const char* line :
         {"httpResponse is not success", "httpResponse error message", "start mission request has failed"})
        AllowError(line);
    Result()->OnRetryButtonClicked();
    WaitForLobby();
    WaitFor("errorPopup/okButton");
    EXPECT_EQ(TextOf("errorPopup/errorCodeText"), "1000001");
    if (const char* folder = std::getenv("PELLINOR_PICTURES"))
        Shot(std::filesystem::path(folder) / "retry-refused.png");
    EXPECT_FALSE(IsVisible("Operation_ExpeditionPanel")) << "the expedition that started the battle is not shown";
    // One start for the first act and one for the refused retry; a silent repeat would make it 3.
    EXPECT_EQ(Server().RequestCount("/api/mission/start"), 2u);
}

} // namespace
} // namespace pellinor
