#pragma once

#include "engine/scene/xml.h"

namespace engine::detail {

/// Resolves the parameters, conditions, looks and `<use>` elements of a template, leaving only shorthands and
/// components. Each use of a template gets a scope of its own, and an element keeps one `id` for each scope that names
/// it.
XmlNode ExpandTemplate(const XmlNode& source);

inline bool IsComponentElement(const XmlNode& node) {
    return node.name.front() >= 'A' && node.name.front() <= 'Z';
}

} // namespace engine::detail
