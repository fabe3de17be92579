#pragma once

namespace engine {

/// A widget that ignores clicks for a while. Whatever presses it on a person's behalf waits until it listens.
class IClickThrottle {
public:
    virtual ~IClickThrottle() = default;
    virtual bool CanInteract() const = 0;
};

} // namespace engine
