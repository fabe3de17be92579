#include "game/app/game_controller.h"
#include "game/lobby/states/main_menu_state.h"
#include "game/lobby/visualizers/main_menu_visualizer.h"
#include "game/social/friend_manager.h"
#include "game/tasks/event_login_manager.h"
#include "game/tasks/special_event_manager.h"
#include "journeys/lobby_journey.h"

namespace pellinor {
namespace {

using LobbyBadgesJourney = LobbyJourney;

// The starter has a friend request waiting, so the friend button and the side-menu toggle carry a dot.
TEST_F(LobbyBadgesJourney, FriendRequestsLightTheFriendButtonAndTheSideMenuToggle) {
    EnterLobby();
    AwaitBackend();
    ASSERT_GT(Game().GetFriendManager()->CurrentPendingFriendRequestCount(), 0);
    EXPECT_TRUE(MainMenu().GetMainMenuVisualizer()->FriendNotificationStatus().HasNotification());
    EXPECT_TRUE(IsVisible("rightSideMenuButton/notificationDot"));
    Press("rightSideMenuButton");
    EXPECT_TRUE(IsVisible("friendButton/dotNotificationObject"));
    EXPECT_TRUE(IsVisible("rightSideMenuButton/onLook")) << "the toggle shows its open look";
    EXPECT_FALSE(IsVisible("rightSideMenuButton/offLook"));
}

// The events' badge is asked only once the login calendars have come in; entering the lobby fetches them.
TEST_F(LobbyBadgesJourney, TheEventsBadgeFollowsTheLoginCalendarsOnceFetched) {
    EnterLobby();
    AwaitBackend();
    Frames(2);
    ASSERT_TRUE(Game().GetEventLoginManager()->HasEventLoginData());
    // Today's login reward of the sandbox's calendar waits.
    ASSERT_TRUE(Game().GetSpecialEventManager()->HaveClaimableSpecialEvent());
    EXPECT_TRUE(MainMenu().GetMainMenuVisualizer()->SpecialEventNotificationStatus().HasNotification());
    EXPECT_TRUE(IsVisible("eventsButton/dotNotificationObject"));
}

} // namespace
} // namespace pellinor
