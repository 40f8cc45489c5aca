/*
 * Turns each address the browser reaches into a verdict: look handles addresses along the way and
 * the single-decision rule, and decideAtRedirect reads the variables once the redirect endpoint is
 * reached.
 */
#include "framework/mobile/model/service/socialService/RedirectWatcher.hpp"

namespace trivok {

namespace {
// A plain substring test over the whole address, so a path like "/error_page" matches too.
bool mentionsError(std::string_view address) {
    return address.find("error") != std::string_view::npos;
}
}  // namespace

RedirectWatcher::RedirectWatcher(std::string_view redirectUri, Rule rule)
    : _redirect(UrlCoding::split(redirectUri)), _rule(std::move(rule)) {}

RedirectWatcher::Decision RedirectWatcher::look(std::string_view address) {
    if (_decided || !_redirect) return {Verdict::Ignored, {}};
    Decision decision{mentionsError(address) ? Verdict::Failed : Verdict::Continue, {}};
    // At the redirect this verdict replaces the substring one: "error" inside some value does not
    // fail a sign-in that carries both token and user id.
    if (const auto parts = UrlCoding::split(address); parts && parts->sameEndpoint(*_redirect)) {
        decision = decideAtRedirect(*parts, address);
    }
    _decided = decision.verdict != Verdict::Continue;
    return decision;
}

RedirectWatcher::Decision RedirectWatcher::decideAtRedirect(const UrlCoding::Parts& parts,
                                                            std::string_view address) const {
    // When there is a fragment, the query is not read at all.
    const std::string& text = parts.fragment.empty() ? parts.query : parts.fragment;
    if (text.empty()) return {Verdict::Failed, {}};
    const auto variables = UrlCoding::decodeVariables(text);
    if (!variables || variables->contains("error")) return {Verdict::Failed, {}};
    // With tokenDecides, a redirect holding just "code=1" continues; without it, the same address
    // fails below for want of a token.
    if (_rule.tokenDecides && !variables->contains(_rule.tokenName)) {
        return {mentionsError(address) ? Verdict::Failed : Verdict::Continue, {}};
    }
    const auto token = variables->find(_rule.tokenName);
    const auto user = variables->find(_rule.userIdName);
    if (token == variables->end() || token->second.empty() || user == variables->end() ||
        user->second.empty()) {
        return {Verdict::Failed, {}};
    }
    return {Verdict::Authorized, *variables};
}

}  // namespace trivok
