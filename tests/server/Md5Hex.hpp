#pragma once
// The MD5 of a text as 32 lower-case hex digits, computed apart from the code under test.

#include <openssl/evp.h>

#include <cstdio>
#include <string>

namespace trivok::fakes {

inline std::string md5Hex(const std::string& text) {
    unsigned char digest[16];
    unsigned int size = 0;
    EVP_Digest(text.data(), text.size(), digest, &size, EVP_md5(), nullptr);
    char hex[33];
    for (int i = 0; i < 16; ++i)
        std::snprintf(hex + 2 * i, 3, "%02x", digest[i]);
    return hex;
}

}  // namespace trivok::fakes
