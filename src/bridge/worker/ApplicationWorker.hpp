#pragma once
// The AI worker: on its own thread it holds its own engine, books and move pool, and answers the
// engine bridge's JSON commands one at a time in arrival order. A reply is the command object with
// its result keys added; a command it cannot run still gets its action's failure shape and an
// "error" key, never silence, since the bridge waits for every reply.

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/base/ChessOpeningsManager.hpp"
#include "engine/base/GameEngine.hpp"
#include "engine/base/SearchThreads.hpp"

namespace trivok {

class BackgroundWorker;

class ApplicationWorker {
  public:
    static constexpr std::string_view CHANNEL_M2W = "M2W";
    static constexpr std::string_view CHANNEL_W2M = "W2M";
    static constexpr std::string_view STOP_AI = "stopAI";
    // Search depths a command may ask for.
    static constexpr int MIN_DEPTH = 1;
    static constexpr int MAX_DEPTH = 12;

    // `stopAI` is the integer that the main side writes and the search polls; `seed` starts the
    // random source of the worker's books; the searches run on `searchThreads` threads (0: the
    // machine's cores, at most 8; 1: the worker's own alone).
    ApplicationWorker(const std::atomic<int>* stopAI, std::uint64_t seed, int searchThreads = 0);
    ~ApplicationWorker();
    ApplicationWorker(const ApplicationWorker&) = delete;
    ApplicationWorker& operator=(const ApplicationWorker&) = delete;

    // Runs one command and answers its reply, one JSON text each.
    std::string handle(std::string_view message);

    // The worker's body: answers every command of "M2W" on "W2M" until the channel closes.
    static void run(BackgroundWorker& worker, std::uint64_t seed, int searchThreads = 0);

    [[nodiscard]] const GameEngine* engine() const { return _engine.get(); }

  private:
    using Json = nlohmann::json;
    struct Command;

    static const Command* find(std::string_view act);
    std::optional<std::string> initGameType(Json& message);
    std::optional<std::string> initGameSession(Json& message);
    std::optional<std::string> resetGameSession(Json& message);
    std::optional<std::string> clearGameSession(Json& message);
    std::optional<std::string> makeUserMove(Json& message);
    std::optional<std::string> makeAIMove(Json& message);
    std::optional<std::string> playerDeadConfirm(Json& message);
    std::optional<std::string> playerTimeOut(Json& message);
    std::optional<std::string> applyPosition(Json& message);
    std::optional<std::string> hint(Json& message);
    std::optional<std::string> undoMove(Json& message);

    std::shared_ptr<ChessOpeningsManager> openingsManager(std::string_view type);

    const std::atomic<int>* _stopAI;
    std::uint64_t _seed;
    // Declared before the engine, which searches on them, so that they outlive it.
    std::shared_ptr<SearchThreads> _searchThreads;
    std::unique_ptr<GameEngine> _engine;
    std::shared_ptr<ChessOpeningsManager> _openingsManager2;
    std::shared_ptr<ChessOpeningsManager> _openingsManager3;
};

}  // namespace trivok
