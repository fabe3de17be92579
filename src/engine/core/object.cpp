#include "engine/core/object.h"

#include "engine/core/type_name.h"

#include <stdexcept>
#include <vector>

namespace engine {
namespace {

size_t liveCount = 0;
detail::Allocation* innermostAllocation = nullptr;

std::vector<Object*>& RetiredObjects() {
    static auto& retired = *new std::vector<Object*>; // objects are still dropped while the process exits
    return retired;
}

void Unwatch(detail::Life* life) {
    if (life && --life->watchers == 0)
        detail::Forget(life);
}

#if defined(__SANITIZE_ADDRESS__) || defined(__has_feature)
#if defined(__SANITIZE_ADDRESS__) || __has_feature(address_sanitizer)
#define ENGINE_LIVES_ON_THE_HEAP 1
#endif
#endif

#ifndef ENGINE_LIVES_ON_THE_HEAP
// Freed lives are handed out again last first; a new block is taken only when none is free. Blocks are never given
// back: a life outlives its object only while something still watches it, so the count of lives stays near the count
// of objects.
class LifePool {
public:
    void* Take() {
        if (Slot* const slot = free) {
            free = slot->next;
            return slot;
        }
        if (used == SLOTS_PER_BLOCK) {
            block = static_cast<Slot*>(::operator new(sizeof(Slot) * SLOTS_PER_BLOCK));
            used = 0;
        }
        return &block[used++];
    }
    void Give(void* memory) {
        Slot* const slot = static_cast<Slot*>(memory);
        slot->next = free;
        free = slot;
    }

private:
    union Slot {
        Slot* next;
        alignas(detail::Life) unsigned char bytes[sizeof(detail::Life)];
    };
    static constexpr size_t SLOTS_PER_BLOCK = 4096;

    Slot* free = nullptr;
    Slot* block = nullptr;
    size_t used = SLOTS_PER_BLOCK;
};

LifePool& Lives() {
    static auto& lives = *new LifePool; // lives are still forgotten while the process exits
    return lives;
}
#endif

// Read and written by every copy of a `Shared` object, so kept with the lives, which are of the same size.
struct SharedObjectCount : detail::SharedCount {
    Object* object = nullptr;

    static void* operator new(size_t size) { return detail::Life::operator new(size); }
    static void operator delete(void* memory) { detail::Life::operator delete(memory); }
};
static_assert(sizeof(SharedObjectCount) <= sizeof(detail::Life));

} // namespace

namespace detail {

void* Life::operator new(size_t size) {
#ifdef ENGINE_LIVES_ON_THE_HEAP
    return ::operator new(size);
#else
    static_assert(sizeof(Life) <= 24);
    (void)size;
    return Lives().Take();
#endif
}

void Life::operator delete(void* memory) {
#ifdef ENGINE_LIVES_ON_THE_HEAP
    ::operator delete(memory);
#else
    Lives().Give(memory);
#endif
}

void Forget(Life* life) {
    Unwatch(life->holder);
    delete life;
}

Watch::Watch(const Object* object) : life(object ? object->life : nullptr) {
    if (life)
        ++life->watchers;
}

bool Watch::Watches(const Object* object) const {
    return object && object->life == life;
}

Allocation::Allocation(size_t size)
    : memory(::operator new(size)), size(size), outer(std::exchange(innermostAllocation, this)) {}

Allocation::~Allocation() {
    innermostAllocation = outer;
    if (!isKept)
        ::operator delete(memory);
}

Life* Allocation::FindHolder(const Object* object, Life* life) {
    Allocation* const allocation = innermostAllocation;
    if (!allocation ||
        reinterpret_cast<size_t>(object) - reinterpret_cast<size_t>(allocation->memory) >= allocation->size)
        return nullptr;
    if (allocation->first)
        return allocation->first;
    allocation->first = life;
    return nullptr;
}

void Retire(Object* object) {
    if (!object)
        return;
    object->Silence();
    RetiredObjects().push_back(object);
}

SharedCount* StartSharing(Object* object) {
    auto* const count = new SharedObjectCount;
    count->object = object;
    count->release = [](SharedCount* released) {
        auto* const last = static_cast<SharedObjectCount*>(released);
        last->object->life->shared = nullptr;
        Retire(last->object);
        delete last;
    };
    return object->life->shared = count;
}

SharedCount* FindSharedCount(const Object* object) {
    if (!object->life->shared)
        throw std::logic_error(object->ClassName() + " is not held by a Shared");
    return object->life->shared;
}

void ThrowEmpty(const std::type_info& pointerType) {
    std::string name = ShortTypeName(pointerType);
    name.pop_back();
    throw std::logic_error("Empty reference to " + name);
}

} // namespace detail

Object::Object() : life(new detail::Life{.watchers = 1}) {
    life->holder = detail::Allocation::FindHolder(this, life);
    if (life->holder)
        ++life->holder->watchers;
    ++liveCount;
}

Object::~Object() {
    life->silenced = life->freed = true;
    Unwatch(life);
    --liveCount;
}

const std::string& Object::ClassName() const {
    return ShortTypeName(typeid(*this));
}

size_t Object::LiveCount() {
    return liveCount;
}

void Object::Silence() {
    life->silenced = true;
}

void FreeRetiredObjects() {
    // Freeing an object drops what it owns, which joins the next round.
    while (!RetiredObjects().empty()) {
        for (Object* object : std::exchange(RetiredObjects(), {}))
            delete object;
    }
}

} // namespace engine
