/*
 * Supplies the constant opening lists from which the book maker builds one book for each board
 * type. Each table is walked from top to bottom, and every entry is turned into move codes,
 * replayed on a game engine and added as one text line, so the order here is the order in the
 * book. One entry that cannot be read or played leaves that whole book unwritten. The check
 * command compares the book byte for byte with text built afresh from these tables, so after
 * entries are edited, added or moved the books must be written again.
 */
#pragma once
// The openings of both books, as the book maker reads them: one line per opening, moves written
// as start and target cell names separated by spaces, every line played from the start position.

#include <string_view>
#include <vector>

namespace trivok::books {

// Both members are views that own no text. The tables fill them from string literals, which live
// as long as the program; a view of a temporary string would dangle. The board is not recorded
// here, because it follows from the table an entry stands in. The same spelling gives different
// codes on the two boards: g1f3 becomes 6245 in chess for two, but 138113 in chess for three,
// where cells are counted twelve to a row and written with three digits each.
struct Opening {
    // Used only to label error messages; it never reaches the book, so renaming an entry leaves
    // the written book unchanged.
    std::string_view name;
    // Split at whitespace, and each piece must be exactly two cell names with nothing after them.
    // A cell is numbered from the top row, (width - rank) * width + column: e2 is (8 - 2) * 8 + 4
    // = 52 and e4 is 36, so e2e4 is stored as 5236. A promotion piece cannot be written here; the
    // replay always passes a queen.
    std::string_view moves;
};

// Chess for two, files a-h and ranks 1-8; castling is the king's move.
inline const std::vector<Opening> CHESS2_OPENINGS = {
    {"Ruy Lopez, closed",
     "e2e4 e7e5 g1f3 b8c6 f1b5 a7a6 b5a4 g8f6 e1g1 f8e7 f1e1 b7b5 a4b3 d7d6 c2c3 e8g8"},
    {"Ruy Lopez, Berlin",
     "e2e4 e7e5 g1f3 b8c6 f1b5 g8f6 e1g1 f6e4 d2d4 e4d6 b5c6 d7c6 d4e5 d6f5 d1d8 e8d8"},
    {"Italian, quiet", "e2e4 e7e5 g1f3 b8c6 f1c4 f8c5 c2c3 g8f6 d2d3 d7d6 e1g1 e8g8"},
    {"Two knights, d3", "e2e4 e7e5 g1f3 b8c6 f1c4 g8f6 d2d3 f8e7 e1g1 e8g8"},
    {"Scotch", "e2e4 e7e5 g1f3 b8c6 d2d4 e5d4 f3d4 g8f6 d4c6 b7c6 e4e5 d8e7"},
    {"Four knights", "e2e4 e7e5 g1f3 b8c6 b1c3 g8f6 f1b5 f8b4 e1g1 e8g8 d2d3 d7d6"},
    {"Petrov", "e2e4 e7e5 g1f3 g8f6 f3e5 d7d6 e5f3 f6e4 d2d4 d6d5 f1d3 f8e7"},
    {"Philidor", "e2e4 e7e5 g1f3 d7d6 d2d4 g8f6 b1c3 b8d7 f1c4 f8e7 e1g1 e8g8"},
    {"Vienna", "e2e4 e7e5 b1c3 g8f6 f2f4 d7d5 f4e5 f6e4 g1f3 f8e7"},
    {"King's gambit accepted", "e2e4 e7e5 f2f4 e5f4 g1f3 g7g5 h2h4 g5g4 f3e5 g8f6"},
    {"Sicilian, Najdorf", "e2e4 c7c5 g1f3 d7d6 d2d4 c5d4 f3d4 g8f6 b1c3 a7a6 c1e3 e7e5 d4b3"},
    {"Sicilian, dragon", "e2e4 c7c5 g1f3 d7d6 d2d4 c5d4 f3d4 g8f6 b1c3 g7g6 c1e3 f8g7 f2f3 e8g8"},
    {"Sicilian, classical", "e2e4 c7c5 g1f3 b8c6 d2d4 c5d4 f3d4 g8f6 b1c3 d7d6 c1g5 e7e6"},
    {"Sicilian, Sveshnikov",
     "e2e4 c7c5 g1f3 b8c6 d2d4 c5d4 f3d4 g8f6 b1c3 e7e5 d4b5 d7d6 c1g5 a7a6 b5a3 b7b5"},
    {"Sicilian, Alapin", "e2e4 c7c5 c2c3 g8f6 e4e5 f6d5 d2d4 c5d4 g1f3 b8c6"},
    {"Sicilian, closed", "e2e4 c7c5 b1c3 b8c6 g2g3 g7g6 f1g2 f8g7 d2d3 d7d6"},
    {"French, Winawer", "e2e4 e7e6 d2d4 d7d5 b1c3 f8b4 e4e5 c7c5 a2a3 b4c3 b2c3 g8e7"},
    {"French, advance", "e2e4 e7e6 d2d4 d7d5 e4e5 c7c5 c2c3 b8c6 g1f3 d8b6"},
    {"French, Tarrasch", "e2e4 e7e6 d2d4 d7d5 b1d2 g8f6 e4e5 f6d7 f1d3 c7c5 c2c3 b8c6"},
    {"Caro-Kann, classical",
     "e2e4 c7c6 d2d4 d7d5 b1c3 d5e4 c3e4 c8f5 e4g3 f5g6 h2h4 h7h6 g1f3 b8d7"},
    {"Caro-Kann, advance", "e2e4 c7c6 d2d4 d7d5 e4e5 c8f5 g1f3 e7e6 f1e2 c6c5"},
    {"Scandinavian", "e2e4 d7d5 e4d5 d8d5 b1c3 d5a5 d2d4 g8f6 g1f3 c8f5"},
    {"Pirc", "e2e4 d7d6 d2d4 g8f6 b1c3 g7g6 g1f3 f8g7 f1e2 e8g8 e1g1"},
    {"Alekhine", "e2e4 g8f6 e4e5 f6d5 d2d4 d7d6 g1f3 c8g4 f1e2 e7e6"},
    {"Queen's gambit declined", "d2d4 d7d5 c2c4 e7e6 b1c3 g8f6 c1g5 f8e7 e2e3 e8g8 g1f3 h7h6"},
    {"Queen's gambit accepted", "d2d4 d7d5 c2c4 d5c4 g1f3 g8f6 e2e3 e7e6 f1c4 c7c5 e1g1 a7a6"},
    {"Slav", "d2d4 d7d5 c2c4 c7c6 g1f3 g8f6 b1c3 d5c4 a2a4 c8f5 e2e3 e7e6"},
    {"Semi-Slav, Meran", "d2d4 d7d5 c2c4 c7c6 g1f3 g8f6 b1c3 e7e6 e2e3 b8d7 f1d3 d5c4 d3c4 b7b5"},
    {"London system", "d2d4 d7d5 c1f4 g8f6 e2e3 e7e6 g1f3 c7c5 c2c3 b8c6 b1d2 f8d6"},
    {"King's Indian", "d2d4 g8f6 c2c4 g7g6 b1c3 f8g7 e2e4 d7d6 g1f3 e8g8 f1e2 e7e5 e1g1 b8c6"},
    {"Gruenfeld, exchange", "d2d4 g8f6 c2c4 g7g6 b1c3 d7d5 c4d5 f6d5 e2e4 d5c3 b2c3 f8g7"},
    {"Nimzo-Indian", "d2d4 g8f6 c2c4 e7e6 b1c3 f8b4 e2e3 e8g8 f1d3 d7d5 g1f3 c7c5"},
    {"Queen's Indian", "d2d4 g8f6 c2c4 e7e6 g1f3 b7b6 g2g3 c8b7 f1g2 f8e7 e1g1 e8g8"},
    {"Catalan", "d2d4 g8f6 c2c4 e7e6 g2g3 d7d5 f1g2 f8e7 g1f3 e8g8 e1g1 d5c4"},
    {"Modern Benoni", "d2d4 g8f6 c2c4 c7c5 d4d5 e7e6 b1c3 e6d5 c4d5 d7d6 e2e4 g7g6"},
    {"Dutch, classical", "d2d4 f7f5 g2g3 g8f6 f1g2 e7e6 g1f3 f8e7 e1g1 e8g8 c2c4 d7d6"},
    {"Trompowsky", "d2d4 g8f6 c1g5 f6e4 g5f4 c7c5 f2f3 d8a5 c2c3 e4f6"},
    {"English, reversed Sicilian", "c2c4 e7e5 b1c3 g8f6 g1f3 b8c6 g2g3 d7d5 c4d5 f6d5 f1g2 d5b6"},
    {"English, symmetrical", "c2c4 c7c5 b1c3 b8c6 g2g3 g7g6 f1g2 f8g7 g1f3 e7e6"},
    {"Reti", "g1f3 d7d5 g2g3 g8f6 f1g2 e7e6 e1g1 f8e7 d2d3 e8g8"},
};

// Chess for three, files a-h and k-n and ranks 1-12; white, red and black move in turn. The lines
// develop the knights and bishops behind short pawn steps: no pawn or piece stands where another
// side can take it across a seam or through the centre.
inline const std::vector<Opening> TRIVOK_OPENINGS = {
    {"Knights first", "g1f3 m12l10 g8f6 b1c3 b12c10 m8l6"},
    {"Knights and a quiet centre", "g1f3 m12l10 g8f6 e2e3 d11d10 e7e6 b1c3 b12c10 m8l6"},
    {"Queen's pawn", "d2d3 k11k10 e7e6 g1f3 m12l10 g8f6 c1e3 l12k11 f8e7"},
    {"King's pawn", "e2e3 d11d10 k7k6 f1e2 c12d11 l8k7 g1f3 m12l10 m8l6"},
    {"King's fianchetto", "g2g3 m11m10 g7g6 g1f3 m12l10 g8f6 f1g2 l12m11 f8g7"},
    {"Knights behind the queen's pawns", "d2d3 k11k10 k7k6 b1d2 b12c10 m8l6 g1f3 m12l10 g8f6"},
    {"Knights then centre", "b1c3 b12c10 m8l6 d2d3 k11k10 k7k6 c1d2 l12k11 l8k7"},
    {"Double knights", "g1f3 b12c10 m8l6 b1c3 m12l10 g8f6 e2e3 d11d10 e7e6"},
    {"Pawns one step", "e2e3 d11d10 e7e6 d2d3 k11k10 k7k6 g1f3 m12l10 g8f6"},
    {"Bishops behind the king's pawns", "e2e3 d11d10 e7e6 g1f3 m12l10 g8f6 f1e2 c12d11 f8e7"},
    {"Rook's pawns", "h2h3 a11a10 n7n6 g1f3 m12l10 g8f6 b1c3 b12c10 m8l6"},
    {"Knights to the rim", "c2c3 l11l10 f7f6 b1a3 b12a10 g8h6"},
};

}  // namespace trivok::books
