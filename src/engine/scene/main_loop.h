#pragma once

#include "engine/core/event.h"

namespace engine {

/// The points of a frame at which the engine's own systems work, in order.
enum class Phase {
    Input,
    Completions, // after the posted callbacks
    Physics,     // after the fixed-update hooks: none or several times a frame
    Navigation,  // after the update hooks and the routines
    Animation,
    Cameras, // after the late-update hooks
    Effects,
    Layout, // after the objects that were to be destroyed have gone
    Render, // before the end-of-frame routines
};

/// Runs frames. Whoever owns the window or the test calls `Step`; everything else is called from it. An exception that
/// escapes a hook, a routine step or a completion is logged with its origin, and the frame goes on.
///
/// An engine system is a `Service` that joins a phase when it is first used:
///
///     AnimationSystem::AnimationSystem() { MainLoop::On(Phase::Animation).Add(this, &AnimationSystem::Advance); }
class MainLoop {
public:
    /// Scaled time advances by no more than this in one frame, unless `Step` is told otherwise.
    static constexpr double MAXIMUM_STEP = 1.0 / 3;

    static void Step(double seconds, double maximumStep = MAXIMUM_STEP);
    static Event<>& On(Phase phase);
    /// Calls back early in the next frame. For the main thread only.
    static void Post(Callback<> callback);
    /// The fixed steps start again from a whole step, as at the program's start: their phase among the frames then
    /// depends on nothing that ran before, which keeps what runs at fixed steps (the physics) the same from one start
    /// to the next.
    static void RestartFixedSteps();

    static void SetFocus(bool hasFocus);
    static void SetPaused(bool isPaused);
    static void RequestQuit();
    static bool IsQuitRequested();

    /// Tells the components that the application quits, then destroys every object, routine and service. The engine
    /// can be used afresh afterwards.
    static void Shutdown();
};

} // namespace engine
