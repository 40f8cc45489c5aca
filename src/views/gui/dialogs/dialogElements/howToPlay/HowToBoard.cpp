/*
 * Plays a tutorial scene: a frame callback counts clock ticks and, when the current count runs
 * out, runs the next step, which may set its own length. Steps change marks and position through
 * hooks the derived boards fill in. A step that starts tweens takes the callback off the frame
 * player, and the last tween to finish puts it back. After the final step the scene starts over,
 * until clear stops it.
 */
#include "views/gui/dialogs/dialogElements/howToPlay/HowToBoard.hpp"

#include <cmath>

#include "framework/core/DisplayManager.hpp"
#include "framework/utils/EnterFramePlayer.hpp"
#include "framework/utils/Log.hpp"
#include "platform/display/Animator.hpp"
#include "platform/display/Display.hpp"

namespace trivok {

namespace {
Animator* animator() {
    Display* display = DisplayManager::instance()->mDisplay();
    return display ? display->animator().get() : nullptr;
}
}  // namespace

std::array<Point, 3> HowToBoard::arrowCorners(double side) {
    const double d = std::trunc(side / 5);
    const double h = side / 2;
    // With y growing downwards the tip is on top: a side of 100 gives (-30, 30), (30, 30) and (0,
    // -30).
    return {Point{-h + d, h - d}, Point{h - d, h - d}, Point{0, -h + d}};
}

void HowToBoard::setData(const HowToBoardRecord& record) {
    if (record.field) _field = *record.field;
    if (!_field.empty()) showPosition(_field);
    if (!record.anim) return;
    _anim = *record.anim;
    _curAnimIndex = -1;
    _slowAnim = std::make_unique<Slower>(HowToTiming::SLOW_INTERVAL, false);
    _slowAnimRepeats = HowToTiming::SLOW_BASE_REPEATS;
    startClock();
}

void HowToBoard::startClock() {
    EnterFramePlayer::addFunction(
        Callback<>(std::static_pointer_cast<HowToBoard>(shared_from_this()), &HowToBoard::onFrame));
}

void HowToBoard::stopClock() {
    // Names the same object and method as startClock, so the two callbacks match.
    EnterFramePlayer::removeFunction(
        Callback<>(std::static_pointer_cast<HowToBoard>(shared_from_this()), &HowToBoard::onFrame));
}

void HowToBoard::onFrame() {
    if (!_slowAnim || !_slowAnim->check()) return;
    if (--_slowAnimRepeats > 0) return;
    // Set before the step runs, because "H" adds to this count while the other kinds that set a
    // length overwrite it.
    _slowAnimRepeats = HowToTiming::SLOW_BASE_REPEATS;
    ++_curAnimIndex;
    if (_curAnimIndex >= int(_anim.size())) {
        // Ten ticks without marks, and the scene begins again.
        removeAllMarks();
        _curAnimIndex = -1;
        return;
    }
    const HowToStep step = _anim[std::size_t(_curAnimIndex)];
    runStep(step);
}

void HowToBoard::runStep(const HowToStep& step) {
    const auto& a = step.args;
    switch (step.kind) {
        case 'R': {
            // Bit 1 removes the marks and bit 2 brings the page's position back; 3 does both.
            const int flags = a.empty() ? 0 : int(a[0]);
            if ((flags & 1) != 0) removeAllMarks();
            if ((flags & 2) != 0 && !_field.empty()) {
                resetMovedPictures();
                showPosition(_field);
            }
            _slowAnimRepeats = 4;
            break;
        }
        case 'H': {
            if (a.empty()) break;
            const int source = int(a[0]);
            _slowAnimRepeats += HowToTiming::SLOW_PERCELL_REPEATS * int(a.size() - 1);
            // The sign picks the colour and the absolute value is the cell: 12, -20, 21 marks 12
            // in green, with a red arrow to 20 and a green one to 21.
            markCell(std::abs(source), source < 0 ? COLOR_RED_SQUARE : COLOR_GREEN_SQUARE);
            for (std::size_t i = 1; i < a.size(); ++i) {
                const int target = int(a[i]);
                const bool red = target < 0;
                markArrow(std::abs(source), std::abs(target),
                          red ? COLOR_RED_SQUARE_DARKER : COLOR_GREEN_SQUARE_DARKER,
                          red ? COLOR_RED_TRIANGLE : COLOR_GREEN_TRIANGLE);
            }
            break;
        }
        case 'A': {
            const double speed = a.empty() ? 1 : a[0];
            int started = 0;
            // After the speed come pairs of from and to; a last cell without a partner is ignored.
            for (std::size_t i = 1; i + 1 < a.size(); i += 2) {
                const TweenPtr tween = animatePiece(int(a[i]), int(a[i + 1]), speed);
                if (!tween) {
                    Log::warn("HowToBoard :: no piece to move on cell", int(a[i]));
                    continue;
                }
                tween->onComplete(
                    Callback<>(std::static_pointer_cast<HowToBoard>(shared_from_this()),
                               &HowToBoard::onTweenDone));
                _tweens.push_back(tween);
                if (Animator* anim = animator()) anim->add(tween);
                ++started;
            }
            _slowAnimRepeats = 1;
            // The scene waits only for what really moves: a missing piece never freezes it.
            if (started > 0) {
                // Added, not assigned, since several "A" steps inside one "M" share the count.
                _activeTweens += started;
                stopClock();
            }
            break;
        }
        case 'P': {
            std::vector<int> codes;
            for (const double c : a)
                codes.push_back(int(c));
            // `_field` stays as it was, so a later "R" can still return to the page's own
            // position.
            showPosition(codes);
            _slowAnimRepeats = 2;
            break;
        }
        case 'W':
            _slowAnimRepeats = 2 * (a.empty() ? 0 : int(a[0]));
            break;
        case 'M': {
            _slowAnimRepeats = 0;
            for (const HowToStep& inner : step.steps)
                runStep(inner);
            // An empty "M" lasts the ten ticks of any step.
            const int n = int(step.steps.size());
            // An "M" of a "W" and then an "R" ends with the 4 set by "R", so it lasts 4 / 2 + 10 =
            // 12 ticks.
            _slowAnimRepeats = (n > 0 ? _slowAnimRepeats / n : 0) + HowToTiming::SLOW_BASE_REPEATS;
            break;
        }
        default:
            break;
    }
}

void HowToBoard::onTweenDone() {
    // A completion that arrives after stopTweens has zeroed the count is ignored.
    if (_activeTweens <= 0) return;
    if (--_activeTweens > 0) return;
    _tweens.clear();
    if (_slowAnim) startClock();
}

void HowToBoard::stopTweens() {
    if (Animator* anim = animator()) {
        for (const TweenPtr& tween : _tweens)
            anim->remove(tween);
    }
    _tweens.clear();
    _activeTweens = 0;
}

void HowToBoard::clear() {
    // Goes first: with the count at zero, no late completion can start the clock again.
    stopTweens();
    stopClock();
    _slowAnim.reset();
    _anim.clear();
    _curAnimIndex = -1;
    removeAllMarks();
}

void HowToBoard::destroy() {
    // Needs the board still owned by a shared pointer, as stopClock calls shared_from_this.
    clear();
    SpriteEx::destroy();
}

}  // namespace trivok
