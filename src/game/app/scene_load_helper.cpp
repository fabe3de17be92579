#include "game/app/scene_load_helper.h"

#include "game/foundation/shared_context.h"
#include "game/services/assets/asset_manager.h"
#include "game/ui/loading_screen.h"

namespace pellinor {

// A scene loaded singly takes the place of the one on screen at once. Under a cover that is still coming in, the
// scene on screen goes only once the cover hides it, so that neither it going nor the empty screen between the two
// scenes shows through.
Routine SceneLoadHelper::LoadScene(std::string sceneName, Callback<bool> callback) {
    if (const Ref<ILoadingCanvas> loading = SharedContext::Get<ILoadingCanvas>();
        loading && !loading->IsMenuPanelShowReadied())
        co_await WaitUntil([&] { return !loading || loading->IsMenuPanelShowReadied(); });
    const auto handle = Require<AssetManager>().LoadSceneAsync(sceneName, SceneLoadMode::Single);
    co_await WaitUntil([&] { return handle->IsDone(); });
    callback(handle->IsSuccess());
}

Routine SceneLoadHelper::LoadAdditiveScene(std::string sceneName, Callback<bool, Shared<AssetSceneHandle>> callback) {
    const auto handle = Require<AssetManager>().LoadSceneAsync(sceneName, SceneLoadMode::Additive);
    co_await WaitUntil([&] { return handle->IsDone(); });
    callback(handle->IsSuccess(), handle);
}

Routine SceneLoadHelper::UnloadScene(Shared<AssetSceneHandle> handle, Callback<> callback) {
    co_await handle->ReleaseAsync();
    callback();
}

bool SceneLoadHelper::IsLoaded(std::string_view sceneName) {
    return Scenes::IsLoaded(sceneName);
}

} // namespace pellinor
