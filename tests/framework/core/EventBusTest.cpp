/*
 * Drives an event bus with listeners that append to a log owned by the fixture, so the order of
 * its entries shows which handlers ran and when. Compile-time checks come first, then tests of
 * handler forms, removal, and changes made in the middle of a dispatch. The bus holds no listener
 * alive: a test has to keep the shared pointer of its view for as long as the handler should run.
 * The final test joins the process-wide bus to timers and frames on a virtual clock.
 */
#include "framework/core/EventBus.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "framework/shared/EVENTS.hpp"
#include "framework/utils/EnterFramePlayer.hpp"
#include "platform/loop/Loop.hpp"

namespace trivok {
namespace {

using ::testing::ElementsAre;

struct Menu {
    bool allowed = false;
};
constexpr Event<> evPing{"ping"};
constexpr Event<Menu> evMenu{"menu"};
constexpr Event<int> evCount{"count"};

// A sender with the wrong payload does not compile.
template <class E, class D>
concept Sendable = requires(EventBus bus, E event, D data) {
    // Only checked for validity, not executed: a payload that cannot bind makes the concept false
    // instead of stopping the build.
    bus.dispatch(event, data);
};
static_assert(Sendable<Event<int>, int>);
static_assert(!Sendable<Event<int>, std::string>);
static_assert(!Sendable<Event<Menu>, int>);

// A listener with one member per handler form.
struct View {
    // Points at the fixture's log, so a view must not be called after the fixture is gone.
    std::vector<std::string>* log;
    std::string name;
    void none() { log->push_back(name + ":none"); }
    void value(std::string_view v) { log->push_back(name + ":" + std::string(v)); }
    void both(std::string_view v, int& n) {
        log->push_back(name + ":" + std::string(v) + "=" + std::to_string(n));
    }
};

class Bus : public ::testing::Test {
  protected:
    std::shared_ptr<View> view(const std::string& name) {
        return std::make_shared<View>(View{&log, name});
    }
    EventBus bus;
    std::vector<std::string> log;
};

TEST_F(Bus, HandlersGetTheFormTheyDeclare) {
    auto a = view("a");
    bus.listen(evCount, a, &View::none);
    bus.listen(evCount, a, &View::value);
    bus.listen(evCount, a, &View::both);
    bus.listen(evCount, a, &View::both);  // the same handler of the same owner: once
    int n = 7;
    // Handlers taking a string get the event's value, here "count"; the payload 7 reaches the one
    // that also declares an int.
    bus.dispatch(evCount, n);
    EXPECT_THAT(log, ElementsAre("a:none", "a:count", "a:count=7"));
    bus.dispatch(Event<int>{"COUNT"}, 1);  // values compare exactly
    EXPECT_EQ(log.size(), 3U);
}

TEST_F(Bus, AHandlerWritesTheAnswerIntoThePayload) {
    auto a = view("a");
    bus.listen(evMenu, a, [](View&, std::string_view, Menu& menu) { menu.allowed = true; });
    Menu menu;
    // The payload is passed as an lvalue and bound by reference, so the write made in the handler
    // is visible here afterwards.
    bus.dispatch(evMenu, menu);
    EXPECT_TRUE(menu.allowed);
}

TEST_F(Bus, RemovingByHandlerAndByOwner) {
    auto a = view("a");
    auto b = view("b");
    bus.listen(evPing, a, &View::none);
    bus.listen(evPing, a, &View::value);
    bus.listen(evCount, a, &View::none);
    bus.listen(evPing, b, &View::none);
    // Removal matches event, owner and handler together: the other ping handler of a stays.
    bus.stopListen(evPing, a.get(), &View::value);
    bus.stopListen(evPing, a.get(), &View::both);  // not there: nothing
    bus.dispatch(evPing);
    EXPECT_THAT(log, ElementsAre("a:none", "b:none"));
    // Clears a from both events at once. Of the four handlers added, one ping handler of b is
    // left, hence the counts 1 and 0.
    bus.stopListenAll(a.get());
    EXPECT_EQ(bus.listenerCount("ping"), 1U);
    EXPECT_EQ(bus.listenerCount("count"), 0U);
}

TEST_F(Bus, ChangesDuringADispatch) {
    auto first = view("first");
    auto second = view("second");
    auto late = view("late");
    bus.listen(evPing, first, [&](View&) {
        log.push_back("first");
        bus.stopListenAll(second.get());  // removed: not called in this dispatch either
        // A handler added while its event is being dispatched waits for the next dispatch. The
        // second ping adds it again, but as a duplicate, so "late:none" appears once.
        bus.listen(evPing, late, &View::none);
        bus.dispatch(evCount, 1);  // an inner dispatch runs to its end first
    });
    bus.listen(evPing, second, &View::none);
    bus.listen(evCount, first, &View::both);
    bus.dispatch(evPing);
    EXPECT_THAT(log, ElementsAre("first", "first:count=1"));
    log.clear();
    bus.dispatch(evPing);
    EXPECT_THAT(log, ElementsAre("first", "first:count=1", "late:none"));
}

TEST_F(Bus, AHandlerWhoseOwnerIsGoneIsSkipped) {
    auto killer = view("killer");
    auto doomed = view("doomed");
    // Drops the last reference to the next listener while the dispatch is under way, so ownership
    // has to be tested just before a call, not once at the start.
    bus.listen(evPing, killer, [&](View&) { doomed.reset(); });
    bus.listen(evPing, doomed, &View::none);
    bus.dispatch(evPing);
    EXPECT_TRUE(log.empty());
}

TEST_F(Bus, AThrowingHandlerStopsTheDispatch) {
    auto a = view("a");
    bus.listen(evPing, a, [](View&) { throw std::runtime_error("x"); });
    bus.listen(evPing, view("b"), &View::none);
    EXPECT_THROW(bus.dispatch(evPing), std::runtime_error);
    EXPECT_TRUE(log.empty());
}

// Timers, frames, queued calls and the bus interleave in one fixed order on the virtual clock.
TEST(LoopOrder, TimersFramesAndTheBusInAFixedOrder) {
    VirtualLoop loop;
    Loop::installMain(&loop);
    loop.advance(0);
    EnterFramePlayer::init(loop);
    std::vector<std::string> log;
    auto game = std::make_shared<int>(0);
    auto& bus = EVENTS::instance();
    bus.listen(EVENTS::ev_TURN_CNAHGED, game, [&](int&, std::string_view v) {
        log.push_back(std::string(v) + "@" + std::to_string(loop.now()));
    });
    loop.setTimeout(20, {game, [&](int&) {
                             log.push_back("timer@" + std::to_string(loop.now()));
                             // Queued from the timer at 20, the call waits for the next frame,
                             // which falls at 34. The timeout due in that same millisecond goes
                             // first, so the log reads "tie@34" and then "turn_cnahged@34".
                             EnterFramePlayer::addSingleExecFunc(
                                 {game, [&](int&) { bus.dispatch(EVENTS::ev_TURN_CNAHGED, 1); }});
                         }});
    loop.setTimeout(34, {game, [&](int&) { log.push_back("tie@34"); }});
    loop.advance(60);
    EXPECT_THAT(log, ElementsAre("timer@20", "tie@34", "turn_cnahged@34"));
    // This bus outlives the test, unlike the fixture's own, so the handler that captures local
    // variables is taken off it.
    bus.stopListenAll(game.get());
}

}  // namespace
}  // namespace trivok
