/*
 * Computes the neighbours of every board cell and walks them to find pawn, knight and slider
 * targets. The constructor fills _cellsMap from three sector frames, then adds the six centre
 * cells from a fixed table. Each stored vector is in the frame of the cell's own sector, so a walk
 * that crosses a seam has to read the next cell through translateCellMap, with the frame it
 * started in, to keep its direction. Rays through the centre are the exception: they switch to the
 * frame of the sector they enter.
 */
#include "engine/trivok/TrivokCellsMap.hpp"

#include <algorithm>
#include <string_view>

#include "engine/commonObjects/ChessCodes.hpp"
#include "engine/trivok/TrivokNotationHelper.hpp"

namespace trivok {
namespace {

constexpr Colour WHITE = ChessCodes::COLOR_WHITE;
constexpr Colour BLACK = ChessCodes::COLOR_BLACK;
constexpr Colour RED = ChessCodes::COLOR_RED;
constexpr int NONE = -1;

// A sector's own frame: files from its owner's left to right, ranks from its back rank to the
// centre, and the rank of the neighbouring sector beyond the seam for the outer files.
struct SectorFrame {
    int color;
    std::string_view letters;
    std::array<int, 4> ranks;
    int beyondLeft;   // for x 0-2
    int beyondRight;  // for x 5-7
};

constexpr std::array<SectorFrame, 3> FRAMES = {{
    {WHITE, "abcdefgh", {1, 2, 3, 4}, 9, 5},
    {RED, "nmlkdcba", {12, 11, 10, 9}, 5, 4},
    {BLACK, "hgfeklmn", {8, 7, 6, 5}, 4, 9},
}};

// The step of each direction slot in a sector frame.
constexpr std::array<std::array<int, 2>, 8> SLOT_STEPS = {
    {{1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}, {0, 1}, {1, 1}}};

// Slots 0-7 of a vector turned by 180 degrees; the centre link stays.
constexpr std::array<int, 9> ROTATED_SLOT = {4, 5, 6, 7, 0, 1, 2, 3, 8};

// Names the arguments in slot order, so a centre row can be read as right, bottom right, bottom
// and so on round to top right, then the link across the centre.
constexpr std::array<int, 9> centreRow(int r, int br, int b, int bl, int l, int tl, int t, int tr,
                                       int adj) {
    return {r, br, b, bl, l, tl, t, tr, adj};
}

// The six centre cells, whose neighbours the frames cannot give.
constexpr std::array<std::pair<int, std::array<int, 9>>, 6> CENTRE_VECTORS = {{
    {99, centreRow(100, 112, 111, 110, 98, 38, 39, 44, 88)},
    {100, centreRow(101, 113, 112, 111, 99, 39, 88, 89, 92)},
    {44, centreRow(39, 27, 32, 33, 45, 93, 92, 88, 99)},
    {39, centreRow(38, 26, 27, 32, 44, 92, 99, 98, 100)},
    {88, centreRow(92, 80, 76, 77, 89, 101, 100, 99, 44)},
    {92, centreRow(93, 81, 80, 76, 88, 100, 44, 45, 39)},
}};

// Bounds the ray loops. The centre links close into cycles (99 to 88, 88 to 44, 44 back to 99), so
// a walk that kept following slot 8 would otherwise never end.
constexpr int MAX_RAY = 1000;

// Ranks count upwards while grid rows count downwards: rank 12 is row 0 and rank 1 is row 11.
int frameCell(const SectorFrame& frame, int x, int rankNumber) {
    const TrivokNotationHelper& helper = TrivokNotationHelper::instance();
    const int column = helper.letterToColumnIndex(frame.letters[static_cast<std::size_t>(x)]);
    return helper.getIndexByCoords(column, 12 - rankNumber);
}

}  // namespace

TrivokCellsMap::TrivokCellsMap() {
    init();
}

void TrivokCellsMap::init() {
    for (int sector = 0; sector < 3; ++sector)
        buildSectorRanks(sector, 0, 2);
    for (int sector = 0; sector < 3; ++sector)
        buildSectorRanks(sector, 3, 3);
    buildCentre();
}

// Inner ranks see only their own sector; the seam rank also sees the rank beyond the seam, which
// acts as a fifth rank of the frame. The two centre cells of the seam are left to buildCentre.
void TrivokCellsMap::buildSectorRanks(int sector, int firstY, int lastY) {
    const SectorFrame& frame = FRAMES[static_cast<std::size_t>(sector)];
    const bool seam = firstY == 3;
    for (int y = firstY; y <= lastY; ++y) {
        for (int x = 0; x < 8; ++x) {
            if (seam && (x == 3 || x == 4)) continue;
            // The side is chosen by the cell's own x, not by the neighbour's. The white cell c4 (x
            // 2) therefore looks up and to the right at d9, in the sector beyond its left half,
            // although its neighbour has x 3.
            const int beyond = x <= 2 ? frame.beyondLeft : frame.beyondRight;
            const int maxY = seam ? 4 : 3;
            Vector vector;
            vector.fill(NONE);
            for (int slot = 0; slot < 8; ++slot) {
                const int nx = x + SLOT_STEPS[static_cast<std::size_t>(slot)][0];
                const int ny = y + SLOT_STEPS[static_cast<std::size_t>(slot)][1];
                if (nx < 0 || nx > 7 || ny < 0 || ny > maxY) continue;
                const int rankNumber = ny == 4 ? beyond : frame.ranks[static_cast<std::size_t>(ny)];
                vector[static_cast<std::size_t>(slot)] = frameCell(frame, nx, rankNumber);
            }
            _cellsMap[static_cast<std::size_t>(
                frameCell(frame, x, frame.ranks[static_cast<std::size_t>(y)]))] = vector;
        }
    }
}

void TrivokCellsMap::buildCentre() {
    for (const auto& [cell, vector] : CENTRE_VECTORS) {
        _cellsMap[static_cast<std::size_t>(cell)] = vector;
    }
}

const TrivokCellsMap::Vector* TrivokCellsMap::getNeighborsVector(int cell) const {
    if (cell < 0 || cell >= GRID_SIZE) return nullptr;
    const auto& vector = _cellsMap[static_cast<std::size_t>(cell)];
    return vector ? &*vector : nullptr;
}

// One rotated copy per cell is enough, because a cell looks the same from both foreign colours.
// The copy is made on first request and kept, which is why this method and the walks built on it
// are not const.
const TrivokCellsMap::Vector* TrivokCellsMap::translateCellMap(int cell, int color) {
    const Vector* own = getNeighborsVector(cell);
    if (own == nullptr || getColorOfZone(cell) == color) return own;
    auto& rotated = _translatedCellsMap[static_cast<std::size_t>(cell)];
    if (!rotated) {
        rotated.emplace();
        for (std::size_t slot = 0; slot < SLOTS; ++slot) {
            (*rotated)[slot] = (*own)[static_cast<std::size_t>(ROTATED_SLOT[slot])];
        }
    }
    return &*rotated;
}

// The ranges also cover holes in the grid, such as cell 4, so a colour returned here does not
// prove that the cell is on the board; getNeighborsVector decides that.
int TrivokCellsMap::getColorOfZone(int cell) {
    if (cell >= 0 && cell <= 47) return RED;
    if (cell >= 52 && cell <= 95) return BLACK;
    if (cell >= 96 && cell <= 139) return WHITE;
    return NONE;
}

int TrivokCellsMap::getCellMapIndexByDxDy(int dx, int dy) {
    for (int slot = 0; slot < 8; ++slot) {
        const auto& step = SLOT_STEPS[static_cast<std::size_t>(slot)];
        if (step[0] == dx && step[1] == dy) return slot;
    }
    // Any pair that is not a single step, (0, 0) included, ends up here and means the link across
    // the centre.
    return D_ADJACENT;
}

int TrivokCellsMap::getNextCellPawn(int color, int cell, int dx, int dy) {
    const Vector* vector = translateCellMap(cell, color);
    if (vector == nullptr) return NONE;
    // A double step is two single ones: dy 2 is cut to 1 here and the second step is read from the
    // cell reached. For white, cell 120 with dx 0 and dy 2 goes over 108 to 96.
    const int next =
        (*vector)[static_cast<std::size_t>(getCellMapIndexByDxDy(dx, std::min(dy, 1)))];
    if (dy != 2 || next == NONE) return next;
    const Vector* second = translateCellMap(next, color);
    return second == nullptr ? NONE
                             : (*second)[static_cast<std::size_t>(getCellMapIndexByDxDy(dx, 1))];
}

int TrivokCellsMap::getNextCellKN(int cell, const std::array<int, 3>& steps) {
    // The frame stays that of the start cell for all three steps, even after the path has entered
    // another sector; otherwise "up" would turn round halfway.
    const int frameColor = getColorOfZone(cell);
    int current = cell;
    for (const int slot : steps) {
        const Vector* vector = translateCellMap(current, frameColor);
        if (vector == nullptr) return NONE;
        current = (*vector)[static_cast<std::size_t>(slot)];
        if (current == NONE) return NONE;
    }
    return current;
}

std::optional<TrivokCellsMap::Ray> TrivokCellsMap::getNextCellsQRB(int cell, int dx, int dy) {
    if (getNeighborsVector(cell) == nullptr) return std::nullopt;
    if (dx == THROUGH_CENTRE && dy == THROUGH_CENTRE) return rayThroughCentre(cell);
    const auto slot = static_cast<std::size_t>(getCellMapIndexByDxDy(dx, dy));
    const int frameColor = getColorOfZone(cell);
    Ray ray;
    int current = cell;
    while (static_cast<int>(ray.size()) < MAX_RAY) {
        // Needs no null check, as every neighbour stored in the map is itself a board cell. From
        // 96 going up, the ray crosses the seam to 36 and, with the slots now turned, runs on over
        // 24 and 12 to 0.
        const int next = (*translateCellMap(current, frameColor))[slot];
        if (next == NONE) break;
        ray.push_back(next);
        current = next;
    }
    return ray;
}

// The big diagonals fork at the centre: past the centre cell the ray goes on in the sector just
// entered, along its diagonal away from the centre.
TrivokCellsMap::Ray TrivokCellsMap::rayThroughCentre(int cell) {
    int centre = cell;
    const bool fromRun = !isAdjacentCell(cell);
    if (fromRun) {
        if (!isCellOnBigDiagonal(cell)) return {};
        centre = getAdjacentCellOfThisDiagonal(cell);
    }
    Ray ray;
    // A cell on the run first collects the rest of its own diagonal, the centre cell included: 132
    // gives 121, 110, 99. A centre cell has nothing to collect and starts with its link.
    if (fromRun) {
        const auto* start = std::find(BIG_DIAGONALS_CELLS.begin(), BIG_DIAGONALS_CELLS.end(), cell);
        const auto* end = std::find(start, BIG_DIAGONALS_CELLS.end(), centre);
        ray.assign(start + 1, end + 1);
    }
    int current = (*getNeighborsVector(centre))[D_ADJACENT];
    // Here the vectors are read unrotated, so "bottom" leads to the back rank of the sector just
    // entered. Left or right depends on which of its two centre cells was reached: the ray from
    // 132 enters at 88 and goes down left over 77 and 66 to 55.
    const std::size_t slot = current == 100 || current == 92 || current == 39
                                 ? static_cast<std::size_t>(D_BOTTOM_RIGHT)
                                 : static_cast<std::size_t>(D_BOTTOM_LEFT);
    while (current != NONE && static_cast<int>(ray.size()) < MAX_RAY) {
        ray.push_back(current);
        current = (*getNeighborsVector(current))[slot];
    }
    return ray;
}

// Around the centre the order of the steps changes the target, so one path has to be tried in all
// orders. From 111, up, up, right ends on 44, while up, right, up ends on 88.
std::array<std::array<int, 3>, 6> TrivokCellsMap::getCombos(const std::array<int, 3>& t) {
    const auto [a, b, c] = t;
    return {{{a, b, c}, {a, c, b}, {b, a, c}, {b, c, a}, {c, a, b}, {c, b, a}}};
}

bool TrivokCellsMap::isAdjacentCell(int cell) {
    return std::find(ADJACENT_CELLS.begin(), ADJACENT_CELLS.end(), cell) != ADJACENT_CELLS.end();
}

// Relies on each run being listed corner first: the next centre cell at or after the cell is the
// end of its own run, 99 for 121. A cell on no big diagonal gives -1.
int TrivokCellsMap::getAdjacentCellOfThisDiagonal(int cell) {
    const auto* at = std::find(BIG_DIAGONALS_CELLS.begin(), BIG_DIAGONALS_CELLS.end(), cell);
    const auto* centre = std::find_if(at, BIG_DIAGONALS_CELLS.end(), isAdjacentCell);
    return centre == BIG_DIAGONALS_CELLS.end() ? NONE : *centre;
}

}  // namespace trivok
