#pragma once

#include "game/backend/models/reward_models.h"

namespace pellinor {

/// One inbox message.
struct InboxItemModel {
    void Describe(Fields& fields);
    /// The attachments are copied too.
    Shared<InboxItemModel> Copy() const;

    /// The id that reading, claiming and deleting send.
    std::string Id;
    /// The game-data id of the title and text.
    std::string InboxId;
    RewardList Attachements;
    DateTime CreatedAt;
    std::optional<DateTime> ExpiredAt;
    std::optional<DateTime> ReadAt;
    std::optional<DateTime> ClaimedAt;
    std::optional<bool> IsSentAnalytics;
};

using InboxList = std::vector<Shared<InboxItemModel>>;

struct ListInboxResultModel {
    void Describe(Fields& fields);

    InboxList Inbox;
};

struct ClaimInboxResultModel {
    void Describe(Fields& fields);

    std::optional<InboxList> Inbox;
    Shared<ClaimRewardModel> ClaimRewardResult;
};

/// What a level-up granted.
struct PlayerLevelUpModel {
    void Describe(Fields& fields);

    Shared<ClaimRewardModel> Reward;
    std::optional<InboxList> Inbox;
};

} // namespace pellinor
