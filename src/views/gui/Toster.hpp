#pragma once
// The toast: a short message on a honey plate that rises into the middle of the screen, stays a
// while and vanishes. One at a time: a new message replaces the one shown and rises again. It
// lives on the display root, in device pixels, above the game view with its dialogs.

#include <memory>
#include <string>

#include "framework/view/SpriteEx.hpp"
#include "platform/display/Tween.hpp"
#include "platform/loop/Loop.hpp"

namespace trivok {

class TextFieldEx;

class Toster : public std::enable_shared_from_this<Toster> {
  public:
    static constexpr Millis RISE_MS = 350;
    static constexpr Millis DEFAULT_MS = 3000;
    static constexpr const char* PLATE = "img_WindowTitle_552_148";
    // Left, top and width as shares of the stage's width, height and width.
    static constexpr Rect BOUNDS{0.25, 0.4, 0.5, 666};

    // Show `text`; it stays `timeMs` after its rise. The three look and behave alike.
    static void error(const std::string& text, Millis timeMs = DEFAULT_MS);
    static void info(const std::string& text, Millis timeMs = DEFAULT_MS);
    static void hint(const std::string& text, Millis timeMs = DEFAULT_MS);
    // The toast service, made with its plate on first use; none before the display root exists.
    static std::shared_ptr<Toster> instance();
    // The plate while a toast shows, or none.
    [[nodiscard]] static std::shared_ptr<Node> current();

    // The rise, 0 (one plate lower, at 60 % size and opacity) to 1 (in place, whole).
    [[nodiscard]] double showingProcess() const { return _showingProcess; }
    void setShowingProcess(double p);

    void show(const std::string& text, Millis timeMs);
    void hide();

    [[nodiscard]] const std::shared_ptr<SpriteEx>& body() const { return spBody; }
    [[nodiscard]] const std::shared_ptr<TextFieldEx>& message() const { return txtMessage; }

  private:
    class Plate;
    void build();
    void onRisen();
    void stopMotion();

    std::shared_ptr<SpriteEx> spBody;
    std::shared_ptr<Node> imgBackground;
    std::shared_ptr<TextFieldEx> txtMessage;
    std::shared_ptr<TextFieldEx> txtMessageBevel;
    Point _finalPoint;
    Point _bottomPoint;
    double _showingProcess = 0;
    TweenPtr _showingTween;
    TimerId _hidingDelay;
    Millis _timeOutMs = DEFAULT_MS;
};

}  // namespace trivok
