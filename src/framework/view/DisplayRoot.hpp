#pragma once
// The root node of the game's display tree, one for the run. It makes and holds the game model,
// the main view and the main controller; overlays such as the toast are added to it.

#include <memory>

#include "platform/display/Node.hpp"
#include "platform/loop/Callback.hpp"

namespace trivok {

class BaseGameController;
class BaseGameModel;
class BaseGameView;

class DisplayRoot : public Node {
  public:
    // Makes the root and records it as the run's instance.
    static std::shared_ptr<DisplayRoot> create();
    // The root of the run, or none before the display made it.
    static std::shared_ptr<DisplayRoot> instance();

    // Makes the model from its binding (the base model when none); answers whether the model
    // reports its start-up progress through `progress` (start-up then waits for the ratio 1).
    bool initModel(Callback<double> progress);
    // Makes the main view (scaled by the configuration's scale, added here, initialised), then the
    // main controller. Called once, after initModel.
    void initControllerAndView();

    [[nodiscard]] const std::shared_ptr<BaseGameModel>& gameModel() const { return _gameModel; }
    [[nodiscard]] const std::shared_ptr<BaseGameView>& gameView() const { return _gameView; }
    [[nodiscard]] const std::shared_ptr<BaseGameController>& gameController() const {
        return _gameController;
    }

  private:
    DisplayRoot() = default;

    std::shared_ptr<BaseGameModel> _gameModel;
    std::shared_ptr<BaseGameView> _gameView;
    std::shared_ptr<BaseGameController> _gameController;
};

}  // namespace trivok
