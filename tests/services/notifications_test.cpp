/*
 * Covers the permission request, the device's entry on the server, restarts asked for by push
 * message, and the local reminders set when the game pauses. The tests act through the game's
 * managers and read the outcome from the notification services, the test server or the log.
 * Reminders exist only while the game is paused, so a helper pauses, copies the list and resumes.
 * Several steps finish over later frames, which the tests run before checking.
 */
#include "engine/core/service.h"
#include "engine/sdk/notifications.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/records/config_data.h"
#include "game/foundation/time/daily_reset_time_manager.h"
#include "game/services/notifications/permission_manager.h"
#include "game/services/notifications/push_messaging_manager.h"
#include "game/services/settings/option_setting_controller.h"
#include "support/backend_test.h"

namespace pellinor {
namespace {

class NotificationsTest : public BackendTest {
protected:
    size_t DeviceUpdates() { return Server().RequestCount("update_notification_device"); }
    // The list is copied while the game is still paused, because resuming clears it. The helper
    // checks that clearing too, so every caller starts its next pause with nothing scheduled.
    std::vector<LocalNotification> RemindersOfAPause() {
        Game().OnGamePause(true);
        const std::vector<LocalNotification> reminders = Service<LocalNotifications>().Scheduled();
        Game().OnGamePause(false);
        EXPECT_TRUE(Service<LocalNotifications>().Scheduled().empty());
        return reminders;
    }
};

TEST_F(NotificationsTest, ThePermissionRequestEndsWhateverTheAnswer) {
    for (const PermissionStatus answer : {PermissionStatus::Denied, PermissionStatus::Allowed}) {
        Service<NotificationPermission>().SetAnswer(answer);
        // A new manager for each answer keeps the first result from satisfying the second pass.
        const Owned<PermissionManager> permission = MakeOwned<PermissionManager>();
        permission->RequestNotificationPermission();
        EXPECT_FALSE(permission->HasUserAuthorizedNotificationPermission());
        Frames(3);
        // This turns true after a denial as well: it says that the request was answered. Whether
        // the answer was yes is told by HasUserAllowedNotificationPermission alone.
        EXPECT_TRUE(permission->HasUserAuthorizedNotificationPermission());
        EXPECT_EQ(permission->HasUserAllowedNotificationPermission(), answer == PermissionStatus::Allowed);
    }
}

TEST_F(NotificationsTest, TheDeviceIsListedOnceAndRemovedAfterASignOut) {
    SignIn();
    EXPECT_TRUE(Service<PushMessaging>().Topics().contains("GLOBAL_MESSAGE"));
    EXPECT_NE(Server().ReadPlayer("/NotificationDevices"), "[]");
    Game().GetPushMessagingManager()->OnUserSignedOut(true);
    Game().RestartGame(true, true, false);
    SignIn();
    // The device was sent at the first sign-in. After a sign-out with true and a restart, the
    // second sign-in adds no request, so the count stays at 1.
    EXPECT_EQ(DeviceUpdates(), 1u);

    // With false the device has to leave the server's list, which is read once the restarted game
    // has connected and its requests are done.
    Game().GetPushMessagingManager()->OnUserSignedOut(false);
    Game().RestartGame(true, true, false);
    Connect();
    AwaitBackend();
    EXPECT_EQ(Server().ReadPlayer("/NotificationDevices"), "[]");

    Game().GetPushMessagingManager()->UnsubscribeTopic("GLOBAL_MESSAGE");
    Frames(2);
    EXPECT_TRUE(Service<PushMessaging>().Topics().empty());
}

TEST_F(NotificationsTest, OnlyATrueRestartEntryRestartsTheGame) {
    ExpectError("Failed to parse restart param value: soon");
    Connect();
    int restarts = 0;
    Game().EventPreRestart.Add(&listener, [&] { ++restarts; });
    Service<PushMessaging>().Deliver({.title = "Hello"});
    // False parses and does nothing, soon fails to parse and logs the expected error, and TRUE
    // counts despite its capitals and the spaces around it. That gives one restart out of three
    // messages.
    for (const char* value : {"False", "soon", " TRUE "})
        Service<PushMessaging>().Deliver({.data = {{"RESTART", value}}});
    Frames(2);
    EXPECT_EQ(restarts, 1);
}

TEST_F(NotificationsTest, APauseSchedulesTheRemindersThatAreSwitchedOnAndDue) {
    SignIn();
    // Empty stamina makes the refill reminder due. RefreshPlayer then brings the server's edit
    // into the game.
    Server().EditPlayer(R"({"Stamina": {"Current": 0}})");
    RefreshPlayer();
    OptionSettingController& options = *Game().GetOptionSettingController();
    options.SetFullResourceNotiEnable(false);
    options.SetDailyTaskNotiEnable(false);
    EXPECT_TRUE(RemindersOfAPause().empty());

    options.SetFullResourceNotiEnable(true);
    options.SetDailyTaskNotiEnable(true);
    // Held by reference, so the assignments here and below change the loaded config that the next
    // pause reads.
    int& leadMinutes = Require<GameDataManager>().GetGameConfig()->DailyTasksReminderMinuteBeforeReset;
    leadMinutes = 30;
    const std::vector<LocalNotification> reminders = RemindersOfAPause();
    ASSERT_EQ(reminders.size(), 2u);
    EXPECT_GT(reminders[0].delay.TotalMinutes(), 1);
    // The refill reminder comes first and the daily one second. With 5 hours left before the
    // reset, a lead of 30 minutes gives a delay of 4 hours 30.
    EXPECT_EQ(reminders[1].delay,
              Game().GetDailyResetTimeManager()->GetTimeLeftBeforeDailyReset() - TimeSpan::FromMinutes(30));
    for (const LocalNotification& reminder : reminders)
        EXPECT_FALSE(reminder.title.starts_with("[!]") || reminder.message.starts_with("[!]"));

    // A lead of 1440 minutes is a whole day, at least as long as the time left before a daily
    // reset. No delay remains for the daily reminder, so only the stamina one is scheduled.
    leadMinutes = 24 * 60;
    EXPECT_EQ(RemindersOfAPause().size(), 1u);
}

// A player away with full stamina and every daily task done has nothing to be reminded of, and the log says why.
TEST_F(NotificationsTest, APauseWithFullStaminaAndTheDailyTasksDoneSchedulesNothing) {
    SignIn();
    Game().GetOptionSettingController()->SetFullResourceNotiEnable(true);
    Game().GetOptionSettingController()->SetDailyTaskNotiEnable(true);
    const PlayerTasks& tasks = Require<UserDataManager>().UserData().GetPlayerTasks();
    // With no tasks at all the loop below would complete nothing and the test would prove little.
    ASSERT_FALSE(tasks.Tasks().empty());
    for (const auto& [id, event] : tasks.Tasks())
        if (event->Type == TasksTypeEnum::Daily)
            event->IsCompleted = true;
    EXPECT_TRUE(RemindersOfAPause().empty());
    EXPECT_EQ(CountLogged("ScheduleAnimaPowerRefill : Local notification wasn't schedule since anima power is full"),
              1);
    EXPECT_EQ(
        CountLogged(
            "ScheduleDailyTaskReminder : Local notification wasn't schedule since player completed all daily task"),
        1);
}

} // namespace
} // namespace pellinor
