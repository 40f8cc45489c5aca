#pragma once
// The record of one game: its form, local or online, the time control, the computer's strength,
// whether colours are drawn, the seats in seat order, the online room's identity, the result
// flags and what a restored game carries. It reads and writes four outside forms: the save
// record, the room fields of a lobby request (with the settings text "g"), a rooms-list entry and
// the server's connect result. Every form read from outside is range-checked and refused whole
// when a field is malformed.

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/commonObjects/ChessCodes.hpp"
#include "model/vo/PlayerInfo.hpp"

namespace trivok {

// The host's colour assignment sent to the joiners: one pair [colour before, colour after] per
// seat.
struct PvPGameData {
    std::vector<std::pair<Colour, Colour>> clrs;
};

class GameSessionInfoVO {
  public:
    using Seat = std::shared_ptr<PlayerInfo>;

    static constexpr int GAME_CHESS2 = 0;
    static constexpr int GAME_TRIVOK = 1;

    // Stamps the record with the device clock in whole Unix seconds.
    GameSessionInfoVO();

    Seat addPlayer(Colour colour, bool isAI, bool isMe);
    bool removePlayer(Colour colour);
    [[nodiscard]] Seat getPlayerByColor(Colour colour) const;
    // The (skip + 1)-th seat, in seat order, at that place.
    [[nodiscard]] Seat getPlayerByPlace(int place, int skip = 0) const;
    [[nodiscard]] Seat getMyPlayerInfo() const;
    [[nodiscard]] Seat getCreatorPlayerInfo() const;
    // The n-th seat, counting from 1, played neither by the computer nor by the device's user.
    [[nodiscard]] Seat getHumanEnemy(int n) const;
    [[nodiscard]] int getHumanPlayersCount() const;
    [[nodiscard]] bool isThereAnyHumanAlive() const;
    [[nodiscard]] bool isPvPRoomReady() const { return getHumanPlayersCount() == pvpPlayersMax; }
    // The first colour no seat holds, tried white, red (chess for three only), black; 0 if none.
    [[nodiscard]] Colour getFirstVacantHumanColor() const;
    // The change of the rating of the seat of `colour` if the game ended now with that seat at
    // the place the hint names: -1 last among those still in, 1 first alone, 0 first shared.
    [[nodiscard]] int getPlayerRatingDeltaIf(int placeHint, Colour colour) const;

    [[nodiscard]] nlohmann::json serailizeForSharedObject() const;
    // Reads a save record; a malformed one is refused (false) and the record stays as it was.
    bool deSerailizeFromSharedObject(const nlohmann::json& record);
    // Writes the room fields of a lobby request; nothing for no object.
    void addToObjectServerFields(nlohmann::json* fields) const;
    // The settings text "g": strength;time control;random colours;computer colours;creator.
    [[nodiscard]] std::string serverGameSettings() const;
    // A listed room; none when the entry is malformed or has no settings text.
    static std::shared_ptr<GameSessionInfoVO> fromPvPListResult(const nlohmann::json& entry);
    // The server's answer on creating or joining a room; a malformed one (or a joiner's without
    // the settings text) is refused (false) and the record stays as it was.
    bool updateFromPvPConnectResult(const nlohmann::json& result, bool isMine);
    // An online game with random colours plays its seats in colours other than those its players
    // hold in the room: the pairs of pvpGameData translate one into the other.
    [[nodiscard]] Colour roomColourOf(Colour seatColour) const;
    [[nodiscard]] Colour seatColourOf(Colour roomColour) const;
    // A new room name, "Trivok." and 23 hexadecimal digits, stored and returned.
    std::string generateRoomCirrusID();

    std::int64_t createObjectUnixTime;
    std::vector<Seat> players;
    int gameIndex = GAME_CHESS2;
    double aiDifficult = std::numeric_limits<double>::quiet_NaN();
    int timeLimit = 0;
    int isRandomColor = 0;
    bool isPvP = false;
    bool isPVPCreatedByMe = false;
    bool pvpIsFast = false;
    std::optional<std::string> pvpPassword;
    std::int64_t pvpRoomID = 0;
    std::optional<std::string> pvpRoomCirrusID;
    std::int64_t pvpCreateUnixTime = 0;
    int pvpPlayersMax = 0;
    int pvpPlayersNum = 0;
    std::optional<PvPGameData> pvpGameData;
    int gameNumber = 0;
    Seat currentPlayerMoves;
    bool gameOver = false;
    bool gameEndIsDraw = false;
    int gameEndTimeSecondsSpent = 0;
    bool gameEndHasCheated = false;
    bool gameEndNeedUpdateRating = false;
    bool isHumanMadeAMove = false;
    bool isRestoredGame = false;
    int restoreeTimeDuration = 0;
    std::optional<std::string> restoreMoves;

  private:
    struct ServerSettings {
        double aiDifficult;
        int timeLimit;
        int isRandomColor;
        int computerMask;
        Colour creatorColour;
    };
    static std::optional<ServerSettings> parseServerGameSettings(const std::string& text,
                                                                 int gameIndex);
    void applyServerGameSettings(const ServerSettings& settings);
};

}  // namespace trivok
