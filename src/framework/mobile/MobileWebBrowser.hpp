#pragma once
// The in-application browser that the social-network sign-ins open. This computer has no web
// view to put over the game, so the browser says it is unsupported and shows nothing; a sign-in
// that needs it ends at once as not authorised.

#include <memory>

#include "framework/mobile/IWebBrowser.hpp"

namespace trivok {

class Display;
struct MobileConfigVO;

class MobileWebBrowser final : public IWebBrowser {
  public:
    MobileWebBrowser(Display* stage, std::shared_ptr<MobileConfigVO> config)
        : _stage(stage), _config(std::move(config)) {}

    [[nodiscard]] bool isSupported() const override { return false; }
    void show(const std::string& /*url*/) override {}
    void dispose() override {}

  private:
    Display* _stage;
    std::shared_ptr<MobileConfigVO> _config;
};

}  // namespace trivok
