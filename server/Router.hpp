#pragma once
// The server's table of what it answers. A request reaches a handler by its method and path, and
// the posts to the lobby's path by the action they name (the form field "action", else
// "command", else "method"). A handler answers through its reply, at once or later (after the
// room store has answered); the reply may be called from any thread, exactly once.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include <nlohmann/json_fwd.hpp>

#include "FormCodec.hpp"

namespace trivok::server {

struct ServerRequest {
    std::string method;  // "GET", "POST"
    std::string path;    // without the query
    FormFields fields;   // the decoded form of a post, or the query of a get
    std::string remote;  // the peer's address, for caps and logs
    std::string host;    // the Host header the client used
};

struct ServerResponse {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
};

// Every refusal the server gives has this shape: {"ok": 0, "error": code}.
ServerResponse errorResponse(int status, const std::string& code);
ServerResponse jsonResponse(const nlohmann::json& answer);

class Router {
  public:
    using Handler = std::function<ServerResponse(const ServerRequest&)>;
    using Reply = std::function<void(ServerResponse)>;
    using AsyncHandler = std::function<void(const ServerRequest&, Reply)>;

    // The path where the lobby's actions are posted.
    static constexpr const char* ACTIONS_PATH = "/api";

    void addAction(std::string action, Handler handler);
    void addAction(std::string action, AsyncHandler handler);
    void addRoute(std::string method, std::string path, Handler handler);

    // Never throws: a handler's exception becomes a 500 with the error "internal".
    void route(const ServerRequest& request, Reply reply) const;
    // For handlers that answer at once (and tests of them); a 500 for one that did not.
    [[nodiscard]] ServerResponse route(const ServerRequest& request) const;

    // The action a request names, or "".
    static std::string actionOf(const FormFields& fields);

  private:
    std::map<std::string, AsyncHandler> _actions;
    std::map<std::pair<std::string, std::string>, Handler> _routes;
};

}  // namespace trivok::server
