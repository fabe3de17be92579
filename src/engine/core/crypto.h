#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

// Inputs and results are raw bytes; encoding.h turns them into text. Any thread may call these.
namespace engine {

struct CryptoError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

inline constexpr size_t AES_BLOCK_BYTES = 16;

/// AES-CBC with PKCS#7 padding. The key has 16, 24 or 32 bytes and the vector 16. Both throw CryptoError.
std::string AesCbcEncrypt(std::string_view plain, std::string_view key, std::string_view iv);
std::string AesCbcDecrypt(std::string_view cipher, std::string_view key, std::string_view iv);

std::string Sha256(std::string_view bytes);
std::string Md5(std::string_view bytes);
std::string HmacSha1(std::string_view key, std::string_view message);
std::string SecureRandomBytes(size_t count);

} // namespace engine
