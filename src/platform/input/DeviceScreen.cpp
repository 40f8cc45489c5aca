/*
 * Reaches the display and clipboard through SDL, each call first checking that video is up; until
 * then callers get the fallback, an empty string or false.
 */
#include "platform/input/DeviceScreen.hpp"

#include <SDL.h>

namespace trivok::device {

double screenDpi(double fallback) {
    float diagonal = 0;
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return fallback;
    if (SDL_GetDisplayDPI(0, &diagonal, nullptr, nullptr) != 0 || diagonal <= 0) return fallback;
    return diagonal;
}

std::string clipboardText() {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return {};
    char* text = SDL_GetClipboardText();
    std::string result = text ? text : "";
    // SDL allocated the text, so it is freed once copied.
    SDL_free(text);
    return result;
}

bool setClipboardText(const std::string& text) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
    return SDL_SetClipboardText(text.c_str()) == 0;
}

}  // namespace trivok::device
