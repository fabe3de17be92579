#pragma once

#include "game/backend/enums/reward_enums.h"

namespace pellinor {

enum class SpriteHolderTypeEnum;
struct ActionRewardItemData;
struct RewardItemData;
struct RewardModel;

/// Recognises the rewards whose meaning lies in an action, and turns them into lines that can be shown.
class RewardTypeHelper {
public:
    [[nodiscard]] static std::optional<SpriteHolderTypeEnum> TryGetSpriteLoadTypeByRewardType(RewardTypeEnum type);

    /// The game data writes an action's name, the backend its number.
    static bool IsInstantStaminaType(const RewardItemData& reward);
    static bool IsInstantStaminaType(const RewardModel& reward);
    static bool IsSubscriptionType(const RewardModel& reward);
    /// Whether the item that was handed out refills stamina at once.
    static bool IsClaimedRewardInstantStaminaType(const RewardModel& reward);

    /// Nothing for an ordinary reward, and for one whose parameter the game data does not know.
    [[nodiscard]] static Shared<ActionRewardItemData> TryGetActionRewardItemData(const RewardItemData& reward);
    [[nodiscard]] static Shared<ActionRewardItemData> TryGetActionRewardItemData(const RewardModel& reward);
};

} // namespace pellinor
