#pragma once
// The main application object: once the display's root exists it sets up the run-wide services
// (scale, class bindings, sounds, frame scheduler, styled text, layout builder), puts the loading
// view in the splash's place and runs the system manager's start-up steps. When they are done and
// the bar has caught up, the root makes the main view and the main controller.

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "framework/core/EventBus.hpp"

namespace trivok {

class Display;
class DisplayStats;
class PreloaderView;
struct StartupReport;

class ApplicationMainMobile : public std::enable_shared_from_this<ApplicationMainMobile> {
  public:
    // Raised on `events` as soon as the loading view is on the root node.
    static constexpr Event<> VIEW_ADDED{"viewAdded"};

    explicit ApplicationMainMobile(Display* stage) : _stage(stage) {}

    // Runs the set-up, in order; the first object calls it once this object is in place.
    void onAddedToStage();

    // The figure pack of a stored skin setting: "Figures" and the skin 0 to 3; anything else that
    // is stored (a text, a fraction, a number out of range) gives skin 0, since the name becomes
    // a file path.
    static std::string figuresPackFor(const nlohmann::json& storedSkin);
    [[nodiscard]] const std::string& figurePack() const { return _figurePack; }

    [[nodiscard]] const std::shared_ptr<PreloaderView>& preloaderView() const {
        return _preloaderView;
    }
    EventBus events;

  private:
    void setScale();
    void bindClasses();
    void initServices();
    void showLoadingView();
    void queueFigurePack();
    void onProgress(StartupReport& report);
    void onComplete();
    void onGameReady();
    void onWriteFailed();

    Display* _stage;
    std::shared_ptr<PreloaderView> _preloaderView;
    std::string _figurePack;
    // The storage's troubles are told once a run, over the main screen: whether it shows yet,
    // whether a write failed before it did, whether the player has been told.
    bool _mainShown = false;
    bool _writeFailed = false;
    bool _storageTold = false;
    // Development builds only.
    std::shared_ptr<DisplayStats> _stats;
};

}  // namespace trivok
