#pragma once
// A copy of the loading view's full bar laid over the main screen's first appearance, where the
// loading view left it, which then falls away: fading, sinking and shrinking to half.

#include <memory>

#include "framework/view/SpriteEx.hpp"

namespace trivok {

struct MobileConfigVO;

class GMFakePreloader : public SpriteEx {
  public:
    static std::shared_ptr<GMFakePreloader> create(const MobileConfigVO& config);

    // 0: the bar as the loading view showed it; 1: gone, half a screen lower, at half size.
    void setDissapearing(double d);
    [[nodiscard]] double dissapearing() const { return _dissapearing; }

  private:
    void init(const MobileConfigVO& config);

    NodePtr _body;
    double _dissapearing = 0;
    double _finishY = 0;
    double _startY = 0;
    double _scale0 = 1;
    double _fullWidth = 0;
};

}  // namespace trivok
