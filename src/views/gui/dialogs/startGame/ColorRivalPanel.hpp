#pragma once
// The side chooser of one colour in the new-game dialog: the colour's king and name and three
// options (you, another person, the computer) as one radio group. It shows a ColorRivalChoice,
// whose rules correct the other two choosers; the options shown follow the game form and mode.

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "views/gui/dialogs/BaseChessDialog.hpp"
#include "views/gui/dialogs/startGame/ColorRivalChoice.hpp"

namespace trivok {

class GreenRadioButton;
class Image;
class TextField;
struct TouchEvent;

class ColorRivalPanel : public BaseChessDialog {
  public:
    static constexpr int OPTIONS = 3;

    explicit ColorRivalPanel(ViewParams params = {});
    static inline std::string JSON_NAME;
    [[nodiscard]] std::string jsonName() const override { return JSON_NAME; }

    // Binds the panel to its choice (which knows its index and colour) and sets its texts.
    void init(std::shared_ptr<ColorRivalChoice> choice, std::string colorToken,
              std::string imageIcon, std::function<void(ColorRivalPanel&)> onChange = {});
    [[nodiscard]] const std::shared_ptr<ColorRivalChoice>& choice() const { return _choice; }
    [[nodiscard]] int selected() const;
    void setSelected(int value);
    // Shows the options of the form and mode, and puts the panel at its home height (the red
    // panel hides in chess for two and black takes its place).
    void update(int game, int mode);
    [[nodiscard]] bool isRandomColors() const { return _isRandomColors; }
    void setIsRandomColors(bool on);
    void setEnabled(bool on) override;
    void setYdefault(double y) {
        _homeY = y;
        _homeSet = true;
    }
    [[nodiscard]] double homeY() const { return _homeY; }
    // The panel of another colour, for black's move to red's place.
    std::weak_ptr<ColorRivalPanel> redPanel;
    void updateLabels();
    // Shows the choice's value on the options, after it changed by a rule or by code.
    void refresh();
    void destroy() override;

    std::array<std::shared_ptr<GreenRadioButton>, OPTIONS> radType;
    std::array<std::shared_ptr<TextField>, OPTIONS> txtType;
    std::shared_ptr<TextField> txtColor;

  protected:
    void afterCreate() override;
    void animateShow() override {}

  private:
    void onOption(int option);
    void onLabelTouch(int option, TouchEvent& event);
    void showColorLabel();
    // The longest colour label in the current language, as shown ("красные:").
    [[nodiscard]] static std::string widestColorLabel();
    void placeOption(int option, double x);

    std::shared_ptr<ColorRivalChoice> _choice;
    std::string _colorToken;
    std::string _imageIcon;
    std::function<void(ColorRivalPanel&)> _onChange;
    std::shared_ptr<Image> _spIcon;
    std::shared_ptr<Image> _spIconRand;
    std::shared_ptr<SpriteEx> _iconBox;
    bool _isRandomColors = false;
    double _homeY = 0;
    bool _homeSet = false;
    std::array<double, OPTIONS> _radioX{}, _labelX{};
};

}  // namespace trivok
