/*
 * Offers four pieces for a promotion and passes the chosen one to the caller's callback together
 * with the point it came with. Pictures and piece codes sit at the same index as their bucket, so
 * the three arrays must keep one order. A touch only records the choice and starts the close; the
 * answer goes out from animateHide().
 */
#include "views/gui/dialogs/inGame/DialogTransformPawn.hpp"

#include "framework/mobile/utils/SpritesUtil.hpp"
#include "model/AssetLib.hpp"
#include "platform/display/Image.hpp"
#include "platform/input/Touch.hpp"
#include "views/gui/dialogs/DialogsManager.hpp"

namespace trivok {

void DialogTransformPawn::show(Params given) {
    ViewParams params;
    params.data = std::move(given);
    DialogsManager::instance()->showDialog(DialogClass::of<DialogTransformPawn>(),
                                           std::move(params), true);
}

std::string DialogTransformPawn::colorLetter(Colour color) {
    if (color == ChessCodes::COLOR_WHITE) return "w";
    if (color == ChessCodes::COLOR_RED) return "r";
    return "b";
}

DialogTransformPawn::DialogTransformPawn(ViewParams viewParams)
    : BaseChessDialog(std::move(viewParams)) {
    noAnimation = true;
    if (const auto* given = std::any_cast<Params>(&params.data)) _given = *given;
    strColor = colorLetter(_given.color);
}

void DialogTransformPawn::initGraphics() {
    BaseChessDialog::initGraphics();
    setDialogTitle(LANG("dlg_pawn_transform_title"));
    // Only the buckets and the overlay take touches; the overlay keeps them from the board.
    if (spBody) {
        // Touches go off for the whole body first and back on for each bucket below; in the
        // reverse order this pass would switch off the buckets inside the body.
        for (const NodePtr& child : spBody->children())
            SpritesUtil::setTouchableRecursive(child.get(), false);
    }
    for (std::size_t i = 0; i < _buckets.size(); ++i) {
        // Layout names count from 1, so index 0 is img_BucketEmpty__1.
        auto bucket = getUIImage("img_BucketEmpty__" + std::to_string(i + 1));
        _buckets[i] = bucket;
        if (!bucket) continue;
        bucket->setTouchable(true);
        std::string code = ASSET_CODES[i];
        // The X stands for the colour letter: with "w", fig_X_knight becomes fig_w_knight.
        code.replace(code.find('X'), 1, strColor);
        auto figure = AssetLib::getImage(code);
        const double w = bucket->width() * FIGURE_SHARE;
        const double h = bucket->height() * FIGURE_SHARE;
        figure->setWidth(w);
        figure->setHeight(h);
        // Centres the figure on its bucket: for a bucket 100 wide the figure is 70 wide and starts
        // 15 in.
        figure->setX(bucket->x() + (bucket->width() - w) / 2);
        figure->setY(bucket->y() + (bucket->height() - h) / 2);
        figure->setTouchable(false);
        // The figure becomes the bucket's sibling, since its position is worked out in the
        // parent's coordinates, and goes one index above so that the bucket doesn't cover it.
        if (const auto parent = bucket->parent())
            parent->addChildAt(figure, parent->childIndex(*bucket) + 1);
    }
    touchListeners().add(
        Callback<TouchEvent&>(std::static_pointer_cast<DialogTransformPawn>(shared_from_this()),
                              &DialogTransformPawn::onTouch));
}

void DialogTransformPawn::onTouch(TouchEvent& event) {
    const Touch* touch = event.first();
    if (!touch || touch->phase != TouchPhase::Began || closing()) return;
    for (std::size_t i = 0; i < _buckets.size(); ++i) {
        if (!_buckets[i] || !_buckets[i]->bounds(nullptr).contains(touch->global)) continue;
        event.stopPropagation();
        // The choice has to be stored before close(), because animateHide() reads it.
        _chosen = FIGURE_CODES[i];
        close();
        return;
    }
}

void DialogTransformPawn::animateHide() {
    // Without motion the manager has dropped the dialog when this returns; it answers after that.
    const auto keep = shared_from_this();
    BaseChessDialog::animateHide();
    // Closed without a choice, the dialog leaves the callback uncalled.
    if (!_chosen) return;
    // The callback is taken out of the parameters before it runs, so the dialog no longer holds
    // it.
    const auto answer = std::exchange(_given.onComplete, {});
    answer(*_chosen, _given.point);
}

}  // namespace trivok
