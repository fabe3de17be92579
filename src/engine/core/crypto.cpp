/*
 * Wraps OpenSSL's cipher, digest, HMAC and random calls so that byte strings go in and out and a
 * failure becomes a CryptoError. Both AES directions run through one helper, and both plain
 * digests through another. A cipher context lives for one call, so calls share no state here.
 */
#include "engine/core/crypto.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <memory>

namespace engine {
namespace {

// An empty view may hold a null pointer, which OpenSSL can read as an argument left out, so a
// pointer to an empty literal goes instead.
const unsigned char* In(std::string_view bytes) {
    return reinterpret_cast<const unsigned char*>(bytes.empty() ? "" : bytes.data());
}
unsigned char* Out(std::string& bytes) {
    return reinterpret_cast<unsigned char*>(bytes.data());
}

const EVP_CIPHER* CipherFor(std::string_view key) {
    switch (key.size()) {
    case 16: return EVP_aes_128_cbc();
    case 24: return EVP_aes_192_cbc();
    case 32: return EVP_aes_256_cbc();
    default: throw CryptoError("The key is not a valid size for AES");
    }
}

std::string RunAes(std::string_view input, std::string_view key, std::string_view iv, bool isEncrypting) {
    if (iv.size() != AES_BLOCK_BYTES)
        throw CryptoError("The initialisation vector is not a valid size for AES");
    const std::unique_ptr<EVP_CIPHER_CTX, void (*)(EVP_CIPHER_CTX*)> context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    // Padding adds 1 to 16 bytes, so 16 bytes of input encrypt to 32. The resize below cuts off
    // what was not written.
    std::string output(input.size() + AES_BLOCK_BYTES, '\0');
    int bodySize = 0;
    int tailSize = 0;
    // The update must come first, as it sets bodySize, where the final call starts to write. That
    // call adds the padding when encrypting, and checks and removes it when decrypting. If
    // CipherFor throws, the unique_ptr still frees the context.
    if (!context || !EVP_CipherInit_ex(context.get(), CipherFor(key), nullptr, In(key), In(iv), isEncrypting) ||
        !EVP_CipherUpdate(context.get(), Out(output), &bodySize, In(input), int(input.size())) ||
        !EVP_CipherFinal_ex(context.get(), Out(output) + bodySize, &tailSize)) {
        throw CryptoError("The cipher text has an invalid length or padding, or the key is wrong");
    }
    output.resize(size_t(bodySize + tailSize));
    return output;
}

std::string Digest(const EVP_MD* algorithm, std::string_view bytes) {
    std::string digest(size_t(EVP_MD_get_size(algorithm)), '\0');
    if (!EVP_Digest(In(bytes), bytes.size(), Out(digest), nullptr, algorithm, nullptr))
        throw CryptoError("Hashing failed");
    return digest;
}

} // namespace

std::string AesCbcEncrypt(std::string_view plain, std::string_view key, std::string_view iv) {
    return RunAes(plain, key, iv, true);
}
std::string AesCbcDecrypt(std::string_view cipher, std::string_view key, std::string_view iv) {
    return RunAes(cipher, key, iv, false);
}
std::string Sha256(std::string_view bytes) {
    return Digest(EVP_sha256(), bytes);
}
std::string Md5(std::string_view bytes) {
    return Digest(EVP_md5(), bytes);
}

std::string HmacSha1(std::string_view key, std::string_view message) {
    std::string digest(size_t(EVP_MD_get_size(EVP_sha1())), '\0');
    if (!HMAC(EVP_sha1(), In(key), int(key.size()), In(message), message.size(), Out(digest), nullptr))
        throw CryptoError("Hashing failed");
    return digest;
}

std::string SecureRandomBytes(size_t count) {
    std::string bytes(count, '\0');
    // RAND_bytes can return -1 as well as 0 on failure, so only 1 counts as success.
    if (RAND_bytes(Out(bytes), int(count)) != 1)
        throw CryptoError("No secure random source");
    return bytes;
}

} // namespace engine
