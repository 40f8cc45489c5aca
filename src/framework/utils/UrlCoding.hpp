#pragma once
// Addresses and form variables: the standard URI component encoding, form-encoded variables both
// ways, and a strict split of an address into the parts that say where it leads.

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace trivok {

class UrlCoding {
  public:
    // Every byte but ASCII letters, digits and - _ . ! ~ * ' ( ) as %XX of its UTF-8 bytes.
    static std::string encodeURIComponent(std::string_view text);
    // "a=1&b=x%20y", names in order, each part component-encoded.
    static std::string encodeVariables(const std::map<std::string, std::string>& variables);
    // The variables of "a=1&b=x%20y" ('+' is a blank), each decoded once; none for a broken
    // escape or a pair without a name. A name given twice keeps its first value.
    static std::optional<std::map<std::string, std::string>> decodeVariables(std::string_view text);

    // An absolute http or https address: scheme and host in lower case, the port filled in from
    // the scheme, the path ("/" when none), and the raw query and fragment.
    struct Parts {
        std::string scheme;
        std::string host;
        int port = 0;
        std::string path;
        std::string query;
        std::string fragment;
        bool hasQuery = false;
        bool hasFragment = false;
        // Where it leads, without query or fragment: safe to log.
        [[nodiscard]] std::string origin() const;
        [[nodiscard]] bool sameEndpoint(const Parts& other) const {
            return scheme == other.scheme && host == other.host && port == other.port &&
                   path == other.path;
        }
    };
    // None for anything else: another scheme, no host, a bad port, blanks, control characters or
    // backslashes anywhere. A user part before "@" is dropped; the host is what follows it.
    static std::optional<Parts> split(std::string_view address);
};

}  // namespace trivok
