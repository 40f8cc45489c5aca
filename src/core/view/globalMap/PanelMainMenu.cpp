/*
 * Assembles the main menu board and a rating plate whose number counts towards the model's value.
 * create stores the model and then runs build, which makes the children, fills the captions,
 * starts the count and listens for model changes; each change starts the count again. The board is
 * laid out at BUILT_WIDTH by BUILT_HEIGHT and fitted to a rectangle by position and scale, which
 * is also how the appearing animation moves it. destroy ends the count, the listening and the
 * button callbacks.
 */
#include "core/view/globalMap/PanelMainMenu.hpp"

#include <cmath>

#include "EVENTS.hpp"
#include "GamePallete.hpp"
#include "core/AssetLib.hpp"
#include "core/model/MainGameModel.hpp"
#include "core/view/globalMap/MainScreenActions.hpp"
#include "core/view/gui/TextFieldEx.hpp"
#include "core/view/gui/buttons/ButtonText.hpp"
#include "framework/core/lang/LanguageManager.hpp"

namespace trivok {

namespace {
constexpr double BEVEL_DY = 3;
constexpr double GROW = 0.33;  // how much larger, per side, the board starts its rise

// One text with its light copy 3 units lower, both centred in the box.
std::pair<std::shared_ptr<TextFieldEx>, std::shared_ptr<TextFieldEx>> bevelled(
    Node& parent, const Rect& box, double size, Color color, Color bevel, bool slab = false) {
    const auto field = [&](Color c, double dy) {
        auto f = std::make_shared<TextFieldEx>(
            slab ? TextFieldEx::STYLE_HUGE : TextFieldEx::STYLE_DEFAULT_BOLD, box.width, box.height,
            "", std::nullopt, size, c, true);
        f->setAlign(HAlign::Center, VAlign::Center);
        f->setAutoScale(true);
        f->setPosition(box.x, box.y + dy);
        f->setTouchable(false);
        parent.addChild(f);
        return f;
    };
    // The copy is made first so that it lies under the text, while the pair returns the text
    // first.
    auto copy = field(bevel, BEVEL_DY);
    return {field(color, 0), copy};
}
}  // namespace

std::shared_ptr<PanelMainRating> PanelMainRating::create(double width, double height) {
    auto panel = std::make_shared<PanelMainRating>();
    panel->setName("pnlRating");
    const auto plate = AssetLib::getImage("img_Plate_480_96");
    plate->setWidth(width);
    plate->setHeight(height);
    panel->addChild(plate);
    const Rect box{width * 0.1, height * 0.12, width * 0.8, height * 0.7};
    auto [text, copy] =
        bevelled(*panel, box, 72, GamePallete::BROWN_DARK, GamePallete::BROWN_BEVEL_LIGHT);
    // Fitted once on the widest number, so every rating shows at one size.
    for (const auto& f : {text, copy}) {
        // Auto-scale is switched off before the sample is cleared, so the size found for it stays.
        // The boxes are equal, so the text and its copy settle on the same size.
        f->setText("99999");
        f->updateFontSizeFromRealSize();
        f->setAutoScale(false);
        f->setText("");
    }
    text->setName("txtRating");
    copy->setName("txtRating_bevel");
    panel->_txtRating = text;
    panel->_txtRatingBevel = copy;
    return panel;
}

void PanelMainRating::setRatingValue(const std::string& value) {
    _ratingValue = value;
    _txtRating->setText(value);
    _txtRatingBevel->setText(value);
}

void PanelMainRating::setSmoothUpdateValue(const std::shared_ptr<MainGameModel>& model,
                                           double speedFactor) {
    // Without a model, the number on show and a running count are left alone.
    if (!model) return;
    MainGameModel* m = model.get();
    PanelMainRating* self = this;
    SmoothUpdate::Binding binding;
    binding.owner = std::static_pointer_cast<PanelMainRating>(shared_from_this());
    binding.write = [self](std::int32_t v) { self->setRatingValue(std::to_string(v)); };
    binding.base = [m] { return double(m->userRating()); };
    // NaN stands for no displayed value and becomes an empty optional. The displayed value lives
    // in the model, so a new count, even one of another panel, can read where the last one stood.
    binding.slow = [m]() -> std::optional<double> {
        if (std::isnan(m->display_userRating)) return std::nullopt;
        return m->display_userRating;
    };
    binding.setSlow = [m](double v) { m->display_userRating = v; };
    // The model outlives every panel; the panel's life bounds the count.
    _counter.start(std::move(binding), speedFactor, EACH_X_FRAME);
}

void PanelMainRating::destroy() {
    // Stopped first, because the count's write function holds a bare pointer to this panel.
    _counter.stop();
    SpriteEx::destroy();
}

std::shared_ptr<PanelMainMenu> PanelMainMenu::create(std::shared_ptr<MainGameModel> model) {
    auto panel = std::make_shared<PanelMainMenu>();
    panel->setName("PanelMainMenu");
    panel->_model = std::move(model);
    // Kept out of the constructor because build calls shared_from_this, which works only once
    // make_shared has given the object an owner.
    panel->build();
    return panel;
}

void PanelMainMenu::build() {
    const auto self = std::static_pointer_cast<PanelMainMenu>(shared_from_this());
    const double w = BUILT_WIDTH;
    const auto board = AssetLib::getImage("img_DialogBack_800_808");
    board->setWidth(w);
    board->setHeight(BUILT_HEIGHT);
    addChild(board);

    const auto plate = AssetLib::getImage("img_WindowTitle_552_148");
    plate->setWidth(290);
    plate->setHeight(290 * 148.0 / 552);
    plate->setPosition((w - plate->width()) / 2, 30);
    addChild(plate);
    auto [title, titleCopy] = bevelled(
        *this, {plate->x() + 30, plate->y() + 10, plate->width() - 60, plate->height() - 26}, 44,
        GamePallete::BROWN_DARK, GamePallete::BROWN_BEVEL_LIGHT, true);
    txtDialogTitle = title;
    txtDialogTitle->setName("txtDialogTitle");
    _titleBevel = titleCopy;

    pnlRating = PanelMainRating::create(220, 56);
    pnlRating->setPosition((w - 220) / 2, 122);
    addChild(pnlRating);

    // Sized before their first caption, which measures its box from the button.
    const auto place = [&](BaseDialogButtonEx& b, const char* name, double width, double top,
                           void (PanelMainMenu::*action)()) {
        b.setName(name);
        // The scale comes before the position, as the centring reads the width again: a button 400
        // wide gets 0.775 for 310 and then sits at (w - 310) / 2.
        b.setScale(width / b.width());
        b.setPosition((w - b.width()) / 2, top);
        b.onClickedCallback = Callback<>(self, action);
        addChild(b.shared_from_this());
    };
    cmdPlay = SpriteEx::create<ButtonTextGreen>();
    place(*cmdPlay, "cmdPlay", 310, 202, &PanelMainMenu::onPlay);
    cmdHowToPlay = SpriteEx::create<ButtonText>();
    cmdHowToPlay->setTextSizeFactor(0.8);
    place(*cmdHowToPlay, "cmdHowToPlay", 290, 300, &PanelMainMenu::onHowToPlay);
    cmdStatistics = SpriteEx::create<ButtonText>();
    cmdStatistics->setTextSizeFactor(0.8);
    place(*cmdStatistics, "cmdStatistics", 290, 384, &PanelMainMenu::onStatistics);
    // Runs after the title and all three buttons exist, since it uses them without a test.
    updateGUI();
    pnlRating->setSmoothUpdateValue(_model);
    EVENTS::instance().listen(EVENTS::ev_USER_MODEL_CAHNGED, self,
                              &PanelMainMenu::onUserModelChanged);
}

void PanelMainMenu::updateGUI() {
    cmdPlay->setText(LanguageManager::get("menu_play"));
    cmdHowToPlay->setText(LanguageManager::get("menu_how_to_play"));
    cmdStatistics->setText(LanguageManager::get("menu_statistics"));
    txtDialogTitle->setText(LanguageManager::get("menu_title"));
    _titleBevel->setText(txtDialogTitle->text());
    SpriteEx::updateGUI();
}

void PanelMainMenu::onUserModelChanged() {
    pnlRating->setSmoothUpdateValue(_model);
}

void PanelMainMenu::onPlay() {
    MainScreenActions::open(MainScreenActions::START_GAME);
}

void PanelMainMenu::onHowToPlay() {
    MainScreenActions::open(MainScreenActions::HOW_TO_PLAY);
}

void PanelMainMenu::onStatistics() {
    MainScreenActions::open(MainScreenActions::STATISTICS);
}

// The two axes scale separately, so a rectangle of another proportion stretches the panel.
void PanelMainMenu::placeInto(const Rect& rect) {
    setPosition(rect.x, rect.y);
    setScaleX(rect.width / BUILT_WIDTH);
    setScaleY(rect.height / BUILT_HEIGHT);
}

void PanelMainMenu::initAppear(const Rect& finalRect) {
    _finish = finalRect;
    // The panel's present y is taken as the start of the rise, so the panel is placed there before
    // this call.
    _startY = y();
    _appearAnimation = 0;
}

void PanelMainMenu::setAppearAnimation(double v) {
    _appearAnimation = v;
    // Below 0.3 only v is recorded and the panel stays where it is. After that e runs from 0 to 1:
    // at v = 0.65 it is 0.5, so each side is larger by 0.165 of the final size and the panel is
    // 1.33 times as wide and high. At v = 1 the margins are gone.
    if (v < 0.3) return;
    const double e = (v - 0.3) / 0.7;
    const double gx = (1 - e) * GROW * _finish.width, gy = (1 - e) * GROW * _finish.height;
    Rect r{_finish.x - gx, _finish.y - gy, _finish.width + 2 * gx, _finish.height + 2 * gy};
    placeInto(r);
    // Replaces the y that placeInto has just set, so it has to follow it: from a start of 500 to a
    // finish of 100, v = 0.65 gives 300.
    setY(_finish.y + (_startY - _finish.y) * (1 - e));
}

void PanelMainMenu::destroy() {
    if (pnlRating) pnlRating->destroy();
    SpriteEx::destroy();
    EVENTS::instance().stopListenAll(this);
    // The callbacks were bound to this panel in build; clearing them keeps a button that is still
    // held elsewhere from calling it. The null test covers a panel destroyed before build.
    for (ButtonText* b :
         {static_cast<ButtonText*>(cmdPlay.get()), cmdHowToPlay.get(), cmdStatistics.get()})
        if (b) b->onClickedCallback = {};
}

}  // namespace trivok
