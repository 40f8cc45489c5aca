#pragma once
// What a handler registered with HttpServer::addUpgrade receives: the connection's socket, the
// request that asked for the upgrade (still to be answered, for example by
// websocket::stream::async_accept(request)), whatever bytes were read past it, and the
// connection's place under the server's connection cap. From here on the connection is the
// handler's: it keeps `slot` for as long as the connection is open (dropping it frees the place),
// and closes the connection itself, at the latest from its HttpServer::onStop hook.

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/string_body.hpp>
#include <memory>

namespace trivok::server {

struct UpgradedConnection {
    boost::asio::ip::tcp::socket socket;
    boost::beast::http::request<boost::beast::http::string_body> request;
    boost::beast::flat_buffer buffer;
    std::shared_ptr<void> slot;
};

}  // namespace trivok::server
