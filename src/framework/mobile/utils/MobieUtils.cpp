#include "framework/mobile/utils/MobieUtils.hpp"

namespace trivok {

bool MobieUtils::vibrate(double /*seconds*/) {
    initCoreMob();
    return false;
}

bool MobieUtils::showDialogYesNow(const std::string& title, const std::string& message,
                                  const std::string& yesLabel, const std::string& noLabel,
                                  Callback<> onYes, Callback<> onNo) {
    initCoreMob();
    if (!_dialogs) return false;
    // The answer holds the two callbacks, which hold their owners weakly.
    auto answer = Callback<std::string>::unowned(
        [yesLabel, onYes = std::move(onYes), onNo = std::move(onNo)](const std::string& label) {
            (label == yesLabel ? onYes : onNo)();
        });
    return _dialogs->show(title, message, yesLabel, noLabel, std::move(answer));
}

void MobieUtils::initCoreMob() {
    _isCoreMobInited = true;
}

void MobieUtils::setNativeDialogs(std::shared_ptr<NativeYesNoDialogs> dialogs) {
    _dialogs = std::move(dialogs);
}

}  // namespace trivok
