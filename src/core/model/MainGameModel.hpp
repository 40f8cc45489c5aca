#pragma once
// The application's game model. So far it holds what the engine bridge needs: the opening books,
// loaded from the asset library at start-up, and the player's hints from the saved profile.

#include <memory>

#include "core/model/GameFlowServices.hpp"
#include "framework/mvc/BaseGameModel.hpp"
#include "platform/loop/Callback.hpp"

namespace trivok {

class OpeningsModel;

class MainGameModel : public BaseGameModel, public GameOpenings {
  public:
    // The pause before the books are read, so the start-up step that makes the model can show.
    static constexpr Millis OPENINGS_INIT_DELAY = 30;

    explicit MainGameModel(std::shared_ptr<MobileConfigVO> config);

    // Makes the root of the books and reads them OPENINGS_INIT_DELAY ms later, handing their
    // progress to `progress` (1 once all are read). Answers true: the model reports its own
    // progress.
    bool init(Callback<double> progress) override;

    // The books, one child per game form; a book the asset library did not hand out is absent.
    [[nodiscard]] std::shared_ptr<OpeningsModel> openings() const override { return _openings; }

    int userHints = 0;

  protected:
    void applyProfileField(std::string_view key, int value) override;

  private:
    void loadOpenings();

    Callback<double> _progress;
    std::shared_ptr<OpeningsModel> _openings;
};

}  // namespace trivok
