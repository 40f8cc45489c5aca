#pragma once
// Keeps, for one game form, the opening lines that still agree with the moves played, and draws a
// continuation from them, a longer line being the likelier. One manager serves every engine of its
// form in one thread; engines reset it whenever the moves so far get shorter (a reset, an undo).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/OpeningBook.hpp"
#include "platform/loop/Random.hpp"

namespace trivok {

// A book's lines, each one opening from the start position written as fixed-width move codes.
using OpeningLines = std::vector<std::string>;

// A move the book offers: start and target cell of the engine's board.
using BookMove = std::pair<Cell, Cell>;

class ChessOpeningsManager : public OpeningBook {
  public:
    // Receives the manager's error lines; the engines link no log, so the owner attaches one.
    using ErrorSink = std::function<void(std::string_view)>;

    // `lines` is none when the book was not loaded; `seed` starts the manager's own random source,
    // which belongs to the thread that uses the manager.
    explicit ChessOpeningsManager(std::shared_ptr<const OpeningLines> lines,
                                  std::uint64_t seed = 1);
    ~ChessOpeningsManager() override = default;
    ChessOpeningsManager(const ChessOpeningsManager&) = delete;
    ChessOpeningsManager& operator=(const ChessOpeningsManager&) = delete;

    [[nodiscard]] bool isAvailable() const override { return _lines != nullptr; }
    // Makes every line a candidate again; does nothing when nothing was narrowed.
    void reset() override;
    // Narrows the candidates to the lines that begin with `key` (the book key of the moves so far)
    // and are longer, and draws the next move of one of them; none when no line continues.
    std::optional<BookMove> getRandomContinuation(const std::string& key) override;

    void setErrorSink(ErrorSink sink) { _errorSink = std::move(sink); }
    void seed(std::uint64_t seed) { _random.seed(seed); }
    [[nodiscard]] std::size_t candidatesCount() const { return _candidates.size(); }

  protected:
    // Digits of one move code: half for the start cell, half for the target cell.
    [[nodiscard]] virtual int oneMoveLength() const { return 0; }

  private:
    struct Candidate {
        std::size_t index = 0;  // into the book's lines
        std::size_t len = 0;    // the whole line's length in characters: its weight
    };

    void error(std::string_view text) const;
    void narrow(std::string_view key);
    [[nodiscard]] const Candidate* draw();

    std::shared_ptr<const OpeningLines> _lines;
    std::vector<Candidate> _candidates;
    bool _built = false;
    Random _random;
    ErrorSink _errorSink;
};

}  // namespace trivok
