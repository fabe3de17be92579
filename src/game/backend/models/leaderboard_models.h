#pragma once

#include "game/foundation/prelude.h"

namespace pellinor {

/// What the entries of both leaderboards share. An entry travels as one text of twelve values between colons, which
/// has no escape. One with fewer values keeps its initial ones.
struct LeaderboardItemModel {
    static constexpr char SEPARATOR = ':';
    static constexpr int VALID_ARRAY_LENGTH = 12;

    std::string PlayerCode;
    std::string PlayerName;
    int PlayerXP = 0;
    int Rank = 0;
    std::string PrefixTitleId;
    std::string SuffixTitleId;
    std::string AvatarId;
    /// Marks the end of the board.
    bool IsLast = false;
};

struct ArenaLeaderboardItemModel : LeaderboardItemModel {
    void Describe(Fields& fields);

    std::string FirstCharacterId;
    std::string SecondCharacterId;
    std::string ThirdCharacterId;
    std::string FourthCharacterId;
};

/// An entry of the blitz leaderboard.
struct BossRaidLeaderboardItemModel : LeaderboardItemModel {
    void Describe(Fields& fields);

    int AccumulatedScore = 0;
    std::string FirstMVPCharacterId;
    std::string SecondMVPCharacterId;
    std::string RentedCharacterId;
};

struct ArenaRankInfoResponseModel {
    void Describe(Fields& fields);

    int Rank = 0;
    int Score = 0;
    std::string ChannelId;
};

struct BossRaidRankInfoResponseModel {
    void Describe(Fields& fields);

    int Rank = 0;
    int Score = 0;
};

} // namespace pellinor
