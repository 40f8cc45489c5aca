#pragma once
// Knows whether the game can reach the internet, announces each change with
// "internet_available_changed", and after a failed request probes until a probe answers, so the
// game comes back online by itself.
//
// This computer has no reachability service, so a monitor polls the probe address every 5000 ms.
// The probe address is a setting (the configuration's "mobile_check_internet_static_url", else
// "mobile_check_internet_url"; --server sets the latter to the server's own health check). With
// no address there is nothing to reach: the checker reports offline and sends nothing.

#include <memory>
#include <optional>
#include <string>

#include "framework/core/EventBus.hpp"
#include "platform/loop/Callback.hpp"
#include "platform/loop/Loop.hpp"
#include "platform/net/HttpClient.hpp"

namespace trivok {

class GameServerRequest;
struct MobileConfigVO;

class NetworkCheckerService : public std::enable_shared_from_this<NetworkCheckerService> {
  public:
    static constexpr Millis MONITOR_PERIOD = 5000;
    static constexpr Millis PROBE_RETRY = 3000;

    static std::shared_ptr<NetworkCheckerService> getInstance();
    static void resetInstance();
    ~NetworkCheckerService();

    // There is no device extension for reachability here.
    [[nodiscard]] bool isSupportedAne() const { return false; }
    // Keeps the configuration and (re)starts the monitor on the probe address chosen now.
    void setConfig(std::shared_ptr<MobileConfigVO> config);
    [[nodiscard]] bool hasInternet() const;
    // A request failed with a transfer error, or timed out: offline until a probe succeeds.
    void goOfflineOnNetworkError();
    void goOfflineOnRequestTimeOut();

    // Calls `done` once the checker has an answer of its own: at once (through the loop) when
    // there is nothing to probe, else when the monitor's first status has come in.
    void whenAnswered(Callback<> done);

    [[nodiscard]] std::string probeAddress() const;

    // INTERNET_AVAILABLE_CHANGED of MobileEvents.
    EventBus events;

  private:
    void goOffline(const char* warning);
    void announce(bool online);
    void pollMonitor();
    void onMonitorAnswer(std::uint64_t poll, const HttpResponse& response);
    void onMonitorStatus(bool available);
    void startProbing();
    void stopProbing();
    void onProbe(GameServerRequest& probe);
    void answered();

    std::shared_ptr<MobileConfigVO> _config;
    bool _monitor = false;
    std::string _monitorAddress;
    TimerId _monitorTimer;
    std::uint64_t _monitorPoll = 0;
    bool _monitorPolling = false;
    bool _monitorAvailable = true;
    bool _monitorHeard = false;
    std::optional<bool> _lastAnnounced;
    bool _networkError = false;
    std::shared_ptr<GameServerRequest> _probe;
    TimerId _probeTimer;
    bool _answered = false;
    Callback<> _whenAnswered;
};

}  // namespace trivok
