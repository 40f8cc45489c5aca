#pragma once
// The base of the game's dialogs and of the panels and plates built from the layout file. It adds
// the motion every dialog shares (in from the upper left with a slight overshoot, out to the upper
// right, 0.5 s each), the title over its raised copy, the round close button overhanging the
// frame, texts by language key, and operations on built text fields that keep their "_bevel"
// copies in step.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "framework/core/lang/LanguageManager.hpp"
#include "framework/view/BaseDialogEx.hpp"
#include "platform/display/Tween.hpp"

namespace trivok {

class ButtonCircleDialogClose;
class GameSettingsController;
class TextField;

class BaseChessDialog : public BaseDialogEx {
  public:
    // How far below its text a title's or label's raised copy lies, in layout units.
    static constexpr double BEVEL_DY = 3;
    static constexpr double TITLE_SIZE = 72;
    static constexpr const char* TITLE = "txtDialogTitle";
    static constexpr const char* CLOSE = "cmdCloseDialog";
    static constexpr const char* BEVEL_SUFFIX = "_bevel";

    // Fetches the settings from the registry of run-long objects, for the subclasses' use.
    explicit BaseChessDialog(ViewParams params = {});

    static std::string LANG(std::string_view key) { return LanguageManager::get(key); }
    template <class... Args>
    static std::string LANG_R(std::string_view key, const Args&... args) {
        return LanguageManager::get(key, args...);
    }

    // The title's text, with its raised copy refitted to the same size.
    void setDialogTitle(const std::string& text);
    void destroy() override;

    // The motion's share, 0 to 1 (the back easings overshoot past both ends).
    [[nodiscard]] double appearing() const { return _appearing; }
    void setAppearing(double t);
    [[nodiscard]] double disappearing() const { return _disappearing; }
    // Whether the body is flying in or out now.
    [[nodiscard]] bool moving() const { return tweenAnimation != nullptr; }
    void setDisappearing(double t);

    [[nodiscard]] const std::shared_ptr<TextField>& title() const { return txtDialogTitle; }
    [[nodiscard]] const std::shared_ptr<ButtonCircleDialogClose>& closeButton() const {
        return cmdCloseDialog;
    }

    // Text-field operations; a field's raised copy is its sibling named name + "_bevel".
    enum class TextProperty { Visible, X, Y };
    static void textFieldSetText(TextField& field, const std::string& value);
    static void textFieldSetProperty(TextField& field, TextProperty property, double value,
                                     std::optional<double> bevelValue = std::nullopt);
    static void textFieldFixSize(TextField& field,
                                 const std::optional<std::string>& sampleText = std::nullopt,
                                 const std::optional<std::string>& finalText = std::nullopt);
    static void textFieldSizeIncrease(TextField& field, double factor);
    static void textFieldSizeExpandBounds(TextField& field, double left, double right, double top,
                                          double bottom);
    static std::shared_ptr<TextField> textFieldCreateBevel(TextField& field, double dy = BEVEL_DY,
                                                           std::optional<Color> color = {});
    // The same, for the built child of that name; nothing when there is none.
    void textFieldSetTextByName(const std::string& name, const std::string& value);
    void textFieldFixSizeByName(const std::string& name,
                                const std::optional<std::string>& sampleText = std::nullopt,
                                const std::optional<std::string>& finalText = std::nullopt);
    void textFieldSizeIncreaseByName(const std::string& name, double factor);
    void textFieldSizeExpandBoundsByName(const std::string& name, double left, double right,
                                         double top, double bottom);
    void textFieldCreateBevelByName(const std::string& name, double dy = BEVEL_DY,
                                    std::optional<Color> color = {});

  protected:
    void initGraphics() override;
    void animateShow() override;
    void animateHide() override;
    // The round close button "cmdCloseDialog", moved by its own size times the factors.
    void initCloseButton(double dxFactor = 0, double dyFactor = 0, bool visible = true);
    virtual void onCloseDialogButtonClicked();
    virtual void onAnimateShowCompleted();
    virtual void onAnimateHideCompleted();
    // Stops the running motion; with `complete`, runs what its end would have run.
    void killTween(bool complete = false);

    std::shared_ptr<GameSettingsController> gameSettingsController;
    bool noAnimation = false;
    Point bodyPositionFinal;
    Point bodyPositionStart;
    Point bodyPositionClose;
    Point bodyScaleOriginal{1, 1};
    TweenPtr tweenAnimation;
    std::shared_ptr<TextField> txtDialogTitle;
    std::shared_ptr<TextField> txtDialogTitleBevelEffect;
    std::shared_ptr<ButtonCircleDialogClose> cmdCloseDialog;

  private:
    void startMotion(Ease curve, double durationSeconds, bool showing);

    double _appearing = 0;
    double _disappearing = 0;
    // What the running motion runs when it ends: the show's or the hide's completion.
    bool _motionShows = true;
};

}  // namespace trivok
