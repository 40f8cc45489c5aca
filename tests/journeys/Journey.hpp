#pragma once
// A player's road through the running program: the real application off screen on the virtual
// clock, touched through real hit testing, with the computer answering from its worker thread.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "bridge/EnginesManager.hpp"
#include "engine/base/GameEngine.hpp"
#include "flow/MainGameController.hpp"
#include "flow/commands/CommandsManager.hpp"
#include "flow/commands/base/BaseCommand.hpp"
#include "framework/core/SystemManager.hpp"
#include "framework/shared/EVENTS.hpp"
#include "framework/shared/GConfig.hpp"
#include "framework/view/DisplayRoot.hpp"
#include "model/MainGameModel.hpp"
#include "model/ModelGameXXBase.hpp"
#include "model/vo/GameSessionInfoVO.hpp"
#include "platform/input/TouchAdapter.hpp"
#include "platform/text/TextField.hpp"
#include "support/AppDriver.hpp"
#include "views/gameViews/ViewGame02Chess2.hpp"
#include "views/gameViews/ViewGame03Trivok.hpp"
#include "views/gameViews/game02Items/Chess2CellView.hpp"
#include "views/gameViews/game02Items/Game02Field.hpp"
#include "views/gameViews/game03Items/Game03Field.hpp"
#include "views/gameViews/game03Items/TrivokBoard.hpp"
#include "views/gameViews/game03Items/TrivokCellView.hpp"
#include "views/gameViews/panels/PanelInGameBottom.hpp"
#include "views/gui/buttons/ButtonText.hpp"
#include "views/gui/buttons/CheckBoxes.hpp"
#include "views/gui/dialogs/DialogsManager.hpp"
#include "views/gui/dialogs/startGame/ColorRivalPanel.hpp"

namespace trivok::journey {

// A seat of a game set up by the test: a person here, or the computer.
struct SeatSpec {
    Colour colour;
    bool computer = false;
};

class Player {
  public:
    explicit Player(const fakes::AppLaunch& launch = {}) : app(launch) {}

    // Up to the main screen, settled: a player taps only once its first appearance is over, which
    // is also where the program offers an unfinished game again.
    bool startUp() {
        bool settled = false;
        const auto owner = std::make_shared<int>();
        EVENTS::instance().listen(EVENTS::ev_GLOB_MAP_ANIM_COMPLETE, owner,
                                  [&settled] { settled = true; });
        return app.startUp() && app.advanceUntil([&settled] { return settled; });
    }

    [[nodiscard]] static std::shared_ptr<MainGameModel> mainModel() {
        return std::dynamic_pointer_cast<MainGameModel>(DisplayRoot::instance()->gameModel());
    }
    [[nodiscard]] static std::shared_ptr<GameSessionInfoVO> session() {
        const auto model = mainModel()->currentGameModel;
        return model ? model->gameSessionInfo : nullptr;
    }
    [[nodiscard]] static std::shared_ptr<BaseDialogEx> dialog() {
        return DialogsManager::instance()->currentDialog();
    }
    template <class T>
    [[nodiscard]] static std::shared_ptr<T> dialogAs() {
        return std::dynamic_pointer_cast<T>(dialog());
    }

    // Advances a frame at a time, letting the worker answer, until `done`.
    bool runUntil(const std::function<bool()>& done, Millis limit = 120000) {
        return app.runUntil(done, limit);
    }
    [[nodiscard]] static bool waitingForPerson() {
        const auto model = mainModel()->currentGameModel;
        if (!model || !model->commandsManager) return false;
        const auto command = model->commandsManager->currentCommand();
        return command && command->name() == "CommandWaitMove" && !command->isPaused;
    }

    // Sets a game up the way the new-game dialog hands it to the game flow.
    void startGame(int gameIndex, std::initializer_list<SeatSpec> seats, int timeLimit = 1) {
        auto game = std::make_shared<GameSessionInfoVO>();
        game->gameIndex = gameIndex;
        game->timeLimit = timeLimit;
        bool first = true;
        for (const SeatSpec& seat : seats) {
            const bool me = !seat.computer && first;
            if (me) first = false;
            auto added = game->addPlayer(seat.colour, seat.computer, me);
            if (seat.computer) added->setAiDifficult(0);
        }
        EVENTS::instance().dispatch(EVENTS::ev_START_GAME_CLICK, game);
        ASSERT_TRUE(runUntil([] { return session() && waitingForPerson(); }));
    }

    // Sets a game up by taps: PLAY, the game form on this device, five minutes, and the sides
    // the new-game dialog offers first (you against the computer) with the named side choosers
    // turned to another person here.
    void startFromMenu(int gameIndex, std::initializer_list<const char*> people = {}) {
        Node& stage = *app.display->stage();
        tapNamed(stage, "cmdPlay");
        ASSERT_TRUE(app.advanceUntil(
            [] { return dialog() && dialog()->jsonName() == "DialogStartGame"; }, 2000));
        app.advance(800);
        tapNamed(stage,
                 gameIndex == GameSessionInfoVO::GAME_CHESS2 ? "spGameChess2" : "spGameTrivok");
        tapNamed(stage, "spModeSingle");
        tapNamed(stage, "cmdOK");
        app.advance(100);
        for (const char* rival : people) {
            const auto panel = dynamic_cast<ColorRivalPanel*>(find(stage, rival));
            ASSERT_NE(panel, nullptr) << rival;
            tap(*panel->radType[ColorRivalChoice::PLAYER_HUMAN]);
        }
        tapNamed(stage, "chkTime1");
        tapNamed(stage, "cmdOK");
        // The dialog flies out while the game begins.
        ASSERT_TRUE(runUntil([] { return session() && waitingForPerson() && !dialog(); }));
    }

    void tapAt(Point at) {
        app.display->touches().press(1, at);
        app.display->touches().release(1, at);
    }
    void tap(const Node& node) {
        const Rect r = node.bounds(nullptr);
        tapAt(Point{r.x + r.width / 2, r.y + r.height / 2});
    }
    // The first node of that name under `root`, depth first.
    static Node* find(Node& root, const std::string& name) {
        if (root.name() == name) return &root;
        for (const NodePtr& child : root.children())
            if (Node* found = find(*child, name)) return found;
        return nullptr;
    }
    void tapNamed(Node& root, const std::string& name) {
        Node* node = find(root, name);
        ASSERT_NE(node, nullptr) << name;
        tap(*node);
    }

    // Taps a cell of the board on screen by its engine index.
    void tapCell(int index) {
        const auto view = MainGameController::ingameView();
        ASSERT_NE(view, nullptr);
        if (const auto two = std::dynamic_pointer_cast<Game02Field>(view->fieldView())) {
            tap(*two->cellView(index));
        } else if (const auto three = std::dynamic_pointer_cast<Game03Field>(view->fieldView())) {
            tap(*three->board()->getCellViewByFieldIndex(index));
        } else {
            FAIL() << "no board";
        }
    }
    // Plays "from-to" moves of the two-player board, such as "f2-f3 e7-e5", as taps.
    void play2(const std::string& moves) {
        for (std::size_t at = 0; at + 4 < moves.size() + 1; at += 6) {
            const auto cell = [&](std::size_t i) {
                return (8 - (moves[i + 1] - '0')) * 8 + (moves[i] - 'a');
            };
            ASSERT_TRUE(runUntil(&waitingForPerson));
            const auto current = [] {
                return mainModel()->currentGameModel->commandsManager->currentCommand();
            };
            const auto turn = current();
            tapCell(cell(at));
            tapCell(cell(at + 3));
            // The turn ends when the worker's engine has taken the move too; its answer comes
            // from the other thread.
            for (int frame = 0; frame < 2000 && current() == turn; ++frame) {
                app.advance(17);
                app.loop.waitForPosted(50);
            }
            ASSERT_NE(current(), turn) << moves.substr(at, 5);
        }
    }

    [[nodiscard]] static std::shared_ptr<PanelInGameBottom> bottom() {
        const auto view = MainGameController::ingameView();
        return view ? view->pnlBottomPanel() : nullptr;
    }
    [[nodiscard]] static std::string bottomMessage() {
        const auto panel = bottom();
        return panel && panel->isMessageShown() ? panel->messageText()->text() : std::string();
    }
    // Taps the bottom message's Continue once it shows.
    void tapContinue() {
        ASSERT_TRUE(runUntil([] { return !bottomMessage().empty(); }, 600000));
        tap(*bottom()->messageButton());
    }
    // Lets the person to move run out of time and taps Continue on the message.
    void runOutOfTime() {
        ASSERT_TRUE(runUntil(&waitingForPerson));
        tapContinue();
    }

    fakes::AppDriver app;
};

}  // namespace trivok::journey
