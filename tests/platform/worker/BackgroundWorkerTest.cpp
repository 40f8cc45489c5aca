#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/worker/BackgroundWorker.hpp"

namespace trivok {
namespace {

// An echo worker: answers each message with its text and the shared integer's value at the time.
TEST(BackgroundWorker, AnswersInOrderAndStopsWhenClosed) {
    auto toWorker = std::make_shared<MessageChannel>("M2W");
    auto toMain = std::make_shared<MessageChannel>("W2M");
    std::atomic<int> notices = 0;
    toMain->setOnMessage([&] { ++notices; });

    BackgroundWorker worker([](BackgroundWorker& self) {
        auto in = self.channel("M2W");
        auto out = self.channel("W2M");
        while (auto message = in->receive()) {
            out->send(*message + ":" + std::to_string(self.sharedInt("stop")->load()));
        }
    });
    worker.setSharedProperty("M2W", toWorker);
    worker.setSharedProperty("W2M", toMain);
    worker.setSharedInt("stop", 0);
    EXPECT_EQ(worker.channel("nothing"), nullptr);
    EXPECT_EQ(worker.sharedInt("nothing"), nullptr);

    toWorker->send("a");  // waits in the channel until the worker listens
    worker.start();
    EXPECT_EQ(toMain->receive(), "a:0");
    worker.sharedInt("stop")->store(1);
    for (const char* text : {"b", "c", "d"})
        toWorker->send(text);
    std::vector<std::string> replies;
    for (int i = 0; i < 3; ++i)
        replies.push_back(*toMain->receive());
    EXPECT_EQ(replies, (std::vector<std::string>{"b:1", "c:1", "d:1"}));
    // A notice follows its message, so the last one may still be on its way.
    for (int spins = 0; notices.load() < 4 && spins < 2000; ++spins)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(notices.load(), 4);

    worker.terminate();  // the body's receive returns none and the thread ends
    EXPECT_FALSE(worker.started());
    toWorker->send("late");
    EXPECT_EQ(toWorker->tryReceive(), std::nullopt);
}

}  // namespace
}  // namespace trivok
