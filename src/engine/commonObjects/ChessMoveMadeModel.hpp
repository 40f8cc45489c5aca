#pragma once
// The move that an engine played for the computer, or a book move offered as a hint, handed to
// whoever asked for it.

#include "engine/commonObjects/ChessMoveInfo.hpp"

namespace trivok {

struct ChessMoveMadeModel {
    ChessMoveInfo move;
};

}  // namespace trivok
