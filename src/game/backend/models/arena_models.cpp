/*
 * Gives the arena's requests, responses and history their JSON keys. A battle goes through
 * ArenaStartModel and its response, then ArenaEndModel and its response; both responses extend a
 * shared gameplay response and write the base's fields into the same object as their own. Several
 * keys differ from the member they fill, so the string and not the member name is what the backend
 * sees. The one step beyond key mapping is ArenaSquadModel's hook after decoding, which treats
 * bots differently.
 */
#include "game/backend/models/arena_models.h"

namespace pellinor {

void ArenaModel::Describe(Fields& fields) {
    // The record carries its campaign's id under the plain key Id, as ArenaSeasonModel does.
    // ArenaMatchHistoryModel is different: there Id and CampaignId are two separate keys.
    fields("Id", ActiveCampaignId);
    fields("HighestRank", HighestRank);
    fields("StartedAt", StartedAt);
    fields("LastUpdatedAt", LastUpdatedAt);
    fields("ChannelId", ChannelId);
    fields("ClaimedRewardIds", ClaimedRewardIds);
}

void ArenaSeasonModel::Describe(Fields& fields) {
    fields("Id", CampaignId);
    fields("Rank", Rank);
    fields("IsClaimable", IsClaimable);
}

void GetArenaResponseModel::Describe(Fields& fields) {
    fields("Rank", Rank);
    fields("Score", Score);
    fields("ClaimableDefenseRewardCount", ClaimableDefenseRewardCount);
    fields("ChannelId", ChannelId);
    fields("ActiveArena", ActiveArena);
    fields("PreviousArenaSeason", PreviousArenaSeason);
}

void ArenaSquadModel::Describe(Fields& fields) {
    fields("IsBot", IsBot);
    fields("CharacterProgressionModels", CharacterProgressionModels);
    fields("Bonds", Bonds);
    // This Describe replaces the base's, so without the explicit call the fields of SquadInfo
    // would be left out. They sit beside the three keys above, not in a nested object.
    SquadInfo::Describe(fields);
}

void ArenaSquadModel::OnDeserializedProcess() {
    // Runs once the fields are decoded, so IsBot already has its received value. A bot's squad
    // skips the base's step and keeps its fields just as they were decoded.
    if (!IsBot)
        SquadInfo::OnDeserializedProcess();
}

void ArenaListOpponentPoolResponseModel::Describe(Fields& fields) {
    fields("ChannelId", ChannelId);
    fields("CurrentScore", CurrentScore);
    fields("CurrentRank", CurrentRank);
    // A list of pools, each of them a list of leaderboard items.
    fields("OpponentLeaderboardItemPools", OpponentLeaderboardItemPools);
}

void ArenaListOpponentSquadResponseModel::Describe(Fields& fields) {
    fields("OpponentSquads", OpponentSquads);
}

void ArenaProfileModel::Describe(Fields& fields) {
    fields("Code", Code);
    fields("Name", Name);
    fields("XP", XP);
    fields("PrefixTitleId", PrefixTitleId);
    fields("SuffixTitleId", SuffixTitleId);
    fields("ProfileAvatarId", ProfileAvatarId);
    // The four characters travel as separate string keys, not as an array.
    fields("FirstCharacter", FirstCharacter);
    fields("SecondCharacter", SecondCharacter);
    fields("ThirdCharacter", ThirdCharacter);
    fields("FourthCharacter", FourthCharacter);
}

void ArenaStartModel::Describe(Fields& fields) {
    fields("OpponentCode", OpponentCode);
    fields("OffenseSquad", OffenseSquad);
    fields("DefenseSquad", DefenseSquad);
    fields("OpponentProfile", OpponentProfile);
}

void ArenaStartResponseModel::Describe(Fields& fields) {
    BaseGameplayStartResponseModel::Describe(fields);
    fields("ArenaModel", Arena);
    // The ticket table goes through ModelConverter instead of a plain fields call, so its wire
    // form is decided there.
    ModelConverter::Describe(fields, "ArenaTickets", ArenaTicketsDict);
}

void ArenaEndModel::Describe(Fields& fields) {
    fields("SessionId", SessionId);
    fields("OpponentCode", OpponentCode);
    fields("OffenseSquad", OffenseSquad);
    fields("DefenseSquad", DefenseSquad);
    // The member starts as WIN, so any other outcome has to be set before the request is sent.
    fields("Result", Result);
    fields("Characters", Characters);
    fields("ArenaReport", ArenaReport);
    fields("BattleReport", BattleReport);
}

void ArenaEndResponseModel::Describe(Fields& fields) {
    EndGameplayResponseModel::Describe(fields);
    fields("NewPlayerRank", NewPlayerRank);
    fields("NewOpponentRank", NewOpponentRank);
    fields("ArenaModel", Arena);
}

void UpdateArenaDefenseSignalRModel::Describe(Fields& fields) {
    fields("PlayerId", PlayerId);
    fields("Rank", Rank);
    fields("Score", Score);
    fields("ClaimableDefenseRewardCount", ClaimableDefenseRewardCount);
}

void ArenaMatchProfileHistoryModel::Describe(Fields& fields) {
    fields("IsBot", IsBot);
    fields("Code", Code);
    fields("Name", Name);
    fields("RankBefore", RankBefore);
    fields("RankAfter", RankAfter);
    // Optional here, while ArenaProfileModel has a plain number that defaults to 0.
    fields("XP", XP);
    fields("Title", Title);
    fields("Avatar", Avatar);
    fields("Squad", Squad);
}

void ArenaMatchHistoryModel::Describe(Fields& fields) {
    fields("Id", Id);
    fields("CampaignId", CampaignId);
    fields("CreatedAt", CreatedAt);
    fields("OffenseCode", OffenseCode);
    fields("DefenseCode", DefenseCode);
    fields("OffenseProfile", OffenseProfile);
    fields("DefenseProfile", DefenseProfile);
    fields("OffenseGameplayResult", OffenseGameplayResult);
    fields("GameplayClearTime", GameplayClearTime);
}

void ArenaClaimRewardResponseModel::Describe(Fields& fields) {
    FeatureClaimResponseModel::Describe(fields);
    // The same ArenaModel arrives under three keys: ActiveArena when fetched, ArenaModel in the
    // battle responses and PlayerArena here.
    fields("PlayerArena", Arena);
}

void ArenaClaimSeasonRewardResponseModel::Describe(Fields& fields) {
    FeatureClaimResponseModel::Describe(fields);
    fields("PlayerArenaSeason", ArenaSeason);
}

void CountArenaDefenseRecordModel::Describe(Fields& fields) {
    fields("Count", Count);
}

void ClaimArenaDefenseRewardModel::Describe(Fields& fields) {
    fields("ClaimedCount", ClaimedCount);
    // The reward is a nested object under its own key; the two claim responses above inherit
    // FeatureClaimResponseModel and have its fields at the top level.
    fields("ClaimRewardResult", ClaimRewardResult);
}

} // namespace pellinor
