#include "engine/render/mesh.h"

#include <deque>
#include <map>

namespace engine {
namespace {

// The steps of each level, from the coarsest: the steps round a lathe's axis (and those of an outline of one or two
// points, which cost less a step), of a quarter of a round end or corner, of a sphere's half turn and of a dome's and
// a rounded box's quarter. The two coarsest, for parts a few pixels across, keep points on the widest band and on both
// axes across it, so that such a part is no narrower for its facets; the coarsest of all, for parts up to a few pixels
// in radius, takes a quarter turn a step along the axis, as far inside the curve there as the next level's steps
// round the axis come at its largest.
constexpr std::array<int, Mesh::LEVELS> AROUND{8, 8, 10, 12, 14, 18, 30, 60},
    CHEAP_AROUND{16, 16, 24, 32, 40, 48, 96, 192}, QUARTER{1, 2, 2, 3, 4, 4, 7, 14},
    SPHERE_STEPS{2, 4, 5, 6, 7, 8, 14, 28}, DOME_STEPS{2, 3, 3, 3, 4, 5, 8, 15}, CORNER_STEPS{1, 1, 1, 2, 2, 2, 4, 7};
/// Shapes with flat sides are built the same at every level, as this one.
constexpr int ANGULAR_LEVEL = 2;

bool IsAngular(const ShapeOptions& options) {
    const Shape shape = options.shape;
    return options.sides > 0 || shape == Shape::Box || shape == Shape::Plane || shape == Shape::Wedge ||
           shape == Shape::Rock || shape == Shape::Star;
}

/// Round shapes whose outline curves along their axis as well as round it.
bool IsCurvedAlongItsAxis(const ShapeOptions& options) {
    const Shape shape = options.shape;
    return shape == Shape::Sphere || shape == Shape::Dome || shape == Shape::Capsule || shape == Shape::Torus;
}

/// A point of the outline that is turned about y: distance from the axis and height, and the normal in those terms.
struct ProfilePoint {
    Vector2 position, normal;
};
using Profile = std::vector<ProfilePoint>;

Vector2 OnCircle(float radians) {
    return {std::cos(radians), std::sin(radians)};
}

void AddArc(Profile& profile, Vector2 center, Vector2 radii, float fromDegrees, float toDegrees, int steps) {
    for (int i = 0; i <= steps; i++) {
        const Vector2 direction = OnCircle(Lerp(fromDegrees, toDegrees, float(i) / float(steps)) * DEG_TO_RAD);
        profile.push_back({center + direction * radii, Normalize(direction / radii)});
    }
}

/// Straight pieces with hard edges between them, from the bottom up.
Profile Polyline(std::initializer_list<Vector2> points) {
    Profile profile;
    for (const Vector2* point = points.begin(); point + 1 != points.end(); point++) {
        const Vector2 along = Normalize(point[1] - point[0]);
        profile.insert(profile.end(), {{point[0], {along.y, -along.x}}, {point[1], {along.y, -along.x}}});
    }
    return profile;
}

class Builder {
public:
    Builder(const ShapeOptions& options, int level) : options(options), level(level) {}

    Mesh::Geometry Build() {
        AddShape();
        if (options.taper != 1)
            Taper();
        if (options.sides > 0 || options.shape == Shape::Rock)
            Facet();
        FindOutwardDirections();
        JoinCoincidentVertices();
        return std::move(geometry);
    }

private:
    void AddShape() {
        const int quarter = QUARTER[level];
        const float tube = options.thickness / 2;
        Profile profile;
        switch (options.shape) {
        case Shape::Box: return AddBox();
        case Shape::RoundedBox: return AddRoundedBox();
        case Shape::Plane: return AddFace({{-.5f, 0, -.5f}, {-.5f, 0, .5f}, {.5f, 0, .5f}, {.5f, 0, -.5f}}, VECTOR_UP);
        case Shape::Wedge: return AddWedge();
        case Shape::Star: return AddStar();
        case Shape::Rock: return AddRock();
        case Shape::Sphere: AddArc(profile, {0, 0}, {.5f, .5f}, -90, 90, SPHERE_STEPS[level]); break;
        case Shape::Dome:
            profile = Polyline({{0, -.5f}, {.5f, -.5f}});
            AddArc(profile, {0, -.5f}, {.5f, 1}, 0, 90, DOME_STEPS[level]);
            break;
        case Shape::Capsule:
            AddArc(profile, {0, options.size.y - .5f}, {.5f, options.size.y}, -90, 0, quarter);
            AddArc(profile, {0, .5f - options.size.y}, {.5f, options.size.y}, 0, 90, quarter);
            break;
        case Shape::Torus: AddArc(profile, {.5f - tube / 2, 0}, {tube / 2, .5f}, -180, 180, quarter * 2 + 2); break;
        case Shape::Cylinder: profile = Polyline({{0, -.5f}, {.5f, -.5f}, {.5f, .5f}, {0, .5f}}); break;
        case Shape::Cone: profile = Polyline({{0, -.5f}, {.5f, -.5f}, {0, .5f}}); break;
        case Shape::Disc: profile = Polyline({{.5f, 0}, {0, 0}}); break;
        case Shape::Ring: profile = Polyline({{.5f, 0}, {.5f - tube, 0}}); break;
        case Shape::Gem: profile = Polyline({{0, -.5f}, {.5f, .1f}, {0, .5f}}); break;
        }
        const bool isCheap = profile.size() <= 2;
        const int around = isCheap ? CHEAP_AROUND[level] : AROUND[level];
        AddLathe(profile, options.sides > 0 ? options.sides : around);
    }

    uint16_t AddVertex(Vector3 position, Vector3 normal) {
        geometry.vertices.push_back({position, normal, normal});
        return uint16_t(geometry.vertices.size() - 1);
    }

    Vector3 FaceNormal(uint16_t a, uint16_t b, uint16_t c) const {
        const auto& vertices = geometry.vertices;
        return Cross(vertices[b].position - vertices[a].position, vertices[c].position - vertices[a].position);
    }

    /// Drops a triangle without area, and winds the others to face the way their normals do.
    void AddTriangle(uint16_t a, uint16_t b, uint16_t c) {
        const Vector3 face = FaceNormal(a, b, c);
        if (SqrMagnitude(face) < 1e-13f)
            return;
        if (Dot(face, geometry.vertices[a].normal + geometry.vertices[c].normal) < 0)
            std::swap(b, c);
        geometry.indices.insert(geometry.indices.end(), {a, b, c});
    }

    /// Joins the last `columns` times `rows` vertices, which were added column by column.
    void JoinGrid(int columns, int rows) {
        const int first = int(geometry.vertices.size()) - columns * rows;
        for (int column = 0; column + 1 < columns; column++) {
            for (int row = 0; row + 1 < rows; row++) {
                const int corner = first + column * rows + row;
                AddTriangle(corner, corner + 1, corner + rows + 1);
                AddTriangle(corner, corner + rows + 1, corner + rows);
            }
        }
    }

    void AddFace(std::initializer_list<Vector3> corners, Vector3 normal) {
        const int first = int(geometry.vertices.size());
        for (const Vector3& corner : corners)
            AddVertex(corner, Normalize(normal));
        for (int i = 2; i < int(corners.size()); i++)
            AddTriangle(first, first + i - 1, first + i);
    }

    void AddLathe(const Profile& profile, int around) {
        for (int i = 0; i <= around; i++) {
            const Vector2 turn = OnCircle((float(i) / float(around) - 0.5f) * options.arc * DEG_TO_RAD);
            const auto turned = [&](Vector2 point) { return Vector3(point.x * turn.y, point.y, point.x * turn.x); };
            for (const ProfilePoint& point : profile)
                AddVertex(turned(point.position), turned(point.normal));
        }
        JoinGrid(around + 1, int(profile.size()));
    }

    void AddBox() {
        for (int face = 0; face < 6; face++) {
            Vector3 normal(0), u(0), v(0);
            normal[face % 3] = face < 3 ? .5f : -.5f;
            u[(face + 1) % 3] = v[(face + 2) % 3] = .5f;
            AddFace({normal - u - v, normal - u + v, normal + u + v, normal + u - v}, normal);
        }
    }

    /// A sphere whose eight parts are moved out to the corners. `size` holds the corner's radius along each axis.
    void AddRoundedBox() {
        const int steps = CORNER_STEPS[level], quarter = steps + 1;
        const Vector3 radii = options.size, core = 0.5f - radii;
        for (int column = 0; column <= 4 * quarter; column++) {
            const int part = column / quarter % 4;
            const Vector2 turn = OnCircle((float(part) + float(column % quarter) / float(steps)) * PI / 2);
            AddVertex({0, -.5f, 0}, VECTOR_DOWN);
            for (int row = 0; row < 2 * quarter; row++) {
                const int half = row / quarter;
                const Vector2 rise = OnCircle((float(half - 1) + float(row % quarter) / float(steps)) * PI / 2);
                const Vector3 direction(rise.x * turn.x, rise.y, rise.x * turn.y);
                const Vector3 side(part == 0 || part == 3 ? 1 : -1, half * 2 - 1, part < 2 ? 1 : -1);
                AddVertex(side * core + direction * radii, Normalize(direction / radii));
            }
            AddVertex({0, .5f, 0}, VECTOR_UP);
        }
        JoinGrid(4 * quarter + 1, 2 * quarter + 2);
    }

    void AddWedge() {
        const Vector3 toe(0, -.5f, -.5f), heel(0, -.5f, .5f), top(0, .5f, .5f), x(.5f, 0, 0);
        AddFace({toe - x, toe + x, top + x, top - x}, {0, 1, -1});
        AddFace({heel - x, heel + x, top + x, top - x}, VECTOR_FORWARD);
        AddFace({toe - x, toe + x, heel + x, heel - x}, VECTOR_DOWN);
        for (const Vector3& side : {x, -x})
            AddFace({toe + side, heel + side, top + side}, side);
    }

    void AddStar() {
        const auto rim = [&](int i) {
            return Vector3(OnCircle(PI / 2 + float(i) * PI / float(options.sides)) * (i % 2 ? .22f : .5f), 0);
        };
        for (int i = 0; i < options.sides * 2; i++) {
            for (const float z : {-.5f, .5f})
                AddFace({{0, 0, z}, rim(i), rim(i + 1)}, {0, 0, z});
        }
    }

    void AddRock() {
        Profile profile;
        AddArc(profile, {0, 0}, {.5f, .5f}, -90, 90, 4);
        AddLathe(profile, 7);
        for (Mesh::Vertex& vertex : geometry.vertices) {
            const Vector3 p = vertex.position;
            vertex.position *= 0.95f + 0.13f * std::sin(p.x * 17 + p.y * 9 + 1) * std::cos(p.z * 13 - p.y * 7);
        }
    }

    void Taper() {
        const float slope = options.taper - 1, fit = 1 / std::max(options.taper, 1.0f);
        for (auto& [position, normal, outward] : geometry.vertices) {
            const float scale = (1 + slope * (position.y + .5f)) * fit;
            const float lean = (normal.x * position.x + normal.z * position.z) * slope * fit;
            normal = Normalize(Vector3(normal.x, normal.y * std::max(scale, 0.01f) - lean, normal.z));
            position *= Vector3(scale, 1, scale);
        }
    }

    void Facet() {
        std::vector<Mesh::Vertex> faceted;
        for (size_t i = 0; i < geometry.indices.size(); i += 3) {
            uint16_t* triangle = &geometry.indices[i];
            const Vector3 normal = Normalize(FaceNormal(triangle[0], triangle[1], triangle[2]) * 1e4f);
            for (uint16_t& index : std::span(triangle, 3)) {
                faceted.push_back({geometry.vertices[index].position, normal, normal});
                index = uint16_t(faceted.size() - 1);
            }
        }
        geometry.vertices = std::move(faceted);
    }

    void FindOutwardDirections() {
        const auto place = [](Vector3 p) {
            return std::array{RoundToInt(p.x * 997), RoundToInt(p.y * 997), RoundToInt(p.z * 997)};
        };
        std::map<std::array<int, 3>, std::vector<Vector3>> normals;
        for (const Mesh::Vertex& vertex : geometry.vertices) {
            auto& found = normals[place(vertex.position)];
            const auto isSame = [&](Vector3 normal) { return Dot(normal, vertex.normal) > 0.999f; };
            if (std::ranges::none_of(found, isSame))
                found.push_back(vertex.normal);
        }
        for (Mesh::Vertex& vertex : geometry.vertices) {
            const auto& found = normals[place(vertex.position)];
            vertex.outward = Normalize(std::accumulate(found.begin(), found.end(), vertex.normal * 0.001f));
        }
    }

    /// The lathe repeats the point at a pole in every column and a whole column along its seam, a float's rounding
    /// apart, and hard edges repeat some points whole. Each such group becomes its first vertex, so that the graphics
    /// driver, which shades a vertex once for each time it is listed in a draw, shades it once.
    void JoinCoincidentVertices() {
        constexpr float APART = 1e-6f, CELL = 1e5f;
        const auto isNear = [](Vector3 a, Vector3 b) {
            return glm::all(glm::lessThanEqual(glm::abs(a - b), Vector3(APART)));
        };
        std::map<std::array<int, 9>, std::vector<uint16_t>> byPlace;
        std::vector<Mesh::Vertex> kept;
        std::vector<uint16_t> keptIndex(geometry.vertices.size());
        for (size_t i = 0; i < geometry.vertices.size(); i++) {
            const Mesh::Vertex& vertex = geometry.vertices[i];
            std::array<int, 9> cell{};
            for (int axis = 0; axis < 3; axis++) {
                cell[axis] = RoundToInt(vertex.position[axis] * CELL);
                cell[axis + 3] = RoundToInt(vertex.normal[axis] * CELL);
                cell[axis + 6] = RoundToInt(vertex.outward[axis] * CELL);
            }
            std::vector<uint16_t>& near = byPlace[cell];
            const auto found = std::ranges::find_if(near, [&](uint16_t k) {
                return isNear(kept[k].position, vertex.position) && isNear(kept[k].normal, vertex.normal) &&
                       isNear(kept[k].outward, vertex.outward);
            });
            if (found != near.end()) {
                keptIndex[i] = *found;
                continue;
            }
            keptIndex[i] = uint16_t(kept.size());
            near.push_back(keptIndex[i]);
            kept.push_back(vertex);
        }
        std::vector<uint16_t> indices;
        indices.reserve(geometry.indices.size());
        for (size_t i = 0; i + 2 < geometry.indices.size(); i += 3) {
            const uint16_t a = keptIndex[geometry.indices[i]], b = keptIndex[geometry.indices[i + 1]],
                           c = keptIndex[geometry.indices[i + 2]];
            if (a != b && b != c && a != c)
                indices.insert(indices.end(), {a, b, c});
        }
        geometry.vertices = std::move(kept);
        geometry.indices = std::move(indices);
    }

    const ShapeOptions& options;
    int level;
    Mesh::Geometry geometry;
};

float Snap(float value, float step) {
    return std::round(value / step) * step;
}

/// Rounds a share of the unit cube to a step of a geometric ladder.
float SnapShare(float share) {
    return std::min(std::exp2(Snap(std::log2(Clamp(share, 0.004f, 0.5f)), 0.5f)), 0.5f);
}

/// Drops what does not matter to the shape and rounds the rest, so that near shapes share a mesh. `size` becomes the
/// share of each axis that the rounding takes.
ShapeOptions Simplify(ShapeOptions options) {
    const Vector3 size = glm::max(glm::abs(options.size), 1e-4f);
    options.size = VECTOR_ZERO;
    if (options.shape == Shape::Capsule)
        options.size.y = SnapShare(std::min(size.x, size.z) / 2 / size.y);
    if (options.shape == Shape::RoundedBox) {
        const float shortest = std::min({size.x, size.y, size.z});
        const float radius = options.radius > 0 ? std::min(options.radius, shortest / 2) : shortest / 4;
        for (int axis = 0; axis < 3; axis++)
            options.size[axis] = SnapShare(radius / size[axis]);
    }
    if (options.sides == 0 && (options.shape == Shape::Gem || options.shape == Shape::Star))
        options.sides = 5;
    options.sides = options.sides > 0 ? Clamp(options.sides, 3, 32) : 0;
    options.taper = options.taper == 1 ? 1 : Snap(Clamp(options.taper, 0, 8), 0.05f);
    options.thickness = Snap(Clamp(options.thickness, 0.01f, 1), 0.01f);
    options.arc = Snap(Clamp(options.arc, 5, 360), 5);
    return options;
}

} // namespace

const Mesh& Mesh::Of(const ShapeOptions& wanted) {
    static std::map<std::array<float, 8>, Mesh> meshes;
    const ShapeOptions options = Simplify(wanted);
    const std::array key{float(options.shape), options.size.x,       options.size.y,    options.size.z,
                         options.taper,        float(options.sides), options.thickness, options.arc};
    return meshes.try_emplace(key, Mesh(options)).first->second;
}

const Mesh::Geometry& Mesh::WithOutward(const Geometry& source, std::span<const Vector3> outward) {
    static std::map<const Geometry*, std::deque<Geometry>> copies;
    Geometry wanted = source;
    for (size_t i = 0; i < std::min(outward.size(), wanted.vertices.size()); i++)
        wanted.vertices[i].outward = outward[i];
    std::deque<Geometry>& known = copies[&source];
    const auto isSame = [&](const Geometry& copy) {
        return std::ranges::equal(copy.vertices, wanted.vertices, [](const Vertex& a, const Vertex& b) {
            return a.position == b.position && a.normal == b.normal && a.outward == b.outward;
        });
    };
    if (const auto found = std::ranges::find_if(known, isSame); found != known.end())
        return *found;
    return known.emplace_back(std::move(wanted));
}

int Mesh::CornerLevelFor(float cornerPixels) {
    constexpr float MOST_CUT = 0.75f;
    for (int level = 0; level + 1 < LEVELS; level++) {
        if (cornerPixels * (1 - std::cos(PI / 4 / float(CORNER_STEPS[size_t(level)]))) <= MOST_CUT)
            return level;
    }
    return LEVELS - 1;
}

const Mesh::Geometry& Mesh::AtLevel(int level) const {
    if (IsAngular(options))
        level = ANGULAR_LEVEL;
    // The coarsest level differs from the next only in its steps along the axis, which a shape without curves along
    // it does not take: it shares the next level's mesh, and so its call.
    if (level == 0 && !IsCurvedAlongItsAxis(options))
        level = 1;
    if (levels.at(level).vertices.empty())
        levels[level] = Builder(options, level).Build();
    return levels[level];
}

} // namespace engine
