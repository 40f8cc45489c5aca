/*
 * Checks how a figure's code becomes a texture name and how figure pictures are pooled. The pool
 * test takes pictures through use, release and reuse, then empties the pool and stores another
 * skin, so that the next picture has to be built from that skin's pack.
 */
#include "views/gameViews/gameItems/FigureImage.hpp"

#include <gtest/gtest.h>

#include "../BoardFixture.hpp"
#include "framework/core/SystemManager.hpp"
#include "framework/mobile/model/SharedObjectModel.hpp"
#include "model/GameSettingsController.hpp"

namespace trivok {
namespace {

// Colour and piece bits are read apart: 17 is 16 + 1, a white knight. In 8 | 1 | 4 white wins over
// red, 64 without a colour bit falls to black, and 4 without a piece bit ends the name after its
// prefix.
TEST(FigureNames, ComeFromTheColourAndPieceBits) {
    const struct {
        CellCode code;
        const char* name;
    } cases[] = {{17, "fig_w_knight"},      {132, "fig_r_queen"}, {258, "fig_b_king"},
                 {8 | 1 | 4, "fig_w_pawn"}, {64, "fig_b_rook"},   {4, "fig_r_"},
                 {33, "fig_w_bishop"}};
    for (const auto& c : cases)
        EXPECT_EQ(FigureImage::textureName(c.code), c.name) << c.code;
}

using FigurePool = BoardFixture;

TEST_F(FigurePool, ReusesFreedPicturesResetAndMakesNewOnesFromTheStoredSkin) {
    const auto first = FigureImage::getImageByIntCode(9);
    const auto second = FigureImage::getImageByIntCode(9);
    EXPECT_NE(first, second);
    EXPECT_FALSE(first->isFree);
    EXPECT_NEAR(first->view->pivotX(), first->view->texture()->width() / 2, 1e-9);

    auto holder = std::make_shared<Node>();
    holder->addChild(first->view);
    first->view->setPosition(30, 40);
    first->view->setScale(0.5);
    first->view->setRotation(1);
    first->view->setAlpha(0);
    first->free();
    EXPECT_EQ(holder->numChildren(), 0);
    const auto again = FigureImage::getImage("fig_w_pawn");
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->view->x(), 0);
    EXPECT_EQ(again->view->scaleX(), 1);
    EXPECT_EQ(again->view->rotation(), 0);
    EXPECT_EQ(again->view->alpha(), 0) << "opacity is the user's";
    // Still two: the third request took the freed picture instead of adding one.
    EXPECT_EQ(FigureImage::poolSize(), 2u);

    auto loaded = std::make_shared<bool>(false);
    AssetLib::addAdditionalPack("Figures2", Callback<>(loaded, [](bool& done) { done = true; }));
    loop.advanceUntil([&] { return *loaded; }, 10'000);
    FigureImage::disposeAllImages();
    EXPECT_EQ(FigureImage::poolSize(), 0u);
    SharedObjectModel::setDataFolder(std::filesystem::path(::testing::TempDir()) / "figures");
    SystemManager::instance()->controllerRegister<GameSettingsController>()->setFiguresSkinIndex(2);
    const auto fresh = FigureImage::getImageByIntCode(9);
    SystemManager::resetInstance();
    // The old picture is still held by this test, so a new one cannot match it by landing on the
    // same address.
    EXPECT_NE(fresh, first);
    const auto skin2 = AssetLib::getImage("fig_w_pawn", "Figures2")->texture();
    EXPECT_EQ(fresh->view->texture()->pixelRegion(), skin2->pixelRegion());
    EXPECT_EQ(fresh->view->texture()->data(), skin2->data());
}

}  // namespace
}  // namespace trivok
