/*
 * Demangles a type's runtime name, cuts off its scope and caches the result per type, so a
 * returned reference stays valid through later calls.
 */
#include "engine/core/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeindex>
#include <unordered_map>

namespace engine {
namespace {

std::string Shorten(const char* mangled) {
    const std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, nullptr),
                                                                &std::free);
    const std::string name = demangled ? demangled.get() : mangled;
    // Searching back from the first '<' keeps scopes inside template arguments out of the cut:
    // "a::Box<b::C>" becomes "Box<b::C>".
    const size_t scope = name.rfind("::", name.find('<'));
    return scope == std::string::npos ? name : name.substr(scope + 2);
}

} // namespace

const std::string& ShortTypeName(const std::type_info& type) {
    static auto& names = *new std::unordered_map<std::type_index, std::string>; // usable while the process exits
    auto [entry, isNew] = names.try_emplace(type);
    if (isNew)
        entry->second = Shorten(type.name());
    return entry->second;
}

} // namespace engine
