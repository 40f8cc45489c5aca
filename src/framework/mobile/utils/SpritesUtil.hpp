#pragma once
// Helpers over the display tree: switching a subtree's touches as a whole, finding nodes,
// converting scales and points between spaces, snapping pictures to whole units, and the
// developer aids (a ctrl-touch inspector, printed trees, saving a picture of a node).
// Main thread only, like the tree itself.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/Bitmap.hpp"
#include "platform/display/Node.hpp"

namespace trivok {

class Stage;

class SpritesUtil {
  public:
    // The folder, inside the data folder, where saved pictures go.
    static constexpr std::string_view BITMAPS_FOLDER = "__dynamic_bitmaps__";

    // Sets the touch switch of `node` and of every node below it; nothing for no node.
    static void setTouchableRecursive(Node* node, bool touchable);

    // The first T below `container`: its direct children in order first, then the same search
    // inside each child in order.
    template <class T>
    static std::shared_ptr<T> getRecursiveChildByType(const Node* container) {
        if (!container) return nullptr;
        for (const NodePtr& child : container->children()) {
            if (auto typed = std::dynamic_pointer_cast<T>(child)) return typed;
        }
        for (const NodePtr& child : container->children()) {
            if (auto found = getRecursiveChildByType<T>(child.get())) return found;
        }
        return nullptr;
    }

    // A direct child named `name`, else the same search inside each child in order.
    static NodePtr getDescendantByName(const Node* container, const std::string& name);

    // The products of the horizontal and of the vertical scales of `node` and its ancestors up
    // to, not including, `stop` (up to the root without one); (1, 1) for no node.
    static Point getScaleRecursive(const Node* node, const Node* stop = nullptr);

    // `point` taken from `source`'s units into `target`'s (the root's without one).
    static Point fromOneCoordinateSpaceToAnother(Point point, const Node& source,
                                                 const Node* target = nullptr);

    // Moves every Image below `container` whose global position is not on whole units to the
    // nearest whole unit in each axis (halves upward).
    static void correctGlobalCoordinates(Node* container);

    // Ctrl and a touch on the stage: prints the touched node's ancestors and blinks a red box
    // over it (shown at 0, 500 and 1000 ms for 250 ms each, the node hidden meanwhile).
    static void initStageClick(Stage& stage);

    // The given nodes with their ancestors, or with their descendants, as indented trees
    // written to the debug log; answers the printed text.
    static std::string traceParentsTree(const std::vector<NodePtr>& nodes);
    // Also answers the trees as an XML document under "root", one element per node.
    struct ChildrenTrace {
        std::string text;
        std::string xml;
    };
    static ChildrenTrace traceChildrenTree(const std::vector<NodePtr>& nodes);

    // The name a picture is saved under: every character outside letters, digits, "_" and "-"
    // becomes "_", so no name leaves the folder.
    static std::string bitmapFileName(std::string_view name);
    // Writes `picture` as BITMAPS_FOLDER/<name>.png in the data folder unless that file exists;
    // answers the file written, none when it existed, the name was empty or writing failed.
    static std::optional<std::filesystem::path> saveBitmapToDisk(const Bitmap& picture,
                                                                 std::string_view name);

    // One node's line in the printed trees; `index` for a node given in the list.
    static std::string describe(const Node& node, std::optional<int> index = std::nullopt);
    // The node's type as printed ("Quad", "TextField").
    static std::string typeName(const Node& node);
};

}  // namespace trivok
