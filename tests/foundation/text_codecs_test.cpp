/*
 * Checks the text helpers in two ways. Round trips show that encoding and decoding agree with each
 * other, while fixed expected outputs pin the exact form for base64, gzip, encryption, hashes and
 * durations. The helpers are called as plain functions; the one state shared between calls is the
 * duration format, which its test sets and puts back.
 */
#include "game/foundation/text/encryption.h"
#include "game/foundation/time/time_format.h"
#include "support/engine/engine_test.h"

#include <map>

namespace pellinor {
namespace {

using TextCodecs = EngineTest;

TEST_F(TextCodecs, TextTravelsThroughBase64HexAndGzip) {
    // Thai letters take three bytes each in UTF-8, so a mix-up of bytes and characters would show.
    const std::string thai = "สวัสดี";
    EXPECT_EQ(Encryption::FromUTF8ToBytes(thai), thai);
    EXPECT_EQ(Encryption::FromBase64("4Liq"), "ส");
    EXPECT_EQ(Encryption::FromBase64(Encryption::ToBase64(thai)), thai);
    EXPECT_EQ(Encryption::FromHexToBytes("0abc"), std::string("\x0a\xbc", 2));
    // An odd number of digits is read as if a zero stood in front: "abc" gives the bytes 0a and
    // bc, the same as "0abc".
    EXPECT_EQ(Encryption::FromHexToBytes("abc"), std::string("\x0a\xbc", 2));
    EXPECT_EQ(Encryption::FromHexToBytes(""), "");
    EXPECT_ANY_THROW(Encryption::FromHexToBytes("0g"));

    EXPECT_EQ(Compression::GZipDecompressAsString(Compression::GZipCompress(thai)), thai);
    // A lone 0xff is not valid UTF-8 and comes back as the three bytes of the replacement
    // character. The string form is therefore lossy for arbitrary binary data.
    EXPECT_EQ(Compression::GZipDecompressAsString(Compression::GZipCompress("a\xff")), "a\xEF\xBF\xBD");
    EXPECT_EQ(Compression::GZipDecompressBase64AsString(Compression::GZipCompressAsBase64(thai)), thai);
}

// An empty input is still a whole gzip member; a member of another writer reads back; bad input is refused.
TEST_F(TextCodecs, GzipTakesEmptyInputOtherWritersAndRefusesWhatIsNotGzip) {
    const std::string empty = Compression::GZipCompress(std::string());
    // Ten bytes of header, two for the empty block and eight of trailer make 20.
    ASSERT_GE(empty.size(), 20u) << "header, an empty final block and the trailer";
    EXPECT_EQ(empty.substr(0, 2), "\x1f\x8b");
    EXPECT_EQ(Compression::GZipDecompress(empty), "");
    EXPECT_EQ(Compression::GZipDecompressBase64AsString(Compression::GZipCompressAsBase64("")), "");

    // "hello\n" as written by the command-line gzip, with its name field set.
    const std::string other = "H4sICGRsN2sAA2hlbGxvLnR4dADLSM3JyecCACAwOjYGAAAA";
    EXPECT_EQ(Compression::GZipDecompressBase64AsString(other), "hello\n");
    // A line break inside the base64 text is skipped.
    EXPECT_EQ(Compression::GZipDecompressBase64AsString(other.substr(0, 20) + "\r\n" + other.substr(20)), "hello\n");

    std::string large;
    // Each number with its letter takes about eight bytes, so i passes 370,000 and i * 7919 comes
    // near 3 billion, more than a 32-bit int can hold.
    for (long long i = 0; large.size() < 3'000'000; ++i)
        large += std::to_string(i * 7919 % 100003) + "ก";
    EXPECT_EQ(Compression::GZipDecompressBase64AsString(Compression::GZipCompressAsBase64(large)), large);

    EXPECT_ANY_THROW(Compression::GZipDecompress("plain text"));
    std::string corrupt = Compression::GZipCompress("some text to spoil");
    // Index 12 lies past the ten fixed header bytes, so the damage is in the compressed data and
    // not in the signature.
    corrupt[12] ^= 0x55;
    EXPECT_ANY_THROW(Compression::GZipDecompress(corrupt));
    EXPECT_ANY_THROW(Compression::GZipDecompressBase64("@@not base64@@"));
}

TEST_F(TextCodecs, AFreshKeyAndVectorEncryptAndAreNeverTheSameTwice) {
    const Encryption::KeyAndVector first = Encryption::GenerateEncryptKey();
    const Encryption::KeyAndVector second = Encryption::GenerateEncryptKey();
    // 32 bytes make an AES-256 key, and 16 bytes are one AES block for the vector.
    EXPECT_EQ(first.Key.size(), 32u);
    EXPECT_EQ(first.IV.size(), 16u);
    EXPECT_NE(first.Key, second.Key);
    EXPECT_NE(first.IV, second.IV);
    const std::string cipher = Encryption::EncryptStringToBytes("ความลับ", first.Key, first.IV);
    EXPECT_EQ(Encryption::DecryptStringFromBytes(cipher, first.Key, first.IV), "ความลับ");
}

// Preference names and cached documents are kept in this form: one key and one text always give one output.
TEST_F(TextCodecs, AKeyTextEncryptsWholeBlocksAlikeEachTimeAndOnlyAtAnAesSize) {
    const std::string key = "0123456789abcdef";
    const std::string empty = EncryptionHelper::EncryptAesString(key, "");
    // Padding adds a whole block even to an empty text: 16 bytes become 24 base64 characters. A
    // 16-byte text grows to 32 bytes, hence the 44 below.
    EXPECT_EQ(empty.size(), 24u);
    EXPECT_TRUE(empty.ends_with("=="));
    EXPECT_EQ(EncryptionHelper::EncryptAesString(key, key).size(), 44u) << "a padding block of its own";
    // The key's own bytes and a vector of zeros, as the names already stored were written.
    EXPECT_EQ(EncryptionHelper::EncryptAesString(key, "RerollAsk_A1"), "2niiLijh7VrD0G2fKGp6Vw==");

    for (const std::string& valid : {key, std::string(24, 'k'), std::string(32, 'k')})
        EXPECT_NO_THROW(EncryptionHelper::EncryptAesString(valid, "x")) << valid.size();
    // The last key has 16 characters but 17 bytes, because é takes two in UTF-8; the size is
    // counted in bytes.
    for (const std::string& invalid : {std::string(15, 'k'), std::string(17, 'k'), std::string("0123456789abcdeé")})
        EXPECT_ANY_THROW(EncryptionHelper::EncryptAesString(invalid, "x")) << invalid.size();
    EXPECT_ANY_THROW(EncryptionHelper::DecryptAesString(key, "not base64!"));
    // The two 16-long parts use up all 32 characters, which leaves nothing to decrypt.
    EXPECT_ANY_THROW(EncryptedString(16, 16, key + key).ToString()) << "no cipher block at all";

    EXPECT_EQ(EncryptionHelper::GetStringHash("abc"), "ungWv48Bz+pBQUDeXa4iI7ADYaOWF3qctBD/YfIAFa0=");
    EXPECT_EQ(Encryption::CheckSum(""), "d41d8cd98f00b204e9800998ecf8427e");
}

TEST_F(TextCodecs, TheRequestHashSignsTheValuesInTheOrderOfTheirKeys) {
    // The values run together are the classic HMAC-SHA1 sample text.
    const std::map<std::string, std::string> values = {
        {"c", "jumps over the lazy dog"}, {"a", "The quick "}, {"b", "brown fox "}};
    // The map orders its keys a, b, c whatever the order of the list, and only the values enter
    // the hash, not the keys.
    EXPECT_EQ(Encryption::GenerateRequestHash(values, "key"), "3nybhbi3iqa8ino29wqQcBydtNk=");
    EXPECT_NE(Encryption::GenerateRequestHash(values, "other"), "3nybhbi3iqa8ino29wqQcBydtNk=");
    // Even with no values there is a full signature: 20 bytes make 28 base64 characters.
    EXPECT_EQ(Encryption::GenerateRequestHash({}, "key").size(), 28u);
}

TEST_F(TextCodecs, DurationsShowTheirBiggestComponentWithinLimits) {
    using C = TimeFormat::Component;
    // A span's arguments are days, hours, minutes and seconds. Three days capped at hours give
    // 72h; remainders are cut off, not rounded, so 5:59 is 5h; and 30 seconds with minutes as the
    // smallest unit give 0m, not an empty text.
    const std::tuple<TimeSpan, C, C, const char*> cases[] = {
        {TimeSpan(3, 0, 0, 0), C::Hour, C::Minute, "72h"}, {TimeSpan(3, 4, 0, 0), C::Day, C::Minute, "3d"},
        {TimeSpan(0, 0, 1, 30), C::Day, C::Minute, "1m"},  {TimeSpan(0, 0, 0, 30), C::Day, C::Minute, "0m"},
        {TimeSpan(0, 0, 0, 30), C::Day, C::Second, "30s"}, {TimeSpan(0, 5, 59, 0), C::Day, C::Minute, "5h"},
    };
    for (const auto& [span, biggest, smallest, expected] : cases)
        EXPECT_EQ(TimeFormat::FormatBiggestComponentOnly(span, biggest, smallest), expected) << expected;

    TimeFormat::FormatConfig config;
    config.Separator = ":";
    config.HourFormat = "{0}ชม.";
    TimeFormat::SetConfig(config);
    const std::string custom = TimeFormat::Format(TimeSpan(0, 2, 5, 0), C::Hour, C::Minute);
    // The format is shared by all callers, so it is put back before the first expectation and the
    // result is kept in custom. The custom format leaves minutes unset, and these keep their
    // default form with two digits.
    TimeFormat::SetConfig({});
    EXPECT_EQ(custom, "2ชม.:05m");
    EXPECT_EQ(TimeFormat::Format(TimeSpan(0, 2, 5, 0), C::Hour, C::Minute), "2h 05m");
}

} // namespace
} // namespace pellinor
