#include "platform/net/UrlCoding.hpp"

#include <boost/url/encode.hpp>
#include <boost/url/parse.hpp>
#include <boost/url/parse_query.hpp>
#include <boost/url/rfc/unreserved_chars.hpp>
#include <boost/url/url_view.hpp>

#include <algorithm>
#include <cctype>

namespace trivok {

namespace urls = boost::urls;

namespace {
std::string lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

urls::encoding_opts formOptions() {
    urls::encoding_opts options;
    options.space_as_plus = true;
    return options;
}
}  // namespace

std::string UrlCoding::encodeComponent(std::string_view text) {
    return urls::encode(urls::string_view(text.data(), text.size()), urls::unreserved_chars);
}

std::string UrlCoding::encodeVariables(const Variables& variables) {
    std::string out;
    for (const auto& [name, value] : variables) {
        if (!out.empty()) out.push_back('&');
        out += encodeComponent(name) + "=" + encodeComponent(value);
    }
    return out;
}

std::optional<UrlCoding::Variables> UrlCoding::decodeVariables(std::string_view text) {
    // Boost.URL 1.81's parse_query measures its text again with strlen, so a query cut from a
    // longer buffer (a request's target) would be read past its end: it gets a terminated copy,
    // and a NUL, which no query may hold, refuses the form before strlen could cut it short.
    if (text.empty()) return Variables{};
    if (text.find('\0') != std::string_view::npos) return std::nullopt;
    const std::string terminated(text);
    const auto params = urls::parse_query(urls::string_view(terminated.data(), terminated.size()));
    if (!params) return std::nullopt;
    Variables variables;
    for (const urls::param_pct_view param : *params) {
        if (param.key.empty() && !param.has_value) continue;
        std::string name = param.key.decode(formOptions());
        if (name.empty()) return std::nullopt;
        std::string value = param.has_value ? param.value.decode(formOptions()) : std::string();
        if (!variables.emplace(std::move(name), std::move(value)).second) return std::nullopt;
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
    // The query and the fragment travel as they stand (decodeVariables reads them strictly);
    // Boost.URL judges the part that says where the address leads.
    Parts parts;
    std::string_view rest = address;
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
    const auto parsed = urls::parse_uri(urls::string_view(rest.data(), rest.size()));
    if (!parsed) return std::nullopt;
    const urls::url_view& url = *parsed;
    parts.scheme = lower(url.scheme());
    if (parts.scheme == "http") {
        parts.port = 80;
    } else if (parts.scheme == "https") {
        parts.port = 443;
    } else {
        return std::nullopt;
    }
    if (!url.has_authority() || url.encoded_host().empty()) return std::nullopt;
    // After an authority the path is empty or starts with "/": anything else is a second "@" or
    // a port with letters that the parser let through into the path.
    const std::string_view path = url.encoded_path();
    if (!path.empty() && path.front() != '/') return std::nullopt;
    parts.path = path.empty() ? "/" : std::string(path);
    parts.host = lower(url.encoded_host());
    if (url.has_port()) {
        // port_number() is 0 for digits that overflow 16 bits, and for none.
        const std::string_view port = url.port();
        if (port.empty() || url.port_number() == 0 ||
            !std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            return std::nullopt;
        }
        parts.port = url.port_number();
    }
    return parts;
}

}  // namespace trivok
