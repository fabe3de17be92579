#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sandbox {

using Time = std::chrono::system_clock::time_point;
using Duration = std::chrono::system_clock::duration;

/// Wednesday 15 January 2025, 12:00 UTC: a start for stepped clocks that lies far from any daily or weekly reset.
inline constexpr Time TEST_START_TIME{std::chrono::seconds(1'736'942'400)};

/// How long the sandbox waits on a client, on its clock, before it closes the connection. The defaults are those of a
/// web server of its kind.
struct Timeouts {
    /// From the connection's start, or from the first byte of a later request, until the request has come.
    Duration header = std::chrono::seconds(30);
    /// Between two requests on a connection that is kept alive.
    Duration idle = std::chrono::seconds(130);
    /// On a hub connection, between two records of the client, pings among them.
    Duration hub = std::chrono::seconds(30);
};

struct Options {
    /// The folder that holds sandbox/, gamedata/, texts/, packaged/ and content/.
    std::filesystem::path assetsDir{};
    /// Where players are kept. Empty keeps them in memory, which is the fastest.
    std::filesystem::path dataDir{};
    /// Zero takes a free port.
    std::uint16_t port = 0;
    /// Fixes ids, draws and drops.
    std::optional<std::uint64_t> seed{};
    /// When set, the clock starts there and moves only by `Advance` and `SetTime`.
    std::optional<Time> steppedClock{};
    /// The application version that the remote configuration supports.
    std::string clientVersion = "1.0.0";
    Timeouts timeouts{};
};

enum class FaultKind {
    Status500,
    Status503,
    Delay,    ///< Handled only once `Fault::delay` has passed on the sandbox's clock.
    Cut,      ///< The connection closes without a reply; the request is not handled.
    Garbage,  ///< Status 200 with a body that is not JSON; the request is not handled.
    Refuse,   ///< An envelope that carries `Fault::errorCode`; the request is not handled.
    Truncate, ///< Handled, but the connection closes half way through the body.
    Corrupt,  ///< Handled, but one byte of the body is changed.
    NoPush,   ///< Handled and answered, but its hub pushes are lost.
    NullData, ///< Handled, but a successful reply carries a null "data".
    Mutate,   ///< Handled, but its reply's body has one change that `Fault::seed` draws (see `Mutate`).
    /// The next hub push whose event contains `Fault::path`, such as "GET_PLAYER", has one change in its payload.
    MutatePush,
};

struct Fault {
    /// Hits every request whose path contains this text, in any letter case.
    std::string path{};
    FaultKind kind = FaultKind::Status500;
    /// Otherwise it hits once.
    bool always = false;
    Duration delay{};
    std::string errorCode = "9999999";
    /// What a mutation changes.
    std::uint64_t seed = 0;
};

/// What the sandbox has written to one hub connection.
struct HubTraffic {
    /// The token that the client connected with, or its id where it connected without one.
    std::string token;
    /// Every record: the handshake reply, pings and pushes.
    std::size_t records = 0;
    std::size_t pushes = 0;
    /// The bytes of records that wait for the client to take them.
    std::size_t backlog = 0;
};

struct Activity {
    /// Moves with everything that the sandbox's thread does, whatever set it off: while it stays, the sandbox has
    /// written nothing to any connection, and nothing has changed what it holds or what falls due.
    std::uint64_t events = 0;
    std::size_t requestsReceived = 0;
    /// Requests that a `FaultKind::Delay` holds back.
    std::size_t requestsHeld = 0;
    /// Pushes written to all connections since the start.
    std::size_t hubMessagesSent = 0;
    /// The open hub connections, by connection id. One that the sandbox has dropped is not listed.
    std::map<std::string, HubTraffic> hubConnections;
};

/// The query and form fields of a request, in order.
using FieldList = std::vector<std::pair<std::string, std::string>>;

/// A stand-in for the game's servers, on loopback and in a thread of its own: remote configuration, documents,
/// content, backend API and hub. Its methods may be called from any thread, and return once they have taken effect.
///
///     sandbox::Sandbox server({.assetsDir = "assets", .seed = 1, .steppedClock = sandbox::TEST_START_TIME});
///     StartGame(server.ConfigUrl());
///     server.InjectFault({.path = "/api/mission/end", .kind = sandbox::FaultKind::Status503});
///     server.EditPlayer(R"({"Wallet": {"HardCurrency": 0}})");
///
/// Patches are JSON merge patches: objects merge, null removes a member, anything else replaces. An empty `playerId`
/// means the player who signed in last; a bot is named by its code.
class Sandbox {
public:
    /// Throws when the port, the store or the settings cannot be opened.
    explicit Sandbox(Options options);
    ~Sandbox();
    Sandbox(const Sandbox&) = delete;
    Sandbox& operator=(const Sandbox&) = delete;

    std::uint16_t Port() const;
    /// The address of the main and the gameplay API, such as "http://127.0.0.1:41234".
    std::string BaseUrl() const;
    std::string ConfigUrl() const;
    std::string HubUrl() const;
    std::string CatalogUrl() const;

    Time Now() const;
    /// Jumps the calendar. Delays and hub pings do not notice, and the dates in the game data stay where they are.
    void SetTime(Time time);
    /// Lets time pass: the calendar, delays, hub pings and time-outs. Waits on the sandbox's thread only when the time
    /// reaches something for it to do.
    void Advance(Duration duration);

    /// Returns once everything that has reached the sandbox's sockets is handled and written, as far as peers read.
    Activity WaitUntilIdle();
    /// `Activity::events` as it stands, without waiting on the sandbox's thread.
    std::uint64_t Events() const;
    /// How many requests had a path that contains this text, in any letter case.
    std::size_t RequestCount(std::string_view path) const;
    /// The fields of the latest such request. Past 64 KiB of fields, counted with their upkeep, or 16 MiB for all
    /// paths together, a request is counted but its fields are not kept.
    FieldList LastRequest(std::string_view path) const;
    /// Every path that a request has had, in lower case and in alphabetical order.
    std::vector<std::string> RequestPaths() const;

    void InjectFault(Fault fault);
    /// What each mutation has changed, in order, such as "a huge number at /data/Wallet/SoftCurrency of
    /// /api/player/get".
    std::vector<std::string> Mutations() const;
    void ClearFaults();
    /// Cuts every hub connection without a closing handshake.
    void DropHub();
    void SetMaintenance(bool isOn, bool mayBypass = false);
    /// Patches one document of the remote configuration, such as "game_config" or "game_region".
    void EditRemoteConfig(std::string_view name, std::string_view patch);
    /// Publishes the game data, patched, under a new version.
    void PublishGameData(std::string_view patch = "{}");
    /// Patches what players are given when they register, e.g. `{"tutorials": []}`.
    void EditStarter(std::string_view patch);

    std::vector<std::string> PlayerIds() const;
    /// The stored player as JSON text, or the part of it that a JSON pointer such as "/Wallet/SoftCurrency" names
    /// ("null" when there is none). Throws when there is no such player.
    std::string ReadPlayer(std::string_view pointer = "", std::string_view playerId = "") const;
    void EditPlayer(std::string_view patch, std::string_view playerId = "");
    /// Gives an item, currency or character as a reward would; the client learns of it from its next reply.
    void Give(std::string_view itemId, int amount, std::string_view playerId = "");
    /// Delivers a message with a reward group attached (none when empty), and pushes it.
    void SendMail(std::string_view inboxId, std::string_view rewardGroupId, std::string_view playerId = "");
    /// Offers a popup package of the shop, and pushes it.
    void SendSpecialOffer(std::string_view campaignId, std::string_view playerId = "");
    /// Does what a sign-in on another device does to the player's connection.
    void SignInElsewhere(std::string_view playerId = "");
    /// Lets every request token expire: a call that carries one is answered 401 until the client asks for another.
    void ExpireTokens();
    /// Sends an event to every hub connection. `compress` turns the payload into Base64 of its gzip form.
    void Push(std::string_view event, std::string_view payload, bool compress = false);

private:
    struct State;
    std::unique_ptr<State> state;
};

} // namespace sandbox
