#pragma once
// What both tutorial boards share: the scene clock that plays a page's steps in a loop on ticks
// of 100 ms while the page is shown, waiting for moving pieces during an "A". The two boards draw
// the marks and move the pieces their own way. A demonstration board never takes a touch.

#include <array>
#include <memory>
#include <vector>

#include "framework/utils/Slower.hpp"
#include "framework/view/SpriteEx.hpp"
#include "platform/display/Tween.hpp"
#include "views/gui/dialogs/dialogElements/howToPlay/HowToBoardScript.hpp"

namespace trivok {

class HowToBoard : public SpriteEx {
  public:
    static constexpr Color COLOR_GREEN_SQUARE = 0x7FFF8E;
    static constexpr Color COLOR_RED_SQUARE = 0xFF4F4F;
    static constexpr Color COLOR_GREEN_SQUARE_DARKER = 0x66CC71;
    static constexpr Color COLOR_RED_SQUARE_DARKER = 0xFF7F7F;
    static constexpr Color COLOR_GREEN_TRIANGLE = 0x00A010;
    static constexpr Color COLOR_RED_TRIANGLE = 0xF90000;

    // Shows the record's position and starts its scene, if it has one.
    void setData(const HowToBoardRecord& record);
    // Stops the scene and its moving pieces and removes the marks.
    virtual void clear();
    void destroy() override;

    [[nodiscard]] int curAnimIndex() const { return _curAnimIndex; }
    [[nodiscard]] int slowAnimRepeats() const { return _slowAnimRepeats; }
    [[nodiscard]] int activeTweens() const { return _activeTweens; }
    [[nodiscard]] bool playing() const { return _slowAnim != nullptr; }
    [[nodiscard]] const std::vector<int>& field() const { return _field; }
    // The marks shown now, cell by cell in marking order (a cell marked twice counts twice).
    [[nodiscard]] virtual std::vector<int> markedCells() const = 0;

    // The upright arrow of side s, inset by s / 5, as its three corners around the cell's centre.
    [[nodiscard]] static std::array<Point, 3> arrowCorners(double side);

  protected:
    virtual void showPosition(const std::vector<int>& codes) = 0;
    virtual void markCell(int cell, Color color) = 0;
    virtual void markArrow(int source, int target, Color square, Color arrow) = 0;
    virtual void removeAllMarks() = 0;
    // Starts the move (or, with to == from, the fade) of the piece on `from`; none without one.
    virtual TweenPtr animatePiece(int from, int to, double speed) = 0;
    // Before the page's position comes back: the moved pictures go home, whole.
    virtual void resetMovedPictures() {}

    void stopTweens();

  private:
    void onFrame();
    void runStep(const HowToStep& step);
    void onTweenDone();
    void startClock();
    void stopClock();

    std::vector<int> _field;
    std::vector<HowToStep> _anim;
    int _curAnimIndex = -1;
    int _slowAnimRepeats = 0;
    int _activeTweens = 0;
    std::unique_ptr<Slower> _slowAnim;
    std::vector<TweenPtr> _tweens;
};

}  // namespace trivok
