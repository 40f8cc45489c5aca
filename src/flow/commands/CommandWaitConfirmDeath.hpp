#pragma once
// Announces that the player to move in chess for three has been checkmated or stalemated with
// two players left, waits for the seat's owner to confirm, and then has the engine hand over or
// remove the eliminated player's pieces and pass the turn on.

#include <memory>
#include <string>

#include "engine/commonObjects/ChessPlayerInfo.hpp"
#include "flow/commands/base/BaseCommand.hpp"

namespace trivok {

class PlayerInfo;
struct SeatDeparture;

class CommandWaitConfirmDeath final : public BaseCommand {
  public:
    static constexpr int TOAST_MS = 2000;
    // The owner's count-down online; a local message waits for the button.
    static constexpr int ONLINE_MESSAGE_MS = 5000;
    // An elimination that is neither mate nor stalemate confirms itself after this long.
    static constexpr int SILENT_CONFIRM_MS = 2000;

    void start() override;
    [[nodiscard]] std::string_view name() const override { return "CommandWaitConfirmDeath"; }

  protected:
    void onFinished() override;

  private:
    // The seat belongs to this device's player, who reads the "you" texts.
    [[nodiscard]] bool own() const;
    // This device confirms: the seat's owner, any local game, or the host for a computer seat.
    [[nodiscard]] bool confirmsHere() const;
    void announce();
    void confirm();
    void onPeerConfirmed();
    void onSeatLeft(SeatDeparture& departure);
    void onConfirmed();

    std::shared_ptr<PlayerInfo> _currentPlayerMoves;
    ChessPlayerInfo _currentChessPlayer;
    bool _confirming = false;
};

}  // namespace trivok
