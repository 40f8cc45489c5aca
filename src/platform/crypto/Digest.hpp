#pragma once
// Digests and encodings of the runtime layer: the position keys of the engines, the request
// signatures and the save checks use them.

#include <string>
#include <string_view>

namespace trivok::crypto {

// The MD5 digest of `data` as 32 lower-case hexadecimal digits.
std::string md5Hex(std::string_view data);

std::string base64Encode(std::string_view data);
// Decodes standard Base64; answers false on malformed input.
bool base64Decode(std::string_view text, std::string& out);

}  // namespace trivok::crypto
