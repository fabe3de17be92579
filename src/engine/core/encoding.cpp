/*
 * Converts text and binary data to percent, Base64, hexadecimal and gzip form and back. The
 * functions keep no state between calls; they share constant digit tables, and PercentEncode uses
 * the Base64 lookup to tell letters and digits. Bad Base64, hexadecimal or gzip input throws
 * DecodeError with an offset, while PercentDecode checks an escape first and copies it unchanged
 * when it is broken. Both gzip functions initialise a z_stream over the input and leave its
 * release to a guard.
 */
#include "engine/core/encoding.h"

#include "engine/core/text.h"

#include <fmt/format.h>
#define ZLIB_CONST
#include <zlib.h>

#include <array>
#include <memory>

namespace engine {
namespace {

constexpr std::string_view BASE64_DIGITS = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::string_view HEX_DIGITS = "0123456789abcdef";
// Adding 16 makes zlib write and expect a gzip header and trailer instead of its own, so both
// directions must use this value.
constexpr int GZIP_WINDOW_BITS = MAX_WBITS + 16;

using StreamGuard = std::unique_ptr<z_stream, int (*)(z_stream*)>;

// Maps a byte to its digit value, 0 for 'A' up to 63 for '/', or to -1. Index it with an unsigned
// byte, since a negative char would reach before the table.
constexpr auto BASE64_VALUES = [] {
    std::array<int, 256> values{};
    values.fill(-1);
    for (size_t i = 0; i < BASE64_DIGITS.size(); ++i)
        values[size_t(BASE64_DIGITS[i])] = int(i);
    return values;
}();

int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
}

// The bytes are borrowed and must outlive the stream. Once zlib has initialised the stream it must
// not move, as zlib's state points back to it.
z_stream StreamOver(std::string_view bytes) {
    z_stream stream{};
    stream.next_in = reinterpret_cast<const Bytef*>(bytes.data());
    stream.avail_in = uInt(bytes.size());
    return stream;
}

} // namespace

std::string PercentEncode(std::string_view text) {
    std::string result;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // The Base64 digits without '+' and '/' are just the ASCII letters and digits, whatever
        // the locale. Other characters are escaped byte by byte: a blank gives "%20".
        const bool isLetterOrDigit = BASE64_VALUES[byte] >= 0 && c != '+' && c != '/';
        if (isLetterOrDigit || c == '-' || c == '.' || c == '_' || c == '~')
            result += c;
        else
            result += fmt::format("%{:02X}", byte);
    }
    return result;
}

std::string PercentDecode(std::string_view text, bool isPlusBlank) {
    std::string result;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
            // Both digits were checked, so this can't throw. The decoded byte bypasses the plus
            // rule below: with isPlusBlank, "a%2Bb+c" gives "a+b c".
            result += HexDecode(text.substr(i + 1, 2));
            i += 2;
        } else {
            result += isPlusBlank && text[i] == '+' ? ' ' : text[i];
        }
    }
    return result;
}

std::string Base64Encode(std::string_view bytes) {
    std::string text((bytes.size() + 2) / 3 * 4, '=');
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    char* out = text.data();
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3, out += 4) {
        const unsigned group = unsigned(in[i]) << 16 | unsigned(in[i + 1]) << 8 | in[i + 2];
        out[0] = BASE64_DIGITS[group >> 18];
        out[1] = BASE64_DIGITS[group >> 12 & 63];
        out[2] = BASE64_DIGITS[group >> 6 & 63];
        out[3] = BASE64_DIGITS[group & 63];
    }
    // One or two bytes left: their digits, then the padding already in place.
    if (const size_t left = bytes.size() - i; left > 0) {
        // A missing second byte counts as zero. The lone byte "M" (77) gives 77 >> 2 = 19, 'T',
        // then its low two bits moved up, 16, 'Q': "TQ==".
        const unsigned group = unsigned(in[i]) << 16 | (left > 1 ? unsigned(in[i + 1]) << 8 : 0u);
        out[0] = BASE64_DIGITS[group >> 18];
        out[1] = BASE64_DIGITS[group >> 12 & 63];
        if (left > 1)
            out[2] = BASE64_DIGITS[group >> 6 & 63];
    }
    return text;
}

std::string Base64Decode(std::string_view text) {
    // Every four digits give three bytes, so the text's length bounds the result.
    std::string bytes(text.size() / 4 * 3 + 3, '\0');
    const auto* in = reinterpret_cast<const unsigned char*>(text.data());
    char* out = bytes.data();
    unsigned bits = 0;
    size_t digitCount = 0;
    size_t padding = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // Whole groups of four digits, the bulk of any text, at once; anything else goes one character at a time.
        if (padding == 0 && digitCount % 4 == 0) {
            // In "TWFu\nTWFu" the second group starts with the line break, so this loop stops
            // there. The code below skips that one character, and the next round comes back here.
            for (; i + 4 <= text.size(); i += 4, out += 3, digitCount += 4) {
                const int a = BASE64_VALUES[in[i]], b = BASE64_VALUES[in[i + 1]];
                const int c = BASE64_VALUES[in[i + 2]], d = BASE64_VALUES[in[i + 3]];
                if ((a | b | c | d) < 0)
                    break;
                bits = unsigned(a) << 18 | unsigned(b) << 12 | unsigned(c) << 6 | unsigned(d);
                out[0] = char(bits >> 16);
                out[1] = char(bits >> 8);
                out[2] = char(bits);
            }
            if (i == text.size())
                break;
        }
        const int value = BASE64_VALUES[in[i]];
        if (value >= 0 && padding == 0) {
            bits = bits << 6 | unsigned(value);
            // A group's first digit completes no byte; the later ones leave 4, 2 and 0 spare bits,
            // which the shift drops. For "TQ==", 19 << 6 | 16 = 1232, and 1232 >> 4 = 77, "M".
            if (const size_t place = digitCount++ % 4; place > 0)
                *out++ = char(bits >> (6 - 2 * place));
        } else if (text[i] == '=' && padding < 2) {
            ++padding;
        } else if (!IsBlank(text.substr(i, 1))) {
            throw DecodeError(fmt::format("Invalid Base64 character at offset {}", i));
        }
    }
    // Padding is required. As at most two signs are accepted, a single leftover digit can't pass:
    // 1 + 2 is 3.
    if ((digitCount + padding) % 4 != 0)
        throw DecodeError(fmt::format("Base64 text ends early at offset {}", text.size()));
    bytes.resize(size_t(out - bytes.data()));
    return bytes;
}

std::string HexEncode(std::string_view bytes) {
    std::string text;
    for (const char byte : bytes)
        text += {HEX_DIGITS[size_t(byte >> 4 & 15)], HEX_DIGITS[size_t(byte & 15)]};
    return text;
}

std::string HexDecode(std::string_view text) {
    std::string bytes((text.size() + 1) / 2, '\0');
    for (size_t i = 0; i < text.size(); ++i) {
        const int value = HexValue(text[i]);
        if (value < 0)
            throw DecodeError(fmt::format("Invalid hexadecimal digit at offset {}", i));
        // With an odd length the first digit gets a byte of its own: "abc" goes to places 0, 1 and
        // 1, giving 0A BC.
        char& byte = bytes[(i + text.size() % 2) / 2];
        byte = char(byte << 4 | value);
    }
    return bytes;
}

std::string GzipCompress(std::string_view bytes) {
    z_stream stream = StreamOver(bytes);
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, GZIP_WINDOW_BITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::bad_alloc();
    const StreamGuard guard(&stream, deflateEnd);

    // deflateBound covers the worst case for the settings just made, so a single deflate call has
    // room to finish.
    std::string result(deflateBound(&stream, bytes.size()), '\0');
    stream.next_out = reinterpret_cast<Bytef*>(result.data());
    stream.avail_out = uInt(result.size());
    if (deflate(&stream, Z_FINISH) != Z_STREAM_END)
        throw std::runtime_error("gzip compression failed");
    result.resize(stream.total_out);
    return result;
}

std::string GzipDecompress(std::string_view bytes, size_t maxSize) {
    z_stream stream = StreamOver(bytes);
    if (inflateInit2(&stream, GZIP_WINDOW_BITS) != Z_OK)
        throw std::bad_alloc();
    const StreamGuard guard(&stream, inflateEnd);

    std::string result;
    std::array<char, 32768> chunk;
    // Ends only when a member is complete and no input is left. Empty input, or input that stops
    // inside a member, lets inflate make no progress, which is thrown below as an early end.
    for (int status = Z_OK; status != Z_STREAM_END || stream.avail_in > 0;) {
        // Members joined one after another make one stream; anything else after a member is damage.
        if (status == Z_STREAM_END && inflateReset(&stream) != Z_OK)
            throw std::bad_alloc();
        stream.next_out = reinterpret_cast<Bytef*>(chunk.data());
        stream.avail_out = uInt(chunk.size());
        status = inflate(&stream, Z_NO_FLUSH);
        // The totals start again with each member.
        const size_t offset = bytes.size() - stream.avail_in;
        if (status != Z_OK && status != Z_STREAM_END) {
            throw DecodeError(
                fmt::format("Invalid gzip data at offset {}: {}", offset, stream.msg ? stream.msg : "it ends early"));
        }
        const size_t produced = chunk.size() - stream.avail_out;
        // Checked before the append, so the result never grows past maxSize, however far the input
        // expands. Reaching it exactly is allowed.
        if (result.size() + produced > maxSize) {
            throw DecodeError(fmt::format("gzip data expands beyond {} bytes at offset {}", maxSize, offset));
        }
        result.append(chunk.data(), produced);
    }
    return result;
}

} // namespace engine
