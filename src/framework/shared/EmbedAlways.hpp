#pragma once
// The resources built into the program. The configuration JSON and the language files are
// compiled in from assets/ and never read from disk. The pictures of the splash and the loading
// bar, the default avatars, the advert close button and the five sounds ship as files of the
// program's own assets folder (`embed/`, `sound/sounds/`), reached by name; a picture is read
// once and kept.

#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace trivok::embedded {

extern const std::string_view configJson;
extern const std::string_view langEn;
extern const std::string_view langRu;

}  // namespace trivok::embedded

namespace trivok {

class Texture;
using TexturePtr = std::shared_ptr<Texture>;

class EmbedAlways {
  public:
    static constexpr const char* BACKGROUND = "_BACKGROUND";
    static constexpr const char* RIBBON_TEXT_EN = "_RIBBON_TEXT_EN";
    static constexpr const char* RIBBON_TEXT_RU = "_RIBBON_TEXT_RU";
    static constexpr const char* PROGRESSBARBACK = "_PROGRESSBARBACK";
    static constexpr const char* PROGRESSBARFRONT = "_PROGRESSBARFRONT";
    static constexpr const char* PROGRESSBARTEXT = "_PROGRESSBARTEXT";
    static constexpr const char* ADS_CLOSE_BUTTON = "adsCloseButton";

    // The embedded resources of the program whose assets lie under `assetsDir`.
    explicit EmbedAlways(std::string assetsDir) : _assetsDir(std::move(assetsDir)) {}
    static EmbedAlways& instance();
    // Where the running program's assets are: $TRIVOK_ASSETS_DIR, else `assets` beside the
    // program's folder (build/<preset>/bin/../assets).
    static std::string defaultAssetsDir();
    static void setInstanceDir(const std::string& assetsDir);

    // The picture of that name; a plain grey square when the file is missing, so a screen always
    // builds.
    [[nodiscard]] TexturePtr texture(const std::string& name) const;
    // Makes these pictures now, each decoding on a thread of its own while the program goes on,
    // so that the first frame that draws them finds their pixels ready.
    void decodeAhead(std::initializer_list<std::string> names) const;
    // The file of a picture, for code that works on its pixels.
    [[nodiscard]] std::string picturePath(const std::string& name) const {
        return _assetsDir + "/embed/" + name + ".png";
    }
    // The folder of the five sounds ("beep", "moved", "movedWarn", "over", "time").
    [[nodiscard]] std::string soundsFolder() const { return _assetsDir + "/sound/sounds"; }
    [[nodiscard]] const std::string& assetsDir() const { return _assetsDir; }

  private:
    TexturePtr make(const std::string& name, bool decodeAhead) const;

    std::string _assetsDir;
    mutable std::map<std::string, TexturePtr> _textures;
};

}  // namespace trivok
