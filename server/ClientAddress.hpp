#pragma once
// Whom a request comes from. Behind a balancer every connection comes from the balancer, which
// names the client in X-Forwarded-For; that name is taken only from a balancer the server was
// told to trust, since anyone else could write any address there.

#include <string>
#include <string_view>
#include <vector>

namespace trivok::server {

// The client's address: the last entry of `forwardedFor` (the one the balancer added) when
// `peer` is one of `trusted` and that entry is an address, else `peer`.
std::string clientAddress(const std::string& peer, std::string_view forwardedFor,
                          const std::vector<std::string>& trusted);

}  // namespace trivok::server
