/*
 * Sets up a classical game and precomputes where each piece could go from each cell of an empty
 * board. A reset places the pieces first, because the occupied sets, the promotion cells and the
 * pawn start cells are read from that placement. The move table is built next, and the capture
 * rays are derived from it as bit sets, so a change to the order of rays or pawn slots reaches
 * both. These tables hold geometry alone; blockers, turns and legality are left to the code that
 * walks them.
 */
#include "engine/chess2/Chess2Engine.hpp"

#include <algorithm>
#include <utility>

namespace trivok {
namespace {

using Step = std::pair<int, int>;  // column step, row step

constexpr Step KNIGHT_STEPS[] = {{-1, -2}, {1, -2}, {-2, -1}, {2, -1},
                                 {-2, 1},  {2, 1},  {-1, 2},  {1, 2}};
constexpr Step KING_STEPS[] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0},
                               {1, 0},   {-1, 1}, {0, 1},  {1, 1}};
constexpr Step BISHOP_RAYS[] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
constexpr Step ROOK_RAYS[] = {{0, -1}, {-1, 0}, {1, 0}, {0, 1}};

// Indexed by column for both colours. The king on column 4 and the rooks on columns 0 and 7 are
// what the castling records below assume.
constexpr PieceBit BACK_RANK[] = {ChessCodes::FIGURE_ROOK,   ChessCodes::FIGURE_KNIGHT,
                                  ChessCodes::FIGURE_BISHOP, ChessCodes::FIGURE_QUEEN,
                                  ChessCodes::FIGURE_KING,   ChessCodes::FIGURE_BISHOP,
                                  ChessCodes::FIGURE_KNIGHT, ChessCodes::FIGURE_ROOK};
constexpr PieceBit FIGURES_ORDER[] = {ChessCodes::FIGURE_PAWN,   ChessCodes::FIGURE_KNIGHT,
                                      ChessCodes::FIGURE_BISHOP, ChessCodes::FIGURE_ROOK,
                                      ChessCodes::FIGURE_QUEEN,  ChessCodes::FIGURE_KING};
constexpr Colour COLORS_ORDER[] = {ChessCodes::COLOR_WHITE, ChessCodes::COLOR_BLACK};

// Per colour: the row a pawn starts on, its row step, and the row it takes en passant from.
struct PawnGeometry {
    int startRow;
    int rowStep;
    int enPassantRow;
};
// White moves towards row 0. Its en passant row is 3 because a black pawn that starts on row 1
// lands there after a double step; black's row 4 mirrors this.
constexpr PawnGeometry pawnGeometry(Colour colour) {
    return colour == ChessCodes::COLOR_WHITE ? PawnGeometry{6, -1, 3} : PawnGeometry{1, 1, 4};
}

// King's side then queen's side: king, rook, king's target, rook's target, must be empty (three,
// -1 for none), must not be attacked (three).
constexpr std::array<std::array<Cell, 10>, 2> WHITE_CASTLINGS = {{
    {60, 63, 62, 61, 61, 62, -1, 60, 61, 62},
    {60, 56, 58, 59, 59, 58, 57, 60, 59, 58},
}};
// Side 1 has three cells that must be empty, 3, 2 and 1, but only 4, 3 and 2 must be free of
// attack: the rook passes over cell 1, the king does not.
constexpr std::array<std::array<Cell, 10>, 2> BLACK_CASTLINGS = {{
    {4, 7, 6, 5, 5, 6, -1, 4, 5, 6},
    {4, 0, 2, 3, 3, 2, 1, 4, 3, 2},
}};

}  // namespace

// One value per thread: setDepth changes the depth for the calling thread alone, and every other
// thread starts at DEFAULT_DEPTH.
thread_local int Chess2Engine::DEPTH = Chess2Engine::DEFAULT_DEPTH;

Chess2Engine::Chess2Engine(std::shared_ptr<OpeningBook> openingsManager, EngineParams params)
    : GameEngine(std::move(openingsManager), params) {}

void Chess2Engine::setDepth(int depth) {
    DEPTH = depth;
}

int Chess2Engine::getDepth() const {
    return DEPTH;
}

bool Chess2Engine::isValidCell(Cell cell) const {
    // While there is no board, the range test alone decides; otherwise a cell marked CELL_NULL is
    // refused too.
    return cell >= 0 && cell < FIELD_SIZE &&
           (board().cells.empty() || board().cells[static_cast<std::size_t>(cell)] != CELL_NULL);
}

// Column and row are tested separately so that a step cannot wrap round the edge. From cell 7 a
// step of one column would give 8, a number in range but on the next row; column 8 is refused
// first.
bool Chess2Engine::isValidCellByDelta(Cell cell, int columnStep, int rowStep) const {
    const int column = cell % FIELD_CELLS + columnStep;
    const int row = cell / FIELD_CELLS + rowStep;
    return column >= 0 && column < FIELD_CELLS && row >= 0 && row < FIELD_ROWS &&
           isValidCell(cell + columnStep + FIELD_CELLS * rowStep);
}

void Chess2Engine::reset() {
    resetCommonState({COLOR_WHITE, COLOR_BLACK});
    setupStartPosition();
    countOccupied();
    // The tables depend on the board's shape and not on the pieces, so they are built only while
    // the move table is empty. The rays are read from the finished table and must come second.
    if (moveTables().moves.empty()) {
        buildMoveTables();
        buildCaptureRays();
    }
    initPositionTables();
    moveTables().castlings[COLOR_WHITE] = WHITE_CASTLINGS;
    moveTables().castlings[COLOR_BLACK] = BLACK_CASTLINGS;
    for (const Colour colour : COLORS_ORDER) {
        for (Cell cell = 0; cell < FIELD_SIZE; ++cell) {
            const CellCode code = board().cells[static_cast<std::size_t>(cell)];
            const bool otherPiece =
                isFigure(code) && colorOf(code) != colour && figureOf(code) != FIGURE_PAWN;
            // A pawn promotes where the other side's pieces other than pawns start: cells 0 to 7
            // for white, 56 to 63 for black. This reads the start position, so it must run before
            // any move is made.
            moveTables()
                .promotionCells[static_cast<std::size_t>(colour)][static_cast<std::size_t>(cell)] =
                otherPiece ? 1 : 0;
            if (figureOf(code) == FIGURE_PAWN) {
                moveTables().pawnStartCells[static_cast<std::size_t>(cell)] = 1;
            }
        }
    }
    sortKits();
    finishReset();
}

// Fills the cell codes first, then makes one record per occupied cell. The store owns the records;
// the piece map, the kits, the bishop pair and the king entries hold plain pointers, which stay
// valid as the store grows because each record is allocated on its own.
void Chess2Engine::setupStartPosition() {
    for (int column = 0; column < FIELD_CELLS; ++column) {
        board().cells[static_cast<std::size_t>(column)] = BACK_RANK[column] | COLOR_BLACK;
        board().cells[static_cast<std::size_t>(8 + column)] = FIGURE_PAWN | COLOR_BLACK;
        board().cells[static_cast<std::size_t>(48 + column)] = FIGURE_PAWN | COLOR_WHITE;
        board().cells[static_cast<std::size_t>(56 + column)] = BACK_RANK[column] | COLOR_WHITE;
    }
    for (Cell cell = 0; cell < FIELD_SIZE; ++cell) {
        const CellCode code = board().cells[static_cast<std::size_t>(cell)];
        if (!isFigure(code)) continue;
        const auto colour = static_cast<std::size_t>(colorOf(code));
        board().store.push_back(
            std::make_unique<ChessFigureInfo>(ChessFigureInfo::create(code, cell)));
        ChessFigureInfo* figure = board().store.back().get();
        board().pieces[static_cast<std::size_t>(cell)] = figure;
        board().kits[colour].push_back(figure);
        evaluation().material[colour] += figure->materialCost;
        if (figureOf(code) == FIGURE_BISHOP) {
            // Cells are visited in ascending order, so slot 0 takes the bishop on the lower cell:
            // 2 before 5 for black, 58 before 61 for white. The slots must be null beforehand.
            auto& bishops = board().bishops[colour];
            (bishops[0] == nullptr ? bishops[0] : bishops[1]) = figure;
        } else if (figureOf(code) == FIGURE_KING) {
            board().kings[colour] = figure;
            evaluation().kingCastled[colour] = 0;
            moveTables().baseRows[colour] = cell / FIELD_CELLS;
        }
    }
}

void Chess2Engine::buildMoveTables() {
    moveTables().moves.reset(FIELD_SIZE);
    for (Cell cell = 0; cell < FIELD_SIZE; ++cell) {
        for (const PieceBit figure : FIGURES_ORDER) {
            for (const Colour colour : COLORS_ORDER) {
                buildFigureTables(cell, figure, colour);
            }
        }
    }
    moveTables().moves.finish();
}

void Chess2Engine::buildCaptureRays() {
    const auto cellsOf = [](MoveTable::Ray ray) {
        std::uint64_t cells = 0;
        for (const Cell cell : ray) {
            cells |= bitOf(cell);
        }
        return cells;
    };
    for (Cell cell = 0; cell < FIELD_SIZE; ++cell) {
        CaptureRays& from = _captureRays[static_cast<std::size_t>(cell)];
        // White stands for both colours here: colour changes the table of pawns only.
        const auto queenRays = moveTables().moves.rays(cell, FIGURE_QUEEN | COLOR_WHITE);
        for (std::size_t ray = 0; ray < queenRays.size(); ++ray) {
            from.rays[ray] = cellsOf(queenRays[ray]);
            // Each step along a ray adds the same amount, so its first cell tells the direction of
            // the whole ray. From cell 27, ray 0 begins at 18 and leaves its bit clear, while ray
            // 3 begins at 36 and sets bit 3. A ray that is empty at the edge leaves the bit clear.
            if (!queenRays[ray].empty() && queenRays[ray][0] > cell) from.ascending |= 1u << ray;
        }
        from.knight = cellsOf(moveTables().moves.rays(cell, FIGURE_KNIGHT | COLOR_WHITE)[0]);
        from.king = cellsOf(moveTables().moves.rays(cell, FIGURE_KING | COLOR_WHITE)[0]);
        for (const Colour colour : COLORS_ORDER) {
            const MoveTable::Ray slots = moveTables().moves.rays(cell, FIGURE_PAWN | colour)[0];
            for (const int slot : {PAWN_CAPTURE_A, PAWN_CAPTURE_B}) {
                const Cell to = slots[static_cast<std::size_t>(slot)];
                // A slot off the board holds -1, which must not reach bitOf, since a shift by a
                // negative count is undefined.
                if (to >= 0) from.pawn[static_cast<std::size_t>(colour)] |= bitOf(to);
            }
        }
    }
}

// Counts from the board from scratch. Making and taking back moves only flip bits in these sets,
// so they must be right before the first move.
void Chess2Engine::countOccupied() {
    _occupied.fill(0);
    for (Cell cell = 0; cell < FIELD_SIZE; ++cell) {
        const CellCode code = board().cells[static_cast<std::size_t>(cell)];
        if (isFigure(code)) _occupied[static_cast<std::size_t>(colorOf(code))] |= bitOf(cell);
    }
}

// Pawns get one list of six fixed slots with -1 where a move does not exist, since readers index
// it by slot. Knights and kings get one list without gaps, and line pieces one list per direction.
void Chess2Engine::buildFigureTables(Cell cell, PieceBit figure, Colour colour) {
    const auto to = [cell](Step step) { return cell + step.first + FIELD_CELLS * step.second; };
    const auto stepOrNone = [&](Step step, bool allowed) {
        return allowed && isValidCellByDelta(cell, step.first, step.second) ? to(step) : -1;
    };
    const auto jumps = [&](std::span<const Step> steps) {
        std::vector<Cell> list;
        for (const Step& step : steps) {
            if (isValidCellByDelta(cell, step.first, step.second)) list.push_back(to(step));
        }
        return std::vector<std::vector<Cell>>{list};
    };
    const auto slides = [&](std::span<const Step> directions, std::vector<std::vector<Cell>> rays) {
        for (const Step& step : directions) {
            // The ray is added even when no step is possible, so that a ray's index always means
            // the same direction. Its cells run from the nearest outwards.
            std::vector<Cell>& ray = rays.emplace_back();
            for (Cell at = cell; isValidCellByDelta(at, step.first, step.second);) {
                at += step.first + FIELD_CELLS * step.second;
                ray.push_back(at);
            }
        }
        return rays;
    };
    std::vector<std::vector<Cell>> rays;
    const int row = cell / FIELD_CELLS;
    const PawnGeometry pawn = pawnGeometry(colour);
    const int dy = pawn.rowStep;
    switch (figure) {
        case FIGURE_PAWN:
            // A white pawn on 52 gets 44, 36, 43, 45, -1, -1. The last two slots name the cell
            // beside the pawn, where the victim stands, not the cell moved to: on 28 capture A
            // goes to 19 and its en passant slot is 27. For black the A side is the higher column,
            // as the column step follows the row step.
            rays = {{stepOrNone({0, dy}, true), stepOrNone({0, 2 * dy}, row == pawn.startRow),
                     stepOrNone({dy, dy}, true), stepOrNone({-dy, dy}, true),
                     stepOrNone({dy, 0}, row == pawn.enPassantRow),
                     stepOrNone({-dy, 0}, row == pawn.enPassantRow)}};
            break;
        case FIGURE_KNIGHT:
            rays = jumps(KNIGHT_STEPS);
            break;
        case FIGURE_KING:
            rays = jumps(KING_STEPS);
            break;
        case FIGURE_BISHOP:
            rays = slides(BISHOP_RAYS, {});
            break;
        case FIGURE_ROOK:
            rays = slides(ROOK_RAYS, {});
            break;
        default:
            // The bishop's rays are passed in as the start of the list, so the queen has them at 0
            // to 3 and the rook's at 4 to 7. The capture rays keep these indexes.
            rays = slides(ROOK_RAYS, slides(BISHOP_RAYS, {}));
            break;
    }
    moveTables().moves.set(cell, figure | colour, rays);
}

void Chess2Engine::sortKits() {
    ChessFigureInfo::sortFieldWidth = FIELD_CELLS;
    for (const Colour colour : COLORS_ORDER) {
        auto& kit = board().kits[static_cast<std::size_t>(colour)];
        // The sort is stable, so pieces that compare equal stay in the ascending cell order in
        // which the setup added them.
        std::stable_sort(kit.begin(), kit.end(),
                         [](const ChessFigureInfo* a, const ChessFigureInfo* b) {
                             return ChessFigureInfo::sortOnMaterialCostAsc(*a, *b) < 0;
                         });
    }
}

}  // namespace trivok
