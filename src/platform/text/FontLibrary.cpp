/*
 * Keeps loaded fonts in a map from family name to faces, and picks the face to draw a name with.
 * Fonts enter through add, which loads a file and stores it by weight and slant; addBundledFonts
 * calls it for a fixed table, trying one folder after another. find only reads the map, so a font
 * has to be registered before the lookup that needs it.
 */
#include "platform/text/FontLibrary.hpp"

#include <algorithm>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace trivok {

namespace {
struct Bundled {
    const char* name;
    const char* file;
    bool bold;
    bool italic = false;
};

constexpr std::array<Bundled, 6> BUNDLED = {{
    {"Roboto", "Roboto-Regular.ttf", false},
    {"Roboto", "Roboto-Bold.ttf", true},
    {"Roboto", "Roboto-Italic.ttf", false, true},
    {"Roboto", "Roboto-BoldItalic.ttf", true, true},
    {"Roboto Slab", "RobotoSlab-Regular.otf", false},
    {"Roboto Slab", "RobotoSlab-Bold.otf", true},
}};

// The build's assets sit beside bin/; the system keeps the packages' fonts here.
std::vector<std::filesystem::path> standardFolders() {
    // The order is the search order, so the environment variable outranks the rest here. For an
    // executable at /x/bin/app the two asset folders are /x/bin/assets/fonts and /x/assets/fonts.
    std::vector<std::filesystem::path> folders;
    if (const char* dir = std::getenv("TRIVOK_FONT_DIR")) folders.emplace_back(dir);
    std::error_code error;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        folders.push_back(exe.parent_path() / "assets" / "fonts");
        folders.push_back(exe.parent_path().parent_path() / "assets" / "fonts");
    }
    folders.emplace_back("/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF");
    folders.emplace_back("/usr/share/fonts/truetype/roboto/unhinted");
    folders.emplace_back("/usr/share/fonts/opentype/roboto/slab");
    folders.emplace_back("/usr/share/fonts/truetype/roboto-slab");
    return folders;
}
}  // namespace

FontLibrary& FontLibrary::instance() {
    static FontLibrary library;
    return library;
}

bool FontLibrary::add(const std::string& name, const std::string& path, bool bold, bool italic) {
    std::string why;
    FontPtr font = Font::load(path, &why);
    if (!font) {
        // The same file may be met through two of the folders.
        if (std::find(_problems.begin(), _problems.end(), why) == _problems.end()) {
            _problems.push_back(why);
        }
        return false;
    }
    // Reached only after a successful load, so a name in the map has at least one face.
    // Registering the same name, weight and slant again replaces the earlier face.
    Faces& faces = _fonts[name];
    FontPtr& face =
        italic ? (bold ? faces.boldItalic : faces.italic) : (bold ? faces.bold : faces.regular);
    face = std::move(font);
    if (_default.empty()) _default = name;
    return true;
}

bool FontLibrary::addBundledFonts() {
    std::vector<std::filesystem::path> folders(_folders.begin(), _folders.end());
    for (auto& folder : standardFolders())
        folders.push_back(std::move(folder));
    bool all = true;
    for (const Bundled& b : BUNDLED) {
        bool found = false;
        for (const auto& folder : folders) {
            std::error_code error;
            const auto path = folder / b.file;
            // symlink_status does not follow links, so a dangling link still reaches add, which
            // records why the load failed; an absent file is passed over without an entry in the
            // problems. Either way the next folder is tried.
            if (std::filesystem::exists(std::filesystem::symlink_status(path, error)) &&
                add(b.name, path.string(), b.bold, b.italic)) {
                found = true;
                break;
            }
        }
        all = all && found;
    }
    return all;
}

FontPtr FontLibrary::find(const std::string& name, bool bold, bool italic) const {
    auto it = _fonts.find(name);
    if (it == _fonts.end()) it = _fonts.find(_default);
    if (it == _fonts.end()) return nullptr;
    const Faces& faces = it->second;
    if (italic) {
        // With only an italic face, a bold italic request takes it; with only a bold italic face,
        // a plain italic request takes that. With neither, control falls through to the upright
        // faces.
        if (bold && faces.boldItalic) return faces.boldItalic;
        if (faces.italic) return faces.italic;
        if (faces.boldItalic) return faces.boldItalic;
    }
    if (bold && faces.bold) return faces.bold;
    return faces.regular ? faces.regular : faces.bold;
}

}  // namespace trivok
