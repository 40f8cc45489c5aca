/*
 * Hands out pooled pictures by texture name: a cell code is first turned into a name, and the name
 * is then looked up among the free entries. An entry stays in the pool while busy; reset() and
 * free() flip its flag and put the picture back to its starting state or off the tree. The pool
 * key holds no skin, so disposeAllImages() has to run when the skin changes, or pictures of the
 * old one would be handed out again.
 */
#include "views/gameViews/gameItems/FigureImage.hpp"

#include <utility>

#include "framework/core/SystemManager.hpp"
#include "framework/shared/GConfig.hpp"
#include "model/AssetLib.hpp"
#include "model/GameSettingsController.hpp"

namespace trivok {

namespace {

struct Part {
    int bit;
    const char* name;
};
// Tested in order; the first bit present names the part.
constexpr Part COLOUR_PARTS[] = {{ChessCodes::COLOR_WHITE, "w_"}, {ChessCodes::COLOR_RED, "r_"}};
constexpr Part PIECE_PARTS[] = {
    {ChessCodes::FIGURE_PAWN, "pawn"},     {ChessCodes::FIGURE_KNIGHT, "knight"},
    {ChessCodes::FIGURE_BISHOP, "bishop"}, {ChessCodes::FIGURE_ROOK, "rook"},
    {ChessCodes::FIGURE_QUEEN, "queen"},   {ChessCodes::FIGURE_KING, "king"}};

int currentSkin() {
    const auto& manager = SystemManager::instance();
    const auto settings = manager ? manager->controllerGet<GameSettingsController>() : nullptr;
    return settings ? settings->figuresSkinIndex() : GameSettingsController::DEFAULT_FIGURES_SKIN;
}

}  // namespace

std::string FigureImage::textureName(CellCode code) {
    std::string name = "fig_";
    const char* colour = "b_";
    for (const Part& part : COLOUR_PARTS) {
        if (code & part.bit) {
            colour = part.name;
            break;
        }
    }
    name += colour;
    for (const Part& part : PIECE_PARTS) {
        if (code & part.bit) return name + part.name;
    }
    // No piece bit was found: code 0 gives "fig_b_".
    return name;
}

std::shared_ptr<FigureImage> FigureImage::getImageByIntCode(CellCode code) {
    return getImage(textureName(code));
}

std::shared_ptr<FigureImage> FigureImage::getImage(const std::string& name) {
    std::shared_ptr<FigureImage> chosen;
    for (const auto& entry : pool()) {
        if (entry->isFree && entry->figCode == name) {
            chosen = entry;
            break;
        }
    }
    if (!chosen) {
        chosen = std::make_shared<FigureImage>(name);
        pool().push_back(chosen);
    }
    chosen->reset();
    return chosen;
}

// An entry still held by a board outlives the clearing through its shared pointer, but free() no
// longer brings it back to the pool.
void FigureImage::disposeAllImages() {
    for (const auto& entry : pool())
        entry->view->removeFromParent();
    pool().clear();
}

std::size_t FigureImage::poolSize() {
    return pool().size();
}

FigureImage::FigureImage(std::string name) : figCode(std::move(name)) {
    int skin = currentSkin();
    // An index outside 0 to figuresSkinsCount - 1 falls back to skin 0, so the atlas name below
    // stays within the known skins.
    if (skin < 0 || skin >= GConfig::figuresSkinsCount) skin = 0;
    view = AssetLib::getImage(figCode, "Figures" + std::to_string(skin));
    view->setPivot(view->width() / 2, view->height() / 2);
}

void FigureImage::reset() {
    isFree = false;
    view->setPosition(0, 0);
    view->setScale(1);
    view->setRotation(0);
}

void FigureImage::free() {
    isFree = true;
    view->removeFromParent();
}

std::vector<std::shared_ptr<FigureImage>>& FigureImage::pool() {
    static std::vector<std::shared_ptr<FigureImage>> entries;
    return entries;
}

}  // namespace trivok
