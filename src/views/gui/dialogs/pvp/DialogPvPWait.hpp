#pragma once
// The waiting room of an online game: it takes this device into the room's peer group, shows the
// seats as they fill, the time spent waiting and the progress in six steps (one label a second,
// none skipped), keeps the room listed on the app server while its creator waits, and hands over
// to the game when every seat is taken. Closing it, or the back key at any step, leaves the room.

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/shared/EventData.hpp"
#include "framework/utils/Slower.hpp"
#include "views/gui/dialogs/BaseChessDialog.hpp"

namespace trivok {

class GameSessionInfoVO;

class DialogPvPWait : public BaseChessDialog {
  public:
    static constexpr int STEP_0_CONNECT_SERVER = 0;
    static constexpr int STEP_1_CONNECT_ROOM = 1;
    static constexpr int STEP_2_WAIT_ENEMY = 2;
    static constexpr int STEP_3_SYNC_ENEMY = 3;
    static constexpr int STEP_4_INIT_GAME = 4;
    static constexpr int STEP_5_GAME = 5;

    static constexpr Millis CLOCK_MS = 400;
    static constexpr Millis LABEL_MS = 1000;
    static constexpr Millis UPKEEP_MS = 30000;
    static constexpr Millis CONNECT_MS = 500;
    static constexpr Millis DEAD_ROOM_MS = 5000;
    static constexpr Millis HAND_OVER_MS = 250;
    static constexpr Millis CLOSE_MS = 500;
    // A room still winding down is asked again this often, this many times.
    static constexpr Millis RETRY_MS = 500;
    static constexpr int RETRIES = 10;
    static constexpr Millis TOAST_MS = 3000;

    struct Params {
        nlohmann::json connectResponce;
        std::shared_ptr<GameSessionInfoVO> gameSessionInfoVO;
    };

    // The room's upkeep on the app server; its calls have no completion.
    struct Lobby {
        std::function<void(const GameSessionInfoVO&)> restoreRoom;
        std::function<void(std::int64_t roomId)> killRoom;
        std::function<void(std::int64_t roomId, int playersNum)> leaveRoom;
    };
    static inline Lobby lobby;

    static inline std::string JSON_NAME;
    [[nodiscard]] std::string jsonName() const override { return JSON_NAME; }

    // Opens at once, above the new-game dialog.
    static void show(Params params);

    explicit DialogPvPWait(ViewParams params = {});

    void nativeClose() override;
    void destroy() override;

    [[nodiscard]] int step() const { return _step; }
    [[nodiscard]] const std::shared_ptr<GameSessionInfoVO>& game() const { return _game; }

  protected:
    void initGraphics() override;
    void onAnimateShowCompleted() override;
    void onCloseDialogButtonClicked() override;

  private:
    void onFrame();
    void setStep(int step);
    void drawSeats();
    void startConnection();
    void listen();
    void onServerConnected();
    void onRoomConnected();
    void onConnectFail();
    void onEnemyInfo(std::optional<PvPPeerInfo>& info);
    void onEnemyDisconnected(PeerDeparture& departure);
    void onGameData(PvPGameData& data);
    void onEveryoneReady();
    void handOver();
    void startGameIfKnown();
    void roomUpkeep();
    void killRoom(bool force = false);
    void leaveRoom();
    void deadRoomCheck();
    void leave(const char* toastKey = nullptr);

    std::shared_ptr<GameSessionInfoVO> _game;
    int _step = -1;
    Millis _constructedAt = 0;
    std::deque<std::string> _labels;
    Slower _clock{CLOCK_MS};
    Slower _labelQueue{LABEL_MS, false};
    std::optional<Slower> _upkeep;
    std::optional<Slower> _connectStart;
    std::optional<Slower> _deadRoom;
    int _retriesLeft = RETRIES;
    bool _frameOn = false;
    bool _handedOver = false;
    bool _startPending = false;
    bool _hearDepartures = true;
    bool _left = false;
};

}  // namespace trivok
