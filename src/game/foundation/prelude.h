#pragma once

// What every file of the game starts from: the engine's core and scene objects, under the game's own namespace.

#include "engine/core/clock.h"
#include "engine/core/containers.h"
#include "engine/core/date_time.h"
#include "engine/core/event.h"
#include "engine/core/fields.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/string_enum.h"
#include "engine/core/type_name.h"
#include "engine/scene/scene_object.h"

#include <any>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pellinor {
using namespace engine;
} // namespace pellinor
