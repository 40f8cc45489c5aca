/*
 * Shows a finished game's result and carries out the user's choice once the dialog has gone.
 * Static methods work out the title, the buckets and the rating texts from the session record
 * alone, and the layout methods then place them on the dialog's named items. The buttons only note
 * an action and start the closing; the hide handler performs it. The session is never null after
 * construction, so the methods use it unchecked.
 */
#include "views/gui/dialogs/endGame/DialogEndGame.hpp"

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/commonObjects/ChessCodes.hpp"
#include "framework/shared/EVENTS.hpp"
#include "framework/shared/GamePallete.hpp"
#include "framework/utils/DateUtil.hpp"
#include "framework/utils/Log.hpp"
#include "model/AssetLib.hpp"
#include "model/vo/GameSessionInfoVO.hpp"
#include "model/vo/PlayerInfo.hpp"
#include "platform/display/Image.hpp"
#include "views/gui/TextFieldEx.hpp"
#include "views/gui/buttons/BaseDialogButtonEx.hpp"
#include "views/gui/dialogs/DialogsManager.hpp"
#include "views/gui/dialogs/startGame/DialogStartGame.hpp"

namespace trivok {

namespace {

constexpr const char* DRAW_LABEL = "dlg_end_draw";
// The close button overhangs the frame's corner; home and replay its lower edge.
constexpr double CLOSE_DX = 0.35;
constexpr double CLOSE_DY = -0.4;
constexpr double BUTTONS_DY = 0.4;
constexpr double SHARED_FIRST_GROWTH = 1.07;
constexpr double SHARED_THIRD_SHRINK = 0.9;
constexpr double TOTAL_FONT_GROWTH = 1.5;
constexpr double CHANGE_FONT_GROWTH = 0.7;
constexpr double NORATING_WIDTH = 0.45;  // of the back picture's width

// An online game always counts; an offline one counts only if getHumanEnemy(1) finds nobody.
// Otherwise the title names neither win nor loss.
bool isRated(const GameSessionInfoVO& session) {
    return session.isPvP || !session.getHumanEnemy(1);
}

// Completes an asset name, as in "iconKing" + "Red". A colour that is neither white nor red falls
// to black.
std::string colourSuffix(Colour colour) {
    if (colour == ChessCodes::COLOR_WHITE) return "White";
    if (colour == ChessCodes::COLOR_RED) return "Red";
    return "Black";
}

// Cuts toward zero, so 14.4 gives 14 and -14.4 gives -14.
int whole(double v) {
    return static_cast<int>(v);
}

}  // namespace

void DialogEndGame::show(std::shared_ptr<GameSessionInfoVO> session) {
    // Without a record there is nothing to show, so the call does nothing.
    if (!session) return;
    ViewParams params;
    params.data = Params{std::move(session)};
    DialogsManager::instance()->showDialog(DialogClass::of<DialogEndGame>(), std::move(params));
}

DialogEndGame::DialogEndGame(ViewParams viewParams) : BaseChessDialog(std::move(viewParams)) {
    // The argument has been moved into the base by now; params here is the base's member. A
    // missing or foreign payload falls through to an empty session.
    if (const auto* given = std::any_cast<Params>(&params.data)) _session = given->gi;
    if (!_session) _session = std::make_shared<GameSessionInfoVO>();
    logSummary();
}

// -- what the record says -------------------------------------------------------------------

std::string DialogEndGame::titleKey(const GameSessionInfoVO& session) {
    if (!isRated(session) || session.gameEndIsDraw) return "dlg_end_title";
    const auto me = session.getMyPlayerInfo();
    const bool first = me && me->place == 0;
    // Places count from 0. Nobody at place 1 means that the first place was shared, so the user
    // gets the neutral title and not a win.
    if (first && !session.getPlayerByPlace(1)) return "dlg_end_title";
    return first ? "dlg_end_title_win" : "dlg_end_title_lose";
}

std::vector<DialogEndGame::Bucket> DialogEndGame::buckets(const GameSessionInfoVO& session) {
    const bool two = session.gameIndex == GameSessionInfoVO::GAME_CHESS2;
    const bool draw = session.gameEndIsDraw;
    const bool sharedFirst = !session.getPlayerByPlace(1);
    std::size_t count = two ? 1 : 3;
    std::array<double, 3> sizes = {0.8, 0.7, 0.55};
    // Bucket 0, the winner's, stands near the middle, bucket 1 on the left and bucket 2 on the
    // right.
    std::array<double, 3> places = {0.52, 0.22, 0.79};
    std::array<std::string, 3> labels = {"dlg_end_winner", "dlg_end_1", "dlg_end_2"};
    // With two players and a winner, count stays 1, so a single bucket stands in the centre.
    if (two || draw) places = {0.5, 0.23, 0.77};
    if (draw) {
        sizes = {0.7, 0.7, 0.7};
        // A draw for two shows equal buckets at a third and two thirds of the width.
        if (two) {
            count = 2;
            labels = {DRAW_LABEL, DRAW_LABEL, ""};
            places = {0.33, 0.66, 0};
        } else {
            labels = {DRAW_LABEL, "", ""};
        }
    }
    // A first place shared among three levels the two leading buckets: (0.8 + 0.7) / 2 * 1.07 =
    // 0.8025, and the third shrinks to 0.55 * 0.9 = 0.495. In a draw the sizes start at 0.7, which
    // gives 0.749 and 0.63.
    if (!two && sharedFirst) {
        const double first = (sizes[0] + sizes[1]) / 2 * SHARED_FIRST_GROWTH;
        sizes[0] = sizes[1] = first;
        sizes[2] *= SHARED_THIRD_SHRINK;
        labels[0] = labels[1] = DRAW_LABEL;
    }
    std::vector<Bucket> out;
    for (std::size_t i = 0; i < count; ++i) {
        std::shared_ptr<PlayerInfo> seat;
        // In a draw where somebody does hold place 1, places don't rank the seats, so they are
        // taken in the order of the players' list.
        if (draw && !sharedFirst) {
            if (i < session.players.size()) seat = session.players[i];
        } else {
            seat = session.getPlayerByPlace(static_cast<int>(i));
        }
        // On a shared first place, bucket 1 finds nobody at place 1 and gets its seat from this
        // second lookup at place 0. The result can still be null, and createBuckets then leaves
        // out the icon.
        if (!seat) seat = session.getPlayerByPlace(0, 1);
        out.push_back({places[i], sizes[i], labels[i], std::move(seat)});
    }
    return out;
}

DialogEndGame::RatingNote DialogEndGame::ratingNote(const GameSessionInfoVO& session) {
    // The unrated test comes first, so an unrated game with the cheat flag set still reads as
    // unrated.
    if (!session.gameEndNeedUpdateRating) return RatingNote::Unrated;
    if (session.gameEndHasCheated) return RatingNote::Cheated;
    return RatingNote::Shown;
}

std::string DialogEndGame::ratingChangeText(const GameSessionInfoVO& session) {
    const auto me = session.getMyPlayerInfo();
    const int delta = me ? me->gameEndRatingDelta : 0;
    if (delta == 0) return LANG("stil");
    const int was = me ? me->pvpRating : 0;
    // The sign is written as text and the number through abs, so a loss doesn't show two minus
    // signs; a gain of 8 on 1500 reads "1500 + 8:".
    return std::to_string(was) + (delta > 0 ? " + " : " - ") + std::to_string(std::abs(delta)) +
           ":";
}

void DialogEndGame::logSummary() const {
    std::string seats;
    for (const auto& seat : _session->players) {
        seats += " [color " + std::to_string(seat->color) + ", me " + std::to_string(seat->isMe) +
                 ", ai " + std::to_string(seat->isAI()) + ", place " + std::to_string(seat->place) +
                 ", delta " + std::to_string(seat->gameEndRatingDelta) + "]";
    }
    Log::log("DialogEndGame :: DialogEndGame :: pvp ", _session->isPvP, ", draw ",
             _session->gameEndIsDraw, seats);
}

// -- building -------------------------------------------------------------------------------

void DialogEndGame::initGraphics() {
    BaseChessDialog::initGraphics();
    setDialogTitle(LANG(titleKey(*_session)));
    initCloseButton(CLOSE_DX, CLOSE_DY, true);
    // The callbacks need a shared pointer to the dialog, which shared_from_this can't give inside
    // the constructor, so the wiring is done here.
    const auto self = std::static_pointer_cast<DialogEndGame>(shared_from_this());
    const auto wire = [&](const char* name, void (DialogEndGame::*action)()) {
        const auto button = std::dynamic_pointer_cast<BaseDialogButtonEx>(getUIItem(name));
        // A layout without this button is accepted; the dialog just lacks that action.
        if (!button) return;
        button->setY(button->y() + button->height() * BUTTONS_DY);
        button->setEnabled(true);
        button->onClickedCallback = Callback<>(self, action);
    };
    wire("cmdHome", &DialogEndGame::onHome);
    wire("cmdReplay", &DialogEndGame::onReplay);
    createBuckets();
    layoutTimeRow();
    layoutRatingRow();
}

void DialogEndGame::createBuckets() {
    const auto area = getUIContainer("spContainerBuckets");
    // The podium is sized from the container's bounds, so without them no bucket is built and
    // bucketViews stays empty.
    if (!area || !area->containerBounds) return;
    const double W = area->containerBounds->width;
    const double H = area->containerBounds->height;
    int index = 0;
    for (const Bucket& bucket : buckets(*_session)) {
        auto holder = std::make_shared<Node>();
        holder->setName("bucket_" + std::to_string(index));
        holder->setTouchable(false);
        auto pit = AssetLib::getImage("img_BucketEmpty");
        const double height = whole(bucket.size * H);
        const double width = height;
        pit->setWidth(width);
        pit->setHeight(height);
        // The holder's x is the bucket's centre line, so each child is shifted left by half its
        // own width.
        pit->setPosition(-width / 2, 0);
        holder->addChild(pit);
        if (bucket.seat) {
            const bool ai = bucket.seat->isAI();
            auto icon = AssetLib::getImage(std::string(ai ? "iconAI" : "iconKing") +
                                           colourSuffix(bucket.seat->color));
            const double side = whole(width * (ai ? AI_ICON : PERSON_ICON));
            icon->setWidth(side);
            icon->setHeight(side);
            // The icon sits 5 percent of its side above the middle. In a bucket 240 high a
            // person's icon is 192, and its top is at 24 - 9.6 = 14.4, cut to 14.
            icon->setPosition(-whole(side / 2), whole((height - side) / 2 - side * 0.05));
            icon->setName("icon");
            holder->addChild(icon);
        }
        if (!bucket.label.empty()) {
            auto label = std::make_shared<TextFieldEx>(
                TextFieldEx::STYLE_DEFAULT_BOLD, whole(width), whole(height * LABEL_HEIGHT),
                LANG(bucket.label), std::nullopt, LABEL_FONT_SIZE, GamePallete::FONT_WHITE);
            label->setName("label_" + std::to_string(index));
            label->setAlign(HAlign::Center, VAlign::Center);
            label->setWordWrap(false);
            // Scaling is on only until the fitted size has been stored as the font size; the box
            // is measured for placing after that.
            label->setAutoScale(true);
            label->updateFontSizeFromRealSize();
            label->setAutoScale(false);
            // The label straddles the bucket's lower edge, half above it and half below.
            label->setPosition(-whole(label->boxWidth() / 2),
                               whole(height - label->boxHeight() / 2));
            holder->addChild(label);
            textFieldCreateBevel(*label, BEVEL_DY, GamePallete::DIALOG_LABEL_SHADOW);
        }
        // Taking the height from a common line makes buckets of different sizes stand on one
        // floor: in a podium 300 high, buckets of 240 and 210 start at 0 and 30.
        holder->setPosition(bucket.place * W, whole(H * BOTTOM_LINE) - height);
        area->addChild(holder);
        _bucketViews.push_back(holder);
        ++index;
    }
}

void DialogEndGame::layoutTimeRow() {
    const auto back = getUIImage("img_DialogBack_800_808");
    const auto icon = getUIImage("img_Time_100_104");
    const auto text = getUIText("txtTime");
    if (!back || !icon || !text) return;
    // Left alignment comes before measuring, because the text's right edge is used below as its
    // width.
    text->setAlign(HAlign::Left, text->vAlign());
    text->setText(DateUtil::getTimeStringHMSBySeconds(_session->gameEndTimeSecondsSpent));
    const double gap = icon->width() / 3;
    const double textWidth = text->textBounds().right();
    const double row = textWidth + icon->width() + gap;
    // Icon, gap and text are centred as one row. On a back 800 wide at 0, an icon of 60 and a text
    // of 180 make a row of 260, so the icon goes to 270 and the text to 350.
    icon->setX(back->x() + (back->width() - row) / 2);
    text->setX(icon->x() + icon->width() + gap);
    textFieldCreateBevel(*text, BEVEL_DY, GamePallete::DIALOG_LABEL_SHADOW);
}

void DialogEndGame::layoutRatingRow() {
    const auto back = getUIImage("img_DialogBack_800_808");
    const auto holder = getUIImage("img_StarHolder_129_135");
    const auto star = getUIImage("img_Star_129_135");
    const auto clock = getUIImage("img_Time_100_104");
    const auto change = getUIText("txtRatingChange");
    const auto total = getUIText("txtRatingTotal");
    // The star and the clock may be missing; the row is still laid out, with no gap if there is no
    // clock.
    if (!back || !holder || !change || !total) return;
    change->setAlign(HAlign::Left, VAlign::Bottom);
    change->setFontName(TextFieldEx::getFontnameByStyle(TextFieldEx::STYLE_DEFAULT_BOLD));
    change->setBold(TextFieldEx::style(TextFieldEx::STYLE_DEFAULT_BOLD).bold);
    total->setAlign(HAlign::Left, VAlign::Top);
    const RatingNote note = ratingNote(*_session);
    if (note != RatingNote::Shown) {
        // The explanation takes the height of both lines and may wrap, since the total is hidden.
        change->setSize(whole(back->width() * NORATING_WIDTH),
                        change->boxHeight() + total->boxHeight());
        change->setWordWrap(true);
        change->setColor(GamePallete::FONT_HALF_DISABLED);
        change->setAutoScale(true);
        // The enum's number is part of the text key, so renumbering RatingNote would ask for other
        // texts.
        change->setText(LANG("dlg_end_norating_" + std::to_string(static_cast<int>(note))));
        total->setVisible(false);
    } else {
        // The total grows upward with its lower edge fixed: a box 80 high moves up 20 and becomes
        // 100.
        const double grow = whole(total->boxHeight() / 4);
        total->setY(total->y() - grow);
        total->setSize(total->boxWidth(), total->boxHeight() + grow);
        total->setFontSize(total->fontSize() * TOTAL_FONT_GROWTH);
        change->setFontSize(change->fontSize() * CHANGE_FONT_GROWTH);
        change->setText(ratingChangeText(*_session));
        const auto me = _session->getMyPlayerInfo();
        total->setText(std::to_string(me ? me->gameEndRating : 0));
    }
    const double gap = clock ? clock->width() / 3 : 0;
    // The wider of the two lines sets the row's width; a hidden total must not count.
    const double textWidth =
        std::max(change->textBounds().right(), total->visible() ? total->textBounds().right() : 0);
    const double row = textWidth + holder->width() + gap;
    // The star's offset is read before the holder moves, so that it can be kept after the move.
    const double starDx = star ? star->x() - holder->x() : 0;
    holder->setX(back->x() + (back->width() - row) / 2);
    if (star) star->setX(holder->x() + starDx);
    const double textX = whole(holder->x() + holder->width() + gap);
    change->setX(textX);
    total->setX(textX);
    textFieldCreateBevel(*change, BEVEL_DY, GamePallete::DIALOG_LABEL_SHADOW);
    if (total->visible()) textFieldCreateBevel(*total, BEVEL_DY, GamePallete::DIALOG_LABEL_SHADOW);
}

// -- the buttons ----------------------------------------------------------------------------

void DialogEndGame::onHome() {
    // Once the dialog is closing, a further click can't replace the action already chosen.
    if (closing()) return;
    _onAfterClose = After::Home;
    close();
}

void DialogEndGame::onReplay() {
    if (closing()) return;
    _onAfterClose = After::Replay;
    close();
}

void DialogEndGame::onCloseDialogButtonClicked() {
    onHome();
}

void DialogEndGame::onAnimateHideCompleted() {
    // The manager lets go of the dialog in the call below; the action runs after it has gone.
    const auto keep = shared_from_this();
    const auto session = _session;
    BaseChessDialog::onAnimateHideCompleted();
    // Taking the action and clearing it in one go means that a repeated call would do nothing.
    const After after = std::exchange(_onAfterClose, After::Nothing);
    auto& bus = EVENTS::instance();
    if (after == After::Home) {
        bus.dispatch(EVENTS::ev_ENDGAME_CLOSED);
    } else if (after == After::Replay && session->isPvP) {
        // After an online game the closed event goes out before the new-game dialog is requested,
        // and that dialog receives the old session.
        bus.dispatch(EVENTS::ev_ENDGAME_CLOSED);
        ViewParams params;
        params.data = DialogStartGame::Params{true, session};
        DialogsManager::instance()->showDialog(DialogClass::of<DialogStartGame>(),
                                               std::move(params));
    } else if (after == After::Replay) {
        bus.dispatch(EVENTS::ev_ENDGAME_CLOSED_RESTART);
    }
}

}  // namespace trivok
