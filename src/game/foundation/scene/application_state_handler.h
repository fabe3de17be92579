#pragma once

#include "engine/scene/component.h"
#include "game/foundation/prelude.h"

namespace pellinor {

/// Passes the application's focus and pause on to plain objects, which find it in SharedContext.
class ApplicationStateHandler : public Component {
public:
    Event<bool> EventApplicationFocus;
    Event<bool> EventApplicationPause;

private:
    void OnCreated() override;
    void OnDestroyed() override;
    void OnApplicationFocus(bool hasFocus) override { EventApplicationFocus(hasFocus); }
    void OnApplicationPause(bool isPaused) override { EventApplicationPause(isPaused); }
};

} // namespace pellinor
