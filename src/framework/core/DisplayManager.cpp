#include "framework/core/DisplayManager.hpp"

#include "framework/shared/EVENTS.hpp"
#include "framework/utils/Log.hpp"
#include "framework/view/DisplayRoot.hpp"
#include "platform/display/Display.hpp"

namespace trivok {

namespace {
std::shared_ptr<DisplayManager>& slot() {
    static std::shared_ptr<DisplayManager> manager;
    return manager;
}
}  // namespace

const std::shared_ptr<DisplayManager>& DisplayManager::instance() {
    if (!slot()) slot() = std::make_shared<DisplayManager>();
    return slot();
}

void DisplayManager::resetInstance() {
    slot().reset();
}

DisplayManager::~DisplayManager() = default;

void DisplayManager::init(Display* nativeStage, std::shared_ptr<MobileConfigVO> config,
                          Callback<> onDisplayInited) {
    _stage = nativeStage;
    _config = std::move(config);
    _onDisplayInited = std::move(onDisplayInited);
    Loop::main().setTimeout(CREATE_DELAY,
                            Callback<>(shared_from_this(), &DisplayManager::createDisplay));
}

void DisplayManager::createDisplay() {
    // The window already fits its stage into the screen with the shape kept; its view port is
    // the one the display draws into.
    _viewPort = _stage->viewPort();
    const auto root = DisplayRoot::create();
    // Under the splash, which still covers the window until the loading view is in place.
    _stage->stage()->addChildAt(root, 0);
    _created = true;
    const auto self = shared_from_this();
    _stage->backKey().add(Callback<>(self, &DisplayManager::onBackKey));
    _stage->activated().add(Callback<>(self, &DisplayManager::onActivate));
    _stage->deactivated().add(Callback<>(self, &DisplayManager::onDeactivate));
    onRootCreated();
}

void DisplayManager::onRootCreated() {
    _stage->setDrawing(true);
    const Callback<> inited = std::exchange(_onDisplayInited, Callback<>());
    inited();
}

void DisplayManager::onBackKey() {
    EVENTS::instance().dispatch(EVENTS::ev_BACK_BUTTON_TAPPED);
}

void DisplayManager::onActivate() {
    _stage->setDrawing(true);
}

void DisplayManager::onDeactivate() {
    _stage->setDrawing(false);
}

}  // namespace trivok
