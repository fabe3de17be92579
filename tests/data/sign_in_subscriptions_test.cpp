#include "game/app/game_controller.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/user_data_model.h"
#include "support/backend_test.h"

namespace pellinor {
namespace {

class SignInSubscriptions : public BackendTest {
protected:
    struct Listeners {
        size_t squads, stamina;
        bool operator==(const Listeners&) const = default;
    };
    Listeners Count() const {
        UserDataModel& data = Game().GetUserDataManager()->UserData();
        return {data.GetPlayerSquad().EventPlayerSquadUpdated.ListenerCount(),
                data.GetPlayerStamina().EventPlayerStaminaDataUpdated.ListenerCount()};
    }
};

// The player's parts outlive a sign-out, and so do their listeners: the squad and stamina managers listen to them
// once however often a player signs in.
TEST_F(SignInSubscriptions, TheSquadAndStaminaManagersListenOnceAfterEverySignIn) {
    SignIn();
    const Listeners first = Count();
    EXPECT_GE(first.squads, 1u);
    EXPECT_GE(first.stamina, 1u);
    for (int again = 0; again < 2; ++again) {
        Game().GetUserDataManager()->ClearUserData(false);
        SignIn();
        EXPECT_EQ(Count().squads, first.squads) << "sign-in " << again + 2;
        EXPECT_EQ(Count().stamina, first.stamina) << "sign-in " << again + 2;
    }
}

} // namespace
} // namespace pellinor
