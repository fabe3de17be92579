/*
 * Keeps the listeners of an event and calls them. An event and the Subscriptions groups that added
 * to it share one ListenerList, created at the first add and never replaced, so a group can still
 * remove its listeners after the event has gone. Listeners with silenced owners are skipped when
 * raising and counting, and dropped at the next add.
 */
#include "engine/core/event.h"

#include <algorithm>
#include <array>

namespace engine {
namespace detail {

struct ListenerList {
    std::vector<Shared<Listener>> listeners;
};

namespace {
size_t liveListeners = 0;
} // namespace

Listener::Listener(const Object* owner, ListenerKey key)
    : SharedCount{0, [](SharedCount* listener) { delete static_cast<Listener*>(listener); }}, owner(owner), key(key) {
    ++liveListeners;
}

Listener::~Listener() {
    --liveListeners;
}

size_t Listener::LiveCount() {
    return liveListeners;
}

Shared<Listener> Adopt(Listener* listener) {
    return {listener, listener};
}

void Call(const Shared<Listener>& listener, const void* const* arguments) {
    // The copy is needed because Raise may pass a reference into the list, and the listener may
    // remove itself or destroy the event while it runs.
    if (const Shared<Listener> held = listener; held && !held->owner.IsSilenced())
        held->Call(arguments);
}

} // namespace detail

namespace {

using ListenerHold = Shared<detail::Listener>;

bool IsSame(const ListenerHold& a, const ListenerHold& b) {
    // Lambdas have no key, so they match only as the very same listener; binding one twice adds it
    // twice.
    return a == b || (a->key.isSet && a->key == b->key && a->owner == b->owner);
}

} // namespace

void EventBase::Clear() {
    if (list)
        list->listeners.clear();
}

size_t EventBase::ListenerCount() const {
    return list ? std::ranges::count_if(list->listeners,
                                        [](const ListenerHold& each) { return !each->owner.IsSilenced(); })
                : 0;
}

bool EventBase::AddListener(const ListenerHold& listener) {
    if (!listener)
        return false;
    if (!list)
        list = MakeShared<detail::ListenerList>();
    std::erase_if(list->listeners, [](const ListenerHold& each) { return each->owner.IsSilenced(); });
    if (std::ranges::any_of(list->listeners, [&](const ListenerHold& each) { return IsSame(each, listener); }))
        return false;
    list->listeners.push_back(listener);
    return true;
}

void EventBase::RemoveListener(const ListenerHold& listener) {
    if (list && listener)
        std::erase_if(list->listeners, [&](const ListenerHold& each) { return IsSame(each, listener); });
}

void EventBase::RemoveListeners(const Object* owner, const detail::ListenerKey* key) {
    if (list)
        std::erase_if(list->listeners, [&](const ListenerHold& each) {
            return each->owner.Watches(owner) && (!key || each->key == *key);
        });
}

void EventBase::Raise(const void* const* arguments) const {
    if (!list || list->listeners.empty())
        return;
    if (list->listeners.size() == 1)
        return detail::Call(list->listeners.front(), arguments);
    // A listener may add or remove listeners, so a copy of the list is walked: on the stack while the list is short.
    constexpr size_t FEW = 8;
    if (const size_t count = list->listeners.size(); count <= FEW) {
        std::array<ListenerHold, FEW> held;
        std::ranges::copy(list->listeners, held.begin());
        // The event is not touched from here on, since a listener may destroy it. A listener
        // removed meanwhile is still called in this round unless its owner is silenced.
        for (size_t i = 0; i < count; ++i)
            detail::Call(held[i], arguments);
        return;
    }
    for (const ListenerHold& listener : std::vector(list->listeners))
        detail::Call(listener, arguments);
}

struct Subscriptions::Entry {
    Shared<detail::ListenerList> list;
    ListenerHold listener;
};

Subscriptions::Subscriptions() = default;

Subscriptions::Subscriptions(Subscriptions&& other) noexcept = default;

Subscriptions& Subscriptions::operator=(Subscriptions&& other) noexcept {
    // Must come before the swap, or the old listeners would pass to the other group and stay in
    // their events.
    Clear();
    entries.swap(other.entries);
    return *this;
}

Subscriptions::~Subscriptions() {
    Clear();
}

void Subscriptions::Clear() {
    // The entries are taken out first, since releasing a listener can run destructors of its
    // captures that reach this group again. Erasing goes by identity, so an equal listener added
    // later elsewhere stays.
    for (const Entry& entry : std::exchange(entries, {}))
        std::erase(entry.list->listeners, entry.listener);
}

bool Subscriptions::IsEmpty() const {
    return entries.empty();
}

void Subscriptions::Keep(EventBase& event, const ListenerHold& listener) {
    // A listener refused as a duplicate is not recorded, so the group won't remove one it did not
    // add. The list is read after the add, which may create it.
    if (event.AddListener(listener))
        entries.push_back({event.list, listener});
}

} // namespace engine
