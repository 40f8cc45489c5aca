/*
 * Runs the two in-game panels on the started program's screen layer and checks their layout,
 * clocks, names, buttons, messages and move list. The fixture builds a game's seats, hands each
 * panel a pointer to a rectangle it owns, and records the bottom panel's callbacks by index. The
 * tests change seats or press buttons, move time on through the app driver, and read the result
 * back from the panels' nodes. Seat data is set before the top panel is built, or followed by a
 * reset or a clock update, since those are the points where it is shown. The picture tests at the
 * end save screenshots and check nothing.
 */
#include <gtest/gtest.h>

#include <iostream>

#include <memory>
#include <string>
#include <vector>

#include "engine/commonObjects/ChessCodes.hpp"
#include "framework/core/lang/LanguageManager.hpp"
#include "framework/utils/EnterFramePlayer.hpp"
#include "framework/utils/Slower.hpp"
#include "framework/view/DisplayRoot.hpp"
#include "model/vo/GameSessionInfoVO.hpp"
#include "platform/input/TouchAdapter.hpp"
#include "support/AppDriver.hpp"
#include "views/MainGameView.hpp"
#include "views/gameViews/panels/PanelInGameBottom.hpp"
#include "views/gameViews/panels/PanelInGameTop.hpp"

namespace trivok {
namespace {

using fakes::AppDriver;
using fakes::AppLaunch;
constexpr Colour WHITE_C = ChessCodes::COLOR_WHITE;
constexpr Colour RED_C = ChessCodes::COLOR_RED;
constexpr Colour BLACK_C = ChessCodes::COLOR_BLACK;

// The panels on the running program's screen layer, as the game screen places them.
class InGamePanels : public ::testing::Test {
  protected:
    explicit InGamePanels(const std::string& language = "en")
        : app(AppLaunch{.language = language}) {}
    void SetUp() override { ASSERT_TRUE(app.startUp()); }
    // A test may build one panel or both, so each is checked for null. The panels leave the layer
    // here, while the app and the rectangles they were given still exist.
    void TearDown() override {
        if (top) top->removeFromParent();
        if (bottom) {
            bottom->destroy();
            bottom->removeFromParent();
        }
    }
    [[nodiscard]] NodePtr layer() const {
        return std::dynamic_pointer_cast<MainGameView>(DisplayRoot::instance()->gameView())
            ->screenLayer();
    }

    // Seats are added white, red, black, and red is left out of a game for two. White is the
    // computer unless whiteAI is false; black is the seat named "Me". Callers may change the seats
    // before handing the game to makeTop().
    std::shared_ptr<GameSessionInfoVO> game(int players, bool whiteAI = true) {
        auto gi = std::make_shared<GameSessionInfoVO>();
        gi->gameIndex =
            players == 3 ? GameSessionInfoVO::GAME_TRIVOK : GameSessionInfoVO::GAME_CHESS2;
        const auto me = gi->addPlayer(WHITE_C, whiteAI, false);
        me->pvpName = "Computer";
        me->pvpRating = 1500;
        if (players == 3) {
            const auto red = gi->addPlayer(RED_C, false, false);
            red->pvpName = "Red";
            red->pvpRating = 1200;
        }
        const auto black = gi->addPlayer(BLACK_C, false, true);
        black->pvpName = "Me";
        black->pvpRating = 1333;
        return gi;
    }

    void makeTop(int players, std::shared_ptr<GameSessionInfoVO> gi = nullptr) {
        // The height goes in as 0 and the panel writes its own into it. The panel holds a pointer
        // to this member, so the rectangle has to outlive it.
        topBound = {0, 0, 620, 0};
        top = std::make_shared<PanelInGameTop>(
            PanelInGameTopParams{&topBound, players, gi ? gi : game(players)});
        layer()->addChild(top);
    }

    // The row comes out 84.5 high at this width, so the default y puts its lower edge at 830.
    void makeBottom(double y = 745.5) {
        bottomBound = {0, y, 620, 0};
        PanelInGameBottomParams params{&bottomBound, {}};
        // Each callback notes its own index, so clicks shows which buttons were reported and in
        // what order.
        for (int i = 0; i < 5; ++i)
            params.callbacks[std::size_t(i)] = Callback<>::unowned([this, i] {
                clicks.push_back(i);
                // The state is read inside the callback, because a check after the click could not
                // tell whether the panel flipped before or after calling back.
                if (i == PanelInGameBottom::FLIP) flippedWhenCalled = bottom->isFiguresFlipped();
            });
        bottom = PanelInGameBottom::create(params);
        layer()->addChild(bottom);
    }

    [[nodiscard]] std::string label() const { return bottom->messageButton()->text().value_or(""); }
    // Names of the row's visible buttons from left to right. Both swap buttons are listed, though
    // they share one place and one shows at a time, so a full row gives five names.
    [[nodiscard]] std::vector<std::string> visibleRow() const {
        std::vector<std::string> names;
        const NodePtr row[] = {bottom->cmdExit,          bottom->cmdRotateBoard,
                               bottom->cmdSwapFiguresOn, bottom->cmdSwapFiguresOff,
                               bottom->cmdUndoMove,      bottom->cmdHint};
        for (const auto& b : row)
            if (b->visible()) names.push_back(b->name());
        return names;
    }

    AppDriver app;
    // Declared ahead of the panels, so that they are destroyed after them.
    Rect topBound, bottomBound;
    std::shared_ptr<PanelInGameTop> top;
    std::shared_ptr<PanelInGameBottom> bottom;
    std::vector<int> clicks;
    bool flippedWhenCalled = false;
};

TEST_F(InGamePanels, TopPanelLaysOutTwoAndThreeColumns) {
    makeTop(2);
    EXPECT_DOUBLE_EQ(topBound.height, PanelInGameTop::LAYOUT_HEIGHT * 0.5);
    // The columns share 96 % of the layout width: two columns are inner / 2 apart, three are inner
    // / 3.
    const double inner = 0.96 * PanelInGameTop::LAYOUT_WIDTH;
    // In a game for two red's frame and plates still exist but are hidden, while its portrait is
    // not built at all. That is why red's name box can serve as a measure below.
    EXPECT_FALSE(top->portraitFrame(RED_C)->visible());
    EXPECT_FALSE(top->timePlate(RED_C)->visible());
    EXPECT_FALSE(top->getUIItem("spKolyshek2")->visible());
    EXPECT_EQ(top->portrait(RED_C), nullptr);
    EXPECT_DOUBLE_EQ(top->getUIItem("spKolyshek1")->x(), inner / 2);
    EXPECT_DOUBLE_EQ(top->timePlate(BLACK_C)->x() - top->timePlate(WHITE_C)->x(), inner / 2);
    EXPECT_DOUBLE_EQ(top->nameText(BLACK_C)->boxWidth(), 1.7 * top->nameText(RED_C)->boxWidth());
    EXPECT_EQ(top->nameText(BLACK_C)->text(), "Me");
    EXPECT_EQ(top->ratingPlate(WHITE_C)->ratingText(), "1500");
    // makeTop() replaces the pointer and TearDown() detaches just the panel it finds there, so the
    // first one has to leave the layer now.
    top->removeFromParent();

    makeTop(3);
    EXPECT_DOUBLE_EQ(top->getUIItem("spKolyshek2")->x(), 2 * inner / 3);
    EXPECT_DOUBLE_EQ(top->portraitFrame(RED_C)->x() - top->portraitFrame(WHITE_C)->x(), inner / 3);
    // Black stands in the third column, two steps from white, with red between them.
    EXPECT_DOUBLE_EQ(top->nameText(BLACK_C)->x() - top->nameText(WHITE_C)->x(), 2 * inner / 3);
    EXPECT_EQ(top->nameText(WHITE_C)->boxWidth(), top->nameText(RED_C)->boxWidth());
    EXPECT_EQ(top->portraitPicture(WHITE_C), "iconAIWhite");
    EXPECT_EQ(top->portraitPicture(RED_C), "iconKingRed");
    EXPECT_FALSE(top->nowMoving()->visible());
}

TEST_F(InGamePanels, ClocksShowTheSeatsTimeInFixedSize) {
    const auto gi = game(2);
    // 90 * 60 is 5400 seconds, which brings in the hour: "1:30:00". Below an hour the text keeps
    // two-digit minutes, as in "00:59".
    gi->getPlayerByColor(WHITE_C)->setTimeSecondsRemain(90 * 60);
    gi->getPlayerByColor(BLACK_C)->setTimeSecondsRemain(59);
    makeTop(2, gi);
    EXPECT_EQ(top->timePlate(WHITE_C)->timeText(), "1:30:00");
    EXPECT_EQ(top->timePlate(BLACK_C)->timeText(), "00:59");
    const double size = top->timePlate(WHITE_C)->getUIText("txtTime")->fontSize();
    // No time gives dashes. The bevel is a second text under the same digits and has to change
    // with them, and the size must not follow the length of the text, seven characters before and
    // five now.
    top->updateTime(WHITE_C, std::nullopt);
    EXPECT_EQ(top->timePlate(WHITE_C)->timeText(), "--:--");
    EXPECT_EQ(top->timePlate(WHITE_C)->getUIText("txtTime_bevel")->text(), "--:--");
    EXPECT_EQ(top->timePlate(WHITE_C)->getUIText("txtTime")->fontSize(), size);
}

TEST_F(InGamePanels, ClockRedrawsEvery400MsThroughTheThrottle) {
    const auto gi = game(2);
    const auto seat = gi->getPlayerByColor(WHITE_C);
    seat->setTimeSecondsRemain(5 * 60);
    makeTop(2, gi);
    seat->moveStart();
    // The game flow's per-frame redraw: the throttle lets one in 400 ms through.
    auto redraws = std::make_shared<int>(0);
    Slower slow(400);
    const auto redraw = Callback<>(redraws, [&, seat](int& count) {
        if (!slow.check()) return;
        ++count;
        top->updateTime(WHITE_C, seat->timeSecondsRemainsString());
    });
    EnterFramePlayer::addFunction(redraw);
    app.advance(2000);
    // The callback refers to locals of this test, so it must be taken off the frame player before
    // they go.
    EnterFramePlayer::removeFunction(redraw);
    // 2000 ms hold five steps of 400 ms, and a redraw at the very start can make a sixth.
    EXPECT_GE(*redraws, 5);
    EXPECT_LE(*redraws, 6);
    // 300 seconds less the two that passed are 298, or 4:58.
    EXPECT_EQ(top->timePlate(WHITE_C)->timeText(), "04:58");
}

TEST_F(InGamePanels, TheMoverIsLargeAndBrightTheOthersDimmed) {
    makeTop(3);
    // Black moves first so that the change to white also has to shrink and dim a portrait that was
    // large and bright.
    top->setCurrentMovePlayer(BLACK_C);
    top->setCurrentMovePlayer(WHITE_C);
    EXPECT_TRUE(top->nowMoving()->visible());
    EXPECT_EQ(top->nowMoving()->x(), top->portraitFrame(WHITE_C)->x());
    EXPECT_EQ(top->portrait(WHITE_C)->scaleX(), PanelInGameTop::MOVER_SCALE);
    EXPECT_EQ(top->portrait(WHITE_C)->alpha(), 1);
    EXPECT_FALSE(top->isPortraitDimmed(WHITE_C));
    for (Colour c : {RED_C, BLACK_C}) {
        EXPECT_EQ(top->portrait(c)->scaleX(), 1);
        EXPECT_EQ(top->portrait(c)->alpha(), PanelInGameTop::DIMMED_ALPHA);
        EXPECT_TRUE(top->isPortraitDimmed(c));
    }
    // A colour of no seat hides the marker but leaves the portraits as they were, so the last
    // mover stays large.
    top->setCurrentMovePlayer(-1);
    EXPECT_FALSE(top->nowMoving()->visible());
    EXPECT_EQ(top->portrait(WHITE_C)->scaleX(), PanelInGameTop::MOVER_SCALE);
}

TEST_F(InGamePanels, ResetGameRebuildsPortraitsFromTheSeats) {
    const auto gi = game(2, true);
    makeTop(2, gi);
    // Marks a mover first, so that the reset has a visible marker to hide.
    top->setCurrentMovePlayer(WHITE_C);
    gi->getPlayerByColor(WHITE_C)->setAI(false);
    gi->getPlayerByColor(WHITE_C)->pvpName = "Anna";
    top->resetGame();
    EXPECT_EQ(top->portraitPicture(WHITE_C), "iconKingWhite");
    EXPECT_EQ(top->nameText(WHITE_C)->text(), "Anna");
    // A name far longer than its plate shows its start and an ellipsis, at the least size.
    const double size = top->nameText(BLACK_C)->fontSize();
    gi->getPlayerByColor(BLACK_C)->pvpName = "Александра Константиновна";
    top->resetGame();
    const auto name = top->nameText(BLACK_C);
    EXPECT_TRUE(name->text().starts_with("Александра"));
    EXPECT_TRUE(name->text().ends_with("\u2026"));
    EXPECT_LE(name->textBounds().width, name->boxWidth());
    EXPECT_DOUBLE_EQ(name->fontSize(), size * InGamePanel::NAME_LEAST_SCALE);
    EXPECT_EQ(top->getUIText("txtPlayerBlack_bevel")->text(), name->text());
    EXPECT_FALSE(top->nowMoving()->visible());
    // Rebuilt portraits are added to the panel anew, so the marker has to come back as the last
    // child or they would cover it.
    EXPECT_EQ(top->childIndex(*top->nowMoving()), top->numChildren() - 1);
}

TEST_F(InGamePanels, ANameALittleTooLongShrinksWholeAndAShortOneIsBackAtTheFixedSize) {
    // The narrow plates of a game for three: "Computer Black" must keep its colour.
    const auto gi = game(3, true);
    makeTop(3, gi);
    const auto name = top->nameText(BLACK_C);
    const double size = name->fontSize();
    // Changing the seat alone leaves the text as it is; resetGame() carries the name to the panel.
    const auto rename = [&](const std::string& text) {
        gi->getPlayerByColor(BLACK_C)->pvpName = text;
        top->resetGame();
    };
    rename("Computer Black");
    EXPECT_EQ(name->text(), "Computer Black");
    EXPECT_LT(name->fontSize(), size);
    EXPECT_GE(name->fontSize(), size * InGamePanel::NAME_LEAST_SCALE);
    EXPECT_LE(name->textBounds().width, name->boxWidth());
    EXPECT_EQ(top->getUIText("txtPlayerBlack_bevel")->fontSize(), name->fontSize());
    // The fit starts from the fixed size again, so the shrinking for the longer name does not
    // carry over to this one.
    rename("Anna");
    EXPECT_EQ(name->fontSize(), size);
    EXPECT_EQ(top->getUIText("txtPlayerBlack_bevel")->fontSize(), size);
    // A computer's name that even shrunk would be cut ("Компьютер Красные" in Russian) shows as
    // the word for the computer alone, whole: its frame tells the colour. A person's is cut.
    const auto white = top->nameText(WHITE_C);
    // The same text goes to both seats; white is the computer here and black a person, and that
    // decides between the replacement word and the cut.
    gi->getPlayerByColor(WHITE_C)->pvpName = "Компьютер Красные";
    top->resetGame();
    EXPECT_EQ(white->text(), LanguageManager::get("side_computer"));
    EXPECT_EQ(top->getUIText("txtPlayerWhite_bevel")->text(), white->text());
    rename("Компьютер Красные");
    EXPECT_TRUE(name->text().ends_with("\u2026"));
}

TEST_F(InGamePanels, ButtonRowPacksFromTheLeft) {
    makeBottom();
    EXPECT_DOUBLE_EQ(bottomBound.height, 169 * 0.5);
    // The centres lie 141.96 apart. They are in the panel's own units, before it is scaled by
    // half, and so may exceed the 620 of its rectangle.
    const double centres[] = {146.36, 288.32, 430.28, 572.24, 714.2};
    const std::vector<NodePtr> row{bottom->cmdExit, bottom->cmdRotateBoard,
                                   bottom->cmdSwapFiguresOff, bottom->cmdUndoMove, bottom->cmdHint};
    for (std::size_t i = 0; i < row.size(); ++i)
        EXPECT_NEAR(row[i]->x(), centres[i], 1e-9);
    EXPECT_NEAR(bottom->pnlNotation->x(), 795.32, 1e-9);
    EXPECT_NEAR(bottom->pnlNotation->displayWidth(), 300.68, 1e-9);
    EXPECT_EQ(visibleRow(),
              (std::vector<std::string>{"cmdExit", "cmdRotateBoard", "cmdSwapFiguresOff",
                                        "cmdUndoMove", "cmdHint"}));
    // Online: undo and hint go, the rest stays packed and the move list keeps its place.
    bottom->setUndoEnabled(false);
    bottom->setHintEnabled(false);
    // Undo and hint are the last two of the row, so hiding them leaves no hole between the three
    // that stay.
    EXPECT_EQ(visibleRow().size(), 3u);
    EXPECT_NEAR(bottom->cmdSwapFiguresOff->x(), centres[2], 1e-9);
    EXPECT_NEAR(bottom->pnlNotation->x(), 795.32, 1e-9);
}

TEST_F(InGamePanels, FlipSwapsTheButtonThenCallsBackOnce) {
    makeBottom();
    const double x = bottom->cmdSwapFiguresOff->x();
    bottom->cmdSwapFiguresOff->onClickedCallback();
    EXPECT_TRUE(flippedWhenCalled);
    EXPECT_EQ(clicks, std::vector<int>{PanelInGameBottom::FLIP});
    EXPECT_TRUE(bottom->cmdSwapFiguresOn->visible());
    EXPECT_FALSE(bottom->cmdSwapFiguresOff->visible());
    // The other swap button takes over the same spot, so the row does not move on a flip.
    EXPECT_EQ(bottom->cmdSwapFiguresOn->x(), x);
    // A real tap on the menu button reaches callback 0.
    const Point centre = bottom->cmdExit->localToGlobal({0, 0});
    app.display->touches().press(1, centre);
    app.display->touches().release(1, centre);
    EXPECT_EQ(clicks, (std::vector<int>{PanelInGameBottom::FLIP, PanelInGameBottom::MENU}));
}

TEST_F(InGamePanels, MessageCountsDownAndPressesItselfOnce) {
    makeBottom();
    int calls = 0;
    bottom->showMessage("Time is up", "Continue", 5, Callback<>::unowned([&] { ++calls; }));
    EXPECT_TRUE(bottom->pnlNotation->visible() == false);
    EXPECT_TRUE(visibleRow().empty());
    // The label has no number yet right after the call; the count joins it once time moves on.
    EXPECT_EQ(label(), "Continue");
    std::vector<std::string> seen;
    // Steps of 100 ms are fine enough to catch each label of a one-second count. The time limit
    // ends the loop if the button is never pressed, and the checks below then fail instead of
    // hanging.
    while (calls == 0 && app.loop.now() < 10000) {
        app.advance(100);
        const std::string now = label();
        if (seen.empty() || seen.back() != now) seen.push_back(now);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Continue (5)", "Continue (4)", "Continue (3)",
                                              "Continue (2)", "Continue (1)", "Continue (0)"}));
    EXPECT_EQ(calls, 1);
    // Two more seconds show that the count stops with the press and does not fire again.
    app.advance(2000);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(bottom->messageButton()->visible());
    EXPECT_EQ(visibleRow().size(), 5u);
    EXPECT_TRUE(bottom->pnlNotation->visible());
}

TEST_F(InGamePanels, MessageWithoutCountDownWaitsForItsButtonOrAHideRequest) {
    makeBottom();
    // Switched off before the message, so that bringing the row back afterwards must respect it:
    // four buttons return, not five.
    bottom->setHintEnabled(false);
    bottom->showMessage(std::nullopt, "", 0, {});  // nothing up: nothing happens
    int calls = 0;
    bottom->showMessage("Checkmate", "Continue", 0, Callback<>::unowned([&] { ++calls; }));
    app.advance(10000);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(label(), "Continue");
    bottom->showMessage(std::nullopt, "", 0, {});  // a hide request presses the button
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(visibleRow(), (std::vector<std::string>{"cmdExit", "cmdRotateBoard",
                                                      "cmdSwapFiguresOff", "cmdUndoMove"}));
    // Without a callback: no button, and the message stays until a hide request.
    bottom->showMessage("Waiting for the others", "Continue", 5, {});
    EXPECT_FALSE(bottom->messageButton()->visible());
    app.advance(10000);
    EXPECT_TRUE(bottom->messageText()->visible());
    bottom->showMessage(std::nullopt, "", 0, {});
    EXPECT_FALSE(bottom->messageText()->visible());
}

// The press has to put the first message away and let go of its callback before calling it. Were
// that done afterwards, it would wipe out the message the callback has just shown, along with its
// callback.
TEST_F(InGamePanels, AMessageShownFromTheCallbackKeepsItsOwnCallback) {
    makeBottom();
    std::vector<std::string> calls;
    bottom->showMessage("White is out of time", "Continue", 0, Callback<>::unowned([&] {
                            calls.push_back("first");
                            bottom->showMessage("Black won", "OK", 0, Callback<>::unowned([&] {
                                                    calls.push_back("second");
                                                }));
                        }));
    bottom->messageButton()->onClickedCallback();
    EXPECT_EQ(calls, std::vector<std::string>{"first"});
    EXPECT_TRUE(bottom->messageButton()->visible());
    EXPECT_EQ(bottom->messageText()->text(), "Black won");
    // The row stays hidden between the two messages and returns after the second press.
    EXPECT_TRUE(visibleRow().empty());
    bottom->messageButton()->onClickedCallback();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(visibleRow().size(), 5u);
}

TEST_F(InGamePanels, MoveListShowsTheLastThreeRows) {
    makeBottom();
    struct Case {
        int count, perRow;
        std::vector<std::string> lines;
    };
    // Seven moves at two a row make four rows, so rows 2 to 4 show and the last holds one move.
    // Eleven at three also make four, the last with two moves. Fewer than three rows fill from the
    // top and leave blanks below.
    const Case cases[] = {
        {0, 2, {"", "", ""}},
        {1, 2, {"1. m1", "", ""}},
        {7, 2, {"2. m3 - m4", "3. m5 - m6", "4. m7"}},
        {11, 3, {"2. m4 - m5 - m6", "3. m7 - m8 - m9", "4. m10 - m11"}},
        {6, 3, {"1. m1 - m2 - m3", "2. m4 - m5 - m6", ""}},
    };
    const auto& list = *bottom->pnlNotation;
    const double size = list.line(0)->fontSize();
    for (const Case& c : cases) {
        std::vector<std::string> moves;
        for (int i = 1; i <= c.count; ++i)
            moves.push_back("m" + std::to_string(i));
        bottom->pnlNotation->setMoves(moves, c.perRow);
        for (int l = 0; l < NotationPanel::LINES; ++l)
            EXPECT_EQ(list.lineText(l), c.lines[std::size_t(l)]) << c.count << " line " << l;
    }
    // The size was taken from the empty list; long rows must not have shrunk any line.
    for (int l = 0; l < NotationPanel::LINES; ++l)
        EXPECT_EQ(list.line(l)->fontSize(), size);
}

// Pictures of the panels for a person to look at.
class InGamePanelsRussian : public InGamePanels {
  protected:
    InGamePanelsRussian() : InGamePanels("ru") {}
    // The language manager is one for the whole process: an earlier test's choice would stay.
    void SetUp() override {
        InGamePanels::SetUp();
        LanguageManager::setUserLanguage("ru");
    }
};

TEST_F(InGamePanels, Pictures) {
    const auto gi = game(3);
    gi->getPlayerByColor(WHITE_C)->setTimeSecondsRemain(90 * 60);
    gi->getPlayerByColor(RED_C)->setTimeSecondsRemain(59);
    makeTop(3, gi);
    top->setCurrentMovePlayer(RED_C);
    makeBottom(200);
    std::vector<std::string> moves;
    // 300 moves at three a row make 100 rows, so the picture shows rows 98 to 100 with their wider
    // numbers. Row 99 gets the longest samples: "Nf3 - Kgd1 - Qxe12+".
    const char* sample[] = {"Nf3", "Kgd1", "Qxe12+", "e4", "Rxb1#", "..."};
    for (int i = 0; i < 300; ++i)
        moves.push_back(sample[i % 6]);
    bottom->pnlNotation->setMoves(moves, 3);
    std::cout << app.screenshot("ingame_panels_three") << "\n";
    // The empty callback is needed: without one the message would have no button and no count to
    // show in the picture.
    bottom->showMessage("White is out of time! Red goes on", LanguageManager::get("wait"), 5,
                        Callback<>::unowned([] {}));
    // One second is enough for the count to appear on the button and too short for it to press
    // itself.
    app.advance(1000);
    std::cout << app.screenshot("ingame_panels_message") << "\n";
}

TEST_F(InGamePanelsRussian, Pictures) {
    const auto gi = game(2);
    gi->getPlayerByColor(WHITE_C)->pvpName = "Александра Константиновна";
    gi->getPlayerByColor(BLACK_C)->setTimeSecondsRemain(305);
    makeTop(2, gi);
    top->setCurrentMovePlayer(BLACK_C);
    makeBottom(200);
    // Nine moves at two a row make five rows; rows 3 to 5 show, the last with "O-O" alone.
    bottom->pnlNotation->setMoves({"e4", "e5", "Nf3", "Nc6", "Bb5", "a6", "Bxc6", "dxc6", "O-O"},
                                  2);
    std::cout << app.screenshot("ingame_panels_two_ru") << "\n";
    bottom->showMessage("Время белых вышло! Игра окончена", "Продолжить", 5,
                        Callback<>::unowned([] {}));
    app.advance(1000);
    std::cout << app.screenshot("ingame_panels_message_ru") << "\n";
}

}  // namespace
}  // namespace trivok
