#pragma once
// The one event loop of the application's main thread: the monotonic clock, wall time, the seeded
// random source, timers, the 60 Hz frame notice and calls posted from other threads. Everything
// that happens later happens through it, so a test can run the whole game on a virtual clock
// (VirtualLoop) while the program sleeps between events on the real one (RealLoop).
//
// Rules every implementation keeps:
// - a timer never fires inside the call that arms it, even with a delay of 0;
// - due timers run in due order, ties in arming order; a cancelled timer never runs;
// - frame subscribers run in subscription order; a list may change while it is walked: one added
//   during a frame first runs in the next frame, one removed before its turn does not run;
// - an exception escaping any callback is caught, reported to the uncaught handler, and the loop
//   goes on; a callback whose owner is gone is skipped and dropped.
//
// Frames cost processor time only while someone needs them. A frame runs on the 60 Hz grid
// (frame k at ceil(k * 1000 / 60) ms) while at least one frame listener is subscribed, or once
// after requestRedraw(). A subscriber with nothing left to do (an idle scheduler, a finished
// tween) unsubscribes, and subscribes again when it has work; so a program that waits for a
// touch sleeps in its event source. Missed frames of the real loop collapse into one. At equal
// times timers run before the frame.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <utility>

#include "platform/loop/Callback.hpp"
#include "platform/loop/Random.hpp"

namespace trivok {

using Millis = std::int64_t;

class TimerId {
  public:
    constexpr TimerId() = default;
    constexpr explicit TimerId(std::uint64_t value) : _value(value) {}
    [[nodiscard]] constexpr bool valid() const { return _value != 0; }
    [[nodiscard]] constexpr std::uint64_t value() const { return _value; }
    constexpr bool operator==(const TimerId&) const = default;

  private:
    std::uint64_t _value = 0;
};

class Loop {
  public:
    static constexpr int kFrameRate = 60;

    // A loop that ends while installed as the main one uninstalls itself.
    virtual ~Loop();

    // The main thread's loop. A program or a test installs exactly one before using anything else.
    static Loop& main();
    static bool hasMain();
    static void installMain(Loop* loop);

    // Milliseconds since the loop started, never going back.
    [[nodiscard]] virtual Millis now() const = 0;
    // Wall time: milliseconds since 1970 in UTC, and the local zone's offset from UTC in minutes.
    [[nodiscard]] virtual std::int64_t utcMillis() const = 0;
    [[nodiscard]] virtual int localOffsetMinutes() const = 0;

    Random& random() { return _random; }

    TimerId setTimeout(Millis delay, Callback<> callback);
    TimerId setInterval(Millis period, Callback<> callback);
    void clearTimer(TimerId id);
    [[nodiscard]] bool isTimerPending(TimerId id) const;

    // The frame notice. Subscribers run once per frame in subscription order; subscribing the same
    // callback twice keeps one entry. Frames run at kFrameRate while anyone is subscribed.
    void addFrameListener(Callback<> listener);
    void removeFrameListener(const Callback<>& listener);
    void removeFrameListenersOf(const void* owner);
    [[nodiscard]] bool hasFrameListener(const Callback<>& listener) const;
    [[nodiscard]] std::size_t frameListenerCount() const;
    // Frames run so far, and the time of the last one (-1 before the first).
    [[nodiscard]] std::uint64_t frameCount() const;
    [[nodiscard]] Millis lastFrameTime() const;
    // Timer calls made so far: with the frames, every time the loop woke to run something.
    [[nodiscard]] std::uint64_t timersFired() const;

    // Says the picture changed, so a frame runs and is drawn. Drawing itself belongs to the
    // display: its presenter runs after the listeners of every frame and draws when
    // takeRedrawRequest() answers true. Whatever the presenter did, the request is spent by then.
    void requestRedraw() { _redrawRequested = true; }
    bool takeRedrawRequest() { return std::exchange(_redrawRequested, false); }
    [[nodiscard]] bool redrawRequested() const { return _redrawRequested; }
    void setFramePresenter(std::function<void()> presenter);

    // Runs `call` on the main thread at the loop's next turn. Safe from any thread.
    virtual void post(std::function<void()> call) = 0;

    // Receives what escaped a callback: where, and the exception's text (empty for a thrown value
    // that is no std::exception). By default it is written to standard error.
    using UncaughtHandler = std::function<void(std::string_view where, std::string_view what)>;
    void setUncaughtHandler(UncaughtHandler handler);
    // Runs `call`, reporting what escapes it to the uncaught handler. Event sources wrap each
    // delivered event in it.
    void guard(std::string_view where, const std::function<void()>& call);

  protected:
    Loop();
    // Runs the posted calls, then every timer and frame due up to `until` in time order (posted
    // calls again between them). A chain of zero-delay timers keeps it busy: do not arm one.
    void runDue(Millis until);
    // Runs the calls posted so far; answers whether there were any.
    bool runPosted();
    [[nodiscard]] bool hasPosted() const;
    // The time of the next timer or frame, or -1 when nothing is scheduled.
    [[nodiscard]] Millis nextDue() const;
    // Called before a real loop sleeps: the frame due next stays due when the loop wakes after
    // its time (a late wake-up runs it at once rather than waiting for the following one).
    void awaitNextFrame();
    // Called before each timer or frame runs, with its due time: the virtual clock moves there.
    virtual void moveClockTo(Millis /*time*/) {}
    // Queues a posted call; answers at once. Implementations wake their waiting after it.
    void enqueue(std::function<void()> call);

    struct State;
    State& state() { return *_state; }
    const State& state() const { return *_state; }

  private:
    [[nodiscard]] Millis nextFrameDue() const;
    void runTimer();
    void runFrame(Millis time);

    std::unique_ptr<State> _state;
    Random _random;
    UncaughtHandler _uncaught;
    bool _redrawRequested = true;
};

// The loop of tests: time moves only when the test says so, and frames are never drawn.
class VirtualLoop final : public Loop {
  public:
    explicit VirtualLoop(std::uint64_t seed = 1, std::int64_t utcStartMillis = 1'767'225'600'000,
                         int localOffsetMinutes = 0);
    ~VirtualLoop() override;

    [[nodiscard]] Millis now() const override { return _now; }
    [[nodiscard]] std::int64_t utcMillis() const override { return _utcStart + _now; }
    [[nodiscard]] int localOffsetMinutes() const override { return _offset; }
    void post(std::function<void()> call) override;

    // Runs timers, frames and posted calls in time order until `ms` have passed.
    void advance(Millis ms);
    // Runs the next timer or frame due within `ms`, the clock moving to it (or by `ms` when none
    // is due), then the posted calls. A worker asked in that timer has its answer taken at the
    // same virtual moment however soon it comes, so a run that steps repeats itself exactly.
    void step(Millis ms);
    // Advances frame by frame until `done` answers true or `limit` ms have passed; answers `done`.
    bool advanceUntil(const std::function<bool()>& done, Millis limit);
    // Waits in real time, up to `realLimit` ms, for a call posted from another thread (a worker's
    // answer), then runs the posted calls without moving the clock; answers whether one came.
    bool waitForPosted(Millis realLimit);

  private:
    void moveClockTo(Millis time) override { _now = time; }

    struct Wake;
    std::unique_ptr<Wake> _wake;
    Millis _now = 0;
    std::int64_t _utcStart;
    int _offset;
};

// Where the real loop waits: plain threads wait on a condition, the display waits on SDL events.
class EventSource {
  public:
    virtual ~EventSource() = default;
    // Waits up to `timeout` ms (forever when negative) for an outside event or a wake().
    virtual void wait(Millis timeout) = 0;
    // Ends a wait early. Safe from any thread.
    virtual void wake() = 0;
    // Delivers the outside events that have arrived (input, window notices).
    virtual void dispatch() = 0;
};

// The program's loop: it sleeps until the next timer or frame when nothing is due.
class RealLoop final : public Loop {
  public:
    explicit RealLoop(std::uint64_t seed);
    ~RealLoop() override;

    [[nodiscard]] Millis now() const override;
    [[nodiscard]] std::int64_t utcMillis() const override;
    [[nodiscard]] int localOffsetMinutes() const override;
    void post(std::function<void()> call) override;

    // The source stays the caller's and must outlive run(); nullptr restores the plain one.
    void setEventSource(EventSource* source);
    // Turns until quit(): runs what is due, then sleeps in the event source until the next timer
    // or frame, an outside event or a posted call. Answers the exit code.
    int run();
    // Ends run() after the current turn. Safe from any thread.
    void quit(int exitCode = 0);

  private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace trivok
