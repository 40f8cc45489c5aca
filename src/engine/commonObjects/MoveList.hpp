#pragma once
// The moves of one position as the generators list them: pool records in a fixed inline buffer,
// so that generating at every node of a search allocates nothing.

#include <array>
#include <cassert>
#include <cstddef>
#include <span>

#include "engine/commonObjects/ChessMoveInfo.hpp"

namespace trivok {

class MoveList {
  public:
    // More than any position of either board can offer.
    static constexpr std::size_t CAPACITY = 512;

    void push_back(ChessMoveInfo* move) {
        assert(_size < CAPACITY);
        if (_size < CAPACITY) _moves[_size++] = move;
    }
    void clear() { _size = 0; }
    std::size_t size() const { return _size; }
    bool empty() const { return _size == 0; }
    ChessMoveInfo* operator[](std::size_t i) const { return _moves[i]; }
    ChessMoveInfo* const* begin() const { return _moves.data(); }
    ChessMoveInfo* const* end() const { return _moves.data() + _size; }
    std::span<ChessMoveInfo* const> view() const { return {_moves.data(), _size}; }

    // Stable insertion sort by a ChessMoveInfo comparator (negative when a goes first): the lists
    // are short, it keeps generation order among equal keys and it never allocates.
    template <class Compare>
    void sort(Compare compare) {
        for (std::size_t i = 1; i < _size; ++i) {
            ChessMoveInfo* move = _moves[i];
            std::size_t j = i;
            for (; j > 0 && compare(*move, *_moves[j - 1]) < 0; --j) {
                _moves[j] = _moves[j - 1];
            }
            _moves[j] = move;
        }
    }

  private:
    std::array<ChessMoveInfo*, CAPACITY> _moves;
    std::size_t _size = 0;
};

}  // namespace trivok
