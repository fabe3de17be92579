/*
 * Turns the immediate calls of `AssetLibrary` into operations that finish later. A public method
 * starts an operation, hands its work to `RunLater`, and returns the handle at once. The work
 * either completes the operation or leaves it undone, which `RunLater` turns into a failure.
 */
#include "engine/content/content.h"

#include "engine/core/containers.h"
#include "engine/core/log.h"
#include "engine/core/service.h"
#include "engine/os/process_settings.h"
#include "engine/scene/main_loop.h"
#include "engine/scene/scene_object.h"

namespace engine {
namespace {

class InstanceOperation : public Operation<Ref<SceneObject>> {
public:
    using Operation::Operation;

protected:
    void ReleaseResult() override {
        // Has to come before the base call, which replaces the result with an empty one and so
        // loses the instance.
        Destroy(Result());
        Operation::ReleaseResult();
    }
};

} // namespace

void Content::MountPackaged() {
    AssetLibrary::MountFolder((Service<ProcessSettings>().assetsDir / "packaged").string());
}

Shared<Operation<Ref<SceneObject>>> Content::Instantiate(std::string address, Transform* parent,
                                                         Callback<Ref<SceneObject>> onDone) {
    // Made by hand because `Start` would create a plain `Operation`, whose release leaves the
    // instance in the scene. `Begin` then does the rest of what `Start` does.
    const auto operation = MakeShared<InstanceOperation>(std::move(onDone));
    operation->Begin();
    // `hadParent` tells "no parent was asked for" from "the parent has died since", as the `Ref`
    // is not live in either case.
    RunLater(*operation, address, [target = operation.Get(), address, hadParent = bool(parent), parent = Ref(parent)] {
        if (hadParent && (!parent.IsLive() || parent->GetSceneObject()->IsBeingDestroyed()))
            target->Fail("The parent of " + address + " has been destroyed");
        else if (const Shared<Template> original = AssetLibrary::TryLoad<Template>(address))
            target->Succeed(engine::Instantiate(original->Root(), parent));
    });
    return operation;
}

Shared<Operation<std::vector<std::string>>> Content::ListByLabel(std::vector<std::string> labels,
                                                                 Callback<std::vector<std::string>> onDone) {
    auto operation = Operation<std::vector<std::string>>::Start(std::move(onDone));
    RunLater(*operation, {}, [target = operation.Get(), labels = std::move(labels)] {
        // An address found under two labels is listed once. Without labels the operation succeeds
        // with an empty list.
        Set<std::string> addresses;
        for (const std::string& label : labels) {
            for (const std::string& address : AssetLibrary::WithLabel(label))
                addresses.insert(address);
        }
        target->Succeed({addresses.begin(), addresses.end()});
    });
    return operation;
}

void Content::RunLater(ContentOperation& operation, std::string address, std::function<void()> work) {
    MainLoop::Post(Bind(&operation, [&operation, address = std::move(address), work = std::move(work)] {
        if (operation.IsReleased())
            return;
        RunGuarded("Loading " + address, work);
        // Also reached when the work released the operation itself. `Fail` then only clears the
        // result, and no callback comes.
        if (!operation.IsDone())
            operation.Fail("Nothing of that kind can be loaded from the address " + address);
    }));
}

} // namespace engine
