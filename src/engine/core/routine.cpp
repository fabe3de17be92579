/*
 * Runs coroutines as tasks, each a stack of frames where the innermost runs and the others await
 * it. Starting a routine lists its task and runs it at once up to its first wait. After that, each
 * ResumeRoutines call offers the listed tasks a moment, and a task runs on if its innermost wait
 * is due. A task whose frames are all gone leaves the list at the end of such a call.
 */
#include "engine/core/routine.h"

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/service.h"

#include <algorithm>
#include <vector>

namespace engine {

/// A started routine with the nested ones that it awaits.
struct detail::RoutineTask {
    ~RoutineTask() { Unwind(0); }

    bool IsRunning() const {
        return !isStopped && !frames.empty() && !host.IsSilenced() && !HasLostOwner(frames.front());
    }

    // A frame can't be destroyed while its own code is running, so a stop from inside a step or a
    // wait's condition just sets the flag, and Run unwinds afterwards.
    void Stop() {
        isStopped = true;
        if (!isExecuting)
            Unwind(0);
    }

    void Resume(RoutineMoment moment) {
        if (isExecuting)
            return;
        DropOrphans();
        if (!frames.empty() && IsDue(moment))
            Run();
    }

    /// Runs until the next wait.
    void Run() {
        isExecuting = true;
        // Owners are checked again before each step, as the last step may have dropped one. A new
        // child starts, and a parent goes on after its child, within this same loop.
        while (DropOrphans(), !isStopped && !frames.empty()) {
            const Routine::Frame frame = frames.back();
            Routine::promise_type& promise = frame.promise();
            promise.wait = nullptr;
            frame.resume();
            if (frame.done()) {
                // A failed child also ends the routines that await it: the flag stops the loop and
                // every frame is destroyed.
                isStopped |= promise.hasFailed;
                Unwind(frames.size() - 1);
            } else if (promise.child) {
                frames.push_back(std::exchange(promise.child, nullptr));
            } else {
                break;
            }
        }
        isExecuting = false;
        lastStepFrame = Clock::FrameCount();
        if (isStopped)
            Unwind(0);
    }

    std::vector<Routine::Frame> frames; // outermost first
    Watch host;

private:
    static bool HasLostOwner(Routine::Frame frame) {
        const Ref<const Object>& owner = frame.promise().owner;
        // An owner that was never set equals an empty Ref, so its routine is no orphan. A freed
        // owner still has its watch and compares unequal.
        return !owner.IsLive() && owner != Ref<const Object>();
    }

    bool IsDue(RoutineMoment moment) {
        Wait* const wait = frames.back().promise().wait;
        if ((wait ? wait->Moment() : RoutineMoment::Update) != moment)
            return false;
        // A routine started earlier in this frame has already taken a step, so its next Update
        // step waits for another frame.
        if (moment == RoutineMoment::Update && lastStepFrame == Clock::FrameCount())
            return false;

        // The condition is the game's code: it may throw, or stop this very routine.
        bool isDue = false;
        isExecuting = true;
        try {
            isDue = !wait || !wait->KeepWaiting();
        } catch (...) {
            frames.back().promise().unhandled_exception();
            isStopped = true;
        }
        isExecuting = false;
        // A stop also counts as due, so that Resume calls Run, which takes no step and destroys
        // the frames.
        return isDue || isStopped;
    }

    /// Ends the routines whose owner has gone, with those that they await. One that awaited them goes on.
    void DropOrphans() { Unwind(host.IsSilenced() ? 0 : std::ranges::find_if(frames, HasLostOwner) - frames.begin()); }

    void Unwind(size_t depth) {
        while (frames.size() > depth) {
            const Routine::Frame frame = frames.back();
            // Popped before it is destroyed, so that a destructor in the frame that stops this
            // task can't destroy the same frame twice.
            frames.pop_back();
            frame.destroy();
        }
    }

    int64_t lastStepFrame = 0;
    bool isExecuting = false;
    bool isStopped = false;
};

namespace {

using Task = Shared<detail::RoutineTask>;

struct Scheduler {
    std::vector<Task> tasks;
};

Task Schedule(Routine routine, const RoutineHost* host) {
    if (!routine || (host && !host->AcceptsRoutines()))
        return nullptr;
    Task task = MakeShared<detail::RoutineTask>();
    task->frames.push_back(routine.Release());
    task->host = detail::Watch(host);
    Service<Scheduler>().tasks.push_back(task);
    return task;
}

} // namespace

void Routine::promise_type::unhandled_exception() {
    hasFailed = true;
    Log::CurrentException(owner ? "A routine of " + owner->ClassName() : "A routine");
}

Routine::~Routine() {
    if (frame)
        frame.destroy();
}

WaitSeconds::WaitSeconds(double seconds) : end(Clock::Time() + seconds) {}

bool WaitSeconds::KeepWaiting() {
    return Clock::Time() < end;
}

WaitRealSeconds::WaitRealSeconds(double seconds) : end(Clock::RealTime() + seconds) {}

bool WaitRealSeconds::KeepWaiting() {
    return Clock::RealTime() < end;
}

bool RoutineHandle::IsRunning() const {
    return task && task->IsRunning();
}

void RoutineHandle::Stop() const {
    if (const Task held = task)
        held->Stop();
}

RoutineHandle RoutineHost::StartRoutine(Routine routine) {
    hasRoutines = true;
    const Task task = Schedule(std::move(routine), this);
    if (task)
        task->Run();
    return RoutineHandle(task);
}

void RoutineHost::StopAllRoutines() {
    if (!std::exchange(hasRoutines, false))
        return;
    // Walks a copy, because destroying frames can run code that starts routines and so changes the
    // list.
    for (const Task& task : std::vector(Service<Scheduler>().tasks)) {
        if (task->host.Watches(this))
            task->Stop();
    }
}

RoutineHandle StartRoutine(Routine routine) {
    const Task task = Schedule(std::move(routine), nullptr);
    if (task)
        task->Run();
    return RoutineHandle(task);
}

RoutineSlot& RoutineSlot::operator=(RoutineSlot&& other) noexcept {
    Stop();
    handle = std::move(other.handle);
    return *this;
}

void RoutineSlot::Restart(Routine routine, RoutineHost* host) {
    Stop();
    // Without this flag StopAllRoutines would return early and miss the routine.
    if (host)
        host->hasRoutines = true;
    const Task task = Schedule(std::move(routine), host);
    // Stored before the first step, so that the step itself can already stop or restart the slot.
    handle = RoutineHandle(task);
    if (task)
        task->Run();
}

void RoutineSlot::Stop() {
    std::exchange(handle, nullptr).Stop();
}

void ResumeRoutines(RoutineMoment moment) {
    std::vector<Task>& tasks = Service<Scheduler>().tasks;
    // A step may start routines and make the vector reallocate, hence the index and the copied
    // Task. The count is fixed beforehand, so those newcomers, which have already run to their
    // first wait, are left for a later call.
    for (size_t i = 0, count = tasks.size(); i < count; ++i)
        Task(tasks[i])->Resume(moment);
    std::erase_if(tasks, [](const Task& task) { return task->frames.empty(); });
}

void StopEveryRoutine() {
    for (const Task& task : std::exchange(Service<Scheduler>().tasks, {}))
        task->Stop();
}

} // namespace engine
