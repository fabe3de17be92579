#pragma once

#include <fmt/format.h>

#include <compare>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

namespace detail {

struct NoColumns {};
struct StringEnumTag {};

template <class Columns>
struct StringEnumRow {
    std::string_view name;
    std::string_view text = name;
    Columns columns = {};
};

/// The texts of one enumeration, by position and by text.
class StringEnumTexts {
public:
    StringEnumTexts(std::string_view typeName, const std::string_view* firstText, size_t stride, int count);

    const std::string& At(int position) const;
    int Find(std::string_view text) const;
    std::string Qualified(int position) const;

private:
    struct Data;
    const Data* data;
};

[[noreturn]] void ThrowEmptyEnum(std::string_view typeName);

} // namespace detail

/// A closed set of values that data and the wire know by their text. A value is small, ordered by declaration, and
/// may be empty, which differs from a member called `None`. Each member is `(Name)`, `(Name, "text")` or
/// `(Name, "text", columns...)`; declare the enumeration at namespace scope.
///
///     STRING_ENUM(Weather, (Clear), (Storm, "storm"));
///
///     struct RarityColumns { int SortOrder; std::string_view IconName; };
///     STRING_ENUM_WITH(Rarity, RarityColumns, (Rare, "R", 1, "icon_r"), (Epic, "SR", 2, "icon_sr"));
///
///     if (Rarity rarity = Rarity::FromString(text))
///         Show(rarity.Value(), rarity->IconName);
///     switch (rarity) { case Rarity::Rare: ...; default: ...; }
///
/// `struct Rarity;` declares one ahead.
template <class Self, class Columns>
class StringEnum : public detail::StringEnumTag {
public:
    /// The member with exactly this text, or an empty value.
    static Self FromString(std::string_view text) { return FromIndex(Texts().Find(text)); }
    /// The member at this position of the declaration, or an empty value.
    static constexpr Self FromIndex(int position) {
        Self member;
        member.index = static_cast<int16_t>(position >= 0 && position < MemberCount() ? position : -1);
        return member;
    }
    static constexpr int MemberCount() { return sizeof Self::ROWS / sizeof Self::ROWS[0]; }
    static std::vector<Self> Members() {
        std::vector<Self> members;
        for (int position = 0; position < MemberCount(); ++position)
            members.push_back(FromIndex(position));
        return members;
    }

    /// The member's text; the empty text for an empty value.
    const std::string& Value() const { return Texts().At(index); }
    /// "Rarity.SR".
    std::string ToString() const { return Texts().Qualified(index); }
    /// The position in the declaration; -1 for an empty value.
    constexpr int Index() const { return index; }
    /// The member's columns. Throws for an empty value.
    constexpr const Columns* operator->() const {
        if (index < 0)
            detail::ThrowEmptyEnum(Self::TYPE_NAME);
        return &Self::ROWS[index].columns;
    }
    constexpr explicit operator bool() const { return index >= 0; }
    constexpr size_t Hash() const { return index; }
    friend constexpr bool operator==(Self a, Self b) { return a.index == b.index; }
    friend constexpr std::strong_ordering operator<=>(Self a, Self b) { return a.index <=> b.index; }

protected:
    int16_t index = -1;

private:
    static const detail::StringEnumTexts& Texts() {
        static const detail::StringEnumTexts texts(Self::TYPE_NAME, &Self::ROWS[0].text, sizeof Self::ROWS[0],
                                                   MemberCount());
        return texts;
    }
};

template <class T>
concept AnyStringEnum = std::is_base_of_v<detail::StringEnumTag, T>;

} // namespace engine

template <engine::AnyStringEnum T>
struct std::hash<T> {
    size_t operator()(T value) const { return value.Hash(); }
};

/// Formats as the member's text.
template <engine::AnyStringEnum T>
struct fmt::formatter<T, char, void> : fmt::formatter<fmt::string_view> {
    auto format(T value, fmt::format_context& context) const {
        return fmt::formatter<fmt::string_view>::format(value.Value(), context);
    }
};

#define STRING_ENUM(Name, ...) STRING_ENUM_WITH(Name, ::engine::detail::NoColumns, __VA_ARGS__)

// clang-format off
#define STRING_ENUM_WITH(Name, Columns, ...)                                                                           \
    struct Name : ::engine::StringEnum<Name, Columns> {                                                                \
        enum class Case : int16_t { STRING_ENUM_EACH(STRING_ENUM_CASE, Name, __VA_ARGS__) };                           \
        static constexpr std::string_view TYPE_NAME = #Name;                                                           \
        static constexpr ::engine::detail::StringEnumRow<Columns> ROWS[] = {                                           \
            STRING_ENUM_EACH(STRING_ENUM_ROW, Name, __VA_ARGS__)};                                                     \
        constexpr operator Case() const { return static_cast<Case>(this->index); }                                     \
        STRING_ENUM_EACH(STRING_ENUM_DECLARE, Name, __VA_ARGS__)                                                       \
    };                                                                                                                 \
    STRING_ENUM_EACH(STRING_ENUM_DEFINE, Name, __VA_ARGS__)                                                            \
    static_assert(true)

#define STRING_ENUM_CASE(Type, Member, ...) Member,
#define STRING_ENUM_ROW(Type, Member, ...) {#Member __VA_OPT__(, __VA_ARGS__)},
#define STRING_ENUM_DECLARE(Type, Member, ...) static const struct Type Member;
#define STRING_ENUM_DEFINE(Type, Member, ...)                                                                          \
    [[maybe_unused]] inline constexpr Type Type::Member = Type::FromIndex(static_cast<int>(Type::Case::Member));

// Applies a macro to each member. Every rescan takes up to four members, and there are more than 80 rescans.
#define STRING_ENUM_EACH(Macro, Type, ...) STRING_ENUM_SCAN3(STRING_ENUM_STEP1(Macro, Type, __VA_ARGS__))
#define STRING_ENUM_STEP1(M, T, member, ...) STRING_ENUM_APPLY(M, T, STRING_ENUM_OPEN member) __VA_OPT__(STRING_ENUM_STEP2(M, T, __VA_ARGS__))
#define STRING_ENUM_STEP2(M, T, member, ...) STRING_ENUM_APPLY(M, T, STRING_ENUM_OPEN member) __VA_OPT__(STRING_ENUM_STEP3(M, T, __VA_ARGS__))
#define STRING_ENUM_STEP3(M, T, member, ...) STRING_ENUM_APPLY(M, T, STRING_ENUM_OPEN member) __VA_OPT__(STRING_ENUM_STEP4(M, T, __VA_ARGS__))
#define STRING_ENUM_STEP4(M, T, member, ...) STRING_ENUM_APPLY(M, T, STRING_ENUM_OPEN member) __VA_OPT__(STRING_ENUM_AGAIN STRING_ENUM_PARENS (M, T, __VA_ARGS__))
#define STRING_ENUM_AGAIN() STRING_ENUM_STEP1
#define STRING_ENUM_PARENS ()
#define STRING_ENUM_OPEN(...) __VA_ARGS__
#define STRING_ENUM_APPLY(Macro, ...) Macro(__VA_ARGS__)
#define STRING_ENUM_SCAN3(...) STRING_ENUM_SCAN2(STRING_ENUM_SCAN2(STRING_ENUM_SCAN2(STRING_ENUM_SCAN2(__VA_ARGS__))))
#define STRING_ENUM_SCAN2(...) STRING_ENUM_SCAN1(STRING_ENUM_SCAN1(STRING_ENUM_SCAN1(STRING_ENUM_SCAN1(__VA_ARGS__))))
#define STRING_ENUM_SCAN1(...) STRING_ENUM_SCAN0(STRING_ENUM_SCAN0(STRING_ENUM_SCAN0(STRING_ENUM_SCAN0(__VA_ARGS__))))
#define STRING_ENUM_SCAN0(...) __VA_ARGS__
// clang-format on
