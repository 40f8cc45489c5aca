// An online game of the running program against a peer that the test plays by hand on a relay
// in this process: the start on everyone's ready, moves both ways, the peer's time-out, its
// departure, a move this device's engine refuses, and a hostile peer that changes nothing.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "bridge/EnginesManager.hpp"
#include "engine/base/GameEngine.hpp"
#include "engine/commonObjects/ChessCodes.hpp"
#include "flow/commands/CommandWaitPvPMove.hpp"
#include "flow/commands/CommandsManager.hpp"
#include "flow/commands/base/BaseCommand.hpp"
#include "framework/core/lang/LanguageManager.hpp"
#include "framework/mobile/net/GameServerManager.hpp"
#include "framework/mobile/net/pvp/PvPServiceEx.hpp"
#include "framework/shared/EVENTS.hpp"
#include "framework/shared/GConfig.hpp"
#include "framework/storage/SharedObjectModel.hpp"
#include "framework/system/SystemManager.hpp"
#include "framework/utils/Log.hpp"
#include "framework/view/DisplayRoot.hpp"
#include "model/MainGameModel.hpp"
#include "model/ModelGameXXBase.hpp"
#include "model/highscore/HighscoreManager.hpp"
#include "model/vo/GameSessionInfoVO.hpp"
#include "model/vo/PlayerInfo.hpp"
#include "platform/input/TouchAdapter.hpp"
#include "platform/text/TextField.hpp"
#include "support/AppDriver.hpp"
#include "support/HubPeerGroup.hpp"
#include "support/RecordingHttpClient.hpp"
#include "views/dialogs/dialogElements/TextPitWithButton.hpp"
#include "views/dialogs/pvp/DialogPvPWait.hpp"
#include "views/dialogs/startGame/ColorRivalPanel.hpp"
#include "views/dialogs/startGame/DialogStartGame.hpp"
#include "views/dialogs/startGame/OnlineStart.hpp"
#include "views/dialogs/startGame/RoomsListContainer.hpp"
#include "views/gui/DialogsManager.hpp"
#include "views/gui/TextFieldEx.hpp"
#include "views/gui/Toster.hpp"
#include "views/gui/buttons/ButtonCircle.hpp"

namespace trivok {
namespace {

using fakes::AppDriver;
using testing::HubPeerGroup;
using testing::ScriptedPeer;
using Json = nlohmann::json;

// The hub brings peers together by this name, so the rival must join with the very string the
// service opened.
constexpr const char* ROOM = "Trivok.game-room";

// The new-game dialog while it is the current dialog, else null.
std::shared_ptr<DialogStartGame> currentStartDialog() {
    return std::dynamic_pointer_cast<DialogStartGame>(DialogsManager::instance()->currentDialog());
}

}  // namespace
namespace fakes {
// GoogleTest finds PrintTo through the namespace of its argument, so it has to stand in fakes; the
// unnamed namespace is closed around it for that. A failing case then shows its launch as "en
// 1536x2048".
void PrintTo(const AppLaunch& launch, std::ostream* out) {
    *out << launch.language << " " << launch.size.width << "x" << launch.size.height;
}
}  // namespace fakes
namespace {

// Runs the whole program on virtual time, joined through one in-process hub to a peer that the
// test scripts by hand. A test acts here by touching cells and acts for the other side through
// rival; it then runs frames until the named command is current, and judges by the model, the
// rival's postings and the logged lines.
class Online : public ::testing::TestWithParam<fakes::AppLaunch> {
  protected:
    void SetUp() override {
        // Before startUp, so that a peer group made from then on comes from the hub and none
        // reaches for a network.
        PeerGroup::installFactory(HubPeerGroup::factory(hub));
        ASSERT_TRUE(app.startUp());
        Log::ENABLED = true;
        // Hooked up after startUp: the counts in loggedWith leave out what the start itself logs.
        Log::onTrace = [this](const std::string& line) { logged.push_back(line); };
        // The address goes into the configuration first because init is handed that configuration
        // on the next line.
        GConfig::config->cirrusURL = "ws://relay.test/relay";
        PvPServiceEx::instance()->init(*GConfig::config);
    }
    void TearDown() override {
        // The hook writes to logged through this. Members are destroyed in reverse order, logged
        // before app, so a line logged while the app goes down would otherwise land in a dead
        // vector.
        Log::onTrace = nullptr;
        PvPServiceEx::resetInstance();
        PeerGroup::installFactory(nullptr);
    }

    [[nodiscard]] static std::shared_ptr<ModelGameXXBase> game() {
        const auto main =
            std::dynamic_pointer_cast<MainGameModel>(DisplayRoot::instance()->gameModel());
        // Null until the display root holds a MainGameModel with a game in it; engine() and
        // running() pass that on as null and "".
        return main ? main->currentGameModel : nullptr;
    }
    [[nodiscard]] static GameEngine* engine() { return game() ? game()->engine() : nullptr; }
    // The empty string covers no game, no commands manager and no current command alike, so a test
    // can compare names without null checks, or expect "" to show that no game has begun.
    [[nodiscard]] static std::string running() {
        const auto model = game();
        if (!model || !model->commandsManager) return "";
        const auto command = model->commandsManager->currentCommand();
        return command ? std::string(command->name()) : "";
    }
    // Steps virtual time in frames of 17 ms until done() holds. The condition is tested before the
    // limit, so one that comes true on the last frame still counts; the default 30000 ms allows
    // 1765 frames. On false the caller knows only that time ran out, hence the ASSERT_TRUE around
    // the calls.
    bool runUntil(const std::function<bool()>& done, Millis limit = 30000) {
        const Millis end = app.loop.now() + limit;
        while (!done()) {
            if (app.loop.now() >= end) return false;
            app.advance(17);
            const auto bridge = SystemManager::instance()->controllerGet<EnginesManager>();
            // With engine requests still unanswered, the loop waits for something to be posted to
            // it; otherwise virtual frames could use up the limit before an answer arrives.
            if (bridge && bridge->pendingCount() > 0) app.loop.waitForPosted(50);
        }
        return true;
    }
    // A legal move of the side to move: its cells; the first in cell order, or the last.
    static std::pair<Cell, Cell> anyLegalMove(bool last = false) {
        // Needs a running game, as the engine is used without a null check. A side with no legal
        // move gives {-1, -1}.
        GameEngine* e = engine();
        const Colour mover = e->currentUserColorToMove();
        std::pair<Cell, Cell> found{-1, -1};
        for (Cell c = 0; c < static_cast<Cell>(e->field().size()); ++c) {
            const CellCode code = e->field()[static_cast<size_t>(c)];
            // Colours are single bits, 1, 2 and 4, and a piece's code contains its owner's bit, so
            // the mask picks out the mover's own pieces; codes of zero or less are passed over
            // first.
            if (code <= 0 || (code & mover) == 0) continue;
            const auto targets = e->getCellsToMoveTo(c);
            if (!targets || targets->empty()) continue;
            // With last set, each later piece that can move overwrites the result, leaving the
            // last target of the last such piece.
            found = {c, last ? targets->back() : targets->front()};
            if (!last) return found;
        }
        return found;
    }
    // Sends the same event as a finger on the board; a move takes two calls, first the piece and
    // then its target. The column and row depend on the board's width: cell 17 is column 1, row 2
    // on the board of 64 cells, but column 5, row 1 on the larger one, which is 12 wide.
    void touch(Cell cell) {
        const int width = engine() && engine()->field().size() > 64 ? 12 : 8;
        std::vector<FieldMouseDownInfo> touches{{{}, cell % width, cell / width}};
        EVENTS::instance().dispatch(EVENTS::ev_FIELD_MOUSEDOWN, touches);
    }
    // Gives the payloads, in posting order, so a test can check both how many messages of a kind
    // went out and what each said. A record without "a" compares as "" and drops out.
    [[nodiscard]] std::vector<Json> sentActions(const std::string& action) const {
        std::vector<Json> out;
        for (const auto& record : rival.postings())
            if (record.value("a", "") == action) out.push_back(record.at("p"));
        return out;
    }
    // Counts lines, not occurrences: a line that holds the text twice adds one.
    [[nodiscard]] int loggedWith(const std::string& text) const {
        return static_cast<int>(std::count_if(logged.begin(), logged.end(), [&](const auto& l) {
            return l.find(text) != std::string::npos;
        }));
    }

    // This device creates a room as white; the rival joins as black and both are ready: the
    // game is on and it is white's turn. With `redComputer`, chess for three with red played by
    // the computer (on this device, the host) at full strength; else chess for two.
    void startHostedGame(bool redComputer = false) {
        // The room is for two people in either form. Red joins the colour list {1, 2, 4} when the
        // computer plays, but no peer will come for that seat, so the player limit stays 2.
        PvPServiceEx::instance()->roomCreate(
            PvPPeerInfo{.nam = "Me", .rat = 1200, .clr = 1}, "1", ROOM,
            PvPRoomRules{
                {2}, std::nullopt, 2, redComputer ? std::vector{1, 2, 4} : std::vector{1, 2}});
        app.advance(50);
        rival.join(ROOM, 2);
        app.advance(50);
        // Joining the relay only opens the connection; the ping is what gives seat 2 its name and
        // rating.
        rival.ping(2, "Rival", 1400);
        app.advance(50);
        // The session repeats by hand what the room has agreed: the same seats, colours and limit
        // of two. It is built here because this path skips the waiting dialog.
        auto session = std::make_shared<GameSessionInfoVO>();
        session->gameIndex =
            redComputer ? GameSessionInfoVO::GAME_TRIVOK : GameSessionInfoVO::GAME_CHESS2;
        session->isPvP = true;
        session->isPVPCreatedByMe = true;
        // Limit 1 is five minutes each, which is why the first move below reports 300 seconds.
        session->timeLimit = 1;
        session->pvpPlayersMax = 2;
        session->addPlayer(ChessCodes::COLOR_WHITE, false, true);
        if (redComputer) {
            session->addPlayer(ChessCodes::COLOR_RED, true, false)->setAiDifficult(1);
            session->aiDifficult = 1;
        }
        auto black = session->addPlayer(ChessCodes::COLOR_BLACK, false, false);
        black->pvpName = "Rival";
        black->pvpRating = 1400;
        EVENTS::instance().dispatch(EVENTS::ev_START_GAME_CLICK, session);
        // A failed ASSERT leaves only this helper, not the test that called it. The rival's
        // "gready" is posted once CommandInitPvP is current, and the first turn opens only after
        // it.
        ASSERT_TRUE(runUntil([&] { return running() == "CommandInitPvP"; }));
        app.advance(100);
        rival.post({{"gready", 1}});
        ASSERT_TRUE(runUntil([&] { return running() == "CommandWaitMove"; }));
    }
    // The seconds sent are the rival's own reading of its clock, and the game here takes them over
    // for that seat instead of measuring the rival's turn itself.
    void rivalMoves(Cell from, Cell to, int secondsLeft = 250) {
        rival.gameMessage("move", {{"i", from}, {"j", to}, {"p", 0}, {"t", secondsLeft}});
    }

    // The hub comes first because rival is built from it; the factory in SetUp hands the same hub
    // to the service, which is how the two meet.
    std::shared_ptr<relay::RelayHub> hub = std::make_shared<relay::RelayHub>();
    AppDriver app{GetParam()};
    ScriptedPeer rival{hub};
    std::vector<std::string> logged;
};

// Plays white, black, white, then lets black's time run out, watching each hand-over through the
// current command.
TEST_P(Online, MovesGoBothWaysInOrderAndThePeersTimeOutEndsTheGame) {
    startHostedGame();
    ASSERT_EQ(sentActions("gameinit").size(), 1u);
    // An empty list: the colours were not drawn at random, so everyone keeps the seat they joined
    // with.
    EXPECT_EQ(sentActions("gameinit")[0], Json({{"clrs", Json::array()}}));

    const auto [from, to] = anyLegalMove();
    touch(from);
    touch(to);
    ASSERT_TRUE(runUntil([&] { return running() == "CommandWaitPvPMove"; }));
    app.advance(50);
    ASSERT_EQ(sentActions("move").size(), 1u);
    EXPECT_EQ(sentActions("move")[0].at("i"), from);
    EXPECT_EQ(sentActions("move")[0].at("j"), to);
    // Still 300, since the touches come at once and the fraction of a second used rounds back up.
    EXPECT_EQ(sentActions("move")[0].at("t"), 300);

    const auto [bFrom, bTo] = anyLegalMove();
    rivalMoves(bFrom, bTo, 42);
    ASSERT_TRUE(runUntil([&] { return running() == "CommandWaitMove"; }));
    EXPECT_EQ(engine()->getMovesListLenght(), 2);
    // Hardly any of black's 300 seconds has passed here, so 42 can only have come with the move.
    EXPECT_EQ(game()->gameSessionInfo->getPlayerByColor(2)->timeSecondsRemainsInt(), 42);

    const auto [wFrom, wTo] = anyLegalMove();
    touch(wFrom);
    touch(wTo);
    ASSERT_TRUE(runUntil([&] { return running() == "CommandWaitPvPMove"; }));
    // Sent on black's own turn, so the rival speaks for the seat it plays. Place 0 is the winner's
    // and place 1 the loser's.
    rival.gameMessage("tout");
    ASSERT_TRUE(runUntil([&] { return game()->gameSessionInfo->gameOver; }));
    EXPECT_EQ(game()->gameSessionInfo->getPlayerByColor(1)->place, 0);
    EXPECT_EQ(game()->gameSessionInfo->getPlayerByColor(2)->place, 1);
}

// The host's computer seat runs out of time: the host shows its count-down, while the rival's
// device waits only a second before its own turn. The rival's move comes during the count-down
// and is applied when black's turn begins here.
TEST_P(Online, AMoveThatComesDuringTheHostsCountDownIsAppliedOnItsTurn) {
    // Red moves between white and black, so white's move is followed by the computer's turn and
    // not by the rival's.
    startHostedGame(true);

    // The computer's clock is spent: its turn ends in a time-out as it begins, whatever its
    // search would answer.
    game()->gameSessionInfo->getPlayerByColor(ChessCodes::COLOR_RED)->setTimeSecondsRemain(0);
    const auto [from, to] = anyLegalMove(true);
    touch(from);
    touch(to);
    ASSERT_TRUE(runUntil([&] { return sentActions("move").size() == 1; }));
    // At most 120 frames, 2040 ms. Plain frames do here, without runUntil's wait for the engine,
    // because the time-out does not depend on the search's answer.
    for (int frame = 0; frame < 120 && sentActions("tout").empty(); ++frame)
        app.advance(17);
    ASSERT_EQ(sentActions("tout").size(), 1u);
    ASSERT_EQ(sentActions("move").size(), 1u) << "the computer did not move";
    // Moves on by the pause after which the rival's device starts its turn. The engine here
    // already has black to move, yet no command listens for the move, and that is the gap this
    // test aims at.
    app.advance(CommandWaitPvPMove::AFTER_TIMEOUT_MS);
    ASSERT_EQ(engine()->currentUserColorToMove(), ChessCodes::COLOR_BLACK);
    EXPECT_NE(running(), "CommandWaitPvPMove") << "the count-down still shows";
    const int before = engine()->getMovesListLenght();
    const auto [bFrom, bTo] = anyLegalMove();
    rivalMoves(bFrom, bTo, 280);
    ASSERT_TRUE(runUntil([&] { return running() == "CommandWaitMove"; }, 10000))
        << "black's move was lost: " << running();
    // Exactly one more: the early move is neither dropped nor applied twice when its turn opens.
    EXPECT_EQ(engine()->getMovesListLenght(), before + 1);
    EXPECT_EQ(engine()->currentUserColorToMove(), ChessCodes::COLOR_WHITE);
    EXPECT_EQ(
        game()->gameSessionInfo->getPlayerByColor(ChessCodes::COLOR_BLACK)->timeSecondsRemainsInt(),
        280);
    // Shows that the move really took the holding path; had it come after the command began to
    // listen, the checks above would pass as well.
    EXPECT_EQ(loggedWith("held until its turn listens"), 1);
}

// A host that names three colours for a room of two: the joiner keeps its own colours.
TEST_P(Online, AGameInitThatIsNoPermutationOfTheRoomsColoursIsRefused) {
    // Counts the "gameinit" messages that get past the service to the event's listeners. The
    // listener refers to this local, and the token it is registered with leaves scope together
    // with it.
    int taken = 0;
    const auto owner = std::make_shared<int>();
    EVENTS::instance().listen(EVENTS::ev_PVP_GAME_DATA, owner,
                              [&taken](std::string_view, PvPGameData&) { ++taken; });
    // This device joins, as black, a room for two that the rival created as white.
    PvPServiceEx::instance()->roomConnect(PvPPeerInfo{.nam = "Me", .rat = 1200, .clr = 2}, "2",
                                          ROOM, PvPRoomRules{{1}, std::string("1"), 2, {1, 2}});
    app.advance(50);
    rival.join(ROOM, 2);
    app.advance(50);
    // The ping names key "1" both as the sender and as the server, and from it this device learns
    // who the host is; only then does a "gameinit" from that peer carry weight.
    rival.post({{"ping", 1},
                {"key", "1"},
                {"1", {{"nam", "Host"}, {"rat", 1500}, {"clr", 1}}},
                {"server", {{"nam", "Host"}, {"rat", 1500}, {"clr", 1}}},
                {"gmi0", rival.counter}});
    app.advance(50);
    ASSERT_EQ(PvPServiceEx::instance()->hostKey(), "1");
    // Each pair is a seat's colour and the colour it will play. The first list has a seat too many
    // for a room of {1, 2}; the second has the right number of pairs but sends white to 4, a
    // colour the room does not have.
    const Json three = Json::array({Json::array({1, 4}), Json::array({2, 1}), Json::array({4, 2})});
    const Json mixed = Json::array({Json::array({1, 4}), Json::array({2, 1})});
    for (const Json& clrs : {three, mixed})
        rival.gameMessage("gameinit", {{"clrs", clrs}});
    app.advance(100);
    EXPECT_EQ(taken, 0);
    EXPECT_EQ(loggedWith("refused gameinit"), 2);
    // White and black swap: both colours of the room, each used once. That it is taken also shows
    // that the two refusals did not close the door on the host's later messages.
    rival.gameMessage("gameinit",
                      {{"clrs", Json::array({Json::array({1, 2}), Json::array({2, 1})})}});
    app.advance(100);
    EXPECT_EQ(taken, 1) << "the host's true permutation";
}

// Everything the rival sends here is well formed, so refusing it has to rest on who sent it and
// when.
TEST_P(Online, AHostilePeerChangesNothingAndIsLogged) {
    startHostedGame();
    // White is to move. The rival claims white, moves out of turn and sends a "gameinit".
    rival.ping(1, "Impostor", 1500);
    // White is the side to move, so this is a legal white move. The board would accept it; only
    // the sender's seat speaks against it.
    const auto [from, to] = anyLegalMove();
    rivalMoves(from, to);
    // The same swap is accepted by a joiner in the test above. Here this device created the room,
    // so no one else may deal out its colours.
    rival.gameMessage("gameinit",
                      {{"clrs", Json::array({Json::array({1, 2}), Json::array({2, 1})})}});
    rival.gameMessage("tout");
    rival.gameMessage("confirm");
    app.advance(500);
    EXPECT_EQ(running(), "CommandWaitMove");
    EXPECT_EQ(engine()->getMovesListLenght(), 0);
    EXPECT_EQ(engine()->currentUserColorToMove(), 1);
    EXPECT_EQ(PvPServiceEx::instance()->getPlayerInfo(std::string("1"))->nam, "Me");
    EXPECT_EQ(PvPServiceEx::instance()->getPlayerInfo(std::string("2"))->nam, "Rival");
    EXPECT_TRUE(game()->gameSessionInfo->getPlayerByColor(1)->pvpIsOnline);
    // The two kinds of log line are counted apart: five messages, two refused by the service and
    // three turned down for their seat.
    EXPECT_EQ(loggedWith("refused"), 2) << "the ping and the gameinit";
    EXPECT_EQ(loggedWith("for a seat it does not play"), 3) << "the move, tout and confirm";
}

TEST_P(Online, APeerWhoseMoveTheEngineRefusesIsPutOut) {
    startHostedGame();
    const auto [from, to] = anyLegalMove();
    touch(from);
    touch(to);
    ASSERT_TRUE(runUntil([&] { return running() == "CommandWaitPvPMove"; }));
    // Readable, but the rook on a8 cannot pass its own pawn.
    rivalMoves(0, 16);
    ASSERT_TRUE(runUntil([&] { return game()->gameSessionInfo->gameOver; }));
    // A refused move is treated like a departure: the seat goes offline, and with one player left
    // the game is over, white first.
    EXPECT_FALSE(game()->gameSessionInfo->getPlayerByColor(2)->pvpIsOnline);
    EXPECT_EQ(game()->gameSessionInfo->getPlayerByColor(1)->place, 0);
}

TEST_P(Online, APeerThatLeavesIsPutOutAndTheGameEnds) {
    startHostedGame();
    // Leaves during white's turn, before any move: the game must end at once and not wait for
    // black's turn to come round.
    rival.leave();
    ASSERT_TRUE(runUntil([&] { return game()->gameSessionInfo->gameOver; }));
    EXPECT_FALSE(game()->gameSessionInfo->getPlayerByColor(2)->pvpIsOnline);
    EXPECT_EQ(game()->gameSessionInfo->getPlayerByColor(1)->place, 0);
}

// The waiting room, pictured at each step in both languages and both screen shapes.
class WaitingRoom : public Online {
  protected:
    // The base comes first, as it starts the app. The lobby's three calls are then replaced by
    // ones that only write down what they were asked, so a test can compare the whole list, for
    // example "kill 417" for room 417.
    void SetUp() override {
        Online::SetUp();
        DialogPvPWait::lobby = {
            [this](const GameSessionInfoVO& g) {
                upkeep.push_back("restore " + std::to_string(g.pvpPlayersNum));
            },
            [this](std::int64_t room) { upkeep.push_back("kill " + std::to_string(room)); },
            [this](std::int64_t room, int n) {
                upkeep.push_back("leave " + std::to_string(room) + " " + std::to_string(n));
            }};
    }
    void TearDown() override {
        // These functions hold this, so they go before the fixture does, and before the base takes
        // the service down.
        DialogPvPWait::lobby = {};
        Online::TearDown();
    }
    // Null as soon as the dialog closes or another one takes its place, so !room() serves as the
    // test for "gone".
    [[nodiscard]] static std::shared_ptr<DialogPvPWait> room() {
        return std::dynamic_pointer_cast<DialogPvPWait>(
            DialogsManager::instance()->currentDialog());
    }
    [[nodiscard]] std::string label() const {
        const auto dialog = room();
        const auto field = dialog ? dialog->getUIText("txtWaiting") : nullptr;
        return field ? field->text() : "";
    }
    void picture(const std::string& name) {
        // Language and size are part of the file name, as in waiting_room_2_waiting_en_1536x2048,
        // so the four launches do not overwrite each other's pictures.
        const auto& launch = GetParam();
        app.screenshot("waiting_room_" + name + "_" + launch.language + "_" +
                       std::to_string(launch.size.width) + "x" +
                       std::to_string(launch.size.height));
    }
    // A room for two (`players` 2) or three created here as white.
    std::shared_ptr<GameSessionInfoVO> createdRoom(int players = 2) {
        // Only the creator is seated, even in a room for three: the other seats fill as peers
        // ping. The ids 417 and 1 player are what the upkeep entries later show.
        auto game = std::make_shared<GameSessionInfoVO>();
        game->gameIndex =
            players == 2 ? GameSessionInfoVO::GAME_CHESS2 : GameSessionInfoVO::GAME_TRIVOK;
        game->isPvP = true;
        game->isPVPCreatedByMe = true;
        game->timeLimit = 2;
        game->pvpRoomID = 417;
        game->pvpRoomCirrusID = ROOM;
        game->pvpPlayersMax = players;
        game->pvpPlayersNum = 1;
        auto me = game->addPlayer(ChessCodes::COLOR_WHITE, false, true);
        me->isPVPRoomCreator = true;
        me->pvpName = "Me";
        me->pvpRating = 1200;
        return game;
    }
    std::vector<std::string> upkeep;
};

TEST_P(WaitingRoom, TheCreatorsRoomWalksItsStepsAndHandsOverToTheGame) {
    DialogPvPWait::show({Json::object(), createdRoom()});
    ASSERT_TRUE(
        runUntil([&] { return room() && room()->step() == DialogPvPWait::STEP_2_WAIT_ENEMY; }));
    // The labels follow the steps one a second, none skipped.
    std::vector<std::string> labels;
    // The dialog is already at step 2 when this begins, yet its label starts from the first text:
    // the words trail the real step so that each can be read for a second.
    for (int i = 0; i < 4; ++i) {
        app.advance(1000);
        labels.push_back(label());
    }
    EXPECT_EQ(labels[0], LanguageManager::get("dlg_pvp_wait_0"));
    EXPECT_EQ(labels[1], LanguageManager::get("dlg_pvp_wait_1"));
    EXPECT_EQ(labels[2], LanguageManager::get("dlg_pvp_wait_2"));
    picture("2_waiting");

    rival.join(ROOM, 2);
    ASSERT_TRUE(runUntil([&] { return room()->step() == DialogPvPWait::STEP_3_SYNC_ENEMY; }));
    // A little more than a second, to let the trailing label catch up before the picture.
    app.advance(1100);
    picture("3_joining");
    // Once a peer has joined, the room can no longer be closed by hand.
    EXPECT_TRUE(room()->closeButton() && !room()->closeButton()->visible());

    rival.ping(2, "Rival", 1400);
    // The ping completes the last seat; the room locks at that moment, so nobody else can enter
    // while the game is set up.
    ASSERT_TRUE(runUntil([&] { return room()->step() == DialogPvPWait::STEP_4_INIT_GAME; }));
    EXPECT_TRUE(PvPServiceEx::instance()->isLockedRoom());
    app.advance(1100);
    picture("4_setting_up");
    // The game starts underneath while the dialog is still open: the colours go out first, then
    // the rival's ready takes the dialog to step 5, and only after that does it close and white's
    // turn begin.
    ASSERT_TRUE(runUntil([&] { return running() == "CommandInitPvP"; }));
    app.advance(100);
    ASSERT_EQ(sentActions("gameinit").size(), 1u);
    rival.post({{"gready", 1}});
    ASSERT_TRUE(runUntil([&] { return room() && room()->step() == DialogPvPWait::STEP_5_GAME; }));
    app.advance(200);
    picture("5_ready");
    ASSERT_TRUE(runUntil([&] { return !room() && running() == "CommandWaitMove"; }));
    EXPECT_EQ(game()->gameSessionInfo->getPlayerByColor(2)->pvpName, "Rival");
    // The whole list, not just its end: the room was taken off the lobby once, and the wait was
    // too short for it to be listed anew.
    EXPECT_EQ(upkeep, (std::vector<std::string>{"kill 417"}));
}

TEST_P(WaitingRoom, ACreatorAloneKeepsTheRoomListedAndClosingLeavesIt) {
    DialogPvPWait::show({Json::object(), createdRoom(3)});
    ASSERT_TRUE(
        runUntil([&] { return room() && room()->step() == DialogPvPWait::STEP_2_WAIT_ENEMY; }));
    app.advance(2000);
    picture("2_alone_three");
    app.advance(62000);
    // Two renewals in about 64 seconds of waiting, each still with one player.
    EXPECT_EQ(upkeep, (std::vector<std::string>{"restore 1", "restore 1"}));
    room()->nativeClose();
    app.advance(1000);
    // The creator's closing removes the room itself; "leave" is not what is recorded for it.
    EXPECT_EQ(upkeep.back(), "kill 417");
    EXPECT_FALSE(PvPServiceEx::instance()->isRoomOpen());
}

TEST_P(WaitingRoom, AJoinerStartsOnTheHostsColoursOnlyOnceEverySeatIsKnown) {
    // This device joins as black a room for three that white created; red is still coming.
    auto joined = std::make_shared<GameSessionInfoVO>();
    joined->gameIndex = GameSessionInfoVO::GAME_TRIVOK;
    joined->isPvP = true;
    // Random colours: the seats below are only where people sat down, and the host's list decides
    // what they play.
    joined->isRandomColor = 1;
    joined->pvpRoomID = 9;
    joined->pvpRoomCirrusID = ROOM;
    joined->pvpPlayersMax = 3;
    joined->pvpPlayersNum = 1;
    joined->addPlayer(ChessCodes::COLOR_WHITE, false, false)->isPVPRoomCreator = true;
    joined->addPlayer(ChessCodes::COLOR_BLACK, false, true)->pvpName = "Me";
    DialogPvPWait::show({Json::object(), joined});
    ASSERT_TRUE(
        runUntil([&] { return room() && room()->step() == DialogPvPWait::STEP_2_WAIT_ENEMY; }));
    ScriptedPeer& host = rival;
    host.join(ROOM, 3);
    app.advance(50);
    host.post({{"ping", 1},
               {"key", "1"},
               {"1", {{"nam", "Host"}, {"rat", 1500}, {"clr", 1}}},
               {"server", {{"nam", "Host"}, {"rat", 1500}, {"clr", 1}}},
               {"gmi0", host.counter}});
    const Json clrs = Json::array({Json::array({1, 4}), Json::array({2, 1}), Json::array({4, 2})});
    // Arrives while red's seat is still empty, and has to be kept: it is not sent again later in
    // this test, yet the game starts from it.
    host.gameMessage("gameinit", {{"clrs", clrs}});
    app.advance(1500);
    // After a second and a half there is still no command, so a valid colour list alone does not
    // start the game.
    EXPECT_EQ(running(), "");
    picture("2_joiner");

    // A second peer on the same hub. Its ping for colour 4 fills the last of the three seats, and
    // that sets off the start.
    ScriptedPeer red(hub);
    red.join(ROOM, 3);
    app.advance(50);
    red.ping(4, "Red", 1600);
    ASSERT_TRUE(runUntil([&] { return running() == "CommandInitPvP"; }));
    // White's seat plays red, black's white, red's black.
    const auto seats = game()->gameSessionInfo;
    // Seats are looked up by their new colours: 1 became 4, 2 became 1 and 4 became 2, and each
    // person's name and isMe flag moved along.
    EXPECT_EQ(seats->getPlayerByColor(4)->pvpName, "Host");
    EXPECT_TRUE(seats->getPlayerByColor(1)->isMe);
    EXPECT_EQ(seats->getPlayerByColor(2)->pvpName, "Red");
}

TEST_P(WaitingRoom, ARoomStillWindingDownIsAskedAgainThenGivenUp) {
    // A game just given up keeps its room for three seconds: the next room waits for it.
    const auto service = PvPServiceEx::instance();
    // Opened straight through the service, under a different name from the dialog's room, so that
    // the service is busy when the dialog asks for its own.
    service->roomCreate(PvPPeerInfo{.nam = "Me", .rat = 1200, .clr = 1}, "1", "Trivok.old",
                        PvPRoomRules{{2}, std::nullopt, 2});
    ASSERT_TRUE(runUntil([&] { return service->state() == PvPServiceEx::STATE_ONLINE; }));
    service->endGameGiveUp();
    DialogPvPWait::show({Json::object(), createdRoom()});
    ASSERT_TRUE(
        runUntil([&] { return room() && room()->step() == DialogPvPWait::STEP_2_WAIT_ENEMY; }));

    // One that never ends: the connection error shows after about five seconds.
    service->roomDisconnect();
    app.advance(10);
    // This room is never given up, so the service stays busy however often the dialog asks.
    service->roomCreate(PvPPeerInfo{.nam = "Me", .rat = 1200, .clr = 1}, "1", "Trivok.old",
                        PvPRoomRules{{2}, std::nullopt, 2});
    DialogPvPWait::show({Json::object(), createdRoom()});
    std::shared_ptr<DialogPvPWait> second;
    // The dialog is kept in a variable because room() turns null once it is no longer current,
    // while its state is still needed below.
    ASSERT_TRUE(runUntil([&] { return (second = room()) != nullptr; }));
    const Millis opened = app.loop.now();
    ASSERT_TRUE(runUntil([&] { return second->closing(); }, 8000));
    // With the limit of 8000 ms above, giving up must fall between 4.5 and 8 seconds: not at the
    // first refusal, and not never. Step -1 then shows that it did not get as far as its first
    // step.
    EXPECT_GE(app.loop.now() - opened, 4500);
    EXPECT_NE(Toster::current(), nullptr);
    EXPECT_EQ(second->step(), -1);
}

TEST_P(WaitingRoom, WithNoServerTheListAndTheOKSaySoAndOpenNothing) {
    // The mode is stored before the dialog opens, since the dialog takes its choices from these
    // settings. None of this suite's launches names a server.
    StartGameSetup::setSettingGameMode(DialogStartGame::MODE_MULTIPAYER);
    DialogStartGame::openFromMenu();
    std::shared_ptr<DialogStartGame> dialog;
    ASSERT_TRUE(runUntil([&] { return (dialog = currentStartDialog()) != nullptr; }));
    app.advance(1000);
    dialog->cmdOK->onClickedCallback();  // to the online screen 1
    app.advance(1500);
    ASSERT_TRUE(dialog->roomsList);
    EXPECT_EQ(dialog->roomsList->emptyTextKey(), "rooms_no_server");

    // Called directly, in place of a second press of OK, to reach the start of an online game.
    OnlineStart::start(*dialog);
    ASSERT_TRUE(runUntil([] { return Toster::current() != nullptr; }));
    app.advance(500);
    picture("no_server_toast");
    EXPECT_EQ(Toster::instance()->message()->text(), LanguageManager::get("online_no_server"));
    // The same dialog is still current: neither a waiting room nor a relay room was opened behind
    // the toast.
    EXPECT_EQ(DialogsManager::instance()->currentDialog(), dialog);
    EXPECT_FALSE(PvPServiceEx::instance()->isRoomOpen());
}

// The lobby's list of one form: one room for three with a computer, one that does not read, one
// room for two with random colours and no time limit.
Json roomEntry(int game, const std::string& id, int pn, int pm, const std::string& settings) {
    // One id marks the host's name, the user, the room number and the relay name, so entries are
    // easy to tell apart. The settings are one string split by semicolons; the test below finds in
    // "0.5;1;0;1;4" a time limit of 1, a computer on white and a host on red.
    return {{"cr", 1600}, {"cn", "Host" + id}, {"cd", "u" + id},
            {"gi", game}, {"ri", id},          {"rc", "Trivok." + id},
            {"p", ""},    {"f", "0"},          {"ct", 1767225000},
            {"pm", pm},   {"pn", pn},          {"g", settings}};
}

TEST_P(WaitingRoom, TheRoomListShowsWhatReadsCachesPerFormAndAFailedPullSaysSo) {
    std::vector<int> asked;
    std::optional<Json> answer;
    // fetchRooms is static and thus shared by all tests; the real one is kept here and put back on
    // the last line.
    const auto server = RoomsListContainer::fetchRooms;
    RoomsListContainer::fetchRooms = [&](int game, GameServerRequest::Handler done) {
        // Answers before it returns, so a list is already filled when the refresh call comes back.
        // Nothing is sent: the request object only carries the result, and an empty answer makes
        // it a failed one.
        asked.push_back(game);
        GameServerRequest request("http://127.0.0.1:9/api", std::nullopt, {});
        request.isSuccess = answer.has_value();
        if (answer) request.responseJSON = *answer;
        done(request);
    };
    Json bad = roomEntry(1, "77", 1, 3, "0.5;1;0;0;1");
    bad["ri"] = Json::array();  // not a number: skipped, the rest still listed
    answer = Json{{"ok", 1},
                  {"pvp_rooms", Json::array({roomEntry(1, "512", 1, 2, "0.5;1;0;1;4"), bad,
                                             roomEntry(1, "3", 1, 3, "0.3;0;1;0;1")})}};
    StartGameSetup::setSettingGameType(DialogStartGame::GAME_TRIVOK);
    StartGameSetup::setSettingGameMode(DialogStartGame::MODE_MULTIPAYER);
    DialogStartGame::openFromMenu();
    std::shared_ptr<DialogStartGame> dialog;
    ASSERT_TRUE(runUntil([&] { return (dialog = currentStartDialog()) != nullptr; }));
    app.advance(1000);
    ASSERT_TRUE(dialog->cmdOK);
    dialog->cmdOK->onClickedCallback();  // to the online screen 1
    app.advance(1500);
    ASSERT_TRUE(dialog->roomsList);
    const auto list = dialog->roomsList;
    // Opening the screen asks once, for the chosen form only.
    EXPECT_EQ(asked, (std::vector<int>{1}));
    ASSERT_EQ(list->items().size(), 2u);
    const auto first = std::dynamic_pointer_cast<RoomsListItem>(list->items()[0]);
    // Seat 0 is the host, who plays red here; the computer's seat comes next.
    EXPECT_EQ(RoomsListItem::seatIconName(*first->room(), 0), "iconKingRed");
    EXPECT_EQ(RoomsListItem::seatIconName(*first->room(), 1), "iconAIWhite");
    const auto second = std::dynamic_pointer_cast<RoomsListItem>(list->items()[1]);
    EXPECT_EQ(RoomsListItem::seatIconName(*second->room(), 0), "iconKingRandom");
    EXPECT_EQ(RoomsListItem::timeText(0), "-:-");
    EXPECT_EQ(RoomsListItem::timeText(1), "5 " + LanguageManager::get("minutes_short") + ".");
    picture("rooms_list");

    // A tap anywhere on the row chooses the room, as its arrow does: its seats and settings
    // show, locked; you take black.
    const Rect row = first->bounds(nullptr);
    const Point onRow{row.x + row.width * 0.3, row.y + row.height / 2};
    // Press and release at one point make a tap; the same pair with moves between them is the pull
    // further down.
    app.display->touches().press(1, onRow);
    app.display->touches().release(1, onRow);
    app.advance(300);
    ASSERT_EQ(dialog->chosenRoom, first->room());
    // The choices run white, red, black: the computer has white, the host red, and what is left is
    // yours.
    EXPECT_EQ(dialog->setup().choices[0]->selected(), DialogStartGame::PLAYER_AI);
    EXPECT_EQ(dialog->setup().choices[1]->selected(), DialogStartGame::PLAYER_HUMAN);
    EXPECT_EQ(dialog->setup().choices[2]->selected(), DialogStartGame::PLAYER_YOU);
    EXPECT_FALSE(dialog->rivals[2]->enabled());
    EXPECT_EQ(dialog->setup().currentTime, 1);
    picture("online_screen_room_chosen");

    // Back and forth: the cached list, no request, the choice dropped and the controls back.
    dialog->cmdBack->onClickedCallback();
    app.advance(300);
    EXPECT_EQ(dialog->chosenRoom, nullptr);
    EXPECT_TRUE(dialog->rivals[2]->enabled());
    dialog->cmdOK->onClickedCallback();
    app.advance(300);
    // Still the one request from the first visit: coming back is served from the form's cache.
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_EQ(list->items().size(), 2u);

    // A pull that fails empties the list and says the list did not load, not that it is empty;
    // the form's cache still holds the rooms.
    answer.reset();
    const Rect window = list->workWindow();
    // Turns a share of the list's height into a point on the display, 5 below the top edge and 50
    // in from the left.
    const auto at = [&](double share) {
        return list->localToGlobal({window.x + 50, window.y + 5 + window.height * share});
    };
    // Drags from the top to 60 per cent of the height, with frames between the moves so that the
    // list can follow the finger; the release then asks the server again.
    app.display->touches().press(1, at(0));
    app.advance(17);
    app.display->touches().move(1, at(0.3));
    app.advance(17);
    app.display->touches().move(1, at(0.6));
    app.display->touches().release(1, at(0.6));
    app.advance(300);
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_TRUE(list->items().empty());
    EXPECT_EQ(list->emptyTextKey(), "rooms_failed");
    EXPECT_FALSE(list->isRefreshing());
    picture("rooms_list_failed");
    // The failure emptied the view but not the cache, so the earlier two rooms come back without a
    // request.
    ASSERT_TRUE(list->refreshFromServerCache());
    EXPECT_EQ(list->items().size(), 2u);

    // An empty list is cached too.
    answer = Json{{"ok", 1}, {"pvp_rooms", Json::array()}};
    // Another form, so its cache is still unfilled and the server is asked. The repeat two lines
    // on must not ask: a cached list without rooms counts as an answer, and form 0 appears only
    // once in asked.
    list->refreshFromServer(0);
    EXPECT_EQ(list->emptyTextKey(), "rooms_empty");
    list->refreshFromServer(0);
    EXPECT_EQ(asked, (std::vector<int>{1, 1, 0}));
    picture("rooms_list_empty");
    RoomsListContainer::fetchRooms = server;
}

// The lobby's keys in the run's data folder, readable by the user alone, as a player copies them.
void writeLobbyKeys() {
    // Passed as beforeStart, so the file is there before the program looks for its keys.
    const auto keys = SharedObjectModel::dataFolder() / "keys.json";
    std::filesystem::create_directories(keys.parent_path());
    // The stream is a temporary and closes at the end of this statement, so the text is on disk
    // before the permissions change.
    std::ofstream(keys) << R"({"signing_key":"k-123","signing_salt":"s-123"})";
    // Replaces the whole set of permissions, which also takes away whatever group and others were
    // given at creation.
    std::filesystem::permissions(
        keys, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

// A join the lobby refuses because the room has gone since the list came: the toast, the choice
// dropped with the controls back, and the list rebuilt from the rooms the refusal carries,
// without asking for it again.
TEST(Online, AJoinAnsweredNoRoomShowsTheRoomsOfTheAnswer) {
    // Declared before the app and so destroyed after it: the client is there for the requests of
    // the start as well as of the shutdown.
    fakes::RecordingHttpClient http;
    AppDriver app({.server = "127.0.0.1:9", .beforeStart = writeLobbyKeys});
    http.answer("http://127.0.0.1:9/health", {.status = 200, .body = R"({"ok":1})"});
    // The answer brings one room that reads and one array that does not; only room 8 may end up in
    // the list.
    const Json refusal = {{"ok", 0},
                          {"pvp_connect_result", "no_room"},
                          {"pvp_rooms", Json::array({roomEntry(1, "8", 1, 3, "0.5;1;0;0;2"),
                                                     Json::array({"not", "a", "room"})})}};
    // Every call to this address gets the refusal, so the opening list has to come from the
    // replaced fetchRooms instead.
    http.answer("http://127.0.0.1:9/api", {.status = 200, .body = refusal.dump()});
    int listed = 0;
    const auto server = RoomsListContainer::fetchRooms;
    RoomsListContainer::fetchRooms = [&](int, GameServerRequest::Handler done) {
        // Counts the fetches. Rooms 512 and 3 differ from the refusal's room 8, so the list's
        // content shows which answer filled it.
        ++listed;
        GameServerRequest request("", std::nullopt, {});
        request.isSuccess = true;
        request.responseJSON = {
            {"ok", 1},
            {"pvp_rooms", Json::array({roomEntry(1, "512", 1, 3, "0.5;1;0;0;1"),
                                       roomEntry(1, "3", 1, 2, "0.3;0;1;0;1")})}};
        done(request);
    };
    ASSERT_TRUE(app.startUp());
    StartGameSetup::setSettingGameType(DialogStartGame::GAME_TRIVOK);
    StartGameSetup::setSettingGameMode(DialogStartGame::MODE_MULTIPAYER);
    DialogStartGame::openFromMenu();
    std::shared_ptr<DialogStartGame> dialog;
    ASSERT_TRUE(app.advanceUntil([&] { return (dialog = currentStartDialog()) != nullptr; }));
    app.advance(1000);
    dialog->cmdOK->onClickedCallback();  // to the online screen, which loads the list
    ASSERT_TRUE(app.advanceUntil(
        [&] { return dialog->roomsList && dialog->roomsList->items().size() == 2; }));
    const auto first = std::dynamic_pointer_cast<RoomsListItem>(dialog->roomsList->items()[0]);
    // This time the row's own arrow is tapped, at its origin in display coordinates.
    const Point enter = first->cmdEnter->localToGlobal({0, 0});
    app.display->touches().press(1, enter);
    app.display->touches().release(1, enter);
    app.advance(300);
    ASSERT_EQ(dialog->chosenRoom, first->room());
    EXPECT_FALSE(dialog->rivals[0]->enabled());

    // Drops the traffic of the start, so that the search below sees only what the press of OK
    // sends.
    http.requests.clear();
    dialog->cmdOK->onClickedCallback();
    ASSERT_TRUE(app.advanceUntil([] { return Toster::current() != nullptr; }));
    const auto join = std::find_if(http.requests.begin(), http.requests.end(), [](const auto& r) {
        const auto action = r.form.find("action");
        // Some requests may carry no form action; the check for end() keeps those from being read.
        return action != r.form.end() && action->second == "pvpconnect";
    });
    ASSERT_NE(join, http.requests.end());
    EXPECT_EQ(join->form.at("roomid"), "512");
    EXPECT_EQ(DialogsManager::instance()->currentDialog(), dialog) << "no waiting room";
    EXPECT_EQ(dialog->chosenRoom, nullptr);
    EXPECT_TRUE(dialog->rivals[0]->enabled());
    // Down from two rooms to one, all without a second fetch, as the count of one below confirms.
    ASSERT_EQ(dialog->roomsList->items().size(), 1u) << "the answer's rooms that read";
    EXPECT_EQ(
        std::dynamic_pointer_cast<RoomsListItem>(dialog->roomsList->items()[0])->room()->pvpRoomID,
        8);
    EXPECT_EQ(listed, 1);
    RoomsListContainer::fetchRooms = server;
}

// A new room goes to the lobby with its owner's id and platform, as the lobby knows them.
TEST(Online, ANewRoomCarriesItsOwnersIdAndPlatform) {
    fakes::RecordingHttpClient http;
    AppDriver app({.server = "127.0.0.1:9", .beforeStart = writeLobbyKeys});
    http.answer("http://127.0.0.1:9/health", {.status = 200, .body = R"({"ok":1})"});
    // The lobby turns the new room down, which does not matter here: the test reads the request
    // that went out, not what came of it.
    http.answer("http://127.0.0.1:9/api", {.status = 200, .body = R"({"ok":0})"});
    const auto server = RoomsListContainer::fetchRooms;
    RoomsListContainer::fetchRooms = [](int, GameServerRequest::Handler done) {
        GameServerRequest request("", std::nullopt, {});
        request.isSuccess = true;
        // An empty list leaves no room to choose, so the second press of OK creates one instead of
        // joining.
        request.responseJSON = {{"ok", 1}, {"pvp_rooms", Json::array()}};
        done(request);
    };
    ASSERT_TRUE(app.startUp());
    StartGameSetup::setSettingGameMode(DialogStartGame::MODE_MULTIPAYER);
    DialogStartGame::openFromMenu();
    std::shared_ptr<DialogStartGame> dialog;
    ASSERT_TRUE(app.advanceUntil([&] { return (dialog = currentStartDialog()) != nullptr; }));
    app.advance(1000);
    dialog->cmdOK->onClickedCallback();  // to the online screen
    app.advance(1000);
    http.requests.clear();
    dialog->cmdOK->onClickedCallback();  // a new room
    app.advance(1000);
    const auto create = std::find_if(http.requests.begin(), http.requests.end(), [](const auto& r) {
        const auto action = r.form.find("action");
        return action != r.form.end() && action->second == "pvpcreateroom";
    });
    ASSERT_NE(create, http.requests.end());
    const std::string uid = SystemManager::instance()->server()->getUID();
    // Two empty strings would be equal too, so the id is checked on its own before the comparison.
    EXPECT_FALSE(uid.empty());
    EXPECT_EQ(create->form.at("cd"), uid);
    // "cd" and "cp" are the same keys under which a room's creator is read back from the short
    // form.
    EXPECT_EQ(create->form.at("cp"), SystemManager::instance()->server()->getPlatformCode());
    RoomsListContainer::fetchRooms = server;
}

// A server whose configuration leaves out the leaderboards and achievements: its keys go over
// the built-in ones and the rest stand, in that run and in the next one without a server.
TEST(Online, ARemoteConfigurationWithoutTheLeaderboardsLeavesThemListed) {
    // Both runs share this folder, as the second lives on what the first stored there. It is
    // cleared at the start in case an earlier run stopped half-way.
    const std::filesystem::path folder = ::testing::TempDir() + "/remote-config-merge";
    std::filesystem::remove_all(folder);
    // True only if every known leaderboard and achievement has an id; the first empty one decides
    // against it.
    const auto listed = [] {
        for (const auto key : HighscoreManager::LEADERBOARD_KEYS)
            if (HighscoreManager::leaderboardId(key).empty()) return false;
        for (const auto key : HighscoreManager::ACHIEVEMENT_KEYS)
            if (HighscoreManager::achievementId(key).empty()) return false;
        return true;
    };
    {
        // The block ends the first app before the second starts, so nothing but the folder passes
        // from one run to the other.
        fakes::RecordingHttpClient http;
        http.answer("http://127.0.0.1:9/health", {.status = 200, .body = R"({"ok":1})"});
        // The configuration has a version, languages and addresses but no word of leaderboards:
        // had it replaced the built-in one whole, listed() would turn false.
        http.answer(
            "http://127.0.0.1:9/apps/trivok/public/config/config.json",
            {.status = 200,
             .body = R"({"v":3,"lang_list":"en,ru","mobile_posts_url":"http://127.0.0.1:9/posts",)"
                     R"("platform_mobile_url":{"gp":"http://127.0.0.1:9/api"}})"});
        AppDriver app({.server = "127.0.0.1:9", .dataFolder = folder});
        ASSERT_TRUE(app.startUp());
        ASSERT_EQ(SharedObjectModel::getSetting("config", "v"), 3) << "the remote copy is cached";
        // The new address proves that the remote keys were applied, so the ids found next have
        // survived a real merge.
        EXPECT_EQ(GConfig::config->getConfigJSONSetting("mobile_posts_url"),
                  "http://127.0.0.1:9/posts");
        EXPECT_TRUE(listed());
    }
    {
        // No server and no recorded answers this time, so the posts address can only come from the
        // stored copy.
        AppDriver app({.dataFolder = folder});
        ASSERT_TRUE(app.startUp());
        EXPECT_EQ(GConfig::config->getConfigJSONSetting("mobile_posts_url"),
                  "http://127.0.0.1:9/posts");
        EXPECT_TRUE(listed());
    }
    std::filesystem::remove_all(folder);
}

// Two shapes by two languages: each waiting-room test runs four times, 24 runs for the six of
// them. WaitingRoom derives from Online but needs its own line, as parameters belong to a suite
// and are not inherited.
INSTANTIATE_TEST_SUITE_P(Shapes, WaitingRoom,
                         ::testing::Values(fakes::AppLaunch{.size = {1536, 2048}, .language = "en"},
                                           fakes::AppLaunch{.size = {1080, 2400}, .language = "ru"},
                                           fakes::AppLaunch{.size = {1080, 2400}, .language = "en"},
                                           fakes::AppLaunch{.size = {1536, 2048},
                                                            .language = "ru"}));
// One default launch is enough where nothing is pictured. These cases are reported as Game/Online,
// which keeps them apart from the plain Online tests above that build their own app.
INSTANTIATE_TEST_SUITE_P(Game, Online, ::testing::Values(fakes::AppLaunch{}));

}  // namespace
}  // namespace trivok
