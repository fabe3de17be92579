#pragma once

#include "engine/core/event.h"
#include "engine/core/object.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SceneObject;

enum class SceneLoadMode { Single, Additive };

struct SceneOperation {
    bool IsDone = false;
    bool Succeeded = false;
};

/// The loaded scenes. A scene is a `<scene address="...">` template whose children become roots; its address is its
/// name. Loads and unloads happen in the next frame, and a failure is logged and leaves what was loaded.
class Scenes {
public:
    static Shared<SceneOperation> Load(std::string name, SceneLoadMode mode = SceneLoadMode::Single,
                                       Callback<bool> onDone = {});
    static Shared<SceneOperation> Unload(std::string name, Callback<bool> onDone = {});

    static bool IsLoaded(std::string_view name);
    static std::vector<std::string> Loaded();
    /// The scene that new roots join: the last one loaded singly.
    static std::string Active();
    static std::vector<Ref<SceneObject>> Roots(std::string_view name);

    /// Raised after the scene's components are created and enabled, before they start.
    static Event<std::string, SceneLoadMode>& EventLoaded();
    static Event<std::string>& EventUnloaded();
};

} // namespace engine
