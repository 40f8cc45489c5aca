#pragma once
// The first object of the run: it builds the configuration and shows the splash, drawn from the
// built-in pictures, over the window. Once the program is wholly loaded (at the first frame here)
// it starts the display tree; once the tree's root exists it makes the main application object,
// and it takes the splash away as soon as the loading view stands in its place.

#include <memory>

#include "platform/display/Node.hpp"
#include "platform/loop/Loop.hpp"

namespace trivok {

class ApplicationMainMobile;
class Display;

class PrePreloaderMobile : public std::enable_shared_from_this<PrePreloaderMobile> {
  public:
    static constexpr Millis INIT_DISPLAY_DELAY = 100;
    static constexpr Millis CREATE_APP_DELAY = 100;
    // A window wider than 3:4 or narrower than 9:20 shows the table beyond the stage, a shade
    // darker so that the screens stand out, over the wood's darkest brown.
    static constexpr Color TABLE_SHADE = 0x848484;
    static constexpr Color TABLE_BARS = 0x2B1A0F;

    // Starts decoding the splash's pictures, so that they are ready by the window's first
    // frame: called before the window opens, which takes about as long.
    static void decodeSplashAhead();
    // Starts the run on `stage`: the configuration, the splash, the frame watch.
    static std::shared_ptr<PrePreloaderMobile> create(Display* stage);
    ~PrePreloaderMobile();

    // Whether the Russian title applies: the stored game language when there is one, else the
    // device's language ("ua", "ru" or "be").
    static bool isDeviceLanguageRu();

    [[nodiscard]] const NodePtr& splash() const { return _body; }
    [[nodiscard]] const std::shared_ptr<ApplicationMainMobile>& app() const { return _app; }

  private:
    explicit PrePreloaderMobile(Display* stage) : _stage(stage) {}
    void onAddedToStage();
    void showSplash();
    void fitSplash();
    void onFrame();
    void initDisplay();
    void onDisplayInited();
    void createApp();
    void onViewAdded();

    Display* _stage;
    NodePtr _body;
    double _backgroundWidth = 1;
    double _backgroundHeight = 1;
    bool _loadSeen = false;
    std::shared_ptr<ApplicationMainMobile> _app;
};

}  // namespace trivok
