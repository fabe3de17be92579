/*
 * Pins down the engine's text, number format, encoding and crypto functions with known answers,
 * and holds two of them against plainer ways to the same result. ToWellFormedUtf8 must equal a
 * decoding and encoding, and the Base64 codec must equal the one written out here, whose error
 * messages count as part of the answer. DecodedOrError turns either outcome into one string for
 * that comparison. The spoilt texts come from a fixed seed and are counted, so that good and
 * refused ones both have a fair share.
 */
#include "engine/core/crypto.h"
#include "engine/core/encoding.h"
#include "engine/core/format.h"
#include "engine/core/text.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <numeric>
#include <random>

namespace engine {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

TEST(Text, ParsesNumbersStrictly) {
    EXPECT_EQ(TryParseInt(" +12 "), 12);
    EXPECT_EQ(TryParseInt64("-9007199254740993"), -9007199254740993);
    EXPECT_EQ(TryParseFloat("1.5e2"), 150.0f);
    // 2147483648 is one more than an int holds; it is refused, not wrapped.
    for (const char* bad : {"", "1.5", "12a", "+-1", "2147483648"})
        EXPECT_FALSE(TryParseInt(bad)) << bad;
    for (const char* bad : {"nan", "inf", "1e99", "1,5"})
        EXPECT_FALSE(TryParseFloat(bad)) << bad;
}

TEST(Text, SplitsAndMeasures) {
    EXPECT_EQ(Join(Split(",a,,b", ','), "|"), "|a||b");
    // Each character of the separator text separates by itself: the lone \n at the end does not
    // stay on b.
    EXPECT_EQ(Join(SplitNonEmpty("a\r\n\r\nb\n", "\r\n"), "|"), "a|b");
    // Matches do not overlap and the result is not searched again: the first aa becomes a, the
    // third a follows, and the new aa stays.
    EXPECT_EQ(Replace("aaa", "aa", "a"), "aa");
    // One unit each for the first two characters and two for the emoji. A cut at 3 would split the
    // emoji's pair, so all of it goes.
    EXPECT_EQ(Utf16Length("aก😀"), 4);
    EXPECT_EQ(TruncateUtf16("aก😀", 3), "aก");
    EXPECT_EQ(EncodeUtf8(DecodeUtf8("é😀\xC0\x80\xE0")), "é😀\uFFFD\uFFFD");
}

// Making a text well-formed must mend exactly what a decoding and encoding would, wherever a long plain run ends.
TEST(TextHelpers, AWellFormedTextIsWhatDecodingAndEncodingGive) {
    const std::string plain = "0123456789abcdef";
    // Good characters, U+FFFD itself, an overlong form, a cut sequence, an encoded surrogate, a
    // value past U+10FFFF, a stray continuation byte, a sequence broken at its third byte and a
    // byte that UTF-8 never uses.
    for (const std::string part :
         {"é😀", "\uFFFD", "\xC0\x80", "\xE0", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\x80", "\xE0\xA4\xFF", "\xFE"}) {
        // Ten shifts put the part's start at each offset of an eight-byte stretch. It once ends
        // the text and once has plain characters after it, since either can cut a sequence short.
        for (size_t before = 0; before <= 9; before++) {
            for (const std::string& text : {plain.substr(0, before) + part, plain.substr(0, before) + part + plain}) {
                EXPECT_EQ(ToWellFormedUtf8(text), EncodeUtf8(DecodeUtf8(text))) << text;
            }
        }
    }
}

TEST(CompositeFormat, WritesNumbers) {
    // Rounding works on the shortest decimal digits, with halves away from zero: 1.005f is stored
    // as about 1.00499999 yet gives 1.01, and 2.5f gives 3. A value that rounds to zero loses its
    // minus sign, as -0.004 does. A percent sign in the format multiplies by 100 first, so 0.125f
    // shows as 12.5%.
    const std::tuple<FormatArg, const char*, const char*> cases[] = {{-1234567, "n0", "-1,234,567"},
                                                                     {5, "D2", "05"},
                                                                     {0, "00", "00"},
                                                                     {1.005f, "F2", "1.01"},
                                                                     {9.996, "F2", "10.00"},
                                                                     {2.5f, "F0", "3"},
                                                                     {0.05, "F1", "0.1"},
                                                                     {-0.004, "F1", "0.0"},
                                                                     {1234.5f, "#,##0.##", "1,234.5"},
                                                                     {0.125f, "0.#%", "12.5%"},
                                                                     {0.1f + 0.2f, "", "0.3"},
                                                                     {3.0f, "", "3"},
                                                                     {true, "", "True"},
                                                                     {255, "X4", "00FF"}};
    for (const auto& [value, format, expected] : cases)
        EXPECT_EQ(ToText(value, format), expected);
}

TEST(CompositeFormat, FillsItemsAndRefusesBadOnes) {
    // {{ gives {, then {1} gives x, then }} gives }. The last item writes 7 as 07 and pads it to
    // three places, which with the space before it makes two blanks.
    EXPECT_EQ(Format("{{{1}}} {0,3:00}", 7, "x"), "{x}  07");
    for (const char* bad : {"{1}", "{0", "a}", "{}", "{x}", "{0,99999999}", "{0:Q}"})
        EXPECT_THROW(Format(bad, 1), FormatError) << bad;
}

TEST(Encoding, Base64AndPercent) {
    for (const auto& [plain, coded] : {std::pair{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foobar", "Zm9vYmFy"}}) {
        EXPECT_EQ(Base64Encode(plain), coded);
        EXPECT_EQ(Base64Decode(coded), plain);
    }
    EXPECT_EQ(Base64Decode("Zm9v\r\nYmFy"), "foobar");
    // "Zg=" stops one short of a group of four, so its error is placed at the end of the text,
    // offset 3; in "Zm9*" it is the place of the star.
    for (const auto& [bad, where] :
         {std::pair{"Zg=", "offset 3"}, {"Z===", "offset"}, {"Zg==Zg==", "offset"}, {"Zm9*", "offset 3"}}) {
        EXPECT_THAT([&] { Base64Decode(bad); }, ThrowsMessage<DecodeError>(HasSubstr(where))) << bad;
    }
    // An odd number of digits reads as if a zero stood in front.
    EXPECT_EQ(HexDecode("aBc"), "\x0A\xBC");
    EXPECT_EQ(PercentEncode("a b+/é~"), "a%20b%2B%2F%C3%A9~");
    // With true a plus becomes a space. The escape cut short at the end stays as it is.
    EXPECT_EQ(PercentDecode("a+%C3%a9%2", true), "a é%2");
}

/// The codec as first written, a character at a time: what the faster one must equal, result and error alike.
std::string PlainBase64Encode(std::string_view bytes) {
    constexpr std::string_view digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    unsigned bits = 0;
    int bitCount = 0;
    for (const char byte : bytes) {
        // The cast keeps a byte from 0x80 up from spreading its sign over the earlier bits. Old
        // bits pile up above the wanted ones, and the & 63 below masks them off.
        bits = bits << 8 | static_cast<unsigned char>(byte);
        // Writes a digit for each full six bits and leaves 0, 2 or 4 over. For "fo", f gives 25,
        // the digit Z, with 2 bits left; o makes them 10 and gives 38, the digit m, with 4 left.
        for (bitCount += 8; bitCount >= 6; bitCount -= 6)
            text += digits[bits >> (bitCount - 6) & 63];
    }
    // The rest is filled up with zero bits on the right: for "fo" the four bits 1111 become
    // 111100, which is 60, the digit 8.
    if (bitCount > 0)
        text += digits[bits << (6 - bitCount) & 63];
    // Three digits in the last group need one =, two need two. The outer % 4 turns the 4 of a full
    // group into 0.
    return text.append((4 - text.size() % 4) % 4, '=');
}

std::string PlainBase64Decode(std::string_view text) {
    constexpr std::string_view digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string bytes;
    unsigned bits = 0;
    size_t digitCount = 0, padding = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const size_t value = digits.find(text[i]);
        // A digit after padding falls through to the error below, as does a third =, so nothing
        // but blanks can follow finished padding.
        if (value != digits.npos && padding == 0) {
            bits = bits << 6 | unsigned(value);
            // The first digit of a group completes no byte; after the second, third and fourth, 4,
            // 2 and 0 bits are left over, which the shift drops. "Zg" gives 25 * 64 + 32 = 1632,
            // and 1632 >> 4 is 102, the letter f.
            if (const size_t place = digitCount++ % 4; place > 0)
                bytes += char(bits >> (6 - 2 * place));
        } else if (text[i] == '=' && padding < 2) {
            ++padding;
        } else if (!IsBlank(text.substr(i, 1))) {
            throw DecodeError(fmt::format("Invalid Base64 character at offset {}", i));
        }
    }
    // Digits and padding together must fill groups of four. With at most two = this also refuses a
    // last group of one digit, which holds no whole byte.
    if ((digitCount + padding) % 4 != 0)
        throw DecodeError(fmt::format("Base64 text ends early at offset {}", text.size()));
    return bytes;
}

// The prefix keeps bytes that happen to read like a message apart from a real error. An exception
// of another type passes through and fails the test.
std::string DecodedOrError(std::string_view text, std::string (*decode)(std::string_view)) {
    try {
        return "bytes " + decode(text);
    } catch (const DecodeError& error) {
        return std::string("error ") + error.what();
    }
}

TEST(Encoding, Base64IsTheStandardsAndThePlainCodecsToTheByte) {
    // The standard's own vectors.
    for (const auto& [plain, coded] : {std::pair{"", ""},
                                       {"f", "Zg=="},
                                       {"fo", "Zm8="},
                                       {"foo", "Zm9v"},
                                       {"foob", "Zm9vYg=="},
                                       {"fooba", "Zm9vYmE="},
                                       {"foobar", "Zm9vYmFy"}}) {
        EXPECT_EQ(Base64Encode(plain), coded);
        EXPECT_EQ(Base64Decode(coded), plain);
    }
    // Every length up to a few groups and some long ones, every byte value, then the text spoilt in the ways a
    // stored or sent text can be: blanks and line breaks, padding in the middle, a stray character, a cut.
    std::mt19937 random(41);
    // bound must not be 0; the callers pass a size plus one or a constant.
    const auto below = [&](size_t bound) { return size_t(random() % bound); };
    std::vector<size_t> lengths(70);
    std::iota(lengths.begin(), lengths.end(), 0);
    for (const size_t length : {255, 256, 257, 4095, 4096, 65'537})
        lengths.push_back(length);
    // 76 lengths with 12 rounds each make 912 texts, of which the last checks want more than 228
    // and fewer than 684 refused.
    int spoilt = 0, refused = 0;
    for (const size_t length : lengths) {
        for (int round = 0; round < 12; ++round) {
            std::string bytes(length, '\0');
            for (char& byte : bytes)
                byte = char(random());
            const std::string coded = Base64Encode(bytes);
            ASSERT_EQ(coded, PlainBase64Encode(bytes)) << length;
            ASSERT_EQ(Base64Decode(coded), bytes) << length;
            std::string text = coded;
            const size_t changes = 1 + below(4);
            for (size_t change = 0; change < changes; ++change) {
                const size_t at = below(text.size() + 1);
                // Half the texts get only blanks, which a decoder passes over.
                switch (round % 2 == 0 ? below(2) : below(7)) {
                case 0: text.insert(at, "\r\n"); break;
                case 1: text.insert(at, 1, " \t\n"[below(3)]); break;
                case 2: text.insert(at, "="); break;
                // The literal is indexed by place, so the \0 in it is one of the seven choices and
                // not its end.
                case 3: text.insert(at, 1, "*-_.\0\x80\xff"[below(7)]); break;
                case 4: text.resize(at); break;
                case 5: text.insert(at, "A"); break;
                default: text.insert(at, "QQ==\n"); break;
                }
            }
            const std::string expected = DecodedOrError(text, PlainBase64Decode);
            // With blanks alone added, the plain codec must give back the original bytes, so this
            // checks the yardstick itself.
            if (round % 2 == 0)
                ASSERT_EQ(expected, "bytes " + bytes);
            ASSERT_EQ(DecodedOrError(text, Base64Decode), expected) << length << " " << text.substr(0, 80);
            ++spoilt;
            refused += expected.starts_with("error");
        }
    }
    // Both kinds of answer were compared.
    EXPECT_GT(refused, spoilt / 4);
    EXPECT_LT(refused, spoilt * 3 / 4);
}

TEST(Encoding, GzipRefusesDamageAndBombs) {
    const std::string plain(1 << 20, 'x');
    const std::string packed = GzipCompress(plain);
    EXPECT_EQ(GzipDecompress(packed), plain);
    EXPECT_EQ(GzipDecompress(GzipCompress("")), "");
    // Members joined together read as one; bytes after a member that begin none are damage.
    EXPECT_EQ(GzipDecompress(GzipCompress("ab") + GzipCompress("") + GzipCompress("c")), "abc");
    EXPECT_THAT([&] { GzipDecompress(GzipCompress("ab") + "junk"); },
                ThrowsMessage<DecodeError>(HasSubstr("at offset")));
    // Each member expands to 600 bytes, within the limit of 1000, but the two make 1200: the limit
    // holds for the joined result.
    const std::string half = GzipCompress(std::string(600, 'x'));
    EXPECT_THROW(GzipDecompress(half + half, 1000), DecodeError);
    EXPECT_THROW(GzipDecompress(packed, plain.size() - 1), DecodeError);
    std::string counting;
    // Text of changing numbers packs into a long body, so the byte flipped in its middle lies in
    // the compressed data and not in the header. The product stays below 80 million, within an
    // int.
    for (int i = 0; i < 10'000; ++i)
        counting += std::to_string(i * 7919 % 10'007) + ' ';
    std::string damaged = GzipCompress(counting);
    damaged[damaged.size() / 2] ^= 0x55;
    for (const std::string& bad : {packed.substr(0, packed.size() - 1), damaged, std::string("not gzip")}) {
        EXPECT_THAT([&] { GzipDecompress(bad); }, ThrowsMessage<DecodeError>(HasSubstr("at offset")));
    }
    // A few hundred kilobytes that would expand past the default limit.
    const std::string bomb = GzipCompress(std::string(DEFAULT_MAX_EXPANDED_SIZE + 1, '\0'));
    EXPECT_LT(bomb.size(), DEFAULT_MAX_EXPANDED_SIZE / 100);
    EXPECT_THAT([&] { GzipDecompress(bomb); }, ThrowsMessage<DecodeError>(HasSubstr("expands beyond")));
}

TEST(Crypto, AgreesWithPublishedVectors) {
    EXPECT_EQ(HexEncode(Sha256("abc")), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // These 56 bytes no longer fit one 64-byte block once SHA-256 adds its padding and length.
    EXPECT_EQ(HexEncode(Sha256("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq")),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    EXPECT_EQ(HexEncode(Md5("abc")), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(HexEncode(Md5("")), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(HexEncode(HmacSha1("Jefe", "what do ya want for nothing?")), "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79");
    // A key longer than a block is hashed first.
    EXPECT_EQ(HexEncode(HmacSha1(std::string(80, '\xAA'), "Test Using Larger Than Block-Size Key - Hash Key First")),
              "aa4ae5e15272d00e95705637ce8a3b55ed402112");

    const std::string key = HexDecode("2b7e151628aed2a6abf7158809cf4f3c");
    const std::string iv = HexDecode("000102030405060708090a0b0c0d0e0f");
    const std::string plain = HexDecode("6bc1bee22e409f96e93d7e117393172a");
    // The plain text is one whole block and the padding adds another, so the check below takes the
    // first 16 bytes alone.
    const std::string cipher = AesCbcEncrypt(plain, key, iv);
    EXPECT_EQ(HexEncode(cipher.substr(0, 16)), "7649abac8119b246cee98e9b12e9197d");
    EXPECT_EQ(AesCbcDecrypt(cipher, key, iv), plain);
    // Without the padding block the last plain byte is 0x2a, or 42, which is no padding length for
    // blocks of 16.
    EXPECT_THROW(AesCbcDecrypt(cipher.substr(0, 16), key, iv), CryptoError);
    // The configuration's key may also have 24 or 32 bytes.
    for (const auto& [longerKey, firstBlock] :
         {std::pair{"8e73b0f7da0e6452c810f32b809079e562f8ead2522c6b7b", "4f021db243bc633d7178183a9fa071e8"},
          {"603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4", "f58c4c04d6e5f1ba779eabfb5f7bfbd6"}}) {
        const std::string other = AesCbcEncrypt(plain, HexDecode(longerKey), iv);
        EXPECT_EQ(HexEncode(other.substr(0, 16)), firstBlock);
        EXPECT_EQ(AesCbcDecrypt(other, HexDecode(longerKey), iv), plain);
    }
    // A key of five bytes is refused, neither filled up nor cut to size.
    EXPECT_THROW(AesCbcEncrypt(plain, "short", iv), CryptoError);
}

} // namespace
} // namespace engine
