// The books as the game loads them: through the asset library, from the folder the build ships.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "bridge/worker/OpeningsModel.hpp"
#include "engine/chess2/Chess2OpeningsManager.hpp"
#include "framework/mobile/model/vo/MobileConfigVO.hpp"
#include "framework/utils/Log.hpp"
#include "model/AssetLib.hpp"
#include "model/MainGameModel.hpp"
#include "platform/loop/Loop.hpp"

namespace trivok {
namespace {

// Runs on virtual time, so the start-up delay can be stepped through exactly. The loop must be
// installed before the library and the model start work that depends on it.
TEST(ShippedBooks, TheGameModelReadsThemFromTheAssetLibraryAtStartUp) {
    VirtualLoop loop;
    Loop::installMain(&loop);
    Log::adoptThisThread();
    AssetLib::reset();
    // The library is given the folder that contains the assets directory, not the directory
    // itself.
    AssetLib::setApplicationFolder(std::filesystem::path(TRIVOK_ASSETS_DIR).parent_path());
    AssetLib::init(Callback<double>::unowned([](double) {}));
    loop.advanceUntil([] { return AssetLib::isInitialised(); }, 10'000);

    auto model = std::make_shared<MainGameModel>(std::make_shared<MobileConfigVO>());
    auto progress = std::make_shared<double>(0);
    EXPECT_TRUE(model->init(Callback<double>(progress, [](double& out, double p) { out = p; })));
    // One tick short of the delay no progress may have been reported; the next tick reads the
    // books and reports 1.
    loop.advance(MainGameModel::OPENINGS_INIT_DELAY - 1);
    EXPECT_EQ(*progress, 0.0);
    loop.advance(1);
    EXPECT_EQ(*progress, 1.0);
    const auto root = model->openings();
    EXPECT_TRUE(AssetLib::getAllByteArrays().empty());  // released once parsed
    for (const char* name : {"chess2", "trivok"}) {
        ASSERT_NE(root->gets(name), nullptr) << name;
        EXPECT_GT(root->gets(name)->allLinesRaw()->size(), 5U) << name;
    }
    Chess2OpeningsManager book(root->gets("chess2")->allLinesRaw());
    book.reset();
    EXPECT_TRUE(book.getRandomContinuation(""));
    AssetLib::reset();
    // The loop is a local variable, so the global pointer to it must be cleared before it goes out
    // of scope.
    Loop::installMain(nullptr);
}

}  // namespace
}  // namespace trivok
