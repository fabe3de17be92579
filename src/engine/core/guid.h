#pragma once

#include <compare>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// A 128-bit identifier. The default is the empty one, all zeros.
class Guid {
public:
    constexpr Guid() = default;

    static constexpr Guid Empty() { return {}; }
    /// From the secure random source, unless Seed was called.
    static Guid NewGuid();
    /// Makes the identifiers of this run repeatable, for tests.
    static void Seed(uint64_t seed);

    /// Reads 32 hexadecimal digits of either case, with all four hyphens or none.
    [[nodiscard]] static std::optional<Guid> TryParse(std::string_view text);
    /// Lower case, with hyphens.
    std::string ToString() const;

    constexpr bool IsEmpty() const { return high == 0 && low == 0; }
    constexpr size_t Hash() const { return high * 31 + low; }
    auto operator<=>(const Guid&) const = default;

private:
    uint64_t high = 0;
    uint64_t low = 0;
};

} // namespace engine

template <>
struct std::hash<engine::Guid> {
    size_t operator()(const engine::Guid& guid) const noexcept { return guid.Hash(); }
};
