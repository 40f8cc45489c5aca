/*
 * Draws the splash from four embedded pictures, then walks one chain of steps on the main loop:
 * first frame, a delay, the display set-up, a second delay, the application object. Each step
 * schedules the next, so none starts before the one ahead of it has run. The splash node and the
 * background's size are shared with the fitting, which runs again at a resize until the loading
 * view takes over.
 */
#include "app/startup/PrePreloaderMobile.hpp"

#include "app/startup/ApplicationMainMobile.hpp"
#include "framework/shared/EmbedAlways.hpp"
#include "framework/shared/GConfig.hpp"
#include "framework/shared/GameLanguage.hpp"
#include "framework/view/DisplayManager.hpp"
#include "platform/display/Display.hpp"
#include "platform/display/Image.hpp"
#include "views/globalMap/SplashLayout.hpp"

namespace trivok {

std::shared_ptr<PrePreloaderMobile> PrePreloaderMobile::create(Display* stage) {
    // A shared_ptr must own the object before onAddedToStage runs, because shared_from_this throws
    // without an owner; the constructor therefore does no set-up.
    std::shared_ptr<PrePreloaderMobile> first(new PrePreloaderMobile(stage));
    GConfig::onAppStarted();
    first->onAddedToStage();
    return first;
}

void PrePreloaderMobile::decodeSplashAhead() {
    // These are the pictures showSplash asks for, with the same language test for the ribbon; one
    // added only there would miss the head start.
    EmbedAlways::instance().decodeAhead(
        {EmbedAlways::BACKGROUND,
         isDeviceLanguageRu() ? EmbedAlways::RIBBON_TEXT_RU : EmbedAlways::RIBBON_TEXT_EN,
         EmbedAlways::PROGRESSBARBACK, EmbedAlways::PROGRESSBARTEXT});
}

PrePreloaderMobile::~PrePreloaderMobile() {
    // The object may go when no main loop is installed, so that is asked before the loop is used.
    if (Loop::hasMain()) Loop::main().removeFrameListenersOf(this);
}

bool PrePreloaderMobile::isDeviceLanguageRu() {
    return GameLanguage::instance()->getGameLanguage() == GameLanguage::RU;
}

void PrePreloaderMobile::onAddedToStage() {
    showSplash();
    const auto self = shared_from_this();
    _stage->resized().add(Callback<>(self, &PrePreloaderMobile::fitSplash));
    Loop::main().addFrameListener(Callback<>(self, &PrePreloaderMobile::onFrame));
}

void PrePreloaderMobile::showSplash() {
    const EmbedAlways& embed = EmbedAlways::instance();
    const auto table = std::make_shared<Image>(embed.texture(EmbedAlways::BACKGROUND));
    table->setColor(TABLE_SHADE);
    _stage->setBackdrop(table, TABLE_BARS);
    _body = std::make_shared<Node>();
    _body->setName("splash");
    const auto background = std::make_shared<Image>(embed.texture(EmbedAlways::BACKGROUND));
    const auto ribbon = std::make_shared<Image>(embed.texture(
        isDeviceLanguageRu() ? EmbedAlways::RIBBON_TEXT_RU : EmbedAlways::RIBBON_TEXT_EN));
    const auto barBack = std::make_shared<Image>(embed.texture(EmbedAlways::PROGRESSBARBACK));
    const auto caption = std::make_shared<Image>(embed.texture(EmbedAlways::PROGRESSBARTEXT));
    // The unscaled size is the divisor in fitSplash, so it is stored before the first fit.
    _backgroundWidth = background->width();
    _backgroundHeight = background->height();
    ribbon->setPosition(SplashLayout::RIBBON.x, SplashLayout::RIBBON.y);
    barBack->setPosition(SplashLayout::BAR_BACK.x, SplashLayout::BAR_BACK.y);
    caption->setPosition(SplashLayout::BAR_TEXT.x, SplashLayout::BAR_TEXT.y);
    for (const NodePtr& picture :
         {NodePtr(background), NodePtr(ribbon), NodePtr(barBack), NodePtr(caption)}) {
        _body->addChild(picture);
    }
    fitSplash();
    _stage->stage()->addChild(_body);
}

void PrePreloaderMobile::fitSplash() {
    if (!_body) return;
    const double W = _stage->stage()->stageWidth();
    const double H = _stage->stage()->stageHeight();
    // A wide stage is filled across from the top left corner, and what is too tall runs off below:
    // a 600 by 900 picture on a 1200 by 800 stage gets scale 2 and shows its upper 400 rows.
    if (W > H) {
        _body->setScale(W / _backgroundWidth);
        _body->setPosition(0, 0);
        return;
    }
    const auto fit = SplashLayout::fitCovering(W, H, _backgroundWidth, _backgroundHeight);
    _body->setScale(fit.scale);
    _body->setPosition(fit.x, fit.y);
}

void PrePreloaderMobile::onFrame() {
    // The whole program is present from the start, so the first frame finds it loaded.
    if (_loadSeen) return;
    _loadSeen = true;
    Loop::main().removeFrameListenersOf(this);
    Loop::main().setTimeout(INIT_DISPLAY_DELAY,
                            Callback<>(shared_from_this(), &PrePreloaderMobile::initDisplay));
}

void PrePreloaderMobile::initDisplay() {
    DisplayManager::instance()->init(
        _stage, GConfig::config,
        Callback<>(shared_from_this(), &PrePreloaderMobile::onDisplayInited));
}

void PrePreloaderMobile::onDisplayInited() {
    Loop::main().setTimeout(CREATE_APP_DELAY,
                            Callback<>(shared_from_this(), &PrePreloaderMobile::createApp));
}

void PrePreloaderMobile::createApp() {
    _app = std::make_shared<ApplicationMainMobile>(_stage);
    // Listening starts before onAddedToStage, since the loading view can be added during that
    // call; a later listener would miss the event and leave the splash up.
    _app->events.listen(ApplicationMainMobile::VIEW_ADDED, shared_from_this(),
                        &PrePreloaderMobile::onViewAdded);
    _app->onAddedToStage();
}

void PrePreloaderMobile::onViewAdded() {
    _app->events.stopListenAll(this);
    // From here on no resize reaches fitSplash; the backdrop set in showSplash stays as it is.
    _stage->resized().removeOwner(this);
    if (_body) _body->removeFromParent();
    _body.reset();
}

}  // namespace trivok
