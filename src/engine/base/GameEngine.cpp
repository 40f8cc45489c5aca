#include "engine/base/GameEngine.hpp"

#include <cassert>

#include "engine/commonObjects/NotationMove.hpp"
#include "platform/crypto/Digest.hpp"

namespace trivok {

GameEngine::GameEngine(std::shared_ptr<OpeningBook> openingsManager, EngineParams params)
    : _openingsManager(std::move(openingsManager)), _params(params) {}

GameEngine::~GameEngine() = default;

bool GameEngine::is3PositionRepeatsDraw() const {
    const auto found = _positionRepeating.find(_currentPositionHash);
    return found != _positionRepeating.end() && found->second >= POSITION_REPEAT_TO_DRAW;
}

const ChessPlayerInfo& GameEngine::getPlayerInfoByColor(Colour colour) const {
    assert(colour > 0 && colour < COLOR_SLOTS);
    return _playersInfos[static_cast<std::size_t>(colour)];
}

ChessPlayerInfo& GameEngine::getPlayerInfoByColor(Colour colour) {
    assert(colour > 0 && colour < COLOR_SLOTS);
    return _playersInfos[static_cast<std::size_t>(colour)];
}

const ChessPlayerInfo& GameEngine::getPlayerInfoByPlace(int place) const {
    for (const Colour colour : _playersColors) {
        if (getPlayerInfoByColor(colour).place == place) return getPlayerInfoByColor(colour);
    }
    return getPlayerInfoByColor(COLOR_WHITE);
}

std::string GameEngine::getMovesListString() const {
    std::string text;
    for (int i = 0; i < _currentMove; ++i) {
        const ChessMoveInfo& move = *_movesList[static_cast<std::size_t>(i)];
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
    for (int i = 0; i < _currentMove; ++i) {
        texts.push_back(getNotationMoveAt(i));
    }
    return texts;
}

std::string GameEngine::getNotationMoveAt(int index) const {
    if (index < 0 || index >= _currentMove) return {};
    const ChessMoveInfo* move = _movesList[static_cast<std::size_t>(index)];
    if (move == nullptr || move->isDeadMove || move->notationMove == nullptr) return "...";
    return move->notationMove->toString();
}

std::optional<CellPair> GameEngine::getLastMove(int back) const {
    const int at = _currentMove - 1 - back;
    if (at < 0) return std::nullopt;
    const ChessMoveInfo& move = *_movesList[static_cast<std::size_t>(at)];
    if (move.isDeadMove) return getLastMove(back + 1);
    return CellPair{move.cellFrom, move.cellTo};
}

const ChessMoveInfo* GameEngine::getLastMoveObject() const {
    return _currentMove > 0 ? _movesList[static_cast<std::size_t>(_currentMove - 1)] : nullptr;
}

std::optional<MilestoneInfo> GameEngine::getMilestoneInfo() const {
    int skipped = 0;
    for (int i = _currentMove - 1; i >= undoFloor(); --i) {
        const ChessMoveInfo* move = _movesList[static_cast<std::size_t>(i)];
        if (move == nullptr) continue;
        // An undo never crosses an elimination.
        if (move->moveCheckStatus > MOVE_CHECK) return std::nullopt;
        if (move->isMilestone) return MilestoneInfo{_currentMove, i, skipped, move};
        if (move->isDeadMove) ++skipped;
    }
    return std::nullopt;
}

bool GameEngine::takePositionOf(const GameEngine& source) {
    const std::string moves = source.getMovesListString();
    if (!holdsPositionOf(source) || getMovesListString() != moves) {
        reset();
        applyPosition(moves);
    }
    // The ending's tables switch after real moves only, and an undo keeps them: follow the source.
    _isEndSpiel = source._isEndSpiel;
    _postionsStrategy = _isEndSpiel ? &_postionsStrategyEnding : &_postionsStrategyMiddle;
    return holdsPositionOf(source) && getMovesListString() == moves;
}

bool GameEngine::holdsPositionOf(const GameEngine& source) const {
    return _field == source._field && _currentMove == source._currentMove &&
           _currentPlayerMove == source._currentPlayerMove &&
           _currentPlayerWait1 == source._currentPlayerWait1 &&
           _currentPlayerWait2 == source._currentPlayerWait2 &&
           _playersAliveColors == source._playersAliveColors &&
           _isKingCastled == source._isKingCastled &&
           _materialPosititionEval == source._materialPosititionEval;
}

void GameEngine::applyPosition(std::string_view moves) {
    replayPosition(moves);
}

ReplayReport GameEngine::replayPosition(std::string_view moves) {
    ReplayReport report;
    if (moves.empty()) return report;
    const std::vector<MovesStringEntry> entries = moves_string::parse(moves);
    reset();
    _dontCheckIfCheckMate = true;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // The last entry gets the full treatment, its check test included.
        if (i + 1 == entries.size()) _dontCheckIfCheckMate = false;
        replayEntry(entries, i, report);
    }
    _dontCheckIfCheckMate = false;
    return report;
}

void GameEngine::replayEntry(const std::vector<MovesStringEntry>& entries, std::size_t i,
                             ReplayReport& report) {
    const MovesStringEntry& entry = entries[i];
    bool accepted = true;
    if (entry.isDead) {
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
    if (!accepted && report.ok()) {
        report.failedEntry = static_cast<int>(i);
        report.failedText = entry.text;
        report.wasMalformed = !entry.isWellFormed;
    }
}

void GameEngine::udpateMoveCheckStatus(int flags, Colour byColour) {
    if (_currentMove > 0) {
        _movesList[static_cast<std::size_t>(_currentMove - 1)]->moveCheckStatus |= flags;
    }
    if (flags & MOVE_CHECK) _isCheck = true;
    const Colour side = _currentPlayerMove;
    ChessPlayerInfo& player = getPlayerInfoByColor(side);
    const bool eliminates = (flags & (MOVE_CHECKMATE | MOVE_STALEMATE)) != 0;
    if (!eliminates || !player.isAlive) return;
    --_playersAliveCount;
    _playersAliveColors[static_cast<std::size_t>(side)] = 0;
    player.isAlive = false;
    player.place = _playersAliveCount;
    player.isNeedDeathConfirm = true;
    if (flags & MOVE_CHECKMATE) {
        player.checkMated = true;
        player.checkMatedAtMove = _currentMove - 1;
        player.checkMatedByPlayer = byColour;
        if (_playersAliveCount == 1) _isCheckMate = true;
    } else {
        player.staleMated = true;
        player.staleMatedAtMove = _currentMove - 1;
        if (_playersAliveCount == 1) _isStaleMate = true;
    }
    if (_playersAliveCount == 1) setFinalPlaces();
}

void GameEngine::setFinalPlaces() {
    for (const Colour colour : _playersColors) {
        ChessPlayerInfo& player = getPlayerInfoByColor(colour);
        if (_isStaleMate && !player.checkMated) {
            player.place = 0;
            player.isAlive = false;
        } else if (!_isStaleMate && player.isAlive) {
            player.place = 0;
        }
        if (_isStaleMate) _playersAliveColors[static_cast<std::size_t>(colour)] = 0;
    }
}

bool GameEngine::takePlayerOutOnTime(Colour colour) {
    if (isGameEnded() || colour <= 0 || colour >= COLOR_SLOTS ||
        _playersAliveColors[static_cast<std::size_t>(colour)] == 0) {
        return false;
    }
    _isAiMoveCancel = true;
    --_playersAliveCount;
    _playersAliveColors[static_cast<std::size_t>(colour)] = 0;
    ChessPlayerInfo& player = getPlayerInfoByColor(colour);
    player.isAlive = false;
    player.place = _playersAliveCount;
    if (_playersAliveCount == 1) _isCheckMate = true;
    return true;
}

void GameEngine::revivePlayersEliminatedAtCurrentMove() {
    for (const Colour colour : _playersColors) {
        ChessPlayerInfo& player = getPlayerInfoByColor(colour);
        const bool mated = player.checkMated && player.checkMatedAtMove == _currentMove;
        const bool staleMated =
            !mated && player.staleMated && player.staleMatedAtMove == _currentMove;
        if (!mated && !staleMated) continue;
        if (mated) {
            player.checkMated = false;
            player.checkMatedAtMove = 0;
        } else {
            player.staleMated = false;
            player.staleMatedAtMove = 0;
        }
        player.isAlive = true;
        ++_playersAliveCount;
        _playersAliveColors[static_cast<std::size_t>(colour)] = 1;
    }
}

int GameEngine::countNoProgressTail() const {
    int count = 0;
    for (int i = _currentMove - 1; i >= 0; --i, ++count) {
        const ChessMoveInfo& move = *_movesList[static_cast<std::size_t>(i)];
        const bool progress =
            !move.isDeadMove && ((move.movedFigure & FIGURE_PAWN) || move.eatenFigure != nullptr ||
                                 move.pawnEatenEnPassant != nullptr);
        if (progress) break;
    }
    return count;
}

void GameEngine::updatePositionRepeatingCount(int inc) {
    _currentPositionHash = crypto::md5Hex(positionKeyText());
    _positionRepeating[_currentPositionHash] += inc;
}

std::string GameEngine::positionKeyText() {
    std::string text = std::to_string(_currentPlayerMove) + "|";
    for (const CellCode code : _field) {
        text += std::to_string(code) + ".";
    }
    text += "|";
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

std::string GameEngine::_getPositionCode() const {
    const bool small = gameFieldSize() < 100;
    const int multiplier = small ? 100 : 1000;
    const std::size_t digits = small ? 4 : 6;
    std::string key;
    for (int i = 0; i < _currentMove; ++i) {
        const ChessMoveInfo& move = *_movesList[static_cast<std::size_t>(i)];
        key +=
            fixedStringSize(std::to_string(move.cellFrom * multiplier + move.cellTo), digits, "0");
    }
    return key;
}

std::string GameEngine::fixedStringSize(std::string text, std::size_t size, std::string_view fill,
                                        bool atEnd) {
    if (fill.empty()) return text;
    while (text.size() < size) {
        text = atEnd ? text + std::string(fill) : std::string(fill) + text;
    }
    return text;
}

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

void GameEngine::resetPieces(std::size_t size) {
    _field.assign(size, CELL_EMPTY);
    _fieldFigures.assign(size, nullptr);
    _figuresStore.clear();
    for (auto& kit : _figuresKits) {
        kit.clear();
    }
    _figuresKings = {};
    _figuresBishops = {};
    _figuresBaseRow = {};
    _isKingCastled = {};
    _materialPosititionEval = {};
}

void GameEngine::resetTables(std::size_t size) {
    for (auto& cells : _cellsForPawnTransform) {
        cells.assign(size, 0);
    }
    _cellsOfPawnBirthplace.assign(size, 0);
    _casltingsSettings = {};
    _postionsStrategyMiddle.assign(CELL_CODE_SLOTS, {});
    _postionsStrategyEnding.assign(CELL_CODE_SLOTS, {});
    _postionsStrategy = &_postionsStrategyMiddle;
    _beatenCells.assign(size, 0);
    _isBeatenCellActual = true;
}

void GameEngine::resetMoves() {
    _movesList.assign(MOVES_LIST_CAPACITY, nullptr);
    _keptMoves.clear();
    _currentMove = 0;
    _noProgressMovesCount = 0;
    _lastMoveFrom = -1;
    _lastMoveTo = -1;
    _positionRepeating.clear();
    _currentPositionHash.clear();
}

void GameEngine::resetPlayers(const std::vector<Colour>& colours) {
    const auto slot = [](Colour colour) { return static_cast<std::size_t>(colour); };
    _playersColors = colours;
    _currentPlayerMove = colours.front();
    _currentPlayerWait1 = colours.size() > 1 ? colours[1] : 0;
    _currentPlayerWait2 = colours.size() > 2 ? colours[2] : 0;
    _currentPlayersWaitList = {_currentPlayerWait1, _currentPlayerWait2};
    _evalutePosForPlayer = _currentPlayerMove;
    _evalutePosEnemy1 = _currentPlayerWait1;
    _evalutePosEnemy2 = _currentPlayerWait2;
    _playersInfos = {};
    _playersAliveColors = {};
    for (const Colour colour : colours) {
        _playersInfos[slot(colour)] = ChessPlayerInfo(colour);
        _playersAliveColors[slot(colour)] = 1;
    }
    _playersAliveCount = static_cast<int>(colours.size());
    _currentPlayerFiguresKit = &_figuresKits[slot(_currentPlayerMove)];
    _currentPlayerPawnTransformCells = &_cellsForPawnTransform[slot(_currentPlayerMove)];
}

void GameEngine::resetFlags() {
    _isEndSpiel = false;
    _isKingEaten = false;
    _isKingEatenCurrentPlayer = false;
    _isKingEatenCurrentWaitors = false;
    // A flag left by the last game's search would score the next game's first root move 0.
    _isThreeRepeatsDraw = false;
    _isCheck = false;
    clearGameResult();
    _dontCheckIfCheckMate = false;
}

void GameEngine::finishReset() {
    updatePositionRepeatingCount();
    resetBook();
}

void GameEngine::growMovesList() {
    const auto count = static_cast<std::size_t>(_currentMove);
    if (_movesList.size() < count + MOVES_LIST_MIN_FREE) {
        _movesList.resize(count + MOVES_LIST_GROWTH, nullptr);
    }
}

ChessMoveInfo* GameEngine::keepMove(const ChessMoveInfo& move) {
    _keptMoves.push_back(move.clone());
    return _keptMoves.back().get();
}

#ifndef NDEBUG
void GameEngine::checkPositionAfterTakeBack() {
    assert(!_takeBackChecks.empty() && _takeBackChecks.back() == positionFingerprint());
    _takeBackChecks.pop_back();
}

std::uint64_t GameEngine::positionFingerprint() const {
    std::uint64_t hash = 14695981039346656037ull;
    const auto mix = [&hash](std::int64_t value) {
        hash = (hash ^ static_cast<std::uint64_t>(value)) * 1099511628211ull;
    };
    for (const CellCode code : _field) {
        mix(code);
    }
    for (const ChessFigureInfo* figure : _fieldFigures) {
        mix(figure ? figure->positionCell : -1);
    }
    for (const auto& figure : _figuresStore) {
        for (const int value : {figure->figureType, figure->figureCurrentType, figure->positionCell,
                                figure->materialCost, figure->movedNumber, figure->isAlive}) {
            mix(value);
        }
    }
    for (const Colour colour : _playersColors) {
        mix(_materialPosititionEval[static_cast<std::size_t>(colour)]);
        mix(_isKingCastled[static_cast<std::size_t>(colour)]);
    }
    for (const int value : {_lastMoveFrom, _lastMoveTo, _currentPlayerMove, _currentPlayerWait1,
                            _currentPlayerWait2, _currentMove, static_cast<int>(_isKingEaten)}) {
        mix(value);
    }
    return hash;
}
#endif

}  // namespace trivok
