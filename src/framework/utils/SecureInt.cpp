#include "framework/utils/SecureInt.hpp"

#include "platform/loop/Loop.hpp"
#include "platform/numbers/Numbers.hpp"

namespace trivok {

SecureInt::SecureInt(std::int32_t value) {
    // A real from -10000 up to 10000, its fraction dropped.
    const double draw = Loop::hasMain() ? Loop::main().random().next() : 0.5;
    _offset = static_cast<std::uint32_t>(toInt32(-10000.0 + 20000.0 * draw));
    val(value);
}

// Unsigned arithmetic wraps by definition; the conversions back are modular in C++20.
std::int32_t SecureInt::val() const {
    return static_cast<std::int32_t>(_stored + _offset);
}

void SecureInt::val(std::int32_t value) {
    _stored = static_cast<std::uint32_t>(value) - _offset;
}

}  // namespace trivok
