/*
 * Takes the banner from configuration to its single appearance. init keeps the configuration and,
 * once its checks pass, initialises the extension and subscribes to its events; showIfNotShownYet
 * then asks for the banner, and what the extension reports comes back through onAdvertEvent. A
 * show request that comes before the configuration waits on a main-loop timer.
 */
#include "framework/ads/ADMobManager.hpp"

#include "framework/ads/AdvertExtension.hpp"
#include "framework/mobile/model/vo/MobileConfigVO.hpp"
#include "framework/utils/Log.hpp"

namespace trivok {

namespace {
std::string rectText(const Rect& r) {
    return "(x=" + std::to_string(r.x) + ", y=" + std::to_string(r.y) +
           ", w=" + std::to_string(r.width) + ", h=" + std::to_string(r.height) + ")";
}
}  // namespace

ADMobInitializer& ADMobInitializer::instance() {
    static ADMobInitializer initializer;
    return initializer;
}

void ADMobInitializer::init(const std::string& bannerId) {
    // The first caller's id is the one the extension gets: a later call with another id returns
    // here until reset.
    if (std::exchange(_isInited, true)) return;
    Log::info("ADMobInitializer :: init :: bannerID = " + bannerId);
    AdvertExtension::instance().init(bannerId);
}

ADMobManager& ADMobManager::instance() {
    static ADMobManager manager;
    return manager;
}

void ADMobManager::reset() {
    // Cleared while _retry still holds the id: the assignment below would lose it, and the timer
    // would fire into the fresh manager.
    if (_retry.valid() && Loop::hasMain()) Loop::main().clearTimer(_retry);
    AdvertExtension::instance().setListener({});
    *this = ADMobManager();
    ADMobInitializer::instance().reset();
}

bool ADMobManager::hasPendingRetry() const {
    return _retry.valid() && Loop::hasMain() && Loop::main().isTimerPending(_retry);
}

void ADMobManager::init(std::shared_ptr<MobileConfigVO> config, const std::string& bannerId,
                        bool testMode) {
    _config = std::move(config);
    _testMode = testMode;
    // _config is already kept here, so with adverts off showIfNotShownYet stops at its own check
    // and starts no retries.
    if (!_config || !_config->isSessionAdvertisingEnabled) return;
    const std::string id = bannerId.empty() ? _config->getAdmobId() : bannerId;
    if (id.empty()) {
        Log::warn("ADMobManager :: init :: no banner ID!");
        return;
    }
    AdvertExtension& extension = AdvertExtension::instance();
    if (!extension.isSupported()) {
        Log::warn("ADMobManager :: init :: AdMob is not Supported!");
        return;
    }
    ADMobInitializer::instance().init(id);
    _isReady = true;
    Log::info("ADMobManager :: init :: inited! :: bannerID = " + id);
    // The callback has no owner and captures nothing; it finds the manager through instance() when
    // an event arrives.
    extension.setListener(Callback<const AdvertEvent&>::unowned(
        [](const AdvertEvent& event) { ADMobManager::instance().onAdvertEvent(event); }));
}

void ADMobManager::showIfNotShownYet() {
    if (!_config) {
        Log::warn("ADMobManager :: showIfNotShownYet :: no config!");
        // One retry waits at a time, however many screens ask meanwhile.
        if (!hasPendingRetry()) {
            _retry = Loop::main().setTimeout(RETRY_DELAY, Callback<>::unowned([] {
                                                 // Emptied first, so that hasPendingRetry is false in
                                                 // the call below, which can then book the next timer
                                                 // if the configuration is still missing.
                                                 ADMobManager::instance()._retry = TimerId();
                                                 ADMobManager::instance().showIfNotShownYet();
                                             }));
        }
        return;
    }
    if (!_config->isSessionAdvertisingEnabled) {
        Log::info("ADMobManager :: showIfNotShownYet :: adverts are off in this run");
        return;
    }
    if (_isShown || !_isReady) {
        Log::info("ADMobManager :: showIfNotShownYet :: cancel _isShown is " +
                  std::string(_isShown ? "true" : "false") + ", _isReady is " +
                  (_isReady ? "true" : "false"));
        return;
    }
    AdvertExtension& extension = AdvertExtension::instance();
    if (_testMode) extension.enableTestDevices();
    // Set before the call because an extension may report from inside it, as BannerStrip does.
    _isShown = true;
    extension.showBannerAtBottom();
    Log::info("ADMobManager :: showIfNotShownYet :: show! true");
}

void ADMobManager::onAdvertEvent(const AdvertEvent& event) {
    if (event.kind == AdvertEvent::Kind::FailedToLoad) {
        // A failure leaves a 1 by 1 rectangle at the origin, not none, in place of an earlier one.
        // _isShown stays true, so later requests do not ask again.
        _dimensions = Rect{0, 0, 1, 1};
        Log::warn("ADMobManager :: Ad failed to load. " + event.errorId + " " + event.errorText);
        return;
    }
    if (!event.rect) return;
    _dimensions = event.rect;
    Log::info("ADMobManager :: onAdvertEvent :: " + rectText(*event.rect));
}

}  // namespace trivok
