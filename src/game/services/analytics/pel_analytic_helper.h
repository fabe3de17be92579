#pragma once

#include <string>
#include <string_view>

namespace pellinor {

/// How far the tutorial is. The tutorial manager registers in SharedContext under this type.
class ITutorialProgress {
public:
    virtual ~ITutorialProgress() = default;
    virtual bool IsWholeTutorialCompleted() const = 0;
    virtual bool IsTutorialSequenceActive() const = 0;
};

/// The rules on whether an analytics event may go out now.
class PelAnalyticHelper {
public:
    static bool IsTutorialFullyCompleted(std::string_view eventName);
    /// Keeps the tutorial's own recruitments out of the recruitment events.
    static bool IsPassCustomCondition(std::string_view eventName);
    static bool CanSendTutorialAnalyticMultipleTimes(std::string_view eventName);
    /// Empty for a state that is not an operation's menu.
    static std::string GetAnalyticScreenByStateName(std::string_view stateName);
};

} // namespace pellinor
