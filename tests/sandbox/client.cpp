/*
 * Speaks raw HTTP and WebSocket to a sandbox over loopback sockets and wraps both in helpers for
 * tests. Calls go from Client::Do through Try and Send to Fetch, which opens a fresh Connection
 * for one request and reads one reply. Hub negotiates through Fetch as well, then upgrades a
 * connection of its own and reads pushed frames from it. Client keeps the replies behind the views
 * it hands out, so it has to outlive them. SandboxTest builds on both: its constructor registers a
 * player before a test body runs, and GoOnline uses a client's token.
 */
#include "sandbox/client.h"

#include <arpa/inet.h>
#include <fmt/format.h>
#include <openssl/evp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

namespace sandbox::test {

Connection::Connection(std::uint16_t port) : socket(::socket(AF_INET, SOCK_STREAM, 0)) {
    // After 20 seconds without data a recv fails, so a silent peer leads to a short Read rather
    // than a test that hangs.
    const timeval patience{.tv_sec = 20};
    setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    const sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
    EXPECT_EQ(connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
}

Connection::~Connection() {
    close(socket);
}

void Connection::KeepLittleUnread() {
    const int size = 4096;
    setsockopt(socket, SOL_SOCKET, SO_RCVBUF, &size, sizeof size);
}

void Connection::Write(std::string_view bytes) {
    EXPECT_TRUE(TryWrite(bytes));
}

bool Connection::TryWrite(std::string_view bytes) {
    // MSG_NOSIGNAL turns a write to a closed peer into a failed send; without it SIGPIPE would end
    // the whole test process.
    return send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL) == ssize_t(bytes.size());
}

std::string Connection::Read(std::size_t count) {
    std::string bytes(count, '\0');
    // MSG_WAITALL gathers the full count across segments. A failed recv gives -1, which is raised
    // to 0 so that the caller sees an empty string.
    bytes.resize(count ? std::max<ssize_t>(recv(socket, bytes.data(), count, MSG_WAITALL), 0) : 0);
    return bytes;
}

std::string Connection::ReadUntil(std::string_view end) {
    std::string text;
    // Takes one byte at a time so that nothing after `end` leaves the socket: a body or a first
    // frame is still there for the next Read. An empty byte means the peer closed or the wait ran
    // out, and the text so far is returned.
    for (std::string byte; !text.ends_with(end) && !(byte = Read(1)).empty();) {
        text += byte;
    }
    return text;
}

bool Connection::IsReadable() const {
    pollfd wanted{.fd = socket, .events = POLLIN};
    // The zero timeout makes this a glance, not a wait. A closed connection counts as readable
    // too; the read that follows then comes back empty.
    return poll(&wanted, 1, 0) > 0;
}

HttpReply ReadReply(Connection& connection) {
    const std::string head = connection.ReadUntil("\r\n\r\n");
    // Without this return, the substr(9) below would throw on the empty head.
    if (head.empty()) {
        return {};
    }
    // A reply without a length has no body here: the sandbox's refusals of an upgrade.
    const std::size_t at = head.find("Content-Length: ");
    // The header name with its colon and space is 16 characters, and stoul stops at the line's
    // end: "Content-Length: 42\r\n" gives 42.
    const std::size_t length = at == head.npos ? 0 : std::stoul(head.substr(at + 16));
    std::string body = connection.Read(length);
    const bool isComplete = body.size() == length;
    // "HTTP/1.1 " is 9 characters long, so stoi starts at the status and stops at the space after
    // it.
    return {std::stoi(head.substr(9)), std::move(body), isComplete};
}

HttpReply Fetch(std::uint16_t port, const std::string& methodAndTarget, const std::string& headers,
                const std::string& body) {
    Connection connection(port);
    // `headers` is pasted in front of Content-Length, so a header passed here has to bring its own
    // "\r\n".
    connection.Write(fmt::format("{} HTTP/1.1\r\nHost: test\r\n{}Content-Length: {}\r\n\r\n{}", methodAndTarget,
                                 headers, body.size(), body));
    return ReadReply(connection);
}

Hub::Hub(Sandbox& server, const std::string& token, bool shakeHands) : server(server), connection(server.Port()) {
    const Json offer = ParseJson(
        Fetch(server.Port(), "POST /LiveHub/negotiate?negotiateVersion=1", "Authorization: Bearer " + token + "\r\n")
            .body);
    id = View(offer)["connectionId"].Text();
    connection.Write(fmt::format(
        "GET /LiveHub?id={}&access_token={} HTTP/1.1\r\nHost: test\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
        "Sec-WebSocket-Key: AAAAAAAAAAAAAAAAAAAAAA==\r\nSec-WebSocket-Version: 13\r\n\r\n",
        View(offer)["connectionToken"].Text(), token));
    // Reading stops right after the blank line, which leaves frames that follow the upgrade for
    // NextRecord.
    EXPECT_TRUE(connection.ReadUntil("\r\n\r\n").starts_with("HTTP/1.1 101"));
    if (shakeHands) {
        SendFrame("{\"protocol\":\"json\",\"version\":1}\x1e");
        // The handshake's answer is an empty record. Taking it here lets a test's first NextRecord
        // see a real one.
        EXPECT_EQ(NextRecord(), Json(Object()));
    }
}

void Hub::SendFrame(std::string_view text) {
    // A short text frame whose mask is all zeros.
    connection.Write(std::string{'\x81', char(0x80 | text.size()), 0, 0, 0, 0}.append(text));
}

void Hub::SendBytes(std::string_view bytes) {
    connection.Write(bytes);
}

void Hub::SendClose() {
    // Opcode 8 with a masked two-byte payload: 0x03e8 is code 1000, a normal closure.
    connection.Write(std::string{'\x88', '\x82', 0, 0, 0, 0, '\x03', '\xe8'});
}

int Hub::CloseCode() {
    for (std::string head; (head = connection.Read(2)).size() == 2;) {
        std::size_t length = head[1] & 0x7f;
        if (length >= 126) {
            const std::string digits = connection.Read(length == 126 ? 2 : 8);
            length = 0;
            for (const unsigned char digit : digits) {
                // Extended lengths come high byte first: 0x01 0x2c gives 1 << 8 | 44, which is
                // 300.
                length = length << 8 | digit;
            }
        }
        const std::string payload = connection.Read(length);
        if ((head[0] & 0x0f) == 8) {
            // Two payload bytes form the code, high byte first. 1005 is the standard's value for a
            // closing frame that carries none.
            return payload.size() >= 2
                       ? (static_cast<unsigned char>(payload[0]) << 8) | static_cast<unsigned char>(payload[1])
                       : 1005;
        }
    }
    return 1006;
}

Json Hub::NextRecord() {
    const std::string head = connection.Read(2);
    // 0x81 is a whole, unfragmented text frame. Another kind, such as a closing frame, gives null
    // just as a lost connection does.
    if (head.size() < 2 || head[0] != '\x81') {
        return nullptr;
    }
    std::size_t length = head[1];
    if (length >= 126) {
        const std::string digits = connection.Read(length == 126 ? 2 : 8);
        length = 0;
        for (const unsigned char digit : digits) {
            length = length << 8 | digit;
        }
    }
    const std::string record = connection.Read(length);
    EXPECT_TRUE(record.ends_with('\x1e'));
    // Drops the record separator that ends the frame's text.
    return ParseJson(record.substr(0, length - 1));
}

std::vector<std::string> Hub::Received(std::string_view event) {
    // Waits first, so that pushes caused by earlier calls are in the socket before the loop looks.
    // Connection buffers nothing itself, so the poll misses no record.
    server.WaitUntilIdle();
    std::vector<std::string> payloads;
    for (Json record; connection.IsReadable() && !(record = NextRecord()).is_null();) {
        if (View(record)["target"].Text() == event) {
            payloads.push_back(View(record)["arguments"].At(1).Text());
        }
    }
    return payloads;
}

Json Unpack(const std::string& payload) {
    // Base64 decodes to three quarters of its length, so the payload's own size is room enough.
    // Padding decodes to spare zero bytes, which inflate ignores once the gzip stream has ended.
    std::vector<unsigned char> packed(payload.size());
    EVP_DecodeBlock(packed.data(), reinterpret_cast<const unsigned char*>(payload.data()), int(payload.size()));
    std::string text(1 << 22, '\0');
    z_stream stream{.next_in = packed.data(),
                    .avail_in = uInt(packed.size()),
                    .next_out = reinterpret_cast<Bytef*>(text.data()),
                    .avail_out = uInt(text.size())};
    // 15 asks for the largest window, and 16 more makes zlib expect a gzip header. The output has
    // to fit in the 4 MiB above, as inflate is called once.
    inflateInit2(&stream, 15 + 16);
    EXPECT_EQ(inflate(&stream, Z_FINISH), Z_STREAM_END);
    text.resize(stream.total_out);
    inflateEnd(&stream);
    return ParseJson(text);
}

Client::Client(Sandbox& server, std::string deviceId) : server(server), deviceId(std::move(deviceId)) {
    token =
        Do("POST /api/auth/create-token",
           {{"Credential", "sandbox-credential"}, {"Username", "sandbox"}, {"Password", "sandbox-password"}})["Token"]
            .Text();
}

void Client::Register() {
    userId = Do("GET /api/GameUser/register_or_get?UserId=&SocialId=&SocialName=")["GameUser"]["Id"].Text();
    // Set before the next call, since Send adds it to the fields. The fixture's client "first"
    // becomes "player-first".
    playerId = "player-" + deviceId;
    Do("POST /api/Player/register_by_user", {{"UserId", userId}, {"ServerId", "local_1"}, {"ConnectionId", ""}});
}

HttpReply Client::Send(const std::string& address, FieldList fields) {
    fields.emplace_back("PlayerId", playerId);
    std::string body;
    for (const auto& [name, value] : fields) {
        body += "&" + name + "=";
        for (const unsigned char byte : value) {
            // Escapes every byte, so "&", "=" or JSON inside a value cannot split the form: "A&"
            // becomes "%41%26". A name given twice is sent twice, which is how callers pass lists.
            body += fmt::format("%{:02X}", byte);
        }
    }
    return Fetch(server.Port(), address, fmt::format("Authorization: Bearer {}\r\nDevice-Id: {}\r\n", token, deviceId),
                 body.substr(1));
}

Json Client::Try(const std::string& address, FieldList fields) {
    const HttpReply reply = Send(address, std::move(fields));
    EXPECT_EQ(reply.status, 200) << address << ": " << reply.body;
    return reply.status == 200 ? ParseJson(reply.body) : Json();
}

View Client::Do(const std::string& address, FieldList fields) {
    // A deque keeps its elements in place as it grows, so views of earlier replies stay good.
    const View envelope = replies.emplace_back(Try(address, std::move(fields)));
    EXPECT_TRUE(envelope["isSuccess"].Flag()) << address << ": " << envelope["error"].Text();
    return envelope["data"];
}

std::string Client::Refused(const std::string& address, FieldList fields) {
    const std::string before = server.ReadPlayer("", playerId);
    const Json envelope = Try(address, std::move(fields));
    EXPECT_FALSE(View(envelope)["isSuccess"].Flag()) << address;
    EXPECT_TRUE(server.ReadPlayer("", playerId) == before) << address << " changed the player";
    return View(envelope)["errorCode"].Text();
}

View Client::Stored(std::string_view pointer) {
    return replies.emplace_back(ParseJson(server.ReadPlayer(pointer, playerId)));
}

Options TestOptions() {
    // Finds the assets beside the test binary, whatever the working directory.
    return {.assetsDir = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "assets",
            .seed = 7,
            .steppedClock = TEST_START_TIME};
}

View SandboxTest::Play(const std::string& mode, const std::string& actId, Object given, int result) {
    Object report = QuickReport();
    // Given fields replace those of the quick report; the rest keep their defaults.
    for (const auto& [field, value] : given) {
        report[field] = value;
    }
    const View started =
        me.Do("POST /api/" + mode + "/start", {{mode == "mission" ? "MissionId" : "ActId", actId}, {"Data", Squad()}});
    const Object body{{"ActID", actId},
                      {"SessionId", *started["StartSession"]["SessionId"]},
                      {"Squad", ParseJson(Squad())},
                      {"Result", result},
                      {"BattleReport", nullptr},
                      {mode == "harvest"    ? "HarvestReport"
                       : mode == "training" ? "TrainingReport"
                                            : "MissionReport",
                       report}};
    return me.Do("POST /api/" + mode + "/end", {{"Data", ToText(body)}});
}

View SandboxTest::Raid(Json squad) {
    Object room{{"Difficulty", "easy"},      {"IntensityIds", Array()},
                {"Squad", std::move(squad)}, {"RoomId", "blitz_02_easy_1"},
                {"TimeLeftSec", 200},        {"MvpPairIndex", 0},
                {"MvpPairDamage", 10},       {"BossRaidReport", QuickReport()}};
    // The right side is evaluated first, so the start request goes out without a SessionId and the
    // update carries the one it returned.
    room["SessionId"] = *me.Do("POST /api/bossraid/start", {{"Data", ToText(room)}})["StartSession"]["SessionId"];
    return me.Do("POST /api/bossraid/update", {{"Data", ToText(room)}});
}

std::unique_ptr<Hub> SandboxTest::GoOnline(Client& client) {
    auto hub = std::make_unique<Hub>(server, client.token);
    // The hub has to exist first, as its negotiated id is what ties the player to this connection.
    client.Do("POST /api/Player/update_signalr", {{"ConnectionId", hub->id}});
    return hub;
}

} // namespace sandbox::test
