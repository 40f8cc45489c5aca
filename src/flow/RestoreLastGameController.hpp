#pragma once
// The offer, once per run at the first main screen, to go on with a local game that was left
// unfinished. It reads the stored record, and when it holds a game in which a person has moved
// and is still in, shows the position with how long ago the game began and what leaving it would
// cost. Going on starts the game again from its moves and clocks; declining scores a rated game
// as given up, and otherwise only clears the record. A record that fails its checks is cleared.

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/loop/Callback.hpp"

namespace trivok {

class GameEngine;
class GameSessionInfoVO;
class MainGameModel;

class RestoreLastGameController : public std::enable_shared_from_this<RestoreLastGameController> {
  public:
    // The age text's key for a game started `seconds` ago.
    [[nodiscard]] static std::string_view ageKey(std::int64_t seconds);

    explicit RestoreLastGameController(std::shared_ptr<MainGameModel> mainModel = nullptr);

    // The whole offer; the controller leaves the registry when it is done, on every path.
    void run();

  private:
    void showOffer();
    void onResult(bool goOn);
    void end();

    std::shared_ptr<MainGameModel> _mainModel;
    std::shared_ptr<GameSessionInfoVO> _gameSessionInfo;
    std::shared_ptr<GameEngine> _engine;
    int _ratingLose = 0;
};

}  // namespace trivok
