/*
 * Splits url-encoded text into named fields and joins fields back into such text. Decoding cuts
 * the text into pairs at '&' and each pair at its first '=', then unescapes both halves; one bad
 * pair refuses the whole form. Encoding escapes names and values alike, so its output decodes to
 * the same fields as long as no name is empty.
 */
#include "FormCodec.hpp"

#include <cctype>

namespace trivok::server {
namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<std::string> unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%') {
            // Both digits must be there before they are read: in "a%4" i is 1 and 1 + 2 >= 3, so
            // it is refused.
            if (i + 2 >= text.size()) return std::nullopt;
            const int high = hexValue(text[i + 1]);
            const int low = hexValue(text[i + 2]);
            if (high < 0 || low < 0) return std::nullopt;
            out += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

std::optional<FormFields> decodeForm(std::string_view text) {
    FormFields fields;
    while (!text.empty()) {
        const size_t amp = text.find('&');
        const std::string_view pair = text.substr(0, amp);
        text = amp == std::string_view::npos ? std::string_view{} : text.substr(amp + 1);
        if (pair.empty()) continue;
        const size_t eq = pair.find('=');
        // Unescaping comes after the split, so an escaped '&' or '=' stays part of its name or
        // value.
        const auto name = unescape(pair.substr(0, eq));
        const auto value =
            unescape(eq == std::string_view::npos ? std::string_view{} : pair.substr(eq + 1));
        if (!name || !value || name->empty()) return std::nullopt;
        if (!fields.emplace(*name, *value).second) return std::nullopt;
    }
    return fields;
}

std::string encodeForm(const FormFields& fields) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string out;
    const auto put = [&out](const std::string& text) {
        // Unsigned, so that c >> 4 stays within 0 to 15: byte 0xE9 becomes "%E9".
        for (const unsigned char c : text) {
            if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
                out += static_cast<char>(c);
            } else {
                out += '%';
                out += HEX[c >> 4];
                out += HEX[c & 15];
            }
        }
    };
    for (const auto& [name, value] : fields) {
        if (!out.empty()) out += '&';
        put(name);
        out += '=';
        put(value);
    }
    return out;
}

}  // namespace trivok::server
