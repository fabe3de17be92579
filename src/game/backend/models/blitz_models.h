#pragma once

#include "game/backend/enums/game_mode_enums.h"
#include "game/backend/models/gameplay_models.h"

namespace pellinor {

// The backend calls the blitz a boss raid.

/// One room of a run.
struct BlitzRecordModel {
    void Describe(Fields& fields);

    std::string RoomId;
    std::vector<Shared<BlitzSquadCharacterDataModel>> Characters;
    float TimeLeftSec = 0;
    int MvpPairIndex = 0;
    float MvpPairDamage = 0;
    std::string RentedCharacterId;
};

/// The rooms of one run.
using BlitzRecordTable = Map<std::string, Shared<BlitzRecordModel>>;

/// The player's record in the running season.
struct BlitzModel {
    void Describe(Fields& fields);

    std::string ActiveCampaignId;
    DifficultyEnum HighestDifficultyCleared;
    int HighestDailyScore = 0;
    /// A run is pending while this and `CurrentSession` are both present.
    std::optional<DateTime> StartedAt;
    std::string SelectedDifficulty;
    std::vector<std::string> SelectedIntensityIds;
    std::vector<std::string> ClaimedDailyRewardIds;
    std::vector<std::string> ClaimedRewardIds;
    std::optional<BlitzRecordTable> CurrentSession;
    BlitzRecordTable HighestDailyRecord;
    BlitzRecordTable LatestLeaderboardRecord;
    std::optional<DateTime> LastUpdatedAt;
};

/// The player's result in a finished season.
struct BlitzSeasonModel {
    void Describe(Fields& fields);

    std::string CampaignId;
    std::string TierId;
    int AccumulatedScore = 0;
    int Rank = 0;
    bool IsClaimable = false;
};

struct BlitzStartModel {
    void Describe(Fields& fields);

    /// The text of a `DifficultyEnum`.
    std::string Difficulty;
    std::vector<std::string> IntensityIds;
    Shared<SquadInfo> Squad;
    std::string RoomId;
};

/// Sent after each room that is won.
struct BlitzUpdateModel {
    void Describe(Fields& fields);

    std::string RoomId;
    std::string SessionId;
    Shared<SquadInfo> Squad;
    /// One for each slot of the squad.
    std::vector<Shared<BlitzSquadCharacterDataModel>> Characters;
    float TimeLeftSec = 0;
    int MvpPairIndex = 0;
    float MvpPairDamage = 0;
    Shared<GameplayReportModel> BossRaidReport;
    BattleReportList BattleReport;
};

struct BlitzScoreModel {
    void Describe(Fields& fields);

    int BaseScore = 0;
    int TimeScore = 0;
    int IntensityScore = 0;
    int TotalScore = 0;
};

struct BlitzGetCurrentResponseModel {
    void Describe(Fields& fields);

    Shared<BlitzModel> ActiveBlitz;
    Shared<BlitzSeasonModel> PreviousBlitzSeason;
};

struct BlitzStartResponseModel : BaseGameplayStartResponseModel {
    void Describe(Fields& fields);

    Shared<pellinor::BlitzModel> BlitzModel;
};

struct BlitzUpdateResponseModel : EndGameplayResponseModel {
    void Describe(Fields& fields);

    Shared<pellinor::BlitzModel> BlitzModel;
    Shared<BlitzScoreModel> ScoreModel;
    Shared<pellinor::SquadTypeInfo> SquadTypeInfo;
    /// The next room's session; empty when the run is over.
    Shared<GameplayStartSessionModel> StartSession;
};

struct BlitzClaimRewardResponseModel : FeatureClaimResponseModel {
    BlitzClaimRewardResponseModel();

    void Describe(Fields& fields);

    Shared<pellinor::BlitzModel> BlitzModel;
};

struct BlitzClaimSeasonRewardResponseModel : FeatureClaimResponseModel {
    void Describe(Fields& fields);

    Shared<pellinor::BlitzSeasonModel> BlitzSeasonModel;
};

/// The run with which a player stands on the leaderboard.
struct BlitzLeaderboardRecordModel {
    void Describe(Fields& fields);

    BlitzRecordTable LatestRecord;
};

} // namespace pellinor
