/*
 * Turns queued paths into load jobs and works through them on the main loop, storing each result
 * by file stem in the map or list for its kind. loadQueue expands the paths into items at once,
 * and start then registers onFrame, which loads items until the frame's byte budget is used up.
 * One job runs at a time while the others wait in order. When a job ends, its listener is removed
 * and the next one is started after the final progress report. Failures go through problem and
 * never stop a job.
 */
#include "platform/assets/AssetLoader.hpp"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <pugixml.hpp>
#include <set>

#include "platform/loop/Loop.hpp"
#include "platform/storage/StorageFiles.hpp"

namespace trivok {

namespace fs = std::filesystem;

namespace {

enum class Kind { Picture, Atlas, Sound, Bytes };

// Extensions by kind; ".atf" is the phone's compressed picture, here a picture by another name.
bool isPicture(const std::string& ext) {
    return ext == ".png" || ext == ".jpg" || ext == ".atf";
}
bool isSound(const std::string& ext) {
    return ext == ".wav" || ext == ".ogg" || ext == ".mp3";
}

// The file's bytes, or none with the reason in `error`: a FIFO or a folder in place of a file is
// refused before it is read, never waited on.
// A folder by a name of this kind stands where a file should be.
bool namesAFile(const fs::path& path) {
    // The extension is compared as written, so an upper-case ".PNG" does not count as a picture
    // here.
    const std::string ext = path.extension().string();
    return isPicture(ext) || isSound(ext) || ext == ".xml";
}

std::optional<AssetLoader::Bytes> readFile(const fs::path& path, std::string& error) {
    storage::ReadResult read = storage::readShippedFile(path);
    if (read.status != storage::ReadStatus::Ok) {
        error = read.error;
        return std::nullopt;
    }
    return AssetLoader::Bytes(read.bytes.begin(), read.bytes.end());
}

// A size that cannot be read counts as 0, since it serves only the frame's budget.
std::size_t fileSize(const fs::path& path) {
    std::error_code error;
    const auto size = fs::file_size(path, error);
    return error ? 0 : static_cast<std::size_t>(size);
}

}  // namespace

struct AssetLoader::Item {
    Kind kind;
    fs::path file;     // the picture, sound or bytes; for an atlas its description
    fs::path picture;  // an atlas's picture
};

// One loadQueue call: items before index `done` have been handled, whether they loaded or failed.
struct AssetLoader::Job {
    std::vector<Item> items;
    std::size_t done = 0;
    Callback<double> onProgress;
};

std::shared_ptr<AssetLoader> AssetLoader::create(fs::path root, std::size_t sliceBytes) {
    // The constructor is private, which std::make_shared could not reach, hence the plain new.
    return std::shared_ptr<AssetLoader>(new AssetLoader(std::move(root), sliceBytes));
}

AssetLoader::AssetLoader(fs::path root, std::size_t sliceBytes)
    : _root(std::move(root)), _sliceBytes(sliceBytes) {}

// Defined here because the header only declares Job, and destroying the unique_ptr members needs
// the complete type.
AssetLoader::~AssetLoader() = default;

void AssetLoader::enqueue(const std::string& path) {
    _queue.push_back(path);
}

void AssetLoader::loadQueue(Callback<double> onProgress) {
    auto job = std::make_unique<Job>();
    // The queue is taken over whole, so paths enqueued from now on belong to the next load.
    job->items = expand(std::exchange(_queue, {}));
    job->onProgress = std::move(onProgress);
    _waiting.push_back(std::move(job));
    if (_current == nullptr) start();
}

// The queued paths as files in queue order, a folder's files sorted by path. An atlas
// description takes the picture of its own name beside it: ".png", else ".atf".
std::vector<AssetLoader::Item> AssetLoader::expand(const std::vector<std::string>& paths) {
    std::vector<fs::path> files;
    for (const std::string& path : paths) {
        const fs::path full = _root / path;
        std::error_code error;
        if (fs::is_directory(full, error) && namesAFile(full)) {
            problem("AssetLoader :: " + full.string() + " is not a regular file");
        } else if (fs::is_directory(full, error)) {
            std::vector<fs::path> inside;
            for (fs::recursive_directory_iterator it(full, error), end; !error && it != end;
                 it.increment(error)) {
                if (it->is_regular_file(error)) {
                    inside.push_back(it->path());
                } else if (!it->is_directory(error) || namesAFile(it->path())) {
                    // A FIFO, a device, or a folder where a picture, a sound or an atlas
                    // description should be.
                    problem("AssetLoader :: " + it->path().string() + " is not a regular file");
                    // Without this the walk would go on into the refused folder and load what lies
                    // in it.
                    if (it->is_directory(error)) it.disable_recursion_pending();
                }
            }
            // Directory iteration has no fixed order. Sorting makes the outcome repeatable when
            // two files share a stem, because the later one replaces the earlier.
            std::sort(inside.begin(), inside.end());
            files.insert(files.end(), inside.begin(), inside.end());
        } else if (fs::is_regular_file(full, error)) {
            // The type tests above follow symbolic links, so a link to a file or folder is treated
            // as its target.
            files.push_back(full);
        } else if (fs::exists(fs::symlink_status(full, error))) {
            // symlink_status looks at the link itself, so a link whose target is gone is reported
            // as not regular instead of missing.
            problem("AssetLoader :: " + full.string() + " is not a regular file");
        } else {
            problem("AssetLoader :: missing " + full.string());
        }
    }
    // Covers the files of the whole job, so an atlas finds its picture even when the two were
    // queued as separate paths.
    const std::set<fs::path> present(files.begin(), files.end());
    std::set<fs::path> taken;
    std::vector<Item> items;
    for (const fs::path& file : files) {
        const std::string ext = file.extension().string();
        if (ext == ".xml") {
            bool paired = false;
            for (const char* pictureExt : {".png", ".atf"}) {
                fs::path picture = file;
                picture.replace_extension(pictureExt);
                // The first match wins. With board.xml, board.png and board.atf present, the atlas
                // takes board.png, while board.atf stays an item of its own and becomes the plain
                // texture "board".
                if (paired || present.count(picture) == 0) continue;
                items.push_back({Kind::Atlas, file, picture});
                taken.insert(picture);
                paired = true;
            }
            // A description with no picture beside it falls through and is kept as raw bytes.
            if (paired) continue;
        }
        const Kind kind = ext == ".xml"    ? Kind::Bytes
                          : isPicture(ext) ? Kind::Picture
                          : isSound(ext)   ? Kind::Sound
                                           : Kind::Bytes;
        items.push_back({kind, file, {}});
    }
    // An atlas's picture is loaded with its description, never on its own.
    std::erase_if(items, [&](const Item& item) {
        // This waits until all the files are seen because a picture sorts ahead of its
        // description: board.png is already listed when board.xml claims it.
        return item.kind == Kind::Picture && taken.count(item.file) != 0;
    });
    return items;
}

// Must be called only while no job is current, since it overwrites _current and adds a frame
// listener.
void AssetLoader::start() {
    if (_waiting.empty()) return;
    _current = std::move(_waiting.front());
    _waiting.erase(_waiting.begin());
    Loop::main().addFrameListener(Callback<>(shared_from_this(), &AssetLoader::onFrame));
}

// Loads at least one item per frame and stops once the budget is reached. With a slice of 256 KB
// and files of 200, 100 and 50 KB, the first frame loads two (200 is below 256, 300 is not) and
// reports 2/3; the next loads the third and reports 1.
void AssetLoader::onFrame() {
    Job& job = *_current;
    std::size_t bytes = 0;
    while (job.done < job.items.size() && (bytes == 0 || bytes < _sliceBytes)) {
        // An item that read nothing still counts as one byte, so a zero total means only that
        // nothing has been handled in this frame.
        bytes += std::max<std::size_t>(1, load(job.items[job.done]));
        ++job.done;
    }
    const bool finished = job.done == job.items.size();
    // A job with no items finishes on its first frame, and the fixed 1.0 avoids dividing 0 by 0.
    const double progress =
        finished ? 1.0 : static_cast<double>(job.done) / static_cast<double>(job.items.size());
    // Copied out because the reset below destroys the job, and `job` must not be touched after it.
    Callback<double> report = job.onProgress;
    if (finished) {
        Loop::main().removeFrameListener(Callback<>(shared_from_this(), &AssetLoader::onFrame));
        _current.reset();
    }
    report(progress);
    // The report may itself call loadQueue, which starts a job when none is current. Checking
    // _current again keeps a second start from replacing that job.
    if (finished && _current == nullptr) start();
}

// Loads one item; answers the bytes it read, for the slice's budget.
std::size_t AssetLoader::load(const Item& item) {
    const std::string name = item.file.stem().string();
    switch (item.kind) {
        case Kind::Atlas:
            loadAtlas(item);
            return fileSize(item.file) + fileSize(item.picture);
        case Kind::Picture: {
            std::string why;
            // A later picture with the same stem replaces the earlier one in the map.
            if (TexturePtr texture = Texture::fromFile(item.file.string(), &why)) {
                _textures[name] = std::move(texture);
            } else {
                problem("AssetLoader :: broken picture: " + why);
            }
            return fileSize(item.file);
        }
        case Kind::Sound:
        case Kind::Bytes: {
            std::string why;
            std::optional<Bytes> bytes = readFile(item.file, why);
            if (!bytes) {
                problem("AssetLoader :: unreadable: " + why);
                return 0;
            }
            // Taken before the bytes are moved into the map, which leaves the source without them.
            const std::size_t size = bytes->size();
            (item.kind == Kind::Sound ? _sounds : _byteArrays)[name] = std::move(*bytes);
            return size;
        }
    }
    return 0;
}

void AssetLoader::loadAtlas(const Item& item) {
    std::string why;
    const std::optional<Bytes> description = readFile(item.file, why);
    pugi::xml_document document;
    // The root stays empty when the file could not be read, did not parse, or has no "atlas"
    // element. In the first case `why` already holds the reason.
    const pugi::xml_node root =
        description && document.load_buffer(description->data(), description->size())
            ? document.child("atlas")
            : pugi::xml_node();
    if (description && !root) why = item.file.string() + " is no atlas description";
    // The picture is decoded only once the description has proved usable.
    TexturePtr picture = root ? Texture::fromFile(item.picture.string(), &why) : nullptr;
    if (!picture) {
        problem("AssetLoader :: broken atlas " + item.file.string() + ": " + why);
        return;
    }
    auto atlas = std::make_shared<TextureAtlas>(std::move(picture));
    for (const pugi::xml_node region : root.children("region")) {
        const std::string name = region.attribute("name").as_string();
        const Rect pixels{region.attribute("x").as_double(), region.attribute("y").as_double(),
                          region.attribute("width").as_double(),
                          region.attribute("height").as_double()};
        // A region without a name, or one the atlas refuses, is reported and skipped; the others
        // are kept.
        if (name.empty() || !atlas->add(name, pixels)) {
            problem("AssetLoader :: bad region \"" + name + "\" in " + item.file.string());
        }
    }
    const std::string name = item.file.stem().string();
    // An atlas loaded again replaces the old one and moves to the end of the list, so its regions
    // are then searched last.
    std::erase_if(_atlases, [&](const auto& entry) { return entry.first == name; });
    _atlases.emplace_back(name, std::move(atlas));
}

void AssetLoader::problem(const std::string& text) const {
    if (_problems) _problems(text);
}

TexturePtr AssetLoader::getTexture(std::string_view name) const {
    // A plain picture hides an atlas region of the same name.
    if (const auto found = _textures.find(name); found != _textures.end()) return found->second;
    const std::string key(name);
    for (const auto& [atlasName, atlas] : _atlases) {
        if (TexturePtr texture = atlas->texture(key)) return texture;
    }
    return nullptr;
}

std::shared_ptr<TextureAtlas> AssetLoader::getTextureAtlas(std::string_view name) const {
    for (const auto& [atlasName, atlas] : _atlases) {
        if (atlasName == name) return atlas;
    }
    return nullptr;
}

void AssetLoader::removeTextureAtlas(std::string_view name) {
    // Only the loader's reference is dropped; a caller that still holds the shared pointer keeps
    // the atlas alive.
    std::erase_if(_atlases, [&](const auto& entry) { return entry.first == name; });
}

// The pointer leads into the map, and a later load of a sound with the same name changes the bytes
// behind it.
const AssetLoader::Bytes* AssetLoader::getSound(std::string_view name) const {
    const auto found = _sounds.find(name);
    return found == _sounds.end() ? nullptr : &found->second;
}

// The names come in the map's sorted order, not in loading order.
std::vector<std::string> AssetLoader::getByteArrayNames() const {
    std::vector<std::string> names;
    for (const auto& [name, bytes] : _byteArrays)
        names.push_back(name);
    return names;
}

// The pointer must not be used after removeByteArray for that name, which destroys the bytes.
const AssetLoader::Bytes* AssetLoader::getByteArray(std::string_view name) const {
    const auto found = _byteArrays.find(name);
    return found == _byteArrays.end() ? nullptr : &found->second;
}

void AssetLoader::removeByteArray(std::string_view name) {
    if (const auto found = _byteArrays.find(name); found != _byteArrays.end()) {
        _byteArrays.erase(found);
    }
}

}  // namespace trivok
