#include "engine/navigation/private/polygon_grid.h"

#include "engine/navigation/private/mesh_baker.h"

#include <DetourCommon.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <map>
#include <optional>

namespace engine {
namespace {

/// The grid has at most about this many cells, which keeps it small beside the mesh.
constexpr double MAX_CELLS = 16384;
constexpr double MIN_CELL = 0.05;
constexpr int MAX_CELLS_ACROSS = 2048;
/// How far a cell must lie from every edge that decides a test, at the least, and how far past its own edges the
/// cell is measured, which covers the rounding in finding a point's cell.
constexpr double MIN_MARGIN = 1e-3;
constexpr double PAD = 1e-3;
/// A bound on the rounding of a test's few float operations, as a multiple of the size of what they work on: the
/// operations round by at most 2^-24 of their result each, and there are fewer than ten of them.
constexpr double ROUNDING = 64.0 / (1 << 24);
/// The library's own slack in its tests of the faces of the ground.
constexpr float FACE_SLACK = 1e-4f;
/// The marks that end the polygons' part of a cell's key.
constexpr uint32_t UNDECIDED = UINT32_MAX - 1, DECIDED = UINT32_MAX;
/// The mark, beside the count of a polygon's triangles in a cell's key, of a cell that the last of them lies over
/// whole.
constexpr uint32_t ALWAYS_OVER = uint32_t(1) << 31;

struct Point {
    double x, z;
};

/// The corners of a cell, measured a little past its edges.
using Corners = std::array<Point, 4>;

enum class Side { Inside, Outside, Unknown };

double Across(Point a, Point b) {
    return a.x * b.z - a.z * b.x;
}

Point Minus(Point a, Point b) {
    return {a.x - b.x, a.z - b.z};
}

Point Flat(const float* point) {
    return {point[0], point[2]};
}

double Largest(const Corners& corners, Point from) {
    double largest = 0;
    for (const Point& corner : corners) {
        largest = std::max({largest, std::abs(corner.x - from.x), std::abs(corner.z - from.z)});
    }
    return largest;
}

/// Where a cell lies against a polygon by the library's test of its corners, which counts the edges that a line from
/// the point crosses: each edge's crossing is told right by that test wherever the point lies farther from the edge
/// than the test's rounding, and a point that lies that far from every edge of a convex polygon is inside or outside
/// it as it truly is.
class PolygonSides {
public:
    explicit PolygonSides(std::span<const Vector3> corners) {
        for (const Vector3& corner : corners) {
            points.push_back({corner.x, corner.z});
            largest = std::max({largest, std::abs(double(corner.x)), std::abs(double(corner.z))});
        }
        double area = 0;
        for (size_t i = 0; i < points.size(); ++i) {
            area += Across(points[i], points[(i + 1) % points.size()]);
        }
        turn = area > 0 ? 1 : -1;
        const size_t count = points.size();
        isConvex = count >= 3 && std::abs(area) > 1e-9;
        for (size_t i = 0; i < count && isConvex; ++i) {
            const Point edge = Minus(points[(i + 1) % count], points[i]);
            const Point next = Minus(points[(i + 2) % count], points[(i + 1) % count]);
            const double length = std::hypot(edge.x, edge.z), nextLength = std::hypot(next.x, next.z);
            // A corner bent outward by far less than the margin changes no answer that the margin lets the grid give.
            isConvex = turn * Across(edge, next) >= -1e-9 * length * nextLength;
            longest = std::max(longest, length);
        }
    }

    Side Of(const Corners& cell) const {
        if (!isConvex) {
            return Side::Unknown;
        }
        const double margin = MIN_MARGIN + ROUNDING * (longest + largest + Largest(cell, {0, 0}));
        bool isInside = true;
        for (size_t i = 0; i < points.size(); ++i) {
            const Point edge = Minus(points[(i + 1) % points.size()], points[i]);
            const double length = std::hypot(edge.x, edge.z);
            if (length == 0) {
                continue;
            }
            bool isBeyond = true;
            for (const Point& corner : cell) {
                const double inward = turn * Across(edge, Minus(corner, points[i])) / length;
                isInside &= inward >= margin;
                isBeyond &= inward <= -margin;
            }
            if (isBeyond) {
                return Side::Outside;
            }
        }
        return isInside ? Side::Inside : Side::Unknown;
    }

private:
    std::vector<Point> points;
    double turn = 1, longest = 0, largest = 0;
    bool isConvex = false;
};

/// Where a cell lies against a fine triangle by the library's test of its height there, which measures the point's
/// place across the triangle from its first corner, a sign against each edge.
Side TriangleSide(const std::array<const float*, 3>& triangle, const Corners& cell) {
    const float* const a = triangle[0];
    float height = 0;
    // At its own first corner, the test fails only where the triangle is too thin for it to measure at all.
    if (!dtClosestHeightPointTriangle(a, a, triangle[1], triangle[2], height)) {
        return Side::Outside;
    }
    const Point corner = Flat(a), v0 = Minus(Flat(triangle[2]), corner), v1 = Minus(Flat(triangle[1]), corner);
    const double size0 = std::abs(v0.x) + std::abs(v0.z), size1 = std::abs(v1.x) + std::abs(v1.z);
    const double reach = Largest(cell, corner);
    const double across = Across(v0, v1);
    const double acrossError = ROUNDING * size0 * size1;
    if (std::abs(across) <= 2 * acrossError) {
        return Side::Unknown;
    }
    const double turn = across > 0 ? 1 : -1;
    // How near each edge's line the test's rounding may bring a point: the measures against edges a–b, a–c and b–c.
    const double errorU = ROUNDING * size1 * reach + std::hypot(v1.x, v1.z) * MIN_MARGIN;
    const double errorV = ROUNDING * size0 * reach + std::hypot(v0.x, v0.z) * MIN_MARGIN;
    const Point bc = Minus(Flat(triangle[2]), Flat(triangle[1]));
    const double errorW =
        errorU + errorV + acrossError + ROUNDING * (size0 + size1) * reach + std::hypot(bc.x, bc.z) * MIN_MARGIN;
    bool isInside = true, beyondU = true, beyondV = true, beyondW = true;
    for (const Point& point : cell) {
        const Point offset = Minus(point, corner);
        // As the library measures them, turned to the triangle's winding.
        const double u = turn * Across(offset, v1), v = turn * Across(v0, offset);
        const double w = std::abs(across) - u - v;
        isInside &= u >= errorU && v >= errorV && w >= errorW;
        beyondU &= u <= -errorU;
        beyondV &= v <= -errorV;
        beyondW &= w <= -errorW;
    }
    if (beyondU || beyondV || beyondW) {
        return Side::Outside;
    }
    return isInside ? Side::Inside : Side::Unknown;
}

/// Where a cell lies against a face of the ground by that face's own test, which measures the point's place across the
/// face with a little slack: far outside it, far inside it, or near enough its edges that the test must tell.
Side FaceSide(const Triangle& face, const Corners& cell) {
    // The face's corner and sides as the test takes them, rounded as floats.
    const Vector3 uFloat = face[1] - face[0], vFloat = face[2] - face[0];
    const Point corner{face[0].x, face[0].z}, u{uFloat.x, uFloat.z}, v{vFloat.x, vFloat.z};
    const double sizeU = std::abs(u.x) + std::abs(u.z), sizeV = std::abs(v.x) + std::abs(v.z);
    const double area = Across(u, v), areaError = ROUNDING * sizeU * sizeV;
    if (!(std::abs(area) > 4 * areaError)) {
        return Side::Unknown;
    }
    const double reach = Largest(cell, corner);
    std::array<double, 4> alongU{}, alongV{};
    double largest = 0;
    for (size_t i = 0; i < cell.size(); ++i) {
        const Point offset = Minus(cell[i], corner);
        alongU[i] = Across(offset, v) / area;
        alongV[i] = Across(u, offset) / area;
        largest = std::max({largest, std::abs(alongU[i]), std::abs(alongV[i])});
    }
    const double spare = std::abs(area) - areaError;
    const double errorU = (ROUNDING * sizeV * reach + largest * areaError) / spare + ROUNDING * largest + 1e-6;
    const double errorV = (ROUNDING * sizeU * reach + largest * areaError) / spare + ROUNDING * largest + 1e-6;
    const double errorSum = errorU + errorV + 2 * ROUNDING * largest;
    const double low = -double(FACE_SLACK), high = double(1 + FACE_SLACK);
    bool beyondU = true, beyondV = true, beyondSum = true, isInside = true;
    for (size_t i = 0; i < cell.size(); ++i) {
        beyondU &= alongU[i] < low - errorU;
        beyondV &= alongV[i] < low - errorV;
        beyondSum &= alongU[i] + alongV[i] > high + errorSum;
        isInside &= alongU[i] > low + errorU && alongV[i] > low + errorV && alongU[i] + alongV[i] < high - errorSum;
    }
    if (beyondU || beyondV || beyondSum) {
        return Side::Outside;
    }
    return isInside ? Side::Inside : Side::Unknown;
}

} // namespace

PolygonGrid::PolygonGrid(std::span<const Polygon> polygons, std::span<const Triangle> ground,
                         const std::function<bool(Vector2 min, Vector2 max)>& isInOneTile) {
    double minX = INFINITY, minZ = INFINITY, maxX = -INFINITY, maxZ = -INFINITY;
    for (const Polygon& polygon : polygons) {
        for (const Vector3& corner : polygon.corners) {
            minX = std::min(minX, double(corner.x));
            maxX = std::max(maxX, double(corner.x));
            minZ = std::min(minZ, double(corner.z));
            maxZ = std::max(maxZ, double(corner.z));
        }
    }
    // A face's place must leave room for the mark of a level face.
    if (!(std::isfinite(minX) && std::isfinite(minZ) && std::isfinite(maxX) && std::isfinite(maxZ)) ||
        ground.size() >= LEVEL_FACE) {
        return;
    }
    double cell = std::max(MIN_CELL, std::sqrt((maxX - minX) * (maxZ - minZ) / MAX_CELLS));
    cell = std::max({cell, (maxX - minX) / MAX_CELLS_ACROSS, (maxZ - minZ) / MAX_CELLS_ACROSS});
    columns = std::max(1, int(std::ceil((maxX - minX) / cell)));
    rows = std::max(1, int(std::ceil((maxZ - minZ) / cell)));
    origin = Vector2(float(minX), float(minZ));
    perCell = float(1 / cell);
    const double size = 1 / double(perCell),
                 largest = std::max({std::abs(minX), std::abs(maxX), std::abs(minZ), std::abs(maxZ)});
    // The cells as a point is put in them, which rounds: each is measured a little past its edges.
    const auto cornersOf = [&](size_t place) {
        const auto column = double(place % size_t(columns)), row = double(place / size_t(columns));
        const double left = origin.x + column * size - PAD, right = origin.x + (column + 1) * size + PAD;
        const double near = origin.y + row * size - PAD, far = origin.y + (row + 1) * size + PAD;
        return Corners{Point{left, near}, Point{right, near}, Point{right, far}, Point{left, far}};
    };
    // Each cell's polygons and faces whose flat bounds come near it, in their order. Outside a polygon's bounds by
    // more than the library's test rounds, a point is outside it; and outside a face's by more than its slack too.
    const size_t count = size_t(columns) * size_t(rows);
    std::vector<std::vector<uint32_t>> nearPolygons(count), nearFaces(count);
    const auto markNear = [&](std::vector<std::vector<uint32_t>>& near, uint32_t index, std::span<const Vector3> points,
                              double reach) {
        double low[2] = {INFINITY, INFINITY}, high[2] = {-INFINITY, -INFINITY};
        for (const Vector3& point : points) {
            low[0] = std::min(low[0], double(point.x));
            high[0] = std::max(high[0], double(point.x));
            low[1] = std::min(low[1], double(point.z));
            high[1] = std::max(high[1], double(point.z));
        }
        const double span = std::max(high[0] - low[0], high[1] - low[1]);
        const double margin = reach * span + 0.01 + 1e-5 * (largest + span) + PAD + size;
        const auto first = [&](double value, double start) {
            return std::max(0.0, std::floor((value - start) / size));
        };
        const int fromColumn = int(first(low[0] - margin, origin.x)), fromRow = int(first(low[1] - margin, origin.y));
        const int toColumn = std::min(columns - 1, int(first(high[0] + margin, origin.x)));
        const int toRow = std::min(rows - 1, int(first(high[1] + margin, origin.y)));
        for (int row = fromRow; row <= toRow; ++row) {
            for (int column = fromColumn; column <= toColumn; ++column) {
                near[size_t(row) * size_t(columns) + size_t(column)].push_back(index);
            }
        }
    };
    std::vector<PolygonSides> sides;
    for (size_t i = 0; i < polygons.size(); ++i) {
        sides.emplace_back(polygons[i].corners);
        // An off-mesh connection is passed over by every test.
        if (!polygons[i].isConnection) {
            markNear(nearPolygons, uint32_t(i), polygons[i].corners, 0);
        }
    }
    for (size_t i = 0; i < ground.size(); ++i) {
        // A face too thin for its test to measure gives no answer that its bounds could be trusted with.
        const Vector3 u = ground[i][1] - ground[i][0], v = ground[i][2] - ground[i][0];
        const double area = double(u.x) * v.z - double(u.z) * v.x;
        const double areaError = ROUNDING * (std::abs(u.x) + std::abs(u.z)) * (std::abs(v.x) + std::abs(v.z));
        if (std::abs(area) > 4 * areaError) {
            markNear(nearFaces, uint32_t(i), ground[i], 8 * FACE_SLACK);
        } else {
            for (std::vector<uint32_t>& near : nearFaces) {
                near.push_back(uint32_t(i));
            }
        }
    }

    // Each cell's polygons and faces, in their order, as a key that cells alike share.
    std::map<std::vector<uint32_t>, uint16_t> byKey;
    std::vector<std::vector<uint32_t>> keys;
    cells.resize(count);
    std::vector<uint32_t> key;
    for (size_t place = 0; place < count; ++place) {
        const Corners corners = cornersOf(place);
        key.clear();
        bool isDecided = isInOneTile(Vector2(float(corners[0].x), float(corners[0].z)),
                                     Vector2(float(corners[2].x), float(corners[2].z)));
        for (const uint32_t i : nearPolygons[place]) {
            if (!isDecided) {
                break;
            }
            const Side side = sides[i].Of(corners);
            if (side == Side::Outside) {
                continue;
            }
            // The triangles that the library's test may find a point of the cell over, up to the first that it finds
            // every point over, if one does; a triangle that it finds no point over is passed over. A point that it
            // finds over none of them is one whose height the library measures from their edges, left to the full test.
            const size_t start = key.size();
            key.push_back(i);
            key.push_back(0);
            bool isOver = false;
            const std::span<const std::array<const float*, 3>> triangles = polygons[i].triangles;
            for (size_t j = 0; j < triangles.size() && side == Side::Inside && !isOver; ++j) {
                const Side onTriangle = TriangleSide(triangles[j], corners);
                if (onTriangle != Side::Outside) {
                    key.push_back(uint32_t(j));
                    isOver = onTriangle == Side::Inside;
                }
            }
            if (side != Side::Inside || key.size() == start + 2) {
                isDecided = false;
                break;
            }
            key[start + 1] = uint32_t(key.size() - start - 2) | (isOver ? ALWAYS_OVER : 0);
        }
        if (!isDecided) {
            key.clear();
        }
        // The polygons' part of the key ends with a mark of whether it is known.
        key.push_back(isDecided ? DECIDED : UNDECIDED);
        for (const uint32_t i : nearFaces[place]) {
            const Side side = FaceSide(ground[i], corners);
            // A level face's test gives its corners' height, to the bit, at every point that it lets through, where
            // the height is not a zero with a sign, which the test's sums would turn.
            const float height = ground[i][0].y;
            const bool isLevel = side == Side::Inside && ground[i][1].y == height && ground[i][2].y == height &&
                                 std::bit_cast<uint32_t>(height) != std::bit_cast<uint32_t>(-0.0f);
            if (side != Side::Outside) {
                key.push_back(i | (isLevel ? LEVEL_FACE : 0));
            }
        }
        const auto [found, isNew] = byKey.try_emplace(key, uint16_t(keys.size()));
        if (isNew) {
            if (keys.size() > UINT16_MAX) {
                // Too many kinds of cells to number: the grid tells nothing.
                *this = PolygonGrid();
                return;
            }
            keys.push_back(key);
        }
        cells[place] = found->second;
    }
    // The kinds' lists, laid out one after another before any is pointed at.
    // A kind's key holds, for each polygon, its place, how many triangles follow and their places.
    std::vector<size_t> marks, overCounts, triangleCounts;
    for (const std::vector<uint32_t>& kindKey : keys) {
        const size_t oversBefore = overs.size();
        size_t mark = 0;
        for (; kindKey[mark] < UNDECIDED; mark += 2 + (kindKey[mark + 1] & ~ALWAYS_OVER)) {
            const Polygon& polygon = polygons[kindKey[mark]];
            const uint32_t count = kindKey[mark + 1] & ~ALWAYS_OVER;
            float lowest = INFINITY, highest = -INFINITY;
            for (size_t j = 0; j < count; ++j) {
                const std::array<const float*, 3>& triangle = polygon.triangles[kindKey[mark + 2 + j]];
                for (const float* const corner : triangle) {
                    lowest = std::min(lowest, corner[1]);
                    highest = std::max(highest, corner[1]);
                }
                Vector3 corner, second, third;
                dtVcopy(&corner.x, triangle[0]);
                dtVcopy(&second.x, triangle[1]);
                dtVcopy(&third.x, triangle[2]);
                const Vector3 toSecond = second - corner, toThird = third - corner;
                overTriangles.push_back({corner, toSecond, toThird, toThird.x * toSecond.z - toThird.z * toSecond.x});
            }
            // The test's height over a triangle is its corners' heights weighed by parts of one, rounded.
            const float spare = float(MIN_MARGIN + ROUNDING * 4 * std::max(std::abs(lowest), std::abs(highest)));
            const bool isAlwaysOver = (kindKey[mark + 1] & ALWAYS_OVER) != 0;
            overs.push_back({polygon.minY,
                             polygon.maxY,
                             kindKey[mark],
                             polygon.isLetThrough,
                             isAlwaysOver,
                             lowest - spare,
                             highest + spare,
                             {}});
            triangleCounts.push_back(count);
        }
        marks.push_back(mark);
        overCounts.push_back(overs.size() - oversBefore);
        faces.insert(faces.end(), kindKey.begin() + std::ptrdiff_t(mark) + 1, kindKey.end());
    }
    size_t triangle = 0;
    for (size_t i = 0; i < overs.size(); ++i) {
        overs[i].triangles = std::span(overTriangles).subspan(triangle, triangleCounts[i]);
        triangle += triangleCounts[i];
    }
    size_t over = 0, face = 0;
    for (size_t i = 0; i < keys.size(); ++i) {
        const size_t overCount = overCounts[i], faceCount = keys[i].size() - marks[i] - 1;
        kinds.push_back({keys[i][marks[i]] == DECIDED, std::span(overs).subspan(over, overCount),
                         std::span(faces).subspan(face, faceCount)});
        over += overCount;
        face += faceCount;
    }
}

bool PolygonGrid::IsWithinPlainly(const Polygon& polygon, Vector3 point) {
    return dtPointInPolygon(&point.x, &polygon.corners[0].x, int(polygon.corners.size()));
}

std::optional<float> PolygonGrid::HeightOverPlainly(const Polygon& polygon, Vector3 point) {
    for (const std::array<const float*, 3>& triangle : polygon.triangles) {
        float height = 0;
        if (dtClosestHeightPointTriangle(&point.x, triangle[0], triangle[1], triangle[2], height)) {
            return height;
        }
    }
    return std::nullopt;
}

std::pair<size_t, size_t> PolygonGrid::DecidedCells() const {
    const auto decided = std::ranges::count_if(cells, [&](uint16_t kind) { return kinds[kind].isDecided; });
    return {size_t(decided), cells.size()};
}

} // namespace engine
