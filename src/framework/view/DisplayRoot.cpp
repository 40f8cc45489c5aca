/*
 * Builds the run's model, view and controller and keeps them under one root node. initModel comes
 * first, since initControllerAndView hands the model it stored to the other two. Each part comes
 * from the configuration's factory when one is set, else from the base class.
 */
#include "framework/view/DisplayRoot.hpp"

#include "framework/core/SystemManager.hpp"
#include "framework/mobile/model/vo/MobileConfigVO.hpp"
#include "framework/mvc/BaseGameController.hpp"
#include "framework/mvc/BaseGameModel.hpp"
#include "framework/mvc/BaseGameView.hpp"
#include "framework/utils/Log.hpp"

namespace trivok {

namespace {
// Held weakly, so this record does not keep the root alive: instance() answers null once its
// owners drop it.
std::weak_ptr<DisplayRoot>& slot() {
    static std::weak_ptr<DisplayRoot> root;
    return root;
}
}  // namespace

std::shared_ptr<DisplayRoot> DisplayRoot::create() {
    std::shared_ptr<DisplayRoot> root(new DisplayRoot);
    root->setName("DisplayRoot");
    slot() = root;
    Log::info("DisplayRoot :: constructor");
    return root;
}

std::shared_ptr<DisplayRoot> DisplayRoot::instance() {
    return slot().lock();
}

bool DisplayRoot::initModel(Callback<double> progress) {
    const auto& config = SystemManager::instance()->config();
    _gameModel = config->mvcModelClass ? config->mvcModelClass(config)
                                       : std::make_shared<BaseGameModel>(config);
    // Registered before init, so code that init runs can already find the model there.
    SystemManager::instance()->setGameModel(_gameModel);
    return _gameModel->init(std::move(progress));
}

void DisplayRoot::initControllerAndView() {
    const auto& config = SystemManager::instance()->config();
    _gameView = config->mvcViewClass ? config->mvcViewClass(_gameModel)
                                     : std::make_shared<BaseGameView>(_gameModel);
    _gameView->setScale(config->scale);
    addChild(_gameView);
    // The view is scaled and in the tree before its init, and initialised before the controller is
    // made.
    _gameView->init();
    _gameController = config->mvcContorllerClass ? config->mvcContorllerClass(_gameModel)
                                                 : std::make_shared<BaseGameController>(_gameModel);
    _gameController->init();
}

}  // namespace trivok
