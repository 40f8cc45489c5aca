#pragma once
// One seat of a game: its colour, who plays it (the device's user, another person here, a person
// on another device, or the computer), the player's identity as shown and as exchanged with the
// game server and the peers, the rating before and after the game, the seat's place and liveness,
// and its chess clock, which reads the main loop's clock.

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "bridge/GameFlowServices.hpp"
#include "engine/commonObjects/ChessCodes.hpp"

namespace trivok {

class PlayerInfo final : public PlayerSeat {
  public:
    // Ratings a record may carry; anything beyond is refused as malformed.
    static constexpr int RATING_LIMIT = 100000;
    // The longest clock a record may carry, in seconds.
    static constexpr int CLOCK_LIMIT_SECONDS = 24 * 3600;

    PlayerInfo(Colour colour, bool ai, bool me) : isMe(me), color(colour), _isAI(ai) {}

    // The colour's name in the language in force: white, red or black.
    [[nodiscard]] static std::string colourName(Colour colour);

    // The room's creator as a device that lists or joins the room sees it: a seat of colour 0
    // marked creator, filled from the short form. None for a null or malformed form.
    static std::shared_ptr<PlayerInfo> createItemFromServerDataShort(const nlohmann::json& data);
    // Writes the short form ("cr", "cu", "cp", "cd", "cn"); nothing for no object.
    void addToObjectServerFields(nlohmann::json* fields) const;

    // Back to the start of a game: no clock, place 0, no result, alive and online. Identity,
    // colour, rating and role stay.
    void reset();

    void setTimeSecondsRemain(int seconds);
    // The turn's clock runs from now.
    void moveStart();
    // Holds or releases the running clock; asking for the present state does nothing.
    void movePause(bool paused);
    // Keeps the seconds left, with their fraction, and stops the clock; a hold still on ends
    // with it and does not count.
    void moveComplete();

    // The seconds left rounded half up; -1 without a clock, never below 0 otherwise.
    [[nodiscard]] int timeSecondsRemainsInt() const override;
    // The clock's text ("04:59", "1:00:00"); none without a clock.
    [[nodiscard]] std::optional<std::string> timeSecondsRemainsString() const;
    // Milliseconds from now until the clock's text next changes; none while the clock stands
    // (no clock, not this seat's turn, held, or already at zero).
    [[nodiscard]] std::optional<std::int64_t> msUntilTextChanges() const;
    [[nodiscard]] bool hasClock() const { return _timeSecondsRemain >= 0; }
    [[nodiscard]] bool timeIsMoving() const { return _timeIsMoving; }
    [[nodiscard]] bool timeIsPaused() const { return _timeIsPaused; }

    [[nodiscard]] nlohmann::json serailizeForSharedObject() const;
    // Reads a save record after a reset; a malformed record is refused whole (false) and the
    // seat keeps what it held.
    bool deSerailizeFromSharedObject(const nlohmann::json& record);

    [[nodiscard]] bool isAI() const override { return _isAI; }
    void setAI(bool ai) { _isAI = ai; }
    // The computer's strength, 0 to 1; not a number when unset.
    [[nodiscard]] double aiDifficult() const override { return _aiDifficult; }
    void setAiDifficult(double difficulty) { _aiDifficult = difficulty; }

    bool isMe;
    bool isPVPRoomCreator = false;
    Colour color;
    int place = 0;
    int gameEndRating = 0;
    int gameEndRatingDelta = 0;
    bool isPlayerAlive = true;
    std::optional<std::string> pvpUid;
    std::optional<std::string> pvpPlatform;
    std::optional<std::string> pvpName;
    std::optional<std::string> pvpImageURL;
    int pvpRating = 0;
    bool pvpIsOnline = true;

  private:
    // The seconds left now, with their fraction; -1 without a clock.
    [[nodiscard]] double secondsLeft() const;
    bool readShortForm(const nlohmann::json& data);

    bool _isAI;
    double _aiDifficult = std::numeric_limits<double>::quiet_NaN();
    // Seconds left while the turn is not running; -1 means no clock.
    double _timeSecondsRemain = -1;
    bool _timeIsMoving = false;
    bool _timeIsPaused = false;
    // Loop milliseconds when the turn (or the last setting of the time) began.
    std::int64_t _timeThinkBegin = 0;
    std::int64_t _timePauseBegin = 0;
    // Milliseconds held during the current turn, holds already ended.
    std::int64_t _timePauseLengthMs = 0;
};

}  // namespace trivok
