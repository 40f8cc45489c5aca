#pragma once
// The fonts the program draws with, by name, each with optional bold, italic and bold italic
// faces. The first font registered is the default, used for any name that is not registered.

#include <map>
#include <string>
#include <vector>

#include "platform/text/Font.hpp"

namespace trivok {

class FontLibrary {
  public:
    static FontLibrary& instance();

    // Registers the font file at `path` under `name` as the face of that weight and slant;
    // answers false when the file is not a readable font.
    bool add(const std::string& name, const std::string& path, bool bold = false,
             bool italic = false);
    // Finds and registers the fonts that ship with the game: "Roboto" with its bold, italic and
    // bold italic faces and "Roboto Slab" with its bold face, looked up in the folders given by
    // addFolder, then in the build's assets and the system's font folders. Answers false when a
    // face is missing.
    bool addBundledFonts();
    void addFolder(const std::string& folder) { _folders.push_back(folder); }
    // Why each font file found but refused could not be used (damaged, a FIFO, a folder), in the
    // order met.
    [[nodiscard]] const std::vector<std::string>& problems() const { return _problems; }

    // The face of `name` nearest to the weight and slant asked: the slant counts first, so an
    // italic bold text of a family without a bold italic face takes its italic face; a family
    // without italics draws upright. The default font for an unknown name; none while nothing
    // is registered.
    [[nodiscard]] FontPtr find(const std::string& name, bool bold = false,
                               bool italic = false) const;
    [[nodiscard]] bool has(const std::string& name) const { return _fonts.contains(name); }

  private:
    struct Faces {
        FontPtr regular;
        FontPtr bold;
        FontPtr italic;
        FontPtr boldItalic;
    };
    std::map<std::string, Faces, std::less<>> _fonts;
    std::string _default;
    std::vector<std::string> _folders;
    std::vector<std::string> _problems;
};

}  // namespace trivok
