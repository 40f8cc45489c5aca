// Packs named pictures into one atlas picture and describes each region in an atlas
// file, so that the game loads a whole set of pictures as one texture.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace trivok {

struct AtlasPicture {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes, straight alpha
};

struct AtlasRegion {
    std::string name;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct PackedAtlas {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    std::vector<AtlasRegion> regions;  // in the order of the pictures given
};

class AtlasPacker {
  public:
    // Pixels between regions; each picture's border pixels are repeated into its half of the
    // gap so that filtering at a region's edge never reads a neighbour.
    static constexpr int PADDING = 2;

    // Packs into the smallest picture, in steps of 64 pixels and at most 2:1, with sides up to
    // maxSide; false when the pictures do not fit.
    bool pack(const std::vector<AtlasPicture>& pictures, int maxSide, PackedAtlas& out) const;

    // The atlas file: <atlas image="..." width="..." height="..."><region name x y width height/>.
    static std::string describe(const PackedAtlas& atlas, const std::string& imageFile);
};

}  // namespace trivok
