#pragma once

#include <map>
#include <string>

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
    /// Settings that are kept by name and have no effect on this renderer, such as a texture group's level bias.
    std::map<std::string, float> storedValues;
};

} // namespace engine
