#pragma once
// What an engine needs of its opening-book manager: forget the narrowing when the moves so far
// shrink, and offer the next book move for the moves so far written as a book key.

#include <optional>
#include <string>
#include <utility>

#include "engine/commonObjects/ChessCodes.hpp"

namespace trivok {

class OpeningBook {
  public:
    virtual ~OpeningBook() = default;
    virtual bool isAvailable() const = 0;
    virtual void reset() = 0;
    // The start and target cell of a book continuation of `key`, or none.
    virtual std::optional<std::pair<Cell, Cell>> getRandomContinuation(const std::string& key) = 0;
};

}  // namespace trivok
