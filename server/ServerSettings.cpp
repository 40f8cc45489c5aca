/*
 * Loads the two signing texts from a JSON file after testing its permission bits, and stops at the
 * first failure with a message.
 */
#include "ServerSettings.hpp"

#include <sys/stat.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace trivok::server {

bool readServiceSettings(const std::string& path, ServiceSettings& settings, std::string& problem) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        problem = "cannot read " + path;
        return false;
    }
    // Any group or other bit refuses the file: mode 0640 fails, 0600 passes.
    if ((info.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        problem = path + " is open to other users; make it readable by its owner alone (chmod 600)";
        return false;
    }
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions off, malformed text gives a discarded value that is no object, so it ends in
    // the missing texts message below.
    const auto json = nlohmann::json::parse(text.str(), nullptr, false);
    const auto textAt = [&json](const char* key) -> std::string {
        if (!json.is_object() || !json.contains(key) || !json[key].is_string()) return {};
        return json[key].get<std::string>();
    };
    settings.signingKey = textAt("signing_key");
    settings.signingSalt = textAt("signing_salt");
    if (settings.signingKey.empty() || settings.signingSalt.empty()) {
        problem = path + " needs the texts \"signing_key\" and \"signing_salt\"";
        return false;
    }
    return true;
}

}  // namespace trivok::server
