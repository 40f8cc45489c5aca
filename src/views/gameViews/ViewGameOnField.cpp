/*
 * Passes the board operations of the base screen on to the form's own board view. The view exists
 * only after init() has run initChessField, and the operations for selecting, redrawing and
 * turning rely on that, while show() and destroy() also work without it.
 */
#include "views/gameViews/ViewGameOnField.hpp"

#include "engine/base/GameEngine.hpp"
#include "framework/shared/EVENTS.hpp"
#include "model/ModelGame02Chess2.hpp"
#include "model/ModelGame03Trivok.hpp"
#include "views/gameViews/game02Items/Game02Field.hpp"
#include "views/gameViews/game03Items/Game03Field.hpp"

namespace trivok {

template <class Field, class Model>
std::shared_ptr<Model> ViewGameOnField<Field, Model>::gameModel() const {
    // Gives null when there is no model or it belongs to the other form.
    return std::dynamic_pointer_cast<Model>(_gameModel);
}

template <class Field, class Model>
void ViewGameOnField<Field, Model>::show() {
    if (spField) spField->drawField(field(), fieldSizeX(), fieldSizeY());
}

template <class Field, class Model>
void ViewGameOnField<Field, Model>::fieldSelectCell(int x, int y, const std::vector<int>* targets) {
    spField->selectCell(x, y, targets);
}

template <class Field, class Model>
void ViewGameOnField<Field, Model>::fieldSelectCellLastMove(const std::vector<int>* cells) {
    spField->selectCellLastMove(cells);
}

template <class Field, class Model>
void ViewGameOnField<Field, Model>::fieldSelectCellHint(const std::vector<int>* cells) {
    spField->selectCellHint(cells);
}

template <class Field, class Model>
void ViewGameOnField<Field, Model>::reDrawField(int rotation) {
    spField->reDrawField(&field(), rotation);
    // Without an engine the move list keeps what it shows. The player count sets how many moves
    // make a row.
    if (const GameEngine* e = engine())
        pnlBottomPanel()->pnlNotation->setMoves(e->getNotationMovesList(), playersCount());
}

template <class Field, class Model>
void ViewGameOnField<Field, Model>::toggleFieldRotation() {
    spField->toggleRotation();
}

template <class Field, class Model>
void ViewGameOnField<Field, Model>::toggleFieldFiguresFlip(bool flipped) {
    spField->toggleFieldFiguresFlip(flipped);
}

template <class Field, class Model>
void ViewGameOnField<Field, Model>::destroy() {
    ViewGameXXBase::destroy();
    if (spField) spField->destroy();
    removeChildren();
    EVENTS::instance().stopListenAll(this);
}

// The template's bodies are visible only here, so another form needs its own line or it will not
// link.
template class ViewGameOnField<Game02Field, ModelGame02Chess2>;
template class ViewGameOnField<Game03Field, ModelGame03Trivok>;

}  // namespace trivok
