// SDL's own events, pushed into its queue and delivered by the display's event source.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "platform/display/Image.hpp"
#include "platform/display/OffscreenDisplay.hpp"
#include "platform/input/SdlEventSource.hpp"
#include "platform/input/Touch.hpp"

namespace trivok {
namespace {

// Runs SDL events through a real off-screen display and logs its notices by name, so a test can
// check both their order and their number.
class SdlInputTest : public OffscreenDisplay {
  protected:
    void SetUp() override {
        OffscreenDisplay::SetUp();
        // Pumping brings pending system events into the queue, so that the flush removes them too.
        // Left there, they could add notices to a test's log.
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        for (auto [signal, name] : {std::pair{&display->backKey(), "back"},
                                    {&display->closeRequested(), "close"},
                                    {&display->deactivated(), "deactivated"},
                                    {&display->activated(), "activated"},
                                    {&display->focusLost(), "focus"}}) {
            // The name is copied into the callback because `name` lasts for one turn of the loop
            // only.
            signal->add(Callback<>::unowned([this, n = std::string(name)] { log.push_back(n); }));
        }
    }
    // SDL copies the event into its queue, so a local one will do. A result of 1 means queued; 0
    // means filtered out.
    void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1); }
    // SDL_Event is a union, so the position must go into the member that matches the type. A
    // motion carries the held button as a mask, a press or release as a single button.
    void mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x, e.motion.y = y, e.motion.state = SDL_BUTTON_LMASK;
        } else {
            e.button.x = x, e.button.y = y, e.button.button = SDL_BUTTON_LEFT;
        }
        push(e);
    }
    void window(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        push(e);
    }

    std::vector<std::string> log;
};

TEST_F(SdlInputTest, TheMouseTouchesTheNodeUnderIt) {
    auto button = std::make_shared<Quad>(100, 50);
    button->setPosition(200, 300);
    display->stage()->addChild(button);
    std::vector<std::pair<TouchPhase, Point>> seen;
    button->touchListeners().add(Callback<TouchEvent&>::unowned(
        [&seen](TouchEvent& e) { seen.emplace_back(e.first()->phase, e.first()->global); }));
    // The button covers (200, 300) to (300, 350). The press lands inside, while the move and the
    // release at x = 400 are outside and still reach it.
    mouse(SDL_MOUSEBUTTONDOWN, 210, 310);
    mouse(SDL_MOUSEMOTION, 400, 310);
    mouse(SDL_MOUSEBUTTONUP, 400, 320);
    display->eventSource().dispatch();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], std::pair(TouchPhase::Began, Point{210, 310}));
    EXPECT_EQ(seen[1], std::pair(TouchPhase::Moved, Point{400, 310}));
    EXPECT_EQ(seen[2], std::pair(TouchPhase::Ended, Point{400, 320}));
}

TEST_F(SdlInputTest, EscapeMinimisingFocusAndClosingBecomeNotices) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    push(key);
    key.key.repeat = 1;  // held down: one notice only
    push(key);
    window(SDL_WINDOWEVENT_MINIMIZED);
    window(SDL_WINDOWEVENT_RESTORED);
    window(SDL_WINDOWEVENT_FOCUS_LOST);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    display->eventSource().wake();  // our own wake-up is not delivered
    display->eventSource().wait(0);
    display->eventSource().dispatch();
    // The exact list also proves that the repeated Escape and the wake-up added nothing.
    EXPECT_EQ(log,
              (std::vector<std::string>{"back", "deactivated", "activated", "focus", "close"}));
    EXPECT_TRUE(display->drawing());
}

}  // namespace
}  // namespace trivok
