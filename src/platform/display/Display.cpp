#include "platform/display/Display.hpp"

#include <SDL2/SDL.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <utility>

#include "platform/display/Image.hpp"
#include "platform/display/Renderer.hpp"
#include "platform/input/SdlEventSource.hpp"
#include "platform/input/TouchAdapter.hpp"
#include "platform/text/TextField.hpp"

namespace trivok {

namespace {
void releaseFreeMemory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}
}  // namespace

std::shared_ptr<Display> Display::create(const WindowOptions& options) {
    std::shared_ptr<Display> display(new Display(options));
    display->init();
    return display;
}

Display::Display(const WindowOptions& options) : _window(std::make_unique<Window>(options)) {
    _window->makeCurrent();
    _renderer = std::make_unique<Renderer>();
    const Size pixels = _window->pixelSize();
    const Size stage = options.anyShape ? pixels : stageSizeFor(pixels);
    _stage = std::make_shared<Stage>(stage.width, stage.height);
    _animator = Animator::create();
    _touches = std::make_unique<TouchAdapter>(_stage);
}

void Display::init() {
    const std::weak_ptr<Display> weak = weak_from_this();
    _events = std::make_unique<SdlEventSource>([weak](const SDL_Event& event) {
        if (const auto self = weak.lock()) self->handle(event);
    });
    _touches->setWindowToStage([weak](Point window) {
        const auto self = weak.lock();
        if (!self) return window;
        const Size pixels = self->_window->pixelSize(), units = self->_window->windowSize();
        const Rect& v = self->_viewPort;
        const double px = window.x * pixels.width / std::max(1, units.width);
        const double py = window.y * pixels.height / std::max(1, units.height);
        return Point{(px - v.x) * self->_stage->stageWidth() / v.width,
                     (py - v.y) * self->_stage->stageHeight() / v.height};
    });
    _stage->setFrameRequestListener(Callback<>(shared_from_this(), &Display::onFrameRequest));
    _stage->setFocusListener([weak](const NodePtr& node, bool give) {
        const auto self = weak.lock();
        if (!self) return;
        if (give) {
            self->_touches->setFocus(node);
        } else if (self->_touches->focus() == node) {
            self->_touches->setFocus(nullptr);
        }
    });
    // SDL composes text from the start; only a focused text input wants it (TouchAdapter).
    SDL_StopTextInput();
    fitViewPort();
    onFrameRequest();
}

Display::~Display() {
    if (_listening && Loop::hasMain()) Loop::main().removeFrameListenersOf(this);
    _window->makeCurrent();
    _stage.reset();
    _renderer.reset();
}

double Display::designScale() const {
    return std::min(_stage->stageWidth() / DESIGN_WIDTH, _stage->stageHeight() / DESIGN_HEIGHT);
}

void Display::setDrawOnFrames(bool on) {
    _drawOnFrames = on;
    listenToFrames(on && _drawing && _stage->dirty());
}

void Display::setDrawing(bool on) {
    if (_drawing == on) return;
    _drawing = on;
    if (on) _stage->requestFrame();
    listenToFrames(on && _drawOnFrames && _stage->dirty());
}

void Display::setBackdrop(NodePtr picture, Color bars) {
    _backdrop = std::move(picture);
    _barsColor = bars;
    _stage->requestFrame();
}

PixelRect Display::draw(bool always) {
    _window->makeCurrent();
    const Size window = _window->pixelSize();
    _renderer->begin(window, _viewPort, _stage->color(), _barsColor);
    const bool bars = _viewPort != Rect{0, 0, double(window.width), double(window.height)};
    if (bars && _backdrop && _backdrop->width() > 0 && _backdrop->height() > 0) {
        const double scale =
            std::max(window.width / _backdrop->width(), window.height / _backdrop->height());
        const Matrix cover{scale,
                           0,
                           0,
                           scale,
                           (window.width - _backdrop->width() * scale) / 2,
                           (window.height - _backdrop->height() * scale) / 2};
        _renderer->beginBars();
        _backdrop->render(*_renderer, cover, 1);
        _renderer->endBars();
    }
    const Matrix toPixels{_viewPort.width / _stage->stageWidth(),   0,           0,
                          _viewPort.height / _stage->stageHeight(), _viewPort.x, _viewPort.y};
    _stage->takeDirty();
    _stage->render(*_renderer, toPixels, 1);
    if (_statistics) _statistics->render(*_renderer, toPixels, 1);
    const PixelRect drawn = _renderer->end(_framebufferKept, always);
    _lastDrawn = drawn;
    _framebufferKept = true;
    _unshown = _unshown.united(drawn);
    return drawn;
}

void Display::renderFrame() {
    draw(false);
    show();
}

void Display::show() {
    if (_unshown.empty()) return;
    _window->present(_unshown);
    _unshown = {};
    // A swapped back buffer holds nothing worth keeping.
    if (_window->presentation() == Window::Presentation::Swap) _framebufferKept = false;
}

Bitmap Display::snapshot(bool wholeWindow) {
    draw(true);
    const Size window = _window->pixelSize();
    return _renderer->readPixels(
        wholeWindow ? Rect{0, 0, double(window.width), double(window.height)} : _viewPort);
}

int Display::drawCalls() const {
    return _renderer->drawCalls();
}

void Display::finish() {
    _window->makeCurrent();
    Renderer::finish();
}

void Display::fitViewPort() {
    _viewPort = fitInto(_stage->stageWidth(), _stage->stageHeight(), _window->pixelSize());
    _stage->requestFrame();
}

void Display::onFrameRequest() {
    if (!_drawOnFrames || !_drawing) return listenToFrames(false);
    // With nothing else running on frames, the change is drawn on the loop's next turn, in the
    // same wake-up as the timer or event that made it, rather than on the next frame of the grid.
    if (!_listening && Loop::hasMain() && Loop::main().frameListenerCount() == 0) {
        if (_drawPosted) return;
        _drawPosted = true;
        const std::weak_ptr<Display> weak = weak_from_this();
        Loop::main().post([weak] {
            if (const auto self = weak.lock()) self->onPostedDraw();
        });
        return;
    }
    listenToFrames(true);
}

void Display::onPostedDraw() {
    _drawPosted = false;
    // Frames that started meanwhile draw it in step with what they move.
    if (!_drawOnFrames || !_drawing || _listening) return;
    if (!_stage->dirty() && _unshown.empty()) return;
    // So do frames that were asked for meanwhile: their listeners run first and the frame shows
    // what they did. The window's very first picture is such a case: the start-up's first frame
    // notice comes before it rather than a whole first drawing (pictures, shaders) later.
    if (Loop::hasMain() && Loop::main().frameListenerCount() > 0) return listenToFrames(true);
    renderFrame();
    ++_framesDrawn;
    if (_statistics) updateStatistics();
    if (_stage->dirty()) listenToFrames(true);
}

void Display::onFrame() {
    Loop& loop = Loop::main();
    const bool redraw = loop.takeRedrawRequest();
    if (!_drawing) return listenToFrames(false);
    if (_stage->dirty() || redraw || !_unshown.empty()) {
        renderFrame();
        ++_framesDrawn;
        ++_burstFrames;
        if (_statistics) updateStatistics();
        // Unless drawing it asked for one more, or something else runs on frames (an animation
        // that moves the picture on the next), the next frame waits for the next change.
        if (_stage->dirty() || loop.frameListenerCount() > 1) return;
    }
    listenToFrames(false);
    // A screen that came and settled left its building's memory free but resident.
    if (std::exchange(_burstFrames, 0) >= SETTLING_FRAMES) releaseFreeMemory();
}

void Display::showStatistics(bool on) {
    if (on == (_statistics != nullptr)) return;
    if (!on) {
        _statistics.reset();
        _stage->requestFrame();
        return;
    }
    constexpr double W = 150, H = 24;
    _statistics = std::make_shared<Node>();
    _statistics->addChild(std::make_shared<Quad>(W, H, BLACK));
    _statistics->childAt(0)->setAlpha(0.6);
    auto text = std::make_shared<TextField>(W, H, "", "", 13, 0xFFFFFF);
    text->setAlign(HAlign::Left, VAlign::Center);
    _statistics->addChild(text);
    _statistics->setScale(designScale());
    _statistics->setPosition(0, _stage->stageHeight() - H * designScale());
    _statisticsSince = Loop::hasMain() ? Loop::main().now() : 0;
    _statisticsFrames = 0;
    updateStatistics();
    _stage->requestFrame();
}

// Once a second the box shows the frames drawn since the last time; the new text asks for the
// frame that shows it.
void Display::updateStatistics() {
    ++_statisticsFrames;
    const Millis now = Loop::hasMain() ? Loop::main().now() : 0;
    auto* text = dynamic_cast<TextField*>(_statistics->childAt(1).get());
    if (!text || (now - _statisticsSince < 1000 && !text->text().empty())) return;
    text->setText("frames " + std::to_string(_statisticsFrames) + "/s   draws " +
                  std::to_string(_renderer->drawCalls()));
    _statisticsSince = now;
    _statisticsFrames = 0;
    _stage->requestFrame();
}

void Display::listenToFrames(bool on) {
    if (on == _listening || !Loop::hasMain()) return;
    _listening = on;
    const Callback<> frame(shared_from_this(), &Display::onFrame);
    if (on) {
        Loop::main().addFrameListener(frame);
    } else {
        Loop::main().removeFrameListener(frame);
    }
}

void Display::handle(const SDL_Event& event) {
    if (_touches->handle(event)) return;
    switch (event.type) {
        case SDL_KEYDOWN:
            if (!event.key.repeat &&
                (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK)) {
                _backKey.emit();
            }
            break;
        case SDL_WINDOWEVENT:
            handleWindowEvent(event);
            break;
        case SDL_QUIT:
            _closeRequested.emit();
            break;
        default:
            break;
    }
}

void Display::handleWindowEvent(const SDL_Event& event) {
    switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            _window->resized();
            _framebufferKept = false;
            fitViewPort();
            _resized.emit();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            // The window lost its pixels; the back buffer may still hold them all.
            _unshown = {0, 0, _window->pixelSize().width, _window->pixelSize().height};
            _stage->requestFrame();
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            setDrawing(false);
            _deactivated.emit();
            break;
        case SDL_WINDOWEVENT_RESTORED:
            if (!_drawing) {
                setDrawing(true);
                _activated.emit();
            }
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            _focusLost.emit();
            break;
        default:
            break;
    }
}

}  // namespace trivok
