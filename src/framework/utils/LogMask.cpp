/*
 * Copies the line in one walk from left to right, a whole word at a time, and puts three asterisks
 * in place of a value that follows a secret name. mask compares each word with SECRET_NAMES,
 * valueStart decides whether a value follows, and endsValue tells where it stops. Names and
 * punctuation stay, so the line can still be read.
 */
#include "framework/utils/LogMask.hpp"

#include <array>
#include <cctype>

namespace trivok {

namespace {
constexpr std::array<std::string_view, 14> SECRET_NAMES = {"access_token",
                                                           "refresh_token",
                                                           "token",
                                                           "session_key",
                                                           "session_secret_key",
                                                           "auth_key",
                                                           "sig",
                                                           "signature",
                                                           "secret",
                                                           "client_secret",
                                                           "key",
                                                           "application_key",
                                                           "secret_key",
                                                           "password"};

bool isNameChar(char c) {
    // The cast is needed because isalnum is undefined for negative values, which bytes of UTF-8
    // text are where char is signed.
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

bool endsValue(char c) {
    return c == '&' || c == '#' || c == '"' || c == '\'' || c == ',' || c == ';' || c == '}' ||
           c == ']' || std::isspace(static_cast<unsigned char>(c)) != 0;
}

// Where the value after the name at `end` starts, or npos when no value follows.
std::size_t valueStart(std::string_view line, std::size_t end) {
    if (end < line.size() && line[end] == '=') return end + 1;
    // A JSON member: "name": "value" or "name":value.
    if (end < line.size() && line[end] == '"') {
        std::size_t at = end + 1;
        while (at < line.size() && line[at] == ' ')
            ++at;
        // A quoted name without a colon is plain text, not a member, and hides nothing.
        if (at >= line.size() || line[at] != ':') return std::string_view::npos;
        ++at;
        while (at < line.size() && line[at] == ' ')
            ++at;
        // The opening quote must be stepped over: endsValue stops at quotes, so the value would
        // otherwise look empty and be copied in full.
        if (at < line.size() && line[at] == '"') ++at;
        return at;
    }
    return std::string_view::npos;
}
}  // namespace

std::string LogMask::mask(std::string_view line) {
    std::string out;
    out.reserve(line.size());
    std::size_t i = 0;
    while (i < line.size()) {
        bool masked = false;
        // A word starts only where no name character stands before it, so the end of "monkey" is
        // not taken for "key".
        if (isNameChar(line[i]) && (i == 0 || !isNameChar(line[i - 1]))) {
            std::size_t end = i;
            while (end < line.size() && isNameChar(line[end]))
                ++end;
            std::string name(line.substr(i, end - i));
            // Lower case on this side only, so the entries of SECRET_NAMES must be written in
            // lower case; "Token=abc" is then masked too.
            for (char& c : name)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            bool secret = false;
            for (const std::string_view candidate : SECRET_NAMES)
                secret = secret || name == candidate;
            const std::size_t start = secret ? valueStart(line, end) : std::string_view::npos;
            if (start != std::string_view::npos) {
                std::size_t stop = start;
                while (stop < line.size() && !endsValue(line[stop]))
                    ++stop;
                // Copies the name with its separator and any opening quote. For "token=abc&x=1"
                // that is "token=", then the asterisks, and the walk resumes at "&". An empty
                // value gets no asterisks.
                out.append(line.substr(i, start - i));
                if (stop > start) out.append("***");
                i = stop;
                masked = true;
            } else {
                // Steps over the whole word at once; its remaining characters need no look of
                // their own.
                out.append(line.substr(i, end - i));
                i = end;
                masked = true;
            }
        }
        if (!masked) out.push_back(line[i++]);
    }
    return out;
}

}  // namespace trivok
