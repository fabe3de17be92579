#pragma once

#include "sandbox/sandbox.h"

namespace sandbox {

std::string ToLower(std::string_view text);
/// Leaves out empty pieces.
std::vector<std::string> Split(std::string_view text, char separator);
/// The whole text as a decimal integer.
std::optional<std::int64_t> ParseInteger(std::string_view text);
/// The number of code points, or nothing when the text is not UTF-8.
std::optional<std::size_t> Utf8Length(std::string_view text);
/// The number of UTF-16 units, as the client measures a text (a code point past U+FFFF counts two), or nothing when
/// the text is not UTF-8.
std::optional<std::size_t> Utf16Length(std::string_view text);

std::string PercentDecode(std::string_view text);

std::string Sha256Hex(std::string_view bytes);
/// 128 bits from the system's generator, as hexadecimal text.
std::string RandomSecret();
/// Base64 of the gzip form.
std::string CompressToText(std::string_view text);
/// Undoes `CompressToText`; nothing when the text is not Base64 of a gzip stream.
std::optional<std::string> DecompressText(std::string_view text);

} // namespace sandbox
