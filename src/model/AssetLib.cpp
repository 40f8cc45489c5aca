/*
 * Loads the game's assets through one AssetLoader and hands out textures, images, sounds and byte
 * files from it. The functions work on a single shared State: init creates the loader and starts
 * the first load, and onFirstLoadProgress ends it, runs the callbacks that waited and loads the
 * packs added meanwhile. After that an added pack loads at once. Lookups made before init find no
 * loader and answer null, an empty list or, for images, a coloured placeholder.
 */
#include "model/AssetLib.hpp"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <system_error>

#include "framework/core/lang/LanguageManager.hpp"
#include "framework/utils/Log.hpp"
#include "framework/utils/MathUtil.hpp"
#include "platform/display/Texture.hpp"

namespace trivok {

namespace fs = std::filesystem;

namespace {

// The folders of the first load, in order, and the files of a pack.
constexpr std::string_view COMMON = "assets/{0}x/common";
constexpr std::string_view FIRST_FOLDERS[] = {COMMON, "assets/sound/music", "assets/sound/sounds",
                                              "assets/misc/openings"};
constexpr std::string_view PACK_BASE = "assets/{0}x/additional/";

// Fills the first {0} with the scale factor; paths without one, like the sound folders, come back
// as they are.
std::string withScale(std::string_view path) {
    std::string out(path);
    const auto at = out.find("{0}");
    if (at != std::string::npos) out.replace(at, 3, std::to_string(AssetLib::SCALE_FACTOR));
    return out;
}

std::string upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

fs::path defaultApplicationFolder() {
    std::error_code error;
    // Linux's link to the running program. A program in game/bin beside a folder game/assets gives
    // game; without that folder the answer is game/bin. The error code makes a failed lookup
    // report instead of throw.
    const fs::path bin = fs::read_symlink("/proc/self/exe", error).parent_path();
    if (!error && fs::is_directory(bin.parent_path() / "assets", error)) return bin.parent_path();
    return bin;
}

// The byte files of the library, as the opening books read them.
class AssetByteFiles final : public ByteFileSource {
  public:
    [[nodiscard]] std::vector<ByteFile> getAllByteArrays() const override {
        return AssetLib::getAllByteArrays();
    }
    void destroyAllByteArrays() override { AssetLib::destroyAllByteArrays(); }
};

}  // namespace

struct AssetLib::State {
    std::optional<fs::path> folder;
    AssetLoaderPtr loader;
    // The packs wanted now, loaded or not; loadPack checks this list again when a load ends.
    std::vector<std::string> packs;
    // Both flags are false before init; when the first load ends, firstLoadRunning gives way to
    // initialised. addAdditionalPack chooses its path by the two.
    bool initialised = false;
    bool firstLoadRunning = false;
    // Packs added before or during the first load whose callbacks come when they are in; those
    // added during it load after it, since the running load's list is fixed.
    std::vector<Callback<>> beforeFirstLoad;
    std::vector<std::pair<std::string, Callback<>>> duringFirstLoad;
    Callback<double> onProgress;
};

std::shared_ptr<AssetLib::State>& AssetLib::statePtr() {
    static std::shared_ptr<State> state = std::make_shared<State>();
    return state;
}

AssetLib::State& AssetLib::state() {
    return *statePtr();
}

// Puts a fresh State in place instead of clearing the old one, so a State& taken earlier must not
// be used afterwards.
void AssetLib::reset() {
    statePtr() = std::make_shared<State>();
}

// Call it before init: the loader takes the folder once, when it is created.
void AssetLib::setApplicationFolder(fs::path folder) {
    state().folder = std::move(folder);
}

fs::path AssetLib::applicationFolder() {
    if (!state().folder) state().folder = defaultApplicationFolder();
    return *state().folder;
}

bool AssetLib::isInitialised() {
    return state().initialised;
}

const std::vector<std::string>& AssetLib::additionalPacks() {
    return state().packs;
}

void AssetLib::init(Callback<double> onProgress) {
    State& s = state();
    s.onProgress = std::move(onProgress);
    s.initialised = false;
    traceFilesListing();
    s.loader = AssetLoader::create(applicationFolder());
    // Said on stderr too: a damaged or missing asset is worth a word in every build.
    s.loader->setProblemHandler([](const std::string& problem) {
        Log::error(problem);
        std::fprintf(stderr, "trivok: %s\n", problem.c_str());
    });
    for (std::string_view folder : FIRST_FOLDERS)
        s.loader->enqueue(withScale(folder));
    // Packs added before init join the first load. queuePack uses the loader, so the loader must
    // exist by now.
    for (const std::string& pack : s.packs)
        queuePack(pack);
    s.firstLoadRunning = true;
    s.loader->loadQueue(Callback<double>(
        statePtr(), [](State&, double fraction) { onFirstLoadProgress(fraction); }));
}

void AssetLib::onFirstLoadProgress(double fraction) {
    State& s = state();
    if (fraction >= 1) {
        // The flags change before the progress callback runs, so a pack added inside it loads
        // directly instead of joining a waiting list.
        s.initialised = true;
        s.firstLoadRunning = false;
    }
    s.onProgress(fraction);
    if (fraction < 1) return;
    for (const Callback<>& callback : std::exchange(s.beforeFirstLoad, {}))
        callback();
    for (auto& [name, callback] : std::exchange(s.duringFirstLoad, {}))
        loadPack(name, callback);
}

// Queues a pack's atlas description and its picture: the ".png", else the ".atf".
void AssetLib::queuePack(const std::string& name) {
    const std::string base = withScale(PACK_BASE) + name;
    State& s = state();
    s.loader->enqueue(base + ".xml");
    std::error_code error;
    const bool png = fs::exists(applicationFolder() / (base + ".png"), error);
    s.loader->enqueue(base + (png ? ".png" : ".atf"));
}

// A fraction of 1 only means that the queue is done; success is judged by whether the atlas can be
// found by name. A pack removed while it loaded gets neither callback.
void AssetLib::loadPack(const std::string& name, Callback<> onLoaded, Callback<> onFailed) {
    queuePack(name);
    state().loader->loadQueue(
        Callback<double>(statePtr(), [name, onLoaded = std::move(onLoaded),
                                      onFailed = std::move(onFailed)](State& s, double fraction) {
            if (fraction < 1) return;
            // Taken off the list while it loaded (a quick change of skin): drop it again.
            if (std::find(s.packs.begin(), s.packs.end(), name) == s.packs.end()) {
                s.loader->removeTextureAtlas(name);
                return;
            }
            if (!s.loader->getTextureAtlas(name)) {
                Log::error("AssetLib :: the pack could not be loaded :: " + name);
                // Taken off the list before onFailed, so that callback may add the same pack
                // again.
                removeAdditionalPack(name);
                onFailed();
                return;
            }
            onLoaded();
        }));
}

void AssetLib::addAdditionalPack(const std::string& name, Callback<> onLoaded,
                                 Callback<> onFailed) {
    State& s = state();
    // Listed in every case, since init and loadPack both read the list. Duplicates are not
    // filtered: a name added twice is listed twice and takes two removals.
    s.packs.push_back(name);
    if (s.initialised) {
        loadPack(name, std::move(onLoaded), std::move(onFailed));
    } else if (s.firstLoadRunning) {
        s.duringFirstLoad.emplace_back(name, std::move(onLoaded));
    } else if (!onLoaded.empty()) {
        // Only the callback is kept here: init queues the pack itself from the list.
        s.beforeFirstLoad.push_back(std::move(onLoaded));
    }
}

void AssetLib::removeAdditionalPack(const std::optional<std::string>& name) {
    State& s = state();
    if (s.packs.empty()) return;
    if (!name) {
        // Each call gets its own copy of the name in a temporary optional, so erasing the entry
        // does not pull the name away. One entry goes per pass, so the loop ends.
        while (!s.packs.empty())
            removeAdditionalPack(s.packs.back());
        return;
    }
    const auto listed = std::find(s.packs.begin(), s.packs.end(), *name);
    if (listed == s.packs.end()) return;
    if (s.loader) s.loader->removeTextureAtlas(*name);
    s.packs.erase(listed);
    // A pack that was still waiting for the first load to end is not loaded after all.
    const auto waiting = std::find_if(s.duringFirstLoad.begin(), s.duringFirstLoad.end(),
                                      [&](const auto& entry) { return entry.first == *name; });
    if (waiting != s.duringFirstLoad.end()) s.duringFirstLoad.erase(waiting);
}

TexturePtr AssetLib::getTexture(std::string_view name) {
    const State& s = state();
    return s.loader ? s.loader->getTexture(name) : nullptr;
}

TexturePtr AssetLib::getTextureLocale(std::string_view name) {
    const std::string localised =
        std::string(name) + "_" + upper(LanguageManager::currentLanguageCode());
    // With the language code "en", "play" is looked up as "play_EN" first and then as "play".
    if (TexturePtr texture = getTexture(localised)) return texture;
    return getTexture(name);
}

std::shared_ptr<Image> AssetLib::getImage(std::string_view name, std::string_view atlas) {
    TexturePtr texture;
    if (atlas.empty()) {
        texture = getTexture(name);
    } else if (state().loader) {
        // A named atlas is the only place searched; a texture of the same name elsewhere is not
        // used instead.
        if (const auto found = state().loader->getTextureAtlas(atlas)) {
            texture = found->texture(std::string(name));
        }
    }
    if (texture) return std::make_shared<Image>(std::move(texture));
    Log::error("AssetLib :: getImage :: not found texture " + std::string(name));
    return placeholder();
}

std::shared_ptr<Image> AssetLib::getImageLocale(std::string_view name) {
    if (TexturePtr texture = getTextureLocale(name)) return std::make_shared<Image>(texture);
    Log::error("AssetLib :: getImageLocale :: not found texture " + std::string(name));
    return placeholder();
}

std::shared_ptr<Image> AssetLib::placeholder() {
    // Opaque tints with each lit channel between 150 and 240, so a missing picture stands out.
    static RandomColor colors(ColorRange{150, 240}, ColorRange{150, 240}, ColorRange{150, 240});
    const Color color(colors.getNext());
    return std::make_shared<Image>(Texture::fromColor(PLACEHOLDER_SIZE, PLACEHOLDER_SIZE, color));
}

std::vector<ByteFile> AssetLib::getAllByteArrays() {
    std::vector<ByteFile> files;
    const State& s = state();
    if (!s.loader) return files;
    for (const std::string& name : s.loader->getByteArrayNames()) {
        const AssetLoader::Bytes* bytes = s.loader->getByteArray(name);
        // Copied into a string, so the files outlive destroyAllByteArrays.
        files.push_back({name, std::string(bytes->begin(), bytes->end())});
    }
    return files;
}

void AssetLib::destroyAllByteArrays() {
    const State& s = state();
    if (!s.loader) return;
    for (const std::string& name : s.loader->getByteArrayNames())
        s.loader->removeByteArray(name);
}

ByteFileSource& AssetLib::byteFiles() {
    // Made on first use and kept until the program ends, so the reference stays valid; the object
    // holds no data of its own.
    static AssetByteFiles files;
    return files;
}

// Hands on the loader's pointer without copying the bytes, so do not count on it after another
// init, which replaces the loader.
const AssetLoader::Bytes* AssetLib::getSound(std::string_view name) {
    const State& s = state();
    return s.loader ? s.loader->getSound(name) : nullptr;
}

// Writes what ships with the game to the log: the assets folder, depth first, numbered.
void AssetLib::traceFilesListing() {
    const fs::path folder = applicationFolder() / "assets";
    Log::log("// FILES in " + folder.filename().string() + " //");
    std::error_code error;
    if (!fs::is_directory(folder, error)) return;
    Log::log(folder.string() + " :");
    int number = 0;
    // A listing that fails part way is logged and init carries on, as the walk serves the log
    // only.
    try {
        // A std::function, so that the walk can call itself. All depths share number, so the count
        // runs on through subfolders.
        std::function<void(const fs::path&, int)> walk = [&](const fs::path& dir, int depth) {
            std::vector<fs::directory_entry> entries(fs::directory_iterator(dir), {});
            // Directory iteration has no fixed order; sorting gives the same listing each run.
            std::sort(entries.begin(), entries.end());
            for (const fs::directory_entry& entry : entries) {
                std::string index = std::to_string(++number) + ".";
                // Pads to four characters: "7." gets two spaces, "1234." none. Comparing first
                // keeps the unsigned subtraction from wrapping.
                index.insert(0, index.size() < 4 ? 4 - index.size() : 0, ' ');
                const std::string name = entry.path().filename().string();
                const bool isFolder = entry.is_directory();
                Log::log(index + std::string(4 + 4 * depth, ' ') + " " +
                         (isFolder ? "[" + name + "]" : name));
                if (isFolder) walk(entry.path(), depth + 1);
            }
        };
        walk(folder, 0);
    } catch (const std::exception& failure) {
        Log::error(std::string("[ERROR] AssetLib :: traceFilesListing ") + failure.what());
    }
}

}  // namespace trivok
