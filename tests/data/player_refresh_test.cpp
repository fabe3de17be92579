#include "game/app/game_controller.h"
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

} // namespace
} // namespace pellinor
