/*
 * Implements the developer panel's actions on the running game: copying and pasting a position,
 * engine depths, the rating, field traces and opening strings. buttonsConfig ties labels to
 * actions, and actions that need a game first go through gameOrSay, which yields one only when its
 * engine exists. Results go to the log, and short notices go through say. Pasting is the one
 * action that finishes later, in a callback from the engines.
 */
#include "flow/debug/ModeratorCheatPanel.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>

#include "bridge/EnginesManager.hpp"
#include "bridge/GameFlowServices.hpp"
#include "bridge/worker/GameEngines.hpp"
#include "flow/debug/CheatGame.hpp"
#include "framework/core/SystemManager.hpp"
#include "framework/core/net/GameServerManager.hpp"
#include "framework/debug/DebugMobileUtils.hpp"
#include "framework/mvc/BaseGameModel.hpp"
#include "framework/shared/EVENTS.hpp"
#include "framework/utils/LocalhostUtil.hpp"
#include "framework/utils/Log.hpp"
#include "platform/input/DeviceScreen.hpp"
#include "views/gui/Toster.hpp"

namespace trivok {

namespace {
constexpr std::string_view CHEAT = "~~CHEAT~~ ::";
constexpr std::string_view NO_GAME = "No game";
constexpr int CHESS2_FIELD_WIDTH = 8;

// Created on first use and shared by getInstance, which fills it, and resetInstance, which empties
// it. It is a shared_ptr because pastePos calls shared_from_this for its callback.
std::shared_ptr<ModeratorCheatPanel>& slot() {
    static std::shared_ptr<ModeratorCheatPanel> panel;
    return panel;
}

// An entry of the column that calls one of the panel's actions.
CheatButton entry(std::string label, void (ModeratorCheatPanel::*action)()) {
    // The cast is unchecked, so such an entry may be run only with a ModeratorCheatPanel. The
    // number passed along is ignored.
    return {std::move(label), [action](ModeratorCheatPanelBase& panel, int) {
                (static_cast<ModeratorCheatPanel&>(panel).*action)();
            }};
}
CheatButton gap() {
    return {std::string(ModeratorCheatPanelBase::GAP), nullptr};
}

// A cell of a moves string entry; 0 for what is not a plain number.
int cellOf(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed: "12" gives 12, while "12a", " 12" and an empty text give 0.
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

// The text without the blanks and line ends that a copy from a terminal or a chat brings along.
std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    // For two blanks, "1-2" and a line end, the first kept index is 2 and the last is 4, so 4 - 2
    // + 1 = 3 characters remain.
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

template <class Items>
std::string joinedBy(const Items& items, std::string_view separator) {
    return fmt::format("{}", fmt::join(items, separator));
}
}  // namespace

// Returns a reference to the slot itself, so one kept across resetInstance reads null until the
// next call here. Copy the pointer to keep the panel alive.
const std::shared_ptr<ModeratorCheatPanel>& ModeratorCheatPanel::getInstance() {
    if (!slot()) slot().reset(new ModeratorCheatPanel);
    return slot();
}

void ModeratorCheatPanel::resetInstance() {
    slot().reset();
}

std::vector<CheatButton> ModeratorCheatPanel::buttonsConfig() const {
    return {
        entry("Autolog", &ModeratorCheatPanel::openAutolog),
        gap(),
        entry("pos.Copy", &ModeratorCheatPanel::copyPos),
        entry("pos.Paste", &ModeratorCheatPanel::pastePos),
        entry("depth.Toggle", &ModeratorCheatPanel::toggleDepths),
        entry("depths.Calc", &ModeratorCheatPanel::traceDepths),
        gap(),
        {"rating.+100",
         [](ModeratorCheatPanelBase& p, int delta) {
             // Both rating entries make this same call; they differ only in the sign of the step
             // given as their third value.
             static_cast<ModeratorCheatPanel&>(p).ratingChange(delta);
         },
         RATING_STEP},
        {"rating.-100",
         [](ModeratorCheatPanelBase& p, int delta) {
             static_cast<ModeratorCheatPanel&>(p).ratingChange(delta);
         },
         -RATING_STEP},
        gap(),
        entry("field.trace", &ModeratorCheatPanel::traceField),
        entry("field.constMode", &ModeratorCheatPanel::toggleFieldConstructMode),
        gap(),
        entry("opening.gener", &ModeratorCheatPanel::generateOpeningString),
    };
}

// The text is remembered in every case, but the toast appears only when not running on localhost.
void ModeratorCheatPanel::say(const std::string& text) {
    _lastMessage = text;
    if (!LocalhostUtil::isLocalhost()) Toster::error(text, TOAST_MS);
}

// A non-null result had both its engines and its engine in place, which is why the actions
// dereference them without checks. An unset `currentGame`, a null game or a missing engine ends in
// the same log line and notice.
std::shared_ptr<CheatGame> ModeratorCheatPanel::gameOrSay(std::string_view action) {
    auto game = currentGame ? currentGame() : nullptr;
    const auto engines = game ? game->engines() : nullptr;
    if (engines && engines->engine()) return game;
    Log::error("ModeratorCheatPanel ::", action, "::", NO_GAME);
    say(std::string(NO_GAME));
    return nullptr;
}

void ModeratorCheatPanel::openAutolog() {
    Log::info(CHEAT, "openAutolog");
    if (!DebugMobileUtils::openLogURLInVrowser()) say("No live log");
}

void ModeratorCheatPanel::copyPos() {
    const auto game = gameOrSay("copyPos");
    if (!game) return;
    // The position travels as its list of moves, not as the contents of the board.
    const std::string moves = game->engines()->engine()->getMovesListString();
    device::setClipboardText(moves);
    Log::info(CHEAT, "copyPos", moves);
}

// Replays the moves on a scratch engine, so the mirror is only read, for its field width: 8
// selects the CHESS2 rules, any other width TRIVOK. An empty text is refused before an engine is
// made.
bool ModeratorCheatPanel::isPlayablePosition(const GameEngine& mirror, std::string_view moves) {
    if (moves.empty()) return false;
    const std::string_view type =
        mirror.gameFieldWidth() == CHESS2_FIELD_WIDTH ? GameTypes::CHESS2 : GameTypes::TRIVOK;
    const auto scratch = makeGameEngine(type, nullptr, EngineParams{0});
    return scratch && scratch->replayPosition(moves).ok();
}

void ModeratorCheatPanel::pastePos() {
    const auto game = gameOrSay("pastePos");
    if (!game) return;
    const std::string moves = trimmed(device::clipboardText());
    // Refused before it reaches the engines, so the mirror and the worker never part.
    if (!isPlayablePosition(*game->engines()->engine(), moves)) {
        Log::warn("ModeratorCheatPanel :: pastePos :: not a game of these rules:", moves);
        say("Not a position: " + moves);
        return;
    }
    game->engines()->applyPosition(
        Callback<>(shared_from_this(),
                   [](ModeratorCheatPanelBase&) {
                       // Asked for again instead of capturing `game`: the engines answer later,
                       // and by then the game may be gone or replaced.
                       const auto now = currentGame ? currentGame() : nullptr;
                       if (!now) return;
                       // Must precede the next line: a command still waiting for a move in the old
                       // position would otherwise keep the next-player command behind it.
                       now->commands().clear();
                       now->queueNextPlayer(PASTE_PAUSE_MS);
                       EVENTS::instance().dispatch(EVENTS::ev_FIELD_REDRAW);
                   }),
        moves);
    Log::info(CHEAT, "pastePos", moves);
}

void ModeratorCheatPanel::toggleDepths() {
    const auto at = std::find(DEPTHS.begin(), DEPTHS.end(), EnginesManager::DBG_DEPTH);
    // Steps to the entry after the current one, and a value not in the list starts at the first.
    // With four entries, the last has index 3, so 3 + 1 = 4 and 4 % 4 = 0 wraps around.
    const auto index = at == DEPTHS.end() ? 0 : std::size_t(at - DEPTHS.begin()) + 1;
    EnginesManager::DBG_DEPTH = DEPTHS[index % DEPTHS.size()];
    Log::info(CHEAT, "toggleDepths", EnginesManager::DBG_DEPTH);
    say("depth = " + std::to_string(EnginesManager::DBG_DEPTH));
}

void ModeratorCheatPanel::traceDepths() {
    const auto game = gameOrSay("traceDepths");
    if (!game) return;
    std::vector<int> depths;
    const auto seats = game->seats();
    // Only the first computer seat in turn order is sampled. Without one the list stays empty, and
    // the log line and notice carry no numbers.
    const auto ai = std::find_if(seats.begin(), seats.end(),
                                 [](const auto& seat) { return seat && seat->isAI(); });
    if (ai != seats.end()) {
        for (int i = 0; i < DEPTH_SAMPLES; ++i) {
            // The question is the same in each round, so a choice that varies shows up as
            // different numbers in the list.
            depths.push_back(game->engines()->chooseOptimalDepth((*ai)->aiDifficult(),
                                                                 (*ai)->timeSecondsRemainsInt()));
        }
    }
    if (depths.empty()) {
        Log::info(CHEAT, "traceDepths");
    } else {
        Log::info(CHEAT, "traceDepths", joinedBy(depths, ","));
    }
    say("depths: " + joinedBy(depths, ", "));
}

void ModeratorCheatPanel::ratingChange(int delta) {
    const auto& system = systemManager();
    const auto model = system ? system->gameModel() : nullptr;
    if (!model) {
        Log::error("ModeratorCheatPanel :: ratingChange :: no game model");
        return;
    }
    // The rating stops at zero: 40 with a delta of -100 gives max(0, -60) = 0. The save below
    // reads the value back from the model, so it stores the limited one.
    model->setUserRating(std::max(0, model->userRating() + delta));
    if (const auto& server = system->server()) {
        // Starts from the stored user object, or an empty one if there is none, so its other
        // fields are written back unchanged.
        nlohmann::json user = server->getOfflineSave().value("user", nlohmann::json::object());
        user["userRating"] = model->userRating();
        server->saveOfflineSave({{"user", user}});
    }
    // Sent without a server as well, since the model has changed either way.
    EVENTS::instance().dispatch(EVENTS::ev_USER_MODEL_CAHNGED);
}

void ModeratorCheatPanel::traceField() {
    const auto game = gameOrSay("traceField");
    if (!game) return;
    Log::info("engine.field ==", joinedBy(game->engines()->engine()->field(), ","));
}

void ModeratorCheatPanel::toggleFieldConstructMode() {
    // Needs no game, so it can be switched before one begins.
    DEBUG_CONSTRUCTOR_SELECTCELLS = !DEBUG_CONSTRUCTOR_SELECTCELLS;
    Log::info(CHEAT, DEBUG_CONSTRUCTOR_SELECTCELLS ? "enable" : "disable",
              "DEBUG_CONSTRUCTOR_SELECTCELLS");
}

// Writes each move as two cells of at least three digits, without separators: "12-34;5-60-1"
// becomes "012034005060". Whatever follows a second dash is dropped, and a part that is not a
// number becomes 000.
std::string ModeratorCheatPanel::openingLine(std::string_view moves) {
    std::string line;
    std::size_t start = 0;
    // The test for empty matters because 0 <= 0 would let one round run and yield "000000" for no
    // moves.
    while (start <= moves.size() && !moves.empty()) {
        // After the last move find gives npos, which min turns into the text's length; `start`
        // then passes the end and the loop stops.
        const std::size_t end = std::min(moves.find(';', start), moves.size());
        const std::string_view move = moves.substr(start, end - start);
        const std::size_t dash = move.find('-');
        const std::string_view from = move.substr(0, dash);
        // Without the npos case, npos + 1 would wrap to 0 and a move with no dash would repeat its
        // first cell as the target.
        const std::string_view rest = dash == std::string_view::npos ? "" : move.substr(dash + 1);
        const std::string_view to = rest.substr(0, rest.find('-'));
        line += fmt::format("{:03}{:03}", cellOf(from), cellOf(to));
        start = end + 1;
    }
    return line;
}

void ModeratorCheatPanel::generateOpeningString() {
    const auto game = gameOrSay("generateOpeningString");
    if (!game) return;
    const std::string moves = game->engines()->engine()->getMovesListString();
    Log::info(std::string(CHEAT) + " MOVES:\n" + openingLine(moves));
}

}  // namespace trivok
