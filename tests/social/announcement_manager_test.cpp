/*
 * Feeds the announcement manager small configurations and checks which items it displays, how read
 * marks are kept and what it does with bad input. Publish replaces the whole configuration and
 * forces a rebuild, after which ShownIds turns the displayed sections into a list of ids that can
 * be compared. The save tests change the preferences text behind the manager's back to learn when
 * it reads and writes. The last test uses the popup's handler alone, without a canvas.
 */
#include "engine/core/json.h"
#include "engine/core/service.h"
#include "engine/os/preferences.h"
#include "game/backend/config/game_environment.h"
#include "game/backend/config/remote_config_controller.h"
#include "game/services/settings/option_setting_controller.h"
#include "game/social/announcement_manager.h"
#include "support/backend_test.h"

namespace pellinor {
namespace {

/// The service against a configuration of its own, with the server's clock at 2025-01-15 12:00.
class AnnouncementManagerTest : public BackendTest {
protected:
    void SetUp() override { SignIn(); }

    AnnouncementManager& News() { return *Game().GetAnnouncementManager(); }
    // Takes a JSON array and wraps it as the `news` member. The update alone is not relied on: the
    // forced one makes the manager rebuild from the new configuration before the test reads it.
    void Publish(const std::string& newsJson) {
        Game().GetRemoteConfigController()->UpdateAnnouncement(MakeShared<GameEnvironmentAnnouncement>(
            FromJson<GameEnvironmentAnnouncement>(R"({"news": )" + newsJson + "}")));
        News().ForceUpdateAnnouncement();
    }
    // Flattens the sections in their order and marks the read items, so a read "a1" comes out as
    // "a1(read)".
    std::vector<std::string> ShownIds() {
        std::vector<std::string> ids;
        for (const auto& [key, section] : News().DisplayedAnnouncement().SectionsLookup)
            for (const AnnouncementDisplayTopic& topic : section.Topics)
                ids.push_back(topic.Data->Id + (topic.HasRead ? "(read)" : ""));
        return ids;
    }
    static std::string Item(const std::string& id, const std::string& language, const std::string& start,
                            const std::string& end) {
        // Doubled braces are literal braces for fmt. The arguments follow the placeholders and not
        // the parameters: the id twice, the start, the end and the language last.
        return fmt::format(R"({{"id": "{}", "title": "T", "url": "https://news/{}", "start_date": "{}",
                               "end_date": "{}", "language": "{}"}})",
                           id, id, start, end, language);
    }
};

TEST_F(AnnouncementManagerTest, ItemsShowForTheirLanguageOrAllWithinTheirDaysInConfigurationOrder) {
    // The expected ids fit both dates being compared with midnight of the current day, 2025-01-15
    // 00:00. An end at that midnight still shows at noon, a start at 09:00 does not show yet, and
    // an end one second before midnight is over. The lower-case "en" shows that case does not
    // matter in the language.
    Publish("[" + Item("en", "EN", "2025-01-01T00:00:00", "2025-02-01T00:00:00") + "," +
            Item("all", "ALL", "2025-01-01T00:00:00", "2025-02-01T00:00:00") + "," +
            Item("th", "TH", "2025-01-01T00:00:00", "2025-02-01T00:00:00") + "," +
            Item("ends-today", "en", "2025-01-01T00:00:00", "2025-01-15T00:00:00") + "," +
            Item("starts-later-today", "EN", "2025-01-15T09:00:00", "2025-02-01T00:00:00") + "," +
            Item("ended", "EN", "2025-01-01T00:00:00", "2025-01-14T23:59:59") + "]");
    EXPECT_EQ(ShownIds(), (std::vector<std::string>{"en", "all", "ends-today"}));

    Game().GetOptionSettingController()->SetLanguage("TH");
    EXPECT_EQ(ShownIds(), (std::vector<std::string>{"all", "th"})) << "a change of language rebuilds the list";
    Game().GetOptionSettingController()->SetLanguage("EN");

    // An item without a language matches no player and is logged. It still produces a section with
    // no topics, while an empty configuration produces no section at all.
    ExpectError("selectedLanguage or dataLanguage is null or empty.");
    Publish("[" + Item("no-language", "", "2025-01-01T00:00:00", "2025-02-01T00:00:00") + "]");
    EXPECT_EQ(Count(News().DisplayedAnnouncement().SectionsLookup), 1) << "the section stays, empty";
    EXPECT_TRUE(ShownIds().empty());
    Publish("[]");
    EXPECT_TRUE(News().DisplayedAnnouncement().SectionsLookup.empty());
    EXPECT_EQ(News().GetNotificationStatus().NotificationCount, 0);
}

TEST_F(AnnouncementManagerTest, AnItemIsMarkedReadOnceAndTheMarkSurvivesARelaunch) {
    Publish("[" + Item("a1", "EN", "2025-01-01T00:00:00", "2025-02-01T00:00:00") + "," +
            Item("b7", "EN", "2025-01-01T00:00:00", "2025-02-01T00:00:00") + "]");
    // Two unread items give 1, so the number is a flag for the badge and not a count of items.
    EXPECT_EQ(News().GetNotificationStatus().NotificationCount, 1);
    Preferences& preferences = Service<Preferences>();
    News().MarkRead("a1");
    const std::string saved = preferences.GetString("AnnouncementSaveData");
    EXPECT_NE(saved.find(R"("ReadIds":{"a1":"a1"})"), std::string::npos) << saved;
    // A marker text that any write would replace, so finding it unchanged after the second mark
    // proves that nothing was saved.
    preferences.SetString("AnnouncementSaveData", "changed elsewhere");
    News().MarkRead("a1");
    EXPECT_EQ(preferences.GetString("AnnouncementSaveData"), "changed elsewhere") << "a second mark writes nothing";
    preferences.SetString("AnnouncementSaveData", saved);
    EXPECT_EQ(ShownIds(), (std::vector<std::string>{"a1(read)", "b7"}));
    News().MarkRead("b7");
    EXPECT_FALSE(News().HasUnread());

    // An empty id is refused with an error and is not recorded as read.
    ExpectError("Id is null or empty.");
    News().MarkRead("");
}

TEST_F(AnnouncementManagerTest, AnUnreadableSaveIsLoggedAndStartsOverEmpty) {
    // The broken text must be in place before the sign-in that loads the save, hence the relaunch
    // first.
    Relaunch();
    Service<Preferences>().SetString("AnnouncementSaveData", "{not json");
    ExpectError("Failed to load announcement save data: ");
    SignIn();
    EXPECT_TRUE(News().SaveData().ReadIds.empty());
    EXPECT_FALSE(News().HasDisplayedToday());
}

TEST_F(AnnouncementManagerTest, AHandlerWhosePopupCannotLoadClosesAndTellsTheMainMenu) {
    // No popup canvas is there without the screens.
    AllowError("LoadHandle: Failed to load");
    AllowError("Fail to load popup canvas");
    ExpectError("Announcement popup could not be loaded.");
    AnnouncementHandler handler;
    handler.Init();
    int closed = 0;
    handler.EventClosedByPlayer.Add(Callback<>(Unguarded([&] { ++closed; })));
    // The load fails within the next frames, and the handler then reports a close as if the player
    // had made it. Without that event a main menu waiting for the popup to end would not go on.
    handler.Open();
    Frames(3);
    EXPECT_FALSE(handler.IsActive());
    EXPECT_EQ(closed, 1);
    handler.Dispose();
}

} // namespace
} // namespace pellinor
