#pragma once

#include "engine/scene/scene_object.h"
#include "engine/scene/xml.h"

#include <functional>
#include <string_view>
#include <vector>

namespace engine::detail {

/// Sets fields from the attributes and child elements of an asset file. Every failure is an `AssetError`.
class FieldReader {
public:
    /// Points a reference field at the object with an id, as seen from a scope.
    using Binder = std::function<void(void* reference, const ReferenceType& type, std::string_view id,
                                      const XmlAttribute& source)>;

    /// Without a binder, references can only name other templates.
    explicit FieldReader(Binder binder = {}) : binder(std::move(binder)) {}

    void ReadAttribute(const Field& field, const XmlAttribute& attribute) const;
    /// Reads all of the node's attributes, except the one called `ignored`, and all of its children.
    void ReadFields(const std::vector<Field>& fields, const XmlNode& node, std::string_view ignored = {}) const;

private:
    void ReadText(void* address, const FieldType& type, std::string_view text, const XmlAttribute& source) const;
    void ReadElement(void* address, const FieldType& type, const XmlNode& node, std::string_view ignored) const;

    Binder binder;
};

[[nodiscard]] const Field* FindField(const std::vector<Field>& fields, std::string_view name);
/// Points the field at the object itself or at its first fitting component, and answers whether there was one.
bool BindToObject(void* reference, const ReferenceType& type, SceneObject* object);

} // namespace engine::detail
