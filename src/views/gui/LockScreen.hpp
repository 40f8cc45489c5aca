#pragma once
// The "wait" screen: a half-dark layer over the whole game view with a plate reading "wait..." in
// the middle, which swallows every touch while the game works. Anyone locks and unlocks it through
// two bus events; locks are not counted, so one unlock ends them all.

#include <memory>

#include "framework/view/SpriteEx.hpp"

namespace trivok {

class TextFieldEx;

class LockScreen : public SpriteEx {
  public:
    static constexpr double ALPHA = 0.5;
    static constexpr const char* PLATE = "img_WindowTitle_552_148";
    // The text is fitted once on this sample and keeps that size in every language.
    static constexpr const char* SAMPLE = "ABCDEFGH...";

    static void lock();
    static void unlock();

    // Builds the hidden screen over a game view of `fullWidth` by `fullHeight` design units and
    // starts listening to the lock events.
    static std::shared_ptr<LockScreen> create(double fullWidth, double fullHeight);

    // Writes the language's "wait" into the text and its raised copy.
    void updateGUI() override;
    void destroy() override;

    [[nodiscard]] const std::shared_ptr<TextFieldEx>& text() const { return _textField; }
    [[nodiscard]] const std::shared_ptr<TextFieldEx>& bevel() const {
        return _textFieldBevelEffect;
    }

  private:
    void build(double fullWidth, double fullHeight);

    std::shared_ptr<Quad> bcg;
    std::shared_ptr<Node> bublik;
    std::shared_ptr<TextFieldEx> _textField;
    std::shared_ptr<TextFieldEx> _textFieldBevelEffect;
    double _sampleSize = 0;  // the size the sample fits at
};

}  // namespace trivok
