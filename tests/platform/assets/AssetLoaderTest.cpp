/*
 * Runs the asset loader over files that each test writes into the fixture's folder, with frames
 * moved on by a virtual loop instead of a real clock. Paths are queued with enqueue, and nothing
 * is reported until loadQueue has been called and a later frame has run. The fixture's load()
 * wraps that: it starts the queue, advances the loop until the fraction reaches 1 and returns the
 * reports. Assets are then looked up by bare name, and files that could not be read are found in
 * the problem lines.
 */
#include "platform/assets/AssetLoader.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>

#include "platform/display/Bitmap.hpp"
#include "platform/loop/Loop.hpp"
#include "platform/text/Font.hpp"
#include "support/AssetFolder.hpp"

namespace trivok {
namespace {

class AssetLoaderTest : public testing::Test {
  protected:
    AssetLoaderTest() { Loop::installMain(&loop); }
    // The destructor's body runs before the members are destroyed, so the main loop is uninstalled
    // while the loop object still exists.
    ~AssetLoaderTest() override { Loop::installMain(nullptr); }

    // Loads what is queued and answers every progress value, each with the frame it came on.
    std::vector<std::pair<double, std::uint64_t>> load(const AssetLoaderPtr& loader) {
        // The list is also the callback's owner: the lambda gets it back as its first argument and
        // appends to it there.
        auto seen = std::make_shared<std::vector<std::pair<double, std::uint64_t>>>();
        loader->loadQueue(Callback<double>(seen, [this](auto& out, double fraction) {
            out.emplace_back(fraction, loop.frameCount());
        }));
        EXPECT_TRUE(seen->empty()) << "progress came inside the call";
        // The emptiness test must come first, since back() on an empty vector is undefined. The
        // time limit ends the wait if 1 is never reported.
        loop.advanceUntil([&] { return !seen->empty() && seen->back().first >= 1; }, 10'000);
        return *seen;
    }

    VirtualLoop loop;
    test::AssetFolder folder;
    // Filled only in tests that install a problem handler, which must happen before the load
    // starts.
    std::vector<std::string> problems;
};

TEST_F(AssetLoaderTest, KeepsEachKindOfFileByNameWithoutItsExtension) {
    folder.picture("a/logo.png", 4, 3);
    folder.picture("a/deep/star.png", 2, 2);
    folder.atlas("a/pack", {"fig_w_king", "fig_b_king"});
    folder.atlas("a/skin", {"fig_r_pawn"}, ".atf");
    folder.file("a/layout.xml", "<layout/>");
    folder.file("a/sound/moved.wav", "RIFF....WAVE");
    folder.file("books/chess2.txt", "e2e4");
    const auto loader = AssetLoader::create(folder.root());
    loader->enqueue("a");
    loader->enqueue("books");
    const auto progress = load(loader);
    ASSERT_FALSE(progress.empty());
    // The last fraction must be exactly 1, not a sum of rounded steps that ends close to it,
    // because load() waits for a value of at least 1.
    EXPECT_EQ(progress.back().first, 1.0);

    ASSERT_NE(loader->getTexture("logo"), nullptr);
    EXPECT_EQ(loader->getTexture("logo")->width(), 4);
    EXPECT_NE(loader->getTexture("star"), nullptr);
    EXPECT_EQ(loader->getTexture("pack"), nullptr)
        << "an atlas picture is not a texture of its own";
    ASSERT_NE(loader->getTextureAtlas("pack"), nullptr);
    // The second name of the atlas starts at x 10, right after a first region 10 wide.
    EXPECT_EQ(loader->getTexture("fig_b_king")->pixelRegion(), (Rect{10, 0, 10, 10}));
    EXPECT_NE(loader->getTexture("fig_r_pawn"), nullptr) << "the .atf picture pairs with its atlas";
    ASSERT_NE(loader->getByteArray("layout"), nullptr);
    ASSERT_NE(loader->getSound("moved"), nullptr);
    // The size counts the file's bytes: four letters, four dots and four letters make 12.
    EXPECT_EQ(loader->getSound("moved")->size(), 12U);
    // The names come in alphabetical order, chess2 first although its folder was queued second.
    // The atlas descriptions are XML too, but they are used up by their atlases and do not appear
    // here.
    EXPECT_EQ(loader->getByteArrayNames(), (std::vector<std::string>{"chess2", "layout"}));

    // Removing an atlas takes its named regions along, so a lookup by region name finds nothing
    // afterwards.
    loader->removeTextureAtlas("pack");
    EXPECT_EQ(loader->getTexture("fig_w_king"), nullptr);
    loader->removeByteArray("chess2");
    EXPECT_EQ(loader->getByteArray("chess2"), nullptr);
}

TEST_F(AssetLoaderTest, ProgressRisesOneSliceAFrameToOneAndBrokenFilesCountAsDone) {
    for (int i = 0; i < 6; ++i)
        folder.picture("p/" + std::to_string(i) + ".png", 2, 2);
    folder.file("p/3b-broken.png", "not a picture");
    folder.file("p/broken.xml", "<atlas><region");
    folder.file("p/broken.png", "");
    // The second argument is the number of steps done in one frame; with 1, each report can be
    // tied to a frame of its own.
    const auto loader = AssetLoader::create(folder.root(), 1);
    loader->setProblemHandler([this](const std::string& line) { problems.push_back(line); });
    loader->enqueue("p");
    loader->enqueue("absent");
    const auto progress = load(loader);

    // Nine files give eight steps: six good pictures, the damaged 3b-broken.png, and broken.xml
    // with broken.png as one pair. The absent folder adds a problem line but no step.
    ASSERT_EQ(progress.size(), 8U) << "one file a frame";
    for (std::size_t i = 1; i < progress.size(); ++i) {
        EXPECT_GT(progress[i].first, progress[i - 1].first);
        EXPECT_GT(progress[i].second, progress[i - 1].second) << "one report a frame";
    }
    EXPECT_EQ(progress.back().first, 1.0);
    EXPECT_EQ(problems.size(), 3U);  // the missing folder, the broken picture, the broken atlas
    EXPECT_NE(loader->getTexture("5"), nullptr);
}

// A FIFO or a folder where a picture, an atlas, a sound, a font or a byte file should be is
// refused like a damaged file, by name, and never opened in a way that blocks.
TEST_F(AssetLoaderTest, WhatIsNoRegularFileIsRefusedByNameAndTheLoadGoesOn) {
    folder.picture("q/good.png", 2, 2);
    folder.picture("q/pack.png", 2, 2);
    // Opening a FIFO for reading normally blocks until someone opens it for writing, and nobody
    // does here, so a loader that simply opened one would hang the test.
    const auto fifo = [&](const std::string& path) {
        ASSERT_EQ(::mkfifo((folder.root() / path).c_str(), 0600), 0) << path;
    };
    for (const char* path : {"q/pipe.png", "q/pack.xml", "q/moved.wav", "q/book.txt", "single.png"})
        fifo(path);
    // This folder is never queued; it serves the single-file readers at the end of the test.
    std::filesystem::create_directories(folder.root() / "folder.png");
    // A folder with a picture's name must be reported, not walked into as an ordinary subfolder
    // would be.
    std::filesystem::create_directories(folder.root() / "q" / "deep.png" / "inside");
    const auto loader = AssetLoader::create(folder.root());
    loader->setProblemHandler([this](const std::string& line) { problems.push_back(line); });
    loader->enqueue("q");
    // Queued by its own path, while the other FIFOs are found by walking q, so both ways into the
    // loader meet one.
    loader->enqueue("single.png");
    ASSERT_EQ(load(loader).back().first, 1.0);
    EXPECT_NE(loader->getTexture("good"), nullptr);
    for (const char* path :
         {"q/pipe.png", "q/pack.xml", "q/moved.wav", "q/book.txt", "single.png", "q/deep.png"}) {
        const std::string named = (folder.root() / path).string() + " is not a regular file";
        // Only part of a line has to match, so the loader may put other words around the path and
        // reason.
        EXPECT_TRUE(std::any_of(problems.begin(), problems.end(), [&](const std::string& line) {
            return line.find(named) != std::string::npos;
        })) << path;
    }
    EXPECT_EQ(loader->getSound("moved"), nullptr);
    EXPECT_EQ(loader->getByteArray("book"), nullptr);
    // The readers of single files answer the same, with the reason.
    for (const char* path : {"q/pipe.png", "folder.png"}) {
        const std::string full = (folder.root() / path).string();
        std::string why;
        EXPECT_FALSE(Bitmap::loadFile(full, &why)) << path;
        EXPECT_EQ(why, full + " is not a regular file");
        // Cleared so that the text left by Bitmap cannot pass for an answer from Font.
        why.clear();
        EXPECT_EQ(Font::load(full, &why), nullptr) << path;
        EXPECT_EQ(why, full + " is not a regular file");
    }
}

TEST_F(AssetLoaderTest, ALoadAskedForDuringAnotherRunsAfterIt) {
    folder.picture("first/a.png", 2, 2);
    folder.picture("first/b.png", 2, 2);
    folder.atlas("later/Figures1", {"fig_w_pawn"});
    const auto loader = AssetLoader::create(folder.root(), 1);
    // Both callbacks write to one log, so its order shows which load reported first.
    auto log = std::make_shared<std::vector<std::string>>();
    loader->enqueue("first");
    loader->loadQueue(Callback<double>(
        log, [](auto& out, double f) { out.push_back("first " + std::to_string(f)); }));
    // Long enough for one frame at 60 a second, so one of the two pictures is done and the first
    // load stands at one half.
    loop.advance(17);
    // Queued while the first load is running, these two must not change its fractions. Named one
    // by one, they still pair up as an atlas and make a single step, hence the lone report of 1
    // for the second load.
    loader->enqueue("later/Figures1.xml");
    loader->enqueue("later/Figures1.png");
    loader->loadQueue(Callback<double>(
        log, [](auto& out, double f) { out.push_back("later " + std::to_string(f)); }));
    EXPECT_TRUE(loader->isLoading());
    loop.advanceUntil([&] { return !loader->isLoading(); }, 1000);
    EXPECT_EQ(*log,
              (std::vector<std::string>{"first 0.500000", "first 1.000000", "later 1.000000"}));
    EXPECT_NE(loader->getTexture("fig_w_pawn"), nullptr);
    EXPECT_EQ(loop.frameListenerCount(), 0U) << "no frames are asked for once done";
}

// Without this report, a caller that waits for 1 before going on would wait forever when nothing
// was queued.
TEST_F(AssetLoaderTest, AnEmptyQueueReportsOneOnTheNextFrame) {
    const auto loader = AssetLoader::create(folder.root());
    const auto progress = load(loader);
    ASSERT_EQ(progress.size(), 1U);
    EXPECT_EQ(progress[0].first, 1.0);
}

}  // namespace
}  // namespace trivok
