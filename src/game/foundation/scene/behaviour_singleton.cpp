/*
 * Keeps track of the instance of each singleton component and restarts the game from a scene.
 * Instance in the template calls Resolve when no live instance is registered, and the creation and
 * destruction hooks keep the registration in step with the object's life. RestartGame runs a
 * routine on a temporary object, which clears old objects away and then loads the scene.
 */
#include "game/foundation/scene/behaviour_singleton.h"

#include "engine/scene/scenes.h"
#include "game/foundation/shared_context.h"
#include "game/foundation/vn_logger.h"

namespace pellinor {
namespace {

void LogAbout(std::string_view name, std::string_view message, VNLogLevel level) {
    VNLogger::Log(fmt::format("[{}] {}", name, message), level);
}

class RestartBehaviour : public Component {
public:
    Routine Restart(std::string sceneName, std::vector<std::string> excludedNames) {
        SingletonBase::ClearAllSingleton();
        for (const Ref<Transform>& transform : FindComponents<Transform>()) {
            SceneObject* object = transform->GetSceneObject();
            // Singletons follow their own flag and not the excluded names. The restart object is
            // spared because this routine runs on it.
            if (const auto singleton = object->GetComponent<BehaviourSingletonBase>()) {
                if (singleton->DestroyOnGameRestart())
                    singleton->Destroy();
            } else if (object != GetSceneObject() && !Contains(excludedNames, object->Name())) {
                Destroy(object);
            }
        }
        co_await NextFrame();
        Scenes::Load(sceneName, SceneLoadMode::Single, Bind(this, [this] { Destroy(GetSceneObject()); }));
    }
};

struct RunningRestart {
    Ref<RestartBehaviour> behaviour;
};

} // namespace

// Forgetting the instance first makes OnDestroyed leave isQuitting alone, so Instance can create
// another afterwards. When the registered instance is destroyed in another way, Instance returns
// null until a new one is created.
void BehaviourSingletonBase::Destroy() {
    GetRegistration().instance = nullptr;
    engine::Destroy(GetSceneObject());
}

// With nothing found a new object is made. With three found, a warning is logged, the first is
// registered and the other two are left as they are.
void BehaviourSingletonBase::Resolve(Registration& registration, const std::string& name,
                                     const std::vector<Ref<Component>>& found, ComponentFactory factory) {
    if (found.size() > 1)
        LogAbout(name, "More than 1 singleton detected", VNLogLevel::Warning);
    if (found.empty())
        LogAbout(name, "Instantiate new instance", VNLogLevel::Info);
    registration.instance = found.empty() ? SceneObject::Create(name)->AddComponent(factory) : found.front().Get();
}

void BehaviourSingletonBase::OnCreated() {
    Registration& registration = GetRegistration();
    if (registration.instance.IsLive() && registration.instance != this) {
        LogAbout(ClassName(), "Instance already existed, new instance will be destroyed", VNLogLevel::Warning);
        engine::Destroy(GetSceneObject());
    }
    KeepAcrossLoads(this);
    registration.isQuitting = false;
}

void BehaviourSingletonBase::OnDestroyed() {
    LogAbout(ClassName(), "Instance destroyed", VNLogLevel::Info);
    if (GetRegistration().instance == this)
        GetRegistration().isQuitting = true;
}

bool GameRestart::IsRestarting() {
    return Service<RunningRestart>().behaviour.IsLive();
}

// A call during a running restart is dropped together with its arguments.
void GameRestart::RestartGame(std::string sceneName, std::vector<std::string> excludedObjectNameList) {
    if (IsRestarting())
        return;
    const auto behaviour = SceneObject::Create("restart")->AddComponent<RestartBehaviour>();
    Service<RunningRestart>().behaviour = behaviour;
    behaviour->StartRoutine(behaviour->Restart(std::move(sceneName), std::move(excludedObjectNameList)));
}

} // namespace pellinor
