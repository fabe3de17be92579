#pragma once

#include "engine/physics/collider.h"

#include <cstddef>
#include <span>
#include <typeinfo>
#include <vector>

namespace engine {

/// The enabled colliders and the contacts between them. Most of a stage's colliders stand still, so a search measures
/// only the pairs with one that moved, found by a sweep of their bounds along x; the contacts are kept in the order of
/// enabling, whatever the order in which they were found.
class CollisionWorld : public Object {
public:
    struct Entry {
        Collider* collider;
        /// Rises with every enabling, so that a collider that comes back is a stranger to its old contacts.
        uint64_t serial;
    };

    CollisionWorld();

    void Add(Collider* collider) { entries.push_back({collider, ++lastSerial}); }
    void Remove(const Collider* collider);
    const std::vector<Entry>& Entries() const { return entries; }

private:
    using Notification = void (ITriggerListener::*)(Collider*);

    struct Extent {
        Vector3 min, max;
        /// The lowest x, or minus infinity where it is not a number, so that the order by it stays whole.
        float lowestX;
        bool isTrigger;
        /// Its shape and kind are those of the last search.
        bool isAsBefore;
        bool isSphere;
        /// A box along the world's axes, such as a stage's floor or wall, whose gap to a sphere is measured here.
        bool isAlignedBox;
        /// A trigger sphere near enough the origin that the contact search tries it against runs of others at once.
        bool isNearSphere;
        /// The shape's centre and `BoundingRadius`, which decide most pairs with a sphere without the shape.
        Vector3 center;
        float radius;
        /// Two colliders of one object never touch.
        const SceneObject* object;
        /// The collider's shape, current for the whole search: nothing moves during it.
        const CollisionShape* shape;
    };

    void Step();
    void FindContacts();
    /// The near spheres of a crowd, each against the runs, with `measure` for the pairs that the runs leave.
    template <class Measure>
    [[gnu::noinline]] void TryNearSpheres(size_t words, size_t movedRuns, const Measure& measure);
    /// Which places hold a collider whose object holds another, in `sharedBits`; the places' colliders are those of the
    /// last search that found them where `isSameEntries`.
    void FindSharedObjects(bool isSameEntries);
    /// Of two tables of contacts in the places of the last search, over the `changedWords`.
    void NotifyOfDifference(const std::vector<uint64_t>& present, const std::vector<uint64_t>& absent,
                            Notification notification);
    void Notify(uint64_t listening, uint64_t other, Notification notification);
    /// The trigger listener that a component is, as `dynamic_cast` finds it; null for none.
    ITriggerListener* ListenerOf(Component* component);
    /// `ListenerOf` for a class not met before, which it learns.
    [[gnu::noinline]] ITriggerListener* LearnListenerOf(Component* component);
    struct ListenerPlace;
    void Place(const ListenerPlace& known);
    Collider* Find(uint64_t serial) const;

    std::vector<Entry> entries;
    uint64_t lastSerial = 0;
    std::vector<Extent> extents;
    /// What each entry was in the last search, in the order of serials.
    struct State {
        uint64_t serial;
        CollisionShape shape;
        bool isTrigger;
    };
    std::vector<State> lastStates;
    /// The places in `extents` of the moved or new, in the order of their lowest x; the same of the last search, in
    /// its places; and the order an insertion sort starts from, with which of the places it already holds.
    std::vector<uint32_t> moved, lastMoved, startOrder;
    std::vector<bool> isListed;
    /// The trigger spheres whose every point lies near enough the origin for the rounding of their bounds to stay far
    /// under the margin of the quick tests.
    std::vector<uint32_t> nearSpheres;
    /// A few colliders of the moved or of the unchanged, next in the order of their lowest x, with the box of their
    /// centres and of their bounds.
    /// The centres of runs' members, row by row in the order of their runs, each run's rows filled out to a whole
    /// block of lanes with its last member again; and the place of each.
    struct RunLanes {
        std::vector<float> xs, ys, zs;
        std::vector<uint32_t> places;
    };
    struct Run {
        std::span<const uint32_t> members;
        /// Where the bits of its members begin in `runMasks`, a row of words over the places.
        size_t maskAt;
        /// Where its members' centres begin in `lanes`, and how many rows they fill.
        const RunLanes* lanes = nullptr;
        size_t lanesAt = 0, laneRows = 0;
        Vector3 low, high;
        Vector3 min, max;
        /// Every centre and bound is a number.
        bool isPlaced = true;
    };
    std::vector<Run> runs;
    std::vector<uint64_t> runMasks;
    RunLanes movedLanes;
    /// Bits over the places: the near spheres, the trigger spheres, and those of an object that holds another collider;
    /// for the sphere being tried, those before it, those left out, and those measured even in a run held whole; and of
    /// the run being tried member by member, those whose quick test does not answer yes, and those it cannot tell.
    std::vector<uint64_t> nearBits, triggerSphereBits, sharedBits, rowMasks;
    /// The object of each place in the last search that found the shared ones, and the places in the order of their
    /// objects.
    std::vector<const SceneObject*> lastObjects;
    std::vector<uint32_t> byObject;
    /// Whether the last search tried its near spheres in runs, leaving them out of the sweep.
    bool wasCrowded = false;
    /// Of the moved, the solids and the triggers met by the sweep whose x range may still reach the next.
    std::vector<uint32_t> reaching[2];
    /// The unchanged, solids and triggers apart: in the order of places, and of the last search; in the order of their
    /// lowest x, the next that the sweep has not met, and those met whose x range may still reach the next.
    struct SweepList {
        std::vector<uint32_t> members, lastMembers;
        std::vector<uint32_t> sorted;
        /// The sorted without the near spheres, which the sweep of a crowd leaves out.
        std::vector<uint32_t> swept;
        size_t next = 0;
        std::vector<uint32_t> reaching;
        /// The runs of the sorted in a crowd, with their bits from the start of `runMasks`; and whether both are those
        /// of the last search.
        std::vector<Run> runs;
        std::vector<uint64_t> runMasks;
        RunLanes lanes;
        bool areRunsAsBefore = false;
    };
    SweepList still[2];
    /// The contacts of this search and the last: for each entry in the order of serials, a row of bits with one for
    /// each later entry that it touches.
    std::vector<uint64_t> touching, touchedBefore, rows;
    /// Where the two tables of contacts differ, word by word in the order of the rows.
    std::vector<size_t> changedWords;
    /// Where each entry of the last search stands in this one.
    std::vector<uint32_t> places;
    /// A bit for each entry as it was in the last search.
    std::vector<uint64_t> unchanged;
    /// The listeners of the collider being told of a contact, and of those told within, each with its component.
    struct Listener {
        Ref<Component> component;
        ITriggerListener* listener;
    };
    std::vector<Listener> listeners;
    /// Of each class of component met in a contact's notice, whether it is a trigger listener and how far its listener
    /// lies from its component, by the class's place in a table that is never more than half full.
    struct ListenerPlace {
        const std::type_info* type = nullptr;
        std::ptrdiff_t offset = 0;
        bool isListener = false;
    };
    std::vector<ListenerPlace> listenerPlaces = std::vector<ListenerPlace>(64);
    size_t listenerPlacesHeld = 0;
};

} // namespace engine
