#pragma once
// The in-application browser that the social-network sign-ins open. This computer offers none, so
// it says so: every page it is asked to open is refused, and its users fall back.

#include <memory>
#include <string>

namespace trivok {

class Display;
struct MobileConfigVO;

class MobileWebBrowser {
  public:
    MobileWebBrowser(Display* stage, std::shared_ptr<MobileConfigVO> config)
        : _stage(stage), _config(std::move(config)) {}

    [[nodiscard]] static bool supported() { return false; }
    // Answers whether the page opened; here never.
    bool open(const std::string& /*url*/) { return false; }

  private:
    Display* _stage;
    std::shared_ptr<MobileConfigVO> _config;
};

}  // namespace trivok
