#pragma once
// The two device services the game flow calls directly: vibration, which this desktop build does
// not have, and the native yes/no dialog, which the dialog manager provides as a modal in the
// window once it installs itself here.

#include <memory>
#include <string>

#include "platform/loop/Callback.hpp"

namespace trivok {

// Shows a modal yes/no dialog and answers the label of the pressed button when it is dismissed.
class NativeYesNoDialogs {
  public:
    virtual ~NativeYesNoDialogs() = default;
    // Answers false when no dialog can be shown now; `pressed` then never runs.
    virtual bool show(const std::string& title, const std::string& message,
                      const std::string& yesLabel, const std::string& noLabel,
                      Callback<std::string> pressed) = 0;
};

class MobieUtils {
  public:
    // Answers whether the device vibrated; a desktop has no vibration, so always false.
    static bool vibrate(double seconds = 1);
    // Runs onYes when the pressed button's label is the yes label, else onNo (each when given).
    // Answers false, running nothing, when no dialog can be shown: the caller decides instead.
    static bool showDialogYesNow(const std::string& title, const std::string& message,
                                 const std::string& yesLabel, const std::string& noLabel,
                                 Callback<> onYes, Callback<> onNo);
    // Sets up the device services once; later calls do nothing.
    static void initCoreMob();

    // The provider of the yes/no dialog (the dialog manager); none removes it.
    static void setNativeDialogs(std::shared_ptr<NativeYesNoDialogs> dialogs);

  private:
    static inline bool _isCoreMobInited = false;
    static inline std::shared_ptr<NativeYesNoDialogs> _dialogs;
};

}  // namespace trivok
