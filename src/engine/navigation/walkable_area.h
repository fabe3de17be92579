#pragma once

#include "engine/navigation/navigation_mesh.h"

#include <optional>
#include <span>

namespace engine {

/// A round patch of ground that no walker's centre may enter.
struct BlockedDisc {
    Vector3 center{0, 0, 0};
    float radius = 0;
};

/// A navigation mesh less some discs. It is a view: make one, ask, and drop it.
///
/// The discs are avoided by geometry instead of being cut out of the mesh, so switching one costs nothing. A walker
/// that finds itself inside one may leave it but not go deeper.
class WalkableArea {
public:
    WalkableArea(const NavigationMesh& mesh, std::span<const BlockedDisc> discs) : mesh(mesh), discs(discs) {}

    bool IsBlocked(Vector3 point) const;
    [[nodiscard]] std::optional<Vector3> TryGetNearestPoint(Vector3 point, float maxDistance) const;
    NavigationPath FindPath(Vector3 from, Vector3 to) const;
    /// Goes from a point of the mesh toward another, sliding along the edges and discs in the way.
    Vector3 Slide(Vector3 from, Vector3 to) const;

private:
    Vector3 SlideOneStep(Vector3 from, Vector3 to) const;

    const NavigationMesh& mesh;
    std::span<const BlockedDisc> discs;
};

} // namespace engine
