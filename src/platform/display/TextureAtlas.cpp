/*
 * Keeps named rectangles of one picture as textures that share its pixels, in a sorted map that
 * also serves prefix searches.
 */
#include "platform/display/TextureAtlas.hpp"

namespace trivok {

bool TextureAtlas::add(const std::string& name, Rect pixels) {
    if (!_texture || pixels.empty() || pixels.x < 0 || pixels.y < 0 ||
        pixels.right() > _texture->width() || pixels.bottom() > _texture->height()) {
        return false;
    }
    _regions[name] = Texture::region(_texture, pixels);
    return true;
}

TexturePtr TextureAtlas::texture(const std::string& name) const {
    const auto it = _regions.find(name);
    return it == _regions.end() ? nullptr : it->second;
}

std::vector<std::string> TextureAtlas::names(const std::string& prefix) const {
    std::vector<std::string> out;
    // Sorted order puts the names with the prefix side by side from lower_bound on, so the first
    // that lacks it ends the walk.
    for (auto it = _regions.lower_bound(prefix); it != _regions.end(); ++it) {
        if (it->first.compare(0, prefix.size(), prefix) != 0) break;
        out.push_back(it->first);
    }
    return out;
}

}  // namespace trivok
