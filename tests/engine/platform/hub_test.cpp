/*
 * Tests the hub client at three levels: the reader that cuts a stream into records, the secure
 * socket beneath it, and whole connections. A connection first negotiates by POST, then opens a
 * socket with the token it was given, and reports its events as frames run. WatchedHub collects
 * these reports in order, so most tests compare one list. Scripted servers supply odd or broken
 * streams, while the sandbox supplies a working hub on a stepped clock, where pings, silences and
 * reconnections fall due at known times.
 */
#include "engine/core/clock.h"
#include "engine/net/hub_connection.h"
#include "engine/net/private/web_socket.h"
#include "engine/os/files.h"
#include "platform_test.h"
#include "support/engine/scripted_server.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::StartsWith;

/// A connection that writes down all that it reports.
struct WatchedHub {
    // All handlers are added before Start, so no event can be missed. They hold this object's
    // address, so it must stay where it is for as long as the hub may report.
    explicit WatchedHub(std::string url, std::string accessToken = "") : hub(MakeOwned<HubConnection>(std::move(url))) {
        if (!accessToken.empty())
            hub->SetAccessTokenProvider([accessToken] { return accessToken; });
        const auto note = [this](const char* text) { return Unguarded([this, text] { seen.push_back(text); }); };
        hub->EventConnected.Add(note("connected"));
        hub->EventReconnecting.Add(note("reconnecting"));
        hub->EventReconnected.Add(note("reconnected"));
        hub->EventClosed.Add(note("closed"));
        hub->EventError.Add(Unguarded([this](const std::string& error) { seen.push_back("error: " + error); }));
        // Only the second argument is noted; the first may be null, as in one of the streams
        // below.
        hub->On("NEWS", Unguarded([this](const std::string&, const std::string& text) { seen.push_back(text); }));
        hub->Start();
    }
    bool HasEnded() const { return hub->State() == HubState::Closed; }

    Owned<HubConnection> hub;
    std::vector<std::string> seen;
};

/// Sends `stream` in messages of `pieceSize` bytes, then waits for the client to go.
auto HubScript(std::string stream, size_t pieceSize) {
    // Runs once for each connection: the negotiation gets its reply and returns, and the socket
    // request goes on below. Everything is captured by value, since the script outlives this call.
    // The address must carry the token and not the public id.
    return [=](ScriptedConnection& client) {
        if (client.request.starts_with("POST /hub/negotiate?negotiateVersion=1 "))
            return client.Reply(R"({"connectionId":"public","connectionToken":"secret"})");
        EXPECT_THAT(client.request, StartsWith("GET /hub?id=secret "));
        client.AcceptWebSocket();
        // Cuts by size alone, so a message may end inside a record or hold several of them.
        for (size_t at = 0; at < stream.size(); at += pieceSize)
            client.WriteMessage(stream.substr(at, pieceSize));
        // Keeps the script from returning until the client has gone, so that it is the client that
        // ends the connection.
        while (!client.ReadSome().empty()) {
        }
    };
}

using HubTest = PlatformTest;

TEST(HubRecords, SurviveACutAtEveryByte) {
    // Records end with \x1e, so the last one, which lacks it, must never come out. Some cuts fall
    // inside a three-byte Thai letter.
    const std::string stream = "{}\x1e{\"a\":\"ไทย\"}\x1e{\"b\":2}\x1e{\"unfinished";
    // Both ends are included: at 0 and at the full size, one of the two pieces is empty.
    for (size_t cut = 0; cut <= stream.size(); ++cut) {
        hub::RecordReader reader;
        std::vector<std::string> records = reader.Feed(stream.substr(0, cut));
        std::ranges::copy(reader.Feed(stream.substr(cut)), std::back_inserter(records));
        EXPECT_THAT(records, ElementsAre("{}", "{\"a\":\"ไทย\"}", "{\"b\":2}"));
    }
}

TEST_F(HubTest, ReadsRecordsSplitAndJoinedAcrossMessages) {
    // Opens with the handshake answer "{}", which gives "connected". The two NEWS records are
    // noted, the record of type 6 and the target without a handler leave no trace, and type 7
    // closes the hub.
    const std::string stream = "{}\x1e"
                               "{\"type\":1,\"target\":\"NEWS\",\"arguments\":[\"id\",\"one\"]}\x1e{\"type\":6}\x1e"
                               "{\"type\":1,\"target\":\"UNHEARD\",\"arguments\":[]}\x1e"
                               "{\"type\":1,\"target\":\"NEWS\",\"arguments\":[null,\"two\"]}\x1e{\"type\":7}\x1e";
    for (const size_t pieceSize : {1, 2, 7, 50, 125}) {
        const ScriptedServer peer(HubScript(stream, pieceSize));
        WatchedHub watched(peer.Address("/hub"));
        ASSERT_TRUE(AwaitTraffic([&] { return watched.HasEnded(); }));
        EXPECT_THAT(watched.seen, ElementsAre("connected", "one", "two", "closed"));
        EXPECT_EQ(watched.hub->ConnectionId(), "public");
    }
}

TEST_F(HubTest, EndsWithAnErrorWhenTheServerSaysSo) {
    // A refused handshake, a close that carries an error, and a record that is not JSON. Only the
    // second gets as far as connecting, so the check looks at the last report alone.
    for (const char* stream : {"{\"error\":\"no\"}\x1e", "{}\x1e{\"type\":7,\"error\":\"no\"}\x1e", "<html>\x1e"}) {
        const ScriptedServer peer(HubScript(stream, 100));
        WatchedHub watched(peer.Address("/hub"));
        ASSERT_TRUE(AwaitTraffic([&] { return watched.HasEnded(); }));
        EXPECT_THAT(watched.seen.back(), StartsWith("error: "));
    }
}

TEST_F(HubTest, GivesUpOnASilentServer) {
    const ScriptedServer peer(HubScript("{}\x1e", 100));
    WatchedHub watched(peer.Address("/hub"));
    ASSERT_TRUE(AwaitTraffic([&] { return !watched.seen.empty(); }));
    // The client allows 30 s of silence: 29 s pass without a report, and 2 more go over the limit.
    Frame(29);
    EXPECT_THAT(watched.seen, ElementsAre("connected"));
    Frame(2);
    EXPECT_THAT(watched.seen, ElementsAre("connected", "reconnecting"));
}

TEST_F(HubTest, ASecureSocketOpensOnlyWithATrustedCertificate) {
    const ScriptedServer peer(HubScript("hello", 100), true);
    const auto connect = [&] {
        const auto socket = WebSocket::Connect(*Url::TryParse(peer.Address("/hub?id=secret")));
        AwaitTraffic([&] {
            // No hub drives this socket, so the waiting condition itself has to pump it; without
            // that nothing would ever arrive.
            socket->Pump();
            return !socket->received.empty() || socket->state == WebSocket::State::Closed;
        });
        return socket->received + socket->error;
    };
    EXPECT_THAT(connect(), testing::HasSubstr("certificate verify failed"));

    ASSERT_TRUE(TryWriteFile(dataDir / "trusted.pem", peer.CertificatePem()));
    // OpenSSL takes its trusted certificates from the file named here. Between the two attempts
    // only this changes, so it alone accounts for the second one's success.
    setenv("SSL_CERT_FILE", (dataDir / "trusted.pem").c_str(), 1);
    EXPECT_EQ(connect(), "hello");
    // The variable belongs to the whole process, so leaving it set would change what later tests
    // trust.
    unsetenv("SSL_CERT_FILE");
}

/// A sandbox's hub, which takes only a client with a request token.
class SandboxHubTest : public SandboxedTest {
protected:
    std::string NewToken() {
        const Owned<HttpRequest> request =
            MakeOwned<HttpRequest>(HttpMethod::Post, server.BaseUrl() + "/api/auth/create-token");
        for (const auto& [name, value] :
             {std::pair{"Credential", "sandbox-credential"}, {"Username", "sandbox"}, {"Password", "sandbox-password"}})
            request->AddField(name, value);
        request->Send();
        // An expectation and not an assertion, because an assertion that returns early cannot be
        // used in a function with a result.
        EXPECT_TRUE(RunUntil([&] { return request->IsDone(); }));
        const std::string body = request->Response() ? request->Response()->body : "";
        // The 9 is the length of "Token":" with its quotes and colon, so start is the first
        // character of the token, which runs up to the next quote.
        const size_t start = body.find("\"Token\":\"") + 9;
        return body.substr(start, body.find('"', start) - start);
    }
};

TEST_F(SandboxHubTest, ReceivesEachPushInTheNextFrameAndStaysAlive) {
    WatchedHub watched(server.HubUrl(), NewToken());
    Frames(2);
    ASSERT_THAT(watched.seen, ElementsAre("connected"));

    const std::string large(3'000'000, 'x');
    server.Push("NEWS", large);
    server.Push("NEWS", "small");
    Frame();
    ASSERT_EQ(watched.seen.size(), 3u);
    // Compared outside the matcher, so that a failure does not print three million characters.
    EXPECT_TRUE(watched.seen[1] == large);

    watched.seen.clear();
    // Two minutes are well past the 30 s of silence that either side allows, so the hub stays open
    // only if pings go both ways. A lost connection would show up in the list.
    for (int second = 0; second < 120; ++second)
        Frame(1);
    watched.hub->Off("NEWS");
    server.Push("NEWS", "unheard");
    Frame();
    watched.hub->Close();
    Frames(2);
    EXPECT_THAT(watched.seen, ElementsAre("closed"));
    EXPECT_TRUE(server.WaitUntilIdle().hubConnections.empty());
}

TEST_F(SandboxHubTest, ReconnectsUnderANewIdAndGivesUpAfterFourTries) {
    WatchedHub watched(server.HubUrl(), NewToken());
    Frames(2);
    const std::string firstId = watched.hub->ConnectionId();
    server.DropHub();
    Frames(4);
    EXPECT_THAT(watched.seen, ElementsAre("connected", "reconnecting", "reconnected"));
    EXPECT_NE(watched.hub->ConnectionId(), firstId);

    // Holds for each negotiation from here on, unlike a plain fault, so that every attempt to
    // reconnect fails.
    server.InjectFault({.path = "negotiate", .kind = sandbox::FaultKind::Status503, .always = true});
    server.DropHub();
    const double lostAt = Clock::RealTime();
    ASSERT_TRUE(RunUntil([&] { return watched.HasEnded(); }, 60));
    // The four tries come after waits of 0, 2, 10 and 30 s, so the hub gives up 42 s after the
    // loss.
    EXPECT_NEAR(Clock::RealTime() - lostAt, 0 + 2 + 10 + 30, 0.5);
    // Two negotiations succeeded, the first connection and its reconnection; the other four are
    // the failed tries.
    EXPECT_EQ(server.RequestCount("negotiate"), 2u + 4u);
    EXPECT_THAT(watched.seen.back(), StartsWith("error: Negotiation failed"));
}

// Each attempt asks for the token again, so a reconnection carries the latest one; without one the hub refuses.
TEST_F(SandboxHubTest, NegotiatesAndUpgradesWithTheTokenOfTheMoment) {
    WatchedHub refused(server.HubUrl());
    ASSERT_TRUE(RunUntil([&] { return refused.HasEnded(); }));
    EXPECT_THAT(refused.seen, ElementsAre(StartsWith("error: Negotiation failed")));

    std::string token = NewToken();
    const Owned<HubConnection> hub = MakeOwned<HubConnection>(server.HubUrl());
    // Captured by reference, so that the new token assigned below is the one the reconnection
    // gets. The variable has to outlive the hub's use of it.
    hub->SetAccessTokenProvider([&token] { return token; });
    hub->Start();
    Frames(2);
    ASSERT_EQ(hub->State(), HubState::Connected);
    // The first token is refused from now on.
    server.ExpireTokens();
    token = NewToken();
    server.DropHub();
    Frames(4);
    ASSERT_EQ(hub->State(), HubState::Connected);
    // One refused for want of a token, one for the first connection and one for the reconnection.
    EXPECT_EQ(server.RequestCount("negotiate"), 3u);
}

TEST_F(SandboxHubTest, AHandlerMayDropItsConnection) {
    WatchedHub watched(server.HubUrl(), NewToken());
    // Destroys the connection while it is calling this handler, so it must not touch itself
    // afterwards, nor pass on the NEWS that is already waiting behind.
    watched.hub->On("BYE", Unguarded([&] { watched.hub = nullptr; }));
    Frames(2);
    server.Push("BYE", "");
    server.Push("NEWS", "too late");
    Frames(2);
    EXPECT_THAT(watched.seen, ElementsAre("connected"));
}

// A frame in which neither side has anything to move asks nothing of the sandbox; whatever either side has, and
// whatever the clock makes due, is still seen in its own frame.
TEST_F(SandboxHubTest, AQuietFrameAsksNothingOfTheServerAndTrafficIsSeenInItsFrame) {
    WatchedHub watched(server.HubUrl(), NewToken());
    Frames(2);
    ASSERT_THAT(watched.seen, ElementsAre("connected"));
    // Compares the server's event count from before and after the frames; a single event on either
    // side makes it false.
    const auto areQuiet = [&](int frames) {
        const uint64_t before = server.Events();
        Frames(frames);
        return server.Events() == before;
    };
    EXPECT_TRUE(areQuiet(60));

    server.Push("NEWS", "pushed");
    Frame();
    EXPECT_EQ(watched.seen.back(), "pushed");
    EXPECT_TRUE(areQuiet(10));

    const auto request = MakeOwned<HttpRequest>(HttpMethod::Get, server.ConfigUrl());
    request->Send();
    Frame();
    EXPECT_TRUE(request->IsSuccess());
    EXPECT_TRUE(areQuiet(10));

    // Held for half a second from the frame that sent it.
    server.InjectFault({.kind = sandbox::FaultKind::Delay, .delay = std::chrono::milliseconds(500)});
    const auto held = MakeOwned<HttpRequest>(HttpMethod::Get, server.ConfigUrl());
    held->Send();
    // The first of these frames sends the request, at 0.1 s, so the answer is due at 0.6 s: not in
    // any of these five, but in the sixth.
    for (int frame = 0; frame < 5; ++frame) {
        Frame(0.1);
        EXPECT_FALSE(held->IsDone()) << frame;
    }
    Frame(0.1);
    EXPECT_TRUE(held->IsSuccess());

    // Each side closes a hub that it has not heard from for 30 s; the sandbox pings after 10 s of its own silence, the
    // client every 15 s.
    watched.seen.clear();
    const size_t recordsBefore = server.WaitUntilIdle().hubConnections.begin()->second.records;
    Seconds(95);
    EXPECT_TRUE(watched.seen.empty());
    const auto hubs = server.WaitUntilIdle().hubConnections;
    ASSERT_EQ(hubs.size(), 1u);
    // In 95 s there are nine full spans of 10 s, one for each ping of the sandbox.
    EXPECT_EQ(hubs.begin()->second.records, recordsBefore + 9);
}

} // namespace
} // namespace engine
