// The tutorial: its shipped pages as data, the demonstration boards' timing, and the dialog
// reached by taps from the main screen of the running program, with a gallery of every page.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>

#include "engine/trivok/TrivokEngine.hpp"
#include "framework/core/lang/LanguageManager.hpp"
#include "framework/shared/EVENTS.hpp"
#include "framework/shared/GameLanguage.hpp"
#include "framework/view/DisplayRoot.hpp"
#include "platform/display/Image.hpp"
#include "platform/input/TouchAdapter.hpp"
#include "support/AppDriver.hpp"
#include "views/MainGameView.hpp"
#include "views/dialogs/dialogElements/howToPlay/HowToBoard2.hpp"
#include "views/dialogs/dialogElements/howToPlay/HowToBoard3.hpp"
#include "views/dialogs/howToPlay/DialogHowToPlay.hpp"
#include "views/gameViews/game02Items/Chess2CellView.hpp"
#include "views/gameViews/game03Items/TrivokBoard.hpp"
#include "views/gameViews/game03Items/TrivokCellView.hpp"
#include "views/gameViews/gameItems/FigureImage.hpp"
#include "views/gui/DialogsManager.hpp"
#include "views/gui/TextFieldEx.hpp"

namespace trivok {
namespace {

using fakes::AppDriver;
using fakes::AppLaunch;

// -- the shipped pages, as data ------------------------------------------------------------

bool isPieceCode(int code) {
    // The low three bits hold the colour as a single bit and the rest hold the piece, also a
    // single bit. So 9 is 8 + 1 and 257 is 256 + 1. Two colours at once, as in 11, are refused,
    // and so is -1, whose low bits give 7.
    const int colour = code & 7, piece = code & ~7;
    return (colour == 1 || colour == 2 || colour == 4) &&
           (piece == 8 || piece == 16 || piece == 32 || piece == 64 || piece == 128 ||
            piece == 256);
}

// The grid places of the three-player board that are cells.
std::vector<bool> trivokCells() {
    // The set of cells is taken from the engine's own starting field, where -1 marks a grid place
    // outside the board, so the page check cannot drift from the board the game plays on.
    TrivokEngine engine;
    engine.reset();
    std::vector<bool> cells;
    for (const CellCode code : engine.field())
        cells.push_back(code != -1);
    return cells;
}

// Checks one page's script without playing it. Faults are collected as text and not asserted on
// the spot, so one run lists every problem it finds across the pages, each with its tab and page
// from `where`.
struct ScriptCheck {
    std::vector<bool> onBoard;
    std::string where;
    std::vector<std::string> faults;

    void position(const std::vector<int>& codes) {
        // A wrong length ends the check here, because the loop below reads `onBoard` with the same
        // index.
        if (codes.size() != onBoard.size()) {
            faults.push_back(where + ": a position of " + std::to_string(codes.size()) + " codes");
            return;
        }
        for (std::size_t i = 0; i < codes.size(); ++i) {
            // A cell must be empty (0) or hold a valid piece, and a place off the board must hold
            // exactly -1. A 0 off the board is therefore a fault too.
            const bool ok = onBoard[i] ? codes[i] == 0 || isPieceCode(codes[i]) : codes[i] == -1;
            if (!ok)
                faults.push_back(where + ": code " + std::to_string(codes[i]) + " at " +
                                 std::to_string(i));
        }
    }
    void cell(double value) {
        // Arguments arrive as doubles, and the sign is dropped before the lookup, so -5 is checked
        // as cell 5. The size is compared first, so that the lookup stays within the vector.
        const int c = std::abs(int(value));
        if (c >= int(onBoard.size()) || !onBoard[std::size_t(c)]) {
            faults.push_back(where + ": no cell " + std::to_string(c));
        }
    }
    // Walks the steps as the board plays them; `shown` is the position last set.
    void steps(const std::vector<HowToStep>& list, const std::vector<int>& field,
               std::vector<int>& shown) {
        // `shown` is passed by reference, so a position set inside a nested group still holds for
        // the steps after that group.
        for (const HowToStep& step : list) {
            switch (step.kind) {
                case 'H':
                    if (step.args.empty()) faults.push_back(where + ": an empty mark");
                    for (const double c : step.args)
                        cell(c);
                    break;
                case 'A':
                    // The first argument is the duration and the rest are from-to pairs, so a
                    // valid count is odd and at least three: 1, 60, 62 makes three, one move.
                    if (step.args.size() < 3 || step.args.size() % 2 == 0) {
                        faults.push_back(where + ": a move without its pairs");
                    }
                    // Stopping at i + 1 keeps an incomplete last pair from being read; the count
                    // has already been reported above.
                    for (std::size_t i = 1; i + 1 < step.args.size(); i += 2) {
                        cell(step.args[i]);
                        cell(step.args[i + 1]);
                        const auto from = std::size_t(step.args[i]);
                        // Moves do not change `shown`, so a piece is looked for where the last set
                        // position has it, not where an earlier move took it. The size is tested
                        // because a faulty position may be too short.
                        if (from < shown.size() && !isPieceCode(shown[from])) {
                            faults.push_back(where + ": no piece to move on " +
                                             std::to_string(from));
                        }
                    }
                    break;
                case 'P': {
                    std::vector<int> codes(step.args.begin(), step.args.end());
                    position(codes);
                    // Taken over even when position() found faults, so later moves are judged
                    // against what the script really sets.
                    shown = codes;
                    break;
                }
                case 'R':
                    // The bit with value 2 in the first argument puts the page's own field back.
                    // With ["R", 1] or no argument the position stays as it was.
                    if (!step.args.empty() && (int(step.args[0]) & 2) != 0) shown = field;
                    break;
                case 'M':
                    // A group holds steps of its own, checked by the same rules with the same
                    // field.
                    steps(step.steps, field, shown);
                    break;
                // The other kinds, such as the wait "W", name neither cells nor codes, so there is
                // nothing to hold against the board.
                default:
                    break;
            }
        }
    }
};

// Groups are searched to any depth, so a move hidden inside nested "M" steps still counts as
// moving pieces.
bool movesPieces(const std::vector<HowToStep>& steps) {
    return std::any_of(steps.begin(), steps.end(), [](const HowToStep& s) {
        return s.kind == 'A' || s.kind == 'P' || (s.kind == 'M' && movesPieces(s.steps));
    });
}

TEST(TutorialPages, TheShippedPagesPlayOnTheirBoards) {
    const auto& tabs = TutorialPages::shipped();
    ASSERT_EQ(tabs.size(), 3u);
    EXPECT_EQ(tabs[0].pages.size(), 5u);
    EXPECT_EQ(tabs[1].pages.size(), 8u);
    EXPECT_EQ(tabs[2].pages.size(), 1u);
    // Each of the 64 places is a cell on the two-player board. The three-player grid also has
    // places that are not cells, so its mask comes from the engine and must contain 96 cells.
    const std::vector<bool> two(64, true);
    const std::vector<bool> three = trivokCells();
    ASSERT_EQ(std::count(three.begin(), three.end(), true), 96);
    std::vector<std::string> faults;
    for (std::size_t t = 0; t < tabs.size(); ++t) {
        // The dialog has a fixed number of page dots, so a tab with more pages than that could not
        // show its place.
        EXPECT_LE(tabs[t].pages.size(), std::size_t(DialogHowToPlay::DOTS));
        for (std::size_t p = 0; p < tabs[t].pages.size(); ++p) {
            const TutorialPage& page = tabs[t].pages[p];
            ScriptCheck check{t == 0 ? two : three,
                              "tab " + std::to_string(t) + " page " + std::to_string(p),
                              {}};
            EXPECT_TRUE(page.top && page.bottom) << check.where;
            // The last tab shows a picture and has no board, so the script checks below, which
            // need a field, are left out for it.
            if (t == 2) {
                EXPECT_EQ(page.picture, "img_icon_512");
                continue;
            }
            // An assertion and not an expectation, since the lines below dereference both the
            // board and its field.
            ASSERT_TRUE(page.board && page.board->field) << check.where;
            check.position(*page.board->field);
            if (page.board->anim) {
                // A copy, because steps() overwrites it with each position it meets, while the
                // page's own field must stay intact as the target of a reset.
                std::vector<int> shown = *page.board->field;
                check.steps(*page.board->anim, *page.board->field, shown);
                // A scene that moves pieces puts its position back before it starts again.
                if (movesPieces(*page.board->anim)) {
                    // The reset has to be the last step at the top level; one buried in a closing
                    // group is not accepted. back() has something to return here, since
                    // movesPieces() found at least one step.
                    const HowToStep& last = page.board->anim->back();
                    if (last.kind != 'R' || last.args.empty() || (int(last.args[0]) & 2) == 0) {
                        check.faults.push_back(check.where + ": moves pieces and never resets");
                    }
                }
            }
            faults.insert(faults.end(), check.faults.begin(), check.faults.end());
        }
    }
    // Printed in one go, so all bad pages show up in a single failure.
    EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
}

TEST(TutorialPages, ABrokenPageIsAnErrorThatNamesIt) {
    for (const auto& [text, named] : std::vector<std::pair<std::string, std::string>>{
             {R"({"tabs": [{"pages": [{"board": {"anim": [["Q", 1]]}}]}]})", "unknown step"},
             {R"({"tabs": [{"pages": [{"board": {"anim": [["H", "a"]]}}]}]})", "not a number"},
             {R"({"tabs": [{"pages": [{"board": {"field": [1, "x"]}}]}]})", "cell codes"},
             {R"({"tabs": 3})", "no tabs"},
             {"not json", "no tabs"}}) {
        // One bad step or field is enough to make the whole result empty; no good remainder is
        // handed back. The second string of each row is a part of the message that must tell what
        // was wrong.
        std::string error;
        EXPECT_TRUE(TutorialPages::parse(text, &error).empty()) << text;
        EXPECT_NE(error.find(named), std::string::npos) << error;
    }
}

TEST(TutorialPages, MarksBecomeColours) {
    // Starts as true, so that the false expected below can only have been written by markup()
    // itself for a text without marks.
    bool marked = true;
    EXPECT_EQ(DialogHowToPlay::markup("plain text", &marked), "plain text");
    EXPECT_FALSE(marked);
    // Each sign with braces gives its own colour. A "<" in the text is escaped so it cannot be
    // taken for a tag, while the ">" is left alone, which gives "&lt;e>".
    EXPECT_EQ(DialogHowToPlay::markup("a #{b}# @{c}@ !{d}! <e>", &marked),
              "a <font color=\"#5DAAE7\">b</font> <font color=\"#F95931\">c</font> "
              "<font color=\"#FFDE02\">d</font> &lt;e>");
    EXPECT_TRUE(marked);
}

// -- the demonstration boards, in the running program ------------------------------------

class HowToBoards : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(app.startUp()); }
    template <class Board>
    std::shared_ptr<Board> board(const std::string& record) {
        // The view joins the running program's display before it gets its data. The record must
        // parse without a message; otherwise the timing tests would measure a scene that differs
        // from the one they wrote.
        auto view = SpriteEx::create<Board>();
        DisplayRoot::instance()->gameView()->addChild(view);
        std::string error;
        view->setData(HowToBoardRecord::parse(nlohmann::json::parse(record), &error));
        EXPECT_EQ(error, "");
        return view;
    }
    // Ticks (100 ms) until the marks next appear or vanish, for at most `limit` ticks; frame by
    // frame, so a tick is seen when it comes (the first may come up to a frame late).
    template <class Board>
    int ticksUntilMarks(Board& view, bool shown, int limit = 200) {
        const Millis start = app.loop.now();
        // The condition holds once the marks are in the wanted state: some marked cells when
        // `shown` is true, none when it is false. If that is already so, the result is 0 ticks.
        if (!app.advanceUntil([&] { return view.markedCells().empty() != shown; }, limit * 100)) {
            // -1 stands for the limit having run out, so tests can expect that marks do not come
            // at all.
            return -1;
        }
        // Rounding absorbs the frame of delay: 1016 ms still counts as 10 ticks, not 11.
        return int(std::lround(double(app.loop.now() - start) / 100));
    }
    AppDriver app;
};

std::string field2(const std::string& extra = "") {
    // Cells are numbered by rows from the top: 49 is 6 x 8 + 1, the second column of the seventh
    // row, and 60 is 7 x 8 + 4.
    std::vector<int> f(64, 0);
    f[49] = 9;    // a white pawn on b2
    f[60] = 257;  // the white king on e1
    nlohmann::json j = {{"field", f}};
    // Without a script the record has no "anim" entry at all, which is what makes a still page.
    if (!extra.empty()) j["anim"] = nlohmann::json::parse(extra);
    return j.dump();
}

TEST_F(HowToBoards, AStillPageNeverMarks) {
    const auto view = board<HowToBoard2>(field2());
    EXPECT_EQ(view->figures().size(), 2u);
    // Sixty ticks are six seconds, far longer than the ten ticks after which a scripted mark first
    // shows.
    EXPECT_EQ(ticksUntilMarks(*view, true, 60), -1);
    EXPECT_FALSE(view->playing());
}

TEST_F(HowToBoards, StepsLastTheirTicks) {
    // One mark with two targets: shown on tick 10, kept 10 + 2 x 2 ticks, then 10 without.
    const auto view = board<HowToBoard2>(field2(R"([["H", 49, 41, 33]])"));
    EXPECT_EQ(ticksUntilMarks(*view, true), 10);
    EXPECT_EQ(view->markedCells(), (std::vector<int>{49, 41, 33}));
    EXPECT_EQ(ticksUntilMarks(*view, false), 14);
    // The only step has ended, so this mark is the same step again: the scene repeats, and the
    // marks return 10 ticks after they went out.
    EXPECT_EQ(ticksUntilMarks(*view, true), 10);
    // The other kinds, each between two marks: the second mark comes that many ticks later.
    for (const auto& [step, ticks] :
         std::vector<std::pair<std::string, int>>{{R"(["W", 5])", 10},
                                                  {R"(["R", 0])", 4},
                                                  {R"(["P"])", 2},
                                                  {R"(["M"])", 10},
                                                  {R"(["M", ["H", 49, 41], ["H", 60, 61]])", 12},
                                                  {R"(["A", 1, 30, 31])", 1}}) {
        const auto timed =
            board<HowToBoard2>(field2("[[\"H\", 49], " + step + ", [\"R\", 1], [\"H\", 60]]"));
        // The marks are expected to stay up through the step under test, so the time until they
        // vanish measures that step: 10 + 10 = 20 ticks for ["W", 5], but 10 + 1 = 11 for the move
        // from cell 30, which has no piece.
        ASSERT_EQ(ticksUntilMarks(*timed, true), 10) << step;
        // The first mark stays 10 ticks, then the step, then "R" clears after 4 more.
        EXPECT_EQ(ticksUntilMarks(*timed, false), 10 + ticks) << step;
        // Each row has a board of its own; the used one is taken away so that it does not go on
        // playing beside the next.
        timed->destroy();
    }
}

TEST_F(HowToBoards, MovesLastByTheirDistanceAndWaitForTheirPieces) {
    // A move takes 0.5 s plus 0.2 s for each cell of straight distance. From 60 to 62 is two
    // columns, so 0.5 + 0.4 = 0.9. From 60 to 45 is two rows and one column, a distance of the
    // square root of 5.
    EXPECT_NEAR(HowToBoard2::moveSeconds(60, 62), 0.9, 1e-9);
    EXPECT_NEAR(HowToBoard2::moveSeconds(60, 45), 0.5 + 0.2 * std::sqrt(5.0), 1e-9);
    const auto view = board<HowToBoard2>(field2(R"([["A", 1, 60, 62], ["H", 62]])"));
    ASSERT_TRUE(app.advanceUntil([&] { return view->activeTweens() == 1; }));  // on tick 10
    const Millis moving = app.loop.now();
    ASSERT_TRUE(app.advanceUntil([&] { return view->activeTweens() == 0; }));
    // The end of the move is noticed only on a frame, hence the allowance of 17 ms around 900.
    EXPECT_NEAR(double(app.loop.now() - moving), 900, 17);
    // The figure is still found under 60, the cell it started from, while its picture stands in
    // column 6, the column of cell 62.
    EXPECT_NEAR(view->figures().at(60)->x(), 6 * HowToBoard2::QUAD_SIZE, 1e-6);
    // The next tick is due at once: the mark comes as the piece lands.
    EXPECT_EQ(ticksUntilMarks(*view, true, 20), 0);
    // clear() stops a move where it is, and the next page starts from its first step.
    view->setData(HowToBoardRecord::parse(nlohmann::json::parse(field2(R"([["A", 1, 60, 62]])"))));
    ASSERT_TRUE(app.advanceUntil([&] { return view->activeTweens() == 1; }));
    view->clear();
    EXPECT_EQ(view->activeTweens(), 0);
    // -1 means that no step has begun, so the next page cannot resume in the middle of the old
    // script.
    EXPECT_EQ(view->curAnimIndex(), -1);
}

TEST_F(HowToBoards, TheThreePlayerBoardTakesNoTouchAndGivesBackWholePictures) {
    TrivokEngine engine;
    engine.reset();
    // The move goes from cell 124 to itself, which fades the piece in place and leaves the
    // position unchanged.
    nlohmann::json record = {{"field", engine.field()},
                             {"anim", nlohmann::json::parse(R"([["A", 0.5, 124, 124]])")}};
    const auto view = board<HowToBoard3>(record.dump());
    view->setPosition(100, 100);
    int touches = 0;
    struct Ear {
        int* count;
        void hear() { ++*count; }
    };
    // The event is sent program-wide, so an outside listener can tell whether the board reported
    // the touch. The count must stay 0 although the press and release land within the view's
    // bounds.
    const auto ear = std::make_shared<Ear>(Ear{&touches});
    EVENTS::instance().listen(EVENTS::ev_FIELD_MOUSEDOWN, ear, &Ear::hear);
    const Rect r = view->bounds(nullptr);
    const Point middle{r.x + r.width / 2, r.y + r.height * 0.8};
    app.display->touches().press(1, middle);
    app.display->touches().release(1, middle);
    EXPECT_EQ(touches, 0);
    // The fade of a pawn lasts half of 0.5 s; cleared mid-way, the picture is whole again.
    app.advance(1000 + 120);
    ASSERT_EQ(view->activeTweens(), 1);
    const auto pawn = view->board()->getCellViewByFieldIndex(124)->getImgFigure();
    ASSERT_TRUE(pawn);
    EXPECT_LT(pawn->view->alpha(), 1);
    view->clear();
    // No time passes between clear() and this line, so the full opacity is put back by clear()
    // itself and not by a tween that ran on.
    EXPECT_DOUBLE_EQ(pawn->view->alpha(), 1);
}

TEST_F(HowToBoards, APictureFadedAndGivenBackToThePoolComesOutWhole) {
    TrivokEngine engine;
    engine.reset();
    std::vector<int> after(engine.field().begin(), engine.field().end());
    // The position set after the fade is the starting one without the pawn on 124, so applying it
    // takes that cell's picture away.
    after[124] = 0;
    nlohmann::json fade = nlohmann::json::array({"A", 1, 124, 124});
    nlohmann::json next = nlohmann::json::array({"P"});
    for (const int code : after)
        next.push_back(code);
    // The long wait at the end keeps the scene from starting over, which could put the pawn back,
    // while the picture is examined.
    const nlohmann::json record = {{"field", engine.field()},
                                   {"anim", nlohmann::json::array({fade, next, {"W", 50}})}};
    const auto view = board<HowToBoard3>(record.dump());
    // Fetched before the scene runs: once the new position is set, the cell no longer leads to
    // this picture, but the shared pointer still does.
    const auto pawn = view->board()->getCellViewByFieldIndex(124)->getImgFigure();
    ASSERT_TRUE(pawn);
    // Index 1 is the "P" step, so the picture has just been faded and released. It must be marked
    // free and be fully opaque, or the next piece to use it would come out invisible.
    ASSERT_TRUE(app.advanceUntil([&] { return view->curAnimIndex() == 1; }));
    EXPECT_TRUE(pawn->isFree);
    EXPECT_DOUBLE_EQ(pawn->view->alpha(), 1);
}

TEST_F(HowToBoards, AMoveWithoutItsPieceAndAnEmptyGroupNeverFreezeTheScene) {
    const auto view = board<HowToBoard2>(field2(R"([["A", 1, 10, 20], ["M"], ["H", 49]])"));
    // 10 ticks before the first step, 1 for the move that finds no piece on cell 10, and 10 for
    // the empty group. If either waited for a tween or an inner step that does not exist, the mark
    // would not come and the result would be -1.
    EXPECT_EQ(ticksUntilMarks(*view, true, 60), 10 + 1 + 10);
}

// -- the dialog ----------------------------------------------------------------------------

class Journey : public ::testing::Test {
  protected:
    // The launch options go into the program before it starts, so a derived fixture can choose the
    // language simply by passing other options.
    explicit Journey(AppLaunch launch = {}) : app(launch) {}
    void SetUp() override {
        ASSERT_TRUE(app.startUp());
        // Gives the main screen three seconds of virtual time to appear before the first tap.
        app.advance(3000);
    }
    void tap(const std::string& name, Millis wait = 1200) {
        // The assertion leaves only this helper; the test itself goes on after a missed tap, so
        // the name is printed to show which one failed.
        ASSERT_TRUE(app.tapVisible(name)) << name;
        app.advance(wait);
    }

  public:
    // A public way in for pageThroughEveryPage, which is a free function and cannot reach the
    // protected tap().
    void tapView(const std::string& name) { tap(name); }

  protected:
    static std::shared_ptr<DialogHowToPlay> tutorial() {
        // The cast gives null both when no dialog is open and when another kind is on top, so the
        // same call also proves that the tutorial was closed.
        return std::dynamic_pointer_cast<DialogHowToPlay>(
            DialogsManager::instance()->currentDialog());
    }
    // Which dots show, and where the current one stands among them.
    static std::pair<int, int> dots(const DialogHowToPlay& d) {
        // The current page has a picture of its own, index 0 here, which is moved among the
        // ordinary dots. Its place therefore has to be found by position: the visible dots are
        // sorted by x, and its rank is the page number. On the fifth of five pages the result is
        // {5, 4}; -1 would mean that the current dot is hidden.
        std::vector<std::pair<double, int>> shown;
        for (int i = 0; i < DialogHowToPlay::DOTS; ++i) {
            const auto dot = d.getUIItem(i == 0 ? std::string("img_Pagination_1")
                                                : "img_Pagination_0__" + std::to_string(i));
            if (dot && dot->visible()) shown.emplace_back(dot->x(), i);
        }
        std::sort(shown.begin(), shown.end());
        int place = -1;
        for (std::size_t k = 0; k < shown.size(); ++k) {
            if (shown[k].second == 0) place = int(k);
        }
        return {int(shown.size()), place};
    }
    static bool visible(const DialogHowToPlay& d, const std::string& name) {
        const auto node = d.getUIItem(name);
        // A name that is not in the dialog counts as not visible.
        return node && node->visible();
    }
    AppDriver app;
};

TEST_F(Journey, TheTutorialPagesThroughItsTabs) {
    tap("cmdHowToPlay");
    auto d = tutorial();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->currentScreen(), 0);
    EXPECT_EQ(d->currentPage(), 0);
    EXPECT_FALSE(visible(*d, "cmdLeft"));
    EXPECT_TRUE(visible(*d, "cmdRight"));
    EXPECT_EQ(dots(*d), std::make_pair(5, 0));
    // The first page shares its areas 55 : 45.
    EXPECT_NEAR(d->containerTop()->containerBounds->height, 480 * 1.1, 1e-9);
    EXPECT_NEAR(d->containerBottom()->containerBounds->height, 480 * 0.9, 1e-9);
    // The first tab has five pages, so four taps reach its last one and the fifth crosses over to
    // the first page of the next tab.
    for (int i = 0; i < 5; ++i)
        tap("cmdRight");
    EXPECT_EQ(d->currentScreen(), 1);
    EXPECT_EQ(d->currentPage(), 0);
    EXPECT_EQ(dots(*d), std::make_pair(8, 0));
    ASSERT_TRUE(d->board3());
    EXPECT_FALSE(d->board3()->board()->reportsTouches());
    // Going back over the border leads to the last page of the earlier tab, index 4, and not to
    // its first.
    tap("cmdLeft");
    EXPECT_EQ(d->currentScreen(), 0);
    EXPECT_EQ(d->currentPage(), 4);
    EXPECT_EQ(dots(*d), std::make_pair(5, 4));
    // A tab always opens on its first page; the chosen one changes nothing.
    tap("chkChess2");
    EXPECT_EQ(d->currentPage(), 4);
    tap("chkApp");
    EXPECT_EQ(d->currentScreen(), 2);
    // The last tab has a single page and no tab follows it, so there is nowhere further to go.
    EXPECT_FALSE(visible(*d, "cmdRight"));
    EXPECT_EQ(dots(*d), std::make_pair(1, 0));
    tap("chkTrivok");
    EXPECT_EQ(d->currentScreen(), 1);
    EXPECT_EQ(d->currentPage(), 0);
    tap("cmdCloseDialog");
    EXPECT_FALSE(tutorial());
}

TEST_F(Journey, ABoardPageLeftAndShownAgainStartsOver) {
    tap("cmdHowToPlay");
    const auto d = tutorial();
    tap("cmdRight");
    // Long enough for the script to begin, so that the -1 expected later shows a real restart and
    // not a scene that had not started yet.
    app.advance(3000);
    ASSERT_TRUE(d->board2());
    EXPECT_GE(d->board2()->curAnimIndex(), 0);
    tap("cmdRight");
    // No waiting after this tap: the state is read before the first step falls due. The step index
    // is back at -1 and the six figures of the page are in place again.
    tap("cmdLeft", 0);
    EXPECT_EQ(d->currentPage(), 1);
    EXPECT_EQ(d->board2()->curAnimIndex(), -1);
    EXPECT_EQ(d->board2()->figures().size(), 6u);
}

// Every page in both languages, for a person to open and judge.
void pageThroughEveryPage(Journey& journey, AppDriver& app, const std::string& language) {
    const auto d =
        std::dynamic_pointer_cast<DialogHowToPlay>(DialogsManager::instance()->currentDialog());
    ASSERT_TRUE(d);
    // The three tabs hold 5, 8 and 1 pages, 14 in all, and cmdRight runs through them without a
    // stop at the tab borders.
    for (int page = 0; page < 14; ++page) {
        app.advance(2600);  // the scene is under way
        const auto text = d->screenText();
        ASSERT_TRUE(text) << page;
        // A raw text key or a brace left over from the colour marks would show that a page's text
        // was not translated or not fully converted.
        EXPECT_EQ(text->text().find("dlg_"), std::string::npos) << page;
        EXPECT_EQ(text->text().find('{'), std::string::npos) << page;
        app.screenshot("tutorial_" + language + "_" + std::to_string(page + 1));
        // Thirteen taps for fourteen pages: the last page has no cmdRight, and a tap on it would
        // fail.
        if (page < 13) journey.tapView("cmdRight");
    }
}

TEST_F(Journey, TheTutorialGalleryInEnglish) {
    tap("cmdHowToPlay");
    pageThroughEveryPage(*this, app, "en");
}

class JourneyRussian : public Journey {
  protected:
    JourneyRussian() : Journey(AppLaunch{.language = "ru"}) {}
};

TEST_F(JourneyRussian, TheTutorialGalleryInRussian) {
    // The language is set before the dialog opens, so its texts are built in Russian from the
    // first page on.
    GameLanguage::instance()->setGameLanguage("ru");
    tap("cmdHowToPlay");
    pageThroughEveryPage(*this, app, "ru");
}

}  // namespace
}  // namespace trivok
