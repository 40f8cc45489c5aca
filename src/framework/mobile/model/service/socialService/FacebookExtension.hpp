#pragma once
// The device's Facebook extension: sign-in and graph calls. This computer has none, so the one
// installed at start says it is unsupported, and a Facebook sign-in ends at once as not
// authorised. Tests install a scripted one.

#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/loop/Callback.hpp"

namespace trivok {

class FacebookExtension {
  public:
    enum class LoginOutcome { LoggedIn, LoggedOut, Cancelled, Failed };

    virtual ~FacebookExtension() = default;
    [[nodiscard]] virtual bool isSupported() const = 0;
    [[nodiscard]] virtual bool isFacebookSupported() const = 0;
    virtual void init(const std::string& applicationId) = 0;
    [[nodiscard]] virtual bool hasSignedInUser() const = 0;
    // Answers once, later.
    virtual void login(const std::string& permissions, Callback<LoginOutcome> done) = 0;
    // Answers once, later: answered with the answer, or failed.
    virtual void graphRequest(const std::string& path,
                              const std::map<std::string, std::string>& params,
                              Callback<bool, const nlohmann::json&> done) = 0;

    // The run's extension; the unsupported one until another is installed.
    static FacebookExtension& instance();
    // Installs `extension` (nullptr restores the unsupported one); the caller keeps it alive.
    // Facebook counts as not yet initialised afterwards.
    static void install(FacebookExtension* extension);
    // Initialises Facebook once per installed extension.
    static void initOnce(const std::string& applicationId);

    static std::string outcomeName(LoginOutcome outcome);
};

}  // namespace trivok
