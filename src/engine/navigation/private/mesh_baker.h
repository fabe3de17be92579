#pragma once

#include "engine/navigation/navigation_mesh.h"

#include <DetourNavMesh.h>

#include <array>
#include <memory>
#include <span>
#include <vector>

namespace engine {

template <auto Free>
struct FreeWith {
    template <class T>
    void operator()(T* pointer) const {
        Free(pointer);
    }
};

using Triangle = std::array<Vector3, 3>;

struct BakeResult {
    /// Empty when nothing is walkable.
    std::unique_ptr<dtNavMesh, FreeWith<dtFreeNavMesh>> polygons;
    /// The faces that can be stood on. The polygons' own heights are only as fine as their grid.
    std::vector<Triangle> ground;
};

BakeResult BakeNavigationMesh(std::span<const CollisionShape> solids, const NavigationSettings& settings);

} // namespace engine
