// trivok-books: writes the opening books of both game forms from the openings table, and checks
// book files: LF line ends only, every line a whole number of move codes, every code a legal
// move where its line plays it.

#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/worker/GameEngines.hpp"
#include "tools/books/Openings.hpp"

namespace trivok::books {
namespace {

struct Board {
    std::string_view type;
    std::string_view letters;  // file letter of each grid column
    int width;                 // grid columns and rows
    int codeWidth;             // digits of one move code
    const std::vector<Opening>* openings;
};

const Board BOARDS[] = {
    {GameTypes::CHESS2, "abcdefgh", 8, 4, &CHESS2_OPENINGS},
    {GameTypes::TRIVOK, "abcdefghklmn", 12, 6, &TRIVOK_OPENINGS},
};

// Reads one cell name ("e2", "k12") at `pos`, advancing it; none when malformed.
std::optional<int> readCell(const Board& board, std::string_view text, std::size_t& pos) {
    if (pos >= text.size()) return std::nullopt;
    const std::size_t column = board.letters.find(text[pos]);
    if (column == std::string_view::npos) return std::nullopt;
    int rank = 0;
    std::size_t end = pos + 1;
    while (end < text.size() && end - pos <= 2 && text[end] >= '0' && text[end] <= '9') {
        rank = rank * 10 + (text[end] - '0');
        ++end;
    }
    if (rank < 1 || rank > board.width) return std::nullopt;
    pos = end;
    return (board.width - rank) * board.width + static_cast<int>(column);
}

std::string padded(int cell, int digits) {
    std::string text = std::to_string(cell);
    return std::string(static_cast<std::size_t>(digits) - text.size(), '0') + text;
}

// The codes of an opening, or an error that names the move.
std::optional<std::string> encode(const Board& board, const Opening& opening, std::string& error) {
    std::istringstream moves{std::string(opening.moves)};
    std::string codes;
    for (std::string move; moves >> move;) {
        std::size_t pos = 0;
        const auto from = readCell(board, move, pos);
        const auto to = readCell(board, move, pos);
        if (!from || !to || pos != move.size()) {
            error = "bad move \"" + move + "\"";
            return std::nullopt;
        }
        codes += padded(*from, board.codeWidth / 2) + padded(*to, board.codeWidth / 2);
    }
    return codes;
}

// Plays a line of codes from the start position; an error names the first code refused.
bool replay(const Board& board, std::string_view line, std::string& error) {
    if (line.size() % static_cast<std::size_t>(board.codeWidth) != 0) {
        error = "length " + std::to_string(line.size()) + " is not a multiple of " +
                std::to_string(board.codeWidth);
        return false;
    }
    if (line.find_first_not_of("0123456789") != std::string_view::npos) {
        error = "a character that is not a digit";
        return false;
    }
    const auto engine = makeGameEngine(board.type, nullptr);
    engine->reset();
    const std::size_t half = static_cast<std::size_t>(board.codeWidth) / 2;
    for (std::size_t at = 0; at < line.size(); at += board.codeWidth) {
        const int from = std::stoi(std::string(line.substr(at, half)));
        const int to = std::stoi(std::string(line.substr(at + half, half)));
        if (!engine->makeUserMove(from, to, ChessCodes::FIGURE_QUEEN)) {
            error = "move " + std::to_string(at / board.codeWidth + 1) + " (" +
                    std::to_string(from) + "-" + std::to_string(to) + ") is not legal";
            return false;
        }
    }
    return true;
}

// The book text: one line per opening, LF after each.
std::optional<std::string> makeBook(const Board& board) {
    std::string text;
    bool ok = true;
    for (const Opening& opening : *board.openings) {
        std::string error;
        const auto codes = encode(board, opening, error);
        if (codes && !replay(board, *codes, error)) ok = false;
        if (!codes) ok = false;
        if (!error.empty())
            std::cerr << board.type << ": " << opening.name << ": " << error << "\n";
        if (codes) text += *codes + "\n";
    }
    if (!ok) return std::nullopt;
    return text;
}

std::optional<std::string> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Checks one book file; prints each fault with its line number.
bool checkFile(const Board& board, const std::string& path) {
    const auto text = readFile(path);
    if (!text) {
        std::cerr << path << ": cannot read\n";
        return false;
    }
    bool ok = true;
    if (text->find('\r') != std::string::npos) {
        std::cerr << path << ": carriage return found; lines end with LF only\n";
        ok = false;
    }
    std::istringstream lines(*text);
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        std::string error;
        if (!line.empty() && !replay(board, line, error)) {
            std::cerr << path << ":" << number << ": " << error << "\n";
            ok = false;
        }
    }
    const auto expected = makeBook(board);
    if (ok && expected && *expected != *text) {
        std::cerr << path << ": differs from the openings table; run trivok-books write\n";
        ok = false;
    }
    return ok && expected;
}

int usage() {
    std::cerr << "usage: trivok-books write DIR   writes DIR/chess2 and DIR/trivok\n"
                 "       trivok-books check DIR   checks both books in DIR\n";
    return 2;
}

int run(const std::vector<std::string>& args) {
    if (args.size() != 2) return usage();
    const std::string& dir = args[1];
    bool ok = true;
    for (const Board& board : BOARDS) {
        const std::string path = dir + "/" + std::string(board.type);
        if (args[0] == "check") {
            ok = checkFile(board, path) && ok;
        } else if (args[0] == "write") {
            const auto text = makeBook(board);
            if (!text) {
                ok = false;
                continue;
            }
            std::ofstream(path, std::ios::binary) << *text;
        } else {
            return usage();
        }
    }
    return ok ? 0 : 1;
}

}  // namespace
}  // namespace trivok::books

int main(int argc, char** argv) {
    return trivok::books::run(std::vector<std::string>(argv + 1, argv + argc));
}
