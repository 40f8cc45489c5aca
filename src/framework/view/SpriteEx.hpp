#pragma once
// The base of the game's views: a container of the display tree whose touches arrive, by phase,
// at five overridable handlers that also forward to outside callbacks. An enabled flag silences
// the handlers, two switches make the subtree touchable, and a few functions fit children into
// rectangles and add solid quads. Touch handling exists only after a switch turns it on; destroy
// is explicit and turns it off for good.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/view/CallbackList.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/Node.hpp"
#include "platform/input/Touch.hpp"

namespace trivok {

class SpriteEx : public Node {
  public:
    SpriteEx() = default;

    // Constructs, then runs afterCreate(): the place for work that needs the view's own
    // shared_ptr or its overrides (a constructor can use neither).
    template <class T, class... Args>
    static std::shared_ptr<T> create(Args&&... args) {
        auto view = std::make_shared<T>(std::forward<Args>(args)...);
        static_cast<SpriteEx&>(*view).afterCreate();
        return view;
    }
    // Nothing in the base; panels and buttons build themselves here.
    virtual void afterCreate() {}

    // Re-applies texts and looks; the base refreshes every direct child that is a SpriteEx, so
    // one call on a root view refreshes all the views below it.
    virtual void updateGUI();

    [[nodiscard]] virtual bool enabled() const { return _enabled; }
    // Controls override this to show their disabled look.
    virtual void setEnabled(bool on) { _enabled = on; }

    // Off: the subtree becomes untouchable and the handlers hear nothing. On, without a list:
    // the subtree becomes touchable. On, with a list: only the sprite itself and each listed
    // node (not its children) stay touchable, and children added later.
    void setClickable(bool on);
    void setClickable(bool on, const std::vector<NodePtr>& only);
    // The whole subtree touchable or not, the sprite answering hit tests on any descendant.
    void setClickableWholeGroup(bool on);

    // Whether the touch lies inside the sprite's bounds on the stage: a finger lifted over it.
    [[nodiscard]] bool isClickedInBounds(const Touch& touch) const;

    // Fits `item` into `rect` (this sprite's units), keeping its proportions and centring it;
    // an item pivoted at its centre ends centred. The item need not be a child.
    void fitItemIntoBounds(const Rect& rect, Node& item) const;
    void addAndFitItemIntoBounds(const Rect& rect, const NodePtr& item);
    // A solid w by h rectangle at (x, y), added on top.
    std::shared_ptr<Quad> createQuad(double x, double y, double w, double h, Color color,
                                     double alpha, const std::string& name = {});

    // Stops touch handling for good; overrides release their own things and then call this.
    virtual void destroy();
    [[nodiscard]] bool isDestroyed() const { return _isDestroyed; }

    // Outside touch callbacks; none by default. The name keeps its historic spelling.
    std::shared_ptr<CallbackList> externalListerens;
    // An area laid out in the layout file and filled in code, in the holder's layout units.
    std::optional<Rect> containerBounds;
    // The area, in the owner's units, that a board must fill; set before it draws.
    std::optional<Rect> preScalesBounds;

  protected:
    virtual void onMouseDown(const Touch& touch);
    virtual void onMouseUp(const Touch& touch, bool ctrlKey, int touchCount);
    virtual void onMouseHover(const Touch& touch);
    virtual void onMouseOut(const Touch& touch);
    virtual void onMouseMoved(const Touch& touch);

    bool _enabled = true;
    bool _isDestroyed = false;

  private:
    void attachTouches();
    void detachTouches();
    void onTouch(TouchEvent& event);
};

using SpriteExPtr = std::shared_ptr<SpriteEx>;

}  // namespace trivok
