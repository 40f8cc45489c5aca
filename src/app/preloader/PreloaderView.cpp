/*
 * Moves a loading bar one step per frame towards a target percentage and hands a waiting callback
 * to the main loop once the bar has caught up. setProgressValue only stores the target; onFrame,
 * registered with EnterFramePlayer by build, does the moving. gameReady either schedules its
 * callback at once or parks it for a later onFrame. destroy ends the frame calls before it drops
 * the pictures that onFrame uses.
 */
#include "app/preloader/PreloaderView.hpp"

#include <algorithm>

#include "framework/shared/EmbedAlways.hpp"
#include "framework/utils/EnterFramePlayer.hpp"
#include "views/globalMap/SplashLayout.hpp"

namespace trivok {

std::shared_ptr<PreloaderView> PreloaderView::create(const EmbedAlways& embed, double fullWidth,
                                                     double fullHeight, bool russian) {
    // build calls shared_from_this through frameFunction, so a shared_ptr must own the view first;
    // the constructor could not do this work.
    std::shared_ptr<PreloaderView> view(new PreloaderView);
    view->build(embed, fullWidth, fullHeight, russian);
    return view;
}

PreloaderView::~PreloaderView() = default;

Callback<> PreloaderView::frameFunction() {
    return Callback<>(std::static_pointer_cast<PreloaderView>(shared_from_this()),
                      &PreloaderView::onFrame);
}

void PreloaderView::build(const EmbedAlways& embed, double fullWidth, double fullHeight,
                          bool russian) {
    const auto background = std::make_shared<Image>(embed.texture(EmbedAlways::BACKGROUND));
    const auto ribbon = std::make_shared<Image>(
        embed.texture(russian ? EmbedAlways::RIBBON_TEXT_RU : EmbedAlways::RIBBON_TEXT_EN));
    const auto bar = std::make_shared<Node>();
    const auto barBack = std::make_shared<Image>(embed.texture(EmbedAlways::PROGRESSBARBACK));
    _fill = std::make_shared<Image>(embed.texture(EmbedAlways::PROGRESSBARFRONT));
    _fillGroup = std::make_shared<Node>();
    _caption = std::make_shared<Image>(embed.texture(EmbedAlways::PROGRESSBARTEXT));
    const auto captionGroup = std::make_shared<Node>();
    background->setName("background");
    ribbon->setName("ribbon");
    bar->setName("bar");
    _fillGroup->setName("fill");
    captionGroup->setName("caption");

    _fillGroup->addChild(_fill);
    // Hidden until onFrame sets the first clip, since an unclipped fill would look like a finished
    // bar.
    _fillGroup->setVisible(false);
    captionGroup->addChild(_caption);
    bar->addChild(barBack);
    bar->addChild(_fillGroup);
    bar->addChild(captionGroup);
    addChild(background);
    addChild(ribbon);
    addChild(bar);

    _fillWidth = _fill->width();
    _fillHeight = _fill->height();
    using L = SplashLayout;
    ribbon->setPosition(L::RIBBON.x, L::RIBBON.y);
    bar->setPosition(L::BAR_BACK.x, L::BAR_BACK.y);
    // Layout places are relative to the splash, but these groups are children of the bar, so the
    // bar's own place is subtracted.
    _fillGroup->setPosition(L::BAR_FRONT.x - L::BAR_BACK.x, L::BAR_FRONT.y - L::BAR_BACK.y);
    captionGroup->setPosition(L::BAR_TEXT.x - L::BAR_BACK.x, L::BAR_TEXT.y - L::BAR_BACK.y);

    const SplashLayout::Fit fit =
        SplashLayout::fitCovering(fullWidth, fullHeight, background->width(), background->height());
    setScale(fit.scale);
    setPosition(fit.x, fit.y);

    EnterFramePlayer::addFunction(frameFunction());
    _listening = true;
}

double PreloaderView::nextShown(double shown, double target) {
    if (shown >= target) return shown;
    // From 0 towards 50 the steps are 5, then 4.5. The least step may pass a target below 100:
    // 49.5 becomes 50.5, and the bar then rests there.
    const double least = target >= 100 ? 5.0 : 1.0;
    return std::min(100.0, shown + std::max(least, (target - shown) / 10.0));
}

void PreloaderView::onFrame() {
    if (_progressDisplayed < _progressValue) {
        _fillGroup->setVisible(true);
        _progressDisplayed = nextShown(_progressDisplayed, _progressValue);
        _fill->setClipRect(Rect{0, 0, _fillWidth * _progressDisplayed / 100.0, _fillHeight});
        ++_frameCounter;
        // Only frames that move the bar count. Frames 15, 30 and 45 pick widths 1, 2 and 3; frame
        // 60 wraps to 0, which keeps the index inside the array.
        if (_frameCounter % FRAMES_PER_CAPTION_STEP == 0) {
            _frameCounter %= FRAMES_PER_CAPTION_STEP * 4;
            const double width = CAPTION_WIDTHS[_frameCounter / FRAMES_PER_CAPTION_STEP];
            _caption->setClipRect(Rect{0, 0, width, CAPTION_HEIGHT});
        }
    } else if (!_waiting.empty()) {
        gameReady(_waiting);
    }
}

void PreloaderView::gameReady(Callback<> ready) {
    // With no progress set yet both values are 0, so the callback is scheduled at once.
    if (_progressDisplayed >= _progressValue) {
        schedule(std::move(ready));
    } else {
        _waiting = std::move(ready);
    }
}

void PreloaderView::schedule(Callback<> ready) {
    // Cleared as it is scheduled, so the next frame cannot schedule it again.
    _waiting = Callback<>();
    // The flag is never cleared: after the first callback is scheduled, later ones are dropped.
    if (_readyScheduled) return;
    _readyScheduled = true;
    // Run from a timer, the callback may destroy this view without doing so inside its own
    // onFrame.
    Loop::main().setTimeout(1, std::move(ready));
}

void PreloaderView::destroy() {
    if (_listening) {
        EnterFramePlayer::removeFunction(frameFunction());
        _listening = false;
    }
    removeChildren();
    removeFromParent();
    _fill.reset();
    _fillGroup.reset();
    _caption.reset();
}

}  // namespace trivok
