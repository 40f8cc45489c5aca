#pragma once
// The loading view: the splash's pictures in the same places plus a filling bar that eases
// towards the start-up percentage, and a caption revealed in four widths while the bar moves. It
// tells start-up, through a timer, when the bar has caught up. It works in screen pixels.

#include <array>
#include <memory>

#include "platform/display/Image.hpp"
#include "platform/display/Node.hpp"
#include "platform/loop/Callback.hpp"
#include "platform/loop/Loop.hpp"

namespace trivok {

class EmbedAlways;

class PreloaderView : public Node {
  public:
    // Caption widths in its picture's pixels, shown in turn while the bar moves.
    static constexpr std::array<double, 4> CAPTION_WIDTHS{259.2, 277.2, 293.4, 309.6};
    static constexpr double CAPTION_HEIGHT = 76;
    static constexpr int FRAMES_PER_CAPTION_STEP = 15;

    // Builds the view for a screen of `fullWidth` by `fullHeight` pixels and follows frames.
    static std::shared_ptr<PreloaderView> create(const EmbedAlways& embed, double fullWidth,
                                                 double fullHeight, bool russian);
    ~PreloaderView() override;

    void setProgressValue(double percent) { _progressValue = percent; }
    [[nodiscard]] double progressValue() const { return _progressValue; }
    [[nodiscard]] double progressDisplayed() const { return _progressDisplayed; }
    // Calls `ready` once, through a 1 ms timer, as soon as the bar shows the target.
    void gameReady(Callback<> ready);
    // Stops following frames and lets go of its pictures.
    void destroy();

    // The shown value one frame on: a tenth of the gap, at least 1 point (5 once the target is
    // 100), never past 100. A target below the bar leaves it where it is.
    static double nextShown(double shown, double target);

    // Advances the bar by one frame; the frame notice calls it.
    void onFrame();

    // Children, for reading the screen.
    [[nodiscard]] const std::shared_ptr<Image>& fill() const { return _fill; }
    [[nodiscard]] const std::shared_ptr<Node>& fillGroup() const { return _fillGroup; }
    [[nodiscard]] const std::shared_ptr<Image>& caption() const { return _caption; }

  private:
    PreloaderView() = default;
    void build(const EmbedAlways& embed, double fullWidth, double fullHeight, bool russian);
    void schedule(Callback<> ready);
    Callback<> frameFunction();

    double _progressValue = 0;
    double _progressDisplayed = 0;
    int _frameCounter = 0;
    double _fillWidth = 0;
    double _fillHeight = 0;
    Callback<> _waiting;
    bool _readyScheduled = false;
    bool _listening = false;
    std::shared_ptr<Image> _fill;
    std::shared_ptr<Node> _fillGroup;
    std::shared_ptr<Image> _caption;
};

}  // namespace trivok
