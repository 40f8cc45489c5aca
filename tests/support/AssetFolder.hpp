#pragma once
// A throw-away application folder for asset tests: pictures, atlases and plain files written
// where a test wants them, removed with the fixture.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/display/Bitmap.hpp"

namespace trivok::test {

class AssetFolder {
  public:
    AssetFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "trivok-assets-XXXXXX").string();
        _root = ::mkdtemp(pattern.data());
    }
    ~AssetFolder() { std::filesystem::remove_all(_root); }
    AssetFolder(const AssetFolder&) = delete;
    AssetFolder& operator=(const AssetFolder&) = delete;

    [[nodiscard]] const std::filesystem::path& root() const { return _root; }

    void file(const std::string& path, const std::string& content) {
        const auto full = _root / path;
        std::filesystem::create_directories(full.parent_path());
        std::ofstream(full, std::ios::binary) << content;
    }
    void picture(const std::string& path, int width, int height, Rgba color = {200, 10, 10, 255}) {
        const auto full = _root / path;
        std::filesystem::create_directories(full.parent_path());
        Bitmap(width, height, color).savePng(full.string());
    }
    // An atlas description and its picture: regions of 10 by 10 side by side, named as given.
    void atlas(const std::string& base, const std::vector<std::string>& names,
               const std::string& pictureExtension = ".png") {
        std::string xml =
            "<atlas image=\"x\" width=\"" + std::to_string(10 * names.size()) + "\" height=\"10\">";
        for (std::size_t i = 0; i < names.size(); ++i) {
            xml += "<region name=\"" + names[i] + "\" x=\"" + std::to_string(10 * i) +
                   "\" y=\"0\" width=\"10\" height=\"10\"/>";
        }
        file(base + ".xml", xml + "</atlas>");
        picture(base + pictureExtension, static_cast<int>(10 * names.size()), 10);
    }

  private:
    std::filesystem::path _root;
};

}  // namespace trivok::test
