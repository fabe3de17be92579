#pragma once

#include "engine/core/event.h"
#include "engine/core/object.h"

#include <string>

namespace engine {

/// The handle of a load or a download. It completes once, in a later frame than it started, and a failure is a
/// completion too. It runs on whether or not anything holds it; only `Release` stops it.
class ContentOperation : public Object {
public:
    ContentOperation();
    ~ContentOperation() override;
    /// How many operations exist, released or not, for tests that look for leaks.
    static size_t LiveCount();

    bool IsDone() const { return isDone; }
    bool IsSuccess() const { return isDone && error.empty() && !isReleased; }
    bool IsReleased() const { return isReleased; }
    /// From 0 to 1.
    float Progress() const { return isDone ? 1 : progress; }
    /// Empty unless it has failed.
    const std::string& Error() const { return error; }

    /// Stops what is under way, whose callback then never comes, and lets go of the result. An instance is destroyed.
    /// Releasing again does nothing.
    void Release();

    // The rest is for whoever does the work.

    /// Keeps the operation alive until it completes or is released.
    void Begin();
    /// Owns the worker for as long.
    void SetWorker(Owned<Object> newWorker) { worker = std::move(newWorker); }
    void SetProgress(float fraction) { progress = fraction; }
    void Fail(std::string reason);

protected:
    void Complete();
    virtual void Report() = 0;
    virtual void ReleaseResult() = 0;

private:
    void End();

    bool isDone = false;
    bool isReleased = false;
    float progress = 0;
    std::string error;
    Owned<Object> worker;
};

/// An operation with a result. After a failure, the result and what the callback gets are an empty `T`.
template <class T>
class Operation : public ContentOperation {
public:
    explicit Operation(Callback<T> callback) : onDone(std::move(callback)) {}

    static Shared<Operation> Start(Callback<T> onDone) {
        Shared<Operation> operation = MakeShared<Operation>(std::move(onDone));
        operation->Begin();
        return operation;
    }

    const T& Result() const { return result; }

    void Succeed(T value) {
        result = std::move(value);
        Complete();
    }

protected:
    void Report() override { std::exchange(onDone, {})(result); }
    void ReleaseResult() override {
        result = T();
        onDone = {};
    }

private:
    Callback<T> onDone;
    T result{};
};

} // namespace engine
