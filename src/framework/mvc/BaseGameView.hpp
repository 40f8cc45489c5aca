#pragma once
// The base of the main view: a node of the display tree that holds the model and knows the
// screen's size in design units. The base's own setup draws three nested placeholder frames, red,
// green and blue, so a game without a view of its own still shows that it started.

#include <memory>

#include "platform/display/Node.hpp"

namespace trivok {

class BaseGameModel;
struct MobileConfigVO;

class BaseGameView : public Node {
  public:
    explicit BaseGameView(std::shared_ptr<BaseGameModel> model) : _model(std::move(model)) {}

    virtual void init();

    [[nodiscard]] const std::shared_ptr<BaseGameModel>& model() const { return _model; }
    [[nodiscard]] const std::shared_ptr<MobileConfigVO>& config() const;
    // The screen in design units: the stage size over the scale.
    [[nodiscard]] double fullWidth() const;
    [[nodiscard]] double fullHeight() const;

  private:
    std::shared_ptr<BaseGameModel> _model;
};

}  // namespace trivok
