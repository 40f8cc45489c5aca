#pragma once
// The game actions that the devices of an online game send each other ("gameinit", "move",
// "tout", "confirm"): their payloads, written here and read back with every field checked, and
// the rule of who may act for a seat. A payload that does not fit is refused whole.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/commonObjects/ChessCodes.hpp"
#include "framework/shared/EventData.hpp"

namespace trivok {

class PeerGameActions {
  public:
    using Json = nlohmann::json;
    using ColourSwap = std::pair<Colour, Colour>;

    static constexpr const char* GAMEINIT = "gameinit";
    static constexpr const char* MOVE = "move";
    static constexpr const char* TOUT = "tout";
    static constexpr const char* CONFIRM = "confirm";
    // No clock reports more than a day.
    static constexpr int MAX_SECONDS = 24 * 3600;

    [[nodiscard]] static Json moveData(const EnemyMove& move);
    // `cells` is the engine's cell count (64 for two players, 144 for three).
    [[nodiscard]] static std::optional<EnemyMove> readMove(const Json& data, int cells);
    [[nodiscard]] static Json gameInitData(const std::vector<ColourSwap>& swaps);
    // `colours` are the colours in play; the list is empty or one pair per seat, both sides a
    // permutation of them.
    [[nodiscard]] static std::optional<std::vector<ColourSwap>> readGameInit(
        const Json& data, const std::vector<Colour>& colours);
    // A seat is played by its person's device, a computer seat by the host; room keys are the
    // colours as decimal text.
    [[nodiscard]] static bool senderPlaysSeat(const std::optional<std::string>& senderKey,
                                              Colour seat, bool seatIsComputer,
                                              const std::optional<std::string>& hostKey);
};

}  // namespace trivok
