#pragma once
// The model of a game of chess for three.

#include "model/ModelGameXXBase.hpp"

namespace trivok {

class ModelGame03Trivok final : public ModelGameXXBase {
  public:
    using ModelGameXXBase::ModelGameXXBase;
    void destroy(bool /*quiet*/ = false) override { ModelGameXXBase::destroy(true); }

    // Developer toggle read by the in-game developer buttons only.
    bool isAI = true;
    // Developer toggle read by the in-game developer buttons: the colours that persons play.
    int humanColors = 1;

  protected:
    [[nodiscard]] std::string_view engineType() const override;
};

}  // namespace trivok
