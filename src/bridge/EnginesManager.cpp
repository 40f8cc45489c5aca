/*
 * Numbers each command, keeps it in a table of pending requests and finds it again by the id in
 * the worker's reply. A reply is announced on the worker's thread but read on the main loop, so
 * the table and the queue need no lock; only the stop flag is shared, as an atomic. An operation
 * that overtakes a computer move marks it as stopped before it sends its own command, which then
 * waits in the queue until that move's reply has been dealt with. With the worker switched off,
 * none of this is used and the callbacks run inside the call.
 */
#include "bridge/EnginesManager.hpp"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <deque>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>

#include "bridge/GameFlowServices.hpp"
#include "bridge/worker/ApplicationWorker.hpp"
#include "bridge/worker/OpeningsModel.hpp"
#include "framework/shared/GConfig.hpp"
#include "framework/utils/Log.hpp"
#include "framework/utils/MathUtil.hpp"
#include "platform/loop/Loop.hpp"
#include "platform/worker/BackgroundWorker.hpp"

namespace trivok {

namespace {

using Json = nlohmann::json;

// Reads a whole number from a reply without throwing: a missing key, a fraction, a text or a value
// beyond int, such as 3000000000, gives 0. As an id, 0 matches no request, since ids start at 1.
int replyInt(const Json& reply, const char* key) {
    const auto it = reply.find(key);
    if (it == reply.end() || !it->is_number_integer()) return 0;
    const auto value = it->get<std::int64_t>();
    return value < INT_MIN || value > INT_MAX ? 0 : static_cast<int>(value);
}

}  // namespace

struct EnginesManager::State {
    // A request from its making to its reply. The text is kept because a held request leaves
    // later; `sent` and `stopped` together decide its end: stopped before it was sent, it never
    // reaches the worker; stopped afterwards, it holds back what follows.
    struct Pending {
        Kind kind = Kind::Plain;
        ReplyHandler onReply;
        std::string text;
        bool sent = false;
        bool stopped = false;
    };

    std::map<int, Pending> pending;
    // Requests made while a stopped computer move is still out: they go after its reply.
    std::deque<int> held;
    int idIncrement = 0;
    std::shared_ptr<MessageChannel> mainToWorker;
    std::shared_ptr<MessageChannel> workerToMain;
    std::unique_ptr<BackgroundWorker> worker;
    // Null until startWorker fetches it. The worker object is kept after shutdown, so stopAI() can
    // still read through this pointer.
    std::atomic<int>* stopAI = nullptr;
    bool shutDown = false;
    // The model that owns the current game, which owns this bridge: held weakly.
    std::weak_ptr<GameOpenings> mainModel;
    std::shared_ptr<ChessOpeningsManager> openingsManager2;
    std::shared_ptr<ChessOpeningsManager> openingsManager3;

    // Tells whether the worker still owes the answer to a computer move; one waiting in `held`
    // does not count, as it has not been sent.
    [[nodiscard]] bool aiMoveOut(bool stoppedOnly) const {
        return std::any_of(pending.begin(), pending.end(), [&](const auto& entry) {
            const Pending& p = entry.second;
            return p.kind == Kind::AIMove && p.sent && (p.stopped || !stoppedOnly);
        });
    }

    void setStopAI(int value) const {
        if (stopAI) stopAI->store(value);
    }

    int send(std::string_view act, Json command, Kind kind, ReplyHandler onReply) {
        const int id = ++idIncrement;
        command["act"] = act;
        command["id"] = id;
        // The entry is stored before transmit, which looks it up by id and would throw without it.
        pending[id] = {kind, std::move(onReply), command.dump(), false, false};
        // A queue that is not empty also holds the request back: a handler run by flushHeld may
        // send while older requests still wait, and the new one must not pass them.
        if (!held.empty() || aiMoveOut(true)) {
            held.push_back(id);
        } else {
            transmit(id);
        }
        return id;
    }

    // The flag is cleared just before a computer move, and before a hint when no computer move is
    // out, so a stop never outlives the request it was meant for.
    void transmit(int id) {
        Pending& p = pending.at(id);
        if (p.kind == Kind::AIMove && !p.stopped) setStopAI(0);
        if (p.kind == Kind::Hint && !aiMoveOut(false)) setStopAI(0);
        p.sent = true;
        mainToWorker->send(p.text);
    }

    // Takes the worker's unwanted computer move back; it goes before every held request.
    void undoStaleMove() {
        // Goes straight to the worker, past the queue, so ids may arrive out of order: with move 4
        // stopped and requests 5 and 6 held, this undo is 7 and the worker gets 7, 5, 6. It has an
        // entry of its own, without a handler, so that its reply is recognised.
        const int id = ++idIncrement;
        Json command = {{"act", "undoMove"}, {"id", id}, {"undoCount", 1}};
        pending[id] = {Kind::Plain, nullptr, command.dump(), true, false};
        mainToWorker->send(pending[id].text);
    }

    // Sends the held requests in order until a stopped computer move is out again. A held
    // computer move that was stopped before it left is answered here, without the worker.
    void flushHeld(EnginesManager& self) {
        while (!held.empty() && !aiMoveOut(true)) {
            const int id = held.front();
            held.pop_front();
            Pending& p = pending.at(id);
            if (p.kind == Kind::AIMove && p.stopped) {
                // The handler is taken out and the entry erased before the call, because the
                // handler may send or stop requests itself; the loop tests the queue and the
                // stopped moves afresh afterwards.
                ReplyHandler onReply = std::move(p.onReply);
                pending.erase(id);
                if (onReply) onReply(self, Json::object(), true);
                continue;
            }
            transmit(id);
        }
    }

    void receive(EnginesManager& self, const std::string& text) {
        // Parsing without exceptions turns broken text into a value that is not an object; it gets
        // id 0 and ends in the log below.
        const Json reply = Json::parse(text, nullptr, false);
        const int id = reply.is_object() ? replyInt(reply, "id") : 0;
        const auto it = pending.find(id);
        if (it == pending.end()) {
            Log::fatal("EnginesManager :: onWorkerToMain :: command #" + std::to_string(id) +
                       " is lost!!!");
            return;
        }
        // The entry leaves the table first: while it is there, aiMoveOut still sees a stopped move
        // and flushHeld would release nothing.
        Pending entry = std::move(it->second);
        pending.erase(it);
        const bool carriesMove = entry.kind == Kind::AIMove && !reply.contains("fail");
        // The order keeps both engines on the same moves: the unwanted move is taken back, then
        // the held requests leave, and the handler comes last, so that whatever it sends follows
        // them.
        if (entry.stopped && carriesMove) undoStaleMove();
        flushHeld(self);
        if (entry.onReply) entry.onReply(self, reply, entry.stopped);
    }
};

std::shared_ptr<EnginesManager> EnginesManager::create(Options options) {
    auto manager = std::make_shared<EnginesManager>(std::move(options));
    // The worker is started here and not in the constructor, because startWorker calls
    // shared_from_this, which needs the finished shared_ptr.
    if (manager->_options.useWorker) manager->startWorker();
    return manager;
}

EnginesManager::EnginesManager(Options options)
    : _options(options), _state(std::make_unique<State>()) {}

EnginesManager::~EnginesManager() {
    shutdown();
}

void EnginesManager::shutdown() {
    State& state = *_state;
    // Makes a second call harmless, such as the destructor's after an explicit shutdown. Requests
    // still pending keep their entries, and their callbacks do not run.
    if (!state.worker || state.shutDown) return;
    state.shutDown = true;
    // No reply is posted to the loop from here on, and none is on its way once the join is over.
    state.workerToMain->setOnMessage(nullptr);
    state.setStopAI(1);  // a running search ends within 10000 nodes
    state.worker->terminate();
}

bool EnginesManager::workerRunning() const {
    return _state->worker && !_state->shutDown;
}

void EnginesManager::send(std::string_view act, const Json& command, Kind kind,
                          ReplyHandler onReply) {
    // The worker object outlives shutdown, so a late command does not start a second thread.
    if (!_state->worker) startWorker();
    _state->send(act, command, kind, std::move(onReply));
}

void EnginesManager::startWorker() {
    // The log belongs to the main thread; the worker's lines must never take it over.
    Log::adoptThisThread();
    State& state = *_state;
    // The seed is drawn here, on the main thread, and only the number goes over, so the worker
    // never touches the main loop's random source.
    const auto seed = static_cast<std::uint64_t>(Loop::main().random().between(1, INT_MAX));
    auto body = _options.workerBody;
    if (!body) {
        const int threads = GConfig::config ? GConfig::config->aiSearchThreads : 0;
        // The thread count is captured by value, so the worker's thread does not read the
        // configuration.
        body = [threads](BackgroundWorker& worker, std::uint64_t s) {
            ApplicationWorker::run(worker, s, threads);
        };
    }
    state.worker = std::make_unique<BackgroundWorker>(
        [body, seed](BackgroundWorker& worker) { body(worker, seed); });
    state.mainToWorker =
        std::make_shared<MessageChannel>(std::string(ApplicationWorker::CHANNEL_M2W));
    state.workerToMain =
        std::make_shared<MessageChannel>(std::string(ApplicationWorker::CHANNEL_W2M));
    // The channels and the flag are in place before start(), so the worker's body finds them from
    // its first line.
    state.worker->setSharedProperty(state.mainToWorker->name(), state.mainToWorker);
    state.worker->setSharedProperty(state.workerToMain->name(), state.workerToMain);
    state.worker->setSharedInt(std::string(ApplicationWorker::STOP_AI), 0);
    state.stopAI = state.worker->sharedInt(std::string(ApplicationWorker::STOP_AI));
    // Runs on the worker's thread: it only schedules the reading on the main loop.
    const Callback<> onReply(shared_from_this(), &EnginesManager::onWorkerToMain);
    state.workerToMain->setOnMessage([onReply] { Loop::main().post([onReply] { onReply(); }); });
    state.worker->start();
}

void EnginesManager::onWorkerToMain() {
    // Reads until the channel is empty: if three replies arrive before the loop turns, the first
    // posted call handles all three and the other two find nothing.
    while (const auto text = _state->workerToMain->tryReceive())
        _state->receive(*this, *text);
}

std::shared_ptr<ChessOpeningsManager> EnginesManager::openingsManager(
    const std::shared_ptr<GameOpenings>& model, std::string_view type) {
    // A type other than CHESS2 gets the TRIVOK book.
    const std::string_view name = type == CHESS2 ? CHESS2 : TRIVOK;
    auto& manager = name == CHESS2 ? _state->openingsManager2 : _state->openingsManager3;
    // One manager for each name is kept as long as the bridge, so the model's lines and the seed
    // count only at the first call for that name.
    if (manager) return manager;
    std::shared_ptr<const OpeningLines> lines;
    if (const auto root = model ? model->openings() : nullptr) {
        if (const auto book = root->gets(name)) lines = book->allLinesRaw();
    }
    const auto seed = static_cast<std::uint64_t>(Loop::main().random().between(1, INT_MAX));
    manager = makeOpeningsManager(name, std::move(lines), seed);
    manager->setErrorSink([](std::string_view line) { Log::error(std::string(line)); });
    return manager;
}

// Must run before the overtaking command is sent, since send() holds a command back only if it
// finds the move already marked. Moves still in the queue are marked too, but only one that was
// sent raises the flag, as the others have no search to end.
void EnginesManager::stopPendingAIMoves() {
    bool out = false;
    for (auto& [id, p] : _state->pending) {
        if (p.kind != Kind::AIMove || p.stopped) continue;
        p.stopped = true;
        out = out || p.sent;
    }
    if (out) _state->setStopAI(1);  // its answer is unwanted: let the search end early
}

void EnginesManager::initGameType(const std::shared_ptr<GameOpenings>& mainModel,
                                  std::string_view type, Callback<> callback) {
    stopPendingAIMoves();
    // A null model leaves the one from the game before in use.
    if (mainModel) _state->mainModel = mainModel;
    const auto book = openingsManager(_state->mainModel.lock(), type);
    // The main thread's pool starts empty and grows on demand, also when the mirror searches.
    _engine = makeGameEngine(type, book, EngineParams{0});
    _engine->reset();
    if (!_options.useWorker) {
        callback();
        return;
    }
    send("initGameType", {{"type", type}}, Kind::Plain,
         [callback](EnginesManager&, const Json&, bool) { callback(); });
}

void EnginesManager::initGameSession(Callback<> callback, const std::optional<std::string>& moves) {
    // Missing and empty moves both leave the mirror alone, but the worker is told which it was:
    // null for missing, an empty text for empty.
    if (_engine && moves && !moves->empty()) _engine->applyPosition(*moves);
    if (!_options.useWorker) {
        callback();
        return;
    }
    send("initGameSession", {{"movesMade", moves ? Json(*moves) : Json(nullptr)}}, Kind::Plain,
         [callback](EnginesManager&, const Json&, bool) { callback(); });
}

void EnginesManager::resetGameSession(Callback<> callback) {
    stopPendingAIMoves();
    // Needs a mirror, so initGameType must have run, with no clearGameSession since.
    _engine->reset();
    if (!_options.useWorker) {
        callback();
        return;
    }
    send("resetGameSession", Json::object(), Kind::Plain,
         [callback](EnginesManager&, const Json&, bool) { callback(); });
}

void EnginesManager::clearGameSession() {
    stopPendingAIMoves();
    _engine.reset();
    if (_options.useWorker) send("clearGameSession", Json::object(), Kind::Plain, nullptr);
}

void EnginesManager::makeUserMove(Cell from, Cell to, PieceBit promotionPiece,
                                  Callback<bool> callback) {
    // The mirror judges first, so a move it refuses never reaches the worker. An accepted one is
    // already on the mirror when the worker's answer comes.
    if (!_engine || !_engine->makeUserMove(from, to, promotionPiece, true)) {
        callback(false);
        return;
    }
    if (!_options.useWorker) {
        callback(true);
        return;
    }
    const Json command = {
        {"cellIndexFrom", from}, {"cellIndexTo", to}, {"transformInto", promotionPiece}};
    send("makeUserMove", command, Kind::Plain,
         [callback](EnginesManager&, const Json& reply, bool) {
             const auto result = reply.find("result");
             // Only a true boolean counts as success; a missing or differently typed result gives
             // false.
             callback(result != reply.end() && result->is_boolean() && result->get<bool>());
         });
}

void EnginesManager::makeAIMove(double difficulty, int secondsLeft,
                                Callback<std::optional<ChessMoveMadeModel>> callback) {
    const int depth = DBG_DEPTH != 0 ? DBG_DEPTH : chooseOptimalDepth(difficulty, secondsLeft);
    if (!_options.useWorker) {
        if (!_engine) {
            callback(std::nullopt);
            return;
        }
        _engine->setDepth(depth);
        callback(_engine->makeAIMove());
        return;
    }
    send("makeAIMove", {{"depth", depth}}, Kind::AIMove,
         [callback](EnginesManager& self, const Json& reply, bool stopped) {
             // The mirror may have been cleared while the worker was searching, so it is tested
             // again when the reply comes.
             if (stopped || reply.contains("fail") || !self._engine) {
                 callback(std::nullopt);
                 return;
             }
             const Cell from = replyInt(reply, "cellIndexFrom");
             const Cell to = replyInt(reply, "cellIndexTo");
             const PieceBit piece = replyInt(reply, "transformInto");
             // The mirror checks the worker's move as well. Cells missing from the reply were read
             // as 0, and a move refused here is undone on the worker, which has already played it.
             if (!self._engine->makeUserMove(from, to, piece, false)) {
                 self._state->undoStaleMove();  // keep the worker in step
                 callback(std::nullopt);
                 return;
             }
             callback(ChessMoveMadeModel{*self._engine->getLastMoveObject()});
         });
}

void EnginesManager::makeAIMove(const PlayerSeat& seat,
                                Callback<std::optional<ChessMoveMadeModel>> callback) {
    makeAIMove(seat.aiDifficult(), seat.timeSecondsRemainsInt(), std::move(callback));
}

void EnginesManager::cancelAIMoving() {
    stopPendingAIMoves();
    // Raised even when no computer move was out; it stays up until transmit clears it for a later
    // search.
    _state->setStopAI(1);
}

void EnginesManager::playerDeadConfirm(Callback<> callback) {
    if (_engine) _engine->playerDeadConfirm();
    if (!_options.useWorker) {
        callback();
        return;
    }
    send("playerDeadConfirm", Json::object(), Kind::Plain,
         [callback](EnginesManager&, const Json&, bool) { callback(); });
}

void EnginesManager::playerTimeOut(Callback<> callback, Colour colour) {
    // The worker is told the colour itself: its side to move is the mirror's only once a stopped
    // computer move has been taken back.
    if (colour == -1 && _engine) colour = _engine->currentUserColorToMove();
    if (_engine) _engine->playerTimeOut(colour);
    stopPendingAIMoves();
    _state->setStopAI(1);
    if (!_options.useWorker) {
        callback();
        return;
    }
    send("playerTimeOut", {{"color", colour}}, Kind::Plain,
         [callback](EnginesManager&, const Json&, bool) { callback(); });
}

void EnginesManager::applyPosition(Callback<> callback, const std::string& moves) {
    // The mirror takes the position at once, while the worker may get it only after a stopped move
    // has been answered and undone.
    if (_engine) _engine->applyPosition(moves);
    stopPendingAIMoves();
    _state->setStopAI(1);
    if (!_options.useWorker) {
        callback();
        return;
    }
    send("applyPosition", {{"position", moves}}, Kind::Plain,
         [callback](EnginesManager&, const Json&, bool) { callback(); });
}

void EnginesManager::hint(Callback<Cell, Cell> callback) {
    if (!_options.useWorker) {
        const auto move = _engine ? _engine->hint() : std::nullopt;
        callback(move ? move->cellFrom : 0, move ? move->cellTo : 0);
        return;
    }
    // The handler has no use for the stopped mark, which is set on computer moves alone.
    send("hint", Json::object(), Kind::Hint, [callback](EnginesManager&, const Json& reply, bool) {
        callback(replyInt(reply, "cellIndexFrom"), replyInt(reply, "cellIndexTo"));
    });
}

void EnginesManager::undoMove(Callback<> callback, int count) {
    if (_engine) _engine->undoUserMove(count);
    if (!_options.useWorker) {
        callback();
        return;
    }
    send("undoMove", {{"undoCount", count}}, Kind::Plain,
         [callback](EnginesManager&, const Json&, bool) { callback(); });
}

int EnginesManager::chooseOptimalDepth(double difficulty, int secondsLeft) {
    // A short clock overrides the strength: under 30 seconds gives 3, from 30 to 89 gives 4. Here
    // -1 means no clock, so it must not pass for a small number.
    if (secondsLeft != -1 && secondsLeft < 30) return 3;
    if (secondsLeft != -1 && secondsLeft < 90) return 4;
    // A strength outside 0 to 1, or not a number, counts as the nearest end (NaN as 0).
    const double d = difficulty > 0 ? std::min(difficulty, 1.0) : 0.0;
    // The curve lowers the middle strengths and keeps both ends: 0.5 becomes about 0.42, which on
    // the two-player board adds about 1.05 to the base of 3 before rounding, while 1 adds 2.5.
    const double shaped = std::pow(d, 1.25);
    Random& random = Loop::main().random();
    const bool twoPlayers = !_engine || _engine->gameFieldSize() == 64;
    int depth = 0;
    if (twoPlayers) {
        depth = MathUtil::roundByRandom(shaped * 2.5, random) + 3;
    } else {
        depth = MathUtil::roundByRandom(shaped * 2, random) + 3;
        // With a player out, the search goes two deeper, up to 6: a drawn 3 becomes 5, and a drawn
        // 5 becomes 6, not 7.
        if (_engine->playersAliveCount() < 3) depth = std::min(6, depth + 2);
    }
    // The opening is read from the book or searched shallowly.
    if (_engine && _engine->getMovesListLenght() < 20) depth = std::min(4, depth);
    return depth;
}

int EnginesManager::stopAI() const {
    return _state->stopAI ? _state->stopAI->load() : 0;
}

int EnginesManager::lastRequestId() const {
    return _state->idIncrement;
}

std::size_t EnginesManager::pendingCount() const {
    return _state->pending.size();
}

}  // namespace trivok
