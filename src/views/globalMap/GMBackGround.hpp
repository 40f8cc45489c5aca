#pragma once
// The main screen's table: the background picture covering the screen, with the title ribbon of
// the game language where the loading view had it.

#include <memory>

#include "framework/view/SpriteEx.hpp"

namespace trivok {

struct MobileConfigVO;

class GMBackGround : public SpriteEx {
  public:
    // The game screen stands on the same table, without the title.
    static std::shared_ptr<GMBackGround> create(const MobileConfigVO& config,
                                                bool withTitle = true);
    // Shows the ribbon of the current language.
    void updateGUI() override;

    [[nodiscard]] const NodePtr& body() const { return _body; }

  private:
    void init(const MobileConfigVO& config);

    bool _withTitle = true;

    NodePtr _body;
    std::shared_ptr<Image> _ribbonRu;
    std::shared_ptr<Image> _ribbonEn;
};

}  // namespace trivok
