/*
 * Shows three counts as texts and as one bar made of overlapping pictures. Building wraps each
 * picture in a holder node and stacks the holders; setData later changes only texts, visibility
 * and clip rectangles, so it can be called again with new counts but needs the graphics built
 * first. Wins and losses are cut to their share, and whatever they leave uncovered shows the draws
 * beneath. With a total of 0 a grey copy of the draws picture takes the place of all three.
 */
#include "views/gui/dialogs/statistics/StatisticsProgressesBar.hpp"

#include "framework/shared/GamePallete.hpp"
#include "platform/display/ColorMatrix.hpp"
#include "platform/display/Image.hpp"
#include "platform/numbers/Numbers.hpp"
#include "platform/text/TextField.hpp"

namespace trivok {

namespace {
constexpr double TEXT_SIZE = 40;
// These index PARTS, _holders, _pictures and the arrays in setData alike, so all of them must keep
// this order.
constexpr int WINS = 0, DRAWS = 1, LOSES = 2;
constexpr double EMPTY_ALPHA = 0.35;
}  // namespace

StatisticsProgressesBar::StatisticsProgressesBar(ViewParams viewParams)
    : BaseChessDialog(std::move(viewParams)) {
    noBody = true;
    noOverlay = true;
    noAnimation = true;
}

void StatisticsProgressesBar::afterCreate() {
    initGraphics();
}

int StatisticsProgressesBar::percent(int n, int total) {
    if (total <= 0) return 0;
    // Each share is rounded on its own: 1 of 8 is 12.5 and gives 13, and three equal counts give
    // 33 each, 99 together.
    return int(roundHalfUp(double(n) / total * 100));
}

std::optional<Rect> StatisticsProgressesBar::visiblePart(int which) const {
    const auto& holder = _holders.at(std::size_t(which));
    if (!holder || !holder->visible()) return std::nullopt;
    // The clip is set by setData for wins and losses only; a holder without one shows its whole
    // picture, as the draws do.
    if (holder->clipRect()) return holder->clipRect();
    const auto& picture = _pictures.at(std::size_t(which));
    return Rect{0, 0, picture->width(), picture->height()};
}

void StatisticsProgressesBar::initGraphics() {
    BaseChessDialog::initGraphics();
    for (const Part& part : PARTS) {
        const auto field = getUIText(part.text);
        if (!field) continue;
        field->setWordWrap(false);
        field->setAlign(field->hAlign(), VAlign::Top);
        field->setColor(GamePallete::FONT_WHITE);
        field->setFontSize(TEXT_SIZE);
        field->setAutoScale(true);
        textFieldFixSize(*field, SIZE_SAMPLE, "");
        textFieldCreateBevel(*field, BEVEL_DY, GamePallete::DIALOG_LABEL_SHADOW);
    }
    // Bottom to top: draws, losses, wins; each picture in a holder of its own to be clipped.
    for (const int which : {DRAWS, LOSES, WINS}) {
        const auto picture = getUIImage(PARTS[std::size_t(which)].picture);
        if (!picture) continue;
        auto holder = std::make_shared<Node>();
        holder->setName(std::string(PARTS[std::size_t(which)].picture) + "_holder");
        // The holder takes over the picture's place and the picture moves to 0, 0 inside it, so
        // clip rectangles can be counted from the picture's own left edge. The parent is read
        // before the picture is detached, as it is needed to attach the holder.
        holder->setPosition(picture->x(), picture->y());
        const NodePtr parent = picture->parent();
        picture->removeFromParent();
        picture->setPosition(0, 0);
        holder->addChild(picture);
        if (parent) parent->addChildAt(holder, 0);
        _holders[std::size_t(which)] = holder;
        _pictures[std::size_t(which)] = picture;
    }
    // The holders lie under the texts, draws lowest.
    if (const NodePtr parent = _holders[DRAWS] ? _holders[DRAWS]->parent() : nullptr) {
        // Each insertion at index 0 pushes the earlier ones up, so the last one, draws, ends
        // lowest, with losses above it and wins on top.
        for (const int which : {WINS, LOSES, DRAWS}) {
            if (_holders[std::size_t(which)]) {
                _holders[std::size_t(which)]->removeFromParent();
                parent->addChildAt(_holders[std::size_t(which)], 0);
            }
        }
        // An empty form shows the bar's shape in grey, so it reads as no games, not as draws.
        const auto& draws = _pictures[DRAWS];
        _emptyTrack = std::make_shared<Image>(draws->texture());
        _emptyTrack->setName("img_LoaderEmpty");
        _emptyTrack->setScaleX(draws->scaleX());
        _emptyTrack->setScaleY(draws->scaleY());
        _emptyTrack->setPosition(_holders[DRAWS]->x(), _holders[DRAWS]->y());
        _emptyTrack->setFilter(ColorMatrix::saturation(-1));
        _emptyTrack->setAlpha(EMPTY_ALPHA);
        _emptyTrack->setTouchable(false);
        _emptyTrack->setVisible(false);
        // Index 0 again, which puts the track beneath even the draws holder.
        parent->addChildAt(_emptyTrack, 0);
    }
}

void StatisticsProgressesBar::setData(int wins, int draws, int loses) {
    const int total = wins + draws + loses;
    const std::array<int, 3> counts{wins, draws, loses};
    std::array<double, 3> fractions{};
    for (std::size_t i = 0; i < PARTS.size(); ++i) {
        const int p = percent(counts[i], total);
        // The bar uses the rounded percentage, so its length agrees with the number in the text.
        // One win in 300 games shows as 0% and, with a fraction of 0, its picture is hidden though
        // the count is 1.
        fractions[i] = p / 100.0;
        const std::string text =
            LANG_R("dlg_stat_base", std::to_string(counts[i]),
                   LanguageManager::getPlural(PARTS[i].pluralKey, counts[i]), std::to_string(p));
        if (const auto field = getUIText(PARTS[i].text)) textFieldSetText(*field, text);
    }
    const auto show = [&](int which, bool fromRight) {
        const auto& holder = _holders[std::size_t(which)];
        const auto& picture = _pictures[std::size_t(which)];
        if (!holder || !picture) return;
        const double f = fractions[std::size_t(which)];
        holder->setVisible(total > 0 && f > 0);
        const double w = picture->width() * f;
        // At 25% of a picture 200 wide, w is 50: wins show 0 to 50 and losses 150 to 200. Rounding
        // may make the two overlap slightly, as 1 win and 7 losses give 13% and 88%; the wins lie
        // on top there.
        holder->setClipRect(Rect{fromRight ? picture->width() - w : 0, 0, w, picture->height()});
    };
    show(WINS, false);
    show(LOSES, true);
    // A form with no games shows an empty bar, not one of all draws.
    if (_holders[DRAWS]) _holders[DRAWS]->setVisible(total > 0);
    if (_emptyTrack) _emptyTrack->setVisible(total == 0);
}

}  // namespace trivok
