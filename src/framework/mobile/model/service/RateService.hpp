#pragma once
// The link to rate the game: opens the game's page in the store of the build's platform. Here a
// store's own address scheme has no handler, so the page opens in the web browser at the
// configured store link ("mobile_store_links" of the configuration); a platform with no page
// opens nothing.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace trivok {

struct MobileConfigVO;

class RateService {
  public:
    // Hands an address to the desktop's opener; answers whether it was opened.
    using Opener = std::function<bool(std::string_view url)>;

    explicit RateService(std::shared_ptr<MobileConfigVO> config, Opener opener = {});

    [[nodiscard]] bool isSupported() const { return true; }
    [[nodiscard]] bool isInitialized() const { return _initialized; }
    // Throws std::logic_error "RateService is already initialized" the second time.
    void initialize();

    // The store's own address of the game's page, empty when the platform has none.
    [[nodiscard]] std::string storeAddress() const;
    // Opens the page; answers whether anything was opened.
    bool gotoStore();
    void setOpener(Opener opener) { _opener = std::move(opener); }

  private:
    std::shared_ptr<MobileConfigVO> _config;
    Opener _opener;
    bool _initialized = false;
};

}  // namespace trivok
