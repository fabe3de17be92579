/*
 * Turns the text of a leaderboard entry into fields, and reads the short rank replies key by key.
 * Both entry types get their values from ReadValues, check the count and then assign by position,
 * so the indices are the wire format. Numbers and flags go through Parsed, which throws instead of
 * leaving a default. Nothing here joins the fields into text again.
 */
#include "game/backend/models/leaderboard_models.h"

#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/core/text.h"

namespace pellinor {

namespace {

std::vector<std::string> ReadValues(Fields& fields) {
    std::optional<std::string> data;
    fields("Data", data);
    if (!data)
        throw JsonError("A leaderboard entry has no Data");
    return Split(*data, LeaderboardItemModel::SEPARATOR);
}

template <class T>
T Parsed(std::optional<T> value) {
    if (!value)
        throw JsonError("A leaderboard entry has a malformed value");
    return *value;
}

} // namespace

void ArenaLeaderboardItemModel::Describe(Fields& fields) {
    const std::vector<std::string> values = ReadValues(fields);
    // Twelve is a minimum: a longer entry passes, and its values from index 12 on are ignored. The
    // check must come before the assignments, since the vector's operator[] does not test its
    // bounds.
    if (Count(values) < VALID_ARRAY_LENGTH) {
        Log::Error("{0}: data length {1} is not {2}", "ArenaLeaderboardItemModel", values.size(), VALID_ARRAY_LENGTH);
        return;
    }
    PlayerCode = values[0];
    PlayerName = values[1];
    PlayerXP = Parsed(TryParseInt(values[2]));
    Rank = Parsed(TryParseInt(values[3]));
    PrefixTitleId = values[4];
    SuffixTitleId = values[5];
    AvatarId = values[6];
    FirstCharacterId = values[7];
    SecondCharacterId = values[8];
    ThirdCharacterId = values[9];
    FourthCharacterId = values[10];
    IsLast = Parsed(TryParseBool(values[11]));
}

void BossRaidLeaderboardItemModel::Describe(Fields& fields) {
    const std::vector<std::string> values = ReadValues(fields);
    if (Count(values) < VALID_ARRAY_LENGTH)
        return;
    PlayerCode = values[0];
    PlayerName = values[1];
    PlayerXP = Parsed(TryParseInt(values[2]));
    // The score takes index 3, so the rank moves to 4 and the titles and avatar to 5, 6 and 7, one
    // later than in an arena entry.
    AccumulatedScore = Parsed(TryParseInt(values[3]));
    Rank = Parsed(TryParseInt(values[4]));
    PrefixTitleId = values[5];
    SuffixTitleId = values[6];
    AvatarId = values[7];
    FirstMVPCharacterId = values[8];
    SecondMVPCharacterId = values[9];
    RentedCharacterId = values[10];
    IsLast = Parsed(TryParseBool(values[11]));
}

void ArenaRankInfoResponseModel::Describe(Fields& fields) {
    fields("Rank", Rank);
    fields("Score", Score);
    fields("ChannelId", ChannelId);
}

void BossRaidRankInfoResponseModel::Describe(Fields& fields) {
    fields("Rank", Rank);
    fields("Score", Score);
}

} // namespace pellinor
