/*
 * Hashes a byte range with a single OpenSSL call and spells the digest as hexadecimal text; both
 * public overloads go through the same helper.
 */
#include "main/sha256.h"

#include <array>

#include <openssl/evp.h>

namespace foldwick {
namespace {

std::string digest_of(const void* data, std::size_t size) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    EVP_Digest(data, size, digest.data(), &length, EVP_sha256(), nullptr);
    static constexpr char HEX[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // High nibble first, so the byte 0x3a becomes "3a" and a 32-byte digest gives 64
        // characters.
        hex += HEX[digest[i] >> 4];
        hex += HEX[digest[i] & 0x0f];
    }
    return hex;
}

}  // namespace

std::string Sha256::hex_digest(const std::vector<std::uint8_t>& bytes) {
    return digest_of(bytes.data(), bytes.size());
}

std::string Sha256::hex_digest(const std::string& text) { return digest_of(text.data(), text.size()); }

}  // namespace foldwick
