/*
 * Takes the last comma-separated entry of the forwarded header when the peer is on the trusted
 * list, trims blanks and parses it; whenever a step fails, the peer itself is returned.
 */
#include "ClientAddress.hpp"

#include <algorithm>
#include <boost/asio/ip/address.hpp>

namespace trivok::server {

std::string clientAddress(const std::string& peer, std::string_view forwardedFor,
                          const std::vector<std::string>& trusted) {
    if (forwardedFor.empty() || std::find(trusted.begin(), trusted.end(), peer) == trusted.end())
        return peer;
    // With no comma rfind gives npos, and npos + 1 wraps to 0: the whole text.
    std::string_view last = forwardedFor.substr(forwardedFor.rfind(',') + 1);
    while (!last.empty() && (last.front() == ' ' || last.front() == '\t'))
        last.remove_prefix(1);
    while (!last.empty() && (last.back() == ' ' || last.back() == '\t'))
        last.remove_suffix(1);
    boost::system::error_code ec;
    const auto address = boost::asio::ip::make_address(std::string(last), ec);
    return ec ? peer : address.to_string();
}

}  // namespace trivok::server
