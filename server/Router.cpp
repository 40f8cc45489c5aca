/*
 * Matches a request against the exact method and path routes first, then treats a post to the
 * actions path as a named action. Handlers that return their answer are wrapped so that the action
 * table holds a single callback form. The reply is guarded before any handler sees it, so answers,
 * refusals and exceptions all leave through the same one-time gate.
 */
#include "Router.hpp"

#include <atomic>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

namespace trivok::server {

ServerResponse errorResponse(int status, const std::string& code) {
    return {.status = status, .body = nlohmann::json{{"ok", 0}, {"error", code}}.dump()};
}

ServerResponse jsonResponse(const nlohmann::json& answer) {
    // Texts from clients may hold broken UTF-8; they are echoed with replacements, never thrown.
    return {.status = 200,
            .body = answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)};
}

void Router::addAction(std::string action, Handler handler) {
    _actions[std::move(action)] = [handler = std::move(handler)](const ServerRequest& request,
                                                                 const Reply& reply) {
        reply(handler(request));
    };
}

void Router::addAction(std::string action, AsyncHandler handler) {
    _actions[std::move(action)] = std::move(handler);
}

void Router::addRoute(std::string method, std::string path, Handler handler) {
    _routes[{std::move(method), std::move(path)}] = std::move(handler);
}

std::string Router::actionOf(const FormFields& fields) {
    // The first key present decides, even when its value is empty.
    for (const char* key : {"action", "command", "method"}) {
        if (const auto it = fields.find(key); it != fields.end()) return it->second;
    }
    return {};
}

void Router::route(const ServerRequest& request, Reply reply) const {
    // The reply goes out once: a handler that throws after answering changes nothing.
    auto answered = std::make_shared<std::atomic<bool>>(false);
    const Reply once = [answered, reply = std::move(reply)](ServerResponse response) {
        // exchange() returns the old value, so just one caller sees false and goes on, even when
        // two threads answer together.
        if (answered->exchange(true)) return;
        reply(std::move(response));
    };
    try {
        if (const auto it = _routes.find({request.method, request.path}); it != _routes.end())
            return once(it->second(request));
        if (request.path != ACTIONS_PATH) return once(errorResponse(404, "not_found"));
        if (request.method != "POST") return once(errorResponse(405, "method_not_allowed"));
        const auto it = _actions.find(actionOf(request.fields));
        if (it == _actions.end()) return once(errorResponse(400, "unknown_action"));
        // The catch below covers what is thrown until this call returns; work the handler finishes
        // later runs outside it.
        it->second(request, once);
    } catch (const std::exception& e) {
        std::cerr << "trivok-server: handler failed: " << e.what() << '\n';
        once(errorResponse(500, "internal"));
    }
}

ServerResponse Router::route(const ServerRequest& request) const {
    // Shared with the callback, so a handler that keeps the reply past this call still writes to
    // live memory.
    auto answer = std::make_shared<std::optional<ServerResponse>>();
    route(request, [answer](ServerResponse response) { *answer = std::move(response); });
    return *answer ? std::move(**answer) : errorResponse(500, "internal");
}

}  // namespace trivok::server
