#pragma once
// The three-player board as drawn: the cells picture, tinted for the board colour scheme, with a
// cell view at the centre of each of the 96 cells, and a touch turned into the cell under it by
// the board's own geometry and sent on the bus ("field_mousedown"). The holder scales and turns
// it; the touch is read in the board's own frame, so a turn changes nothing here.

#include <memory>
#include <vector>

#include "engine/commonObjects/ChessCodes.hpp"
#include "framework/shared/EVENTS.hpp"
#include "framework/view/SpriteEx.hpp"
#include "views/gameViews/game03Items/TrivokBoardGeometry.hpp"
#include "views/gameViews/game03Items/TrivokCellView.hpp"
#include "views/gameViews/gameItems/CellMarks.hpp"

namespace trivok {

class TrivokBoard : public SpriteEx {
  public:
    static constexpr const char* CELLS_PICTURE = "img_Board_3_Cells";

    static std::shared_ptr<TrivokBoard> create(bool isFiguresFlipped, int rotation);
    // The turn arrives through setFiguresBaseRotation; the rotation given here is not used.
    TrivokBoard(bool isFiguresFlipped, int rotation);

    // The cells picture's size; the geometry is laid out in its units.
    [[nodiscard]] double W() const { return _geometry->width(); }
    [[nodiscard]] double H() const { return _geometry->height(); }
    [[nodiscard]] Point ptCenter() const { return _geometry->center(); }
    [[nodiscard]] const TrivokBoardGeometry& geometry() const { return *_geometry; }

    // Off: the board takes no touch and sends none (the tutorial's board). Before drawField.
    void setReportsTouches(bool on) { _reportsTouches = on; }
    [[nodiscard]] bool reportsTouches() const { return _reportsTouches; }
    // Makes the cell views and the touch area; once per board. The codes are kept.
    void drawField(const std::vector<CellCode>& field, int cols, int rows);
    void reDrawField(const std::vector<CellCode>* field = nullptr);
    void setFiguresBaseRotation(int turn);
    void toggleFieldFiguresFlip(bool on);
    void selectCell(int col = -1, int row = -1, const std::vector<int>* targets = nullptr);
    void selectCellLastMove(const std::vector<int>* cells = nullptr);
    void selectCellHint(const std::vector<int>* cells = nullptr);
    // What the holder does on the colour scheme, figure free and figure redraw events.
    void onCellColorsChanged();
    void onFiguresFree();
    void onFiguresRedraw();
    [[nodiscard]] std::shared_ptr<TrivokCellView> getCellViewByFieldIndex(int index) const;
    void destroy() override;

    // The last touch sent.
    FieldMouseDownInfo mouseDownInfo;

  private:
    void init();
    void onFieldMouseDown(const Touch& touch);
    [[nodiscard]] CellMarks::Show marker() const;

    std::shared_ptr<Image> _imgBoard;
    std::unique_ptr<TrivokBoardGeometry> _geometry;
    std::vector<std::shared_ptr<TrivokCellView>> _cellViews;
    std::vector<CellCode> _field;
    CellMarks _marks;
    int _currentRotation = 0;
    bool _isFiguresFlipped = false;
    bool _reportsTouches = true;
};

}  // namespace trivok
