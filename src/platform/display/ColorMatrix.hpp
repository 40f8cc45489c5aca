#pragma once
// A colour filter: a 4 by 5 matrix over straight (not premultiplied) red, green, blue and alpha
// in 0..1, the fifth column an offset. Filters compose, so a dimmed greyed button is one matrix.

#include <array>

#include "platform/display/Geometry.hpp"

namespace trivok {

class ColorMatrix {
  public:
    using Values = std::array<float, 20>;

    ColorMatrix();  // the identity
    explicit ColorMatrix(const Values& values) : _m(values) {}

    // Adds `amount` (-1 to 1) to every colour channel.
    static ColorMatrix brightness(double amount);
    // 0 keeps the colours, -1 turns them grey, positive values make them more vivid.
    static ColorMatrix saturation(double amount);
    // Moves the colours towards `color` by `amount` (0 to 1), keeping their lightness.
    static ColorMatrix tint(Color color, double amount);
    // Stretches (positive) or flattens (negative, to -1) the colours about the middle grey.
    static ColorMatrix contrast(double amount);
    // Turns the hue by `radians`.
    static ColorMatrix hue(double radians);

    // The filter that applies `first`, then this one.
    [[nodiscard]] ColorMatrix after(const ColorMatrix& first) const;
    [[nodiscard]] const Values& values() const { return _m; }
    [[nodiscard]] bool isIdentity() const;
    bool operator==(const ColorMatrix&) const = default;

    // The filter applied to one straight colour, for tests and for pictures made on the CPU.
    [[nodiscard]] std::array<float, 4> apply(const std::array<float, 4>& rgba) const;

  private:
    Values _m;
};

}  // namespace trivok
