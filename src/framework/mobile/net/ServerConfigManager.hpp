#pragma once
// Fetches the remote copy of the configuration JSON at start-up, at most once per expiry period,
// and caches it in the storage file "config". It always calls back exactly once, so start-up never
// waits on the network; with no remote address configured it makes no request at all.

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/loop/Callback.hpp"
#include "platform/net/HttpClient.hpp"

namespace trivok {

class GameServerRequest;
struct MobileConfigVO;

class ServerConfigManager : public std::enable_shared_from_this<ServerConfigManager> {
  public:
    static std::shared_ptr<ServerConfigManager> instance();
    // Drops the run's manager (tests start each run afresh).
    static void resetInstance();

    void setConfig(std::shared_ptr<MobileConfigVO> config) { _config = std::move(config); }
    // Calls back once, with or without success; never inside this call.
    void update(Callback<> done);
    // The cached remote configuration, or none when nothing was ever cached.
    [[nodiscard]] std::optional<nlohmann::json> localConfig() const;

    // A remote copy is accepted only as a JSON object whose "v" reads as an integer; anything else
    // (an array, a bare number, a text) would replace the whole configuration for a day.
    // Versions below 0, and texts or fractions that are not whole numbers, are refused too.
    static std::optional<int> acceptedVersion(const nlohmann::json& remote);
    // Whether every address in it (keys ending "_url" or "_links") is empty or http(s).
    static bool addressesAreWeb(const nlohmann::json& remote);

  private:
    enum class Fetch { Version, Config };
    void fetch(Fetch what);
    void onAnswer(Fetch what, GameServerRequest& request);
    void finish();
    [[nodiscard]] std::optional<int> cachedVersion() const;

    std::shared_ptr<MobileConfigVO> _config;
    Callback<> _done;
    std::shared_ptr<GameServerRequest> _request;
};

}  // namespace trivok
