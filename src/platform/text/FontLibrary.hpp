#pragma once
// The fonts the program draws with, by name, each with an optional bold face. The first font
// registered is the default, used for any name that is not registered.

#include <map>
#include <string>
#include <vector>

#include "platform/text/Font.hpp"

namespace trivok {

class FontLibrary {
  public:
    static FontLibrary& instance();

    // Registers the font file at `path` under `name` (its bold face when `bold`); answers false
    // when the file is not a readable font.
    bool add(const std::string& name, const std::string& path, bool bold = false);
    // Finds and registers the fonts that ship with the game: "Roboto" and "Roboto Slab", each
    // with its bold face, looked up in the folders given by addFolder, then in the build's
    // assets and the system's font folders. Answers false when a face is missing.
    bool addBundledFonts();
    void addFolder(const std::string& folder) { _folders.push_back(folder); }

    // The face of `name` (bold when asked and there is one); the default font for an unknown
    // name; none while nothing is registered.
    [[nodiscard]] FontPtr find(const std::string& name, bool bold = false) const;
    [[nodiscard]] bool has(const std::string& name) const { return _fonts.contains(name); }

  private:
    struct Faces {
        FontPtr regular;
        FontPtr bold;
    };
    std::map<std::string, Faces, std::less<>> _fonts;
    std::string _default;
    std::vector<std::string> _folders;
};

}  // namespace trivok
