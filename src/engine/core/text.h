#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Texts are UTF-8. Nothing here depends on the locale, and letter case is that of ASCII.
namespace engine {

/// A sign and surrounding blanks are allowed. A value out of range, or one that is not finite, is a failure.
[[nodiscard]] std::optional<int> TryParseInt(std::string_view text);
[[nodiscard]] std::optional<int64_t> TryParseInt64(std::string_view text);
[[nodiscard]] std::optional<float> TryParseFloat(std::string_view text);
[[nodiscard]] std::optional<double> TryParseDouble(std::string_view text);
/// "true" or "false" in any letter case.
[[nodiscard]] std::optional<bool> TryParseBool(std::string_view text);
/// These throw std::invalid_argument where the above fail.
int ParseInt(std::string_view text);
float ParseFloat(std::string_view text);

/// Keeps empty parts, so an empty text gives one.
std::vector<std::string> Split(std::string_view text, char separator);
std::vector<std::string> Split(std::string_view text, std::string_view separator);
/// Splits at any of the characters and drops empty parts.
std::vector<std::string> SplitNonEmpty(std::string_view text, std::string_view separators);

template <class Texts = std::vector<std::string>>
std::string Join(const Texts& parts, std::string_view separator) {
    std::string result;
    std::string_view before;
    for (const auto& part : parts) {
        result.append(before).append(part);
        before = separator;
    }
    return result;
}

inline constexpr std::string_view WHITE_SPACE = " \t\r\n\v\f";

std::string Trim(std::string_view text, std::string_view characters = WHITE_SPACE);
std::string TrimStart(std::string_view text, std::string_view characters = WHITE_SPACE);
std::string TrimEnd(std::string_view text, std::string_view characters = WHITE_SPACE);
/// Empty, or nothing but white space.
bool IsBlank(std::string_view text);

std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
bool ContainsText(std::string_view text, std::string_view part);
bool ContainsIgnoreCase(std::string_view text, std::string_view part);
/// Replaces every occurrence.
std::string Replace(std::string_view text, std::string_view from, std::string_view to);

/// An ill-formed sequence becomes U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view characters);
/// The text with each ill-formed sequence replaced by U+FFFD, as decoding and encoding it again gives; a well-formed
/// text comes back as it is, without a copy.
std::string ToWellFormedUtf8(std::string text);
/// The length in 16-bit units, which is how the backend measures names and messages.
int Utf16Length(std::string_view text);
/// The longest start of the text, in whole characters, that fits the number of 16-bit units.
std::string TruncateUtf16(std::string_view text, int maxLength);

} // namespace engine
