#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

// Binary data travels in std::string.
namespace engine {

/// Malformed input. The message says where.
struct DecodeError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Escapes everything but letters, digits and "-._~".
std::string PercentEncode(std::string_view text);
/// A broken escape stays as it is. In a form or a query, a plus stands for a blank.
std::string PercentDecode(std::string_view text, bool isPlusBlank = false);

std::string Base64Encode(std::string_view bytes);
/// Ignores white space. Throws DecodeError.
std::string Base64Decode(std::string_view text);

/// Lower case.
std::string HexEncode(std::string_view bytes);
/// Either case; an odd length reads as if it began with "0". Throws DecodeError.
std::string HexDecode(std::string_view text);

inline constexpr size_t DEFAULT_MAX_EXPANDED_SIZE = size_t{64} << 20;

std::string GzipCompress(std::string_view bytes);
/// Throws DecodeError, also when the result would exceed the size.
std::string GzipDecompress(std::string_view bytes, size_t maxSize = DEFAULT_MAX_EXPANDED_SIZE);

} // namespace engine
