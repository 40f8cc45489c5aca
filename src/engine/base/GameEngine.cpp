/*
 * Turns a game into a moves string and back, and keeps the records that moves, eliminations and
 * resets share. A replay parses the string, resets the engine and feeds each entry to the engine's
 * own move, skip or time-out functions. Mate and stalemate are recorded through
 * udpateMoveCheckStatus, which changes the player's record, his alive flag and the alive count
 * together. Reviving a player relies on the move count being lowered first. A reset needs
 * resetCommonState before the engine sets up its pieces and finishReset after, because the first
 * position key is built from the finished board.
 */
#include "engine/base/GameEngine.hpp"

#include <cassert>

#include "engine/commonObjects/NotationMove.hpp"
#include "platform/crypto/Digest.hpp"

namespace trivok {

// Sets up no position: until reset() runs, the move list has no slots and the turn's kit and
// promotion pointers are null.
GameEngine::GameEngine(std::shared_ptr<OpeningBook> openingsManager, EngineParams params)
    : _openingsManager(std::move(openingsManager)), _params(params) {}

GameEngine::~GameEngine() = default;

// Looks the key up with find, so asking never adds an entry to the table, as operator[] would.
bool GameEngine::is3PositionRepeatsDraw() const {
    const auto found = _history.positionCounts.find(_currentPositionHash);
    return found != _history.positionCounts.end() && found->second >= POSITION_REPEAT_TO_DRAW;
}

// The colour is used directly as an array index, and 0 stands for no player, so it is refused
// along with values outside the slots.
const ChessPlayerInfo& GameEngine::getPlayerInfoByColor(Colour colour) const {
    assert(colour > 0 && colour < COLOR_SLOTS);
    return _playersInfos[static_cast<std::size_t>(colour)];
}

ChessPlayerInfo& GameEngine::getPlayerInfoByColor(Colour colour) {
    assert(colour > 0 && colour < COLOR_SLOTS);
    return _playersInfos[static_cast<std::size_t>(colour)];
}

const ChessPlayerInfo& GameEngine::getPlayerInfoByPlace(int place) const {
    for (const Colour colour : _players.colours) {
        if (getPlayerInfoByColor(colour).place == place) return getPlayerInfoByColor(colour);
    }
    return getPlayerInfoByColor(COLOR_WHITE);
}

// Entries are joined by ';' with no trailing separator. A move from 12 to 28 gives "12-28", a
// promotion adds the piece code as a third number, and a skipped turn gives the dead-move mark
// alone. replayPosition reads this text back, so the two must change together.
std::string GameEngine::getMovesListString() const {
    std::string text;
    for (int i = 0; i < _history.count; ++i) {
        const ChessMoveInfo& move = *_history.moves[static_cast<std::size_t>(i)];
        if (i > 0) text += ';';
        if (move.isDeadMove) {
            text += moves_string::DEAD_MOVE;
            continue;
        }
        text += std::to_string(move.cellFrom) + "-" + std::to_string(move.cellTo);
        if (move.isPawnTransorm) text += "-" + std::to_string(move.pawnTransormFigure);
    }
    return text;
}

std::vector<std::string> GameEngine::getNotationMovesList() const {
    std::vector<std::string> texts;
    for (int i = 0; i < _history.count; ++i) {
        texts.push_back(getNotationMoveAt(i));
    }
    return texts;
}

// A skipped turn or a move without notation gives "...", so the list built from this function
// keeps one text per entry and its indexes match the history's.
std::string GameEngine::getNotationMoveAt(int index) const {
    if (index < 0 || index >= _history.count) return {};
    const ChessMoveInfo* move = _history.moves[static_cast<std::size_t>(index)];
    if (move == nullptr || move->isDeadMove || move->notationMove == nullptr) return "...";
    return move->notationMove->toString();
}

// With 5 entries, back 0 reads index 4; if that is a dead move the call repeats with back 1 and
// reads index 3. Running past the first entry ends the recursion with no result.
std::optional<CellPair> GameEngine::getLastMove(int back) const {
    const int at = _history.count - 1 - back;
    if (at < 0) return std::nullopt;
    const ChessMoveInfo& move = *_history.moves[static_cast<std::size_t>(at)];
    if (move.isDeadMove) return getLastMove(back + 1);
    return CellPair{move.cellFrom, move.cellTo};
}

const ChessMoveInfo* GameEngine::getLastMoveObject() const {
    return _history.count > 0 ? _history.moves[static_cast<std::size_t>(_history.count - 1)]
                              : nullptr;
}

// Scans from the newest entry down to undoFloor, counting the dead moves passed on the way. With 8
// entries, a milestone at index 5 and a dead move at 7, it returns 8, 5 and 1, so the undo takes
// back 8 - 5 - 1 = 2. The elimination test comes before the milestone test, so a milestone move
// that itself eliminated a player gives no result.
std::optional<MilestoneInfo> GameEngine::getMilestoneInfo() const {
    int skipped = 0;
    for (int i = _history.count - 1; i >= undoFloor(); --i) {
        const ChessMoveInfo* move = _history.moves[static_cast<std::size_t>(i)];
        if (move == nullptr) continue;
        // An undo never crosses an elimination.
        if (move->moveCheckStatus > MOVE_CHECK) return std::nullopt;
        if (move->isMilestone) return MilestoneInfo{_history.count, i, skipped, move};
        if (move->isDeadMove) ++skipped;
    }
    return std::nullopt;
}

// Both the state and the moves text are compared, since different move orders can reach the same
// board. When both match, the replay is spared.
bool GameEngine::takePositionOf(const GameEngine& source) {
    const std::string moves = source.getMovesListString();
    if (!holdsPositionOf(source) || getMovesListString() != moves) {
        // applyPosition returns at once on an empty text, so without this reset an engine with
        // moves played would keep them when the source stands at the start.
        reset();
        applyPosition(moves);
    }
    // The ending's tables switch after real moves only, and an undo keeps them: follow the source.
    setEnding(source._isEndSpiel);
    return holdsPositionOf(source) && getMovesListString() == moves;
}

bool GameEngine::holdsPositionOf(const GameEngine& source) const {
    return _board.cells == source._board.cells && _history.count == source._history.count &&
           _turn.mover == source._turn.mover && _turn.next == source._turn.next &&
           _turn.last == source._turn.last && _players.alive == source._players.alive &&
           _evaluation.kingCastled == source._evaluation.kingCastled &&
           _evaluation.material == source._evaluation.material;
}

void GameEngine::applyPosition(std::string_view moves) {
    replayPosition(moves);
}

// An empty text returns before the reset and leaves the current game as it is, with a report that
// counts as ok.
ReplayReport GameEngine::replayPosition(std::string_view moves) {
    ReplayReport report;
    if (moves.empty()) return report;
    const std::vector<MovesStringEntry> entries = moves_string::parse(moves);
    reset();
    // Set after the reset, because resetFlags clears it.
    _dontCheckIfCheckMate = true;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // The last entry gets the full treatment, its check test included.
        if (i + 1 == entries.size()) _dontCheckIfCheckMate = false;
        replayEntry(entries, i, report);
    }
    _dontCheckIfCheckMate = false;
    return report;
}

// A dead entry is answered by the first case that fits: confirm a pending elimination, skip a
// player already out, or else time out the side to move. A refused entry does not stop the replay;
// the later ones are still tried.
void GameEngine::replayEntry(const std::vector<MovesStringEntry>& entries, std::size_t i,
                             ReplayReport& report) {
    const MovesStringEntry& entry = entries[i];
    bool accepted = true;
    if (entry.isDead) {
        // Read before the calls below, because a time-out can itself end the game and the entry
        // would then look refused.
        accepted = !isGameEnded();
        if (isCurrentPlayerDeadNeedConfirm()) {
            playerDeadConfirm();
        } else if (!trySkipMoveForDeadPlayer()) {
            playerTimeOut(-1);
        }
    } else {
        // A malformed entry is skipped like a refused one, never read as some other move.
        accepted = entry.isWellFormed && makeUserMove(entry.from, entry.to, entry.promotion, false);
        // The mate or stalemate that a following skipped turn answers must be known.
        if (i + 1 < entries.size() && entries[i + 1].isDead) checkIfCheckMate(true, -1);
    }
    // Keeps the first failure only; later ones may merely follow from it.
    if (!accepted && report.ok()) {
        report.failedEntry = static_cast<int>(i);
        report.failedText = entry.text;
        report.wasMalformed = !entry.isWellFormed;
    }
}

// The flags go onto the last entry, but the player they concern is the side to move. With three
// players, the first one mated leaves 2 alive and gets place 2; the second leaves 1 and gets place
// 1, and setFinalPlaces gives the survivor place 0.
void GameEngine::udpateMoveCheckStatus(int flags, Colour byColour) {
    if (_history.count > 0) {
        _history.moves[static_cast<std::size_t>(_history.count - 1)]->moveCheckStatus |= flags;
    }
    if (flags & MOVE_CHECK) _isCheck = true;
    const Colour side = _turn.mover;
    ChessPlayerInfo& player = getPlayerInfoByColor(side);
    const bool eliminates = (flags & (MOVE_CHECKMATE | MOVE_STALEMATE)) != 0;
    // A player already out must not be counted down a second time.
    if (!eliminates || !player.isAlive) return;
    --_players.aliveCount;
    _players.alive[static_cast<std::size_t>(side)] = 0;
    player.isAlive = false;
    player.place = _players.aliveCount;
    player.isNeedDeathConfirm = true;
    if (flags & MOVE_CHECKMATE) {
        player.checkMated = true;
        // Stores the index of the eliminating entry. If that is entry 12 the count is 13 now and
        // 12 once it is taken back, which is the value revivePlayersEliminatedAtCurrentMove
        // compares with.
        player.checkMatedAtMove = _history.count - 1;
        player.checkMatedByPlayer = byColour;
        if (_players.aliveCount == 1) _isCheckMate = true;
    } else {
        player.staleMated = true;
        player.staleMatedAtMove = _history.count - 1;
        if (_players.aliveCount == 1) _isStaleMate = true;
    }
    if (_players.aliveCount == 1) setFinalPlaces();
}

// After a mate the one player still alive gets place 0. After a stalemate the players who were not
// checkmated share place 0 and leave the game, while checkmated ones keep the place they had.
void GameEngine::setFinalPlaces() {
    for (const Colour colour : _players.colours) {
        ChessPlayerInfo& player = getPlayerInfoByColor(colour);
        if (_isStaleMate && !player.checkMated) {
            player.place = 0;
            player.isAlive = false;
        } else if (!_isStaleMate && player.isAlive) {
            player.place = 0;
        }
        if (_isStaleMate) _players.alive[static_cast<std::size_t>(colour)] = 0;
    }
}

// Colour -1 is refused here, so a caller that means the side to move must pass its actual colour.
bool GameEngine::takePlayerOutOnTime(Colour colour) {
    if (isGameEnded() || colour <= 0 || colour >= COLOR_SLOTS ||
        _players.alive[static_cast<std::size_t>(colour)] == 0) {
        return false;
    }
    // A search running on this engine must unwind, as the set of players it was started for no
    // longer holds.
    _searchFlags.cancelled = true;
    --_players.aliveCount;
    _players.alive[static_cast<std::size_t>(colour)] = 0;
    ChessPlayerInfo& player = getPlayerInfoByColor(colour);
    player.isAlive = false;
    player.place = _players.aliveCount;
    // A time-out that leaves one player ends the game under the checkmate flag, so isGameEnded
    // holds, though the player's own checkMated stays unset.
    if (_players.aliveCount == 1) _isCheckMate = true;
    return true;
}

// Call it after the history's count was lowered: the stored index equals the count only once the
// eliminating entry is gone.
void GameEngine::revivePlayersEliminatedAtCurrentMove() {
    for (const Colour colour : _players.colours) {
        ChessPlayerInfo& player = getPlayerInfoByColor(colour);
        const bool mated = player.checkMated && player.checkMatedAtMove == _history.count;
        const bool staleMated =
            !mated && player.staleMated && player.staleMatedAtMove == _history.count;
        if (!mated && !staleMated) continue;
        if (mated) {
            player.checkMated = false;
            player.checkMatedAtMove = 0;
        } else {
            player.staleMated = false;
            player.staleMatedAtMove = 0;
        }
        markPlayerAlive(colour);
    }
}

// Call it only for a player who is out, since the count rises without a test.
void GameEngine::markPlayerAlive(Colour colour) {
    getPlayerInfoByColor(colour).isAlive = true;
    ++_players.aliveCount;
    _players.alive[static_cast<std::size_t>(colour)] = 1;
}

// For a tail of pawn move, knight move, skipped turn, knight move without captures the result is
// 3: the scan stops at the pawn move, which is not counted.
int GameEngine::countNoProgressTail() const {
    int count = 0;
    for (int i = _history.count - 1; i >= 0; --i, ++count) {
        const ChessMoveInfo& move = *_history.moves[static_cast<std::size_t>(i)];
        const bool progress =
            !move.isDeadMove && ((move.movedFigure & FIGURE_PAWN) || move.eatenFigure != nullptr ||
                                 move.pawnEatenEnPassant != nullptr);
        if (progress) break;
    }
    return count;
}

// A key not yet in the table starts at 0, so its first call stores `inc` itself. The key is kept
// for the repetition test and for currentPositionCount.
void GameEngine::updatePositionRepeatingCount(int inc) {
    _currentPositionHash = crypto::md5Hex(positionKeyText());
    _history.positionCounts[_currentPositionHash] += inc;
}

// The text holds the mover, the cells and the generated moves. The moves tell apart positions with
// equal boards where only one allows castling or an en passant capture. They are sorted because
// the digest depends on their order.
std::string GameEngine::positionKeyText() {
    std::string text = std::to_string(_turn.mover) + "|";
    for (const CellCode code : _board.cells) {
        text += std::to_string(code) + ".";
    }
    text += "|";
    // The generated moves live in the thread's pool. Rewinding to this mark gives their records
    // back, so the text must be finished before the rewind.
    const ChessMoveInfo::PoolMark mark = ChessMoveInfo::poolMark();
    MoveList moves = generateMoves();
    moves.sort(ChessMoveInfo::sortOnSortOrderDescStrict);
    for (const ChessMoveInfo* move : moves) {
        text += move->isDeadMove
                    ? std::string(moves_string::DEAD_MOVE)
                    : std::to_string(move->cellFrom) + "-" + std::to_string(move->cellTo);
        text += ".";
    }
    ChessMoveInfo::rewindTo(mark);
    return text;
}

// Each move takes a fixed width, so the key needs no separators. Below 100 cells, 1 to 8 becomes 1
// * 100 + 8 = 108, padded to "0108"; on a larger grid, 5 to 96 becomes 5096, padded to "005096".
std::string GameEngine::_getPositionCode() const {
    const bool small = gameFieldSize() < 100;
    const int multiplier = small ? 100 : 1000;
    const std::size_t digits = small ? 4 : 6;
    std::string key;
    for (int i = 0; i < _history.count; ++i) {
        const ChessMoveInfo& move = *_history.moves[static_cast<std::size_t>(i)];
        key +=
            fixedStringSize(std::to_string(move.cellFrom * multiplier + move.cellTo), digits, "0");
    }
    return key;
}

// Text already long enough is returned uncut. A fill of several characters can overshoot: "xyz"
// filled with "ab" to size 4 becomes 5 long. An empty fill would never lengthen the text, so it
// returns early instead of looping forever.
std::string GameEngine::fixedStringSize(std::string text, std::size_t size, std::string_view fill,
                                        bool atEnd) {
    if (fill.empty()) return text;
    while (text.size() < size) {
        text = atEnd ? text + std::string(fill) : std::string(fill) + text;
    }
    return text;
}

// Needs at least one colour, because resetPlayers reads the first without a test.
void GameEngine::resetCommonState(const std::vector<Colour>& colours) {
    resetMovePool();
#ifndef NDEBUG
    _takeBackChecks.clear();
#endif
    const auto size = static_cast<std::size_t>(gameFieldSize());
    resetPieces(size);
    resetTables(size);
    resetMoves();
    resetPlayers(colours);
    resetFlags();
}

// Clearing the store destroys the pieces, so the grid, kits, kings and bishops, which hold plain
// pointers to them, must be emptied in the same step.
void GameEngine::resetPieces(std::size_t size) {
    _board.cells.assign(size, CELL_EMPTY);
    _board.pieces.assign(size, nullptr);
    _board.store.clear();
    for (auto& kit : _board.kits) {
        kit.clear();
    }
    _board.kings = {};
    _board.bishops = {};
    _moveTables.baseRows = {};
    _evaluation.kingCastled = {};
    _evaluation.material = {};
}

// The position tables are left with one empty row per cell code; the engine must fill the rows it
// reads before an evaluation indexes them by cell.
void GameEngine::resetTables(std::size_t size) {
    for (auto& cells : _moveTables.promotionCells) {
        cells.assign(size, 0);
    }
    _moveTables.pawnStartCells.assign(size, 0);
    _moveTables.castlings = {};
    _evaluation.middleTables.assign(CELL_CODE_SLOTS, {});
    _evaluation.endingTables.assign(CELL_CODE_SLOTS, {});
    _attackMap.cells.assign(size, 0);
    _attackMap.isCurrent = true;
}

void GameEngine::resetMoves() {
    // The slots are nulled together with the clearing of the kept moves below, which destroys the
    // records they pointed to.
    _history.moves.assign(MOVES_LIST_CAPACITY, nullptr);
    _keptMoves.clear();
    _history.count = 0;
    _history.noProgressCount = 0;
    _history.lastFrom = -1;
    _history.lastTo = -1;
    _history.positionCounts.clear();
    _currentPositionHash.clear();
}

// A missing second or third colour becomes 0, so with two players `last` and the second opponent
// are 0. The evaluation starts out scoring for the first colour.
void GameEngine::resetPlayers(const std::vector<Colour>& colours) {
    const auto slot = [](Colour colour) { return static_cast<std::size_t>(colour); };
    _players.colours = colours;
    setTurnOrder(colours.front(), colours.size() > 1 ? colours[1] : 0,
                 colours.size() > 2 ? colours[2] : 0);
    _evaluation.scoredSide = _turn.mover;
    _evaluation.firstOpponent = _turn.next;
    _evaluation.secondOpponent = _turn.last;
    _playersInfos = {};
    _players.alive = {};
    for (const Colour colour : colours) {
        _playersInfos[slot(colour)] = ChessPlayerInfo(colour);
        _players.alive[slot(colour)] = 1;
    }
    _players.aliveCount = static_cast<int>(colours.size());
}

void GameEngine::resetFlags() {
    setEnding(false);
    _searchFlags.kingTaken = false;
    _searchFlags.scoredKingTaken = false;
    _searchFlags.opponentKingTaken = false;
    // A flag left by the last game's search would score the next game's first root move 0.
    _searchFlags.repetitionDraw = false;
    _isCheck = false;
    clearGameResult();
    _dontCheckIfCheckMate = false;
}

// Building the key generates moves, so the pieces and move tables must be in place. The repetition
// table was emptied earlier in the reset, so the start position now counts 1.
void GameEngine::finishReset() {
    updatePositionRepeatingCount();
    resetBook();
}

// With 1000 slots nothing happens at 900 entries (1000 < 1000 is false); at 901 the list grows to
// 1101. The free slots are what the search writes its trial moves into.
void GameEngine::growMovesList() {
    const auto count = static_cast<std::size_t>(_history.count);
    if (_history.moves.size() < count + MOVES_LIST_MIN_FREE) {
        _history.moves.resize(count + MOVES_LIST_GROWTH, nullptr);
    }
}

// The clone is owned through a unique_ptr, so the returned pointer stays valid when the vector
// grows.
ChessMoveInfo* GameEngine::keepMove(const ChessMoveInfo& move) {
    _keptMoves.push_back(move.clone());
    return _keptMoves.back().get();
}

#ifndef NDEBUG
// The fingerprints form a stack, so take-backs must run in the reverse order of the makes, each
// paired with one recordPositionBeforeMake. After makes A and B, the first take-back is checked
// against the state before B.
void GameEngine::checkPositionAfterTakeBack() {
    assert(!_takeBackChecks.empty() && _takeBackChecks.back() == positionFingerprint());
    _takeBackChecks.pop_back();
}

// Each value is xored in and the result multiplied, so the order counts as well as the values. The
// unsigned product wraps on overflow, which is well defined.
std::uint64_t GameEngine::positionFingerprint() const {
    std::uint64_t hash = 14695981039346656037ull;
    const auto mix = [&hash](std::int64_t value) {
        hash = (hash ^ static_cast<std::uint64_t>(value)) * 1099511628211ull;
    };
    for (const CellCode code : _board.cells) {
        mix(code);
    }
    // Mixes the cell that each piece itself records, with -1 for an empty cell, so a piece whose
    // own cell was not restored shows up even when the grid looks right.
    for (const ChessFigureInfo* figure : _board.pieces) {
        mix(figure ? figure->positionCell : -1);
    }
    // Walks the store rather than the grid, so pieces no longer standing on the board are checked
    // too.
    for (const auto& figure : _board.store) {
        for (const int value : {figure->figureType, figure->figureCurrentType, figure->positionCell,
                                figure->materialCost, figure->movedNumber, figure->isAlive}) {
            mix(value);
        }
    }
    for (const Colour colour : _players.colours) {
        mix(_evaluation.material[static_cast<std::size_t>(colour)]);
        mix(_evaluation.kingCastled[static_cast<std::size_t>(colour)]);
    }
    for (const int value : {_history.lastFrom, _history.lastTo, _turn.mover, _turn.next, _turn.last,
                            _history.count, static_cast<int>(_searchFlags.kingTaken)}) {
        mix(value);
    }
    return hash;
}
#endif

}  // namespace trivok
