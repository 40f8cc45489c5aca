#pragma once
// The moves string: the whole game as text, its entries joined by ";". A move is the start cell,
// "-" and the target cell in decimal, and for a promotion "-" and the new piece's bit
// ("12-4-128"); "0-0" is the skipped turn of a player who is out. Every field must be a strict
// decimal that fits an int; an entry with a field that is not one is malformed, and a replay
// skips it like a refused move.

#include <string>
#include <string_view>
#include <vector>

#include "engine/commonObjects/ChessCodes.hpp"

namespace trivok {

struct MovesStringEntry {
    std::string text;
    bool isDead = false;
    Cell from = 0;
    Cell to = 0;
    PieceBit promotion = 0;
    // Every field was a strict decimal and there were two or three of them.
    bool isWellFormed = false;
};

namespace moves_string {

constexpr std::string_view DEAD_MOVE = "0-0";

// The entries of a moves string in order; the empty text has none.
std::vector<MovesStringEntry> parse(std::string_view text);
// A strict decimal (digits only, no sign, no spaces) that fits an int, else -1.
int parseField(std::string_view field);

}  // namespace moves_string
}  // namespace trivok
