#pragma once
// One request to the game server and, once finished, its parsed answer. Requests answered on this
// computer (no internet, no social network) carry the local answer and are marked emulated.

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace trivok {

struct MobileConfigVO;

class GameServerRequest {
  public:
    // The configuration every request reads (time-out, options); set before the first request.
    static std::shared_ptr<MobileConfigVO> _mobileConfigVO;

    explicit GameServerRequest(std::string method) : _method(std::move(method)) {}

    [[nodiscard]] const std::string& getMethod() const { return _method; }
    nlohmann::json fields = nlohmann::json::object();

    // The answer: the parsed JSON, and whether it came from this computer.
    nlohmann::json responseJSON;
    bool emulated = false;
    bool networkError = false;

    // Gives the request the answer `answer`, made here rather than by the server.
    void emulateResponseWithObject(nlohmann::json answer);

  private:
    std::string _method;
};

}  // namespace trivok
