#pragma once

#include "engine/core/object.h"

#include <cstring>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

namespace detail {

/// Tells one method or relay of an owner from another. Lambdas have none.
struct ListenerKey {
    ListenerKey() = default;
    template <class Pointer>
    explicit ListenerKey(Pointer pointer) : isSet(true) {
        static_assert(sizeof pointer <= sizeof words);
        std::memcpy(words, &pointer, sizeof pointer);
    }
    bool operator==(const ListenerKey&) const = default;

    size_t words[2] = {};
    bool isSet = false;
};

struct Listener : SharedCount {
    Listener(const Object* owner, ListenerKey key);
    virtual ~Listener();
    /// How many listeners exist, in events or not, for tests that look for leaks.
    static size_t LiveCount();
    virtual void Call(const void* const* arguments) = 0;

    Watch owner;
    ListenerKey key;
};

Shared<Listener> Adopt(Listener* listener);
/// Calls the listener unless it is empty or silenced, and keeps it alive meanwhile.
void Call(const Shared<Listener>& listener, const void* const* arguments);

template <class F, class... Args>
concept Receives = std::is_invocable_v<F&, const Args&...> || std::is_invocable_v<F&>;

template <class F, class... Args>
struct FunctionListener final : Listener {
    FunctionListener(const Object* owner, ListenerKey key, F function)
        : Listener(owner, key), function(std::move(function)) {}
    void Call(const void* const* arguments) override { Unpack(arguments, std::index_sequence_for<Args...>()); }
    template <size_t... I>
    void Unpack(const void* const* arguments, std::index_sequence<I...>) {
        if constexpr (std::is_invocable_v<F&, const Args&...>)
            function(*static_cast<std::remove_reference_t<const Args>*>(const_cast<void*>(arguments[I]))...);
        else
            function();
    }

    F function;
};

template <class T, class Method>
struct MethodCall {
    template <class... Args>
    auto operator()(Args&... args) const -> decltype((std::declval<T*>()->*std::declval<Method>())(args...)) {
        return (object->*method)(args...);
    }

    T* object;
    Method method;
};

template <class F>
struct Bound {
    const Object* owner;
    ListenerKey key;
    F function;
};

struct ListenerList;

} // namespace detail

/// Ties a method or a lambda to the object that it works on, making a `Callback` that falls silent with that object.
/// The method or lambda takes all of the callback's arguments, or none of them.
template <class T, class F>
auto Bind(T* owner, F function) {
    if constexpr (std::is_member_function_pointer_v<F>)
        return detail::Bound<detail::MethodCall<T, F>>{
            ObjectOf(owner), detail::ListenerKey(function), {owner, function}};
    else
        return detail::Bound<F>{ObjectOf(owner), {}, std::move(function)};
}

/// A callback without an owner, for a lambda whose captures outlive it: values, `Ref`s, a test's locals.
template <class F>
detail::Bound<F> Unguarded(F function) {
    return {nullptr, {}, std::move(function)};
}

/// Something to call later. Calling one that is empty, or whose owner has gone, does nothing.
///
///     void Load(UIPageEnum page, Callback<Ref<SceneObject>> onLoaded = {});
///     loader->Load(page, Bind(this, &ShopVisualizer::OnLoaded));
///     loader->Load(page, Bind(this, [this, tab] { Open(tab); }));
template <class... Args>
class Callback {
public:
    Callback() = default;
    Callback(std::nullptr_t) {}
    template <detail::Receives<Args...> F>
    Callback(detail::Bound<F> bound)
        : listener(detail::Adopt(
              new detail::FunctionListener<F, Args...>(bound.owner, bound.key, std::move(bound.function)))) {}
    /// A lambda that captures nothing needs no owner.
    template <class F>
        requires std::is_empty_v<F> && detail::Receives<F, Args...>
    Callback(F function) : Callback(Unguarded(function)) {}

    void operator()(Args... args) const {
        const void* const arguments[] = {__builtin_addressof(args)..., nullptr};
        detail::Call(listener, arguments);
    }
    explicit operator bool() const { return listener && !listener->owner.IsSilenced(); }

private:
    template <class...>
    friend class Event;
    friend class Subscriptions;

    Shared<detail::Listener> listener;
};

/// The part of an `Event` that does not depend on its arguments.
class EventBase {
public:
    EventBase() = default;
    EventBase(const EventBase&) = delete;
    EventBase& operator=(const EventBase&) = delete;

    /// Removes all of the owner's listeners.
    void Remove(const Object* owner) { RemoveListeners(owner, nullptr); }
    template <class Method>
    void Remove(const Object* owner, Method method) {
        const detail::ListenerKey key(method);
        RemoveListeners(owner, &key);
    }
    void Clear();
    size_t ListenerCount() const;
    bool HasListeners() const { return ListenerCount() > 0; }

protected:
    /// Answers false when the listener is empty or there already.
    bool AddListener(const Shared<detail::Listener>& listener);
    void RemoveListener(const Shared<detail::Listener>& listener);
    void Raise(const void* const* arguments) const;

private:
    friend class Subscriptions;

    void RemoveListeners(const Object* owner, const detail::ListenerKey* key);

    Shared<detail::ListenerList> list;
};

/// Calls a snapshot of its listeners in the order added, skipping those whose owner has been silenced. It survives
/// its sender being dropped mid-raise. Adding the same owner and method, or the same relay, again does nothing.
///
///     wallet->EventChanged.Add(this, &HeaderBar::OnWalletChanged);
///     panel->EventBackClicked.Relay(this, EventBackClicked); // re-raise as my own
///     wallet->EventChanged.Remove(this);
///     EventChanged(currency, amount);
template <class... Args>
class Event : public EventBase {
public:
    template <class T, class F>
    void Add(T* owner, F function) {
        Add(Callback<Args...>(Bind(owner, std::move(function))));
    }
    void Add(const Callback<Args...>& callback) { AddListener(callback.listener); }
    /// `target` is an event of `owner` with the same arguments, or with none.
    template <class... Others>
    void Relay(const Object* owner, Event<Others...>& target) {
        Add(MakeRelay(owner, target));
    }

    using EventBase::Remove;
    void Remove(const Callback<Args...>& callback) { RemoveListener(callback.listener); }

    void operator()(Args... args) const {
        const void* const arguments[] = {__builtin_addressof(args)..., nullptr};
        Raise(arguments);
    }

private:
    friend class Subscriptions;

    template <class... Others>
    struct Relayer {
        void operator()(const Others&... args) const { (*target)(args...); }
        Event<Others...>* target;
    };

    template <class... Others>
    static Callback<Args...> MakeRelay(const Object* owner, Event<Others...>& target) {
        return detail::Bound<Relayer<Others...>>{
            owner, detail::ListenerKey(static_cast<const EventBase*>(&target)), {&target}};
    }
};

/// A group of listeners that are removed together, by `Clear` or when the group goes. The events may go first.
///
///     subscriptions.Add(stats->EventHpChanged, this, &CharacterBar::OnHpChanged);
///     subscriptions.Relay(panel->EventClosed, this, EventClosed);
///     subscriptions.Clear();
class Subscriptions {
public:
    Subscriptions();
    Subscriptions(Subscriptions&& other) noexcept;
    Subscriptions& operator=(Subscriptions&& other) noexcept;
    ~Subscriptions();

    template <class T, class F, class... Args>
    void Add(Event<Args...>& event, T* owner, F function) {
        Keep(event, Callback<Args...>(Bind(owner, std::move(function))).listener);
    }
    template <class... Args>
    void Add(Event<Args...>& event, const std::type_identity_t<Callback<Args...>>& callback) {
        Keep(event, callback.listener);
    }
    template <class... Args, class... Others>
    void Relay(Event<Args...>& event, const Object* owner, Event<Others...>& target) {
        Keep(event, Event<Args...>::MakeRelay(owner, target).listener);
    }
    void Clear();
    bool IsEmpty() const;

private:
    struct Entry;

    void Keep(EventBase& event, const Shared<detail::Listener>& listener);

    std::vector<Entry> entries;
};

} // namespace engine
