#pragma once
// The GPU display: the window, the stage that fills it, the tween animator and the touches. The
// stage takes the window's pixel size at start when its shape lies between 9:20 and 3:4, else
// the largest stage of the nearest of those shapes; bars fill the rest of the window, and a later
// resize scales the picture to fit and keeps its shape, with bars at the sides. The bars show the
// backdrop the program gives, or a plain colour. A frame is drawn only after something changed (at
// the loop's next turn when nothing else runs on frames, else on the next frame), only over the
// pixels that changed where the window keeps its back buffer, and never while minimised.
//
//   auto display = Display::create({.size = Size{620, 830}});
//   display->stage()->addChild(root);
//   display->animator()->tween(logo, 500, Ease::OutBack).scaleTo(1);
//   loop.setEventSource(&display->eventSource());  // and back to none before the display goes

#include <memory>

#include "platform/display/Animator.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/display/Signal.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/Window.hpp"

union SDL_Event;

namespace trivok {

class Renderer;
class SdlEventSource;
class TouchAdapter;

class Display : public std::enable_shared_from_this<Display> {
  public:
    // The design area that the game lays itself out in.
    static constexpr double DESIGN_WIDTH = 620;
    static constexpr double DESIGN_HEIGHT = 830;

    // Opens the window; throws std::runtime_error when there is no video or OpenGL.
    static std::shared_ptr<Display> create(const WindowOptions& options);
    ~Display();

    [[nodiscard]] const StagePtr& stage() const { return _stage; }
    [[nodiscard]] const AnimatorPtr& animator() const { return _animator; }
    [[nodiscard]] TouchAdapter& touches() { return *_touches; }
    [[nodiscard]] SdlEventSource& eventSource() { return *_events; }

    // The scale that shows the whole design area: min(width / 620, height / 830).
    [[nodiscard]] double designScale() const;
    // Where the stage is drawn in the window's framebuffer, in pixels.
    [[nodiscard]] const Rect& viewPort() const { return _viewPort; }

    // What the bars beside the stage show: `picture` (in its own units) scaled to cover the
    // whole window, centred, over `bars`; with no picture, `bars` alone.
    void setBackdrop(NodePtr picture, Color bars);

    // Drawing on the loop's frames; tests turn it off and draw when they look.
    void setDrawOnFrames(bool on);
    // Stops and starts drawing, as when the program goes to the background and back.
    void setDrawing(bool on);
    [[nodiscard]] bool drawing() const { return _drawing; }
    // Draws the stage now and shows it; a frame like the last draws and shows nothing.
    void renderFrame();
    // Draws the stage now and answers its pixels, or those of the whole window, bars and all,
    // without showing them.
    [[nodiscard]] Bitmap snapshot(bool wholeWindow = false);
    [[nodiscard]] int drawCalls() const;
    // The framebuffer pixels the last frame drew: empty when it found nothing changed.
    [[nodiscard]] const PixelRect& lastDrawn() const { return _lastDrawn; }
    // Frames drawn on the loop's frames since the start.
    [[nodiscard]] int framesDrawn() const { return _framesDrawn; }
    // Waits until the card has drawn everything sent so far, for timing.
    void finish();

    // A box at the bottom left with the frames drawn in the last second and the draw calls of
    // the last frame, above everything and deaf to touches; for development builds.
    void showStatistics(bool on);

    // Notices: Escape or the back key; minimised and restored; focus lost; the window closed
    // (or the program told to stop); the window resized.
    Signal<>& backKey() { return _backKey; }
    Signal<>& deactivated() { return _deactivated; }
    Signal<>& activated() { return _activated; }
    Signal<>& focusLost() { return _focusLost; }
    Signal<>& closeRequested() { return _closeRequested; }
    Signal<>& resized() { return _resized; }

    // One event from SDL: input, window notices. The event source calls it.
    void handle(const SDL_Event& event);

  private:
    explicit Display(const WindowOptions& options);
    void init();
    // Draws what changed since the last frame (everything when the framebuffer may have lost
    // it, or when `always` and nothing changed) and answers the pixels drawn.
    PixelRect draw(bool always);
    // Puts the pixels drawn and not yet shown on the screen.
    void show();
    void fitViewPort();
    void onFrameRequest();
    void onPostedDraw();
    void onFrame();
    void listenToFrames(bool on);
    void handleWindowEvent(const SDL_Event& event);
    void updateStatistics();

    std::unique_ptr<Window> _window;
    std::unique_ptr<Renderer> _renderer;
    StagePtr _stage;
    AnimatorPtr _animator;
    std::unique_ptr<TouchAdapter> _touches;
    std::unique_ptr<SdlEventSource> _events;
    Rect _viewPort;
    bool _drawOnFrames = true;
    bool _drawing = true;
    bool _listening = false;
    bool _drawPosted = false;
    // Frames drawn since the display last had nothing to draw; an animation of this many or more
    // (a screen or a dialog coming in) gives the memory freed meanwhile back to the system.
    static constexpr int SETTLING_FRAMES = 10;
    int _burstFrames = 0;
    // Whether the framebuffer holds the last frame drawn, so the next draws only what changed.
    bool _framebufferKept = false;
    PixelRect _unshown;  // drawn since the screen last showed the framebuffer
    PixelRect _lastDrawn;
    int _framesDrawn = 0;
    NodePtr _statistics;
    NodePtr _backdrop;
    Color _barsColor = BLACK;
    Millis _statisticsSince = 0;
    int _statisticsFrames = 0;
    Signal<> _backKey, _deactivated, _activated, _focusLost, _closeRequested, _resized;
};

using DisplayPtr = std::shared_ptr<Display>;

}  // namespace trivok
