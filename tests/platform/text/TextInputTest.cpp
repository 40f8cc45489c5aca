// Typing into a text input through SDL's own events, delivered by the display's event source.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstring>

#include "platform/display/Image.hpp"
#include "platform/display/OffscreenDisplay.hpp"
#include "platform/input/SdlEventSource.hpp"
#include "platform/input/TouchAdapter.hpp"
#include "platform/text/TextInput.hpp"

namespace trivok {
namespace {

// Puts a field holding "0" on the stage with its corner at (100, 100), so a click at (120, 120)
// hits it and one at (10, 10) misses. The helpers only queue events; nothing reaches the field
// until deliver() dispatches them in order.
class TextInputTest : public OffscreenDisplay {
  protected:
    void SetUp() override {
        OffscreenDisplay::SetUp();
        // Pumping first moves pending system events into SDL's queue, so the flush drops them too
        // and a test starts with an empty queue.
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        input = std::make_shared<TextInput>(280, 40, 14, "0");
        input->setPosition(100, 100);
        display->stage()->addChild(input);
        input->entered().add(Callback<>::unowned([this] { ++enters; }));
    }
    // SDL copies the event into its queue, so a local one will do. It returns 0 for a filtered
    // event and a negative number on failure, hence the check for exactly 1.
    static void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1); }
    static void click(int x, int y) {
        for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.button.x = x, e.button.y = y, e.button.button = SDL_BUTTON_LEFT;
            push(e);
        }
    }
    static void type(const char* utf8) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        // The event starts zeroed and its last byte is never written, so the text stays
        // terminated; a string longer than the buffer would be cut.
        std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
        push(e);
    }
    static void key(SDL_Keycode sym) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = sym;
        push(e);
    }
    void deliver() { display->eventSource().dispatch(); }

    std::shared_ptr<TextInput> input;
    int enters = 0;
};

TEST_F(TextInputTest, TypingReachesTheFieldOnlyWhileItHasTheFocus) {
    type("lost");  // no focus yet
    deliver();
    EXPECT_EQ(input->text(), "0");
    EXPECT_FALSE(SDL_IsTextInputActive());

    click(120, 120);
    deliver();
    EXPECT_TRUE(input->focused());
    EXPECT_TRUE(input->caret()->visible());
    EXPECT_TRUE(SDL_IsTextInputActive());
    // Removes the "0" the field starts with, so the text checked below is just the two typed
    // pieces.
    key(SDLK_BACKSPACE);
    type("Ход ");
    type("e4");
    key(SDLK_RETURN);
    deliver();
    EXPECT_EQ(input->text(), "Ход e4");
    EXPECT_EQ(enters, 1);

    click(10, 10);  // elsewhere: the focus goes, and composition stops
    type("x");
    deliver();
    EXPECT_FALSE(input->focused());
    EXPECT_FALSE(input->caret()->visible());
    EXPECT_FALSE(SDL_IsTextInputActive());
    EXPECT_EQ(input->text(), "Ход e4");
}

TEST_F(TextInputTest, BackspaceTakesBackWholeCharacters) {
    display->touches().setFocus(input);
    input->setText("");
    // These characters take 1, 2, 3 and 4 bytes in UTF-8, so one backspace is tried on each
    // length. The fifth finds the text empty and leaves it so.
    type("aж€😀");
    deliver();
    std::vector<std::string> seen;
    for (int i = 0; i < 5; ++i) {
        key(SDLK_BACKSPACE);
        deliver();
        seen.push_back(input->text());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"aж€", "aж", "a", "", ""}));
}

TEST_F(TextInputTest, EscapeEndsOnlyABoxThatTakesItAndTypingStopsAtTheLimit) {
    display->touches().setFocus(input);
    int escapes = 0;
    input->escaped().add(Callback<>::unowned([&] { ++escapes; }));
    key(SDLK_ESCAPE);  // left to the back key
    deliver();
    EXPECT_EQ(escapes, 0);
    input->setTakesEscape(true);
    key(SDLK_ESCAPE);
    deliver();
    EXPECT_EQ(escapes, 1);
    EXPECT_EQ(enters, 0);

    input->setText("");
    input->setMaxLength(3);
    // One event brings four characters against a limit of three, and the first three stay. The
    // limit counts characters: "aж€" is six bytes long.
    type("aж€😀");
    deliver();
    type("b");
    deliver();
    EXPECT_EQ(input->text(), "aж€");
}

// A well-formed pair such as D0 B6 goes as one character; from the broken texts just the last byte
// goes, so repeated calls still come to an end.
TEST(DropLastCharacter, BrokenBytesGoOneAtATime) {
    struct Case {
        std::string text, want;
    } cases[] = {
        {"ab\x80", "ab"},                      // a stray continuation byte
        {"a\xD0", "a"},                        // a lead byte cut short
        {"\x80\x80\x80\x80", "\x80\x80\x80"},  // more continuations than a character has
        {"\xD0\xB6", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dropLastCharacter(c.text), c.want) << c.text;
}

TEST_F(TextInputTest, AFieldOffTheStageHearsNothing) {
    display->touches().setFocus(input);
    input->removeFromParent();
    type("x");
    key(SDLK_BACKSPACE);
    deliver();
    EXPECT_EQ(input->text(), "0");
}

}  // namespace
}  // namespace trivok
