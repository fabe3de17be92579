#pragma once

#include "game/foundation/prelude.h"

#include <cstdint>
#include <typeinfo>

namespace pellinor {

namespace context_detail {
/// Counts every change to the singletons and to what the shared context holds; it never goes back.
inline uint64_t sharedContextChanges = 1;
} // namespace context_detail

/// Keeps the one instance of each plain singleton, so that a restart can drop them all.
class SingletonBase {
public:
    static void ClearAllSingleton();

protected:
    static Object* Find(const std::type_info& type);
    static Object* Keep(const std::type_info& type, Owned<Object> instance);
    static void Forget(const std::type_info& type);
};

/// The base of a class `T` whose one instance is created on first use.
template <class T>
class Singleton : public Object, public SingletonBase {
public:
    static T& Instance() {
        return static_cast<T&>(HasInstance() ? *Find(typeid(T)) : *Keep(typeid(T), MakeOwned<T>()));
    }
    static bool HasInstance() { return Find(typeid(T)) != nullptr; }
    static void Clear() { Forget(typeid(T)); }
};

/// The registry in which long-lived services find each other. The key is the type named at the call, which may be a
/// base or an interface. It owns nothing.
///
///     SharedContext::Add(this);
///     if (auto shop = SharedContext::Get<ShopManager>())
///         shop->Refresh();
///     Require<TimeManager>().CurrentServerTime();
///     SharedContext::Remove(this);
class SharedContext : public Singleton<SharedContext> {
public:
    /// A live object already registered under the key stays.
    template <class T>
    static void Add(T* object) {
        AddEntry(typeid(T), object, ObjectOf(object));
    }
    template <class T>
    static Ref<T> Get() {
        return static_cast<T*>(FindEntry(typeid(T)));
    }
    /// An answer of `Get` kept by its caller, with the count of changes it was found at.
    template <class T>
    struct Kept {
        Ref<T> object;
        uint64_t changes = 0;
    };
    /// Answers what `Get<T>` answers, looked up again only when something was added or removed since `kept` was.
    template <class T>
    static const Ref<T>& Get(Kept<T>& kept) {
        if (kept.changes != context_detail::sharedContextChanges)
            kept = {Get<T>(), context_detail::sharedContextChanges};
        return kept.object;
    }
    template <class T>
    [[nodiscard]] static Ref<T> TryGet() {
        return Get<T>();
    }
    /// Throws when nothing is registered.
    template <class T>
    static T& Require() {
        return *static_cast<T*>(RequireEntry(typeid(T)));
    }
    /// Goes by the key alone: the object only names the type.
    template <class T>
    static void Remove(const T* = nullptr) {
        RemoveEntry(typeid(T));
    }

private:
    struct Entry {
        void* pointer = nullptr;
        Ref<const Object> object;
    };

    static void AddEntry(const std::type_info& key, void* pointer, const Object* object);
    static void* FindEntry(const std::type_info& key);
    static void* RequireEntry(const std::type_info& key);
    static void RemoveEntry(const std::type_info& key);

    Map<const std::type_info*, Entry> objects;
};

template <class T>
T& Require() {
    return SharedContext::Require<T>();
}

} // namespace pellinor
