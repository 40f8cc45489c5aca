#pragma once
// The lobby's request signature: every field but "sig" as "name=value", sorted by whole text,
// joined without separators, followed by the signing key and the salt, digested with MD5 (32
// lower-case hexadecimal digits). Values are the UTF-8 bytes the form carried.

#include <string>
#include <string_view>

#include "FormCodec.hpp"

namespace trivok::server {

std::string signatureOf(const FormFields& fields, std::string_view key, std::string_view salt);
// Compares without stopping at the first difference, so the time taken says nothing.
bool sameSignature(std::string_view a, std::string_view b);

}  // namespace trivok::server
