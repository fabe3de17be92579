/*
 * Keeps a stack of destroy functions that AddService pushes and DestroyServices drains.
 */
#include "engine/core/service.h"

#include "engine/core/object.h"

#include <vector>

namespace engine {
namespace {

std::vector<void (*)()>& Destroyers() {
    static auto& destroyers = *new std::vector<void (*)()>;
    return destroyers;
}

} // namespace

void detail::AddService(void (*destroy)()) {
    Destroyers().push_back(destroy);
}

void DestroyServices() {
    FreeRetiredObjects();
    while (!Destroyers().empty()) {
        const auto destroy = Destroyers().back();
        // Popped before the call, because a destructor that first uses another service pushes a
        // new entry.
        Destroyers().pop_back();
        destroy();
        FreeRetiredObjects();
    }
}

} // namespace engine
