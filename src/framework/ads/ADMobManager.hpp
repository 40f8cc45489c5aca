#pragma once
// The banner advert service. Adverts are off as shipped (banner id "-"); with an id it starts
// once and remembers the id and test mode for the banner strip.

#include <memory>
#include <string>

namespace trivok {

struct MobileConfigVO;

class ADMobManager {
  public:
    static ADMobManager& instance();

    // Does nothing while adverts are off for the run; otherwise starts once with `bannerId`.
    void init(const MobileConfigVO& config, const std::string& bannerId, bool testMode);
    [[nodiscard]] bool started() const { return _started; }
    [[nodiscard]] const std::string& bannerId() const { return _bannerId; }
    [[nodiscard]] bool testMode() const { return _testMode; }
    // Tests start each run afresh.
    void reset() { *this = ADMobManager(); }

  private:
    bool _started = false;
    std::string _bannerId;
    bool _testMode = false;
};

}  // namespace trivok
