#pragma once
// The url-encoded form of a request body or query, in the server's words: the one codec of the
// game and the server (platform/net/UrlCoding), which refuses the whole form on a broken escape
// or a repeated name instead of letting a handler see it half-read.

#include <optional>
#include <string_view>

#include "platform/net/UrlCoding.hpp"

namespace trivok::server {

using FormFields = UrlCoding::Variables;

inline std::optional<FormFields> decodeForm(std::string_view text) {
    return UrlCoding::decodeVariables(text);
}
inline std::string encodeForm(const FormFields& fields) {
    return UrlCoding::encodeVariables(fields);
}

}  // namespace trivok::server
