#pragma once
// What a node that takes typed text hears from the touch adapter while it has the keyboard focus:
// composed text as UTF-8 and the two editing keys.

#include <string_view>

namespace trivok {

enum class EditKey { Backspace, Enter, Escape };

class KeyboardTarget {
  public:
    virtual ~KeyboardTarget() = default;
    virtual void onTextInput(std::string_view utf8) = 0;
    virtual void onEditKey(EditKey key) = 0;
    virtual void onFocusChanged(bool focused) = 0;
    // Whether Escape ends this target's typing; otherwise it stays the back key.
    [[nodiscard]] virtual bool takesEscape() const { return false; }
};

}  // namespace trivok
