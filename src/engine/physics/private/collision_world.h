#pragma once

#include "engine/physics/collider.h"

#include <vector>

namespace engine {

/// The enabled colliders and the contacts between them. A stage has some dozens, so a scan of their bounds in the order
/// of enabling is both the quickest search and one whose order never varies.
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
    /// Two serials, the lower first.
    using Contact = std::pair<uint64_t, uint64_t>;
    using Notification = void (ITriggerListener::*)(Collider*);

    struct Extent {
        Vector3 min, max;
        bool isTrigger;
        /// Its shape and kind are those of the last search.
        bool isAsBefore;
        /// The collider's shape, current for the whole search: nothing moves during it.
        const CollisionShape* shape;
    };

    void Step();
    void FindContacts();
    void NotifyOfDifference(const std::vector<Contact>& present, const std::vector<Contact>& absent,
                            Notification notification);
    void Notify(uint64_t listening, uint64_t other, Notification notification);
    Collider* Find(uint64_t serial) const;

    std::vector<Entry> entries;
    uint64_t lastSerial = 0;
    /// Both sorted.
    std::vector<Contact> contacts, previousContacts;
    std::vector<Extent> extents;
    /// What each entry was in the last search, in the order of serials.
    struct State {
        uint64_t serial;
        CollisionShape shape;
        bool isTrigger;
    };
    std::vector<State> lastStates;
    /// The places in `extents` of the triggers, in order.
    std::vector<uint32_t> triggers;
};

} // namespace engine
