#pragma once
// The server's secrets come from a settings file, never from the command line or the source:
// a JSON object {"signing_key": text, "signing_salt": text}. The file must be readable by its
// owner alone, as the game's own copy is.

#include <string>

#include "Services.hpp"

namespace trivok::server {

// False with `problem` set when the file is missing, open to others, or malformed.
bool readServiceSettings(const std::string& path, ServiceSettings& settings, std::string& problem);

}  // namespace trivok::server
