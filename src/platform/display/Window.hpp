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
    // Refuse a video driver that shows nothing (offscreen, dummy) unless SDL_VIDEODRIVER asks
    // for it: a program run without a display says so instead of running unseen.
    bool requireScreen = false;
    // The stage takes the window's shape whatever it is, for tools that draw sheets; the game's
    // stage keeps to the shapes its screens are made for (stageSizeFor).
    bool anyShape = false;
};

// "WxH" as given to --size: two positive whole numbers; none for anything else.
std::optional<Size> parseWindowSize(std::string_view text);
// A window's side is capped at the screen's, though never below this: larger windows only cost
// memory and time per frame (16384 by 16384 takes gigabytes and a minute to draw).
inline constexpr int MAX_WINDOW_SIDE = 4096;
// `requested`, or when a side exceeds the screen's and MAX_WINDOW_SIDE, the largest size of its
// shape within both.
Size capWindowSize(Size requested, Size screen);
// The largest rectangle of `content`'s shape inside `area`, centred, on whole pixels.
Rect fitInto(double contentWidth, double contentHeight, Size area);
// The shapes a stage may take, width over height: from 9:20 (a tall phone) to 3:4 (a tablet).
inline constexpr double STAGE_NARROWEST = 9.0 / 20.0;
inline constexpr double STAGE_WIDEST = 3.0 / 4.0;
// The stage for a window of `pixels`: the window itself when its shape lies in that range,
// else the largest stage of the nearest shape inside it (the rest is bars).
Size stageSizeFor(Size pixels);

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

    // How a drawn frame reaches the screen. `Swap` shows the back buffer, whose pixels are then
    // gone, so the next frame is drawn whole; with `Copy` (a software rasteriser on X11) the back
    // buffer keeps its pixels and only the rectangle that changed is copied to the window; with
    // `Kept` (off screen) the buffer drawn into is itself the picture.
    enum class Presentation { Swap, Copy, Kept };
    [[nodiscard]] Presentation presentation() const { return _presentation; }
    // Shows the frame drawn: the pixels in `changed` (framebuffer pixels, top-left origin), or
    // all of them when the back buffer is swapped.
    void present(const PixelRect& changed);
    // After the window's size changed: the driver gives the next frame a buffer of the new size,
    // whose pixels are not yet drawn.
    void resized();

  private:
    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    Presentation _presentation = Presentation::Swap;
};

}  // namespace trivok
