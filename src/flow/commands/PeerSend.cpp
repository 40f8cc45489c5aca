/*
 * Turns what happened at this device into a named game message for PvPServiceEx. Each call returns
 * before touching the service unless the session is a PvP one, so callers need no check of their
 * own.
 */
#include "flow/commands/PeerSend.hpp"

#include "framework/core/net/pvp/PvPServiceEx.hpp"
#include "model/PeerGameActions.hpp"
#include "model/vo/GameSessionInfoVO.hpp"
#include "model/vo/PlayerInfo.hpp"

namespace trivok {

void PeerSend::move(const GameSessionInfoVO& session, const PlayerInfo& mover, Cell from, Cell to,
                    PieceBit piece) {
    if (!session.isPvP) return;
    // The mover's remaining seconds travel with the cells and the piece, read at the moment of
    // sending.
    const EnemyMove move{from, to, piece, mover.timeSecondsRemainsInt()};
    PvPServiceEx::instance()->sendGameMessage(PeerGameActions::MOVE,
                                              PeerGameActions::moveData(move));
}

void PeerSend::timeOut(const GameSessionInfoVO& session) {
    if (!session.isPvP) return;
    PvPServiceEx::instance()->sendGameMessage(PeerGameActions::TOUT, nlohmann::json::object());
}

void PeerSend::confirm(const GameSessionInfoVO& session) {
    if (!session.isPvP) return;
    PvPServiceEx::instance()->sendGameMessage(PeerGameActions::CONFIRM, nlohmann::json::object());
}

}  // namespace trivok
