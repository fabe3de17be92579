#pragma once

#include <chrono>
#include <future>

namespace pellinor {

/// A value computed on a worker thread. The function must touch nothing that belongs to the main thread.
template <class T>
class Future {
public:
    template <class Function>
    explicit Future(Function func) : result(std::async(std::launch::async, std::move(func))) {}

    bool IsDone() const { return result.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }
    /// Blocks until the work has ended, and throws what it threw.
    const T& Value() const { return result.get(); }

private:
    std::shared_future<T> result;
};

} // namespace pellinor
