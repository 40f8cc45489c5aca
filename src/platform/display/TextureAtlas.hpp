#pragma once
// One picture holding many named sub-pictures, each a texture of its own. The asset loader reads
// an atlas's description and registers each region here by name.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Texture.hpp"

namespace trivok {

class TextureAtlas {
  public:
    explicit TextureAtlas(TexturePtr texture) : _texture(std::move(texture)) {}

    // Registers `name` as the rectangle `pixels` of the atlas picture; a second call with the same
    // name replaces the first. Answers false, registering nothing, for a rectangle outside it.
    bool add(const std::string& name, Rect pixels);
    // The region of that name, or none.
    [[nodiscard]] TexturePtr texture(const std::string& name) const;
    // The names that start with `prefix`, in name order.
    [[nodiscard]] std::vector<std::string> names(const std::string& prefix = "") const;
    [[nodiscard]] const TexturePtr& picture() const { return _texture; }
    [[nodiscard]] std::size_t size() const { return _regions.size(); }

  private:
    TexturePtr _texture;
    std::map<std::string, TexturePtr, std::less<>> _regions;
};

}  // namespace trivok
