/*
 * Drives the download of the game's document through the sandbox server, with a garbled answer in
 * one test and a manager disposed too early in the other. Each test connects, starts the load on
 * the game's own manager and then runs the game until an awaited sign appears, because the answer
 * comes after the call returns.
 */
#include "game/app/game_controller.h"
#include "game/backend/errors/error_message_controller.h"
#include "game/data/game_data_manager.h"
#include "support/backend_test.h"

namespace pellinor {
namespace {

using Texts = std::vector<std::string>;

class GameDataFetch : public BackendTest {};

TEST_F(GameDataFetch, AFetchedTextThatIsNoObjectFailsAndIsDownloadedAgainAtTheNextStart) {
    ExpectError("Not JSON");
    ExpectError("gameDataJson is null or empty");
    ExpectError("Failed to load GameData JSON");
    Connect();
    Server().InjectFault({.path = "gamedata.json", .kind = sandbox::FaultKind::Garbage});
    GameDataManager& data = *Game().GetGameDataManager();
    data.LoadRemoteGameConfig();
    ASSERT_TRUE(RunUntil([&] { return !ShownErrors().empty(); }));
    EXPECT_EQ(ShownErrors(), Texts{"1000005"});
    EXPECT_TRUE(LastError().IsNeedToRestart);
    EXPECT_FALSE(data.HasObtainedRemoteConfig());
    EXPECT_FALSE(std::filesystem::exists(DataDir() / "GameData" / "gamedata")) << "the cached copy is cleared";

    // Counted after the failed load, so the one further request has to come from the relaunch;
    // starting from a kept copy would add none.
    const size_t downloads = Server().RequestCount("gamedata.json");
    Relaunch();
    LoadGameData();
    EXPECT_EQ(Server().RequestCount("gamedata.json"), downloads + 1);
    EXPECT_FALSE(Game().GetGameDataManager()->GetAllPlayableCharacterAssetData().empty());
}

TEST_F(GameDataFetch, ADocumentThatArrivesAfterTheManagerIsDisposedIsIgnored) {
    Connect();
    GameDataManager& data = *Game().GetGameDataManager();
    int loads = 0;
    data.EventLoadGameDataCompleted.Add(&listener, [&] { ++loads; });
    data.LoadRemoteGameConfig();
    data.Dispose();
    // The ignored answer shows itself only by this log line. Without the wait, the checks below
    // would hold simply because nothing had arrived yet.
    ASSERT_TRUE(RunUntil([&] { return CountLogged("result from GetGameDataJson() will be ignored") > 0; }));
    EXPECT_EQ(loads, 0);
    EXPECT_FALSE(data.HasObtainedRemoteConfig());
    EXPECT_TRUE(data.GetAllPlayableCharacterAssetData().empty());
}

} // namespace
} // namespace pellinor
