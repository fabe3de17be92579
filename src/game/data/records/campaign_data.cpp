/*
 * Ties the text keys of the arena, Blitz and tower records to their fields, and picks the bond
 * level for a slot in an arena bot's squad. Campaigns and ranking tiers each have a base record
 * whose Describe the derived ones call first, so a key added to a base reaches every record built
 * on it.
 */
#include "game/data/records/campaign_data.h"

#include "game/foundation/logging.h"

namespace pellinor {

void BaseCampaignData::Describe(Fields& fields) {
    fields("campaign_id", Id);
    fields("start_date", StartDate);
    fields("end_date", EndDate);
    fields("modifier_ids", ModifierIds);
}

void BaseRankingTierData::Describe(Fields& fields) {
    fields("id", Id);
    fields("threshold_rank", ThresholdRank);
    fields("reward_group_id", RewardGroupId);
    fields("profile_rank_icon_name", ProfileRankIconName);
    fields("profile_rank_atlas_name", ProfileRankAtlasName);
}

void ArenaCampaignData::Describe(Fields& fields) {
    // Has to be called by name, or the id, dates and modifiers of the campaign would go
    // undescribed.
    BaseCampaignData::Describe(fields);
    fields("bot_id", BotId);
    fields("channel_capacity", ChannelCapacity);
}

void ArenaBotData::Describe(Fields& fields) {
    fields("id", Id);
    fields("custom_character_ids", CustomCharacterIds);
    fields("level", Level);
    fields("avatar_id", AvatarId);
    fields("title_prefix_id", TitlePrefixId);
    fields("title_suffix_id", TitleSuffixId);
    // GetBondLevel reads this list by position, so the order of its entries matters.
    fields("bond_level_pair", BondLevelPair);
}

void ArenaRankingTierData::Describe(Fields& fields) {
    BaseRankingTierData::Describe(fields);
    fields("inbox_id", InboxId);
}

void ArenaHighestRankRewardData::Describe(Fields& fields) {
    fields("id", Id);
    fields("highest_rank_required", HighestRankRequired);
    fields("reward_group_id", RewardGroupId);
}

void BlitzCampaignData::Describe(Fields& fields) {
    BaseCampaignData::Describe(fields);
    // The same key is used in BlitzDifficultyData, where it fills a field with a different name;
    // the two are bound separately.
    fields("intensity_modifier_ids", IntensityIds);
    fields("total_time_limit", TotalTimeLimit);
}

void BlitzDifficultyData::Describe(Fields& fields) {
    fields("id", Id);
    fields("difficulty", Difficulty);
    fields("localization_name", LocalizationName);
    fields("order", Order);
    fields("base_score", BaseScore);
    fields("enemy_level", EnemyLevel);
    fields("daily_reward_group_id", DailyRewardGroupId);
    fields("intensity_modifier_ids", IntensityModifierIds);
    fields("intensity_unlock_condition_id", IntensityUnlockConditionId);
}

void BlitzAccumulateRewardData::Describe(Fields& fields) {
    fields("id", Id);
    fields("score_required", ScoreRequired);
    fields("reward_group_id", RewardGroupId);
}

void BlitzRankingTierData::Describe(Fields& fields) {
    BaseRankingTierData::Describe(fields);
    fields("campaign_id", CampaignId);
    // These two are bound besides the profile rank icon and atlas from the base, so a Blitz tier
    // carries two pairs of image names.
    fields("atlas_name", IconAtlasName);
    fields("icon_name", IconSpriteName);
}

void TowerCampaignData::Describe(Fields& fields) {
    BaseCampaignData::Describe(fields);
    // Floors carry the same key, which is how a campaign names a group of floors without listing
    // them.
    fields("floor_group_id", FloorGroupId);
    fields("is_left_side", IsLeftSide);
    fields("featured_character", FeaturedCharacterId);
    fields("localization_name", LocalizationName);
    fields("image_atlas_name", ImageAtlasName);
    fields("image_sprite_name", ImageSpriteName);
}

void TowerFloorData::Describe(Fields& fields) {
    fields("id", Id);
    fields("floor_group_id", FloorGroupId);
    fields("prefab_name", FloorAssetName);
    fields("floor_number", FloorNumber);
    fields("stage_id", StageId);
    fields("reward_group_id", RewardGroupId);
    fields("localization_name", LocalizationName);
}

int ArenaBotData::GetBondLevel(int squadIndex) const {
    // The length is checked before any entry is read. A list that is too short is logged with the
    // bot's id and counts as bond level 0, so the caller gets a usable number instead of a
    // failure.
    if (Count(BondLevelPair) < VALID_BOND_ARRAY_LENGTH) {
        Logger().Error("GetBondLevel: bond level pair id {} is invalid", Id);
        return 0;
    }
    // Squad slots share a level two by two, counted from 0: slots 0 and 1 read the first pair's
    // entry, slots 2 and up the second's. The index itself is not checked, so a negative one falls
    // to the first pair.
    return BondLevelPair[squadIndex >= 2 ? SECOND_PAIR_INDEX : FIRST_PAIR_INDEX];
}

} // namespace pellinor
