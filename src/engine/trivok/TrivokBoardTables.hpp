#pragma once
// The three-player board's geometry resolved once for the whole process: the topology, the move
// tables read forwards and backwards. They never change after construction, so every engine of
// every thread shares one set.

#include "engine/trivok/TrivokAttackTables.hpp"
#include "engine/trivok/TrivokCellsMap.hpp"
#include "engine/trivok/TrivokMoveTables.hpp"

namespace trivok {

class TrivokBoardTables {
  public:
    static const TrivokBoardTables& instance();

    [[nodiscard]] const TrivokCellsMap& cellsMap() const { return _cellsMap; }
    [[nodiscard]] const TrivokMoveTables& moves() const { return _moves; }
    [[nodiscard]] const TrivokAttackTables& attacks() const { return _attacks; }

  private:
    TrivokBoardTables();

    TrivokCellsMap _cellsMap;
    TrivokMoveTables _moves;
    TrivokAttackTables _attacks;
};

}  // namespace trivok
