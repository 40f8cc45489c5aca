#include "framework/core/net/NetworkCheckerService.hpp"

#include "framework/debug/Log.hpp"
#include "framework/mobile/MobileEvents.hpp"
#include "framework/mobile/model/vo/MobileConfigVO.hpp"

namespace trivok {

namespace {
std::shared_ptr<NetworkCheckerService>& slot() {
    static std::shared_ptr<NetworkCheckerService> checker;
    return checker;
}
}  // namespace

std::shared_ptr<NetworkCheckerService> NetworkCheckerService::getInstance() {
    if (!slot()) slot() = std::make_shared<NetworkCheckerService>();
    return slot();
}

void NetworkCheckerService::resetInstance() {
    slot().reset();
}

NetworkCheckerService::~NetworkCheckerService() {
    if (_poll.valid() && Loop::hasMain()) Loop::main().clearTimer(_poll);
}

std::string NetworkCheckerService::probeAddress() const {
    if (!_config) return {};
    std::string address =
        _config->getConfigJSONSetting("mobile_check_internet_static_url", "").value_or("");
    if (address.empty()) {
        address = _config->getConfigJSONSetting("mobile_check_internet_url", "").value_or("");
    }
    return address;
}

void NetworkCheckerService::setConfig(std::shared_ptr<MobileConfigVO> config) {
    _config = std::move(config);
    if (_poll.valid() || probeAddress().empty()) return;
    _poll = Loop::main().setInterval(POLL_PERIOD,
                                     Callback<>(shared_from_this(), &NetworkCheckerService::probe));
    probe();
}

void NetworkCheckerService::probe() {
    const std::string address = probeAddress();
    if (_probing || address.empty()) return;
    _probing = true;
    HttpRequest request;
    request.url = address;
    request.timeoutMs = static_cast<int>(POLL_PERIOD);
    HttpClient::instance().send(request, Callback<const HttpResponse&>(
                                             shared_from_this(), &NetworkCheckerService::onProbe));
}

void NetworkCheckerService::onProbe(const HttpResponse& response) {
    _probing = false;
    setOnline(response.ok());
}

void NetworkCheckerService::goOfflineOnNetworkError() {
    Log::warn("NetworkCheckerService :: goOfflineOnNetworkError()");
    setOnline(false);
}

void NetworkCheckerService::setOnline(bool online) {
    if (online == _online) return;
    _online = online;
    events.dispatch(MobileEvents::INTERNET_AVAILABLE_CHANGED, online);
}

}  // namespace trivok
