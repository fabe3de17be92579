#pragma once

#include "game/backend/models/gameplay_models.h"
#include "game/backend/models/leaderboard_models.h"
#include "game/backend/models/profile_models.h"

namespace pellinor {

/// The player's record in one arena campaign.
struct ArenaModel {
    void Describe(Fields& fields);

    std::string ActiveCampaignId;
    int HighestRank = 0;
    std::optional<DateTime> StartedAt;
    std::optional<DateTime> LastUpdatedAt;
    std::string ChannelId;
    std::vector<std::string> ClaimedRewardIds;
};

/// The player's result in a finished campaign.
struct ArenaSeasonModel {
    void Describe(Fields& fields);

    std::string CampaignId;
    int Rank = 0;
    bool IsClaimable = false;
};

struct GetArenaResponseModel {
    void Describe(Fields& fields);

    int Rank = 0;
    int Score = 0;
    int ClaimableDefenseRewardCount = 0;
    std::string ChannelId;
    Shared<ArenaModel> ActiveArena;
    Shared<ArenaSeasonModel> PreviousArenaSeason;
};

/// A squad of another player or of a bot, with all that a battle against it needs.
struct ArenaSquadModel : SquadInfo {
    void Describe(Fields& fields);

    bool IsBot = false;
    /// Missing where the squad came without them, which a player's squad cannot be fielded from; empty is a list.
    std::optional<std::vector<Shared<ArenaCharacterProgressionModel>>> CharacterProgressionModels;
    /// By character id; missing where the squad came without them, as the progressions.
    std::optional<BondTable> Bonds;

protected:
    void OnDeserializedProcess() override;
};

struct ArenaListOpponentPoolResponseModel {
    void Describe(Fields& fields);

    std::string ChannelId;
    int CurrentScore = 0;
    int CurrentRank = 0;
    std::vector<std::vector<Shared<ArenaLeaderboardItemModel>>> OpponentLeaderboardItemPools;
};

struct ArenaListOpponentSquadResponseModel {
    void Describe(Fields& fields);

    /// By player code.
    Map<std::string, Shared<ArenaSquadModel>> OpponentSquads;
};

/// The opponent, as the start of a battle names them.
struct ArenaProfileModel {
    void Describe(Fields& fields);

    std::string Code;
    std::string Name;
    int64_t XP = 0;
    std::string PrefixTitleId;
    std::string SuffixTitleId;
    std::string ProfileAvatarId;
    std::string FirstCharacter;
    std::string SecondCharacter;
    std::string ThirdCharacter;
    std::string FourthCharacter;
};

struct ArenaStartModel {
    void Describe(Fields& fields);

    std::string OpponentCode;
    Shared<SquadInfo> OffenseSquad;
    Shared<ArenaSquadModel> DefenseSquad;
    Shared<ArenaProfileModel> OpponentProfile;
};

struct ArenaStartResponseModel : BaseGameplayStartResponseModel {
    void Describe(Fields& fields);

    Shared<ArenaModel> Arena;
    ArenaTicketTable ArenaTicketsDict;
};

struct ArenaEndModel {
    void Describe(Fields& fields);

    std::string SessionId;
    std::string OpponentCode;
    Shared<SquadInfo> OffenseSquad;
    Shared<ArenaSquadModel> DefenseSquad;
    StageResultEnum Result = StageResultEnum::WIN;
    /// One for each slot of the attacking squad.
    std::vector<Shared<ArenaCharacterProgressionModel>> Characters;
    Shared<GameplayReportModel> ArenaReport;
    BattleReportList BattleReport;
};

struct ArenaEndResponseModel : EndGameplayResponseModel {
    void Describe(Fields& fields);

    int NewPlayerRank = 0;
    int NewOpponentRank = 0;
    Shared<ArenaModel> Arena;
};

/// Pushed when someone has attacked the player's defence.
struct UpdateArenaDefenseSignalRModel {
    void Describe(Fields& fields);

    std::string PlayerId;
    int Rank = 0;
    int Score = 0;
    int ClaimableDefenseRewardCount = 0;
};

/// One side of a past match.
struct ArenaMatchProfileHistoryModel {
    void Describe(Fields& fields);

    bool IsBot = false;
    std::string Code;
    std::string Name;
    int RankBefore = 0;
    int RankAfter = 0;
    std::optional<int> XP;
    Shared<PlayerTitleModel> Title;
    Shared<AvatarModel> Avatar;
    Shared<ArenaSquadModel> Squad;
};

struct ArenaMatchHistoryModel {
    void Describe(Fields& fields);

    std::string Id;
    std::string CampaignId;
    DateTime CreatedAt;
    std::string OffenseCode;
    std::string DefenseCode;
    Shared<ArenaMatchProfileHistoryModel> OffenseProfile;
    Shared<ArenaMatchProfileHistoryModel> DefenseProfile;
    StageResultEnum OffenseGameplayResult = StageResultEnum::WIN;
    /// In seconds.
    std::optional<float> GameplayClearTime;
};

struct ArenaClaimRewardResponseModel : FeatureClaimResponseModel {
    void Describe(Fields& fields);

    Shared<ArenaModel> Arena;
};

struct ArenaClaimSeasonRewardResponseModel : FeatureClaimResponseModel {
    void Describe(Fields& fields);

    Shared<ArenaSeasonModel> ArenaSeason;
};

struct CountArenaDefenseRecordModel {
    void Describe(Fields& fields);

    int Count = 0;
};

struct ClaimArenaDefenseRewardModel {
    void Describe(Fields& fields);

    int ClaimedCount = 0;
    Shared<ClaimRewardModel> ClaimRewardResult;
};

} // namespace pellinor
