#pragma once
// Addresses and forms, for the game, the server and the tests alike: a component's percent
// encoding, form-encoded variables both ways, and a strict split of an address into the parts
// that say where it leads. Boost.URL does the parsing; this file holds the rules we add to it.

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace trivok {

class UrlCoding {
  public:
    using Variables = std::map<std::string, std::string>;

    // Every byte but ASCII letters, digits and - . _ ~ as %XX.
    static std::string encodeComponent(std::string_view text);
    // "a=1&b=x%20y", names in order, each part component-encoded.
    static std::string encodeVariables(const Variables& variables);
    // The variables of "a=1&b=x%20y" ('+' is a blank), each decoded once; empty pairs are
    // skipped and a name without '=' has an empty value. None for a broken escape, a character
    // a query may not hold, a pair without a name, or a name given twice: a repeated name is
    // refused whole, so that no reader takes one copy while another reader takes the other.
    static std::optional<Variables> decodeVariables(std::string_view text);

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
    // None for anything else: another scheme, no host, a bad port, blanks, control characters,
    // backslashes anywhere, or a broken escape before the query. A user part before "@" is
    // dropped.
    static std::optional<Parts> split(std::string_view address);
};

}  // namespace trivok
