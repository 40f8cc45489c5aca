/*
 * Decides whether the internet is reachable from two sources: a monitor that polls the configured
 * address on an interval, and an error flag raised when a request elsewhere fails. setConfig
 * starts the monitor, whose answers pass through onMonitorAnswer to onMonitorStatus. goOffline
 * raises the flag and starts a separate probe, which is retried until onProbe sees a success and
 * lowers the flag. While the flag is up, hasInternet stays false whatever the monitor hears.
 * whenAnswered lets a caller wait for the first result.
 */
#include "framework/core/net/NetworkCheckerService.hpp"

#include "framework/core/net/gameServer/GameServerRequest.hpp"
#include "framework/mobile/MobileEvents.hpp"
#include "framework/mobile/model/vo/MobileConfigVO.hpp"
#include "framework/utils/Log.hpp"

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
    // A caller may still hold the checker after the slot is emptied, so the probe and its retry
    // timer are stopped here, not left to the destructor.
    if (slot()) slot()->stopProbing();
    slot().reset();
}

NetworkCheckerService::~NetworkCheckerService() {
    // The static slot can outlive the main loop at exit, and then there is no timer left to clear.
    if (!Loop::hasMain()) return;
    if (_monitorTimer.valid()) Loop::main().clearTimer(_monitorTimer);
    if (_probeTimer.valid()) Loop::main().clearTimer(_probeTimer);
}

std::string NetworkCheckerService::probeAddress() const {
    if (!_config) return {};
    // The first non-empty setting wins, so the second key counts only when the static one is
    // missing or empty.
    for (const char* key : {"mobile_check_internet_static_url", "mobile_check_internet_url"}) {
        std::string address = _config->getConfigJSONSetting(key, "").value_or("");
        if (!address.empty()) return address;
    }
    return {};
}

void NetworkCheckerService::setConfig(std::shared_ptr<MobileConfigVO> config) {
    // Every build here polls: there is no reachability service to ask instead.
    _config = std::move(config);
    if (_monitorTimer.valid()) Loop::main().clearTimer(_monitorTimer);
    _monitorTimer = {};
    ++_monitorPoll;  // the old monitor's answer in flight is not heard
    // The old answer will be dropped before it can clear this flag; left set, it would make
    // pollMonitor return at once from then on.
    _monitorPolling = false;
    _monitorAddress = probeAddress();
    _monitor = !_monitorAddress.empty();
    if (!_monitor) {
        // No monitor answer will ever come for this configuration, so a waiting caller is released
        // now.
        answered();
        return;
    }
    _monitorTimer = Loop::main().setInterval(
        MONITOR_PERIOD, Callback<>(shared_from_this(), &NetworkCheckerService::pollMonitor));
    // The interval first fires after a whole period; this poll gives an answer sooner.
    pollMonitor();
}

bool NetworkCheckerService::hasInternet() const {
    if (_networkError) return false;
    // A monitor's availability; with nothing to probe there is nothing to reach.
    return _monitor && _monitorAvailable;
}

void NetworkCheckerService::whenAnswered(Callback<> done) {
    if (_answered || !_monitor) {
        _answered = true;
        // Goes through the loop, so the callback does not run inside the caller's own call.
        Loop::main().setTimeout(0, std::move(done));
        return;
    }
    // One callback is held: a further call before the first answer replaces it.
    _whenAnswered = std::move(done);
}

void NetworkCheckerService::answered() {
    _answered = true;
    if (_whenAnswered.empty()) return;
    // Emptied before the call, so a later answer does not repeat it and the callback may register
    // a new one.
    const Callback<> done = std::exchange(_whenAnswered, Callback<>());
    done();
}

void NetworkCheckerService::pollMonitor() {
    // One poll at a time: ticks that fall while an answer is outstanding are skipped.
    if (_monitorPolling) return;
    _monitorPolling = true;
    HttpRequest request;
    request.url = _monitorAddress;
    request.timeoutMs =
        _config ? _config->gameServerRequestTimeout : static_cast<int>(MONITOR_PERIOD);
    const std::uint64_t poll = _monitorPoll;
    HttpClient::instance().send(request, Callback<const HttpResponse&>(
                                             shared_from_this(), [poll](NetworkCheckerService& self,
                                                                        const HttpResponse& r) {
                                                 self.onMonitorAnswer(poll, r);
                                             }));
}

void NetworkCheckerService::onMonitorAnswer(std::uint64_t poll, const HttpResponse& response) {
    // A poll sent under number 3 is dropped once setConfig has raised the number to 4.
    if (poll != _monitorPoll) return;
    _monitorPolling = false;
    onMonitorStatus(response.ok());
}

// While _monitorHeard is false the status is recorded but not announced. After that, only a change
// is: true, true, false announces once, for the false.
void NetworkCheckerService::onMonitorStatus(bool available) {
    _monitorAvailable = available;
    const bool online = hasInternet();
    if (_monitorHeard && (!_lastAnnounced || online != *_lastAnnounced)) {
        Log::info("NetworkCheckerService :: changed network (monitor), available = ",
                  online ? "true" : "false");
        announce(online);
    }
    if (online) stopProbing();
    _monitorHeard = true;
    _lastAnnounced = online;
    answered();
}

void NetworkCheckerService::goOfflineOnNetworkError() {
    goOffline("NetworkCheckerService :: goOfflineOnNetworkError()");
}

void NetworkCheckerService::goOfflineOnRequestTimeOut() {
    goOffline("NetworkCheckerService :: goOfflineOnRequestTimeOut()");
}

// Announces offline at each call, even when already offline. Marking the monitor as heard lets its
// next differing status be announced.
void NetworkCheckerService::goOffline(const char* warning) {
    _networkError = true;
    Log::warn(warning);
    announce(false);
    _monitorHeard = true;
    startProbing();
}

void NetworkCheckerService::announce(bool online) {
    _lastAnnounced = online;
    events.dispatch(MobileEvents::INTERNET_AVAILABLE_CHANGED, online);
}

void NetworkCheckerService::startProbing() {
    // Repeated failures replace the running probe, so there is one at a time.
    stopProbing();
    const std::string address = probeAddress();
    // Nothing to probe: only a new configuration can bring us back.
    if (address.empty()) return;
    _probe = GameServerRequest::create(
        address, std::nullopt,
        GameServerRequest::Handler(shared_from_this(), &NetworkCheckerService::onProbe));
    // Probes go out while we are offline: they are how we learn otherwise.
    _probe->doSupportNetworkChecker = false;
    // onProbe drops _probe, so this copy keeps the request alive if the completion runs within
    // load.
    const auto probe = _probe;
    probe->load();
}

void NetworkCheckerService::stopProbing() {
    if (_probe) {
        _probe->dispose();
        _probe.reset();
    }
    if (_probeTimer.valid() && Loop::hasMain()) Loop::main().clearTimer(_probeTimer);
    _probeTimer = {};
}

void NetworkCheckerService::onProbe(GameServerRequest& probe) {
    if (_probe.get() != &probe) return;
    // Read before _probe is released. An error status such as 404 counts as failed too; an answer
    // that merely is not valid JSON does not.
    const bool failed = probe.isNetworkError;
    probe.dispose();
    _probe.reset();
    if (failed) {
        _probeTimer = Loop::main().setTimeout(
            PROBE_RETRY, Callback<>(shared_from_this(), [](NetworkCheckerService& self) {
                // The timer has fired, so its handle is emptied before startProbing, which would
                // otherwise clear it.
                self._probeTimer = {};
                self.startProbing();
            }));
        return;
    }
    _networkError = false;
    Log::info("NetworkCheckerService :: startManualNetworkChecking :: online!");
    announce(true);
}

}  // namespace trivok
