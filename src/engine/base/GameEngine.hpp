#pragma once
// The abstract base of the rules engines. It holds the state that both engines share (the groups
// of EngineState.hpp, private, given to the engines through its accessors) and does everything
// that does not depend on the board's shape: the moves string and its replay, the position key
// and its repetition count, the book key, the recording of check, mate and stalemate with the
// players' elimination and places, the notation list, the last move and the undo milestone. The
// game flow, the views and the engine bridge know an engine only through it.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/EngineState.hpp"
#include "engine/base/MovesString.hpp"
#include "engine/base/OpeningBook.hpp"
#include "engine/commonObjects/ChessCodes.hpp"
#include "engine/commonObjects/ChessMoveInfo.hpp"
#include "engine/commonObjects/ChessMoveMadeModel.hpp"
#include "engine/commonObjects/ChessPlayerInfo.hpp"
#include "engine/commonObjects/MoveList.hpp"

namespace trivok {

class SearchThreads;

// The parameters of an engine's construction.
struct EngineParams {
    // Records built by the thread's first pool reset: 0 on the main thread, which grows on demand.
    int initChessMoves = ChessMoveInfo::DEFAULT_POOL_SIZE;
};

// The last milestone of the move list: the game flow's undo takes back
// curMove - msMove - skipped entries.
struct MilestoneInfo {
    int curMove = 0;
    int msMove = 0;
    int skipped = 0;
    const ChessMoveInfo* move = nullptr;
};

// A start cell and a target cell.
using CellPair = std::pair<Cell, Cell>;

// How a replay of a moves string went: the first entry that was malformed or refused, if any.
struct ReplayReport {
    int failedEntry = -1;
    std::string failedText;
    bool wasMalformed = false;
    bool ok() const { return failedEntry < 0; }
};

class GameEngine : public ChessCodes {
  public:
    GameEngine(std::shared_ptr<OpeningBook> openingsManager, EngineParams params);
    virtual ~GameEngine();
    GameEngine(const GameEngine&) = delete;
    GameEngine& operator=(const GameEngine&) = delete;

    // ---- The board --------------------------------------------------------------------------
    virtual int gameFieldWidth() const = 0;
    virtual int gameFieldHeight() const = 0;
    virtual int gameFieldSize() const = 0;
    // One cell code per grid cell.
    const std::vector<CellCode>& field() const { return _board.cells; }
    // The start position: board, pieces, players, an empty move list. Runs before anything else.
    virtual void reset() = 0;

    // ---- The turn and the players -----------------------------------------------------------
    Colour currentUserColorToMove() const { return _turn.mover; }
    int playersAliveCount() const { return _players.aliveCount; }
    const ChessPlayerInfo& getPlayerInfoByColor(Colour colour) const;
    ChessPlayerInfo& getPlayerInfoByColor(Colour colour);
    // The first player, in turn order, with that place; white's record when none has it.
    const ChessPlayerInfo& getPlayerInfoByPlace(int place) const;
    // What a game with players out of it adds; a game without them keeps these defaults.
    virtual int isCurrentPlayerDied() { return 0; }
    virtual bool isCurrentPlayerDeadNeedConfirm() { return false; }
    virtual void playerDeadConfirm() {}
    virtual bool trySkipMoveForDeadPlayer() { return false; }
    // The colour loses on time; -1 means the side to move.
    virtual void playerTimeOut(Colour colour = -1) = 0;

    // ---- A person's moves -------------------------------------------------------------------
    // The legal targets of the piece on the cell; none when it holds no piece of the side to move.
    virtual std::optional<std::vector<Cell>> getCellsToMoveTo(Cell cell) = 0;
    virtual bool isTransformMove(Cell from, Cell to) = 0;
    // Plays a legal move; false, with nothing changed, for any other.
    virtual bool makeUserMove(Cell from, Cell to, PieceBit transformFigure = 0,
                              bool isMilestone = false) = 0;
    // Takes back `count` entries, 0 meaning the number of players; false when none was played.
    virtual bool undoUserMove(int count = 0) = 0;

    // ---- The end of the game ----------------------------------------------------------------
    // Tests the side to move for check, mate and stalemate, recording them when `update`.
    virtual bool checkIfCheckMate(bool update = true, Colour byColour = -1) = 0;
    // The draw a player may claim (DRAW_BY_...), or 0.
    virtual int canDemandDraw() = 0;
    bool isGameEnded() const { return _isCheckMate || _isStaleMate; }
    bool isCheckMate() const { return _isCheckMate; }
    bool isStaleMate() const { return _isStaleMate; }
    bool isCheck() const { return _isCheck; }
    bool is3PositionRepeatsDraw() const;
    void udpateMoveCheckStatus(int flags, Colour byColour);
    // Entries since the last pawn move or capture, skipped turns included.
    int noProgressMovesCount() const { return _history.noProgressCount; }
    // Ends the game as a draw at once; places and alive flags stay as they are.
    void immidiateGameEndDraw() { _isStaleMate = true; }

    // ---- The computer player ----------------------------------------------------------------
    // None when the game is over or the position has repeated enough; otherwise the book's or the
    // search's move, played unless hintOnly.
    virtual std::optional<ChessMoveMadeModel> makeAIMove(bool hintOnly = false) = 0;
    // The move the computer suggests at the hint's depth, not played.
    virtual std::optional<ChessMoveInfo> hint() = 0;
    virtual void setDepth(int depth) = 0;
    virtual int getDepth() const = 0;
    // Asked every 10000 searched nodes; the search stops when it answers true. Only the worker
    // sets it.
    std::function<bool()> funcCheckStopAI;
    // The threads the computer player searches on; with none, or one, it searches on the caller's
    // thread alone.
    void setSearchThreads(std::shared_ptr<SearchThreads> threads) {
        _searchThreads = std::move(threads);
    }
    [[nodiscard]] SearchThreads* searchThreads() const { return _searchThreads.get(); }
    // A bare engine of the same game, without a book, whose move pool grows on demand: what a
    // helper thread searches on.
    [[nodiscard]] virtual std::unique_ptr<GameEngine> makeSearchHelper() const = 0;
    // Brings this engine to the position of `source`: its moves replayed, its table set taken
    // over. False when the two still differ.
    bool takePositionOf(const GameEngine& source);

    // ---- The move list and its texts --------------------------------------------------------
    std::string getMovesListString() const;
    int getMovesListLenght() const { return _history.count; }
    std::vector<std::string> getNotationMovesList() const;
    // The empty text for an index outside the move list.
    std::string getNotationMoveAt(int index) const;
    // The entry `back` places before the last, dead moves passed over.
    std::optional<CellPair> getLastMove(int back = 0) const;
    const ChessMoveInfo* getLastMoveObject() const;
    std::optional<MilestoneInfo> getMilestoneInfo() const;
    // Replays a moves string from the start position; the empty text does nothing at all.
    void applyPosition(std::string_view moves);
    // The same replay, telling which entry (if any) was malformed or refused.
    ReplayReport replayPosition(std::string_view moves);

    // ---- Repetition and material ------------------------------------------------------------
    void updatePositionRepeatingCount(int inc = 1);
    const std::string& currentPositionKey() const { return _currentPositionHash; }
    static int getFigureMaterialCost(PieceBit figure) { return figureMaterialCost(figure); }
    // The material cost of the colour's live pieces.
    int materialOf(Colour colour) const {
        return _evaluation.material[static_cast<std::size_t>(colour)];
    }
    // The game has reached its ending: the evaluation reads the ending's tables.
    bool isEndSpiel() const { return _isEndSpiel; }

  protected:
    friend class EngineSearch;

    static constexpr int MOVES_LIST_CAPACITY = 1000;
    static constexpr int MOVES_LIST_MIN_FREE = 100;
    static constexpr int MOVES_LIST_GROWTH = 200;

    // ---- What each engine gives the search and the undo -------------------------------------
    // The pseudo-legal moves of the side to move, from the pool, sorted by descending key.
    virtual MoveList generateMoves(int ply = 0) = 0;
    // The number of entries that an undo must keep, because the moves string needs them (such as
    // a time-out that the player to move cannot take back); the undo milestone never lies below.
    virtual int undoFloor() const { return 0; }

    // ---- Steps that both engines share ------------------------------------------------------
    // The part of a reset that both engines share: the pool, the board's lists sized for the
    // grid, the move list, counters, flags, the repetition table and one player record per
    // colour (in turn order), all in the game. The move table is the engine's to build: it
    // depends on the board's shape alone, so building it once per engine is enough.
    void resetCommonState(const std::vector<Colour>& colours);
    // Counts the start position and resets the book: the last steps of every reset.
    void finishReset();
    // Neither a winner nor a draw: what a mate test and an undo start from.
    void clearGameResult() {
        _isCheckMate = false;
        _isStaleMate = false;
    }
    // The book forgets its candidate lines, after an undo.
    void resetBook() {
        if (_openingsManager) _openingsManager->reset();
    }
    // Rewinds the thread's move pool, sized as the engine was built.
    void resetMovePool() const { ChessMoveInfo::reset(_params.initChessMoves); }
    // Appends empty slots after a real move when fewer than MOVES_LIST_MIN_FREE remain.
    void growMovesList();
    // Keeps a clone of the move in the engine, beyond the pool's rewinds.
    ChessMoveInfo* keepMove(const ChessMoveInfo& move);
    // A player leaves the game on time; nothing when it is already out or the game has ended.
    bool takePlayerOutOnTime(Colour colour);
    // Brings back the players eliminated by the entry at the current move count.
    void revivePlayersEliminatedAtCurrentMove();
    // Entries at the end of the move list, counted back from the last, that neither moved a pawn
    // nor captured (skipped turns count too): what a replay gives as the no-progress count.
    int countNoProgressTail() const;
    // The count of the current position key, which the engines keep through a move and its undo.
    int& currentPositionCount() { return _history.positionCounts[_currentPositionHash]; }
    // A replay of a moves string is running: the moves before its last skip the mate test.
    bool isReplaying() const { return _dontCheckIfCheckMate; }
    // The engine's opening book, or none.
    OpeningBook* openingBook() const { return _openingsManager.get(); }
    // The book key of the move list.
    std::string _getPositionCode() const;
    std::string positionKeyText();
    static ChessMoveMadeModel createMoveMadeModel(const ChessMoveInfo& move) { return {move}; }
    Cell xyArrToI(std::pair<int, int> delta) const { return xyToI(delta.first, delta.second); }
    Cell xyToI(int x, int y) const { return x + y * gameFieldWidth(); }
    static std::string fixedStringSize(std::string text, std::size_t size,
                                       std::string_view fill = " ", bool atEnd = false);

    // ---- The state the engines keep ---------------------------------------------------------
    // The groups of EngineState.hpp. The turn order and the players change only through the
    // functions below, which keep what follows them; the game's phase picks the position tables.
    BoardState& board() { return _board; }
    const BoardState& board() const { return _board; }
    MoveTables& moveTables() { return _moveTables; }
    const MoveTables& moveTables() const { return _moveTables; }
    Evaluation& evaluation() { return _evaluation; }
    const Evaluation& evaluation() const { return _evaluation; }
    AttackMap& attackMap() { return _attackMap; }
    const AttackMap& attackMap() const { return _attackMap; }
    MoveHistory& history() { return _history; }
    const MoveHistory& history() const { return _history; }
    SearchFlags& searchFlags() { return _searchFlags; }
    const SearchFlags& searchFlags() const { return _searchFlags; }
    const TurnOrder& turn() const { return _turn; }
    const Players& players() const { return _players; }
    // The piece-square tables of the game's phase.
    const PositionTables& positionTables() const { return *_positionTables; }

    // Passes the turn to `mover`, with `next` and then `last` waiting: the mover's kit and
    // promotion cells follow it.
    void setTurnOrder(Colour mover, Colour next, Colour last) {
        setTurnOrder(mover, next);
        _turn.last = last;
        _turn.waiting.back() = last;
    }
    // The same on the two-player board, whose third side stays 0.
    void setTurnOrder(Colour mover, Colour next) {
        const auto slot = static_cast<std::size_t>(mover);
        _turn.mover = mover;
        _turn.next = next;
        _turn.waiting.front() = next;
        _turn.moverKit = &_board.kits[slot];
        _turn.moverPromotionCells = &_moveTables.promotionCells[slot];
    }
    // Brings a player back into the game: his record, his alive flag and the count of players.
    void markPlayerAlive(Colour colour);
    // The ending's position tables from now on, or the middle game's.
    void setEnding(bool ending) {
        _isEndSpiel = ending;
        _positionTables = ending ? &_evaluation.endingTables : &_evaluation.middleTables;
    }
    void setCheck(bool check) { _isCheck = check; }

#ifndef NDEBUG
    // Make and take-back restore the position exactly: debug builds record a fingerprint of the
    // board and the piece records before each make and check it after its take-back.
    void recordPositionBeforeMake() {
        _takeBackChecks.push_back(positionFingerprint());
    }
    void checkPositionAfterTakeBack();
    // The board, the piece records, material, castling, the turn, the move count and the last
    // move; an engine that keeps more of its own checks that too.
    virtual std::uint64_t positionFingerprint() const;
#endif

  private:
    bool holdsPositionOf(const GameEngine& source) const;
    void resetPieces(std::size_t size);
    void resetTables(std::size_t size);
    void resetMoves();
    void resetPlayers(const std::vector<Colour>& colours);
    void resetFlags();
    void setFinalPlaces();
    void replayEntry(const std::vector<MovesStringEntry>& entries, std::size_t i,
                     ReplayReport& report);

    BoardState _board;
    MoveTables _moveTables;
    Evaluation _evaluation;
    AttackMap _attackMap;
    MoveHistory _history;
    TurnOrder _turn;
    Players _players;
    SearchFlags _searchFlags;
    const PositionTables* _positionTables = &_evaluation.middleTables;
    bool _isEndSpiel = false;

    // The records of the real moves, which outlive the pool's rewinds.
    std::vector<std::unique_ptr<ChessMoveInfo>> _keptMoves;
    std::string _currentPositionHash;
    std::array<ChessPlayerInfo, COLOR_SLOTS> _playersInfos;
    bool _isCheck = false;
    bool _isCheckMate = false;
    bool _isStaleMate = false;
    bool _dontCheckIfCheckMate = false;
    std::shared_ptr<OpeningBook> _openingsManager;
    EngineParams _params;
    std::shared_ptr<SearchThreads> _searchThreads;
#ifndef NDEBUG
    std::vector<std::uint64_t> _takeBackChecks;
#endif
};

}  // namespace trivok
