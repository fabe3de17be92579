#pragma once

#include "support/engine/engine_test.h"
#include "support/engine/screen_driver.h"

namespace engine {

/// An engine test that taps, reads and photographs the screen.
class ScreenTest : public EngineTest, public ScreenDriver {
private:
    double StepFrame() override {
        Frame();
        return FRAME;
    }
};

} // namespace engine
