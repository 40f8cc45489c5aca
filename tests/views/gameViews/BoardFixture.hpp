#pragma once
// An off-screen display over the shipped pictures with the first figure skin loaded, and a
// recorder of the board touches sent on the bus.

#include <memory>
#include <vector>

#include "framework/shared/EVENTS.hpp"
#include "framework/shared/GamePallete.hpp"
#include "model/AssetLib.hpp"
#include "platform/display/OffscreenDisplay.hpp"
#include "platform/input/TouchAdapter.hpp"
#include "views/gameViews/gameItems/FigureImage.hpp"

namespace trivok {

class BoardFixture : public OffscreenDisplay {
  protected:
    void SetUp() override {
        OffscreenDisplay::SetUp();
        AssetLib::reset();
        AssetLib::setApplicationFolder(std::filesystem::path(TRIVOK_ASSETS_DIR).parent_path());
        AssetLib::addAdditionalPack("Figures0");
        AssetLib::init(Callback<double>::unowned([](double) {}));
        loop.advanceUntil([] { return AssetLib::isInitialised(); }, 10'000);
        GamePallete::curCellsColorsIndex = 0;
        EVENTS::instance().listen(
            EVENTS::ev_FIELD_MOUSEDOWN, touches,
            [](auto& seen, std::string_view, std::vector<FieldMouseDownInfo>& info) {
                seen.insert(seen.end(), info.begin(), info.end());
            });
    }
    void TearDown() override {
        EVENTS::instance().stopListenAll(touches.get());
        display->stage()->removeChildren();
        FigureImage::disposeAllImages();
        AssetLib::reset();
        OffscreenDisplay::TearDown();
    }

    // A tap at a stage point; answers the cell touches it sent.
    std::vector<FieldMouseDownInfo> tap(Point global) {
        touches->clear();
        display->touches().press(1, global);
        display->touches().release(1, global);
        return *touches;
    }

    std::shared_ptr<std::vector<FieldMouseDownInfo>> touches =
        std::make_shared<std::vector<FieldMouseDownInfo>>();
};

}  // namespace trivok
