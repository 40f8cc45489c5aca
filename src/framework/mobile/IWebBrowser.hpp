#pragma once
// What a social sign-in needs of an in-application browser: show a page over the whole screen,
// tell each address it arrives at (SOCIAL_API_WEBBROWSER_LOCATION_CHANGED) and when the player
// closes it (SOCIAL_API_WEBBROWSER_CLOSED), and go away, which also stops the page loading.

#include <string>

#include "framework/core/EventBus.hpp"

namespace trivok {

class IWebBrowser {
  public:
    virtual ~IWebBrowser() = default;
    // Whether this device can show pages at all; a sign-in through an unsupported browser ends
    // at once as not authorised.
    [[nodiscard]] virtual bool isSupported() const = 0;
    virtual void show(const std::string& url) = 0;
    virtual void dispose() = 0;

    EventBus events;
};

// Stands in where no page is ever shown (Facebook signs in through its own extension).
class NullWebBrowser final : public IWebBrowser {
  public:
    [[nodiscard]] bool isSupported() const override { return false; }
    void show(const std::string& /*url*/) override {}
    void dispose() override {}
};

}  // namespace trivok
