/*
 * Parses, splits, trims, compares and re-encodes UTF-8 text. The splitting, trimming and ASCII
 * case functions work on bytes, while whatever needs whole characters goes through TakeCharacter,
 * which takes one off the front of a view and turns bad bytes into U+FFFD. Decoding, the UTF-16
 * measures and the reading order therefore agree on where a character ends. The functions share no
 * mutable state, and their results own their characters.
 */
#include "engine/core/text.h"

#include "engine/core/text_order.h"

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace engine {
namespace {

constexpr char32_t REPLACEMENT_CHARACTER = 0xFFFD;

char LowerLetter(char c) {
    // Bytes of multi-byte characters lie outside A to Z, so UTF-8 can be mapped byte by byte.
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}
char UpperLetter(char c) {
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}
int Utf16Units(char32_t character) {
    return character > 0xFFFF ? 2 : 1;
}

template <class Number>
std::optional<Number> TryParseNumber(std::string_view input) {
    // Trimmed first because from_chars skips no blanks; `text` views this string, which has to
    // outlive it.
    const std::string trimmed = Trim(input);
    std::string_view text = trimmed;
    // from_chars takes a minus but no plus. "+5" loses its plus, while "+-5" keeps it and so fails
    // instead of reading as -5.
    if (text.starts_with('+') && !text.starts_with("+-"))
        text.remove_prefix(1);
    Number value{};
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(text.data(), last, value);
    // Stopping before `last` rejects "12px". The finite check is needed because from_chars accepts
    // "inf" and "nan".
    if (error != std::errc() || end != last || !std::isfinite(double(value)))
        return std::nullopt;
    return value;
}

template <class Number>
Number ParseNumber(std::string_view text) {
    if (const auto value = TryParseNumber<Number>(text))
        return *value;
    throw std::invalid_argument(fmt::format("'{}' is not a number", text));
}

// Needs a non-empty text. It removes at least one byte, so loops that call it until the text is
// empty come to an end.
char32_t TakeCharacter(std::string_view& text) {
    static constexpr char32_t SMALLEST[] = {0, 0, 0x80, 0x800, 0x10000};
    const auto lead = static_cast<unsigned char>(text.front());
    text.remove_prefix(1);
    // The leading one bits give the sequence length: 0xE2 is 1110 0010, so three bytes. None means
    // ASCII, and exactly one is a continuation byte with no lead.
    const int length = std::countl_one(lead);
    if (length == 0)
        return lead;
    if (length == 1 || length > 4)
        return REPLACEMENT_CHARACTER;

    // Keeps the payload bits of the lead; each further byte adds six. E2 82 AC goes 0x2, 0x82,
    // 0x20AC.
    char32_t character = lead & (0x7Fu >> length);
    for (int i = 1; i < length; ++i) {
        // The byte that breaks the sequence is not taken, so it starts the next character: E2 82
        // 41 gives U+FFFD and then "A".
        if (text.empty() || (text.front() & 0xC0) != 0x80)
            return REPLACEMENT_CHARACTER;
        character = character << 6 | char32_t(text.front() & 0x3F);
        text.remove_prefix(1);
    }
    // SMALLEST rejects overlong forms: C0 80 decodes to 0, below the 0x80 that two bytes must
    // reach.
    const bool isSurrogate = character >= 0xD800 && character <= 0xDFFF;
    return character < SMALLEST[length] || character > 0x10FFFF || isSurrogate ? REPLACEMENT_CHARACTER : character;
}

} // namespace

std::optional<int> TryParseInt(std::string_view text) {
    return TryParseNumber<int>(text);
}
std::optional<int64_t> TryParseInt64(std::string_view text) {
    return TryParseNumber<int64_t>(text);
}
std::optional<float> TryParseFloat(std::string_view text) {
    return TryParseNumber<float>(text);
}
std::optional<double> TryParseDouble(std::string_view text) {
    return TryParseNumber<double>(text);
}
int ParseInt(std::string_view text) {
    return ParseNumber<int>(text);
}
float ParseFloat(std::string_view text) {
    return ParseNumber<float>(text);
}

std::optional<bool> TryParseBool(std::string_view text) {
    const std::string word = ToLower(Trim(text));
    if (word != "true" && word != "false")
        return std::nullopt;
    return word == "true";
}

std::vector<std::string> Split(std::string_view text, char separator) {
    return Split(text, std::string_view(&separator, 1));
}

std::vector<std::string> Split(std::string_view text, std::string_view separator) {
    std::vector<std::string> parts;
    // An empty separator is found at 0 and removes nothing, which would loop forever, so it leaves
    // the text as one part.
    for (size_t end = text.find(separator); !separator.empty() && end != text.npos; end = text.find(separator)) {
        parts.emplace_back(text.substr(0, end));
        text.remove_prefix(end + separator.size());
    }
    parts.emplace_back(text);
    return parts;
}

std::vector<std::string> SplitNonEmpty(std::string_view text, std::string_view separators) {
    std::vector<std::string> parts;
    for (size_t start = text.find_first_not_of(separators); start != text.npos;) {
        const size_t end = text.find_first_of(separators, start);
        // For the last part `end` is npos: substr clamps the length, and the next search from npos
        // finds nothing, which ends the loop.
        parts.emplace_back(text.substr(start, end - start));
        start = text.find_first_not_of(separators, end);
    }
    return parts;
}

std::string Trim(std::string_view text, std::string_view characters) {
    return TrimEnd(TrimStart(text, characters), characters);
}

std::string TrimStart(std::string_view text, std::string_view characters) {
    // When every character is trimmed the search gives npos; min turns it into the size, as substr
    // throws for a start past the end.
    return std::string(text.substr(std::min(text.find_first_not_of(characters), text.size())));
}

std::string TrimEnd(std::string_view text, std::string_view characters) {
    // With nothing to keep, npos + 1 wraps to 0 and the result is empty.
    return std::string(text.substr(0, text.find_last_not_of(characters) + 1));
}

bool IsBlank(std::string_view text) {
    return text.find_first_not_of(WHITE_SPACE) == text.npos;
}

std::string ToLower(std::string_view text) {
    std::string result(text);
    std::ranges::transform(result, result.begin(), LowerLetter);
    return result;
}

std::string ToUpper(std::string_view text) {
    std::string result(text);
    std::ranges::transform(result, result.begin(), UpperLetter);
    return result;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, {}, LowerLetter, LowerLetter);
}
namespace {

/// The lower-case form of an ASCII or Latin-1 capital; other characters stand as they are.
char32_t FoldCase(char32_t character) {
    // U+00D7, the multiplication sign, sits among the capitals but has no lower case.
    if ((character >= U'A' && character <= U'Z') || (character >= 0xC0 && character <= 0xDE && character != 0xD7))
        return character + 0x20;
    return character;
}

/// The letter without its accent for the Latin-1 letters, in lower case.
char32_t BaseLetter(char32_t character) {
    // From U+00E0 (à) to U+00FF (ÿ); a zero keeps the character.
    static constexpr char32_t BASES[] = U"aaaaaa\0ceeeeiiii\0nooooo\0ouuuuy\0y";
    const char32_t lower = FoldCase(character);
    if (lower >= 0xE0 && lower <= 0xFF && BASES[lower - 0xE0] != 0)
        return BASES[lower - 0xE0];
    return lower;
}

// Compares only the length both have, so 0 can also mean that one is the start of the other.
int CompareBy(const std::u32string& left, const std::u32string& right, char32_t (*key)(char32_t)) {
    for (size_t i = 0; i < std::min(left.size(), right.size()); i++)
        if (key(left[i]) != key(right[i]))
            return key(left[i]) < key(right[i]) ? -1 : 1;
    return 0;
}

} // namespace

int CompareForReading(std::string_view a, std::string_view b) {
    const std::u32string left = DecodeUtf8(a), right = DecodeUtf8(b);
    // Each later test runs only on a tie in those before it: base letters, length, accents, case.
    // "Émile" precedes "eve" because m comes before v, and the accent is never looked at.
    if (const int letters = CompareBy(left, right, BaseLetter))
        return letters;
    if (left.size() != right.size())
        return left.size() < right.size() ? -1 : 1;
    if (const int accents = CompareBy(left, right, FoldCase))
        return accents;
    // The same letters with the same accents: the first that differs in case decides, lower case first.
    for (size_t i = 0; i < left.size(); i++)
        if (left[i] != right[i])
            return FoldCase(left[i]) == left[i] ? -1 : 1;
    return 0;
}

bool ContainsText(std::string_view text, std::string_view part) {
    return text.find(part) != text.npos;
}
bool ContainsIgnoreCase(std::string_view text, std::string_view part) {
    return ContainsText(ToLower(text), ToLower(part));
}
std::string Replace(std::string_view text, std::string_view from, std::string_view to) {
    // Matches are taken from the left and inserted text is not searched again: "aa" to "a" turns
    // "aaa" into "aa".
    return Join(Split(text, from), to);
}

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string characters;
    while (!text.empty())
        characters += TakeCharacter(text);
    return characters;
}

std::string EncodeUtf8(std::u32string_view characters) {
    static constexpr char32_t LEAD_BITS[] = {0, 0xC0, 0xE0, 0xF0};
    std::string text;
    for (const char32_t character : characters) {
        // Counts the bytes after the lead. U+20AC has two, giving E2, then 82 and AC from six bits
        // each.
        const int trailing = (character >= 0x80) + (character >= 0x800) + (character >= 0x10000);
        text += char(LEAD_BITS[trailing] | character >> (6 * trailing));
        for (int i = trailing - 1; i >= 0; --i)
            text += char(0x80 | (character >> (6 * i) & 0x3F));
    }
    return text;
}

std::string ToWellFormedUtf8(std::string text) {
    static constexpr std::string_view ENCODED_REPLACEMENT = "\xEF\xBF\xBD";
    std::string_view rest = text;
    while (!rest.empty()) {
        // Most of a document is plain ASCII, which is taken eight bytes at a time.
        uint64_t block = 0;
        // The mask tests the top bit of all eight bytes, so a skipped block ends on a character
        // boundary.
        if (rest.size() >= sizeof block &&
            (std::memcpy(&block, rest.data(), sizeof block), block & 0x8080808080808080) == 0) {
            rest.remove_prefix(sizeof block);
            continue;
        }
        const std::string_view before = rest;
        // A U+FFFD that is really in the text decodes to the same value, so the bytes taken are
        // compared to tell it from an ill-formed sequence.
        if (TakeCharacter(rest) == REPLACEMENT_CHARACTER &&
            before.substr(0, before.size() - rest.size()) != ENCODED_REPLACEMENT)
            return EncodeUtf8(DecodeUtf8(text));
    }
    return text;
}

int Utf16Length(std::string_view text) {
    int length = 0;
    while (!text.empty())
        length += Utf16Units(TakeCharacter(text));
    return length;
}

std::string TruncateUtf16(std::string_view text, int maxLength) {
    size_t kept = 0;
    // `kept` moves on only after a character has fitted, as the break skips this step. With room
    // for 2 units, "a" followed by a two-unit character keeps just "a".
    for (std::string_view rest = text; !rest.empty(); kept = text.size() - rest.size()) {
        maxLength -= Utf16Units(TakeCharacter(rest));
        if (maxLength < 0)
            break;
    }
    return std::string(text.substr(0, kept));
}

} // namespace engine
