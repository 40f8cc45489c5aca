/*
 * Turns a form's fields into the hexadecimal digest that signs them and compares two such digests.
 */
#include "Signature.hpp"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <algorithm>
#include <vector>

namespace trivok::server {

std::string signatureOf(const FormFields& fields, std::string_view key, std::string_view salt) {
    std::vector<std::string> entries;
    entries.reserve(fields.size());
    for (const auto& [name, value] : fields) {
        if (name != "sig") entries.push_back(name + "=" + value);
    }
    // Sorting whole entries differs from sorting names when one name begins another: "a1=x" goes
    // before "a=x", because '1' is below '='.
    std::sort(entries.begin(), entries.end());
    std::string text;
    for (const auto& entry : entries)
        text += entry;
    text += key;
    text += salt;
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    EVP_Digest(text.data(), text.size(), digest, &size, EVP_md5(), nullptr);
    static constexpr char HEX[] = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < size; ++i) {
        out += HEX[digest[i] >> 4];
        out += HEX[digest[i] & 15];
    }
    return out;
}

bool sameSignature(std::string_view a, std::string_view b) {
    // CRYPTO_memcmp reads the same number of bytes from both sides, so the lengths must agree
    // first.
    if (a.size() != b.size()) return false;
    return CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace trivok::server
