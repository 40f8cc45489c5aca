#pragma once
// The one object that runs the weighted start-up steps (remote configuration, assets, languages,
// modules, the player's authorisation, the application's own step) and then owns the run-long
// services: the configuration, the server client, the phone-services facade, the listener of
// platform notices and a registry of run-long objects, one per class.

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <typeindex>

#include "framework/core/StartupProgress.hpp"
#include "platform/loop/Callback.hpp"

namespace trivok {

class BannerStrip;
class BaseGameModel;
class GameServerManager;
class GameServerRequest;
class ISystemManagerListener;
class Mobile;
struct MobileConfigVO;
class Display;

// What the progress handler receives: a percentage, or once, after the player step, the
// application's own step to start.
struct StartupReport {
    std::optional<int> progress;
    // Set instead of `progress`: reports the application step's ratio, 0 to 1.
    Callback<double> customProgressCallback;
    // The receiver sets this when it will report through `customProgressCallback`; otherwise
    // the step counts as done at once.
    bool customStart = false;
};

class SystemManager : public std::enable_shared_from_this<SystemManager> {
  public:
    using ProgressHandler = Callback<StartupReport&>;
    using AssetLoader = std::function<void(Callback<double> progress)>;

    SystemManager() = default;
    ~SystemManager();
    SystemManager(const SystemManager&) = delete;
    SystemManager& operator=(const SystemManager&) = delete;

    static const std::shared_ptr<SystemManager>& instance();
    // Ends the run's manager (tests start each run afresh).
    static void resetInstance();

    // The asset step: the game's asset library, which the frame cannot name. Unset, the step is
    // done at once.
    void setAssetLoader(AssetLoader loader) { _assetLoader = std::move(loader); }
    // The game model, made by the root of the display in the last step; held there, seen here.
    void setGameModel(const std::shared_ptr<BaseGameModel>& model) { _gameModel = model; }

    // Starts the steps. Called once; both callbacks are required.
    void init(std::shared_ptr<MobileConfigVO> config, Display* stage, Callback<> complete,
              ProgressHandler progress);

    // The registry. Stores `object` (a new T when none is given) unless something is stored under
    // T already; answers what is stored.
    template <class T>
    std::shared_ptr<T> controllerRegister(std::shared_ptr<T> object = nullptr) {
        auto& slot = _controllers[std::type_index(typeid(T))];
        if (!slot) slot = object ? std::move(object) : std::make_shared<T>();
        return std::static_pointer_cast<T>(slot);
    }
    template <class T>
    [[nodiscard]] std::shared_ptr<T> controllerGet() const {
        const auto found = _controllers.find(std::type_index(typeid(T)));
        return found == _controllers.end() ? nullptr : std::static_pointer_cast<T>(found->second);
    }
    template <class T>
    void controllerUnregister() {
        _controllers.erase(std::type_index(typeid(T)));
    }

    [[nodiscard]] const std::shared_ptr<MobileConfigVO>& config() const { return _config; }
    [[nodiscard]] Display* nativeStage() const { return _stage; }
    [[nodiscard]] const std::shared_ptr<GameServerManager>& server() const { return _server; }
    [[nodiscard]] const std::shared_ptr<Mobile>& mobile() const { return _mobile; }
    [[nodiscard]] const std::shared_ptr<ISystemManagerListener>& listener() const {
        return _listener;
    }
    [[nodiscard]] std::shared_ptr<BaseGameModel> gameModel() const { return _gameModel.lock(); }
    [[nodiscard]] bool startupOver() const { return !_startup.has_value(); }

    // Sets the given steps' ratios and reports the percentage; completes start-up at 100.
    // Refused with a warning once start-up is over.
    void updateProgress(const std::map<std::string, double>& ratios);

  private:
    void logDeviceFacts() const;
    void updateConfiguration();
    void onConfigCompleted();
    void onAssetProgress(double ratio);
    void onLanguagesReady();
    void runModulesStep();
    void onMobileInitialized();
    void relayFacadeNotices();
    void runPlayerStep();
    void onAuthorized(const GameServerRequest& request);
    void onGameSaveUpdated(const nlohmann::json& save);

    std::shared_ptr<MobileConfigVO> _config;
    Display* _stage = nullptr;
    std::shared_ptr<GameServerManager> _server;
    std::shared_ptr<Mobile> _mobile;
    std::shared_ptr<BannerStrip> _bannerStrip;
    std::shared_ptr<ISystemManagerListener> _listener;
    std::map<std::type_index, std::shared_ptr<void>> _controllers;
    std::optional<StartupProgress> _startup;
    Callback<> _complete;
    ProgressHandler _progress;
    AssetLoader _assetLoader;
    std::weak_ptr<BaseGameModel> _gameModel;
    bool _languagesStarted = false;
};

}  // namespace trivok
