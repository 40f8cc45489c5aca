/*
 * Adds named styles, clicks and typing to the platform's text field. A style name picks a font and
 * weight from a fixed table, with the default style standing in for an unknown name. Touches reach
 * onTouch, which reports a click and, for an input box, opens a native TextInput over the field on
 * the stage. The text is copied into that box by startInput() and back by endInput(), which then
 * signals the change. Clicks and typing use shared_from_this(), so the field must already be owned
 * by a shared_ptr.
 */
#include "views/gui/TextFieldEx.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "framework/shared/EmbedAlways.hpp"
#include "framework/utils/Log.hpp"
#include "platform/display/Stage.hpp"
#include "platform/input/Touch.hpp"
#include "platform/loop/Loop.hpp"
#include "platform/text/FontLibrary.hpp"
#include "platform/text/TextInput.hpp"

namespace trivok {

namespace {
// Body text is Roboto; titles, buttons and large captions are Roboto Slab.
const std::map<std::string, TextStyle, std::less<>>& styles() {
    static const std::map<std::string, TextStyle, std::less<>> table = {
        {std::string(TextFieldEx::STYLE_DEFAULT), {"Roboto", false}},
        {std::string(TextFieldEx::STYLE_DEFAULT_BOLD), {"Roboto", true}},
        {std::string(TextFieldEx::STYLE_HUGE), {"Roboto Slab", true}},
    };
    return table;
}

// The pointer leads into a static table that is not changed after it is built, so it stays valid.
const TextStyle* knownStyle(std::string_view name) {
    const auto found = styles().find(name);
    return found != styles().end() ? &found->second : nullptr;
}

// Case changes for the letters the game's two languages use: Latin and Cyrillic (with Ё).
std::string changeCase(std::string_view text, bool upper) {
    // Works on UTF-8 bytes, and the length never changes: one byte gives one, two give two. Longer
    // characters and other alphabets are copied as they are.
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            out.push_back(char(upper ? std::toupper(c) : std::tolower(c)));
            continue;
        }
        // Lead bytes D0 and D1 cover U+0400 to U+047F. Lowering Ё, bytes D0 81, decodes to 0x401,
        // adds 0x50 to give 0x451 and is written as D1 91. A lead byte at the very end of the text
        // has no partner and is copied unchanged.
        if ((c == 0xD0 || c == 0xD1) && i + 1 < text.size()) {
            // Decode the two-byte letter, map it, encode it again.
            char32_t cp =
                char32_t((c & 0x1F) << 6 | (static_cast<unsigned char>(text[i + 1]) & 0x3F));
            if (upper && cp >= 0x430 && cp <= 0x44F)
                cp -= 0x20;
            else if (upper && cp >= 0x450 && cp <= 0x45F)
                cp -= 0x50;
            else if (!upper && cp >= 0x410 && cp <= 0x42F)
                cp += 0x20;
            else if (!upper && cp >= 0x400 && cp <= 0x40F)
                cp += 0x50;
            out.push_back(char(0xC0 | (cp >> 6)));
            out.push_back(char(0x80 | (cp & 0x3F)));
            ++i;
            continue;
        }
        out.push_back(text[i]);
    }
    return out;
}
}  // namespace

// Refused files are reported even when every font was found in the end; the result tells only
// whether the set is complete.
bool TextFieldEx::init() {
    FontLibrary& fonts = FontLibrary::instance();
    fonts.addFolder(EmbedAlways::instance().assetsDir() + "/fonts");
    const bool found = fonts.addBundledFonts();
    // A refused file is passed over for the same face elsewhere, or the text takes another face.
    for (const std::string& problem : fonts.problems()) {
        Log::error("TextFieldEx :: init :: font refused:", problem);
        std::fprintf(stderr, "trivok: font refused: %s\n", problem.c_str());
    }
    if (!found) Log::error("TextFieldEx :: init :: a font of the game is missing");
    return found;
}

const TextStyle& TextFieldEx::style(std::string_view name) {
    const TextStyle* known = knownStyle(name);
    // The default entry must stay in the table, since its pointer is followed unchecked.
    return known ? *known : *knownStyle(STYLE_DEFAULT);
}

const std::string& TextFieldEx::getFontnameByStyle(std::string_view name) {
    return style(name).fontName;
}

std::string TextFieldEx::toRandomCase(std::string_view text) {
    // One draw decides for the whole text: it comes out all upper or all lower case, never mixed.
    return changeCase(text, Loop::main().random().next() > 0.5);
}

std::string TextFieldEx::toLowerCase(std::string_view text) {
    return changeCase(text, false);
}

TextFieldEx::TextFieldEx(std::string_view styleName, double width, double height, std::string text,
                         std::optional<std::string> fontName, double fontSize, Color color,
                         bool bold)
    : TextField(double(int(width)), double(int(height)), std::move(text), "", fontSize, color,
                bold) {
    const TextStyle* known = knownStyle(styleName);
    if (known) _style = std::string(styleName);
    const TextStyle& chosen = known ? *known : style(STYLE_DEFAULT);
    // An explicit font replaces the style's font and also its weight, leaving bold to the
    // argument. Without one, a bold style turns bold on even if the argument is false.
    if (!fontName) {
        setFontName(chosen.fontName);
        if (chosen.bold) setBold(true);
    } else {
        setFontName(*fontName);
    }
}

void TextFieldEx::setOnClickCallback(Callback<TextFieldEx&> callback) {
    _onClick = std::move(callback);
    // The old listener goes first, so setting a callback twice does not report each click twice.
    // An input box stays touchable even when its callback is cleared.
    touchListeners().removeOwner(this);
    setTouchable(!_onClick.empty() || _isInputBox);
    if (!_onClick.empty() || _isInputBox) listenToTouches();
}

void TextFieldEx::listenToTouches() {
    touchListeners().removeOwner(this);
    touchListeners().add(Callback<TouchEvent&>(
        std::static_pointer_cast<TextFieldEx>(shared_from_this()), &TextFieldEx::onTouch));
}

void TextFieldEx::createInput() {
    _isInputBox = true;
    setTouchable(true);
    listenToTouches();
}

std::string TextFieldEx::getInputText() const {
    // The prompt shown in an empty field counts as no input, and so does typing exactly the same
    // words.
    if (dummyInputText && text() == *dummyInputText) return {};
    return text();
}

void TextFieldEx::startInput() {
    if (_txtNativeInput && _txtNativeInput->parentNode()) return;
    Stage* stage = this->stage();
    if (!stage) {
        Log::warn("TextFieldEx :: startInput :: the field is not on the stage");
        return;
    }
    // The box on the stage, from the field's corners.
    const Point topLeft = localToGlobal({0, 0});
    const Point bottomRight = localToGlobal({boxWidth(), boxHeight()});
    const double width = bottomRight.x - topLeft.x, height = bottomRight.y - topLeft.y;
    const double chosen = realFontSize();
    // Scales the font with the field: size 30 in a box 50 high that covers 100 on the stage gives
    // 60.
    const double size = (std::isnan(chosen) ? fontSize() : chosen) * height / boxHeight();
    // Made once and reused, so the three listeners are added once. Later openings refresh only the
    // position and the text.
    if (!_txtNativeInput) {
        _txtNativeInput = std::make_shared<TextInput>(width, height, size);
        _txtNativeInput->setName("txtNativeInput");
        // A negative limit is raised to 0, as the cast to an unsigned type would turn it into a
        // huge number.
        _txtNativeInput->setMaxLength(std::size_t(std::max(0, maxInputLength)));
        _txtNativeInput->setTakesEscape(true);
        _txtNativeInput->setTextFormat(fontName(), bold(), italic(), color(), hAlign());
        const auto self = std::static_pointer_cast<TextFieldEx>(shared_from_this());
        _txtNativeInput->entered().add(Callback<>(self, &TextFieldEx::endInput));
        _txtNativeInput->escaped().add(Callback<>(self, &TextFieldEx::endInput));
        _txtNativeInput->focusLost().add(Callback<>(self, &TextFieldEx::endInput));
    }
    _txtNativeInput->setPosition(topLeft.x, topLeft.y);
    setTextToNativeFromDisplay();
    // Remembered weakly, so endInput can release the focus even if the field has left the stage,
    // without keeping the stage alive.
    _inputStage = stage->shared_from_this();
    stage->addChild(_txtNativeInput);
    stage->requestFocus(_txtNativeInput);
}

void TextFieldEx::endInput() {
    // Taking the box away loses its focus, which ends typing again: once is enough.
    if (!_txtNativeInput || !_txtNativeInput->parentNode()) return;
    _txtNativeInput->removeFromParent();
    setTextToDisplayFromNative();
    if (const auto stage = std::dynamic_pointer_cast<Stage>(_inputStage.lock()))
        stage->releaseFocus(_txtNativeInput);
    // Comes last, so listeners read the new text; it is sent even if the text is the same as
    // before.
    _inputChanged.emit();
}

void TextFieldEx::setTextToNativeFromDisplay() {
    if (!_txtNativeInput) return;
    _txtNativeInput->setText(dummyInputText && text() == *dummyInputText ? std::string() : text());
}

void TextFieldEx::setTextToDisplayFromNative() {
    if (!_txtNativeInput) return;
    const std::string& typed = _txtNativeInput->text();
    // An empty entry brings the prompt back, if there is one.
    setText(typed.empty() && dummyInputText ? *dummyInputText : typed);
}

// Makes the size that auto-scaling chose the field's set size, so it holds after scaling is
// switched off. Without a chosen size nothing changes.
void TextFieldEx::updateFontSizeFromRealSize() {
    const double chosen = realFontSize();
    if (!std::isnan(chosen)) setFontSize(chosen);
}

bool TextFieldEx::isClickedInBounds(const Point& global) const {
    return bounds(nullptr).contains(global);
}

void TextFieldEx::onTouch(TouchEvent& event) {
    const Touch* touch = event.first();
    if (!touch) return;
    // Every phase is stopped here, not just the click, so the parents do not see a touch that
    // began on the field.
    event.stopPropagation();
    // Only a release inside the bounds is a click; a finger that slides off first cancels it.
    if (touch->phase != TouchPhase::Ended || !isClickedInBounds(touch->global)) return;
    // Runs before the typing box opens, so a text that the callback sets is the one the box starts
    // with.
    _onClick(*this);
    if (_isInputBox) startInput();
}

}  // namespace trivok
