#pragma once
// What the game screen places for the three-player game: the board sized into the box it is
// given (preScalesBounds, 1320 : 1133), the frame over it, both turned by thirds so the chosen
// player's sector is at the bottom, and the game flow's calls passed on to the board.
//
//   auto field = Game03Field::create(flipped, turn);
//   field->placeIn(area);
//   field->drawField(engine.field(), 12, 12);

#include <memory>
#include <vector>

#include "views/gameViews/game03Items/TrivokBoard.hpp"

namespace trivok {

class Game03Field : public SpriteEx {
  public:
    static constexpr const char* FRAME_PICTURE = "img_Board_3";
    // The board fills this share of the box on each axis; the frame fills all of it.
    static constexpr double BOARD_FILL = 0.9;
    // The proportions of the frame, and so of the box.
    static constexpr double FRAME_WIDTH = 1320;
    static constexpr double FRAME_HEIGHT = 1133;

    // Listens to the board colour, figure free and figure redraw events for the board.
    static std::shared_ptr<Game03Field> create(bool isFiguresFlipped, int rotation);
    Game03Field(bool isFiguresFlipped, int rotation);
    // Sizes the box to the largest of the frame's proportions in `area` and centres it there on
    // whole units (sets preScalesBounds): before drawField.
    void placeIn(const Rect& area);

    void drawField(const std::vector<CellCode>& field, int cols, int rows);
    // New codes when given; a turn 0..2 when not -1.
    void reDrawField(const std::vector<CellCode>* field = nullptr, int rotation = -1);
    void selectCell(int col = -1, int row = -1, const std::vector<int>* targets = nullptr);
    void selectCellLastMove(const std::vector<int>* cells = nullptr);
    void selectCellHint(const std::vector<int>* cells = nullptr);
    // White, red, black, white at the bottom: the order of play.
    void toggleRotation();
    void toggleFieldFiguresFlip(bool on);
    void destroy() override;

    [[nodiscard]] int currentRotation() const { return _currentRotation; }
    [[nodiscard]] const std::shared_ptr<TrivokBoard>& board() const { return _imgBackBoard; }
    [[nodiscard]] const std::shared_ptr<Image>& frame() const { return _imgBackBoardBorder; }

  private:
    void applyRotation(int turn);
    void onCellColorsChanged();
    void onFiguresFree();
    void onFiguresRedraw();

    std::shared_ptr<TrivokBoard> _imgBackBoard;
    std::shared_ptr<Image> _imgBackBoardBorder;
    int _currentRotation = 0;
    bool _isFiguresFlipped = false;
};

}  // namespace trivok
