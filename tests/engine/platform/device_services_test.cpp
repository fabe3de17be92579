/*
 * Drives the device services through their public calls, then checks what they left on disk, in
 * memory or with a listener. State moves between the steps in two ways: Frame lets deferred writes
 * and answers happen, while Restart shuts the main loop down, so that what a service still knows
 * afterwards has outlived the run. A check made before its frame or restart would see an earlier
 * state, so the order of calls matters. Records are read back as text from dataDir, the folder
 * that the tests share with the services.
 */
#include "engine/core/json.h"
#include "engine/os/device.h"
#include "engine/os/files.h"
#include "engine/os/preferences.h"
#include "engine/sdk/notifications.h"
#include "engine/sdk/social_sign_in.h"
#include "engine/sdk/telemetry.h"
#include "platform_test.h"

#include <sys/wait.h>
#include <unistd.h>

namespace engine {
namespace {

using testing::HasSubstr;

class DeviceServicesTest : public PlatformTest {
public:
    // A file that cannot be read gives "absent", so a comparison fails plainly instead of ending
    // the test, and a test can also expect the file to be gone.
    std::string File(std::string_view name) const { return TryReadFile(dataDir / name).value_or("absent"); }
};

TEST_F(DeviceServicesTest, PreferencesAreOnDiskByTheNextFrameForTheUserAlone) {
    const std::string key = "a+b/c==";
    // The length is given because the text holds a zero byte: without the 11, the string would end
    // after 7 bytes, at \xff.
    const std::string oddText("line\n\"\xff\0end", 11);
    Service<Preferences>().SetString(key, oddText);
    Service<Preferences>().SetInt("count", -7);
    Service<Preferences>().SetFloat("whole", 1);
    Service<Preferences>().SetFloat("small", 0.0001f);
    Service<Preferences>().SetInt("gone", 1);
    Service<Preferences>().DeleteKey("gone");
    Frame();

    // A second object, so the values come from the file and not from the memory of the service
    // that set them.
    const Preferences reread;
    EXPECT_EQ(reread.GetString(key), oddText);
    EXPECT_EQ(reread.GetInt("count"), -7);
    EXPECT_EQ(reread.GetFloat("whole"), 1);
    EXPECT_EQ(reread.GetFloat("small"), 0.0001f);
    // "count" holds a number, so asking for it as text gives the fallback and not "-7".
    EXPECT_EQ(reread.GetString("count", "fallback"), "fallback");
    EXPECT_FALSE(reread.HasKey("gone"));
    EXPECT_EQ(std::filesystem::status(dataDir / "preferences.json").permissions(), std::filesystem::perms(0600));
}

// Two games on one folder: the one that read the file first and writes last keeps the other's keys, and puts back
// none of its own that the other changed or deleted.
TEST_F(DeviceServicesTest, PreferencesKeepWhatAnotherGameOnTheFolderWrote) {
    Service<Preferences>().SetString("language", "TH");
    Service<Preferences>().SetInt("kept", 1);
    Service<Preferences>().SetInt("dropped", 1);
    Frame();
    // Must be made before the other object saves: it then still holds "TH" and "dropped", the
    // stale values that its own save must not put back.
    Preferences older;
    {
        Preferences other;
        other.SetString("language", "EN");
        other.SetInt("theirs", 2);
        other.DeleteKey("dropped");
        ASSERT_TRUE(other.Save());
    }
    // Only these two keys are changed here, so only they may win over the file: "kept" goes from 1
    // to 4, while "language" stays "EN".
    older.SetInt("mine", 3);
    older.SetInt("kept", 4);
    ASSERT_TRUE(older.Save());

    const Preferences reread;
    EXPECT_EQ(reread.GetString("language"), "EN");
    EXPECT_EQ(reread.GetInt("theirs"), 2);
    EXPECT_FALSE(reread.HasKey("dropped"));
    EXPECT_EQ(reread.GetInt("mine"), 3);
    EXPECT_EQ(reread.GetInt("kept"), 4);

    // Unlike a single changed key, this also clears what the other object wrote, so "language"
    // goes although this object never set it.
    older.DeleteAll();
    older.SetInt("alone", 5);
    ASSERT_TRUE(older.Save());
    const Preferences cleared;
    EXPECT_FALSE(cleared.HasKey("language"));
    EXPECT_EQ(cleared.GetInt("alone"), 5);
}

TEST_F(DeviceServicesTest, AFileStaysWholeWhenItsWriterIsKilled) {
    // The two differ in both length and letter, so a cut or mixed file equals neither and the
    // count below is 0.
    const std::string contents[] = {std::string(500'000, 'a'), std::string(300'000, 'b')};
    ASSERT_TRUE(TryWriteFile(dataDir / "file", contents[0]));
    for (int round = 0; round < 20; ++round) {
        const pid_t writer = fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            // Flips between 0 and 1 without end, so the child never returns into the test
            // framework; only the signal stops it.
            for (int turn = 0;; turn ^= 1)
                std::ignore = TryWriteFile(dataDir / "file", contents[turn], Durability::Cache);
        }
        // Grows from 1000 to 3470 microseconds over the rounds, so that the kill falls at
        // different points of a write.
        usleep(1000 + round * 130);
        kill(writer, SIGKILL);
        // Waits until the writer is really gone; otherwise it could still be writing during the
        // read below or in the next round.
        waitpid(writer, nullptr, 0);
        EXPECT_EQ(std::ranges::count(contents, File("file")), 1);
    }
}

TEST_F(DeviceServicesTest, DamagedPreferencesAreSetAside) {
    // Two rounds, because the second damaged file must get a name of its own and leave the first
    // one as it was.
    for (const char* damage : {"{\"first", "{\"second"}) {
        ASSERT_TRUE(TryWriteFile(dataDir / "preferences.json", damage));
        Service<Preferences>().SetInt("fresh", 1);
        Restart();
    }
    EXPECT_EQ(File("preferences.json.damaged"), "{\"first");
    EXPECT_EQ(File("preferences.json.damaged-2"), "{\"second");
    EXPECT_EQ(Service<Preferences>().GetInt("fresh"), 1);
}

TEST_F(DeviceServicesTest, TheDeviceKeepsItsIdAndOpensOnlyWebAndMailLinks) {
    const std::string id = Service<Device>().UniqueId();
    Restart();
    EXPECT_EQ(Service<Device>().UniqueId(), id);

    // Refused are a file, a text that reads as a command line option, and an address with a line
    // break. The scheme may be in capitals.
    for (const char* url : {"file:///etc/passwd", "--help", "HTTPS://a.example", "http://a\nb", "mailto:a@b.example"})
        Service<Device>().OpenUrl(url);
    EXPECT_THAT(Service<Device>().OpenedUrls(), testing::ElementsAre("HTTPS://a.example", "mailto:a@b.example"));
}

TEST_F(DeviceServicesTest, TelemetryIsRecordedOnlyOnceAllowedAndWithoutSecrets) {
    Analytics& analytics = Service<Analytics>();
    analytics.Record({"too early"});
    analytics.StartDataCollection();
    // The values keep their types: the record below has 3 and true without quotes.
    analytics.Record({"Account_logIn", {{"autoLogin", true}, {"level", int64_t{3}}, {"type", "guest"}}});
    Service<Attribution>().Start({.appToken = "secret-token"});
    Service<Attribution>().Track("abc", {{"price", "5"}});
    Service<CrashReporter>().SetUserMetadata("build", "Release");
    Frame();

    EXPECT_EQ(JsonValue::Parse(File("records/analytics.jsonl"))["parameters"].ToJson(),
              R"({"autoLogin":true,"level":3,"type":"guest"})");
    EXPECT_THAT(File("records/attribution.jsonl"),
                testing::AllOf(HasSubstr("price"), testing::Not(HasSubstr("secret"))));
    EXPECT_EQ(File("records/crash_metadata.json"), R"({"build":"Release"})");
}

TEST_F(DeviceServicesTest, NotificationServicesAnswerLater) {
    PushMessaging& push = Service<PushMessaging>();
    std::string token, restart;
    // As in the game, listening starts only once the check has been answered.
    push.CheckDependencies(Bind(&listener, [&] {
        push.EventTokenReceived.Add(&listener, [&](const std::string& received) { token = received; });
        push.EventMessageReceived.Add(&listener, [&](const PushMessage& sent) { restart = sent.data.at("RESTART"); });
    }));
    // Sent before any frame has run, so the message has to reach a listener that may be added only
    // in the frame below.
    push.Deliver({.data = {{"RESTART", "true"}}});
    Service<NotificationPermission>().Request();
    EXPECT_EQ(Service<NotificationPermission>().Status(), PermissionStatus::RequestPending);
    Frame();
    EXPECT_FALSE(token.empty());
    EXPECT_EQ(restart, "true");
    EXPECT_EQ(Service<NotificationPermission>().Status(), PermissionStatus::Allowed);

    Service<LocalNotifications>().Schedule({.title = "Stamina is full"});
    // The notification is looked for after a restart, and CancelAll then has to remove one that an
    // earlier run scheduled.
    Restart();
    EXPECT_THAT(File("records/notifications.jsonl"), HasSubstr("Stamina is full"));
    Service<LocalNotifications>().CancelAll();
    EXPECT_EQ(File("records/notifications.jsonl"), "absent");
}

TEST_F(DeviceServicesTest, SocialSignInIsRememberedAndWorksOnlyInTheSandbox) {
    // Looks the client up at each use, so that no reference is carried across the restart below.
    const auto client = []() -> SocialSignIn& { return SocialSignIn::Of(SocialService::Google); };
    const auto signIn = [&] {
        SocialSignInResult result;
        // The answer has to come within the next frame, as the callback writes to a local that
        // ends with this lambda.
        client().SignIn(Bind(&listener, [&](const SocialSignInResult& answer) { result = answer; }));
        Frame();
        return result;
    };
    EXPECT_EQ(signIn().outcome, SocialOutcome::Unavailable);

    Settings().isSandbox = true;
    // Holds for one sign-in: the cancelled one leaves no user behind, and the one after it gives
    // the id that is remembered.
    client().SetNextOutcome(SocialOutcome::Cancelled);
    EXPECT_EQ(signIn().outcome, SocialOutcome::Cancelled);
    EXPECT_FALSE(client().TryGetUserId());
    const std::string id = signIn().userId;

    Restart();
    EXPECT_EQ(client().TryGetUserId(), id);
    EXPECT_FALSE(SocialSignIn::Of(SocialService::Apple).TryGetUserId());
    client().SignOut();
    EXPECT_FALSE(client().TryGetUserId());
    EXPECT_EQ(signIn().userId, id);
}

} // namespace
} // namespace engine
