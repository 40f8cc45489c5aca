#pragma once
// Ends the game: has the result computed, says how the game ended through the toast and the
// bottom message, waits for Continue when asked to, and then raises "game_over".

#include <string>

#include "flow/commands/base/BaseCommand.hpp"

namespace trivok {

class GameEngine;
class GameSessionInfoVO;

class CommandGameOver final : public BaseCommand {
  public:
    static constexpr int TOAST_MS = 3000;

    // The toast's and the bottom message's language keys for an ended game; empty when the
    // engine reports no end.
    struct EndTexts {
        std::string toast;
        std::string message;
    };
    [[nodiscard]] static EndTexts endTexts(GameEngine& engine, const GameSessionInfoVO& session);

    void start() override;
    [[nodiscard]] bool isNeedConfirm() const {
        return params.getParam(&CommandUserData::needConfirm, true);
    }
    [[nodiscard]] std::string_view name() const override { return "CommandGameOver"; }

  private:
    void end();
};

}  // namespace trivok
