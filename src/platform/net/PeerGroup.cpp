#include "platform/net/PeerGroup.hpp"

#include "platform/loop/Loop.hpp"

namespace trivok {
namespace {

// The group of a run with no relay to talk to: every connection fails, one loop turn later.
class NullPeerGroup final : public PeerGroup {
  public:
    void connect(const std::string& /*url*/, Callback<const PeerNotice&> onNotice) override {
        Loop::main().post([onNotice = std::move(onNotice)] {
            onNotice(PeerNotice{PeerCodes::FAILED, {}, {}});
        });
    }
    void join(const std::string& /*group*/, int /*capacity*/) override {}
    void post(const std::string& /*message*/) override {}
    void close() override {}
};

PeerGroup::Factory& factory() {
    static PeerGroup::Factory installed;
    return installed;
}
}  // namespace

std::unique_ptr<PeerGroup> PeerGroup::make() {
    if (factory()) return factory()();
    return std::make_unique<NullPeerGroup>();
}

void PeerGroup::installFactory(Factory f) {
    factory() = std::move(f);
}

}  // namespace trivok
