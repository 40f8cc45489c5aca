#pragma once
// The base of the main controller: it holds the model; the game's controller does the rest.

#include <memory>

namespace trivok {

class BaseGameModel;

class BaseGameController : public std::enable_shared_from_this<BaseGameController> {
  public:
    explicit BaseGameController(std::shared_ptr<BaseGameModel> model) : _model(std::move(model)) {}
    virtual ~BaseGameController() = default;
    BaseGameController(const BaseGameController&) = delete;
    BaseGameController& operator=(const BaseGameController&) = delete;

    virtual void init() {}
    [[nodiscard]] const std::shared_ptr<BaseGameModel>& model() const { return _model; }

  private:
    std::shared_ptr<BaseGameModel> _model;
};

}  // namespace trivok
