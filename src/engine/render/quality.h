#pragma once

#include <map>
#include <string>
#include <string_view>

namespace engine {

enum class Antialiasing {
    None,
    /// Softens the edges of the finished 3D picture.
    Fast,
    Multisample,
};

/// How finely the 3D scene is drawn. Reach it with `Service<Quality>()`. Canvases always have every pixel.
struct Quality {
    /// The share of the screen's width and height that a base camera draws.
    float renderScale = 1;
    Antialiasing antialiasing = Antialiasing::Multisample;
    /// By texture group ("Character", "Env", "Effect"): how many times the resolution of the 3D scene's pictures in
    /// that group is halved, as their finest mip levels are left out. A group that is not listed keeps every level.
    std::map<std::string, int, std::less<>> textureLevelBias;
    /// Settings that are kept by name and have no effect on this renderer, such as the bones that a vertex follows
    /// (nothing here is skinned) or the budget of particle collision rays (particles here collide with nothing).
    std::map<std::string, float> storedValues;

    int TextureLevelBias(std::string_view group) const {
        const auto found = textureLevelBias.find(group);
        return found == textureLevelBias.end() ? 0 : found->second;
    }
};

} // namespace engine
