/*
 * Runs AssetLib over a small made-up asset folder and checks loading, pack handling, language
 * variants, missing pictures, byte files and the log. The fixture builds the folder first; a test
 * then calls init(), which starts the load, and finish(), which turns the virtual loop until the
 * library is initialised. Packs may be added before, between or after these two calls, and the
 * order is what several tests are about. Results are read from the library's static calls, from
 * callback counters and from the captured log. Real pictures and placeholders are told apart by
 * their width.
 */
#include "model/AssetLib.hpp"

#include <gtest/gtest.h>

#include "framework/core/lang/LanguageManager.hpp"
#include "framework/core/lang/LanguageProvider.hpp"
#include "framework/shared/GConfig.hpp"
#include "framework/utils/Log.hpp"
#include "platform/loop/Loop.hpp"
#include "support/AssetFolder.hpp"

namespace trivok {
namespace {

namespace fs = std::filesystem;

// Answers one code for both the game and the device language, ignores attempts to change it and
// offers no texts, so the language of a test depends on the constructor argument alone.
class FixedLanguage final : public LanguageProvider {
  public:
    explicit FixedLanguage(std::string code) : _code(std::move(code)) {}
    std::string getGameLanguage() override { return _code; }
    std::string getDeviceLanguage() override { return _code; }
    void setGameLanguageFromLangManager(std::string_view) override {}
    std::shared_ptr<const nlohmann::json> getJSON(std::string_view) override { return nullptr; }

  private:
    std::string _code;
};

// A fresh library over a folder laid out as the game ships, a virtual clock and a captured log.
class AssetLibTest : public testing::Test {
  protected:
    AssetLibTest() {
        Loop::installMain(&loop);
        Log::adoptThisThread();
        Log::setDebugOutput([this](std::string_view line) { logged.emplace_back(line); });
        AssetLib::reset();
        AssetLib::setApplicationFolder(folder.root());
        // img_Hello has a Russian twin and img_Board_2 has none, which gives the language test
        // both a variant to find and a case to fall back from.
        folder.atlas("assets/1x/common/common", {"img_Hello", "img_Hello_RU", "img_Board_2"});
        folder.picture("assets/1x/common/img_Alone.png", 3, 3);
        folder.file("assets/misc/openings/chess2.txt", "1234");
        folder.file("assets/misc/openings/trivok.txt", "5678");
        for (const char* skin : {"Figures0", "Figures1", "Figures2"}) {
            folder.atlas(std::string("assets/1x/additional/") + skin, {"fig_w_king", "fig_b_pawn"});
        }
        // The one skin whose picture is an .atf file, so loading it takes the other picture
        // format.
        folder.atlas("assets/1x/additional/Figures3", {"fig_w_king"}, ".atf");
    }
    // The library and the language manager are reset while the loop and the folder still exist.
    // The log output captures this, so it is removed before the members go.
    ~AssetLibTest() override {
        AssetLib::reset();
        LanguageManager::reset();
        Log::setDebugOutput(nullptr);
        Loop::installMain(nullptr);
    }

    // Starts the first load; answers the fractions reported so far as it runs.
    std::shared_ptr<std::vector<double>> init() {
        // The list is both the callback's owner and the place it writes to. The caller keeps it
        // and can read it after the load.
        auto seen = std::make_shared<std::vector<double>>();
        AssetLib::init(Callback<double>(seen, [](auto& out, double f) { out.push_back(f); }));
        return seen;
    }
    // Waits for the library, not for pack callbacks: a pack added during the load may report
    // later, and its test has to wait for that itself.
    void finish() {
        loop.advanceUntil([] { return AssetLib::isInitialised(); }, 10'000);
    }
    Callback<> counter(const std::shared_ptr<int>& count) {
        return Callback<>(count, [](int& n) { ++n; });
    }
    // Looks for a part of a line, so a test need not know the prefix or the rest of the message.
    bool logHas(const std::string& text) const {
        for (const std::string& line : logged) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    }
    // The pictures in the folder's atlases are 10 pixels wide and the placeholder is 100. The
    // width therefore tells whether the atlas is there, and the texture is present in both cases.
    bool atlasLoaded(const std::string& pack) const {
        return AssetLib::getImage("fig_w_king", pack)->texture()->width() == 10;
    }

    VirtualLoop loop;
    test::AssetFolder folder;
    std::vector<std::string> logged;
};

TEST_F(AssetLibTest, APackAddedBeforeInitLoadsWithTheFirstQueue) {
    auto called = std::make_shared<int>(0);
    AssetLib::addAdditionalPack("Figures2", counter(called));
    const auto progress = init();
    finish();
    EXPECT_EQ(progress->back(), 1.0);
    EXPECT_TRUE(atlasLoaded("Figures2"));
    EXPECT_EQ(*called, 1);
    EXPECT_FALSE(logHas("not found"));
}

// A pack added while the first load ran used to be listed but never loaded, its callback lost.
TEST_F(AssetLibTest, APackAddedDuringTheFirstLoadIsThereAfterwardsAndCallsBack) {
    const auto progress = init();
    auto called = std::make_shared<int>(0);
    // The loop has not moved since init(), so the first load is still running at this point.
    AssetLib::addAdditionalPack("Figures1", counter(called));
    finish();
    // The library can be initialised before this pack has arrived, so the callback needs a wait of
    // its own.
    loop.advanceUntil([&] { return *called > 0; }, 1000);
    EXPECT_EQ(*called, 1);
    EXPECT_TRUE(atlasLoaded("Figures1"));
    EXPECT_EQ(AssetLib::additionalPacks(), std::vector<std::string>{"Figures1"});
}

TEST_F(AssetLibTest, APackAddedLaterLoadsAndCallsBackOnce) {
    init();
    finish();
    auto called = std::make_shared<int>(0);
    AssetLib::addAdditionalPack("Figures3", counter(called));  // only an .atf picture
    // The callback does not come from inside the call; the loop has to run first.
    EXPECT_EQ(*called, 0);
    loop.advance(100);
    EXPECT_EQ(*called, 1);
    EXPECT_TRUE(atlasLoaded("Figures3"));
}

TEST_F(AssetLibTest, RemovingPacksReleasesTheirAtlases) {
    AssetLib::addAdditionalPack("Figures0");
    AssetLib::addAdditionalPack("Figures2");
    // The same pack a second time: the list keeps both entries, as the removal below shows.
    AssetLib::addAdditionalPack("Figures0");
    init();
    finish();
    AssetLib::removeAdditionalPack("Figures0");
    // Removal by name takes out the first match alone: Figures0, Figures2, Figures0 becomes
    // Figures2, Figures0. A name that is not listed changes nothing, and a call without a name
    // empties the list.
    EXPECT_EQ(AssetLib::additionalPacks(), (std::vector<std::string>{"Figures2", "Figures0"}));
    AssetLib::removeAdditionalPack("Figures9");
    AssetLib::removeAdditionalPack();
    EXPECT_TRUE(AssetLib::additionalPacks().empty());
    EXPECT_FALSE(atlasLoaded("Figures2"));
    EXPECT_FALSE(atlasLoaded("Figures0"));
}

TEST_F(AssetLibTest, APackRemovedWhileItLoadsStaysOutAndDoesNotCallBack) {
    init();
    finish();
    auto first = std::make_shared<int>(0);
    auto second = std::make_shared<int>(0);
    AssetLib::addAdditionalPack("Figures1", counter(first));
    // The loop has not run since the pack was added, so its load is cut short. The next pack has
    // to load normally all the same.
    AssetLib::removeAdditionalPack();
    AssetLib::addAdditionalPack("Figures2", counter(second));
    loop.advance(200);
    EXPECT_EQ(*first, 0);
    EXPECT_EQ(*second, 1);
    EXPECT_FALSE(atlasLoaded("Figures1"));
    EXPECT_TRUE(atlasLoaded("Figures2"));
}

// A broken entry used to leave the progress short of its end, so the start-up never finished.
TEST_F(AssetLibTest, ABrokenEntryIsLoggedAndTheProgressStillEnds) {
    // Has the name of a picture but not the content, so it is found in the folder and fails when
    // it is decoded.
    folder.file("assets/1x/common/broken.png", "garbage");
    const auto progress = init();
    finish();
    EXPECT_EQ(progress->back(), 1.0);
    EXPECT_TRUE(logHas("broken picture"));
    EXPECT_NE(AssetLib::getTexture("img_Alone"), nullptr);
}

TEST_F(AssetLibTest, LocalisedPicturesComeFirstInTheirLanguage) {
    GConfig::onAppStarted();
    init();
    finish();
    // Both textures are fetched by their exact names before a language is set. The later
    // comparisons are of pointers: the very same texture must come back.
    const auto hello = AssetLib::getTexture("img_Hello");
    const auto helloRu = AssetLib::getTexture("img_Hello_RU");
    LanguageManager::initialize(GConfig::config, std::make_shared<FixedLanguage>("ru"), nullptr);
    EXPECT_EQ(AssetLib::getTextureLocale("img_Hello"), helloRu);
    EXPECT_EQ(AssetLib::getTextureLocale("img_Board_2"), AssetLib::getTexture("img_Board_2"));
    EXPECT_EQ(AssetLib::getImageLocale("img_Hello")->texture(), helloRu);
    // The manager is reset before it is initialised again with the second language.
    LanguageManager::reset();
    LanguageManager::initialize(GConfig::config, std::make_shared<FixedLanguage>("en"), nullptr);
    EXPECT_EQ(AssetLib::getTextureLocale("img_Hello"), hello);
    EXPECT_EQ(AssetLib::getTextureLocale("img_Nothing"), nullptr);
    // Falling back to the plain name is not a miss, and getTextureLocale answers null for
    // img_Nothing without a log line.
    EXPECT_FALSE(logHas("not found"));
}

TEST_F(AssetLibTest, AMissingPictureIsLoggedAndShownAsAPlaceholder) {
    init();
    finish();
    const auto missing = AssetLib::getImage("img_Nothing");
    ASSERT_NE(missing->texture(), nullptr);
    EXPECT_EQ(missing->texture()->width(), AssetLib::PLACEHOLDER_SIZE);
    EXPECT_EQ(missing->texture()->height(), AssetLib::PLACEHOLDER_SIZE);
    EXPECT_TRUE(logHas("AssetLib :: getImage :: not found texture img_Nothing"));
    EXPECT_EQ(AssetLib::getImage("fig_w_king", "Figures0")->texture()->width(), 100)
        << "an atlas that is not loaded counts as missing";
    EXPECT_NE(AssetLib::getImageLocale("img_Nowhere"), nullptr);
    EXPECT_TRUE(logHas("AssetLib :: getImageLocale :: not found texture img_Nowhere"));
    EXPECT_EQ(AssetLib::getTexture("img_Nothing"), nullptr);
}

TEST_F(AssetLibTest, ByteFilesAreHandedOutUntilReleased) {
    init();
    finish();
    const auto files = AssetLib::byteFiles().getAllByteArrays();
    ASSERT_EQ(files.size(), 2U);
    // The name is the file's name without folder or extension, and chess2 comes before trivok.
    EXPECT_EQ(files[0].name, "chess2");
    EXPECT_EQ(files[0].array, "1234");
    EXPECT_EQ(files[1].name, "trivok");
    AssetLib::byteFiles().destroyAllByteArrays();
    EXPECT_TRUE(AssetLib::getAllByteArrays().empty());
}

TEST_F(AssetLibTest, TheListingOfTheFolderGoesToTheLog) {
    init();
    // The loop has not run yet, so the listing is written inside init() itself.
    EXPECT_TRUE(logHas("// FILES in assets //"));
    EXPECT_TRUE(logHas("  1.     [1x]"));
    EXPECT_TRUE(logHas("[additional]"));
    EXPECT_TRUE(logHas("             Figures0.png"));
}

}  // namespace
}  // namespace trivok
