/*
 * Reuses scene objects cloned from templates instead of creating and destroying them. A rent goes
 * from the template through the shared manager to the pool keyed by that template, which hands out
 * a free instance or clones a new one. A return goes straight from the instance to its own pool,
 * without the manager. The manager's update sweeps out instances that have been free too long,
 * then drops a pool that has nothing left.
 */
#include "game/foundation/scene/pool.h"

#include "engine/scene/scene_object.h"
#include "game/foundation/shared_context.h"
#include "game/foundation/vn_logger.h"

#include <stdexcept>

namespace pellinor {
namespace {

constexpr double CLEAN_INTERVAL = 1;

bool IsUsable(const Ref<PoolObjectBase>& object) {
    return object.IsLive() && !object->GetSceneObject()->IsBeingDestroyed();
}

} // namespace

void PoolObjectBase::Describe(Fields& fields) {
    fields("expireDuration", expireDuration);
}

PoolObjectBase* PoolObjectBase::RentInstance() {
    if (isPoolInstance)
        throw std::logic_error("Not instantiating from prefab");
    Ref<PoolManager> manager = SharedContext::Get<PoolManager>();
    if (!manager.IsLive()) {
        manager = PoolManager::Create();
        SharedContext::Add(manager.Get());
    }
    return manager->Rent(this);
}

PoolObjectBase* PoolObjectBase::RentInstance(Transform* parent) {
    PoolObjectBase* instance = RentInstance();
    Transform* transform = instance->GetTransform();
    transform->SetParent(parent, false);
    // A reused instance still carries the pose of its last use, so the template's local pose is
    // written again on every rent under a parent.
    transform->SetLocalPosition(GetTransform()->LocalPosition());
    transform->SetLocalRotation(GetTransform()->LocalRotation());
    transform->SetLocalScale(GetTransform()->LocalScale());
    return instance;
}

PoolObjectBase* PoolObjectBase::RentInstance(Vector3 position, Quaternion rotation, Transform* parent) {
    PoolObjectBase* instance = RentInstance(parent);
    instance->GetTransform()->SetPositionAndRotation(position, rotation);
    return instance;
}

void PoolObjectBase::Return() {
    if (!isRented)
        return;
    // Cleared before anything else, so that a second return, such as the one made when a free
    // instance is destroyed, stops at the check above and the pool's rented count falls once per
    // rent.
    isRented = false;
    expireTime = Clock::Time() + expireDuration;
    if (pool.IsLive()) {
        pool->Return(*this);
    } else if (!isDestroyed) {
        VNLogger::Log(ClassName() + " returned to a destroyed pool, the object will be destroyed", VNLogLevel::Info);
        Destroy(GetSceneObject());
    }
    if (isDestroyed)
        return;
    GetSceneObject()->SetName(originalName + "-free");
    OnReturned();
}

void PoolObjectBase::OnRented() {
    SetActive(true);
}

void PoolObjectBase::OnReturned() {
    SetActive(false);
    GetTransform()->SetParent(nullptr, false);
}

void PoolObjectBase::OnDestroyed() {
    // Must be set before the return below: the pool then lowers its rented count without putting
    // the dying object on its free list, and the return ends before it renames or deactivates
    // anything.
    isDestroyed = true;
    if (isRented)
        VNLogger::Log(ClassName() + " destroyed before return", VNLogLevel::Info);
    Return();
}

PoolObjectBase* Pool::Rent() {
    Ref<PoolObjectBase> object;
    if (!freeObjects.empty()) {
        object = freeObjects.back();
        freeObjects.pop_back();
    }
    // Covers both an empty free list, where the reference is still null, and an instance destroyed
    // while it lay free.
    if (!IsUsable(object)) {
        object = Instantiate(templateObject);
        object->pool = this;
        object->isPoolInstance = true;
        object->originalName = object->GetSceneObject()->Name();
    }
    ++rentedCount;
    object->isRented = true;
    object->GetSceneObject()->SetName(object->originalName + "-rented");
    object->OnRented();
    return object;
}

void Pool::Return(PoolObjectBase& object) {
    --rentedCount;
    if (!object.IsDestroyed())
        freeObjects.emplace_back(&object);
}

void Pool::RemoveExpired() {
    auto object = freeObjects.begin();
    // Instances lie in order of return, so the scan stops at the first usable one that has not
    // expired. With a duration of 10, instances returned at 3 and 5 expire after 13 and 15: a
    // sweep at 14 removes only the first.
    for (; object != freeObjects.end() && (!IsUsable(*object) || (*object)->IsExpired()); ++object) {
        if (IsUsable(*object))
            Destroy((*object)->GetSceneObject());
    }
    freeObjects.erase(freeObjects.begin(), object);
}

Ref<PoolManager> PoolManager::Create() {
    const Ref<SceneObject> object = SceneObject::Create("PoolManager");
    KeepAcrossLoads(object);
    return object->AddComponent<PoolManager>();
}

PoolObjectBase* PoolManager::Rent(PoolObjectBase* templateObject) {
    Owned<Pool>& pool = poolMap[templateObject];
    if (!pool)
        pool = MakeOwned<Pool>(templateObject);
    return pool->Rent();
}

Ref<Pool> PoolManager::TryGetPool(PoolObjectBase* templateObject) const {
    const Owned<Pool>* pool = poolMap.TryGet(templateObject);
    return pool ? pool->Get() : nullptr;
}

void PoolManager::OnUpdate() {
    if (Clock::Time() <= nextClean)
        return;
    nextClean = Clock::Time() + CLEAN_INTERVAL;

    std::optional<Ref<PoolObjectBase>> lastEmpty;
    for (const auto& [templateObject, pool] : poolMap) {
        if (pool->IsEmpty())
            lastEmpty = templateObject;
        else
            pool->RemoveExpired();
    }
    // Erased after the loop, because erasing inside it would disturb the iteration. At most one
    // pool goes per sweep, and one emptied by this sweep waits for a later one.
    if (lastEmpty)
        poolMap.erase(*lastEmpty);
}

} // namespace pellinor
