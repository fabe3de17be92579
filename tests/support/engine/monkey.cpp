/*
 * Plays the game at random for a planned number of actions and reports what it did. Each round
 * restarts the program if it has quit, draws one action from the seeded stream and then lets a
 * random time pass. `check` follows the monkey's actions and its own frames; it adds up the time
 * and throws once a wait screen has stayed up too long.
 */
#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/core/service.h"
#include "engine/render/screen.h"
#include "engine/scene/main_loop.h"
#include "support/engine/screen_driver.h"

namespace engine {

MonkeyReport ScreenDriver::Monkey(const MonkeyPlan& plan) {
    // Its own stream, so that the game's draws and the monkey's do not disturb each other.
    RandomStream random(plan.seed);
    MonkeyReport report;
    // Below zero while no wait screen shows, otherwise the time at which the present wait began.
    double waitingSince = -1;

    double lastTime = Clock::RealTime();
    // Runs after every frame that the monkey makes and after every action, whose presses run frames of their own.
    const auto check = [&] {
        const double now = Clock::RealTime();
        if (now < lastTime) { // a restart begins a new clock
            lastTime = now;
            waitingSince = -1;
        }
        report.seconds += now - lastTime;
        lastTime = now;
        if (!std::ranges::any_of(plan.waitScreens, [&](const auto& path) { return IsVisible(path); })) {
            waitingSince = -1;
            return;
        }
        if (waitingSince < 0)
            waitingSince = now;
        report.longestWait = std::max(report.longestWait, now - waitingSince);
        if (report.longestWait > plan.stuckLimitSeconds)
            throw DriveError(fmt::format("a wait screen stayed up for {:.0f} seconds, {} actions in",
                                         report.longestWait, report.presses + report.holds + report.drags));
    };
    const auto pass = [&](double seconds) {
        // Zero seconds run no frame at all, so the next action follows at once.
        for (double passed = 0; passed < seconds;) {
            passed += StepFrame();
            check();
        }
    };
    const auto anyPoint = [&] {
        const Vector2 size = Service<Screen>().Size();
        return Vector2(random.Range(0.f, size.x), random.Range(0.f, size.y));
    };

    for (int action = 0; action < plan.actions; action++) {
        if (MainLoop::IsQuitRequested()) {
            // Without a way to restart, the run ends early and the report covers the actions so
            // far.
            if (!plan.restart)
                break;
            plan.restart();
            report.restarts++;
        }
        const std::vector<Vector2> pressable = PressablePoints();
        const auto target = [&] {
            if (pressable.empty()) {
                // With nothing to press, the action goes to a random point and counts as a miss
                // besides its own kind.
                report.misses++;
                return anyPoint();
            }
            return pressable[random.Range(0, int(pressable.size()))];
        };
        const float roll = random.Value();
        // Bounds are cumulative: 70% presses, 10% taps anywhere, 12% drags, 5% holds and 3% back
        // keys. A roll of 0.75 is a tap anywhere.
        if (roll < 0.70f) {
            TapAt(target());
            report.presses++;
        } else if (roll < 0.80f) {
            TapAt(anyPoint());
            report.misses++;
        } else if (roll < 0.92f) {
            DragAt(random.Value() < 0.5f ? target() : anyPoint(), anyPoint());
            report.drags++;
        } else if (roll < 0.97f) {
            HoldAt(target(), random.Range(0.5f, 1.5f));
            report.holds++;
        } else {
            Press(Key::Escape);
            report.backKeys++;
        }
        check();
        // Sometimes at once, as an impatient thumb; sometimes after a look.
        pass(random.Value() < 0.6f ? 0 : random.Range(0.1f, 2.f));
    }
    return report;
}

} // namespace engine
