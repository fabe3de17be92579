/*
 * Feeds GetSortedInbox six mails built in memory and a fixed current time. It checks that expired
 * mail is dropped, that the rest runs from newest to oldest by creation time, and that mails
 * created together keep their stored order.
 */
#include "game/social/states/inbox_state.h"

#include "game/app/game_controller.h"

#include <gtest/gtest.h>

namespace pellinor {
namespace {

Shared<InboxItemModel> Mail(const std::string& id, int64_t createdAt, std::optional<int64_t> expiredAt = {}) {
    auto mail = MakeShared<InboxItemModel>();
    mail->Id = id;
    mail->CreatedAt = DateTime::FromUnixSeconds(createdAt);
    if (expiredAt)
        mail->ExpiredAt = DateTime::FromUnixSeconds(*expiredAt);
    return mail;
}

TEST(InboxStateTest, MailIsShownNewestFirstAndMailExpiringNowIsGone) {
    const int64_t now = 1'000'000;
    // An expiry equal to now already counts as expired, so "expiring" goes although its 50'000 is
    // the latest creation time. "later" lives one second longer and sorts by its 40'000, between
    // 43'200 and 39'600.
    const InboxList stored = {
        Mail("ten", 36'000),           Mail("twelve", 43'200),         Mail("eleven", 39'600),
        Mail("expiring", 50'000, now), Mail("later", 40'000, now + 1), Mail("eleven-too", 39'600)};
    std::vector<std::string> ids;
    for (const Shared<InboxItemModel>& mail : InboxState::GetSortedInbox(stored, DateTime::FromUnixSeconds(now)))
        ids.push_back(mail->Id);
    EXPECT_EQ(ids, (std::vector<std::string>{"twelve", "later", "eleven", "eleven-too", "ten"}))
        << "mail created at the same time keeps its stored order";
}

} // namespace
} // namespace pellinor
