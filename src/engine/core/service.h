#pragma once

namespace engine {

namespace detail {

template <class T>
inline T* serviceInstance = nullptr;
void AddService(void (*destroy)());

} // namespace detail

/// The one `T` of this run, created on first use. State that would otherwise be global lives in a service, so that
/// shutting the engine down leaves nothing behind and one process can run many games in turn.
template <class T>
T& Service() {
    if (!detail::serviceInstance<T>) {
        detail::serviceInstance<T> = new T();
        detail::AddService([] {
            delete detail::serviceInstance<T>;
            detail::serviceInstance<T> = nullptr;
        });
    }
    return *detail::serviceInstance<T>;
}

/// The service if something has used it, without creating it.
template <class T>
T* FindService() {
    return detail::serviceInstance<T>;
}

/// Destroys every service, newest first. `MainLoop::Shutdown` calls it.
void DestroyServices();

} // namespace engine
