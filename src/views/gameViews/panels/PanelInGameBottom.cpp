/*
 * Lays out a row of buttons and the move list, and swaps them for a message with an optional
 * button and countdown. Clicks go through onButton() to the owner's callbacks, indexed by button.
 * A message remembers which buttons it hid; closing it by its button, by the countdown or by a
 * null text leads to hideMessage(), which brings them back and then runs the message's callback.
 * Positions are in layout units, and the whole panel is scaled to the given bounds.
 */
#include "views/gameViews/panels/PanelInGameBottom.hpp"

#include <algorithm>
#include <cmath>

#include "framework/shared/GamePallete.hpp"
#include "framework/utils/EnterFramePlayer.hpp"
#include "platform/numbers/Numbers.hpp"

namespace trivok {

namespace {
constexpr double MESSAGE_GAP = 10;  // the least room between the message and its button
}  // namespace

// Building is a second step because the buttons' callbacks use shared_from_this(), which works
// once a shared pointer owns the panel.
std::shared_ptr<PanelInGameBottom> PanelInGameBottom::create(
    const PanelInGameBottomParams& params) {
    auto panel = std::make_shared<PanelInGameBottom>(ViewParams{});
    panel->build(params);
    return panel;
}

void PanelInGameBottom::build(const PanelInGameBottomParams& params) {
    _built = true;
    setName(JSON_NAME);
    rcBounds = params.bound;
    clickCallbacks = params.callbacks;
    buildFromLayout();
    if (rcBounds) {
        setPosition(rcBounds->x, rcBounds->y);
        // The width alone sets the scale; the height given in the bounds is replaced by the
        // layout's height at that scale.
        setScale(rcBounds->width / LAYOUT_WIDTH);
        rcBounds->height = LAYOUT_HEIGHT * scaleY();
    }
    _btnWidth = 0.8 * LAYOUT_HEIGHT;
    _btnY0 = LAYOUT_HEIGHT / 2;
    _btnX0 = LEFT_MARGIN;
    createButtons();
    createNotation();
}

template <class Button>
void PanelInGameBottom::addRowButton(std::shared_ptr<Button>& field, const char* name,
                                     int callback) {
    field = SpriteEx::create<Button>();
    field->setName(name);
    field->setWidth(_btnWidth);
    field->setScaleY(field->scaleX());
    field->setY(_btnY0);
    field->onClickedCallback =
        Callback<>(std::static_pointer_cast<PanelInGameBottom>(shared_from_this()),
                   [callback](PanelInGameBottom& panel) { panel.onButton(callback); });
    addChild(field);
    posConfig.push_back(field);
}

void PanelInGameBottom::createButtons() {
    addRowButton(cmdExit, "cmdExit", MENU);
    addRowButton(cmdRotateBoard, "cmdRotateBoard", ROTATE);
    addRowButton(cmdSwapFiguresOn, "cmdSwapFiguresOn", FLIP);
    addRowButton(cmdSwapFiguresOff, "cmdSwapFiguresOff", FLIP);
    addRowButton(cmdUndoMove, "cmdUndoMove", UNDO);
    addRowButton(cmdHint, "cmdHint", HINT);
    cmdSwapFiguresOn->setVisible(false);
    layOutButtons();
}

// Starts a tenth of a button's width after cmdHint, so the buttons must be laid out first. Hiding
// buttons later does not move it.
void PanelInGameBottom::createNotation() {
    pnlNotation = std::make_shared<NotationPanel>();
    const double x = cmdHint->x() + _btnWidth / 2 + 0.1 * _btnWidth;
    pnlNotation->setPosition(x, 0.1 * LAYOUT_HEIGHT);
    pnlNotation->setDisplayWidth(LAYOUT_WIDTH - 2 * LEFT_MARGIN - x);
    pnlNotation->setDisplayHeight(0.8 * LAYOUT_HEIGHT);
    pnlNotation->updateTextFields();
    addChild(pnlNotation);
}

void PanelInGameBottom::layOutButtons() {
    double cursor = _btnX0;
    for (const auto& button : posConfig) {
        if (!button->visible()) continue;
        // x is the button's centre. From cursor 0 with buttons 100 wide, the first centres are 55
        // and 160, which leaves a gap of 5 between them; a hidden button takes no room.
        button->setX(cursor + 0.55 * _btnWidth);
        cursor = button->x() + _btnWidth / 2;
    }
}

void PanelInGameBottom::setFiguresFlipped(bool on) {
    _isFiguresFlipped = on;
    cmdSwapFiguresOn->setVisible(on);
    cmdSwapFiguresOff->setVisible(!on);
    layOutButtons();
}

void PanelInGameBottom::setHintEnabled(bool on) {
    _isHintEnabled = on;
    cmdHint->setVisible(on);
    layOutButtons();
}

void PanelInGameBottom::setUndoEnabled(bool on) {
    _isUndoEnabled = on;
    cmdUndoMove->setVisible(on);
    layOutButtons();
}

void PanelInGameBottom::onButton(int call) {
    if (call == FLIP) setFiguresFlipped(!_isFiguresFlipped);
    // A copy is called because the owner may destroy the panel from the callback, and destroy()
    // empties the stored one.
    const Callback<> callback = clickCallbacks[std::size_t(call)];
    callback();
}

void PanelInGameBottom::showMessage(const std::optional<std::string>& text,
                                    const std::string& buttonText, int seconds,
                                    Callback<> callback) {
    const double boxWidth = std::floor(cmdHint->x() - cmdExit->x());
    const double boxHeight = std::floor(cmdExit->height());
    const bool hasButton = !callback.empty();
    if (!text) {
        hideMessage();
        return;
    }
    // Must run before the old timeout is overwritten below. The old message's own callback is
    // replaced without being called.
    if (_messageShown && msgTimeoutSecs > 0)
        EnterFramePlayer::removeFunction(
            Callback<>(std::static_pointer_cast<PanelInGameBottom>(shared_from_this()),
                       &PanelInGameBottom::onCountDown));
    msgCallback = std::move(callback);
    msgButtonText = buttonText;
    msgTimeShown = Loop::main().now();
    msgTimeoutSecs = seconds;
    if (!_messageShown) {
        for (const auto& button : posConfig) {
            if (!button->visible()) continue;
            button->setVisible(false);
            msgButtonsHidden.push_back(button);
        }
        pnlNotation->setVisible(false);
    }
    _messageShown = true;
    if (!txtMessage) createMessage(boxWidth, boxHeight);
    btnMessageOk->setVisible(hasButton);
    txtMessage->setVisible(true);
    if (const auto bevel = getUIText("txtMessage_bevel")) bevel->setVisible(true);
    setText("txtMessage", *text);
    // Undoes the scaling for the previous message before the height is fitted again.
    btnMessageOk->setScale(1);
    btnMessageOk->setText(buttonText);
    btnMessageOk->setHeight(pnlNotation->displayHeight());
    btnMessageOk->setScaleX(btnMessageOk->scaleY());
    placeMessageButton();
    // The countdown is written on the button, so without one it does not start.
    if (seconds > 0 && hasButton)
        EnterFramePlayer::addFunction(
            Callback<>(std::static_pointer_cast<PanelInGameBottom>(shared_from_this()),
                       &PanelInGameBottom::onCountDown));
}

void PanelInGameBottom::createMessage(double width, double height) {
    txtMessage = makeText(width, height, GamePallete::BROWN_DARK, MESSAGE_FONT);
    txtMessage->setAlign(HAlign::Left, VAlign::Center);
    // Two lines keep a long announcement large enough to read at arm's length.
    txtMessage->setWordWrap(true);
    txtMessage->setAutoScale(true);
    txtMessage->setName("txtMessage");
    txtMessage->setPosition(cmdExit->x() - cmdExit->width() / 2,
                            cmdExit->y() - cmdExit->height() / 2);
    addChild(txtMessage);
    // addBevel() finds the text by name and copies its settings, so it comes after all of them.
    addBevel("txtMessage", GamePallete::BROWN_BEVEL_LIGHT);
    btnMessageOk = SpriteEx::create<ButtonTextGreen>();
    btnMessageOk->setName("btnMessageOk");
    btnMessageOk->onClickedCallback =
        Callback<>(std::static_pointer_cast<PanelInGameBottom>(shared_from_this()),
                   &PanelInGameBottom::hideMessage);
    addChild(btnMessageOk);
}

void PanelInGameBottom::placeMessageButton() {
    const double half = btnMessageOk->width() / 2;
    const double afterText =
        std::floor(txtMessage->x() + txtMessage->boxWidth() + MESSAGE_GAP + half);
    // The right edge lies as far from the panel's right as the text lies from its left, unless
    // that would bring the button nearer the text than the gap.
    const double centreX = std::max(afterText, LAYOUT_WIDTH - txtMessage->x() - half);
    const double centreY = txtMessage->y() + btnMessageOk->height() / 2;
    // The green button's origin is its top left corner.
    btnMessageOk->setPosition(centreX - half, centreY - btnMessageOk->height() / 2);
}

void PanelInGameBottom::onCountDown() {
    // With 5 seconds, the button shows 4 from 0.5 s on and 0 from 4.5 s on; the message closes at
    // 5.5 s.
    const double elapsed = roundHalfUp(double(Loop::main().now() - msgTimeShown) / 1000);
    const int remaining = std::max(-1, msgTimeoutSecs - int(elapsed));
    if (remaining < 0) {
        hideMessage();
        return;
    }
    btnMessageOk->setText(msgButtonText + " (" + std::to_string(remaining) + ")");
}

void PanelInGameBottom::hideMessage() {
    if (!_messageShown) return;
    if (msgTimeoutSecs > 0)
        EnterFramePlayer::removeFunction(
            Callback<>(std::static_pointer_cast<PanelInGameBottom>(shared_from_this()),
                       &PanelInGameBottom::onCountDown));
    // Buttons that were hidden before the message, such as one of the swap pair, are not in this
    // list and stay hidden.
    for (const auto& button : msgButtonsHidden)
        button->setVisible(true);
    msgButtonsHidden.clear();
    pnlNotation->setVisible(true);
    btnMessageOk->setVisible(false);
    txtMessage->setVisible(false);
    if (const auto bevel = getUIText("txtMessage_bevel")) bevel->setVisible(false);
    _messageShown = false;
    if (msgCallback.empty()) return;
    // The message is fully closed and its callback taken out before the call, so the callback may
    // show another message.
    const Callback<> callback = std::move(msgCallback);
    msgCallback = {};
    callback();
}

void PanelInGameBottom::dropMessage() {
    // Emptied first, so hideMessage() closes the message without running it.
    msgCallback = {};
    hideMessage();
}

void PanelInGameBottom::destroy() {
    for (auto& callback : clickCallbacks)
        callback = {};
    // With this one empty, a later hideMessage() has nothing of the owner's to run.
    msgCallback = {};
    InGamePanel::destroy();
}

}  // namespace trivok
