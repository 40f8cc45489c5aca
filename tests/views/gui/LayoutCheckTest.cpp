/*
 * Checks that the shipped dialogs.json and the classes registered with GUIConstructor agree. The
 * first pass reads the file as plain JSON and compares names, so a failure points at the exact
 * record. The second pass builds each registered class in a started application and looks for
 * placeholders in the node tree and for missing textures in the trace log.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "framework/mobile/utils/SpritesUtil.hpp"
#include "framework/utils/Log.hpp"
#include "model/AssetLib.hpp"
#include "support/AppDriver.hpp"
#include "views/gui/GUIConstructor.hpp"
#include "views/gui/dialogs/DialogsManager.hpp"

namespace trivok {
namespace {

using fakes::AppDriver;

// Without TRIVOK_SOURCE_DIR the path starts at the current directory, so the test then has to run
// from the source root. A file that cannot be opened gives an empty text, which the parser rejects
// with an exception too, so a missing layout cannot pass as an empty one.
nlohmann::json shippedLayout() {
    const char* source = std::getenv("TRIVOK_SOURCE_DIR");
    std::ifstream in(std::string(source ? source : ".") + "/assets/layout/dialogs.json");
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str());  // throws on a parse error
}

// The names each view looks up in its own entry.
const std::map<std::string, std::vector<std::string>>& lookedUp() {
    // Built once and returned by reference, so iterators from separate calls belong to the same
    // map. The test relies on this when it compares find from one call with end from another.
    static const std::map<std::string, std::vector<std::string>> names = {
        {"DialogMessageBox", {"txtDialogTitle", "txtMessage", "cmdNo", "cmdYes"}},
        {"TextPitWithButton", {"txtText", "cmdCancel"}},
        {"PanelInGameTop",
         {"img_InGameTopPortretWhite", "img_InGameTopPortretRed", "img_InGameTopPortretBlack",
          "spKolyshek1", "spKolyshek2", "spTimeWhite", "spTimeRed", "spTimeBlack", "spRatingWhite",
          "spRatingRed", "spRatingBlack", "txtPlayerWhite", "txtPlayerRed", "txtPlayerBlack"}},
        {"PanelInGameBottom", {"img_InGameBottomPanelBcg"}},
        {"TimePanelInGame", {"txtTime"}},
        {"RatingPanelInGame", {"txtRating"}},
        {"KolyshekInGame", {"img_InGameKolyshek"}},
        {"PanelMainMenu",
         {"txtDialogTitle", "pnlRating", "cmdPlay", "cmdHowToPlay", "cmdStatistics"}},
        {"PanelMainRating", {"txtRating"}},
        {"StartGameBucketItem",
         {"radioButton", "txtTextLine1", "txtTextLine2", "img_BucketEmpty", "img_Tag_New"}},
        {"ColorRivalPanel",
         {"spIconContainer", "txtColor", "radType0", "radType1", "radType2", "txtType0", "txtType1",
          "txtType2"}},
        {"DialogStartGame",
         {"txtDialogTitle",
          "cmdCloseDialog",
          "txtLabelChooseGame",
          "txtLabelChooseMode",
          "spGameChess2",
          "spGameTrivok",
          "spModeSingle",
          "spModeMulty",
          "txtLabelChooseColors",
          "txtLabelChooseSettings",
          "spRivalWhite",
          "spRivalRed",
          "spRivalBlack",
          "txtLabelRandomColors",
          "chkRandomColors",
          "txtLabelAIDifficulty",
          "sliderAI",
          "txtLabelTimeControl",
          "chkTime0",
          "chkTime1",
          "chkTime2",
          "chkTime3",
          "spContainerRooms",
          "spRoomJoinNumber",
          "cmdOK",
          "cmdBack",
          "img_Pagination_1",
          "img_Pagination_0"}},
    };
    return names;
}

TEST(LayoutCheck, EveryRegisteredClassBuildsFromTheShippedFileWithoutGaps) {
    const nlohmann::json layout = shippedLayout();
    ASSERT_TRUE(layout.is_object());
    AppDriver app;
    ASSERT_TRUE(app.startUp());
    const auto registered = GUIConstructor::registeredNames();
    const std::set<std::string> known(registered.begin(), registered.end());

    // The file: every registered class has its entry; every record names a known class and,
    // for a picture, a texture that exists; every looked-up name is there.
    for (const std::string& name : registered) {
        // Adds the class name to any failure reported further down in this round of the loop.
        SCOPED_TRACE(name);
        ASSERT_TRUE(layout.contains(name)) << "no entry";
        const auto& frames = layout[name]["childs"];
        ASSERT_TRUE(frames.is_array() && !frames.empty());
        std::set<std::string> children;
        // Only the first frame's records are checked; childs is a list of frames, each holding its
        // own records.
        for (const auto& record : frames[0]) {
            // A missing key reads as an empty string instead of throwing. A record without a class
            // then falls to the last branch below and is looked up like any other class name.
            const std::string child = record.value("name", "");
            const std::string kind = record.value("class", "");
            children.insert(child);
            if (kind == "Sprite" && child.starts_with("img_")) {
                // The texture name is the part before a double underscore: img_Star__2 is looked
                // up as img_Star. Without one, find gives npos and substr keeps the whole name.
                // Sprites whose names do not start with img_ are not checked for a texture.
                EXPECT_NE(AssetLib::getTextureLocale(child.substr(0, child.find("__"))), nullptr)
                    << "placeholder texture " << child;
            } else if (kind != "Sprite" && kind != "TextField") {
                EXPECT_TRUE(known.contains(kind)) << child << " of unknown class " << kind;
            }
        }
        // Classes that are not in the table get only the checks above.
        if (const auto wanted = lookedUp().find(name); wanted != lookedUp().end()) {
            for (const std::string& child : wanted->second)
                EXPECT_TRUE(children.contains(child)) << "missing child " << child;
        }
    }

    // The builds: nothing throws, no placeholder is made, no picture is missing.
    std::vector<std::string> complaints;
    // Listens to the trace log during the builds, because a missing texture is reported there and
    // need not throw.
    Log::onTrace = [&](const std::string& line) {
        if (line.find("not found texture") != std::string::npos) complaints.push_back(line);
    };
    for (const std::string& name : registered) {
        SCOPED_TRACE(name);
        std::shared_ptr<SpriteEx> view;
        // If the build throws, the expectation records it and view stays null, so the assertion
        // below ends the test before anything uses it.
        EXPECT_NO_THROW(view = (*GUIConstructor::getClassByShortName(name))({}));
        ASSERT_NE(view, nullptr);
        auto dialog = std::dynamic_pointer_cast<BaseDialogEx>(view);
        // A dialog that has neither a body nor children after construction has not been built yet.
        // It has to be put into the manager and shown, or the search for placeholders would look
        // through an empty tree.
        const bool managed = dialog && !dialog->body() && dialog->numChildren() == 0;
        if (managed) {
            // A dialog builds when it is shown.
            DialogsManager::instance()->addChild(dialog);
            EXPECT_NO_THROW(dialog->show({}, {}));
        }
        // Searches the whole tree below the view, so a placeholder nested inside a panel is found
        // as well.
        EXPECT_EQ(SpritesUtil::getRecursiveChildByType<MissingItem>(view.get()), nullptr)
            << "a placeholder in " << name;
        // Dialogs are destroyed first and the view is then detached, so the next class is not
        // built on top of this one.
        if (dialog) dialog->destroySilent();
        view->removeFromParent();
    }
    Log::onTrace = nullptr;
    // The message after the macro is evaluated only when the expectation fails, so front is not
    // called on an empty vector.
    EXPECT_TRUE(complaints.empty()) << complaints.front();
}

}  // namespace
}  // namespace trivok
