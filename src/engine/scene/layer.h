#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// The number, below 32, of the layer with this name. A new name takes the next free number; "Default" is 0.
int LayerByName(std::string_view name);

/// A set of layers. As text it is "Everything", "Nothing" or names joined by `|`, after a `~` for all others.
struct LayerMask {
    static LayerMask Of(std::initializer_list<std::string_view> names);
    static constexpr LayerMask Everything() { return {~0u}; }
    static std::optional<LayerMask> TryParse(std::string_view text);
    std::string ToString() const;

    constexpr bool Contains(int layer) const { return bits >> layer & 1; }
    bool operator==(const LayerMask&) const = default;

    uint32_t bits = 0;
};

} // namespace engine
