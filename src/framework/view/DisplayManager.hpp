#pragma once
// Brings up the game's display tree on the window: a second after it is asked, it fits the view
// port, puts the root node (`DisplayRoot`) under the splash and starts drawing. From then on it
// turns the back key into the bus event "nativ_back_button" and stops drawing while the game is
// minimised.

#include <memory>

#include "platform/display/Geometry.hpp"
#include "platform/loop/Callback.hpp"
#include "platform/loop/Loop.hpp"

namespace trivok {

class Display;
class DisplayRoot;
struct MobileConfigVO;

class DisplayManager : public std::enable_shared_from_this<DisplayManager> {
  public:
    static constexpr Millis CREATE_DELAY = 1000;

    static const std::shared_ptr<DisplayManager>& instance();
    static void resetInstance();
    ~DisplayManager();

    // Keeps its arguments and creates the display tree CREATE_DELAY ms later; `onDisplayInited`
    // runs once the root exists and the display draws. Called once.
    void init(Display* nativeStage, std::shared_ptr<MobileConfigVO> config,
              Callback<> onDisplayInited);

    // The window's display (stage size, root, animator); valid from the creation on.
    [[nodiscard]] Display* mDisplay() const { return _created ? _stage : nullptr; }
    [[nodiscard]] const Rect& displayViewPort() const { return _viewPort; }
    [[nodiscard]] bool created() const { return _created; }

  private:
    void createDisplay();
    void onRootCreated();
    void onBackKey();
    void onActivate();
    void onDeactivate();

    Display* _stage = nullptr;
    std::shared_ptr<MobileConfigVO> _config;
    Callback<> _onDisplayInited;
    Rect _viewPort;
    bool _created = false;
};

}  // namespace trivok
