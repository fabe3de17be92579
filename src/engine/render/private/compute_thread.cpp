/*
 * Runs one job at a time on a worker thread that holds its own context. Start stores the job and
 * sets `isBusy`, Run takes it, and Wait sleeps until Run clears the flag, all under one mutex.
 */
#include "engine/render/private/compute_thread.h"

namespace engine {

ComputeThread::ComputeThread(std::function<bool(bool)> useContext) {
    bool isStarted = false;
    thread = std::thread([this, useContext, &isStarted] {
        const bool isCurrent = useContext(true);
        {
            const std::scoped_lock lock(mutex);
            isReady = isCurrent;
            isStarted = true;
        }
        changed.notify_all();
        if (isCurrent) {
            Run();
            useContext(false);
        }
    });
    std::unique_lock lock(mutex);
    // `isStarted` lives on this stack, so the constructor must not return before the thread has
    // set it; `isReady` is settled by then too.
    changed.wait(lock, [&] { return isStarted; });
}

ComputeThread::~ComputeThread() {
    {
        const std::scoped_lock lock(mutex);
        isStopping = true;
    }
    changed.notify_all();
    thread.join();
}

void ComputeThread::Start(std::function<void()> next) {
    {
        const std::scoped_lock lock(mutex);
        work = std::move(next);
        isBusy = true;
    }
    changed.notify_all();
}

void ComputeThread::Wait() {
    std::unique_lock lock(mutex);
    changed.wait(lock, [&] { return !isBusy; });
}

void ComputeThread::Run() {
    std::unique_lock lock(mutex);
    while (true) {
        changed.wait(lock, [&] { return isStopping || (isBusy && work); });
        // Stopping comes first: a job not yet taken is dropped.
        if (isStopping)
            return;
        const std::function<void()> current = std::exchange(work, nullptr);
        // Unlocked, so that the job doesn't block Start's caller.
        lock.unlock();
        current();
        lock.lock();
        isBusy = false;
        changed.notify_all();
    }
}

} // namespace engine
