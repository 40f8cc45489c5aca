#include "AtlasPacker.hpp"

#include <gtest/gtest.h>

#include <pugixml.hpp>

namespace trivok {
namespace {

AtlasPicture solid(std::string name, int width, int height, std::uint8_t shade) {
    AtlasPicture picture{std::move(name), width, height, {}};
    picture.rgba.assign(static_cast<std::size_t>(width) * height * 4, shade);
    return picture;
}

const std::uint8_t* pixel(const PackedAtlas& atlas, int x, int y) {
    return &atlas.rgba[(static_cast<std::size_t>(y) * atlas.width + x) * 4];
}

TEST(AtlasPacker, RegionsHoldTheirPicturesApartAndInside) {
    std::vector<AtlasPicture> pictures;
    for (int i = 0; i < 40; ++i) {
        pictures.push_back(
            solid("p" + std::to_string(i), 20 + i * 3, 90 - i, static_cast<std::uint8_t>(i + 1)));
    }
    PackedAtlas atlas;
    ASSERT_TRUE(AtlasPacker().pack(pictures, 2048, atlas));
    ASSERT_EQ(atlas.regions.size(), pictures.size());
    for (std::size_t i = 0; i < atlas.regions.size(); ++i) {
        const AtlasRegion& a = atlas.regions[i];
        EXPECT_EQ(a.name, pictures[i].name);
        EXPECT_GE(a.x, AtlasPacker::PADDING);
        EXPECT_LE(a.x + a.width, atlas.width);
        EXPECT_LE(a.y + a.height, atlas.height);
        // Every pixel of the region, and the bled border round it, is the picture's own.
        for (int y = a.y - 1; y <= a.y + a.height; ++y) {
            for (int x = a.x - 1; x <= a.x + a.width; ++x) {
                ASSERT_EQ(pixel(atlas, x, y)[0], i + 1) << a.name << " at " << x << "," << y;
            }
        }
        for (std::size_t j = i + 1; j < atlas.regions.size(); ++j) {
            const AtlasRegion& b = atlas.regions[j];
            const bool apart = a.x + a.width + AtlasPacker::PADDING <= b.x ||
                               b.x + b.width + AtlasPacker::PADDING <= a.x ||
                               a.y + a.height + AtlasPacker::PADDING <= b.y ||
                               b.y + b.height + AtlasPacker::PADDING <= a.y;
            EXPECT_TRUE(apart) << a.name << " touches " << b.name;
        }
    }
}

TEST(AtlasPacker, RefusesPicturesThatCannotFit) {
    PackedAtlas atlas;
    EXPECT_FALSE(AtlasPacker().pack({solid("big", 300, 300, 1)}, 256, atlas));
    EXPECT_FALSE(
        AtlasPacker().pack({solid("a", 200, 200, 1), solid("b", 200, 200, 2)}, 256, atlas));
}

TEST(AtlasPacker, DescriptionNamesEveryRegion) {
    PackedAtlas atlas;
    ASSERT_TRUE(
        AtlasPacker().pack({solid("fig_w_king", 116, 116, 9), solid("dot", 4, 4, 3)}, 512, atlas));
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(AtlasPacker::describe(atlas, "Figures0.png").c_str()));
    const auto root = document.child("atlas");
    EXPECT_STREQ(root.attribute("image").as_string(), "Figures0.png");
    EXPECT_EQ(root.attribute("width").as_int(), atlas.width);
    std::size_t i = 0;
    for (const auto& region : root.children("region")) {
        ASSERT_LT(i, atlas.regions.size());
        EXPECT_EQ(region.attribute("name").as_string(), atlas.regions[i].name);
        EXPECT_EQ(region.attribute("x").as_int(), atlas.regions[i].x);
        EXPECT_EQ(region.attribute("y").as_int(), atlas.regions[i].y);
        EXPECT_EQ(region.attribute("width").as_int(), atlas.regions[i].width);
        EXPECT_EQ(region.attribute("height").as_int(), atlas.regions[i].height);
        ++i;
    }
    EXPECT_EQ(i, 2U);
}

}  // namespace
}  // namespace trivok
