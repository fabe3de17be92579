#pragma once

#include "engine/core/encoding.h"

#include <iosfwd>
#include <map>
#include <string>
#include <string_view>

// Bytes travel in std::string. Failures throw engine::CryptoError or engine::DecodeError.
namespace pellinor {

/// Encrypts texts to Base64 under a key that is itself a text.
class EncryptionHelper {
public:
    /// One key and one text always give the same output: encrypted preference key names rely on that.
    static std::string EncryptAesString(std::string_view aesKey, std::string_view dataText);
    static std::string DecryptAesString(std::string_view aesKey, std::string_view dataText);
    /// SHA-256, as Base64.
    static std::string GetStringHash(std::string_view dataText);
};

/// Conversions between text and bytes, AES with an explicit key and vector, and checksums.
class Encryption {
public:
    struct KeyAndVector {
        std::string Key;
        std::string IV;
    };

    static std::string FromUTF8ToBytes(std::string_view utf8Text) { return std::string(utf8Text); }
    /// Ill-formed sequences become U+FFFD.
    static std::string FromBytesToUTF8(std::string_view bytes);
    static std::string ToBase64(std::string_view bytes) { return engine::Base64Encode(bytes); }
    static std::string FromBase64ToByte(std::string_view base64) { return engine::Base64Decode(base64); }
    static std::string FromBase64(std::string_view base64) { return FromBytesToUTF8(FromBase64ToByte(base64)); }
    static std::string FromHexToBytes(std::string_view hex) { return engine::HexDecode(hex); }

    static std::string EncryptStringToBytes(std::string_view text, std::string_view key, std::string_view iv);
    static std::string DecryptStringFromBytes(std::string_view cipher, std::string_view key, std::string_view iv);
    static KeyAndVector GenerateEncryptKey();

    /// MD5, in lower-case hexadecimal.
    static std::string CheckSum(std::string_view text);
    static std::string CheckSum(std::istream& stream);
    /// HMAC-SHA1 of the values run together in the order of their keys, as Base64.
    static std::string GenerateRequestHash(const std::map<std::string, std::string>& values, std::string_view password);
};

/// A text kept as key, vector and cipher bytes, which is decrypted on demand.
class EncryptedString {
public:
    EncryptedString(size_t keyLength, size_t ivLength, std::string_view bytes)
        : key(bytes.substr(0, keyLength)), iv(bytes.substr(keyLength, ivLength)),
          encryptedBytes(bytes.substr(keyLength + ivLength)) {}

    std::string ToString() const { return Encryption::DecryptStringFromBytes(encryptedBytes, key, iv); }
    operator std::string() const { return ToString(); }

private:
    std::string key;
    std::string iv;
    std::string encryptedBytes;
};

/// gzip of bytes or text, plain or as Base64.
class Compression {
public:
    static std::string GZipCompress(std::string_view bytes) { return engine::GzipCompress(bytes); }
    static std::string GZipCompressAsBase64(std::string_view bytes) {
        return Encryption::ToBase64(GZipCompress(bytes));
    }
    static std::string GZipDecompress(std::string_view bytes) { return engine::GzipDecompress(bytes); }
    static std::string GZipDecompressBase64(std::string_view base64) {
        return GZipDecompress(Encryption::FromBase64ToByte(base64));
    }
    static std::string GZipDecompressAsString(std::string_view bytes) {
        return Encryption::FromBytesToUTF8(GZipDecompress(bytes));
    }
    static std::string GZipDecompressBase64AsString(std::string_view base64) {
        return Encryption::FromBytesToUTF8(GZipDecompressBase64(base64));
    }
};

} // namespace pellinor
