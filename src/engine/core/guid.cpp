/*
 * Makes, reads and prints identifiers held as two 64-bit halves, high half first. Seeding swaps
 * the secure source for a repeatable stream, kept in a service.
 */
#include "engine/core/guid.h"

#include "engine/core/random.h"
#include "engine/core/service.h"
#include "engine/core/text.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

namespace engine {
namespace {

constexpr size_t HYPHEN_POSITIONS[] = {8, 13, 18, 23};

struct GuidSource {
    std::optional<RandomStream> seeded;
};

bool TryReadHalf(const char* first, uint64_t& half) {
    // Stopping short of 16 characters means that one was no hexadecimal digit; 16 of them cannot
    // overflow 64 bits.
    return std::from_chars(first, first + 16, half, 16).ptr == first + 16;
}

} // namespace

Guid Guid::NewGuid() {
    auto& seeded = Service<GuidSource>().seeded;
    Guid guid;
    guid.high = seeded ? seeded->NextBits() : RandomStream::SecureBits();
    guid.low = seeded ? seeded->NextBits() : RandomStream::SecureBits();
    // Version 4, variant 1.
    guid.high = (guid.high & ~uint64_t{0xF000}) | 0x4000;
    // The shift clears the top two bits and the set bit makes them 10, at the cost of the two
    // lowest random bits.
    guid.low = guid.low >> 2 | uint64_t{1} << 63;
    return guid;
}

void Guid::Seed(uint64_t seed) {
    Service<GuidSource>().seeded.emplace(seed);
}

std::optional<Guid> Guid::TryParse(std::string_view text) {
    std::string digits = Trim(text);
    if (digits.size() == 36 && std::ranges::all_of(HYPHEN_POSITIONS, [&](size_t i) { return digits[i] == '-'; }))
        std::erase(digits, '-');
    Guid guid;
    if (digits.size() != 32 || !TryReadHalf(digits.data(), guid.high) || !TryReadHalf(digits.data() + 16, guid.low))
        return std::nullopt;
    return guid;
}

std::string Guid::ToString() const {
    std::string text = fmt::format("{:016x}{:016x}", high, low);
    // Ascending positions already count the hyphens inserted before them.
    for (const size_t position : HYPHEN_POSITIONS)
        text.insert(position, "-");
    return text;
}

} // namespace engine
