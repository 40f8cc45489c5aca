/*
 * Chooses the concrete engine or book manager for a game form and returns it as its base type.
 * Only "chess2" is tested and any other name yields the three-player form, so callers that must
 * refuse unknown names check them first, as the AI worker does.
 */
#include "bridge/worker/GameEngines.hpp"

#include "engine/chess2/Chess2Engine.hpp"
#include "engine/chess2/Chess2OpeningsManager.hpp"
#include "engine/trivok/TrivokEngine.hpp"
#include "engine/trivok/TrivokOpeningsManager.hpp"

namespace trivok {

std::unique_ptr<GameEngine> makeGameEngine(std::string_view type, std::shared_ptr<OpeningBook> book,
                                           EngineParams params) {
    if (type == GameTypes::CHESS2) return std::make_unique<Chess2Engine>(std::move(book), params);
    return std::make_unique<TrivokEngine>(std::move(book), params);
}

std::shared_ptr<ChessOpeningsManager> makeOpeningsManager(std::string_view type,
                                                          std::shared_ptr<const OpeningLines> lines,
                                                          std::uint64_t seed) {
    // Use the same type here as for the engine: both functions deal in base types, so the compiler
    // accepts one form's book in the other form's engine.
    if (type == GameTypes::CHESS2) {
        return std::make_shared<Chess2OpeningsManager>(std::move(lines), seed);
    }
    return std::make_shared<TrivokOpeningsManager>(std::move(lines), seed);
}

}  // namespace trivok
