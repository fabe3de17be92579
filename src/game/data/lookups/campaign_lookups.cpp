/*
 * Looks up arena, blitz and tower campaigns with their ranking tiers, rewards, difficulties and
 * floors, all read from `tables`. Previous and next queries first put the rows in a defined order,
 * by date or by Order, and then let Neighbour step from the current row. Rank queries rest on
 * ThresholdRank being the last rank a tier covers: FirstCovering takes the first tier that reaches
 * the rank, which is the tightest one when the rows are sorted ascending. Tower lookups go from
 * campaign to floor group to floor and log the steps that fail.
 */
#include "game/data/game_data_manager.h"

#include "game/data/game_data_tables.h"
#include "game/data/lookups/table_queries.h"
#include "game/data/records/campaign_data.h"

namespace pellinor {

namespace {

/// A campaign without a date comes first.
template <class Campaign>
Rows<Campaign> ByDate(const Table<Campaign>& campaigns) {
    // EndDate decides only between campaigns that share a StartDate. The key is read through
    // BaseCampaignData, which lets arena and blitz campaigns use the same ordering.
    return Sorted(campaigns.Values(),
                  [](const BaseCampaignData& campaign) { return std::pair(campaign.StartDate, campaign.EndDate); });
}

/// The row `offset` places from the first one whose `field` is `value`.
template <class Record, class Field>
Shared<Record> Neighbour(const Rows<Record>& rows, Field field, std::string_view value, int offset) {
    const auto found = std::ranges::find_if(rows, [&](const auto& row) { return std::invoke(field, *row) == value; });
    // The position is worked out as a signed number, not by moving the iterator, so stepping
    // before the first row gives -1 instead of an invalid iterator.
    const int64_t position = found - rows.begin() + offset;
    // Needs a match as well as an index in range. With rows A, B, C, going -1 from B gives index 0
    // and returns A; going -1 from A gives -1, and +1 from C gives 3, which both return null.
    return found != rows.end() && position >= 0 && position < Count(rows) ? rows[position] : nullptr;
}

// Returns the first tier in the given order whose ThresholdRank is at least `rank`. With ascending
// thresholds 10, 50 and 100, rank 10 gets the first tier, rank 11 the second, and rank 101 matches
// none. The order of `tiers` matters: descending rows would give the widest tier instead.
template <class Tier>
Shared<Tier> FirstCovering(const Rows<Tier>& tiers, int rank) {
    return FirstOrDefault(tiers, [&](const auto& tier) { return tier->ThresholdRank >= rank; });
}

} // namespace

Shared<ArenaCampaignData> GameDataManager::TryGetArenaCampaign(std::string_view id) const {
    return tables->arenaCampaignData.GetOr(id);
}

Shared<ArenaBotData> GameDataManager::TryGetArenaBot(std::string_view id) const {
    return tables->arenaBotData.GetOr(id);
}

Shared<ArenaRankingTierData> GameDataManager::TryGetArenaRanking(std::string_view id) const {
    return tables->arenaRanking.GetOr(id);
}

Shared<ArenaHighestRankRewardData> GameDataManager::TryGetArenaHighestRankRewards(std::string_view id) const {
    return tables->arenaHighestRankRewards.GetOr(id);
}

Shared<BlitzCampaignData> GameDataManager::TryGetBlitzCampaign(std::string_view id) const {
    return tables->blitzCampaignData.GetOr(id);
}

Shared<BlitzRankingTierData> GameDataManager::TryGetBlitzRankingTier(std::string_view id) const {
    return tables->blitzRankingTierData.GetOr(id);
}

Rows<ArenaCampaignData> GameDataManager::GetOrderedArenaCampaignsByStartDate() const {
    return ByDate(tables->arenaCampaignData);
}

// Gives nullopt both when the current id is unknown and when the step leaves the list, so a caller
// can't tell the two apart.
std::optional<std::string> GameDataManager::TryGetOffsetArenaCampaignId(std::string_view currentCampaignId,
                                                                        int offset) const {
    const auto campaign =
        Neighbour(GetOrderedArenaCampaignsByStartDate(), &BaseCampaignData::Id, currentCampaignId, offset);
    return campaign ? std::optional(campaign->Id) : std::nullopt;
}

std::optional<std::string> GameDataManager::TryGetPreviousArenaCampaignId(std::string_view currentCampaignId) const {
    return TryGetOffsetArenaCampaignId(currentCampaignId, -1);
}

std::optional<std::string> GameDataManager::TryGetNextArenaCampaignId(std::string_view currentCampaignId) const {
    return TryGetOffsetArenaCampaignId(currentCampaignId, 1);
}

Rows<ArenaRankingTierData> GameDataManager::GetSortedArenaRankingByThresholdRank() const {
    return Sorted(tables->arenaRanking.Values(), &BaseRankingTierData::ThresholdRank);
}

// NONE_RANK_VALUE is turned away before the search, since the comparison in FirstCovering would
// treat it as an ordinary number.
Shared<ArenaRankingTierData> GameDataManager::TryGetArenaRankingTierByRank(int rank) const {
    return rank == NONE_RANK_VALUE ? nullptr : FirstCovering(GetSortedArenaRankingByThresholdRank(), rank);
}

Shared<ArenaRankingTierData> GameDataManager::TryGetArenaRankingByThresholdRank(int currentRank) const {
    return FirstCovering(tables->arenaRanking.Values(), currentRank);
}

// Derives the first and last rank of a tier from the thresholds of the others. With thresholds 1,
// 10 and 50, the tier at 50 gives 11 to 50, the tier at 10 gives 2 to 10, and the tier at 1 gives
// 1 to 1.
std::optional<GameDataManager::RankRange>
GameDataManager::TryGetArenaRankingRangeByTier(std::string_view tierId) const {
    const auto tier = TryGetArenaRanking(tierId);
    if (!tier)
        return std::nullopt;
    int minRank = 1;
    // Keeping the maximum makes the result independent of table order. Tiers with an equal or
    // higher threshold, the tier itself among them, don't move the lower bound.
    for (const auto& [id, other] : tables->arenaRanking) {
        if (other->ThresholdRank < tier->ThresholdRank)
            minRank = std::max(minRank, other->ThresholdRank + 1);
    }
    // The last value tells whether the tier spans more than one rank; it is false for a range such
    // as 1 to 1.
    return RankRange{minRank, tier->ThresholdRank, minRank != tier->ThresholdRank};
}

// Orders the ids by HighestRankRequired and then fills a new table in that sequence, so the source
// table stays untouched.
Table<ArenaHighestRankRewardData> GameDataManager::GetSortedArenaHighestRankRewards() const {
    std::vector<std::string> ids = tables->arenaHighestRankRewards.Keys();
    // The ids come from the same table that is searched here, so each lookup finds its row and can
    // be dereferenced.
    SortBy(ids, [this](const std::string& id) { return TryGetArenaHighestRankRewards(id)->HighestRankRequired; });
    Table<ArenaHighestRankRewardData> sorted;
    for (const std::string& id : ids)
        sorted[id] = TryGetArenaHighestRankRewards(id);
    return sorted;
}

// The latest campaign has no successor and gives null, as does an unknown id.
Shared<BlitzCampaignData> GameDataManager::TryGetNextBlitzCampaign(std::string_view currentCampaignId) const {
    return Neighbour(ByDate(tables->blitzCampaignData), &BaseCampaignData::Id, currentCampaignId, 1);
}

Shared<BlitzDifficultyData> GameDataManager::TryGetBlitzDifficultyDataByDifficulty(std::string_view difficulty) const {
    return FirstWith(tables->blitzDifficultyData, &BlitzDifficultyData::Difficulty, difficulty);
}

// "Next" follows the Order field, so the table's own order has no influence on which difficulty
// comes after the given one.
Shared<BlitzDifficultyData>
GameDataManager::TryGetNextBlitzDifficultyDataByDifficulty(std::string_view difficulty) const {
    return Neighbour(Sorted(tables->blitzDifficultyData.Values(), &BlitzDifficultyData::Order),
                     &BlitzDifficultyData::Difficulty, difficulty, 1);
}

Rows<BlitzRankingTierData>
GameDataManager::TryGetAllOrderedBlitzRankingTierByCampaignId(std::string_view campaignId,
                                                              bool isOrderByDescending) const {
    return Sorted(AllWith(tables->blitzRankingTierData, &BlitzRankingTierData::CampaignId, campaignId),
                  &BaseRankingTierData::ThresholdRank, isOrderByDescending);
}

// Thresholds are compared only within one campaign, because each blitz campaign brings its own set
// of tiers.
Shared<BlitzRankingTierData> GameDataManager::TryGetBlitzRankingTierByRank(std::string_view campaignId,
                                                                           int rank) const {
    return rank == NONE_RANK_VALUE ? nullptr
                                   : FirstCovering(TryGetAllOrderedBlitzRankingTierByCampaignId(campaignId), rank);
}

// Turns a tier into the bounds for fetching its ranking entries, shifted down by one from the
// ranks. With thresholds 10 and 50, the second tier covers ranks 11 to 50 and gives 10 to 49.
std::optional<GameDataManager::FetchingRange>
GameDataManager::TryGetBlitzRankingFetchingRangeByTier(std::string_view tierId, std::string_view campaignId) const {
    const auto tier = TryGetBlitzRankingTier(tierId);
    if (!tier)
        return std::nullopt;
    // Needs the ascending order, in which the tier one place earlier is the better one. The result
    // is null for the campaign's first tier and also when the tier doesn't belong to campaignId;
    // both then start at MIN_BLITZ_RANK_INDEX.
    const auto better =
        Neighbour(TryGetAllOrderedBlitzRankingTierByCampaignId(campaignId), &BaseRankingTierData::Id, tier->Id, -1);
    return FetchingRange{better ? better->ThresholdRank : MIN_BLITZ_RANK_INDEX, tier->ThresholdRank - 1};
}

// Although named TryGet, this and the tower lookups below report a miss as an error, so they are
// not suited to probing for ids.
Shared<TowerCampaignData> GameDataManager::TryGetTowerCampaignDataById(std::string_view id) const {
    return OrLog(tables->towerCampaignData.GetOr(id),
                 "TryGetTowerCampaignDataById: doesn't contain tower campaign data of Id <{}>.", id);
}

Shared<TowerFloorData> GameDataManager::TryGetTowerFloorDataById(std::string_view id) const {
    return OrLog(tables->towerFloorData.GetOr(id),
                 "TryGetTowerFloorDataById: doesn't contain tower floor data of floor Id <{}>.", id);
}

Rows<TowerFloorData> GameDataManager::TryGetTowerFloorDatasByFloorGroupId(std::string_view floorGroupId) const {
    Rows<TowerFloorData> floors = AllWith(tables->towerFloorData, &TowerFloorData::FloorGroupId, floorGroupId);
    if (floors.empty())
        DATA_LOG.Error("TryGetTowerFloorDatasByFloorGroupId: doesn't contain tower floor data of floor group id : {}",
                       floorGroupId);
    return floors;
}

// An unknown campaign or an empty floor group is logged by the calls made here, whereas a floor
// number absent from an existing group is not.
Shared<TowerFloorData> GameDataManager::TryGetTowerFloorDataByCampaignIdAndFloorNumber(std::string_view campaignId,
                                                                                       int floorNumber) const {
    const auto campaign = TryGetTowerCampaignDataById(campaignId);
    if (!campaign)
        return nullptr;
    // Floor numbers are matched only inside the campaign's group, since the number alone doesn't
    // identify a floor across groups.
    return FirstOrDefault(TryGetTowerFloorDatasByFloorGroupId(campaign->FloorGroupId),
                          [&](const auto& floor) { return floor->FloorNumber == floorNumber; });
}

// The accessors from here on expose the stored tables by reference; take a copy if the data must
// outlive `tables`.
const Table<ArenaCampaignData>& GameDataManager::GetArenaCampaignData() const {
    return tables->arenaCampaignData;
}

const Table<ArenaBotData>& GameDataManager::GetArenaBotData() const {
    return tables->arenaBotData;
}

const Table<ArenaRankingTierData>& GameDataManager::ArenaRanking() const {
    return tables->arenaRanking;
}

const Table<ArenaHighestRankRewardData>& GameDataManager::ArenaHighestRankRewards() const {
    return tables->arenaHighestRankRewards;
}

const Table<BlitzCampaignData>& GameDataManager::GetBlitzCampaignData() const {
    return tables->blitzCampaignData;
}

const Table<BlitzDifficultyData>& GameDataManager::GetBlitzDifficultyData() const {
    return tables->blitzDifficultyData;
}

const Table<BlitzAccumulateRewardData>& GameDataManager::GetBlitzAccumulateRewardData() const {
    return tables->blitzAccumulateRewardData;
}

const Table<BlitzRankingTierData>& GameDataManager::GetBlitzRankingTierData() const {
    return tables->blitzRankingTierData;
}

const Table<TowerCampaignData>& GameDataManager::GetAllTowerCampaigns() const {
    return tables->towerCampaignData;
}

} // namespace pellinor
