#pragma once

#include <string>
#include <typeinfo>

namespace engine {

/// A type's name without its namespaces or enclosing classes: "ShopManager".
const std::string& ShortTypeName(const std::type_info& type);

template <class T>
const std::string& TypeName() {
    return ShortTypeName(typeid(T));
}

} // namespace engine
