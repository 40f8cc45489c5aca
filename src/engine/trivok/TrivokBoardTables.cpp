/*
 * Builds the shared tables on the first call of instance, each from the previous.
 */
#include "engine/trivok/TrivokBoardTables.hpp"

namespace trivok {

TrivokBoardTables::TrivokBoardTables() : _moves(_cellsMap), _attacks(_moves) {}

const TrivokBoardTables& TrivokBoardTables::instance() {
    static const TrivokBoardTables tables;
    return tables;
}

}  // namespace trivok
