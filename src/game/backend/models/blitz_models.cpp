/*
 * Gives the blitz models their JSON keys, turning blitz names into the backend's boss raid names
 * where the two differ. A run opens with BlitzStartModel and goes on room by room: each
 * BlitzUpdateModel reports one, and its response brings the score and the next StartSession.
 * BlitzModel holds the player's standing, with rooms kept in tables of BlitzRecordModel. Responses
 * that extend a shared model describe its fields first, then add their own to the same object.
 */
#include "game/backend/models/blitz_models.h"

namespace pellinor {

void BlitzRecordModel::Describe(Fields& fields) {
    // The room's id is keyed Id inside a record but RoomId in the start and update requests.
    fields("Id", RoomId);
    fields("Characters", Characters);
    fields("TimeLeftSec", TimeLeftSec);
    fields("MvpPairIndex", MvpPairIndex);
    fields("MvpPairDamage", MvpPairDamage);
    fields("RentedCharacterId", RentedCharacterId);
}

void BlitzModel::Describe(Fields& fields) {
    fields("Id", ActiveCampaignId);
    fields("HighestDifficultyCleared", HighestDifficultyCleared);
    fields("HighestDailyScore", HighestDailyScore);
    fields("StartedAt", StartedAt);
    fields("SelectedDifficulty", SelectedDifficulty);
    // The same key as in BlitzStartModel, although the member has a different name here.
    fields("IntensityIds", SelectedIntensityIds);
    fields("ClaimedDailyRewardIds", ClaimedDailyRewardIds);
    fields("ClaimedRewardIds", ClaimedRewardIds);
    // Optional, so an absent session and a present but empty table are different states.
    fields("CurrentSession", CurrentSession);
    fields("HighestDailyRecord", HighestDailyRecord);
    fields("LatestRankingRecord", LatestLeaderboardRecord);
    fields("LastUpdatedAt", LastUpdatedAt);
}

void BlitzSeasonModel::Describe(Fields& fields) {
    fields("Id", CampaignId);
    fields("TierId", TierId);
    fields("AccumulatedScore", AccumulatedScore);
    fields("Rank", Rank);
    fields("IsClaimable", IsClaimable);
}

void BlitzStartModel::Describe(Fields& fields) {
    fields("Difficulty", Difficulty);
    fields("IntensityIds", IntensityIds);
    fields("Squad", Squad);
    fields("RoomId", RoomId);
}

void BlitzUpdateModel::Describe(Fields& fields) {
    fields("RoomId", RoomId);
    fields("SessionId", SessionId);
    fields("Squad", Squad);
    // This and the next three fields have the same keys and types as in BlitzRecordModel, so a
    // change to one belongs in the other too.
    fields("Characters", Characters);
    fields("TimeLeftSec", TimeLeftSec);
    fields("MvpPairIndex", MvpPairIndex);
    fields("MvpPairDamage", MvpPairDamage);
    fields("BossRaidReport", BossRaidReport);
    fields("BattleReport", BattleReport);
}

void BlitzScoreModel::Describe(Fields& fields) {
    fields("BaseScore", BaseScore);
    fields("TimeScore", TimeScore);
    fields("IntensityScore", IntensityScore);
    fields("TotalScore", TotalScore);
}

void BlitzGetCurrentResponseModel::Describe(Fields& fields) {
    fields("ActiveBossRaid", ActiveBlitz);
    fields("PreviousBossRaidSeason", PreviousBlitzSeason);
}

void BlitzStartResponseModel::Describe(Fields& fields) {
    BaseGameplayStartResponseModel::Describe(fields);
    fields("BossRaid", BlitzModel);
}

void BlitzUpdateResponseModel::Describe(Fields& fields) {
    EndGameplayResponseModel::Describe(fields);
    fields("BossRaid", BlitzModel);
    fields("Score", ScoreModel);
    fields("SquadTypeInfo", SquadTypeInfo);
    fields("StartSession", StartSession);
}

// The model exists from construction, before anything is decoded; no other response here creates
// one. The type is written with its namespace because the member of the same name hides it inside
// the class.
BlitzClaimRewardResponseModel::BlitzClaimRewardResponseModel() : BlitzModel(MakeShared<pellinor::BlitzModel>()) {}

void BlitzClaimRewardResponseModel::Describe(Fields& fields) {
    FeatureClaimResponseModel::Describe(fields);
    fields("PlayerBossRaid", BlitzModel);
}

void BlitzClaimSeasonRewardResponseModel::Describe(Fields& fields) {
    FeatureClaimResponseModel::Describe(fields);
    fields("PlayerBossRaidSeason", BlitzSeasonModel);
}

void BlitzLeaderboardRecordModel::Describe(Fields& fields) {
    // The same key and table type as LatestLeaderboardRecord in BlitzModel.
    fields("LatestRankingRecord", LatestRecord);
}

} // namespace pellinor
