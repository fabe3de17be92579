#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace engine {

/// A thread with a GL context of its own that shares the drawing context's objects, for the kernels. A software
/// driver runs a kernel to its end before its dispatch returns; dispatched here, it runs while the drawing thread sets
/// up the frame's other passes.
class ComputeThread {
public:
    /// `useContext(true)` makes the shared context current on the calling thread and says whether it could;
    /// `useContext(false)` releases it.
    explicit ComputeThread(std::function<bool(bool)> useContext);
    ~ComputeThread();
    ComputeThread(const ComputeThread&) = delete;
    ComputeThread& operator=(const ComputeThread&) = delete;

    /// Whether the context could be made current on the thread, so that work can be handed to it.
    bool IsReady() const { return isReady; }
    /// Hands `work` to the thread; the last work must have been waited for.
    void Start(std::function<void()> work);
    /// Until the last work handed over is done; at once when there is none.
    void Wait();

private:
    void Run();

    std::mutex mutex;
    std::condition_variable changed;
    std::function<void()> work;
    bool isBusy = false, isStopping = false, isReady = false;
    std::thread thread;
};

} // namespace engine
