// The library over the assets that the build ships: every picture the game names is there.
#include <gtest/gtest.h>

#include "framework/utils/Log.hpp"
#include "model/AssetLib.hpp"
#include "platform/loop/Loop.hpp"

namespace trivok {
namespace {

namespace fs = std::filesystem;

// The colour and piece parts of the figure names. Both tests join them, so one skin is checked for
// 3 x 6 = 18 pictures, from fig_w_pawn to fig_r_king.
const char* const COLOURS[] = {"w", "b", "r"};
const char* const PIECES[] = {"pawn", "knight", "bishop", "rook", "queen", "king"};
// Pictures of the common atlases that the game's views ask for by name.
const char* const COMMON[] = {"img_Board_2",
                              "img_Board_2_Grain",
                              "img_Board_3_Cells",
                              "img_Board_3",
                              "img_DialogBack_800_808",
                              "img_WindowTitle_552_148",
                              "img_CircButton_Close_201_210",
                              "img_CircButton_Back_249_256",
                              "img_CircButton_ArrowLeft_164_168",
                              "img_CircButton_LeaderBoard_164_168",
                              "img_CircButton_RU_164_168",
                              "img_CheckBoxOn",
                              "img_CheckBoxOff",
                              "img_Radio_On",
                              "img_Radio_Off",
                              "img_Pagination_0",
                              "img_Pagination_1",
                              "img_BucketEmpty",
                              "img_PitRect",
                              "iconKingWhite",
                              "iconKingRed",
                              "iconKingBlack",
                              "iconKingRandom",
                              "iconAIWhite",
                              "iconAIRed",
                              "iconAIBlack",
                              "iconAIRandom",
                              "img_FigureSkin0",
                              "img_FigureSkin3",
                              "img_IconGameChess2",
                              "img_IconGameTrivok",
                              "img_IconModeSingle",
                              "img_IconModeMulti",
                              "img_Star_129_135",
                              "img_ClocksSmall",
                              "img_Tag_New",
                              "img_icon_512"};

// AssetLib and Log are used through static calls, so their state outlives a test. The fixture
// resets the library on the way in and on the way out, and one test's packs do not reach the next.
class ShippedAssets : public testing::Test {
  protected:
    ShippedAssets() {
        Loop::installMain(&loop);
        Log::adoptThisThread();
        Log::setDebugOutput([this](std::string_view line) { logged.emplace_back(line); });
        AssetLib::reset();
        // The library wants the folder that holds assets, not assets itself, hence the parent
        // path. With a trailing slash in TRIVOK_ASSETS_DIR, parent_path() would merely drop the
        // slash.
        AssetLib::setApplicationFolder(fs::path(TRIVOK_ASSETS_DIR).parent_path());
    }
    // The log output captures this and the main loop points at a member. Both are taken back here,
    // before the members are destroyed.
    ~ShippedAssets() override {
        AssetLib::reset();
        Log::setDebugOutput(nullptr);
        Loop::installMain(nullptr);
    }
    // Picks the log lines that tell of a missing picture or come from the loader. The tests
    // compare the whole list with an empty one, so a failure prints the offending lines.
    std::vector<std::string> problems() const {
        std::vector<std::string> out;
        for (const std::string& line : logged) {
            if (line.find("not found") != std::string::npos ||
                line.find("AssetLoader ::") != std::string::npos) {
                out.push_back(line);
            }
        }
        return out;
    }
    // Accepts square textures 101 to 129 pixels wide. The bounds leave out the 100-pixel
    // placeholder that getImage gives for a missing picture, so a null check would not be enough.
    static bool isFigure(const TexturePtr& texture) {
        return texture != nullptr && texture->width() > 100 && texture->width() < 130 &&
               texture->width() == texture->height();
    }

    VirtualLoop loop;
    std::vector<std::string> logged;
};

TEST_F(ShippedAssets, LoadOverSeveralFramesWithEveryNamedPictureInPlace) {
    AssetLib::addAdditionalPack("Figures0");  // the stored skin, as the start-up adds it
    auto progress = std::make_shared<std::vector<std::pair<double, std::uint64_t>>>();
    // Stores the frame number beside the fraction, which lets the checks below see how the load is
    // spread over frames.
    AssetLib::init(Callback<double>(progress, [this](auto& out, double fraction) {
        out.emplace_back(fraction, loop.frameCount());
    }));
    auto skinLoaded = std::make_shared<int>(0);
    // Asked for while the first load is under way, whereas Figures0 was added before init. One
    // test thus covers both ways in.
    AssetLib::addAdditionalPack("Figures2", Callback<>(skinLoaded, [](int& n) { ++n; }));
    loop.advanceUntil([&] { return *skinLoaded > 0; }, 10'000);

    ASSERT_GE(progress->size(), 3U) << "the load is spread over frames";
    for (std::size_t i = 1; i < progress->size(); ++i) {
        EXPECT_GE((*progress)[i].first, (*progress)[i - 1].first);
        // Strictly greater: two reports may not fall in the same frame, though the fraction may
        // stay the same between them.
        EXPECT_GT((*progress)[i].second, (*progress)[i - 1].second);
    }
    EXPECT_EQ(progress->back().first, 1.0);
    EXPECT_EQ(*skinLoaded, 1);

    for (const char* pack : {"Figures0", "Figures2"}) {
        for (const char* colour : COLOURS) {
            for (const char* piece : PIECES) {
                const std::string name = std::string("fig_") + colour + "_" + piece;
                // Both packs hold the same names, so the pack has to be passed to say which atlas
                // is meant.
                EXPECT_TRUE(isFigure(AssetLib::getImage(name, pack)->texture()))
                    << pack << " " << name;
            }
        }
    }
    for (const char* name : COMMON)
        EXPECT_NE(AssetLib::getTexture(name), nullptr) << name;
    EXPECT_EQ(AssetLib::getTexture("img_Board_2")->width(), 1240);
    EXPECT_NE(AssetLib::getSound("moved"), nullptr);
    // Checked last, so that lines logged by the lookups above count as well.
    EXPECT_EQ(problems(), std::vector<std::string>{});
}

TEST_F(ShippedAssets, EverySkinCanTakeThePlaceOfAnother) {
    AssetLib::init(Callback<double>::unowned([](double) {}));
    loop.advanceUntil([] { return AssetLib::isInitialised(); }, 10'000);
    for (int skin = 0; skin < 4; ++skin) {
        const std::string pack = "Figures" + std::to_string(skin);
        AssetLib::removeAdditionalPack();
        // A new flag for each skin, so a callback of an earlier pack cannot end this wait.
        auto loaded = std::make_shared<bool>(false);
        AssetLib::addAdditionalPack(pack, Callback<>(loaded, [](bool& done) { done = true; }));
        loop.advanceUntil([&] { return *loaded; }, 10'000);
        for (const char* colour : COLOURS) {
            for (const char* piece : PIECES) {
                const std::string name = std::string("fig_") + colour + "_" + piece;
                EXPECT_TRUE(isFigure(AssetLib::getImage(name, pack)->texture()))
                    << pack << " " << name;
            }
        }
    }
    // Each round clears the list before it adds its pack, so just the last of the four skins is
    // left.
    EXPECT_EQ(AssetLib::additionalPacks(), std::vector<std::string>{"Figures3"});
    EXPECT_EQ(problems(), std::vector<std::string>{});
}

}  // namespace
}  // namespace trivok
