#pragma once

#include "game/backend/enums/item_tier_enum.h"

namespace pellinor {

// clang-format off
/// The kind of thing that a reward pays. The wire fixes the numbers.
enum class RewardTypeEnum {
    None = 0, Currency = 1, Character = 6, Consumable = 8, Material = 9, CharacterShard = 10, Reward = 11, Title = 12,
    ProfileAvatar = 13, ProfileShowcase = 14, ProfileBackground = 15, ProfileMemory = 16, DrillsTicket = 17,
    ArenaTicket = 18,
};
enum class TitleType { Prefix, Suffix };
/// The two tiers of a growth pass.
enum class TierTypeEnum { Free, Premium };

/// What a stage pays a reward for.
STRING_ENUM(StageRewardTypeEnum,
    (FirstClear, "first_clear"), (FirstAllObjectiveClear, "first_all_objective_clear"), (Guarantee, "guarantee"),
    (MainDrops, "main_drops"), (OtherDrops, "other_drops"));

STRING_ENUM(GrowthPassCategoryTypeEnum,
    (StoryClear, "story_clear"), (ExpeditionLeader, "expedition_leader"), (SquadProgression, "squad_progression"));

struct MembershipTypeColumns {
    std::string_view LocalizationNameKey;
    std::string_view LocalizationDescriptionKey;
    ItemTierEnum Tier;
};
STRING_ENUM_WITH(MembershipTypeEnum, MembershipTypeColumns,
    (Essential, "Essential", "shop/membership/essential-pack/name", "shop/membership/essential-pack/reward-description", ItemTierEnum::FourthTier),
    (Deluxe, "Deluxe", "shop/membership/deluxe-pack/name", "shop/membership/deluxe-pack/reward-description", ItemTierEnum::FifthTier));

/// The trophy of an achievement; its `Index()` is its rank.
STRING_ENUM(TasksRankEnum, (Gold), (Silver), (Bronze));
STRING_ENUM(SpecialEventTypeEnum, (Tasks), (Login), (Membership), (ConsumableItemReward), (SeasonalLogin));
// clang-format on

} // namespace pellinor
