#pragma once

#include "engine/navigation/navigation_mesh.h"

#include <array>
#include <optional>
#include <span>
#include <vector>

namespace engine {

/// A round patch of ground that no walker's centre may enter.
struct BlockedDisc {
    Vector3 center{0, 0, 0};
    float radius = 0;
};

/// Discs laid out to be passed over in bulk: their centres, and the squares of the reach within which they hold a
/// point, each in a row of its own, in the order of their centres along x, so that a question reads only the few whose
/// centres lie near the point across x. Discs move little from one change to the next, so a changed one is moved along
/// the order only as far as it went out of it.
class DiscRows {
public:
    void Take(std::span<const BlockedDisc> discs);
    /// Takes that disc in place of the one at that place.
    void Put(size_t place, const BlockedDisc& disc);
    /// Whether any of the discs holds the point, as `WalkableArea::IsBlocked` has it. Where none does, `isHeldAcross`,
    /// if given, tells whether any would at another height: where none would, no point of the same x and z is held.
    bool AnyHolds(Vector3 point, bool* isHeldAcross = nullptr) const;

private:
    /// Writes the disc at that place of the order.
    void Set(size_t rank, const BlockedDisc& disc);
    /// Swaps the discs at those two places of the order.
    void Swap(size_t rank, size_t otherRank);
    /// Makes `across` a distance whose square, rounded, is at least every disc's square of its reach.
    void Widen(float reach);

    /// How many discs are asked at once.
    static constexpr size_t LANES = 4;
    std::array<std::vector<float>, 4> rows;
    /// Where each disc, by its place among the discs given, stands in the order, and the reverse.
    std::vector<uint32_t> rankOf, placeAt;
    float widestSquared = 0, across = 0;
};

/// A navigation mesh less some discs. It is a view: make one, ask, and drop it.
///
/// The discs are avoided by geometry instead of being cut out of the mesh, so switching one costs nothing. A walker
/// that finds itself inside one may leave it but not go deeper.
class WalkableArea {
public:
    /// `rows`, where given, are those of the same discs.
    WalkableArea(const NavigationMesh& mesh, std::span<const BlockedDisc> discs, const DiscRows* rows = nullptr)
        : mesh(mesh), discs(discs), rows(rows) {}

    bool IsBlocked(Vector3 point) const;
    [[nodiscard]] std::optional<Vector3> TryGetNearestPoint(Vector3 point, float maxDistance) const;
    /// The same, where the mesh's nearest point within that distance is known and blocked.
    [[nodiscard]] std::optional<Vector3> TryGetNearestPoint(Vector3 point, float maxDistance, Vector3 onMesh) const;
    NavigationPath FindPath(Vector3 from, Vector3 to) const;
    /// Goes from a point of the mesh toward another, sliding along the edges and discs in the way.
    Vector3 Slide(Vector3 from, Vector3 to) const;

private:
    Vector3 SlideOneStep(Vector3 from, Vector3 to) const;

    const NavigationMesh& mesh;
    std::span<const BlockedDisc> discs;
    const DiscRows* rows;
};

} // namespace engine
