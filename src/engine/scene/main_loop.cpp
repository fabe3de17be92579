/*
 * Drives a frame through its fixed order of phases, component hooks and routines, and takes the
 * engine down at the end. The phase events, posted callbacks and leftover fixed-step time sit in
 * one shared state, which is itself a service. Errors in a phase or a posted callback are caught
 * where they are run, so the rest of the frame still happens.
 */
#include "engine/scene/main_loop.h"

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/service.h"
#include "engine/scene/private/world.h"

#include <array>

namespace engine {
namespace {

using detail::World;

struct LoopState {
    // Sized by the last phase, so a new one must go before Render.
    std::array<Event<>, static_cast<size_t>(Phase::Render) + 1> phases;
    std::vector<Callback<>> posted;
    double unsimulatedTime = 0;
    bool isQuitRequested = false;
};

LoopState& State() {
    return Service<LoopState>();
}

void RunPhase(Phase phase) {
    try {
        MainLoop::On(phase)();
    } catch (...) {
        Log::CurrentException("The phase " + EnumName(phase));
    }
}

void RunFixedSteps() {
    double& unsimulated = State().unsimulatedTime;
    // Time short of a whole step is carried over. With steps of 0.02, a frame of 0.05 runs two and
    // leaves 0.01; a following frame of 0.005 runs none.
    for (unsimulated += Clock::DeltaTime(); unsimulated >= Clock::FixedDeltaTime();
         unsimulated -= Clock::FixedDeltaTime()) {
        World::Get().RunFixedUpdates();
        RunPhase(Phase::Physics);
        ResumeRoutines(RoutineMoment::FixedUpdate);
    }
}

} // namespace

void MainLoop::Step(double seconds, double maximumStep) {
    World& world = World::Get();
    // The list is taken out before anything runs, so a callback posted during this frame waits for
    // the next one and cannot upset the loop below.
    const std::vector<Callback<>> due = std::exchange(State().posted, {});
    Clock::Advance(seconds, maximumStep);

    RunPhase(Phase::Input);
    for (const Callback<>& callback : due)
        RunGuarded("A completion", callback);
    RunPhase(Phase::Completions);
    RunFixedSteps();
    world.RunUpdates();
    ResumeRoutines(RoutineMoment::Update);
    RunPhase(Phase::Navigation);
    RunPhase(Phase::Animation);
    world.RunLateUpdates();
    RunPhase(Phase::Cameras);
    RunPhase(Phase::Effects);
    // Done before layout and rendering so that neither works on doomed objects; the second call
    // below takes those doomed since.
    world.DestroyDoomed();
    RunPhase(Phase::Layout);
    RunPhase(Phase::Render);
    ResumeRoutines(RoutineMoment::EndOfFrame);
    world.DestroyDoomed();
    FreeRetiredObjects();
}

Event<>& MainLoop::On(Phase phase) {
    return State().phases[static_cast<size_t>(phase)];
}

void MainLoop::RestartFixedSteps() {
    State().unsimulatedTime = 0;
}

void MainLoop::Post(Callback<> callback) {
    State().posted.push_back(std::move(callback));
}

void MainLoop::SetFocus(bool hasFocus) {
    World::Get().AnnounceFocus(hasFocus);
}

void MainLoop::SetPaused(bool isPaused) {
    World::Get().AnnouncePause(isPaused);
}

void MainLoop::RequestQuit() {
    State().isQuitRequested = true;
}

bool MainLoop::IsQuitRequested() {
    return State().isQuitRequested;
}

void MainLoop::Shutdown() {
    World& world = World::Get();
    world.AnnounceQuit();
    StopEveryRoutine();
    // Newest first: the oldest roots hold the services that the others use as they go.
    while (!world.roots.empty())
        world.DestroyNow(world.roots.back());
    // Hooks that ran during the destruction may have started routines again.
    StopEveryRoutine();
    State().posted.clear();
    DestroyServices();
}

} // namespace engine
