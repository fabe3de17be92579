#include "engine/physics/private/collision_world.h"

#include "engine/core/log.h"
#include "engine/scene/main_loop.h"

#include <algorithm>
#include <cstring>

namespace engine {

CollisionWorld::CollisionWorld() {
    MainLoop::On(Phase::Physics).Add(this, &CollisionWorld::Step);
}

void CollisionWorld::Remove(const Collider* collider) {
    std::erase_if(entries, [&](const Entry& entry) { return entry.collider == collider; });
}

void CollisionWorld::Step() {
    std::swap(contacts, previousContacts);
    FindContacts();
    if (contacts != previousContacts) {
        NotifyOfDifference(previousContacts, contacts, &ITriggerListener::OnTriggerExit);
        NotifyOfDifference(contacts, previousContacts, &ITriggerListener::OnTriggerEnter);
    }
}

namespace {

/// The same to the bit: a shape that has not moved meets what it met.
bool IsSame(const CollisionShape& a, const CollisionShape& b) {
    static_assert(sizeof(CollisionShape) == sizeof(CollisionShape::Kind) + 2 * sizeof(Vector3) + sizeof(Quaternion));
    return std::memcmp(&a, &b, sizeof(CollisionShape)) == 0;
}

} // namespace

void CollisionWorld::FindContacts() {
    extents.clear();
    triggers.clear();
    // Both lists are in the order of serials, so one walk finds each entry's state of the last search.
    auto last = lastStates.begin();
    for (const Entry& entry : entries) {
        const Bounds& bounds = entry.collider->GetBounds();
        const CollisionShape& shape = entry.collider->Shape();
        const bool isTrigger = entry.collider->IsTrigger();
        if (isTrigger) {
            triggers.push_back(static_cast<uint32_t>(extents.size()));
        }
        while (last != lastStates.end() && last->serial < entry.serial) {
            ++last;
        }
        const bool isAsBefore = last != lastStates.end() && last->serial == entry.serial &&
                                last->isTrigger == isTrigger && IsSame(last->shape, shape);
        extents.push_back({bounds.Min(), bounds.Max(), isTrigger, isAsBefore, &shape});
    }
    lastStates.clear();
    for (size_t i = 0; i < entries.size(); ++i) {
        lastStates.push_back({entries[i].serial, *extents[i].shape, extents[i].isTrigger});
    }
    contacts.clear();
    // The entries are in the order of their serials, so the pairs come out sorted: each with a later entry, by the
    // earlier one. A pair counts when either of the two is a trigger; the trigger is asked, or the earlier one. So an
    // entry that is no trigger is only paired with the later triggers. Two that are as they were in the last search
    // touch if they touched then, which the last contacts, sorted the same way, tell in one walk.
    auto before = previousContacts.begin();
    auto nextTrigger = triggers.begin();
    for (size_t i = 0; i < extents.size(); ++i) {
        const Extent& a = extents[i];
        while (nextTrigger != triggers.end() && *nextTrigger <= i) {
            ++nextTrigger;
        }
        const auto consider = [&](size_t j) __attribute__((always_inline)) {
            const Extent& b = extents[j];
            if (a.isAsBefore && b.isAsBefore) {
                const Contact pair(entries[i].serial, entries[j].serial);
                while (before != previousContacts.end() && *before < pair) {
                    ++before;
                }
                if (before != previousContacts.end() && *before == pair) {
                    contacts.push_back(pair);
                }
                return;
            }
            if (a.min.z > b.max.z || b.min.z > a.max.z || a.min.x > b.max.x || b.min.x > a.max.x || a.min.y > b.max.y ||
                b.min.y > a.max.y) {
                return;
            }
            const Collider& earlier = *entries[i].collider;
            const Collider& later = *entries[j].collider;
            const CollisionShape& first = a.isTrigger ? *a.shape : *b.shape;
            const CollisionShape& second = a.isTrigger ? *b.shape : *a.shape;
            if (earlier.GetSceneObject() != later.GetSceneObject() && first.Overlaps(second)) {
                contacts.emplace_back(entries[i].serial, entries[j].serial);
            }
        };
        if (a.isTrigger) {
            for (size_t j = i + 1; j < extents.size(); ++j) {
                consider(j);
            }
        } else {
            for (auto trigger = nextTrigger; trigger != triggers.end(); ++trigger) {
                consider(*trigger);
            }
        }
    }
}

void CollisionWorld::NotifyOfDifference(const std::vector<Contact>& present, const std::vector<Contact>& absent,
                                        Notification notification) {
    // Both are sorted: one walk through the two finds what only the first has, in its order.
    auto other = absent.begin();
    for (const Contact& contact : present) {
        while (other != absent.end() && *other < contact) {
            ++other;
        }
        if (other == absent.end() || *other != contact) {
            Notify(contact.first, contact.second, notification);
            Notify(contact.second, contact.first, notification);
        }
    }
}

void CollisionWorld::Notify(uint64_t listening, uint64_t other, Notification notification) {
    const Collider* const collider = Find(listening);
    if (!collider) {
        return;
    }
    for (const Ref<ITriggerListener>& listener : collider->GetComponents<ITriggerListener>()) {
        // An earlier listener may have switched either collider off.
        Collider* const visitor = Find(other);
        if (visitor && Find(listening) && listener.IsLive()) {
            RunGuarded("Trigger contact", [&] { (listener.Get()->*notification)(visitor); });
        }
    }
}

Collider* CollisionWorld::Find(uint64_t serial) const {
    const auto found = std::ranges::lower_bound(entries, serial, {}, &Entry::serial);
    return found != entries.end() && found->serial == serial ? found->collider : nullptr;
}

} // namespace engine
