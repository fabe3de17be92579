#pragma once

#include "engine/core/object.h"

#include <coroutine>
#include <exception>
#include <functional>

namespace engine {

class Wait;

/// A step routine: a coroutine that the main loop advances once a frame. It does nothing until it is started or
/// awaited. It takes its parameters by value, and keeps no pointer, reference or view across a `co_await`.
///
///     Routine Popup::CloseSoon(float delay) {
///         co_await WaitSeconds(delay);
///         co_await FadeOut(); // a nested routine
///         Disable();
///     }
///     closing.Restart(CloseSoon(2));
///
/// A member routine of an `Object` ends when that object is silenced, whoever runs it. An exception ends the routine
/// and those that await it, and is logged.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Frame = std::coroutine_handle<promise_type>;

    struct promise_type {
        promise_type() = default;
        template <class Self, class... Args>
            requires std::is_convertible_v<Self*, const Object*>
        explicit promise_type(Self& self, Args&...) : owner(&self) {}

        Routine get_return_object() { return Routine(Frame::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        Ref<const Object> owner;
        Wait* wait = nullptr;
        Frame child;
        bool hasFailed = false;
    };

    /// A routine with nothing to do.
    Routine() = default;
    Routine(Routine&& other) noexcept : frame(other.Release()) {}
    Routine& operator=(Routine other) noexcept {
        std::swap(frame, other.frame);
        return *this;
    }
    ~Routine();

    explicit operator bool() const { return static_cast<bool>(frame); }
    Frame Release() { return std::exchange(frame, nullptr); }

    bool await_ready() const { return !frame; }
    void await_suspend(Frame parent) { parent.promise().child = Release(); }
    void await_resume() const {}

private:
    explicit Routine(Frame frame) : frame(frame) {}

    Frame frame;
};

/// The point of a frame at which a waiting routine is asked whether it goes on.
enum class RoutineMoment { Update, FixedUpdate, EndOfFrame };

/// Something to `co_await`. It yields until the next frame at least, even when it has nothing to wait for. Derive
/// from it for a custom wait.
class Wait {
public:
    virtual ~Wait() = default;
    virtual bool KeepWaiting() { return false; }
    virtual RoutineMoment Moment() const { return RoutineMoment::Update; }

    bool await_ready() const { return false; }
    void await_suspend(Routine::Frame frame) { frame.promise().wait = this; }
    void await_resume() const {}
};

class [[nodiscard]] NextFrame : public Wait {};

/// Resumes after drawing, in this same frame.
class [[nodiscard]] EndOfFrame : public Wait {
    RoutineMoment Moment() const override { return RoutineMoment::EndOfFrame; }
};

class [[nodiscard]] NextFixedUpdate : public Wait {
    RoutineMoment Moment() const override { return RoutineMoment::FixedUpdate; }
};

/// Waits on scaled time.
class [[nodiscard]] WaitSeconds : public Wait {
public:
    explicit WaitSeconds(double seconds);
    bool KeepWaiting() override;

private:
    double end;
};

class [[nodiscard]] WaitRealSeconds : public Wait {
public:
    explicit WaitRealSeconds(double seconds);
    bool KeepWaiting() override;

private:
    double end;
};

/// The condition lives in the routine's frame and dies with it, so it may capture `this` and locals.
class [[nodiscard]] WaitUntil : public Wait {
public:
    explicit WaitUntil(std::function<bool()> condition) : condition(std::move(condition)) {}
    bool KeepWaiting() override { return !condition(); }

private:
    std::function<bool()> condition;
};

class [[nodiscard]] WaitWhile : public WaitUntil {
public:
    using WaitUntil::WaitUntil;
    bool KeepWaiting() override { return !WaitUntil::KeepWaiting(); }
};

namespace detail {
struct RoutineTask;
}

/// Names a started routine. Awaiting it waits for the routine's end; an empty or ended one is no wait.
class RoutineHandle {
public:
    RoutineHandle() = default;
    RoutineHandle(std::nullptr_t) {}
    explicit RoutineHandle(Shared<detail::RoutineTask> task) : task(std::move(task)) {}

    bool IsRunning() const;
    /// A routine that is stopped from inside runs to its next wait and no further.
    void Stop() const;

private:
    Shared<detail::RoutineTask> task;
};

class WaitForRoutine : public Wait {
public:
    explicit WaitForRoutine(RoutineHandle handle) : handle(std::move(handle)) {}
    bool KeepWaiting() override { return handle.IsRunning(); }
    bool await_ready() const { return !handle.IsRunning(); }

private:
    RoutineHandle handle;
};

inline WaitForRoutine operator co_await(RoutineHandle handle) {
    return WaitForRoutine(std::move(handle));
}

/// An object that routines can be played on, which gives them one more reason to stop. Every component is one.
class RoutineHost : public Object {
public:
    RoutineHandle StartRoutine(Routine routine);
    void StopAllRoutines();
    virtual bool AcceptsRoutines() const { return !IsSilenced(); }

private:
    friend class RoutineSlot;

    bool hasRoutines = false;
};

/// Starts a routine that runs until it ends, is stopped or its owner is silenced. Its first step runs inside this call.
RoutineHandle StartRoutine(Routine routine);

/// Holds at most one running routine, and stops it when it goes.
class RoutineSlot {
public:
    RoutineSlot() = default;
    RoutineSlot(RoutineSlot&& other) noexcept = default;
    RoutineSlot& operator=(RoutineSlot&& other) noexcept;
    ~RoutineSlot() { Stop(); }

    /// Stops the routine held, then stores and starts this one. With a `host`, it also stops when the host's routines
    /// do.
    void Restart(Routine routine, RoutineHost* host = nullptr);
    void Stop();
    bool IsRunning() const { return handle.IsRunning(); }
    const RoutineHandle& Handle() const { return handle; }

private:
    RoutineHandle handle;
};

/// Advances the routines that wait for `moment`. The main loop calls it.
void ResumeRoutines(RoutineMoment moment);
/// Stops every routine of the run.
void StopEveryRoutine();

} // namespace engine
