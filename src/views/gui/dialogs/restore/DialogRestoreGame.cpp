/*
 * Shows the resume offer and hands back one yes or no. show passes the parameters through the
 * dialog manager into the constructor, which moves them into _given, and initGraphics builds the
 * message, the board picture and the two buttons from there. The buttons only record the answer
 * and start the close. The callback runs from onAnimateHideCompleted, when the hide animation has
 * ended. The answer starts as false, so a close that records nothing counts as a refusal.
 */
#include "views/gui/dialogs/restore/DialogRestoreGame.hpp"

#include "engine/base/GameEngine.hpp"
#include "framework/mobile/utils/SpritesUtil.hpp"
#include "framework/shared/GamePallete.hpp"
#include "model/vo/GameSessionInfoVO.hpp"
#include "platform/text/TextField.hpp"
#include "views/gameViews/game02Items/Game02Field.hpp"
#include "views/gameViews/game03Items/Game03Field.hpp"
#include "views/gui/buttons/BaseDialogButtonEx.hpp"
#include "views/gui/dialogs/DialogsManager.hpp"

namespace trivok {

namespace {

constexpr int BOARD2_SIDE = 8;
constexpr int BOARD3_SIDE = 12;
constexpr double BUTTONS_DY = 0.4;
constexpr double MESSAGE_SIZE = 56;

}  // namespace

void DialogRestoreGame::show(Params given) {
    ViewParams params;
    params.data = std::move(given);
    DialogsManager::instance()->showDialog(DialogClass::of<DialogRestoreGame>(), std::move(params));
}

DialogRestoreGame::DialogRestoreGame(ViewParams viewParams)
    : BaseChessDialog(std::move(viewParams)) {
    // The pointer form of any_cast gives null when the data is empty or of another type. _given
    // then keeps its defaults, and initBoard draws nothing.
    if (auto* given = std::any_cast<Params>(&params.data)) _given = std::move(*given);
}

// Builds a flat list of pairs, from-cell then to-cell, so its length is even. Last moves 12 to 20
// and 52 to 44 give {12, 20, 52, 44}. A player who has not moved yet adds nothing, and a game
// without moves gives an empty list.
std::vector<int> DialogRestoreGame::previousMoves(const GameEngine& engine, bool twoPlayers) {
    const int n = twoPlayers ? 2 : engine.playersAliveCount();
    std::vector<int> cells;
    for (int k = 0; k < n; ++k) {
        const auto move = engine.getLastMove(k);
        if (!move) continue;
        cells.push_back(move->first);
        cells.push_back(move->second);
    }
    return cells;
}

// The points arrive as a negative number and are shown as a positive one: -15 reads as 15, with
// the plural form chosen for 15. Zero or above gives the second line only when leavingCountsAsLoss
// is set, and otherwise the text is the age line alone.
std::string DialogRestoreGame::message(const std::string& age, int canLoseRatingPoints,
                                       bool leavingCountsAsLoss) {
    std::string text = LANG_R("dlg_restore_message1", age);
    if (canLoseRatingPoints < 0) {
        const int points = -canLoseRatingPoints;
        text += "\n" + LANG_R("dlg_restore_message2", std::to_string(points),
                              LanguageManager::getPlural("point", points));
    } else if (leavingCountsAsLoss) {
        text += "\n" + LANG("dlg_restore_message2_nothing");
    }
    return text;
}

void DialogRestoreGame::initGraphics() {
    BaseChessDialog::initGraphics();
    setDialogTitle(LANG("dlg_restore_title"));
    if (const auto text = getUIText("txtMessage")) {
        text->setWordWrap(true);
        text->setAlign(HAlign::Center, VAlign::Center);
        text->setFontSize(MESSAGE_SIZE);
        text->setAutoScale(true);
        textFieldFixSize(
            *text, std::nullopt,
            message(_given.timeString, _given.canLoseRatingPoints, _given.leavingCountsAsLoss));
        textFieldCreateBevel(*text, BEVEL_DY, GamePallete::DIALOG_LABEL_SHADOW);
    }
    if (const auto area = getUIContainer("spContainerBoard"); area && area->containerBounds) {
        // Takes the area's position but its bounds' size, because the board is added to spBody
        // beside the area and not inside it.
        initBoard(Rect{area->x(), area->y(), area->containerBounds->width,
                       area->containerBounds->height});
    }
    const auto self = std::static_pointer_cast<DialogRestoreGame>(shared_from_this());
    const auto wire = [&](const char* name, void (DialogRestoreGame::*action)()) {
        const auto button = std::dynamic_pointer_cast<BaseDialogButtonEx>(getUIItem(name));
        if (!button) return;
        button->setY(button->y() + button->height() * BUTTONS_DY);
        button->onClickedCallback = Callback<>(self, action);
    };
    wire("cmdOK", &DialogRestoreGame::onOKClicked);
    wire("cmdNo", &DialogRestoreGame::onNoClicked);
}

// Creates one of the two boards, by the game index, and leaves the other pointer null. Without an
// engine or session the dialog still works, just without a picture. The area is used unchecked
// here because initGraphics calls this only after finding it.
void DialogRestoreGame::initBoard(const Rect& r) {
    if (!_given.engine || !_given.gsi || !spBody) return;
    const GameEngine& engine = *_given.engine;
    const auto area = getUIContainer("spContainerBoard");
    const bool two = _given.gsi->gameIndex == GameSessionInfoVO::GAME_CHESS2;
    const std::vector<int> marks = previousMoves(engine, two);
    if (two) {
        spField2 = Game02Field::create(false, 0);
        spField2->placeIn(r);
        // Directly above the area's own index, so whatever lies higher in the body stays in front
        // of the board.
        spBody->addChildAt(spField2, spBody->childIndex(*area) + 1);
        spField2->drawField(engine.field(), BOARD2_SIDE, BOARD2_SIDE);
        if (!marks.empty()) spField2->selectCellLastMove(&marks);
        // The board is only a picture, so neither it nor its parts may take touches.
        SpritesUtil::setTouchableRecursive(spField2.get(), false);
    } else {
        spField3 = Game03Field::create(false, 0);
        spField3->placeIn(r);
        spBody->addChildAt(spField3, spBody->childIndex(*area) + 1);
        spField3->drawField(engine.field(), BOARD3_SIDE, BOARD3_SIDE);
        if (!marks.empty()) spField3->selectCellLastMove(&marks);
        SpritesUtil::setTouchableRecursive(spField3.get(), false);
    }
    SpritesUtil::setTouchableRecursive(area.get(), false);
}

void DialogRestoreGame::onOKClicked() {
    // A tap during the hide animation must not change an answer already given.
    if (closing()) return;
    _onResultCallbackArg = true;
    close();
}

void DialogRestoreGame::onNoClicked() {
    if (closing()) return;
    _onResultCallbackArg = false;
    close();
}

void DialogRestoreGame::onAnimateHideCompleted() {
    // The manager lets go of the dialog in the call below; the answer goes out after that.
    const auto keep = shared_from_this();
    BaseChessDialog::onAnimateHideCompleted();
    // The callback is moved out of _given before it runs, so the dialog no longer holds it and a
    // second pass could not send the answer again.
    const Callback<bool> answer = std::exchange(_given.onCompleted, {});
    answer(_onResultCallbackArg);
}

void DialogRestoreGame::destroy() {
    if (spField2) spField2->destroy();
    if (spField3) spField3->destroy();
    spField2.reset();
    spField3.reset();
    BaseChessDialog::destroy();
}

}  // namespace trivok
