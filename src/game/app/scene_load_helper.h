#pragma once

#include "game/foundation/prelude.h"

namespace pellinor {

class AssetSceneHandle;

/// Routines that load and unload scenes of the content catalogue. A failure is only reported to the callback.
class SceneLoadHelper {
public:
    static Routine LoadScene(std::string sceneName, Callback<bool> callback);
    static Routine LoadAdditiveScene(std::string sceneName, Callback<bool, Shared<AssetSceneHandle>> callback);
    static Routine UnloadScene(Shared<AssetSceneHandle> handle, Callback<> callback);
    static bool IsLoaded(std::string_view sceneName);
};

} // namespace pellinor
