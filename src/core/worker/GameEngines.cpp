/*
 * Chooses the engine and the opening book manager for a game type. Both functions test only for
 * CHESS2 and treat every other type as the three-player game, so an unknown type is not reported.
 */
#include "core/worker/GameEngines.hpp"

#include "core/engine/chess2/Chess2Engine.hpp"
#include "core/engine/chess2/Chess2OpeningsManager.hpp"
#include "core/engine/trivok/TrivokOpeningsManager.hpp"
#if __has_include("core/engine/trivok/TrivokEngine.hpp")
#include "core/engine/trivok/TrivokEngine.hpp"
// Set only when the engine's header is present, so the code below compiles either way.
#define TRIVOK_HAS_THREE_PLAYER_ENGINE 1
#endif

namespace trivok {

// The result may be null in a build without the three-player engine, so callers have to check it;
// makeOpeningsManager has no such case.
std::unique_ptr<GameEngine> makeGameEngine(std::string_view type, std::shared_ptr<OpeningBook> book,
                                           EngineParams params) {
    if (type == GameTypes::CHESS2) return std::make_unique<Chess2Engine>(std::move(book), params);
#ifdef TRIVOK_HAS_THREE_PLAYER_ENGINE
    return std::make_unique<TrivokEngine>(std::move(book), params);
#else
    return nullptr;  // a build without the three-player engine
#endif
}

std::shared_ptr<ChessOpeningsManager> makeOpeningsManager(std::string_view type,
                                                          std::shared_ptr<const OpeningLines> lines,
                                                          std::uint64_t seed) {
    if (type == GameTypes::CHESS2) {
        return std::make_shared<Chess2OpeningsManager>(std::move(lines), seed);
    }
    return std::make_shared<TrivokOpeningsManager>(std::move(lines), seed);
}

}  // namespace trivok
