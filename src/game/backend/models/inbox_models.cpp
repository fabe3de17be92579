/*
 * Maps inbox messages, claim results and level-up grants to their wire keys, and can duplicate a
 * message together with its attachments.
 */
#include "game/backend/models/inbox_models.h"

namespace pellinor {

void InboxItemModel::Describe(Fields& fields) {
    fields("Id", Id);
    fields("InboxId", InboxId);
    fields("Attachements", Attachements); // so spelt on the wire
    fields("CreatedAt", CreatedAt);
    fields("ExpiredAt", ExpiredAt);
    fields("ReadAt", ReadAt);
    fields("ClaimedAt", ClaimedAt);
    fields("IsSentAnalytics", IsSentAnalytics);
}

Shared<InboxItemModel> InboxItemModel::Copy() const {
    Shared<InboxItemModel> copy = MakeShared<InboxItemModel>(*this);
    // Copying the message copies only the Shared handles, so both lists would still refer to the
    // same rewards. The loop takes references in order to replace the new list's entries, none of
    // which may be null.
    for (Shared<RewardModel>& attachment : copy->Attachements)
        attachment = attachment->Copy();
    return copy;
}

void ListInboxResultModel::Describe(Fields& fields) {
    fields("Inbox", Inbox);
}

void ClaimInboxResultModel::Describe(Fields& fields) {
    fields("Inbox", Inbox);
    fields("ClaimRewardResult", ClaimRewardResult);
}

void PlayerLevelUpModel::Describe(Fields& fields) {
    fields("Reward", Reward);
    fields("Inbox", Inbox);
}

} // namespace pellinor
