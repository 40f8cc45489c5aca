#include "WorkerBench.hpp"

#include <istream>
#include <memory>
#include <ostream>
#include <string>

#include "bridge/worker/ApplicationWorker.hpp"
#include "framework/utils/Log.hpp"
#include "platform/worker/BackgroundWorker.hpp"

namespace trivok::bench {

int runWorker(std::istream& in, std::ostream& out) {
    Log::adoptThisThread();  // the worker's own lines stay in the worker
    auto toWorker = std::make_shared<MessageChannel>(std::string(ApplicationWorker::CHANNEL_M2W));
    auto toMain = std::make_shared<MessageChannel>(std::string(ApplicationWorker::CHANNEL_W2M));
    BackgroundWorker worker([](BackgroundWorker& self) { ApplicationWorker::run(self, 1); });
    worker.setSharedProperty(toWorker->name(), toWorker);
    worker.setSharedProperty(toMain->name(), toMain);
    worker.setSharedInt(std::string(ApplicationWorker::STOP_AI), 0);
    worker.start();
    // The worker answers every message, a malformed one too, so each line gets one reply.
    for (std::string line; std::getline(in, line);) {
        toWorker->send(line);
        const auto reply = toMain->receive();
        if (!reply) break;
        out << *reply << '\n' << std::flush;
    }
    worker.terminate();
    return 0;
}

}  // namespace trivok::bench
