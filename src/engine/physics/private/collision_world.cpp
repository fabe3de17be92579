#include "engine/physics/private/collision_world.h"

#include "engine/core/log.h"
#include "engine/scene/main_loop.h"

#include <algorithm>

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

void CollisionWorld::FindContacts() {
    extents.clear();
    triggers.clear();
    for (const Entry& entry : entries) {
        const Bounds& bounds = entry.collider->GetBounds();
        if (entry.collider->IsTrigger()) {
            triggers.push_back(static_cast<uint32_t>(extents.size()));
        }
        extents.push_back({bounds.Min(), bounds.Max(), entry.collider->IsTrigger(), &entry.collider->Shape()});
    }
    contacts.clear();
    // The entries are in the order of their serials, so the pairs come out sorted: each with a later entry, by the
    // earlier one. A pair counts when either of the two is a trigger; the trigger is asked, or the earlier one. So an
    // entry that is no trigger is only paired with the later triggers.
    auto nextTrigger = triggers.begin();
    for (size_t i = 0; i < extents.size(); ++i) {
        const Extent& a = extents[i];
        while (nextTrigger != triggers.end() && *nextTrigger <= i) {
            ++nextTrigger;
        }
        const auto consider = [&](size_t j) {
            const Extent& b = extents[j];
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
