#include "framework/shared/EmbedAlways.hpp"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "framework/utils/Log.hpp"
#include "platform/display/Texture.hpp"

namespace trivok {

namespace {
std::optional<EmbedAlways>& slot() {
    static std::optional<EmbedAlways> embed;
    return embed;
}
}  // namespace

std::string EmbedAlways::defaultAssetsDir() {
    // An empty variable counts as unset.
    if (const char* dir = std::getenv("TRIVOK_ASSETS_DIR"); dir && *dir) return dir;
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return "assets";
    // From /a/bin/game, two steps up give /a/assets.
    return (self.parent_path().parent_path() / "assets").string();
}

EmbedAlways& EmbedAlways::instance() {
    if (!slot()) slot().emplace(defaultAssetsDir());
    return *slot();
}

void EmbedAlways::setInstanceDir(const std::string& assetsDir) {
    // Replacing the object also drops the textures it kept, so names are read again from the new
    // folder.
    slot().emplace(assetsDir);
}

TexturePtr EmbedAlways::texture(const std::string& name) const {
    if (const auto found = _textures.find(name); found != _textures.end()) return found->second;
    return make(name, false);
}

void EmbedAlways::decodeAhead(std::initializer_list<std::string> names) const {
    for (const std::string& name : names)
        if (!_textures.contains(name)) make(name, true);
}

TexturePtr EmbedAlways::make(const std::string& name, bool decodeAhead) const {
    std::string why;
    const std::string path = picturePath(name);
    TexturePtr texture =
        decodeAhead ? Texture::fromFileDecodedAhead(path, &why) : Texture::fromFile(path, &why);
    if (!texture) {
        // A grey square stands in for it, and the start goes on.
        Log::error("EmbedAlways :: texture :: picture refused: " + why);
        std::fprintf(stderr, "trivok: picture refused: %s\n", why.c_str());
        texture = Texture::fromColor(100, 100, Color(0x999999));
    }
    _textures[name] = texture;
    return texture;
}

}  // namespace trivok
