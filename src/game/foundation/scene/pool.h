#pragma once

#include "engine/scene/component.h"
#include "game/foundation/prelude.h"

namespace pellinor {

class Pool;

/// The part of a pooled component that does not depend on its class.
class PoolObjectBase : public Component {
public:
    void Describe(Fields& fields) override;

    /// Does nothing unless the object is rented.
    void Return();

    bool IsDestroyed() const { return isDestroyed; }
    bool IsRented() const { return isRented; }
    bool IsExpired() const { return !isRented && Clock::Time() > expireTime; }

protected:
    /// Activates the object.
    virtual void OnRented();
    /// Deactivates the object and detaches it from its parent.
    virtual void OnReturned();
    void OnDestroyed() override;

    PoolObjectBase* RentInstance();
    PoolObjectBase* RentInstance(Transform* parent);
    PoolObjectBase* RentInstance(Vector3 position, Quaternion rotation, Transform* parent);

private:
    friend class Pool;

    /// Seconds of game time that a free instance is kept.
    float expireDuration = 10;
    double expireTime = 0;
    Ref<Pool> pool;
    std::string originalName;
    bool isPoolInstance = false;
    bool isRented = false;
    bool isDestroyed = false;
};

/// The base of a component `T` whose objects are reused. Rent from the template, and return the instance.
///
///     Ref<UIRewardSlot> slot = slotTemplate->Rent(content);
///     slot->Return();
template <class T>
class PoolObject : public PoolObjectBase {
public:
    /// Throws when called on an instance.
    Ref<T> Rent() { return static_cast<T*>(RentInstance()); }
    /// As the parent's last child, with the template's local pose: the form for rows of a layout.
    Ref<T> Rent(Transform* parent) { return static_cast<T*>(RentInstance(parent)); }
    /// At a world pose.
    Ref<T> Rent(Vector3 position, Quaternion rotation, Transform* parent = nullptr) {
        return static_cast<T*>(RentInstance(position, rotation, parent));
    }
};

/// The instances made from one template. Dropping it discards it: what is returned later is destroyed.
class Pool : public Object {
public:
    explicit Pool(PoolObjectBase* original) : templateObject(original) {}

    /// The most recently returned instance, or a new one.
    PoolObjectBase* Rent();
    void Return(PoolObjectBase& object);
    void RemoveExpired();

    int RentedCount() const { return rentedCount; }
    int FreeCount() const { return Count(freeObjects); }
    bool IsEmpty() const { return FreeCount() + rentedCount == 0; }

private:
    Ref<PoolObjectBase> templateObject;
    /// The earliest returned first.
    std::vector<Ref<PoolObjectBase>> freeObjects;
    int rentedCount = 0;
};

/// Keeps a pool for each template, and sweeps expired instances once a second. The first rent creates it.
class PoolManager : public Component {
public:
    static Ref<PoolManager> Create();

    PoolObjectBase* Rent(PoolObjectBase* templateObject);
    [[nodiscard]] Ref<Pool> TryGetPool(PoolObjectBase* templateObject) const;

private:
    void OnUpdate() override;
    void OnDestroyed() override { poolMap.clear(); }

    Map<Ref<PoolObjectBase>, Owned<Pool>> poolMap;
    double nextClean = 0;
};

} // namespace pellinor
