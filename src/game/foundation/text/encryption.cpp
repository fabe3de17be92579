/*
 * Wraps the engine's AES, hash and encoding calls for texts held as bytes in strings.
 * EncryptionHelper adds Base64 and a fixed vector on top of Encryption, whose own AES methods take
 * the vector from the caller.
 */
#include "game/foundation/text/encryption.h"

#include "engine/core/crypto.h"
#include "engine/core/text.h"

#include <istream>
#include <iterator>

namespace pellinor {

using namespace engine;

namespace {

constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";
constexpr size_t GENERATED_KEY_BYTES = 32;

// One block long, as CBC requires. Encrypting and decrypting share it, so changing it would break
// the reading of texts encrypted earlier.
std::string ZeroVector() {
    return std::string(AES_BLOCK_BYTES, '\0');
}

} // namespace

std::string EncryptionHelper::EncryptAesString(std::string_view aesKey, std::string_view dataText) {
    return Base64Encode(Encryption::EncryptStringToBytes(dataText, aesKey, ZeroVector()));
}

// Undoes EncryptAesString in reverse order: Base64 first, then AES.
std::string EncryptionHelper::DecryptAesString(std::string_view aesKey, std::string_view dataText) {
    return Encryption::DecryptStringFromBytes(Base64Decode(dataText), aesKey, ZeroVector());
}

std::string EncryptionHelper::GetStringHash(std::string_view dataText) {
    return Base64Encode(Sha256(dataText));
}

std::string Encryption::FromBytesToUTF8(std::string_view bytes) {
    return ToWellFormedUtf8(std::string(bytes));
}

std::string Encryption::EncryptStringToBytes(std::string_view text, std::string_view key, std::string_view iv) {
    return AesCbcEncrypt(text, key, iv);
}

std::string Encryption::DecryptStringFromBytes(std::string_view cipher, std::string_view key, std::string_view iv) {
    std::string plain = AesCbcDecrypt(cipher, key, iv);
    // A leading mark of three bytes is dropped, so the caller gets the text alone.
    if (plain.starts_with(BYTE_ORDER_MARK))
        plain.erase(0, BYTE_ORDER_MARK.size());
    return ToWellFormedUtf8(std::move(plain));
}

// 32 key bytes select AES-256; the vector is one block.
Encryption::KeyAndVector Encryption::GenerateEncryptKey() {
    return {SecureRandomBytes(GENERATED_KEY_BYTES), SecureRandomBytes(AES_BLOCK_BYTES)};
}

std::string Encryption::CheckSum(std::string_view text) {
    return HexEncode(Md5(text));
}

// Reads from the stream's present position to its end.
std::string Encryption::CheckSum(std::istream& stream) {
    return CheckSum(std::string(std::istreambuf_iterator<char>(stream), {}));
}

std::string Encryption::GenerateRequestHash(const std::map<std::string, std::string>& values,
                                            std::string_view password) {
    std::string message;
    // The map iterates in key order whatever the insertion order, and the keys stay out of the
    // message: b=2 and a=1 give "12".
    for (const auto& [key, value] : values)
        message += value;
    return Base64Encode(HmacSha1(password, message));
}

} // namespace pellinor
