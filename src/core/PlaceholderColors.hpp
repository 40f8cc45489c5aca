#pragma once
// The colours of the squares that stand in for missing pictures: opaque, each lit channel
// between 150 and 240, running through blue, green, cyan, red, magenta and yellow tints. Kept
// apart from the library so that the picture code and the math utilities never meet in one file.

#include <cstdint>

namespace trivok {

class PlaceholderColors {
  public:
    // The next colour as 0xRRGGBB; the sequence starts at the first call of the run.
    static std::uint32_t next();
    // Starts the sequence again at its next call (tests).
    static void reset();
};

}  // namespace trivok
