/*
 * Builds the table picture scaled to cover the stage and lays both language ribbons on the same
 * spot of it, inside one body node, so they scale and move with the picture. updateGUI then shows
 * at most one of them, by the game language, and can be called again when the language changes.
 */
#include "views/globalMap/GMBackGround.hpp"

#include "framework/mobile/model/vo/MobileConfigVO.hpp"
#include "framework/shared/EmbedAlways.hpp"
#include "framework/shared/GameLanguage.hpp"
#include "views/globalMap/SplashLayout.hpp"

namespace trivok {

std::shared_ptr<GMBackGround> GMBackGround::create(const MobileConfigVO& config, bool withTitle) {
    auto view = std::make_shared<GMBackGround>();
    // Set before init, which ends in updateGUI, where the flag is read.
    view->_withTitle = withTitle;
    view->setName("GMBackGround");
    view->init(config);
    return view;
}

void GMBackGround::init(const MobileConfigVO& config) {
    const EmbedAlways& embed = EmbedAlways::instance();
    _body = std::make_shared<Node>();
    _body->setName("body");
    const auto background = std::make_shared<Image>(embed.texture(EmbedAlways::BACKGROUND));
    background->setName("background");
    _ribbonRu = std::make_shared<Image>(embed.texture(EmbedAlways::RIBBON_TEXT_RU));
    _ribbonEn = std::make_shared<Image>(embed.texture(EmbedAlways::RIBBON_TEXT_EN));
    _ribbonRu->setName("title");
    _ribbonEn->setName("title");
    _body->addChild(background);
    for (const auto& ribbon : {_ribbonRu, _ribbonEn}) {
        ribbon->setPosition(SplashLayout::RIBBON.x, SplashLayout::RIBBON.y);
        _body->addChild(ribbon);
    }
    // In screen pixels first, as the loading view fits it, so the swap does not show.
    const double k = config.scale;
    const auto fit = SplashLayout::fitCovering(config.stageWidth, config.stageHeight,
                                               background->width(), background->height());
    // The fit is worked out in stage pixels, so scale and position are both divided by
    // config.scale: with k = 2, a fit scale of 1.5 becomes 0.75.
    _body->setScale(fit.scale / k);
    _body->setPosition(fit.x / k, fit.y / k);
    addChild(_body);
    updateGUI();
}

void GMBackGround::updateGUI() {
    const bool russian = GameLanguage::instance()->getGameLanguage() == GameLanguage::RU;
    _ribbonRu->setVisible(_withTitle && russian);
    _ribbonEn->setVisible(_withTitle && !russian);
    SpriteEx::updateGUI();
}

}  // namespace trivok
