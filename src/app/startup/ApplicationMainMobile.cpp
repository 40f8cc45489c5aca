/*
 * Carries start-up from joining the stage to the first main screen. onAddedToStage fills the
 * shared configuration with the screen's measures and the class factories, starts the services,
 * shows the loading view and then hands control to SystemManager. Its reports come back through
 * onProgress, which feeds the loading bar, and onComplete, which asks the loading view to call
 * onGameReady when the bar has caught up. onGameReady puts up the main view and drops the loading
 * view. Storage write failures are remembered until that point, because their message belongs over
 * the main screen.
 */
#include "app/startup/ApplicationMainMobile.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "app/preloader/PreloaderView.hpp"
#include "app/startup/PrePreloaderMobile.hpp"
#include "app/startup/SystemManagerListener.hpp"
#include "flow/MainGameController.hpp"
#include "flow/QueuedTurns.hpp"
#include "flow/commands/CommandWaitMove.hpp"
#include "flow/debug/ModeratorCheatPanel.hpp"
#include "framework/core/SystemManager.hpp"
#include "framework/core/lang/LanguageManager.hpp"
#include "framework/debug/DebugMobileUtils.hpp"
#include "framework/mobile/MobileWebBrowser.hpp"
#include "framework/mobile/model/SharedObjectModel.hpp"
#include "framework/mobile/model/vo/MobileConfigVO.hpp"
#include "framework/shared/EmbedAlways.hpp"
#include "framework/shared/GConfig.hpp"
#include "framework/utils/EnterFramePlayer.hpp"
#include "framework/utils/Log.hpp"
#include "framework/view/DisplayRoot.hpp"
#include "framework/view/DisplayStats.hpp"
#include "model/AssetLib.hpp"
#include "model/MainGameModel.hpp"
#include "model/net/MyServerManager.hpp"
#include "platform/display/Display.hpp"
#include "platform/text/TextField.hpp"
#include "views/MainGameView.hpp"
#include "views/gui/GUIConstructor.hpp"
#include "views/gui/TextFieldEx.hpp"
#include "views/gui/Toster.hpp"
#include "views/gui/dialogs/inGame/DialogTransformPawn.hpp"
#include "views/sounds/GameSounds.hpp"

namespace trivok {

namespace {
constexpr Millis STORAGE_TOAST_MS = 6000;
}  // namespace

// The order matters: setScale measures the stage before the loading view is sized from it,
// initServices starts the frame player before that view registers with it, and the factories,
// figure pack and asset loader are all in place before SystemManager::init.
void ApplicationMainMobile::onAddedToStage() {
    // Release builds are silent; development builds log every line.
    Log::ENABLED = GConfig::isDev();
    if (GConfig::isDev()) {
        DebugMobileUtils::init(GConfig::config);
        Log::onTrace = &DebugMobileUtils::liveLogSever;
    }
    Loop::main().setUncaughtHandler(&Log::uncaughtErrorHandler);
    setScale();
    bindClasses();
    initServices();
    // The listener holds only a weak pointer, so it does not keep this object alive, and a failure
    // reported after the object is gone is ignored.
    SharedObjectModel::setWriteFailureListener([weak = weak_from_this()](const std::string&) {
        if (const auto self = weak.lock()) self->onWriteFailed();
    });
    showLoadingView();
    queueFigurePack();
    SystemManager::instance()->setAssetLoader(
        [](Callback<double> progress) { AssetLib::init(std::move(progress)); });
    SystemManager::instance()->init(
        GConfig::config, _stage, Callback<>(shared_from_this(), &ApplicationMainMobile::onComplete),
        SystemManager::ProgressHandler(shared_from_this(), &ApplicationMainMobile::onProgress));
}

void ApplicationMainMobile::setScale() {
    MobileConfigVO& config = *GConfig::config;
    config.stageWidth = _stage->stage()->stageWidth();
    config.stageHeight = _stage->stage()->stageHeight();
    // The whole 620 by 830 design area shows, uniformly scaled.
    config.scale = std::min(config.stageWidth / config.WIDTH, config.stageHeight / config.HEIGHT);
}

// Stores factories in the shared configuration without building anything yet; each object is made
// when its factory is called.
void ApplicationMainMobile::bindClasses() {
    MobileConfigVO& config = *GConfig::config;
    config.gameServerClass = [](std::shared_ptr<MobileConfigVO> c) {
        return std::make_shared<MyServerManager>(std::move(c));
    };
    config.webBrowserClass = [](Display* stage, std::shared_ptr<MobileConfigVO> c) {
        return std::make_shared<MobileWebBrowser>(stage, std::move(c));
    };
    config.systemManagerListenerClass = [] { return std::make_shared<SystemManagerListener>(); };
    config.mvcModelClass = [](std::shared_ptr<MobileConfigVO> c) {
        auto model = std::make_shared<MainGameModel>(std::move(c));
        // Each model gets its own turn queue before the caller receives it.
        model->turns = std::make_shared<QueuedTurns>();
        return model;
    };
    config.mvcViewClass = [](std::shared_ptr<BaseGameModel> model) {
        return std::make_shared<MainGameView>(std::move(model));
    };
    config.mvcContorllerClass = [](std::shared_ptr<BaseGameModel> model) {
        return std::make_shared<MainGameController>(std::move(model));
    };
    // The wait for a person's move asks for the promoted piece through the dialog.
    CommandWaitMove::choosePromotion = [](CellPoint point, Colour colour,
                                          Callback<PieceBit> answer) {
        // The dialog answers with a piece and a cell, while the waiting command takes only the
        // piece; this adapter keeps its own copy of `answer` and drops the cell.
        auto onComplete = Callback<PieceBit, CellPoint>::unowned(
            [answer](PieceBit piece, CellPoint) { answer(piece); });
        DialogTransformPawn::show(
            DialogTransformPawn::Params{std::move(onComplete), point, colour});
    };
}

void ApplicationMainMobile::initServices() {
    GameSounds::init(EmbedAlways::instance().soundsFolder());
    EnterFramePlayer::init(Loop::main());
    TextFieldEx::init();
    GUIConstructor::init();
}

void ApplicationMainMobile::showLoadingView() {
    _preloaderView = PreloaderView::create(EmbedAlways::instance(), GConfig::config->stageWidth,
                                           GConfig::config->stageHeight,
                                           PrePreloaderMobile::isDeviceLanguageRu());
    DisplayRoot::instance()->addChild(_preloaderView);
    // Sent after the loading view has joined the display root, so a listener can count on it being
    // there.
    events.dispatch(VIEW_ADDED);
    if (GConfig::isDev()) _stats = DisplayStats::show(*_stage);
}

// The stored value may be any JSON. A text, a fraction, a negative number or one not below
// figuresSkinsCount falls back to skin 0, so -1 gives "Figures0". The range is checked on 64 bits,
// before narrowing to int could turn a huge number into a valid skin.
std::string ApplicationMainMobile::figuresPackFor(const nlohmann::json& storedSkin) {
    int skin = 0;
    if (storedSkin.is_number_integer()) {
        const auto value = storedSkin.get<std::int64_t>();
        if (value >= 0 && value < GConfig::figuresSkinsCount) skin = static_cast<int>(value);
    }
    return "Figures" + std::to_string(skin);
}

void ApplicationMainMobile::queueFigurePack() {
    // Queued before the asset step, so the pack loads with the first asset queue.
    _figurePack = figuresPackFor(SharedObjectModel::getSetting("gamesett", "figskin", 0));
    AssetLib::addAdditionalPack(_figurePack);
}

// A report carrying a percentage only moves the bar, even if it also has a callback. Otherwise the
// callback goes to initModel, and a true answer is written back into the report for its sender to
// read.
void ApplicationMainMobile::onProgress(StartupReport& report) {
    if (report.progress) {
        // The view is gone after onGameReady, so a late percentage is dropped.
        if (_preloaderView) _preloaderView->setProgressValue(*report.progress);
        return;
    }
    if (!report.customProgressCallback.empty()) {
        if (DisplayRoot::instance()->initModel(report.customProgressCallback)) {
            report.customStart = true;
        }
    }
}

void ApplicationMainMobile::onComplete() {
    if (GConfig::isDev()) {
        ModeratorCheatPanelBase::init(ModeratorCheatPanel::getInstance(),
                                      SystemManager::instance());
        // The statistics stay the topmost layer: they take no touches and sit at the bottom left.
        if (_stats) _stage->stage()->addChild(_stats->box());
    }
    if (_preloaderView) {
        // The main screen waits for the bar. With the target at 100 and the bar at 80, four frames
        // add 5 points each, the fifth finds the bar caught up, and a timer then calls
        // onGameReady.
        _preloaderView->gameReady(
            Callback<>(shared_from_this(), &ApplicationMainMobile::onGameReady));
    }
}

void ApplicationMainMobile::onGameReady() {
    // The main view is set up while the loading view is still on screen, so no empty stage shows
    // between them.
    DisplayRoot::instance()->initControllerAndView();
    if (_preloaderView) _preloaderView->destroy();
    _preloaderView.reset();
    // Must be set before the onWriteFailed call below, which otherwise returns without showing its
    // message.
    _mainShown = true;
    // Said once a run, over the first main screen: the start itself has written it to the log.
    if (!SharedObjectModel::folderProblem().empty()) {
        // Also silences onWriteFailed for the rest of the run: with an unusable folder, failed
        // writes would only repeat this news.
        _storageTold = true;
        Toster::error(LanguageManager::get("storage_not_saved"), STORAGE_TOAST_MS);
    } else if (_writeFailed) {
        // Replays a failure that came during start-up, when there was no main screen to show it
        // over.
        onWriteFailed();
    }
}

// Before the main screen a failure is only recorded. Afterwards the first one shows the message
// and later ones stay quiet, so repeated failures do not pile up messages.
void ApplicationMainMobile::onWriteFailed() {
    _writeFailed = true;
    if (!_mainShown || _storageTold) return;
    _storageTold = true;
    Toster::error(LanguageManager::get("storage_write_failed"), STORAGE_TOAST_MS);
}

}  // namespace trivok
