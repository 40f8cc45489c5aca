#pragma once
// The root view of the game: the layers of its screens (back, panels, the screen layer, the
// dialog layer and the top layer with the lock screen, which covers every dialog). The screen
// layer holds either the main screen or the in-game view, never both; the view switches them
// when the game flow announces a change of the application state, and at every switch but the
// very first screen of the very first run it asks the build's advert to show.

#include <array>
#include <functional>
#include <memory>
#include <string_view>

#include "framework/mvc/BaseGameView.hpp"
#include "framework/view/SpriteEx.hpp"

namespace trivok {

class GMBackGround;
class GameSessionInfoVO;
class LockScreen;
class MainGameModel;
class ModelGameXXBase;
class ViewGameXXBase;
class ViewGlobalMap;

class MainGameView : public BaseGameView {
  public:
    // The application states that switch screens.
    static constexpr std::string_view STATE_GLOBAL_MAP = "global_map";
    static constexpr std::string_view STATE_IN_GAME = "in_game";
    static constexpr std::string_view STATE_WAIT_PVP_START = "wait_pvp_start";

    // Makes the in-game view of one game form over the running game's model.
    using GameViewFactory =
        std::function<std::shared_ptr<ViewGameXXBase>(const std::shared_ptr<ModelGameXXBase>&)>;
    // Indexed by the record's game form: chess for two, chess for three.
    static std::array<GameViewFactory, 2>& gameViewClasses();

    using BaseGameView::BaseGameView;
    // Builds the layers and shows the main screen; the base's placeholder frames never show.
    void init() override;

    void showGlobalMap();
    void showInGame(const std::shared_ptr<GameSessionInfoVO>& game);
    [[nodiscard]] const std::shared_ptr<ViewGameXXBase>& getIngameView() const {
        return _ingameView;
    }
    [[nodiscard]] const std::shared_ptr<ViewGlobalMap>& globalMapView() const {
        return _globalMapView;
    }

    [[nodiscard]] const NodePtr& backLayer() const { return _back; }
    [[nodiscard]] const NodePtr& panelsLayer() const { return _panels; }
    [[nodiscard]] const NodePtr& screenLayer() const { return _screen; }
    [[nodiscard]] const NodePtr& dialogsLayer() const { return _dialogs; }
    [[nodiscard]] const NodePtr& topLayer() const { return _top; }
    [[nodiscard]] const std::shared_ptr<LockScreen>& lockScreen() const { return _lockScreen; }

  private:
    void onGameModeChanged(std::string_view name, std::shared_ptr<GameSessionInfoVO>& game);
    void dropScreens();
    // Asks the build's advert to show unless this is the first screen ever; answers whether
    // it asked.
    bool showADs();
    [[nodiscard]] std::shared_ptr<MainGameModel> mainModel() const;

    NodePtr _back;
    // The table under the game screen.
    std::shared_ptr<GMBackGround> _ingameBack;
    NodePtr _panels;
    NodePtr _screen;
    NodePtr _dialogs;
    NodePtr _top;
    std::shared_ptr<LockScreen> _lockScreen;
    std::shared_ptr<ViewGlobalMap> _globalMapView;
    std::shared_ptr<ViewGameXXBase> _ingameView;
};

}  // namespace trivok
