#pragma once
// The program's one window with its OpenGL context, portrait unless told otherwise. Under
// SDL_VIDEODRIVER=offscreen it has no screen but draws the same pictures.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/display/Geometry.hpp"

struct SDL_Window;

namespace trivok {

struct WindowOptions {
    std::optional<Size> size;  // pixels; none: a portrait window that fits the screen
    bool fullscreen = false;
    std::string title = "Trivok";
    bool vsync = true;
};

// "WxH" as given to --size: two positive whole numbers; none for anything else.
std::optional<Size> parseWindowSize(std::string_view text);
// The largest rectangle of `content`'s shape inside `area`, centred, on whole pixels.
Rect fitInto(double contentWidth, double contentHeight, Size area);

class Window {
  public:
    // Throws std::runtime_error when there is no video or no OpenGL 3.3.
    explicit Window(const WindowOptions& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Framebuffer pixels, and the window's size in SDL's units (the same but on high-density
    // screens).
    [[nodiscard]] Size pixelSize() const;
    [[nodiscard]] Size windowSize() const;
    [[nodiscard]] std::uint32_t id() const;
    void makeCurrent();
    void swap();

  private:
    SDL_Window* _window = nullptr;
    void* _context = nullptr;
};

}  // namespace trivok
