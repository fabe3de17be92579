/*
 * Holds the tower's progress, the data of a start and a result, and the replies to them. A run
 * builds on the shared gameplay models, and the get, end and claim replies each carry a TowerModel
 * with the progress.
 */
#pragma once

#include "game/backend/models/gameplay_models.h"

namespace pellinor {

struct TowerCampaignInfoModel {
    void Describe(Fields& fields);

    std::string CampaignId;
    int HighestFloorCleared = 0;
    /// Floor numbers.
    std::vector<int> ClaimedRewards;
};

/// The player's tower state.
struct TowerModel {
    void Describe(Fields& fields);

    Map<std::string, Shared<TowerCampaignInfoModel>> ActiveCampaigns;
};

struct TowerStartModel {
    void Describe(Fields& fields);

    std::string CampaignId;
    std::string FloorId;
    Shared<SquadInfo> Squad;
};

/// The floor takes the place of the act.
struct TowerResultModel : StageResultModel {
    // As the only constructor besides copying and moving, it makes the caller supply both ids. The
    // floor id ends up in the base and in FloorId.
    TowerResultModel(std::string campaignId, std::string floorId, std::string sessionId, StageResultEnum result,
                     Shared<SquadInfo> squad, BattleReportList battleReport);

    void Describe(Fields& fields);

    std::string CampaignId;
    std::string FloorId;
};

struct TowerGetResponseModel {
    void Describe(Fields& fields);

    Shared<TowerModel> Tower;
};

// Adds nothing to the base, but gives a tower start a type of its own.
struct TowerStartResponseModel : BaseGameplayStartResponseModel {};

struct TowerEndResponseModel : EndGameplayResponseModel {
    void Describe(Fields& fields);

    Shared<TowerModel> Tower;
};

struct TowerClaimAvailableRewardResponseModel {
    void Describe(Fields& fields);

    Shared<TowerModel> Tower;
    RewardList Rewards;
    InventoryTable InventoryItems;
    CurrencyAmounts Wallets;
};

} // namespace pellinor
