/*
 * Assembles the main screen from background, menu panel and button row, and on the first showing
 * in a run plays the appearance that takes over from the loading view. build() works out the
 * panel's rectangle from the screen size less any banner, then hands panel, row and bar to an
 * AppearSequence. Four tweens drive the sequence, and the last to finish tidies up and dispatches
 * ev_GLOB_MAP_ANIM_COMPLETE. RunState is shared by successive screens, so a later one in the same
 * run skips the animation. Open dialogs hide the panel and the row.
 */
#include "views/globalMap/ViewGlobalMap.hpp"

#include "framework/ads/ADMobManager.hpp"

#include <cmath>
#include <vector>

#include "framework/core/DisplayManager.hpp"
#include "framework/mobile/model/vo/MobileConfigVO.hpp"
#include "framework/mvc/BaseGameView.hpp"
#include "framework/shared/EVENTS.hpp"
#include "framework/shared/GConfig.hpp"
#include "framework/view/DisplayRoot.hpp"
#include "model/MainGameModel.hpp"
#include "platform/display/Animator.hpp"
#include "platform/display/Display.hpp"
#include "views/globalMap/GMBackGround.hpp"
#include "views/globalMap/GMFakePreloader.hpp"
#include "views/globalMap/PanelBottomCircleButtons.hpp"
#include "views/globalMap/PanelMainMenu.hpp"
#include "views/gui/dialogs/DialogsManager.hpp"

namespace trivok {

namespace {
constexpr double DESIGN_PICTURE_HEIGHT = 2 * 830;

// The first appearance. It hangs, hidden, under the run-long root view on purpose: it ends,
// releases the bar's copy and tells the game flow even when its screen has been replaced.
struct AppearSequence : Node {
    // These shared pointers keep the animated parts alive when the screen that made them is gone.
    std::shared_ptr<PanelMainMenu> panel;
    std::shared_ptr<PanelBottomCircleButtons> row;
    std::shared_ptr<GMFakePreloader> bar;
    Rect finalRect;
    // The index of a tween here is the index that set() and completed() take.
    std::vector<TweenPtr> tweens;
    AnimatorPtr animator;

    void start();
    void set(std::size_t i, double v) const;
    void completed(std::size_t i);
};

struct RunState {
    std::weak_ptr<DisplayRoot> root;  // the run's display root: a new root is a new run
    int completed = 0;
    bool started = false;
};

// Resets the state in place when the display root has changed or gone, so a new run starts with no
// appearance played. The reference stays valid across resets because the state is static.
RunState& runState() {
    static RunState state;
    const auto root = DisplayRoot::instance();
    if (state.root.expired() || state.root.lock() != root) state = RunState{root, 0, false};
    return state;
}

// The cases follow the order of the timings table in start(); reordering one without the other
// would give a part the wrong duration and curve.
void AppearSequence::set(std::size_t i, double v) const {
    switch (i) {
        case 0:
            bar->setDissapearing(v);
            break;
        case 1:
            panel->setAppearAnimation(v);
            break;
        case 2:
            row->setAppearAnimation(v);
            break;
        default:
            row->setAppearAnimationRotate(v);
            break;
    }
}

// The panel must stand at its starting y by now, because initAppear() records it.
void AppearSequence::start() {
    const auto self = std::static_pointer_cast<AppearSequence>(shared_from_this());
    runState().completed = 0;
    panel->initAppear(finalRect);
    struct Timing {
        Millis duration, delay;
        Ease curve;
    };
    const Timing timings[ViewGlobalMap::APPEAR_TWEENS] = {
        {ViewGlobalMap::APPEAR_MS, 0, Ease::Out},
        {ViewGlobalMap::APPEAR_MS, 0, Ease::Out},
        {ViewGlobalMap::BUTTONS_GROW_MS, ViewGlobalMap::BUTTONS_DELAY_MS, Ease::Out},
        {ViewGlobalMap::APPEAR_MS, ViewGlobalMap::BUTTONS_DELAY_MS, Ease::OutBounce},
    };
    Display* display = DisplayManager::instance()->mDisplay();
    animator = display ? display->animator() : nullptr;
    for (std::size_t i = 0; i < std::size(timings); ++i) {
        // The tween has no target of its own; its progress is read in the update callback and
        // passed to set().
        auto tween = std::make_shared<Tween>(nullptr, timings[i].duration, timings[i].curve);
        // Waiting in the animator rather than on a timer keeps its frames running meanwhile.
        tween->setDelay(ViewGlobalMap::APPEAR_DELAY_MS + timings[i].delay);
        tween->onUpdate(
            Callback<>(self, [i](AppearSequence& s) { s.set(i, s.tweens[i]->progress()); }));
        tween->onComplete(Callback<>(self, [i](AppearSequence& s) { s.completed(i); }));
        tweens.push_back(tween);
    }
    // With no animator everything jumps to its end state at once. The loop reads tweens.size()
    // afresh each time, which matters because the last completed() empties the vector.
    if (!animator) {
        for (std::size_t i = 0; i < tweens.size(); ++i)
            completed(i);
        return;
    }
    // Added only when the vector is full, as the update callbacks index into it.
    for (const TweenPtr& tween : tweens)
        animator->add(tween);
}

// Puts the part at its exact end value first, then counts. The tweens end at different times, so
// the clean-up waits for the one that brings the count to APPEAR_TWEENS.
void AppearSequence::completed(std::size_t i) {
    set(i, 1);
    RunState& state = runState();
    if (++state.completed != ViewGlobalMap::APPEAR_TWEENS) return;
    if (animator)
        for (const TweenPtr& tween : tweens)
            animator->remove(tween);
    tweens.clear();
    panel->placeInto(finalRect);
    bar->destroy();
    bar->removeFromParent();
    // Leaving the parent may drop the last other reference to this sequence; this one keeps it
    // alive until the method returns.
    const auto keep = shared_from_this();
    removeFromParent();
    // Dispatched last, so listeners find the bar gone and the panel in its final place.
    EVENTS::instance().dispatch(EVENTS::ev_GLOB_MAP_ANIM_COMPLETE);
}
}  // namespace

// Counts the finished tweens of the present run: 0 before any has ended, APPEAR_TWEENS once the
// appearance is over.
int ViewGlobalMap::flagAppearCompletedCount() {
    return runState().completed;
}

std::shared_ptr<ViewGlobalMap> ViewGlobalMap::create(std::shared_ptr<MainGameModel> model,
                                                     bool isShowAds) {
    auto view = std::make_shared<ViewGlobalMap>();
    view->setName("ViewGlobalMap");
    view->_model = std::move(model);
    view->_isShowAds = isShowAds;
    view->build(*GConfig::config);
    EVENTS::instance().listen(EVENTS::ev_LANGUAGE_CHANGED, view, &ViewGlobalMap::onLanguageChanged);
    DialogsManager::openChanged().add(Callback<>(view, &ViewGlobalMap::onDialogsOpenChanged));
    // Called by hand because a dialog may already be open, in which case no change would be
    // announced.
    view->onDialogsOpenChanged();
    view->updateGUI();
    return view;
}

// The shift lowers only the top edge, so the board gets shorter while its bottom limit stays. The
// width follows from the height at 840 to 1000. For a height of 1000 on a screen 1000 wide, the
// width is 840 and x is 80. On a screen 800 wide, 840 exceeds the limit of 720, so the board
// becomes 720 by about 857 with x at 40, its top unchanged.
Rect ViewGlobalMap::panelRectangle(double w, double h, double shift) const {
    Rect r;
    r.y = (PANEL_TOP + shift) / DESIGN_PICTURE_HEIGHT * h;
    r.height = PANEL_BOTTOM / DESIGN_PICTURE_HEIGHT * h - r.y;
    r.width = r.height * PanelMainMenu::BUILT_WIDTH / PanelMainMenu::BUILT_HEIGHT;
    if (r.width > 0.9 * w) {
        r.width = 0.9 * w;
        r.height = r.width * PanelMainMenu::BUILT_HEIGHT / PanelMainMenu::BUILT_WIDTH;
        r.x = 0.05 * w;
    } else {
        r.x = std::trunc((w - r.width) / 2);
    }
    return r;
}

void ViewGlobalMap::build(const MobileConfigVO& config) {
    const double w = config.fullWidth();
    double h = config.fullHeight();
    double shift = 0;
    // The banner's own height, or its usual share of the screen until it has told its size.
    if (config.isSessionAdvertisingEnabled && _isShowAds && config.isMobile) {
        const std::optional<Rect> banner = ADMobManager::instance().getADBounds();
        h -= banner ? banner->height : BANNER_SHARE * config.fullHeight();
        shift = PANEL_BANNER_SHIFT;
    }
    RunState& state = runState();
    // Read before the flag is set further down; the rest of build() goes by this copy.
    const bool first = !state.started;

    _background = GMBackGround::create(config);
    addChild(_background);
    if (first) {
        _preloader = GMFakePreloader::create(config);
        addChild(_preloader);
    }
    _buttons = PanelBottomCircleButtons::create();
    addChild(_buttons);
    _buttons->init(w, h);
    _panel = PanelMainMenu::create(_model);
    addChild(_panel);
    _rcPanelMainPosition = panelRectangle(w, h, shift);
    _panel->placeInto(_rcPanelMainPosition);
    // Later screens of a run are complete here, with the panel in place and the buttons at full
    // size.
    if (!first) return;

    // The starting pose: buttons at scale 0 and the panel's top at the bottom of the usable area.
    // It has to be set before start(), which takes the panel's y from here.
    _buttons->setAppearAnimation(0);
    _panel->setY(h);
    // Set before start(), which can finish and dispatch its event at once; a listener that builds
    // another screen must not get a second appearance.
    state.started = true;
    auto sequence = std::make_shared<AppearSequence>();
    sequence->setName("appearSequence");
    sequence->setVisible(false);
    sequence->setTouchable(false);
    sequence->panel = _panel;
    sequence->row = _buttons;
    sequence->bar = _preloader;
    sequence->finalRect = _rcPanelMainPosition;
    // The parent keeps the sequence alive after build() returns. Without a game view this screen
    // takes that role, and the sequence is then detached along with its other children.
    const auto root = DisplayRoot::instance();
    if (root && root->gameView())
        root->gameView()->addChild(sequence);
    else
        addChild(sequence);
    sequence->start();
}

// The menu's board is taller than some dialogs on a narrow screen, and the round buttons meet a
// dialog's own on a wide one: both step aside while any dialog is open, so no button of the main
// screen shows beside, below or behind a dialog's frame.
void ViewGlobalMap::onDialogsOpenChanged() {
    const bool shown = !DialogsManager::instance()->anyOpen();
    if (_panel) _panel->setVisible(shown);
    if (_buttons) _buttons->setVisible(shown);
}

void ViewGlobalMap::onLanguageChanged() {
    updateGUI();
}

void ViewGlobalMap::updateGUI() {
    SpriteEx::updateGUI();
}

// The bar is not destroyed here, because the appearance sequence holds it and destroys it at its
// end. The two listener lists are separate, so each has to be cleared of this view.
void ViewGlobalMap::destroy() {
    for (const SpriteExPtr& child :
         std::initializer_list<SpriteExPtr>{_background, _panel, _buttons})
        if (child) child->destroy();
    removeChildren();
    EVENTS::instance().stopListenAll(this);
    DialogsManager::openChanged().removeOwner(this);
    SpriteEx::destroy();
}

}  // namespace trivok
