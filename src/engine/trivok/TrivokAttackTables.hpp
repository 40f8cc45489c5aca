#pragma once
// The move tables read backwards: for every cell, the cells from which a piece of some table kind
// attacks it, with the cells between that must be empty. The king-safety test after a trial move
// looks only at these instead of walking every opposing piece.

#include <cstdint>
#include <span>
#include <vector>

namespace trivok {

class TrivokMoveTables;

class TrivokAttackTables {
  public:
    struct Attack {
        std::int16_t from;
        // Bits 1 << TrivokMoveTables::kindOf(code) of the table kinds that attack along this line.
        std::uint16_t kinds;
        std::uint16_t betweenOffset;
        std::uint16_t betweenLength;
    };

    explicit TrivokAttackTables(const TrivokMoveTables& tables);

    [[nodiscard]] std::span<const Attack> attacksOn(int cell) const {
        const Range& range = _ranges[static_cast<std::size_t>(cell)];
        return {_attacks.data() + range.offset, range.length};
    }
    [[nodiscard]] std::span<const std::int16_t> between(const Attack& attack) const {
        return {_between.data() + attack.betweenOffset, attack.betweenLength};
    }

  private:
    struct Range {
        std::uint32_t offset = 0;
        std::uint32_t length = 0;
    };

    std::vector<Range> _ranges;
    std::vector<Attack> _attacks;
    std::vector<std::int16_t> _between;
};

}  // namespace trivok
