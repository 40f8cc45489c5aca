#pragma once
// The developer panel of development builds, drawn above the game at the top right corner: a
// square that folds a column of buttons in and out and counts the errors logged, a bar that says
// whether the device is online, and the buttons a subclass lists. Pressing a button raises a
// faint touch shield over the game for a moment, so the tap never reaches the game beneath; the
// button's action runs on the next turn of the loop, never inside the touch handling.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/Image.hpp"
#include "platform/loop/Loop.hpp"

namespace trivok {

class Display;
class Node;
class SystemManager;
class TextField;
struct TouchEvent;

class DialogEnterValue;
class ModeratorCheatPanelBase;

// A row of the column: a label, the action and its parameter; the label "-" is a gap.
struct CheatButton {
    std::string label;
    std::function<void(ModeratorCheatPanelBase& panel, int parameter)> action;
    int parameter = 0;
};

class ModeratorCheatPanelBase : public std::enable_shared_from_this<ModeratorCheatPanelBase> {
  public:
    static constexpr std::string_view GAP = "-";
    // The square's text while no error was counted.
    static constexpr std::string_view FOLDED_TEXT = "O";
    static constexpr std::string_view OPEN_TEXT = "-";
    static constexpr std::string_view OPENED_KEY = "openedmenu";
    static constexpr double CM_PER_INCH = 0.393700787;
    static constexpr double POINTS_PER_INCH = 72;
    static constexpr double BAR_SHARE = 0.33;
    static constexpr Millis PRESS_SHIELD_MS = 2000;
    static constexpr Millis TAP_SHIELD_MS = 500;
    static constexpr Millis TAP_FLASH_MS = 500;
    static constexpr int SHOWN_COUNT_LIMIT = 99;

    // The square's states.
    enum SquareState { PLAIN = 1, ERRORS = 2, FATAL = 3 };

    // Settings a subclass may change before the panel is built.
    bool ALIGN_TO_RIGHT = true;
    double SIDE = 0.6;            // the square's side, centimetres
    double BUTTONS_SCALE = 0.65;  // a button's height as a share of the side
    double FONTSIZE_MAIN = 10;    // points
    double FONTSIZE_BUTTONS = 7;  // points

    virtual ~ModeratorCheatPanelBase();

    // Hooks `panel` into the log's level counter and builds it on the native stage of `system`.
    static void init(const std::shared_ptr<ModeratorCheatPanelBase>& panel,
                     const std::shared_ptr<SystemManager>& system);

    void priorityCounterCallback(int level);
    [[nodiscard]] bool visible() const { return _visible; }
    void setVisible(bool visible);
    [[nodiscard]] virtual std::vector<CheatButton> buttonsConfig() const { return {}; }

    // The native yes/no dialog with `title`, `message` and "ok" alone; without one installed
    // (MobieUtils::setNativeDialogs), the panel's own alert over the stage. Failures are ignored.
    void airAlert(const std::string& message, const std::string& title = "error");
    // A new value box centred in `width` by `height`; the caller adds it and takes it away.
    [[nodiscard]] std::shared_ptr<DialogEnterValue> getDialogEnterValue(
        const std::string& caption, const std::string& key, Callback<> onOk, Callback<> onCancel,
        double width, double height) const;

    // The touch shield over the game: with a delay, the change happens then instead of now.
    void toggleDisplayOverlay(bool on, Millis delay = 0);
    [[nodiscard]] bool shieldShown() const { return _shield != nullptr; }

    // What tests and the screenshots read.
    [[nodiscard]] int squareState() const { return _squareState; }
    [[nodiscard]] const std::string& squareText() const { return _squareText; }
    [[nodiscard]] bool columnOpen() const;
    [[nodiscard]] const std::shared_ptr<Node>& root() const { return _root; }
    [[nodiscard]] const std::shared_ptr<Node>& square() const { return _square; }
    // The button with that label, none for an unknown one.
    [[nodiscard]] std::shared_ptr<Node> button(const std::string& label) const;
    [[nodiscard]] const std::shared_ptr<Quad>& internetBar() const { return _bar; }

    // Folds the column in or out and stores the choice.
    void fold();

  protected:
    ModeratorCheatPanelBase() = default;
    [[nodiscard]] const std::shared_ptr<SystemManager>& systemManager() const { return _system; }

  private:
    struct Row {
        std::shared_ptr<Node> node;
        std::shared_ptr<Quad> back;
        CheatButton entry;
    };

    void build();
    void buildSquare();
    void buildColumn();
    std::shared_ptr<Node> makeButton(const CheatButton& entry, double height);
    void onInternetChanged(bool online);
    void updateSquare();
    void onButtonTouch(const std::string& label, TouchEvent& event);
    void onSquareTouch(TouchEvent& event);
    void shieldNow(bool on);
    [[nodiscard]] double pixels(double points) const;

    std::shared_ptr<SystemManager> _system;
    Display* _display = nullptr;
    double _dpi = 160;
    double _side = 0;
    std::array<int, 5> _counters{};
    int _squareState = PLAIN;
    std::string _squareText;
    bool _visible = true;
    std::shared_ptr<Node> _root;
    std::shared_ptr<Node> _square;
    std::shared_ptr<Quad> _squareBack;
    std::shared_ptr<TextField> _squareLabel;
    std::shared_ptr<Quad> _bar;
    std::shared_ptr<Node> _column;
    std::vector<Row> _rows;
    std::shared_ptr<Quad> _shield;
    TimerId _shieldTimer;
};

}  // namespace trivok
