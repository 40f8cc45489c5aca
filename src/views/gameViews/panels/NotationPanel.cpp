/*
 * Shows the tail of a move list in a fixed set of text lines over a stretched pit. The size
 * setters touch just the pit, so updateTextFields() must follow them to place and fit the lines;
 * it also empties them, so setMoves() comes last. setMoves() rewrites the lines from the whole
 * list and keeps nothing between calls.
 */
#include "views/gameViews/panels/NotationPanel.hpp"

#include "framework/shared/GamePallete.hpp"
#include "model/AssetLib.hpp"

namespace trivok {

namespace {
// The stretched centre of the pit texture.
constexpr Rect PIT_GRID{7, 10, 89, 35};
}  // namespace

NotationPanel::NotationPanel() {
    setName("pnlNotation");
    TexturePtr texture = AssetLib::getTexture("img_InGameBottomPanelPit");
    imgBack = std::make_shared<NineSlice>(texture, PIT_GRID);
    // Without the texture the panel takes the grid's own size, so the size is not read through a
    // null pointer.
    _displayWidth = texture ? texture->width() : PIT_GRID.width;
    _displayHeight = texture ? texture->height() : PIT_GRID.height;
    imgBack->setSize(_displayWidth, _displayHeight);
    imgBack->setTouchable(false);
    addChild(imgBack);
    for (auto& field : _txtFields) {
        field = std::make_shared<TextFieldEx>(TextFieldEx::STYLE_DEFAULT_BOLD, 1, 1, "",
                                              std::nullopt, FONT_SIZE, GamePallete::FONT_WHITE);
        field->setWordWrap(false);
        field->setAlign(HAlign::Center, VAlign::Center);
        field->setTouchable(false);
        addChild(field);
    }
    updateTextFields();
}

void NotationPanel::setDisplayWidth(double width) {
    _displayWidth = width;
    imgBack->setSize(_displayWidth, _displayHeight);
}

void NotationPanel::setDisplayHeight(double height) {
    _displayHeight = height;
    imgBack->setSize(_displayWidth, _displayHeight);
}

void NotationPanel::updateTextFields() {
    const double lineHeight = _displayHeight / LINES;
    double fitted = FONT_SIZE;
    for (int i = 0; i < LINES; ++i) {
        TextFieldEx& field = *_txtFields[i];
        field.setSize(_displayWidth, lineHeight);
        // The first line is fitted on the sample and the others take its size, so it has to come
        // first in the loop.
        if (i == 0) {
            field.setFontSize(FONT_SIZE);
            field.setText(std::string(SAMPLE_LINE));
            field.setAutoScale(true);
            field.updateFontSizeFromRealSize();
            field.setAutoScale(false);
            fitted = field.fontSize();
        } else {
            field.setFontSize(fitted);
        }
        field.setText("");
        field.setPosition(0, lineHeight * i);
    }
}

void NotationPanel::setMoves(const std::vector<std::string>& moves, int perRow) {
    for (auto& field : _txtFields)
        field->setText("");
    if (moves.empty() || perRow <= 0) return;
    const std::size_t p = std::size_t(perRow);
    const std::size_t rows = (moves.size() + p - 1) / p;
    // With 14 moves, 3 to a row, there are 5 rows; index starts at 6, and the lines show rows 3, 4
    // and 5, the last with 2 moves.
    std::size_t index = rows > LINES ? (rows - LINES) * p : 0;
    for (auto& field : _txtFields) {
        std::string text;
        for (std::size_t place = 0; place < p && index < moves.size(); ++place, ++index) {
            if (place == 0) text += std::to_string(index / p + 1) + ". ";
            text += moves[index];
            if (place + 1 < p && index + 1 < moves.size()) text += " - ";
        }
        field->setText(std::move(text));
        // Lines after the last move stay empty from the clearing above.
        if (index >= moves.size()) break;
    }
}

}  // namespace trivok
