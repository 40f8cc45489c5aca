#pragma once
// An integer that never stands in memory as its plain value: it keeps the value minus a random
// offset drawn once per object. Sums wrap at 32 bits, so every value comes back exactly.

#include <cstdint>

namespace trivok {

class SecureInt {
  public:
    explicit SecureInt(std::int32_t value = 0);

    [[nodiscard]] std::int32_t val() const;
    void val(std::int32_t value);

  private:
    std::uint32_t _stored = 0;
    std::uint32_t _offset = 0;
};

}  // namespace trivok
