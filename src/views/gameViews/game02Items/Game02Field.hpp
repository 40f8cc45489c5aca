#pragma once
// The two-player board: the framed picture, 64 coloured cells drawn as one batch, a figure on
// every occupied cell and the four kinds of cell marks. It turns by 180 degrees so either side
// can sit at the bottom, can turn the upper side's pieces round for two people face to face, and
// sends a touch as the cell's column and row on the bus ("field_mousedown").
//
//   auto board = Game02Field::create(flipped, turn);
//   board->placeIn(area);
//   board->drawField(engine.field(), 8, 8);

#include <memory>
#include <vector>

#include "engine/commonObjects/ChessCodes.hpp"
#include "framework/shared/EVENTS.hpp"
#include "framework/view/SpriteEx.hpp"
#include "platform/display/QuadBatch.hpp"
#include "views/gameViews/game02Items/Chess2CellView.hpp"
#include "views/gameViews/gameItems/CellMarks.hpp"

namespace trivok {

class Game02Field : public SpriteEx {
  public:
    // The frame picture's cell window: 60 picture units in from its top-left corner, 1120 wide.
    static constexpr double PICTURE_WINDOW_AT = 60;
    static constexpr double PICTURE_WINDOW = 1120;
    static constexpr const char* GRAIN_PICTURE = "img_Board_2_Grain";

    // Listens to the board colour, figure free and figure redraw events.
    static std::shared_ptr<Game02Field> create(bool isFiguresFlipped, int rotation);
    Game02Field(bool isFiguresFlipped, int rotation);
    // Sizes the board to the largest square in `area` and centres it there on whole units (sets
    // preScalesBounds): before drawField.
    void placeIn(const Rect& area);

    // Builds the board inside preScalesBounds (at its origin); once per board. The codes are
    // kept, for the redraw after a change of skin.
    void drawField(const std::vector<CellCode>& field, int cols, int rows);
    // New codes when given; a turn when not -1.
    void reDrawField(const std::vector<CellCode>* field = nullptr, int rotation = -1);
    // Marks: the selection with its targets, the last moves, the hint; -1, -1 or no cells clear.
    void selectCell(int col = -1, int row = -1, const std::vector<int>* targets = nullptr);
    void selectCellLastMove(const std::vector<int>* cells = nullptr);
    void selectCellHint(const std::vector<int>* cells = nullptr);
    void toggleRotation();
    void toggleFieldFiguresFlip(bool on);
    void destroy() override;

    // The last touch sent.
    FieldMouseDownInfo mouseDownInfo;

    [[nodiscard]] int currentRotation() const { return _currentRotation; }
    [[nodiscard]] std::shared_ptr<Chess2CellView> cellView(int index) const;
    [[nodiscard]] const Rect& cellsBounds() const { return _rcCellsBounds; }
    [[nodiscard]] const std::shared_ptr<SpriteEx>& body() const { return _spBody; }

  private:
    void applyRotation(int turn);
    void onFieldMouseDown(const Touch& touch);
    void onCellColorsChanged();
    void onFiguresFree();
    void onFiguresRedraw();
    // Shows marks on the cell views; a cell index off the board shows nothing.
    [[nodiscard]] CellMarks::Show marker() const;
    [[nodiscard]] Color cellColor(int col, int row) const;

    std::shared_ptr<SpriteEx> _spBody;
    std::shared_ptr<Image> _imgBorder;
    std::shared_ptr<QuadBatch> _spCellsBack;
    std::vector<CellCode> _field;
    int _fieldSizeX = 8, _fieldSizeY = 8;
    Rect _rcCellsBounds;
    double _itemWidth = 0, _itemHeight = 0;
    std::vector<std::shared_ptr<Chess2CellView>> _cells;  // row by row
    CellMarks _marks;
    int _currentRotation = 0;
    bool _isFiguresFlipped = false;
};

}  // namespace trivok
