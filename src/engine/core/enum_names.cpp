/*
 * Builds a table of an enumeration's names from a compiler signature, then looks up names and
 * values in it. Entry i of the signature belongs to Candidate(i), so the two must keep the same
 * order and length. NameOf and TryParse only read the finished table.
 */
#include "engine/core/enum_names.h"

#include "engine/core/containers.h"

#include <cctype>
#include <charconv>

namespace engine {
namespace {

bool IsSkipped(unsigned char c) {
    return c == '-' || c == ' ';
}

/// Whether the two names are equal ignoring case, dashes and spaces.
bool FoldedEqual(std::string_view a, std::string_view b) {
    size_t i = 0;
    size_t j = 0;
    for (;;) {
        while (i < a.size() && IsSkipped(a[i]))
            i++;
        while (j < b.size() && IsSkipped(b[j]))
            j++;
        if (i == a.size() || j == b.size())
            return i == a.size() && j == b.size();
        if (std::tolower(static_cast<unsigned char>(a[i++])) != std::tolower(static_cast<unsigned char>(b[j++])))
            return false;
    }
}

} // namespace

// The signature ends in "[Values = <(Colour)-2, (Colour)-1, Colour::Red, ...>]".
EnumNames::EnumNames(std::string_view signature) {
    std::string_view list = signature.substr(signature.find("= <") + 3);
    list.remove_suffix(2);
    for (size_t i = 0; i < CANDIDATE_COUNT; ++i) {
        const std::string_view entry = list.substr(0, list.find(", "));
        list.remove_prefix(std::min(list.size(), entry.size() + 2));
        // "(Colour)-2" leaves "-2", which is no member, and "Colour::Red" leaves "Red".
        const std::string_view name = entry.substr(entry.find_last_of(":)") + 1);
        const bool isMember = !name.empty() && name[0] != '-' && !std::isdigit(static_cast<unsigned char>(name[0]));
        // A narrow enumeration can meet a value twice: with 8 unsigned bits, candidate 256 wraps
        // to 0 and spells that member again. The first find, under 0, is kept.
        if (isMember && std::ranges::find(members, name, &Member::name) == members.end())
            members.push_back({std::string(name), Candidate(i)});
    }
    // The candidates do not rise throughout: 1000 comes before 256.
    SortBy(members, [](const Member& member) { return member.value; });
}

std::string EnumNames::NameOf(int64_t value) const {
    const auto member = std::ranges::find(members, value, &Member::value);
    return member == members.end() ? std::to_string(value) : member->name;
}

std::optional<int64_t> EnumNames::TryParse(std::string_view text) const {
    int64_t value = 0;
    const char* const end = text.data() + text.size();
    if (const auto result = std::from_chars(text.data(), end, value); result.ec == std::errc() && result.ptr == end)
        return value;

    // Text such as "3D" gets here with 3 already read, which must not mix into the flags.
    value = 0;
    // The bound includes the end, so empty text or a trailing separator gives an empty name, which
    // matches no member and fails the whole parse.
    for (size_t start = 0; start <= text.size();) {
        const size_t separator = std::min(text.find_first_of("|,", start), text.size());
        const std::string_view wanted = text.substr(start, separator - start);
        const auto member =
            std::ranges::find_if(members, [&](const Member& each) { return FoldedEqual(each.name, wanted); });
        if (member == members.end())
            return std::nullopt;
        value |= member->value;
        start = separator + 1;
    }
    return value;
}

} // namespace engine
