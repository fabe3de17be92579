/*
 * Keeps topics, the permission and reminders in memory, and copies topics and reminders to record
 * files. Requests change the state at once, while answers and events are queued for the main loop,
 * so a caller must not expect them before its own call returns. The topic set starts empty in each
 * run, and the first change overwrites the file of the run before.
 */
#include "engine/sdk/notifications.h"

#include "engine/scene/later.h"
#include "engine/sdk/private/records.h"

namespace engine {
namespace {

constexpr std::string_view NOTIFICATIONS_FILE = "notifications.jsonl";

// The event and `GetToken` share this, so they give the same token.
std::string PushToken() {
    return StableId("push");
}

} // namespace

void PushMessaging::CheckDependencies(Callback<bool> onChecked) {
    CallLater(onChecked, true);
    // The flag is set as the event is posted, so a second check in the same frame does not
    // announce the token again.
    if (!std::exchange(hasAnnouncedToken, true))
        MainLoop::Post(Bind(this, [this] { EventTokenReceived(PushToken()); }));
}

void PushMessaging::GetToken(Callback<const std::string&> onAnswered) {
    CallLater(onAnswered, PushToken());
}

void PushMessaging::Subscribe(const std::string& topic, TopicCallback onDone) {
    ChangeTopic(topic, true, std::move(onDone));
}

void PushMessaging::Unsubscribe(const std::string& topic, TopicCallback onDone) {
    ChangeTopic(topic, false, std::move(onDone));
}

// A nameless topic changes neither the set nor the file. Subscribing twice, or leaving a topic
// that was not subscribed, counts as a success.
void PushMessaging::ChangeTopic(const std::string& topic, bool isSubscribed, TopicCallback onDone) {
    if (topic.empty())
        return CallLater(onDone, std::string("A topic needs a name"));
    if (isSubscribed)
        topics.insert(topic);
    else
        topics.erase(topic);
    records::Replace("push_topics.json", boost::json::array(topics.begin(), topics.end()));
    CallLater(onDone, std::string());
}

void PushMessaging::Deliver(PushMessage message) {
    MainLoop::Post(Bind(this, [this, message = std::move(message)] { EventMessageReceived(message); }));
}

void NotificationPermission::Request() {
    status = PermissionStatus::RequestPending;
    // `answer` is read when this runs, so a `SetAnswer` made after the request still counts.
    MainLoop::Post(Bind(this, &NotificationPermission::Answer));
}

// The delay becomes a fixed UTC time here: two hours asked for at 10:00 are noted as due at 12:00.
void LocalNotifications::Schedule(LocalNotification notification) {
    records::Append(NOTIFICATIONS_FILE, records::Line({{"title", notification.title},
                                                       {"message", notification.message},
                                                       {"due", (DateTime::UtcNow() + notification.delay).ToString()},
                                                       {"smallIcon", notification.smallIcon},
                                                       {"largeIcon", notification.largeIcon},
                                                       {"customData", notification.customData}}));
    scheduled.push_back(std::move(notification));
}

void LocalNotifications::CancelAll() {
    scheduled.clear();
    // With an error code, `remove` does not throw when the file cannot be deleted.
    std::error_code ignored;
    std::filesystem::remove(records::PathOf(NOTIFICATIONS_FILE), ignored);
}

} // namespace engine
