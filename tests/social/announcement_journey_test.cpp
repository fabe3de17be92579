/*
 * Plays the news popup in the lobby, opened from the side menu or by itself, and compares what it
 * draws with the announcement manager's read marks, badge and saved data. Selecting an item shows
 * its page, marks it read and writes the save, while the once-a-day rule follows the server's
 * clock. Changes to the preferences or the remote configuration come before the lobby is entered,
 * as the popup and its list depend on them.
 */
#include "engine/core/service.h"
#include "engine/os/preferences.h"
#include "game/backend/errors/error_message_controller.h"
#include "game/foundation/time/time_manager.h"
#include "game/social/announcement_manager.h"
#include "game/social/widgets/ui_announcement_popup.h"
#include "journeys/lobby_journey.h"

namespace pellinor {
namespace {

/// The sandbox publishes two English news items and one Thai one; the player reads English.
class AnnouncementJourney : public LobbyJourney {
protected:
    AnnouncementManager& News() { return *Game().GetAnnouncementManager(); }
    // Leaves the side menu open behind the popup, which the first test relies on when it opens the
    // news a second time.
    void OpenFromTheSideMenu() {
        Press("rightSideMenuButton");
        Press("announcementButton");
        WaitFor("AnnouncementPopup/AnnouncementNode");
        Seconds(0.5);
    }
};

TEST_F(AnnouncementJourney, TheNewsButtonShowsTheEnglishItemsOpensTheFirstAndEachOpeningMarksOneRead) {
    EnterLobby();
    ASSERT_TRUE(News().HasUnread());
    OpenFromTheSideMenu();

    const Ref<UIAnnouncementList> list = Find<UIAnnouncementList>("AnnouncementPopup");
    ASSERT_EQ(Count(list->Nodes()), 2);
    EXPECT_EQ(TextOf("AnnouncementPopup/AnnouncementNode[0]"), "Welcome to the academy");
    EXPECT_EQ(TextOf("AnnouncementPopup/AnnouncementNode[1]"), "New seasons have begun");
    // The first item is selected without a tap, and that already counts as reading it. One of the
    // two items is left unread, so HasUnread stays true below.
    EXPECT_TRUE(list->Nodes()[0]->IsOn());
    EXPECT_FALSE(list->Nodes()[0]->IsDotShown()) << "the first item opened by itself";
    EXPECT_TRUE(list->Nodes()[1]->IsDotShown());
    EXPECT_TRUE(News().SaveData().ReadIds.contains("welcome-en"));
    EXPECT_TRUE(News().HasUnread());
    // The address is compared by its end, which leaves out the host that serves the pages.
    EXPECT_TRUE(Find<UIAnnouncementDetail>("AnnouncementPopup")->ShownUrl().ends_with("/pages/welcome-en"));
    AwaitBackend(); // the page itself
    EXPECT_TRUE(TextOf("AnnouncementPopup/pageText").starts_with("Your first squad is waiting"))
        << "the item opens with its text, not again with the title beside it";
    Picture("announcement-popup");

    Tap("AnnouncementPopup/AnnouncementNode[1]");
    Frames(2);
    EXPECT_TRUE(list->Nodes()[1]->IsOn());
    EXPECT_FALSE(list->Nodes()[0]->IsOn()) << "the titles are one group";
    EXPECT_FALSE(News().HasUnread());
    EXPECT_EQ(News().GetNotificationStatus().NotificationCount, 0);
    EXPECT_TRUE(Find<UIAnnouncementDetail>("AnnouncementPopup")->ShownUrl().ends_with("/pages/seasons-en"));
    // Read from the preferences while the popup is still open: the mark is written when the item
    // is opened, not when the popup closes.
    EXPECT_NE(Service<Preferences>().GetString("AnnouncementSaveData").find("seasons-en"), std::string::npos);

    Tap("AnnouncementPopup/closeButton");
    WaitUntilGone("AnnouncementPopup/AnnouncementNode");
    Press("announcementButton"); // the side menu is still open
    WaitFor("AnnouncementPopup/AnnouncementNode");
    // The list is looked up again, because the popup has been closed and reopened since `list` was
    // found.
    EXPECT_FALSE(Find<UIAnnouncementList>("AnnouncementPopup")->Nodes()[1]->IsDotShown()) << "read stays read";
}

TEST_F(AnnouncementJourney, ThePopupOpensByItselfOnceADayAfterItsTutorialAndAnErrorClosesIt) {
    Service<Preferences>().DeleteKey("AnnouncementSaveData"); // a day without the news shown
    isDismissingSpecialOffers = false;                        // the news opens over the day's offer
    EnterLobby();
    // Nothing was pressed, so the popup came up by itself.
    WaitFor("AnnouncementPopup/AnnouncementNode");
    EXPECT_TRUE(News().HasDisplayedToday());

    // An error message anywhere closes the popup, so that the main menu's own popups go on.
    Game().GetErrorMessageController()->ShowError("9999999");
    WaitUntilGone("AnnouncementPopup/AnnouncementNode");
    AllowError("9999999");

    // The day ends at midnight of the server's clock.
    TimeManager& clock = *Game().GetTimeManager();
    // Date() cuts the time off, so adding a day and taking a second away gives 23:59:59 of the
    // same day. Two seconds more make it 00:00:01 of the next day, where the record of today's
    // showing no longer counts.
    clock.SetTimestamp(clock.CurrentServerTime().Date().AddDays(1).AddSeconds(-1).Ticks());
    EXPECT_TRUE(News().HasDisplayedToday());
    clock.SetTimestamp(clock.CurrentServerTime().AddSeconds(2).Ticks());
    EXPECT_FALSE(News().HasDisplayedToday());
}

TEST_F(AnnouncementJourney, WithoutNewsThePopupShowsItsEmptyStateAndNoBadge) {
    // Edited before the lobby is entered, so the client starts with an empty list and not with one
    // that is emptied later.
    Server().EditRemoteConfig("game_announcement", R"({"news": []})");
    EnterLobby();
    EXPECT_TRUE(News().DisplayedAnnouncement().SectionsLookup.empty());
    EXPECT_EQ(News().GetNotificationStatus().NotificationCount, 0);
    Press("rightSideMenuButton");
    Press("announcementButton");
    WaitFor("AnnouncementPopup/noListText");
    // The popup still opens without items. The list and the detail side each have a placeholder,
    // and neither a node nor the dot is drawn.
    EXPECT_TRUE(IsVisible("AnnouncementPopup/noDetailToDisplay"));
    EXPECT_FALSE(IsVisible("AnnouncementPopup/AnnouncementNode"));
    EXPECT_FALSE(IsVisible("AnnouncementPopup/newsDot"));
    Seconds(0.5);
    Picture("announcement-empty");
    Tap("AnnouncementPopup/closeButton");
    WaitUntilGone("AnnouncementPopup/noListText");
}

} // namespace
} // namespace pellinor
