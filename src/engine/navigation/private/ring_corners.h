#pragma once

#include "engine/navigation/walkable_area.h"

#include <cstdint>

namespace engine {

/// The corners of a ring that the path search lays round a disc, a coordinate to a row, to be asked of all at once. A
/// corner that is not on the mesh holds 0, and what is worked out of it is not read.
struct RingCornerRows {
    static constexpr int CORNERS = 8;
    using Lanes = float __attribute__((vector_size(CORNERS * sizeof(float))));
    Lanes xs{}, ys{}, zs{};
};

/// Of each corner of a ring, what a search from `start` to `goal` asks of it first: its distance to the goal and from
/// the start, as `glm::length` has them, and whether the ring's disc crosses the way from the start to it, a bit each.
/// Each is worked out to the bit as it is one corner at a time.
struct RingCornerMeasures {
    RingCornerRows::Lanes toGoal, fromStart;
    uint8_t crossedByDisc;
};
RingCornerMeasures MeasureRingCorners(const RingCornerRows& rows, Vector3 start, Vector3 goal, const BlockedDisc& disc);

} // namespace engine
