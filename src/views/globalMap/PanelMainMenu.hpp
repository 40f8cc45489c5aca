#pragma once
// The main menu on its wooden board: the title plate, the player's rating counting towards its
// new value (PanelMainRating), the green play button and the how-to-play and statistics
// buttons. On the main screen's first appearance it rises from the bottom while shrinking to its
// place.

#include <memory>

#include "framework/utils/SmoothUpdate.hpp"
#include "views/gameViews/panels/InGamePanel.hpp"
#include "views/gui/buttons/ButtonText.hpp"

namespace trivok {

class MainGameModel;
class TextFieldEx;

// The rating plate, built from its layout entry: the number in dark brown over a light copy
// 6 units lower.
class PanelMainRating : public InGamePanel {
  public:
    static inline std::string JSON_NAME = "PanelMainRating";
    static constexpr int EACH_X_FRAME = 5;

    explicit PanelMainRating(const ViewParams& params = {});
    [[nodiscard]] std::string jsonName() const override { return JSON_NAME; }
    // Counts the shown value towards `model`'s rating, from its shown rating.
    void setSmoothUpdateValue(const std::shared_ptr<MainGameModel>& model, double speedFactor = 1);
    void setRatingValue(const std::string& value);
    [[nodiscard]] const std::string& ratingValue() const { return _ratingValue; }
    void destroy() override;

  private:
    std::shared_ptr<TextFieldEx> _txtRating;
    std::shared_ptr<TextFieldEx> _txtRatingBevel;
    std::string _ratingValue;
    SmoothUpdate _counter;
};

// Built from its layout entry; the layout builder makes one with no model, whose rating stays
// empty.
class PanelMainMenu : public InGamePanel {
  public:
    static inline std::string JSON_NAME = "PanelMainMenu";
    // The board's own size, in layout units, before it is fitted to its rectangle.
    static constexpr double BUILT_WIDTH = 840;
    static constexpr double BUILT_HEIGHT = 1000;

    static std::shared_ptr<PanelMainMenu> create(std::shared_ptr<MainGameModel> model);
    explicit PanelMainMenu(const ViewParams& /*params*/ = {}) {}
    void afterCreate() override {
        if (!_built) build();
    }
    [[nodiscard]] std::string jsonName() const override { return JSON_NAME; }

    void updateGUI() override;
    void destroy() override;

    // Places and sizes the board to `rect`.
    void placeInto(const Rect& rect);
    // Keeps the final rectangle and takes the present y as where the rise starts.
    void initAppear(const Rect& finalRect);
    // Below 0.3 nothing; then the board rises and shrinks from 1.66 times to its place.
    void setAppearAnimation(double v);
    [[nodiscard]] double appearAnimation() const { return _appearAnimation; }

    std::shared_ptr<ButtonTextGreen> cmdPlay;
    std::shared_ptr<ButtonText> cmdHowToPlay;
    std::shared_ptr<ButtonText> cmdStatistics;
    std::shared_ptr<PanelMainRating> pnlRating;
    std::shared_ptr<TextFieldEx> txtDialogTitle;

  private:
    void build();
    void onUserModelChanged();
    void onPlay();
    void onHowToPlay();
    void onStatistics();

    std::shared_ptr<MainGameModel> _model;
    bool _built = false;
    double _appearAnimation = 0;
    Rect _finish;
    double _startY = 0;
};

}  // namespace trivok
