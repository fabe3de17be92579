#pragma once

#include "engine/core/date_time.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

// Stand-ins for a phone's notification services. Each is a `Service<T>()`, answers in a later frame, and writes to the
// folder "records" of the data folder.
namespace engine {

struct PushMessage {
    /// Absent in a message that only carries data.
    std::optional<std::string> title;
    std::map<std::string, std::string> data;
};

/// Push messaging. The subscribed topics are kept in "push_topics.json".
class PushMessaging : public Object {
public:
    /// Gets the text of the fault, which is empty after a success.
    using TopicCallback = Callback<const std::string&>;

    /// Raised once, after the first successful dependency check has been answered.
    Event<const std::string&> EventTokenReceived;
    Event<const PushMessage&> EventMessageReceived;

    void CheckDependencies(Callback<bool> onChecked);
    void GetToken(Callback<const std::string&> onAnswered);
    void Subscribe(const std::string& topic, TopicCallback onDone);
    void Unsubscribe(const std::string& topic, TopicCallback onDone);
    const std::set<std::string>& Topics() const { return topics; }

    /// Plays the sender's part.
    void Deliver(PushMessage message);

private:
    void ChangeTopic(const std::string& topic, bool isSubscribed, TopicCallback onDone);

    std::set<std::string> topics;
    bool hasAnnouncedToken = false;
};

enum class PermissionStatus { NotRequested, Allowed, Denied, DeniedDontAskAgain, RequestPending, BlockedForApp };

/// The system's question whether the game may show notifications.
class NotificationPermission : public Object {
public:
    /// The status is pending until a later frame.
    void Request();
    PermissionStatus Status() const { return status; }
    /// Plays the user's part, who otherwise allows it.
    void SetAnswer(PermissionStatus given) { answer = given; }

private:
    void Answer() { status = answer; }

    PermissionStatus status = PermissionStatus::NotRequested;
    PermissionStatus answer = PermissionStatus::Allowed;
};

struct LocalNotification {
    std::string title;
    std::string message;
    TimeSpan delay;
    std::string smallIcon;
    std::string largeIcon;
    std::string customData;
};

/// Reminders that the system would show later, one line each in "notifications.jsonl" until they are cancelled.
class LocalNotifications {
public:
    void Schedule(LocalNotification notification);
    /// Those of earlier runs too.
    void CancelAll();
    /// Those of this run.
    const std::vector<LocalNotification>& Scheduled() const { return scheduled; }

private:
    std::vector<LocalNotification> scheduled;
};

} // namespace engine
