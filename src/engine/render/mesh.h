#pragma once

#include "engine/core/math.h"

#include <array>
#include <memory>
#include <span>
#include <vector>

namespace engine {

/// Every shape fills the cube from -0.5 to 0.5, with its axis along y.
enum class Shape {
    Box,
    RoundedBox,
    Sphere,
    Dome,
    Capsule,
    Cylinder,
    Cone,
    Torus,
    /// Flat, facing up.
    Plane,
    Disc,
    Ring,
    /// A ramp that rises towards +z.
    Wedge,
    Gem,
    Rock,
    /// Faces along z.
    Star,
};

/// What tells one mesh of a shape from another.
struct ShapeOptions {
    Shape shape = Shape::Box;
    /// The size that it will be stretched to: rounded ends and corners are made to come out round.
    Vector3 size{1, 1, 1};
    /// Of a rounded box's corners, in the units of `size`; 0 chooses one.
    float radius = 0;
    /// The top's width as a share of the bottom's, for boxes, cylinders and capsules.
    float taper = 1;
    /// Flat sides in place of a round outline; a star's points.
    int sides = 0;
    /// The share of a torus's or ring's radius that is solid.
    float thickness = 0.25f;
    /// The degrees of a round shape that are built, centred on +z.
    float arc = 360;
};

/// Triangles of one primitive, in several levels of detail. Like shapes share a mesh, and are drawn in one call.
class Mesh {
public:
    static constexpr int LEVELS = 8;
    /// The radii in pixels from which each finer level is drawn. Each level gives way where its facets come to lie
    /// about three quarters of a pixel inside the true shape, as the coarsest's do at its largest, so that no part is
    /// cut finer than its size on the screen needs.
    static constexpr std::array<float, LEVELS - 1> DETAIL_RADII{2.5f, 9.5f, 15, 21, 29, 45, 100};

    struct Vertex {
        Vector3 position;
        Vector3 normal;
        /// The same for all vertices at one place, so that an outline does not split at hard edges.
        Vector3 outward;
    };

    struct Geometry {
        std::vector<Vertex> vertices;
        std::vector<uint16_t> indices;
    };

    /// The meshes never change and are few, so they are kept for the life of the process.
    static const Mesh& Of(const ShapeOptions& options);

    /// Level 0 is the coarsest. A level is built when first asked for.
    const Geometry& AtLevel(int level) const;

    /// The coarsest level whose rounded corners, of `cornerPixels` on the screen, keep each straight step within three
    /// quarters of a pixel of the curve, as the levels of round shapes keep theirs.
    static int CornerLevelFor(float cornerPixels);
    /// The share of each axis that a rounded box's corners take.
    Vector3 CornerShares() const { return options.shape == Shape::RoundedBox ? options.size : Vector3(0); }

    /// A copy of `source` whose outward directions are `outward`, one a vertex (a short list leaves the rest as they
    /// are). Like the meshes, it is kept for the life of the process; callers that give the same directions for the
    /// same source share one copy.
    static const Geometry& WithOutward(const Geometry& source, std::span<const Vector3> outward);

private:
    explicit Mesh(const ShapeOptions& options) : options(options) {}

    ShapeOptions options;
    mutable std::array<Geometry, LEVELS> levels;
};

} // namespace engine
