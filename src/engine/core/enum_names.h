#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

/// The member names of a numbered enumeration, read from the compiler's own spelling of its values. It sees the
/// values -2 to 130, the hundreds and the powers of two; a member with another value prints as its number.
class EnumNames {
public:
    struct Member {
        std::string name;
        int64_t value;
    };

    template <class E>
    static const EnumNames& Of() {
        static const EnumNames& names = *new EnumNames(Spell<E>(std::make_index_sequence<CANDIDATE_COUNT>()));
        return names;
    }

    const std::vector<Member>& Members() const { return members; }
    std::string NameOf(int64_t value) const;
    /// Takes a number, a name in any case (hyphens ignored), or flags joined by `|` or a comma.
    std::optional<int64_t> TryParse(std::string_view text) const;

private:
    static constexpr size_t CANDIDATE_COUNT = 165;

    static constexpr int64_t Candidate(size_t i) {
        const auto n = static_cast<int64_t>(i);
        return n < 133 ? n - 2 : n < 142 ? (n - 131) * 100 : int64_t{256} << (n - 142);
    }
    template <auto... Values>
    static const char* Signature() {
        return __PRETTY_FUNCTION__;
    }
    template <class E, size_t... I>
    static const char* Spell(std::index_sequence<I...>) {
        return Signature<static_cast<E>(Candidate(I))...>();
    }

    explicit EnumNames(std::string_view signature);

    std::vector<Member> members;
};

/// The name of a member of an `enum class`.
template <class E>
std::string EnumName(E value) {
    return EnumNames::Of<E>().NameOf(static_cast<int64_t>(value));
}

template <class E>
std::optional<E> TryParseEnum(std::string_view text) {
    const std::optional<int64_t> value = EnumNames::Of<E>().TryParse(text);
    return value ? std::optional(static_cast<E>(*value)) : std::nullopt;
}

/// Every member, by rising value.
template <class E>
std::vector<E> EnumValues() {
    std::vector<E> values;
    for (const EnumNames::Member& member : EnumNames::Of<E>().Members())
        values.push_back(static_cast<E>(member.value));
    return values;
}

} // namespace engine
