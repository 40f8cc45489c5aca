/*
 * Flies a dialog's body in and out with one tween at a time, and keeps text fields matched with
 * the raised copies behind them. animateShow works out the positions that setAppearing and
 * setDisappearing interpolate between, so it has to run before animateHide. startMotion drives
 * those setters from the tween, and a motion ends in onAnimateShowCompleted or
 * onAnimateHideCompleted, whether through the tween, through killTween(true) or at once when
 * nothing can be animated. The text helpers find a copy by its name beside the field, so both must
 * keep matching names and the same parent.
 */
#include "views/gui/dialogs/BaseChessDialog.hpp"

#include <cmath>
#include <cstdio>
#include <regex>

#include "framework/core/DisplayManager.hpp"
#include "framework/core/SystemManager.hpp"
#include "framework/mobile/utils/SpritesUtil.hpp"
#include "framework/shared/GConfig.hpp"
#include "framework/shared/GamePallete.hpp"
#include "framework/utils/Log.hpp"
#include "framework/utils/MathUtil.hpp"
#include "model/GameSettingsController.hpp"
#include "platform/display/Display.hpp"
#include "platform/text/TextField.hpp"
#include "views/gui/buttons/ButtonCircle.hpp"

namespace trivok {

namespace {
// Null when there is no display; showing and hiding then complete at once, without a tween.
Animator* animator() {
    Display* display = DisplayManager::instance()->mDisplay();
    return display ? display->animator().get() : nullptr;
}

// The size a field's last fit chose; its font size when it made none.
double fitted(TextField& field) {
    // NAN stands for "no fit" and also covers a field of fixed size. Callers that have just
    // changed an auto-scaled field read bounds() first, so that the fit is up to date here.
    const double chosen = field.autoScale() ? field.realFontSize() : NAN;
    return std::isnan(chosen) ? field.fontSize() : chosen;
}

// Null when the field has no parent, no sibling has the suffixed name, or that sibling is not a
// text field; callers then work on the field alone.
std::shared_ptr<TextField> bevelOf(const TextField& field) {
    const Node* parent = field.parentNode();
    if (!parent) return nullptr;
    return std::dynamic_pointer_cast<TextField>(
        parent->childByName(field.name() + BaseChessDialog::BEVEL_SUFFIX));
}

// An HTML text whose coloured spans take `color` instead.
std::string recolored(const std::string& html, Color color) {
    // Room for the hash sign, six digits and the terminating zero.
    char hex[8];
    std::snprintf(hex, sizeof hex, "#%06X", unsigned(color.rgb()));
    static const std::regex SPAN_COLOR("#[A-Za-z0-9_]{6}");
    return std::regex_replace(html, SPAN_COLOR, hex);
}
}  // namespace

BaseChessDialog::BaseChessDialog(ViewParams params) : BaseDialogEx(std::move(params)) {
    // Without a registry the controller stays null, so subclasses have to check it before use.
    if (const auto& registry = SystemManager::instance()) {
        gameSettingsController = registry->controllerGet<GameSettingsController>();
    }
}

void BaseChessDialog::initGraphics() {
    BaseDialogEx::initGraphics();
    txtDialogTitle = getUIText(TITLE);
    if (!txtDialogTitle) return;
    TextField& title = *txtDialogTitle;
    title.setFontSize(TITLE_SIZE);
    title.setAutoScale(true);
    title.setWordWrap(false);
    title.setAlign(HAlign::Center, VAlign::Center);
    (void)title.bounds();
    // The copy gets the size the title was fitted to, not TITLE_SIZE: a title that shrinks from 72
    // to 50 gets a copy at 50. That is why bounds() is read just before.
    txtDialogTitleBevelEffect = std::make_shared<TextField>(
        title.boxWidth(), title.boxHeight(), title.text(), title.fontName(), fitted(title),
        GamePallete::BROWN_BEVEL_LIGHT, title.bold());
    txtDialogTitleBevelEffect->setName(title.name() + BEVEL_SUFFIX);
    txtDialogTitleBevelEffect->setWordWrap(false);
    txtDialogTitleBevelEffect->setAlign(HAlign::Center, VAlign::Center);
    txtDialogTitleBevelEffect->setPosition(title.x(), title.y() + BEVEL_DY);
    txtDialogTitleBevelEffect->setTouchable(false);
    Node* parent = title.parentNode();
    parent->addChild(txtDialogTitleBevelEffect);
    parent->addChild(txtDialogTitle);  // to the top, over its copy
}

void BaseChessDialog::setDialogTitle(const std::string& text) {
    if (!txtDialogTitle) return;
    txtDialogTitle->setText(text);
    if (!txtDialogTitleBevelEffect) return;
    (void)txtDialogTitle->bounds();
    txtDialogTitleBevelEffect->setText(text);
    txtDialogTitleBevelEffect->setFontSize(fitted(*txtDialogTitle));
    // The drop is taken from the title's present y, so the copy follows a title that was moved
    // vertically since it was built.
    txtDialogTitleBevelEffect->setY(txtDialogTitle->y() + BEVEL_DY);
}

void BaseChessDialog::initCloseButton(double dxFactor, double dyFactor, bool visible) {
    cmdCloseDialog = std::dynamic_pointer_cast<ButtonCircleDialogClose>(getUIItem(CLOSE));
    if (!cmdCloseDialog) {
        Log::error("BaseChessDialog :: initCloseButton :: cmdCloseDialog is not found!");
        return;
    }
    // The shift is relative to the present position, so a second call would move the button again.
    // A button 80 wide with a factor of 0.5 moves 40 to the right.
    cmdCloseDialog->setX(cmdCloseDialog->x() + cmdCloseDialog->width() * dxFactor);
    cmdCloseDialog->setY(cmdCloseDialog->y() + cmdCloseDialog->height() * dyFactor);
    cmdCloseDialog->setVisible(visible);
    cmdCloseDialog->onClickedCallback =
        Callback<>(std::static_pointer_cast<BaseChessDialog>(shared_from_this()),
                   &BaseChessDialog::onCloseDialogButtonClicked);
}

void BaseChessDialog::onCloseDialogButtonClicked() {
    close();
}

void BaseChessDialog::setAppearing(double t) {
    _appearing = t;
    if (!spBody) return;
    spBody->setPosition(MathUtil::interpolate(bodyPositionStart.x, bodyPositionFinal.x, t),
                        MathUtil::interpolate(bodyPositionStart.y, bodyPositionFinal.y, t));
    const auto& range = GConfig::dialogAppearScaleRange;
    const double k = MathUtil::interpolate(range[0], range[1], t);
    // The scale is taken from the stored original, not from the current one, so that successive
    // frames do not multiply into each other.
    spBody->setScaleX(bodyScaleOriginal.x * k);
    spBody->setScaleY(bodyScaleOriginal.y * k);
}

void BaseChessDialog::setDisappearing(double t) {
    _disappearing = t;
    if (!spBody) return;
    // Leaving starts from the resting place, not from where the body happens to be.
    spBody->setPosition(MathUtil::interpolate(bodyPositionFinal.x, bodyPositionClose.x, t),
                        MathUtil::interpolate(bodyPositionFinal.y, bodyPositionClose.y, t));
    const auto& range = GConfig::dialogDisappearScaleRange;
    const double k = MathUtil::interpolate(range[0], range[1], t);
    spBody->setScaleX(bodyScaleOriginal.x * k);
    spBody->setScaleY(bodyScaleOriginal.y * k);
}

void BaseChessDialog::animateShow() {
    const Rect& screen = screenBounds();
    const double w = screen.width, h = screen.height;
    bodyPositionFinal = {w / 2, h / 2};
    // On a 1000 by 600 screen the body starts at (-500, 180), rests at (500, 300) and leaves for
    // (1500, 180).
    bodyPositionStart = {-w / 2, bodyPositionFinal.y - 0.2 * h};
    bodyPositionClose = {w + w / 2, bodyPositionStart.y};
    if (!spBody) {
        onAnimateShowCompleted();
        return;
    }
    // Stored before setAppearing first changes the scale; both motions multiply this pair.
    bodyScaleOriginal = {spBody->scaleX(), spBody->scaleY()};
    addChild(spBody);
    if (noAnimation || !animator()) {
        setAppearing(1);
        onAnimateShowCompleted();
        return;
    }
    // A motion still running is finished first, its completion callback included, so that its end
    // state cannot overwrite the start set on the next line.
    killTween(true);
    setAppearing(0);
    startMotion(Ease::OutBack, GConfig::dialogAppearTime, true);
}

void BaseChessDialog::animateHide() {
    // Done ahead of the early return, so the body takes no touches in either case while the dialog
    // closes.
    if (spBody) SpritesUtil::setTouchableRecursive(spBody.get(), false);
    if (noAnimation || !spBody || !animator()) {
        onAnimateHideCompleted();
        return;
    }
    killTween(true);
    setDisappearing(0);
    startMotion(Ease::InBack, GConfig::dialogDisappearTime, false);
}

// The caller must have checked that animator() is not null and stopped any former tween; neither
// is done here.
void BaseChessDialog::startMotion(Ease curve, double durationSeconds, bool showing) {
    _motionShows = showing;
    // Seconds are rounded to whole milliseconds: 0.5 gives floor(500.5) = 500. The tween has no
    // target of its own; the update callback reads its progress and moves the body.
    tweenAnimation =
        std::make_shared<Tween>(nullptr, Millis(std::floor(durationSeconds * 1000 + 0.5)), curve);
    const auto self = std::static_pointer_cast<BaseChessDialog>(shared_from_this());
    tweenAnimation->onUpdate(Callback<>(self, [](BaseChessDialog& dialog) {
        // killTween and the completions clear this pointer, so an update that comes after them
        // does nothing.
        if (!dialog.tweenAnimation) return;
        const double t = dialog.tweenAnimation->progress();
        dialog._motionShows ? dialog.setAppearing(t) : dialog.setDisappearing(t);
    }));
    tweenAnimation->onComplete(Callback<>(self, [](BaseChessDialog& dialog) {
        // The share is set to exactly 1 before completion is reported, so the body does not stay
        // where the last update left it.
        if (dialog._motionShows) {
            dialog.setAppearing(1);
            dialog.onAnimateShowCompleted();
        } else {
            dialog.setDisappearing(1);
            dialog.onAnimateHideCompleted();
        }
    }));
    animator()->add(tweenAnimation);
}

void BaseChessDialog::killTween(bool complete) {
    if (!tweenAnimation) return;
    // The member is emptied before anything else runs, so a completion below finds no tween to
    // remove, moving() is already false, and a nested killTween returns at once.
    const TweenPtr stopped = std::exchange(tweenAnimation, nullptr);
    if (Animator* clock = animator()) clock->remove(stopped);
    if (!complete) return;
    if (_motionShows) {
        setAppearing(1);
        onAnimateShowCompleted();
    } else {
        setDisappearing(1);
        onAnimateHideCompleted();
    }
}

void BaseChessDialog::onAnimateShowCompleted() {
    // The tween is dropped before the callback: moving() is then false inside it, and a motion
    // started by the callback is not thrown away afterwards.
    if (tweenAnimation) {
        if (Animator* clock = animator()) clock->remove(tweenAnimation);
        tweenAnimation.reset();
    }
    onDialogShowCompleteCallback(*this);
}

void BaseChessDialog::onAnimateHideCompleted() {
    if (tweenAnimation) {
        if (Animator* clock = animator()) clock->remove(tweenAnimation);
        tweenAnimation.reset();
    }
    // Comes last, so this method touches no member after the listener has run.
    onDialogCloseCompleteCallback(*this);
}

void BaseChessDialog::destroy() {
    // Stopped without completion, so a dialog destroyed in mid-flight does not report through the
    // tween that it was shown or closed.
    killTween(false);
    gameSettingsController.reset();
    BaseDialogEx::destroy();
}

void BaseChessDialog::textFieldSetText(TextField& field, const std::string& value) {
    field.setText(value);
    // The new text must be fitted before fitted() is asked, or the copy would take the size of the
    // old text.
    if (field.autoScale()) (void)field.bounds();
    if (const auto bevel = bevelOf(field)) {
        bevel->setFontSize(fitted(field));
        bevel->setText(value);
        (void)bevel->bounds();
    }
}

void BaseChessDialog::textFieldSetProperty(TextField& field, TextProperty property, double value,
                                           std::optional<double> bevelValue) {
    const auto apply = [property](TextField& f, double v) {
        switch (property) {
            case TextProperty::Visible:
                f.setVisible(v != 0);
                break;
            case TextProperty::X:
                f.setX(v);
                break;
            case TextProperty::Y:
                f.setY(v);
                break;
        }
    };
    apply(field, value);
    // Without bevelValue both get the same number. To move a field to y 100 and keep a drop of 3,
    // pass 103 for the copy.
    if (const auto bevel = bevelOf(field)) apply(*bevel, bevelValue.value_or(value));
}

void BaseChessDialog::textFieldFixSize(TextField& field, const std::optional<std::string>& sample,
                                       const std::optional<std::string>& finalText) {
    // The sample's fit becomes the fixed size for whatever text follows. Without finalText the
    // sample itself stays in the field.
    if (sample) field.setText(*sample);
    (void)field.bounds();
    // Read while auto scaling is still on, since fitted() would otherwise return the plain font
    // size. A fit of 37.8 becomes 37.
    field.setFontSize(std::trunc(fitted(field)));
    field.setAutoScale(false);
    if (finalText) textFieldSetText(field, *finalText);
}

void BaseChessDialog::textFieldSizeIncrease(TextField& field, double factor) {
    const bool wasAuto = field.autoScale();
    // Read before auto scaling is switched on, so that a fixed-size field counts from its own font
    // size. A fit of 40.6 with factor 1.5 asks for 60.
    const double size = std::trunc(fitted(field));
    field.setAutoScale(true);
    field.setFontSize(size * factor);
    (void)field.bounds();
    field.setAutoScale(wasAuto);
}

void BaseChessDialog::textFieldSizeExpandBounds(TextField& field, double left, double right,
                                                double top, double bottom) {
    const bool wasAuto = field.autoScale();
    const double w0 = field.boxWidth(), h0 = field.boxHeight();
    // The left share widens both sides and the right share is added on top; top and bottom work
    // the same way. A box 200 wide with left 0.1 and right 0.05 moves 20 to the left and becomes
    // 250 wide, so its right edge moves out by 30.
    field.setPosition(field.x() - left * w0, field.y() - top * h0);
    field.setSize(w0 * (1 + 2 * left + right), h0 * (1 + 2 * top + bottom));
    field.setAutoScale(true);
    (void)field.bounds();
    field.setAutoScale(wasAuto);
}

std::shared_ptr<TextField> BaseChessDialog::textFieldCreateBevel(TextField& field, double dy,
                                                                 std::optional<Color> color) {
    // A copy made earlier is returned as it is; dy and color are then ignored.
    if (auto existing = bevelOf(field)) return existing;
    Node* parent = field.parentNode();
    if (!parent) return nullptr;
    const Color shade = color.value_or(GamePallete::BROWN_BEVEL_LIGHT);
    // Coloured spans in HTML would keep their own colours in the copy, so they are rewritten to
    // the shade; plain text takes it from the constructor below.
    const std::string text = field.html() ? recolored(field.text(), shade) : field.text();
    auto bevel = std::make_shared<TextField>(field.boxWidth(), field.boxHeight(), text,
                                             field.fontName(), fitted(field), shade, field.bold());
    bevel->setName(field.name() + BEVEL_SUFFIX);
    bevel->setWordWrap(field.wordWrap());
    bevel->setHtml(field.html());
    bevel->setAlign(field.hAlign(), field.vAlign());
    bevel->setPosition(field.x(), field.y() + dy);
    bevel->setTouchable(false);
    parent->addChild(bevel);
    // Adding the field again lifts it above the copy just added. It needs the field to be held by
    // a shared_ptr.
    parent->addChild(field.shared_from_this());
    return bevel;
}

void BaseChessDialog::textFieldSetTextByName(const std::string& name, const std::string& value) {
    if (const auto field = getUIText(name)) textFieldSetText(*field, value);
}

void BaseChessDialog::textFieldFixSizeByName(const std::string& name,
                                             const std::optional<std::string>& sampleText,
                                             const std::optional<std::string>& finalText) {
    if (const auto field = getUIText(name)) textFieldFixSize(*field, sampleText, finalText);
}

void BaseChessDialog::textFieldSizeIncreaseByName(const std::string& name, double factor) {
    if (const auto field = getUIText(name)) textFieldSizeIncrease(*field, factor);
}

void BaseChessDialog::textFieldSizeExpandBoundsByName(const std::string& name, double left,
                                                      double right, double top, double bottom) {
    if (const auto field = getUIText(name))
        textFieldSizeExpandBounds(*field, left, right, top, bottom);
}

void BaseChessDialog::textFieldCreateBevelByName(const std::string& name, double dy,
                                                 std::optional<Color> color) {
    // The returned pointer can be dropped: the parent holds the copy, and the other helpers find
    // it again by name.
    if (const auto field = getUIText(name)) textFieldCreateBevel(*field, dy, color);
}

}  // namespace trivok
