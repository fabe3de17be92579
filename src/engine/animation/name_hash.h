#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

/// The number that stands for a state's or a parameter's name; 0 for the empty name.
constexpr int HashName(std::string_view name) {
    uint32_t hash = 2166136261u;
    for (const char character : name) {
        hash = (hash ^ uint8_t(character)) * 16777619u;
    }
    return name.empty() ? 0 : int(hash);
}

/// A state or a parameter as an argument, given by its name or by its hash. It views the name, so do not keep one.
struct NameOrHash {
    constexpr NameOrHash(int hash) : hash(hash) {}
    constexpr NameOrHash(std::string_view name) : hash(HashName(name)), name(name) {}
    constexpr NameOrHash(const char* name) : NameOrHash(std::string_view(name)) {}
    NameOrHash(const std::string& name) : NameOrHash(std::string_view(name)) {}

    std::string ToString() const { return name.empty() ? std::to_string(hash) : std::string(name); }

    int hash;
    std::string_view name;
};

} // namespace engine
