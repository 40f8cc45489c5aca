#pragma once
// The model of a game of chess for two.

#include "model/ModelGameXXBase.hpp"

namespace trivok {

class ModelGame02Chess2 final : public ModelGameXXBase {
  public:
    using ModelGameXXBase::ModelGameXXBase;
    void destroy(bool /*quiet*/ = false) override { ModelGameXXBase::destroy(true); }

    // Developer toggle read by the in-game developer buttons only.
    bool isAI = true;

  protected:
    [[nodiscard]] std::string_view engineType() const override;
};

}  // namespace trivok
