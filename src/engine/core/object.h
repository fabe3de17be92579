#pragma once

#include <concepts>
#include <cstddef>
#include <new>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace engine {

class Object;

namespace detail {

struct SharedCount {
    int holders = 0;
    void (*release)(SharedCount*) = nullptr;
};

/// What is known of an object, kept for as long as anything asks about it. Every reference reads it before the
/// object, so lives are kept side by side in blocks of their own, in the order they are made: the lives of one
/// character's parts share a few cache lines, where each on the heap would sit on a line of its own.
struct Life {
    int watchers = 0;
    bool silenced = false;
    bool freed = false;
    Life* holder = nullptr; // of the object that holds this one by value
    SharedCount* shared = nullptr;

    static void* operator new(size_t size);
    static void operator delete(void* memory);
};

void Forget(Life* life);

/// Watches one object's life. An empty watch is never silenced.
class Watch {
public:
    Watch() = default;
    explicit Watch(const Object* object);
    Watch(const Watch& other) : life(other.life) {
        if (life)
            ++life->watchers;
    }
    Watch(Watch&& other) noexcept : life(other.life) { other.life = nullptr; }
    Watch& operator=(Watch other) noexcept {
        Life* const mine = life;
        life = other.life;
        other.life = mine;
        return *this;
    }
    ~Watch() {
        if (life && --life->watchers == 0)
            Forget(life);
    }

    bool IsSilenced() const { return life && (life->silenced || (life->holder && life->holder->silenced)); }
    bool Exists() const { return life && !life->freed; }
    bool Watches(const Object* object) const;
    Life* Get() const { return life; }
    bool operator==(const Watch&) const = default;

private:
    Life* life = nullptr;
};

/// The memory of an object under construction. Objects built inside it are that object's members.
class Allocation {
public:
    explicit Allocation(size_t size);
    Allocation(const Allocation&) = delete;
    ~Allocation();

    void* Memory() const { return memory; }
    void Keep() { isKept = true; }
    /// Answers the life of the object whose memory holds `object`, or null when `object` is the first one there.
    static Life* FindHolder(const Object* object, Life* life);

private:
    void* memory;
    size_t size;
    Life* first = nullptr;
    Allocation* outer;
    bool isKept = false;
};

template <class T, class... Args>
T* Construct(Args&&... args) {
    Allocation allocation(sizeof(T));
    T* const object = new (allocation.Memory()) T(std::forward<Args>(args)...);
    allocation.Keep();
    return object;
}

void Retire(Object* object);
SharedCount* StartSharing(Object* object);
SharedCount* FindSharedCount(const Object* object);
[[noreturn]] void ThrowEmpty(const std::type_info& pointerType);

} // namespace detail

/// The base of everything with behaviour. Once silenced, none of an object's listeners, callbacks or routine steps
/// runs again; its memory stays until the end of the frame, so that `this` is safe for the rest of any call.
class Object {
public:
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    bool IsSilenced() const { return life->silenced || (life->holder && life->holder->silenced); }
    /// The short name of the object's own class.
    const std::string& ClassName() const;

    /// How many objects exist, for tests that look for leaks.
    static size_t LiveCount();

protected:
    void Silence();

private:
    friend class detail::Watch;
    friend void detail::Retire(Object*);
    friend detail::SharedCount* detail::StartSharing(Object*);
    friend detail::SharedCount* detail::FindSharedCount(const Object*);

    detail::Life* life;
};

/// Frees the objects that have been dropped. The main loop calls it at the end of every frame.
void FreeRetiredObjects();

/// The object behind a pointer, which may be to an interface that the object implements.
template <class T>
const Object* ObjectOf(const T* pointer) {
    if constexpr (std::is_convertible_v<const T*, const Object*>)
        return pointer;
    else
        return pointer ? &dynamic_cast<const Object&>(*pointer) : nullptr;
}

/// The single owner of an object. Dropping it silences the object at once and frees it at the end of the frame.
///
///     Owned<ShopVisualizer> visualizer = MakeOwned<ShopVisualizer>(*this);
///     visualizer->Show();
///     visualizer = nullptr; // safe even inside one of the visualizer's own calls
template <class T>
class Owned {
public:
    Owned() = default;
    Owned(std::nullptr_t) {}
    Owned(Owned&& other) noexcept
        : pointer(std::exchange(other.pointer, nullptr)), object(std::exchange(other.object, nullptr)) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Owned(Owned<U>&& other) noexcept
        : pointer(std::exchange(other.pointer, nullptr)), object(std::exchange(other.object, nullptr)) {}
    Owned& operator=(Owned other) noexcept {
        std::swap(pointer, other.pointer);
        std::swap(object, other.object);
        return *this;
    }
    ~Owned() { detail::Retire(object); }

    T* Get() const { return pointer; }
    T* operator->() const {
        if (!pointer)
            detail::ThrowEmpty(typeid(T*));
        return pointer;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return pointer != nullptr; }
    bool operator==(const T* other) const { return pointer == other; }
    void Reset() { *this = nullptr; }

private:
    template <class>
    friend class Owned;
    template <class U, class... Args>
    friend Owned<U> MakeOwned(Args&&...);

    T* pointer = nullptr;
    Object* object = nullptr;
};

template <class T, class... Args>
Owned<T> MakeOwned(Args&&... args) {
    Owned<T> owned;
    owned.object = owned.pointer = detail::Construct<T>(std::forward<Args>(args)...);
    return owned;
}

/// A counted, nullable pointer for things with identity and several holders. For the main thread only.
///
///     Shared<SquadInfo> squad = MakeShared<SquadInfo>();
///     if (auto arena = stage.As<ArenaStageInfo>())
///         Use(*arena);
///
/// When `T` is an `Object`, the last release acts like dropping an `Owned`.
template <class T>
class Shared {
public:
    Shared() = default;
    Shared(std::nullptr_t) {}
    Shared(const Shared& other) : Shared(other.pointer, other.count) {}
    Shared(Shared&& other) noexcept : pointer(other.pointer), count(other.count) {
        other.pointer = nullptr;
        other.count = nullptr;
    }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Shared(const Shared<U>& other) : Shared(other.pointer, other.count) {}
    /// Joins the holders of `count`; `MakeShared` and `ShareThis` are the ways to get one.
    Shared(T* pointer, detail::SharedCount* count) : pointer(pointer), count(pointer ? count : nullptr) {
        if (this->count)
            ++count->holders;
    }
    Shared& operator=(Shared other) noexcept {
        std::swap(pointer, other.pointer);
        std::swap(count, other.count);
        return *this;
    }
    ~Shared() {
        if (count && --count->holders == 0)
            count->release(count);
    }

    T* Get() const { return pointer; }
    T* operator->() const {
        if (!pointer)
            detail::ThrowEmpty(typeid(T*));
        return pointer;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return pointer != nullptr; }
    template <class U>
    bool operator==(const Shared<U>& other) const {
        return pointer == other.pointer;
    }
    bool operator==(const T* other) const { return pointer == other; }
    void Reset() { *this = nullptr; }
    /// The same thing as a `U`; empty when it is none.
    template <class U>
    Shared<U> As() const {
        return {dynamic_cast<U*>(pointer), count};
    }
    size_t Hash() const { return reinterpret_cast<size_t>(count) >> 4; }

private:
    template <class>
    friend class Shared;

    T* pointer = nullptr;
    detail::SharedCount* count = nullptr;
};

namespace detail {

template <class T>
struct SharedBox : SharedCount {
    template <class... Args>
    explicit SharedBox(Args&&... args) : SharedCount{0, &Release}, value(std::forward<Args>(args)...) {}
    static void Release(SharedCount* box) { delete static_cast<SharedBox*>(box); }

    T value;
};

} // namespace detail

template <class T, class... Args>
Shared<T> MakeShared(Args&&... args) {
    if constexpr (std::is_base_of_v<Object, T>) {
        T* const object = detail::Construct<T>(std::forward<Args>(args)...);
        return {object, detail::StartSharing(object)};
    } else {
        auto* const box = new detail::SharedBox<T>(std::forward<Args>(args)...);
        return {&box->value, box};
    }
}

/// One more hold on an `Object` that `MakeShared` made. Throws for any other, and after the last release.
template <class T>
Shared<T> ShareThis(T* object) {
    return {object, detail::FindSharedCount(object)};
}

/// A weak reference: the type of every member that does not own. It tests false once the object is freed.
///
///     Ref<ISkillUser> user = character; // from a pointer, an Owned, a Shared or another Ref
///     if (user)
///         user->Cast();                 // dereferencing an empty one throws
///     Heal(user);                       // converts to a plain pointer, null when the object has gone
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(U* target) : pointer(target), watch(ObjectOf(target)) {}
    template <class U>
        requires(!std::is_same_v<U, T> && std::is_convertible_v<U*, T*>)
    Ref(const Ref<U>& other) : pointer(other.Get()), watch(other.watch) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Owned<U>& owner) : Ref(owner.Get()) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Shared<U>& holder) : Ref(holder.Get()) {}

    T* Get() const { return watch.Exists() ? pointer : nullptr; }
    operator T*() const { return Get(); }
    T* operator->() const {
        if (!watch.Exists())
            detail::ThrowEmpty(typeid(T*));
        return pointer;
    }
    T& operator*() const { return *operator->(); }
    /// False already when the object has been dropped or destroyed, though its memory is still there.
    bool IsLive() const { return watch.Exists() && !watch.IsSilenced(); }
    void Reset() { *this = nullptr; }
    /// The same object as a `U`; empty when it is none.
    template <class U>
    Ref<U> As() const {
        return dynamic_cast<U*>(Get());
    }

    /// References to one object stay equal after it has gone, so a `Ref` can be the key of a map.
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return watch == other.watch;
    }
    template <class U>
    bool operator==(U* other) const {
        return Get() == other;
    }
    bool operator==(std::nullptr_t) const { return !watch.Exists(); }
    size_t Hash() const { return reinterpret_cast<size_t>(watch.Get()) >> 4; }

private:
    template <class>
    friend class Ref;

    T* pointer = nullptr;
    detail::Watch watch;
};

template <class T>
Ref(T*) -> Ref<T>;

} // namespace engine
