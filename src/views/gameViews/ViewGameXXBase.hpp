#pragma once
// The in-game screen: the players' plates above, the board between, the buttons, move list and
// bottom message below. It is the one listener of the game-flow events that change the board and
// the panels, and turns the panel's buttons into game-flow events or board actions. The two game
// forms derive from it and create, place and drive their own board.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/commonObjects/ChessCodes.hpp"
#include "framework/shared/EventData.hpp"
#include "framework/view/SpriteEx.hpp"
#include "views/gameViews/panels/PanelInGameBottom.hpp"
#include "views/gameViews/panels/PanelInGameTop.hpp"

namespace trivok {

class GameEngine;
class ModelGameXXBase;

class ViewGameXXBase : public SpriteEx {
  public:
    // Where the face-to-face choice of games at one device is kept.
    static constexpr std::string_view SETTINGS_FILE = "dlgsett";
    static constexpr std::string_view SETTING_FLIPPED = "g1_flippedfig";
    // Opens the in-game menu with the object the game flow filled in; the screens' root sets it.
    static inline std::function<void(const GameMenuParams&)> openInGameMenu;

    explicit ViewGameXXBase(std::shared_ptr<ModelGameXXBase> gameModel);

    [[nodiscard]] const std::vector<CellCode>& field() const;
    [[nodiscard]] virtual int fieldSizeX() const { return 0; }
    [[nodiscard]] virtual int fieldSizeY() const { return 0; }
    [[nodiscard]] virtual int playersCount() const { return 0; }
    [[nodiscard]] virtual std::shared_ptr<SpriteEx> fieldView() const { return nullptr; }

    // Builds the panels and the board and starts hearing the game-flow events.
    virtual void init();
    // Draws the board from the model's field.
    virtual void show();
    [[nodiscard]] virtual int getDefaultBoardRotation() const;
    // The menu button and the back key: the game flow fills the object, the menu opens with it.
    void onMenuClicked();
    virtual void onLoop() {}
    void destroy() override;

    [[nodiscard]] const std::shared_ptr<PanelInGameTop>& pnlTopPanel() const { return _top; }
    [[nodiscard]] const std::shared_ptr<PanelInGameBottom>& pnlBottomPanel() const {
        return _bottom;
    }

  protected:
    virtual void onTurnChanged(int colour);
    virtual void onSelectCellToMove(std::optional<MoveSelection>& selection);
    virtual void onSelectPreviousMoves(LastMoveMark& mark);
    virtual void onSelectHintMove(HintMove& hint);
    virtual void onRestartGameSession();
    virtual void onTimeRedraw(ClockRedraw& clock);
    virtual void onShowToster(ToastRequest& toast);
    virtual void onShowBottomMessage(BottomMessageRequest& message);

    // What each game form puts in place: its board and the board's operations.
    virtual void initChessField(const Rect& area, bool flipped, int rotation);
    virtual void fieldSelectCell(int x, int y, const std::vector<int>* targets = nullptr);
    virtual void fieldSelectCellLastMove(const std::vector<int>* cells = nullptr);
    virtual void fieldSelectCellHint(const std::vector<int>* cells = nullptr);
    virtual void reDrawField(int rotation = -1);
    virtual void toggleFieldRotation();
    virtual void toggleFieldFiguresFlip(bool flipped);

    [[nodiscard]] GameEngine* engine() const;
    [[nodiscard]] bool isPvP() const;
    [[nodiscard]] bool settingFlippedFigures() const;
    void setSettingFlippedFigures(bool on) const;
    // The error line of a member that a game form left out.
    void notOverridden(std::string_view member) const;

    std::shared_ptr<ModelGameXXBase> _gameModel;
    std::shared_ptr<SpriteEx> spGUIGAME;

  private:
    void createPanels(const Rect& usable);
    void listenEvents();
    [[nodiscard]] Rect usableArea() const;
    void onFlipClicked();

    std::shared_ptr<PanelInGameTop> _top;
    std::shared_ptr<PanelInGameBottom> _bottom;
    Rect _topBound, _bottomBound;
};

}  // namespace trivok
