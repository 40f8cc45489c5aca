#pragma once
// The list of open online rooms on the new-game dialog's online screen: one row per room of the
// current game form (number, creator, the other seats, time control, an enter button), fetched
// from the app server and kept per form for as long as the dialog lives. A pull reloads it. Every
// entry of an answer is read into a room or skipped; a failed request says so in place of the
// empty-list text and leaves the form's cached list alone.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/core/net/gameServer/GameServerRequest.hpp"
#include "framework/view/BaseDialogScrollSwipeContainerEx.hpp"

namespace trivok {

class GameSessionInfoVO;
class ButtonCircleRightArrow;
using RoomPtr = std::shared_ptr<GameSessionInfoVO>;

// One room's row; only its enter button takes touches.
class RoomsListItem : public SpriteEx, public IScrollSwipeContainerItem {
  public:
    RoomsListItem(RoomPtr room, const Rect& bounds, std::function<void(const RoomPtr&)> onEnter);
    void afterCreate() override;

    NodePtr itemView() override { return shared_from_this(); }
    [[nodiscard]] double itemWidth() const override { return _bounds.width; }
    [[nodiscard]] double itemHeight() const override { return _bounds.height; }
    [[nodiscard]] double paddingLeft() const override { return PADDING; }
    [[nodiscard]] double paddingTop() const override { return PADDING; }
    [[nodiscard]] double paddingRight() const override { return PADDING; }
    [[nodiscard]] double paddingBottom() const override { return PADDING; }
    void destroyItem() override { destroy(); }

    [[nodiscard]] const RoomPtr& room() const { return _room; }
    // The seat pictures of a room, by seat: random ones in a room with random colours.
    [[nodiscard]] static std::string seatIconName(const GameSessionInfoVO& room, int seat);
    // "-:-" without a limit, else "5 min." and the like.
    [[nodiscard]] static std::string timeText(int timeLimit);

    std::shared_ptr<ButtonCircleRightArrow> cmdEnter;
    static constexpr double PADDING = 4;
    // Chooses the row's room, as its arrow does.
    void enter() const {
        if (_onEnter) _onEnter(_room);
    }

  private:
    RoomPtr _room;
    Rect _bounds;
    std::function<void(const RoomPtr&)> _onEnter;
};

class RoomsListContainer : public BaseDialogScrollSwipeContainerEx {
  public:
    // Asks the app server for a form's rooms; the default goes through the game's server.
    using Fetch = std::function<void(int gameIndex, GameServerRequest::Handler completion)>;

    // `bounds`: the dialog's room area; `onRoom` hears a row's room, and none when a server
    // refresh ends.
    RoomsListContainer(const Rect& bounds, std::function<void(const RoomPtr&)> onRoom);
    void afterCreate() override;

    // Shows the form's cached rooms, or fetches them when none are cached or when forced.
    void refreshFromServer(int gameIndex, bool force = false);
    // Shows and caches a list the app server sent with another answer.
    void refreshFromObject(int gameIndex, const nlohmann::json& rooms);
    bool refreshFromServerCache();

    [[nodiscard]] int gameIndex() const { return _gameIndex; }
    [[nodiscard]] bool isCached(int gameIndex) const { return _cached.contains(gameIndex); }
    // The text the empty view shows: "rooms_empty", or "rooms_failed" after a failed request.
    [[nodiscard]] const std::string& emptyTextKey() const { return _emptyKey; }

    // The request every new list makes; by default the game's app server.
    static Fetch fetchRooms;

    // A finger that moves further than this between down and up drags the list, not a row.
    static constexpr double TAP_SLOP = 12;

  protected:
    void resfresh() override;
    // A tap anywhere on a row chooses its room; a drag only moves the list.
    void onMouseDown(const Touch& touch) override;
    void onMouseUp(const Touch& touch, bool ctrlKey, int touchCount) override;

  private:
    std::optional<Point> _downAt;
    void onList(GameServerRequest& request);
    void buildRows(const nlohmann::json& rooms);
    void showEmptyText(const std::string& key);

    Rect _wholeBounds, _visibleBounds;
    std::function<void(const RoomPtr&)> _onRoom;
    std::shared_ptr<SpriteEx> _emptyView;
    std::string _emptyKey;
    int _gameIndex = 0;
    std::map<int, nlohmann::json> _cached;
};

}  // namespace trivok
