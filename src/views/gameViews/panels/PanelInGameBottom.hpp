#pragma once
// The bottom panel of the game screen: a row of round buttons (menu, turn the board, face to
// face on or off, undo, hint) and the move list, or, in their place, the bottom message: a line
// that announces an elimination, a time-out or the end of the game, with a green button that
// goes on, by a tap or by its own count-down. The panel knows nothing of the game: its owner
// gives it five callbacks.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/loop/Loop.hpp"
#include "views/gameViews/panels/InGamePanel.hpp"
#include "views/gameViews/panels/NotationPanel.hpp"
#include "views/gui/buttons/ButtonCircle.hpp"
#include "views/gui/buttons/ButtonText.hpp"

namespace trivok {

struct PanelInGameBottomParams {
    // x, y and width on screen; the panel writes its height back.
    Rect* bound = nullptr;
    // Menu, rotate, flip, undo, hint; each may be empty.
    std::array<Callback<>, 5> callbacks;
};

class PanelInGameBottom : public InGamePanel {
  public:
    static inline std::string JSON_NAME = "PanelInGameBottom";
    static constexpr double LAYOUT_WIDTH = 1240;
    static constexpr double LAYOUT_HEIGHT = 169;
    static constexpr double LEFT_MARGIN = 72;
    static constexpr double MESSAGE_FONT = 72;
    enum Click { MENU, ROTATE, FLIP, UNDO, HINT };

    static std::shared_ptr<PanelInGameBottom> create(const PanelInGameBottomParams& params);
    // Built by the layout builder: no bound and no callbacks; create() builds on its own.
    explicit PanelInGameBottom(const ViewParams& /*params*/) {}
    void afterCreate() override {
        if (!_built) build({});
    }
    [[nodiscard]] std::string jsonName() const override { return JSON_NAME; }

    [[nodiscard]] bool isFiguresFlipped() const { return _isFiguresFlipped; }
    void setFiguresFlipped(bool on);
    [[nodiscard]] bool isHintEnabled() const { return _isHintEnabled; }
    void setHintEnabled(bool on);
    [[nodiscard]] bool isUndoEnabled() const { return _isUndoEnabled; }
    void setUndoEnabled(bool on);

    // Shows the message; a button only with a callback, counting down from `seconds` when
    // above 0. No text hides the current message exactly as a press of its button.
    void showMessage(const std::optional<std::string>& text, const std::string& buttonText,
                     int seconds, Callback<> callback);
    void destroy() override;

    std::shared_ptr<NotationPanel> pnlNotation;
    std::shared_ptr<ButtonCircleExit> cmdExit;
    std::shared_ptr<ButtonCircleRotateBoard> cmdRotateBoard;
    std::shared_ptr<ButtonCircleSwapFiguresOn> cmdSwapFiguresOn;
    std::shared_ptr<ButtonCircleSwapFiguresOff> cmdSwapFiguresOff;
    std::shared_ptr<ButtonCircleUndoMove> cmdUndoMove;
    std::shared_ptr<ButtonCircleHint> cmdHint;
    [[nodiscard]] const std::shared_ptr<TextFieldEx>& messageText() const { return txtMessage; }
    [[nodiscard]] const std::shared_ptr<ButtonTextGreen>& messageButton() const {
        return btnMessageOk;
    }
    [[nodiscard]] bool isMessageShown() const { return _messageShown; }
    // Hides the message without running its callback: it belonged to a game that is gone.
    void dropMessage();

  private:
    void build(const PanelInGameBottomParams& params);
    void createButtons();
    template <class Button>
    void addRowButton(std::shared_ptr<Button>& field, const char* name, int callback);
    void createNotation();
    void layOutButtons();
    void createMessage(double width, double height);
    void placeMessageButton();
    void onCountDown();
    void hideMessage();
    void onButton(int call);
    void onFlip();

    Rect* rcBounds = nullptr;
    std::array<Callback<>, 5> clickCallbacks;
    double _btnWidth = 0, _btnX0 = LEFT_MARGIN, _btnY0 = 0;
    std::vector<std::shared_ptr<ButtonCircle>> posConfig;
    bool _isFiguresFlipped = false, _isHintEnabled = true, _isUndoEnabled = true;
    bool _messageShown = false;
    bool _built = false;
    Callback<> msgCallback;
    std::string msgButtonText;
    Millis msgTimeShown = 0;
    int msgTimeoutSecs = 0;
    std::vector<std::shared_ptr<ButtonCircle>> msgButtonsHidden;
    std::shared_ptr<TextFieldEx> txtMessage;
    std::shared_ptr<ButtonTextGreen> btnMessageOk;
};

}  // namespace trivok
