#pragma once
// The application-wide pool of piece pictures of the current figure skin. A board asks for the
// picture of a cell code, shows it, and gives it back when the cell changes, so redrawing a
// position after a move makes no new pictures. Main thread only.
//
//   auto figure = FigureImage::getImageByIntCode(cell);  // busy, at (0, 0), scale 1, upright
//   cellView->addChild(figure->view);
//   ...
//   figure->free();                                      // back in the pool, off the tree

#include <memory>
#include <string>
#include <vector>

#include "engine/commonObjects/ChessCodes.hpp"
#include "platform/display/Image.hpp"

namespace trivok {

class FigureImage {
  public:
    // "fig_" + colour + piece: "fig_w_knight" for a white knight (17). A code with both the
    // white and the red bit is white; one with neither is black; one without a piece bit has an
    // empty piece part.
    [[nodiscard]] static std::string textureName(CellCode code);
    [[nodiscard]] static std::shared_ptr<FigureImage> getImageByIntCode(CellCode code);
    // The first free entry of that texture, else a new one; reset and busy either way.
    [[nodiscard]] static std::shared_ptr<FigureImage> getImage(const std::string& name);
    // Drops every entry, free or busy, as a change of skin needs.
    static void disposeAllImages();
    [[nodiscard]] static std::size_t poolSize();

    // Takes the picture from the atlas "Figures<skin>", pivoted at its centre; the skin is the
    // one the registered settings controller holds now (the first without one).
    explicit FigureImage(std::string name);

    // Busy again, back at (0, 0), scale 1, rotation 0; opacity and the rest stay.
    void reset();
    // Free, and off the tree; the picture is kept for the next request.
    void free();

    std::shared_ptr<Image> view;
    std::string figCode;
    bool isFree = true;

  private:
    static std::vector<std::shared_ptr<FigureImage>>& pool();
};

}  // namespace trivok
