#pragma once
// The two game forms by name, and the engine and book manager of each, as the engine bridge and
// the AI worker build them.

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/base/ChessOpeningsManager.hpp"
#include "engine/base/GameEngine.hpp"

namespace trivok {

struct GameTypes {
    static constexpr std::string_view CHESS2 = "chess2";
    static constexpr std::string_view TRIVOK = "trivok";
};

// Chess for two for "chess2", chess for three for any other type.
std::unique_ptr<GameEngine> makeGameEngine(std::string_view type, std::shared_ptr<OpeningBook> book,
                                           EngineParams params = {});
std::shared_ptr<ChessOpeningsManager> makeOpeningsManager(std::string_view type,
                                                          std::shared_ptr<const OpeningLines> lines,
                                                          std::uint64_t seed);

}  // namespace trivok
