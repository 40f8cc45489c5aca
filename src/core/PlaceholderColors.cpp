/*
 * Hands out placeholder colours from one generator shared by the whole program.
 */
#include "core/PlaceholderColors.hpp"

#include <memory>

#include "framework/utils/MathUtil.hpp"

namespace trivok {

namespace {

constexpr ColorRange RANGE{150, 240};

// Returned by reference so that next can fill the empty pointer and reset can empty it again.
std::unique_ptr<RandomColor>& generator() {
    static std::unique_ptr<RandomColor> colors;
    return colors;
}

}  // namespace

std::uint32_t PlaceholderColors::next() {
    if (!generator()) generator() = std::make_unique<RandomColor>(RANGE, RANGE, RANGE);
    return generator()->getNext();
}

void PlaceholderColors::reset() {
    generator().reset();
}

}  // namespace trivok
