#pragma once

#include "engine/scene/component.h"
#include "engine/scene/transform.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A named node of the scene with a transform and further components. The scene owns it until it is destroyed.
///
///     Ref<SceneObject> marker = SceneObject::Create("Marker", GetTransform());
///     marker->AddComponent<Spinner>();
///     Ref<UIRow> row = Instantiate(rowTemplate, content); // copies a template or a live object
///     Destroy(row->GetSceneObject());
class SceneObject final : public SceneElement {
public:
    /// An active, empty object. `TransformType` chooses a subclass, such as the UI's `RectTransform`.
    template <class TransformType = Transform>
    static Ref<SceneObject> Create(std::string name, Transform* parent = nullptr) {
        return Create(std::move(name), parent, &detail::MakeComponent<TransformType>);
    }
    static Ref<SceneObject> Create(std::string name, Transform* parent, ComponentFactory makeTransform);

    const std::string& Name() const { return name; }
    void SetName(std::string newName) { name = std::move(newName); }
    /// The `id` that its template gave it. It is also the name, unless one was given.
    const std::string& Id() const { return id; }
    void SetId(std::string newId) { id = std::move(newId); }
    const std::string& Tag() const { return tag; }
    void SetTag(std::string newTag) { tag = std::move(newTag); }
    int Layer() const { return layer; }
    void SetLayer(int newLayer) { layer = newLayer; }
    void SetLayerRecursively(int newLayer);

    /// A template is only ever copied: it is never active and belongs to no scene.
    bool IsTemplate() const { return isDormant; }
    /// True from the call of `Destroy` on, before the object has gone.
    bool IsBeingDestroyed() const { return isDoomed; }
    /// The names from the root down, joined by slashes.
    std::string Path() const;
    /// The first object with this id, from this one down, inactive ones included.
    Ref<SceneObject> FindById(std::string_view wanted);
    const std::vector<Owned<Component>>& Components() const { return components; }

private:
    friend class SceneElement;
    friend class Transform;
    friend class detail::World;

    Owned<SceneObject> self;
    Transform* transform = nullptr;
    std::vector<Owned<Component>> components;
    std::string name;
    std::string id;
    std::string tag;
    std::string scene; // of a root; empty when it is kept across loads
    int layer = 0;
    bool isActiveSelf = true;
    bool isActiveInHierarchy = false;
    bool isDormant = false;
    bool isDoomed = false;
    bool isDestroying = false;
};

inline Transform* SceneElement::GetTransform() const {
    return sceneObject->transform;
}
inline bool SceneElement::IsActiveSelf() const {
    return sceneObject->isActiveSelf;
}
inline bool SceneElement::IsActiveInHierarchy() const {
    return sceneObject->isActiveInHierarchy;
}

namespace detail {

struct Placement {
    Transform* parent = nullptr;
    bool hasPose = false;
    Vector3 position;
    Quaternion rotation;
};

SceneElement* Instantiate(const SceneElement* original, const Placement& placement);

} // namespace detail

/// Copies the object of `original` with its descendants, and answers the counterpart of `original`. References into
/// the original point into the copy. The copy keeps its local pose, and is created and enabled before this returns.
template <std::derived_from<SceneElement> T>
Ref<T> Instantiate(T* original, Transform* parent = nullptr) {
    return static_cast<T*>(detail::Instantiate(original, {parent}));
}
template <class T>
Ref<T> Instantiate(const Ref<T>& original, Transform* parent = nullptr) {
    return Instantiate(&*original, parent);
}
/// The same at a world pose.
template <class T>
Ref<T> Instantiate(const Ref<T>& original, Vector3 position, Quaternion rotation, Transform* parent = nullptr) {
    return static_cast<T*>(detail::Instantiate(&*original, {parent, true, position, rotation}));
}
/// Copies the template at an address of the asset library. Throws `AssetError`.
Ref<SceneObject> Instantiate(std::string_view address, Transform* parent = nullptr);

/// Destroys an object with its descendants, or one component, later in this frame. Null and a second call are harmless.
void Destroy(SceneElement* element);
void Destroy(SceneElement* element, float delaySeconds);
/// The same within this call. The memory still waits for the end of the frame.
void DestroyImmediate(SceneElement* element);
/// Makes the object a root that no scene load destroys.
void KeepAcrossLoads(SceneElement* element);

/// Every live root, oldest first.
std::vector<Ref<SceneObject>> RootObjects();

/// The components of a type in every scene. It walks them all, so it is not for every frame.
template <class T>
std::vector<Ref<T>> FindComponents(bool includeInactive = false) {
    std::vector<Ref<T>> found;
    for (const Ref<SceneObject>& root : RootObjects()) {
        if (includeInactive || root->IsActiveSelf())
            AppendAll(found, root->GetComponentsInChildren<T>(includeInactive));
    }
    return found;
}

template <class T>
Ref<T> FindComponent(bool includeInactive = false) {
    const std::vector<Ref<T>> found = FindComponents<T>(includeInactive);
    return found.empty() ? nullptr : found.front();
}

} // namespace engine
