#include "framework/ads/ADMobManager.hpp"

#include "framework/mobile/model/vo/MobileConfigVO.hpp"

namespace trivok {

ADMobManager& ADMobManager::instance() {
    static ADMobManager manager;
    return manager;
}

void ADMobManager::init(const MobileConfigVO& config, const std::string& bannerId, bool testMode) {
    if (!config.isSessionAdvertisingEnabled || _started) return;
    _started = true;
    _bannerId = bannerId;
    _testMode = testMode;
}

}  // namespace trivok
