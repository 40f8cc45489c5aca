#pragma once
// Turns pointer input into touches on the display tree: SDL's mouse and finger events, or calls
// made by a test driver in stage units. A finger belongs to the node it went down on: its moves
// and its end go there wherever it travels. A mouse without a button pressed hovers.
// It also keeps the keyboard focus: a press on a node that takes text (a KeyboardTarget) gives it
// the focus, a press anywhere else takes it away, and only while a node has it does SDL compose
// text input; typed text and the editing keys go to that node.

#include <functional>
#include <map>
#include <memory>

#include "platform/display/Stage.hpp"
#include "platform/input/Keyboard.hpp"
#include "platform/input/Touch.hpp"

union SDL_Event;

namespace trivok {

class TouchAdapter {
  public:
    static constexpr TouchId MOUSE = -1;

    explicit TouchAdapter(std::weak_ptr<Stage> stage) : _stage(std::move(stage)) {}
    ~TouchAdapter();

    // Maps a window position (SDL's units) into the stage; the display sets it.
    void setWindowToStage(std::function<Point(Point)> map) { _windowToStage = std::move(map); }
    // Answers whether the event was a pointer event, or text or an editing key for the focus.
    bool handle(const SDL_Event& event);

    void press(TouchId id, Point global);
    void move(TouchId id, Point global);
    void release(TouchId id, Point global);
    void hover(Point global);
    void setModifiers(bool ctrl, bool shift) { _ctrl = ctrl, _shift = shift; }
    [[nodiscard]] int activeTouches() const { return int(_down.size()); }

    // Gives the focus to `node` when it takes text; none (or a node that does not) takes it away.
    void setFocus(const NodePtr& node);
    [[nodiscard]] NodePtr focus() const { return _focus.lock(); }

  private:
    void dispatch(const NodePtr& target, const Touch& changed);
    void focusOnPress(const NodePtr& target);
    [[nodiscard]] KeyboardTarget* focusedTarget() const;
    bool handleKeyboard(const SDL_Event& event);
    Point toStage(Point window) const { return _windowToStage ? _windowToStage(window) : window; }

    std::weak_ptr<Stage> _stage;
    std::function<Point(Point)> _windowToStage;
    std::map<TouchId, Touch> _down;
    std::weak_ptr<Node> _hovered;
    std::weak_ptr<Node> _focus;
    bool _ctrl = false;
    bool _shift = false;
};

}  // namespace trivok
