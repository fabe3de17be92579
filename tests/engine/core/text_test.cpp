#include "engine/core/crypto.h"
#include "engine/core/encoding.h"
#include "engine/core/format.h"
#include "engine/core/text.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Text, ParsesNumbersStrictly) {
    EXPECT_EQ(TryParseInt(" +12 "), 12);
    EXPECT_EQ(TryParseInt64("-9007199254740993"), -9007199254740993);
    EXPECT_EQ(TryParseFloat("1.5e2"), 150.0f);
    for (const char* bad : {"", "1.5", "12a", "+-1", "2147483648"})
        EXPECT_FALSE(TryParseInt(bad)) << bad;
    for (const char* bad : {"nan", "inf", "1e99", "1,5"})
        EXPECT_FALSE(TryParseFloat(bad)) << bad;
}

TEST(Text, SplitsAndMeasures) {
    EXPECT_EQ(Join(Split(",a,,b", ','), "|"), "|a||b");
    EXPECT_EQ(Join(SplitNonEmpty("a\r\n\r\nb\n", "\r\n"), "|"), "a|b");
    EXPECT_EQ(Replace("aaa", "aa", "a"), "aa");
    EXPECT_EQ(Utf16Length("aก😀"), 4);
    EXPECT_EQ(TruncateUtf16("aก😀", 3), "aก");
    EXPECT_EQ(EncodeUtf8(DecodeUtf8("é😀\xC0\x80\xE0")), "é😀\uFFFD\uFFFD");
}

TEST(CompositeFormat, WritesNumbers) {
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
    for (const char* bad : {"Zg=", "Z===", "Zg==Zg==", "Zm9*"})
        EXPECT_THROW(Base64Decode(bad), DecodeError) << bad;
    EXPECT_EQ(HexDecode("aBc"), "\x0A\xBC");
    EXPECT_EQ(PercentEncode("a b+/é~"), "a%20b%2B%2F%C3%A9~");
    EXPECT_EQ(PercentDecode("a+%C3%a9%2", true), "a é%2");
}

TEST(Encoding, GzipRefusesDamageAndBombs) {
    const std::string plain(1 << 20, 'x');
    const std::string packed = GzipCompress(plain);
    EXPECT_EQ(GzipDecompress(packed), plain);
    EXPECT_EQ(GzipDecompress(GzipCompress("")), "");
    EXPECT_THROW(GzipDecompress(packed, plain.size() - 1), DecodeError);
    EXPECT_THROW(GzipDecompress(packed.substr(0, packed.size() - 1)), DecodeError);
    EXPECT_THROW(GzipDecompress("not gzip"), DecodeError);
}

TEST(Crypto, AgreesWithPublishedVectors) {
    EXPECT_EQ(HexEncode(Sha256("abc")), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(HexEncode(Md5("abc")), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(HexEncode(HmacSha1("Jefe", "what do ya want for nothing?")), "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79");

    const std::string key = HexDecode("2b7e151628aed2a6abf7158809cf4f3c");
    const std::string iv = HexDecode("000102030405060708090a0b0c0d0e0f");
    const std::string plain = HexDecode("6bc1bee22e409f96e93d7e117393172a");
    const std::string cipher = AesCbcEncrypt(plain, key, iv);
    EXPECT_EQ(HexEncode(cipher.substr(0, 16)), "7649abac8119b246cee98e9b12e9197d");
    EXPECT_EQ(AesCbcDecrypt(cipher, key, iv), plain);
    EXPECT_THROW(AesCbcDecrypt(cipher.substr(0, 16), key, iv), CryptoError);
    EXPECT_THROW(AesCbcEncrypt(plain, "short", iv), CryptoError);
}

} // namespace
} // namespace engine
