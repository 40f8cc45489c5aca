/*
 * Checks the SpritesUtil helpers on small display trees built in memory: flags set over a subtree,
 * lookups by name and type, accumulated scale, point conversion, snapping, printed trees, the
 * touch inspector and saved pictures. Several tests share one fixed Tree whose shape makes a wrong
 * branch or a wrongly counted ancestor change the result. The inspector and saving tests first
 * install a VirtualLoop as the main loop, so blinking advances only when the test moves the clock.
 * The saving test also points SharedObjectModel at a temporary folder, emptied before use and
 * removed at the end.
 */
#include "framework/mobile/utils/SpritesUtil.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "framework/storage/SharedObjectModel.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/Stage.hpp"
#include "platform/input/TouchAdapter.hpp"
#include "platform/loop/Loop.hpp"

namespace trivok {
namespace {

NodePtr named(const std::string& name, double scale = 1) {
    auto node = std::make_shared<Node>();
    node->setName(name);
    node->setScale(scale);
    return node;
}

// stage > { a (scale 0.5) > { b (scale 2) > { target, quad }, target }, c > target }.
struct Tree {
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(100, 100);
    // The 0.5 here and the 2 on b multiply to 1, so a node under b has global scale 1 but scale 2
    // relative to a.
    NodePtr a = named("a", 0.5);
    NodePtr b = named("b", 2);
    // Three nodes carry the same name at different places, so the pointer a lookup returns shows
    // which one it prefers.
    NodePtr deep = named("target");
    NodePtr direct = named("target");
    std::shared_ptr<Quad> quad = std::make_shared<Quad>(10, 20);
    NodePtr c = named("c");
    NodePtr late = named("target");
    Tree() {
        stage->addChild(a);
        // b goes in before direct, so a search that simply went down the first child would meet
        // deep first.
        a->addChild(b);
        b->addChild(deep);
        a->addChild(direct);
        b->addChild(quad);
        stage->addChild(c);
        c->addChild(late);
    }
};

TEST(SpritesUtil, TouchableRecursiveSetsTheWholeSubtree) {
    Tree tree;
    // One node starts out untouchable, so the pass runs over a mixed subtree.
    tree.deep->setTouchable(false);
    SpritesUtil::setTouchableRecursive(tree.a.get(), false);
    for (const Node* node : {tree.a.get(), tree.b.get(), tree.deep.get(), tree.direct.get()}) {
        EXPECT_FALSE(node->touchable());
    }
    SpritesUtil::setTouchableRecursive(tree.a.get(), true);
    for (const Node* node : {tree.a.get(), tree.b.get(), tree.deep.get(), tree.direct.get()}) {
        EXPECT_TRUE(node->touchable());
    }
    // A null root is accepted; returning without a crash is all that is checked.
    SpritesUtil::setTouchableRecursive(nullptr, true);
}

TEST(SpritesUtil, LookupsPreferDirectChildrenThenTheEarliestBranch) {
    Tree tree;
    // b is the first child and holds a target too, yet direct wins because a's own children are
    // compared before a branch is entered.
    EXPECT_EQ(SpritesUtil::getDescendantByName(tree.a.get(), "target"), tree.direct);
    // Under the earliest child, though a later child holds one nearer the top.
    EXPECT_EQ(SpritesUtil::getDescendantByName(tree.stage.get(), "target"), tree.direct);
    EXPECT_EQ(SpritesUtil::getDescendantByName(tree.b.get(), "target"), tree.deep);
    EXPECT_EQ(SpritesUtil::getDescendantByName(tree.stage.get(), "none"), nullptr);
    EXPECT_EQ(SpritesUtil::getRecursiveChildByType<Quad>(tree.stage.get()), tree.quad);
    EXPECT_EQ(SpritesUtil::getRecursiveChildByType<Image>(tree.stage.get()), nullptr);
}

TEST(SpritesUtil, ScalesAndPointsAcrossSpaces) {
    Tree tree;
    EXPECT_EQ(SpritesUtil::getScaleRecursive(tree.deep.get()), (Point{1, 1}));
    // The given ancestor's own scale is left out: 1 * 2 = 2, without a's 0.5.
    EXPECT_EQ(SpritesUtil::getScaleRecursive(tree.deep.get(), tree.a.get()), (Point{2, 2}));
    EXPECT_EQ(SpritesUtil::getScaleRecursive(nullptr), (Point{1, 1}));
    tree.a->setPosition(10, 20);
    // (4,6) in b doubles to (8,12) in a, is halved to (4,6), and a's position (10,20) brings it to
    // (14,26).
    EXPECT_EQ(SpritesUtil::fromOneCoordinateSpaceToAnother({4, 6}, *tree.b), (Point{14, 26}));
    EXPECT_EQ(SpritesUtil::fromOneCoordinateSpaceToAnother({4, 6}, *tree.b, tree.a.get()),
              (Point{8, 12}));
}

TEST(SpritesUtil, PicturesSnapToWholeUnits) {
    auto stage = std::make_shared<Stage>(100, 100);
    auto holder = named("holder", 0.5);
    auto sharp = std::make_shared<Image>(nullptr);
    auto blurred = std::make_shared<Image>(nullptr);
    sharp->setPosition(20, 40);      // global (10, 20)
    blurred->setPosition(21, 40.5);  // global (10.5, 20.25)
    stage->addChild(holder);
    holder->addChild(sharp);
    holder->addChild(blurred);
    // Rounding happens in global units: 10.5 goes up to 11 and 20.25 down to 20, which under the
    // holder's 0.5 is local (22,40).
    SpritesUtil::correctGlobalCoordinates(stage.get());
    EXPECT_EQ(sharp->localToGlobal({0, 0}), (Point{10, 20}));
    EXPECT_EQ(blurred->localToGlobal({0, 0}), (Point{11, 20}));
}

TEST(SpritesUtil, TreesPrintAncestorsOrDescendants) {
    Tree tree;
    // The printed size includes the node's own scale: the 10 by 20 quad makes b 20 by 40 and a 10
    // by 20 again. Siblings off the path to the stage are not printed.
    const std::string parents = SpritesUtil::traceParentsTree({tree.deep});
    EXPECT_EQ(parents,
              "Stage \"\" (0,0)  [100,100]  {1,1}  (+)\n|  \n"
              "|  Node \"a\" (0,0)  [10,20]  {0.5,0.5}  (+)\n|  |  \n"
              "|  |  Node \"b\" (0,0)  [20,40]  {2,2}  (+)\n|  |  |  \n"
              "|  |  |  <0> Node \"target\" (0,0)  [0,0]  {1,1}  (+)\n|  |  |  |  \n");

    // "b" lies inside "a", so it shows only as a root of its own.
    const auto children = SpritesUtil::traceChildrenTree({tree.a, tree.b});
    EXPECT_NE(children.text.find("<0> Node \"a\""), std::string::npos);
    EXPECT_NE(children.text.find("<1> Node \"b\""), std::string::npos);
    EXPECT_NE(children.xml.find("<a Class=\"Node\" X=\"0\" Y=\"0\" Width=\"10\" Height=\"20\" "
                                "ScaleX=\"0.5\" ScaleY=\"0.5\" Index=\"0\">"),
              std::string::npos)
        << children.xml;
    // The quad was given no name, so its element is called node instead.
    EXPECT_NE(children.xml.find("<node Class=\"Quad\""), std::string::npos) << children.xml;
    // The first and last match coincide, so b is not written a second time inside a.
    EXPECT_EQ(children.xml.find("<b "), children.xml.rfind("<b ")) << children.xml;
}

// A ctrl-touch blinks a red box in the node's place: shown at 0, 500 and 1000 ms for 250 ms each,
// the node hidden meanwhile; from 1250 ms on the node shows and the box is gone.
TEST(SpritesUtil, TheInspectorBlinksTheTouchedNode) {
    VirtualLoop loop;
    Loop::installMain(&loop);
    auto stage = std::make_shared<Stage>(100, 100);
    auto target = std::make_shared<Quad>(30, 20);
    target->setPosition(10, 40);
    stage->addChild(target);
    SpritesUtil::initStageClick(*stage);
    TouchAdapter touches(stage);

    // The point lies inside the target, which covers x 10 to 40 and y 40 to 60, so only the
    // missing ctrl key makes this press do nothing.
    touches.press(1, {15, 45});  // without ctrl: nothing
    touches.release(1, {15, 45});
    EXPECT_EQ(stage->numChildren(), 1);

    touches.setModifiers(true, false);
    touches.press(2, {15, 45});
    touches.release(2, {15, 45});
    std::vector<bool> boxShown;
    // Each pass samples before it advances, so step n sees the state at n * 250 ms: the box at
    // steps 0, 2 and 4, and none from step 5 on.
    for (int step = 0; step < 7; ++step) {
        const bool shown = stage->numChildren() == 2;
        boxShown.push_back(shown);
        EXPECT_EQ(target->visible(), !shown) << step;
        if (shown) {
            EXPECT_EQ(stage->childAt(1)->bounds(stage.get()), (Rect{10, 40, 30, 20}));
        }
        loop.advance(250);
    }
    EXPECT_EQ(boxShown, (std::vector<bool>{true, false, true, false, true, false, false}));
}

TEST(SpritesUtil, PictureNamesStayInTheirFolder) {
    // Letters, digits, minus and underscore stay, and other bytes become one underscore each. The
    // six characters of "../../" give six, and five Cyrillic letters of two UTF-8 bytes give ten.
    const struct {
        std::string name;
        std::string file;
    } cases[] = {
        {"a:b,c.d", "a_b_c_d"},  {"../../etc/passwd", "______etc_passwd"},
        {"/tmp/x", "_tmp_x"},    {"board-1_v2", "board-1_v2"},
        {"доска", "__________"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SpritesUtil::bitmapFileName(c.name), c.file) << c.name;
}

TEST(SpritesUtil, SavesAPictureOnceUnderItsSafeName) {
    VirtualLoop loop;
    Loop::installMain(&loop);
    const auto folder =
        std::filesystem::temp_directory_path() / ("trivok-sprites-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    SharedObjectModel::setDataFolder(folder);

    const auto written = SpritesUtil::saveBitmapToDisk(Bitmap(4, 3, {255, 0, 0, 255}), "a:b,c.d");
    ASSERT_TRUE(written);
    EXPECT_EQ(*written, folder / "__dynamic_bitmaps__" / "a_b_c_d.png");
    EXPECT_EQ(Bitmap::loadFile(written->string())->width(), 4);

    // A name already on disk is not overwritten: no path comes back, and the file keeps its width
    // of 4 rather than 8.
    EXPECT_FALSE(SpritesUtil::saveBitmapToDisk(Bitmap(8, 8), "a:b,c.d"));
    EXPECT_EQ(Bitmap::loadFile(written->string())->width(), 4);
    EXPECT_EQ(SpritesUtil::saveBitmapToDisk(Bitmap(8, 8), "../outside")->parent_path(),
              folder / "__dynamic_bitmaps__");
    EXPECT_FALSE(std::filesystem::exists(folder / "outside.png"));
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace trivok
