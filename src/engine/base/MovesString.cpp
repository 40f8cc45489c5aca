/*
 * Turns game text into entries by splitting on ";" and then on "-", keeping malformed entries in
 * place with a flag, so the result has one entry per token.
 */
#include "engine/base/MovesString.hpp"

#include <charconv>

namespace trivok::moves_string {
namespace {

std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t at = text.find(separator); at != std::string_view::npos;
         at = text.find(separator, start)) {
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    // The tail is added even when empty, so "12-28;" yields two tokens, the second empty and
    // malformed.
    parts.push_back(text.substr(start));
    return parts;
}

MovesStringEntry parseEntry(std::string_view token) {
    MovesStringEntry entry;
    entry.text = std::string(token);
    // Tested before splitting, because "0-0" would otherwise pass as an ordinary move from cell 0
    // to cell 0.
    if (token == DEAD_MOVE) {
        entry.isDead = true;
        entry.isWellFormed = true;
        return entry;
    }
    const std::vector<std::string_view> fields = split(token, '-');
    int* const targets[] = {&entry.from, &entry.to, &entry.promotion};
    bool wellFormed = fields.size() == 2 || fields.size() == 3;
    // The limit of 3 keeps writes inside targets; "1-2-3-4" fills three fields but stays malformed
    // by its count.
    for (std::size_t i = 0; i < fields.size() && i < 3; ++i) {
        const int value = parseField(fields[i]);
        wellFormed = wellFormed && value >= 0;
        *targets[i] = value < 0 ? 0 : value;
    }
    entry.isWellFormed = wellFormed;
    return entry;
}

}  // namespace

int parseField(std::string_view field) {
    if (field.empty()) return -1;
    for (const char c : field) {
        // This also rejects "-5", whose minus sign from_chars would accept.
        if (c < '0' || c > '9') return -1;
    }
    int value = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    return error == std::errc() && end == field.data() + field.size() ? value : -1;
}

std::vector<MovesStringEntry> parse(std::string_view text) {
    std::vector<MovesStringEntry> entries;
    if (text.empty()) return entries;
    for (const std::string_view token : split(text, ';')) {
        entries.push_back(parseEntry(token));
    }
    return entries;
}

}  // namespace trivok::moves_string
