// The trivok program: parses the command line, opens the window, runs the start-up chain on the
// real loop, and on closing the window, SIGTERM or SIGINT writes the storage files and stops.

#include <malloc.h>
#include <pthread.h>
#include <CLI/CLI.hpp>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "app/AppOptions.hpp"
#include "app/AppRun.hpp"
#include "platform/display/Window.hpp"

int main(int argc, char** argv) {
    // Pictures pass through the processor in buffers of megabytes, once each, on their way to the
    // card. A fixed threshold hands every such buffer back to the system when it is freed; the
    // allocator's own rising threshold would keep them in the heap for good.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
    // Without a graphics card the software rasteriser draws on this thread alone: a frame of the
    // game redraws only the few pixels that changed, and every helper thread of the rasteriser
    // would wake for each such frame (a running clock's every second). LP_NUM_THREADS set in the
    // environment still decides.
    setenv("LP_NUM_THREADS", "0", 0);
    trivok::AppOptions options;
    CLI::App cli{"Trivok: chess for two and for three"};
    std::string size;
    cli.add_option("--size", size, "window size in pixels, WxH (default: a portrait window)");
    cli.add_flag("--fullscreen", options.fullscreen, "fill the screen");
    cli.add_flag("--dev", options.dev, "development build (logs, developer tools)");
    cli.add_option("--data-dir", options.dataDir,
                   "where the storage files live (default: $XDG_DATA_HOME/trivok)");
    cli.add_option("--server", options.server, "game server HOST[:PORT]");
    cli.add_option("--log-server", options.logServer,
                   "where a development build posts its log lines, http://HOST[:PORT]");
    cli.add_option("--seed", options.seed, "seed of the random source");
    cli.add_option("--search-threads", options.searchThreads,
                   "threads the computer player thinks on, 1 to 8 (default: the cores, at most 8)")
        ->check(CLI::Range(1, 8));
    cli.add_option("--lang", options.language, "device language code, such as en or ru");
    cli.add_option("--screenshot", options.screenshot,
                   "write a PNG of the first screen once it has settled");
    cli.add_flag("--quit-after-screenshot", options.quitAfterScreenshot,
                 "end the program once the screenshot is written");
    CLI11_PARSE(cli, argc, argv);
    options.arguments.assign(argv + 1, argv + argc);
    if (!size.empty()) {
        options.size = trivok::parseWindowSize(size);
        if (!options.size) {
            std::fprintf(stderr, "--size: expected WxH, such as 1080x1920\n");
            return 2;
        }
    }

    // SIGTERM and SIGINT are taken by a thread of their own, which asks the loop to stop; no
    // other thread ever runs a handler.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    return trivok::runApp(options, [stopSignals](std::function<void()> stop) {
        std::thread([stopSignals, stop = std::move(stop)] {
            int signal = 0;
            sigwait(&stopSignals, &signal);
            stop();
        }).detach();
    });
}
