#include "game/app/scene_load_helper.h"

#include "game/foundation/shared_context.h"
#include "game/services/assets/asset_manager.h"

namespace pellinor {

Routine SceneLoadHelper::LoadScene(std::string sceneName, Callback<bool> callback) {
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
