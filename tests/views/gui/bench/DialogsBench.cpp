// What it costs to build and drop a dialog from the layout file, and to show and refit a toast:
// the numbers behind choosing an ordinary or a heavy show. Run by hand, off screen.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "support/AppDriver.hpp"
#include "views/gui/Toster.hpp"
#include "views/gui/buttons/ButtonCircle.hpp"
#include "views/gui/buttons/ButtonText.hpp"
#include "views/gui/dialogs/DialogMessageBox.hpp"
#include "views/gui/dialogs/DialogsManager.hpp"

namespace trivok {
namespace {

fakes::AppDriver& app() {
    static auto* driver = [] {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        auto* d = new fakes::AppDriver;  // lives to the end of the run, like the program's
        d->startUp();
        return d;
    }();
    return *driver;
}

void MessageBoxBuildAndDrop(benchmark::State& state) {
    app();
    for (auto _ : state) {
        DialogMessageBox::show("Would you rate it in the store? It takes a minute.", "Rate");
        DialogsManager::instance()->closeAllDialogs();
    }
}
BENCHMARK(MessageBoxBuildAndDrop)->Unit(benchmark::kMicrosecond);

void MessageBoxBuildAndDraw(benchmark::State& state) {
    app();
    for (auto _ : state) {
        DialogMessageBox::show("Would you rate it in the store? It takes a minute.", "Rate");
        benchmark::DoNotOptimize(app().picture());
        DialogsManager::instance()->closeAllDialogs();
    }
}
BENCHMARK(MessageBoxBuildAndDraw)->Unit(benchmark::kMillisecond);

void RoundButtonBuild(benchmark::State& state) {
    app();
    for (auto _ : state) {
        benchmark::DoNotOptimize(SpriteEx::create<ButtonCircleDialogOK>(ViewParams{}));
    }
}
BENCHMARK(RoundButtonBuild)->Unit(benchmark::kMicrosecond);

// A text button re-captioned as the bottom panel's countdown does on every frame.
void CaptionRefit(benchmark::State& state) {
    app();
    auto button = SpriteEx::create<ButtonText>(ViewParams{});
    button->setText("Continue 10");
    int n = 0;
    for (auto _ : state) {
        button->setText("Continue " + std::to_string(n++ % 10));
    }
}
BENCHMARK(CaptionRefit)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace trivok

BENCHMARK_MAIN();
