/*
 * Stores singletons and shared services by type. The singletons are owned by one list, while the
 * shared context, itself a singleton in that list, only refers to what is registered. Changes made
 * through these functions raise a common counter, which tells holders of a kept answer to look it
 * up again.
 */
#include "game/foundation/shared_context.h"

#include "engine/core/service.h"
#include "game/foundation/vn_logger.h"

#include <stdexcept>

namespace pellinor {
namespace {

struct SingletonList {
    // Kept answers must also go stale when the list itself goes away with its singletons.
    ~SingletonList() { ++context_detail::sharedContextChanges; }

    Map<const std::type_info*, Owned<Object>> instances;
};

} // namespace

void SingletonBase::ClearAllSingleton() {
    ++context_detail::sharedContextChanges;
    Service<SingletonList>().instances.clear();
}

Object* SingletonBase::Find(const std::type_info& type) {
    const auto* list = FindService<SingletonList>();
    const auto* instance = list ? list->instances.TryGet(&type) : nullptr;
    return instance ? instance->Get() : nullptr;
}

Object* SingletonBase::Keep(const std::type_info& type, Owned<Object> instance) {
    ++context_detail::sharedContextChanges;
    return (Service<SingletonList>().instances[&type] = std::move(instance)).Get();
}

void SingletonBase::Forget(const std::type_info& type) {
    ++context_detail::sharedContextChanges;
    Service<SingletonList>().instances.erase(&type);
}

void SharedContext::AddEntry(const std::type_info& key, void* pointer, const Object* object) {
    Entry& entry = Instance().objects[&key];
    ++context_detail::sharedContextChanges;
    if (entry.object.IsLive())
        VNLogger::Log("Object of same key detected: " + ShortTypeName(key), VNLogLevel::Error);
    else
        entry = {pointer, object};
}

void* SharedContext::FindEntry(const std::type_info& key) {
    const Entry* entry = HasInstance() ? Instance().objects.TryGet(&key) : nullptr;
    // Returns the pointer stored as the key's type, not the object's address: the two can differ
    // when the key is an interface, and the caller casts back to the key's type.
    return entry && entry->object ? entry->pointer : nullptr;
}

void* SharedContext::RequireEntry(const std::type_info& key) {
    if (void* pointer = FindEntry(key))
        return pointer;
    throw std::logic_error(ShortTypeName(key) + " is not registered in SharedContext");
}

void SharedContext::RemoveEntry(const std::type_info& key) {
    ++context_detail::sharedContextChanges;
    // Without this check, a removal would create a context only to erase nothing from it.
    if (HasInstance())
        Instance().objects.erase(&key);
}

} // namespace pellinor
