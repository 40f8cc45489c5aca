/*
 * Builds colour filters as matrices, joins them and applies them to a colour. Values are stored
 * row by row, five to a row, so the entry at `row`, `col` is at row * 5 + col and the offsets are
 * at 4, 9, 14 and 19. The factories leave the alpha row as in the identity, so they change colours
 * and not transparency.
 */
#include "platform/display/ColorMatrix.hpp"

#include <algorithm>
#include <cmath>

namespace trivok {

namespace {
// Luminance weights of red, green and blue.
constexpr float LUM_R = 0.299f, LUM_G = 0.587f, LUM_B = 0.114f;

constexpr ColorMatrix::Values IDENTITY = {1, 0, 0, 0, 0, 0, 1, 0, 0, 0,
                                          0, 0, 1, 0, 0, 0, 0, 0, 1, 0};
}  // namespace

ColorMatrix::ColorMatrix() : _m(IDENTITY) {}

ColorMatrix ColorMatrix::brightness(double amount) {
    Values m = IDENTITY;
    m[4] = m[9] = m[14] = float(amount);
    return ColorMatrix(m);
}

ColorMatrix ColorMatrix::saturation(double amount) {
    // With -1, s is 0 and the three rows become the same weights, hence grey. The weights add up
    // to 1, so a colour that is already grey stays as it is at every amount.
    const float s = float(1 + amount);
    const float ir = (1 - s) * LUM_R, ig = (1 - s) * LUM_G, ib = (1 - s) * LUM_B;
    return ColorMatrix(Values{ir + s, ig, ib,     0, 0, ir, ig + s, ib, 0, 0,  //
                              ir,     ig, ib + s, 0, 0, 0,  0,      0,  1, 0});
}

ColorMatrix ColorMatrix::tint(Color color, double amount) {
    const float r = float(color.red()) / 255, g = float(color.green()) / 255,
                b = float(color.blue()) / 255;
    // A share k of the colour stays and a share q becomes its luminance times the tint. At amount
    // 1, white has luminance 1 and turns into the tint colour itself, while black stays black.
    const float q = float(amount), k = 1 - q;
    return ColorMatrix(Values{k + q * r * LUM_R,
                              q * r * LUM_G,
                              q * r * LUM_B,
                              0,
                              0,  //
                              q * g * LUM_R,
                              k + q * g * LUM_G,
                              q * g * LUM_B,
                              0,
                              0,  //
                              q * b * LUM_R,
                              q * b * LUM_G,
                              k + q * b * LUM_B,
                              0,
                              0,  //
                              0,
                              0,
                              0,
                              1,
                              0});
}

ColorMatrix ColorMatrix::contrast(double amount) {
    // The offset holds 0.5 in place, as 0.5 * s + 0.5 * (1 - s) is 0.5. With amount 1, s is 2 and
    // o is -0.5, so 0.75 goes to 1 and 0.25 to 0.
    const float s = float(amount + 1), o = 0.5f * (1 - s);
    return ColorMatrix(Values{s, 0, 0, 0, o, 0, s, 0, 0, o, 0, 0, s, 0, o, 0, 0, 0, 1, 0});
}

ColorMatrix ColorMatrix::hue(double radians) {
    // Each colour row adds up to 1 at every angle, because the factors of c and of s each sum to 0
    // across a row; greys therefore keep their value. A new constant must keep these sums.
    const float c = float(std::cos(radians)), s = float(std::sin(radians));
    return ColorMatrix(Values{LUM_R + c * (1 - LUM_R) + s * -LUM_R,
                              LUM_G + c * -LUM_G + s * -LUM_G,
                              LUM_B + c * -LUM_B + s * (1 - LUM_B),
                              0,
                              0,  //
                              LUM_R + c * -LUM_R + s * 0.143f,
                              LUM_G + c * (1 - LUM_G) + s * 0.140f,
                              LUM_B + c * -LUM_B + s * -0.283f,
                              0,
                              0,  //
                              LUM_R + c * -LUM_R + s * -(1 - LUM_R),
                              LUM_G + c * -LUM_G + s * LUM_G,
                              LUM_B + c * (1 - LUM_B) + s * LUM_B,
                              0,
                              0,  //
                              0,
                              0,
                              0,
                              1,
                              0});
}

ColorMatrix ColorMatrix::after(const ColorMatrix& first) const {
    Values out{};
    const Values& a = _m;
    const Values& b = first._m;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 5; ++col) {
            // The matrices act as if they had a fifth row 0 0 0 0 1, which adds this filter's own
            // offset in the last column. Order matters: brightness 0.1 after contrast 1 gives the
            // offset 0.1 - 0.5 = -0.4, the other way round 2 * 0.1 - 0.5 = -0.3.
            float sum = col == 4 ? a[row * 5 + 4] : 0;
            for (int k = 0; k < 4; ++k)
                sum += a[row * 5 + k] * b[k * 5 + col];
            out[row * 5 + col] = sum;
        }
    }
    return ColorMatrix(out);
}

bool ColorMatrix::isIdentity() const {
    // The comparison is exact, so filters that cancel out but for rounding do not count as the
    // identity.
    return _m == IDENTITY;
}

std::array<float, 4> ColorMatrix::apply(const std::array<float, 4>& c) const {
    std::array<float, 4> out{};
    for (int row = 0; row < 4; ++row) {
        float sum = _m[row * 5 + 4];
        for (int k = 0; k < 4; ++k)
            sum += _m[row * 5 + k] * c[k];
        // Clamping happens here and not in after(). Brightness 0.5 and then -0.5 joined into one
        // filter leaves 0.8 at 0.8, while two separate calls cut it to 1 and end at 0.5.
        out[row] = std::clamp(sum, 0.0f, 1.0f);
    }
    return out;
}

}  // namespace trivok
