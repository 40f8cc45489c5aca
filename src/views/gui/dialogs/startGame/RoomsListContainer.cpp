/*
 * Fetches the open rooms of one game form, caches the answer by form and shows it as tappable
 * rows. A refresh uses the cache unless forced; otherwise the request goes out through fetchRooms
 * and its answer comes back to onList, which replaces the rows, or changes the empty-list text on
 * failure. Each row is laid out once from its room record and reports a tap through the list to
 * the callback given at construction. The current form index ties these steps together: it is set
 * before any lookup or request, and an answer for another form is dropped.
 */
#include "views/gui/dialogs/startGame/RoomsListContainer.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/commonObjects/ChessCodes.hpp"
#include "framework/core/SystemManager.hpp"
#include "framework/core/lang/LanguageManager.hpp"
#include "framework/shared/GConfig.hpp"
#include "framework/shared/GamePallete.hpp"
#include "framework/utils/Log.hpp"
#include "model/AssetLib.hpp"
#include "model/net/MyServerManager.hpp"
#include "model/vo/GameSessionInfoVO.hpp"
#include "model/vo/PlayerInfo.hpp"
#include "platform/display/NineSlice.hpp"
#include "views/gui/TextFieldEx.hpp"
#include "views/gui/buttons/ButtonCircle.hpp"
#include "views/gui/dialogs/BaseChessDialog.hpp"

namespace trivok {
namespace {

constexpr double LIST_HEIGHT_INSET_X = 10;
constexpr double LIST_HEIGHT_INSET_Y = 6;
// A row's height as a share of the visible height: 400 units give rows of 120.
constexpr double ROW_SHARE = 0.3;
constexpr Rect PIT_GRID{9, 11, 32, 31};
constexpr double EMPTY_SIZE = 50;
constexpr double BIG_SIZE = 50;
constexpr double SMALL_SIZE = 32;
constexpr Color EMPTY_SHADOW = 0x663E1A;

std::string lang(const std::string& key) {
    return LanguageManager::get(key);
}

// A text of a row: fitted on its sample, then shown at that size, with its shadow.
void addText(SpriteEx& row, const Rect& cell, const std::string& text, const std::string& sample,
             double size, Color color, HAlign align) {
    auto field = std::make_shared<TextFieldEx>(TextFieldEx::STYLE_DEFAULT_BOLD, cell.width,
                                               cell.height, sample, std::nullopt, size, color);
    field->setWordWrap(false);
    field->setAlign(align, VAlign::Center);
    field->setAutoScale(true);
    field->setTouchable(false);
    field->setPosition(cell.x, cell.y);
    row.addChild(field);
    BaseChessDialog::textFieldFixSize(*field, sample, text);
    BaseChessDialog::textFieldCreateBevel(*field, BaseChessDialog::BEVEL_DY,
                                          GamePallete::DIALOG_LABEL_SHADOW);
}

// The picture is returned already fitted into its cell, so a caller can still push it against one
// of the cell's edges.
std::shared_ptr<Image> addPicture(SpriteEx& row, const Rect& cell, const std::string& name) {
    auto image = AssetLib::getImage(name);
    image->setTouchable(false);
    row.addChild(image);
    row.fitItemIntoBounds(cell, *image);
    return image;
}

}  // namespace

RoomsListContainer::Fetch RoomsListContainer::fetchRooms = [](int gameIndex,
                                                              GameServerRequest::Handler done) {
    const auto& system = SystemManager::instance();
    const auto server =
        system ? std::dynamic_pointer_cast<MyServerManager>(system->server()) : nullptr;
    if (server) {
        server->pvpGetList(std::move(done), gameIndex);
        return;
    }
    // No app server: the request fails at once, as the transport does.
    GameServerRequest failed("", std::nullopt, {});
    // The request's empty address is what lets onList show "rooms_no_server" instead of
    // "rooms_failed".
    done(failed);
};

RoomsListItem::RoomsListItem(RoomPtr room, const Rect& bounds,
                             std::function<void(const RoomPtr&)> onEnter)
    : _room(std::move(room)), _bounds(bounds), _onEnter(std::move(onEnter)) {}

// Joins a kind and a colour, so a computer on red gives "iconAIRed", or "iconAIRandom" when the
// room's colours are random. A seat outside the players gives an empty name, and a colour that is
// neither red nor black counts as white.
std::string RoomsListItem::seatIconName(const GameSessionInfoVO& room, int seat) {
    if (seat < 0 || seat >= int(room.players.size())) return {};
    const auto& player = room.players[std::size_t(seat)];
    const std::string kind = player->isAI() ? "iconAI" : "iconKing";
    if (room.isRandomColor == 1) return kind + "Random";
    switch (player->color) {
        case ChessCodes::COLOR_RED:
            return kind + "Red";
        case ChessCodes::COLOR_BLACK:
            return kind + "Black";
        default:
            return kind + "White";
    }
}

std::string RoomsListItem::timeText(int timeLimit) {
    // timeLimit is an index into the table, not minutes. An index out of range takes the nearest
    // end: -1 reads the first entry.
    const int index = std::clamp(timeLimit, 0, int(GConfig::timesForGame.size()) - 1);
    const int minutes = GConfig::timesForGame[std::size_t(index)];
    if (minutes == 0) return "-:-";
    return std::to_string(minutes) + " " + lang("minutes_short") + ".";
}

// The row is split by shares of its width: number to 0.1, creator to 0.5, other seats to 0.64,
// clock and time to 0.8, arrow to the end. Changing one share means moving its neighbours. The
// work is done here and not in the constructor because shared_from_this needs an owning pointer.
void RoomsListItem::afterCreate() {
    const double w = _bounds.width;
    const double h = _bounds.height;
    createQuad(0, 0, w, h, GamePallete::PVP_ITEM_BCG, 1, "back");
    const HAlign left = HAlign::Left;
    addText(*this, {0, 0, 0.1 * w, h}, "#" + std::to_string(_room->pvpRoomID), "123456", BIG_SIZE,
            GamePallete::FONT_WHITE, HAlign::Center);

    // Seat 0 stands in when no player is marked as creator; if several are marked, the last one
    // counts.
    int creator = 0;
    for (int i = 0; i < int(_room->players.size()); ++i)
        if (_room->players[std::size_t(i)]->isPVPRoomCreator) creator = i;
    // The remaining seats keep their order: with the creator in seat 1 of three, these are 0 and
    // 2.
    std::vector<int> others;
    for (int i = 0; i < int(_room->players.size()); ++i)
        if (i != creator) others.push_back(i);

    if (!_room->players.empty()) {
        const auto& seat = _room->players[std::size_t(creator)];
        addPicture(*this, {0.1 * w, 0, 0.1 * w, h}, seatIconName(*_room, creator));
        addText(*this, {0.2 * w, 0, 0.3 * w, 0.6 * h}, seat->pvpName.value_or(""), "123456789012",
                BIG_SIZE, GamePallete::FONT_WHITE, left);
        Rect star{0.2 * w, 0.6 * h, 0.08 * w, 0.4 * h};
        Rect rating{0.28 * w, 0.6 * h, 0.22 * w, 0.4 * h};
        // Makes a wide star cell square and gives the spare width to the rating, whose right edge
        // stays put. With w 1000 and h 100 the star shrinks from 80 to 40 wide, and the rating
        // moves from x 280 to 240 while growing from 220 to 260, still ending at 500.
        if (star.width > star.height) {
            const double lost = star.width - star.height;
            star.width = star.height;
            rating.x -= lost;
            rating.width += lost;
        }
        addPicture(*this, star, "img_Star_129_135");
        addText(*this, rating, std::to_string(seat->pvpRating), "12345", SMALL_SIZE,
                GamePallete::FONT_YELLOW, left);
    }
    if (!others.empty()) {
        const Rect cell{0.5 * w, 0, 0.07 * w, h};
        const auto icon = addPicture(*this, cell, seatIconName(*_room, others[0]));
        // Pushed to the right edge of its cell, while the next seat's picture is pushed to the
        // left edge of its own, so the two meet at 0.57 of the width.
        icon->setX(icon->x() + (cell.right() - icon->bounds().right()));
    }
    if (others.size() > 1) {
        const Rect cell{0.57 * w, 0, 0.07 * w, h};
        const auto icon = addPicture(*this, cell, seatIconName(*_room, others[1]));
        icon->setX(icon->x() - (icon->bounds().x - cell.x));
    }
    {
        const Rect cell{0.64 * w, 0, 0.05 * w, h};
        const auto clock = addPicture(*this, cell, "img_ClocksSmall");
        // Moved right so that the clock stands next to its time text.
        clock->setX(clock->x() + (cell.right() - clock->bounds().right()));
    }
    addText(*this, {0.69 * w, 0, 0.11 * w, h}, " " + timeText(_room->timeLimit), "999 min.",
            SMALL_SIZE, GamePallete::FONT_WHITE, left);
    // The texts and pictures are final here; the arrow is a button, so it is added after the
    // flattening.
    flatten();

    cmdEnter = SpriteEx::create<ButtonCircleRightArrow>();
    const Rect cell{0.8 * w, 0, 0.2 * w, h};
    addChild(cmdEnter);
    fitItemIntoBounds(cell, *cmdEnter);
    const double bw = cmdEnter->bounds().width;
    // Sets x in from the right edge by 0.6 of the arrow's width: with w 1000 and an arrow 80 wide,
    // 1000 - 48 = 952.
    cmdEnter->setPosition(cell.right() - 0.6 * bw, cmdEnter->y() + cmdEnter->bounds().height / 2);
    const auto self = std::static_pointer_cast<RoomsListItem>(shared_from_this());
    cmdEnter->onClickedCallback = Callback<>(self, [](RoomsListItem& item) { item.enter(); });
}

RoomsListContainer::RoomsListContainer(const Rect& bounds,
                                       std::function<void(const RoomPtr&)> onRoom)
    : _wholeBounds(bounds), _onRoom(std::move(onRoom)) {
    speedCorrentFactor = 0.15;
    colorRerfesherBcg = 0x663E1A;
    colorRerfesherFrg = 0xE7A048;
    positionRerfesherHeight = 6;
    // The inset is taken off both sides, so an area of 620 by 412 leaves 600 by 400 for the rows.
    _visibleBounds = {bounds.x + LIST_HEIGHT_INSET_X, bounds.y + LIST_HEIGHT_INSET_Y,
                      bounds.width - 2 * LIST_HEIGHT_INSET_X,
                      bounds.height - 2 * LIST_HEIGHT_INSET_Y};
}

void RoomsListContainer::afterCreate() {
    BaseDialogScrollSwipeContainerEx::afterCreate();
    const TexturePtr texture = AssetLib::getTexture("img_PitRect");
    auto background = std::make_shared<NineSlice>(texture, PIT_GRID);
    background->setSize(_wholeBounds.width, _wholeBounds.height);
    background->setPosition(_wholeBounds.x, _wholeBounds.y);
    // Must exist before showEmptyText, which fills it without a null check.
    _emptyView = std::make_shared<SpriteEx>();
    _emptyView->setTouchable(false);
    initialize(background, _visibleBounds, _emptyView);
    showEmptyText("rooms_empty");
}

void RoomsListContainer::onMouseDown(const Touch& touch) {
    BaseDialogScrollSwipeContainerEx::onMouseDown(touch);
    // A press during a refresh is not remembered, so its release cannot choose a row.
    _downAt = isRefreshing() ? std::nullopt : std::optional<Point>(touch.global);
}

void RoomsListContainer::onMouseUp(const Touch& touch, bool ctrlKey, int touchCount) {
    BaseDialogScrollSwipeContainerEx::onMouseUp(touch, ctrlKey, touchCount);
    // Taking the point out makes one press good for one release at most, including the releases
    // rejected below.
    const std::optional<Point> down = std::exchange(_downAt, std::nullopt);
    // The base handler has already run by now, hence the check that the list still exists.
    if (!down || isDestroyed()) return;
    // The travel is measured in the list's own units, whatever the screen's scale.
    const Point a = globalToLocal(*down), b = globalToLocal(touch.global);
    // A move of 3 and 4 units is 5 and still a tap; 9 and 12 make 15, which is a drag.
    if (std::hypot(b.x - a.x, b.y - a.y) > TAP_SLOP) return;
    // A row scrolled partly out of view still has bounds there, so a release outside the work area
    // must not reach it.
    if (!workBounds.contains(b)) return;
    for (const ScrollItemPtr& item : itemsList) {
        const auto row = std::dynamic_pointer_cast<RoomsListItem>(item);
        if (!row || !row->visible() || !row->parent()) continue;
        // The arrow answers its own taps.
        if (row->cmdEnter && row->cmdEnter->bounds(nullptr).contains(touch.global)) return;
        if (row->bounds(nullptr).contains(touch.global)) {
            row->enter();
            return;
        }
    }
}

// Replaces the text by drawing it twice in the same centred box: first the shadow, lowered by
// BEVEL_DY, then the light copy over it. For a visible width of 600 the box is 288 wide and starts
// 156 in. The key is kept for emptyTextKey().
void RoomsListContainer::showEmptyText(const std::string& key) {
    _emptyKey = key;
    _emptyView->removeChildren();
    const Rect& v = _visibleBounds;
    const double bw = v.width * 0.48;
    const double bh = v.height * 0.42;
    const Rect box{v.x + (v.width - bw) / 2, v.y + (v.height - bh) / 2, bw, bh};
    for (const Color color : {EMPTY_SHADOW, GamePallete::FONT_WHITE_DISABLED}) {
        auto field = std::make_shared<TextFieldEx>(TextFieldEx::STYLE_HUGE, box.width, box.height,
                                                   lang(key), std::nullopt, EMPTY_SIZE, color);
        field->setAlign(HAlign::Center, VAlign::Center);
        field->setAutoScale(true);
        field->setTouchable(false);
        field->setPosition(box.x, box.y + (color == EMPTY_SHADOW ? BaseChessDialog::BEVEL_DY : 0));
        _emptyView->addChild(field);
    }
    _emptyView->flatten();
}

void RoomsListContainer::refreshFromServer(int gameIndex, bool force) {
    // Set first, because the cache lookup reads it and a late answer is checked against it.
    _gameIndex = gameIndex;
    if (!force && refreshFromServerCache()) return;
    // The old rows go at once, so none from another form can be tapped while the new list loads.
    clearList();
    startResfresh();
}

void RoomsListContainer::refreshFromObject(int gameIndex, const nlohmann::json& rooms) {
    _gameIndex = gameIndex;
    clearList();
    // Only an array is cached; anything else shows the empty list and leaves the form's earlier
    // cache as it was.
    if (rooms.is_array()) _cached[gameIndex] = rooms;
    showEmptyText("rooms_empty");
    buildRows(rooms);
    stopResfresh();
}

bool RoomsListContainer::refreshFromServerCache() {
    const auto it = _cached.find(_gameIndex);
    // An empty cached array is still a hit: a form without rooms is not asked for again until a
    // pull or a forced refresh. On a miss the rows are left for the caller to clear.
    if (it == _cached.end()) return false;
    clearList();
    showEmptyText("rooms_empty");
    buildRows(it->second);
    return true;
}

void RoomsListContainer::resfresh() {
    const auto self = std::static_pointer_cast<RoomsListContainer>(shared_from_this());
    // The form asked for is captured and compared when the answer arrives. If the player goes from
    // form 0 to form 1 meanwhile, the answer for 0 is dropped whole and is not cached either.
    const int game = _gameIndex;
    fetchRooms(game, GameServerRequest::Handler(
                         self, [game](RoomsListContainer& list, GameServerRequest& request) {
                             if (list._gameIndex == game) list.onList(request);
                         }));
}

void RoomsListContainer::onList(GameServerRequest& request) {
    if (isDestroyed()) return;
    // Rows and choice are dropped before the answer is judged, so a failed request also leaves no
    // room chosen.
    clearList();
    if (_onRoom) _onRoom(nullptr);
    const nlohmann::json& answer = request.responseJSON;
    // The order of the tests matters: each key is checked for presence and type before its value
    // is read. An "ok" that is true or 1.0 instead of the integer 1 counts as a failure.
    const bool ok = request.isSuccess && answer.is_object() && answer.contains("ok") &&
                    answer["ok"].is_number_integer() && answer["ok"].get<std::int64_t>() == 1 &&
                    answer.contains("pvp_rooms") && answer["pvp_rooms"].is_array();
    if (ok) {
        _cached[_gameIndex] = answer["pvp_rooms"];
        showEmptyText("rooms_empty");
        buildRows(answer["pvp_rooms"]);
    } else {
        Log::warn("RoomsListContainer :: the room list could not be loaded: ",
                  answer.is_discarded() ? std::string("(none)") : answer.dump());
        // A request left without an address had no server to go to: say so, not "failed".
        showEmptyText(request.url.empty() ? "rooms_no_server" : "rooms_failed");
    }
    // Reached on success and failure alike, so the refresh ends either way.
    stopResfresh();
}

void RoomsListContainer::buildRows(const nlohmann::json& rooms) {
    if (!rooms.is_array()) return;
    // The height is rounded down to whole units: 401 * 0.3 = 120.3 gives 120.
    const Rect row{0, 0, _visibleBounds.width, std::floor(_visibleBounds.height * ROW_SHARE)};
    const auto self = std::static_pointer_cast<RoomsListContainer>(shared_from_this());
    // The list holds its rows, so a row's callback holding the list strongly would form a cycle
    // and neither would be freed.
    const std::weak_ptr<RoomsListContainer> weak = self;
    for (const auto& entry : rooms) {
        const RoomPtr room = GameSessionInfoVO::fromPvPListResult(entry);
        if (!room) {
            Log::warn("RoomsListContainer :: a room entry that does not read is skipped: ",
                      entry.dump());
            continue;
        }
        addItem(SpriteEx::create<RoomsListItem>(room, row, [weak](const RoomPtr& chosen) {
            if (const auto list = weak.lock(); list && list->_onRoom) list->_onRoom(chosen);
        }));
    }
}

}  // namespace trivok
