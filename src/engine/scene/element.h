#pragma once

#include "engine/scene/scene_object.h"
#include "engine/scene/xml.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Turns one lower-case element of a template into a scene object. A shorthand adds its components and takes the
/// attributes that need interpreting. Every attribute left over sets the field of its name, on the first of the
/// object's components that has one, and is an error otherwise.
///
///     void BuildImage(ElementBuilder& element) {
///         Image* image = element.Add<Image>();
///         if (element.Take<bool>("cover").value_or(false)) ...
///     }
///     REGISTER_ELEMENT(image, RectTransform, BuildImage);
///
/// Instances are copies of what is built here, so whatever a shorthand sets must be a described field.
class ElementBuilder {
public:
    /// It has its parent already, and gets its children after the shorthand returns.
    virtual SceneObject* GetSceneObject() const = 0;
    /// The element with its look, parameters and `<use>` resolved.
    virtual const XmlNode& Node() const = 0;

    /// Adds a `T`, unless the object has one or a capitalised child names a class derived from it: that takes its
    /// place.
    template <class T>
    T* Add() {
        return static_cast<T*>(AddComponent(&detail::MakeComponent<T>, &detail::IsA<T>));
    }
    template <class T = std::string>
    std::optional<T> Take(std::string_view attribute) {
        T value{};
        MarkTaken(attribute);
        return Node().Read(attribute, value) ? std::optional(std::move(value)) : std::nullopt;
    }
    /// Sets a field from text as an attribute would, a reference by an id that this element sees.
    virtual void SetField(Component* component, std::string_view field, std::string text) = 0;
    /// Puts the element's children under `parent`, a descendant that the shorthand has made.
    virtual void SetChildParent(Transform* parent) = 0;
    /// Runs once the whole template exists and all of its fields are set.
    virtual void Later(std::function<void()> action) = 0;

protected:
    ~ElementBuilder() = default;
    virtual Component* AddComponent(ComponentFactory factory, detail::ComponentTest isSuitable) = 0;
    virtual void MarkTaken(std::string_view attribute) = 0;
};

using ElementHandler = void (*)(ElementBuilder&);

namespace detail {
bool RegisterElement(std::string_view name, ComponentFactory makeTransform, ElementHandler build);
bool RegisterElementExtension(std::string_view name, ElementHandler extend);
} // namespace detail

} // namespace engine

#define REGISTER_ELEMENT(name, TransformType, handler)                                                                 \
    [[maybe_unused]] static const bool IS_ELEMENT_##name =                                                             \
        ::engine::detail::RegisterElement(#name, &::engine::detail::MakeComponent<TransformType>, handler)

/// Lets a higher layer add to a shorthand. The extension runs first, so a subclass that it adds is the one used.
#define EXTEND_ELEMENT(name, handler)                                                                                  \
    [[maybe_unused]] static const bool IS_EXTENSION_##name##_##handler =                                               \
        ::engine::detail::RegisterElementExtension(#name, handler)
