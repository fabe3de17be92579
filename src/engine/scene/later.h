#pragma once

#include "engine/scene/main_loop.h"

namespace engine {

/// Calls back early in the next frame with copies of the values, unless the callback's owner has gone by then.
template <class... Args, class... Values>
void CallLater(Callback<Args...> callback, Values... values) {
    MainLoop::Post(Unguarded([callback = std::move(callback), values...] { callback(values...); }));
}

} // namespace engine
