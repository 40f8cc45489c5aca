#pragma once
// The drag list: a vertical list inside a clipped window that follows the finger, stretches up to
// half a window beyond either end, flings by the speed of the last frame's movement, settles back
// smoothly, and reloads its content when pulled down far enough, with a bar of moving segments at
// the top while it loads. A subclass sets its looks in its constructor, calls initialize once and
// overrides resfresh (start loading; call stopResfresh when done). Touches during a load are
// ignored and a blocker keeps them from the items.

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "framework/view/SpriteEx.hpp"
#include "platform/display/Image.hpp"

namespace trivok {

// A view the drag list can hold. The list reads the height and the paddings, records the place
// it computed (displayPosX/Y, shown or not), and destroys the item when it clears.
class IScrollSwipeContainerItem {
  public:
    virtual ~IScrollSwipeContainerItem() = default;
    [[nodiscard]] virtual NodePtr itemView() = 0;
    [[nodiscard]] virtual double itemWidth() const = 0;
    [[nodiscard]] virtual double itemHeight() const = 0;
    [[nodiscard]] virtual double paddingLeft() const { return 0; }
    [[nodiscard]] virtual double paddingTop() const { return 0; }
    [[nodiscard]] virtual double paddingRight() const { return 0; }
    [[nodiscard]] virtual double paddingBottom() const { return 0; }
    virtual void destroyItem() {}
    double displayPosX = 0;
    double displayPosY = 0;
};

using ScrollItemPtr = std::shared_ptr<IScrollSwipeContainerItem>;

class BaseDialogScrollSwipeContainerEx : public SpriteEx {
  public:
    BaseDialogScrollSwipeContainerEx();
    // Makes the whole view touchable (create() runs it).
    void afterCreate() override;

    // Once, after the subclass's settings: the background (stretched by the caller), the work
    // window in this view's units, and the view shown while the list is empty.
    void initialize(const NodePtr& background, const Rect& window, const NodePtr& emptyView);

    void addItem(const ScrollItemPtr& item);
    void clearList();
    void refreshItemPostitions();

    [[nodiscard]] const std::vector<ScrollItemPtr>& items() const { return itemsList; }
    [[nodiscard]] double listY() const { return spLIST->y(); }
    [[nodiscard]] double listHeight() const { return _listHeight; }
    [[nodiscard]] bool isRefreshing() const { return _isRefreshing; }
    [[nodiscard]] bool isSettling() const { return _scrollPointFinish.has_value(); }
    [[nodiscard]] bool isEmptyShown() const { return spEMPTY->parent() != nullptr; }
    [[nodiscard]] const Rect& workWindow() const { return workBounds; }
    [[nodiscard]] double listYMax() const { return workBounds.y; }
    [[nodiscard]] double listYMin() const {
        return std::min(listYMax(), workBounds.y - _listHeight + workBounds.height);
    }
    [[nodiscard]] double listMaxElasticHeight() const { return std::floor(workBounds.height / 2); }

    void destroy() override;

  protected:
    void startResfresh();
    // Loads the content; the base only waits two seconds.
    virtual void resfresh();
    void stopResfresh();
    void toggleEmptyContainer(bool show);

    void onMouseDown(const Touch& touch) override;
    void onMouseMoved(const Touch& touch) override;
    void onMouseUp(const Touch& touch, bool ctrlKey, int touchCount) override;

    double speedCorrentFactor = 0.15;
    double scrollJerkFactor = 5;
    Color colorRerfesherBcg = 0x808080;
    Color colorRerfesherFrg = 0x404040;
    double positionRerfesherY = 1;
    double positionRerfesherHeight = 10;
    double refreherLineStep = 5;
    double alphaBodyOnRefreshing = 0.8;

    std::vector<ScrollItemPtr> itemsList;
    Rect workBounds;
    std::shared_ptr<SpriteEx> spBACKGROUND, spBODY, spLIST, spREFRESHLine, spEMPTY;
    std::shared_ptr<Quad> spMODAL, quadRerfesherBcg, quadRerfesherFrg1, quadRerfesherFrg2;

  private:
    void onMouse(const Touch& touch, bool isDown, bool isUp);
    // Shows the pull's share of the bar; answers whether the pull is complete.
    bool drawRefresherLine(double target);
    void startRefreshAnimation();
    void stopRefreshAnimation();
    void onRefreshFrame();
    void startAutoCorrect();
    void stopAutoCorrect();
    void onAutoCorrectFrame();
    void setListY(double y);
    Callback<> frameFunction(void (BaseDialogScrollSwipeContainerEx::*step)());

    double _listHeight = 0;
    bool _isRefreshing = false;
    std::optional<Point> _scrollPointStart;
    double _scrollListYStart = 0;
    Point _scrollPointCurrent;
    // The movement of the last frame that saw moves: a mouse reports many moves a frame, and a
    // fling must carry the frame's whole movement on, not the last event's sliver.
    double _scrollJerkHeight = NAN;
    std::int64_t _jerkFrame = -1;
    std::optional<double> _scrollPointFinish;
};

}  // namespace trivok
