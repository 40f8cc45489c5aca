#pragma once
// The remote configuration this server publishes to the game: the game's own built-in
// configuration, every key of it, with this server's addresses put in (the lobby for every
// platform, the health check for the internet probe) and the published version.

#include <optional>
#include <string>

namespace trivok::server {

// The published addresses come from `publicUrl` (http(s)://HOST[:PORT], as set at start) when
// one is set; else from the Host the client used, when that is a plain name and port; else they
// stay empty.
[[nodiscard]] std::string remoteConfiguration(int version, const std::string& publicUrl,
                                              const std::string& host);

// The address as the configuration will publish it (no trailing slash), or none when it is not
// an http(s) address of a plain host and port.
[[nodiscard]] std::optional<std::string> publicUrlOf(const std::string& text);

}  // namespace trivok::server
