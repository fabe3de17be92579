/*
 * Converts texts between forms and measures them, without keeping any state between calls.
 * `CompressToText` packs with `Gzip` and then encodes as Base64, and `DecompressText` takes the
 * same two steps backwards. Input that does not parse gives an empty optional, except in
 * `PercentDecode`, which leaves a malformed escape as it stands. A failure to compress or to get
 * random bytes throws instead.
 */
#include "sandbox/util/encoding.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cctype>
#include <charconv>
#include <fmt/format.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>
#include <span>
#include <stdexcept>
#define ZLIB_CONST
#include <zlib.h>

namespace sandbox {

namespace {

// Each byte gives two lower-case digits, with a leading zero where needed: the bytes 10 and 255
// become "0aff".
std::string ToHex(std::span<const unsigned char> bytes) {
    return fmt::format("{:02x}", fmt::join(bytes, ""));
}

std::vector<unsigned char> Gzip(std::string_view text) {
    // 15 is zlib's largest window, and adding 16 selects the gzip header and trailer in place of
    // zlib's own.
    constexpr int GZIP_WINDOW = 15 + 16;
    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, GZIP_WINDOW, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        throw std::runtime_error("gzip cannot start");
    }
    // The bound is large enough for the whole result, so a single `deflate` call with Z_FINISH can
    // complete the stream.
    std::vector<unsigned char> packed(deflateBound(&stream, text.size()));
    stream.next_in = reinterpret_cast<const Bytef*>(text.data());
    stream.avail_in = uInt(text.size());
    stream.next_out = packed.data();
    stream.avail_out = uInt(packed.size());
    const int result = deflate(&stream, Z_FINISH);
    packed.resize(stream.total_out);
    // Comes before the check so that zlib's state is also released when this throws.
    deflateEnd(&stream);
    if (result != Z_STREAM_END) {
        throw std::runtime_error("gzip failed");
    }
    return packed;
}

std::optional<std::string> Gunzip(std::span<const unsigned char> packed) {
    constexpr int GZIP_WINDOW = 15 + 16;
    z_stream stream{};
    if (inflateInit2(&stream, GZIP_WINDOW) != Z_OK) {
        return std::nullopt;
    }
    stream.next_in = packed.data();
    stream.avail_in = uInt(packed.size());
    std::string text;
    int result = Z_OK;
    // Each round adds up to 16 KiB: a text of 40000 bytes comes as 16384, 16384 and 7232. Input
    // that is cut short ends the loop with an error code once `inflate` can make no progress, and
    // the part already unpacked is dropped.
    while (result == Z_OK) {
        std::array<char, 16 << 10> chunk{};
        stream.next_out = reinterpret_cast<Bytef*>(chunk.data());
        stream.avail_out = uInt(chunk.size());
        result = inflate(&stream, Z_NO_FLUSH);
        text.append(chunk.data(), chunk.size() - stream.avail_out);
    }
    inflateEnd(&stream);
    return result == Z_STREAM_END ? std::optional(std::move(text)) : std::nullopt;
}

} // namespace

std::string ToLower(std::string_view text) {
    std::string lower(text);
    // `std::tolower` is undefined for negative values, which a plain `char` above 0x7F may have.
    std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return lower;
}

std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    for (std::size_t start = 0; start < text.size();) {
        // After the last separator `find` gives `npos`, which `min` turns into the end of the
        // text. For "a,,b" the pieces end at 1, 2 and 4, and the middle one is empty and left out.
        const auto end = std::min(text.find(separator, start), text.size());
        if (end > start) {
            pieces.emplace_back(text.substr(start, end - start));
        }
        start = end + 1;
    }
    return pieces;
}

std::optional<std::int64_t> ParseInteger(std::string_view text) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // `from_chars` stops at the first character that does not fit, so "12x" is refused by the
    // check of `end`. Empty text, a leading plus sign and overflow are refused by `error`.
    return error == std::errc() && end == text.data() + text.size() ? std::optional(value) : std::nullopt;
}

std::optional<std::size_t> Utf8Length(std::string_view text) {
    // The least code point that needs a sequence of each size, indexed by size; anything lower is
    // an overlong form.
    constexpr std::array<char32_t, 5> LEAST_OF_SIZE = {0, 0, 0x80, 0x800, 0x10000};
    std::size_t length = 0;
    for (std::size_t at = 0; at < text.size(); ++length) {
        const auto lead = static_cast<unsigned char>(text[at++]);
        // The leading one bits of the first byte: none for ASCII, one for a stray continuation
        // byte, otherwise the size of the sequence.
        const int size = std::countl_one(lead);
        if (size == 0) {
            continue;
        }
        if (size == 1 || size > 4 || at + size - 1 > text.size()) {
            return std::nullopt;
        }
        // Keeps the payload bits of the lead byte. For E2 82 AC that is 2, and the two bytes after
        // it make 0x82 and then 0x20AC.
        char32_t code = lead & (0x7F >> size);
        for (int i = 1; i < size; ++i, ++at) {
            if ((text[at] & 0xC0) != 0x80) {
                return std::nullopt;
            }
            code = code << 6 | (text[at] & 0x3F);
        }
        if (code < LEAST_OF_SIZE[size] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            return std::nullopt;
        }
    }
    return length;
}

std::optional<std::size_t> Utf16Length(std::string_view text) {
    // Checking the text first is what lets the count below trust lead bytes. The letter "a"
    // followed by U+1F600 has two code points and gives three units.
    const std::optional<std::size_t> points = Utf8Length(text);
    if (!points) {
        return std::nullopt;
    }
    // Only a four-byte sequence, whose lead byte is 0xF0 or above, encodes a code point past U+FFFF.
    return *points +
           std::size_t(std::ranges::count_if(text, [](char byte) { return static_cast<unsigned char>(byte) >= 0xF0; }));
}

std::string PercentDecode(std::string_view text) {
    std::string decoded;
    for (std::size_t at = 0; at < text.size(); ++at) {
        unsigned char byte = 0;
        const char* digits = text.data() + at + 1;
        // Both digits must be there and be hexadecimal, so "100%" and "%4g" stay as they are.
        // Decoded bytes are not looked at again: "%2541" gives "%41".
        if (text[at] == '%' && at + 2 < text.size() &&
            std::from_chars(digits, digits + 2, byte, 16).ptr == digits + 2) {
            decoded += char(byte);
            at += 2;
        } else {
            decoded += text[at];
        }
    }
    return decoded;
}

std::string Sha256Hex(std::string_view bytes) {
    std::array<unsigned char, SHA256_DIGEST_LENGTH> digest{};
    SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest.data());
    return ToHex(digest);
}

std::string RandomSecret() {
    std::array<unsigned char, 16> bytes{};
    // Without this check a failure could return a predictable secret.
    if (RAND_bytes(bytes.data(), int(bytes.size())) != 1) {
        throw std::runtime_error("the system has no random bytes");
    }
    return ToHex(bytes);
}

std::string CompressToText(std::string_view text) {
    const auto packed = Gzip(text);
    // Four characters for every three bytes begun, and one for the zero that the encoder adds. For
    // 20 bytes that is 29, cut to 28 below.
    std::string encoded((packed.size() + 2) / 3 * 4 + 1, '\0');
    encoded.resize(
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(encoded.data()), packed.data(), int(packed.size())));
    return encoded;
}

std::optional<std::string> DecompressText(std::string_view text) {
    // An empty text must stop here, because the last two characters are inspected below.
    if (text.empty() || text.size() % 4 != 0) {
        return std::nullopt;
    }
    // For 28 characters this is 21 bytes, and a single "=" at the end brings the result down to
    // 20.
    std::vector<unsigned char> packed(text.size() / 4 * 3);
    const int size =
        EVP_DecodeBlock(packed.data(), reinterpret_cast<const unsigned char*>(text.data()), int(text.size()));
    if (size < 0) {
        return std::nullopt;
    }
    // The decoder counts the padding as bytes.
    packed.resize(std::size_t(size) - std::size_t(std::ranges::count(text.substr(text.size() - 2), '=')));
    return Gunzip(packed);
}

} // namespace sandbox
