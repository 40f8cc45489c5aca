#pragma once
// A node of the display tree: a transform (position, pivot, scale, rotation), opacity, visibility,
// an optional clip rectangle and colour filter, touch switches, and children drawn in order above
// its own content. A parent owns its children; the way back is a plain pointer that the parent
// clears when it lets a child go. Every setter that changes something marks the tree for drawing.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/ColorMatrix.hpp"
#include "platform/display/Geometry.hpp"
#include "platform/display/Signal.hpp"

namespace trivok {

class Renderer;
class Stage;
struct TouchEvent;

class Node : public std::enable_shared_from_this<Node> {
  public:
    using NodePtr = std::shared_ptr<Node>;

    Node() = default;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
    virtual ~Node();

    // Name, for finding nodes and reading the tree.
    [[nodiscard]] const std::string& name() const { return _name; }
    void setName(std::string name) { _name = std::move(name); }

    // Transform, in the parent's units; rotation in radians about the pivot.
    [[nodiscard]] double x() const { return _x; }
    [[nodiscard]] double y() const { return _y; }
    [[nodiscard]] double pivotX() const { return _pivotX; }
    [[nodiscard]] double pivotY() const { return _pivotY; }
    [[nodiscard]] double scaleX() const { return _scaleX; }
    [[nodiscard]] double scaleY() const { return _scaleY; }
    [[nodiscard]] double rotation() const { return _rotation; }
    void setX(double x);
    void setY(double y);
    void setPosition(double x, double y);
    void setPivotX(double x);
    void setPivotY(double y);
    void setPivot(double x, double y);
    void setScaleX(double s);
    void setScaleY(double s);
    void setScale(double s);
    void setRotation(double radians);

    // Size in the parent's units, children included. Setting one scales the node to it; a
    // node with nothing to measure keeps its scale.
    [[nodiscard]] double width() const;
    [[nodiscard]] double height() const;
    virtual void setWidth(double width);
    virtual void setHeight(double height);

    // Opacity 0 to 1, multiplied down the tree. A fully transparent node is not drawn but still
    // takes touches; an invisible one does neither.
    [[nodiscard]] double alpha() const { return _alpha; }
    void setAlpha(double alpha);
    [[nodiscard]] bool visible() const { return _visible; }
    void setVisible(bool visible);

    // A clip rectangle in this node's units: nothing of the node or its children shows or takes
    // touches outside it.
    [[nodiscard]] const std::optional<Rect>& clipRect() const { return _clip; }
    void setClipRect(std::optional<Rect> clip);

    // A colour filter applied to this node and everything below it.
    [[nodiscard]] const std::optional<ColorMatrix>& filter() const { return _filter; }
    void setFilter(std::optional<ColorMatrix> filter);

    // Touches: an untouchable node hides itself and its subtree from hit tests; a touch group
    // answers hit tests on any of its descendants as itself.
    [[nodiscard]] bool touchable() const { return _touchable; }
    void setTouchable(bool touchable) { _touchable = touchable; }
    [[nodiscard]] bool touchGroup() const { return _touchGroup; }
    void setTouchGroup(bool group) { _touchGroup = group; }
    // Hears every touch event that reaches this node, from itself or a descendant, until a
    // listener stops it.
    Signal<TouchEvent&>& touchListeners() { return _touchListeners; }

    // Asks for the subtree to be drawn as one cached picture, as disabled controls and still
    // previews do. The tree draws fast enough without a cache, so this only records the wish; a
    // flattened subtree still shows its changes.
    void flatten() { _flattened = true; }
    void unflatten() { _flattened = false; }
    [[nodiscard]] bool isFlattened() const { return _flattened; }

    // Children, bottom to top.
    [[nodiscard]] int numChildren() const { return int(_children.size()); }
    [[nodiscard]] const NodePtr& childAt(int index) const { return _children.at(index); }
    [[nodiscard]] const std::vector<NodePtr>& children() const { return _children; }
    [[nodiscard]] NodePtr childByName(const std::string& name) const;
    [[nodiscard]] int childIndex(const Node& child) const;
    // Adding a child that has a parent moves it; adding it to its own parent brings it to the top.
    void addChild(const NodePtr& child);
    void addChildAt(const NodePtr& child, int index);
    void removeChild(const NodePtr& child);
    void removeChildren();
    void removeFromParent();
    void setChildIndex(const NodePtr& child, int index);
    [[nodiscard]] bool contains(const Node& descendant) const;

    [[nodiscard]] NodePtr parent() const;
    [[nodiscard]] Node* parentNode() const { return _parent; }
    // The stage this node is shown on, or none while it is off the tree.
    [[nodiscard]] Stage* stage() const;

    // This node's map from its own units into its parent's.
    [[nodiscard]] Matrix transformationMatrix() const;
    // The map from this node's units into `space`'s (the root's when none).
    [[nodiscard]] Matrix transformTo(const Node* space) const;
    [[nodiscard]] Point localToGlobal(Point local) const;
    [[nodiscard]] Point globalToLocal(Point global) const;
    // The bounds of this node and its children in `space`'s units (the parent's when none).
    [[nodiscard]] Rect bounds(const Node* space) const;
    [[nodiscard]] Rect bounds() const { return bounds(_parent); }

    // The deepest touchable node under `local` (this node's units), or none.
    virtual NodePtr hitTest(Point local);

    // Draws this node and its subtree; `toPixels` maps the parent's units into window pixels.
    void render(Renderer& renderer, const Matrix& toPixels, double parentAlpha);

  protected:
    // The node's own content in its own units, without children; empty for a plain container.
    [[nodiscard]] virtual Rect ownBounds() const { return {}; }
    // Draws the node's own content; `toPixels` maps this node's units into window pixels.
    virtual void drawSelf(Renderer& /*renderer*/, const Matrix& /*toPixels*/, double /*alpha*/) {}
    // Says the picture changed: the stage, if any, draws a new frame.
    void markDirty();

  private:
    void attach(const NodePtr& child, int index);
    void detach(Node& child);
    [[nodiscard]] Rect boundsBy(const Matrix& toSpace) const;

    std::string _name;
    double _x = 0, _y = 0, _pivotX = 0, _pivotY = 0;
    double _scaleX = 1, _scaleY = 1, _rotation = 0;
    double _alpha = 1;
    bool _visible = true;
    bool _touchable = true;
    bool _touchGroup = false;
    bool _flattened = false;
    std::optional<Rect> _clip;
    std::optional<ColorMatrix> _filter;
    Signal<TouchEvent&> _touchListeners;
    std::vector<NodePtr> _children;
    Node* _parent = nullptr;
};

using NodePtr = std::shared_ptr<Node>;

}  // namespace trivok
