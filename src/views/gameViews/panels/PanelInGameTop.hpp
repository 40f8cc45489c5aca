#pragma once
// The top panel of the game screen: one column per player, left to right white, red (chess for
// three only) and black, each with a portrait that tells the computer from a person, the name,
// the rating and the clock, and a green marker under the portrait of the player to move. The
// mover's portrait is large and bright, the others small and dimmed.

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/commonObjects/ChessCodes.hpp"
#include "model/vo/GameSessionInfoVO.hpp"
#include "views/gameViews/panels/InGamePanel.hpp"
#include "views/gameViews/panels/InGamePlates.hpp"

namespace trivok {

struct PanelInGameTopParams {
    // Its width is the panel's width on screen; the panel writes its height back.
    Rect* bound = nullptr;
    int playersCount = 2;
    std::shared_ptr<GameSessionInfoVO> gi;
};

class PanelInGameTop : public InGamePanel {
  public:
    static inline std::string JSON_NAME = "PanelInGameTop";
    // The entry's own size, in layout units.
    static constexpr double LAYOUT_WIDTH = 1240;
    static constexpr double LAYOUT_HEIGHT = 214;
    static constexpr double MOVER_SCALE = 1.2;
    static constexpr double DIMMED_ALPHA = 0.5;

    // Builds the whole panel; hold it by shared_ptr as every view.
    explicit PanelInGameTop(const PanelInGameTopParams& params);
    // Built by the layout builder: no bound, two players, no seats.
    explicit PanelInGameTop(const ViewParams& /*params*/)
        : PanelInGameTop(PanelInGameTopParams{}) {}
    [[nodiscard]] std::string jsonName() const override { return JSON_NAME; }

    // -1 hides the marker and changes nothing else; a colour puts the marker under its portrait
    // and makes that portrait the large, bright one.
    void setCurrentMovePlayer(Colour colour);
    void updateTime(Colour colour, const std::optional<std::string>& text);
    // For a restarted game: portraits anew from the seats, marker hidden, plates filled again.
    void resetGame();
    // Marks the seats put out of the game: the portrait grey and faint under a red cross, the
    // name faded and the clock gone; a seat still in shows as before.
    void showSeatsOut();
    [[nodiscard]] bool isShownOut(Colour colour) const;

    [[nodiscard]] const std::shared_ptr<SpriteEx>& nowMoving() const { return spNowMoving; }
    [[nodiscard]] std::shared_ptr<TimePanelInGame> timePlate(Colour colour) const;
    [[nodiscard]] std::shared_ptr<RatingPanelInGame> ratingPlate(Colour colour) const;
    [[nodiscard]] std::shared_ptr<TextFieldEx> nameText(Colour colour) const;
    [[nodiscard]] std::shared_ptr<Image> portrait(Colour colour) const;
    [[nodiscard]] NodePtr portraitFrame(Colour colour) const;
    // The portrait picture's name as shown, for a colour in the game.
    [[nodiscard]] std::string portraitPicture(Colour colour) const;
    // Whether a portrait draws dimmed, as if multiplied over its frame.
    [[nodiscard]] bool isPortraitDimmed(Colour colour) const;

    int playersCount;

  private:
    void layOutColumns();
    void createPortraits();
    void createNowMoving();
    void initNames();
    void fillPlates();
    void dimPortrait(Image& image, bool dimmed);
    [[nodiscard]] bool hasColour(Colour colour) const;

    Rect* rcBounds;
    std::shared_ptr<GameSessionInfoVO> gameSessionInfo;
    std::shared_ptr<SpriteEx> spNowMoving;
    std::map<Colour, std::shared_ptr<TimePanelInGame>> spTimeByColor;
    std::map<Colour, NodePtr> spPortretByColor;
    std::map<Colour, std::shared_ptr<Image>> spPortretImgByColor;
    std::map<Colour, std::string> _portraitNames;
    std::map<Colour, std::shared_ptr<SpriteEx>> _outCrosses;
};

}  // namespace trivok
