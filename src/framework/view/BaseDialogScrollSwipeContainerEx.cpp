/*
 * Scrolls a column of rows inside a clipped window, lets it coast after a drag, and starts a
 * refresh when it is pulled far enough past the top. Touches set the list's y directly; on release
 * a finish point is chosen and a frame function eases the list towards it. A set start point marks
 * a drag in progress, and the refreshing flag blocks touches until stopResfresh. Call initialize
 * before adding rows, since they are placed by the window it stores. Row visibility depends on the
 * list's y, so moves are followed by refreshItemPostitions.
 */
#include "framework/view/BaseDialogScrollSwipeContainerEx.hpp"

#include <algorithm>

#include "framework/utils/EnterFramePlayer.hpp"
#include "framework/utils/Log.hpp"
#include "platform/loop/Loop.hpp"

namespace trivok {
namespace {

// How long the default resfresh keeps the refresh running.
constexpr Millis BASE_REFRESH_MS = 2000;

// The frame of the 60 Hz grid the loop's clock stands in, whether or not a frame runs there.
std::int64_t currentFrame() {
    // Integer division groups times into frames: at 60 frames a second, 50 ms and 60 ms both give
    // frame 3. Without a loop all moves count as frame 0.
    return Loop::hasMain() ? Loop::main().now() * Loop::kFrameRate / 1000 : 0;
}

}  // namespace

// Children are added from back to front: background, body, refresh line, modal quad. The empty
// view joins the list only when toggleEmptyContainer shows it.
BaseDialogScrollSwipeContainerEx::BaseDialogScrollSwipeContainerEx()
    : spBACKGROUND(std::make_shared<SpriteEx>()),
      spBODY(std::make_shared<SpriteEx>()),
      spLIST(std::make_shared<SpriteEx>()),
      spREFRESHLine(std::make_shared<SpriteEx>()),
      spEMPTY(std::make_shared<SpriteEx>()),
      spMODAL(std::make_shared<Quad>(1, 1, 0x0000FF)) {
    addChild(spBACKGROUND);
    addChild(spBODY);
    spBODY->addChild(spLIST);
    addChild(spREFRESHLine);
    spREFRESHLine->setTouchable(false);
    spMODAL->setAlpha(0);
    addChild(spMODAL);
    spEMPTY->setTouchable(false);
}

void BaseDialogScrollSwipeContainerEx::afterCreate() {
    setClickable(true);
}

// Meant to run once, as a further call would add another set of bar quads.
void BaseDialogScrollSwipeContainerEx::initialize(const NodePtr& background, const Rect& window,
                                                  const NodePtr& emptyView) {
    workBounds = window;
    spBODY->setClipRect(window);
    spLIST->setY(listYMax());
    if (background) {
        spBACKGROUND->addChild(background);
        spBACKGROUND->flatten();
    }
    spMODAL->setSize(window.width, window.height);
    spMODAL->setPosition(window.x, window.y);

    spREFRESHLine->setTouchable(false);
    spREFRESHLine->setPosition(window.x, positionRerfesherY);
    quadRerfesherBcg =
        std::make_shared<Quad>(window.width, positionRerfesherHeight, colorRerfesherBcg);
    quadRerfesherFrg1 =
        std::make_shared<Quad>(window.width / 2, positionRerfesherHeight, colorRerfesherFrg);
    quadRerfesherFrg2 =
        std::make_shared<Quad>(window.width / 2, positionRerfesherHeight, colorRerfesherFrg);
    spREFRESHLine->addChild(quadRerfesherBcg);
    spREFRESHLine->addChild(quadRerfesherFrg1);
    spREFRESHLine->addChild(quadRerfesherFrg2);
    // Cuts off the parts of the segments that slide past either end of the bar.
    spREFRESHLine->setClipRect(Rect{0, 0, window.width, positionRerfesherHeight});
    // The second segment serves only the refresh animation; pulling grows the first one alone.
    quadRerfesherFrg2->setVisible(false);
    spREFRESHLine->setVisible(false);

    if (emptyView) spEMPTY->addChild(emptyView);
    toggleEmptyContainer(itemsList.empty());
}

void BaseDialogScrollSwipeContainerEx::addItem(const ScrollItemPtr& item) {
    if (!item) return;
    itemsList.push_back(item);
    const NodePtr view = item->itemView();
    // The list moves only in y, so the window's x goes into the row: padding 10 in a window at 20
    // gives 30.
    item->displayPosX = item->paddingLeft() + workBounds.x;
    view->setX(item->displayPosX);
    spLIST->addChild(view);
    toggleEmptyContainer(false);
    refreshItemPostitions();
}

// Views leave the list before their items are destroyed. The last refresh then sets the list
// height back to 0.
void BaseDialogScrollSwipeContainerEx::clearList() {
    spLIST->removeChildren();
    setListY(listYMax());
    for (const auto& item : itemsList)
        item->destroyItem();
    itemsList.clear();
    toggleEmptyContainer(true);
    refreshItemPostitions();
}

void BaseDialogScrollSwipeContainerEx::toggleEmptyContainer(bool show) {
    if (show) {
        spLIST->addChild(spEMPTY);
    } else {
        spEMPTY->removeFromParent();
    }
    spEMPTY->setVisible(show);
}

// Stacks rows by padding and height. With paddings of 5 and a height of 100, the first row stands
// at 5, the second at 115, and the first takes up 110 of the list height.
void BaseDialogScrollSwipeContainerEx::refreshItemPostitions() {
    double y = 0;
    _listHeight = 0;
    const double at = spLIST->y();
    for (const auto& item : itemsList) {
        const NodePtr view = item->itemView();
        y += item->paddingTop();
        // Keeps the true place even when the view is parked at 0 below.
        item->displayPosY = y;
        // Rows outside the window are parked and hidden, so only the rows in view are drawn.
        const bool shown =
            y + item->itemHeight() + at >= workBounds.y && y + at <= workBounds.bottom();
        view->setVisible(shown);
        view->setY(shown ? y : 0);
        y += item->itemHeight() + item->paddingBottom();
        _listHeight = y;
    }
}

// The empty view is a child of the list, so the opposite offset holds it still: list at 30 and
// view at -30 add up to 0.
void BaseDialogScrollSwipeContainerEx::setListY(double y) {
    spLIST->setY(y);
    if (spEMPTY->parent()) spEMPTY->setY(-y);
}

void BaseDialogScrollSwipeContainerEx::onMouseDown(const Touch& touch) {
    onMouse(touch, true, false);
}

void BaseDialogScrollSwipeContainerEx::onMouseMoved(const Touch& touch) {
    onMouse(touch, false, false);
}

void BaseDialogScrollSwipeContainerEx::onMouseUp(const Touch& touch, bool, int) {
    onMouse(touch, false, true);
}

// One handler for down, move and up. The point is read in the body, which stays put; read in the
// list, it would shift with the scrolling it causes.
void BaseDialogScrollSwipeContainerEx::onMouse(const Touch& touch, bool isDown, bool isUp) {
    if (_isRefreshing || _isDestroyed) return;
    const Point point = touch.location(*spBODY);
    if (isDown) {
        // A finger on the list stops its coasting.
        stopAutoCorrect();
        _scrollPointStart = point;
        _scrollListYStart = spLIST->y();
        // The first move of a drag is measured from where the finger went down.
        _scrollPointCurrent = point;
        // NAN means no move has been seen yet, so a plain tap adds no throw on release.
        _scrollJerkHeight = NAN;
        return;
    }
    // Ignores moves without a drag, including those of a finger still down after a pull has
    // already started a refresh.
    if (!_scrollPointStart) return;
    const Point before = _scrollPointCurrent;
    _scrollPointCurrent = point;
    if (!isUp) {
        const double moved = point.y - before.y;
        const std::int64_t frame = currentFrame();
        if (frame == _jerkFrame && !std::isnan(_scrollJerkHeight)) {
            // Moves within one frame add up, so 4 and then 6 count as 10; a new frame starts over.
            // The throw thus depends on the last frame that moved.
            _scrollJerkHeight += moved;
        } else {
            _scrollJerkHeight = moved;
            _jerkFrame = frame;
        }
    }
    // Measured from the start of the drag: a list at 0 and a finger going from 300 to 340 give 40.
    // It stays unclamped, as the checks below need the real pull, while the list itself stops at
    // the elastic limit.
    const double target = _scrollListYStart + (point.y - _scrollPointStart->y);
    const double elastic = listMaxElasticHeight();
    setListY(std::clamp(target, listYMin() - elastic, listYMax() + elastic));
    refreshItemPostitions();

    bool release = isUp;
    bool loadNow = false;
    // A full pull ends the drag by itself, without waiting for the finger to lift.
    if (target > listYMax() && drawRefresherLine(target)) {
        release = true;
        loadNow = true;
    }
    if (!release) return;
    // Past either end, or with no move, the list just settles inside its range. Otherwise the last
    // frame's movement, multiplied by the jerk factor, carries it on.
    if (std::isnan(_scrollJerkHeight) || target > listYMax() || target < listYMin()) {
        _scrollPointFinish = std::clamp(target, listYMin(), listYMax());
    } else {
        _scrollPointFinish =
            std::clamp(spLIST->y() + _scrollJerkHeight * scrollJerkFactor, listYMin(), listYMax());
    }
    _scrollPointStart.reset();
    _scrollJerkHeight = NAN;
    // Started before the refresh, so the list glides back to its top while the load runs.
    startAutoCorrect();
    if (loadNow) startResfresh();
    if (!_isRefreshing) spREFRESHLine->setVisible(false);
}

// Grows the bar from the middle and returns true at a full pull. With an elastic height of 100 and
// a bar of 300, a pull of 25 gives a width of 75 at x 112. An elastic height of zero counts as a
// full pull.
bool BaseDialogScrollSwipeContainerEx::drawRefresherLine(double target) {
    const double elastic = listMaxElasticHeight();
    const double share = elastic > 0 ? std::min(1.0, (target - listYMax()) / elastic) : 1.0;
    spREFRESHLine->setVisible(true);
    const double barWidth = workBounds.width;
    const double width = std::ceil(share * barWidth);
    quadRerfesherFrg1->setSize(width, positionRerfesherHeight);
    quadRerfesherFrg1->setX(std::floor((barWidth - width) / 2));
    return share >= 1.0;
}

// Adding and removing both build their callback here, so they name the same object and step. It
// needs an owning shared_ptr, so neither constructor nor destructor may use it.
Callback<> BaseDialogScrollSwipeContainerEx::frameFunction(
    void (BaseDialogScrollSwipeContainerEx::*step)()) {
    return {std::static_pointer_cast<BaseDialogScrollSwipeContainerEx>(shared_from_this()), step};
}

void BaseDialogScrollSwipeContainerEx::startAutoCorrect() {
    EnterFramePlayer::addFunction(
        frameFunction(&BaseDialogScrollSwipeContainerEx::onAutoCorrectFrame));
}

void BaseDialogScrollSwipeContainerEx::stopAutoCorrect() {
    _scrollPointFinish.reset();
    EnterFramePlayer::removeFunction(
        frameFunction(&BaseDialogScrollSwipeContainerEx::onAutoCorrectFrame));
}

// Each frame covers a fixed share of the remaining distance: at a factor of 0.2, 100 would shrink
// to 80, then 64. That alone would not quite arrive, so within one unit the list snaps to the
// finish and the stepping ends.
void BaseDialogScrollSwipeContainerEx::onAutoCorrectFrame() {
    if (!_scrollPointFinish || _isDestroyed) return stopAutoCorrect();
    const double d = *_scrollPointFinish - spLIST->y();
    if (d > -1 && d < 1) {
        setListY(*_scrollPointFinish);
        stopAutoCorrect();
    } else {
        setListY(spLIST->y() + d * speedCorrentFactor);
    }
    refreshItemPostitions();
}

// The flag and the animation are set before the load, so a load that finishes at once can still
// undo them. A load has to end in stopResfresh, or touches stay ignored.
void BaseDialogScrollSwipeContainerEx::startResfresh() {
    spMODAL->setVisible(true);
    _isRefreshing = true;
    startRefreshAnimation();
    resfresh();
}

void BaseDialogScrollSwipeContainerEx::resfresh() {
    Log::log("BaseDialogScrollSwipeContainerEx :: resfresh :: nothing to load");
    if (Loop::hasMain())
        Loop::main().setTimeout(
            BASE_REFRESH_MS, Callback<>(shared_from_this(), [](Node& self) {
                static_cast<BaseDialogScrollSwipeContainerEx&>(self).stopResfresh();
            }));
}

void BaseDialogScrollSwipeContainerEx::stopResfresh() {
    // The timer may fire after the view is destroyed.
    if (_isDestroyed) return;
    spMODAL->setVisible(false);
    stopRefreshAnimation();
    // Ends a glide still under way, which would otherwise go on moving the list after it is put at
    // its top.
    stopAutoCorrect();
    _isRefreshing = false;
    setListY(listYMax());
    refreshItemPostitions();
}

// Two segments of a third each: on a bar of 300 they are 99.9 wide and start at 0 and 199.8.
void BaseDialogScrollSwipeContainerEx::startRefreshAnimation() {
    spREFRESHLine->setVisible(true);
    spBODY->setAlpha(alphaBodyOnRefreshing);
    const double barWidth = workBounds.width;
    for (const auto& segment : {quadRerfesherFrg1, quadRerfesherFrg2}) {
        segment->setSize(barWidth * 0.333, positionRerfesherHeight);
        segment->setVisible(true);
    }
    quadRerfesherFrg1->setX(0);
    quadRerfesherFrg2->setX(barWidth * 0.666);
    EnterFramePlayer::addFunction(frameFunction(&BaseDialogScrollSwipeContainerEx::onRefreshFrame));
}

void BaseDialogScrollSwipeContainerEx::stopRefreshAnimation() {
    spBODY->setAlpha(1);
    quadRerfesherFrg2->setVisible(false);
    spREFRESHLine->setVisible(false);
    EnterFramePlayer::removeFunction(
        frameFunction(&BaseDialogScrollSwipeContainerEx::onRefreshFrame));
}

void BaseDialogScrollSwipeContainerEx::onRefreshFrame() {
    const double barWidth = workBounds.width;
    for (const auto& segment : {quadRerfesherFrg1, quadRerfesherFrg2}) {
        segment->setX(segment->x() + refreherLineStep);
        // A segment past the right end goes back by the bar plus its own width: from 300 to -99.9
        // at width 99.9, just outside the left end, so it slides in again gradually.
        if (segment->x() >= barWidth) segment->setX(segment->x() - (barWidth + segment->width()));
    }
}

// Both frame functions are taken off before the base class destroys the view, so the player stops
// stepping it.
void BaseDialogScrollSwipeContainerEx::destroy() {
    stopAutoCorrect();
    EnterFramePlayer::removeFunction(
        frameFunction(&BaseDialogScrollSwipeContainerEx::onRefreshFrame));
    setTouchable(false);
    SpriteEx::destroy();
}

}  // namespace trivok
