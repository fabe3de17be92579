#include "engine/navigation/walkable_area.h"

#include "engine/navigation/private/ring_corners.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <numeric>
#include <optional>
#include <type_traits>
#include <vector>

namespace engine {
namespace {

/// Points are put this far outside a disc, and lines may graze this far into one.
constexpr float CLEARANCE = 0.002f;
constexpr float STOREY_HEIGHT = 2;
constexpr int RING_CORNERS = 8;
constexpr int RIM_SAMPLES = 24;
constexpr float MAX_SLIDE_STEP = 0.25f;
constexpr int MAX_SLIDE_STEPS = 256;

Vector2 Flat(Vector3 point) {
    return {point.x, point.z};
}

/// `Distance` across, to the bit, worked out in place: the free-point search asks it of every disc.
float FlatDistance(Vector3 from, Vector3 to) {
    return glm::length(Flat(from) - Flat(to));
}

/// The directions of the samples of a rim, the same for every disc, so they are worked out once.
const std::array<Vector3, RIM_SAMPLES>& RimDirections() {
    static const std::array<Vector3, RIM_SAMPLES> directions = [] {
        std::array<Vector3, RIM_SAMPLES> turns;
        for (int i = 0; i < RIM_SAMPLES; ++i) {
            const float turn = float(i) / RIM_SAMPLES;
            turns[i] = Vector3(std::cos(2 * PI * turn), 0, std::sin(2 * PI * turn));
        }
        return turns;
    }();
    return directions;
}

/// The point of the rim at that sample of `RIM_SAMPLES` round it.
Vector3 OnRim(const BlockedDisc& disc, float radius, int sample) {
    return disc.center + RimDirections()[sample] * radius;
}

/// The point straight out from the disc's centre at that distance.
Vector3 PushedOut(const BlockedDisc& disc, Vector3 point, float radius) {
    const Vector3 outward = Normalize(WithY(point - disc.center, 0));
    return WithY(disc.center, point.y) + (outward == VECTOR_ZERO ? VECTOR_BACK : outward) * radius;
}

bool Contains(const BlockedDisc& disc, Vector3 point) {
    const Vector3 offset = point - disc.center;
    const float radius = disc.radius - CLEARANCE;
    return offset.x * offset.x + offset.z * offset.z < radius * radius && std::abs(offset.y) < STOREY_HEIGHT;
}

bool Crosses(const BlockedDisc& disc, Vector3 from, Vector3 to) {
    const Vector2 line = Flat(to - from), toCenter = Flat(disc.center - from);
    const float along = glm::dot(toCenter, line);
    if (along <= 0) {
        return false;
    }
    const Vector3 nearest = from + (to - from) * std::min(along / glm::dot(line, line), 1.0f);
    return Contains({disc.center, std::min(disc.radius, glm::length(toCenter))}, nearest);
}

/// A flat box, round a line or the part of the ground where a disc may be crossed.
struct FlatBox {
    float minX, maxX, minZ, maxZ;

    bool Meets(const FlatBox& other) const {
        // All four are compared, without a branch between them, as a crowd's discs are passed over in bulk.
        return (minX <= other.maxX) & (other.minX <= maxX) & (minZ <= other.maxZ) & (other.minZ <= maxZ);
    }
};

/// How far outside the box of a line a disc's rim may reach and still be measured. The nearest point of the line is
/// inside that box but for rounding, which is far less than this.
constexpr float BOX_SLACK = 0.01f;

FlatBox BoxOf(Vector3 from, Vector3 to) {
    return {std::min(from.x, to.x), std::max(from.x, to.x), std::min(from.z, to.z), std::max(from.z, to.z)};
}

/// A line that does not meet it does not cross the disc, which is how most of a crowd is passed over.
FlatBox BoxOf(const BlockedDisc& disc) {
    const float reach = disc.radius + BOX_SLACK;
    return {disc.center.x - reach, disc.center.x + reach, disc.center.z - reach, disc.center.z + reach};
}

/// The ring's directions are the same for every disc, so they are worked out once.
const std::array<Vector3, RING_CORNERS>& RingDirections() {
    static const std::array<Vector3, RING_CORNERS> directions = [] {
        std::array<Vector3, RING_CORNERS> turns;
        for (int i = 0; i < RING_CORNERS; ++i) {
            const float turn = float(i) / RING_CORNERS;
            turns[i] = Vector3(std::cos(2 * PI * turn), 0, std::sin(2 * PI * turn));
        }
        return turns;
    }();
    return directions;
}

/// Of a corner of a ring and the disc that it is round: what `Crosses` works out of the two for every line from the
/// corner.
struct OwnDisc {
    Vector2 toCenter{0, 0};
    /// How near the centre a line from the corner must pass, squared.
    float reachSquared = 0;
};

OwnDisc OwnDiscOf(const BlockedDisc& disc, Vector3 corner) {
    const Vector2 toCenter = Flat(disc.center - corner);
    const float reach = std::min(disc.radius, glm::length(toCenter)) - CLEARANCE;
    return {toCenter, reach * reach};
}

/// `Crosses` of the disc with that centre and the line from the point, with what it works out of the two alone, `own`,
/// already at hand.
bool CrossesFrom(Vector3 point, const OwnDisc& own, Vector3 center, Vector3 to) {
    const Vector2 line = Flat(to - point);
    const float along = glm::dot(own.toCenter, line);
    if (along <= 0) {
        return false;
    }
    const Vector3 nearest = point + (to - point) * std::min(along / glm::dot(line, line), 1.0f);
    const Vector3 offset = nearest - center;
    return offset.x * offset.x + offset.z * offset.z < own.reachSquared && std::abs(offset.y) < STOREY_HEIGHT;
}

static_assert(RingCornerRows::CORNERS == RING_CORNERS);

/// `MeasureRingCorners`, with what `CrossesFrom` works out of the disc and the start alone, `own`, at hand.
RingCornerMeasures MeasureRingCornersFrom(const RingCornerRows& rows, Vector3 start, Vector3 goal, const OwnDisc& own,
                                          Vector3 center) {
    using Lanes = RingCornerRows::Lanes;
    const Lanes x = rows.xs, y = rows.ys, z = rows.zs;
    RingCornerMeasures measured;
    // Each lane's sums and products are those of the one-by-one form, in its order.
    {
        const Lanes dx = x - goal.x, dy = y - goal.y, dz = z - goal.z;
        measured.toGoal = __builtin_elementwise_sqrt(dx * dx + dy * dy + dz * dz);
    }
    {
        const Lanes dx = start.x - x, dy = start.y - y, dz = start.z - z;
        measured.fromStart = __builtin_elementwise_sqrt(dx * dx + dy * dy + dz * dz);
    }
    const Lanes lineX = x - start.x, lineY = y - start.y, lineZ = z - start.z;
    const Lanes along = own.toCenter.x * lineX + own.toCenter.y * lineZ;
    // A lane whose `along` is not above 0 is turned down, whatever the rest makes of it.
    const Lanes share = along / (lineX * lineX + lineZ * lineZ);
    const Lanes clamped = 1.0f < share ? Lanes{} + 1.0f : share;
    const Lanes offsetX = (start.x + lineX * clamped) - center.x, offsetY = (start.y + lineY * clamped) - center.y,
                offsetZ = (start.z + lineZ * clamped) - center.z;
    const auto crossed = (along > 0) & (offsetX * offsetX + offsetZ * offsetZ < own.reachSquared) &
                         (offsetY < STOREY_HEIGHT) & (offsetY > -STOREY_HEIGHT);
    using Bits = int32_t __attribute__((vector_size(RING_CORNERS * sizeof(int32_t))));
    measured.crossedByDisc = uint8_t(__builtin_reduce_or(crossed & Bits{1, 2, 4, 8, 16, 32, 64, 128}));
    return measured;
}

/// What stays true of the rings round the discs from one search to the next, for as long as the mesh is the same build.
///
/// A crowd's discs mostly stay put while the fighters round them search, and every search that meets a disc lays the
/// same ring round it and asks the same ways between its corners and those of the other rings. So each disc that a
/// search avoids is given a slot, found by the exact bits of its centre and radius: the slot keeps the ring's corners
/// on the mesh and, for each way from one of its corners to a corner of another slot's ring (or its own), whether the
/// disc of either end crosses it, whether the mesh lets it through, and another slot whose disc was found to cross it.
/// Each of those is worked out from those bits and the mesh alone, the first time a search asks it, exactly as the
/// search would work it out; so a later search reads what it would have found, and a way that a disc of the search
/// is known to cross is closed whichever disc the search would have found first. The ways known to be closed are
/// also kept as bits, a row to each corner, so that a search closes those to a ring's corners all at once. A slot is
/// given to another disc only when no earlier knowledge of it is left standing: its ways, both from and to its
/// corners, and the ways that it was found to cross, are forgotten then.
class RingMemo {
public:
    static constexpr uint16_t NO_CORNER = UINT16_MAX;
    /// What is known of a way, in bits: whether the discs of its ends cross it, and whether the mesh lets it through.
    static constexpr uint8_t OWN_DISCS_CROSS = 1, OWN_DISCS_CLEAR = 2, ON_MESH = 4, OFF_MESH = 8;
    /// A way known to be closed, whatever else a search knows of it.
    static constexpr uint8_t CLOSED = OWN_DISCS_CROSS | OFF_MESH;
    struct KnownWay {
        uint8_t facts;
        /// One more than the slot of a disc that crosses the way; 0 for none known.
        uint8_t crossedBy;
    };

    static RingMemo& Get() {
        static RingMemo memo;
        return memo;
    }

    /// Starts a search over the mesh, forgetting everything when the mesh is not the build the memo was made over.
    void Begin(const NavigationMesh& mesh) {
        if (mesh.BuildSerial() != meshSerial) {
            meshSerial = mesh.BuildSerial();
            slots.clear();
            bySlotDisc.fill(0);
        }
        ++search;
    }

    /// The first corner of the disc's ring, the others following it; `NO_CORNER` when every slot is held by a disc
    /// of this search. The corners that are not on the mesh are `std::nullopt`.
    uint16_t RingOf(const BlockedDisc& disc, const NavigationMesh& mesh) {
        const DiscKey key = KeyOf(disc);
        const size_t found = Find(key);
        size_t slot = found != NO_SLOT ? found : TakeSlot(key);
        if (slot == NO_SLOT) {
            return NO_CORNER;
        }
        Slot& held = slots[slot];
        held.lastSearch = search;
        if (found == NO_SLOT) {
            const float radius = disc.radius / std::cos(PI / RING_CORNERS) + CLEARANCE;
            held.rows = {};
            for (int i = 0; i < RING_CORNERS; ++i) {
                held.corners[i] = mesh.TryGetNearestPoint(disc.center + RingDirections()[i] * radius, STOREY_HEIGHT);
                if (held.corners[i]) {
                    held.own[i] = OwnDiscOf(disc, *held.corners[i]);
                    held.rows.xs[i] = held.corners[i]->x;
                    held.rows.ys[i] = held.corners[i]->y;
                    held.rows.zs[i] = held.corners[i]->z;
                }
            }
        }
        return uint16_t(slot * RING_CORNERS);
    }

    /// The corners of the ring whose first corner that is, and what each that is on the mesh makes of its disc.
    const std::array<std::optional<Vector3>, RING_CORNERS>& CornersOf(uint16_t first) const {
        return slots[first / RING_CORNERS].corners;
    }
    const std::array<OwnDisc, RING_CORNERS>& OwnsOf(uint16_t first) const { return slots[first / RING_CORNERS].own; }
    const RingCornerRows& RowsOf(uint16_t first) const { return slots[first / RING_CORNERS].rows; }

    /// What is known of the ways from a corner, by the corner that they go to.
    KnownWay* WaysFrom(uint16_t corner) { return &ways[size_t(corner) * CORNERS]; }

    /// The slots whose discs are known to leave the way clear, a bit each; the ends' own are never among them.
    uint64_t ClearOf(const KnownWay& way) const { return clearOf[&way - ways.get()]; }
    void LearnClear(const KnownWay& way, uint64_t slotsClear) { clearOf[&way - ways.get()] |= slotsClear; }

    /// One more than the slot of the disc last found across a way from a search's start, which is no corner, to the
    /// corner, or to any of the nodes that are none for `NO_CORNER`; 0 for none. It only says which disc to ask first:
    /// any slot may be named, whatever disc now holds it.
    uint8_t& HintInto(uint16_t corner) { return hintsInto[std::min<size_t>(corner, CORNERS)]; }

    /// Adds to what is known of a way.
    void Learn(KnownWay& way, uint8_t facts) {
        way.facts |= facts;
        if (facts & CLOSED) {
            const size_t at = &way - ways.get();
            closedWays[at / CORNERS * ROW_WORDS + at % CORNERS / 64] |= uint64_t(1) << (at % 64);
        }
    }

    /// The ways from a corner known to be closed.
    struct ClosedRow {
        const uint64_t* words;
        /// Which of the ways to the corners of a slot's ring are known to be closed, whatever else a search knows of
        /// them, a bit for each of the ring's corners.
        uint8_t To(size_t slot) const { return uint8_t(words[slot / 8] >> (slot % 8 * RING_CORNERS)); }
    };
    ClosedRow ClosedWaysFrom(uint16_t from) const { return {&closedWays[size_t(from) * ROW_WORDS]}; }

    /// The slot of the disc at the first corner, `NO_SLOT` for none.
    static size_t SlotOf(uint16_t first) { return first == NO_CORNER ? NO_SLOT : first / RING_CORNERS; }
    static constexpr size_t NO_SLOT = SIZE_MAX;

private:
    static constexpr size_t SLOTS = 64, CORNERS = SLOTS * RING_CORNERS, ROW_WORDS = CORNERS / 64;
    /// The places of the table that finds a slot by its disc, four to a slot, so that a disc is mostly found at the
    /// first place it is looked for.
    static constexpr size_t TABLE_PLACES = 4 * SLOTS;
    static_assert(SLOTS < UINT8_MAX && RING_CORNERS == 8);
    using DiscKey = std::array<uint32_t, 4>;
    struct KeyHash {
        size_t operator()(const DiscKey& key) const {
            uint64_t hash = 0xcbf29ce484222325;
            for (const uint32_t word : key) {
                hash = (hash ^ word) * 0x100000001b3;
                hash ^= hash >> 29;
            }
            return hash;
        }
    };
    struct Slot {
        DiscKey disc;
        uint64_t lastSearch = 0;
        std::array<std::optional<Vector3>, RING_CORNERS> corners;
        std::array<OwnDisc, RING_CORNERS> own;
        RingCornerRows rows;
    };

    static DiscKey KeyOf(const BlockedDisc& disc) {
        return {std::bit_cast<uint32_t>(disc.center.x), std::bit_cast<uint32_t>(disc.center.y),
                std::bit_cast<uint32_t>(disc.center.z), std::bit_cast<uint32_t>(disc.radius)};
    }

    /// A free slot, or else the one whose disc has gone longest unsearched, its ways forgotten.
    size_t TakeSlot(const DiscKey& key) {
        size_t slot = slots.size();
        const bool isTakenFromAnother = slot == SLOTS;
        if (isTakenFromAnother) {
            slot = std::ranges::min_element(slots, {}, &Slot::lastSearch) - slots.begin();
            if (slots[slot].lastSearch == search) {
                return NO_SLOT;
            }
            const auto witness = uint8_t(slot + 1);
            const uint64_t kept = ~(uint64_t(1) << slot);
            for (size_t from = 0; from < CORNERS; ++from) {
                KnownWay* const row = &ways[from * CORNERS];
                uint64_t* const clearRow = &clearOf[from * CORNERS];
                for (size_t to = 0; to < CORNERS; ++to) {
                    if (row[to].crossedBy == witness) {
                        row[to].crossedBy = 0;
                    }
                    clearRow[to] &= kept;
                }
            }
        } else {
            slots.emplace_back();
        }
        // The rows of the slots in use hold what is known; those of a slot that is taken, and its columns in the
        // others, start empty. So a slot starts empty however its memory was left. Only the columns of the slots in
        // use are read, and the columns of a slot taken later are emptied then, in every row in use, so the rows of
        // this slot are emptied only as far as the slots in use.
        const size_t first = slot * RING_CORNERS, used = slots.size() * RING_CORNERS;
        for (size_t from = first; from < first + RING_CORNERS; ++from) {
            std::fill_n(&ways[from * CORNERS], used, KnownWay{});
            std::fill_n(&clearOf[from * CORNERS], used, 0);
        }
        std::fill_n(&closedWays[first * ROW_WORDS], RING_CORNERS * ROW_WORDS, 0);
        for (size_t from = 0; from < used; ++from) {
            std::fill_n(&ways[from * CORNERS + first], RING_CORNERS, KnownWay{});
            std::fill_n(&clearOf[from * CORNERS + first], RING_CORNERS, 0);
            closedWays[from * ROW_WORDS + slot / 8] &= ~(uint64_t(0xFF) << (slot % 8 * RING_CORNERS));
        }
        slots[slot].disc = key;
        if (isTakenFromAnother) {
            // The table is laid again, without the disc that held the slot: there are few slots and this is rare.
            bySlotDisc.fill(0);
            for (size_t held = 0; held < slots.size(); ++held) {
                Place(held);
            }
        } else {
            Place(slot);
        }
        return slot;
    }

    /// The slot held by the disc, `NO_SLOT` for none.
    size_t Find(const DiscKey& key) const {
        for (size_t at = KeyHash{}(key) % TABLE_PLACES;; at = (at + 1) % TABLE_PLACES) {
            const uint8_t place = bySlotDisc[at];
            if (place == 0) {
                return NO_SLOT;
            }
            if (slots[place - 1].disc == key) {
                return place - 1;
            }
        }
    }

    /// Enters the slot's disc in the table.
    void Place(size_t slot) {
        size_t at = KeyHash{}(slots[slot].disc) % TABLE_PLACES;
        while (bySlotDisc[at] != 0) {
            at = (at + 1) % TABLE_PLACES;
        }
        bySlotDisc[at] = uint8_t(slot + 1);
    }

    uint64_t meshSerial = 0;
    uint64_t search = 0;
    std::vector<Slot> slots;
    /// One more than the slot of a disc, by its key's place, or 0; a disc is looked for from its key's place on.
    std::array<uint8_t, TABLE_PLACES> bySlotDisc{};
    /// By the corner that a way leaves from, then the one it goes to. Only the rows of the slots in use are written.
    std::unique_ptr<KnownWay[]> ways = std::make_unique_for_overwrite<KnownWay[]>(CORNERS * CORNERS);
    /// Alike with `ways`: the slots whose discs leave each way clear, a bit each.
    std::unique_ptr<uint64_t[]> clearOf = std::make_unique_for_overwrite<uint64_t[]>(CORNERS * CORNERS);
    /// The ways known to be closed, a bit for each, `ROW_WORDS` words to a row, kept alike with `ways`.
    std::unique_ptr<uint64_t[]> closedWays = std::make_unique_for_overwrite<uint64_t[]>(CORNERS * ROW_WORDS);
    std::array<uint8_t, CORNERS + 1> hintsInto{};
};

/// A list that keeps its room from one search to the next, and adds in line: a search adds a node at each corner of
/// every ring, and the library's adding is a call each time.
template <typename T>
class Row {
public:
    void clear() { count = 0; }
    size_t size() const { return count; }
    T* data() { return items.get(); }
    const T* data() const { return items.get(); }
    T& operator[](size_t at) { return items[at]; }
    const T& operator[](size_t at) const { return items[at]; }
    const T* begin() const { return items.get(); }
    const T* end() const { return items.get() + count; }

    [[gnu::always_inline]] void push_back(const T& item) {
        if (count == room) {
            Grow(count + 1);
        }
        items[count++] = item;
    }

    /// Room for `more` items after those in use, to be written there and then counted in with `Added`.
    [[gnu::always_inline]] T* Extend(size_t more) {
        if (count + more > room) {
            Grow(count + more);
        }
        return items.get() + count;
    }
    void Added(size_t more) { count += more; }

private:
    [[gnu::noinline]] void Grow(size_t least) {
        room = std::max({size_t(64), 2 * room, least});
        auto more = std::make_unique<T[]>(room);
        std::copy_n(items.get(), count, more.get());
        items = std::move(more);
    }

    std::unique_ptr<T[]> items;
    size_t count = 0, room = 0;
};

/// A search for the shortest way among a path's own corners and the corners of rings laid round some discs.
///
/// It runs again each time a disc joins. A disc only closes ways, and nodes only join, so what is known of a way
/// between two nodes (its length, whether the mesh lets it through, the discs already found clear of it) holds for
/// the later runs: each way is measured once and tried against each disc once.
///
/// One search is made at a time, and its lists keep their room from one search to the next.
class BypassSearch {
public:
    BypassSearch(const NavigationMesh& mesh, const NavigationPath& direct)
        : mesh(mesh), direct(direct), goal(direct.corners.size() - 1), lists(Lists()), memo(RingMemo::Get()) {
        memo.Begin(mesh);
        lists.nodes.clear();
        lists.ownDiscs.clear();
        lists.avoided.clear();
        lists.avoidedBoxes.clear();
        lists.fromStart.clear();
        lists.avoidedSlots.clear();
        for (uint64_t held = lists.avoidedSlotBits; held; held &= held - 1) {
            lists.avoidedOfWitness[std::countr_zero(held) + 1] = NO_DISC;
        }
        lists.avoidedSlotBits = 0;
        lists.unslotted.clear();
        lists.ringFirst.clear();
        lists.ringOnMesh.clear();
        lists.wholeRings = 0;
        // What the last search's runs lowered is of its own nodes.
        lists.lowered.clear();
        // The closed bits are cleared once a search, after it, rather than column by column as nodes join: a search
        // closes only ways between its own nodes, so the rows of the last search's nodes hold all it closed.
        std::fill_n(lists.closed.begin(), lists.wayCount * lists.rowWords, 0);
        lists.wayCount = 0;
        // A way left from an earlier search is stale; once the count wraps, every way is made stale by hand.
        if (++lists.search == 0) {
            std::ranges::fill(lists.ways, Way{});
            lists.search = 1;
        }
        for (const Vector3& corner : direct.corners) {
            AddNode(corner, NO_RING, RingMemo::NO_CORNER, {});
        }
    }

    /// The discs avoided so far, in the order they joined.
    std::span<const BlockedDisc> Avoided() const { return {lists.avoided.data(), lists.avoided.size()}; }

    void Avoid(const BlockedDisc& disc) {
        const auto ring = uint32_t(lists.avoided.size());
        lists.avoided.push_back(disc);
        lists.avoidedBoxes.push_back(BoxOf(disc));
        lists.fromStart.push_back(OwnDiscOf(disc, direct.corners[0]));
        const uint16_t first = memo.RingOf(disc, mesh);
        const size_t slot = RingMemo::SlotOf(first);
        lists.avoidedSlots.push_back(slot);
        if (slot != RingMemo::NO_SLOT) {
            lists.avoidedSlotBits |= uint64_t(1) << slot;
            lists.avoidedOfWitness[slot + 1] = ring;
        } else {
            lists.unslotted.push_back(ring);
        }
        lists.ringFirst.push_back(uint32_t(lists.nodes.size()));
        if (first != RingMemo::NO_CORNER) {
            // The ring's nodes are written in place, with room made for all of them at once.
            const std::array<std::optional<Vector3>, RING_CORNERS>& corners = memo.CornersOf(first);
            const std::array<OwnDisc, RING_CORNERS>& owns = memo.OwnsOf(first);
            Node* const nodes = lists.nodes.Extend(RING_CORNERS);
            OwnDisc* const ownDiscs = lists.ownDiscs.Extend(RING_CORNERS);
            // What `AddNode` works out of each corner, and what the start's expansion asks first of the way to it, for
            // all eight at once.
            const RingCornerMeasures measured = MeasureRingCornersFrom(
                memo.RowsOf(first), direct.corners[0], direct.corners[goal], lists.fromStart[ring], disc.center);
            uint8_t onMeshCorners = 0;
            size_t added = 0;
            // Unrolled, so that each corner's measures are taken from their lanes in place.
#pragma clang loop unroll(full)
            for (int i = 0; i < RING_CORNERS; ++i) {
                if (const std::optional<Vector3>& onMesh = corners[i]) {
                    nodes[added] = {.point = *onMesh,
                                    .estimate = measured.toGoal[i],
                                    .ring = ring,
                                    .corner = uint16_t(first + i),
                                    .fromStart = measured.fromStart[i],
                                    .isCrossedByOwnFromStart = bool((measured.crossedByDisc >> i) & 1)};
                    ownDiscs[added] = owns[i];
                    ++added;
                    onMeshCorners |= uint8_t(1 << i);
                }
            }
            lists.nodes.Added(added);
            lists.ownDiscs.Added(added);
            lists.ringOnMesh.push_back(onMeshCorners);
            if (lists.wholeRings == ring && onMeshCorners == 0xFF) {
                ++lists.wholeRings;
            }
            return;
        }
        lists.ringOnMesh.push_back(0);
        const float radius = disc.radius / std::cos(PI / RING_CORNERS) + CLEARANCE;
        for (int i = 0; i < RING_CORNERS; ++i) {
            const Vector3 corner = disc.center + RingDirections()[i] * radius;
            if (const auto onMesh = mesh.TryGetNearestPoint(corner, STOREY_HEIGHT)) {
                AddNode(*onMesh, ring, RingMemo::NO_CORNER, OwnDiscOf(disc, *onMesh));
                lists.nodes[lists.nodes.size() - 1].isCrossedByOwnFromStart =
                    CrossesFrom(direct.corners[0], lists.fromStart[ring], disc.center, *onMesh);
            }
        }
    }

    /// Finds the path among the nodes so far, as a search made afresh would, which is how each run is told.
    ///
    /// A run after the first takes up the last run's picks instead. Until it meets one of the new nodes, a fresh
    /// search makes the same picks: the pick is the least of the open offers, which the nodes known to the last run
    /// make alike while their costs are alike, and a new node comes after all of those on a tie. It also finds from
    /// each pick the same costs that fell before, since a way never opens, so only those ways are asked again, of
    /// the disc that joined; the ways to the new nodes are tried in full. The replay ends at the first pick of a new
    /// node, or after the expansion in which a way that lowered a cost was closed by the new disc. Then the offers
    /// are made again from the costs, and the search goes on in full.
    ///
    /// The path's corners are written over `corners`, which keeps its room from one run to the next.
    PathStatus Run(std::vector<Vector3>& corners) {
        Row<Node>& nodes = lists.nodes;
        const size_t known = lists.wayCount;
        // Only a way lowers a cost, so the nodes that the last run gave one are the start, whose cost is set below, and
        // those it lowered; the others, and those that joined since, have none.
        for (const uint32_t node : lists.lowered) {
            nodes[node].cost = FLOAT_INFINITY;
            nodes[node].previous = 0;
        }
        MakeWays();
        // A few words, cleared in line.
        for (size_t word = 0; word < lists.rowWords; ++word) {
            lists.done[word] = 0;
        }
        nodes[0].cost = 0;
        lists.open.clear();
        size_t closest = 0;
        // The last run's picks, kept as this run's are written in their place.
        std::swap(lists.picks, lists.lastPicks);
        std::swap(lists.pickCount, lists.lastPickCount);
        std::swap(lists.lowered, lists.lastLowered);
        // A run picks each node at most once, so its picks are written into room made for all of them.
        if (lists.picks.size() < nodes.size()) {
            lists.picks.resize(std::max(nodes.size(), 2 * lists.picks.size()));
        }
        lists.pickCount = 0;
        lists.lowered.clear();
        bool isReplaying = known > 0;
        leastOfNewNodes = FLOAT_INFINITY;
        for (size_t pick = 0; isReplaying && pick < lists.lastPickCount; ++pick) {
            const Pick& last = lists.lastPicks[pick];
            if (IsPassedByANewNode(last.node)) {
                break;
            }
            if (last.node == goal) {
                return Trace(goal, direct.status, corners);
            }
            if (nodes[last.node].estimate < nodes[closest].estimate) {
                closest = last.node;
            }
            isReplaying = last.node == 0 ? ExpandAgain<true>(last, known) : ExpandAgain<false>(last, known);
        }
        // The offers are made together and heaped once: each offer is its own, so the heap yields them in the same
        // order however it was laid, and one made twice is passed over once its node is done. The nodes with a cost
        // are the start and those whose cost the replay lowered.
        OfferIfReached(0);
        for (const uint32_t node : lists.lowered) {
            OfferIfReached(node);
        }
        std::ranges::make_heap(lists.open, std::greater<>());
        while (const std::optional<size_t> current = TryPickNext()) {
            if (*current == goal) {
                return Trace(goal, direct.status, corners);
            }
            if (nodes[*current].estimate < nodes[closest].estimate) {
                closest = *current;
            }
            if (*current == 0) {
                ExpandStart();
            } else {
                Expand(*current);
            }
        }
        return Trace(closest, PathStatus::Partial, corners);
    }

private:
    struct Node {
        Vector3 point;
        float cost = FLOAT_INFINITY;
        /// The straight distance to the goal.
        float estimate = 0;
        uint32_t previous = 0;
        /// The disc, by its place in `avoided`, whose ring the node is a corner of; `NO_RING` for the direct path's.
        uint32_t ring = 0;
        /// The corner in the memo, `RingMemo::NO_CORNER` for the direct path's and where the memo had no room.
        uint16_t corner = RingMemo::NO_CORNER;
        /// The rings, by their place in `avoided`, to whose corners the ways that the memo knows to be closed have
        /// been closed in the node's row: those before this.
        uint32_t ringsClosedFrom = 0;
        /// The length of the way from the start to it.
        float fromStart = 0;
        /// Whether the disc whose ring it is a corner of crosses the way from the start to it; false for none.
        bool isCrossedByOwnFromStart = false;
    };
    static constexpr uint32_t NO_RING = UINT32_MAX, NO_DISC = UINT32_MAX;

    /// What is known of the way from one node to another. A search in a crowd holds some hundred thousand of these,
    /// so they are packed small.
    struct Way {
        float length = -1;
        /// The discs before this one in `avoided` leave it clear, or one of them crosses it.
        uint32_t clearOfDiscs = 0;
        bool isCrossed = false;
        /// Unknown until asked of the mesh. Plain values keep the whole of a way plain, to be laid down in bulk.
        enum class Walkable : uint8_t { Unknown, Yes, No } walkable = Walkable::Unknown;
        /// The search that the rest holds for; a way of another search is taken as unknown.
        uint16_t search = 0;
    };
    static_assert(std::is_trivially_copyable_v<Way>);
    static_assert(sizeof(Way) <= 12);

    /// An offer of a node to pick: its cost and estimate in the high half and the node in the low, so that offers
    /// order as those two do, the node breaking a tie. A cost and an estimate are sums of lengths, neither negative nor
    /// NaN, and the bits of such floats order as their values do once a negative zero is made positive.
    using Offer = uint64_t;
    static Offer OfferOf(float estimate, size_t node) {
        return uint64_t(std::bit_cast<uint32_t>(estimate + 0.0f)) << 32 | node;
    }

    /// A node that a run expanded, and the nodes whose cost that lowered, `lowered[first, end)`.
    struct Pick {
        uint32_t node, first, end;
    };
    using Bits = uint64_t;
    static constexpr size_t BITS = 64;

    struct SearchLists {
        Row<Node> nodes;
        /// By node.
        Row<OwnDisc> ownDiscs;
        Row<BlockedDisc> avoided;
        Row<FlatBox> avoidedBoxes;
        /// What `Crosses` works out of each and the start alone.
        Row<OwnDisc> fromStart;
        /// The memo's slot of each, `RingMemo::NO_SLOT` where it had none.
        Row<size_t> avoidedSlots;
        /// The slots of the avoided discs, a bit each, and which disc holds each; the discs that have none.
        uint64_t avoidedSlotBits = 0;
        /// By one more than the slot, as the memo names a disc that crosses a way, the avoided disc that holds it;
        /// `NO_DISC` for a slot that none holds, and for 0.
        std::array<uint32_t, 65> avoidedOfWitness = [] {
            std::array<uint32_t, 65> none;
            none.fill(NO_DISC);
            return none;
        }();
        Row<uint32_t> unslotted;
        /// Of each: the node of its first corner on the mesh, and which of its corners are on the mesh, a bit each.
        Row<uint32_t> ringFirst;
        Row<uint8_t> ringOnMesh;
        /// How many of the first discs have a slot and all of their corners on the mesh: the nodes of those rings
        /// follow the direct path's corners, a ring's eight together, in the order of the discs.
        size_t wholeRings = 0;
        /// By the node that a way leaves from, then the one it goes to, `stride` to a row; the first `wayCount` of
        /// each row and rows are in use.
        std::vector<Way> ways;
        /// A bit for each way known to be closed, crossed by a disc or off the mesh, `rowWords` words to a row. Ways
        /// only close as discs join, so an expansion passes over these without looking at them again.
        std::vector<Bits> closed;
        /// A bit for each node that the running search is done with.
        std::vector<Bits> done;
        size_t stride = 0;
        size_t rowWords = 0;
        size_t wayCount = 0;
        /// Counts the searches, for telling their ways apart without clearing them.
        uint16_t search = 0;
        /// The offers of nodes to pick, as a heap with the least first, and by their place on a tie.
        std::vector<Offer> open;
        /// What this run and the last expanded, in order.
        std::vector<Pick> picks, lastPicks;
        /// How many of each are in use.
        size_t pickCount = 0, lastPickCount = 0;
        Row<uint32_t> lowered, lastLowered;
    };

    static SearchLists& Lists() {
        static SearchLists lists;
        return lists;
    }

    /// Adds a node, with what `Crosses` works out of it and the disc whose ring it is a corner of.
    [[gnu::always_inline]] void AddNode(Vector3 point, uint32_t ring, uint16_t corner, const OwnDisc& own) {
        // The goal is the last of the direct path's corners, which come first.
        const Vector3 goalPoint = direct.corners[goal];
        // `Distance`'s own sum, kept in line.
        lists.nodes.push_back({.point = point,
                               .estimate = glm::length(point - goalPoint),
                               .ring = ring,
                               .corner = corner,
                               .fromStart = glm::length(direct.corners[0] - point)});
        lists.ownDiscs.push_back(own);
    }

    bool IsDone(size_t node) const { return (lists.done[node / BITS] >> (node % BITS)) & 1; }

    [[gnu::always_inline]] void OfferIfReached(size_t node) {
        const float estimate = lists.nodes[node].cost + lists.nodes[node].estimate;
        if (!IsDone(node) && estimate < FLOAT_INFINITY) {
            lists.open.push_back(OfferOf(estimate, node));
        }
    }

    /// Gives every pair of nodes room for a way, keeping what is known of the ways between the nodes of the last run.
    /// The ways to and from the new nodes are still those of an earlier search, and are cleared as they are reached;
    /// their closed bits are clear already.
    void MakeWays() {
        const size_t count = lists.nodes.size(), known = lists.wayCount;
        if (count > lists.stride) {
            const size_t stride = std::max(count, 2 * lists.stride);
            const size_t rowWords = (stride + BITS - 1) / BITS;
            std::vector<Way> ways(stride * stride);
            std::vector<Bits> closed(stride * rowWords);
            for (size_t from = 0; from < known; ++from) {
                std::copy_n(lists.ways.begin() + from * lists.stride, known, ways.begin() + from * stride);
                std::copy_n(lists.closed.begin() + from * lists.rowWords, lists.rowWords,
                            closed.begin() + from * rowWords);
            }
            lists.ways = std::move(ways);
            lists.closed = std::move(closed);
            lists.done.assign(rowWords, 0);
            lists.stride = stride;
            lists.rowWords = rowWords;
        }
        lists.wayCount = count;
    }

    /// Offers a node whose cost has just fallen. One that cannot be reached is never picked.
    void Open(size_t node) {
        const float estimate = lists.nodes[node].cost + lists.nodes[node].estimate;
        if (estimate < FLOAT_INFINITY) {
            lists.open.push_back(OfferOf(estimate, node));
            std::ranges::push_heap(lists.open, std::greater<>());
        }
    }

    /// The node not yet done with the least cost and estimate, the first of them on a tie. An offer made before the
    /// node's cost fell again no longer matches it and is passed over.
    std::optional<size_t> TryPickNext() {
        while (!lists.open.empty()) {
            std::ranges::pop_heap(lists.open, std::greater<>());
            const float estimate = std::bit_cast<float>(uint32_t(lists.open.back() >> 32));
            const size_t node = uint32_t(lists.open.back());
            lists.open.pop_back();
            if (!IsDone(node) && estimate == lists.nodes[node].cost + lists.nodes[node].estimate) {
                return node;
            }
        }
        return std::nullopt;
    }

    /// Whether a fresh search would pick one of the nodes new to this run before the last run's pick.
    bool IsPassedByANewNode(size_t pick) const {
        return leastOfNewNodes < lists.nodes[pick].cost + lists.nodes[pick].estimate;
    }

    /// Expands a pick of the last run, asking again only the ways that lowered a cost then, and those to the new
    /// nodes from `known` on. Answers whether the costs are still the last run's. `FROM_START` where the pick is the
    /// start, as every run's first pick is.
    template <bool FROM_START>
    bool ExpandAgain(const Pick& last, size_t known) {
        Node* const nodes = lists.nodes.data();
        const size_t from = last.node;
        lists.done[from / BITS] |= Bits(1) << (from % BITS);
        const Vector3 point = nodes[from].point;
        const float costSoFar = nodes[from].cost;
        Way* const row = &lists.ways[from * lists.stride];
        const size_t pick = lists.pickCount++;
        lists.picks[pick] = Pick{uint32_t(from), uint32_t(lists.lowered.size()), 0};
        bool isAlike = true;
        RingMemo::KnownWay* const knownWays = FROM_START ? nullptr : MemoRow(from);
        Bits* const closedRow = &lists.closed[from * lists.rowWords];
        // The ways that lowered a cost in the last run were open then, and only the disc that joined since can close
        // them: most are far from it, and a way whose box does not meet the disc's is open as `IsOpen` would find it.
        const uint32_t joined = uint32_t(lists.avoided.size() - 1);
        const FlatBox joinedBox = lists.avoidedBoxes[joined];
        for (uint32_t i = last.first; i < last.end; ++i) {
            const size_t to = lists.lastLowered[i];
            Way& way = row[to];
            if (way.clearOfDiscs == joined && !way.isCrossed && !BoxOf(point, nodes[to].point).Meets(joinedBox)) {
                way.clearOfDiscs = joined + 1;
                Lower(from, to, costSoFar + way.length);
                continue;
            }
            if (IsOpenFrom<FROM_START>(from, to, way, knownWays, closedRow, point)) {
                Lower(from, to, costSoFar + row[to].length);
            } else {
                isAlike = false;
            }
        }
        const size_t count = lists.nodes.size();
        if (nodes[from].ringsClosedFrom < lists.avoided.size()) {
            CloseKnownWays(from);
        }
        for (size_t word = known / BITS; word * BITS < count; ++word) {
            Bits candidates = ~closedRow[word];
            if (word == known / BITS) {
                candidates &= ~Bits(0) << (known % BITS);
            }
            if (count - word * BITS < BITS) {
                candidates &= (Bits(1) << (count - word * BITS)) - 1;
            }
            for (; candidates; candidates &= candidates - 1) {
                const size_t to = word * BITS + std::countr_zero(candidates);
                if (knownWays && IsKnownClosed(knownWays, nodes[to].corner)) {
                    closedRow[word] |= candidates & -candidates;
                    continue;
                }
                Way& way = row[to];
                if (way.search != lists.search) {
                    way = Way{};
                    way.search = lists.search;
                }
                if (way.length < 0) {
                    way.length = FROM_START ? nodes[to].fromStart : glm::length(point - nodes[to].point);
                }
                const bool isStandingOnIt = from == 0 && way.length < CLEARANCE && to != goal;
                const float cost = costSoFar + way.length;
                if (!isStandingOnIt && cost < nodes[to].cost &&
                    IsOpenFrom<FROM_START>(from, to, way, knownWays, closedRow, point)) {
                    Lower(from, to, cost);
                    leastOfNewNodes = std::min(leastOfNewNodes, nodes[to].cost + nodes[to].estimate);
                }
            }
        }
        lists.picks[pick].end = uint32_t(lists.lowered.size());
        return isAlike;
    }

    /// `Expand` of the start, which a run picks first when it takes up no picks of the last run: then every way from it
    /// is new to the search, and none leads to a node done with. The start is no corner of a ring, so the memo knows
    /// none of its ways, and they are asked of the discs with what each makes of the start alone at hand; each offer
    /// is its own, so they are heaped together.
    void ExpandStart() {
        Node* const nodes = lists.nodes.data();
        const size_t count = lists.nodes.size();
        lists.done[0] |= Bits(1);
        const size_t pick = lists.pickCount++;
        lists.picks[pick] = Pick{0, uint32_t(lists.lowered.size()), 0};
        const Vector3 point = nodes[0].point;
        const float costSoFar = nodes[0].cost;
        Way* const row = &lists.ways[0];
        Bits* const closedRow = &lists.closed[0];
        nodes[0].ringsClosedFrom = uint32_t(lists.avoided.size());
        for (size_t to = 1; to < count; ++to) {
            Way& way = row[to];
            way = Way{};
            way.search = lists.search;
            Node& next = nodes[to];
            way.length = next.fromStart;
            // A walker that stands on a corner must be sent on to the next one.
            const bool isStandingOnIt = way.length < CLEARANCE && to != goal;
            const float cost = costSoFar + way.length;
            if (isStandingOnIt || !(cost < next.cost)) {
                continue;
            }
            if (!IsOpenFromStart(to, way, closedRow)) {
                continue;
            }
            Lower(0, to, cost);
            const float estimate = next.cost + next.estimate;
            if (estimate < FLOAT_INFINITY) {
                lists.open.push_back(OfferOf(estimate, to));
            }
        }
        std::ranges::make_heap(lists.open, std::greater<>());
        lists.picks[pick].end = uint32_t(lists.lowered.size());
    }

    /// `IsOpen`, or `IsOpenFromStart` where the way is from the start.
    template <bool FROM_START>
    [[gnu::always_inline]] bool IsOpenFrom(size_t from, size_t to, Way& way, RingMemo::KnownWay* knownWays,
                                           Bits* closedRow, Vector3 a) {
        if constexpr (FROM_START) {
            return IsOpenFromStart(to, way, closedRow);
        } else {
            return IsOpen(from, to, way, knownWays, closedRow, a);
        }
    }

    /// `IsOpen` of a way from the start, whose row the memo has none of.
    [[gnu::always_inline]] bool IsOpenFromStart(size_t to, Way& way, Bits* closedRow) {
        if (!way.isCrossed && way.clearOfDiscs < lists.avoided.size()) {
            way.isCrossed = IsCrossedFromStart(to, way.clearOfDiscs);
            way.clearOfDiscs = uint32_t(lists.avoided.size());
        }
        if (way.isCrossed) {
            closedRow[to / BITS] |= Bits(1) << (to % BITS);
            return false;
        }
        // The first leg of the direct path is on the mesh.
        if (to == 1) {
            return true;
        }
        if (way.walkable == Way::Walkable::Unknown) {
            // The start moves from one search to the next, so its lines are not kept.
            way.walkable = mesh.IsWalkableLineOnce(lists.nodes[0].point, lists.nodes[to].point) ? Way::Walkable::Yes
                                                                                                : Way::Walkable::No;
        }
        if (way.walkable == Way::Walkable::No) {
            closedRow[to / BITS] |= Bits(1) << (to % BITS);
            return false;
        }
        return true;
    }

    /// `IsCrossed` of a way from the start, by the discs avoided from `first` on: the disc of the ring that its end is
    /// a corner of first, then the others whose boxes its box meets.
    [[gnu::always_inline]] bool IsCrossedFromStart(size_t to, uint32_t first) {
        const Node* const nodes = lists.nodes.data();
        const BlockedDisc* const avoided = lists.avoided.data();
        const OwnDisc* const fromStart = lists.fromStart.data();
        const size_t count = lists.avoided.size();
        const Vector3 a = nodes[0].point, b = nodes[to].point;
        const uint32_t ownTo = nodes[to].ring;
        if (ownTo >= first && ownTo < count && nodes[to].isCrossedByOwnFromStart) {
            return true;
        }
        // The start moves but a step from one search to the next, and the disc last found across a way from a start to
        // the corner is mostly across this one too.
        uint8_t& hint = memo.HintInto(nodes[to].corner);
        if (const uint32_t disc = lists.avoidedOfWitness[hint]; disc != NO_DISC) {
            if (disc >= first && CrossesFrom(a, fromStart[disc], avoided[disc].center, b)) {
                return true;
            }
        }
        const FlatBox box = BoxOf(a, b);
        const FlatBox* const boxes = lists.avoidedBoxes.data();
        for (size_t disc = first; disc < count; ++disc) {
            if (box.Meets(boxes[disc]) && disc != ownTo && CrossesFrom(a, fromStart[disc], avoided[disc].center, b)) {
                if (lists.avoidedSlots[disc] != RingMemo::NO_SLOT) {
                    hint = uint8_t(lists.avoidedSlots[disc] + 1);
                }
                return true;
            }
        }
        return false;
    }

    void Lower(size_t from, size_t to, float cost) {
        lists.nodes[to].cost = cost;
        lists.nodes[to].previous = uint32_t(from);
        lists.lowered.push_back(uint32_t(to));
    }

    void Expand(size_t from) {
        Node* const nodes = lists.nodes.data();
        const size_t count = lists.nodes.size();
        lists.done[from / BITS] |= Bits(1) << (from % BITS);
        const size_t pick = lists.pickCount++;
        lists.picks[pick] = Pick{uint32_t(from), uint32_t(lists.lowered.size()), 0};
        const Vector3 point = nodes[from].point;
        const float costSoFar = nodes[from].cost;
        Way* const row = &lists.ways[from * lists.stride];
        Bits* const closedRow = &lists.closed[from * lists.rowWords];
        RingMemo::KnownWay* const knownWays = MemoRow(from);
        if (nodes[from].ringsClosedFrom < lists.avoided.size()) {
            CloseKnownWays(from);
        }
        // Node 0 is the start, which no way leads back to.
        for (size_t word = 0; word * BITS < count; ++word) {
            Bits candidates = ~(closedRow[word] | lists.done[word]);
            if (word == 0) {
                candidates &= ~Bits(1);
            }
            if (count - word * BITS < BITS) {
                candidates &= (Bits(1) << (count - word * BITS)) - 1;
            }
            for (; candidates; candidates &= candidates - 1) {
                const size_t to = word * BITS + std::countr_zero(candidates);
                Node& next = nodes[to];
                if (knownWays && IsKnownClosed(knownWays, next.corner)) {
                    closedRow[word] |= candidates & -candidates;
                    continue;
                }
                Way& way = row[to];
                if (way.search != lists.search) {
                    way = Way{};
                    way.search = lists.search;
                }
                if (way.length < 0) {
                    way.length = glm::length(point - next.point);
                }
                // A walker that stands on a corner must be sent on to the next one.
                const bool isStandingOnIt = from == 0 && way.length < CLEARANCE && to != goal;
                const float cost = costSoFar + way.length;
                if (!isStandingOnIt && cost < next.cost && IsOpen(from, to, way, knownWays, closedRow, point)) {
                    Lower(from, to, cost);
                    Open(to);
                }
            }
        }
        lists.picks[pick].end = uint32_t(lists.lowered.size());
    }

    /// `knownWays` is the memo's row of the node the way leaves from, `MemoRow(from)`, `closedRow` its row of closed
    /// bits and `a` its point.
    [[gnu::always_inline]] bool IsOpen(size_t from, size_t to, Way& way, RingMemo::KnownWay* knownWays, Bits* closedRow,
                                       Vector3 a) {
        const Vector3 b = lists.nodes[to].point;
        const uint16_t toCorner = lists.nodes[to].corner;
        RingMemo::KnownWay* const known = knownWays && toCorner != RingMemo::NO_CORNER ? &knownWays[toCorner] : nullptr;
        if (!way.isCrossed && way.clearOfDiscs < lists.avoided.size()) {
            way.isCrossed = IsCrossed(from, to, way.clearOfDiscs, known);
            way.clearOfDiscs = uint32_t(lists.avoided.size());
        }
        if (way.isCrossed) {
            closedRow[to / BITS] |= Bits(1) << (to % BITS);
            return false;
        }
        const bool isLegOfDirectPath = to == from + 1 && to <= goal;
        if (isLegOfDirectPath) {
            return true;
        }
        if (way.walkable == Way::Walkable::Unknown) {
            if (known && (known->facts & (RingMemo::ON_MESH | RingMemo::OFF_MESH))) {
                way.walkable = known->facts & RingMemo::ON_MESH ? Way::Walkable::Yes : Way::Walkable::No;
            } else {
                way.walkable = mesh.IsWalkableLine(a, b) ? Way::Walkable::Yes : Way::Walkable::No;
                if (known) {
                    memo.Learn(*known, way.walkable == Way::Walkable::Yes ? RingMemo::ON_MESH : RingMemo::OFF_MESH);
                }
            }
        }
        if (way.walkable == Way::Walkable::No) {
            closedRow[to / BITS] |= Bits(1) << (to % BITS);
            return false;
        }
        return true;
    }

    /// Whether one of the discs avoided from `first` on crosses the way between two nodes.
    ///
    /// In a crowd most of the ways asked are crossed, and nine in ten of those by the disc that one of their ends lies
    /// on a ring round: from a corner of a ring, about half of the other nodes lie beyond its own disc. So those two
    /// discs are asked first, and the others, by their boxes, only when neither crosses. `way` is what the memo knows
    /// of it, if anything.
    [[gnu::always_inline]] bool IsCrossed(size_t from, size_t to, uint32_t first, RingMemo::KnownWay* way) {
        const Node* const nodes = lists.nodes.data();
        const BlockedDisc* const avoided = lists.avoided.data();
        const size_t count = lists.avoided.size();
        const Vector3 a = nodes[from].point, b = nodes[to].point;
        const uint32_t ownFrom = nodes[from].ring, ownTo = nodes[to].ring;
        // A way is first asked of every disc that has joined, its ends' own among them, and the memo knows what
        // those two make of it.
        RingMemo::KnownWay* const known = first == 0 ? way : nullptr;
        if (known && (known->facts & (RingMemo::OWN_DISCS_CROSS | RingMemo::OWN_DISCS_CLEAR))) {
            if (known->facts & RingMemo::OWN_DISCS_CROSS) {
                return true;
            }
        } else {
            const bool isCrossedByOwn = (ownFrom >= first && ownFrom < count && CrossesOwnDisc(from, b)) ||
                                        (ownTo >= first && ownTo < count && Crosses(avoided[ownTo], a, b));
            if (known) {
                memo.Learn(*known, isCrossedByOwn ? RingMemo::OWN_DISCS_CROSS : RingMemo::OWN_DISCS_CLEAR);
            }
            if (isCrossedByOwn) {
                return true;
            }
        }
        if (known && IsCrossedByAnAvoidedDisc(*known)) {
            return true;
        }
        const FlatBox box = BoxOf(a, b);
        const FlatBox* const boxes = lists.avoidedBoxes.data();
        if (known) {
            // Both ends are corners, so the memo knows which discs leave the way clear, and only the others are asked,
            // by their slots; which of those that cross is found first closes the way alike.
            const uint64_t own = uint64_t(1) << lists.avoidedSlots[ownFrom] | uint64_t(1) << lists.avoidedSlots[ownTo];
            uint64_t found = 0;
            for (uint64_t asked = lists.avoidedSlotBits & ~memo.ClearOf(*known) & ~own; asked; asked &= asked - 1) {
                const auto slot = size_t(std::countr_zero(asked));
                const size_t disc = lists.avoidedOfWitness[slot + 1];
                if (box.Meets(boxes[disc]) && Crosses(avoided[disc], a, b)) {
                    memo.LearnClear(*known, found);
                    known->crossedBy = uint8_t(slot + 1);
                    return true;
                }
                found |= uint64_t(1) << slot;
            }
            memo.LearnClear(*known, found);
            for (const uint32_t disc : lists.unslotted) {
                if (box.Meets(boxes[disc]) && disc != ownFrom && disc != ownTo && Crosses(avoided[disc], a, b)) {
                    return true;
                }
            }
            return false;
        }
        for (size_t disc = first; disc < count; ++disc) {
            // The ends' own discs were asked above. Most boxes are told apart by their first side, so that is read
            // before the disc's place is compared with the ends'.
            if (box.Meets(boxes[disc]) && disc != ownFrom && disc != ownTo && Crosses(avoided[disc], a, b)) {
                return true;
            }
        }
        return false;
    }

    /// `Crosses` of the disc whose ring the node is a corner of and the line from the node, with what it works out of
    /// the two alone already at hand.
    bool CrossesOwnDisc(size_t from, Vector3 to) const {
        const Vector3 point = lists.nodes[from].point;
        const OwnDisc& own = lists.ownDiscs[from];
        const Vector2 line = Flat(to - point);
        const float along = glm::dot(own.toCenter, line);
        if (along <= 0) {
            return false;
        }
        const Vector3 nearest = point + (to - point) * std::min(along / glm::dot(line, line), 1.0f);
        const Vector3 offset = nearest - lists.avoided[lists.nodes[from].ring].center;
        return offset.x * offset.x + offset.z * offset.z < own.reachSquared && std::abs(offset.y) < STOREY_HEIGHT;
    }

    /// Closes the ways from a node that the memo knows to be closed, to the corners of the rings that joined since it
    /// last did. They stay closed for the rest of the search, so they are closed at once, all of a ring together.
    [[gnu::always_inline]] void CloseKnownWays(size_t from) {
        Node& node = lists.nodes[from];
        const size_t rings = lists.avoided.size(), joined = node.ringsClosedFrom;
        node.ringsClosedFrom = uint32_t(rings);
        if (node.corner == RingMemo::NO_CORNER) {
            return;
        }
        Bits* const closedRow = &lists.closed[from * lists.rowWords];
        // Taken once: the row's writes could otherwise be the lists' words for all the compiler knows.
        const RingMemo::ClosedRow knownClosed = memo.ClosedWaysFrom(node.corner);
        const size_t* const slots = lists.avoidedSlots.data();
        const uint8_t* const onMeshes = lists.ringOnMesh.data();
        const uint32_t* const firsts = lists.ringFirst.data();
        // Of a whole ring, what the memo knows of the ways to its corners is a byte of its row, by the ring's slot, and
        // the ring's nodes are a byte of the node's row: up to eight rings are gathered into a word and laid down
        // together.
        const auto* const knownBytes = reinterpret_cast<const uint8_t*>(knownClosed.words);
        const size_t wholeEnd = std::min(rings, lists.wholeRings);
        const size_t directCorners = goal + 1;
        for (size_t ring = joined; ring < wholeEnd;) {
            const size_t gathered = std::min<size_t>(BITS / RING_CORNERS, wholeEnd - ring);
            Bits bits = 0;
            for (size_t i = 0; i < gathered; ++i) {
                bits |= Bits(knownBytes[slots[ring + i]]) << (i * RING_CORNERS);
            }
            const size_t first = directCorners + ring * RING_CORNERS;
            closedRow[first / BITS] |= bits << (first % BITS);
            if (first % BITS != 0) {
                if (const Bits over = bits >> (BITS - first % BITS)) {
                    closedRow[first / BITS + 1] |= over;
                }
            }
            ring += gathered;
        }
        for (size_t ring = std::max(joined, wholeEnd); ring < rings; ++ring) {
            const size_t slot = slots[ring];
            if (slot == RingMemo::NO_SLOT) {
                continue;
            }
            // The ring's corners on the mesh are its nodes, in order from `ringFirst`.
            const uint8_t onMesh = onMeshes[ring];
            const uint8_t closed = knownClosed.To(slot) & onMesh;
            Bits bits = 0;
            if (onMesh == 0xFF) {
                bits = closed;
            } else {
                int at = 0;
                for (int corner = 0; corner < RING_CORNERS; ++corner) {
                    if ((onMesh >> corner) & 1) {
                        bits |= Bits((closed >> corner) & 1) << at++;
                    }
                }
            }
            const size_t first = firsts[ring];
            closedRow[first / BITS] |= bits << (first % BITS);
            if (first % BITS != 0) {
                if (const Bits over = bits >> (BITS - first % BITS)) {
                    closedRow[first / BITS + 1] |= over;
                }
            }
        }
    }

    /// What the memo knows of the ways from a node, by their end's corner; none for a node that is not a corner.
    RingMemo::KnownWay* MemoRow(size_t from) {
        const uint16_t corner = lists.nodes[from].corner;
        return corner == RingMemo::NO_CORNER ? nullptr : memo.WaysFrom(corner);
    }

    /// Whether the memo knows the way from a corner to another node to be closed. A way that is closed stays closed
    /// for the rest of the search, so it is closed at once, whether or not it would lower the cost of its end.
    ///
    /// Asked only after `CloseKnownWays` has closed in the node's row the ways that the memo knew to be closed for
    /// good, and what a search learns of that kind it learns of the way it is asking, which closes it in the row too;
    /// so only a disc found across the way is left to ask about.
    bool IsKnownClosed(const RingMemo::KnownWay* knownWays, uint16_t to) const {
        return to != RingMemo::NO_CORNER && IsCrossedByAnAvoidedDisc(knownWays[to]);
    }

    /// Whether a disc that this search avoids is known to cross the way: the slots of the avoided discs are those that
    /// the memo gave this search.
    bool IsCrossedByAnAvoidedDisc(const RingMemo::KnownWay& way) const {
        return lists.avoidedOfWitness[way.crossedBy] != NO_DISC;
    }

    PathStatus Trace(size_t last, PathStatus status, std::vector<Vector3>& corners) const {
        const Row<Node>& nodes = lists.nodes;
        // Counted first, so that the corners are written once, from the last back.
        size_t count = 1;
        for (size_t i = last; i != 0; i = nodes[i].previous) {
            ++count;
        }
        corners.resize(count);
        for (size_t i = last; count > 0; i = nodes[i].previous) {
            corners[--count] = nodes[i].point;
        }
        return status;
    }

    const NavigationMesh& mesh;
    const NavigationPath& direct;
    const size_t goal;
    /// While a run takes up the last one's picks, the least of the new nodes' costs and estimates. Costs only fall, so
    /// the least of those they have had is the least they have.
    float leastOfNewNodes = FLOAT_INFINITY;
    SearchLists& lists;
    RingMemo& memo;
};

/// The boxes of some discs, laid out a side to a row, so that a line's box is compared with a block of them at once.
class DiscBoxes {
public:
    static constexpr size_t BLOCK = 16;
    /// How many are compared at once.
    static constexpr size_t LANES = 4;

    void Take(std::span<const BlockedDisc> discs) {
        // The rows are filled out to whole blocks with boxes that meet nothing: every comparison with NaN is false.
        const size_t blocks = (discs.size() + BLOCK - 1) / BLOCK;
        for (std::vector<float>& row : rows) {
            row.assign(blocks * BLOCK, std::numeric_limits<float>::quiet_NaN());
        }
        for (size_t i = 0; i < discs.size(); ++i) {
            const FlatBox box = BoxOf(discs[i]);
            rows[0][i] = box.minX;
            rows[1][i] = box.maxX;
            rows[2][i] = box.minZ;
            rows[3][i] = box.maxZ;
        }
    }

    size_t Blocks() const { return rows[0].size() / BLOCK; }

    /// Which of the block's discs have boxes that the box meets, as `FlatBox::Meets` has it, a bit each.
    uint32_t Meeting(const FlatBox& box, size_t block) const {
        // Four discs at a time, their answers gathered into the bits without a branch.
        using Lanes = float __attribute__((vector_size(LANES * sizeof(float))));
        using Bits = int32_t __attribute__((vector_size(LANES * sizeof(int32_t))));
        const size_t first = block * BLOCK;
        Bits meeting{};
#pragma clang loop unroll(full)
        for (size_t lane = 0; lane < BLOCK; lane += LANES) {
            Lanes minX, maxX, minZ, maxZ;
            std::memcpy(&minX, &rows[0][first + lane], sizeof minX);
            std::memcpy(&maxX, &rows[1][first + lane], sizeof maxX);
            std::memcpy(&minZ, &rows[2][first + lane], sizeof minZ);
            std::memcpy(&maxZ, &rows[3][first + lane], sizeof maxZ);
            const Bits meets = (box.minX <= maxX) & (minX <= box.maxX) & (box.minZ <= maxZ) & (minZ <= box.maxZ);
            meeting |= meets & (Bits{1, 2, 4, 8} << int32_t(lane));
        }
        return uint32_t(__builtin_reduce_or(meeting));
    }

private:
    std::array<std::vector<float>, 4> rows;
};

/// What each leg asked while the discs stay the same to the bit was found to meet: the first disc that crosses it, or
/// none. Fighters round one another search again and again along the same legs between the rings' corners and into
/// the same goals, and whether a disc crosses a leg is worked out of the bits of the two alone.
class LegAnswers {
public:
    static constexpr uint32_t CLEAR = UINT32_MAX, UNKNOWN = UINT32_MAX - 1;
    using Leg = std::array<uint32_t, 6>;

    /// Forgets every answer, as the discs have changed.
    void Forget() {
        if (++generation == 0) {
            std::ranges::fill(slots, Slot{});
            generation = 1;
        }
        held = 0;
    }

    static Leg LegOf(Vector3 from, Vector3 to) {
        return {std::bit_cast<uint32_t>(from.x), std::bit_cast<uint32_t>(from.y), std::bit_cast<uint32_t>(from.z),
                std::bit_cast<uint32_t>(to.x),   std::bit_cast<uint32_t>(to.y),   std::bit_cast<uint32_t>(to.z)};
    }

    /// The slot where the leg's answer is or would go: the first of its run that holds it or holds nothing of these
    /// discs. Answers are only added until the discs change, so the run of slots holding answers from the leg's first
    /// slot on has the leg's answer in it if it is known.
    size_t SlotOf(const Leg& leg) const {
        uint64_t sum = 0;
        for (const uint32_t word : leg) {
            sum = (sum ^ word) * 0x9E3779B97F4A7C15;
        }
        for (size_t slot = sum >> (64 - SLOT_BITS);; slot = (slot + 1) % SLOTS) {
            if (slots[slot].generation != generation || slots[slot].leg == leg) {
                return slot;
            }
        }
    }

    /// The disc by its place, `CLEAR`, or `UNKNOWN`.
    uint32_t Answer(size_t slot) const { return slots[slot].generation == generation ? slots[slot].answer : UNKNOWN; }

    /// Keeps the answer in the slot that `SlotOf` gave for the leg, while there is room.
    void Keep(size_t slot, const Leg& leg, uint32_t answer) {
        if (held < SLOTS / 2) {
            slots[slot] = {leg, generation, answer};
            ++held;
        }
    }

private:
    static constexpr size_t SLOT_BITS = 11, SLOTS = size_t(1) << SLOT_BITS;
    struct Slot {
        Leg leg{};
        uint32_t generation = 0;
        uint32_t answer = 0;
    };

    std::vector<Slot> slots = std::vector<Slot>(SLOTS);
    uint32_t generation = 1;
    size_t held = 0;
};

/// The first disc that a leg of the path crosses, the first leg first, with the discs' boxes alongside. The legs
/// among the first `clear` corners are known to cross none, and are not asked again; on return, `clear` counts the
/// corners before the leg found crossed, or all of them.
const BlockedDisc* FindDiscAcross(std::span<const BlockedDisc> discs, const DiscBoxes& boxes,
                                  std::span<const Vector3> corners, LegAnswers& answers, size_t& clear) {
    for (size_t i = std::max<size_t>(clear, 1); i < corners.size(); ++i) {
        const Vector3 from = corners[i - 1], to = corners[i];
        const LegAnswers::Leg leg = LegAnswers::LegOf(from, to);
        const size_t slot = answers.SlotOf(leg);
        uint32_t answer = answers.Answer(slot);
        if (answer == LegAnswers::UNKNOWN) {
            answer = LegAnswers::CLEAR;
            const FlatBox box = BoxOf(from, to);
            for (size_t block = 0; block < boxes.Blocks() && answer == LegAnswers::CLEAR; ++block) {
                // The discs whose boxes it meets are asked in their order, as one by one.
                for (uint32_t meeting = boxes.Meeting(box, block); meeting; meeting &= meeting - 1) {
                    const size_t disc = block * DiscBoxes::BLOCK + std::countr_zero(meeting);
                    if (Crosses(discs[disc], from, to)) {
                        answer = uint32_t(disc);
                        break;
                    }
                }
            }
            answers.Keep(slot, leg, answer);
        }
        if (answer != LegAnswers::CLEAR) {
            clear = i;
            return &discs[answer];
        }
    }
    clear = corners.size();
    return nullptr;
}

/// Where among some discs the first one whose centre is a point, to the bit, stands, found without passing over the
/// others: a search that goes round the discs that the last one into its goal went round looks each of them up.
class DiscPlaces {
public:
    static constexpr uint32_t NONE = UINT32_MAX;

    /// Forgets the discs, as they have changed.
    void Forget() { isTaken = false; }

    /// The place of the first of the discs whose centre is the point, `NONE` for none; the discs are those of every
    /// question until they are forgotten.
    uint32_t FirstAt(std::span<const BlockedDisc> discs, Vector3 center) {
        if (!isTaken) {
            Take(discs);
        }
        const Key key = KeyOf(center);
        for (size_t at = HashOf(key) & (table.size() - 1);; at = (at + 1) & (table.size() - 1)) {
            const uint32_t place = table[at];
            if (place == NONE || KeyOf(discs[place].center) == key) {
                return place;
            }
        }
    }

private:
    using Key = std::array<uint32_t, 3>;

    static Key KeyOf(Vector3 point) {
        return {std::bit_cast<uint32_t>(point.x), std::bit_cast<uint32_t>(point.y), std::bit_cast<uint32_t>(point.z)};
    }
    static size_t HashOf(const Key& key) {
        uint64_t hash = 0xcbf29ce484222325;
        for (const uint32_t word : key) {
            hash = (hash ^ word) * 0x100000001b3;
            hash ^= hash >> 29;
        }
        return size_t(hash);
    }

    /// Enters each centre at the first free place from its own, where no disc before it has the same centre.
    void Take(std::span<const BlockedDisc> discs) {
        table.assign(std::bit_ceil(std::max<size_t>(16, 2 * discs.size())), NONE);
        for (size_t i = 0; i < discs.size(); ++i) {
            const Key key = KeyOf(discs[i].center);
            size_t at = HashOf(key) & (table.size() - 1);
            while (table[at] != NONE && KeyOf(discs[table[at]].center) != key) {
                at = (at + 1) & (table.size() - 1);
            }
            if (table[at] == NONE) {
                table[at] = uint32_t(i);
            }
        }
        isTaken = true;
    }

    std::vector<uint32_t> table;
    bool isTaken = false;
};

/// The discs that the last search into each goal went round.
///
/// A fighter searches again and again into the same point round its target, each time from a little further along its
/// way, and mostly has to go round the same discs as the time before. So a search that finds the first of them in its
/// way takes in at once those that still stand as they stood, instead of one run at a time as each is found across the
/// last run's path; a disc found across the path after that joins as before, so the path still keeps clear of every
/// disc. A disc stands as it stood when its centre is the same to the bit and its width within rounding, as a standing
/// fighter's width changes from step to step in its last bits.
class GoalDetours {
public:
    /// The places among `discs` of those that the last search into the goal went round and that stand there now,
    /// `first` first; none unless `first` is among them. `places` are those of `discs`.
    void Seeds(Vector3 goal, std::span<const BlockedDisc> discs, DiscPlaces& places, size_t first,
               std::vector<uint32_t>& seeds) const {
        seeds.clear();
        const Detour& detour = detours[SlotOf(goal)];
        if (!detour.isHeld || detour.goal != BitsOf(goal) || detour.discs.size() < LEAST_SEEDED) {
            return;
        }
        const auto isAsItStood = [](const BlockedDisc& disc, const BlockedDisc& stood) {
            return BitsOf(disc.center) == BitsOf(stood.center) &&
                   std::abs(disc.radius - stood.radius) <= WIDTH_ROUNDING * stood.radius;
        };
        const auto firstStood = std::ranges::find_if(
            detour.discs, [&](const BlockedDisc& stood) { return isAsItStood(discs[first], stood); });
        if (firstStood == detour.discs.end()) {
            return;
        }
        seeds.push_back(uint32_t(first));
        for (auto stood = detour.discs.begin(); stood != detour.discs.end(); ++stood) {
            if (stood == firstStood) {
                continue;
            }
            // The first disc that stands as it stood is the first of those whose centre is its centre that does.
            const uint32_t centred = places.FirstAt(discs, stood->center);
            if (centred == DiscPlaces::NONE) {
                continue;
            }
            const auto standing = std::ranges::find_if(
                discs.subspan(centred), [&](const BlockedDisc& disc) { return isAsItStood(disc, *stood); });
            if (standing != discs.end()) {
                seeds.push_back(uint32_t(standing - discs.begin()));
            }
        }
    }

    /// Keeps the discs that a search into the goal went round.
    void Keep(Vector3 goal, std::span<const BlockedDisc> avoided) {
        Detour& detour = detours[SlotOf(goal)];
        detour.isHeld = true;
        detour.goal = BitsOf(goal);
        detour.discs.assign(avoided.begin(), avoided.end());
    }

private:
    /// Room for the points that a big battle's fighters make for, each of them trying several round its target, with
    /// few of them taking another's slot.
    static constexpr size_t SLOTS = 1024;
    /// A search that went round fewer is mostly made in a run or two.
    static constexpr size_t LEAST_SEEDED = 3;
    /// How far a width may have moved, for its size, and the disc still stand as it stood.
    static constexpr float WIDTH_ROUNDING = 1e-5f;
    struct Detour {
        bool isHeld = false;
        std::array<uint32_t, 3> goal{};
        std::vector<BlockedDisc> discs;
    };

    static std::array<uint32_t, 3> BitsOf(Vector3 point) {
        return {std::bit_cast<uint32_t>(point.x), std::bit_cast<uint32_t>(point.y), std::bit_cast<uint32_t>(point.z)};
    }
    static size_t SlotOf(Vector3 goal) {
        uint64_t hash = 0xcbf29ce484222325;
        for (const uint32_t word : BitsOf(goal)) {
            hash = (hash ^ word) * 0x100000001b3;
            hash ^= hash >> 29;
        }
        return hash % SLOTS;
    }

    std::array<Detour, SLOTS> detours;
};

/// How many corners the path begins with that are those of the other, to the bit.
size_t SharedCorners(std::span<const Vector3> corners, std::span<const Vector3> others) {
    const size_t most = std::min(corners.size(), others.size());
    size_t shared = 0;
    const auto bits = [](Vector3 point) {
        return std::array{std::bit_cast<uint32_t>(point.x), std::bit_cast<uint32_t>(point.y),
                          std::bit_cast<uint32_t>(point.z)};
    };
    while (shared < most && bits(corners[shared]) == bits(others[shared])) {
        ++shared;
    }
    return shared;
}

} // namespace

RingCornerMeasures MeasureRingCorners(const RingCornerRows& rows, Vector3 start, Vector3 goal,
                                      const BlockedDisc& disc) {
    return MeasureRingCornersFrom(rows, start, goal, OwnDiscOf(disc, start), disc.center);
}

bool WalkableArea::IsBlocked(Vector3 point) const {
    if (rows) {
        return rows->AnyHolds(point);
    }
    return std::ranges::any_of(discs, [&](const BlockedDisc& disc) { return Contains(disc, point); });
}

std::optional<Vector3> WalkableArea::TryGetNearestPoint(Vector3 point, float maxDistance) const {
    const std::optional<Vector3> onMesh = mesh.TryGetNearestPoint(point, maxDistance);
    if (!onMesh || !IsBlocked(*onMesh)) {
        return onMesh;
    }
    return TryGetNearestPoint(point, maxDistance, *onMesh);
}

std::optional<Vector3> WalkableArea::TryGetNearestPoint(Vector3 point, float maxDistance, Vector3 onMesh) const {
    std::optional<Vector3> best;
    float bestDistance = maxDistance;
    // Whether a point lies, across, farther than `reach` past the best distance from the point, by far more than the
    // rounding of measuring a candidate there: such a candidate is turned down without being worked out or measured.
    const auto isFarPast = [&](Vector3 at, double reach) {
        const double x = double(at.x) - point.x, z = double(at.z) - point.z;
        const double largest = std::max({std::abs(at.x), std::abs(at.z), std::abs(point.x), std::abs(point.z)});
        const double within = bestDistance + reach * (1 + 1e-5) + 1e-3 + 1e-5 * (largest + bestDistance + reach);
        return x * x + z * z > within * within;
    };
    // A candidate far past the best distance is farther than it across, as measured, so the measure alone turns it
    // down.
    const auto consider = [&](Vector3 candidate) {
        if (FlatDistance(candidate, point) > bestDistance || IsBlocked(candidate)) {
            return;
        }
        const auto snapped = mesh.TryGetNearestPoint(WithY(candidate, onMesh.y), STOREY_HEIGHT);
        if (snapped && Distance(*snapped, point) <= bestDistance && !IsBlocked(*snapped)) {
            best = snapped;
            bestDistance = Distance(*snapped, point);
        }
    };
    // Most discs lie far off along one axis or the other: twice the distance that `isFarPast` allows and more, which
    // the rounding of the two differences cannot bring within it, turns them down at once. Those that are not turned
    // down are listed in their order; one search is made at a time, so the list keeps its room.
    static std::vector<uint32_t> near;
    near.clear();
    const float pointLargest = std::max(std::abs(point.x), std::abs(point.z));
    for (size_t place = 0; place < discs.size(); ++place) {
        const BlockedDisc& disc = discs[place];
        const float apart = std::max(std::abs(disc.center.x - point.x), std::abs(disc.center.z - point.z));
        if (apart > 2 * (bestDistance + disc.radius + CLEARANCE) + 0.01f + 1e-4f * pointLargest) {
            continue;
        }
        near.push_back(static_cast<uint32_t>(place));
        // The point pushed out of a disc lies on its rim, however it is pushed.
        if (!isFarPast(disc.center, disc.radius + CLEARANCE)) {
            consider(PushedOut(disc, onMesh, disc.radius + CLEARANCE));
        }
    }
    // Where discs overlap one another or the mesh's edge, the nearest free point is somewhere else on a rim. A rim that
    // passes within the best distance lies within the radius and that distance, across, of the point, far inside what
    // turned a disc down above, where the best distance was no smaller; so the listed discs are the only ones asked.
    for (const uint32_t place : near) {
        const BlockedDisc& disc = discs[place];
        if (std::abs(FlatDistance(disc.center, point) - disc.radius) + 2 * CLEARANCE < bestDistance) {
            // Most of the rim lies farther than the best. A sample whose point lies, across, farther than the best
            // distance by far more than the rounding of working it out and measuring it is turned down by its
            // direction alone: the square of its distance is the radius's and the centre's, less twice the radius
            // times the direction's product with the way from the centre to the point. The best distance only shrinks
            // along the rim, so what it turns down at the rim's start stays turned down.
            const float radius = disc.radius + CLEARANCE;
            const double x = double(point.x) - disc.center.x, z = double(point.z) - disc.center.z;
            const double largest =
                std::max({std::abs(disc.center.x), std::abs(disc.center.z), std::abs(point.x), std::abs(point.z)});
            const double within = bestDistance + 1e-3 + 1e-5 * (largest + bestDistance + radius);
            const double least = radius > 0
                                     ? (double(radius) * radius + x * x + z * z - within * within) / (2.0 * radius)
                                     : -std::numeric_limits<double>::infinity();
            for (int i = 0; i < RIM_SAMPLES; ++i) {
                const Vector3& direction = RimDirections()[i];
                if (direction.x * x + direction.z * z < least) {
                    continue;
                }
                // The measure that `consider` asks first turns the rest of the far ones down.
                const Vector3 candidate = OnRim(disc, radius, i);
                if (!(FlatDistance(candidate, point) > bestDistance)) {
                    consider(candidate);
                }
            }
        }
    }
    return best;
}

NavigationPath WalkableArea::FindPath(Vector3 from, Vector3 to) const {
    const NavigationPath direct = mesh.FindPath(from, to);
    // The boxes of the discs, for every leg of every run, and what the legs asked met, kept while the discs are the
    // same to the bit; one search is made at a time, so they keep their room.
    static_assert(sizeof(BlockedDisc) == 4 * sizeof(float), "discs are compared by their bytes");
    static std::vector<BlockedDisc> boxed;
    static DiscBoxes boxes;
    static LegAnswers answers;
    static DiscPlaces places;
    if (discs.size() != boxed.size() ||
        (!discs.empty() && std::memcmp(discs.data(), boxed.data(), discs.size_bytes()) != 0)) {
        boxed.assign(discs.begin(), discs.end());
        boxes.Take(discs);
        answers.Forget();
        places.Forget();
    }
    size_t clear = 0;
    const BlockedDisc* disc = FindDiscAcross(discs, boxes, direct.corners, answers, clear);
    if (!disc) {
        return direct;
    }
    // A run's path mostly begins as the last one did, and the legs among the corners it shares with the last one's
    // clear ones are not asked again. Those corners are read where they lie, in the last run's corners, which are kept
    // while the next run writes its own. The runs' corners take turns in two lists that keep their room, and only the
    // last run's are copied out.
    static std::array<std::vector<Vector3>, 2> runCorners;
    static GoalDetours detours;
    static std::vector<uint32_t> seeds;
    std::vector<Vector3>* corners = &runCorners[0];
    std::vector<Vector3>* lastCorners = &runCorners[1];
    // Only the discs that turn out to be in the way join the search, which keeps it small in a crowd: those that the
    // last search into the goal went round, when the first in the way is among them, and then each found across the
    // last run's path. A search that takes them in at once and finds no whole path is made again one disc at a time.
    const auto search = [&](std::span<const uint32_t> first) {
        BypassSearch bypass(mesh, direct);
        size_t clearSoFar = clear;
        const BlockedDisc* across = disc;
        std::span<const Vector3> clearCorners(direct.corners.data(), clearSoFar);
        PathStatus status = PathStatus::Invalid;
        while (across || !first.empty()) {
            if (first.empty()) {
                bypass.Avoid(*across);
            }
            for (const uint32_t place : first) {
                bypass.Avoid(discs[place]);
            }
            first = {};
            std::swap(corners, lastCorners);
            status = bypass.Run(*corners);
            clearSoFar = SharedCorners(*corners, clearCorners);
            across = FindDiscAcross(discs, boxes, *corners, answers, clearSoFar);
            clearCorners = std::span<const Vector3>(corners->data(), clearSoFar);
        }
        detours.Keep(to, bypass.Avoided());
        return status;
    };
    detours.Seeds(to, discs, places, size_t(disc - discs.data()), seeds);
    PathStatus status = search(seeds);
    if (!seeds.empty() && status != PathStatus::Complete) {
        status = search({});
    }
    return {status, std::vector<Vector3>(corners->begin(), corners->end())};
}

Vector3 WalkableArea::Slide(Vector3 from, Vector3 to) const {
    const int steps = Clamp(CeilToInt(Distance(Flat(from), Flat(to)) / MAX_SLIDE_STEP), 1, MAX_SLIDE_STEPS);
    const Vector3 step = (to - from) / float(steps);
    for (int i = 0; i < steps; ++i) {
        from = SlideOneStep(from, from + step);
    }
    return from;
}

Vector3 WalkableArea::SlideOneStep(Vector3 from, Vector3 to) const {
    const auto shrunk = [&](const BlockedDisc& disc) {
        return BlockedDisc{disc.center, std::min(disc.radius, Distance(Flat(disc.center), Flat(from)))};
    };
    // Mostly no disc holds the point: the rows find that out at once, and mostly no disc would at any height.
    bool isHeldAcross = true;
    if (!rows || rows->AnyHolds(to, &isHeldAcross)) {
        isHeldAcross = true;
        for (const BlockedDisc& disc : discs) {
            if (Contains(disc, to) && Contains(shrunk(disc), to)) {
                to = PushedOut(disc, to, shrunk(disc).radius);
            }
        }
    }
    const Vector3 reached = mesh.Slide(from, to);
    // A slide mostly ends right over its goal: where no disc holds the goal's x and z at any height, none holds the end
    // either, at whatever height the mesh gives it.
    const bool isOverTheGoal = std::bit_cast<uint32_t>(reached.x) == std::bit_cast<uint32_t>(to.x) &&
                               std::bit_cast<uint32_t>(reached.z) == std::bit_cast<uint32_t>(to.z);
    if (rows && ((!isHeldAcross && isOverTheGoal) || !rows->AnyHolds(reached))) {
        return reached;
    }
    const bool isWedged = std::ranges::any_of(
        discs, [&](const BlockedDisc& disc) { return Contains(disc, reached) && Contains(shrunk(disc), reached); });
    return isWedged ? from : reached;
}

namespace {

/// The order of the rows: by x, those whose x is not a number last.
bool IsBefore(float x, float otherX) {
    return x < otherX || (!std::isnan(x) && std::isnan(otherX));
}

} // namespace

void DiscRows::Take(std::span<const BlockedDisc> discs) {
    placeAt.resize(discs.size());
    std::iota(placeAt.begin(), placeAt.end(), 0);
    std::ranges::sort(placeAt, [&](uint32_t a, uint32_t b) { return IsBefore(discs[a].center.x, discs[b].center.x); });
    rankOf.resize(discs.size());
    // Past the discs, a block's worth of places that hold nothing: every comparison with NaN is false.
    for (std::vector<float>& row : rows) {
        row.assign(discs.size() + LANES - 1, std::numeric_limits<float>::quiet_NaN());
    }
    widestSquared = across = 0;
    for (size_t rank = 0; rank < discs.size(); ++rank) {
        const BlockedDisc& disc = discs[placeAt[rank]];
        rankOf[placeAt[rank]] = static_cast<uint32_t>(rank);
        Set(rank, disc);
    }
}

void DiscRows::Set(size_t rank, const BlockedDisc& disc) {
    // As `Contains` measures it.
    const float reach = disc.radius - CLEARANCE;
    rows[0][rank] = disc.center.x;
    rows[1][rank] = disc.center.y;
    rows[2][rank] = disc.center.z;
    rows[3][rank] = reach * reach;
    Widen(reach);
}

void DiscRows::Put(size_t place, const BlockedDisc& disc) {
    size_t rank = rankOf[place];
    Set(rank, disc);
    const std::vector<float>& xs = rows[0];
    for (; rank > 0 && IsBefore(xs[rank], xs[rank - 1]); --rank) {
        Swap(rank, rank - 1);
    }
    for (; rank + 1 < placeAt.size() && IsBefore(xs[rank + 1], xs[rank]); ++rank) {
        Swap(rank, rank + 1);
    }
}

void DiscRows::Swap(size_t rank, size_t otherRank) {
    for (std::vector<float>& row : rows) {
        std::swap(row[rank], row[otherRank]);
    }
    std::swap(placeAt[rank], placeAt[otherRank]);
    rankOf[placeAt[rank]] = static_cast<uint32_t>(rank);
    rankOf[placeAt[otherRank]] = static_cast<uint32_t>(otherRank);
}

void DiscRows::Widen(float reach) {
    // Only ever wider: a bound that is too wide costs a few more discs read, never an answer. The square of `across`
    // is worked out as the widest disc's own, so it is that disc's to the bit.
    if (!(reach * reach > widestSquared)) {
        return;
    }
    widestSquared = reach * reach;
    across = std::abs(reach);
}

bool DiscRows::AnyHolds(Vector3 point, bool* isHeldAcross) const {
    const auto& [xs, ys, zs, reaches] = rows;
    // A disc whose centre lies at least `across` from the point along x, as the rounded difference has it, holds it
    // nowhere: the rounded square of that difference is at least the rounded square of `across`, the widest disc's
    // square of its reach, which is at least this disc's, and adding the square along z makes the sum no smaller.
    // Rounding keeps the order of the differences, so those discs are the ones before the first that is nearer and from
    // the first after it that is past `across` again; a disc whose x is not a number holds nothing.
    const size_t count = placeAt.size();
    const auto first =
        std::partition_point(xs.begin(), xs.begin() + count, [&](float x) { return point.x - x >= across; });
    // The discs from there are asked a block at a time, each as `Contains` asks it, so a disc past those near the
    // point across x, or a place past the discs, answers for itself that it holds nothing.
    using Lanes = float __attribute__((vector_size(LANES * sizeof(float))));
    const auto lanesAt = [](const std::vector<float>& row, size_t i) {
        Lanes lanes;
        std::memcpy(&lanes, &row[i], sizeof lanes);
        return lanes;
    };
    bool isAcross = false;
    for (size_t i = static_cast<size_t>(first - xs.begin()); i < count && !(xs[i] - point.x >= across); i += LANES) {
        const Lanes x = point.x - lanesAt(xs, i), y = point.y - lanesAt(ys, i), z = point.z - lanesAt(zs, i);
        // `std::abs(y) < STOREY_HEIGHT`, which is false where y is not a number.
        const auto acrossHeld = x * x + z * z < lanesAt(reaches, i);
        const auto held = acrossHeld & (y < STOREY_HEIGHT) & (y > -STOREY_HEIGHT);
        if (__builtin_reduce_or(held) != 0) {
            return true;
        }
        isAcross = isAcross || __builtin_reduce_or(acrossHeld) != 0;
    }
    if (isHeldAcross) {
        *isHeldAcross = isAcross;
    }
    return false;
}

} // namespace engine
