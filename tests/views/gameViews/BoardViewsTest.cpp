// Both boards on an off-screen display: touches through the real hit testing at every turn, the
// marks, the figures' turns and sizes, the colour schemes, and pictures of it all to look at.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "BoardFixture.hpp"
#include "engine/chess2/Chess2Engine.hpp"
#include "engine/trivok/TrivokEngine.hpp"
#include "framework/utils/MathUtil.hpp"
#include "views/gameViews/game02Items/Game02Field.hpp"
#include "views/gameViews/game03Items/Game03Field.hpp"

namespace trivok {
namespace {

// Radians in one degree: dividing by it turns a measured angle into degrees, as angleOf does
// further down.
constexpr double DEGREE = std::numbers::pi / 180;

// The engine lives only for this call, so the position is returned by value and belongs to the
// caller. The same holds for chess2Start, whose result the redraw test changes by swapping two
// cells.
std::vector<CellCode> trivokStart() {
    TrivokEngine engine(nullptr, {.initChessMoves = 0});
    engine.reset();
    return engine.field();
}

std::vector<CellCode> chess2Start() {
    Chess2Engine engine(nullptr, EngineParams{0});
    engine.reset();
    return engine.field();
}

// The angle a figure shows on the screen: its own rotation plus every ancestor's.
double screenAngle(const Node& node) {
    // atan2(b, a) is the direction in which the node's x axis ends up, so an even scale drops out
    // of the ratio and only the turn remains. The result lies between -pi and pi.
    const Matrix m = node.transformTo(nullptr);
    return std::atan2(m.b, m.a);
}
// Brings an angle to the nearest turn around zero, between -pi and pi: -240 degrees becomes 120
// and -360 becomes 0. Angles that differ by whole turns can then be compared with one number.
double wrapped(double radians) {
    return std::remainder(radians, 2 * std::numbers::pi);
}

// Puts a board of either game on the fixture's stage in its starting position, at a fixed place
// and size. Each helper also returns the field, so a test can go on turning, marking or redrawing
// it.
class Boards : public BoardFixture {
  protected:
    std::shared_ptr<Game03Field> addTrivok(int turn = 0, bool flipped = false) {
        auto field = Game03Field::create(flipped, turn);
        // The height keeps the picture's proportion of 1320 to 1133: a width of 600 gives 515. The
        // edge zoom in Pictures picks its region in stage units, so it depends on this size and on
        // the position below.
        field->preScalesBounds = Rect{0, 0, 600, 600 * 1133.0 / 1320};
        field->setPosition(10, 150);
        display->stage()->addChild(field);
        field->drawField(trivokStart(), 12, 12);
        return field;
    }
    std::shared_ptr<Game02Field> addChess2(int turn = 0, bool flipped = false) {
        auto field = Game02Field::create(flipped, turn);
        // This board is square, so it gets equal sides, where the three-player one is lower than
        // it is wide.
        field->preScalesBounds = Rect{0, 0, 600, 600};
        field->setPosition(10, 115);
        display->stage()->addChild(field);
        field->drawField(chess2Start(), 8, 8);
        return field;
    }
    void look(const std::string& name) { save(display->snapshot(), name); }
};

TEST_F(Boards, TheCentreOfEveryTrivokCellMapsBackToItAtEveryTurn) {
    const auto field = addTrivok();
    const auto& board = *field->board();
    for (int turn = 0; turn < 3; ++turn) {
        // No position is passed here, only the turn, so the same board is tried in all three
        // orientations.
        field->reDrawField(nullptr, turn);
        EXPECT_EQ(field->currentRotation(), turn);
        for (const auto& cell : board.geometry().cells()) {
            // The list is indexed by cell number and has empty entries for the numbers that belong
            // to no cell.
            if (!cell) continue;
            // The centre is taken in the board's own coordinates and carried to the stage through
            // the current turn. The finger therefore lands somewhere else on the screen at each
            // turn, while the expected cell stays the same.
            const auto sent = tap(board.localToGlobal(cell->getCenterPoint()));
            ASSERT_EQ(sent.size(), 1u) << "turn " << turn << " cell " << cell->index;
            // A cell number is the row times 12 plus the column: cell 100 is row 8, column 4.
            EXPECT_EQ(sent[0].cellY * 12 + sent[0].cellX, cell->index) << "turn " << turn;
            // The point sent with the touch is in the board's own coordinates too, so the turn
            // must have been undone in it as well as in the cell.
            EXPECT_NEAR(sent[0].p.x, cell->getCenterPoint().x, 1e-6);
        }
    }
    // Outside the hexagon, inside the picture: nothing is sent.
    EXPECT_TRUE(tap(board.localToGlobal({20, 20})).empty());
    EXPECT_TRUE(tap(board.localToGlobal(board.geometry().perimeterPoints()[0])).empty());
}

TEST_F(Boards, TrivokTurnsFollowTheOrderOfPlay) {
    const auto field = addTrivok();
    // The king's cell of the colour at the bottom lies below the board's centre on the screen.
    const struct { int turn, king; } bottoms[] = {{1, 3}, {2, 56}, {0, 136}};
    for (const auto& want : bottoms) {
        // The field starts at turn 0, so three toggles give 1, 2 and then 0 again; the list of
        // expected turns starts at 1 for that reason.
        field->toggleRotation();
        EXPECT_EQ(field->currentRotation(), want.turn);
        const auto& board = *field->board();
        const Point king = board.localToGlobal(board.geometry().cell(want.king)->getCenterPoint());
        const Point centre = board.localToGlobal(board.ptCenter());
        // Stage y grows downwards, so a positive difference means the king is below the centre.
        // Asking for 200 rather than 0 rules out a king that is merely off to one side.
        EXPECT_GT(king.y - centre.y, 200) << "turn " << want.turn;
        // The frame and the board are separate nodes with rotations of their own, and they have to
        // turn together or the frame would cover the wrong cells.
        EXPECT_NEAR(field->frame()->rotation(), field->board()->rotation(), 1e-12);
    }
    // An explicit turn is taken as it is: this goes from 0 straight to 2, without passing through
    // 1 as toggling would.
    field->reDrawField(nullptr, 2);
    EXPECT_EQ(field->currentRotation(), 2);
}

TEST_F(Boards, TrivokFiguresStandUprightOrFaceTheirOwners) {
    const auto field = addTrivok(0, true);
    const auto& board = *field->board();
    // Measures a figure's rotation within the board, before the board's own turn is added. It is
    // wrapped because the raw value may be a whole turn away from the expected one.
    const auto angleOf = [&](int cell) {
        return wrapped(board.getCellViewByFieldIndex(cell)->figureRotation()) / DEGREE;
    };
    // Face to face in turn 0: white 0, red +120, black -120 in the board's frame.
    EXPECT_NEAR(angleOf(136), 0, 1e-9);
    EXPECT_NEAR(angleOf(3), 120, 1e-9);
    EXPECT_NEAR(angleOf(56), -120, 1e-9);
    field->toggleRotation();
    EXPECT_NEAR(angleOf(3), 120, 1e-9);  // -240 is +120: red stands upright on the screen
    // The board stands at 240 degrees in turn 1 and red's figure at 120 within it, which makes a
    // full turn and so 0 on the screen. The tolerance of 0.005 radians is about 0.29 degrees.
    EXPECT_NEAR(screenAngle(*board.getCellViewByFieldIndex(3)->getImgFigure()->view), 0, 0.005);
    EXPECT_NEAR(angleOf(56), -120, 1e-9);
    EXPECT_NEAR(angleOf(136), 0, 1e-9);  // -360
    // The flip is switched off while the board is turned. From here on the figures must stand
    // upright in every turn, whichever side they belong to.
    field->toggleFieldFiguresFlip(false);
    for (int turn = 0; turn < 3; ++turn) {
        field->reDrawField(nullptr, turn);
        for (const int cell : {136, 3, 56, 100, 120}) {
            const auto view = board.getCellViewByFieldIndex(cell);
            // A cell without a figure has no picture to measure.
            if (!view->getImgFigure()) continue;
            // The board's axes are scaled apart, which leans a turned figure a quarter degree.
            EXPECT_NEAR(screenAngle(*view->getImgFigure()->view), 0, 0.005) << turn << " " << cell;
        }
    }
}

TEST_F(Boards, TrivokFiguresGrowTowardsTheCentreAlikeOnEveryBoard) {
    const auto first = addTrivok();
    // The second board is made while the first is still on the stage, and at another turn. Both
    // must give the same scales, so neither the turn nor an earlier board may influence them.
    const auto second = addTrivok(1);
    for (const auto* field : {&first, &second}) {
        const auto& board = *(*field)->board();
        EXPECT_NEAR(board.getCellViewByFieldIndex(100)->figureScale(), 0.86, 0.005);
        EXPECT_NEAR(board.getCellViewByFieldIndex(136)->figureScale(), 0.735, 0.005);
        EXPECT_NEAR(board.getCellViewByFieldIndex(132)->figureScale(), 0.7, 0.005);
        // The cell's scale has to arrive at the figure's picture itself, not just be stored in the
        // cell.
        EXPECT_NEAR(board.getCellViewByFieldIndex(136)->getImgFigure()->view->scaleX(), 0.735,
                    0.005);
    }
}

// One step of marking and the marks every touched cell should then show (-1: none).
struct MarkStep {
    const char* what;
    std::function<void(Game03Field&)> act;
    // Pairs of a cell number and the kind of mark expected on it. Cells that are not listed are
    // not looked at in that step.
    std::vector<std::pair<int, int>> expect;
};

TEST_F(Boards, TrivokMarksKeepOneMarkPerCellAndRestoreTheLayerBelow) {
    const auto field = addTrivok();
    // Kind 0 is the selected cell, 1 a target, 2 the last move and 3 a hint. Cell 100 is both a
    // last move and a target, so one mark has to cover the other there; the -1 among the targets
    // names no cell and must be passed over.
    const std::vector<int> last{124, 100}, targets{112, -1, 100}, hint{124, 88};
    const MarkStep steps[] = {
        {"last move", [&](auto& f) { f.selectCellLastMove(&last); }, {{124, 2}, {100, 2}}},
        {"select over it",
         [&](auto& f) { f.selectCell(4, 10, &targets); },
         {{124, 0}, {112, 1}, {100, 1}, {88, -1}}},
        {"hint", [&](auto& f) { f.selectCellHint(&hint); }, {{124, 3}, {88, 3}, {112, 1}}},
        {"new selection clears the hint",
         [&](auto& f) { f.selectCell(5, 10, nullptr); },
         {{125, 0}, {124, 2}, {88, -1}, {112, -1}, {100, 2}}},
        {"deselect", [&](auto& f) { f.selectCell(); }, {{125, -1}, {124, 2}, {100, 2}}},
        {"clear last", [&](auto& f) { f.selectCellLastMove(); }, {{124, -1}, {100, -1}}},
    };
    const auto& board = *field->board();
    // The steps share one field, and each starts from the marks the previous one left, so their
    // order matters. Cell 124 goes through 2, 0, 3, 2, 2 and none: selecting (4, 10) covers the
    // last move, the hint covers that, and the new selection at 125 uncovers the last move again.
    for (const MarkStep& step : steps) {
        step.act(*field);
        for (const auto& [cell, kind] : step.expect) {
            const auto view = board.getCellViewByFieldIndex(cell);
            // An unmarked cell counts as -1 whatever kind it reports, so both cases can be
            // compared with one number.
            EXPECT_EQ(view->isSelected() ? view->selectedKind() : -1, kind)
                << step.what << ": cell " << cell;
            if (kind >= 0) {
                const auto shape = view->markShape(kind);
                ASSERT_NE(shape, nullptr);
                EXPECT_TRUE(shape->visible());
                EXPECT_EQ(shape->alpha(), GamePallete::getTrivokSelectCellAlpha(kind));
            }
        }
    }
    // A given colour makes an opaque shape anew; turning that kind off removes it.
    const auto view = board.getCellViewByFieldIndex(14);
    // Called on the cell directly, past the field's own marking, to give a colour that the palette
    // does not choose.
    view->setSelected(true, 1, Color(0xFF0000));
    EXPECT_EQ(view->markShape(1)->alpha(), 1.0);
    view->setSelected(false, 1, Color(0xFF0000));
    EXPECT_EQ(view->markShape(1), nullptr);
}

TEST_F(Boards, TrivokColourSchemesTintOnlyTheCellsPicture) {
    const auto field = addTrivok();
    // The board's first child is the picture of the cells. The filter belongs on it and not on the
    // board, where it would tint the figures as well.
    const auto picture = field->board()->childAt(0);
    EXPECT_FALSE(picture->filter());
    GamePallete::curCellsColorsIndex = 1;
    // The scheme's index is shared by all boards, and this event tells those on the stage to take
    // it up.
    EVENTS::instance().dispatch(EVENTS::ev_CELLS_COLORS_CHANGED);
    ASSERT_TRUE(picture->filter());
    // The dark cell colour as fractions of 255. It has more red than green, 209 against 139, so a
    // larger green part afterwards shows that the filter shifts the hue.
    const auto green = picture->filter()->apply({0xD1 / 255.f, 0x8B / 255.f, 0x47 / 255.f, 1});
    EXPECT_GT(green[1], green[0]) << "the dark wood turns green";
    EXPECT_FALSE(field->board()->filter());
    GamePallete::curCellsColorsIndex = 0;
    EVENTS::instance().dispatch(EVENTS::ev_CELLS_COLORS_CHANGED);
    EXPECT_FALSE(picture->filter());
}

TEST_F(Boards, Chess2TouchesNameTheBoardsOwnCellsEitherWayUp) {
    const auto field = addChess2();
    const Rect w = field->cellsBounds();
    const double cw = w.width / 8, ch = w.height / 8;
    // Takes a point measured from the corner of the cells' window to the stage. It goes through
    // the body, so the current turn is included.
    const auto at = [&](double x, double y) {
        return field->body()->localToGlobal({w.x + x, w.y + y});
    };
    for (int turn = 0; turn < 2; ++turn) {
        field->reDrawField(nullptr, turn);
        for (int cell = 0; cell < 64; ++cell) {
            // The middle of a cell: number 52 is column 4, row 6, which gives 4.5 cell widths and
            // 6.5 cell heights.
            const auto sent = tap(at((cell % 8 + 0.5) * cw, (cell / 8 + 0.5) * ch));
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(sent[0].cellY * 8 + sent[0].cellX, cell) << "turn " << turn;
        }
    }
    // Turned, the square drawn at the bottom left is h8.
    const Rect shown = field->body()->bounds(nullptr);
    // These bounds are measured on the stage, unlike the window above, so the tap goes by what is
    // seen and not by the board's own coordinates. Cell h8 is column 7, row 0.
    const auto h8 = tap({shown.x + shown.width * 0.1, shown.bottom() - shown.height * 0.1});
    ASSERT_EQ(h8.size(), 1u);
    EXPECT_EQ(h8[0].cellX, 7);
    EXPECT_EQ(h8[0].cellY, 0);
    field->reDrawField(nullptr, 0);
    // A line between columns 2 and 3 goes to 3; the window's right edge to 7.
    const struct {
        double x;
        int col;
    } lines[] = {{3 * cw, 3}, {w.width - 0.01, 7}, {0.01, 0}};
    // The taps stay half a row down, so only the column is in question. At the two borders they
    // keep 0.01 inside the window.
    for (const auto& line : lines) {
        const auto sent = tap(at(line.x, ch * 0.5));
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].cellX, line.col) << line.x;
    }
}

TEST_F(Boards, Chess2MarksAndFacingFigures) {
    const auto field = addChess2(0, true);
    const std::vector<int> last{52, 36}, targets{44, 36};
    // The last move is marked before the selection, so cells 52 and 36 each belong to two layers
    // when the checks run.
    field->selectCellLastMove(&last);
    field->selectCell(4, 6, &targets);
    // Gives the colour of the mark that shows, or zero for a hidden one, because a hidden mark may
    // still hold a colour.
    const auto kindOf = [&](int cell) {
        const auto& mark = field->cellView(cell)->selectedView();
        return mark->visible() ? mark->color() : Color(0);
    };
    EXPECT_EQ(kindOf(52), GamePallete::getChess2SelectCellColor(0));
    // Cell 36 is the end of the last move and also a target; the target's mark wins while the
    // selection lasts.
    EXPECT_EQ(field->cellView(36)->selectedView()->alpha(),
              GamePallete::getChess2SelectCellAlpha(1));
    // Removing the selection uncovers the last move on 52, while 44, which was only a target, is
    // left with no mark.
    field->selectCell();
    EXPECT_EQ(kindOf(52), GamePallete::getChess2SelectCellColor(2));
    EXPECT_EQ(kindOf(44), Color(0));
    // Face to face: black (at the top) is turned round, white upright; the other way once turned.
    EXPECT_NEAR(wrapped(field->cellView(4)->figureRotation()), std::numbers::pi, 1e-9);
    EXPECT_NEAR(field->cellView(60)->figureRotation(), 0, 1e-9);
    field->toggleRotation();
    EXPECT_NEAR(screenAngle(*field->cellView(4)->figure()->view), 0, 1e-9);
    // White keeps rotation 0 within the board and so shows the board's half turn. Half a turn may
    // come out of atan2 as pi or -pi, hence the absolute value.
    EXPECT_NEAR(std::abs(screenAngle(*field->cellView(60)->figure()->view)), std::numbers::pi,
                1e-9);
}

TEST_F(Boards, RedrawKeepsUnchangedFiguresAndASkinChangeMakesNewOnes) {
    // Both boards take their figure pictures from one shared pool, so the counts below cover the
    // two together.
    const auto two = addChess2();
    const auto three = addTrivok();
    // The pictures are remembered to be compared by identity: an equal-looking replacement would
    // not pass.
    const auto before2 = two->cellView(60)->figure();
    const auto before3 = three->board()->getCellViewByFieldIndex(136)->getImgFigure();
    const std::size_t pool = FigureImage::poolSize();
    auto moved = chess2Start();
    std::swap(moved[52], moved[36]);  // e2-e4
    two->reDrawField(&moved);
    three->reDrawField();
    EXPECT_EQ(two->cellView(60)->figure(), before2);
    EXPECT_EQ(three->board()->getCellViewByFieldIndex(136)->getImgFigure(), before3);
    EXPECT_EQ(two->cellView(52)->figure(), nullptr);
    // The pawn's new cell comes first and takes a new picture; from then on the pool holds
    // enough, however often the position changes back and forth.
    const std::size_t grown = FigureImage::poolSize();
    EXPECT_LE(grown, pool + 1);
    const auto start = chess2Start();
    for (int i = 0; i < 3; ++i) {
        two->reDrawField(&start);
        two->reDrawField(&moved);
    }
    EXPECT_EQ(FigureImage::poolSize(), grown);

    // The order matters here: the cells let go of their pictures, then the pool is emptied, and
    // only then does the redraw event have the boards take new ones. Emptying the pool first would
    // leave the cells holding disposed pictures.
    EVENTS::instance().dispatch(EVENTS::ev_FIGURES_FREE);
    EXPECT_EQ(two->cellView(60)->figure(), nullptr);
    FigureImage::disposeAllImages();
    EVENTS::instance().dispatch(EVENTS::ev_FIGURES_REDRAW);
    ASSERT_NE(two->cellView(60)->figure(), nullptr);
    EXPECT_NE(two->cellView(60)->figure(), before2);
    EXPECT_NE(three->board()->getCellViewByFieldIndex(136)->getImgFigure(), before3);
    EXPECT_EQ(FigureImage::poolSize(), pool);  // one per figure shown
}

// The frame's window is the cells' hexagon: the frame hides the rim of the outer cells and no
// more, at every turn.
TEST_F(Boards, TheFrameCoversTheCellsRimAndNoMore) {
    auto field = Game03Field::create(false, 0);
    field->preScalesBounds = Rect{0, 0, 600, 600 * 1133.0 / 1320};
    field->setPosition(10, 150);
    display->stage()->addChild(field);
    // The position is all zeros instead of the usual start, so that no figure stands over the
    // pixels sampled below. That is why addTrivok is not used.
    field->drawField(std::vector<CellCode>(144, 0), 12, 12);
    const auto& board = *field->board();
    const auto& rim = board.geometry().perimeterPoints();
    const Point c = board.ptCenter();
    // A pixel counts as a cell when it is within 24 of the light or the dark cell colour; the
    // frame has to differ from both by more.
    const auto isCell = [](Rgba p) {
        return near(p, {0xFF, 0xCE, 0x9E, 255}, 24) || near(p, {0xD1, 0x8B, 0x47, 255}, 24);
    };
    for (int turn = 0; turn < 3; ++turn) {
        field->reDrawField(nullptr, turn);
        // The pixels are read from a picture, not from the live stage, so a new one is needed
        // after each turn.
        const Bitmap picture = display->snapshot();
        const auto pixelAt = [&](Point local) {
            const Point g = board.localToGlobal(local);
            return picture.pixel(int(g.x), int(g.y));
        };
        for (int k = 0; k < 6; ++k) {
            // In the middle of the second cell along each edge from each corner.
            for (const double along : {112.5 / 600, 1 - 112.5 / 600}) {
                // With an edge of 600 units split into eight cells of 75, the second cell from a
                // corner spans 75 to 150 and has its middle at 112.5. The second fraction mirrors
                // this from the other corner. The index k + 1 reaches 6, so the ring must repeat
                // its first corner at the end.
                const Point edge{rim[k].x + (rim[k + 1].x - rim[k].x) * along,
                                 rim[k].y + (rim[k + 1].y - rim[k].y) * along};
                // Moves from the edge towards the centre by a share of that distance. A negative
                // share goes outwards: 0.04 must show a cell and -0.02 must not.
                const auto towards = [&](double t) {
                    return Point{edge.x + (c.x - edge.x) * t, edge.y + (c.y - edge.y) * t};
                };
                EXPECT_TRUE(isCell(pixelAt(towards(0.04)))) << "turn " << turn << " edge " << k;
                EXPECT_FALSE(isCell(pixelAt(towards(-0.02)))) << "turn " << turn << " edge " << k;
            }
        }
    }
}

// Pictures to look at: both boards at the start, turned, marked, in the three schemes.
TEST_F(Boards, Pictures) {
    const std::vector<int> last{124, 100}, targets{112, 100, 88}, hint{40, 52};
    const std::vector<int> last2{52, 36}, targets2{45, 47};
    for (int scheme = 0; scheme < GamePallete::CELLS_COLORS_NUMBER; ++scheme) {
        // Set before the boards below are made, so no colour event is sent here.
        GamePallete::curCellsColorsIndex = scheme;
        for (int turn = 0; turn < 3; ++turn) {
            const auto field = addTrivok(turn);
            // The first scheme is shown with marks at every turn, the others with marks at turn 1
            // and plain otherwise.
            if (scheme == 0 || turn == 1) {
                field->selectCellLastMove(&last);
                field->selectCell(6, 11, &targets);
                field->selectCellHint(&hint);
            }
            look("trivok_scheme" + std::to_string(scheme) + "_turn" + std::to_string(turn));
            // Each board is destroyed and taken off the stage before the next one, so a picture
            // holds a single board.
            field->destroy();
            display->stage()->removeChildren();
        }
        for (int turn = 0; turn < 2; ++turn) {
            const auto field = addChess2(turn);
            field->selectCellLastMove(&last2);
            field->selectCell(6, 7, &targets2);
            look("chess2_scheme" + std::to_string(scheme) + "_turn" + std::to_string(turn));
            field->destroy();
            display->stage()->removeChildren();
        }
    }
    // Face to face: each colour faces its own edge.
    GamePallete::curCellsColorsIndex = 0;
    for (int turn = 0; turn < 2; ++turn) {
        const auto facing = addTrivok(turn, true);
        look("trivok_facing_turn" + std::to_string(turn));
        facing->destroy();
        display->stage()->removeChildren();
    }
    const auto facing2 = addChess2(0, true);
    look("chess2_facing");
    facing2->destroy();
    display->stage()->removeChildren();
    // The rim and a mark's edge up close, turned by a third.
    const auto field = addTrivok(2);
    field->selectCell(4, 11, &targets);
    const Bitmap picture = display->snapshot();
    // Cuts out 150 by 110 units at the board's lower left and enlarges them four times, to 600 by
    // 440.
    save(magnify(picture, {20, 380, 150, 110}, 4), "trivok_edge_zoom");
}

}  // namespace
}  // namespace trivok
