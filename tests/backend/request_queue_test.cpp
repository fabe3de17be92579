/*
 * Runs a backend request queue against a scripted sandbox server and checks the order of sending,
 * time-outs, retries, cancelling, failure reports and answers that come over SignalR. Callbacks
 * and queue events append short words to one shared list, the tests let frames or seconds pass,
 * and comparing the whole list then proves at once which callbacks ran, how often and in what
 * order. Faults are injected before the request they are meant for, because a fault is used up by
 * the first matching request and the following ones are answered normally.
 */
#include "backend/queue_test.h"
#include "game/backend/api_path.h"
#include "game/backend/need_connection_id_request_base.h"
#include "game/backend/signalr_string_request_base.h"
#include "game/data/game_data_manager.h"
#include "support/engine/scripted_server.h"

namespace pellinor {
namespace {

using namespace std::chrono_literals;
using sandbox::FaultKind;
using Probe = CheckExistGameUserBackendRequest;
using Texts = std::vector<std::string>;

class RequestQueue : public QueueTest {
public:
    void SetUp() override {
        QueueTest::SetUp();
        // Events of the queue go into the same list as the answers, so a test also sees that a
        // request's own callback runs before the event, as in "a failed", "timed out".
        queue->OnNetworkRequestTimeOutOccured.Add(&listener, [this] { heard.push_back("timed out"); });
        queue->OnNetworkExceptionOccured.Add(&listener, [this] { heard.push_back("exception"); });
        queue->OnNetworkResponseFailureOccured.Add(&listener, [this] { heard.push_back("status"); });
    }

    // Builds a callback that records the outcome under the given name: "a" for success, "a
    // refused" when the exchange worked but the answer says no, "a failed" when the network
    // exchange itself failed. The name is written before the follow-up runs, so whatever the
    // follow-up causes is listed after it.
    Probe::ResponseCallback Note(std::string name, std::function<void()> then = {}) {
        return Unguarded([this, name, then](const Probe::Response& response) {
            heard.push_back(name + (response.IsSuccess ? "" : response.IsNetworkSuccess ? " refused" : " failed"));
            if (then)
                then();
        });
    }
    Shared<Probe> Send(std::string name, std::function<void()> then = {}) {
        // The prefix makes each user id recognisable, which lets the logging test search the log
        // for ids that leaked.
        return SendRequest<Probe>("secret-" + name, Note(name, std::move(then)));
    }
    size_t Received() { return Server().RequestCount("/exist"); }

    Texts heard;
};

TEST_F(RequestQueue, SendsOneAtATimeAndInOrderThroughATimeOutAndCancels) {
    ExpectError("network request time out has occured");
    // The first answer is delayed by a minute, far beyond these two seconds, so "a" must end by
    // the time-out.
    config->GetGameEnvironmentConfig()->RequestTimeOutSec = 2;
    Server().InjectFault({.path = "/exist", .kind = FaultKind::Delay, .delay = 1min});
    Send("a");
    const auto inFlightLater = Send("b"), queued = Send("c");
    Send("d");
    Send("e");
    // This one is withdrawn while still queued behind "a"; it must neither be sent nor call back.
    queued->CancelTheRequest();
    // One second is still inside the time-out: "a" holds the queue, and a count of one shows that
    // nothing else has left yet.
    Seconds(1);
    EXPECT_EQ(Received(), 1);

    ASSERT_TRUE(RunUntil([&] { return !heard.empty(); }));
    // The time-out of "a" has let "b" go out, so this cancels a request in flight. The queue must
    // carry on with "d", and neither cancelled name may appear in the list.
    inFlightLater->CancelTheRequest();
    Seconds(1);
    EXPECT_EQ(heard, (Texts{"a failed", "timed out", "d", "e"}));
}

// A server that takes the secure greeting for the start of a plain request waits for the rest and never answers it, so
// every attempt waits for the configured connect time-out; only a read is tried again, as often as configured.
TEST_F(RequestQueue, ConnectingTimesOutAsConfiguredAndOnlyAReadIsTriedAgain) {
    ExpectError("network connection time out has occured");
    const engine::ScriptedServer mute([](engine::ScriptedConnection&) {});
    // Drops the four letters "http" and puts "https" in front, keeping the rest of the address.
    const std::string address = "https" + mute.Address("").substr(4);
    queue->SetServerData("local_1", address, address, {Server().BaseUrl() + "/api/broadcast"}, {Server().HubUrl()});
    queue->OnNetworkConnectionTimeOutOccured.Add(&listener, [this] { heard.push_back("connecting timed out"); });
    GameEnvironmentConfig& settings = *config->GetGameEnvironmentConfig();
    settings.ConnectionTimeOutSec = 3;
    const auto post = [&] {
        SendRequest<BindSocialGameUserBackendRequest>("a", "b", "c", Unguarded([this](const auto& response) {
                                                          heard.push_back(response.IsNetworkSuccess ? "a" : "a failed");
                                                      }));
    };
    // Each case gives the call, the configured retries and the seconds until failure. A read with
    // 2 retries makes 3 attempts of 3 seconds, so 9; with 0 retries it takes 3; the post takes 3
    // even though 2 retries are allowed.
    const std::tuple<std::function<void()>, int, double> cases[] = {
        {[&] { Send("a"); }, 2, 9}, {[&] { Send("a"); }, 0, 3}, {post, 2, 3}};
    for (const auto& [send, retries, seconds] : cases) {
        SCOPED_TRACE(fmt::format("{} retries, {} s", retries, seconds));
        settings.MaxRetriesGetRequest = retries;
        send();
        // Looking half a second before and after the expected moment pins the number of attempts:
        // for 9 seconds, silence at 8.5 and both entries at 9.5.
        Seconds(seconds - 0.5);
        EXPECT_TRUE(heard.empty());
        Seconds(1);
        EXPECT_EQ(std::exchange(heard, {}), (Texts{"a failed", "connecting timed out"}));
    }
}

TEST_F(RequestQueue, EachFailureEndsOnlyItsOwnCallAndLogsNoSecret) {
    for (const char* text : {"httpResponse", "there is an exception", "deserialize", "TryDeserializeObject"})
        ExpectError(text);
    // A bad status and a cut connection each raise their own event after the callback, while an
    // unreadable body and a refusal reach only the callback. The closing "b" in every row shows
    // that the next request is unaffected.
    const std::pair<FaultKind, Texts> cases[] = {{FaultKind::Status500, {"a failed", "status", "b"}},
                                                 {FaultKind::Cut, {"a failed", "exception", "b"}},
                                                 {FaultKind::Garbage, {"a failed", "b"}},
                                                 {FaultKind::Refuse, {"a refused", "b"}}};
    for (const auto& [kind, expected] : cases) {
        Server().InjectFault({.path = "/exist", .kind = kind});
        Send("a");
        Send("b");
        Frames(10);
        // Taking the list out also empties it, so each case starts afresh.
        EXPECT_EQ(std::exchange(heard, {}), expected);
    }
    // Finding the masked field proves that requests were logged at all; without it, the zero count
    // below could pass on an empty log.
    EXPECT_GT(CountLogged("UserId=***"), 0);
    EXPECT_EQ(CountLogged("secret-"), 0);
}

TEST_F(RequestQueue, ACallbackMayClearTheQueueSendAgainOrThrow) {
    ExpectError("broken callback");
    Send("a", [&] {
        // Clearing from inside a callback drops "b", which is still waiting, but must not harm "c"
        // and "d", queued right afterwards. The exception from "c" is logged, and "d" is still
        // sent.
        queue->ClearAllRequests();
        Send("c", [] { throw std::runtime_error("broken callback"); });
        Send("d");
    });
    const auto dropped = Send("b");
    Frames(10);
    EXPECT_EQ(heard, (Texts{"a", "c", "d"}));
    EXPECT_FALSE(dropped->IsRequesting());
}

TEST_F(RequestQueue, RequestsWaitWhileTheConfigurationIsFetched) {
    ExpectError("already requesting!");
    Server().InjectFault({.path = "/config", .kind = FaultKind::Delay, .delay = 1s});
    config->FetchConfig();
    // Sending has already started this request, so the second call is turned down with the
    // expected error and "a" is heard only once.
    Send("a")->RequestToBackend();
    Send("b");
    Frames(10);
    EXPECT_EQ(Received(), 0);
    // Two seconds outlast the one-second delay of the configuration, after which the held requests
    // go out in their original order.
    Seconds(2);
    EXPECT_EQ(heard, (Texts{"a", "b"}));
}

// Queuing a request and finishing one send the next whatever the version; only the frame's own step, which picks up
// the queue after the request in flight is withdrawn, waits for a supported one.
TEST_F(RequestQueue, AnUnsupportedVersionHoldsBackOnlyWhatTheFrameWouldSend) {
    config->GetGameEnvironmentConfig()->IsVersionSupported = false;
    Server().InjectFault({.path = "/exist", .kind = FaultKind::Delay, .delay = 1min});
    const auto withdrawn = Send("a");
    Send("b");
    Send("c");
    Frames(3);
    withdrawn->CancelTheRequest();
    Frames(10);
    // Only "a" has reached the server: with it withdrawn, "b" could leave only through the frame's
    // own step, which is held back here.
    EXPECT_EQ(Received(), 1);
    EXPECT_TRUE(heard.empty());

    // Queuing "d" sets the queue going again from its front, so "b" leaves first and each finished
    // request sends the next. Together with the withdrawn "a" that makes four received.
    Send("d");
    ASSERT_TRUE(RunUntil([&] { return heard.size() == 3; }));
    EXPECT_EQ(heard, (Texts{"b", "c", "d"}));
    EXPECT_EQ(Received(), 4);
}

TEST_F(RequestQueue, ASlotRefusesASecondRequestButIsFreeInItsCallback) {
    RequestSlot slot;
    EXPECT_TRUE(slot.Send<Probe>("id", Note("replaced")));
    // Replacing withdraws the request already in the slot, so "replaced" is never heard, whereas
    // the plain send further down is refused because the slot is taken.
    slot.Replace<Probe>("id", Note("a", [&] {
                            // By the time the callback runs the slot has let go of "a", so
                            // cancelling here does no harm and the new send is accepted.
                            slot.Cancel();
                            slot.Send<Probe>("id", Note("c"));
                        }));
    EXPECT_FALSE(slot.Send<Probe>("id", Note("b")));
    Frames(10);
    EXPECT_EQ(heard, (Texts{"a", "c"}));
    EXPECT_FALSE(slot.IsRequesting());
}

TEST_F(RequestQueue, AResentReadCarriesOneConnectionIdWhichMayBeEmpty) {
    ExpectError("There is an error code");
    ExpectError("Failed to get signalR connectionId for request name: get");
    // The ampersand checks that the id is escaped: unescaped, it would split the field in two.
    const auto request = SendRequest<GetPlayerByIdBackendRequest>("a&b", [] {});
    Frames(3);
    // With the connection stopped, the second sending has no id to give. The whole field list is
    // compared, so a ConnectionId left over from the first sending would show up as an extra
    // field.
    queue->SignalRController()->StopSignalRConnection(true);
    request->RequestToBackend();
    Frames(3);
    EXPECT_EQ(Server().LastRequest("/Player/get"), (sandbox::FieldList{{"PlayerId", "a&b"}, {"ConnectionId", ""}}));
}

TEST_F(RequestQueue, AHubAnswerReachesAnAcknowledgedRequestOnce) {
    ExpectError("There is an error code");
    const auto send = [&](std::string name) {
        return SendRequest<SignalRStringRequest>(
            ApiPath::Main("/api/GameUser/").Get("exist", {{"UserId", name}}), [] {}, "ANSWER",
            Unguarded(
                [this, name](bool, const std::string&, const std::string& data) { heard.push_back(name + data); }));
    };
    Server().InjectFault({.path = "/exist", .kind = FaultKind::Refuse});
    const auto refused = send("a"), cancelled = send("b"), waiting = send("c"), redirected = send("d");
    // The callback is exchanged before any answer arrives, so "e" must be heard in place of "d".
    redirected->SetSignalRCallback(
        Unguarded([this](bool, const std::string&, const std::string& data) { heard.push_back("e" + data); }));
    // Lets the plain HTTP answers arrive first. The refused "a" then no longer waits for the hub,
    // and "b" is cancelled while waiting.
    Frames(10);
    cancelled->CancelTheRequest();
    Server().Push("ANSWER", "1");
    // The second push must find nobody listening, since the first one already served "c" and "d";
    // otherwise "c2" or "e2" would appear.
    Server().Push("ANSWER", "2");
    Frames(3);
    EXPECT_EQ(heard, (Texts{"c1", "e1"}));
    EXPECT_FALSE(waiting->IsListeningSignalR());
}

TEST_F(RequestQueue, WaitingForAConnectionIdEndsWithItOrAtTheTimeOut) {
    ExpectError("Try to get connectionId for a network request has timeout.");
    const Ref<GameDataManager> data = Build("<object/>")->AddComponent<GameDataManager>();
    data->Init(nullptr);
    // Sets the limit for waiting to 1, well within the two seconds that each wait below lets pass.
    data->LoadDocument(R"({"game_info": {"signalr_timeout_for_get_player_by_id": 1}})");
    const auto request = MakeShared<BackendRequest<bool, NeedConnectionIdRequestBase>>(
        NetworkBackendRequestBase::Description(), nullptr);
    const auto wait = [&] {
        request->StartGetConnectionId(Unguarded([&] { heard.push_back("id"); }),
                                      Unguarded([&] { heard.push_back("none"); }));
        Seconds(2);
    };
    const NetworkSignalRController::ConnectionIdCallback withdrawn =
        Unguarded([&](const std::string&) { heard.push_back("withdrawn"); });
    queue->SignalRController()->StopSignalRConnection(true);
    queue->SignalRController()->GetConnectionId(withdrawn);
    // Withdrawn before a connection exists, this callback must stay silent when the connection
    // starts later.
    queue->SignalRController()->CancelGetConnectionId(withdrawn);
    wait();
    queue->SignalRController()->StartSignalRConnection(false);
    wait();
    queue->SignalRController()->StopSignalRConnection(true);
    // Both callbacks record the same word because neither may run: the wait is stopped at once,
    // and the time that follows covers both a new connection and the expired limit.
    request->StartGetConnectionId(Unguarded([&] { heard.push_back("stopped"); }),
                                  Unguarded([&] { heard.push_back("stopped"); }));
    request->StopGetConnectionId();
    queue->SignalRController()->StartSignalRConnection(false);
    Seconds(2);
    EXPECT_EQ(heard, (Texts{"none", "id"}));
}

// Either may also be given after the request is made.
TEST_F(RequestQueue, ARequestGoesOutOnlyWithItsAddressAndItsCallback) {
    ExpectError("Forget to call SetUri(), ActionName: exist");
    ExpectError("Forget to call SetReponseCallback()?, ActionName: exist");
    const auto request = MakeShared<Probe>("late", Probe::ResponseCallback());
    // The address is kept before it is cleared, so that it can be given back for the second
    // attempt.
    const std::string address = request->Uri();
    request->SetUri("");
    request->RequestToBackend();
    request->SetUri(address);
    request->RequestToBackend();
    // Both attempts, one without an address and one without a callback, were turned down before
    // entering the queue, and the same request can still be sent once it is complete.
    EXPECT_TRUE(queue->IsIdle());

    request->SetReponseCallback(Note("late"));
    request->RequestToBackend();
    ASSERT_TRUE(RunUntil([&] { return !heard.empty(); }));
    EXPECT_EQ(heard, Texts{"late"});
}

/// A queue set to a backend on the developer's own machine, which here is the sandbox.
class LocalServerQueue : public RequestQueue {
protected:
    std::string ManagerAttributes() override {
        return fmt::format(R"(useLocalServer="true" serverIdLocal="local_9" localServerUri="{}"
                              localServerGameplayUri="{}" localSignalRUri="{}" localSignalRAPIUri="{}/api/broadcast")",
                           Server().BaseUrl(), GameplayUrl(), Server().HubUrl(), Server().BaseUrl());
    }
};

TEST_F(LocalServerQueue, EveryServerThatIsChosenIsReplacedByTheLocalOne) {
    // None of these values may survive: the getters below must return the local settings, even for
    // the server id.
    queue->SetServerData("sea1_sg1", "http://127.0.0.1:9", "http://127.0.0.1:9", {"http://127.0.0.1:9/api"},
                         {"http://127.0.0.1:9/hub"});
    EXPECT_EQ(queue->ServerId(), "local_9");
    EXPECT_EQ(queue->BaseBackendAPIUri(), queue->LocalServerUri());
    EXPECT_EQ(queue->BaseBackendGameplayAPIUri(), queue->LocalServerGameplayUri());
    EXPECT_EQ(queue->SignalRController()->CurrentSignalRHubUri(), queue->LocalSignalRUri());
    EXPECT_EQ(queue->SignalRController()->CurrentSignalRAPIUri(), queue->LocalSignalRAPIUri());

    // A real request shows that the local address is used for sending and not merely reported.
    Send("a");
    ASSERT_TRUE(RunUntil([&] { return !heard.empty(); }));
    EXPECT_EQ(heard, Texts{"a"});
    EXPECT_EQ(Received(), 1);
}

} // namespace
} // namespace pellinor
