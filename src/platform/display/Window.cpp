#include "platform/display/Window.hpp"

#include <SDL2/SDL.h>
#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "platform/display/Gl.hpp"
#include "platform/display/GlxCopy.hpp"

namespace trivok {

namespace {
constexpr double PORTRAIT_W = 620, PORTRAIT_H = 830;
// A window that fits the screen leaves room for panels and the title bar.
constexpr double SCREEN_SHARE = 0.9;

// Drivers that the GL library loads behind our back are unloaded when a display goes; the memory
// they keep until exit then has no module name, and the leak checker's suppressions cannot match
// it. Under the address sanitizer every loaded library is pinned once a context exists.
void pinLoadedLibraries() {
#ifdef TRIVOK_SANITIZE_ADDRESS
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            if (info->dlpi_name && info->dlpi_name[0] != '\0')
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
#endif
}

Size fittingPortrait() {
    SDL_Rect usable{0, 0, 1024, 768};
    SDL_GetDisplayUsableBounds(0, &usable);
    const Rect r = fitInto(PORTRAIT_W, PORTRAIT_H,
                           Size{int(usable.w * SCREEN_SHARE), int(usable.h * SCREEN_SHARE)});
    return {int(r.width), int(r.height)};
}

// The rasterisers that draw on the processor, where every pixel drawn costs.
bool softwareRenderer() {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (!name) return false;
    const std::string_view renderer(name);
    return renderer.find("llvmpipe") != std::string_view::npos ||
           renderer.find("softpipe") != std::string_view::npos ||
           renderer.find("Software Rasterizer") != std::string_view::npos;
}

[[noreturn]] void fail(const std::string& what) {
    throw std::runtime_error("Window: " + what + ": " + SDL_GetError());
}
}  // namespace

std::optional<Size> parseWindowSize(std::string_view text) {
    const std::size_t x = text.find_first_of("xX");
    if (x == std::string_view::npos) return std::nullopt;
    Size size;
    const auto whole = [](std::string_view part, int& out) {
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), out);
        return error == std::errc() && end == part.data() + part.size() && out > 0 && out <= 16384;
    };
    if (!whole(text.substr(0, x), size.width) || !whole(text.substr(x + 1), size.height)) {
        return std::nullopt;
    }
    return size;
}

Size capWindowSize(Size requested, Size screen) {
    const Size limit{std::max(screen.width, MAX_WINDOW_SIDE),
                     std::max(screen.height, MAX_WINDOW_SIDE)};
    if (requested.width <= limit.width && requested.height <= limit.height) return requested;
    const double scale =
        std::min(double(limit.width) / requested.width, double(limit.height) / requested.height);
    return {std::max(1, int(requested.width * scale)), std::max(1, int(requested.height * scale))};
}

Rect fitInto(double contentWidth, double contentHeight, Size area) {
    if (contentWidth <= 0 || contentHeight <= 0) return {};
    const double scale = std::min(area.width / contentWidth, area.height / contentHeight);
    const double w = std::floor(contentWidth * scale + 0.5),
                 h = std::floor(contentHeight * scale + 0.5);
    return {std::floor((area.width - w) / 2), std::floor((area.height - h) / 2), w, h};
}

Size stageSizeFor(Size pixels) {
    if (pixels.width <= 0 || pixels.height <= 0) return pixels;
    const double shape = double(pixels.width) / pixels.height;
    if (shape > STAGE_WIDEST)
        return {std::max(1, int(std::lround(pixels.height * STAGE_WIDEST))), pixels.height};
    if (shape < STAGE_NARROWEST)
        return {pixels.width, std::max(1, int(std::lround(pixels.width / STAGE_NARROWEST)))};
    return pixels;
}

Window::Window(const WindowOptions& options) {
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) fail("no video");
    if (options.requireScreen && !SDL_getenv("SDL_VIDEODRIVER")) {
        const std::string_view driver =
            SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        if (driver == "offscreen" || driver == "dummy") {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            SDL_ClearError();
            fail("no display to open a window on");
        }
    }
    // The GL library stays loaded for the run, so the driver's run-long memory stays with a
    // loaded library (where the leak checker's suppressions find it) and a new window is cheap.
    static const bool glLoaded = SDL_GL_LoadLibrary(nullptr) == 0;
    if (!glLoaded) fail("no OpenGL library");
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    Size size = options.size ? *options.size : fittingPortrait();
    // Full screen takes the desktop's size; the picture is laid out for the size the window gets.
    if (SDL_DisplayMode mode; options.fullscreen && SDL_GetDesktopDisplayMode(0, &mode) == 0) {
        size = {mode.w, mode.h};
    } else if (options.size) {
        SDL_Rect screen{0, 0, 0, 0};
        SDL_GetDisplayBounds(0, &screen);
        size = capWindowSize(*options.size, Size{screen.w, screen.h});
        if (size != *options.size) {
            std::fprintf(stderr,
                         "trivok: a %dx%d window is larger than the screen (%dx%d) and %d pixels a "
                         "side; opening %dx%d\n",
                         options.size->width, options.size->height, screen.w, screen.h,
                         MAX_WINDOW_SIDE, size.width, size.height);
        }
    }
    _window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, size.width, size.height, flags);
    if (!_window) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        fail("cannot open a window");
    }
    _context = SDL_GL_CreateContext(_window);
    if (!_context) {
        SDL_DestroyWindow(_window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        fail("no OpenGL 3.3 context");
    }
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (driver == "offscreen") {
        _presentation = Presentation::Kept;
    } else if (driver == "x11" && softwareRenderer() && glx::canCopyRectangles()) {
        _presentation = Presentation::Copy;
    }
    // Let the window manager's answer (a full-screen size, say) arrive before anyone asks.
    SDL_PumpEvents();
    pinLoadedLibraries();
}

Window::~Window() {
    SDL_GL_DeleteContext(_context);
    SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Size Window::pixelSize() const {
    Size s;
    SDL_GL_GetDrawableSize(_window, &s.width, &s.height);
    return s;
}

Size Window::windowSize() const {
    Size s;
    SDL_GetWindowSize(_window, &s.width, &s.height);
    return s;
}

std::uint32_t Window::id() const {
    return SDL_GetWindowID(_window);
}
void Window::makeCurrent() {
    SDL_GL_MakeCurrent(_window, _context);
}
void Window::present(const PixelRect& changed) {
    switch (_presentation) {
        case Presentation::Swap:
            SDL_GL_SwapWindow(_window);
            break;
        case Presentation::Copy:
            if (!changed.empty()) {
                glx::copyRectangle(changed.x0, pixelSize().height - changed.y1, changed.width(),
                                   changed.height());
            }
            break;
        case Presentation::Kept:
            break;
    }
}

void Window::resized() {
    // The software rasteriser looks at the window's size again after a swap.
    if (_presentation == Presentation::Copy) SDL_GL_SwapWindow(_window);
}

}  // namespace trivok
