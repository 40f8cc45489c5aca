/*
 * Turns one JSON command into one JSON reply for the AI worker. run feeds each received text to
 * handle, which parses it, looks its "act" up in a table and calls the matching handler on the
 * parsed object. The handler writes its results into that same object, which then goes back as the
 * reply. All handlers share one engine: initGameType builds it, clearGameSession drops it, and the
 * commands in between are refused while there is none. Opening books and search threads belong to
 * the worker, so they survive a change of engine.
 */
#include "bridge/worker/ApplicationWorker.hpp"

#include <array>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "bridge/worker/EmbeddedBooks.hpp"
#include "bridge/worker/GameEngines.hpp"
#include "bridge/worker/OpeningsModel.hpp"
#include "framework/utils/JsonRead.hpp"
#include "framework/utils/Log.hpp"
#include "platform/worker/BackgroundWorker.hpp"

namespace trivok {

namespace {

using Json = nlohmann::json;

// Failure shapes: what a reply says when its command could not do its work.
void failAIMove(Json& message) {
    // makeAIMove also calls this itself when the engine offers no move, so "fail" can arrive
    // without an "error" key beside it.
    message["fail"] = 1;
}
void failUserMove(Json& message) {
    message["result"] = false;
}
// Zero for both cells is also what hint answers when the engine finds no move; only the "error"
// key tells a refused command from an empty hint.
void failHint(Json& message) {
    message["cellIndexFrom"] = 0;
    message["cellIndexTo"] = 0;
}
void failNothing(Json&) {}

// A whole number within [low, high], or none when the key is missing, not an integer or outside.
std::optional<int> intField(const Json& message, const char* key, int low, int high) {
    // The parser stores integers without a minus sign as unsigned and negative ones as signed,
    // hence the two branches. Each compares in 64 bits before narrowing to int: 4294967296 with a
    // high of 63 is refused here, whereas a cast made first would turn it into 0.
    const auto it = message.find(key);
    if (it == message.end() || !it->is_number_integer()) return std::nullopt;
    if (it->is_number_unsigned()) {
        const auto value = it->get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(high)) return std::nullopt;
        return static_cast<int>(value);
    }
    const auto value = it->get<std::int64_t>();
    if (value < low || value > high) return std::nullopt;
    return static_cast<int>(value);
}

// The pointer leads into the message itself, so it holds only while the message lives and that key
// is not overwritten. None covers both a missing key and a value of another type.
const std::string* stringField(const Json& message, const char* key) {
    const auto it = message.find(key);
    return it != message.end() && it->is_string() ? it->get_ptr<const std::string*>() : nullptr;
}

// Compact output on a single line. The replace handler puts U+FFFD in place of invalid UTF-8; the
// default one would throw, and the echoed text of a command would then cost its reply.
std::string dump(const Json& message) {
    return message.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Replays `moves` on the engine; an entry that cannot be played is named, and the engine is put
// back to the position it held before, so a refused position changes nothing.
std::optional<std::string> replay(GameEngine& engine, const std::string& moves) {
    // Must be read before the replay, which changes the engine's list of moves.
    const std::string before = engine.getMovesListString();
    const ReplayReport report = engine.replayPosition(moves);
    if (report.ok()) return std::nullopt;
    if (before.empty()) {
        engine.reset();
    } else {
        engine.replayPosition(before);
    }
    // The report counts entries from 0 and the text from 1, so a failedEntry of 2 reads as "entry
    // 3".
    return "entry " + std::to_string(report.failedEntry + 1) + " \"" + report.failedText + "\" " +
           (report.wasMalformed ? "is malformed" : "is not a legal move there");
}

bool isGameColour(const GameEngine& engine, int colour) {
    // Red plays only on the larger board: with 64 cells white and black are the valid colours,
    // with more than 64 red is accepted too.
    const bool threePlayers = engine.gameFieldSize() > 64;
    return colour == ChessCodes::COLOR_WHITE || colour == ChessCodes::COLOR_BLACK ||
           (threePlayers && colour == ChessCodes::COLOR_RED);
}

}  // namespace

// A handler returns none on success, or the reason it could not run the command.
struct ApplicationWorker::Command {
    // One row of the command table. handle calls fail only after an error, and checks needsEngine
    // beforehand, so a handler whose row sets it may use _engine without testing it.
    std::string_view act;
    std::optional<std::string> (ApplicationWorker::*handler)(Json&);
    void (*fail)(Json&);
    bool needsEngine;
};

// A thread count of 0 or below selects the default. The stop flag is kept as a bare pointer, so it
// must outlive the worker; null is allowed and means that no flag stops a search.
ApplicationWorker::ApplicationWorker(const std::atomic<int>* stopAI, std::uint64_t seed,
                                     int searchThreads)
    : _stopAI(stopAI),
      _seed(seed),
      _searchThreads(std::make_shared<SearchThreads>(
          searchThreads > 0 ? searchThreads : SearchThreads::defaultCount())) {}

ApplicationWorker::~ApplicationWorker() = default;

// The table is static, so the returned pointer stays valid between calls. A new command needs a
// row here as well as its handler, and the array's size must grow with it. The two rows without
// needsEngine are those that create or drop the engine, which makes clearing twice harmless.
const ApplicationWorker::Command* ApplicationWorker::find(std::string_view act) {
    static const std::array<Command, 11> COMMANDS = {{
        {"initGameType", &ApplicationWorker::initGameType, failNothing, false},
        {"initGameSession", &ApplicationWorker::initGameSession, failNothing, true},
        {"resetGameSession", &ApplicationWorker::resetGameSession, failNothing, true},
        {"clearGameSession", &ApplicationWorker::clearGameSession, failNothing, false},
        {"makeUserMove", &ApplicationWorker::makeUserMove, failUserMove, true},
        {"makeAIMove", &ApplicationWorker::makeAIMove, failAIMove, true},
        {"playerDeadConfirm", &ApplicationWorker::playerDeadConfirm, failNothing, true},
        {"playerTimeOut", &ApplicationWorker::playerTimeOut, failNothing, true},
        {"applyPosition", &ApplicationWorker::applyPosition, failNothing, true},
        {"hint", &ApplicationWorker::hint, failHint, true},
        {"undoMove", &ApplicationWorker::undoMove, failNothing, true},
    }};
    for (const Command& command : COMMANDS) {
        if (command.act == act) return &command;
    }
    return nullptr;
}

std::string ApplicationWorker::handle(std::string_view text) {
    // A line nested deeper than any command is refused unread: echoing it back would recurse
    // once per level.
    Json message = JsonRead::parse(text);
    // Without an object there is nothing to add keys to, so this reply holds the error alone and
    // none of the command's fields.
    if (message.is_discarded() || !message.is_object()) {
        Log::error("ApplicationWorker :: malformed message");
        return dump(Json{{"error", "malformed message"}});
    }
    // Points into message. Adding result keys does not move the values already there, so the name
    // can still be logged after the handler has run.
    const std::string* act = stringField(message, "act");
    const Command* command = act ? find(*act) : nullptr;
    if (!command) {
        message["error"] = act ? "unknown action" : "malformed message: no act";
        Log::error("ApplicationWorker :: " + message["error"].get<std::string>());
        return dump(message);
    }
    std::optional<std::string> error;
    if (command->needsEngine && !_engine) {
        error = "no engine";
    } else {
        error = (this->*command->handler)(message);
    }
    // The failure shape is written after the handler, so it replaces result keys of the same name.
    // A handler that returns none keeps its reply as it is, even when the answer is a refused
    // move.
    if (error) {
        command->fail(message);
        message["error"] = *error;
        Log::error("ApplicationWorker :: " + *act + " :: " + *error);
    }
    return dump(message);
}

void ApplicationWorker::run(BackgroundWorker& worker, std::uint64_t seed, int searchThreads) {
    const auto in = worker.channel(std::string(CHANNEL_M2W));
    const auto out = worker.channel(std::string(CHANNEL_W2M));
    // With either channel missing no command could be read or answered, so the body ends before
    // building anything.
    if (!in || !out) return;
    ApplicationWorker application(worker.sharedInt(std::string(STOP_AI)), seed, searchThreads);
    // An empty receive ends the loop; the engine, books and threads are then destroyed with the
    // local object.
    while (const auto message = in->receive())
        out->send(application.handle(*message));
}

std::shared_ptr<ChessOpeningsManager> ApplicationWorker::openingsManager(std::string_view type) {
    const bool chess2 = type == GameTypes::CHESS2;
    // A reference to the member, so the assignment below fills the cache. Each book is parsed on
    // the first use of its game form and then kept, so a second game goes on with the same manager
    // instead of starting again from the seed.
    auto& manager = chess2 ? _openingsManager2 : _openingsManager3;
    if (!manager) {
        const std::string_view name = chess2 ? GameTypes::CHESS2 : GameTypes::TRIVOK;
        auto model = std::make_shared<OpeningsModel>(std::string(name));
        model->initWithByteArray(embeddedBook(name));
        // The manager shares ownership of the lines, so the model that parsed them may go at the
        // end of this block.
        manager = makeOpeningsManager(name, model->allLinesRaw(), _seed);
        manager->setErrorSink([](std::string_view line) { Log::error(std::string(line)); });
    }
    return manager;
}

std::optional<std::string> ApplicationWorker::initGameType(Json& message) {
    const std::string* type = stringField(message, "type");
    if (!type) return "bad field type";
    if (*type != GameTypes::CHESS2 && *type != GameTypes::TRIVOK) return "unknown game type";
    // Reached only with a known type: a refused command leaves the current engine in place. The
    // old engine goes before the new one is built, so two never exist together.
    _engine.reset();
    _engine = makeGameEngine(*type, openingsManager(*type));
    _engine->reset();
    _engine->setSearchThreads(_searchThreads);
    // The engine polls this every 10000 nodes of a search; only the main side writes the flag.
    _engine->funcCheckStopAI = [stopAI = _stopAI] { return stopAI && stopAI->load() == 1; };
    return std::nullopt;
}

std::optional<std::string> ApplicationWorker::initGameSession(Json& message) {
    // A missing key, null and an empty string all mean a game without moves; any other value that
    // is not a string is refused before the engine is touched.
    const auto it = message.find("movesMade");
    const bool none = it == message.end() || it->is_null();
    if (!none && !it->is_string()) return "bad field movesMade";
    if (!none && !it->get_ref<const std::string&>().empty()) {
        return replay(*_engine, it->get_ref<const std::string&>());
    }
    // A session without moves is at the start, whatever the engine held before.
    if (_engine->getMovesListLenght() > 0 || _engine->isGameEnded()) _engine->reset();
    return std::nullopt;
}

std::optional<std::string> ApplicationWorker::resetGameSession(Json&) {
    _engine->reset();
    return std::nullopt;
}

std::optional<std::string> ApplicationWorker::clearGameSession(Json&) {
    // Books and threads stay. Until the next initGameType, commands that need an engine are
    // answered with "no engine".
    _engine.reset();
    return std::nullopt;
}

std::optional<std::string> ApplicationWorker::makeUserMove(Json& message) {
    // Bounds come from the current board: 64 cells allow indexes 0 to 63. All three fields are
    // required, even for a move that transforms nothing.
    const int lastCell = _engine->gameFieldSize() - 1;
    const auto from = intField(message, "cellIndexFrom", 0, lastCell);
    const auto to = intField(message, "cellIndexTo", 0, lastCell);
    const auto piece = intField(message, "transformInto", 0, ChessCodes::FIGURE_KING);
    if (!from || !to || !piece) return "bad move fields";
    // An illegal move is a normal answer, "result" false without an "error"; only unusable fields
    // count as an error.
    message["result"] = _engine->makeUserMove(*from, *to, *piece, false);
    return std::nullopt;
}

std::optional<std::string> ApplicationWorker::makeAIMove(Json& message) {
    const auto depth = intField(message, "depth", MIN_DEPTH, MAX_DEPTH);
    if (!depth) return "bad field depth";
    _engine->setDepth(*depth);
    const auto made = _engine->makeAIMove();
    if (!made) {
        failAIMove(message);
        return std::nullopt;
    }
    message["cellIndexFrom"] = made->move.cellFrom;
    message["cellIndexTo"] = made->move.cellTo;
    // 0 stands for no transformation, so the figure is sent only when the move has one.
    message["transformInto"] = made->move.isPawnTransorm ? made->move.pawnTransormFigure : 0;
    return std::nullopt;
}

std::optional<std::string> ApplicationWorker::playerDeadConfirm(Json&) {
    _engine->playerDeadConfirm();
    return std::nullopt;
}

std::optional<std::string> ApplicationWorker::playerTimeOut(Json& message) {
    // -1 is let through without the colour check; other values must be a colour of this board, so
    // red is refused on 64 cells.
    const auto colour = intField(message, "color", -1, ChessCodes::COLOR_RED);
    if (!colour || (*colour != -1 && !isGameColour(*_engine, *colour))) return "bad field color";
    _engine->playerTimeOut(*colour);
    return std::nullopt;
}

std::optional<std::string> ApplicationWorker::applyPosition(Json& message) {
    const std::string* position = stringField(message, "position");
    if (!position) return "bad field position";
    // Unlike initGameSession, the text goes to the replay even when it is empty.
    return replay(*_engine, *position);
}

std::optional<std::string> ApplicationWorker::hint(Json& message) {
    const auto move = _engine->hint();
    message["cellIndexFrom"] = move ? move->cellFrom : 0;
    message["cellIndexTo"] = move ? move->cellTo : 0;
    return std::nullopt;
}

std::optional<std::string> ApplicationWorker::undoMove(Json& message) {
    // The list's length is the upper bound: after 5 moves a count of 6 is refused and nothing is
    // undone.
    const auto count = intField(message, "undoCount", 0, _engine->getMovesListLenght());
    if (!count) return "bad field undoCount";
    _engine->undoUserMove(*count);
    return std::nullopt;
}

}  // namespace trivok
