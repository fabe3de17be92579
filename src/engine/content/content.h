#pragma once

#include "engine/content/operation.h"
#include "engine/scene/asset.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class SceneObject;
class Transform;

/// Loads by address from what is packaged and what has been downloaded, completing in the next frame. A missing address
/// fails quietly; an asset that is wrong is also logged. `AssetLibrary::Load` does the same at once.
///
///     atlasLoad = Content::Load<SpriteAtlas>("Item_Atlas", Bind(this, &ItemIcon::OnAtlasLoaded));
///     pageLoad = Content::Instantiate("ShopPage", canvas, Bind(this, &ShopVisualizer::OnPageLoaded));
///     pageLoad->Release(); // destroys the page
class Content {
public:
    /// Mounts "packaged" of `ProcessSettings::assetsDir`. Whoever starts the engine calls it once.
    static void MountPackaged();

    template <class T>
    static Shared<Operation<Shared<T>>> Load(std::string address,
                                             std::type_identity_t<Callback<Shared<T>>> onDone = {}) {
        auto operation = Operation<Shared<T>>::Start(std::move(onDone));
        RunLater(*operation, address, [target = operation.Get(), address] {
            if (Shared<T> asset = AssetLibrary::TryLoad<T>(address))
                target->Succeed(std::move(asset));
        });
        return operation;
    }

    /// The instance keeps its local pose. It fails if the parent has been destroyed meanwhile.
    static Shared<Operation<Ref<SceneObject>>> Instantiate(std::string address, Transform* parent = nullptr,
                                                           Callback<Ref<SceneObject>> onDone = {});

    /// The addresses that carry any of the labels, each once.
    static Shared<Operation<std::vector<std::string>>> ListByLabel(std::vector<std::string> labels,
                                                                   Callback<std::vector<std::string>> onDone = {});

private:
    /// Runs `work` in the next frame unless the operation is released, and fails the operation if that leaves it
    /// undone.
    static void RunLater(ContentOperation& operation, std::string address, std::function<void()> work);
};

} // namespace engine
