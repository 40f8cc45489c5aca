/*
 * Builds the menu board and its rating plate from layout entries, fills in the texts of the
 * current language and passes the button clicks to MainScreenActions by name. The model feeds the
 * plate through a SmoothUpdate counter, which is started at build time and again on each
 * user-model event. For the first appearance the owner moves the panel to its starting y, calls
 * initAppear(), then feeds setAppearAnimation() values up to 1. Both the resting place and the
 * animation go through placeInto().
 */
#include "views/globalMap/PanelMainMenu.hpp"

#include <cmath>
#include <stdexcept>

#include "framework/core/lang/LanguageManager.hpp"
#include "framework/shared/EVENTS.hpp"
#include "framework/shared/GamePallete.hpp"
#include "model/AssetLib.hpp"
#include "model/MainGameModel.hpp"
#include "views/globalMap/MainScreenActions.hpp"
#include "views/gui/TextFieldEx.hpp"
#include "views/gui/buttons/ButtonText.hpp"

namespace trivok {

namespace {
constexpr double BEVEL_OFFSET = 6;  // the light copy below each text, in layout units
constexpr double GROW = 0.33;       // how much larger, per side, the board starts its rise
}  // namespace

PanelMainRating::PanelMainRating(const ViewParams& /*params*/) {
    setName("pnlRating");
    buildFromLayout();
    if (const auto field = getUIText("txtRating")) {
        field->setWordWrap(true);
        addBevel("txtRating", GamePallete::BROWN_BEVEL_LIGHT, BEVEL_OFFSET);
    }
    // Fitted once on the widest number, so every rating shows at one size.
    fitTextOnce("txtRating", "99999");
    InGamePanel::setText("txtRating", "");
}

void PanelMainRating::setRatingValue(const std::string& value) {
    _ratingValue = value;
    InGamePanel::setText("txtRating", value);
}

// Binds the counter to the model: base is the rating to reach, slow is the value shown so far, and
// write puts each step on the plate. The shown value is stored in the model, not the panel, so a
// newly built panel goes on from it. NaN there means that nothing has been shown yet and is passed
// on as no value. A null model leaves the plate as it is.
void PanelMainRating::setSmoothUpdateValue(const std::shared_ptr<MainGameModel>& model,
                                           double speedFactor) {
    if (!model) return;
    MainGameModel* m = model.get();
    PanelMainRating* self = this;
    SmoothUpdate::Binding binding;
    binding.owner = std::static_pointer_cast<PanelMainRating>(shared_from_this());
    binding.write = [self](std::int32_t v) { self->setRatingValue(std::to_string(v)); };
    binding.base = [m] { return double(m->userRating()); };
    binding.slow = [m]() -> std::optional<double> {
        if (std::isnan(m->display_userRating)) return std::nullopt;
        return m->display_userRating;
    };
    binding.setSlow = [m](double v) { m->display_userRating = v; };
    // The model outlives every panel; the panel's life bounds the count.
    _counter.start(std::move(binding), speedFactor, EACH_X_FRAME);
}

// The counter stops first because its write function holds a plain pointer to this panel.
void PanelMainRating::destroy() {
    _counter.stop();
    InGamePanel::destroy();
}

std::shared_ptr<PanelMainMenu> PanelMainMenu::create(std::shared_ptr<MainGameModel> model) {
    auto panel = std::make_shared<PanelMainMenu>();
    // The model has to be in place before build(), which starts the rating count with it. build()
    // itself cannot run in the constructor, since it needs shared_from_this().
    panel->_model = std::move(model);
    panel->build();
    return panel;
}

void PanelMainMenu::build() {
    // Set first, so that afterCreate() does not build the panel a second time.
    _built = true;
    setName(JSON_NAME);
    const auto self = std::static_pointer_cast<PanelMainMenu>(shared_from_this());
    buildFromLayout();
    txtDialogTitle = getUIText("txtDialogTitle");
    if (txtDialogTitle) {
        txtDialogTitle->setWordWrap(true);
        txtDialogTitle->setAutoScale(true);
        addBevel("txtDialogTitle", GamePallete::BROWN_BEVEL_LIGHT, BEVEL_OFFSET);
    }
    // A part that is absent or of another type comes out of the cast as null, and the check below
    // rejects both cases alike. Later methods rely on this and use the parts without checking
    // them.
    pnlRating = std::dynamic_pointer_cast<PanelMainRating>(getUIItem("pnlRating"));
    cmdPlay = std::dynamic_pointer_cast<ButtonTextGreen>(getUIItem("cmdPlay"));
    cmdHowToPlay = std::dynamic_pointer_cast<ButtonText>(getUIItem("cmdHowToPlay"));
    cmdStatistics = std::dynamic_pointer_cast<ButtonText>(getUIItem("cmdStatistics"));
    if (!pnlRating || !cmdPlay || !cmdHowToPlay || !cmdStatistics || !txtDialogTitle)
        throw std::runtime_error("PanelMainMenu :: the layout entry lacks a part of the menu");
    cmdHowToPlay->setTextSizeFactor(0.8);
    cmdStatistics->setTextSizeFactor(0.8);
    cmdPlay->onClickedCallback = Callback<>(self, &PanelMainMenu::onPlay);
    cmdHowToPlay->onClickedCallback = Callback<>(self, &PanelMainMenu::onHowToPlay);
    cmdStatistics->onClickedCallback = Callback<>(self, &PanelMainMenu::onStatistics);
    updateGUI();
    pnlRating->setSmoothUpdateValue(_model);
    EVENTS::instance().listen(EVENTS::ev_USER_MODEL_CAHNGED, self,
                              &PanelMainMenu::onUserModelChanged);
}

// Needs the parts that build() looks up, so it must not run before them.
void PanelMainMenu::updateGUI() {
    cmdPlay->setText(LanguageManager::get("menu_play"));
    cmdHowToPlay->setText(LanguageManager::get("menu_how_to_play"));
    cmdStatistics->setText(LanguageManager::get("menu_statistics"));
    InGamePanel::setText("txtDialogTitle", LanguageManager::get("menu_title"));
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

// Each axis is scaled on its own: a rectangle of 420 by 500 gives 0.5 and 0.5, while other
// proportions stretch the board.
void PanelMainMenu::placeInto(const Rect& rect) {
    setPosition(rect.x, rect.y);
    setScaleX(rect.width / BUILT_WIDTH);
    setScaleY(rect.height / BUILT_HEIGHT);
}

// Reads the present y, so the panel must already have been moved to its starting position.
void PanelMainMenu::initAppear(const Rect& finalRect) {
    _finish = finalRect;
    _startY = y();
    _appearAnimation = 0;
}

// At v = 0.65, e is 0.5. A final width of 420 then grows by 69.3 on each side to 558.6, which is
// 1.33 times its size. The height grows likewise. At v = 1 the rectangle is exactly the final one.
void PanelMainMenu::setAppearAnimation(double v) {
    _appearAnimation = v;
    if (v < 0.3) return;
    const double e = (v - 0.3) / 0.7;
    const double gx = (1 - e) * GROW * _finish.width, gy = (1 - e) * GROW * _finish.height;
    Rect r{_finish.x - gx, _finish.y - gy, _finish.width + 2 * gx, _finish.height + 2 * gy};
    placeInto(r);
    // Replaces the y that placeInto() has just set, so it must come after it: from a start of 1000
    // to a finish of 200, the halfway value is 600.
    setY(_finish.y + (_startY - _finish.y) * (1 - e));
}

void PanelMainMenu::destroy() {
    if (pnlRating) pnlRating->destroy();
    InGamePanel::destroy();
    EVENTS::instance().stopListenAll(this);
    // The buttons may be null when the panel was never built or its build threw.
    for (ButtonText* b :
         {static_cast<ButtonText*>(cmdPlay.get()), cmdHowToPlay.get(), cmdStatistics.get()})
        if (b) b->onClickedCallback = {};
}

}  // namespace trivok
