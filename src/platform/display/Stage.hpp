#pragma once
// The root of the display tree: a fixed area of stage units, filled with a background colour,
// that the display fits into its window. A change anywhere below it asks for one new frame.

#include <functional>

#include "platform/display/Node.hpp"
#include "platform/loop/Callback.hpp"

namespace trivok {

class Stage : public Node {
  public:
    Stage(double width, double height) : _width(width), _height(height) {}

    [[nodiscard]] double stageWidth() const { return _width; }
    [[nodiscard]] double stageHeight() const { return _height; }
    void setStageSize(double width, double height);
    [[nodiscard]] Color color() const { return _color; }
    void setColor(Color color);

    // Whether something changed since the last frame; reading clears it.
    bool takeDirty() { return std::exchange(_dirty, false); }
    [[nodiscard]] bool dirty() const { return _dirty; }
    // Marks the stage for drawing and tells the one who draws, the first time since a frame.
    void requestFrame();
    void setFrameRequestListener(Callback<> listener) { _onFrameRequest = std::move(listener); }
    // The keyboard focus, for a node that takes text: give it, or take it back from `node` when
    // it still has it. The display answers these; without one they do nothing.
    void requestFocus(const NodePtr& node) const {
        if (_focusRequest) _focusRequest(node, true);
    }
    void releaseFocus(const NodePtr& node) const {
        if (_focusRequest) _focusRequest(node, false);
    }
    void setFocusListener(std::function<void(const NodePtr&, bool)> listener) {
        _focusRequest = std::move(listener);
    }

  protected:
    // The stage itself answers touches where no child is hit.
    [[nodiscard]] Rect ownBounds() const override { return {0, 0, _width, _height}; }

  private:
    double _width;
    double _height;
    Color _color = BLACK;
    bool _dirty = true;
    Callback<> _onFrameRequest;
    std::function<void(const NodePtr&, bool)> _focusRequest;
};

using StagePtr = std::shared_ptr<Stage>;

}  // namespace trivok
