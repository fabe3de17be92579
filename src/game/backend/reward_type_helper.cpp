/*
 * Sorts rewards by what they do and builds display data for those defined by an action instead of
 * an item. The public checks decide between instant stamina and subscription, and
 * TryGetActionRewardItemData then passes the reward to the matching local builder, which looks its
 * parameter up in the game data. A reward that is neither kind yields null silently, while a
 * failed lookup yields null and logs an error. Nothing is stored between calls.
 */
#include "game/backend/reward_type_helper.h"

#include "engine/core/text.h"
#include "game/backend/models/reward_models.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/item_data.h"
#include "game/data/records/pass_data.h"
#include "game/data/records/reward_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"

namespace pellinor {

namespace {

constexpr Logger LOG("RewardTypeHelper| ");

// The backend sends the action as a number in text, so Action has to parse to the enum's value:
// for an enum value of 2, "2" matches and the name does not. Type must be None, which keeps
// ordinary rewards out.
bool HasAction(const RewardModel& reward, RewardActionEnum action) {
    return reward.Type == RewardTypeEnum::None && TryParseInt(reward.Action) == static_cast<int>(action);
}

Shared<ActionRewardItemData> TryGetInstantStaminaActionRewardItemData(const std::string& rewardId,
                                                                      const std::string& itemId, RewardTypeEnum type,
                                                                      const std::string& actionParameters) {
    // ActionParameters holds the id of a consumable, whose Amount becomes the quantity shown under
    // the stamina currency.
    if (const auto item = Require<GameDataManager>().TryGetConsumableAnimaPowerItemData(actionParameters))
        return MakeShared<ActionRewardItemData>(rewardId, itemId, CurrencyId::StaminaCurrency.Value(), type,
                                                ToInt(item->Amount));
    LOG.Error("TryGetInstantStaminaActionRewardItemData: reward[{}] actionParams[{}] data not found", rewardId,
              actionParameters);
    return nullptr;
}

// The line shows the subscription's own id with a fixed quantity of 1, since ActionParameters
// names one subscription and carries no amount.
Shared<ActionRewardItemData> TryGetSubscriptionActionRewardItemData(const RewardModel& reward) {
    if (const auto subscription = Require<GameDataManager>().TryGetSubscriptionDataById(reward.ActionParameters))
        return MakeShared<ActionRewardItemData>(reward.ID, reward.ItemID, subscription->Id, reward.Type, 1);
    LOG.Error("TryGetSubscriptionActionRewardItemData: reward[{}] actionParams[{}] data not found", reward.ID,
              reward.ActionParameters);
    return nullptr;
}

} // namespace

std::optional<SpriteHolderTypeEnum> RewardTypeHelper::TryGetSpriteLoadTypeByRewardType(RewardTypeEnum type) {
    using enum RewardTypeEnum;
    switch (type) {
    case Currency: return SpriteHolderTypeEnum::SpriteSheet;
    case Character:
    case Consumable:
    case Material:
    case CharacterShard:
    case Reward:
    case Title:
    case ProfileAvatar:
    case ProfileShowcase:
    case ProfileBackground:
    case ProfileMemory: return SpriteHolderTypeEnum::SpriteAtlas;
    // Types not listed above end here, so a newly added reward type has no sprite source until it
    // gets a case.
    default: return std::nullopt;
    }
}

bool RewardTypeHelper::IsInstantStaminaType(const RewardItemData& reward) {
    // Game data spells the action out, so this compares text where the RewardModel overload
    // compares numbers. Empty parameters fail the check here, before a lookup could log an error.
    return reward.Type == RewardTypeEnum::None && reward.ItemID.empty() && reward.Action == "InstantStamina" &&
           !reward.ActionParameters.empty();
}

bool RewardTypeHelper::IsInstantStaminaType(const RewardModel& reward) {
    return reward.ItemID.empty() && HasAction(reward, RewardActionEnum::InstantStamina);
}

bool RewardTypeHelper::IsSubscriptionType(const RewardModel& reward) {
    return HasAction(reward, RewardActionEnum::Subscription) && !reward.ActionParameters.empty();
}

// Looks at the item itself and not at the action: a claimed reward carries an ItemID, which the
// two instant stamina checks above require to be empty.
bool RewardTypeHelper::IsClaimedRewardInstantStaminaType(const RewardModel& reward) {
    if (reward.ItemID.empty())
        return false;
    const auto item = Require<GameDataManager>().TryGetConsumableAnimaPowerItemData(reward.ItemID);
    return item && item->IsInstantStamina;
}

Shared<ActionRewardItemData> RewardTypeHelper::TryGetActionRewardItemData(const RewardItemData& reward) {
    if (!IsInstantStaminaType(reward))
        return nullptr;
    return TryGetInstantStaminaActionRewardItemData(reward.RewardID, reward.ItemID, reward.Type,
                                                    reward.ActionParameters);
}

Shared<ActionRewardItemData> RewardTypeHelper::TryGetActionRewardItemData(const RewardModel& reward) {
    if (IsInstantStaminaType(reward))
        return TryGetInstantStaminaActionRewardItemData(reward.ID, reward.ItemID, reward.Type, reward.ActionParameters);
    return IsSubscriptionType(reward) ? TryGetSubscriptionActionRewardItemData(reward) : nullptr;
}

} // namespace pellinor
