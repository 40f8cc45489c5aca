#pragma once
// Loads the files that ship with the program and keeps them by name: pictures as textures, an
// atlas description with its picture as a texture atlas whose regions are textures of their
// own, sounds as their bytes, and every other file as raw bytes. A name is the file's name
// without its extension.
//
// Loading runs on the main loop's frames, a slice of files per frame, and reports its progress
// from 0 to 1 on the frames after it was asked for. A file that is missing or broken is reported
// as a problem and counted as done, so the progress always reaches 1. A load asked for while
// another runs starts when that one has finished; each reports its own progress.
//
//   auto loader = AssetLoader::create(appFolder);
//   loader->enqueue("assets/1x/common");
//   loader->loadQueue(Callback<double>(owner, &Owner::onProgress));

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/Texture.hpp"
#include "platform/display/TextureAtlas.hpp"
#include "platform/loop/Callback.hpp"

namespace trivok {

class AssetLoader : public std::enable_shared_from_this<AssetLoader> {
  public:
    // File bytes read per frame before the slice ends; one file is always read.
    static constexpr std::size_t SLICE_BYTES = 256 * 1024;

    using Bytes = std::vector<std::uint8_t>;
    using ProblemHandler = std::function<void(const std::string& problem)>;

    ~AssetLoader();
    AssetLoader(const AssetLoader&) = delete;
    AssetLoader& operator=(const AssetLoader&) = delete;

    static std::shared_ptr<AssetLoader> create(std::filesystem::path root,
                                               std::size_t sliceBytes = SLICE_BYTES);

    // Adds a file, or a folder with everything under it, relative to the root, to the queue.
    void enqueue(const std::string& path);
    // Loads what is queued, then empties the queue. Progress arrives through `onProgress`.
    void loadQueue(Callback<double> onProgress);
    [[nodiscard]] bool isLoading() const { return _current != nullptr || !_waiting.empty(); }
    // Receives one line per problem; by default problems go nowhere.
    void setProblemHandler(ProblemHandler handler) { _problems = std::move(handler); }

    // A picture of that name, else the region of that name in any atlas, in loading order.
    [[nodiscard]] TexturePtr getTexture(std::string_view name) const;
    [[nodiscard]] std::shared_ptr<TextureAtlas> getTextureAtlas(std::string_view name) const;
    // Forgets the atlas; its pixels are released once no picture shows them.
    void removeTextureAtlas(std::string_view name);
    [[nodiscard]] const Bytes* getSound(std::string_view name) const;
    [[nodiscard]] std::vector<std::string> getByteArrayNames() const;
    [[nodiscard]] const Bytes* getByteArray(std::string_view name) const;
    void removeByteArray(std::string_view name);

  private:
    struct Item;
    struct Job;

    AssetLoader(std::filesystem::path root, std::size_t sliceBytes);
    std::vector<Item> expand(const std::vector<std::string>& paths);
    void start();
    void onFrame();
    std::size_t load(const Item& item);
    void loadAtlas(const Item& item);
    void problem(const std::string& text) const;

    std::filesystem::path _root;
    std::size_t _sliceBytes;
    std::vector<std::string> _queue;
    std::unique_ptr<Job> _current;
    std::vector<std::unique_ptr<Job>> _waiting;  // in asking order
    ProblemHandler _problems;

    std::map<std::string, TexturePtr, std::less<>> _textures;
    std::vector<std::pair<std::string, std::shared_ptr<TextureAtlas>>> _atlases;  // loading order
    std::map<std::string, Bytes, std::less<>> _sounds;
    std::map<std::string, Bytes, std::less<>> _byteArrays;
};

using AssetLoaderPtr = std::shared_ptr<AssetLoader>;

}  // namespace trivok
