#include "engine/physics/private/collision_world.h"

#include "engine/core/log.h"
#include "engine/scene/main_loop.h"
#include "engine/scene/scene_object.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <numeric>
#include <span>
#include <utility>

namespace engine {

CollisionWorld::CollisionWorld() {
    MainLoop::On(Phase::Physics).Add(this, &CollisionWorld::Step);
}

void CollisionWorld::Remove(const Collider* collider) {
    std::erase_if(entries, [&](const Entry& entry) { return entry.collider == collider; });
}

void CollisionWorld::Step() {
    std::swap(touching, touchedBefore);
    FindContacts();
    if (touching != touchedBefore) {
        // Both tables are in the places of this search; the words where they differ are found once for the exits and
        // the entries alike.
        changedWords.clear();
        for (size_t at = 0; at < touching.size(); ++at) {
            if (touching[at] != touchedBefore[at]) {
                changedWords.push_back(at);
            }
        }
        NotifyOfDifference(touchedBefore, touching, &ITriggerListener::OnTriggerExit);
        NotifyOfDifference(touching, touchedBefore, &ITriggerListener::OnTriggerEnter);
    }
}

namespace {

/// The same to the bit: a shape that has not moved meets what it met. Compared a word at a time in place, which the
/// compiler does without a call.
bool IsSame(const CollisionShape& a, const CollisionShape& b) {
    static_assert(sizeof(CollisionShape) == sizeof(CollisionShape::Kind) + 2 * sizeof(Vector3) + sizeof(Quaternion));
    static_assert(sizeof(CollisionShape) % sizeof(uint32_t) == 0);
    std::array<uint32_t, sizeof(CollisionShape) / sizeof(uint32_t)> wordsOfA, wordsOfB;
    std::memcpy(wordsOfA.data(), &a, sizeof(CollisionShape));
    std::memcpy(wordsOfB.data(), &b, sizeof(CollisionShape));
    uint32_t difference = 0;
    for (size_t i = 0; i < wordsOfA.size(); ++i) {
        difference |= wordsOfA[i] ^ wordsOfB[i];
    }
    return difference == 0;
}

constexpr uint32_t GONE = UINT32_MAX;

/// A sphere of a smaller radius, whose centre lies nearer the origin than this less its radius, has bounds rounded by
/// far less than `CollisionShape::SURE_MARGIN`; so a centre that its quick test finds well inside it also lies inside
/// its bounds, whatever their rounding.
constexpr float NEAR_REACH = 2048;
constexpr float NEAR_RADIUS = 512;

bool IsNear(const CollisionShape& sphere) {
    const Vector3 reach = glm::abs(sphere.center) + sphere.extents.x;
    return sphere.extents.x < NEAR_RADIUS && reach.x < NEAR_REACH && reach.y < NEAR_REACH && reach.z < NEAR_REACH;
}

/// How many colliders, in the order of their lowest x, are tried at once against a near sphere. A member's own quick
/// test costs little more than its share of a run's, so a run is long, and skipped whole where its bounds lie apart
/// from the sphere.
constexpr size_t RUN = 64;
/// The moved of a battle are mostly its walking fighters and their ranges, close together: in runs twice as long, a
/// range tries them with fewer tests of a run's box and bits, for few more of a member's own.
constexpr size_t MOVED_RUN = 2 * RUN;
/// How many near spheres make a crowd worth trying in runs.
constexpr size_t CROWD = 24;

/// Whether two boxes lie apart along some axis, without a branch for each.
[[gnu::always_inline]] inline bool IsApart(Vector3 min, Vector3 max, Vector3 otherMin, Vector3 otherMax) {
    return (min.z > otherMax.z) | (otherMin.z > max.z) | (min.x > otherMax.x) | (otherMin.x > max.x) |
           (min.y > otherMax.y) | (otherMin.y > max.y);
}

/// `glm::dot(offset, offset)` of the offset from `to` to `from`, to the bit.
[[gnu::always_inline]] inline float SquaredDistance(Vector3 from, Vector3 to) {
    const float x = from.x - to.x;
    const float y = from.y - to.y;
    const float z = from.z - to.z;
    return x * x + y * y + z * z;
}

/// The square of the distance from a point to the far corner of a box, as `glm::dot(far, far)` of `far =
/// glm::max(glm::abs(low - point), glm::abs(high - point))` works it out: only the sign of a zero may differ, which the
/// square drops.
[[gnu::always_inline]] inline float FarSquared(Vector3 low, Vector3 high, Vector3 point) {
    const float x = std::max(std::fabs(low.x - point.x), std::fabs(high.x - point.x));
    const float y = std::max(std::fabs(low.y - point.y), std::fabs(high.y - point.y));
    const float z = std::max(std::fabs(low.z - point.z), std::fabs(high.z - point.z));
    return x * x + y * y + z * z;
}

/// Within this of the origin, every point of two shapes, their gap is rounded by far less than
/// `CollisionShape::SURE_MARGIN` however it is measured, so that a gap found well inside or outside by one measure is
/// found so by another.
constexpr float SURE_REACH = 256;

bool IsWithinSureReach(Vector3 center, Vector3 extents) {
    const Vector3 reach = glm::abs(center) + extents;
    return reach.x < SURE_REACH && reach.y < SURE_REACH && reach.z < SURE_REACH;
}

bool IsAlignedBox(const CollisionShape& shape) {
    if (shape.kind != CollisionShape::Kind::Box) [[likely]] {
        return false;
    }
    return shape.rotation.w == 1 && shape.rotation.x == 0 && shape.rotation.y == 0 && shape.rotation.z == 0 &&
           IsWithinSureReach(shape.center, shape.extents);
}

/// What the shape's own test answers for a sphere of a radius under `SURE_REACH` and a box along the world's axes
/// within it, where the square of the gap between them, measured as that test measures it without turning into the
/// box's frame, lies well inside or well outside the sphere: a sighting range mostly reaches far over a stage's floor,
/// or stops well short of a wall.
[[gnu::always_inline]] inline std::optional<bool> TryDecideSphereAndAlignedBox(const CollisionShape& sphere,
                                                                               const CollisionShape& box) {
    // Where the gap lies near such a radius, the sphere's centre lies within reach too; a far one is plainly apart.
    if (!(sphere.extents.x < SURE_REACH)) {
        return std::nullopt;
    }
    float gapSquared = 0;
    for (int axis = 0; axis < 3; ++axis) {
        const float gap = std::max(std::fabs(sphere.center[axis] - box.center[axis]) - box.extents[axis], 0.0f);
        gapSquared += gap * gap;
    }
    const float inner = sphere.extents.x - CollisionShape::SURE_MARGIN;
    if (inner > 0 && gapSquared <= inner * inner) {
        return true;
    }
    const float outer = sphere.extents.x + CollisionShape::TOUCH_DISTANCE + CollisionShape::SURE_MARGIN;
    if (gapSquared > outer * outer) {
        return false;
    }
    return std::nullopt;
}

/// The radius of the ball round its centre that a sphere or capsule within `SURE_REACH` holds; 0 for another shape.
[[gnu::always_inline]] inline float HeldBallRadius(const CollisionShape& shape) {
    const bool isRound = shape.kind == CollisionShape::Kind::Sphere ||
                         (shape.kind == CollisionShape::Kind::Capsule && shape.extents.x <= shape.extents.y);
    return isRound && shape.extents.x > 0 && IsWithinSureReach(shape.center, shape.extents) ? shape.extents.x : 0;
}

/// How many members of a run a range tries at once by their quick test.
constexpr size_t LANES = 4;
using Lanes = float __attribute__((vector_size(LANES * sizeof(float))));

[[gnu::always_inline]] inline Lanes LanesAt(const std::vector<float>& row, size_t first) {
    Lanes lanes;
    std::memcpy(&lanes, &row[first], sizeof lanes);
    return lanes;
}

} // namespace

void CollisionWorld::FindContacts() {
    extents.clear();
    moved.clear();
    nearSpheres.clear();
    for (SweepList& list : still) {
        std::swap(list.members, list.lastMembers);
        list.members.clear();
        list.reaching.clear();
    }
    // Both lists are in the order of serials, so one walk finds each entry's state of the last search, and where
    // each entry of the last search stands now.
    places.assign(lastStates.size(), GONE);
    auto last = lastStates.begin();
    for (const Entry& entry : entries) {
        const auto [shape, bounds] = entry.collider->ShapeAndBounds();
        const bool isTrigger = entry.collider->IsTrigger();
        while (last != lastStates.end() && last->serial < entry.serial) {
            ++last;
        }
        const bool isKnown = last != lastStates.end() && last->serial == entry.serial;
        if (isKnown) {
            places[last - lastStates.begin()] = static_cast<uint32_t>(extents.size());
        }
        const bool isAsBefore = isKnown && last->isTrigger == isTrigger && IsSame(last->shape, shape);
        (isAsBefore ? still[isTrigger].members : moved).push_back(static_cast<uint32_t>(extents.size()));
        const bool isNearSphere = isTrigger && shape.kind == CollisionShape::Kind::Sphere && IsNear(shape);
        if (isNearSphere) {
            nearSpheres.push_back(static_cast<uint32_t>(extents.size()));
        }
        const Vector3 min = bounds.Min();
        extents.push_back({min, bounds.Max(), std::isnan(min.x) ? -FLOAT_INFINITY : min.x, isTrigger, isAsBefore,
                           shape.kind == CollisionShape::Kind::Sphere, IsAlignedBox(shape), isNearSphere, shape.center,
                           shape.BoundingRadius(), entry.collider->GetSceneObject(), &shape});
    }
    // A few spheres are cheaper in the sweep.
    const bool isCrowded = nearSpheres.size() >= CROWD;
    if (!isCrowded) {
        for (const uint32_t index : nearSpheres) {
            extents[index].isNearSphere = false;
        }
        nearSpheres.clear();
    }
    const size_t count = extents.size();
    const size_t words = (count + 63) / 64;
    const size_t wordsBefore = (lastStates.size() + 63) / 64;
    // The last contacts, between those still here, in the places of now; a pair with one that left notifies no one.
    const bool isSameEntries =
        lastStates.size() == count &&
        std::ranges::all_of(places, [&, place = uint32_t{0}](uint32_t at) mutable { return at == place++; });
    if (!isSameEntries) {
        rows.assign(count * words, 0);
        for (size_t i = 0; i < lastStates.size(); ++i) {
            for (size_t word = 0; word < wordsBefore; ++word) {
                for (uint64_t bits = touchedBefore[i * wordsBefore + word]; bits != 0; bits &= bits - 1) {
                    const size_t j = word * 64 + static_cast<size_t>(std::countr_zero(bits));
                    if (places[i] != GONE && places[j] != GONE) {
                        rows[places[i] * words + places[j] / 64] |= uint64_t{1} << (places[j] % 64);
                    }
                }
            }
        }
        std::swap(rows, touchedBefore);
    }
    // Of the same entries in the same places, only the moved have a state other than the last.
    if (isSameEntries) {
        for (const uint32_t i : moved) {
            lastStates[i].shape = *extents[i].shape;
            lastStates[i].isTrigger = extents[i].isTrigger;
        }
    } else {
        lastStates.clear();
        for (size_t i = 0; i < count; ++i) {
            lastStates.push_back({entries[i].serial, *extents[i].shape, extents[i].isTrigger});
        }
    }
    // The pairs that touch, as a row of bits for each entry with a bit for each later entry that it touches. Two that
    // are as they were in the last search touch if they touched then: those pairs are never measured.
    unchanged.assign(words, 0);
    for (const SweepList& list : still) {
        for (const uint32_t index : list.members) {
            unchanged[index / 64] |= uint64_t{1} << (index % 64);
        }
    }
    touching.assign(count * words, 0);
    for (const SweepList& list : still) {
        for (const uint32_t i : list.members) {
            for (size_t word = 0; word < words; ++word) {
                touching[i * words + word] = touchedBefore[i * words + word] & unchanged[word];
            }
        }
    }
    const auto lowestX = [&](uint32_t index) { return extents[index].lowestX; };
    const auto byLowestX = [&](uint32_t a, uint32_t b) {
        return lowestX(a) < lowestX(b) || (lowestX(a) == lowestX(b) && a < b);
    };
    // The moved of the last search are mostly the moved of this one and have moved little since, so their order then,
    // with the new ones after it, is nearly this one: an insertion sort from there has little to do. The order by
    // lowest x and then place is total, so any sort ends in the same one; a search whose order changed much is sorted
    // afresh.
    startOrder.clear();
    isListed.assign(count, false);
    for (const uint32_t at : lastMoved) {
        const uint32_t now = places[at];
        if (now != GONE && !extents[now].isAsBefore) {
            startOrder.push_back(now);
            isListed[now] = true;
        }
    }
    for (const uint32_t index : moved) {
        if (!isListed[index]) {
            startOrder.push_back(index);
        }
    }
    std::swap(moved, startOrder);
    size_t shifts = 0;
    for (size_t i = 1; i < moved.size() && shifts <= 4 * moved.size(); ++i) {
        const uint32_t index = moved[i];
        size_t at = i;
        for (; at > 0 && byLowestX(index, moved[at - 1]); --at) {
            moved[at] = moved[at - 1];
        }
        moved[at] = index;
        shifts += i - at;
    }
    if (shifts > 4 * moved.size()) {
        std::ranges::sort(moved, byLowestX);
    }
    lastMoved = moved;
    // The unchanged of the same places as in the last search have the same bounds as then, and so the same order.
    for (SweepList& list : still) {
        list.areRunsAsBefore = isSameEntries && list.members == list.lastMembers && isCrowded == wasCrowded;
        if (!list.areRunsAsBefore) {
            list.sorted = list.members;
            std::ranges::sort(list.sorted, byLowestX);
            list.swept.clear();
            if (isCrowded) {
                std::ranges::copy_if(list.sorted, std::back_inserter(list.swept),
                                     [&](uint32_t index) { return !extents[index].isNearSphere; });
            }
        }
        list.next = 0;
    }
    // Of each pair measured, one is a trigger. A pair may be measured twice.
    const auto measure = [&](uint32_t p, uint32_t q) __attribute__((always_inline)) {
        const uint32_t i = std::min(p, q);
        const uint32_t j = std::max(p, q);
        if (touching[i * words + j / 64] >> (j % 64) & 1) {
            return;
        }
        const Extent& a = extents[i];
        const Extent& b = extents[j];
        if (IsApart(a.min, a.max, b.min, b.max) || a.object == b.object) {
            return;
        }
        // The trigger is asked, or the earlier of two. A pair with a sphere is mostly plain, and decided here as the
        // shape's own test decides it first; what that leaves is asked of the rest of the test.
        const Extent& asked = a.isTrigger ? a : b;
        const Extent& other = a.isTrigger ? b : a;
        std::optional<bool> decided;
        if (asked.isSphere || other.isSphere) {
            const Extent& sphere = asked.isSphere ? asked : other;
            const Extent& nonSphere = asked.isSphere ? other : asked;
            const float squaredDistance = SquaredDistance(nonSphere.center, sphere.center);
            decided = CollisionShape::TryDecideSphereOverlap(squaredDistance, sphere.radius, nonSphere.radius);
            if (!decided && nonSphere.isAlignedBox) {
                decided = TryDecideSphereAndAlignedBox(*sphere.shape, *nonSphere.shape);
            } else if (!decided && sphere.radius < SURE_REACH) {
                // Two sighting ranges, or a range and a fighter's body, whose centres lie nearer than the range's
                // radius and the ball that the other holds round its centre, well within the sum.
                const float held = sphere.radius + HeldBallRadius(*nonSphere.shape) - CollisionShape::SURE_MARGIN;
                if (held > sphere.radius && squaredDistance <= held * held) {
                    decided = true;
                }
            }
        }
        if (decided ? *decided : asked.shape->OverlapsUndecided(*other.shape)) {
            touching[i * words + j / 64] |= uint64_t{1} << (j % 64);
        }
    };
    // The near trigger spheres, such as the fighters' wide sighting ranges, each against the moved in runs of their
    // lowest x, and a moved one also against the unchanged in runs: a run whose bounds all lie apart from the sphere's
    // meets it nowhere; one whose centres' box lies well inside the sphere, as its quick test decides (the distance to
    // the box's far corner, rounded step by step as each centre's is, is at least each centre's), touches it wherever
    // the sphere is the one that the shape's own test asks and the two are of different objects, for the centre of each
    // lies inside its own bounds and, the sphere being near, inside the sphere's. In the rest of the runs each member
    // is tried alone by the quick test that the shape's own test runs first, whose yes needs no test of the bounds for
    // the same reason, and what it leaves is measured.
    runs.clear();
    runMasks.clear();
    const auto addRuns = [&](std::span<const uint32_t> members, std::vector<Run>& into, std::vector<uint64_t>& masks,
                             RunLanes& lanes, size_t length) {
        // Each run's rows of centres, filled out to whole blocks of lanes.
        const size_t rows = members.size() / length * length + (members.size() % length + LANES - 1) / LANES * LANES;
        lanes.xs.resize(rows);
        lanes.ys.resize(rows);
        lanes.zs.resize(rows);
        lanes.places.resize(rows);
        size_t row = 0;
        for (size_t first = 0; first < members.size(); first += length) {
            Run run{members.subspan(first, std::min(length, members.size() - first)), masks.size()};
            run.lanes = &lanes;
            run.lanesAt = row;
            masks.resize(masks.size() + words, 0);
            const Extent& lead = extents[run.members[0]];
            run.low = run.high = lead.center;
            run.min = lead.min;
            run.max = lead.max;
            // A difference of a coordinate with itself is zero where it is a number and finite, and not a number
            // otherwise, which a sum keeps.
            Vector3 spread(0);
            for (const uint32_t index : run.members) {
                const Extent& extent = extents[index];
                spread += (extent.center - extent.center) + (extent.min - extent.min) + (extent.max - extent.max);
                run.low = glm::min(run.low, extent.center);
                run.high = glm::max(run.high, extent.center);
                run.min = glm::min(run.min, extent.min);
                run.max = glm::max(run.max, extent.max);
                masks[run.maskAt + index / 64] |= uint64_t{1} << (index % 64);
                lanes.xs[row] = extent.center.x;
                lanes.ys[row] = extent.center.y;
                lanes.zs[row] = extent.center.z;
                lanes.places[row] = index;
                ++row;
            }
            for (; (row - run.lanesAt) % LANES != 0; ++row) {
                lanes.xs[row] = lanes.xs[row - 1];
                lanes.ys[row] = lanes.ys[row - 1];
                lanes.zs[row] = lanes.zs[row - 1];
                lanes.places[row] = lanes.places[row - 1];
            }
            run.isPlaced = spread.x == 0 && spread.y == 0 && spread.z == 0;
            run.laneRows = row - run.lanesAt;
            into.push_back(run);
        }
    };
    if (isCrowded) {
        addRuns(moved, runs, runMasks, movedLanes, MOVED_RUN);
    }
    const size_t movedRuns = runs.size();
    // The unchanged of the same places, in the same order and with the same bounds, make the same runs as in the last
    // search.
    for (SweepList& list : still) {
        if (!isCrowded) {
            continue;
        }
        if (!list.areRunsAsBefore) {
            list.runs.clear();
            list.runMasks.clear();
            addRuns(list.sorted, list.runs, list.runMasks, list.lanes, RUN);
        }
        for (Run run : list.runs) {
            run.maskAt += runMasks.size();
            runs.push_back(run);
        }
        runMasks.insert(runMasks.end(), list.runMasks.begin(), list.runMasks.end());
    }
    // Each place holds the collider it held in the last search, and so the same object, where the entries are as they
    // were.
    const bool isAsLastCrowd = isSameEntries && wasCrowded;
    wasCrowded = isCrowded;
    // A run is taken by the bits of its members, a word of places at a time. A member that shares its object with
    // another collider, or a trigger sphere before the sphere (which its own test would ask), is measured instead, even
    // in a run held whole. A near sphere before the sphere is left out: the pair is that one's, which tries it in the
    // same way, against every run when it moved and against the moved when it did not (and then, if neither moved, the
    // pair is as it was).
    if (isCrowded) {
        nearBits.assign(words, 0);
        triggerSphereBits.assign(words, 0);
        for (size_t index = 0; index < count; ++index) {
            const uint64_t bit = uint64_t{1} << (index % 64);
            if (extents[index].isNearSphere) {
                nearBits[index / 64] |= bit;
            }
            if (extents[index].isTrigger && extents[index].isSphere) {
                triggerSphereBits[index / 64] |= bit;
            }
        }
        FindSharedObjects(isAsLastCrowd);
    }
    if (!nearSpheres.empty()) {
        TryNearSpheres(words, movedRuns, measure);
    }
    // The rest, without the near spheres, each pair with one that moved or is new, by a sweep along x: the moved in
    // the order of their lowest x, each measured against the moved met before it whose x range still reaches it, and
    // against the unchanged, sorted the same way, whose x range begins before its own ends. A pair counts when either
    // of the two is a trigger, so the solids and the triggers are kept apart, and a solid is measured against triggers
    // alone.
    for (std::vector<uint32_t>& list : reaching) {
        list.clear();
    }
    for (const uint32_t index : moved) {
        const Extent& extent = extents[index];
        if (extent.isNearSphere) {
            continue;
        }
        // Those that end before this one begins end before every later one begins.
        const auto hasEnded = [&](uint32_t met) { return extents[met].max.x < extent.min.x; };
        for (int isTrigger = 1; isTrigger >= int(!extent.isTrigger); --isTrigger) {
            std::erase_if(reaching[isTrigger], hasEnded);
            for (const uint32_t met : reaching[isTrigger]) {
                measure(met, index);
            }
            SweepList& list = still[isTrigger];
            const std::vector<uint32_t>& swept = isCrowded ? list.swept : list.sorted;
            for (; list.next < swept.size() && lowestX(swept[list.next]) <= lowestX(index); ++list.next) {
                list.reaching.push_back(swept[list.next]);
            }
            std::erase_if(list.reaching, hasEnded);
            for (const uint32_t met : list.reaching) {
                measure(met, index);
            }
            for (size_t later = list.next; later < swept.size() && lowestX(swept[later]) <= extent.max.x; ++later) {
                measure(swept[later], index);
            }
        }
        reaching[extent.isTrigger].push_back(index);
    }
}

template <class Measure>
void CollisionWorld::TryNearSpheres(size_t words, size_t movedRuns, const Measure& measure) {
    rowMasks.assign(5 * words, 0);
    const std::span<uint64_t> below = std::span(rowMasks).first(words);
    const std::span<uint64_t> skipped = std::span(rowMasks).subspan(words, words);
    const std::span<uint64_t> asMeasured = std::span(rowMasks).subspan(2 * words, words);
    const std::span<uint64_t> notInside = std::span(rowMasks).subspan(3 * words, words);
    const std::span<uint64_t> undecided = std::span(rowMasks).subspan(4 * words, words);
    // The words before a sphere's own hold only places before it, and those after it none, so from one sphere to a
    // later one only the words from the last one's to its own change.
    size_t lastAtWord = 0;
    for (size_t word = 1; word < words; ++word) {
        asMeasured[word] = sharedBits[word];
    }
    for (const uint32_t at : nearSpheres) {
        const Extent& sphere = extents[at];
        const size_t atWord = at / 64;
        const uint64_t atBit = uint64_t{1} << (at % 64);
        for (size_t word = atWord < lastAtWord ? 0 : lastAtWord; word <= std::max(atWord, lastAtWord); ++word) {
            below[word] = word < atWord ? ~uint64_t{0} : word == atWord ? atBit - 1 : 0;
            skipped[word] = nearBits[word] & (below[word] | (word == atWord ? atBit : 0));
            asMeasured[word] = sharedBits[word] | (triggerSphereBits[word] & below[word]);
        }
        lastAtWord = atWord;
        uint64_t* const row = &touching[at * words];
        // What the quick test asks of a run's far corner with no radius of its own: that it lies well inside.
        const float inner = sphere.radius - CollisionShape::SURE_MARGIN;
        const bool isRound = inner > 0;
        const float innerSquared = inner * inner;
        for (const Run& run : std::span(runs).first(sphere.isAsBefore ? movedRuns : runs.size())) {
            if (run.isPlaced & IsApart(sphere.min, sphere.max, run.min, run.max)) {
                continue;
            }
            const bool isHeld = run.isPlaced & isRound && FarSquared(run.low, run.high, sphere.center) <= innerSquared;
            if (!isHeld) {
                // Each member's quick test, as `TryDecideSphereOverlap` rounds it: the centres a block at a time, where
                // mostly each lies well inside, and a block with one that does not member by member.
                for (size_t word = 0; word < words; ++word) {
                    notInside[word] = undecided[word] = 0;
                }
                const RunLanes& lanes = *run.lanes;
                for (size_t first = run.lanesAt; first < run.lanesAt + run.laneRows; first += LANES) {
                    const Lanes x = LanesAt(lanes.xs, first) - sphere.center.x;
                    const Lanes y = LanesAt(lanes.ys, first) - sphere.center.y;
                    const Lanes z = LanesAt(lanes.zs, first) - sphere.center.z;
                    if (isRound && __builtin_reduce_and(x * x + y * y + z * z <= innerSquared) != 0) {
                        continue;
                    }
                    for (size_t lane = first; lane < first + LANES; ++lane) {
                        const uint32_t index = lanes.places[lane];
                        const Extent& other = extents[index];
                        const std::optional<bool> decided = CollisionShape::TryDecideSphereOverlap(
                            SquaredDistance(other.center, sphere.center), sphere.radius, other.radius);
                        if (decided != true) {
                            const uint64_t bit = uint64_t{1} << (index % 64);
                            notInside[index / 64] |= bit;
                            undecided[index / 64] |= decided ? 0 : bit;
                        }
                    }
                }
            }
            const uint64_t* const mask = &runMasks[run.maskAt];
            for (size_t word = 0; word < words; ++word) {
                const uint64_t members = mask[word] & ~skipped[word];
                if (members == 0) {
                    continue;
                }
                uint64_t measured = members & asMeasured[word];
                uint64_t held = members & ~measured;
                if (!isHeld) {
                    measured |= held & undecided[word];
                    held &= ~notInside[word];
                }
                if (held != 0) {
                    // The later in the sphere's row, the sphere in the rows of the earlier.
                    row[word] |= held & ~below[word];
                    uint64_t* const column = &touching[word * 64 * words + atWord];
                    for (uint64_t bits = held & below[word]; bits != 0; bits &= bits - 1) {
                        column[static_cast<size_t>(std::countr_zero(bits)) * words] |= atBit;
                    }
                }
                for (; measured != 0; measured &= measured - 1) {
                    measure(at, static_cast<uint32_t>(word * 64 + static_cast<size_t>(std::countr_zero(measured))));
                }
            }
        }
    }
}

void CollisionWorld::FindSharedObjects(bool isSameEntries) {
    // The places' objects alone decide which share one, so the answer stands while they are the same.
    const size_t count = extents.size();
    bool isAsBefore = lastObjects.size() == count && sharedBits.size() == (count + 63) / 64;
    if (isAsBefore && isSameEntries) {
        return;
    }
    for (size_t index = 0; isAsBefore && index < count; ++index) {
        isAsBefore = extents[index].object == lastObjects[index];
    }
    if (isAsBefore) {
        return;
    }
    lastObjects.resize(count);
    for (size_t index = 0; index < count; ++index) {
        lastObjects[index] = extents[index].object;
    }
    sharedBits.assign((count + 63) / 64, 0);
    byObject.resize(lastObjects.size());
    std::iota(byObject.begin(), byObject.end(), 0);
    std::ranges::sort(byObject, std::less<>{}, [&](uint32_t index) { return lastObjects[index]; });
    for (size_t at = 1; at < byObject.size(); ++at) {
        if (lastObjects[byObject[at]] == lastObjects[byObject[at - 1]]) {
            for (const uint32_t index : {byObject[at], byObject[at - 1]}) {
                sharedBits[index / 64] |= uint64_t{1} << (index % 64);
            }
        }
    }
}

void CollisionWorld::NotifyOfDifference(const std::vector<uint64_t>& present, const std::vector<uint64_t>& absent,
                                        Notification notification) {
    // Row by row and bit by bit: the pairs in the order of serials, each by its earlier one.
    const size_t words = (lastStates.size() + 63) / 64;
    for (const size_t at : changedWords) {
        const size_t i = at / words;
        const size_t word = at % words;
        for (uint64_t bits = present[at] & ~absent[at]; bits != 0; bits &= bits - 1) {
            const size_t j = word * 64 + static_cast<size_t>(std::countr_zero(bits));
            Notify(lastStates[i].serial, lastStates[j].serial, notification);
            Notify(lastStates[j].serial, lastStates[i].serial, notification);
        }
    }
}

namespace {

size_t PlaceOf(const std::type_info* type, size_t places) {
    return (reinterpret_cast<uintptr_t>(type) * 0x9E3779B97F4A7C15u >> 32) & (places - 1);
}

} // namespace

void CollisionWorld::Notify(uint64_t listening, uint64_t other, Notification notification) {
    const Collider* const collider = Find(listening);
    if (!collider) {
        return;
    }
    // The listeners as the collider's components stand before the first is told, kept in room that outlives the step,
    // from where a notification that one of them sets off adds its own and takes them away again. A listener is held
    // by its component, which is the same object and is found without a cast across its classes.
    const size_t first = listeners.size();
    for (const Owned<Component>& component : collider->GetSceneObject()->Components()) {
        if (ITriggerListener* const listener = ListenerOf(component.Get())) {
            listeners.push_back({component.Get(), listener});
        }
    }
    const size_t end = listeners.size();
    for (size_t at = first; at < end; ++at) {
        const Listener listener = listeners[at];
        // An earlier listener may have switched either collider off.
        Collider* const visitor = Find(other);
        if (visitor && Find(listening) && listener.component.IsLive()) {
            RunGuarded("Trigger contact", [&] { (listener.listener->*notification)(visitor); });
        }
    }
    listeners.resize(first);
}

ITriggerListener* CollisionWorld::ListenerOf(Component* component) {
    if (!component) {
        return nullptr;
    }
    // Every object of a class holds its component and its listener at the same distance from each other, so the cast
    // across the classes, which costs more than the rest of a contact's notice, is made once a class. A crowd's
    // objects hold more classes than the answers that components keep for every kind of question.
    const std::type_info* const type = &typeid(*component);
    const size_t mask = listenerPlaces.size() - 1;
    for (size_t place = PlaceOf(type, listenerPlaces.size()); listenerPlaces[place].type; place = (place + 1) & mask) {
        if (listenerPlaces[place].type == type) {
            const ListenerPlace& known = listenerPlaces[place];
            return known.isListener
                       ? reinterpret_cast<ITriggerListener*>(reinterpret_cast<std::byte*>(component) + known.offset)
                       : nullptr;
        }
    }
    return LearnListenerOf(component);
}

ITriggerListener* CollisionWorld::LearnListenerOf(Component* component) {
    const std::type_info* const type = &typeid(*component);
    ITriggerListener* const listener = dynamic_cast<ITriggerListener*>(component);
    const ListenerPlace known{
        type, listener ? reinterpret_cast<std::byte*>(listener) - reinterpret_cast<std::byte*>(component) : 0,
        listener != nullptr};
    if (2 * (listenerPlacesHeld + 1) > listenerPlaces.size()) {
        const size_t places = 2 * listenerPlaces.size();
        const std::vector<ListenerPlace> held = std::exchange(listenerPlaces, std::vector<ListenerPlace>(places));
        listenerPlacesHeld = 0;
        for (const ListenerPlace& place : held) {
            if (place.type) {
                Place(place);
            }
        }
    }
    Place(known);
    return listener;
}

void CollisionWorld::Place(const ListenerPlace& known) {
    const size_t mask = listenerPlaces.size() - 1;
    size_t place = PlaceOf(known.type, listenerPlaces.size());
    while (listenerPlaces[place].type) {
        place = (place + 1) & mask;
    }
    listenerPlaces[place] = known;
    ++listenerPlacesHeld;
}

Collider* CollisionWorld::Find(uint64_t serial) const {
    const auto found = std::ranges::lower_bound(entries, serial, {}, &Entry::serial);
    return found != entries.end() && found->serial == serial ? found->collider : nullptr;
}

} // namespace engine
