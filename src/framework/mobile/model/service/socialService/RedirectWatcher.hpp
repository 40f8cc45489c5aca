#pragma once
// Decides a browser sign-in from the addresses the browser arrives at. Only an address whose
// scheme, host, port and path are exactly those of the redirect address can sign in; its
// variables (the fragment, else the query) are decoded once, and a sign-in needs a non-empty
// token and user id. Any address holding "error" fails it. The first address that decides is the
// only one: later ones are ignored.

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/net/UrlCoding.hpp"

namespace trivok {

class RedirectWatcher {
  public:
    enum class Verdict { Continue, Authorized, Failed, Ignored };
    struct Decision {
        Verdict verdict = Verdict::Continue;
        std::map<std::string, std::string> variables;
    };
    struct Rule {
        std::string tokenName = "access_token";
        std::string userIdName = "user_id";
        // The redirect address decides only when it carries the token (the others go on).
        bool tokenDecides = false;
    };

    // Not valid() when `redirectUri` is no http or https address: nothing can sign in then.
    RedirectWatcher(std::string_view redirectUri, Rule rule);
    [[nodiscard]] bool valid() const { return _redirect.has_value(); }

    Decision look(std::string_view address);
    [[nodiscard]] bool decided() const { return _decided; }

  private:
    Decision decideAtRedirect(const UrlCoding::Parts& parts, std::string_view address) const;

    std::optional<UrlCoding::Parts> _redirect;
    Rule _rule;
    bool _decided = false;
};

}  // namespace trivok
