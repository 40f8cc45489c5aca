/*
 * Draws an 8 by 8 tutorial position with its marks and piece glides, all addressed by one cell
 * index of row times 8 plus column. The frame, the chequered cells and the mark layer are stacked
 * once on creation; piece views are added later and so lie over the marks. The piece map is keyed
 * by the cell a piece was placed on, and a glide leaves that key alone until the next position
 * rebuilds the map.
 */
#include "views/gui/dialogs/dialogElements/howToPlay/HowToBoard2.hpp"

#include <cmath>

#include "framework/shared/GamePallete.hpp"
#include "model/AssetLib.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/QuadBatch.hpp"
#include "views/gameViews/game02Items/Chess2CellView.hpp"
#include "views/gui/dialogs/dialogElements/howToPlay/HowToArrow.hpp"

namespace trivok {

namespace {
constexpr double ARROW_INSET_SIDE = HowToBoard2::QUAD_SIZE;

// Top left corner of a cell: index 10 is column 2, row 1, so it gives (125, 62.5).
Point cellOrigin(int cell) {
    return {(cell % HowToBoard2::FIELD_SIZE_X) * HowToBoard2::QUAD_SIZE,
            (cell / HowToBoard2::FIELD_SIZE_X) * HowToBoard2::QUAD_SIZE};
}
}  // namespace

// Straight-line distance in cells sets the time: from 0 to 35 is 3 columns and 4 rows, 5 cells, so
// 0.5 + 0.2 * 5 = 1.5 s. Equal cells give the base 0.5 s, which times a fade.
double HowToBoard2::moveSeconds(int from, int to) {
    const double dc = from % FIELD_SIZE_X - to % FIELD_SIZE_X;
    const double dr = from / FIELD_SIZE_X - to / FIELD_SIZE_X;
    return HowToTiming::TWEEN_SEC_BASE + HowToTiming::TWEEN_SEC_FOR_CELL * std::hypot(dc, dr);
}

void HowToBoard2::afterCreate() {
    // The game's square frame round the cells: its window is 1120 of its 1240, 60 in.
    const double s = W / 1120;
    // With s near 0.446 the frame is about 553.6 units wide and starts near -26.8, so its window
    // falls on 0 to 500, where the cells are.
    auto frame = AssetLib::getImage("img_Board_2");
    frame->setWidth(1240 * s);
    frame->setHeight(1240 * s);
    frame->setPosition(-60 * s, -60 * s);
    frame->setName("imgFrame");
    addChild(frame);
    _spCellsBack = std::make_shared<QuadBatch>();
    for (int i = 0; i < FIELD_SIZE_X * FIELD_SIZE_X; ++i) {
        const int c = i % FIELD_SIZE_X, r = i / FIELD_SIZE_X;
        _spCellsBack->addQuad(Rect{c * QUAD_SIZE, r * QUAD_SIZE, QUAD_SIZE, QUAD_SIZE},
                              (c + r) % 2 == 1 ? GamePallete::getChess2DarkCell()
                                               : GamePallete::getChess2LightCell());
    }
    _spCellsBack->setName("spCellsBack");
    addChild(_spCellsBack);
    _spSelects = std::make_shared<Node>();
    _spSelects->setName("spSelects");
    addChild(_spSelects);
    setTouchable(false);
}

void HowToBoard2::dropFigures() {
    for (auto& [cell, view] : _figures) {
        view->destroy();
        view->removeFromParent();
    }
    _figures.clear();
}

void HowToBoard2::showPosition(const std::vector<int>& codes) {
    dropFigures();
    // Codes past the 64th are ignored, and a shorter list leaves the remaining cells empty.
    for (std::size_t i = 0; i < codes.size() && i < 64; ++i) {
        if (codes[i] == 0) continue;
        const int c = int(i) % FIELD_SIZE_X, r = int(i) / FIELD_SIZE_X;
        auto view = SpriteEx::create<Chess2CellView>();
        view->init(c, r, QUAD_SIZE, QUAD_SIZE, CellCode(codes[i]));
        view->setPosition(c * QUAD_SIZE, r * QUAD_SIZE);
        addChild(view);
        _figures[int(i)] = view;
    }
}

void HowToBoard2::markCell(int cell, Color color) {
    const Point at = cellOrigin(cell);
    auto mark = std::make_shared<Quad>(QUAD_SIZE, QUAD_SIZE, color);
    mark->setPosition(at.x, at.y);
    _spSelects->addChild(mark);
    _marked.push_back(cell);
}

void HowToBoard2::markArrow(int source, int target, Color square, Color arrow) {
    markCell(target, square);
    const Point from = cellOrigin(source), to = cellOrigin(target);
    auto shape = makeHowToArrow(ARROW_INSET_SIDE, arrow, from, to);
    shape->setPosition(to.x + QUAD_SIZE / 2, to.y + QUAD_SIZE / 2);
    _spSelects->addChild(shape);
}

void HowToBoard2::removeAllMarks() {
    if (_spSelects) _spSelects->removeChildren();
    _marked.clear();
}

TweenPtr HowToBoard2::animatePiece(int from, int to, double speed) {
    const auto found = _figures.find(from);
    if (found == _figures.end()) return nullptr;
    const auto& view = found->second;
    addChild(view);  // to the front
    // The speed multiplies the time, so 2 makes a glide last twice as long.
    const auto millis = Millis(std::lround(moveSeconds(from, to) * speed * 1000));
    auto tween = std::make_shared<Tween>(view, millis, Ease::Out);
    // A pair of equal cells is a piece leaving the board: it fades where it stands.
    if (to == from) {
        tween->fadeTo(0);
    } else {
        const Point at = cellOrigin(to);
        tween->moveTo(at.x, at.y);
    }
    return tween;
}

void HowToBoard2::clear() {
    HowToBoard::clear();
    dropFigures();
}

void HowToBoard2::destroy() {
    HowToBoard::destroy();
    dropFigures();
    removeChildren();
}

}  // namespace trivok
