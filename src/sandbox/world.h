#pragma once

#include "sandbox/assets.h"
#include "sandbox/http.h"
#include "sandbox/store.h"
#include "sandbox/util/random.h"
#include "sandbox/util/time.h"

#include <stdexcept>

namespace sandbox {

/// Thrown to turn a call down. Nothing that the call has changed is kept.
struct Refusal : std::runtime_error {
    Refusal(const std::string& reason, std::string code) : std::runtime_error(reason), code(std::move(code)) {}

    /// Empty stands for the usual code of the call.
    std::string code;
};

[[noreturn]] void Refuse(const std::string& reason, std::string code = "");

template <class Condition>
void Require(const Condition& condition, const std::string& reason, std::string code = "") {
    if (!condition) {
        Refuse(reason, std::move(code));
    }
}

enum class Payload { Plain, Compressed };

/// Everything that the rules work on: the clock, the game data, the settings, the store and who is online.
class World {
public:
    /// The hub connection of a signed-in player.
    struct Presence {
        std::string connectionId;
        std::string deviceId;
        /// The request token of the call that named the connection: only a connection of the same player takes what
        /// is sent to it.
        std::string bearerToken{};
    };

    explicit World(const Options& options);

    Clock clock;
    Random random;
    Store store;
    Assets& assets;
    /// The files of assets/sandbox, by name.
    Json settings;
    std::shared_ptr<const GameData> gameData;
    std::map<std::string, Presence> online;
    std::string lastPlayerId;

    /// Runs `work` as one transaction, and returns the pushes that it asked for.
    std::vector<HubMessage> Transact(const std::function<void()>& work);

    /// Stands still during a transaction.
    Time Now() const { return now; }
    std::string NowText() const { return FormatTime(now); }
    /// A time for "UpdatedAt", later than every one before it.
    std::string Stamp();
    Duration ResetTimeOfDay() const;
    /// When the running game day and game week began.
    Time Today() const;
    Time ThisWeek() const;
    /// How many daily resets have passed since then.
    std::int64_t DaysSince(Time time) const;
    /// Whether the present lies between a row's dates. A missing date leaves that side open.
    bool IsRunning(View row, std::string_view start = "start_date", std::string_view end = "end_date") const;

    View Table(std::string_view table) const { return View(gameData->tables)[table]; }
    /// Refuses the call when there is no such row.
    View Row(std::string_view table, std::string_view id) const;
    View Config(std::string_view key) const { return Table("game_info")[key]; }
    View Setting(std::string_view file) const { return View(settings)[file]; }
    View Rule(std::string_view key) const { return Setting("rules")[key]; }
    /// The first campaign of the table that is running.
    View RunningCampaign(std::string_view table) const;
    /// In a table of levels with their cumulative experience.
    std::int64_t LevelOf(std::string_view table, std::int64_t xp) const;
    std::int64_t XpOf(std::string_view table, std::int64_t level) const;

    /// Does nothing without a connection id. With a bearer token, only a connection opened with that token takes it.
    void Send(const std::string& connectionId, std::string event, std::string payload, std::string bearerToken = "");
    /// Does nothing when the player is not online.
    void Push(const std::string& playerId, std::string event, const Json& payload, Payload form = Payload::Plain);

private:
    Time now;
    Time lastStamp;
    std::vector<HubMessage> outbox;
};

} // namespace sandbox
