#pragma once

#include "sandbox/sandbox.h"
#include "sandbox/util/json.h"

#include <deque>
#include <gtest/gtest.h>

namespace sandbox::test {

/// A blocking connection to loopback. It shares no code with the sandbox or the engine.
class Connection {
public:
    explicit Connection(std::uint16_t port);
    ~Connection();
    Connection(const Connection&) = delete;

    void Write(std::string_view bytes);
    /// Whether all the bytes went; once the peer has cut the connection, none do.
    bool TryWrite(std::string_view bytes);
    /// Gives fewer bytes when the peer closes.
    std::string Read(std::size_t count);
    std::string ReadUntil(std::string_view end);
    bool IsReadable() const;
    /// Makes the system keep little of what arrives unread, so that what the peer sends waits with the peer.
    void KeepLittleUnread();

private:
    int socket;
};

struct HttpReply {
    /// Zero when the connection closed without a reply.
    int status = 0;
    std::string body;
    bool isComplete = false;
};

HttpReply ReadReply(Connection& connection);
HttpReply Fetch(std::uint16_t port, const std::string& methodAndTarget, const std::string& headers = "",
                const std::string& body = "");

/// A hub connection that has negotiated with a request token and upgraded with it.
class Hub {
public:
    Hub(Sandbox& server, const std::string& token, bool shakeHands = true);

    std::string id;

    void SendFrame(std::string_view text);
    /// Sends bytes as they stand, frames of the test's own making.
    void SendBytes(std::string_view bytes);
    /// The same for a client that expects to be cut: whether the bytes went.
    bool TrySendBytes(std::string_view bytes) { return connection.TryWrite(bytes); }
    /// Sends the client's closing frame.
    void SendClose();
    /// Reads up to the sandbox's closing frame and gives its code; 1006 when the connection ends without one.
    int CloseCode();
    /// Null once the sandbox has closed the connection.
    Json NextRecord();
    /// The payloads of this event that have arrived by now. Other records are dropped.
    std::vector<std::string> Received(std::string_view event);

private:
    Sandbox& server;
    Connection connection;
};

/// Undoes Base64 and gzip.
Json Unpack(const std::string& payload);

/// A device that has a token.
class Client {
public:
    Client(Sandbox& server, std::string deviceId);

    std::string token;
    std::string userId;
    std::string playerId;

    /// Registers a guest account and its player.
    void Register();
    HttpReply Send(const std::string& address, FieldList fields);
    /// The envelope of a call such as "POST /api/mission/start". "PlayerId" is added to the fields.
    Json Try(const std::string& address, FieldList fields = {});
    /// The data of a call that has to succeed. It stays good for the client's lifetime.
    View Do(const std::string& address, FieldList fields = {});
    /// The error code of a call that has to be refused and to leave the player as it was.
    std::string Refused(const std::string& address, FieldList fields = {});
    /// A part of the stored player.
    View Stored(std::string_view pointer);

private:
    Sandbox& server;
    std::string deviceId;
    std::deque<Json> replies;
};

Options TestOptions();

/// A sandbox with the sample game, and one registered player.
class SandboxTest : public testing::Test {
protected:
    SandboxTest() { me.Register(); }

    std::int64_t Wallet(const std::string& currency) { return me.Stored("/Wallet/" + currency).Int(); }
    std::int64_t Items(const std::string& id) { return me.Stored("/InventoryItems/" + id + "/Amount").Int(); }
    std::string Squad() { return ToText(*me.Stored("/Squad/Main/Squads/0")); }
    /// The blitz squad that fights a run's room of this index: the first holds the main squad's characters, the
    /// second the others.
    Json BlitzSquad(int room) { return *me.Stored(fmt::format("/Squad/BossRaid/Squads/{}", room)); }
    /// Starts and ends an act. `mode` is the part of the path. What the report does not give is that of a battle
    /// won at once, without a loss.
    View Play(const std::string& mode, const std::string& actId, Object report = {}, int result = 0);
    /// The summary of a battle won at once, without a loss.
    static Object QuickReport() {
        return {{"ClearTime", 0}, {"KilledEnemiesCount", 0}, {"DeathCharactersCount", 0}, {"KilledEnemies", nullptr}};
    }
    /// Starts a blitz run with `squad` and wins its first room, which the run's first squad fights, as a battle won at
    /// once.
    View Raid(Json squad);
    /// A hub connection that gets the player's pushes.
    std::unique_ptr<Hub> GoOnline(Client& client);

    Sandbox server{TestOptions()};
    Client me{server, "first"};
};

} // namespace sandbox::test
