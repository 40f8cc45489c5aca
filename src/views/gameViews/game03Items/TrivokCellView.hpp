#pragma once
// One cell of the three-player board, standing at the cell's centre: its mark, a filled copy of
// the cell's outline, under its figure. The figure grows towards the board's centre, where the
// cells are larger, and turns to stand upright on the screen or, face to face, towards its
// owner's edge. Never touchable.

#include <array>
#include <memory>
#include <optional>

#include "engine/commonObjects/ChessCodes.hpp"
#include "framework/view/SpriteEx.hpp"
#include "views/gameViews/game03Items/TrivokCellVO.hpp"
#include "views/gameViews/gameItems/FigureImage.hpp"

namespace trivok {

class TrivokCellView : public SpriteEx {
  public:
    static constexpr int MARK_KINDS = 4;
    // The figure's scale runs from FIGURE_SCALE_EDGE at the rim to FIGURE_SCALE_CENTRE at the
    // centre of the box around all cell centres.
    static constexpr double FIGURE_SCALE_EDGE = 0.7;
    static constexpr double FIGURE_SCALE_CENTRE = 0.9;

    TrivokCellView();

    // Keeps the record and grows the box around every cell centre seen so far.
    void initCellInfo(std::shared_ptr<const TrivokCellVO> cell);
    // The first call anywhere fixes the centre and radius of that box for the whole run.
    void init(CellCode code);
    [[nodiscard]] CellCode cellData() const { return _cellData; }
    void setCellData(CellCode code);
    // The mark of a kind, in the palette's colour and opacity, or opaque in `color` when given
    // (then made anew each time, and removed by any call that turns that kind off).
    void setSelected(bool on, int kind = 0, std::optional<Color> color = std::nullopt);
    // One more shape over the mark and under the figure.
    void addShape(const NodePtr& shape);
    void removeShape();
    void setFiguresBaseRotation(int turn);
    void toggleFieldFiguresFlip(bool on);
    void destroy() override;

    [[nodiscard]] const std::shared_ptr<const TrivokCellVO>& getCellInfo() const {
        return _cellInfo;
    }
    [[nodiscard]] const std::shared_ptr<FigureImage>& getImgFigure() const { return _imgFigure; }
    [[nodiscard]] double figureScale() const;
    // In radians, in the board's frame.
    [[nodiscard]] double figureRotation() const { return _currentResultRotation; }
    [[nodiscard]] bool isSelected() const { return _isSelected; }
    [[nodiscard]] int selectedKind() const { return _isSelectedType; }
    [[nodiscard]] NodePtr markShape(int kind) const;

  private:
    [[nodiscard]] NodePtr makeMarkShape(Color color) const;
    void updateRotation();

    struct CellsBox {
        std::optional<Rect> rect;
        std::optional<Point> center;
        double bigRadius = 0;
    };
    static CellsBox& cellsBox();

    std::shared_ptr<const TrivokCellVO> _cellInfo;
    CellCode _cellData = ChessCodes::CELL_EMPTY;
    double _distanceFromCenterBoard = 0;
    std::shared_ptr<FigureImage> _imgFigure;
    std::optional<std::array<NodePtr, MARK_KINDS>> _selectedView;
    bool _isSelected = false;
    int _isSelectedType = 0;
    int _currentFieldRotation = 0;
    double _currentResultRotation = 0;
    bool _isFiguresFlipped = false;
    NodePtr _additionalShape;
};

}  // namespace trivok
