/*
 * Packs pictures into one RGBA sheet and describes the result as XML. pack tries sheet sizes from
 * the smallest area upwards and lets tryPack ask stb_rect_pack whether everything fits; the first
 * size that works is filled by blit, and the regions are recorded in the order of the input.
 * describe then writes out the sizes and regions and does not touch the pixels.
 */
#include "AtlasPacker.hpp"

#include <algorithm>
#include <pugixml.hpp>
#include <sstream>

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_rect_pack.h>

namespace trivok {

namespace {

constexpr int STEP = 64;

// Each rectangle is reserved with PADDING on all four sides. One node for each pixel of width lets
// stb pack without rounding widths up. stb also restores the input order afterwards, so rects[i]
// still belongs to pictures[i]. Returns true only if every rectangle found a place.
bool tryPack(const std::vector<AtlasPicture>& pictures, int width, int height,
             std::vector<stbrp_rect>& rects) {
    std::vector<stbrp_node> nodes(static_cast<std::size_t>(width));
    stbrp_context context;
    stbrp_init_target(&context, width, height, nodes.data(), static_cast<int>(nodes.size()));
    rects.assign(pictures.size(), stbrp_rect{});
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        rects[i].id = static_cast<int>(i);
        rects[i].w = pictures[i].width + 2 * AtlasPacker::PADDING;
        rects[i].h = pictures[i].height + 2 * AtlasPacker::PADDING;
    }
    return stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size())) == 1;
}

// Copies a picture in, repeating its edge pixels outwards by PADDING / 2.
void blit(const AtlasPicture& picture, int left, int top, PackedAtlas& atlas) {
    constexpr int BLEED = AtlasPacker::PADDING / 2;
    for (int y = -BLEED; y < picture.height + BLEED; ++y) {
        // Positions outside the picture are clamped to its nearest edge: in a picture 10 pixels
        // wide, x = -1 copies column 0 and x = 10 copies column 9. Filtered drawing then blends
        // the border with its own colour, not with the empty gap. The bleed is half of PADDING, so
        // it stays within the picture's reserved space.
        const int sy = std::clamp(y, 0, picture.height - 1);
        for (int x = -BLEED; x < picture.width + BLEED; ++x) {
            const int sx = std::clamp(x, 0, picture.width - 1);
            const auto* from =
                &picture.rgba[(static_cast<std::size_t>(sy) * picture.width + sx) * 4];
            auto* to =
                &atlas.rgba[(static_cast<std::size_t>(top + y) * atlas.width + left + x) * 4];
            std::copy(from, from + 4, to);
        }
    }
}

}  // namespace

bool AtlasPacker::pack(const std::vector<AtlasPicture>& pictures, int maxSide,
                       PackedAtlas& out) const {
    // Sizes in steps of STEP pixels, smallest area first, no side more than twice the other.
    std::vector<std::pair<int, int>> sizes;
    for (int width = STEP; width <= maxSide; width += STEP) {
        // For a width of 192 the heights run 96, 160, 224, 288 and 352, if maxSide allows them.
        // They start at half the width, so they need not be multiples of STEP.
        for (int height = std::max(STEP, width / 2); height <= std::min(maxSide, width * 2);
             height += STEP) {
            sizes.emplace_back(width, height);
        }
    }
    // The sort is stable, so among equal areas the narrower sheet is tried first: 64 x 128 before
    // 128 x 64.
    std::stable_sort(sizes.begin(), sizes.end(), [](const auto& a, const auto& b) {
        return a.first * a.second < b.first * b.second;
    });
    long long area = 0;
    for (const AtlasPicture& picture : pictures) {
        area +=
            static_cast<long long>(picture.width + 2 * PADDING) * (picture.height + 2 * PADDING);
    }
    std::vector<stbrp_rect> rects;
    for (const auto& [width, height] : sizes) {
        // The padded areas added together are a lower bound, so sheets that cannot possibly hold
        // everything are passed over without running the packer.
        if (static_cast<long long>(width) * height < area) continue;
        if (!tryPack(pictures, width, height, rects)) continue;
        out.width = width;
        out.height = height;
        // Starts from transparent pixels and an empty region list, so an atlas object that was
        // used before carries nothing over.
        out.rgba.assign(static_cast<std::size_t>(width) * height * 4, 0);
        out.regions.clear();
        for (std::size_t i = 0; i < pictures.size(); ++i) {
            // The region starts after the padding, so the recorded rectangle covers the picture
            // alone, without its repeated edges.
            const int left = rects[i].x + PADDING;
            const int top = rects[i].y + PADDING;
            blit(pictures[i], left, top, out);
            out.regions.push_back(
                {pictures[i].name, left, top, pictures[i].width, pictures[i].height});
        }
        return true;
    }
    // Reached when no size up to maxSide fits, or when maxSide is below STEP and there was no size
    // to try. out is left as it was.
    return false;
}

// pugixml escapes the names as it saves, so a name with an ampersand or a quote still gives
// well-formed XML.
std::string AtlasPacker::describe(const PackedAtlas& atlas, const std::string& imageFile) {
    pugi::xml_document document;
    auto root = document.append_child("atlas");
    root.append_attribute("image") = imageFile.c_str();
    root.append_attribute("width") = atlas.width;
    root.append_attribute("height") = atlas.height;
    for (const AtlasRegion& region : atlas.regions) {
        auto node = root.append_child("region");
        node.append_attribute("name") = region.name.c_str();
        node.append_attribute("x") = region.x;
        node.append_attribute("y") = region.y;
        node.append_attribute("width") = region.width;
        node.append_attribute("height") = region.height;
    }
    std::ostringstream text;
    document.save(text, "  ");
    return text.str();
}

}  // namespace trivok
