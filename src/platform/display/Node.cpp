/*
 * Keeps the tree of nodes and answers where each one lies, what a touch hits and what is drawn.
 * Parents own their children through shared pointers, while a child holds a plain pointer back, so
 * each change to a child list must set or clear that pointer too. Setters end in markDirty(),
 * which climbs to the root and asks the stage for a frame. Bounds, hit tests and drawing walk down
 * from a node, combining transformationMatrix() at each step.
 */
#include "platform/display/Node.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/display/Renderer.hpp"
#include "platform/display/Stage.hpp"

namespace trivok {

namespace {
// Assigns and marks for drawing only when the value really changes.
template <class T>
bool change(T& field, const T& value) {
    if (field == value) return false;
    field = value;
    return true;
}
}  // namespace

Node::~Node() {
    // A child with another owner outlives this node, and its pointer back would dangle if it were
    // not cleared.
    for (const NodePtr& child : _children)
        child->_parent = nullptr;
}

void Node::setX(double x) {
    if (change(_x, x)) markDirty();
}
void Node::setY(double y) {
    if (change(_y, y)) markDirty();
}
void Node::setPosition(double x, double y) {
    // The single | is deliberate: || would skip the second assignment whenever the first value
    // changed.
    if (change(_x, x) | change(_y, y)) markDirty();
}
void Node::setPivotX(double x) {
    if (change(_pivotX, x)) markDirty();
}
void Node::setPivotY(double y) {
    if (change(_pivotY, y)) markDirty();
}
void Node::setPivot(double x, double y) {
    if (change(_pivotX, x) | change(_pivotY, y)) markDirty();
}
void Node::setScaleX(double s) {
    if (change(_scaleX, s)) markDirty();
}
void Node::setScaleY(double s) {
    if (change(_scaleY, s)) markDirty();
}
void Node::setScale(double s) {
    if (change(_scaleX, s) | change(_scaleY, s)) markDirty();
}
void Node::setRotation(double radians) {
    if (change(_rotation, radians)) markDirty();
}
void Node::setAlpha(double alpha) {
    if (change(_alpha, std::clamp(alpha, 0.0, 1.0))) markDirty();
}
void Node::setVisible(bool visible) {
    if (change(_visible, visible)) markDirty();
}
void Node::setClipRect(std::optional<Rect> clip) {
    if (change(_clip, clip)) markDirty();
}
void Node::setFilter(std::optional<ColorMatrix> filter) {
    // A filter that changes nothing is stored as none, so render() skips the filter push and pop.
    if (filter && filter->isIdentity()) filter.reset();
    if (change(_filter, filter)) markDirty();
}

double Node::width() const {
    return boundsBy(transformationMatrix()).width;
}
double Node::height() const {
    return boundsBy(transformationMatrix()).height;
}

void Node::setWidth(double width) {
    // At scale 0 the measured width would be 0 and leave nothing to compute a ratio from, so the
    // node is measured at scale 1.
    if (_scaleX == 0) _scaleX = 1;
    const double current = this->width();
    // An unturned node 100 wide at scale 2 gets scale 3 for a width of 150. One with no width to
    // measure keeps its scale.
    if (current > 0) setScaleX(_scaleX * width / current);
}

void Node::setHeight(double height) {
    if (_scaleY == 0) _scaleY = 1;
    const double current = this->height();
    if (current > 0) setScaleY(_scaleY * height / current);
}

NodePtr Node::childByName(const std::string& name) const {
    for (const NodePtr& child : _children) {
        if (child->_name == name) return child;
    }
    return nullptr;
}

int Node::childIndex(const Node& child) const {
    for (int i = 0; i < numChildren(); ++i) {
        if (_children[i].get() == &child) return i;
    }
    return -1;
}

void Node::addChild(const NodePtr& child) {
    addChildAt(child, numChildren());
}

void Node::addChildAt(const NodePtr& child, int index) {
    if (!child) throw std::invalid_argument("Node::addChildAt: no child");
    // contains() also climbs through this node's ancestors, so a cycle, which would make the walks
    // to the root endless, is refused here.
    if (child.get() == this || child->contains(*this)) {
        throw std::invalid_argument("Node::addChildAt: a node cannot hold its own ancestor");
    }
    attach(child, index);
}

// The index counts after the child has left its old place: moving A in A, B, C to index 2 first
// leaves B, C and then gives B, C, A. setChildIndex() comes here directly, since a node that is
// already a child cannot be an ancestor.
void Node::attach(const NodePtr& child, int index) {
    const NodePtr keep = child;
    if (child->_parent == this) {
        const int from = childIndex(*child);
        _children.erase(_children.begin() + from);
    } else if (child->_parent) {
        child->_parent->detach(*child);
    }
    index = std::clamp(index, 0, numChildren());
    _children.insert(_children.begin() + index, child);
    child->_parent = this;
    markDirty();
}

void Node::detach(Node& child) {
    const int index = childIndex(child);
    if (index < 0) return;
    const NodePtr keep = _children[index];  // the child may be its own last owner
    _children.erase(_children.begin() + index);
    child._parent = nullptr;
    markDirty();
}

void Node::removeChild(const NodePtr& child) {
    if (child && child->_parent == this) detach(*child);
}

void Node::removeChildren() {
    if (_children.empty()) return;
    // The old list keeps the children alive until their parent pointers are cleared, and this
    // node's list is already empty if releasing them runs other code.
    const std::vector<NodePtr> old = std::move(_children);
    _children.clear();
    for (const NodePtr& child : old)
        child->_parent = nullptr;
    markDirty();
}

void Node::removeFromParent() {
    // Nothing may touch this node after the call, as the parent may have been its last owner.
    if (_parent) _parent->detach(*this);
}

void Node::setChildIndex(const NodePtr& child, int index) {
    if (child && child->_parent == this) attach(child, index);
}

bool Node::contains(const Node& descendant) const {
    for (const Node* n = &descendant; n; n = n->_parent) {
        if (n == this) return true;
    }
    return false;
}

NodePtr Node::parent() const {
    return _parent ? _parent->shared_from_this() : nullptr;
}

Stage* Node::stage() const {
    const Node* root = this;
    while (root->_parent)
        root = root->_parent;
    return dynamic_cast<Stage*>(const_cast<Node*>(root));
}

// Scales, then turns, then moves so that the pivot lands on (x, y). With x = 100, pivot 10, scale
// 2 and no turn, tx is 80, and local 10 maps to 20 + 80 = 100.
Matrix Node::transformationMatrix() const {
    const double cos = std::cos(_rotation), sin = std::sin(_rotation);
    const double a = cos * _scaleX, b = sin * _scaleX, c = -sin * _scaleY, d = cos * _scaleY;
    return {a, b, c, d, _x - a * _pivotX - c * _pivotY, _y - b * _pivotX - d * _pivotY};
}

// With no space given, the result includes the root's own matrix.
Matrix Node::transformTo(const Node* space) const {
    if (space == this) return {};
    if (space == _parent && space) return transformationMatrix();
    Matrix toRoot;
    for (const Node* n = this; n; n = n->_parent) {
        if (n == space) return toRoot;
        toRoot = n->transformationMatrix() * toRoot;
    }
    if (!space) return toRoot;
    // The space is not an ancestor, so the way goes up to the root and back down into it; both
    // nodes must share a root for this to mean anything.
    return space->transformTo(nullptr).inverted() * toRoot;
}

Point Node::localToGlobal(Point local) const {
    return transformTo(nullptr).apply(local);
}
Point Node::globalToLocal(Point global) const {
    return transformTo(nullptr).inverted().apply(global);
}

Rect Node::bounds(const Node* space) const {
    return boundsBy(transformTo(space));
}

Rect Node::boundsBy(const Matrix& toSpace) const {
    const Rect own = ownBounds();
    // An empty node still reports its origin, so a node with nothing to show has a position but no
    // size.
    Rect result = own.empty() ? Rect{toSpace.tx, toSpace.ty, 0, 0} : toSpace.mapRect(own);
    for (const NodePtr& child : _children) {
        const Rect r = child->boundsBy(toSpace * child->transformationMatrix());
        if (!r.empty()) result = result.empty() ? r : result.united(r);
    }
    // The clip is in local units and also cuts what the children added. Under a turn its mapped
    // bounds are larger than the clip itself.
    if (_clip) result = result.intersection(toSpace.mapRect(*_clip));
    return result;
}

NodePtr Node::hitTest(Point local) {
    if (!_visible || !_touchable) return nullptr;
    if (_clip && !_clip->contains(local)) return nullptr;
    // Children are tried last to first because later ones are drawn on top; the node's own area
    // comes after them, as it is drawn beneath. A touch group answers for any child hit.
    for (int i = numChildren() - 1; i >= 0; --i) {
        const NodePtr child = _children[i];
        if (NodePtr hit = child->hitTest(child->transformationMatrix().inverted().apply(local))) {
            return _touchGroup ? shared_from_this() : hit;
        }
    }
    return ownBounds().contains(local) ? shared_from_this() : nullptr;
}

void Node::render(Renderer& renderer, const Matrix& toPixels, double parentAlpha) {
    if (!_visible || _alpha <= 0 || _scaleX == 0 || _scaleY == 0) return;
    const Matrix m = toPixels * transformationMatrix();
    const double alpha = parentAlpha * _alpha;
    // Returning here skips popClip(), so a pushClip() that answers false must leave nothing to
    // pop.
    if (_clip && !renderer.pushClip(m.mapRect(*_clip))) return;
    if (_filter) renderer.pushFilter(*_filter);
    drawSelf(renderer, m, alpha);
    for (const NodePtr& child : _children)
        child->render(renderer, m, alpha);
    // Popped in the reverse order of the pushes, so the filter ends while the clip still holds.
    if (_filter) renderer.popFilter();
    if (_clip) renderer.popClip();
}

void Node::markDirty() {
    Node* root = this;
    while (root->_parent)
        root = root->_parent;
    // A tree not yet on a stage asks for nothing; attaching it later marks the new parent, which
    // does.
    if (auto* stage = dynamic_cast<Stage*>(root)) stage->requestFrame();
}

}  // namespace trivok
