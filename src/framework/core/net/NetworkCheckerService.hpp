#pragma once
// Knows whether the game can reach the internet. This computer has no reachability service, so
// the checker probes the configured address every 5000 ms; with no probe address and no server
// configured it reports offline and sends nothing.

#include <memory>
#include <string>

#include "framework/core/EventBus.hpp"
#include "platform/loop/Loop.hpp"
#include "platform/net/HttpClient.hpp"

namespace trivok {

struct MobileConfigVO;

class NetworkCheckerService : public std::enable_shared_from_this<NetworkCheckerService> {
  public:
    static constexpr Millis POLL_PERIOD = 5000;

    static std::shared_ptr<NetworkCheckerService> getInstance();
    static void resetInstance();
    ~NetworkCheckerService();

    // Keeps the configuration and starts polling when there is an address to probe.
    void setConfig(std::shared_ptr<MobileConfigVO> config);
    [[nodiscard]] bool hasInternet() const { return _online; }
    // A failed request elsewhere says we are offline until the next probe succeeds.
    void goOfflineOnNetworkError();

    // Raises INTERNET_AVAILABLE_CHANGED of MobileEvents on every change.
    EventBus events;

  private:
    [[nodiscard]] std::string probeAddress() const;
    void probe();
    void onProbe(const HttpResponse& response);
    void setOnline(bool online);

    std::shared_ptr<MobileConfigVO> _config;
    bool _online = false;
    bool _probing = false;
    TimerId _poll;
};

}  // namespace trivok
