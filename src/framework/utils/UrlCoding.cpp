/*
 * Converts between text, query strings and the parts of a web address. The encoder escapes byte by
 * byte, and decodeVariables reverses encodeVariables for variables with non-empty names. Decoding
 * and split() are strict: one malformed piece makes the whole result empty instead of giving a
 * partial one. split() peels the address from the back, fragment first, then query, path and port.
 */
#include "framework/utils/UrlCoding.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace trivok {

namespace {
bool isUnreserved(unsigned char c) {
    return std::isalnum(c) != 0 ||
           std::string_view("-_.!~*'()").find(char(c)) != std::string_view::npos;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<std::string> decodeComponent(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A plus sign stands for a blank, as in form data. The encoder writes a real plus as %2B
        // and a blank as %20, so its output comes back unchanged.
        if (text[i] == '+') {
            out.push_back(' ');
        } else if (text[i] == '%') {
            // Two digits must follow the percent sign: "%41" gives 4 * 16 + 1 = 65, the letter A,
            // while "%4" at the end fails.
            if (i + 2 >= text.size()) return std::nullopt;
            const int high = hexValue(text[i + 1]);
            const int low = hexValue(text[i + 2]);
            if (high < 0 || low < 0) return std::nullopt;
            out.push_back(static_cast<char>(high * 16 + low));
            i += 2;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

std::string lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}
}  // namespace

std::string UrlCoding::encodeURIComponent(std::string_view text) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string out;
    for (const char ch : text) {
        // Unsigned, so bytes above 0x7F give table indexes from 0 to 15: the byte 0xD1 becomes
        // "%D1".
        const auto c = static_cast<unsigned char>(ch);
        if (isUnreserved(c)) {
            out.push_back(ch);
        } else {
            out.push_back('%');
            out.push_back(HEX[c >> 4]);
            out.push_back(HEX[c & 15]);
        }
    }
    return out;
}

std::string UrlCoding::encodeVariables(const std::map<std::string, std::string>& variables) {
    std::string out;
    for (const auto& [name, value] : variables) {
        // Each pair brings at least "=", so out is empty only before the first pair. The map's
        // order makes the output sorted by name.
        if (!out.empty()) out.push_back('&');
        out += encodeURIComponent(name) + "=" + encodeURIComponent(value);
    }
    return out;
}

std::optional<std::map<std::string, std::string>> UrlCoding::decodeVariables(
    std::string_view text) {
    std::map<std::string, std::string> variables;
    std::size_t start = 0;
    while (start <= text.size()) {
        // Without a further '&' the pair runs to the end of the text, and start then passes the
        // size, which ends the loop.
        const std::size_t end = std::min(text.find('&', start), text.size());
        const std::string_view pair = text.substr(start, end - start);
        start = end + 1;
        // Empty pairs are skipped, so "a=1&&b=2" has two variables and an empty text gives an
        // empty map, not a failure.
        if (pair.empty()) {
            if (end == text.size()) break;
            continue;
        }
        // The first '=' divides, so "a=b=c" gives a the value "b=c"; a pair without one is a name
        // with an empty value.
        const std::size_t equals = pair.find('=');
        const auto name = decodeComponent(pair.substr(0, equals));
        const auto value = decodeComponent(
            equals == std::string_view::npos ? std::string_view() : pair.substr(equals + 1));
        if (!name || !value || name->empty()) return std::nullopt;
        // emplace keeps what is there, so the first of several equal names wins.
        variables.emplace(*name, *value);
    }
    return variables;
}

std::string UrlCoding::Parts::origin() const {
    return scheme + "://" + host + ":" + std::to_string(port) + path;
}

std::optional<UrlCoding::Parts> UrlCoding::split(std::string_view address) {
    for (const char ch : address) {
        const auto c = static_cast<unsigned char>(ch);
        if (c <= ' ' || c == 0x7f || c == '\\') return std::nullopt;
    }
    const std::size_t colon = address.find("://");
    if (colon == std::string_view::npos) return std::nullopt;
    Parts parts;
    parts.scheme = lower(address.substr(0, colon));
    int defaultPort = 0;
    if (parts.scheme == "http") {
        defaultPort = 80;
    } else if (parts.scheme == "https") {
        defaultPort = 443;
    } else {
        return std::nullopt;
    }
    std::string_view rest = address.substr(colon + 3);
    // The fragment goes first because a '?' after '#' belongs to it; the query goes next because a
    // '/' after '?' does not start the path.
    if (const std::size_t hash = rest.find('#'); hash != std::string_view::npos) {
        parts.hasFragment = true;
        parts.fragment = std::string(rest.substr(hash + 1));
        rest = rest.substr(0, hash);
    }
    if (const std::size_t question = rest.find('?'); question != std::string_view::npos) {
        parts.hasQuery = true;
        parts.query = std::string(rest.substr(question + 1));
        rest = rest.substr(0, question);
    }
    const std::size_t slash = rest.find('/');
    std::string_view authority = rest.substr(0, slash);
    parts.path = slash == std::string_view::npos ? "/" : std::string(rest.substr(slash));
    // Whatever stands before the last '@' is dropped and not kept in the parts.
    if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) {
        authority = authority.substr(at + 1);
    }
    std::string_view host = authority;
    parts.port = defaultPort;
    if (const std::size_t portColon = authority.rfind(':'); portColon != std::string_view::npos) {
        host = authority.substr(0, portColon);
        const std::string_view digits = authority.substr(portColon + 1);
        int port = 0;
        const auto [end, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), port);
        // from_chars stops at the first character that is no digit, so the end is compared to
        // reject "80x". It also reads a minus sign, which the range test turns away.
        if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() ||
            port <= 0 || port > 65535) {
            return std::nullopt;
        }
        parts.port = port;
    }
    if (host.empty()) return std::nullopt;
    // Scheme and host are lowered; path, query and fragment keep their case.
    parts.host = lower(host);
    return parts;
}

}  // namespace trivok
