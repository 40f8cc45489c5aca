#pragma once
// The move list of the bottom panel: the last three rows of the game's moves in a dark pit, the
// newest at the bottom. The lines fit their font once, on the widest expected row, so a new
// move only sets texts.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "framework/view/SpriteEx.hpp"
#include "platform/display/NineSlice.hpp"
#include "views/gui/TextFieldEx.hpp"

namespace trivok {

class NotationPanel : public SpriteEx {
  public:
    static constexpr int LINES = 3;
    static constexpr double FONT_SIZE = 36;
    // A three-digit row number and three moves: the widest row.
    static constexpr std::string_view SAMPLE_LINE = "999. Kgd1 - Kgd1 - Kgd1#";

    NotationPanel();

    [[nodiscard]] double displayWidth() const { return _displayWidth; }
    [[nodiscard]] double displayHeight() const { return _displayHeight; }
    // Stretches the pit; the lines follow at the next updateTextFields.
    void setDisplayWidth(double width);
    void setDisplayHeight(double height);
    // Fits the lines to the current size, fixes their font and empties them.
    void updateTextFields();
    // Shows the last rows of `moves`, `perRow` moves to a row.
    void setMoves(const std::vector<std::string>& moves, int perRow);

    [[nodiscard]] std::string lineText(int line) const { return _txtFields.at(line)->text(); }
    [[nodiscard]] const std::shared_ptr<TextFieldEx>& line(int index) const {
        return _txtFields.at(index);
    }

  private:
    std::shared_ptr<NineSlice> imgBack;
    std::array<std::shared_ptr<TextFieldEx>, LINES> _txtFields;
    double _displayWidth = 0;
    double _displayHeight = 0;
};

}  // namespace trivok
