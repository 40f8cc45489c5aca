/*
 * Sets up the three-player game on top of GameEngine. reset places the start position on the grid,
 * creates the figures from it, and derives the score tables, castling data and promotion cells,
 * most of them indexed by colour or by colour and piece. The board geometry comes from the shared
 * tables, which the engine only points to. The steps of reset depend on each other, since the
 * later ones read the start position back from the board cells.
 */
#include "engine/trivok/TrivokEngine.hpp"

#include <algorithm>

#include "engine/trivok/TrivokBoardTables.hpp"
#include "engine/trivok/TrivokCellsMap.hpp"

namespace trivok {
namespace {

// The search depth of every three-player engine of the thread.
thread_local int trivokDepth = 4;

struct StartPiece {
    Cell cell;
    CellCode code;
};

constexpr Colour W = ChessCodes::COLOR_WHITE;
constexpr Colour R = ChessCodes::COLOR_RED;
constexpr Colour B = ChessCodes::COLOR_BLACK;
constexpr PieceBit P = ChessCodes::FIGURE_PAWN;
constexpr PieceBit N = ChessCodes::FIGURE_KNIGHT;
constexpr PieceBit BI = ChessCodes::FIGURE_BISHOP;
constexpr PieceBit RO = ChessCodes::FIGURE_ROOK;
constexpr PieceBit Q = ChessCodes::FIGURE_QUEEN;
constexpr PieceBit K = ChessCodes::FIGURE_KING;

// Each back rank reads rook, knight, bishop, queen, king, bishop, knight, rook from its owner's
// left; the pawns stand on the rank in front.
constexpr std::array<StartPiece, 24> BACK_RANKS = {{
    {132, W | RO}, {133, W | N},  {134, W | BI}, {135, W | Q}, {136, W | K}, {137, W | BI},
    {138, W | N},  {139, W | RO}, {0, R | RO},   {1, R | N},   {2, R | BI},  {3, R | K},
    {8, R | Q},    {9, R | BI},   {10, R | N},   {11, R | RO}, {52, B | Q},  {53, B | BI},
    {54, B | N},   {55, B | RO},  {56, B | K},   {57, B | BI}, {58, B | N},  {59, B | RO},
}};
constexpr std::array<std::pair<Colour, std::array<Cell, 8>>, 3> PAWN_RANKS = {{
    {W, {120, 121, 122, 123, 124, 125, 126, 127}},
    {R, {12, 13, 14, 15, 20, 21, 22, 23}},
    {B, {64, 65, 66, 67, 68, 69, 70, 71}},
}};

// Per colour, per side (0 the short one): king, rook, king's target, rook's target, three cells
// that must be empty (-1 for none), three that must not be attacked.
constexpr std::array<std::pair<Colour, std::array<std::array<Cell, 10>, 2>>, 3> CASTLINGS = {{
    {W,
     {{{136, 139, 138, 137, 137, 138, -1, 136, 137, 138},
       {136, 132, 134, 135, 135, 134, 133, 136, 135, 134}}}},
    {R, {{{3, 0, 1, 2, 2, 1, -1, 3, 2, 1}, {3, 11, 9, 8, 8, 9, 10, 3, 8, 9}}}},
    {B, {{{56, 59, 58, 57, 57, 58, -1, 56, 57, 58}, {56, 55, 53, 52, 52, 53, 54, 56, 52, 53}}}},
}};

// Piece-square blocks by depth into the sector (0 the back rank) and file position (0 the outer
// files, 3 the middle ones); every sector reads the same block.
using Block = std::array<std::array<int, 4>, 4>;
// Rows are depth and columns file position, so values grow towards the centre: a knight on a
// corner cell scores 0, one on a centre cell such as 99 scores 32.
constexpr Block KNIGHT_BLOCK = {{{0, 4, 8, 10}, {4, 8, 16, 20}, {8, 16, 24, 28}, {10, 20, 28, 32}}};
constexpr Block BISHOP_BLOCK = {
    {{14, 14, 14, 14}, {14, 22, 18, 18}, {14, 18, 22, 22}, {14, 18, 22, 22}}};
constexpr Block KING_MIDDLE_BLOCK = {
    {{0, 0, -4, -10}, {-4, -4, -8, -12}, {-12, -16, -20, -20}, {-16, -20, -24, -24}}};
constexpr Block KING_ENDING_BLOCK = {
    {{0, 6, 12, 18}, {6, 12, 18, 24}, {12, 18, 24, 30}, {18, 24, 30, 36}}};
constexpr Block PAWN_MIDDLE_OWN = {{{0, 0, 0, 0}, {4, 4, 4, 0}, {5, 5, 4, 10}, {6, 4, 5, 16}}};
// In another colour's sector a pawn comes closer to promotion as depth falls, so the scale turns
// round: depth 1 gives up to 32 here, but at most 4 in the own sector.
constexpr Block PAWN_MIDDLE_OTHER = {
    {{0, 0, 0, 0}, {12, 16, 24, 32}, {8, 6, 6, 18}, {6, 4, 4, 16}}};
constexpr Block PAWN_ENDING_OWN = {{{0, 0, 0, 0}, {4, 4, 4, 0}, {6, 8, 2, 10}, {6, 8, 12, 16}}};
constexpr Block PAWN_ENDING_OTHER = {
    {{0, 0, 0, 0}, {14, 18, 26, 34}, {12, 16, 24, 32}, {8, 12, 16, 24}}};

// Depth d and file position f of a board cell within its sector.
std::pair<int, int> sectorDepthAndFile(Cell cell) {
    // Rows 0-3 are red's, 4-7 black's and 8-11 white's. Red and black have their back rank on the
    // first of their rows, white on the last. Files are mirrored around the middle of the sector:
    // 136 is row 11, column 4, which gives depth 0 and file 3, the same as 135.
    const int row = cell / 12;
    const int column = cell % 12;
    if (row < 4) return {row, column < 4 ? column : 11 - column};
    if (row < 8) return {row - 4, column < 8 ? 7 - column : 11 - column};
    return {11 - row, column < 4 ? column : 7 - column};
}

std::vector<int> blockTable(const Block& own, const Block& other, Colour ownColour) {
    std::vector<int> table(TrivokEngine::FIELD_SIZE, -1);
    for (Cell cell = 0; cell < TrivokEngine::FIELD_SIZE; ++cell) {
        // Off-board cells keep -1 and must be skipped before the lookup: cell 4 would get file
        // position 7, past the end of a block row.
        if (TrivokBoardTables::instance().cellsMap().getNeighborsVector(cell) == nullptr) continue;
        const auto [d, f] = sectorDepthAndFile(cell);
        const bool inOwn = TrivokCellsMap::getColorOfZone(cell) == ownColour;
        table[static_cast<std::size_t>(cell)] =
            (inOwn ? own : other)[static_cast<std::size_t>(d)][static_cast<std::size_t>(f)];
    }
    return table;
}

}  // namespace

TrivokEngine::TrivokEngine(std::shared_ptr<OpeningBook> openingsManager, EngineParams params)
    : GameEngine(std::move(openingsManager), params), _tables(&TrivokBoardTables::instance()) {}

TrivokEngine::~TrivokEngine() = default;

// Acts on the calling thread only; a thread that never calls it searches with the initial 4.
void TrivokEngine::setDepth(int depth) {
    trivokDepth = depth;
}

int TrivokEngine::getDepth() const {
    return trivokDepth;
}

void TrivokEngine::reset() {
    resetCommonState({COLOR_WHITE, COLOR_RED, COLOR_BLACK});
    resetTurnAndPlayers();
    placeStartPosition();
    // Reads the cells just placed, as does buildCastlingAndPawnCells below, so both must run after
    // placeStartPosition and before any move changes the board.
    createFigures();
    buildPositionTables();
    buildCastlingAndPawnCells();
    ChessFigureInfo::sortFieldWidth = FIELD_CELLS;
    for (auto& kit : board().kits) {
        // The comparator returns a signed result, negative when a comes first. Figures that
        // compare equal stay in ascending cell order, the order in which createFigures added them.
        std::stable_sort(kit.begin(), kit.end(), [](const auto* a, const auto* b) {
            return ChessFigureInfo::sortOnMaterialCostAsc(*a, *b) < 0;
        });
    }
    finishReset();
}

void TrivokEngine::resetTurnAndPlayers() {
    setTurn(COLOR_WHITE);
    evaluation().scoredSide = COLOR_WHITE;
    evaluation().firstOpponent = COLOR_RED;
    evaluation().secondOpponent = COLOR_BLACK;
    _undoFloor = 0;
    _timeOutEntryPending = {};
    _skipFinishesMove = false;
}

void TrivokEngine::placeStartPosition() {
    const TrivokCellsMap& map = _tables->cellsMap();
    for (Cell cell = 0; cell < FIELD_SIZE; ++cell) {
        // Marks the holes of the grid with CELL_NULL, which is what isValidCell tests later. The
        // pieces are then written over the empty cells.
        board().cells[static_cast<std::size_t>(cell)] =
            map.getNeighborsVector(cell) == nullptr ? CELL_NULL : CELL_EMPTY;
    }
    for (const auto& [cell, code] : BACK_RANKS)
        board().cells[static_cast<std::size_t>(cell)] = code;
    for (const auto& [colour, cells] : PAWN_RANKS) {
        for (const Cell cell : cells)
            board().cells[static_cast<std::size_t>(cell)] = colour | P;
    }
}

// Appends to the store and the kits, adds to the material and looks for an empty bishop slot, so
// all of these must have been cleared before. The store owns the figures through unique pointers;
// pieces, kits, kings and bishops hold plain pointers to the same objects, which stay valid when
// the store grows but not when a figure is removed from it.
void TrivokEngine::createFigures() {
    for (Cell cell = 0; cell < FIELD_SIZE; ++cell) {
        const CellCode code = board().cells[static_cast<std::size_t>(cell)];
        if (!isFigure(code)) continue;
        const auto colour = static_cast<std::size_t>(colorOf(code));
        auto& figure = board().store.emplace_back(
            std::make_unique<ChessFigureInfo>(ChessFigureInfo::create(code, cell)));
        figure->figureCurrentType = code;
        if (figureOf(code) == FIGURE_BISHOP) {
            auto& pair = board().bishops[colour];
            (pair[0] == nullptr ? pair[0] : pair[1]) = figure.get();
        } else if (figureOf(code) == FIGURE_KING) {
            board().kings[colour] = figure.get();
            evaluation().kingCastled[colour] = 0;
            // The king's start row stands for the back rank of its colour; with 12 cells to a row,
            // white's king on 136 gives row 11.
            moveTables().baseRows[colour] = cell / FIELD_CELLS;
        }
        board().pieces[static_cast<std::size_t>(cell)] = figure.get();
        board().kits[colour].push_back(figure.get());
        evaluation().material[colour] += figure->materialCost;
    }
}

void TrivokEngine::buildPositionTables() {
    const std::vector<int> zeros(FIELD_SIZE, 0);
    for (const Colour colour : {COLOR_WHITE, COLOR_BLACK, COLOR_RED}) {
        // Tables are indexed by the full code, colour and piece together, because the pawn tables
        // differ between colours: what is the own sector for one is foreign to the others.
        const auto at = [&](PieceBit piece) { return static_cast<std::size_t>(colour | piece); };
        evaluation().middleTables[at(P)] = blockTable(PAWN_MIDDLE_OWN, PAWN_MIDDLE_OTHER, colour);
        evaluation().endingTables[at(P)] = blockTable(PAWN_ENDING_OWN, PAWN_ENDING_OTHER, colour);
        for (auto* tables : {&evaluation().middleTables, &evaluation().endingTables}) {
            (*tables)[at(N)] = blockTable(KNIGHT_BLOCK, KNIGHT_BLOCK, colour);
            (*tables)[at(BI)] = blockTable(BISHOP_BLOCK, BISHOP_BLOCK, colour);
            (*tables)[at(RO)] = zeros;
            (*tables)[at(Q)] = zeros;
        }
        // The two king tables pull in opposite directions: a king on a centre cell scores -24 in
        // the middle game and 36 in the ending.
        evaluation().middleTables[at(K)] = blockTable(KING_MIDDLE_BLOCK, KING_MIDDLE_BLOCK, colour);
        evaluation().endingTables[at(K)] = blockTable(KING_ENDING_BLOCK, KING_ENDING_BLOCK, colour);
    }
}

void TrivokEngine::buildCastlingAndPawnCells() {
    // Each side is a row of ten cells. For white's long side the king goes from 136 to 134 and the
    // rook from 132 to 135; 135, 134 and 133 must be empty, but only 136, 135 and 134 free of
    // attack, since the king never touches 133. The king's own cell is in that last group, so
    // castling out of check is ruled out.
    for (const auto& [colour, sides] : CASTLINGS) {
        moveTables().castlings[static_cast<std::size_t>(colour)] = sides;
    }
    // A colour promotes on every cell where another colour's pieces other than pawns start.
    for (Cell cell = 0; cell < FIELD_SIZE; ++cell) {
        const CellCode code = board().cells[static_cast<std::size_t>(cell)];
        if (!isFigure(code)) continue;
        if (code & FIGURE_PAWN) {
            // The mark carries no colour: it says that some pawn starts here, not whose.
            moveTables().pawnStartCells[static_cast<std::size_t>(cell)] = 1;
            continue;
        }
        for (const Colour colour : {COLOR_WHITE, COLOR_RED, COLOR_BLACK}) {
            // Cell 0 holds a red rook at the start, so it becomes a promotion cell for white and
            // black but not for red. With eight such pieces per colour, each colour gets 16
            // promotion cells.
            if (colour != colorOf(code)) {
                moveTables().promotionCells[static_cast<std::size_t>(colour)]
                                           [static_cast<std::size_t>(cell)] = 1;
            }
        }
    }
}

bool TrivokEngine::isValidCell(Cell cell) const {
    // The range test has to come first, as it guards the array access. The answer depends on the
    // marks set by placeStartPosition, so it holds only after a reset.
    return cell >= 0 && cell < FIELD_SIZE &&
           board().cells[static_cast<std::size_t>(cell)] != CELL_NULL;
}

}  // namespace trivok
