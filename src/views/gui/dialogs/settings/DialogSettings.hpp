#pragma once
// The player's settings: sounds and vibration for games here and online, how long the screen
// stays awake in a game, the board colours and the piece set, each with a preview. The dialog
// works on its own copies; OK stores them, back and close forget them. A new piece set is put in
// while a game may be running: the boards let go of their pieces, the pictures are dropped, the
// set's pack is loaded behind the lock screen and the boards draw their pieces again.

#include <array>
#include <map>
#include <memory>
#include <string>

#include "views/gui/dialogs/BaseChessDialog.hpp"

namespace trivok {

class BaseDialogCheckBoxButtonEx;
class Image;
class Quad;

class DialogSettings : public BaseChessDialog {
  public:
    static inline std::string JSON_NAME;
    [[nodiscard]] std::string jsonName() const override { return JSON_NAME; }
    static constexpr const char* FIGURES_PACK = "Figures";

    // From the main screen queued behind an open dialog; from the in-game menu on top of it.
    static void show(bool onTop = false);

    explicit DialogSettings(ViewParams params = {});
    void destroy() override;

    [[nodiscard]] int chosenBoardColors() const { return _curBoardColors; }
    [[nodiscard]] int chosenFigures() const { return _curFigures; }
    [[nodiscard]] std::shared_ptr<BaseDialogCheckBoxButtonEx> box(const std::string& name) const;

  protected:
    void initGraphics() override;

  private:
    void loadValues();
    void stepBoard(int delta);
    void stepFigures(int delta);
    void drawBoardPreview();
    void drawFiguresPreview();
    void onOK();
    void finishFigures();
    void onFiguresFailed(int previous);

    int _curBoardColors = 0;
    int _curFigures = 0;
    bool _saving = false;
    std::array<std::shared_ptr<Quad>, 2> _boardQuads;
    std::map<int, std::shared_ptr<Image>> _figurePreviews;
    std::shared_ptr<Image> _shownPreview;
};

}  // namespace trivok
