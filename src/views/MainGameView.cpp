/*
 * Switches the game between the global map and one in-game view. init() builds the layers,
 * connects the dialogs and the mode event, and shows the map; from then on onGameModeChanged reads
 * the model's state and picks showInGame or showGlobalMap. Both first clear the old views through
 * dropScreens and go through showADs, then put the new view on the screen layer, while the in-game
 * background goes on the back layer.
 */
#include "views/MainGameView.hpp"

#include "framework/ads/ADMobManager.hpp"

#include <fmt/format.h>

#include "framework/core/DisplayManager.hpp"
#include "framework/core/SystemManager.hpp"
#include "framework/mobile/model/vo/MobileConfigVO.hpp"
#include "framework/shared/EVENTS.hpp"
#include "framework/utils/Log.hpp"
#include "model/GameSettingsController.hpp"
#include "model/MainGameModel.hpp"
#include "model/vo/GameSessionInfoVO.hpp"
#include "views/gameViews/ViewGame02Chess2.hpp"
#include "views/gameViews/ViewGame03Trivok.hpp"
#include "views/gameViews/ViewGameXXBase.hpp"
#include "views/globalMap/GMBackGround.hpp"
#include "views/globalMap/ViewGlobalMap.hpp"
#include "views/gui/LockScreen.hpp"
#include "views/gui/dialogs/DialogOpeners.hpp"
#include "views/gui/dialogs/DialogsManager.hpp"
#include "views/gui/dialogs/WindowYesNoDialogs.hpp"
#include "views/gui/dialogs/endGame/DialogEndGame.hpp"
#include "views/gui/dialogs/inGame/DialogInGameMenu.hpp"

namespace trivok {

namespace {
NodePtr layer(const char* name) {
    auto node = std::make_shared<Node>();
    node->setName(name);
    return node;
}
}  // namespace

std::array<MainGameView::GameViewFactory, 2>& MainGameView::gameViewClasses() {
    // The position is the gameIndex of the session record: 0 makes ViewGame02Chess2, 1 makes
    // ViewGame03Trivok. The array is handed out by reference, so a caller may replace an entry,
    // even with an empty function, which showInGame checks for.
    static std::array<GameViewFactory, 2> classes = {
        [](const std::shared_ptr<ModelGameXXBase>& game) -> std::shared_ptr<ViewGameXXBase> {
            return std::make_shared<ViewGame02Chess2>(game);
        },
        [](const std::shared_ptr<ModelGameXXBase>& game) -> std::shared_ptr<ViewGameXXBase> {
            return std::make_shared<ViewGame03Trivok>(game);
        }};
    return classes;
}

void MainGameView::init() {
    const MobileConfigVO& c = *config();
    Log::info(fmt::format(
        "[V] MainGameView :: init :: scaleX = {}, scaleY = {}, config.Scale = "
        "{}, stage size = {}x{}, scaled stage size = {}x{}",
        scaleX(), scaleY(), c.scale, c.stageWidth, c.stageHeight, c.fullWidth(), c.fullHeight()));
    _back = layer("back");
    _panels = layer("panels");
    _screen = layer("screen");
    _dialogs = layer("dialogs");
    _top = layer("top");
    // The order of this list is the stacking order, from the back layer up to the top one.
    for (const NodePtr& node : {_back, _panels, _screen, _dialogs, _top})
        addChild(node);
    _dialogs->addChild(DialogsManager::renew());
    MobieUtils::setNativeDialogs(std::make_shared<WindowYesNoDialogs>());
    ViewGameXXBase::openInGameMenu = &DialogInGameMenu::show;
    registerDialogOpeners();
    if (const auto model = mainModel()) {
        model->showFinishDialog = Callback<std::shared_ptr<GameSessionInfoVO>>::unowned(
            [](std::shared_ptr<GameSessionInfoVO> session) { DialogEndGame::show(session); });
    }
    _lockScreen = LockScreen::create(c.fullWidth(), c.fullHeight());
    _top->addChild(_lockScreen);
    // shared_from_this needs a shared_ptr that already owns the view, so this step cannot move
    // into a constructor.
    EVENTS::instance().listen(EVENTS::ev_GAME_MODE_CHANGE,
                              std::static_pointer_cast<MainGameView>(shared_from_this()),
                              &MainGameView::onGameModeChanged);
    // Comes last, since it adds the map to the screen layer made above.
    showGlobalMap();
}

std::shared_ptr<MainGameModel> MainGameView::mainModel() const {
    // Null when the model is missing or of another type; showInGame then gives the factory a null
    // game model.
    return std::dynamic_pointer_cast<MainGameModel>(model());
}

void MainGameView::onGameModeChanged(std::string_view /*name*/,
                                     std::shared_ptr<GameSessionInfoVO>& game) {
    const std::string& state = model()->state;
    Log::info("[V] MainGameView :: changed game mode: " + state);
    if (state == STATE_IN_GAME || state == STATE_WAIT_PVP_START) {
        showInGame(game);
    } else if (state == STATE_GLOBAL_MAP) {
        showGlobalMap();
    }
    // Any other state (a game that has just ended) keeps the screen under its dialog.
}

void MainGameView::dropScreens() {
    // Each member is reset after its view is destroyed and detached, so a second call finds null
    // and does nothing.
    if (_globalMapView) {
        _globalMapView->destroy();
        _globalMapView->removeFromParent();
        _globalMapView.reset();
    }
    if (_ingameView) {
        _ingameView->destroy();
        _ingameView->removeFromParent();
        _ingameView.reset();
    }
    if (_ingameBack) {
        _ingameBack->destroy();
        _ingameBack->removeFromParent();
        _ingameBack.reset();
    }
}

void MainGameView::showInGame(const std::shared_ptr<GameSessionInfoVO>& game) {
    dropScreens();
    showADs();
    const int index = game ? game->gameIndex : -1;
    // A null record has become -1 and ends in this branch, as does an index of 2 or more. The old
    // screen is already gone by then, and the lock is released on this path too.
    if (index < 0 || index >= int(gameViewClasses().size()) || !gameViewClasses()[index]) {
        Log::error("MainGameView :: no game view for the game form", index);
        LockScreen::unlock();
        return;
    }
    const auto model = mainModel();
    _ingameBack = GMBackGround::create(*config(), false);
    _back->addChild(_ingameBack);
    _ingameView = gameViewClasses()[std::size_t(index)](model ? model->currentGameModel : nullptr);
    if (_ingameView) {
        // The view joins the display tree before its init() and show() run.
        _screen->addChild(_ingameView);
        _ingameView->init();
        _ingameView->show();
    }
    // The game flow locked the screen when the game started.
    LockScreen::unlock();
}

void MainGameView::showGlobalMap() {
    dropScreens();
    const bool ads = showADs();
    _globalMapView = ViewGlobalMap::create(mainModel(), ads);
    _screen->addChild(_globalMapView);
}

bool MainGameView::showADs() {
    const auto settings = SystemManager::instance()->controllerRegister<GameSettingsController>();
    // The only case that answers false. A build without the mobile flag gets true as well, with no
    // banner requested.
    if (settings->isTheFirstEverSession()) return false;
    // A phone build has the banner; the other builds' adverts are not part of this program.
    const auto& config = SystemManager::instance()->config();
    if (config && config->isMobile) ADMobManager::instance().showIfNotShownYet();
    return true;
}

}  // namespace trivok
