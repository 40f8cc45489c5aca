/*
 * Shows one ColorRivalChoice as a row with an icon, a colour name and three radio options. The
 * choice holds the value: a tap goes to it through setSelected, and its change callback redraws
 * the row and then tells the owner. Corrections coming from the linked choices arrive by the same
 * callback. afterCreate finds the items and notes their places, init binds the choice and sizes
 * the texts, and update lays the row out for a game and mode, in that order.
 */
#include "views/gui/dialogs/startGame/ColorRivalPanel.hpp"

#include <algorithm>

#include "framework/shared/GamePallete.hpp"
#include "model/AssetLib.hpp"
#include "platform/input/Touch.hpp"
#include "platform/text/TextField.hpp"
#include "views/gui/TextFieldEx.hpp"
#include "views/gui/buttons/CheckBoxes.hpp"

namespace trivok {

namespace {
using C = ColorRivalChoice;
// Indexed by the PLAYER_ constants, so the order must stay you, human, computer.
constexpr const char* OPTION_KEYS[ColorRivalPanel::OPTIONS] = {"side_you", "side_human",
                                                               "side_computer"};

// The text with its first "X" turned into a blank and `number`; no number, no blank.
std::string numbered(std::string text, const std::string& number) {
    // "sideX" with "2" becomes "side 2", and with an empty number "side". A text without an X
    // comes back unchanged.
    if (const auto x = text.find('X'); x != std::string::npos)
        text.replace(x, 1, number.empty() ? "" : " " + number);
    return text;
}
}  // namespace

ColorRivalPanel::ColorRivalPanel(ViewParams params) : BaseChessDialog(std::move(params)) {
    noBody = true;
    noOverlay = true;
}

void ColorRivalPanel::afterCreate() {
    // The layout must be built first, since the look-ups below search it by name.
    initGraphics();
    const auto self = std::static_pointer_cast<ColorRivalPanel>(shared_from_this());
    txtColor = getUIText("txtColor");
    _iconBox = getUIContainer("spIconContainer");
    for (int i = 0; i < OPTIONS; ++i) {
        const std::string n = std::to_string(i);
        radType[i] = std::dynamic_pointer_cast<GreenRadioButton>(getUIItem("radType" + n));
        txtType[i] = getUIText("txtType" + n);
        if (radType[i]) {
            // The place from the layout, noted before update moves anything; later positions are
            // worked out from it.
            _radioX[i] = radType[i]->x();
            radType[i]->onClickedCallback =
                Callback<>(self, [i](ColorRivalPanel& panel) { panel.onOption(i); });
        }
        if (txtType[i]) {
            _labelX[i] = txtType[i]->x();
            txtType[i]->setTouchable(true);
            txtType[i]->touchListeners().add(Callback<TouchEvent&>(
                self, [i](ColorRivalPanel& panel, TouchEvent& e) { panel.onLabelTouch(i, e); }));
        }
    }
    // A separate pass, because each link needs both buttons to have been found already.
    for (int i = 0; i < OPTIONS; ++i) {
        for (int j = 0; j < OPTIONS; ++j)
            if (i != j && radType[i] && radType[j]) radType[i]->addGroupItem(radType[j]);
    }
}

// Needs a choice that is not null, and afterCreate to have run, because it fills the items found
// there.
void ColorRivalPanel::init(std::shared_ptr<ColorRivalChoice> choice, std::string colorToken,
                           std::string imageIcon, std::function<void(ColorRivalPanel&)> onChange) {
    _choice = std::move(choice);
    _colorToken = std::move(colorToken);
    _imageIcon = std::move(imageIcon);
    _onChange = std::move(onChange);
    // The panel owns the choice, so a strong pointer in the choice's callback would close a cycle
    // and neither would be freed.
    const auto self = std::weak_ptr<ColorRivalPanel>(
        std::static_pointer_cast<ColorRivalPanel>(shared_from_this()));
    _choice->onChange = [self](ColorRivalChoice&) {
        if (const auto panel = self.lock()) {
            // The row is redrawn first, so the owner's callback finds it up to date.
            panel->refresh();
            if (panel->_onChange) panel->_onChange(*panel);
        }
    };
    if (_iconBox && _iconBox->containerBounds) {
        _spIcon = AssetLib::getImage(_imageIcon);
        _spIcon->setTouchable(false);
        _iconBox->addChild(_spIcon);
        _iconBox->fitItemIntoBounds(*_iconBox->containerBounds, *_spIcon);
    }
    if (txtColor) {
        txtColor->setWordWrap(false);
        showColorLabel();
        textFieldSizeIncrease(*txtColor, 2);
        // Fitted on the longest label a side may show, so that the three read at one size and
        // none runs into its options ("красные:" is longer than "белые:").
        textFieldFixSize(*txtColor, widestColorLabel(), txtColor->text());
        textFieldCreateBevel(*txtColor, BEVEL_DY, GamePallete::DIALOG_LABEL_SHADOW);
    }
    for (int i = 0; i < OPTIONS; ++i) {
        if (!txtType[i]) continue;
        txtType[i]->setWordWrap(false);
        // Sized for the longest text the label shows.
        const std::string text = LANG(OPTION_KEYS[i]);
        // The human label is measured with a seat number in it, because update adds one later;
        // seats run from 1 to 3, a single digit.
        textFieldFixSize(*txtType[i], i == C::PLAYER_HUMAN ? numbered(text, "3") : text, text);
        textFieldCreateBevel(*txtType[i], BEVEL_DY, GamePallete::DIALOG_LABEL_SHADOW);
    }
    refresh();
}

int ColorRivalPanel::selected() const {
    return _choice ? _choice->selected() : C::PLAYER_YOU;
}

void ColorRivalPanel::setSelected(int value) {
    if (!_choice) return;
    if (_choice->selected() == value) {
        // The choice reports nothing when its value stays the same, so the radio buttons and label
        // colours are brought back in line here.
        refresh();
        return;
    }
    _choice->setSelected(value);  // its change runs refresh and the owner's callback
}

void ColorRivalPanel::onOption(int option) {
    if (!enabled()) {
        // Puts the mark back on the choice's own value, undoing what the tap may have selected.
        refresh();
        return;
    }
    setSelected(option);
}

void ColorRivalPanel::onLabelTouch(int option, TouchEvent& event) {
    const Touch* touch = event.first();
    if (!touch) return;
    // Touches on a label go no further in each phase, even while the panel is disabled, but only
    // the release of the finger picks the option.
    event.stopPropagation();
    if (touch->phase != TouchPhase::Ended || !enabled()) return;
    if (radType[option]) radType[option]->setSelected(true);
    onOption(option);
}

void ColorRivalPanel::refresh() {
    const int value = selected();
    // The range check guards the array index; a value outside 0 to 2 leaves the buttons as they
    // are.
    if (value >= 0 && value < OPTIONS && radType[value]) radType[value]->setSelected(true);
    updateLabels();
}

void ColorRivalPanel::updateLabels() {
    for (int i = 0; i < OPTIONS; ++i) {
        if (!txtType[i]) continue;
        const Color color =
            i == selected() ? GamePallete::FONT_WHITE : GamePallete::FONT_WHITE_DISABLED;
        txtType[i]->setColor(color);
    }
}

// Moves the button to x and keeps the label at its original distance. With a button noted at 20
// and its label at 60, x = 100 puts the label at 140.
void ColorRivalPanel::placeOption(int option, double x) {
    if (radType[option]) radType[option]->setX(x);
    if (txtType[option])
        textFieldSetProperty(*txtType[option], TextProperty::X,
                             x + (_labelX[option] - _radioX[option]));
}

void ColorRivalPanel::update(int game, int mode) {
    if (!_choice) return;
    // The choice must know the game and mode first, because the seat number used for the labels
    // below depends on them.
    _choice->update(game, mode);
    // Noted once, on the first call, before setY can move the panel; later calls start from this
    // height.
    if (!_homeSet) {
        _homeY = y();
        _homeSet = true;
    }
    // Everything returns to its original place and is shown again, so the result depends only on
    // this game and mode and not on the layout before.
    for (int i = 0; i < OPTIONS; ++i) {
        placeOption(i, _radioX[i]);
        if (radType[i]) radType[i]->setVisible(true);
        if (txtType[i]) textFieldSetProperty(*txtType[i], TextProperty::Visible, 1);
    }
    setY(_homeY);
    setVisible(true);
    const auto hide = [this](int option) {
        if (radType[option]) radType[option]->setVisible(false);
        if (txtType[option]) textFieldSetProperty(*txtType[option], TextProperty::Visible, 0);
    };
    if (game == C::GAME_CHESS2) {
        if (_choice->index == C::INDEX_RED) setVisible(false);
        // With red hidden, the third colour moves up into red's row and leaves no gap.
        if (_choice->index == 2)
            if (const auto red = redPanel.lock()) setY(red->homeY());
        if (mode == C::MODE_MULTIPAYER) {
            hide(C::PLAYER_AI);
            // Halfway between the human and computer places: with buttons at 100, 200 and 300, the
            // human option stands at 250.
            placeOption(C::PLAYER_HUMAN, (_radioX[C::PLAYER_HUMAN] + _radioX[C::PLAYER_AI]) / 2);
        }
    }
    // The two remaining options spread over the row: with buttons at 100, 200 and 300, human goes
    // to 100 and computer to 250.
    if (mode == C::MODE_SINGLE) {
        hide(C::PLAYER_YOU);
        placeOption(C::PLAYER_AI, (_radioX[C::PLAYER_HUMAN] + _radioX[C::PLAYER_AI]) / 2);
        placeOption(C::PLAYER_HUMAN, _radioX[C::PLAYER_YOU]);
    }
    if (txtType[C::PLAYER_HUMAN])
        textFieldSetText(*txtType[C::PLAYER_HUMAN],
                         numbered(LANG("side_human"), _choice->playerDisplayNumber()));
    showColorLabel();
}

// Compares the three colour names and the numbered name used for random colours. On equal length
// the first one stays. The lower case and the colon match what showColorLabel writes, so the
// measured text has the same form as the shown one.
std::string ColorRivalPanel::widestColorLabel() {
    std::string widest;
    std::size_t widestLength = 0;
    for (const std::string& name : {LANG("color_white"), LANG("color_red"), LANG("color_black"),
                                    numbered(LANG("color_x"), "3")}) {
        // Letters, not bytes: Cyrillic takes two bytes a letter.
        const auto letters = std::size_t(std::count_if(name.begin(), name.end(), [](char c) {
            // In UTF-8 the bytes after the first of a character have 10 as their top two bits, so
            // leaving them out counts characters: four Cyrillic letters are eight bytes and count
            // as 4.
            return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        }));
        if (letters > widestLength) {
            widestLength = letters;
            widest = name;
        }
    }
    return TextFieldEx::toLowerCase(widest) + ":";
}

void ColorRivalPanel::showColorLabel() {
    if (!txtColor || !_choice) return;
    // With random colours the seat number replaces the colour name, since the colour is not yet
    // known. Before init there is no choice to ask, so the method returns early.
    const std::string name = _isRandomColors
                                 ? numbered(LANG("color_x"), _choice->playerDisplayNumber())
                                 : LANG(_colorToken);
    textFieldSetText(*txtColor, TextFieldEx::toLowerCase(name) + ":");
}

void ColorRivalPanel::setIsRandomColors(bool on) {
    _isRandomColors = on;
    // The random icon is made the first time it is needed. After that both icons stay in the box
    // and only their visibility changes.
    if (on && !_spIconRand && _iconBox && _iconBox->containerBounds) {
        _spIconRand = AssetLib::getImage("iconKingRandom");
        _spIconRand->setTouchable(false);
        _iconBox->addChild(_spIconRand);
        _iconBox->fitItemIntoBounds(*_iconBox->containerBounds, *_spIconRand);
    }
    if (_spIconRand) _spIconRand->setVisible(on);
    if (_spIcon) _spIcon->setVisible(!on);
    showColorLabel();
}

void ColorRivalPanel::setEnabled(bool on) {
    BaseChessDialog::setEnabled(on);
    // The radio buttons are switched one by one; the labels need nothing here, as onLabelTouch
    // asks enabled() itself.
    for (const auto& radio : radType)
        if (radio) radio->setEnabled(on);
}

void ColorRivalPanel::destroy() {
    for (const auto& label : txtType)
        if (label) label->touchListeners().removeOwner(this);
    // Others may still hold the choice after the panel has gone, so it must no longer call back
    // here.
    if (_choice) _choice->onChange = nullptr;
    BaseChessDialog::destroy();
}

}  // namespace trivok
