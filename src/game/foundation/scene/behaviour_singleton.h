#pragma once

#include "engine/core/service.h"
#include "engine/scene/scene_object.h"
#include "game/foundation/prelude.h"

namespace pellinor {

/// The part of a singleton component that does not depend on its class.
class BehaviourSingletonBase : public Component {
public:
    void Describe(Fields& fields) override { fields("destroyOnGameRestart", destroyOnGameRestart); }
    bool DestroyOnGameRestart() const { return destroyOnGameRestart; }
    /// Forgets the instance and destroys this object.
    void Destroy();

protected:
    struct Registration {
        Ref<Component> instance;
        /// Set when the instance is destroyed, so that nobody creates another on the way out.
        bool isQuitting = false;
    };

    static void Resolve(Registration& registration, const std::string& name, const std::vector<Ref<Component>>& found,
                        ComponentFactory factory);
    virtual Registration& GetRegistration() const = 0;
    void OnCreated() override;
    void OnDestroyed() override;

private:
    bool destroyOnGameRestart = true;
};

/// The base of a component `T` of which one is alive, across scene loads. Asking for it finds or creates it.
template <class T>
class BehaviourSingleton : public BehaviourSingletonBase {
public:
    static Ref<T> Instance() {
        Slot& slot = Service<Slot>();
        if (slot.isQuitting)
            return nullptr;
        if (!HasInstance()) {
            const auto found = FindComponents<T>();
            Resolve(slot, TypeName<T>(), {found.begin(), found.end()}, &engine::detail::MakeComponent<T>);
        }
        return static_cast<T*>(slot.instance.Get());
    }
    static bool HasInstance() { return Service<Slot>().instance.IsLive(); }

protected:
    static void SetInstance(T* instance) { Service<Slot>().instance = instance; }

private:
    struct Slot : Registration {};

    Registration& GetRegistration() const final { return Service<Slot>(); }
};

/// Starts afresh from a scene: drops the singletons, destroys every object that is not excluded, and loads the scene.
class GameRestart {
public:
    static bool IsRestarting();
    static void RestartGame(std::string sceneName, std::vector<std::string> excludedObjectNameList = {});
};

} // namespace pellinor
