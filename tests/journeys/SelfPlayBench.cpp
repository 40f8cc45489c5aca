// How long the computer thinks in the running program when it plays at the strongest setting:
// every computer turn is timed on the wall clock from its start to its end, and grouped by how
// many players were still in. Run by hand (peak memory: /usr/bin/time -v):
//
//   build/release/tests/trivok_selfplay_bench chess2|trivok TIME_CONTROL MAX_MOVES MAX_SECONDS
//                                             [SEARCH_THREADS [SEED]]
//
// A two-player game is the computer against itself. A local game ends as a draw once no person
// is left in it, so the three-player game seats a person, white, whom this tool plays with the
// same search as the strongest computer's: the game goes on past the first mate as long as
// white is in. The seed (default 1) is the program's, and a run repeats its game move for move
// at any number of search threads: the program's clock is virtual and stands while the computer
// thinks, so the thinking time, which the wall clock decides, never reaches the game (a clock's
// seconds left choose the computer's depth, and run out). The program's clock moves only by the
// timers and frames this tool steps between the computer's answers, one at a time, so that an
// answer is taken at the virtual moment the computer was asked, however quickly it comes.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/commonObjects/ChessCodes.hpp"
#include "journeys/Journey.hpp"
#include "views/dialogs/inGame/DialogTransformPawn.hpp"

namespace {

using namespace trivok;
using journey::Player;

// The strongest computer's depth with three players in.
constexpr int PERSON_DEPTH = 5;

// Plays the person's turn: the move the search chooses on a copy of the game's position, as taps.
bool playPersonMove(Player& me, const GameEngine& engine) {
    const auto copy = engine.makeSearchHelper();
    if (!copy || !copy->takePositionOf(engine)) return false;
    copy->setDepth(PERSON_DEPTH);
    const auto chosen = copy->makeAIMove(true);
    if (!chosen) return false;
    me.tapCell(chosen->move.cellFrom);
    me.tapCell(chosen->move.cellTo);
    return true;
}

// A promoting pawn of the person's becomes a queen.
void answerPromotion(Player& me) {
    const auto pawn = Player::dialogAs<DialogTransformPawn>();
    if (!pawn) return;
    const auto& codes = DialogTransformPawn::FIGURE_CODES;
    const auto queen = std::find(codes.begin(), codes.end(), ChessCodes::FIGURE_QUEEN);
    if (queen == codes.end()) return;
    const auto& bucket = pawn->buckets()[static_cast<std::size_t>(queen - codes.begin())];
    if (bucket) me.tap(*bucket);
}

}  // namespace

int main(int argc, char** argv) {
    using Clock = std::chrono::steady_clock;
    if (argc < 5) return 2;
    const bool three = std::string(argv[1]) == "trivok";
    const int timeLimit = std::stoi(argv[2]);
    const int maxMoves = std::stoi(argv[3]);
    const double maxSeconds = std::stod(argv[4]);
    fakes::AppLaunch launch;
    if (argc > 6) launch.seed = std::stoull(argv[6]);
    Player me(launch);
    if (argc > 5) GConfig::config->aiSearchThreads = std::stoi(argv[5]);
    if (!me.startUp()) return 3;

    auto game = std::make_shared<GameSessionInfoVO>();
    game->gameIndex = three ? GameSessionInfoVO::GAME_TRIVOK : GameSessionInfoVO::GAME_CHESS2;
    game->timeLimit = timeLimit;
    std::vector<Colour> computers = {ChessCodes::COLOR_WHITE, ChessCodes::COLOR_BLACK};
    if (three) {
        game->addPlayer(ChessCodes::COLOR_WHITE, false, true);
        computers = {ChessCodes::COLOR_RED, ChessCodes::COLOR_BLACK};
    }
    for (const Colour c : computers)
        game->addPlayer(c, true, false)->setAiDifficult(1);
    EVENTS::instance().dispatch(EVENTS::ev_START_GAME_CLICK, game);

    std::map<int, std::vector<double>> thinking;  // players in -> seconds per move
    const auto began = Clock::now();
    std::shared_ptr<BaseCommand> turn;
    std::shared_ptr<BaseCommand> personTurnPlayed;
    Clock::time_point turnStart;
    int alive = 0, moves = 0;
    while (moves < maxMoves &&
           std::chrono::duration<double>(Clock::now() - began).count() < maxSeconds) {
        const auto model = Player::mainModel()->currentGameModel;
        if (!model || !model->commandsManager) {
            me.app.advance(17);
            continue;
        }
        if (!Player::bottomMessage().empty()) me.tap(*Player::bottom()->messageButton());
        if (Player::mainModel()->state == GameStates::ENDING_GAME) break;
        const auto current = model->commandsManager->currentCommand();
        if (current != turn) {
            if (turn && turn->name() == "CommandMoveAI") {
                thinking[alive].push_back(
                    std::chrono::duration<double>(Clock::now() - turnStart).count());
                ++moves;
            }
            turn = current;
            turnStart = Clock::now();
            alive = model->engine() ? model->engine()->playersAliveCount() : 0;
        }
        if (Player::waitingForPerson() && current != personTurnPlayed && model->engine()) {
            if (!playPersonMove(me, *model->engine())) break;
            personTurnPlayed = current;
        }
        answerPromotion(me);
        if (current && current->name() == "CommandMoveAI" && model->enginesManager &&
            model->enginesManager->pendingCount() > 0) {
            // The computer is thinking: wait for its answer on the wall clock alone.
            me.app.loop.waitForPosted(20);
            continue;
        }
        // One timer or frame at a time: the computer is asked in one of them, and its answer is
        // then taken at that virtual moment however quickly it comes.
        me.app.loop.step(17);
        me.app.loop.waitForPosted(2);
    }
    for (auto& [players, times] : thinking) {
        std::sort(times.begin(), times.end());
        const auto at = [&](double q) {
            return times[std::min(times.size() - 1, std::size_t(q * double(times.size())))];
        };
        std::printf(
            "%s time-control %d, %d players in: %zu moves timed, median %.3f s, p95 %.3f s, "
            "worst %.3f s\n",
            argv[1], timeLimit, players, times.size(), at(0.5), at(0.95), times.back());
    }
    // The game itself: the same for a seed at any number of threads. A computer turn that begins
    // and ends within one pass of the loop above (a book move) is not timed, so the count of
    // timed moves may differ between runs where the game does not.
    if (const auto model = Player::mainModel()->currentGameModel; model && model->engine()) {
        const std::string played = model->engine()->getMovesListString();
        std::printf("game %016zx, %d entries\n", std::hash<std::string>{}(played),
                    model->engine()->getMovesListLenght());
    }
    return 0;
}
