// trivok-atlas OUT_BASE PICTURE.png...: writes OUT_BASE.png and OUT_BASE.xml, one region per
// picture, named after the picture's file name without its extension.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "AtlasPacker.hpp"

#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace {

constexpr int MAX_SIDE = 4096;

// Asks stb_image for 4 channels whatever the file holds, so the buffer has the RGBA layout that
// AtlasPicture expects. On a failed load name and rgba stay untouched.
bool readPicture(const std::filesystem::path& path, trivok::AtlasPicture& picture) {
    int channels = 0;
    stbi_uc* pixels = stbi_load(path.c_str(), &picture.width, &picture.height, &channels, 4);
    if (pixels == nullptr) return false;
    picture.name = path.stem().string();
    // Widening the width first makes the product a std::size_t instead of an int. A 2 by 3 picture
    // copies 24 bytes, and the copy has to come before the buffer is freed.
    picture.rgba.assign(pixels,
                        pixels + static_cast<std::size_t>(picture.width) * picture.height * 4);
    stbi_image_free(pixels);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: trivok-atlas OUT_BASE PICTURE.png...\n");
        return 2;
    }
    const std::filesystem::path base = argv[1];
    // One slot per picture: argument i fills slot i - 2, so the regions follow the order of the
    // command line.
    std::vector<trivok::AtlasPicture> pictures(static_cast<std::size_t>(argc - 2));
    for (int i = 2; i < argc; ++i) {
        if (!readPicture(argv[i], pictures[static_cast<std::size_t>(i - 2)])) {
            std::fprintf(stderr, "trivok-atlas: cannot read %s\n", argv[i]);
            return 1;
        }
    }
    trivok::PackedAtlas atlas;
    if (!trivok::AtlasPacker().pack(pictures, MAX_SIDE, atlas)) {
        std::fprintf(stderr, "trivok-atlas: the pictures do not fit in %d pixels\n", MAX_SIDE);
        return 1;
    }
    // The description names the picture without its folder: for OUT_BASE out/ui it says ui.png
    // while the picture goes to out/ui.png, so the two files can be moved together.
    const std::string imageFile = base.filename().string() + ".png";
    const std::string png = base.string() + ".png";
    if (stbi_write_png(png.c_str(), atlas.width, atlas.height, 4, atlas.rgba.data(),
                       atlas.width * 4) == 0) {
        std::fprintf(stderr, "trivok-atlas: cannot write %s\n", png.c_str());
        return 1;
    }
    std::ofstream(base.string() + ".xml") << trivok::AtlasPacker::describe(atlas, imageFile);
    return 0;
}
