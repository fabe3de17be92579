#include "game/app/game_controller.h"
#include "game/backend/requests/friend_requests.h"
#include "game/data/player/get_player_signalr_manager.h"
#include "game/data/player/user_data_manager.h"
#include "support/backend_test.h"

namespace pellinor {
namespace {

class PlayerRefresh : public BackendTest {
protected:
    void Refresh() {
        Game().GetGetPlayerSignalRManager()->SendGetPlayerSignalRToBackend(
            0, Unguarded([this](bool isSuccess) { ended.push_back(isSuccess); }));
    }

    std::vector<bool> ended;
};

TEST_F(PlayerRefresh, AClearEndsARefreshInFlightAndItsLateRecordIsNotApplied) {
    SignIn();
    Refresh();
    AwaitBackend();
    EXPECT_EQ(ended, std::vector<bool>{true});

    // The record is pushed two seconds after the read is queued, by which time the player has signed out.
    Server().InjectFault({.path = "playerqueue", .kind = sandbox::FaultKind::Delay, .delay = std::chrono::seconds(2)});
    Refresh();
    Frames(3);
    Game().GetUserDataManager()->ClearUserData(true);
    Seconds(3);
    AwaitBackend();
    Frames(10);
    EXPECT_EQ(ended, (std::vector<bool>{true, false}));
    EXPECT_EQ(Game().GetUserDataManager()->GetUserID(), "");
}

// A second refresh while one runs is refused: only the first one's callback is called.
TEST_F(PlayerRefresh, ASecondRefreshWhileOneRunsIsRefusedAndNeverAnswered) {
    SignIn();
    Refresh();
    ExpectError("GetPlayerSignalRManager| SendGetPlayerSignalRToBackend: already requested get player signalR");
    Refresh();
    AwaitBackend();
    Frames(5);
    EXPECT_EQ(ended, std::vector<bool>{true});
    Refresh(); // a new one may start once the first has ended
    AwaitBackend();
    Frames(5);
    EXPECT_EQ(ended, (std::vector<bool>{true, true}));
}

// The read is queued and accepted, but the record never comes over the hub: the refresh ends as failed once the time
// of the game configuration has passed, and the player is asked to restart.
TEST_F(PlayerRefresh, ARecordThatNeverArrivesEndsTheRefreshAfterTheTimeoutWithARestartError) {
    SignIn();
    Seconds(2); // the hub's connection id is reported once after the sign-in
    AwaitBackend();
    Server().InjectFault({.path = "playerqueue", .kind = sandbox::FaultKind::NoPush});
    ExpectError("TimeoutRoutine: aborting get player signalR sequence due to timeout");
    Refresh();
    Frames(30);
    EXPECT_EQ(Game().GetGetPlayerSignalRManager()->CurrentState(),
              GetPlayerSignalRManager::State::WaitForPlayerDataToArrived);
    Seconds(4);
    EXPECT_TRUE(ended.empty()) << "the time-out is five seconds";
    Seconds(2);
    EXPECT_EQ(ended, std::vector<bool>{false});
    EXPECT_EQ(Game().GetGetPlayerSignalRManager()->CurrentState(), GetPlayerSignalRManager::State::None);
    EXPECT_EQ(ShownErrors(), std::vector<std::string>{"5230001"});
}

// Any other request sent while the record is awaited reads the player directly; that reply ends the refresh, once its
// record is in.
TEST_F(PlayerRefresh, AnotherRequestWhileTheRecordIsAwaitedReadsThePlayerDirectlyAndEndsTheRefresh) {
    SignIn();
    Seconds(2); // the hub's connection id is reported once after the sign-in
    AwaitBackend();
    Server().InjectFault({.path = "playerqueue", .kind = sandbox::FaultKind::NoPush});
    int starglassAtTheEnd = 0;
    Game().GetGetPlayerSignalRManager()->SendGetPlayerSignalRToBackend(
        0, Unguarded([&](bool isSuccess) {
            ended.push_back(isSuccess);
            starglassAtTheEnd =
                Game().GetUserDataManager()->UserData().GetPlayerWallet().GetPlayerCurrency(CurrencyId::HardCurrency);
        }));
    Frames(30);
    ASSERT_TRUE(ended.empty());
    Server().EditPlayer(R"({"Wallet": {"HardCurrency": 4321}})");
    MakeShared<ListFriendsBackendRequest>(PlayerId(), Unguarded([](const ListFriendsBackendRequest::Response&) {}))
        ->RequestToBackend();
    AwaitBackend();
    Frames(5);
    EXPECT_EQ(ended, std::vector<bool>{true});
    EXPECT_EQ(starglassAtTheEnd, 4321) << "the refresh was reported ended before its record was in";
    EXPECT_EQ(Game().GetUserDataManager()->UserData().GetPlayerWallet().GetPlayerCurrency(CurrencyId::HardCurrency),
              4321);
    Seconds(6);
    EXPECT_TRUE(ShownErrors().empty()) << "no time-out is left running";
}

} // namespace
} // namespace pellinor
