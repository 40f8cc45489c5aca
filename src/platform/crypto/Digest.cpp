/*
 * Wraps OpenSSL for hex digests, random hex text and Base64 in both directions. The functions
 * share no state and each builds its own result.
 */
#include "platform/crypto/Digest.hpp"

#include <openssl/rand.h>

#include <stdexcept>

#include <openssl/evp.h>

#include <array>
#include <memory>

namespace trivok::crypto {

// An MD5 digest has 16 bytes, so the text has 32 lower-case digits.
std::string md5Hex(std::string_view data) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    EVP_Digest(data.data(), data.size(), digest.data(), &length, EVP_md5(), nullptr);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(2 * length);
    for (unsigned int i = 0; i < length; ++i) {
        // The high half goes first: byte 0xAF becomes "af".
        out.push_back(kHex[digest[i] >> 4]);
        out.push_back(kHex[digest[i] & 15]);
    }
    return out;
}

// `count` is in random bytes, so the text is twice as long: 8 gives 16 digits.
std::string secureRandomHex(std::size_t count) {
    std::string bytes(count, '\0');
    // Failure throws, so a caller never receives the zero-filled buffer as if it were random.
    if (RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), static_cast<int>(count)) != 1)
        throw std::runtime_error("no cryptographic random source");
    static constexpr char HEX[] = "0123456789abcdef";
    std::string out;
    for (const unsigned char c : bytes) {
        out += HEX[c >> 4];
        out += HEX[c & 15];
    }
    return out;
}

std::string base64Encode(std::string_view data) {
    // Four characters for each started group of three bytes: 5 bytes give 4 * (7 / 3) = 8.
    // EVP_EncodeBlock also writes a closing zero byte, which falls on the string's own terminator.
    std::string out(4 * ((data.size() + 2) / 3), '\0');
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                        reinterpret_cast<const unsigned char*>(data.data()),
                                        static_cast<int>(data.size()));
    out.resize(static_cast<std::size_t>(written));
    return out;
}

bool base64Decode(std::string_view text, std::string& out) {
    // Padded Base64 comes in groups of four, so unpadded text such as "TWE" is refused.
    if (text.size() % 4 != 0) return false;
    std::string decoded(3 * (text.size() / 4), '\0');
    const int written = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(decoded.data()),
                                        reinterpret_cast<const unsigned char*>(text.data()),
                                        static_cast<int>(text.size()));
    if (written < 0) return false;
    std::size_t size = static_cast<std::size_t>(written);
    // EVP_DecodeBlock counts the padding as zero bytes.
    for (std::size_t i = text.size(); i > 0 && text[i - 1] == '='; --i)
        --size;
    decoded.resize(size);
    // `out` is assigned only here, so refused text leaves the caller's value as it was.
    out = std::move(decoded);
    return true;
}

}  // namespace trivok::crypto
