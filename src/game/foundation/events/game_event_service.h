#pragma once

#include "game/foundation/events/game_event_keys.h"
#include "game/foundation/prelude.h"

#include <map>

namespace pellinor {

/// A listener takes the event's one untyped argument, or nothing.
using GameEvent = Event<const std::any&>;
using GameEventCallback = Callback<const std::any&>;

/// The named events of one feature area. An id that the module does not declare is logged and refused.
class BaseGameEventServiceModule : public Object {
public:
    BaseGameEventServiceModule(std::string_view moduleId, std::vector<std::string_view> keys)
        : id(moduleId), eventKeys(std::move(keys)) {}

    void Init();
    void Dispose() { events.clear(); }

    std::string_view Id() const { return id; }
    const std::vector<std::string_view>& EventKeys() const { return eventKeys; }
    bool IsDisposed() const { return events.empty(); }
    [[nodiscard]] GameEvent* TryGetEvent(std::string_view eventId);

    void AddListener(std::string_view eventId, const GameEventCallback& callback);
    template <class T, class F>
    void AddListener(std::string_view eventId, T* owner, F function) {
        AddListener(eventId, Bind(owner, std::move(function)));
    }
    void RemoveListener(std::string_view eventId, const GameEventCallback& callback);
    /// Removes all of the owner's listeners of that event.
    void RemoveListener(std::string_view eventId, const Object* owner);
    void RaiseEvent(std::string_view eventId, const std::any& eventParam = {});

private:
    GameEvent* FindOrLog(std::string_view operation, std::string_view eventId);

    std::string_view id;
    std::vector<std::string_view> eventKeys;
    std::map<std::string_view, GameEvent> events;
};

/// The fixed set of channels through which screens and the tutorial talk without knowing each other.
class GameEventServiceManager : public Object {
public:
    GameEventServiceManager();
    void Dispose();

    [[nodiscard]] Ref<BaseGameEventServiceModule> TryGetEventServiceModule(std::string_view serviceModuleId) const;
    /// The event with this key, in whichever module declares it.
    [[nodiscard]] GameEvent* TryGetEvent(std::string_view eventId) const;

private:
    Map<std::string, Owned<BaseGameEventServiceModule>> gameEventServiceModules;
};

/// Short cuts to the registered service. Keys are unique, so they need no module.
///
///     GameEvents::Listen(subscriptions, GameEventKeys::Cadet::SHOWED, this, &CadetTutorial::OnShowed);
///     GameEvents::Raise(GameEventKeys::Lobby::SET_HEADER_BAR_CANVAS_GROUP_ALPHA, 0.5f);
class GameEvents {
public:
    [[nodiscard]] static Ref<BaseGameEventServiceModule> TryGetModule(std::string_view moduleId);
    static void Raise(std::string_view eventId, const std::any& eventParam = {});
    template <class T, class F>
    static void Listen(Subscriptions& subscriptions, std::string_view eventId, T* owner, F function) {
        if (GameEvent* event = FindOrLog(eventId))
            subscriptions.Add(*event, owner, std::move(function));
    }

    /// The argument when it is exactly a `T`.
    template <class T>
    [[nodiscard]] static std::optional<T> TryGetParam(const std::any& eventParam) {
        const T* value = std::any_cast<T>(&eventParam);
        return value ? std::optional<T>(*value) : std::nullopt;
    }

private:
    static GameEvent* FindOrLog(std::string_view eventId);
};

} // namespace pellinor
