#pragma once
// Where the splash and the loading view put their pictures, in the background picture's own
// pixels, and how both cover the screen with that picture. Sharing it keeps the two screens on
// the same pixels, so the swap from one to the other does not show.

#include <cmath>

namespace trivok {

struct SplashLayout {
    struct Spot {
        double x;
        double y;
    };
    static constexpr Spot RIBBON{290, 390};
    static constexpr Spot BAR_BACK{172, 704};
    static constexpr Spot BAR_TEXT{448, 736};
    static constexpr Spot BAR_FRONT{254, 828};

    struct Fit {
        double scale;
        double x;
        double y;
    };
    // Covers a `screenW` by `screenH` screen with a `w` by `h` picture: by the larger ratio, the
    // width fitting with the overflow at the bottom, or the height fitting with the overflow
    // shared left and right (cut to a whole pixel).
    static Fit fitCovering(double screenW, double screenH, double w, double h) {
        if (screenW / w > screenH / h) return {screenW / w, 0, 0};
        const double scale = screenH / h;
        return {scale, std::trunc((screenW - w * scale) / 2), 0};
    }
};

}  // namespace trivok
