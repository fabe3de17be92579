/*
 * Runs the tutorial manager against a test server and checks what it reports before sign-in, after
 * a checkpoint update, after a skip, and when either request is refused or its reply is lost. A
 * typical test edits the starter player, signs in, sends a request, and lets AwaitBackend deliver
 * the reply before it reads callbacks, events and the server's stored list. Order matters: starter
 * edits come before SignIn, and expected errors and faults are set up before the call that
 * triggers them. Requests share one pending slot per kind, which is why a repeat sent before
 * AwaitBackend is turned away.
 */
#include "game/backend/config/remote_config_controller.h"
#include "game/backend/errors/error_message_controller.h"
#include "game/backend/models/tutorial_models.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/services/analytics/analytics_event_names.h"
#include "game/services/analytics/pel_analytic_helper.h"
#include "game/tutorial/progress/tutorial_manager.h"
#include "game/tutorial/tutorial_helper.h"
#include "support/backend_test.h"

namespace pellinor {
namespace {

class TutorialManagerTest : public BackendTest {
protected:
    /// A new player who has finished no tutorial.
    void SignInFresh() {
        Server().EditStarter(R"({"tutorials": []})");
        SignIn();
    }

    TutorialManager& Tutorials() { return *Game().GetTutorialManager(); }

    // With calls at 0 the other fields are just defaults, so a test must check calls before
    // reading isSuccess. The completed list stays empty when the callback brings no reply.
    struct Answer {
        int calls = 0;
        bool isSuccess = false;
        std::vector<std::string> completed;
    };
    /// Sends an update and records what its callback was given.
    std::shared_ptr<Answer> Update(const std::string& tutorialId) {
        // The callback can run after this function has returned, so the record is shared: the
        // lambda's copy of the pointer keeps it alive, and the caller reads the same object after
        // AwaitBackend.
        auto answer = std::make_shared<Answer>();
        // The true and the 0 reappear in the manager's log text as "isClaimReward True
        // claimRewardIndex 0", which the test for a missing reply matches word for word.
        Tutorials().UpdateTutorial(
            tutorialId, true, 0, Unguarded([answer](bool isSuccess, const Shared<UpdateTutorialResponseModel>& reply) {
                ++answer->calls;
                answer->isSuccess = isSuccess;
                if (reply)
                    answer->completed = reply->CompletedTutorials;
            }));
        return answer;
    }
};

// Of the six characters given, ashford, max, anne and lily count as starting ones, which leaves
// jeff and lan in roster order. The single pick is the first of those, jeff, and it is nullopt
// rather than an error while no player is signed in.
TEST_F(TutorialManagerTest, TheFirstCharacterBeyondTheStartingOnesIsTheOneALessonPicks) {
    FinishTutorials();
    Server().EditStarter(R"({"characters": ["ashford", "jeff", "max", "anne", "lily", "lan"]})");
    LoadGameData();
    EXPECT_EQ(TutorialHelper::GetNonDefaultCharacter(), std::nullopt) << "no player yet";
    SignIn();
    EXPECT_EQ(TutorialHelper::GetNonDefaultCharacters(), (std::vector<std::string>{"jeff", "lan"}));
    EXPECT_EQ(TutorialHelper::GetNonDefaultCharacter(), "jeff");
}

TEST_F(TutorialManagerTest, CompletionIsUnknownUntilThePlayerIsSignedIn) {
    LoadGameData();
    // An empty id counts as completed even with no player, while a real id is answered with false.
    EXPECT_TRUE(Tutorials().IsTutorialCompleted(""));
    EXPECT_FALSE(Tutorials().IsTutorialCompleted("tut-umbra-01"));
    EXPECT_FALSE(Tutorials().IsTutorialFullyCompleted());
    // One call to IsTutorialFullyCompleted gives one log line; the two IsTutorialCompleted calls
    // above do not add to it.
    EXPECT_EQ(CountLogged("IsTutorialFullyCompleted: Player data is not valid yet."), 1);

    Server().EditStarter(R"({"tutorials": ["tut-umbra-01", "tut-opening-01", "tut-prologue-story-01",
                                           "tut-prologue-story-02"]})");
    SignIn();
    EXPECT_TRUE(Tutorials().IsTutorialCompleted("tut-umbra-01"));
    EXPECT_FALSE(Tutorials().IsTutorialCompleted("tut-squad-01"));
    // These four ids are enough for the gameplay part, although tut-squad-01 and others are still
    // open, so the two "fully completed" questions must not be swapped.
    EXPECT_TRUE(Tutorials().IsTutorialGameplayFullyCompleted());
    EXPECT_FALSE(Tutorials().IsTutorialFullyCompleted());
    // The difference is exactly 4 only if each starter id is also present in the game data.
    EXPECT_EQ(Count(Tutorials().GetUncompletedTutorials()), Count(Game().GetGameDataManager()->GetTutorialData()) - 4);
}

// The analytics that wait for the whole tutorial ask this manager through the shared context.
TEST_F(TutorialManagerTest, TheAnalyticsHearWhenTheWholeTutorialIsDone) {
    LoadGameData();
    EXPECT_FALSE(PelAnalyticHelper::IsTutorialFullyCompleted("Daily_login"));

    // Builds the inside of a JSON array from the loaded data, so the test keeps up when tutorials
    // are added. Ids a and b give "a", "b", with the comma written before each id but the first.
    std::string every;
    for (const auto& [id, tutorial] : Game().GetGameDataManager()->GetTutorialData())
        every += (every.empty() ? "\"" : ", \"") + id + "\"";
    Server().EditStarter(R"({"tutorials": [)" + every + "]}");
    SignIn();
    // Asserted first, because the analytics answers below mean nothing unless the manager itself
    // sees the whole tutorial as done.
    ASSERT_TRUE(Tutorials().IsTutorialFullyCompleted());
    EXPECT_TRUE(PelAnalyticHelper::IsTutorialFullyCompleted("Daily_login"));
    // No sequence runs, so the recruitment events may go out too.
    EXPECT_TRUE(PelAnalyticHelper::IsTutorialFullyCompleted(AnalyticsEventNames::Recruitment::GACHA_OPEN_1));
}

// The first update is still pending when the second is sent. The second is answered with false
// before Update returns, without reaching the server and without raising EventTutorialUpdated, so
// the event count ends at 1 and the stored list holds just the first id.
TEST_F(TutorialManagerTest, ACheckpointReplacesTheCompletedListAndASecondOneIsRefusedAtOnce) {
    SignInFresh();
    int updates = 0;
    Tutorials().EventTutorialUpdated.Add(&listener, [&] { ++updates; });

    const auto first = Update("tut-umbra-01");
    ExpectError("SendUpdateTutorialRewardToBackend: There is ongoing request, do nothing.");
    const auto second = Update("tut-opening-01");
    // Checked before AwaitBackend on purpose, since this is what shows that the refusal is
    // synchronous.
    EXPECT_EQ(second->calls, 1);
    EXPECT_FALSE(second->isSuccess);

    AwaitBackend();
    EXPECT_EQ(first->calls, 1);
    EXPECT_TRUE(first->isSuccess);
    EXPECT_EQ(first->completed, std::vector<std::string>{"tut-umbra-01"});
    EXPECT_EQ(updates, 1);
    EXPECT_TRUE(Tutorials().IsTutorialCompleted("tut-umbra-01"));
    EXPECT_FALSE(Tutorials().IsTutorialCompleted("tut-opening-01"));
    EXPECT_EQ(Server().ReadPlayer("/Tutorials"), R"(["tut-umbra-01"])");
}

// A checkpoint that the backend refuses is answered as carried, since the reply came; the player is told, and closing
// the error restarts the game with its configuration fetched again.
TEST_F(TutorialManagerTest, ARefusedCheckpointIsAnsweredAsCarriedAndRestartsWithTheConfigurationFetchedAgain) {
    SignInFresh();
    ExpectError("request has failed due to");
    ExpectError("There is an error code:7000002");
    Server().InjectFault({.path = "/api/Tutorial/Update", .kind = sandbox::FaultKind::Refuse, .errorCode = "7000002"});
    const auto answer = Update("tut-umbra-01");
    AwaitBackend();

    EXPECT_EQ(answer->calls, 1);
    EXPECT_TRUE(answer->isSuccess) << "the network's flag, not the backend's verdict";
    // A true answer is therefore no proof that the checkpoint was recorded; the completed list is
    // what tells.
    EXPECT_FALSE(Tutorials().IsTutorialCompleted("tut-umbra-01"));
    ASSERT_EQ(ShownErrors(), std::vector<std::string>{"7000002"});
    EXPECT_TRUE(LastError().IsNeedToRestart);

    int restarts = 0;
    Game().EventPreRestart.Add(&listener, [&] { ++restarts; });
    // Called by hand in place of the player closing the message. The restart event fires from this
    // callback, and the generated configuration is dropped with it.
    LastError().OnClosedCallback();
    EXPECT_EQ(restarts, 1);
    EXPECT_FALSE(Game().GetRemoteConfigController()->IsGameConfigsGenerated());
}

// A checkpoint whose reply never comes, or cannot be read, logs the exception line, which the logger keeps, and shows
// the error that restarts; nobody is called back.
TEST_F(TutorialManagerTest, ACheckpointWithoutAReplyLogsItsExceptionAndShowsTheRestartError) {
    for (const sandbox::FaultKind kind : {sandbox::FaultKind::Cut, sandbox::FaultKind::Garbage}) {
        SCOPED_TRACE(static_cast<int>(kind));
        SignInFresh();
        AllowError("");
        Server().InjectFault({.path = "/api/Tutorial/Update", .kind = kind});
        // The log may already hold lines from sign-in or the previous fault, so the count below
        // covers just the entries added from here on.
        const size_t before = Logged().size();
        const auto answer = Update("tut-umbra-01");
        AwaitBackend();
        Server().ClearFaults();

        // Code that waits for this callback would wait forever; the restart error is the way out.
        EXPECT_EQ(answer->calls, 0);
        const std::vector<LogEntry> logged(Logged().begin() + before, Logged().end());
        const auto isExceptionLine = [](const LogEntry& entry) {
            return entry.kind == LogKind::Exception &&
                   entry.text.find("OnUpdateTutorialResponsed: Response from update tutorial <tut-umbra-01> is null. "
                                   "isSuccess:False isClaimReward True claimRewardIndex 0") != std::string::npos;
        };
        EXPECT_EQ(std::ranges::count_if(logged, isExceptionLine), 1);
        EXPECT_FALSE(std::ranges::any_of(
            logged, [](const LogEntry& entry) { return entry.text.find("not support to log") != std::string::npos; }));
        ASSERT_FALSE(ShownErrors().empty());
        // Reads the latest error, so the check holds even if the list still carries one from the
        // first pass.
        EXPECT_EQ(ShownErrors().back(), "7000002");
        EXPECT_TRUE(LastError().IsNeedToRestart);
        EXPECT_FALSE(Tutorials().IsTutorialCompleted("tut-umbra-01"));
    }
}

// Three skips are sent. The first is refused by the backend, giving answer false and event false.
// The second stays pending while the third is turned away at once, giving answer false and no
// event. The second then succeeds, giving true and true. Hence three answers but two events, and
// the third call's answer arrives before the second's.
TEST_F(TutorialManagerTest, ASkipRecordsItsTutorialsAndReportsTheOutcome) {
    SignInFresh();
    std::vector<bool> skipped;
    Tutorials().EventTutorialSkipped.Add(&listener, [&](bool isSuccess) { skipped.push_back(isSuccess); });
    std::vector<bool> answers;
    const auto skip = [&] {
        Tutorials().SendSkipTutorialRequestToBackend(
            "tut-skip-gameplay-0001",
            Unguarded([&](bool isSuccess, const Shared<SkipTutorialResponseModel>&) { answers.push_back(isSuccess); }));
    };

    // No errorCode is set here, and the refusal is then logged as 9999999. The next skip succeeds
    // without ClearFaults, so this fault affects the first request alone.
    Server().InjectFault({.path = "/api/tutorial/skip", .kind = sandbox::FaultKind::Refuse});
    ExpectError("OnSkipTutorialRespond: Skip tutorial request has failed due to");
    ExpectError("There is an error code:9999999");
    skip();
    AwaitBackend();
    EXPECT_FALSE(Tutorials().IsTutorialGameplayFullyCompleted());

    skip();
    ExpectError("SendSkipTutorialRequestToBackend: There is ongoing request, do nothing.");
    skip();
    AwaitBackend();
    EXPECT_EQ(answers, (std::vector{false, false, true}));
    EXPECT_EQ(skipped, (std::vector{false, true}));
    EXPECT_TRUE(Tutorials().IsTutorialGameplayFullyCompleted());
    // Unlike a refused checkpoint, a refused skip reports false to its caller and shows the player
    // no error.
    EXPECT_TRUE(ShownErrors().empty());
}

// The mark is cleared along with the user data, so the next player on the same device starts with
// the opening unseen.
TEST_F(TutorialManagerTest, TheOpeningSeenMarkBelongsToOnePlayer) {
    SignIn();
    EXPECT_FALSE(Tutorials().IsTutorialOpeningSeen());
    Tutorials().SetIsTutorialOpeningSeen(true);
    EXPECT_TRUE(Tutorials().IsTutorialOpeningSeen());

    Game().GetUserDataManager()->ClearUserData(true);
    EXPECT_FALSE(Tutorials().IsTutorialOpeningSeen());
}

} // namespace
} // namespace pellinor
