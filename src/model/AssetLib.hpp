#pragma once
// The pictures and files that ship with the game, by name: textures and images (a variant for
// the game language looked up first, a coloured 100 by 100 placeholder for a missing picture),
// the additional texture atlases ("packs") that come and go while the game runs, such as the
// figure skins "Figures0" to "Figures3", and the raw byte files, which are the opening books,
// handed out once.
//
// The first load queues, in order, the common pictures, the music, the sounds, the opening books
// and every pack added so far, and reports its progress from 0 to 1 over several frames. A pack
// added while that load runs is loaded right after it, and its callback comes then.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/worker/ByteFiles.hpp"
#include "platform/assets/AssetLoader.hpp"
#include "platform/display/Image.hpp"
#include "platform/loop/Callback.hpp"

namespace trivok {

class AssetLib {
  public:
    // The picture scale of this build; it names the folders "assets/1x/...".
    static constexpr int SCALE_FACTOR = 1;
    static constexpr int PLACEHOLDER_SIZE = 100;

    // The folder that holds "assets": by default the one above the program's bin folder.
    static void setApplicationFolder(std::filesystem::path folder);
    [[nodiscard]] static std::filesystem::path applicationFolder();

    // Starts the first load; `onProgress` receives each fraction, 1 last.
    static void init(Callback<double> onProgress);
    [[nodiscard]] static bool isInitialised();
    // Adds a pack by name, also when it is listed already. After the first load it loads at
    // once and calls back when it is in; before or during the first load it loads with it or
    // right after it, and calls back then.
    // A pack whose atlas could not be read (missing or broken) calls `onFailed` in place of
    // `onLoaded`, and is taken off the list again.
    static void addAdditionalPack(const std::string& name, Callback<> onLoaded = {},
                                  Callback<> onFailed = {});
    // Removes the pack of that name (its first listing) and releases its atlas; with none,
    // removes every pack, the last added first. A name not listed is ignored.
    static void removeAdditionalPack(const std::optional<std::string>& name = std::nullopt);
    [[nodiscard]] static const std::vector<std::string>& additionalPacks();

    // A picture of its own or a region of any loaded atlas, or none.
    [[nodiscard]] static TexturePtr getTexture(std::string_view name);
    // The texture of the name followed by "_" and the game language in upper case ("_RU"),
    // else that of the name itself, or none.
    [[nodiscard]] static TexturePtr getTextureLocale(std::string_view name);
    // A new image of the texture, taken from the named atlas when one is named; for a missing
    // picture an error line and the placeholder.
    [[nodiscard]] static std::shared_ptr<Image> getImage(std::string_view name,
                                                         std::string_view atlas = {});
    [[nodiscard]] static std::shared_ptr<Image> getImageLocale(std::string_view name);

    // Every raw byte file the loader holds, until destroyAllByteArrays releases them.
    [[nodiscard]] static std::vector<ByteFile> getAllByteArrays();
    static void destroyAllByteArrays();
    // The byte files as the opening books read them.
    [[nodiscard]] static ByteFileSource& byteFiles();

    // The raw bytes of a loaded sound, or none.
    [[nodiscard]] static const AssetLoader::Bytes* getSound(std::string_view name);

    // Forgets everything, as at the start of the run (tests).
    static void reset();

  private:
    struct State;
    static State& state();
    static std::shared_ptr<State>& statePtr();
    static void queuePack(const std::string& name);
    static void loadPack(const std::string& name, Callback<> onLoaded, Callback<> onFailed = {});
    static void onFirstLoadProgress(double fraction);
    static void traceFilesListing();
    static std::shared_ptr<Image> placeholder();
};

}  // namespace trivok
