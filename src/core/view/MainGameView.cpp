#include "core/view/MainGameView.hpp"

#include "EVENTS.hpp"
#include "EmbedAlways.hpp"
#include "GameLanguage.hpp"
#include "framework/core/DisplayManager.hpp"
#include "framework/mobile/model/vo/MobileConfigVO.hpp"
#include "platform/display/Display.hpp"
#include "platform/display/Image.hpp"
#include "preloader/SplashLayout.hpp"

namespace trivok {

namespace {
NodePtr layer(const char* name) {
    auto node = std::make_shared<Node>();
    node->setName(name);
    return node;
}
}  // namespace

void MainGameView::init() {
    _back = layer("back");
    _panels = layer("panels");
    _screen = layer("screen");
    _dialogs = layer("dialogs");
    for (const NodePtr& node : {_back, _panels, _screen, _dialogs})
        addChild(node);
    EVENTS::instance().listen(EVENTS::ev_GAME_MODE_CHANGE,
                              std::static_pointer_cast<MainGameView>(shared_from_this()),
                              &MainGameView::onGameModeChange);
    showMainScreen();
}

void MainGameView::onGameModeChange() {}

void MainGameView::showMainScreen() {
    const EmbedAlways& embed = EmbedAlways::instance();
    const bool russian = GameLanguage::instance()->getGameLanguage() == GameLanguage::RU;

    // The pictures lie as the loading view laid them, in the background picture's pixels, so
    // the swap from the loading view does not show.
    const auto table = std::make_shared<Node>();
    table->setName("mainScreen");
    const auto background = std::make_shared<Image>(embed.texture(EmbedAlways::BACKGROUND));
    const auto ribbon = std::make_shared<Image>(
        embed.texture(russian ? EmbedAlways::RIBBON_TEXT_RU : EmbedAlways::RIBBON_TEXT_EN));
    background->setName("background");
    ribbon->setName("title");
    ribbon->setPosition(SplashLayout::RIBBON.x, SplashLayout::RIBBON.y);
    table->addChild(background);
    table->addChild(ribbon);

    const double k = config()->scale;
    const auto fit = SplashLayout::fitCovering(config()->stageWidth, config()->stageHeight,
                                               background->width(), background->height());
    table->setScale(fit.scale / k);
    table->setPosition(fit.x / k, fit.y / k);
    _back->addChild(table);

    if (_mainScreenShown) return;
    _mainScreenShown = true;
    const auto bar = std::make_shared<Node>();
    bar->setName("loadingBar");
    const auto barBack = std::make_shared<Image>(embed.texture(EmbedAlways::PROGRESSBARBACK));
    const auto fill = std::make_shared<Image>(embed.texture(EmbedAlways::PROGRESSBARFRONT));
    const auto caption = std::make_shared<Image>(embed.texture(EmbedAlways::PROGRESSBARTEXT));
    fill->setPosition(SplashLayout::BAR_FRONT.x - SplashLayout::BAR_BACK.x,
                      SplashLayout::BAR_FRONT.y - SplashLayout::BAR_BACK.y);
    caption->setPosition(SplashLayout::BAR_TEXT.x - SplashLayout::BAR_BACK.x,
                         SplashLayout::BAR_TEXT.y - SplashLayout::BAR_BACK.y);
    bar->addChild(barBack);
    bar->addChild(fill);
    bar->addChild(caption);
    bar->setPosition(SplashLayout::BAR_BACK.x, SplashLayout::BAR_BACK.y);
    table->addChild(bar);
    if (Display* display = DisplayManager::instance()->mDisplay()) {
        display->animator()
            ->tween(bar, BAR_FADE_MS, Ease::In)
            .fadeTo(0)
            .onComplete(Callback<>(bar, [](Node& node) { node.removeFromParent(); }));
    }
}

}  // namespace trivok
