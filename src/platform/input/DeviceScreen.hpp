#pragma once
// What the developer tools ask of the device through SDL: the screen's density and the clipboard.

#include <string>

namespace trivok::device {

// The dots per inch of the first screen; `fallback` when the video driver cannot tell.
double screenDpi(double fallback = 160);

// The clipboard's text ("" when empty or unreadable), and putting text on it.
std::string clipboardText();
bool setClipboardText(const std::string& text);

}  // namespace trivok::device
