#include "engine/base/ChessOpeningsManager.hpp"

#include <charconv>

namespace trivok {

namespace {

// A half of a move code as a cell; anything that is not a whole number reads as cell 0, which no
// engine accepts as a move.
int readCell(std::string_view digits) {
    int cell = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), cell);
    if (ec != std::errc() || end != digits.data() + digits.size()) return 0;
    return cell;
}

}  // namespace

ChessOpeningsManager::ChessOpeningsManager(std::shared_ptr<const OpeningLines> lines,
                                           std::uint64_t seed)
    : _lines(std::move(lines)), _random(seed) {}

void ChessOpeningsManager::error(std::string_view text) const {
    if (_errorSink) _errorSink(text);
}

void ChessOpeningsManager::reset() {
    if (!_lines) {
        error("ChessOpeningsManager :: reset :: model is null!");
        return;
    }
    if (_built && _candidates.size() == _lines->size()) return;
    _candidates.clear();
    _candidates.reserve(_lines->size());
    for (std::size_t i = 0; i < _lines->size(); ++i)
        _candidates.push_back({i, (*_lines)[i].size()});
    _built = true;
}

std::optional<BookMove> ChessOpeningsManager::getRandomContinuation(const std::string& key) {
    if (!_lines) {
        error("ChessOpeningsManager :: getRandomContinuation :: model is null!");
        return std::nullopt;
    }
    if (_candidates.empty() || _lines->empty()) return std::nullopt;
    narrow(key);
    const Candidate* chosen = draw();
    if (!chosen) return std::nullopt;

    const std::string_view line = (*_lines)[chosen->index];
    const std::string_view code = line.substr(key.size(), oneMoveLength());
    const std::size_t half = static_cast<std::size_t>(oneMoveLength()) / 2;
    return BookMove{readCell(code.substr(0, half)), readCell(code.substr(half))};
}

// Within a game the key only grows at its end, so a line dropped here can never match again
// before the next reset.
void ChessOpeningsManager::narrow(std::string_view key) {
    std::erase_if(_candidates, [&](const Candidate& candidate) {
        const std::string_view line = (*_lines)[candidate.index];
        return line.size() <= key.size() || !line.starts_with(key);
    });
}

// The weighted choice of the math utilities: both ends of every interval count, so a draw on a
// boundary goes to the earlier line.
const ChessOpeningsManager::Candidate* ChessOpeningsManager::draw() {
    if (_candidates.empty()) return nullptr;
    double total = 0;
    for (const Candidate& candidate : _candidates)
        total += static_cast<double>(candidate.len);
    const double x = _random.next() * total;
    double lower = 0;
    for (const Candidate& candidate : _candidates) {
        const double upper = lower + static_cast<double>(candidate.len);
        if (lower <= x && x <= upper) return &candidate;
        lower = upper;
    }
    return &_candidates.front();
}

}  // namespace trivok
