#pragma once
// Digests and encodings of the runtime layer: the position keys of the engines, the request
// signatures and the save checks use them.

#include <cstddef>
#include <string>
#include <string_view>

namespace trivok::crypto {

// The MD5 digest of `data` as 32 lower-case hexadecimal digits.
std::string md5Hex(std::string_view data);

std::string base64Encode(std::string_view data);
// `count` bytes from the system's cryptographic random source, as 2 * count hexadecimal digits.
std::string secureRandomHex(std::size_t count);
// Decodes standard Base64; answers false on malformed input.
bool base64Decode(std::string_view text, std::string& out);

}  // namespace trivok::crypto
