/*
 * Filters log messages through two bit masks, one of levels and one of channels, and hands those
 * that match both to the engine's log. The masks sit in one shared LogFilter: the setters
 * overwrite it and IsAccepted reads it on each call, so a change applies from the next message on.
 * The convenience overloads end in the two Log overloads that take both a level and a channel. The
 * setters report through the engine's log directly, which bypasses these masks.
 */
#include "game/foundation/logging.h"

#include "engine/core/log.h"
#include "engine/core/service.h"
#include "engine/core/text.h"

namespace pellinor {
namespace {

// The defaults accept everything ordinary: 62 is 2+4+8+16+32, and 14 is 2+4+8. The None channel's
// bit, 1, is not part of 14.
constexpr int DEFAULT_ACCEPTABLE_LEVEL = LogLevel::All->Level;
constexpr int DEFAULT_ACCEPTABLE_CHANNEL = LogChannel::All->Channel;

struct LogFilter {
    int level = DEFAULT_ACCEPTABLE_LEVEL;
    int channel = DEFAULT_ACCEPTABLE_CHANNEL;
};

// Turns channel names into a mask: "production, staging" gives 1|2|4 = 7. One unknown name
// discards the whole input and yields the default 14, not the names read so far.
int ConvertInputToChannel(std::string_view input) {
    // Starting from None's bit means that an empty input returns 1, which shares no bit with
    // production, staging or development.
    int mask = LogChannel::None->Channel;
    // Channels are named between commas; blanks around a name are not part of it, and blanks inside one make it no
    // channel's name.
    std::vector<std::string> pieces;
    for (const std::string& piece : Split(input, ',')) {
        if (std::string name = Trim(piece); !name.empty())
            pieces.push_back(std::move(name));
    }
    // Reached by input such as " , ", which has text but no name in it. A truly empty input skips
    // this and the loop below.
    if (pieces.empty() && !input.empty()) {
        Log::Error("[DebugLogHelper] ConvertInputToChannel : input[{}] invalid", input);
        return DEFAULT_ACCEPTABLE_CHANNEL;
    }
    for (const std::string& piece : pieces) {
        const LogChannel channel = LogChannel::FromString(piece);
        if (!channel) {
            Log::Error("[DebugLogHelper] ConvertInputToChannel : input[{}] format not support", input);
            return DEFAULT_ACCEPTABLE_CHANNEL;
        }
        mask |= channel->Channel;
    }
    return mask;
}

// Combines the levels by OR: Warning and Error give 8|16 = 24. Unlike an empty channel text, an
// empty list silences nothing but falls back to all levels.
int ConvertInputToLevel(const std::vector<LogLevel>& levels) {
    if (levels.empty()) {
        Log::Error("[DebugLogHelper] ConvertInputToLevel : input[] invalid");
        return DEFAULT_ACCEPTABLE_LEVEL;
    }
    int mask = 0;
    for (const LogLevel level : levels)
        mask |= level->Level;
    return mask;
}

} // namespace

void DebugLogHelper::Log(std::string_view message, LogLevel level, LogChannel channel) {
    if (!IsAccepted(level, channel))
        return;
    // Each branch tests for one exact level. LogLevel::All passes the filter but matches no
    // branch, so it ends in the error at the bottom and its message is not printed.
    if (level == LogLevel::Error)
        engine::Log::Write(LogKind::Error, message);
    else if (level == LogLevel::Warning)
        engine::Log::Write(LogKind::Warning, message);
    else if (level == LogLevel::Info || level == LogLevel::Verbose)
        engine::Log::Write(LogKind::Info, message);
    else if (level == LogLevel::Exception)
        engine::Log::Write(LogKind::Exception, message);
    else
        engine::Log::Error("[DebugLogHelper] Log : Level[{}] not support to log", level.ToString());
}

// The level here only decides acceptance; the entry is written as an exception whatever level is
// given.
void DebugLogHelper::Log(const std::exception& exception, LogLevel level, LogChannel channel) {
    if (IsAccepted(level, channel))
        engine::Log::Write(LogKind::Exception, exception.what());
}

void DebugLogHelper::Log(std::string_view message, LogChannel channel) {
    Log(message, LogLevel::Info, channel);
}
void DebugLogHelper::LogWarning(std::string_view message, LogChannel channel) {
    Log(message, LogLevel::Warning, channel);
}
void DebugLogHelper::LogError(std::string_view message, LogChannel channel) {
    Log(message, LogLevel::Error, channel);
}
void DebugLogHelper::LogException(const std::exception& exception, LogChannel channel) {
    Log(exception, LogLevel::Exception, channel);
}
void DebugLogHelper::LogToProduction(std::string_view message) {
    Log(fmt::format("Log: {}", message));
}

// One shared bit on each side is enough. With channel mask 7, a message for staging and
// development (12) passes because 12 & 7 = 4, while one for development alone (8) does not.
bool DebugLogHelper::IsAccepted(LogLevel level, LogChannel channel) {
    return (channel->Channel & AcceptableChannel()) != 0 && (level->Level & AcceptableLevel()) != 0;
}

int DebugLogHelper::AcceptableChannel() {
    return Service<LogFilter>().channel;
}
int DebugLogHelper::AcceptableLevel() {
    return Service<LogFilter>().level;
}

void DebugLogHelper::SetAcceptableChannel(std::string_view logChannelInput) {
    engine::Log::Info("[DebugLogHelper] SetAcceptableChannel : Set Acceptable Channel to {}", logChannelInput);
    // The old mask is replaced, not extended, and unusable input resets it to the default.
    Service<LogFilter>().channel = ConvertInputToChannel(logChannelInput);
    engine::Log::Info("[DebugLogHelper] SetAcceptableChannel : Acceptable Channel = {}", AcceptableChannel());
}

void DebugLogHelper::SetAcceptableLevel(const std::vector<LogLevel>& selectedLogLevel) {
    Service<LogFilter>().level = ConvertInputToLevel(selectedLogLevel);
    engine::Log::Info("[DebugLogHelper] SetAcceptableLevel : Acceptable Level = {}", AcceptableLevel());
}

// This overwrites the shared filter and does not restore it, so the two settings stay in force
// afterwards. The channel mask becomes 7, so the samples sent to development alone are dropped.
void DebugLogHelper::Test() {
    SetAcceptableChannel("production,staging");
    SetAcceptableLevel({LogLevel::All});
    const std::string defaultChannel = LogChannel::All.ToString();
    const std::string defaultLevel = LogLevel::Info.ToString();
    Log("Log Default");
    LogError("Log Error on Development", LogChannel::Development);
    LogError("Log Error on Staging", LogChannel::Staging);
    LogError("Log Error on Production", LogChannel::Production);
    LogWarning("Log Warning on Development", LogChannel::Development);
    Log("Log Verbose on Development", LogLevel::Verbose, LogChannel::Development);
    Log(fmt::format("Log Info on Default Channel[{}]", defaultChannel));
    LogWarning(fmt::format("Log Warning on Default Channel[{}]", defaultChannel));
    Log(fmt::format("Log Default Level[{}] on Development", defaultLevel), LogChannel::Development);
    Log(fmt::format("Log Default Level[{}] on Production", defaultLevel), LogChannel::Production);
    Log(fmt::format("Log Default Level[{}] on All Channel", defaultLevel), LogChannel::All);
    LogToProduction("Checkpoint on Production");
}

void Logger::Write(LogLevel level, std::string_view method, fmt::string_view format, fmt::format_args args) const {
    const LogChannel usual = level == LogLevel::Error ? LogChannel::All : LogChannel::StagingAndDevelopment;
    // The logger's channel is empty unless On() has set it, and only then does the level choose
    // the channel.
    const LogChannel target = channel ? channel : usual;
    // Testing here, before Log tests again, spares rejected messages the cost of formatting.
    if (DebugLogHelper::IsAccepted(level, target)) {
        // The pattern is a run-time value, hence fmt::runtime. A pattern without {1} simply
        // ignores the method: "{0}: " with the name Shop gives "Shop: ".
        DebugLogHelper::Log(fmt::format(fmt::runtime(pattern), name, method) + fmt::vformat(format, args), level,
                            target);
    }
}

} // namespace pellinor
