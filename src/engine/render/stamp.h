#pragma once

#include "engine/render/texture.h"

namespace engine {

/// The built-in white pictures that particles, billboards and shadows are tinted from.
enum class Stamp { Soft, Disc, Ring, Spark, Star, Diamond, Square, Smoke, Crescent, Plus, Petal, Shadow };

const TexturePtr& TextureOf(Stamp stamp);

} // namespace engine
