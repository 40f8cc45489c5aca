#pragma once
// The url-encoded form of a request body or query: decoded strictly, so a broken escape refuses
// the whole form instead of reaching a handler half-read.

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace trivok::server {

using FormFields = std::map<std::string, std::string>;

// None when an escape is broken or a name repeats.
std::optional<FormFields> decodeForm(std::string_view text);
std::string encodeForm(const FormFields& fields);

}  // namespace trivok::server
