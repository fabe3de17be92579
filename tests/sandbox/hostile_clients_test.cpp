#include "sandbox/api/call.h"
#include "sandbox/client.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gmock/gmock.h>
#include <malloc.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HOSTILE_ADDRESS_CHECKED 1
#endif
#endif
#ifndef HOSTILE_ADDRESS_CHECKED
#define HOSTILE_ADDRESS_CHECKED 0
#endif
#if HOSTILE_ADDRESS_CHECKED
#include <sanitizer/allocator_interface.h>
#endif

#include <chrono>
#include <cstring>
#include <deque>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <thread>
#include <vector>

namespace sandbox::test {

using namespace std::chrono_literals;

namespace {

/// The status line's code of an upgrade to the hub.
int Upgrade(std::uint16_t port, const std::string& query, const std::string& headers = "") {
    Connection connection(port);
    connection.Write(
        fmt::format("GET /LiveHub?{} HTTP/1.1\r\nHost: test\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                    "Sec-WebSocket-Key: AAAAAAAAAAAAAAAAAAAAAA==\r\nSec-WebSocket-Version: 13\r\n{}\r\n",
                    query, headers));
    const std::string head = connection.ReadUntil("\r\n");
    return head.size() > 12 ? std::stoi(head.substr(9, 3)) : 0;
}

/// Whether the sandbox has closed the connection, once it has handled all that reached it.
bool IsClosed(Sandbox& server, Connection& connection) {
    server.WaitUntilIdle();
    return connection.IsReadable() && connection.Read(1).empty();
}

/// A folder of the sample game's assets whose texts are copies of their own, for a test to change under a running
/// sandbox; the rest are links to the sample game's.
std::filesystem::path AssetsWithOwnTexts(const std::string& name) {
    namespace fs = std::filesystem;
    const fs::path sample = TestOptions().assetsDir,
                   root = fs::temp_directory_path() / fmt::format("{}-{}", name, getpid());
    fs::remove_all(root);
    fs::create_directories(root);
    for (const char* each : {"sandbox", "gamedata", "content", "packaged"}) {
        fs::create_directory_symlink(fs::canonical(sample / each), root / each);
    }
    fs::copy(sample / "texts", root / "texts", fs::copy_options::recursive);
    return root;
}

} // namespace

using HostileClientTest = SandboxTest;

// Negotiation and the upgrade take only a token that the backend gave out, and the upgrade only the one that
// negotiated; a heartbeat echoes only over the caller's own connection.
TEST_F(HostileClientTest, TheHubTakesOnlyAClientWithItsOwnRequestToken) {
    const auto negotiate = [&](const std::string& headers) {
        return Fetch(server.Port(), "POST /LiveHub/negotiate?negotiateVersion=1", headers);
    };
    EXPECT_EQ(negotiate("").status, 401);
    EXPECT_EQ(negotiate("Authorization: Bearer guess\r\n").status, 401);
    const HttpReply offer = negotiate("Authorization: Bearer " + me.token + "\r\n");
    ASSERT_EQ(offer.status, 200);
    const std::string id = "id=" + View(ParseJson(offer.body))["connectionToken"].Text();

    Client stranger(server, "second");
    stranger.Register();
    EXPECT_EQ(Upgrade(server.Port(), id), 401);
    EXPECT_EQ(Upgrade(server.Port(), id + "&access_token=guess"), 401);
    EXPECT_EQ(Upgrade(server.Port(), id + "&access_token=" + stranger.token), 404);
    EXPECT_EQ(Upgrade(server.Port(), id, "Authorization: Bearer " + me.token + "\r\n"), 101);

    const auto mine = GoOnline(me), theirs = GoOnline(stranger);
    stranger.Do("POST /api/broadcast/heartbeat", {{"EventName", "HEARTBEAT"}, {"ClientId", mine->id}});
    EXPECT_TRUE(mine->Received("HEARTBEAT").empty());
    me.Do("POST /api/broadcast/heartbeat", {{"EventName", "HEARTBEAT"}, {"ClientId", mine->id}});
    EXPECT_EQ(mine->Received("HEARTBEAT").size(), 1);
    EXPECT_TRUE(theirs->Received("HEARTBEAT").empty());
}

// A player's calls may name any connection id, but what they send goes only to a connection of that player: another's
// neither gets the caller's player or shop in place of its own nor the caller's mail once the caller has bound it.
TEST_F(HostileClientTest, APlayerCannotAimItsPushesAtAnotherPlayersConnection) {
    const auto mine = GoOnline(me);
    Client stranger(server, "second");
    stranger.Register();
    const auto theirs = GoOnline(stranger);
    // Each look drops the records of other events, so each comes right after its call.
    stranger.Do("GET /api/playerqueue/get", {{"ConnectionId", mine->id}});
    EXPECT_TRUE(mine->Received("GET_PLAYER").empty());
    stranger.Do("GET /api/ShopQueue/get", {{"ConnectionId", mine->id}});
    EXPECT_TRUE(mine->Received("GET_SHOP").empty());
    stranger.Do("POST /api/Player/update_signalr", {{"ConnectionId", mine->id}});
    server.SendMail("gift", "", stranger.playerId);
    EXPECT_TRUE(mine->Received("INBOX_NOTIFICATION").empty());
    EXPECT_TRUE(theirs->Received("GET_PLAYER").empty());

    me.Do("GET /api/playerqueue/get", {{"ConnectionId", mine->id}});
    EXPECT_EQ(mine->Received("GET_PLAYER").size(), 1);
    server.SendMail("gift", "", me.playerId);
    EXPECT_EQ(mine->Received("INBOX_NOTIFICATION").size(), 1);
}

// Requests whose body cannot be measured, or whose upgrade is not the protocol's, are refused with its status and the
// connection closes after the reply, so that nothing behind the head is read as a request of its own.
TEST_F(HostileClientTest, TheWireRefusesWhatItCannotReadWithTheProtocolsStatus) {
    const std::string post = "POST /api/auth/create-token HTTP/1.1\r\nHost: test\r\n";
    const std::string form = "Credential=sandbox-credential&Username=sandbox&Password=sandbox-password";
    const std::string chunked = fmt::format("{:x}\r\n{}\r\n0\r\n\r\n", form.size(), form);
    const std::string smuggled = "GET /config HTTP/1.1\r\nHost: test\r\n\r\n";
    const std::string upgrade = "GET /LiveHub?access_token=" + me.token +
                                " HTTP/1.1\r\nHost: test\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n";
    const std::string version13 = upgrade + "Sec-WebSocket-Version: 13\r\n";
    const struct {
        const char* name;
        std::string request;
        int status;
    } CASES[] = {
        {"a coding without chunked", post + "Transfer-Encoding: gzip\r\n\r\n" + smuggled, 400},
        {"chunked before another coding", post + "Transfer-Encoding: chunked, gzip\r\n\r\n" + chunked + smuggled, 400},
        {"an unknown coding before chunked", post + "Transfer-Encoding: gzip, chunked\r\n\r\n" + chunked + smuggled,
         501},
        {"a length and chunked", post + "Content-Length: 3\r\nTransfer-Encoding: chunked\r\n\r\n" + chunked, 400},
        {"two lengths that differ", post + "Content-Length: 5\r\nContent-Length: 6\r\n\r\n" + form, 400},
        {"a negative length", post + "Content-Length: -1\r\n\r\n" + form, 400},
        {"a chunk size past 64 bits", post + "Transfer-Encoding: chunked\r\n\r\n1ffffffffffffffff\r\nab\r\n", 400},
        {"a header line of 100 KB", post + "X-Padding: " + std::string(100'000, 'x') + "\r\n\r\n", 431},
        {"a target of 100 KB", "GET /config?" + std::string(100'000, 'x') + " HTTP/1.1\r\nHost: test\r\n\r\n", 414},
        {"version 2.0", "GET /config HTTP/2.0\r\nHost: test\r\n\r\n" + smuggled, 505},
        {"version 0.9", "GET /config HTTP/0.9\r\nHost: test\r\n\r\n" + smuggled, 505},
        {"a version of letters", "GET /config HTTP/x.y\r\nHost: test\r\n\r\n" + smuggled, 400},
        {"two hosts", "GET /config HTTP/1.1\r\nHost: test\r\nHost: other\r\n\r\n" + smuggled, 400},
        {"no host", "GET /config HTTP/1.1\r\n\r\n" + smuggled, 400},
        {"an expectation other than 100-continue", post + "Expect: 200-ok\r\nContent-Length: 3\r\n\r\nA=b" + smuggled,
         417},
        {"a key that is not Base64", version13 + "Sec-WebSocket-Key: !!!!!!!!!!!!!!!!!!!!!!==\r\n\r\n", 400},
        {"a key of 8 bytes", version13 + "Sec-WebSocket-Key: MTIzNDU2Nzg=\r\n\r\n", 400},
        {"an empty key", version13 + "Sec-WebSocket-Key: \r\n\r\n", 400},
        {"no key", version13 + "\r\n", 400},
        {"version 8", upgrade + "Sec-WebSocket-Key: AAAAAAAAAAAAAAAAAAAAAA==\r\nSec-WebSocket-Version: 8\r\n\r\n", 426},
    };
    for (const auto& each : CASES) {
        SCOPED_TRACE(each.name);
        Connection connection(server.Port());
        connection.Write(each.request);
        EXPECT_EQ(ReadReply(connection).status, each.status);
        EXPECT_TRUE(IsClosed(server, connection));
    }
    EXPECT_TRUE(server.WaitUntilIdle().hubConnections.empty());
    EXPECT_EQ(server.RequestCount("/config"), 0);
}

// The head's 8 KiB hold the request line and every header field together, however the head arrives: written one line
// at a time, each write ending a byte into the next line, a head of 100 KB of short fields was read whole, as the
// limit held only for what had not yet been taken of it. A head that fits is served however it comes.
TEST_F(HostileClientTest, TheHeadsLimitHoldsForTheWholeHeadHoweverItArrives) {
    constexpr std::size_t AT_ONCE = std::string::npos;
    const struct {
        const char* name;
        std::size_t fields;
        /// Each write ends this far into the next line; or the head is written at once.
        std::size_t into;
        int status;
    } CASES[] = {
        {"7 KB at once", 100, AT_ONCE, 200},
        {"7 KB line by line", 100, 0, 200},
        {"7 KB, each write a byte into the next line", 100, 1, 200},
        {"10 KB at once", 150, AT_ONCE, 431},
        {"10 KB line by line", 150, 0, 431},
        {"10 KB, each write a byte into the next line", 150, 1, 431},
        {"100 KB, each write a byte into the next line", 1450, 1, 431},
        {"a target of 7 KB and 7 KB of fields at once", 100, AT_ONCE, 431},
    };
    for (const auto& each : CASES) {
        SCOPED_TRACE(each.name);
        const std::string query = std::string_view(each.name).starts_with("a target") ? std::string(7000, 'q') : "";
        std::vector<std::string> lines{"GET /config?" + query + " HTTP/1.1\r\n", "Host: test\r\n"};
        for (std::size_t field = 0; field < each.fields; ++field) {
            lines.push_back(fmt::format("X-Field-{:04}: {}\r\n", field, std::string(53, 'x')));
        }
        lines.push_back("\r\n");
        const std::string head = fmt::format("{}", fmt::join(lines, ""));
        std::vector<std::string> writes;
        if (each.into == AT_ONCE) {
            writes.push_back(head);
        } else {
            for (std::size_t start = 0, line = 0; line < lines.size(); start += lines[line++].size()) {
                const std::size_t end = std::min(start + lines[line].size() + each.into, head.size());
                writes.push_back(
                    head.substr(start + (line > 0 ? each.into : 0), end - start - (line > 0 ? each.into : 0)));
            }
        }
        Connection connection(server.Port());
        for (const std::string& bytes : writes) {
            if (!connection.TryWrite(bytes)) {
                break;
            }
            server.WaitUntilIdle();
        }
        EXPECT_EQ(ReadReply(connection).status, each.status);
        EXPECT_EQ(IsClosed(server, connection), each.status != 200);
    }
    EXPECT_EQ(server.RequestCount("/config"), 3);
}

// A client that asks before it sends its body is told to go on, unless the head alone is refused; a client of the
// older version, which knows no such answer, is not told.
TEST_F(HostileClientTest, AClientThatExpectsToBeToldToGoOnIsTold) {
    const std::string form = "Credential=sandbox-credential&Username=sandbox&Password=sandbox-password";
    const auto head = [&](const char* version, std::size_t length) {
        return fmt::format("POST /api/auth/create-token {}\r\nHost: test\r\nExpect: 100-Continue\r\n"
                           "Content-Length: {}\r\n\r\n",
                           version, length);
    };
    Connection waiting(server.Port());
    waiting.Write(head("HTTP/1.1", form.size()));
    EXPECT_EQ(waiting.ReadUntil("\r\n\r\n"), "HTTP/1.1 100 Continue\r\n\r\n");
    waiting.Write(form);
    const HttpReply reply = ReadReply(waiting);
    EXPECT_EQ(reply.status, 200);
    EXPECT_TRUE(View(ParseJson(reply.body))["isSuccess"].Flag()) << reply.body;

    Connection tooLarge(server.Port());
    tooLarge.Write(head("HTTP/1.1", 2 << 20));
    EXPECT_EQ(ReadReply(tooLarge).status, 413);

    Connection older(server.Port());
    older.Write(head("HTTP/1.0", form.size()));
    server.WaitUntilIdle();
    EXPECT_FALSE(older.IsReadable());
    older.Write(form);
    EXPECT_EQ(ReadReply(older).status, 200);
}

// The hub's protocol is JSON in text frames: a binary frame closes with the WebSocket's status for data it does not
// take, a handshake whose version is not a number is refused, and so is a record whose type is not one.
TEST_F(HostileClientTest, TheHubTakesOnlyTheTextAndNumbersOfItsProtocol) {
    {
        Hub binary(server, me.token);
        const std::string record = "{\"type\":6}\x1e";
        binary.SendBytes(std::string{'\x82', char(0x80 | record.size()), 0, 0, 0, 0} + record);
        EXPECT_EQ(binary.CloseCode(), 1003);
    }
    for (const char* handshake : {R"({"protocol":"json","version":"1"})", R"({"protocol":["json"],"version":1})"}) {
        SCOPED_TRACE(handshake);
        Hub hub(server, me.token, false);
        hub.SendFrame(std::string(handshake) + "\x1e");
        EXPECT_TRUE(View(hub.NextRecord())["error"]);
        EXPECT_EQ(hub.CloseCode(), 1000);
    }
    Hub typeless(server, me.token);
    typeless.SendFrame("{\"type\":\"7\"}\x1e");
    const Json record = typeless.NextRecord();
    EXPECT_EQ(View(record)["type"].Int(), 7);
    EXPECT_TRUE(View(record)["error"]);
    EXPECT_EQ(typeless.CloseCode(), 1000);
}

// A client's close is echoed when its code is one that a peer may send, and answered as a protocol error (1002) when
// it is not: past 4999, below 1000, or reserved. The code may come masked, and split over two writes.
TEST_F(HostileClientTest, ACloseCodeThatNoPeerMaySendIsAProtocolError) {
    const auto closing = [](int code, std::array<char, 4> mask) {
        const char high = char(code >> 8), low = char(code & 0xff);
        return std::string{
            '\x88', '\x82', mask[0], mask[1], mask[2], mask[3], char(high ^ mask[0]), char(low ^ mask[1])};
    };
    const struct {
        int sent;
        int answered;
    } CASES[] = {{1000, 1000},  {4999, 4999}, {3000, 3000}, {5000, 1002}, {5119, 1002},
                 {65535, 1002}, {999, 1002},  {1005, 1002}, {1016, 1002}};
    for (const auto& each : CASES) {
        for (const std::array<char, 4> mask :
             {std::array<char, 4>{}, std::array<char, 4>{'\x5a', '\x13', 'q', '\x7f'}}) {
            SCOPED_TRACE(fmt::format("{} masked with {:x}", each.sent, int(mask[0])));
            Hub hub(server, me.token);
            hub.SendBytes(closing(each.sent, mask));
            EXPECT_EQ(hub.CloseCode(), each.answered);
        }
    }
    // Split within the mask, or between the code's two bytes, where only the second tells 4999 from 5000.
    const struct {
        int sent;
        std::size_t at;
        int answered;
    } SPLITS[] = {{6000, 5, 1002}, {5000, 7, 1002}, {5119, 7, 1002}, {4999, 7, 4999}, {4864, 7, 4864}};
    for (const auto& each : SPLITS) {
        SCOPED_TRACE(fmt::format("{} split after {} bytes", each.sent, each.at));
        Hub split(server, me.token);
        const std::string frame = closing(each.sent, {'\x01', '\x02', '\x03', '\x04'});
        split.SendBytes(frame.substr(0, each.at));
        server.WaitUntilIdle();
        split.SendBytes(frame.substr(each.at));
        EXPECT_EQ(split.CloseCode(), each.answered);
    }
}

// A message may come in fragments, as a client's WebSocket sends a long one; one whose fragments go on past what any
// record needs is refused as too big (1009), whether they carry anything or not.
TEST_F(HostileClientTest, AMessageWhoseFragmentsGoOnIsRefusedAsTooBig) {
    const auto frame = [](char opcode, bool isLast, std::string_view payload) {
        return std::string{char(opcode | (isLast ? 0x80 : 0)), char(0x80 | payload.size()), 0, 0, 0, 0}.append(payload);
    };
    Hub hub(server, me.token);
    hub.SendBytes(frame(1, false, "{\"type\":1,") + frame(0, false, "\"invocationId\":\"a\",\"target\":\"X\",") +
                  frame(0, true, "\"arguments\":[]}\x1e"));
    EXPECT_EQ(View(hub.NextRecord())["invocationId"].Text(), "a");

    for (const char* filler : {"", " "}) {
        SCOPED_TRACE(fmt::format("fragments of {} bytes", std::strlen(filler)));
        Hub endless(server, me.token);
        std::string fragments = frame(1, false, "{");
        for (int count = 0; count < 100; ++count) {
            fragments += frame(0, false, filler);
        }
        endless.SendBytes(fragments);
        EXPECT_EQ(endless.CloseCode(), 1009);
    }
}

// Only an invocation is answered, with a completion that says the hub has no methods: a client's completion or
// cancel, for an invocation that the hub never made, gets nothing back.
TEST_F(HostileClientTest, TheHubAnswersOnlyInvocations) {
    Hub hub(server, me.token);
    hub.SendFrame("{\"type\":3,\"invocationId\":\"a\"}\x1e{\"type\":5,\"invocationId\":\"b\"}\x1e");
    hub.SendFrame("{\"type\":4,\"invocationId\":\"c\",\"target\":\"X\",\"arguments\":[]}\x1e");
    hub.SendFrame("{\"type\":1,\"invocationId\":\"d\",\"target\":\"X\",\"arguments\":[]}\x1e");
    for (const char* id : {"c", "d"}) {
        const Json record = hub.NextRecord();
        EXPECT_EQ(View(record)["type"].Int(), 3);
        EXPECT_EQ(View(record)["invocationId"].Text(), id);
    }
    EXPECT_EQ(server.WaitUntilIdle().hubConnections.at(hub.id).records, 3);
}

// A hub client that reads nothing is cut once what waits for it passes the backlog's limit, and one that has let its
// close wait unread for the hub's time-out; neither holds the sandbox's memory or descriptors for good.
TEST_F(HostileClientTest, AHubClientThatReadsNothingIsCut) {
    {
        Hub flooded(server, me.token);
        for (int push = 0; push < 100; ++push) {
            server.Push("NEWS", std::string(400'000, 'x'));
        }
        EXPECT_FALSE(server.WaitUntilIdle().hubConnections.contains(flooded.id));
    }
    Hub stalled(server, me.token);
    while (server.WaitUntilIdle().hubConnections.at(stalled.id).backlog == 0) {
        server.Push("NEWS", std::string(400'000, 'x'));
    }
    server.Advance(30s);
    EXPECT_TRUE(server.WaitUntilIdle().hubConnections.contains(stalled.id));
    server.Advance(30s);
    EXPECT_FALSE(server.WaitUntilIdle().hubConnections.contains(stalled.id));
    Hub next(server, me.token);
    server.Push("NEWS", "after");
    EXPECT_EQ(next.Received("NEWS").size(), 1);
}

// A close that crosses the client's own closing frame still ends in the closing handshake, not in a cut connection.
TEST_F(HostileClientTest, EveryCloseEndsInTheNormalClosingHandshake) {
    constexpr int ROUNDS = 400;
    const auto until = std::chrono::steady_clock::now() + 30s;
    int rounds = 0, cut = 0;
    for (; rounds < ROUNDS && std::chrono::steady_clock::now() < until; ++rounds) {
        Hub hub(server, me.token);
        // The hub's close message, then at once the socket's own closing frame; or that frame alone, also while the
        // sandbox is still writing a large push.
        if (rounds % 3 == 0) {
            hub.SendFrame("{\"type\":7}\x1e");
        }
        if (rounds % 3 == 1) {
            server.Push("NEWS", std::string(400'000, 'x'));
            server.Push("NEWS", "after");
        }
        hub.SendClose();
        const int code = hub.CloseCode();
        cut += code != 1000;
        EXPECT_EQ(code, 1000) << "round " << rounds;
        if (cut > 3) {
            break;
        }
    }
    fmt::print("{} closes, {} without the closing handshake\n", rounds, cut);
    EXPECT_GE(rounds, 100);
}

// Each time-out closes what waits on a client that does not go on: the defaults, on the sandbox's clock.
TEST_F(HostileClientTest, ASilentASlowAnIdleAndAMuteClientAreClosedAtTheirTimeouts) {
    const Timeouts usual;
    EXPECT_EQ(usual.header, 30s);
    EXPECT_EQ(usual.idle, 130s);
    EXPECT_EQ(usual.hub, 30s);

    Connection silent(server.Port()), slow(server.Port());
    server.WaitUntilIdle();
    slow.Write("GET /config HTTP/1.1\r\n");
    for (int second = 0; second < 29; ++second) {
        slow.Write("X");
        server.Advance(1s);
    }
    EXPECT_FALSE(IsClosed(server, silent));
    EXPECT_FALSE(IsClosed(server, slow));
    server.Advance(1s);
    // A request that has begun is told that it came too late; a connection that sent nothing is only closed.
    EXPECT_TRUE(IsClosed(server, silent));
    EXPECT_EQ(ReadReply(slow).status, 408);
    EXPECT_TRUE(IsClosed(server, slow));
    Connection unfinished(server.Port());
    unfinished.Write("POST /api/auth/create-token HTTP/1.1\r\nHost: test\r\nContent-Length: 10\r\n\r\nCred");
    server.WaitUntilIdle();
    server.Advance(30s);
    EXPECT_EQ(ReadReply(unfinished).status, 408);
    EXPECT_TRUE(IsClosed(server, unfinished));

    // Between two requests only the idle time-out runs, and each request starts it again.
    Connection idle(server.Port());
    const std::string request = "GET /config HTTP/1.1\r\nHost: test\r\n\r\n";
    idle.Write(request);
    EXPECT_EQ(ReadReply(idle).status, 200);
    server.WaitUntilIdle();
    server.Advance(129s);
    idle.Write(request);
    EXPECT_EQ(ReadReply(idle).status, 200);
    server.WaitUntilIdle();
    server.Advance(129s);
    EXPECT_FALSE(IsClosed(server, idle));
    server.Advance(1s);
    EXPECT_TRUE(IsClosed(server, idle));

    // A hub client's pings keep it; silence past the time-out is told, and the connection closes in good order.
    {
        Hub mute(server, me.token);
        server.Advance(20s);
        mute.SendFrame("{\"type\":6}\x1e");
        server.WaitUntilIdle();
        server.Advance(29s);
        EXPECT_FALSE(server.WaitUntilIdle().hubConnections.empty());
        server.Advance(1s);
        Json record;
        for (int count = 0; count < 10 && View(record)["type"].Int() != 7; ++count) {
            record = mute.NextRecord();
        }
        EXPECT_EQ(View(record)["type"].Int(), 7);
        EXPECT_NE(View(record)["error"].Text().find("timeout"), std::string::npos);
        mute.SendClose();
        EXPECT_EQ(mute.CloseCode(), 1000);
    }
    EXPECT_TRUE(server.WaitUntilIdle().hubConnections.empty());
}

namespace {

/// The processor time that a process has used.
std::chrono::duration<double> CpuTime(pid_t process) {
    std::ifstream stat(fmt::format("/proc/{}/stat", process));
    const std::string text(std::istreambuf_iterator<char>(stat), {});
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    double ticks = 0;
    for (int number = 3; fields >> field && number <= 15; ++number) {
        ticks += number >= 14 ? std::stod(field) : 0;
    }
    return std::chrono::duration<double>(ticks / double(sysconf(_SC_CLK_TCK)));
}

/// What has come through the pipe by now, waiting up to `patience` for it to hold `wanted`.
std::string ReadLog(int pipe, std::string& log, std::string_view wanted, std::chrono::milliseconds patience) {
    const auto until = std::chrono::steady_clock::now() + patience;
    while (log.find(wanted) == log.npos && std::chrono::steady_clock::now() < until) {
        pollfd ready{.fd = pipe, .events = POLLIN};
        if (poll(&ready, 1, 50) > 0) {
            char bytes[4096];
            const ssize_t count = read(pipe, bytes, sizeof bytes);
            log.append(bytes, std::max<ssize_t>(count, 0));
        }
    }
    return log;
}

} // namespace

// A sandbox in a child with 256 descriptors, and more idle connections than that: it keeps serving what it has, says
// once that it is out of descriptors, waits without spinning, and answers a newcomer once the idle ones have timed out.
TEST(SandboxFlood, AtTheDescriptorLimitItWaitsCalmlyAndAnswersOnceIdleConnectionsTimeOut) {
    constexpr rlim_t CHILD_LIMIT = 256;
    constexpr int FLOOD = 300;
    constexpr auto TIMEOUT = 3s;
    rlimit own{};
    getrlimit(RLIMIT_NOFILE, &own);
    if (own.rlim_max < 2 * FLOOD) {
        GTEST_SKIP() << "this process may not open " << 2 * FLOOD << " descriptors";
    }
    const rlimit before = own;
    own.rlim_cur = std::max<rlim_t>(own.rlim_cur, 2 * FLOOD);
    setrlimit(RLIMIT_NOFILE, &own);

    int log[2], portPipe[2];
    ASSERT_EQ(pipe(log), 0);
    ASSERT_EQ(pipe(portPipe), 0);
    const pid_t child = fork();
    if (child == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        dup2(log[1], STDERR_FILENO);
        close(log[0]);
        close(portPipe[0]);
        const rlimit limit{CHILD_LIMIT, CHILD_LIMIT};
        setrlimit(RLIMIT_NOFILE, &limit);
        Options options = TestOptions();
        options.steppedClock.reset();
        options.timeouts = {.header = TIMEOUT, .idle = TIMEOUT, .hub = TIMEOUT};
        const Sandbox server(options);
        const std::uint16_t port = server.Port();
        if (write(portPipe[1], &port, sizeof port) != sizeof port) {
            _exit(1);
        }
        for (;;) {
            pause();
        }
    }
    close(log[1]);
    close(portPipe[1]);
    std::uint16_t port = 0;
    ASSERT_EQ(read(portPipe[0], &port, sizeof port), sizeof port);

    Connection kept(port);
    const std::string request = "GET /config HTTP/1.1\r\nHost: test\r\n\r\n";
    kept.Write(request);
    EXPECT_EQ(ReadReply(kept).status, 200);

    std::vector<std::unique_ptr<Connection>> flood;
    for (int count = 0; count < FLOOD; ++count) {
        flood.push_back(std::make_unique<Connection>(port));
    }
    std::string text;
    ReadLog(log[0], text, "no descriptor", 5000ms);
    ASSERT_NE(text.find("no descriptor"), text.npos) << text;
    const auto limitAt = std::chrono::steady_clock::now();
    const auto cpuAtLimit = CpuTime(child);

    // What it holds is served at once.
    kept.Write(request);
    EXPECT_EQ(ReadReply(kept).status, 200);
    EXPECT_LT(std::chrono::steady_clock::now() - limitAt, 1s);

    Connection newcomer(port);
    newcomer.Write(request);
    const HttpReply answer = ReadReply(newcomer);
    const auto answeredAt = std::chrono::steady_clock::now();
    const std::chrono::duration<double> waited = answeredAt - limitAt;
    const double share = (CpuTime(child) - cpuAtLimit) / waited;
    ReadLog(log[0], text, "never", 200ms);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    close(log[0]);
    close(portPipe[0]);
    flood.clear();
    setrlimit(RLIMIT_NOFILE, &before);

    fmt::print("the newcomer waited {:.2f} s with time-outs of {} s; the sandbox used {:.1f} % of a core meanwhile\n",
               waited.count(), TIMEOUT.count(), 100 * share);
    EXPECT_EQ(answer.status, 200);
    EXPECT_LT(waited, TIMEOUT + 5s);
    EXPECT_LE(share, 0.1);
    // It says so once each time it runs out, not at every try: the tries come ten times a second. When the idle
    // connections time out over more than one tick, the first descriptors freed go to the flood still queued, so it
    // may run out once more before the newcomer's turn.
    std::size_t lines = 0;
    for (std::size_t at = 0; (at = text.find("no descriptor", at)) != text.npos; ++at) {
        ++lines;
    }
    EXPECT_GE(lines, 1) << text;
    EXPECT_LE(lines, 3) << text;
}

} // namespace sandbox::test

namespace sandbox::test {

namespace {

/// Values of every JSON type, and a few that no field takes: a long text and a deep nesting.
std::vector<Json> WrongValues() {
    Json deep = Array();
    for (int level = 0; level < 200; ++level) {
        deep = Array{deep};
    }
    return {Json(),
            Json(true),
            Json(-1),
            Json(2147483648LL),
            Json(1e308),
            Json("x"),
            Json(""),
            Json(Array()),
            Json(Array{1, "a"}),
            Json(Object()),
            Json(Object{{"a", 1}}),
            Json(std::string(100'000, 'x')),
            deep};
}

/// The body with the member at `path` (one or two keys deep) set to `value`.
Json WithMember(Json body, const std::vector<std::string>& path, const Json& value) {
    Json* at = &body;
    for (std::size_t step = 0; step + 1 < path.size(); ++step) {
        at = &at->as_object()[path[step]];
        if (!at->is_object()) {
            return body;
        }
    }
    at->as_object()[path.back()] = value;
    return body;
}

/// Each member of an object, and each member of the objects inside it.
std::vector<std::vector<std::string>> MemberPaths(const Json& body) {
    std::vector<std::vector<std::string>> paths;
    if (!body.is_object()) {
        return paths;
    }
    for (const auto& [key, value] : body.as_object()) {
        paths.push_back({key});
        if (value.is_object()) {
            for (const auto& [inner, ignored] : value.as_object()) {
                paths.push_back({key, inner});
            }
        }
    }
    return paths;
}

} // namespace

// Every field of a few calls, in turn given a value of every other type: each answer is the call's own refusal or a
// success, never a failure of the sandbox, and a refusal leaves the player as it was.
TEST_F(HostileClientTest, AFieldOfTheWrongTypeIsRefusedAndChangesNothing) {
    const Json squad = ParseJson(Squad());
    const std::string session = me.Do("POST /api/mission/start",
                                      {{"MissionId", "exped_01_n_01"}, {"Data", Squad()}})["StartSession"]["SessionId"]
                                    .Text();
    const auto startBlitz = [&] {
        return me
            .Do("POST /api/bossraid/start",
                {{"Data", ToText(Object{{"Difficulty", "easy"},
                                        {"IntensityIds", Array()},
                                        {"Squad", squad},
                                        {"RoomId", "blitz_02_easy_1"}})}})["StartSession"]["SessionId"]
            .Text();
    };
    const auto startTower = [&] {
        return me
            .Do("POST /api/tower/start", {{"Data", ToText(Object{{"CampaignId", "tower-east-01"},
                                                                 {"FloorId", "tower_east_01"},
                                                                 {"Squad", squad}})}})["StartSession"]["SessionId"]
            .Text();
    };
    const std::string blitzSession = startBlitz(), towerSession = startTower();
    const auto startStory = [&] {
        return me.Do("POST /api/Story/Start", {{"Id", "main-story_01_01"}})["StartSession"]["SessionId"].Text();
    };
    const std::string storySession = startStory();
    const std::string opponent =
        Split(me.Do("GET /api/Arena/list_opponent_pool")["OpponentLeaderboardItemPools"].At(0).At(0)["Data"].Text(),
              ':')
            .at(0);
    const auto startArena = [&] {
        // Each fight takes a ticket, and there are more tries than the player holds.
        server.Give("StandardArenaTicket", 1, me.playerId);
        return me
            .Do("POST /api/arena/start",
                {{"Data",
                  ToText(Object{{"OpponentCode", opponent}, {"OffenseSquad", squad}})}})["StartSession"]["SessionId"]
            .Text();
    };
    const std::string arenaSession = startArena();
    server.Give("card_cadet_1", 5);
    server.Give("card_gear_1", 5);
    server.Give("tome_enforcer_1", 3);
    const struct {
        std::string address;
        FieldList fields;
        /// The field that holds a JSON body, if any.
        std::string bodyField;
        Json body;
        /// For the end of a battle, starts it anew before each try: a try that succeeds ends the battle, and the
        /// tries after it would be refused for that alone.
        std::function<std::string()> restart = {};
    } CALLS[] = {
        {"POST /api/squadpreset/update", {{"SquadType", "Main"}}, "Data", Object{{"Squads", Array{squad}}}},
        {"POST /api/mission/start", {{"MissionId", "exped_01_n_01"}}, "Data", squad},
        {"POST /api/mission/end",
         {},
         "Data",
         Object{{"ActID", "exped_01_n_01"},
                {"SessionId", session},
                {"Squad", squad},
                {"Result", 0},
                {"BattleReport", nullptr},
                {"MissionReport", Object{{"ClearTime", 10}, {"KilledEnemiesCount", 1}, {"DeathCharactersCount", 0}}}},
         [&] {
             // Nor may the stamina or the act's daily limit run out.
             server.EditPlayer(
                 R"({"Stamina": {"Current": 100}, "GameProgressions": {"Missions": {"PlayedCounts": null}}})",
                 me.playerId);
             return me
                 .Do("POST /api/mission/start",
                     {{"MissionId", "exped_01_n_01"}, {"Data", ToText(squad)}})["StartSession"]["SessionId"]
                 .Text();
         }},
        {"POST /api/bossraid/update",
         {},
         "Data",
         Object{{"RoomId", "blitz_02_easy_1"},
                {"SessionId", blitzSession},
                {"Squad", squad},
                {"TimeLeftSec", 100},
                {"MvpPairIndex", 0},
                {"MvpPairDamage", 10},
                {"BossRaidReport", QuickReport()}},
         startBlitz},
        {"POST /api/gameplaysweep/sweep",
         {},
         "Data",
         Object{{"ActId", "exped_01_n_01"}, {"GameProgression", 0}, {"Squad", squad}, {"SweepCount", 1}}},
        {"POST /api/Player/update_profile", {}, "Profile", *me.Stored("/Profile/Layouts/Duo")},
        {"POST /api/Player/update_title", {}, "Title", Object{{"TitleByType", Object{{"Prefix", ""}, {"Suffix", ""}}}}},
        {"POST /api/stamina/refill", {{"RefillCount", "1"}}, "", nullptr},
        {"POST /api/Player/update_signature", {{"Signature", "hi"}}, "", nullptr},
        {"POST /api/PlayerRentalCharacter/set", {{"CharacterId", "max"}}, "", nullptr},
        {"POST /api/PlayerFriend/add", {{"Code", "BOT00001"}}, "", nullptr},
        {"POST /api/Shop/purchase_campaign",
         {{"CampaignId", "general-store"},
          {"ProductId", "store-card-cadet-1"},
          {"Currency", "SoftCurrency"},
          {"Quantity", "1"}},
         "",
         nullptr},
        {"POST /api/DrillsTicket/refill", {{"TicketId", "GauntletDrillsTicket"}, {"RefillCount", "1"}}, "", nullptr},
        {"POST /api/Inbox/claim-one", {{"InboxId", me.Stored("/Inbox").At(0)["Id"].Text()}}, "", nullptr},
        {"POST /api/tasksreward/claim_all", {}, "", nullptr},
        {"POST /api/tower/end",
         {},
         "Data",
         Object{{"CampaignId", "tower-east-01"},
                {"FloorId", "tower_east_01"},
                {"ActID", "tower_east_01"},
                {"SessionId", towerSession},
                {"Squad", squad},
                {"Result", 0},
                {"BattleReport", nullptr}},
         startTower},
        {"POST /api/crafting/craft", {{"CraftCount", "1"}, {"RecipeId", "refine-tome_enforcer_2"}}, "", nullptr},
        {"POST /api/characterprogression/update_xp_from_item",
         {{"CharacterId", "ashford"}},
         "Data",
         Object{{"CurrencyUsages", Object{{"SoftCurrency", 7}}}, {"Items", Object{{"card_cadet_1", 1}}}}},
        {"POST /api/characterequipmentprogression/update_xp_from_item",
         {{"CharacterId", "ashford"}, {"Attribute", "Utility"}},
         "Data",
         Object{{"Items", Object{{"card_gear_1", 1}}}}},
        {"POST /api/Story/End",
         {},
         "Data",
         Object{
             {"ActId", "main-story_01_01"}, {"SessionId", storySession}, {"StoryReport", nullptr}, {"StageResult", 0}},
         startStory},
        {"POST /api/specialevent/claim_by_event", {}, "Data", Object{{"daily_login_01", Array{"login-daily-01"}}}},
        {"POST /api/arena/end",
         {},
         "Data",
         Object{{"SessionId", arenaSession},
                {"OpponentCode", opponent},
                {"OffenseSquad", squad},
                {"Result", 0},
                {"ArenaReport", QuickReport()}},
         startArena},
        {"POST /api/arena/start", {}, "Data", Object{{"OpponentCode", opponent}, {"OffenseSquad", squad}}},
        {"POST /api/bossraid/start",
         {},
         "Data",
         Object{{"Difficulty", "easy"}, {"IntensityIds", Array()}, {"Squad", squad}, {"RoomId", "blitz_02_easy_1"}}},
    };
    std::vector<std::string> faults;
    std::size_t asked = 0;
    /// A try of a battle's end that changes neither its session nor its act meets its battle under way, so it is
    /// judged by the field that it changes.
    const auto ask = [&](const std::string& address, const FieldList& fields, const std::string& what,
                         bool isUnderWay = false) {
        ++asked;
        const std::string before = server.ReadPlayer("", me.playerId);
        const HttpReply reply = me.Send(address, fields);
        if (reply.status != 200) {
            faults.push_back(fmt::format("{} with {}: status {}", address, what, reply.status));
            return;
        }
        const Json envelope = ParseJson(reply.body);
        if (View(envelope)["isSuccess"].Flag()) {
            return;
        }
        if (server.ReadPlayer("", me.playerId) != before) {
            faults.push_back(fmt::format("{} with {}: refused, but the player changed", address, what));
        }
        if (isUnderWay && View(envelope)["error"].Text() == "That battle is not under way.") {
            faults.push_back(fmt::format("{} with {}: refused as a battle not under way", address, what));
        }
    };
    const std::vector<std::string> WRONG_TEXTS = {
        "",  "-1", "0",  "99999999999999999999",   "1e308", "NaN", "-0", "+1", " 1", "1.5", "0x1",
        "x", "[]", "{}", std::string(100'000, '9')};
    for (const auto& call : CALLS) {
        SCOPED_TRACE(call.address);
        const auto withBody = [&](const Json& body) {
            FieldList fields = call.fields;
            if (!call.bodyField.empty()) {
                fields.emplace_back(call.bodyField, ToText(body));
            }
            return fields;
        };
        for (std::size_t field = 0; field < call.fields.size(); ++field) {
            for (const std::string& wrong : WRONG_TEXTS) {
                FieldList fields = withBody(call.body);
                fields[field].second = wrong;
                ask(call.address, fields, fmt::format("{}={:.20}", fields[field].first, wrong));
            }
        }
        const auto fresh = [&] {
            Json body = call.body;
            if (call.restart) {
                body.as_object()["SessionId"] = call.restart();
            }
            return body;
        };
        for (const Json& wrong : WrongValues()) {
            if (!call.bodyField.empty()) {
                ask(call.address, withBody(wrong), fmt::format("a body of {:.40}", ToText(wrong)));
            }
            for (const auto& path : MemberPaths(call.body)) {
                const bool isUnderWay =
                    call.body.is_object() && call.body.as_object().contains("SessionId") &&
                    !std::set<std::string>{"SessionId", "ActID", "ActId", "RoomId", "FloorId", "OpponentCode"}.contains(
                        path.front());
                ask(call.address, withBody(WithMember(fresh(), path, wrong)),
                    fmt::format("{} = {:.40}", fmt::join(path, "/"), ToText(wrong)), isUnderWay);
            }
        }
    }
    fmt::print("{} calls with a wrong field, {} answered amiss\n", asked, faults.size());
    EXPECT_THAT(faults, testing::IsEmpty());
}

} // namespace sandbox::test

namespace sandbox::test {

namespace {

/// The memory this process holds, where the sandbox runs, in bytes: its resident size once the allocator has handed
/// back the freed blocks it keeps for later, or under the address checker, whose quarantine keeps freed blocks resident
/// for a while, what the heap has handed out and not had back.
std::size_t ResidentBytes() {
#if HOSTILE_ADDRESS_CHECKED
    return __sanitizer_get_current_allocated_bytes();
#else
    malloc_trim(0);
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmRSS:")) {
            return std::stoull(line.substr(6)) * 1024;
        }
    }
    return 0;
#endif
}

} // namespace

// Clients that each send a large body slowly hold no more of the sandbox's memory than the budget for bodies between
// them: the ones beyond it are told to come back (503) and closed; once the others are gone, a large body goes through.
TEST_F(HostileClientTest, ClientsThatSendLargeBodiesSlowlyHoldNoMoreThanTheBudget) {
    constexpr int COUNT = 150;
    const std::string head = "POST /api/auth/create-token HTTP/1.1\r\nHost: test\r\nContent-Length: 1000000\r\n\r\n";
    const std::string most(999'000, 'x');
    const std::size_t before = ResidentBytes();
    std::vector<std::unique_ptr<Connection>> held;
    for (int count = 0; count < COUNT; ++count) {
        held.push_back(std::make_unique<Connection>(server.Port()));
        held.back()->Write(head);
        held.back()->Write(most);
    }
    server.WaitUntilIdle();
    const std::size_t during = ResidentBytes();
    int refused = 0;
    for (const auto& connection : held) {
        if (connection->IsReadable()) {
            refused += ReadReply(*connection).status == 503;
        }
    }
    fmt::print("{} clients with 1 MB on its way each: {} told to come back, {} MB more held\n", COUNT, refused,
               (std::max(during, before) - before) >> 20);
    EXPECT_GE(refused, COUNT - 67);
    EXPECT_LT(during, before + (80 << 20));

    held.clear();
    server.WaitUntilIdle();
    Connection late(server.Port());
    late.Write(head);
    late.Write(most + std::string(1000, 'x'));
    EXPECT_EQ(ReadReply(late).status, 200);
}

} // namespace sandbox::test

namespace sandbox::test {

// A chunked body holds of the budget what its chunks have announced, not a whole body's room from its head: clients
// that have sent a small chunk each leave room for others, while chunks that together pass the budget are refused as
// a body of that length would be. A chunk's line is read whole before its data, so one that never ends is refused
// once it passes what a head may hold, rather than held ever larger.
TEST_F(HostileClientTest, AChunkedBodyHoldsWhatItsChunksAnnounce) {
    const std::string head = "POST /api/auth/create-token HTTP/1.1\r\nHost: test\r\nTransfer-Encoding: chunked\r\n\r\n";
    std::vector<std::unique_ptr<Connection>> small;
    for (int count = 0; count < 80; ++count) {
        small.push_back(std::make_unique<Connection>(server.Port()));
        small.back()->Write(head + "5\r\nabcde\r\n");
    }
    server.WaitUntilIdle();
    EXPECT_TRUE(std::ranges::none_of(small, [](const auto& each) { return each->IsReadable(); }));
    Connection large(server.Port());
    large.Write("POST /api/auth/create-token HTTP/1.1\r\nHost: test\r\nContent-Length: 1000000\r\n\r\n" +
                std::string(1'000'000, 'x'));
    EXPECT_EQ(ReadReply(large).status, 200);
    const std::string form = "Credential=sandbox-credential&Username=sandbox&Password=sandbox-password";
    Connection whole(server.Port());
    whole.Write(fmt::format("{}{:x}\r\n{}\r\n{:x}\r\n{}\r\n0\r\n\r\n", head, 10, form.substr(0, 10), form.size() - 10,
                            form.substr(10)));
    const HttpReply reply = ReadReply(whole);
    EXPECT_EQ(reply.status, 200);
    EXPECT_TRUE(View(ParseJson(reply.body))["isSuccess"].Flag()) << reply.body;
    small.clear();
    server.WaitUntilIdle();

    std::vector<std::unique_ptr<Connection>> announced;
    for (int count = 0; count < 70; ++count) {
        announced.push_back(std::make_unique<Connection>(server.Port()));
        announced.back()->Write(head + "fffff\r\na");
    }
    server.WaitUntilIdle();
    int refused = 0;
    for (const auto& connection : announced) {
        if (connection->IsReadable()) {
            refused += ReadReply(*connection).status == 503;
        }
    }
    EXPECT_EQ(refused, 6);
    announced.clear();

    const std::size_t before = ResidentBytes();
    Connection endless(server.Port());
    endless.Write(head + "1;name=");
    for (int piece = 0; piece < 64; ++piece) {
        endless.Write(std::string(1 << 20, 'a'));
    }
    server.WaitUntilIdle();
    const std::size_t after = ResidentBytes();
    fmt::print("a chunk line of 64 MiB: {} MB more held\n", (std::max(after, before) - before) >> 20);
    EXPECT_EQ(ReadReply(endless).status, 400);
    EXPECT_LT(after, before + (16 << 20));
}

} // namespace sandbox::test

namespace sandbox::test {

namespace {

/// Sends one call on `copies` connections at once, each written before any reply is read, and gives how many of the
/// replies report success.
int SucceededAtOnce(Sandbox& server, const Client& client, const std::string& address, FieldList fields,
                    int copies = 12) {
    fields.emplace_back("PlayerId", client.playerId);
    std::string body;
    for (const auto& [name, value] : fields) {
        body += "&" + name + "=";
        for (const unsigned char byte : value) {
            body += fmt::format("%{:02X}", byte);
        }
    }
    body.erase(0, 1);
    std::vector<std::unique_ptr<Connection>> connections;
    for (int copy = 0; copy < copies; ++copy) {
        connections.push_back(std::make_unique<Connection>(server.Port()));
    }
    for (const auto& connection : connections) {
        connection->Write(fmt::format("{} HTTP/1.1\r\nHost: test\r\nAuthorization: Bearer {}\r\nContent-Length: "
                                      "{}\r\n\r\n{}",
                                      address, client.token, body.size(), body));
    }
    int succeeded = 0;
    for (const auto& connection : connections) {
        const HttpReply reply = ReadReply(*connection);
        EXPECT_EQ(reply.status, 200) << address << ": " << reply.body;
        succeeded += reply.status == 200 && View(ParseJson(reply.body))["isSuccess"].Flag();
    }
    return succeeded;
}

} // namespace

// The same call sent many times at once, as a client that taps twice or sends again before its answer: what can be
// had once is had once, and what is paid for is paid once.
TEST_F(HostileClientTest, CopiesOfACallAtOnceGetWhatOneWould) {
    server.EditPlayer(R"({"Wallet": {"SoftCurrency": 1500, "LimitGachaTicket": 10}})");
    const std::int64_t cards = Items("card_cadet_1");
    EXPECT_EQ(SucceededAtOnce(server, me, "POST /api/Shop/purchase_campaign",
                              {{"CampaignId", "general-store"},
                               {"ProductId", "store-card-cadet-1"},
                               {"Currency", "SoftCurrency"},
                               {"Quantity", "1"}}),
              1);
    EXPECT_EQ(Wallet("SoftCurrency"), 0);
    // One purchase: its reward holds five cards.
    EXPECT_EQ(Items("card_cadet_1"), cards + 5);

    EXPECT_EQ(SucceededAtOnce(server, me, "POST /api/LootBox/open", {{"Id", "lb-rateup-x10"}}), 1);
    EXPECT_EQ(Wallet("LimitGachaTicket"), 0);
    EXPECT_EQ(me.Do("GET /api/LootBox/search?Page=1&HowMany=50&BannerType=RateUp")["Total"].Int(), 10);

    server.SendMail("gift", "rw-exped_01_n_01-first");
    const std::string mail = me.Stored("/Inbox").At(me.Stored("/Inbox").Size() - 1)["Id"].Text();
    const std::int64_t hard = Wallet("HardCurrency");
    EXPECT_EQ(SucceededAtOnce(server, me, "POST /api/Inbox/claim-one", {{"InboxId", mail}}), 1);
    EXPECT_EQ(SucceededAtOnce(server, me, "POST /api/Inbox/claim-many", {{"InboxIds", mail + "," + mail}}), 0);
    const std::int64_t once = Wallet("HardCurrency") - hard;
    EXPECT_GT(once, 0);

    const View started = me.Do("POST /api/mission/start", {{"MissionId", "exped_01_n_01"}, {"Data", Squad()}});
    const std::int64_t xp = me.Stored("/XP").Int(), coins = Wallet("SoftCurrency");
    const Object end{{"ActID", "exped_01_n_01"},
                     {"SessionId", *started["StartSession"]["SessionId"]},
                     {"Squad", ParseJson(Squad())},
                     {"Result", 0},
                     {"BattleReport", nullptr},
                     {"MissionReport", Object{{"ClearTime", 30},
                                              {"KilledEnemiesCount", 3},
                                              {"DeathCharactersCount", 0},
                                              {"KilledEnemies", nullptr}}}};
    EXPECT_EQ(SucceededAtOnce(server, me, "POST /api/mission/end", {{"Data", ToText(end)}}), 1);
    EXPECT_EQ(me.Stored("/GameProgressions/Missions/PlayedCounts/exped_01_n_01").Int(), 1);
    fmt::print("one battle's end paid {} XP and {} coins\n", me.Stored("/XP").Int() - xp,
               Wallet("SoftCurrency") - coins);
}

// The game's own sandbox and one started alone keep their players in the same folder. The same call sent to both at
// once is taken by one and then by the other, as copies sent to one sandbox are: what can be had once is had once, and
// each purchase that is reported is paid. Each sandbox read the player before the other's change and wrote over it:
// both claimed one mail and ended one battle, six purchases were reported of which three were paid, and ten tickets
// drew twenty cadets.
TEST(HostileSharedFolder, TwoSandboxesOnOneFolderTakeTheSameCallsOneAfterTheOther) {
    Options options = TestOptions();
    options.dataDir = std::filesystem::temp_directory_path() / ("pellinor-sandbox-shared-" + std::to_string(getpid()));
    std::filesystem::remove_all(options.dataDir);
    {
        Sandbox first(options);
        options.seed = 8;
        Sandbox second(options);
        Client me(first, "first"), there(second, "second");
        me.Register();
        there.Do("GET /api/GameUser/get?UserId=" + me.userId);
        there.playerId = me.playerId;
        first.EditPlayer(R"({"Wallet": {"SoftCurrency": 4500, "LimitGachaTicket": 10}})", me.playerId);
        first.SendMail("gift", "rw-exped_01_n_01-first", me.playerId);
        const View inbox = me.Stored("/Inbox");
        const std::string mail = inbox.At(inbox.Size() - 1)["Id"].Text();
        const std::string squad = ToText(*me.Stored("/Squad/Main/Squads/0"));
        const View started = me.Do("POST /api/mission/start", {{"MissionId", "exped_01_n_01"}, {"Data", squad}});
        const Object end{{"ActID", "exped_01_n_01"},
                         {"SessionId", *started["StartSession"]["SessionId"]},
                         {"Squad", ParseJson(squad)},
                         {"Result", 0},
                         {"BattleReport", nullptr},
                         {"MissionReport", Object{{"ClearTime", 30},
                                                  {"KilledEnemiesCount", 3},
                                                  {"DeathCharactersCount", 0},
                                                  {"KilledEnemies", nullptr}}}};

        const struct {
            std::string address;
            FieldList fields;
            int successes;
            std::string pointer, after;
        } probes[] = {
            // Three of the price are held.
            {"POST /api/Shop/purchase_campaign",
             {{"CampaignId", "general-store"},
              {"ProductId", "store-card-cadet-1"},
              {"Currency", "SoftCurrency"},
              {"Quantity", "1"}},
             3,
             "/Wallet/SoftCurrency",
             "0"},
            {"POST /api/LootBox/open", {{"Id", "lb-rateup-x10"}}, 1, "/Wallet/LimitGachaTicket", "0"},
            {"POST /api/Inbox/claim-one",
             {{"InboxId", mail}},
             1,
             "/Inbox/" + std::to_string(inbox.Size() - 1) + "/ClaimedAt",
             ""},
            {"POST /api/mission/end",
             {{"Data", ToText(end)}},
             1,
             "/GameProgressions/Missions/PlayedCounts/exped_01_n_01",
             "1"},
        };
        for (const auto& probe : probes) {
            int elsewhere = 0;
            std::thread other([&] { elsewhere = SucceededAtOnce(second, there, probe.address, probe.fields); });
            const int here = SucceededAtOnce(first, me, probe.address, probe.fields);
            other.join();
            EXPECT_EQ(here + elsewhere, probe.successes) << probe.address;
            const std::string after = first.ReadPlayer(probe.pointer, me.playerId);
            if (probe.after.empty()) {
                EXPECT_NE(after, "null") << probe.address;
            } else {
                EXPECT_EQ(after, probe.after) << probe.address;
            }
            EXPECT_EQ(second.ReadPlayer(probe.pointer, me.playerId), after) << probe.address;
        }
        EXPECT_EQ(me.Do("GET /api/LootBox/search?Page=1&HowMany=50&BannerType=RateUp")["Total"].Int(), 10);
    }
    std::filesystem::remove_all(options.dataDir);
}

// A store whose disk takes no more (here a child's limit on the size of files) refuses the call that would change it,
// as a failure and not as a success whose change is lost, and still serves the calls that change nothing; once the
// disk has room again, the next purchase goes through as if the refused one had never been made. The log that lies on
// the same disk loses its line about the failure: the line's write threw, and the sandbox ended at its first refusal.
TEST(HostileFullDisk, AWriteThatTheDiskRefusesIsAFailureAndReadsAreStillServed) {
    Options options = TestOptions();
    options.dataDir = std::filesystem::temp_directory_path() / ("pellinor-sandbox-full-" + std::to_string(getpid()));
    std::filesystem::remove_all(options.dataDir);
    const auto fill = [&] {
        Sandbox server(options);
        Client me(server, "phone");
        me.Register();
        const FieldList purchase = {{"CampaignId", "general-store"},
                                    {"ProductId", "store-card-cadet-1"},
                                    {"Currency", "SoftCurrency"},
                                    {"Quantity", "1"}};
        const auto verdict = [&](const std::string& address, const FieldList& fields) {
            const HttpReply reply = me.Send(address, fields);
            const bool isSuccess = reply.status == 200 && View(ParseJson(reply.body))["isSuccess"].Flag();
            return fmt::format("{} {}", reply.status, isSuccess ? "success" : "failure");
        };
        const std::string wallet = server.ReadPlayer("/Wallet/SoftCurrency", me.playerId);
        const int report = dup(STDERR_FILENO);
        const std::string log = (options.dataDir / "log.txt").string();
        dup2(open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600), STDERR_FILENO);
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        const rlimit full{32, limit.rlim_max};
        setrlimit(RLIMIT_FSIZE, &full);
        const std::string refused = verdict("POST /api/Shop/purchase_campaign", purchase);
        const std::string read = verdict("GET /api/Shop/get", {});
        // A bot friend's card tells of a last login that follows the clock; a read of the list stored it each time.
        server.Advance(std::chrono::minutes(1));
        const std::string friends = verdict("GET /api/PlayerFriend/list", {});
        const bool isKept = server.ReadPlayer("/Wallet/SoftCurrency", me.playerId) == wallet;
        setrlimit(RLIMIT_FSIZE, &limit);
        const std::string made = verdict("POST /api/Shop/purchase_campaign", purchase);
        const std::int64_t paid =
            std::stoll(wallet) - std::stoll(server.ReadPlayer("/Wallet/SoftCurrency", me.playerId));
        const std::string seen = fmt::format("full: {}; read: {}; friends: {}; kept: {}; room again: {}, paid {}\n",
                                             refused, read, friends, isKept, made, paid);
        _exit(write(report, seen.data(), seen.size()) == ssize_t(seen.size()) ? 0 : 1);
    };
    EXPECT_EXIT(fill(), testing::ExitedWithCode(0),
                "full: 500 failure; read: 200 success; friends: 200 success; kept: true; room again: 200 success, "
                "paid 1500");
    std::filesystem::remove_all(options.dataDir);
}

// A reply that the sandbox fails to give says so and no more: what failed, which may name the sandbox's own files, goes
// to its log alone. A texts folder that could not be listed answered the remote configuration and the texts with 500s
// that named it.
TEST(HostileFailure, AFailedReplyNamesNothingOfTheSandboxsFiles) {
    namespace fs = std::filesystem;
    Options options = TestOptions();
    options.assetsDir = AssetsWithOwnTexts("sandbox-failed-reply");
    const fs::path loop = options.assetsDir / "texts/loop.json";
    fs::create_symlink(loop, loop);
    Sandbox server(options);
    for (const char* address : {"GET /config", "GET /documents/localization.json"}) {
        SCOPED_TRACE(address);
        testing::internal::CaptureStderr();
        const HttpReply reply = Fetch(server.Port(), address);
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(reply.status, 500);
        EXPECT_THAT(reply.body, testing::Not(testing::HasSubstr("loop.json")));
        EXPECT_THAT(reply.body, testing::Not(testing::HasSubstr(options.assetsDir.string())));
        EXPECT_THAT(log, testing::HasSubstr(loop.string()));
    }
    EXPECT_EQ(Fetch(server.Port(), "GET /documents/gamedata.json").status, 200);
    fs::remove(loop);
    EXPECT_EQ(Fetch(server.Port(), "GET /config").status, 200);
    fs::remove_all(options.assetsDir);
}

// A log whose reader has gone, as a terminal's pipe that was closed, takes no more lines: the sandbox goes on without
// them, and the call that a line reports is answered as before. The first line's write raised the pipe's signal, which
// ended the sandbox.
TEST(HostileClosedLog, ALogWhoseReaderHasGoneEndsNothing) {
    Options options = TestOptions();
    options.dataDir = std::filesystem::temp_directory_path() / ("pellinor-sandbox-pipe-" + std::to_string(getpid()));
    std::filesystem::remove_all(options.dataDir);
    const auto write = [&] {
        Sandbox server(options);
        Client me(server, "phone");
        me.Register();
        const int report = dup(STDERR_FILENO);
        int ends[2];
        if (pipe(ends) != 0) {
            _exit(2);
        }
        close(ends[0]);
        dup2(ends[1], STDERR_FILENO);
        signal(SIGPIPE, SIG_DFL);
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        const rlimit full{32, limit.rlim_max};
        setrlimit(RLIMIT_FSIZE, &full);
        // The refused write is reported in the log.
        const int refused = me.Send("POST /api/Shop/purchase_campaign", {{"CampaignId", "general-store"},
                                                                         {"ProductId", "store-card-cadet-1"},
                                                                         {"Currency", "SoftCurrency"},
                                                                         {"Quantity", "1"}})
                                .status;
        setrlimit(RLIMIT_FSIZE, &limit);
        const int read = me.Send("GET /api/Shop/get", {}).status;
        const std::string seen = fmt::format("refused: {}; then: {}\n", refused, read);
        _exit(::write(report, seen.data(), seen.size()) == ssize_t(seen.size()) ? 0 : 1);
    };
    EXPECT_EXIT(write(), testing::ExitedWithCode(0), "refused: 500; then: 200");
    std::filesystem::remove_all(options.dataDir);
}

} // namespace sandbox::test

namespace sandbox::test {

// A hub client that calls and calls but reads none of the answers is cut once they pass the backlog's limit, as one
// that reads no pushes is; and many hub clients at once are each served, each holding little.
TEST_F(HostileClientTest, AHubClientThatCallsWithoutReadingIsCutAndManyAtOnceAreServed) {
    const std::size_t before = ResidentBytes();
    {
        Hub caller(server, me.token);
        std::string calls;
        for (int call = 0; call < 200; ++call) {
            calls +=
                "{\"type\":1,\"invocationId\":\"" + std::to_string(call) + "\",\"target\":\"X\",\"arguments\":[]}\x1e";
        }
        int sent = 0;
        bool isCut = false;
        while (sent < 400'000 && !isCut && server.WaitUntilIdle().hubConnections.contains(caller.id)) {
            for (std::size_t at = 0; at < calls.size() && !isCut; at += 120) {
                const std::string_view piece = std::string_view(calls).substr(at, 120);
                isCut = !caller.TrySendBytes(std::string{'\x81', char(0x80 | piece.size()), 0, 0, 0, 0}.append(piece));
            }
            sent += 200;
        }
        const std::size_t held = ResidentBytes();
        fmt::print("a caller that reads nothing was cut after {} calls; {} MB more held\n", sent,
                   (std::max(held, before) - before) >> 20);
        EXPECT_FALSE(server.WaitUntilIdle().hubConnections.contains(caller.id));
        EXPECT_LT(held, before + (32 << 20));
    }

    // Many clients, each with a token of its own: one token holds only a few connections.
    constexpr int MANY = 300;
    std::vector<std::unique_ptr<Client>> devices;
    for (int count = 0; count < MANY; ++count) {
        devices.push_back(std::make_unique<Client>(server, fmt::format("device-{}", count)));
    }
    const std::size_t beforeMany = ResidentBytes();
    std::vector<std::unique_ptr<Hub>> hubs;
    for (const auto& device : devices) {
        hubs.push_back(std::make_unique<Hub>(server, device->token));
    }
    server.Push("NEWS", "to all");
    const std::size_t during = ResidentBytes();
    // Each client waits for its push: on a loaded machine what the sandbox has written may reach a client's socket
    // only after the sandbox has gone idle. Nothing else is due to them, so the push is the next record, and once.
    int reached = 0;
    for (const auto& hub : hubs) {
        const Json record = hub->NextRecord();
        reached += !record.is_null() && View(record)["target"].Text() == "NEWS" && hub->Received("NEWS").empty();
    }
    fmt::print("{} hub clients at once: {} reached, {} KB more held\n", MANY, reached,
               (std::max(during, beforeMany) - beforeMany) >> 10);
    EXPECT_EQ(reached, MANY);
    EXPECT_LT(during, beforeMany + (32 << 20));
    hubs.clear();
    server.Advance(30s);
    // The clients' closes, too, may reach the sandbox late; each is taken out of the list once its close arrives.
    const auto until = std::chrono::steady_clock::now() + 20s;
    std::size_t open = server.WaitUntilIdle().hubConnections.size();
    for (; open > 0 && std::chrono::steady_clock::now() < until; open = server.WaitUntilIdle().hubConnections.size()) {
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_EQ(open, 0);
}

// A hundred hub clients at once, a third of them calling the hub over and over without reading, while the sandbox
// pushes mail to one player: each push reaches the connection that the player has bound, once, and no other
// connection, of that player or another, and a player who calls the hub honestly meanwhile is answered within a
// second.
TEST_F(HostileClientTest, PushesToOnePlayerAmongAHundredHubClientsReachItsConnectionsAlone) {
    constexpr int PLAYERS = 16, HUBS_EACH = 4, CALLERS = 33, ROUNDS = 20, CALLS_EACH = 200;
    std::vector<std::unique_ptr<Hub>> mine;
    for (int count = 0; count < 3; ++count) {
        mine.push_back(std::make_unique<Hub>(server, me.token));
    }
    // A player's pushes go to the connection that it has bound, as the client binds the one that it keeps.
    me.Do("POST /api/Player/update_signalr", {{"ConnectionId", mine.front()->id}});
    std::vector<std::unique_ptr<Client>> others;
    std::vector<std::unique_ptr<Hub>> theirs, callers;
    for (int player = 0; player < PLAYERS; ++player) {
        others.push_back(std::make_unique<Client>(server, fmt::format("other-{}", player)));
        others.back()->Register();
        for (int count = 0; count < HUBS_EACH; ++count) {
            theirs.push_back(std::make_unique<Hub>(server, others.back()->token));
        }
        others.back()->Do("POST /api/Player/update_signalr", {{"ConnectionId", theirs.back()->id}});
    }
    for (int caller = 0; caller < CALLERS; ++caller) {
        const Client device(server, fmt::format("caller-{}", caller));
        callers.push_back(std::make_unique<Hub>(server, device.token));
    }
    ASSERT_EQ(mine.size() + theirs.size() + callers.size(), 3 + PLAYERS * HUBS_EACH + CALLERS);
    std::string calls;
    for (int call = 0; call < CALLS_EACH; ++call) {
        calls += fmt::format(R"({{"type":1,"invocationId":"{}","target":"X","arguments":[]}})", call) + '\x1e';
    }
    Hub& honest = *theirs.front();
    std::chrono::steady_clock::duration slowest{};
    for (int round = 0; round < ROUNDS; ++round) {
        for (const auto& caller : callers) {
            for (std::size_t at = 0; at < calls.size(); at += 120) {
                const std::string_view piece = std::string_view(calls).substr(at, 120);
                if (!caller->TrySendBytes(std::string{'\x81', char(0x80 | piece.size()), 0, 0, 0, 0}.append(piece))) {
                    break;
                }
            }
        }
        server.SendMail("gift", "", me.playerId);
        const auto asked = std::chrono::steady_clock::now();
        const std::string id = fmt::format("honest-{}", round);
        honest.SendFrame(fmt::format(R"({{"type":1,"invocationId":"{}","target":"X","arguments":[]}})", id) + '\x1e');
        const Json answer = honest.NextRecord();
        slowest = std::max(slowest, std::chrono::steady_clock::now() - asked);
        ASSERT_EQ(View(answer)["invocationId"].Text(), id) << ToText(answer);
    }
    server.WaitUntilIdle();
    fmt::print("{} pushes among {} hub clients: the slowest honest call took {} ms\n", ROUNDS,
               mine.size() + theirs.size() + callers.size(),
               std::chrono::duration_cast<std::chrono::milliseconds>(slowest).count());
    EXPECT_LT(slowest, 1s);
    EXPECT_EQ(mine.front()->Received("INBOX_NOTIFICATION").size(), ROUNDS);
    std::size_t strays = 0;
    for (const auto* group : {&mine, &theirs, &callers}) {
        for (const auto& hub : *group) {
            strays += hub != mine.front() ? hub->Received("INBOX_NOTIFICATION").size() : 0;
        }
    }
    EXPECT_EQ(strays, 0);
    // The honest players' connections are all still open.
    const auto open = server.WaitUntilIdle().hubConnections;
    for (const auto* group : {&mine, &theirs}) {
        for (const auto& hub : *group) {
            EXPECT_TRUE(open.contains(hub->id));
        }
    }
}

} // namespace sandbox::test

namespace sandbox::test {

// A client makes a token at each start and signs in with it at once, so the store keeps only the newest: 1,024 that
// have not signed in, and 16 for each account. A token that one of them has pushed out is unknown (401), as an
// expired one is, and the client makes a new one. Without the bound, 20,000 requests for a token held 3.5 MB more.
TEST_F(HostileClientTest, TokensAskedForAgainAndAgainAreKeptWithinBounds) {
    const std::string form = "Credential=sandbox-credential&Username=sandbox&Password=sandbox-password";
    const std::string ask = fmt::format(
        "POST /api/auth/create-token HTTP/1.1\r\nHost: test\r\nContent-Length: {}\r\n\r\n{}", form.size(), form);
    const auto status = [&](const std::string& token, const std::string& userId) {
        return Fetch(server.Port(), "GET /api/GameUser/get?UserId=" + userId, "Authorization: Bearer " + token + "\r\n")
            .status;
    };
    Connection asking(server.Port());
    std::string first;
    std::deque<std::string> newest;
    for (int count = 0; count < 3'000; ++count) {
        asking.Write(ask);
        newest.push_back(View(ParseJson(ReadReply(asking).body))["data"]["Token"].Text());
        first = first.empty() ? newest.back() : first;
        if (newest.size() > 1024) {
            newest.pop_front();
        }
    }
    EXPECT_EQ(status(first, me.userId), 401);
    EXPECT_EQ(status(newest.front(), me.userId), 200);

    // The newest 16 sign-ins of an account stand; the one before them, this player's first, is pushed out.
    for (std::size_t count = 1; count < 16; ++count) {
        EXPECT_EQ(status(newest[newest.size() - 1 - count], me.userId), 200);
    }
    EXPECT_EQ(status(me.token, me.userId), 401);
    EXPECT_EQ(status(newest.back(), me.userId), 200);
}

} // namespace sandbox::test

namespace sandbox::test {

// The token of an account that has been deleted acts for nobody: its calls are refused and change nothing, the other
// players' lists no longer hold the deleted player, a squad that borrowed from it still stands, and the token may
// register a new account.
TEST_F(HostileClientTest, TheTokenOfADeletedAccountActsForNobody) {
    Client other(server, "other");
    other.Register();
    const std::string theirCode = other.Stored("/Code").Text(), myCode = me.Stored("/Code").Text();
    me.Do("POST /api/PlayerFriend/add", {{"Code", theirCode}});
    other.Do("POST /api/PlayerFriend/accept", {{"Code", myCode}});
    other.Do("POST /api/PlayerRentalCharacter/set", {{"CharacterId", "lan"}});
    Object squad = (*me.Stored("/Squad/Main/Squads/0")).as_object();
    squad["Characters"] = Array{"ashford", "", "", "lan"};
    squad["RentedCharacter"] = Object{{"Id", "lan"}, {"OwnerCode", theirCode}};
    me.Do("POST /api/squadpreset/update",
          {{"SquadType", "BossRaid"}, {"Data", ToText(Object{{"Squads", Array{squad}}})}});
    other.Do("GET /api/Arena/get/");
    other.Do("POST /api/GameUser/delete_cascade", {{"UserId", other.userId}});

    for (const char* call : {"GET /api/Player/get", "GET /api/PlayerFriend/list", "POST /api/Player/update_name",
                             "POST /api/PlayerRentalCharacter/set"}) {
        EXPECT_EQ(View(other.Try(call, {{"Name", "Zed"}, {"CharacterId", "max"}}))["errorCode"].Text(), "3000404")
            << call;
    }
    EXPECT_EQ(View(other.Try("GET /api/GameUser/get", {{"UserId", other.userId}}))["errorCode"].Text(), "3000404");
    EXPECT_FALSE(me.Do("GET /api/PlayerFriend/list")["UpdatedFriends"][theirCode]);
    EXPECT_EQ(View(me.Try("GET /api/PlayerProfiles/get_player_profiles?Code=" + theirCode))["errorCode"].Text(),
              "3000404");
    me.Do("GET /api/Arena/list_opponent_pool");
    Raid(squad);
    EXPECT_TRUE(other.Do("GET /api/GameUser/register_or_get?UserId=&SocialId=&SocialName=")["IsNewUser"].Flag());
}

} // namespace sandbox::test

namespace sandbox::test {

// The sandbox remembers each path's latest request for its tests. A body of 1 MB may hold half a million empty
// fields, which held 30 MB more for good at each path: such a request is counted, and its fields are not kept. Nor
// does a connection kept open after its answer hold its last request: eight such clients held 240 MB.
TEST_F(HostileClientTest, TheFieldsOfManyRequestsHoldLittleOfTheSandboxsMemory) {
    std::string fields;
    while (fields.size() < 1'000'000) {
        fields += "a&";
    }
    const auto post = [&](Connection& connection, const std::string& path) {
        connection.Write(
            fmt::format("POST {} HTTP/1.1\r\nHost: test\r\nContent-Length: {}\r\n\r\n{}", path, fields.size(), fields));
        return ReadReply(connection).status;
    };
    // The first request's parse leaves its room to the allocator; only what stays after it counts.
    Connection first(server.Port());
    EXPECT_EQ(post(first, "/api/nothing0"), 404);
    server.WaitUntilIdle();
    const std::size_t before = ResidentBytes();
    std::vector<std::unique_ptr<Connection>> kept;
    for (int path = 1; path < 9; ++path) {
        kept.push_back(std::make_unique<Connection>(server.Port()));
        EXPECT_EQ(post(*kept.back(), fmt::format("/api/nothing{}", path)), 404);
    }
    server.WaitUntilIdle();
    const std::size_t after = ResidentBytes();
    fmt::print("eight more requests of 1 MB of fields, their connections kept open: {} MB more held\n",
               (std::max(after, before) - before) >> 20);
    EXPECT_LT(after, before + (16 << 20));
    EXPECT_EQ(server.RequestCount("/api/nothing"), 9);
    EXPECT_TRUE(server.LastRequest("/api/nothing0").empty());

    me.Do("POST /api/Player/update_signature", {{"Signature", "kept"}});
    EXPECT_EQ(server.LastRequest("update_signature").at(0), (std::pair<std::string, std::string>("Signature", "kept")));
}

// Reading a body of half a million empty fields takes little more than the body: the fields' text and two offsets
// each. As lists of string pairs, one after another, it took 94 MB more at its peak.
TEST_F(HostileClientTest, ABodyOfManyEmptyFieldsIsReadInLittleRoom) {
#if HOSTILE_ADDRESS_CHECKED
    GTEST_SKIP() << "the address checker's allocator keeps no peak of its own";
#endif
    const auto status = [](std::string_view field) -> std::size_t {
        std::ifstream status("/proc/self/status");
        for (std::string line; std::getline(status, line);) {
            if (line.starts_with(field)) {
                return std::stoull(line.substr(field.size())) * 1024;
            }
        }
        return 0;
    };
    std::string fields;
    while (fields.size() < 1'000'000) {
        fields += "a&";
    }
    const std::string request =
        fmt::format("POST /api/nothing HTTP/1.1\r\nHost: test\r\nContent-Length: {}\r\n\r\n{}", fields.size(), fields);
    Connection connection(server.Port());
    server.WaitUntilIdle();
    // Writing 5 sets the peak back to the present size.
    if (!std::ofstream("/proc/self/clear_refs").write("5", 1)) {
        GTEST_SKIP() << "this process cannot set its peak size back";
    }
    const std::size_t before = status("VmRSS:");
    connection.Write(request);
    EXPECT_EQ(ReadReply(connection).status, 404);
    const std::size_t peak = status("VmHWM:");
    fmt::print("a body of 500,000 empty fields: {} MB more at the peak\n", (std::max(peak, before) - before) >> 20);
    EXPECT_LT(peak, before + (16 << 20));
}

} // namespace sandbox::test

namespace sandbox::test {

// The client keeps one hub connection and closes it before it opens the next. One token may hold 8 at once, and the
// tokens of one account 32 between them; past that, negotiation and the upgrade are refused with 429, and a connection
// that closes makes room again. Without the bound one token opened connections until the descriptors ran out.
TEST_F(HostileClientTest, OneTokenOrAccountHoldsFewHubConnections) {
    const auto negotiate = [&](const std::string& token) {
        return Fetch(server.Port(), "POST /LiveHub/negotiate?negotiateVersion=1",
                     "Authorization: Bearer " + token + "\r\n")
            .status;
    };
    std::vector<std::unique_ptr<Hub>> hubs;
    for (int count = 0; count < 8; ++count) {
        hubs.push_back(std::make_unique<Hub>(server, me.token));
    }
    EXPECT_EQ(negotiate(me.token), 429);
    EXPECT_EQ(Upgrade(server.Port(), "access_token=" + me.token), 429);
    hubs.back()->SendClose();
    EXPECT_EQ(hubs.back()->CloseCode(), 1000);
    hubs.pop_back();
    server.WaitUntilIdle();
    EXPECT_EQ(negotiate(me.token), 200);

    // Other tokens of the same account share its bound; another player's token is not held by it.
    std::vector<std::unique_ptr<Client>> devices;
    for (int device = 0; device < 4; ++device) {
        devices.push_back(std::make_unique<Client>(server, fmt::format("device-{}", device)));
        devices.back()->Do("GET /api/GameUser/register_or_get?UserId=" + me.userId + "&SocialId=&SocialName=");
        for (int count = 0; count < (device < 3 ? 8 : 1); ++count) {
            hubs.push_back(std::make_unique<Hub>(server, devices.back()->token));
        }
    }
    EXPECT_EQ(negotiate(devices.back()->token), 429);
    Client stranger(server, "second");
    stranger.Register();
    EXPECT_EQ(negotiate(stranger.token), 200);
}

// A client may mint request tokens at will, each for no account until it signs in, so the tokens that have not signed
// in share one bound of 1,024 hub connections between them, one for each such token that the store keeps; past it,
// negotiation and the upgrade are refused with 429, while a player who has signed in still connects. Without it, a
// client that minted tokens and opened 8 connections with each held as many as the descriptors allowed.
TEST_F(HostileClientTest, TokensThatHaveNotSignedInHoldFewHubConnectionsBetweenThem) {
    const auto negotiate = [&](const std::string& token) {
        return Fetch(server.Port(), "POST /LiveHub/negotiate?negotiateVersion=1",
                     "Authorization: Bearer " + token + "\r\n")
            .status;
    };
    std::vector<std::unique_ptr<Client>> minted;
    std::vector<std::unique_ptr<Hub>> hubs;
    for (int token = 0; token < 128; ++token) {
        minted.push_back(std::make_unique<Client>(server, fmt::format("minted-{}", token)));
        for (int count = 0; count < 8; ++count) {
            hubs.push_back(std::make_unique<Hub>(server, minted.back()->token));
        }
    }
    Client one(server, "one-more");
    EXPECT_EQ(negotiate(one.token), 429);
    EXPECT_EQ(Upgrade(server.Port(), "access_token=" + one.token), 429);
    EXPECT_EQ(negotiate(me.token), 200) << "a player who has signed in";
    hubs.back()->SendClose();
    EXPECT_EQ(hubs.back()->CloseCode(), 1000);
    hubs.pop_back();
    server.WaitUntilIdle();
    EXPECT_EQ(negotiate(one.token), 200);
}

// A deleted account's token reaches no player over the hub either: its negotiation and upgrade are refused until it
// signs in to an account again.
TEST_F(HostileClientTest, TheTokenOfADeletedAccountOpensNoHubConnection) {
    const auto negotiate = [&] {
        return Fetch(server.Port(), "POST /LiveHub/negotiate?negotiateVersion=1",
                     "Authorization: Bearer " + me.token + "\r\n")
            .status;
    };
    ASSERT_EQ(negotiate(), 200);
    me.Do("POST /api/GameUser/delete_cascade", {{"UserId", me.userId}});
    EXPECT_EQ(negotiate(), 401);
    EXPECT_EQ(Upgrade(server.Port(), "access_token=" + me.token), 401);
    me.Do("GET /api/GameUser/register_or_get?UserId=&SocialId=&SocialName=");
    EXPECT_EQ(negotiate(), 200);
}

} // namespace sandbox::test

namespace sandbox::test {

// The client upgrades at once after it negotiates. One token may have 8 negotiations waiting for their upgrade, and
// the tokens of one account 32 between them; past that, negotiation is refused with 429 until an upgrade takes one
// up or the hub's time-out has passed since it was made. Without the bound, one client's 2,000 negotiations pushed
// out another player's, whose upgrade then found no such connection.
TEST_F(HostileClientTest, NegotiationsThatNoUpgradeTakesUpKeepNoOneElseFromTheHub) {
    const auto negotiate = [&](const std::string& token) {
        const HttpReply reply = Fetch(server.Port(), "POST /LiveHub/negotiate?negotiateVersion=1",
                                      "Authorization: Bearer " + token + "\r\n");
        return std::pair(reply.status,
                         reply.status == 200 ? View(ParseJson(reply.body))["connectionToken"].Text() : std::string());
    };
    const auto upgrade = [&](const std::string& connectionToken, const std::string& token) {
        return Upgrade(server.Port(), fmt::format("id={}&access_token={}", connectionToken, token));
    };
    Client stranger(server, "second");
    stranger.Register();
    const auto [strangerStatus, strangerOffer] = negotiate(stranger.token);
    ASSERT_EQ(strangerStatus, 200);

    std::vector<std::string> offers;
    for (int count = 0; count < 2000; ++count) {
        if (const auto [status, offer] = negotiate(me.token); status == 200) {
            offers.push_back(offer);
        } else {
            EXPECT_EQ(status, 429);
        }
    }
    EXPECT_EQ(offers.size(), 8);
    // Other tokens of the same account share its bound, as do fresh tokens each of their own.
    std::size_t ofAccount = offers.size();
    for (int device = 0; device < 4; ++device) {
        Client other(server, fmt::format("device-{}", device));
        other.Do("GET /api/GameUser/register_or_get?UserId=" + me.userId + "&SocialId=&SocialName=");
        for (int count = 0; count < 10; ++count) {
            ofAccount += negotiate(other.token).first == 200;
        }
    }
    EXPECT_EQ(ofAccount, 32);
    std::size_t ofFreshTokens = 0;
    for (int device = 0; device < 20; ++device) {
        Client fresh(server, fmt::format("fresh-{}", device));
        for (int count = 0; count < 10; ++count) {
            ofFreshTokens += negotiate(fresh.token).first == 200;
        }
    }
    EXPECT_EQ(ofFreshTokens, 20 * 8);
    EXPECT_EQ(upgrade(strangerOffer, stranger.token), 101);

    // An upgrade takes one up; once the hub's time-out has passed, the others no longer count.
    EXPECT_EQ(upgrade(offers.back(), me.token), 101);
    server.WaitUntilIdle();
    EXPECT_EQ(negotiate(me.token).first, 200);
    EXPECT_EQ(negotiate(me.token).first, 429);
    server.Advance(30s);
    EXPECT_EQ(negotiate(me.token).first, 200);
}

} // namespace sandbox::test

namespace sandbox::test {

// Every call of the backend, made with another player's token and naming this player by its id and its code, reads
// only what any player may see and changes nothing of this player. The fields that a call asks for are filled in
// until it reaches its verdict.
TEST_F(HostileClientTest, NoCallActsOnAnotherPlayerWhateverIdsItNames) {
    const std::set<std::string, std::less<>> publicReads = {
        "GET /api/auth/verify-token-player",
        "POST /api/ClientMaintenance/check_bypass",
        "GET /api/GameUser/register_or_get",
        "GET /api/GameUser/get_by_social",
        "GET /api/GameUser/exist",
        "GET /api/arena/search_match_history",
        "GET /api/ArenaLeaderboard/list_range_by_server",
        "GET /api/bossraid/get_ranking_record",
        "GET /api/BossRaidLeaderboard/list_range_by_server",
        "GET /api/PlayerProfiles/get_player_profiles",
        "GET /api/PlayerFriend/search_by_key",
    };
    Client stranger(server, "second");
    stranger.Register();
    const std::string myCode = me.Stored("/Code").Text();
    stranger.playerId = me.playerId;
    std::size_t refused = 0;
    for (const auto& routes : {AccountRoutes(), ActRoutes(), ArenaRoutes(), BlitzRoutes(), CharacterRoutes(),
                               ItemRoutes(), LootBoxRoutes(), ProfileRoutes(), RewardRoutes(), SocialRoutes()}) {
        for (const Route& route : routes) {
            const std::string address(route.address), before = server.ReadPlayer("", me.playerId);
            FieldList fields = {{"Id", me.playerId},     {"PlayerCode", myCode}, {"OpponentCode", myCode},
                                {"DefenseCode", myCode}, {"Code", myCode},       {"Codes", myCode},
                                {"OffenseCode", myCode}, {"SocialId", "probe"}};
            Json reply;
            for (int tries = 0; tries < 16; ++tries) {
                const HttpReply answer = stranger.Send(address, fields);
                ASSERT_EQ(answer.status, 200) << address << ": " << answer.body;
                reply = ParseJson(answer.body);
                const View envelope(reply);
                constexpr std::string_view MISSING = "The field ";
                const std::string error = envelope["error"].Text();
                if (!error.starts_with(MISSING)) {
                    break;
                }
                const std::string name = error.substr(MISSING.size(), error.find(' ', MISSING.size()) - MISSING.size());
                std::erase_if(fields, [&](const auto& field) { return field.first == name; });
                const bool isJson = error.find("JSON") != error.npos, isNumber = error.find("number") != error.npos;
                fields.emplace_back(name, isJson ? "{}" : isNumber ? "1" : "probe");
            }
            EXPECT_EQ(server.ReadPlayer("", me.playerId), before) << address;
            const View envelope(reply);
            if (envelope["isSuccess"].Flag()) {
                EXPECT_TRUE(publicReads.contains(address)) << address << " answered another player's token";
            }
            refused += envelope["errorCode"].Text() == "4000601";
        }
    }
    EXPECT_GT(refused, 70);
    EXPECT_EQ(me.Do("GET /api/Player/get")["Id"].Text(), me.playerId);
}

} // namespace sandbox::test

namespace sandbox::test {

// The arena's opponent squads are looked up once for each player named: a list that named one player 100,000 times
// held the sandbox's only thread for 5.6 s, and every other client with it.
TEST_F(HostileClientTest, AListThatNamesOnePlayerOverAndOverIsAnsweredAtOnce) {
    const View one = me.Do("GET /api/Arena/list_opponent_squad", {{"Codes", "BOT00001"}})["OpponentSquads"];
    ASSERT_TRUE(one["BOT00001"]);
    std::string codes;
    for (int count = 0; count < 100'000; ++count) {
        codes += "BOT00001,";
    }
    const auto start = std::chrono::steady_clock::now();
    const HttpReply reply =
        Fetch(server.Port(), "GET /api/Arena/list_opponent_squad", "Authorization: Bearer " + me.token + "\r\n",
              fmt::format("PlayerId={}&Codes={}", me.playerId, codes));
    const auto took = std::chrono::steady_clock::now() - start;
    ASSERT_EQ(reply.status, 200) << reply.body;
    const Json envelope = ParseJson(reply.body);
    const View many = View(envelope)["data"]["OpponentSquads"];
    fmt::print("opponent squads for one player named 100,000 times: {} ms\n",
               std::chrono::duration_cast<std::chrono::milliseconds>(took).count());
    EXPECT_EQ(*many, *one);
    EXPECT_LT(took, 1s);
}

} // namespace sandbox::test

namespace sandbox::test {

// A player keeps the push tokens of its newest 16 devices, each a few hundred characters, the newest last as the
// client reads them; one past 4 KiB is refused. Sixty calls with a new 900 KB token each grew the player's record to
// 54 MB, and each call to the player took 1.4 s of the sandbox's only thread.
TEST_F(HostileClientTest, APlayerKeepsTheTokensOfFewDevicesAndNoneOfThemLong) {
    const auto add = [&](const std::string& token) {
        return me.Send("POST /api/Player/update_notification_device", {{"IsAdd", "True"}, {"DeviceId", token}});
    };
    for (int device = 0; device < 40; ++device) {
        ASSERT_EQ(add(fmt::format("token-{}", device)).status, 200);
    }
    const std::vector<std::string> kept = me.Stored("/NotificationDevices").Texts();
    ASSERT_EQ(kept.size(), 16);
    EXPECT_EQ(kept.front(), "token-24");
    EXPECT_EQ(kept.back(), "token-39");
    me.Do("POST /api/Player/update_notification_device", {{"IsAdd", "False"}, {"DeviceId", "token-39"}});
    EXPECT_EQ(me.Stored("/NotificationDevices").Texts().back(), "token-38");

    EXPECT_EQ(me.Refused("POST /api/Player/update_notification_device",
                         {{"IsAdd", "True"}, {"DeviceId", std::string((4 << 10) + 1, 'd')}}),
              "9999999");
    me.Do("POST /api/Player/update_notification_device", {{"IsAdd", "True"}, {"DeviceId", std::string(4 << 10, 'd')}});
    EXPECT_EQ(me.Stored("/NotificationDevices").Texts().back().size(), 4 << 10);
}

} // namespace sandbox::test

namespace sandbox::test {

// Clients that ask for a large document again and again and never read hold no more of the sandbox's memory than the
// budget for replies between them: a reply past it tells its client to come back (503) and closes. Without the
// budget, each such client held a copy of the game data for as long as it stayed connected.
TEST_F(HostileClientTest, ClientsThatNeverReadTheirRepliesHoldNoMoreThanTheBudget) {
    constexpr int COUNT = 150;
    const std::string ask = "GET /documents/gamedata.json HTTP/1.1\r\nHost: test\r\n\r\n";
    const std::size_t size = Fetch(server.Port(), "GET /documents/gamedata.json").body.size();
    ASSERT_GT(size, 512 << 10);
    server.WaitUntilIdle();
    const std::size_t before = ResidentBytes();
    std::vector<std::unique_ptr<Connection>> held;
    for (int count = 0; count < COUNT; ++count) {
        held.push_back(std::make_unique<Connection>(server.Port()));
        held.back()->KeepLittleUnread();
        held.back()->Write(ask + ask + ask + ask);
    }
    server.WaitUntilIdle();
    const std::size_t during = ResidentBytes();
    fmt::print("{} clients that read nothing of four {} KB replies: {} MB more held\n", COUNT, size >> 10,
               (std::max(during, before) - before) >> 20);
    EXPECT_LT(during, before + (100 << 20));

    held.clear();
    server.WaitUntilIdle();
    EXPECT_EQ(Fetch(server.Port(), "GET /documents/gamedata.json").body.size(), size);
}

// A connection kept open after its reply lets the reply's room go: 150 clients that each read the game data and
// stayed held 176 MB more until their idle time-out.
TEST_F(HostileClientTest, AConnectionKeptOpenHoldsNoneOfItsLastReply) {
    constexpr int COUNT = 150;
    server.WaitUntilIdle();
    const std::size_t before = ResidentBytes();
    std::vector<std::unique_ptr<Connection>> kept;
    for (int count = 0; count < COUNT; ++count) {
        kept.push_back(std::make_unique<Connection>(server.Port()));
        kept.back()->Write("GET /documents/gamedata.json HTTP/1.1\r\nHost: test\r\n\r\n");
        ASSERT_EQ(ReadReply(*kept.back()).status, 200);
    }
    server.WaitUntilIdle();
    const std::size_t after = ResidentBytes();
    fmt::print("{} connections kept open after the game data: {} MB more held\n", COUNT,
               (std::max(after, before) - before) >> 20);
    EXPECT_LT(after, before + (16 << 20));
}

} // namespace sandbox::test

namespace sandbox::test {

// Other players see a player's arena squads, in the list of opponents' squads and in both sides' match history, so a
// squad is kept with the members that the client writes alone, each of its type, and its texts short. A defence
// saved with a member of 300 KB of the client's own, and a name as long, reached every player who looked at it.
TEST_F(HostileClientTest, ASquadThatOtherPlayersSeeHoldsOnlyWhatTheClientWrites) {
    Client rival(server, "rival");
    rival.Register();
    server.Give("StandardArenaTicket", 5, rival.playerId);
    const std::string myCode = me.Stored("/Code").Text(), theirCode = rival.Stored("/Code").Text();
    const Json defence = *rival.Stored("/Squad/ArenaDefense/Squads/0");
    const auto with = [&](std::string_view key, Json value) {
        Json squad = defence;
        squad.as_object()[key] = std::move(value);
        return squad;
    };
    const auto presets = [](const Json& squad) {
        return FieldList{{"SquadType", "ArenaDefense"}, {"Data", ToText(Object{{"Squads", Array{squad}}})}};
    };
    const Object setting{{"Item1", "ashford"}, {"Item2", true}};
    const struct {
        const char* name;
        Json squad;
    } REFUSED[] = {
        {"a slot of a number", with("Characters", Array{"ashford", 5})},
        {"a name of 100 KB", with("SquadName", Json(std::string(100'000, 'n')))},
        {"a name of a number", with("SquadName", 7)},
        {"a text for the active flag", with("IsActive", "yes")},
        {"a text for the index", with("SquadIndex", "0")},
        {"a text for the formation's", with("Formation", Array{"Formation01"})},
        {"a formation of 100 KB", with("Formation", Json(std::string(100'000, 'f')))},
        {"a pact member of a text", with("RentedCharacter", "lan")},
        {"machina settings past the slots", with("AutoMachinaSettings", Array(5, Json(setting)))},
        {"a machina setting of a text", with("AutoMachinaSettings", Array{"ashford"})},
        {"a machina flag of a text", with("AutoMachinaSettings", Array{Object{{"Item1", "ashford"}, {"Item2", "on"}}})},
        {"a machina setting's character of 100 KB",
         with("AutoMachinaSettings", Array{Object{{"Item1", std::string(100'000, 'c')}, {"Item2", true}}})},
    };
    for (const auto& each : REFUSED) {
        SCOPED_TRACE(each.name);
        EXPECT_EQ(rival.Refused("POST /api/squadpreset/update", presets(each.squad)), "5010009");
    }

    // What the client does not write is not kept, in a preset or in a fight's history.
    Json padded = with("Padding", Json(std::string(300'000, 'x')));
    padded.as_object()["AutoMachinaSettings"] = Array{Object{{"Item1", "ashford"}, {"Item2", false}, {"Note", "x"}}};
    rival.Do("POST /api/squadpreset/update", presets(padded));
    const Json expected = with("AutoMachinaSettings", Array{Object{{"Item1", "ashford"}, {"Item2", false}}});
    EXPECT_EQ(*rival.Stored("/Squad/ArenaDefense/Squads/0"), expected);
    const View seen = me.Do("GET /api/Arena/list_opponent_squad", {{"Codes", theirCode}})["OpponentSquads"][theirCode];
    EXPECT_FALSE(seen["Padding"]);
    EXPECT_FALSE(seen["AutoMachinaSettings"].At(0)["Note"]);

    me.Do("GET /api/Arena/get");
    rival.Do("GET /api/Arena/list_opponent_pool");
    Object body{{"OpponentCode", myCode}, {"OffenseSquad", padded}, {"Result", 0}, {"ArenaReport", Object()}};
    body["SessionId"] = *rival.Do("POST /api/arena/start", {{"Data", ToText(body)}})["StartSession"]["SessionId"];
    rival.Do("POST /api/arena/end", {{"Data", ToText(body)}});
    const View history = me.Do("GET /api/arena/search_match_history?Page=1&HowMany=20&DefenseCode=" + myCode);
    ASSERT_EQ(history["Total"].Int(), 1);
    const View offense = history["Data"].At(0)["OffenseProfile"]["Squad"];
    EXPECT_EQ(offense["Characters"].Texts(), View(defence)["Characters"].Texts());
    EXPECT_FALSE(offense["Padding"]);
    EXPECT_FALSE(offense["AutoMachinaSettings"].At(0)["Note"]);
}

} // namespace sandbox::test

namespace sandbox::test {

// An account holds one login of each provider, of a few dozen characters, and of few providers (the client knows
// three). Two hundred binds of a new 4 KB login each grew one account to 860 KB, which each sign-in to it read whole.
TEST_F(HostileClientTest, AnAccountHoldsFewLoginsAndNoneOfThemLong) {
    const auto bind = [&](const std::string& provider, const std::string& id) {
        return me.Try("POST /api/GameUser/bind_social",
                      {{"UserId", me.userId}, {"SocialName", provider}, {"SocialId", id}});
    };
    const auto logins = [&] { return me.Do("GET /api/GameUser/get", {{"UserId", me.userId}})["SocialLogins"].Size(); };
    EXPECT_TRUE(View(bind("google.com", "g-1"))["isSuccess"].Flag());
    EXPECT_TRUE(View(bind("google.com", "g-1"))["isSuccess"].Flag());
    const struct {
        const char* name;
        std::string provider, id;
    } REFUSED[] = {
        {"a second login of a provider", "google.com", "g-2"},
        {"a login past 1 KiB", "apple", std::string((1 << 10) + 1, 'a')},
        {"a provider past 1 KiB", std::string((1 << 10) + 1, 'p'), "x"},
    };
    for (const auto& each : REFUSED) {
        SCOPED_TRACE(each.name);
        EXPECT_EQ(View(bind(each.provider, each.id))["errorCode"].Text(), "4000505");
        EXPECT_EQ(logins(), 1);
    }
    for (int provider = 1; provider < 8; ++provider) {
        EXPECT_TRUE(View(bind(fmt::format("provider-{}", provider), "id"))["isSuccess"].Flag());
    }
    EXPECT_EQ(View(bind("provider-8", "id"))["errorCode"].Text(), "4000505");
    EXPECT_EQ(me.Refused("POST /api/Player/bind_social", {{"Social", "provider-9"}, {"SocialId", "id"}}), "4000505");
    EXPECT_EQ(logins(), 8);
    // A login that was refused leads to no account.
    Client tablet(server, "tablet");
    EXPECT_TRUE(
        tablet.Do("GET /api/GameUser/register_or_get?UserId=&SocialId=g-2&SocialName=google.com")["IsNewUser"].Flag());
}

} // namespace sandbox::test

namespace sandbox::test {

// An act's daily limit is checked at its start and again at its win, since a sweep of the act may come between the
// two: a start, a sweep and a win played an act with a limit of two a third time in a day.
TEST_F(HostileClientTest, ASweepBetweenAnActsStartAndItsWinKeepsToTheDailyLimit) {
    const std::string act = "exped_01_n_01";
    server.PublishGameData(R"({"mission_mode_act": {"exped_01_n_01": {"daily_limit": 2}}})");
    Play("mission", act, {{"ClearTime", 10}});
    const View started = me.Do("POST /api/mission/start", {{"MissionId", act}, {"Data", Squad()}});
    me.Do("POST /api/gameplaysweep/sweep",
          {{"Data",
            ToText(Object{{"ActId", act}, {"GameProgression", 0}, {"Squad", ParseJson(Squad())}, {"SweepCount", 1}})}});
    const Object end{
        {"ActID", act},
        {"SessionId", *started["StartSession"]["SessionId"]},
        {"Squad", ParseJson(Squad())},
        {"Result", 0},
        {"BattleReport", nullptr},
        {"MissionReport", Object{{"ClearTime", 10}, {"KilledEnemiesCount", 3}, {"DeathCharactersCount", 0}}}};
    EXPECT_EQ(me.Refused("POST /api/mission/end", {{"Data", ToText(end)}}), "5020002");
    EXPECT_EQ(me.Stored("/GameProgressions/Missions/PlayedCounts/" + act).Int(), 2);
    // The next day the act may be played again.
    server.Advance(24h);
    EXPECT_EQ(Play("mission", act, {{"ClearTime", 10}})["GameProgressions"]["Missions"]["PlayedCounts"][act].Int(), 1);
}

} // namespace sandbox::test

namespace sandbox::test {

// A guest signs in with its account's id alone. Drawn from the generator of drops and codes, the ids that one client
// collected would give its state away, and with it the ids of the guests after it: an unseeded sandbox draws them
// from the system's source of secrets, so a copy of the generator in the same state draws another id.
TEST(SandboxRandom, AnUnseededAccountIdIsNoDrawOfTheGenerator) {
    Random unseeded(std::nullopt);
    Random copy = unseeded;
    const std::string id = unseeded.Guid();
    EXPECT_NE(id, copy.Guid());
    EXPECT_THAT(id, testing::MatchesRegex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-a[0-9a-f]{3}-[0-9a-f]{12}"));
    // What a seed fixes stays fixed.
    Random seeded(7), again(7);
    EXPECT_EQ(seeded.Guid(), again.Guid());
}

} // namespace sandbox::test

namespace sandbox::test {

// Every new player befriends the same bots and may borrow their cadets, and nobody claims a bot's rewards for that:
// a bot keeps the records of its newest 100 renters, as it keeps its newest 100 friends, so that its record, which
// each look at the bot reads whole, does not grow with the players. Sixty new players who borrowed once each grew the
// weakest bot's record from 19 KB to 106 KB.
TEST_F(HostileClientTest, ABotKeepsTheRecordsOfItsNewestRentersAlone) {
    const std::string myCode = me.Stored("/Code").Text();
    Object earlier;
    for (int renter = 0; renter < 100; ++renter) {
        earlier[fmt::format("renter-{}", renter)] = Object{{"RentRecords", Array()}};
    }
    server.EditPlayer(ToText(Object{{"Private", Object{{"Renters", earlier}}}}), "BOT00001");
    Json squad = BlitzSquad(0);
    squad.at_pointer("/Characters/3") = "locke";
    squad.as_object()["RentedCharacter"] = Object{{"Id", "locke"}, {"OwnerCode", "BOT00001"}};
    const auto renters = [&] { return ParseJson(server.ReadPlayer("/Private/Renters", "BOT00001")); };
    Raid(squad);
    const Json once = renters();
    EXPECT_EQ(View(once).Keys().size(), 100);
    EXPECT_EQ(View(once).Keys().front(), "renter-1");
    EXPECT_EQ(View(once).Keys().back(), myCode);

    // A renter who borrows again counts as the newest.
    server.EditPlayer(R"({"Private": {"Renters": {"renter-late": {"RentRecords": []}}}})", "BOT00001");
    Raid(squad);
    const Json twice = renters();
    const std::vector<std::string> codes = View(twice).Keys();
    ASSERT_EQ(codes.size(), 100);
    EXPECT_EQ(codes.front(), "renter-2");
    EXPECT_EQ(codes.end()[-2], "renter-late");
    EXPECT_EQ(codes.back(), myCode);
    EXPECT_EQ(View(twice)[myCode]["RentRecords"].Size(), 2);
}

} // namespace sandbox::test

namespace sandbox::test {

// The friend screen counts the requests that wait for the player's answer against the limit of requests, so a player
// holds no more of them: past it, a request is refused as one past the asker's own limit is. Any number of players
// could fill one player's record with requests, which each of its calls read whole.
TEST_F(HostileClientTest, APlayerHoldsFewRequestsThatWaitForItsAnswer) {
    server.PublishGameData(R"({"game_info": {"max_friend_requests": 3}})");
    const std::string myCode = me.Stored("/Code").Text();
    const auto waiting = [&] { return std::ssize(me.Stored("/Friends").Where("Status", std::to_string(2))); };
    const std::int64_t before = waiting();
    ASSERT_LT(before, 3);
    std::vector<std::unique_ptr<Client>> askers;
    const auto ask = [&] {
        askers.push_back(std::make_unique<Client>(server, fmt::format("asker-{}", askers.size())));
        askers.back()->Register();
        return View(askers.back()->Try("POST /api/PlayerFriend/add", {{"Code", myCode}}))["errorCode"].Text();
    };
    for (std::int64_t count = before; count < 3; ++count) {
        EXPECT_EQ(ask(), "");
    }
    EXPECT_EQ(ask(), "5250003");
    EXPECT_EQ(waiting(), 3);
    // An answered or an expired request makes room.
    me.Do("POST /api/PlayerFriend/accept", {{"Code", askers.front()->Stored("/Code").Text()}});
    EXPECT_EQ(ask(), "");
    server.Advance(15 * 24h);
    EXPECT_EQ(ask(), "");
}

} // namespace sandbox::test

namespace sandbox::test {

// The recruitment lesson's draw costs nothing. It is had once while the lesson is ahead of the player; a lesson played
// again after a quit before its checkpoint shows that same result and gives nothing more, and once the lesson is
// recorded it draws no more. A client that never sent the checkpoint drew the lesson's legendary cadet's shards again
// and again. A tutorial campaign that no lesson draws from is closed.
TEST_F(HostileClientTest, TheLessonsFreeDrawIsHadOnlyWhileTheLessonIsAhead) {
    const FieldList draw = {{"Id", "lb-tutorial-x1"}};
    const Json first = *me.Do("POST /api/LootBox/open", draw)["gachaResult"];
    EXPECT_EQ(View(first)["Items"].At(0)["Key"].Text(), "ruvozoda");
    EXPECT_EQ(View(first)["ExchangedRewardItems"].Size(), 0);
    // The client quit before the checkpoint; on each next launch the lesson draws again, and at last records itself.
    const std::string drawn = server.ReadPlayer("", me.playerId);
    for (int launch = 0; launch < 3; ++launch) {
        EXPECT_EQ(*me.Do("POST /api/LootBox/open", draw)["gachaResult"], first);
    }
    EXPECT_EQ(server.ReadPlayer("", me.playerId), drawn);
    me.Do("POST /api/Tutorial/Update",
          {{"TutorialId", "tut-recruit-01"}, {"IsClaimReward", "True"}, {"ClaimRewardIndex", "0"}});
    EXPECT_EQ(me.Refused("POST /api/LootBox/open", draw), "7000001");
    EXPECT_EQ(me.Do("GET /api/LootBox/search?Page=1&HowMany=50&BannerType=Standard")["Total"].Int(), 1);

    server.PublishGameData(R"({"loot_box_campaign": {"lbc-standard-0001": {"is_tutorial": true}}})");
    server.Give("RegularGachaTicket", 1);
    EXPECT_EQ(me.Refused("POST /api/LootBox/open", {{"Id", "lb-standard-x1"}}), "7000001");
}

// A title is worn in the slot of its own kind, as the client's title screen lists and its check asks: a suffix worn as
// a prefix, or a prefix as a suffix, showed every player who looked at the profile two suffixes or two prefixes.
TEST_F(HostileClientTest, ATitleIsWornOnlyInTheSlotOfItsKind) {
    server.Give("title_brave", 1);
    server.Give("title_champion", 1);
    const auto wear = [](const char* prefix, const char* suffix) {
        return FieldList{
            {"Title", fmt::format(R"({{"TitleByType": {{"Prefix": "{}", "Suffix": "{}"}}}})", prefix, suffix)}};
    };
    const std::string worn = server.ReadPlayer("/Title", me.playerId);
    for (const auto& [prefix, suffix] :
         {std::pair{"title_champion", ""}, std::pair{"", "title_brave"}, std::pair{"title_champion", "title_brave"}}) {
        EXPECT_EQ(me.Refused("POST /api/Player/update_title", wear(prefix, suffix)), "5160003") << prefix << suffix;
    }
    EXPECT_EQ(server.ReadPlayer("/Title", me.playerId), worn);
    EXPECT_EQ(
        me.Do("POST /api/Player/update_title", wear("title_brave", "title_champion"))["Title"]["TitleByType"]["Suffix"]
            .Text(),
        "title_champion");
}

// The headquarters stands one figure for each bond, and a figure is met once a day. Named by another character of its
// bond (a story's own version of the cadet), the figure that the player had met gave its bond's gains a second time.
TEST_F(HostileClientTest, AFigureMetTodayIsNotMetAgainUnderAnotherCharacterOfItsBond) {
    EXPECT_EQ(me.Do("POST /api/hangout/hangout", {{"CharacterIds", "lily,ashford"}})["Hangout"].Size(), 1);
    const std::string bonds = server.ReadPlayer("/Bonds", me.playerId);
    for (const char* pair : {"lily,ashford_story", "anne,ashford_story", "anne,ashford"}) {
        EXPECT_EQ(me.Refused("POST /api/hangout/hangout", {{"CharacterIds", pair}}), "5140003") << pair;
    }
    EXPECT_EQ(server.ReadPlayer("/Bonds", me.playerId), bonds);
    EXPECT_EQ(me.Do("POST /api/hangout/hangout", {{"CharacterIds", "ashford,lily"}})["Hangout"].Size(), 2);
}

// The first cadet is a choice of one among the lesson's rewards, each of which the checkpoint names by its index. The
// checkpoint sent again with each other index gave the player every cadet of the choice; it now gives nothing more.
TEST_F(HostileClientTest, TheLessonsChoiceOfAFirstCadetGivesOneCadet) {
    const auto checkpoint = [&](const char* index) {
        return me.Do("POST /api/Tutorial/Update",
                     {{"TutorialId", "tut-cs-01"}, {"IsClaimReward", "True"}, {"ClaimRewardIndex", index}});
    };
    EXPECT_GT(checkpoint("1")["RewardResult"]["rewards"].Size(), 0);
    const std::string chosen = server.ReadPlayer("/Characters", me.playerId);
    EXPECT_THAT(chosen, testing::HasSubstr(R"("locke")"));
    for (const char* index : {"0", "2", "1"}) {
        EXPECT_EQ(checkpoint(index)["RewardResult"]["rewards"].Size(), 0) << index;
    }
    EXPECT_EQ(server.ReadPlayer("/Characters", me.playerId), chosen);
}

// A skip stands in for the lessons that it covers and pays what each lesson's checkpoint would have: the first reward
// of a lesson that has paid none. A skip that covered the first cadet's lesson gave every cadet of its choice, also
// to a player who had chosen one already.
TEST_F(HostileClientTest, ASkipPaysWhatTheCheckpointsOfItsLessonsWould) {
    server.PublishGameData(R"({"tutorial_skip": {"tut-skip-gameplay-0001": {"tutorial_ids": ["tut-cs-01"]}}})");
    const auto cadets = [&](Client& player) {
        std::vector<std::string> held;
        for (const char* cadet : {"momiji", "locke", "conrad"}) {
            if (player.Stored("/Characters").First("Id", cadet)) {
                held.emplace_back(cadet);
            }
        }
        return held;
    };
    const auto skip = [&](Client& player) {
        player.Do("POST /api/tutorial/skip", {{"TutorialSkipId", "tut-skip-gameplay-0001"}});
    };
    me.Do("POST /api/Tutorial/Update",
          {{"TutorialId", "tut-cs-01"}, {"IsClaimReward", "True"}, {"ClaimRewardIndex", "2"}});
    skip(me);
    EXPECT_THAT(cadets(me), testing::ElementsAre("conrad"));

    Client skipper(server, "skipper");
    skipper.Register();
    skip(skipper);
    skip(skipper);
    EXPECT_THAT(cadets(skipper), testing::ElementsAre("momiji"));
}

} // namespace sandbox::test

namespace sandbox::test {

// A battle counts the deaths of the enemies that its stage's waves bring, each wave once, and no summoned one, so a
// win reports no more kills than its stage has enemies, of each enemy or in all. Counts past them, which finished a
// player's kill tasks and kill objectives in one win, are refused, as a report that no battle could give is.
TEST_F(HostileClientTest, AWinCountsNoMoreKillsThanItsStageHasEnemies) {
    // The first act's stage: 27 enemies over its three substages, 3 of them imps.
    const std::string act = "exped_01_n_01";
    const Object whole{
        {"vesper_shaman", 17}, {"vesper_archer", 4}, {"vesper_imp", 3}, {"vesper_brute", 2}, {"vesper_knight", 1}};
    const struct {
        const char* name;
        Object report;
    } REFUSED[] = {
        {"one kill past the stage's enemies", {{"KilledEnemiesCount", 28}}},
        {"all that a count may hold", {{"KilledEnemiesCount", std::int64_t(INT32_MAX)}}},
        {"one imp more than the stage has", {{"KilledEnemies", Object{{"vesper_imp", 4}}}}},
        {"an enemy that the stage does not bring", {{"KilledEnemies", Object{{"regius_umbra", 1}}}}},
    };
    for (const auto& each : REFUSED) {
        SCOPED_TRACE(each.name);
        Object report{{"ClearTime", 12.5}, {"KilledEnemiesCount", 3}, {"DeathCharactersCount", 0}};
        for (const auto& [field, value] : each.report) {
            report[field] = value;
        }
        const View started = me.Do("POST /api/mission/start", {{"MissionId", act}, {"Data", Squad()}});
        const Object end{{"ActID", act},
                         {"SessionId", *started["StartSession"]["SessionId"]},
                         {"Squad", ParseJson(Squad())},
                         {"Result", 0},
                         {"MissionReport", report}};
        EXPECT_EQ(me.Refused("POST /api/mission/end", {{"Data", ToText(end)}}), "5020002");
    }
    const View won = Play("mission", act, {{"ClearTime", 12.5}, {"KilledEnemiesCount", 27}, {"KilledEnemies", whole}});
    EXPECT_EQ(won["GameProgressions"]["Missions"]["PlayedCounts"][act].Int(), 1);
    // A cadet's mirror in a wave falls as that cadet, as the battle names it.
    server.PublishGameData(R"({"mission_enemy_wave": {"exped_01_n_01_w1": {"enemy_ids": ["mirror_normal_lan"]}}})");
    Play("mission", act, {{"KilledEnemiesCount", 1}, {"KilledEnemies", Object{{"lan", 1}}}});
    const View mirror = me.Do("POST /api/mission/start", {{"MissionId", act}, {"Data", Squad()}});
    const Object mirrored{{"ActID", act},
                          {"SessionId", *mirror["StartSession"]["SessionId"]},
                          {"Squad", ParseJson(Squad())},
                          {"Result", 0},
                          {"MissionReport", Object{{"ClearTime", 12.5},
                                                   {"KilledEnemiesCount", 1},
                                                   {"DeathCharactersCount", 0},
                                                   {"KilledEnemies", Object{{"lan", 2}}}}}};
    EXPECT_EQ(me.Refused("POST /api/mission/end", {{"Data", ToText(mirrored)}}), "5020002");

    // A blitz room holds its stage's enemies too: the first room of the easy run brings a knight and its boss.
    Object room{{"Difficulty", "easy"},        {"IntensityIds", Array()}, {"Squad", ParseJson(Squad())},
                {"RoomId", "blitz_02_easy_1"}, {"TimeLeftSec", 100},      {"MvpPairIndex", 0},
                {"MvpPairDamage", 10}};
    room["SessionId"] = *me.Do("POST /api/bossraid/start", {{"Data", ToText(room)}})["StartSession"]["SessionId"];
    room["BossRaidReport"] = Object{{"ClearTime", 40}, {"KilledEnemiesCount", 3}, {"DeathCharactersCount", 0}};
    EXPECT_EQ(me.Refused("POST /api/bossraid/update", {{"Data", ToText(room)}}), "5220002");
    room["BossRaidReport"] = Object{{"ClearTime", 40},
                                    {"KilledEnemiesCount", 2},
                                    {"DeathCharactersCount", 0},
                                    {"KilledEnemies", Object{{"vesper_knight", 1}, {"shiyan_enemy", 1}}}};
    EXPECT_TRUE(me.Do("POST /api/bossraid/update", {{"Data", ToText(room)}})["StartSession"]);
}

// A battle ends as lost when its time runs out or its squad's last member falls, so a win whose report has its clock
// far past the battle's limit or every cadet of the squad fallen is no battle's, in a mission, a blitz room or an arena
// fight; a clock stopped at the last frame past the limit and a win with one cadet standing are.
TEST_F(HostileClientTest, AWinThatNoBattleCouldGiveIsRefused) {
    const std::string act = "exped_01_n_01";
    const Json squad = ParseJson(Squad());
    const std::int64_t fielded =
        std::ranges::count_if(View(squad)["Characters"].Texts(), [](const std::string& id) { return !id.empty(); });
    ASSERT_GE(fielded, 2);
    const auto endMission = [&](const Object& report) {
        const View started = me.Do("POST /api/mission/start", {{"MissionId", act}, {"Data", Squad()}});
        return FieldList{{"Data", ToText(Object{{"ActID", act},
                                                {"SessionId", *started["StartSession"]["SessionId"]},
                                                {"Squad", squad},
                                                {"Result", 0},
                                                {"MissionReport", report}})}};
    };
    const auto winRoom = [&](const Object& report) {
        Object room{{"Difficulty", "easy"},        {"IntensityIds", Array()}, {"Squad", squad},
                    {"RoomId", "blitz_02_easy_1"}, {"TimeLeftSec", 100},      {"MvpPairIndex", 0},
                    {"MvpPairDamage", 10}};
        room["SessionId"] = *me.Do("POST /api/bossraid/start", {{"Data", ToText(room)}})["StartSession"]["SessionId"];
        room["BossRaidReport"] = report;
        return FieldList{{"Data", ToText(room)}};
    };
    const std::string opponent =
        Split(me.Do("GET /api/Arena/list_opponent_pool")["OpponentLeaderboardItemPools"].At(0).At(0)["Data"].Text(),
              ':')
            .at(0);
    const auto fight = [&](const Object& report) {
        server.Give("StandardArenaTicket", 1, me.playerId);
        const Object start{{"OpponentCode", opponent}, {"OffenseSquad", squad}};
        const View started = me.Do("POST /api/arena/start", {{"Data", ToText(start)}});
        return FieldList{{"Data", ToText(Object{{"SessionId", *started["StartSession"]["SessionId"]},
                                                {"OpponentCode", opponent},
                                                {"OffenseSquad", squad},
                                                {"Result", 0},
                                                {"ArenaReport", report}})}};
    };
    const struct {
        const char* address;
        std::function<FieldList(const Object&)> end;
        const char* errorCode;
        /// The battle's time limit: the act's stage's, for the first room of a run the season's whole limit, and the
        /// arena's stage's.
        double limit;
    } ENDS[] = {
        {"POST /api/mission/end", endMission, "5020002", 180},
        {"POST /api/bossraid/update", winRoom, "5220002", 360},
        {"POST /api/arena/end", fight, "5290003", 120},
    };
    for (const auto& each : ENDS) {
        SCOPED_TRACE(each.address);
        const auto report = [](const Object& given) {
            Object report{{"ClearTime", 40}, {"KilledEnemiesCount", 1}, {"DeathCharactersCount", 0}};
            for (const auto& [field, value] : given) {
                report[field] = value;
            }
            return report;
        };
        const struct {
            const char* name;
            Object report;
        } REFUSED[] = {
            {"a clock of 2^31 seconds", {{"ClearTime", 2147483648.0}}},
            {"a clock past the last frame after the limit", {{"ClearTime", each.limit + 6}}},
            {"every cadet fallen", {{"DeathCharactersCount", fielded}}},
            {"more cadets fallen than the squad holds", {{"DeathCharactersCount", fielded + 1}}},
        };
        for (const auto& refused : REFUSED) {
            SCOPED_TRACE(refused.name);
            EXPECT_EQ(me.Refused(each.address, each.end(report(refused.report))), each.errorCode);
        }
        me.Do(each.address, each.end(report({{"ClearTime", each.limit + 5}, {"DeathCharactersCount", fielded - 1}})));
    }
}

} // namespace sandbox::test

namespace sandbox::test {

// The search, the suggestions and the blitz board read each player's few facts from one listing, and read whole only
// the players that they show. They read every player at each call, 1.4 ms of the sandbox's only thread for each player
// that anyone had registered: a client that registered a thousand players made each of them take 1.5 s.
TEST_F(HostileClientTest, ListsOfPlayersTakeNoLongerForEveryPlayerRegistered) {
    const std::string season = me.Stored("/ActiveBossRaid/Id").Text();
    const std::string lists[] = {
        "GET /api/PlayerFriend/search_by_key?keyword=zzz&howMany=10&page=1",
        "GET /api/FriendSuggestion/get",
        "GET /api/FriendSuggestion/get_rental_suggestion",
        "GET /api/BossRaidLeaderboard/list_range_by_server?ServerId=local_1&start=0&end=9&CampaignId=" + season,
        "GET /api/BossRaidLeaderboard/get_rank_by_server",
    };
    // The quickest of a few tries of each list, all together.
    const auto timeLists = [&] {
        std::chrono::steady_clock::duration total{};
        for (const std::string& list : lists) {
            auto quickest = std::chrono::steady_clock::duration::max();
            for (int tries = 0; tries < 3; ++tries) {
                const auto start = std::chrono::steady_clock::now();
                me.Do(list);
                quickest = std::min(quickest, std::chrono::steady_clock::now() - start);
            }
            total += quickest;
        }
        return total;
    };
    const auto few = timeLists();
    std::vector<std::unique_ptr<Client>> many;
    for (int count = 0; count < 300; ++count) {
        many.push_back(std::make_unique<Client>(server, fmt::format("many-{}", count)));
        many.back()->Register();
    }
    many.back()->Do("POST /api/Player/update_name", {{"Name", "Robin"}});
    const auto after = timeLists();
    fmt::print("the lists took {} ms with one player, {} ms with 301\n", few / 1ms, after / 1ms);
    // They take a little longer, for the friends that the bots have made and the players that the lists now show, but
    // not 1.4 ms longer for each player.
    EXPECT_LT(after, 5 * few + 50ms);
    const View found = me.Do("GET /api/PlayerFriend/search_by_key?keyword=robin&howMany=10&page=1");
    EXPECT_EQ(found["Total"].Int(), 1);
    EXPECT_EQ(found["Data"].At(0)["Code"].Text(), many.back()->Stored("/Code").Text());
    many.back()->Do("POST /api/Player/delete");
    EXPECT_EQ(me.Do("GET /api/PlayerFriend/search_by_key?keyword=robin&howMany=10&page=1")["Total"].Int(), 0);
}

} // namespace sandbox::test

namespace sandbox::test {

// A range of a leaderboard, a page of the player search and a list of opponents' squads hold at most what the client
// asks for: a window of the board as long as its default, forward and backward ranges together, the search's amount of
// the game data, and the players of the three opponent pools. Each reads the players that it shows whole: with 300
// players, a range to 2^31, a search for 9,999 and the squads of all 300 took 0.5 to 0.6 s each.
TEST_F(HostileClientTest, ARangeAPageOrAListPastWhatTheClientAsksReadsNoMore) {
    const std::string season = me.Stored("/ActiveBossRaid/Id").Text();
    const std::string arena = me.Do("GET /api/Arena/get/")["ActiveArena"]["Id"].Text();
    std::vector<std::unique_ptr<Client>> many;
    std::string codes;
    for (int count = 0; count < 120; ++count) {
        many.push_back(std::make_unique<Client>(server, fmt::format("many-{}", count)));
        many.back()->Register();
        many.back()->Do("GET /api/Arena/get/");
        codes += many.back()->Stored("/Code").Text() + ",";
    }
    const auto timed = [&](const std::string& address) { return Json(*me.Do(address)); };
    const std::string ladder = "GET /api/ArenaLeaderboard/list_range_by_server?CampaignId=" + arena;
    const Json window = timed(ladder + "&start=0&end=39");
    ASSERT_EQ(View(window).Size(), 40);
    EXPECT_EQ(timed(ladder + "&start=0&end=2147483647"), window) << "default 20, forward 10 and backward 10";
    std::int64_t last = 0;
    while (View(timed(fmt::format("{}&start={}&end={}", ladder, last, last + 39))).Size() == 40) {
        last += 40;
    }
    const std::size_t rest = View(timed(fmt::format("{}&start={}&end={}", ladder, last, last + 39))).Size();
    EXPECT_EQ(View(timed(fmt::format("{}&start={}&end=2147483647", ladder, last))).Size(), rest)
        << "the board's real length";
    EXPECT_EQ(View(timed("GET /api/BossRaidLeaderboard/list_range_by_server?ServerId=local_1&start=0&end=2147483647"
                         "&CampaignId=" +
                         season))
                  .Size(),
              View(timed("GET /api/BossRaidLeaderboard/list_range_by_server?ServerId=local_1&start=0&end=39"
                         "&CampaignId=" +
                         season))
                  .Size());

    const Json found = timed("GET /api/PlayerFriend/search_by_key?keyword=a&howMany=9999&page=1");
    EXPECT_EQ(View(found)["HowMany"].Int(), 10);
    EXPECT_EQ(View(found)["Data"].Size(), 10);
    EXPECT_TRUE(View(found)["ShowNext"].Flag());
    EXPECT_EQ(View(timed("GET /api/PlayerFriend/search_by_key?keyword=a&howMany=4&page=2"))["Data"].Size(), 4)
        << "a smaller page as asked";

    const Json squads = timed("GET /api/Arena/list_opponent_squad?Codes=" + codes);
    EXPECT_EQ(View(squads)["OpponentSquads"].Size(), 9) << "three pools of three";
    const std::string first = codes.substr(0, codes.find(','));
    EXPECT_TRUE(View(squads)["OpponentSquads"][first]) << "the first named";
}

} // namespace sandbox::test

namespace sandbox::test {

// A blitz run is fought by the player's two blitz squads, the first room by the first and the next by the second, and
// the two share no cadet. A second room claimed by cadets who fought the first, which fielded the player's best squad
// in both rooms and showed it twice in the ranking's record of the run, is refused and changes nothing.
TEST_F(HostileClientTest, NoCadetFightsTwoRoomsOfOneBlitzRun) {
    const auto firstRoom = [&] {
        Object room{{"Difficulty", "easy"},   {"IntensityIds", Array()},
                    {"Squad", BlitzSquad(0)}, {"RoomId", "blitz_02_easy_1"},
                    {"TimeLeftSec", 200},     {"MvpPairIndex", 0},
                    {"MvpPairDamage", 10},    {"BossRaidReport", QuickReport()}};
        room["SessionId"] = *me.Do("POST /api/bossraid/start", {{"Data", ToText(room)}})["StartSession"]["SessionId"];
        room["SessionId"] = *me.Do("POST /api/bossraid/update", {{"Data", ToText(room)}})["StartSession"]["SessionId"];
        room["RoomId"] = "blitz_02_easy_2";
        room["TimeLeftSec"] = 100;
        return room;
    };
    Object room = firstRoom();
    Json borrowedLeader = BlitzSquad(1);
    borrowedLeader.at_pointer("/Characters/3") = *View(BlitzSquad(0))["Characters"].At(0);
    Json withEmptySlots = BlitzSquad(0);
    withEmptySlots.at_pointer("/Characters/0") = "";
    withEmptySlots.at_pointer("/Characters/1") = nullptr;
    for (const Json& squad : {BlitzSquad(0), borrowedLeader, withEmptySlots}) {
        SCOPED_TRACE(ToText(*View(squad)["Characters"]));
        const std::string before = server.ReadPlayer("", me.playerId);
        Object wrong = room;
        wrong["Squad"] = squad;
        EXPECT_EQ(me.Refused("POST /api/bossraid/update", {{"Data", ToText(wrong)}}), "5220002");
        EXPECT_EQ(server.ReadPlayer("", me.playerId), before);
    }
    room["Squad"] = BlitzSquad(1);
    EXPECT_FALSE(me.Do("POST /api/bossraid/update", {{"Data", ToText(room)}})["StartSession"]);
    const View record = me.Do("GET /api/bossraid/get_ranking_record",
                              {{"PlayerCode", me.Stored("/Code").Text()}})["LatestRankingRecord"];
    EXPECT_EQ(record["blitz_02_easy_2"]["Characters"].At(0)["Id"].Text(),
              View(BlitzSquad(1))["Characters"].At(0).Text());
    // The next run begins afresh: its first room takes the first squad again.
    EXPECT_EQ(firstRoom()["RoomId"].as_string(), "blitz_02_easy_2");
}

} // namespace sandbox::test

namespace sandbox::test {

// A battle's end names the squad that fought it, which is the squad that its start fielded: a win that names other
// cadets, which paid the act's experience and bonds to cadets who never fought, is refused and changes nothing. The
// same cadets in another order, or a loss, which pays nothing, are taken.
TEST_F(HostileClientTest, AWinPaysOnlyTheSquadThatStartedTheBattle) {
    me.Do("GET /api/Arena/get");
    const std::string opponent =
        me.Do("GET /api/Arena/list_opponent_pool")["OpponentLeaderboardItemPools"].At(0).At(0)["Data"].Text().substr(0,
                                                                                                                     8);
    const Json started = ParseJson(Squad()), other = BlitzSquad(1);
    Json reordered = started;
    std::ranges::reverse(reordered.at("Characters").as_array());
    const struct {
        const char* mode;
        std::string start, end, squadKey, refusal;
        Object body;
    } BATTLES[] = {
        {"an act",
         "POST /api/mission/start",
         "POST /api/mission/end",
         "Squad",
         "5020002",
         {{"ActID", "exped_01_n_01"},
          {"MissionReport", Object{{"ClearTime", 30}, {"KilledEnemiesCount", 3}, {"DeathCharactersCount", 0}}}}},
        {"a tower floor",
         "POST /api/tower/start",
         "POST /api/tower/end",
         "Squad",
         "5300002",
         {{"CampaignId", "tower-east-01"}, {"FloorId", "tower_east_01"}}},
        {"an arena fight",
         "POST /api/arena/start",
         "POST /api/arena/end",
         "OffenseSquad",
         "5290003",
         {{"OpponentCode", opponent}, {"ArenaReport", Object()}}},
    };
    for (const auto& battle : BATTLES) {
        SCOPED_TRACE(battle.mode);
        const auto start = [&] {
            Object body = battle.body;
            body[battle.squadKey] = started;
            body["Result"] = 0;
            const FieldList fields = battle.start == "POST /api/mission/start"
                                         ? FieldList{{"MissionId", "exped_01_n_01"}, {"Data", ToText(started)}}
                                         : FieldList{{"Data", ToText(body)}};
            body["SessionId"] = *me.Do(battle.start, fields)["StartSession"]["SessionId"];
            return body;
        };
        Object body = start();
        const std::string before = server.ReadPlayer("", me.playerId);
        body[battle.squadKey] = other;
        EXPECT_EQ(me.Refused(battle.end, {{"Data", ToText(body)}}), battle.refusal);
        EXPECT_EQ(server.ReadPlayer("", me.playerId), before);
        body["Result"] = 1;
        me.Do(battle.end, {{"Data", ToText(body)}});
        body = start();
        body[battle.squadKey] = reordered;
        me.Do(battle.end, {{"Data", ToText(body)}});
    }
    // A blitz run's first room, whose squad its start fields, too.
    Object room{{"Difficulty", "easy"},        {"IntensityIds", Array()}, {"Squad", BlitzSquad(0)},
                {"RoomId", "blitz_02_easy_1"}, {"TimeLeftSec", 200},      {"MvpPairIndex", 0},
                {"MvpPairDamage", 10}};
    room["SessionId"] = *me.Do("POST /api/bossraid/start", {{"Data", ToText(room)}})["StartSession"]["SessionId"];
    room["Squad"] = other;
    EXPECT_EQ(me.Refused("POST /api/bossraid/update", {{"Data", ToText(room)}}), "5220002");
}

} // namespace sandbox::test

namespace sandbox::test {

// An act opens with its chapter, whose screen shows it locked until the chapter's conditions pass: the first act of the
// second story chapter, which has no conditions of its own, waits for the first chapter, and a side story's first act
// for the characters of its chapter. Started before, they paid their first-clear rewards to any player.
TEST_F(HostileClientTest, AnActOfALockedChapterCannotBeStarted) {
    const auto play = [&](const std::string& act) {
        const View started = me.Do("POST /api/Story/Start", {{"Id", act}});
        me.Do("POST /api/Story/End", {{"Data", ToText(Object{{"ActId", act},
                                                             {"SessionId", *started["StartSession"]["SessionId"]},
                                                             {"StageResult", 0},
                                                             {"StoryReport", nullptr}})}});
    };
    for (const char* act : {"main-story_02_01", "side-story_05_01"}) {
        const std::string before = server.ReadPlayer("", me.playerId);
        EXPECT_EQ(me.Refused("POST /api/Story/Start", {{"Id", act}}), "5240002") << act;
        EXPECT_EQ(server.ReadPlayer("", me.playerId), before);
    }
    for (const char* act : {"main-story_01_01", "main-story_01_02", "main-story_01_03"}) {
        play(act);
    }
    play("main-story_02_01");
    server.Give("sara", 1);
    server.Give("oswald", 1);
    play("side-story_05_01");
    EXPECT_TRUE(me.Stored("/GameProgressions/Story/ActProgression/side-story_05_01"));
    // A mission chapter's conditions hold as well: the hard chapter waits for the normal one's last act.
    server.PublishGameData(R"({"game_condition_group": {"exped_01_h_01": {"conditions": []}}})");
    EXPECT_EQ(me.Refused("POST /api/mission/start", {{"MissionId", "exped_01_h_01"}, {"Data", Squad()}}), "5020001");
}

} // namespace sandbox::test

namespace sandbox::test {

// A mode opens on the operations menu by its own condition, before any act of it: the gauntlet at level 3, and the
// drills, the harvest, the tower, the arena and blitz by theirs. A start while the mode is still locked is refused
// with the mode's own code, as a start of a locked act is.
TEST_F(HostileClientTest, AModeThatIsStillLockedCannotBeStarted) {
    const std::string squad = Squad();
    const auto tower = ToText(Object{
        {"CampaignId", "tower-east-01"}, {"FloorId", "tower_east_01"}, {"Squad", ParseJson(squad)}, {"Result", 0}});
    const auto arena = ToText(Object{{"OpponentCode", "BOT00001"}, {"OffenseSquad", ParseJson(squad)}});
    const auto blitz = ToText(Object{
        {"Difficulty", "easy"}, {"IntensityIds", Array()}, {"Squad", BlitzSquad(0)}, {"RoomId", "blitz_02_easy_1"}});
    server.Give("GauntletDrillsTicket", 2);
    EXPECT_EQ(me.Refused("POST /api/training/start", {{"ActId", "regius-gauntlet_01"}, {"Data", squad}}), "5070002")
        << "the gauntlet opens at level 3";
    server.EditPlayer(R"({"XP": 1500})");
    me.Do("POST /api/training/start", {{"ActId", "regius-gauntlet_01"}, {"Data", squad}});

    const std::string locked = R"([{"unlock_condition": "IsPlayerReachLevel", "unlock_condition_param": ["99"]}])";
    server.PublishGameData(fmt::format(
        R"({{"game_condition_group": {{"anima-harvest": {{"conditions": {0}}}, "tactical-drill": {{"conditions": {0}}}}},
            "game_condition": {{"gc-tower-01": {{"unlock_condition_param": ["99"]}},
                                "gc-arena-01": {{"unlock_condition_param": ["99"]}},
                                "blitz_easy_renown_required": {{"unlock_condition_param": ["99"]}}}}}})",
        locked));
    const struct {
        std::string address;
        FieldList fields;
        const char* refusal;
    } STARTS[] = {
        {"POST /api/harvest/start", {{"ActId", "vesper-hunt_01"}, {"Data", squad}}, "5060002"},
        {"POST /api/training/start", {{"ActId", "artillery-drill_01"}, {"Data", squad}}, "5070002"},
        {"POST /api/tower/start", {{"Data", tower}}, "5300001"},
        {"POST /api/arena/start", {{"Data", arena}}, "5290002"},
        {"POST /api/bossraid/start", {{"Data", blitz}}, "5220001"},
    };
    for (const auto& start : STARTS) {
        const std::string before = server.ReadPlayer("", me.playerId);
        EXPECT_EQ(me.Refused(start.address, start.fields), start.refusal) << start.address;
        EXPECT_EQ(server.ReadPlayer("", me.playerId), before);
    }
}

} // namespace sandbox::test

namespace sandbox::test {

// The client fights one of the opponents that its pools offered, the nearest places above the player. A fight started
// against anyone else on the ladder, its first place among them, took the player there with one win; it is refused, as
// is a player whom only the pools of another offered, or only an earlier list.
TEST_F(HostileClientTest, AnArenaFightIsStartedOnlyAgainstAnOpponentThePoolsOffered) {
    // The players that a list offers, by their rank.
    const auto offer = [](Client& client) {
        std::map<std::int64_t, std::string> codes;
        for (const View& pool :
             client.Do("GET /api/Arena/list_opponent_pool")["OpponentLeaderboardItemPools"].Items()) {
            for (const View& row : pool.Items()) {
                const auto fields = Split(row["Data"].Text(), ':');
                codes[std::stoll(fields.at(3))] = fields.at(0);
            }
        }
        return codes;
    };
    const auto isIn = [](const std::map<std::int64_t, std::string>& codes, const std::string& code) {
        return std::ranges::any_of(codes, [&](const auto& entry) { return entry.second == code; });
    };
    Object body{{"OffenseSquad", ParseJson(Squad())}, {"Result", 0}, {"ArenaReport", Object()}};
    const auto start = [&](const std::string& code) -> FieldList {
        body["OpponentCode"] = code;
        return {{"Data", ToText(body)}};
    };
    // The rival stands just above this player, so its pools reach one place higher.
    Client rival(server, "rival");
    rival.Register();
    const auto theirs = offer(rival);
    const std::string season = me.Do("GET /api/Arena/get")["ActiveArena"]["Id"].Text();
    const std::string first =
        Split(me.Do("GET /api/ArenaLeaderboard/list_range_by_server?start=0&end=0&CampaignId=" + season)
                  .At(0)["Data"]
                  .Text(),
              ':')
            .at(0);
    EXPECT_EQ(me.Refused("POST /api/arena/start", start(first)), "5290002") << "before any list";
    const auto mine = offer(me);
    ASSERT_EQ(mine.size(), 9u);
    ASSERT_FALSE(isIn(mine, first));
    ASSERT_FALSE(isIn(mine, theirs.begin()->second));
    EXPECT_EQ(me.Refused("POST /api/arena/start", start(first)), "5290002") << "the ladder's first";
    EXPECT_EQ(me.Refused("POST /api/arena/start", start(theirs.begin()->second)), "5290002") << "offered to the rival";

    // An opponent offered is fought; beaten, the player takes its place, and the next list's opponents are fought.
    body["SessionId"] = *me.Do("POST /api/arena/start", start(mine.begin()->second))["StartSession"]["SessionId"];
    EXPECT_EQ(me.Do("POST /api/arena/end", {{"Data", ToText(body)}})["NewPlayerRank"].Int(), mine.begin()->first);
    body.erase("SessionId");
    const auto next = offer(me);
    EXPECT_FALSE(isIn(next, mine.rbegin()->second));
    EXPECT_EQ(me.Refused("POST /api/arena/start", start(mine.rbegin()->second)), "5290002") << "an earlier list's";
    me.Do("POST /api/arena/start", start(next.begin()->second));
}

} // namespace sandbox::test

namespace sandbox::test {

// Only blitz lets a player borrow a pact member, and only its squad screen offers one. An arena preset that holds one,
// and a battle of another mode that names one at its start, or adds one at its end in place of a cadet of the player's
// own by the same name, are refused: such a win wrote the lender's cadet into both sides' arena history and paid the
// lender for a borrowing at each act played. A blitz run borrows, and the lender is told of it.
TEST_F(HostileClientTest, OnlyABlitzSquadBorrowsAPactMember) {
    server.EditPlayer(R"({"Private": {"LentCharacterId": "anne"}})", "BOT00001");
    const Json own = *me.Stored("/Squad/Main/Squads/0");
    ASSERT_EQ(View(own)["Characters"].At(3).Text(), "anne");
    Json borrowing = own;
    borrowing.as_object()["RentedCharacter"] = Object{{"Id", "anne"}, {"OwnerCode", "BOT00001"}};
    for (const char* type : {"ArenaDefense", "ArenaOffense", "Main", "Story", "Tower"}) {
        EXPECT_EQ(me.Refused("POST /api/squadpreset/update",
                             {{"SquadType", type}, {"Data", ToText(Object{{"Squads", Array{borrowing}}})}}),
                  "5010009")
            << type;
    }
    me.Do("GET /api/Arena/get");
    const std::string opponent =
        me.Do("GET /api/Arena/list_opponent_pool")["OpponentLeaderboardItemPools"].At(0).At(0)["Data"].Text().substr(0,
                                                                                                                     8);
    const struct {
        const char* mode;
        std::string start, end, squadKey, startRefusal, endRefusal;
        Object body;
    } BATTLES[] = {
        {"an act",
         "POST /api/mission/start",
         "POST /api/mission/end",
         "Squad",
         "5020001",
         "5020002",
         {{"ActID", "exped_01_n_01"},
          {"MissionReport", Object{{"ClearTime", 30}, {"KilledEnemiesCount", 3}, {"DeathCharactersCount", 0}}}}},
        {"a tower floor",
         "POST /api/tower/start",
         "POST /api/tower/end",
         "Squad",
         "5300001",
         "5300002",
         {{"CampaignId", "tower-east-01"}, {"FloorId", "tower_east_01"}}},
        {"an arena fight",
         "POST /api/arena/start",
         "POST /api/arena/end",
         "OffenseSquad",
         "5290002",
         "5290003",
         {{"OpponentCode", opponent}, {"ArenaReport", Object()}}},
    };
    for (const auto& battle : BATTLES) {
        SCOPED_TRACE(battle.mode);
        const auto start = [&](const Json& squad) {
            Object body = battle.body;
            body[battle.squadKey] = squad;
            body["Result"] = 0;
            return std::pair(body, battle.start == "POST /api/mission/start"
                                       ? FieldList{{"MissionId", "exped_01_n_01"}, {"Data", ToText(squad)}}
                                       : FieldList{{"Data", ToText(body)}});
        };
        EXPECT_EQ(me.Refused(battle.start, start(borrowing).second), battle.startRefusal);
        auto [body, fields] = start(own);
        body["SessionId"] = *me.Do(battle.start, fields)["StartSession"]["SessionId"];
        body[battle.squadKey] = borrowing;
        EXPECT_EQ(me.Refused(battle.end, {{"Data", ToText(body)}}), battle.endRefusal);
        body[battle.squadKey] = own;
        me.Do(battle.end, {{"Data", ToText(body)}});
    }
    const auto renters = [&] { return ParseJson(server.ReadPlayer("/Private/Renters", "BOT00001")); };
    EXPECT_FALSE(View(renters())[me.Stored("/Code").Text()]);
    Json raiding = BlitzSquad(0);
    raiding.as_object()["RentedCharacter"] = Object{{"Id", "anne"}, {"OwnerCode", "BOT00001"}};
    Raid(raiding);
    EXPECT_EQ(View(renters())[me.Stored("/Code").Text()]["RentRecords"].Size(), 1);

    // A sweep, which the client sends with the main squad, pays a pact member that it names nothing, nor its lender.
    const std::int64_t xp = me.Stored("/Characters").First("Id", "anne")["XP"].Int();
    me.Do(
        "POST /api/gameplaysweep/sweep",
        {{"Data", ToText(Object{
                      {"ActId", "exped_01_n_01"}, {"GameProgression", 0}, {"Squad", borrowing}, {"SweepCount", 1}})}});
    EXPECT_EQ(me.Stored("/Characters").First("Id", "anne")["XP"].Int(), xp);
    EXPECT_EQ(View(renters())[me.Stored("/Code").Text()]["RentRecords"].Size(), 1);

    // The blitz squads keep one pact member between them, as the squad screen saves them.
    Json first = BlitzSquad(0), second = BlitzSquad(1);
    first.as_object()["RentedCharacter"] = nullptr;
    Json lending = second;
    const std::string roy = "roy";
    lending.as_object()["Characters"].as_array().at(3) = roy;
    lending.as_object()["RentedCharacter"] = Object{{"Id", roy}, {"OwnerCode", "BOT00004"}};
    const auto save = [&](const Json& one, const Json& other) {
        return FieldList{{"SquadType", "BossRaid"}, {"Data", ToText(Object{{"Squads", Array{one, other}}})}};
    };
    me.Do("POST /api/squadpreset/update", save(raiding, second));
    me.Do("POST /api/squadpreset/update", save(first, lending));
    EXPECT_EQ(me.Refused("POST /api/squadpreset/update", save(raiding, lending)), "5010009");
    EXPECT_FALSE(me.Stored("/Squad/BossRaid/Squads/0/RentedCharacter"));
}

} // namespace sandbox::test

namespace sandbox::test {

// A fight counts in the season that it began in. The client sends no end for one whose season ended while it was
// fought; a client that kept a fight open into the next season and won it took its opponent's place there, the
// sixteenth from the foot of a new ladder, with its rank rewards.
TEST_F(HostileClientTest, AnArenaFightEndsInTheSeasonThatItBeganIn) {
    me.Do("GET /api/Arena/get");
    const std::string opponent =
        me.Do("GET /api/Arena/list_opponent_pool")["OpponentLeaderboardItemPools"].At(0).At(0)["Data"].Text().substr(0,
                                                                                                                     8);
    Object body{
        {"OpponentCode", opponent}, {"OffenseSquad", ParseJson(Squad())}, {"Result", 0}, {"ArenaReport", Object()}};
    body["SessionId"] = *me.Do("POST /api/arena/start", {{"Data", ToText(body)}})["StartSession"]["SessionId"];
    const std::string season = me.Stored("/ActiveArena/Id").Text();
    server.Advance(22 * 24h);
    EXPECT_EQ(me.Refused("POST /api/arena/end", {{"Data", ToText(body)}}), "5290008");
    const View next = me.Do("GET /api/Arena/get");
    EXPECT_NE(next["ActiveArena"]["Id"].Text(), season);
    EXPECT_LT(me.Do("GET /api/ArenaLeaderboard/get_opponent_rank_by_server?OpponentCode=" + opponent)["Rank"].Int(),
              next["Rank"].Int());
    // The best rank of the new season is the place that it gave, not the one that the old fight would have taken.
    EXPECT_EQ(me.Stored("/ActiveArena/HighestRank").Int(), next["Rank"].Int());
}

} // namespace sandbox::test

namespace sandbox::test {

// The beginner tasks run for as long as their special event, whose page alone claims them, though their tasks event
// has no end of its own. Claimed by the tasks' own calls once that event had ended, they paid on for good; and a claim
// in one special event that named a task of another paid that task wherever it stood.
TEST_F(HostileClientTest, TheTasksOfASpecialEventAreClaimedOnlyInItWhileItRuns) {
    const auto done = [&](const char* taskId) {
        server.EditPlayer(fmt::format(R"({{"TasksEvents": {{"beginner-01": {{"TasksObjectiveProgressions": {{
            "{}": {{"IsCompleted": true}}}}}}}}}})",
                                      taskId));
    };
    done("beginner-01-01");
    done("beginner-01-02");
    const auto inEvent = [](const char* specialEventId, const char* eventId, const char* taskId) {
        return FieldList{{"SpecialEventId", specialEventId}, {"EventId", eventId}, {"Id", taskId}};
    };
    EXPECT_EQ(
        me.Refused("POST /api/specialevent/claim", inEvent("maple_festival_01", "maple-festival-01", "beginner-01-01")),
        "5190003");
    me.Do("POST /api/specialevent/claim", inEvent("beginner_tasks_01", "beginner-01", "beginner-01-01"));

    server.Advance(21 * 24h);
    EXPECT_FALSE(me.Do("GET /api/specialevent/get/")["UpdatedSpecialEvent"]["beginner_tasks_01"]);
    const std::string wallet = ToText(*me.Stored("/Wallet"));
    EXPECT_EQ(me.Refused("POST /api/tasksreward/claim", {{"TasksId", "beginner-01-02"}}), "5150002");
    EXPECT_EQ(me.Refused("POST /api/tasksreward/claim_by_type", {{"Type", "Beginner"}}), "5150002");
    EXPECT_EQ(me.Refused("POST /api/specialevent/claim", inEvent("beginner_tasks_01", "beginner-01", "beginner-01-02")),
              "5190003");
    EXPECT_EQ(ToText(*me.Stored("/Wallet")), wallet);
}

} // namespace sandbox::test

namespace sandbox::test {

// A reroll banner's draw waits for its claim. The result screen still claims a draw whose campaign ended while it was
// shown, offering no roll again, so that claim is delivered and had once; the ended campaign draws no more.
TEST_F(HostileClientTest, ARerollDrawnBeforeItsCampaignEndedIsClaimedOnce) {
    server.PublishGameData(R"({"loot_box_campaign": {"lbc-reroll-0001": {"unlock_condition": null}}})");
    const View drawn = me.Do("POST /api/LootBox/open", {{"Id", "lb-reroll-x10"}})["gachaResult"];
    ASSERT_TRUE(drawn["IsRewardPending"].Flag());
    const Json items = *drawn["Items"];
    server.PublishGameData(
        R"({"loot_box_campaign": {"lbc-reroll-0001": {"unlock_condition": null, "end_date": "2020-01-01T00:00:00Z"}}})");
    EXPECT_EQ(me.Refused("POST /api/LootBox/open", {{"Id", "lb-reroll-x10"}}), "7000001");
    const View claimed = me.Do("POST /api/LootBox/claim_pending", {{"CampaignId", "lbc-reroll-0001"}});
    EXPECT_EQ(*claimed["gachaResult"]["Items"], items);
    EXPECT_EQ(me.Stored("/LootBoxCampaignInfo/lbc-reroll-0001/OpenAmount").Int(), 1);
    EXPECT_EQ(me.Refused("POST /api/LootBox/claim_pending", {{"CampaignId", "lbc-reroll-0001"}}), "7000001");
}

} // namespace sandbox::test

namespace sandbox::test {

// The gauntlet's grades are acts of the drills' progression, but the gauntlet has no sweep, as its page shows none: a
// sweep of a grade won with every star paid its drops without its boss fought, as often as the tickets went. A drill
// act so won is swept.
TEST_F(HostileClientTest, TheGauntletIsNotSwept) {
    server.EditPlayer(R"({"XP": 1500})");
    const auto sweep = [&](const char* actId) {
        return FieldList{
            {"Data", ToText(Object{
                         {"ActId", actId}, {"GameProgression", 3}, {"Squad", ParseJson(Squad())}, {"SweepCount", 1}})}};
    };
    for (const char* actId : {"regius-gauntlet_01", "artillery-drill_01"}) {
        ASSERT_EQ(
            Play("training", actId)["GameProgressions"]["Training"]["ActProgression"][actId]["CompletedObjectives"]
                .Size(),
            3)
            << actId;
    }
    const std::string before = server.ReadPlayer("", me.playerId);
    EXPECT_EQ(me.Refused("POST /api/gameplaysweep/sweep", sweep("regius-gauntlet_01")), "5110001");
    EXPECT_EQ(server.ReadPlayer("", me.playerId), before);
    me.Do("POST /api/gameplaysweep/sweep", sweep("artillery-drill_01"));
}

} // namespace sandbox::test

namespace sandbox::test {

// A battle's report names each enemy that fell with its count, as the battle saw it. A count of none, which no client
// writes, counts toward nothing: a report of a megabyte that named 90,000 enemies so held the sandbox's only thread
// for 3.4 s, one task after another for each of them, and every other client with it.
TEST_F(HostileClientTest, AReportThatNamesManyEnemiesThatNeverFellIsReadAtOnce) {
    const std::string act = "exped_01_n_01";
    const View started = me.Do("POST /api/mission/start", {{"MissionId", act}, {"Data", Squad()}});
    std::string none;
    for (int enemy = 0; enemy < 90'000; ++enemy) {
        none += fmt::format(R"("e{}":0,)", enemy);
    }
    const std::string end =
        fmt::format(R"({{"ActID":"{}","SessionId":"{}","Squad":{},"Result":0,"MissionReport":{{"ClearTime":12.5,)"
                    R"("KilledEnemiesCount":1,"DeathCharactersCount":0,"KilledEnemies":{{{}"vesper_imp":1}}}}}})",
                    act, started["StartSession"]["SessionId"].Text(), Squad(), none);
    const auto start = std::chrono::steady_clock::now();
    const HttpReply reply = Fetch(server.Port(), "POST /api/mission/end", "Authorization: Bearer " + me.token + "\r\n",
                                  fmt::format("PlayerId={}&Data={}", me.playerId, end));
    const auto took = std::chrono::steady_clock::now() - start;
    ASSERT_EQ(reply.status, 200) << reply.body;
    fmt::print("a win whose report names 90,000 enemies that never fell: {} ms\n",
               std::chrono::duration_cast<std::chrono::milliseconds>(took).count());
    EXPECT_TRUE(View(ParseJson(reply.body))["isSuccess"].Flag()) << reply.body;
    EXPECT_EQ(me.Stored("/GameProgressions/Missions/PlayedCounts/" + act).Int(), 1);
    EXPECT_LT(took, 1s);
}

} // namespace sandbox::test

namespace sandbox::test {

// Alchemy takes the count of crafts as a whole number from one, and charges a recipe's materials and currency for
// each: a count that is none, negative, fractional, spelled otherwise or past what a call may ask, a recipe that the
// game data lacks and more crafts than the materials held are refused and change nothing.
TEST_F(HostileClientTest, ACraftTakesAWholeCountOfARecipeWhoseMaterialsAreHeld) {
    server.Give("tome_enforcer_1", 30 - Items("tome_enforcer_1"));
    const auto craft = [](const std::string& recipe, const std::string& count) {
        return FieldList{{"RecipeId", recipe}, {"CraftCount", count}};
    };
    for (const char* count : {"0", "-1", "1.5", "1e1", " 1", "0x2", "10000", "11"}) {
        EXPECT_EQ(me.Refused("POST /api/crafting/craft", craft("refine-tome_enforcer_2", count)), "5120001") << count;
    }
    EXPECT_EQ(me.Refused("POST /api/crafting/craft", craft("refine-zenith", "1")), "5120001");
    EXPECT_EQ(
        me.Do("POST /api/crafting/craft", craft("refine-tome_enforcer_2", "10"))["CraftingResult"]["tome_enforcer_2"]
            .Int(),
        10);
    EXPECT_EQ(Items("tome_enforcer_1"), 0);
}

// The upgrades of a cadet name the cadet, a preset, a slot and a skill: a cadet that the player does not own, a
// preset or slot past those that the cadet has, a skill that has no upgrade and a slot locked while it is still empty
// are refused, whatever the player holds to pay with.
TEST_F(HostileClientTest, AnUpgradeNamesACadetThePlayerOwnsAndASlotItHas) {
    server.Give("SoftCurrency", 100'000'000);
    server.Give("prism", 10);
    server.Give("card_cadet_4", 5000);
    me.Do("POST /api/characterprogression/update_xp_from_item",
          {{"CharacterId", "ashford"}, {"Data", R"({"Items": {"card_cadet_4": 5000}})"}});
    const auto ashford = [](FieldList fields) {
        fields.emplace_back("CharacterId", "ashford");
        return fields;
    };
    const struct {
        const char* address;
        FieldList fields;
        const char* code;
    } REFUSED[] = {
        {"POST /api/character/upgrade_skill", {{"CharacterId", "zenith"}, {"SkillId", "flash"}}, "5030003"},
        {"POST /api/character/upgrade_skill", ashford({{"SkillId", "passive"}}), "5030003"},
        {"POST /api/character/enhance", {{"CharacterId", "zenith"}, {"PresetIndex", "0"}}, "5030007"},
        {"POST /api/character/enhance", ashford({{"PresetIndex", "3"}}), "5030007"},
        {"POST /api/character/enhance", ashford({{"PresetIndex", "-1"}}), "5030007"},
        {"POST /api/character/enhance", ashford({{"PresetIndex", "0"}, {"LockIndexes", "0"}}), "5030007"},
        {"POST /api/character/enhance_selection",
         ashford({{"PresetIndex", "0"}, {"SlotIndex", "0"}, {"StatType", "attack_p"}}), "5030009"},
        {"POST /api/characterequipmentprogression/upgrade_quality",
         {{"CharacterId", "zenith"}, {"Attribute", "Utility"}},
         "5030005"},
        {"POST /api/characterprogression/upgrade_quality", {{"CharacterId", "zenith"}}, "5030002"},
        {"POST /api/charactershard/convert", {{"CharacterId", "zenith"}, {"ConvertAmount", "1"}}, "5310001"},
    };
    for (const auto& each : REFUSED) {
        EXPECT_EQ(me.Refused(each.address, each.fields), each.code)
            << each.address << " " << each.fields.front().second;
    }
    me.Do("POST /api/character/enhance", ashford({{"PresetIndex", "0"}}));
    const View chosen = me.Do("POST /api/character/enhance_selection",
                              ashford({{"PresetIndex", "0"}, {"SlotIndex", "2"}, {"StatType", "attack_p"}}));
    EXPECT_EQ(
        chosen["Characters"].First("Id", "ashford")["EnhancementPresets"]["0"]["Enhancements"]["2"]["Tier"].Text(),
        "S");
    EXPECT_EQ(me.Refused("POST /api/character/enhance_selection",
                         ashford({{"PresetIndex", "0"}, {"SlotIndex", "3"}, {"StatType", "attack_p"}})),
              "5030009");
}

} // namespace sandbox::test

namespace sandbox::test {

// A claim of whole events names each event of a special event once. Named 60,000 times in one body, an event was
// claimed 60,000 times, each claim reading every task of the game data, which held the sandbox's only thread for a
// quarter of a second; it is claimed once, and the body is read at once.
TEST_F(HostileClientTest, AClaimThatNamesOneEventOverAndOverClaimsItOnce) {
    server.EditPlayer(
        R"({"TasksEvents": {"beginner-01": {"TasksObjectiveProgressions": {"beginner-01-01": {"IsCompleted": true}}}}})");
    std::string copies;
    for (int copy = 0; copy < 60'000; ++copy) {
        copies += R"("beginner-01",)";
    }
    const std::string data = fmt::format(R"({{"beginner_tasks_01": [{}"beginner-01"]}})", copies);
    const auto start = std::chrono::steady_clock::now();
    const HttpReply reply =
        Fetch(server.Port(), "POST /api/specialevent/claim_by_event", "Authorization: Bearer " + me.token + "\r\n",
              fmt::format("PlayerId={}&Data={}", me.playerId, data));
    const auto took = std::chrono::steady_clock::now() - start;
    ASSERT_EQ(reply.status, 200);
    fmt::print("a claim that names one event 60,000 times: {} ms\n",
               std::chrono::duration_cast<std::chrono::milliseconds>(took).count());
    const Json envelope = ParseJson(reply.body);
    const View claimed = View(envelope)["data"];
    EXPECT_TRUE(claimed["PlayerTasks"]["beginner-01"]["TasksObjectiveProgressions"]["beginner-01-01"]["IsClaim"].Flag())
        << reply.body.substr(0, 300);
    EXPECT_EQ(claimed["Reward"]["rewards"].Size(), 1u);
    // The address-checked build runs the same work several times slower; a claim per copy is slower still there.
    EXPECT_LT(took, HOSTILE_ADDRESS_CHECKED ? 800ms : 120ms);
}

} // namespace sandbox::test

namespace sandbox::test {

// Campaigns of the tower may share one group of floors, each with its own modifiers and standing. A floor's battle
// belongs to the campaign that started it: its end in another campaign, which cleared and paid that campaign's floor
// with a battle fought under the first one's modifiers, is refused and changes nothing.
TEST_F(HostileClientTest, AFloorEndsInTheCampaignThatStartedIt) {
    server.PublishGameData(R"({"tower_mode_campaign": {"tower-west-01": {"floor_group_id": "tower_east"}}})");
    Object floor{
        {"CampaignId", "tower-east-01"}, {"FloorId", "tower_east_01"}, {"Squad", ParseJson(Squad())}, {"Result", 0}};
    floor["SessionId"] = *me.Do("POST /api/tower/start", {{"Data", ToText(floor)}})["StartSession"]["SessionId"];
    floor["CampaignId"] = "tower-west-01";
    const std::string before = server.ReadPlayer("", me.playerId);
    EXPECT_EQ(me.Refused("POST /api/tower/end", {{"Data", ToText(floor)}}), "5300002");
    EXPECT_EQ(server.ReadPlayer("", me.playerId), before);
    floor["CampaignId"] = "tower-east-01";
    const View won = me.Do("POST /api/tower/end", {{"Data", ToText(floor)}});
    EXPECT_EQ(won["ActiveTower"]["ActiveCampaigns"]["tower-east-01"]["HighestFloorCleared"].Int(), 1);
    EXPECT_EQ(won["ActiveTower"]["ActiveCampaigns"]["tower-west-01"]["HighestFloorCleared"].Int(), 0);
}

} // namespace sandbox::test

namespace sandbox::test {

// A hangout names the player's own cadet and a figure of the headquarters, joined by one comma as the client joins
// them: any other text, a cadet who is not the player's (a story's version of one among them) or a cadet paired with
// itself is refused and changes nothing. A bond grows up to its last level and no further, though the figure is met.
TEST_F(HostileClientTest, AHangoutNamesThePlayersCadetAndAFigureAndABondStopsAtItsLastLevel) {
    const std::string before = server.ReadPlayer("", me.playerId);
    for (const char* pair : {"", ",", "ashford", "ashford,", ",lily", "ashford,ashford", "ashford,lily,max",
                             "ashford, lily", "ASHFORD,lily", "ashford;lily", "ashford_story,lily", "lily,lily"}) {
        EXPECT_EQ(me.Refused("POST /api/hangout/hangout", {{"CharacterIds", pair}}), "5140003") << '"' << pair << '"';
    }
    EXPECT_EQ(server.ReadPlayer("", me.playerId), before);

    server.EditPlayer(R"({"Bonds": {"ashford": {"lily": 2080}, "lily": {"ashford": 2080}}})");
    const View met = me.Do("POST /api/hangout/hangout", {{"CharacterIds", "ashford,lily"}});
    EXPECT_EQ(met["Bonds"]["ashford"]["lily"].Number(), 2090);
    EXPECT_EQ(met["Bonds"]["lily"]["ashford"].Number(), 2090);
    EXPECT_EQ(met["Hangout"].Size(), 1);
    server.Advance(24h);
    const View again = me.Do("POST /api/hangout/hangout", {{"CharacterIds", "ashford,lily"}});
    EXPECT_EQ(again["Bonds"]["lily"]["ashford"].Number(), 2090);
    EXPECT_EQ(again["HangoutHistory"]["ashford"]["lily"].Int(), 2);
}

} // namespace sandbox::test

namespace sandbox::test {

// A task pays once it is done, and only then: every call that claims tasks, aimed at tasks not yet done, at a tab still
// locked, or at everything at once, claims nothing that is not done, and a pass pays no tier that the player has not
// reached.
TEST_F(HostileClientTest, NoClaimPaysATaskBeforeItIsDone) {
    // The second beginner tab opens once the first is done: a task of it done early waits for the tab.
    server.EditPlayer(
        R"({"TasksEvents": {"beginner-02": {"TasksObjectiveProgressions": {"beginner-02-01": {"IsCompleted": true}}}}})");
    const auto inEvent = [](const char* specialEventId, const char* eventId, const char* taskId) {
        return FieldList{{"SpecialEventId", specialEventId}, {"EventId", eventId}, {"Id", taskId}};
    };
    EXPECT_EQ(me.Refused("POST /api/tasksreward/claim", {{"TasksId", "maple-festival-01-01"}}), "5150002");
    EXPECT_EQ(me.Refused("POST /api/specialevent/claim",
                         inEvent("maple_festival_01", "maple-festival-01", "maple-festival-01-01")),
              "5190003");
    EXPECT_EQ(me.Refused("POST /api/specialevent/claim", inEvent("beginner_tasks_01", "beginner-02", "beginner-02-01")),
              "5190003");
    EXPECT_EQ(me.Refused("POST /api/GrowthPassReward/claim_all", {{"growthPassId", "pass-story"}}), "8000002");
    EXPECT_EQ(
        me.Refused("POST /api/GrowthPassReward/claim_level", {{"growthPassId", "pass-story"}, {"tierParentId", ""}}),
        "8000002");

    // Whatever else is done by now may be claimed; each answer is a claim or the call's own refusal.
    const auto claim = [&](const std::string& address, FieldList fields) {
        const Json envelope = me.Try(address, std::move(fields));
        EXPECT_TRUE(View(envelope)["isSuccess"].Flag() || View(envelope)["errorCode"]) << address;
    };
    claim("POST /api/tasksreward/claim_all", {});
    for (const char* type : {"Daily", "Weekly", "Campaign", "Beginner", "Achievement"}) {
        claim("POST /api/tasksreward/claim_by_type", {{"Type", type}});
    }
    const Json events = *me.Do("GET /api/specialevent/get/")["UpdatedSpecialEvent"];
    for (const auto& [specialEventId, event] : View(events).Members()) {
        claim("POST /api/specialevent/claim_by_event",
              {{"Data", ToText(Object{{specialEventId, *event["EventIds"]}})}});
    }
    const Json tasks = *me.Stored("/TasksEvents");
    for (const auto& [eventId, event] : View(tasks).Members()) {
        for (const auto& [taskId, task] : event["TasksObjectiveProgressions"].Members()) {
            EXPECT_TRUE(!task["IsClaim"].Flag() || task["IsCompleted"].Flag()) << taskId;
        }
    }
    EXPECT_FALSE(View(tasks)["beginner-02"]["TasksObjectiveProgressions"]["beginner-02-01"]["IsClaim"].Flag());
}

} // namespace sandbox::test

namespace sandbox::test {

// A mail's attachments are had once, from the player's own inbox: a mail never sent, another player's, one named
// twice in one claim, one claimed already, one deleted or one expired pays nothing more, and an empty list claims
// nothing.
TEST_F(HostileClientTest, AMailPaysOnceAndOnlyFromThePlayersOwnInbox) {
    Client other(server, "other");
    other.Register();
    server.SendMail("gift", "rw-exped_01_n_01-first", other.playerId);
    const std::string theirs = other.Stored("/Inbox").Items().back()["Id"].Text();
    for (int mail = 0; mail < 3; ++mail) {
        server.SendMail("gift", "rw-exped_01_n_01-first", me.playerId);
    }
    const std::vector<View> mails = me.Stored("/Inbox").Items();
    const std::string first = mails.at(mails.size() - 3)["Id"].Text(), second = mails.at(mails.size() - 2)["Id"].Text(),
                      last = mails.back()["Id"].Text();
    for (const std::string& ids : {std::string("mail-none"), std::string(","), std::string("")}) {
        EXPECT_EQ(me.Refused("POST /api/Inbox/claim-one", {{"InboxId", ids}}), "5180001") << ids;
        EXPECT_EQ(me.Refused("POST /api/Inbox/claim-many", {{"InboxIds", ids}}), "5180001") << ids;
    }
    EXPECT_EQ(me.Refused("POST /api/Inbox/claim-one", {{"InboxId", theirs}}), "5180001");

    const std::int64_t hard = Wallet("HardCurrency");
    me.Do("POST /api/Inbox/claim-many", {{"InboxIds", first + "," + first + "," + first}});
    EXPECT_EQ(Wallet("HardCurrency"), hard + 30) << "named three times, paid once";
    EXPECT_EQ(me.Refused("POST /api/Inbox/claim-one", {{"InboxId", first}}), "5180001");
    EXPECT_EQ(me.Refused("POST /api/Inbox/claim-many", {{"InboxIds", first + "," + first}}), "5180001");

    me.Do("POST /api/Inbox/delete-many", {{"InboxIds", second}, {"IsForce", "True"}});
    EXPECT_EQ(me.Refused("POST /api/Inbox/claim-one", {{"InboxId", second}}), "5180001");
    EXPECT_EQ(me.Refused("POST /api/Inbox/claim-many", {{"InboxIds", first + "," + second}}), "5180001");
    EXPECT_EQ(me.Refused("POST /api/Inbox/delete-many", {{"InboxIds", second}, {"IsForce", "True"}}), "5180002");

    server.Advance(31 * 24h);
    EXPECT_EQ(me.Refused("POST /api/Inbox/claim-one", {{"InboxId", last}}), "5180001");
    EXPECT_EQ(other.Stored("/Inbox").Items().back()["ClaimedAt"].Text(), "") << "the other player's mail is theirs";
}

} // namespace sandbox::test

namespace sandbox::test {

// The rooms of a blitz run share the season's time limit: the client tells the time left after each room as the
// limit less the clear times of the rooms won so far, and the ranking shows it to other players. A run that told the
// whole limit after each room, whatever its clear times, scored as a run that took no time at all; a room leaves no
// more than the time left before it less its own clear time, and its summary, which holds that clear time, is not left
// out. The run's two squads hold one pact member between them, as the squad screen saves them: a second room that
// borrowed another paid a second lender, and is refused.
TEST_F(HostileClientTest, TheRoomsOfABlitzRunShareItsTimeAndOnePactMember) {
    // The season's limit is 360 seconds, and each second left scores 10.
    const auto run = [&](const std::vector<std::pair<double, double>>& rooms) {
        Object room{{"Difficulty", "easy"},        {"IntensityIds", Array()}, {"Squad", BlitzSquad(0)},
                    {"RoomId", "blitz_02_easy_1"}, {"MvpPairIndex", 0},       {"MvpPairDamage", 10}};
        View reply = me.Do("POST /api/bossraid/start", {{"Data", ToText(room)}});
        for (std::size_t index = 0; index < rooms.size(); ++index) {
            room["RoomId"] = fmt::format("blitz_02_easy_{}", index + 1);
            room["Squad"] = BlitzSquad(int(index));
            room["SessionId"] = *reply["StartSession"]["SessionId"];
            room["TimeLeftSec"] = rooms[index].second;
            room["BossRaidReport"] =
                Object{{"ClearTime", rooms[index].first}, {"KilledEnemiesCount", 0}, {"DeathCharactersCount", 0}};
            reply = me.Do("POST /api/bossraid/update", {{"Data", ToText(room)}});
        }
        const View record = me.Stored("/ActiveBossRaid/LatestRankingRecord");
        return std::tuple(record["blitz_02_easy_1"]["TimeLeftSec"].Number(),
                          record["blitz_02_easy_2"]["TimeLeftSec"].Number(), reply["Score"]["TimeScore"].Int());
    };
    EXPECT_EQ(run({{120, 240}, {100.5, 139.5}}), std::tuple(240.0, 139.5, 1395));
    server.Advance(24h);
    EXPECT_EQ(run({{120, 360}, {100.5, 360}}), std::tuple(240.0, 139.5, 1395)) << "the whole limit told after each";
    server.Advance(24h);
    EXPECT_EQ(run({{120, 200}, {100, 150}}), std::tuple(200.0, 100.0, 1000)) << "more than the room before left";
    server.Advance(24h);
    EXPECT_EQ(run({{300, 300}, {64, 0}}), std::tuple(60.0, 0.0, 0)) << "past the limit at the last frame";
    // A won room carries its summary, whose clear time counts: one that left it out took no time.
    Object bare{{"Difficulty", "easy"},        {"IntensityIds", Array()}, {"Squad", BlitzSquad(0)},
                {"RoomId", "blitz_02_easy_1"}, {"TimeLeftSec", 360},      {"MvpPairIndex", 0},
                {"MvpPairDamage", 10}};
    bare["SessionId"] = *me.Do("POST /api/bossraid/start", {{"Data", ToText(bare)}})["StartSession"]["SessionId"];
    EXPECT_EQ(me.Refused("POST /api/bossraid/update", {{"Data", ToText(bare)}}), "5220002");
    bare["BossRaidReport"] = Object{{"KilledEnemiesCount", 0}, {"DeathCharactersCount", 0}};
    EXPECT_EQ(me.Refused("POST /api/bossraid/update", {{"Data", ToText(bare)}}), "5220002");
    me.Do("POST /api/bossraid/cancel");

    server.EditPlayer(R"({"Private": {"LentCharacterId": "anne"}})", "BOT00001");
    const auto borrowing = [&](int room, const char* id, const char* lender) {
        Json squad = BlitzSquad(room);
        squad.at_pointer("/Characters/3") = id;
        squad.as_object()["RentedCharacter"] = Object{{"Id", id}, {"OwnerCode", lender}};
        return squad;
    };
    Object room{{"Difficulty", "easy"},
                {"IntensityIds", Array()},
                {"Squad", borrowing(1, "anne", "BOT00001")},
                {"RoomId", "blitz_02_easy_1"},
                {"TimeLeftSec", 300},
                {"MvpPairIndex", 0},
                {"MvpPairDamage", 10},
                {"BossRaidReport", QuickReport()}};
    room["SessionId"] = *me.Do("POST /api/bossraid/start", {{"Data", ToText(room)}})["StartSession"]["SessionId"];
    room["SessionId"] = *me.Do("POST /api/bossraid/update", {{"Data", ToText(room)}})["StartSession"]["SessionId"];
    room["RoomId"] = "blitz_02_easy_2";
    room["TimeLeftSec"] = 200;
    room["Squad"] = borrowing(0, "roy", "BOT00004");
    const std::string renters = server.ReadPlayer("/Private/Renters", "BOT00004");
    EXPECT_EQ(me.Refused("POST /api/bossraid/update", {{"Data", ToText(room)}}), "5220002");
    EXPECT_EQ(server.ReadPlayer("/Private/Renters", "BOT00004"), renters);
    Json own = BlitzSquad(0);
    own.at_pointer("/Characters/3") = "locke";
    server.Give("locke", 1);
    room["Squad"] = own;
    EXPECT_FALSE(me.Do("POST /api/bossraid/update", {{"Data", ToText(room)}})["StartSession"]);
}

} // namespace sandbox::test

namespace sandbox::test {

// A difficulty's intensities, which raise a run's score, wait for the difficulty's condition, as its page shows them
// locked until then: easy's open once easy is cleared. A first run that chose all three added 45 % of its base score
// that no run the player could choose would have; it is refused and changes nothing.
TEST_F(HostileClientTest, ABlitzDifficultysIntensitiesWaitForItsCondition) {
    const Object start{{"Difficulty", "easy"},
                       {"IntensityIds", Array{"mod-enemy-level"}},
                       {"Squad", BlitzSquad(0)},
                       {"RoomId", "blitz_02_easy_1"}};
    EXPECT_EQ(me.Refused("POST /api/bossraid/start", {{"Data", ToText(start)}}), "5220001");
    Object plain = start;
    plain["IntensityIds"] = Array();
    me.Do("POST /api/bossraid/start", {{"Data", ToText(plain)}});
    server.EditPlayer(R"({"ActiveBossRaid": {"HighestDifficultyCleared": "easy"}})");
    EXPECT_EQ(me.Do("POST /api/bossraid/start", {{"Data", ToText(start)}})["BossRaid"]["IntensityIds"].Texts(),
              std::vector<std::string>{"mod-enemy-level"});
}

} // namespace sandbox::test

namespace sandbox::test {

// Other players read a player's signature on its profile. The client's field takes no more lines than the game data's
// (two in the sample game) and no control character but the line break: a signature of sixty line breaks, or of
// characters that no field types, showed on every profile that other players opened.
TEST_F(HostileClientTest, ASignatureHoldsNoMoreLinesThanItsFieldTakes) {
    for (const std::string& signature :
         {std::string(59, '\n') + "x", std::string("one\ntwo\nthree"), std::string("\n\n"), std::string("tab\there"),
          std::string("back\rreturn"), std::string("nul\0x", 5), std::string("\x1b[31mred"), std::string("bell\a")}) {
        EXPECT_EQ(me.Refused("POST /api/Player/update_signature", {{"Signature", signature}}), "5160002")
            << '"' << signature << '"';
    }
    for (const char* signature : {"one\ntwo", "\nsecond", "first\n", "\u2605\x7f"}) {
        EXPECT_EQ(me.Do("POST /api/Player/update_signature", {{"Signature", signature}})["SignatureText"].Text(),
                  signature);
    }
    server.PublishGameData(R"({"game_info": {"max_signature_line": 3}})");
    EXPECT_EQ(me.Do("POST /api/Player/update_signature", {{"Signature", "one\ntwo\nthree"}})["SignatureText"].Text(),
              "one\ntwo\nthree");
}

} // namespace sandbox::test

namespace sandbox::test {

namespace {

/// A form body whose values are escaped only where the form needs it, so that a large value fits in a request.
std::string FormBody(const FieldList& fields) {
    std::string body;
    for (const auto& [name, value] : fields) {
        body += "&" + name + "=";
        for (const char byte : value) {
            body += byte == '&' || byte == '%' || byte == '+' || byte == '=' ? fmt::format("%{:02X}", byte)
                                                                             : std::string(1, byte);
        }
    }
    return body.substr(1);
}

} // namespace

// Every call of the backend, each of its fields valid JSON of the wrong shape: the call's refusal (or a success that
// the shape allows), never a failure of the sandbox, a refusal that leaves the player as it was, and the next honest
// call served.
TEST_F(HostileClientTest, EveryCallTakesJsonOfTheWrongShapeAndServesTheNext) {
    std::vector<std::string> addresses;
    std::set<std::string> signsIn;
    for (const Route& route : AccountRoutes()) {
        signsIn.emplace(route.address);
    }
    for (const Routes& routes : {AccountRoutes(), ActRoutes(), ArenaRoutes(), BlitzRoutes(), CharacterRoutes(),
                                 ItemRoutes(), LootBoxRoutes(), ProfileRoutes(), RewardRoutes(), SocialRoutes()}) {
        for (const Route& route : routes) {
            addresses.emplace_back(route.address);
        }
    }
    const std::vector<std::string> MEMBERS = {"Squads",
                                              "Squad",
                                              "Items",
                                              "CurrencyUsages",
                                              "TitleByType",
                                              "Prefix",
                                              "Suffix",
                                              "Layout",
                                              "ShowcaseIds",
                                              "BackgroundId",
                                              "MemoryId",
                                              "IsShowData",
                                              "ActID",
                                              "ActId",
                                              "SessionId",
                                              "Result",
                                              "BattleReport",
                                              "MissionReport",
                                              "RoomId",
                                              "Difficulty",
                                              "IntensityIds",
                                              "CampaignId",
                                              "FloorId",
                                              "OffenseSquad",
                                              "OpponentCode",
                                              "SweepCount",
                                              "GameProgression",
                                              "TimeLeftSec",
                                              "MvpPairIndex",
                                              "MvpPairDamage",
                                              "BossRaidReport",
                                              "Characters",
                                              "KilledEnemies",
                                              "ClearTime",
                                              "KilledEnemiesCount",
                                              "DeathCharactersCount"};
    const auto everyMember = [&](const std::string& value, int copies = 1) {
        std::string text = "{";
        for (const std::string& member : MEMBERS) {
            for (int copy = 0; copy < copies; ++copy) {
                text += fmt::format("\"{}\":{},", member, copy == 0 && copies > 1 ? "{}" : value);
            }
        }
        text.back() = '}';
        return text;
    };
    std::string manyMembers = "{", longArray = "[";
    for (int member = 0; member < 100'000; ++member) {
        manyMembers += fmt::format("\"{:x}\":0,", member);
        longArray += "0,";
    }
    manyMembers.back() = '}';
    longArray.back() = ']';
    const std::string deep = std::string(10'000, '[') + std::string(10'000, ']');
    const std::vector<std::pair<std::string, std::string>> SHAPES = {
        {"an array", "[]"},
        {"an array of an object", "[{}]"},
        {"a number", "7"},
        {"a text", "\"x\""},
        {"null", "null"},
        {"an empty object", "{}"},
        {"null members", everyMember("null")},
        {"array members", everyMember("[]")},
        {"number members", everyMember("-7")},
        {"text members", everyMember("\"x\"")},
        {"object members", everyMember("{}")},
        {"huge numbers", everyMember("1e300")},
        {"duplicate members", everyMember("7", 2)},
        {"members 30 deep", everyMember(deep.substr(0, 30) + deep.substr(19'970))},
        {"a member 10,000 deep", "{\"Squads\":" + deep + "}"},
        {"10,000 deep", deep},
        {"100,000 members", manyMembers},
        {"100,000 elements", longArray},
    };
    const std::vector<std::string> JSON_FIELDS = {"Data", "Profile", "Title", "Squad"};
    const FieldList HONEST = {
        {"MissionId", "exped_01_n_01"}, {"CharacterId", "ashford"}, {"SquadType", "Main"}, {"Id", me.playerId}};
    std::vector<std::string> faults;
    std::size_t asked = 0;
    for (const std::string& address : addresses) {
        for (const auto& [shape, value] : SHAPES) {
            FieldList fields = HONEST;
            for (const std::string& field : JSON_FIELDS) {
                fields.emplace_back(field, value);
            }
            if (value.size() > 100'000) {
                fields = HONEST;
                fields.emplace_back("Data", value);
            }
            fields.emplace_back("PlayerId", me.playerId);
            ++asked;
            const std::string before = server.ReadPlayer("", me.playerId);
            const auto start = std::chrono::steady_clock::now();
            // A call that signs in is made with a token of its own, so that it takes nobody's token from the player.
            const std::string token = signsIn.contains(address) ? Client(server, "stranger").token : me.token;
            const HttpReply reply =
                Fetch(server.Port(), address, fmt::format("Authorization: Bearer {}\r\n", token), FormBody(fields));
            const auto took = std::chrono::steady_clock::now() - start;
            if (took > 1s) {
                faults.push_back(fmt::format("{} with {}: took {} ms", address, shape, took / 1ms));
            }
            if (reply.status != 200) {
                faults.push_back(fmt::format("{} with {}: status {}", address, shape, reply.status));
                continue;
            }
            const Json envelope = ParseJson(reply.body);
            if (!View(envelope)["isSuccess"].Flag() && server.ReadPlayer("", me.playerId) != before) {
                faults.push_back(fmt::format("{} with {}: refused, but the player changed", address, shape));
            }
        }
        // The whole body as JSON, as a client of another kind would send it, names no field of the form.
        for (const auto& [shape, value] : SHAPES) {
            if (value.size() > 100'000) {
                continue;
            }
            ++asked;
            const std::string before = server.ReadPlayer("", me.playerId);
            const HttpReply reply =
                Fetch(server.Port(), address,
                      fmt::format("Authorization: Bearer {}\r\nContent-Type: application/json\r\n",
                                  signsIn.contains(address) ? Client(server, "stranger").token : me.token),
                      value);
            if (reply.status != 200) {
                faults.push_back(fmt::format("{} with a whole body of {}: status {}", address, shape, reply.status));
            } else if (server.ReadPlayer("", me.playerId) != before &&
                       !View(ParseJson(reply.body))["isSuccess"].Flag()) {
                faults.push_back(
                    fmt::format("{} with a whole body of {}: refused, but the player changed", address, shape));
            }
        }
        if (const Json next = me.Try("GET /api/Player/get"); !View(next)["isSuccess"].Flag()) {
            faults.push_back(
                fmt::format("{}: the next honest call was refused: {}", address, View(next)["error"].Text()));
        }
    }
    fmt::print("{} calls of {} addresses, {} answered amiss\n", asked, addresses.size(), faults.size());
    EXPECT_THAT(faults, testing::IsEmpty());
}

} // namespace sandbox::test

namespace sandbox::test {

// Calls that a client plays out of their order: each is the call's refusal, leaves the player as it was, and the
// player's next honest call is served.
TEST_F(HostileClientTest, ACallOutOfItsOrderIsRefusedAndChangesNothing) {
    Client other(server, "other");
    other.Register();
    const Json squad = ParseJson(Squad());
    const auto missionEnd = [&](const std::string& battleId, const std::string& act = "exped_01_n_01") {
        return FieldList{{"Data", ToText(Object{{"ActID", act},
                                                {"SessionId", battleId},
                                                {"Squad", squad},
                                                {"Result", 0},
                                                {"BattleReport", nullptr},
                                                {"MissionReport", QuickReport()}})}};
    };
    const auto start = [&](Client& client, const std::string& act = "exped_01_n_01") {
        return client
            .Do("POST /api/mission/start",
                {{"MissionId", act},
                 {"Data", ToText(*client.Stored("/Squad/Main/Squads/0"))}})["StartSession"]["SessionId"]
            .Text();
    };
    const auto sweep = [&](const std::string& act) {
        return FieldList{
            {"Data", ToText(Object{{"ActId", act}, {"GameProgression", 0}, {"Squad", squad}, {"SweepCount", 1}})}};
    };
    struct Step {
        std::string what;
        std::function<void()> before;
        std::string address;
        std::function<FieldList()> fields;
    };
    std::string battle;
    const std::vector<Step> STEPS = {
        {"a battle never started", [] {}, "POST /api/mission/end", [&] { return missionEnd("no-such-battle"); }},
        {"a battle started by another player", [&] { battle = start(other); }, "POST /api/mission/end",
         [&] { return missionEnd(battle); }},
        {"a battle's result sent twice",
         [&] {
             battle = start(me);
             me.Do("POST /api/mission/end", missionEnd(battle));
         },
         "POST /api/mission/end", [&] { return missionEnd(battle); }},
        {"a result after the stamina ran out",
         [&] {
             battle = start(me);
             server.EditPlayer(R"({"Stamina": {"Current": 0}})", me.playerId);
         },
         "POST /api/mission/end", [&] { return missionEnd(battle); }},
        {"a battle of another act than its start",
         [&] {
             server.EditPlayer(R"({"Stamina": {"Current": 100}})", me.playerId);
             battle = start(me);
         },
         "POST /api/mission/end", [&] { return missionEnd(battle, "exped_01_n_02"); }},
        {"a sweep of an act never cleared", [] {}, "POST /api/gameplaysweep/sweep",
         [&] { return sweep("exped_01_n_03"); }},
        {"a floor never started", [] {}, "POST /api/tower/end",
         [&] {
             return FieldList{{"Data", ToText(Object{{"CampaignId", "tower-east-01"},
                                                     {"FloorId", "tower_east_01"},
                                                     {"ActID", "tower_east_01"},
                                                     {"SessionId", "no-such-battle"},
                                                     {"Squad", squad},
                                                     {"Result", 0},
                                                     {"BattleReport", nullptr}})}};
         }},
        {"a blitz room never started", [] {}, "POST /api/bossraid/update",
         [&] {
             return FieldList{{"Data", ToText(Object{{"RoomId", "blitz_02_easy_1"},
                                                     {"SessionId", "no-such-battle"},
                                                     {"Squad", squad},
                                                     {"TimeLeftSec", 100},
                                                     {"MvpPairIndex", 0},
                                                     {"MvpPairDamage", 10},
                                                     {"BossRaidReport", QuickReport()}})}};
         }},
        {"an arena fight never started", [] {}, "POST /api/arena/end",
         [&] {
             return FieldList{{"Data", ToText(Object{{"SessionId", "no-such-battle"},
                                                     {"OffenseSquad", squad},
                                                     {"Result", 0},
                                                     {"BattleReport", nullptr}})}};
         }},
        {"a story act never started", [] {}, "POST /api/Story/End",
         [&] {
             return FieldList{
                 {"Data",
                  ToText(Object{{"ActId", "story_01_01"}, {"SessionId", "no-such-battle"}, {"StageResult", 0}})}};
         }},
        {"a pass level not reached", [] {}, "POST /api/GrowthPassReward/claim_all",
         [&] { return FieldList{{"growthPassId", me.Stored("/GrowthPasses").Keys().at(0)}}; }},
        {"a draw on a banner that has ended",
         [&] {
             server.Give("LimitGachaTicket", 10, me.playerId);
             server.Advance(std::chrono::days(22));
         },
         "POST /api/LootBox/open", [] { return FieldList{{"Id", "lb-rateup-x1"}}; }},
        {"a product of a campaign that has ended", [&] { server.Give("HardCurrency", 5000, me.playerId); },
         "POST /api/Shop/purchase_campaign",
         [] {
             return FieldList{{"CampaignId", "offer-maple"},
                              {"ProductId", "offer-maple-box"},
                              {"Currency", "HardCurrency"},
                              {"Quantity", "1"}};
         }},
        {"a product under a campaign that does not sell it", [] {}, "POST /api/Shop/purchase_campaign",
         [] {
             return FieldList{{"CampaignId", "arena-store"},
                              {"ProductId", "store-card-cadet-1"},
                              {"Currency", "SoftCurrency"},
                              {"Quantity", "1"}};
         }},
    };
    for (const Step& step : STEPS) {
        SCOPED_TRACE(step.what);
        step.before();
        me.Refused(step.address, step.fields());
        EXPECT_TRUE(View(me.Try("GET /api/Player/get"))["isSuccess"].Flag());
    }
}

} // namespace sandbox::test

namespace sandbox::test {

// Every count that a call takes, at the edges of the integers that it could overflow: each is refused and changes
// nothing, and an item or currency held at the most that the client reads stays there whatever is added to it.
TEST_F(HostileClientTest, ACountThatWouldOverflowIsRefusedAndATotalStaysAtItsMost) {
    server.Give("card_cadet_1", 5);
    server.Give("tome_enforcer_1", 3);
    const Json squad = ParseJson(Squad());
    const std::vector<std::string> COUNTS = {"0",
                                             "-1",
                                             "-2147483648",
                                             "2147483647",
                                             "2147483648",
                                             "4294967296",
                                             "9223372036854775807",
                                             "9223372036854775808",
                                             "-9223372036854775808",
                                             "1e19",
                                             "10000"};
    const struct {
        std::string address;
        std::function<FieldList(const std::string&)> fields;
    } CALLS[] = {
        {"POST /api/stamina/refill", [](const std::string& count) { return FieldList{{"RefillCount", count}}; }},
        {"POST /api/stamina/refill_with_item",
         [](const std::string& count) { return FieldList{{"RefillItemId", "vial_volatile"}, {"UseCount", count}}; }},
        {"POST /api/DrillsTicket/refill",
         [](const std::string& count) {
             return FieldList{{"TicketId", "GauntletDrillsTicket"}, {"RefillCount", count}};
         }},
        {"POST /api/ArenaTicket/refill", [](const std::string& count) { return FieldList{{"RefillCount", count}}; }},
        {"POST /api/crafting/craft",
         [](const std::string& count) {
             return FieldList{{"CraftCount", count}, {"RecipeId", "refine-tome_enforcer_2"}};
         }},
        {"POST /api/Shop/purchase_campaign",
         [](const std::string& count) {
             return FieldList{{"CampaignId", "general-store"},
                              {"ProductId", "store-card-cadet-1"},
                              {"Currency", "SoftCurrency"},
                              {"Quantity", count}};
         }},
        {"POST /api/charactershard/convert",
         [](const std::string& count) { return FieldList{{"CharacterId", "ashford"}, {"ConvertAmount", count}}; }},
        {"POST /api/ConsumableItem/claim-item",
         [](const std::string& count) { return FieldList{{"ItemId", "vial_volatile"}, {"Amount", count}}; }},
        {"POST /api/gameplaysweep/sweep",
         [&](const std::string& count) {
             return FieldList{{"Data", fmt::format(R"({{"ActId":"exped_01_n_01","GameProgression":0,"Squad":{},)"
                                                   R"("SweepCount":{}}})",
                                                   ToText(squad), count)}};
         }},
        {"POST /api/characterprogression/update_xp_from_item",
         [](const std::string& count) {
             return FieldList{{"CharacterId", "ashford"},
                              {"Data", fmt::format(R"({{"CurrencyUsages":{{"SoftCurrency":7}},"Items":)"
                                                   R"({{"card_cadet_1":{}}}}})",
                                                   count)}};
         }},
    };
    for (const auto& call : CALLS) {
        for (const std::string& count : COUNTS) {
            SCOPED_TRACE(call.address + " with " + count);
            me.Refused(call.address, call.fields(count));
        }
    }
    EXPECT_TRUE(View(me.Try("GET /api/Player/get"))["isSuccess"].Flag());

    // Totals held at the most, or past it as a hand-edited store may hold them, take more without wrapping round.
    server.EditPlayer(R"({"Wallet": {"SoftCurrency": 9223372036854775807},
                          "InventoryItems": {"card_cadet_1": {"ItemId": "card_cadet_1", "Amount": 2147483647}}})");
    // Until it sells out.
    int bought = 0;
    while (bought < 10 && View(me.Try("POST /api/Shop/purchase_campaign", {{"CampaignId", "general-store"},
                                                                           {"ProductId", "store-card-cadet-1"},
                                                                           {"Currency", "SoftCurrency"},
                                                                           {"Quantity", "1"}}))["isSuccess"]
                              .Flag()) {
        ++bought;
    }
    EXPECT_GT(bought, 0);
    EXPECT_EQ(Items("card_cadet_1"), 2147483647);
    EXPECT_GT(Wallet("SoftCurrency"), 0);
}

} // namespace sandbox::test

namespace sandbox::test {

namespace {

std::size_t OpenDescriptors() {
    return std::distance(std::filesystem::directory_iterator("/proc/self/fd"), {});
}

} // namespace

// Some hundreds of connections at once, idle, slow with a head or slow with a body: an honest call is answered within a
// second while they stay, and once they go, the sandbox holds none of their descriptors.
TEST_F(HostileClientTest, HundredsOfSlowAndIdleConnectionsKeepNoHonestCallWaiting) {
    constexpr int EACH = 100;
    server.WaitUntilIdle();
    const std::size_t descriptorsBefore = OpenDescriptors();
    std::vector<std::unique_ptr<Connection>> idle, heads, bodies;
    for (int count = 0; count < EACH; ++count) {
        idle.push_back(std::make_unique<Connection>(server.Port()));
        heads.push_back(std::make_unique<Connection>(server.Port()));
        heads.back()->Write("GET /config HTTP/1.1\r\n");
        bodies.push_back(std::make_unique<Connection>(server.Port()));
        bodies.back()->Write("POST /api/auth/create-token HTTP/1.1\r\nHost: test\r\nContent-Length: 100000\r\n\r\n");
    }
    std::chrono::steady_clock::duration slowest{};
    for (int round = 0; round < 20; ++round) {
        for (int count = 0; count < EACH; ++count) {
            heads[count]->Write("X");
            bodies[count]->Write("Credential=");
        }
        const auto start = std::chrono::steady_clock::now();
        EXPECT_TRUE(View(me.Try("GET /api/Player/get"))["isSuccess"].Flag());
        EXPECT_EQ(Fetch(server.Port(), "GET /config").status, 200);
        slowest = std::max(slowest, std::chrono::steady_clock::now() - start);
    }
    fmt::print("the slowest honest call beside {} connections took {} ms\n", 3 * EACH, slowest / 1ms);
    EXPECT_LT(slowest, 1s);
    idle.clear();
    heads.clear();
    bodies.clear();
    const auto until = std::chrono::steady_clock::now() + 5s;
    while (OpenDescriptors() > descriptorsBefore && std::chrono::steady_clock::now() < until) {
        server.WaitUntilIdle();
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_LE(OpenDescriptors(), descriptorsBefore);
    EXPECT_TRUE(View(me.Try("GET /api/Player/get"))["isSuccess"].Flag());
}

} // namespace sandbox::test

namespace sandbox::test {

namespace {

/// A text frame of any length, its mask all zeros.
std::string TextFrame(std::string_view text) {
    std::string frame{'\x81'};
    if (text.size() < 126) {
        frame += char(0x80 | text.size());
    } else if (text.size() < 65536) {
        frame += {char(0x80 | 126), char(text.size() >> 8), char(text.size() & 0xff)};
    } else {
        frame += char(0x80 | 127);
        for (int shift = 56; shift >= 0; shift -= 8) {
            frame += char((std::uint64_t(text.size()) >> shift) & 0xff);
        }
    }
    return frame.append(4, '\0').append(text);
}

} // namespace

// Hub records that are valid JSON of the wrong shape: each is answered by its protocol or closes the connection, the
// hub keeps serving another client, and once the connections go it holds none of them.
TEST_F(HostileClientTest, AHubRecordOfTheWrongShapeEndsAtMostItsOwnConnection) {
    const std::string deep30 = std::string(30, '[') + std::string(30, ']');
    const std::string deep = std::string(10'000, '[') + std::string(10'000, ']');
    std::string manyMembers = "{\"type\":1";
    for (int member = 0; member < 100'000; ++member) {
        manyMembers += fmt::format(",\"{:x}\":0", member);
    }
    manyMembers += "}";
    const std::vector<std::string> RECORDS = {
        "[]",
        "7",
        "\"x\"",
        "null",
        "{}",
        R"({"type":null})",
        R"({"type":[1]})",
        R"({"type":1e308})",
        R"({"type":-1})",
        R"({"type":9223372036854775807})",
        R"({"type":1,"invocationId":null,"target":"X"})",
        R"({"type":1,"invocationId":)" + deep30 + R"(,"target":7,"arguments":{}})",
        R"({"type":1,"invocationId":"a","invocationId":"b","target":"X","arguments":[]})",
        R"({"type":4,"invocationId":{"a":null},"target":null,"arguments":null})",
        deep,
        manyMembers};
    for (const std::string& record : RECORDS) {
        SCOPED_TRACE(record.substr(0, 60));
        {
            Hub hub(server, me.token);
            // A record past the hub's limit may be refused and its connection closed before the whole of it is sent.
            const bool isOverTheLimit = record.size() > 32 * 1024;
            EXPECT_TRUE(hub.TrySendBytes(TextFrame(record + "\x1e")) || isOverTheLimit);
            server.WaitUntilIdle();
            Hub other(server, me.token);
            other.SendFrame("{\"type\":1,\"invocationId\":\"z\",\"target\":\"X\",\"arguments\":[]}\x1e");
            EXPECT_EQ(View(other.NextRecord())["invocationId"].Text(), "z");
            EXPECT_TRUE(View(me.Try("GET /api/Player/get"))["isSuccess"].Flag());
        }
        const auto until = std::chrono::steady_clock::now() + 5s;
        while (!server.WaitUntilIdle().hubConnections.empty() && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(10ms);
        }
        EXPECT_TRUE(server.WaitUntilIdle().hubConnections.empty());
    }
}

} // namespace sandbox::test
