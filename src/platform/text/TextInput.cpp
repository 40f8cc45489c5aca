/*
 * A one-line text box built from two rectangles, a label and a caret. Typed text and backspace
 * both go through setText, which stores the new text, refreshes the label and caret through
 * showText and then signals the change. Text is UTF-8, and editing steps by whole code points,
 * told apart by their continuation bytes. Focus shows or hides the caret.
 */
#include "platform/text/TextInput.hpp"

#include <algorithm>

#include "platform/display/Image.hpp"
#include "platform/text/TextField.hpp"

namespace trivok {

namespace {
constexpr Color BORDER_GREY{0x7F7F7F};
constexpr double BORDER = 1;

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0u) == 0x80u;
}
}  // namespace

std::string dropLastCharacter(std::string_view text) {
    if (text.empty()) return {};
    // Step back over continuation bytes to the lead byte, at most the three a character may have.
    std::size_t start = text.size() - 1;
    // For "aé", bytes 61 C3 A9, one step back reaches the lead byte C3 and "a" remains. If no lead
    // byte is found, only the last byte is dropped.
    int steps = 0;
    while (start > 0 && steps < 3 && isContinuation(text[start]))
        --start, ++steps;
    const bool whole = steps == 0 || static_cast<unsigned char>(text[start]) >= 0xC0u;
    return std::string(text.substr(0, whole ? start : text.size() - 1));
}

TextInput::TextInput(double width, double height, double fontSize, std::string text)
    : _width(width), _height(height), _text(std::move(text)) {
    _border = std::make_shared<Quad>(width, height, BORDER_GREY);
    _field = std::make_shared<Quad>(width - 2 * BORDER, height - 2 * BORDER, WHITE);
    _field->setPosition(BORDER, BORDER);
    _label = std::make_shared<TextField>(width - 2 * PADDING, height, _text, "", fontSize, BLACK);
    _label->setAlign(HAlign::Left, VAlign::Center);
    _label->setWordWrap(false);
    _label->setAutoScale(true);
    _label->setTouchable(false);
    // The label keeps its own gutter, so it starts that much further left for the text to begin
    // exactly at PADDING.
    _label->setX(PADDING - TextField::GUTTER);
    _caret = std::make_shared<Quad>(CARET_WIDTH, fontSize * 1.2, BLACK);
    _caret->setTouchable(false);
    _caret->setVisible(false);
    addChild(_border);
    addChild(_field);
    addChild(_label);
    addChild(_caret);
    showText();
}

void TextInput::setText(std::string text) {
    // Setting the same text emits nothing. Otherwise label and caret are up to date before
    // listeners run.
    if (text == _text) return;
    _text = std::move(text);
    showText();
    _changed.emit();
}

void TextInput::showText() {
    _label->setText(_text);
    const Rect laid = _label->textBounds();
    const double left = _label->x() + TextField::GUTTER;
    // The bounds are in the label's units, so its x is added, plus one unit of space after the
    // text. The caret is then held at the right padding.
    const double after = _text.empty() ? left : _label->x() + laid.x + laid.width + 1;
    _caret->setPosition(std::min(after, _width - PADDING), (_height - _caret->height()) / 2);
}

namespace {
// Counts the bytes that begin a character, so the two bytes of "é" count as one.
std::size_t characters(std::string_view text) {
    return std::size_t(std::count_if(text.begin(), text.end(), [](char c) {
        return !isContinuation(static_cast<unsigned char>(c));
    }));
}
}  // namespace

void TextInput::onTextInput(std::string_view utf8) {
    std::string text = _text;
    std::size_t count = characters(text);
    for (std::size_t i = 0; i < utf8.size();) {
        std::size_t end = i + 1;
        while (end < utf8.size() && isContinuation(static_cast<unsigned char>(utf8[end])))
            ++end;
        // A limit of 0 means none. With a limit of 5, "abc" and typed "defg" give "abcde". Single
        // setText call below makes one change signal at most for the whole input.
        if (_maxLength != 0 && count >= _maxLength) break;
        text.append(utf8.substr(i, end - i));
        ++count;
        i = end;
    }
    setText(std::move(text));
}

void TextInput::setTextFormat(const std::string& fontName, bool bold, bool italic, Color color,
                              HAlign hAlign) {
    _label->setFontName(fontName);
    _label->setBold(bold);
    _label->setItalic(italic);
    _label->setColor(color);
    _label->setAlign(hAlign, VAlign::Center);
    // A new face or alignment moves the end of the text, so the caret is placed again; no change
    // is signalled, as the text is the same.
    showText();
}

void TextInput::onEditKey(EditKey key) {
    if (key == EditKey::Backspace) {
        if (!_text.empty()) setText(dropLastCharacter(_text));
        return;
    }
    if (key == EditKey::Escape) {
        _escaped.emit();
        return;
    }
    // Any key other than Backspace and Escape counts as entering.
    _entered.emit();
}

void TextInput::onFocusChanged(bool focused) {
    _focused = focused;
    _caret->setVisible(focused);
    // Signalled last, so listeners find the caret already hidden.
    if (!focused) _focusLost.emit();
}

}  // namespace trivok
