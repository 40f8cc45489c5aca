/*
 * Holds one colour's player and repairs the linked choices when it changes. A correction calls
 * setSelected on another choice, which runs its own rules in turn, and the chain stops where a
 * value no longer changes. The links are weak, so the choices do not keep each other alive.
 */
#include "views/gui/dialogs/startGame/ColorRivalChoice.hpp"

namespace trivok {

void ColorRivalChoice::connect(std::shared_ptr<ColorRivalChoice> first,
                               std::shared_ptr<ColorRivalChoice> second) {
    _connected = {first, second};
}

void ColorRivalChoice::update(int game, int mode) {
    currentGame = game;
    currentMode = mode;
}

bool ColorRivalChoice::isActual() const {
    if (index == INDEX_RED && currentGame == GAME_CHESS2) return false;
    return !(currentMode == MODE_SINGLE && _selected == PLAYER_YOU);
}

std::string ColorRivalChoice::playerDisplayNumber() const {
    if (currentGame == GAME_CHESS2) {
        if (index == INDEX_RED) return {};
        return index == 0 ? "1" : "2";
    }
    return std::to_string(index + 1);
}

void ColorRivalChoice::setSelected(int value) {
    const bool changed = value != _selected;
    // Stored before the rules run, because the nested corrections count this value.
    _selected = value;
    if (!changed) return;
    if (!ignoreConflicts) resolveConflicts();
    if (onChange) onChange(*this);
}

int ColorRivalChoice::count(int value) const {
    // Its own value counts even when this choice is not actual; the others must be actual.
    int n = _selected == value ? 1 : 0;
    for (const auto& weak : _connected)
        if (const auto other = weak.lock(); other && other->isActual() && other->_selected == value)
            ++n;
    return n;
}

bool ColorRivalChoice::changeFirst(int from, int to) {
    for (const auto& weak : _connected) {
        const auto other = weak.lock();
        if (other && other->isActual() && other->_selected == from) {
            other->setSelected(to);
            return true;
        }
    }
    return false;
}

void ColorRivalChoice::resolveConflicts() {
    // The newest "you" wins. Online with three colours, if the third of you, human, computer
    // becomes you, the first turns human: human, human, you.
    if (_selected == PLAYER_YOU) {
        for (const auto& weak : _connected)
            if (const auto other = weak.lock();
                other && other->isActual() && other->_selected == PLAYER_YOU)
                other->setSelected(PLAYER_HUMAN);
    }
    if (currentMode == MODE_MULTIPAYER) {
        // Another person's seat is taken before a computer's.
        if (count(PLAYER_YOU) == 0) {
            changeFirst(PLAYER_HUMAN, PLAYER_YOU);
            if (count(PLAYER_YOU) == 0) changeFirst(PLAYER_AI, PLAYER_YOU);
        }
        if (count(PLAYER_HUMAN) == 0) changeFirst(PLAYER_AI, PLAYER_HUMAN);
    } else if (count(PLAYER_HUMAN) == 0) {
        changeFirst(PLAYER_AI, PLAYER_HUMAN);
    }
}

}  // namespace trivok
