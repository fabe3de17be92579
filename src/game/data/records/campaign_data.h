/*
 * Holds the plain records behind the arena, blitz and tower seasons, with their bots, floors,
 * difficulties and rewards. Records name one another by string id instead of by pointer, so a
 * reward group or floor has to be looked up before use. Every record lists its members to a Fields
 * object through Describe. Describe is not virtual, so a season or tier has to be described
 * through its own type for the added members to take part.
 */
#pragma once

#include "game/foundation/prelude.h"

namespace pellinor {

/// A season of the arena, the blitz or the tower.
struct BaseCampaignData {
    void Describe(Fields& fields);

    std::string Id;
    // Both dates are optional, so test that one is present before reading it.
    std::optional<DateTime> StartDate;
    std::optional<DateTime> EndDate;
    std::vector<std::string> ModifierIds;
};

/// The ranks after the previous tier's threshold, up to and including its own. Rank 1 is the best.
struct BaseRankingTierData {
    void Describe(Fields& fields);

    std::string Id;
    // With thresholds 10 and 50 in two successive tiers, the second tier covers ranks 11 to 50.
    int ThresholdRank = 0;
    std::string RewardGroupId;
    std::string ProfileRankIconName;
    std::string ProfileRankAtlasName;
};

struct ArenaCampaignData : BaseCampaignData {
    void Describe(Fields& fields);

    std::string BotId;
    int ChannelCapacity = 0;
};

struct ArenaBotData {
    static constexpr int VALID_BOND_ARRAY_LENGTH = 2;
    static constexpr int FIRST_PAIR_INDEX = 0;
    static constexpr int SECOND_PAIR_INDEX = 1;

    void Describe(Fields& fields);
    int GetBondLevel(int squadIndex) const;

    std::string Id;
    std::vector<std::string> CustomCharacterIds;
    int Level = 0;
    std::string AvatarId;
    std::string TitlePrefixId;
    std::string TitleSuffixId;
    // Expected to hold VALID_BOND_ARRAY_LENGTH levels, with the first pair's at index 0 and the
    // second's at index 1.
    std::vector<int> BondLevelPair;
};

struct ArenaRankingTierData : BaseRankingTierData {
    void Describe(Fields& fields);

    std::string InboxId;
};

struct ArenaHighestRankRewardData {
    void Describe(Fields& fields);

    std::string Id;
    int HighestRankRequired = 0;
    std::string RewardGroupId;
};

struct BlitzCampaignData : BaseCampaignData {
    void Describe(Fields& fields);

    std::vector<std::string> IntensityIds;
    float TotalTimeLimit = 0;
};

struct BlitzDifficultyData {
    void Describe(Fields& fields);

    std::string Id;
    std::string Difficulty;
    std::string LocalizationName;
    int Order = 0;
    int BaseScore = 0;
    int EnemyLevel = 0;
    std::string DailyRewardGroupId;
    std::vector<std::string> IntensityModifierIds;
    std::string IntensityUnlockConditionId;
};

struct BlitzAccumulateRewardData {
    void Describe(Fields& fields);

    std::string Id;
    int ScoreRequired = 0;
    std::string RewardGroupId;
};

struct BlitzRankingTierData : BaseRankingTierData {
    void Describe(Fields& fields);

    // Ties the tier to one campaign; ArenaRankingTierData has no such field.
    std::string CampaignId;
    std::string IconAtlasName;
    std::string IconSpriteName;
};

struct TowerCampaignData : BaseCampaignData {
    void Describe(Fields& fields);

    // The campaign keeps no list of floors, only this group id, which TowerFloorData carries too.
    std::string FloorGroupId;
    bool IsLeftSide = false;
    std::string FeaturedCharacterId;
    std::string LocalizationName;
    std::string ImageAtlasName;
    std::string ImageSpriteName;
};

struct TowerFloorData {
    void Describe(Fields& fields);

    std::string Id;
    std::string FloorGroupId;
    std::string FloorAssetName;
    int FloorNumber = 0;
    std::string StageId;
    std::string RewardGroupId;
    std::string LocalizationName;
};

} // namespace pellinor
