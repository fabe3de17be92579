/*
 * Checks HTTP requests and the remote configuration built on them, in two settings. HttpTest talks
 * to small scripted servers over real sockets and has to wait for traffic, while SandboxHttpTest
 * uses a sandbox whose clock moves only with the frames, so it can say in which frame an answer is
 * due. In both, a request does nothing until it is sent, and its state, response and error are
 * read once it is done. Faults are injected before the request that is to meet them.
 */
#include "engine/net/remote_config.h"
#include "platform_test.h"
#include "support/engine/scripted_server.h"

#include <atomic>

namespace engine {
namespace {

using sandbox::FaultKind;
using testing::EndsWith;
using testing::HasSubstr;
using testing::StartsWith;

class HttpTest : public PlatformTest {
public:
    // The assertion leaves only this helper, not the calling test, so callers still check the
    // outcome for themselves.
    void Exchange(HttpRequest& request) {
        request.Send();
        ASSERT_TRUE(AwaitTraffic([&] { return request.IsDone(); }));
    }
};

TEST_F(HttpTest, SendsHeadersAndOrderedFieldsWithGetAndPost) {
    // The server answers with the request it received, so the response body shows exactly what was
    // sent.
    const ScriptedServer echo([](ScriptedConnection& client) { client.Reply(client.request); });
    for (const auto& [method, verb] : {std::pair(HttpMethod::Get, "GET"), {HttpMethod::Post, "POST"}}) {
        HttpRequest request(method, echo.Address("/api/?name=two words"));
        request.SetHeader("Server-Id", "old");
        // Header names match whatever their case, so this replaces "old" and does not add a second
        // header.
        request.SetHeader("server-id", "new");
        request.AddField("Id", "b&c=");
        request.AddField("Empty", "");
        // A repeated field name is kept as a second field, in its place. The Thai letter is three
        // bytes in UTF-8, hence %E0%B8%81 below.
        request.AddField("Id", "ก");
        Exchange(request);

        ASSERT_TRUE(request.IsSuccess()) << request.Error();
        const std::string& seen = request.Response()->body;
        EXPECT_THAT(seen, StartsWith(verb + std::string(" /api/?name=two%20words ")));
        EXPECT_THAT(seen, testing::AllOf(HasSubstr("server-id: new"), testing::Not(HasSubstr("old"))));
        EXPECT_THAT(seen, EndsWith("\r\n\r\nId=b%26c%3D&Empty=&Id=%E0%B8%81"));
    }
}

TEST_F(HttpTest, JudgesTheStatus) {
    for (const auto& [status, isSuccess] :
         {std::pair("204 No Content", true), {"304 Not Modified", true}, {"404 Not Found", false}}) {
        const ScriptedServer peer([&](ScriptedConnection& client) { client.Reply("", status); });
        HttpRequest request(HttpMethod::Head, peer.Address());
        Exchange(request);
        // A 404 still has a response: a refusal by the server is not a success, but it differs
        // from a request that got no answer.
        ASSERT_TRUE(request.Response());
        EXPECT_EQ(fmt::format("{} {}", request.Response()->statusCode, request.Response()->message), status);
        EXPECT_EQ(request.IsSuccess(), isSuccess);
    }
}

TEST_F(HttpTest, RefusesAnUntrustedCertificateOtherSchemesAndSmuggledHeaders) {
    std::atomic<int> served = 0;
    const ScriptedServer secure([&](ScriptedConnection&) { ++served; }, true);
    const ScriptedServer plain([&](ScriptedConnection&) { ++served; });
    // Each row has one flaw and the reason expected for it. The plain server would serve the last
    // one but for the line break in its header, so the count of 0 shows that it was refused before
    // being sent.
    for (const auto& [url, header, reason] : {std::tuple(secure.Address(), "fine", "certificate"),
                                              {"file:///etc/hostname", "fine", "not an http"},
                                              {plain.Address(), "a\r\nAuthorization: b", "line break"}}) {
        HttpRequest request(HttpMethod::Get, url);
        request.SetHeader("Note", header);
        Exchange(request);
        EXPECT_EQ(request.State(), HttpRequestState::Failed);
        EXPECT_THAT(request.Error(), HasSubstr(reason));
    }
    EXPECT_EQ(served, 0);
}

TEST_F(HttpTest, RetriesAConnectionThatTimesOut) {
    // A plain server takes the secure greeting for the start of a request, and waits for the rest.
    const ScriptedServer mute([](ScriptedConnection&) {});
    // Dropping the first 4 characters, "http", leaves "://" and the rest, so the address becomes a
    // secure one on the same port.
    HttpRequest request(HttpMethod::Get, "https" + mute.Address().substr(4));
    request.SetConnectTimeout(2);
    request.SetMaxRetries(1);
    request.Send();
    // Two attempts of 2 s each end at 4 s: at 3.5 s the second is still running, and at 4.5 s both
    // are spent.
    Seconds(3.5);
    EXPECT_FALSE(request.IsDone());
    Seconds(1);
    EXPECT_EQ(request.State(), HttpRequestState::ConnectionTimedOut);
}

TEST_F(HttpTest, ReportsAThrottledConfiguration) {
    const ScriptedServer peer([](ScriptedConnection& client) { client.Reply("", "429 Slow", "Retry-After: 90\r\n"); });
    Settings().configUrl = peer.Address();
    RemoteConfig& config = Service<RemoteConfig>();
    config.Fetch({});
    ASSERT_TRUE(AwaitTraffic([&] { return config.LastFetchStatus() == RemoteFetchStatus::Throttled; }));
    // The end time is reckoned from the answer, so a second is allowed for the time that has
    // passed since.
    EXPECT_NEAR((config.ThrottleEndTime() - DateTime::UtcNow()).TotalSeconds(), 90, 1);
}

class SandboxHttpTest : public SandboxedTest {
public:
    // The caller must keep what this returns: dropping the request withdraws it, and its label is
    // then never reported.
    Owned<HttpRequest> Send(std::string label = {}) {
        auto request = MakeOwned<HttpRequest>(HttpMethod::Get, server.ConfigUrl(),
                                              Bind(&listener, [this, label] { reports += label; }));
        request->SetTimeout(5);
        request->SetMaxRetries(2);
        request->Send();
        return request;
    }

    std::string reports;
};

TEST_F(SandboxHttpTest, AnswersInTheNextFrameInTheOrderSentUnlessWithdrawn) {
    for (int round = 0; round < 20; ++round) {
        Owned<HttpRequest> requests[] = {Send("a"), Send("b"), Send("c"), Send("d"), Send("e")};
        requests[1]->Abort();
        // Dropping "d" counts as withdrawing it, just as Abort does for "b", which leaves "ace".
        requests[3] = nullptr;
        Frame();
        // The exchange also empties the reports, so that each round starts afresh.
        ASSERT_EQ(std::exchange(reports, {}), "ace");
    }
}

TEST_F(SandboxHttpTest, NeverRepeatsWhatReachedTheServer) {
    const auto warmUp = Send();
    Frame();
    for (const FaultKind kind : {FaultKind::Cut, FaultKind::Truncate, FaultKind::Status503}) {
        const size_t before = server.RequestCount("");
        server.InjectFault({.kind = kind});
        const auto request = Send();
        // Five frames leave room for a repeat to show. Send allows two retries, yet the count may
        // rise by only one, since the server has already seen the request.
        Frames(5);
        EXPECT_TRUE(request->IsDone());
        EXPECT_FALSE(request->IsSuccess());
        EXPECT_EQ(server.RequestCount(""), before + 1);
    }
}

TEST_F(SandboxHttpTest, DelaysAndTimeOutsRunOnTheSteppedClock) {
    server.InjectFault({.kind = FaultKind::Delay, .delay = std::chrono::seconds(3)});
    const auto slow = Send();
    Seconds(2.9);
    EXPECT_FALSE(slow->IsDone());
    Seconds(0.2);
    EXPECT_TRUE(slow->IsSuccess());

    // The delay is longer than the 5 s that Send allows, so the request times out first. The fault
    // is used up by it, and the next request is answered at once.
    server.InjectFault({.kind = FaultKind::Delay, .delay = std::chrono::seconds(30)});
    const auto tooSlow = Send();
    Seconds(5.1);
    EXPECT_EQ(tooSlow->State(), HttpRequestState::TimedOut);
    const auto next = Send();
    Frame();
    EXPECT_TRUE(next->IsSuccess());
}

TEST_F(SandboxHttpTest, RemoteValuesShowOnceActivatedAndOutliveAFailedFetch) {
    RemoteConfig& config = Service<RemoteConfig>();
    config.Fetch({});
    EXPECT_EQ(config.LastFetchStatus(), RemoteFetchStatus::Pending);
    Frame();
    EXPECT_EQ(config.LastFetchStatus(), RemoteFetchStatus::Success);
    // A fetch alone shows nothing: the values stay hidden until Activate.
    EXPECT_TRUE(config.Keys().empty());

    server.InjectFault({.kind = FaultKind::Garbage});
    config.Fetch({});
    Frame();
    EXPECT_EQ(config.LastFetchStatus(), RemoteFetchStatus::Failure);
    // Activates the values of the first fetch, which the failed second one must not have
    // discarded.
    config.Activate({});
    EXPECT_THAT(config.TryGetText("release_game_config_1_0_0").value_or(""), HasSubstr("is_version_supported"));
}

} // namespace
} // namespace engine
