#include "framework/mobile/utils/SpritesUtil.hpp"

#include <cxxabi.h>
#include <fmt/format.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <functional>
#include <map>
#include <pugixml.hpp>
#include <sstream>
#include <system_error>

#include "framework/mobile/model/SharedObjectModel.hpp"
#include "framework/utils/Log.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/Stage.hpp"
#include "platform/input/Touch.hpp"
#include "platform/loop/Loop.hpp"
#include "platform/numbers/Numbers.hpp"

namespace trivok {

namespace {

// One node of a printed tree.
struct Entry {
    Node* node = nullptr;
    std::optional<int> index;
    Entry* parent = nullptr;
    std::vector<Entry*> children;
};

// Entries by node, in the order they were made; addresses stay put.
class EntryTable {
  public:
    Entry& make(Node* node, std::optional<int> index = std::nullopt) {
        Entry& entry = _entries.emplace_back();
        entry.node = node;
        entry.index = index;
        _byNode[node] = &entry;
        return entry;
    }
    Entry* find(const Node* node) {
        const auto found = _byNode.find(node);
        return found == _byNode.end() ? nullptr : found->second;
    }
    std::deque<Entry>& all() { return _entries; }

  private:
    std::deque<Entry> _entries;
    std::map<const Node*, Entry*> _byNode;
};

void printTree(const Entry& entry, const std::string& indent, std::string& out) {
    out += indent + SpritesUtil::describe(*entry.node, entry.index) + "\n";
    out += "|  " + indent + "\n";
    for (const Entry* child : entry.children)
        printTree(*child, "|  " + indent, out);
}

std::string number(double value) {
    return fmt::format("{}", value);
}

bool validXmlName(const std::string& name) {
    if (name.empty()) return false;
    const auto first = static_cast<unsigned char>(name[0]);
    if (!std::isalpha(first) && first != '_') return false;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (!std::isalnum(byte) && c != '_' && c != '-' && c != '.') return false;
    }
    return !(name.size() >= 3 && (name.substr(0, 3) == "xml" || name.substr(0, 3) == "XML"));
}

void appendXml(const Entry& entry, pugi::xml_node parent) {
    const Node& node = *entry.node;
    // Names that XML cannot carry become the element "node"; the class still tells what it is.
    pugi::xml_node element =
        parent.append_child(validXmlName(node.name()) ? node.name().c_str() : "node");
    element.append_attribute("Class") = SpritesUtil::typeName(node).c_str();
    element.append_attribute("X") = number(node.x()).c_str();
    element.append_attribute("Y") = number(node.y()).c_str();
    element.append_attribute("Width") = number(node.width()).c_str();
    element.append_attribute("Height") = number(node.height()).c_str();
    element.append_attribute("ScaleX") = number(node.scaleX()).c_str();
    element.append_attribute("ScaleY") = number(node.scaleY()).c_str();
    if (entry.index) element.append_attribute("Index") = *entry.index;
    for (const Entry* child : entry.children)
        appendXml(*child, element);
}

void forEachImage(Node& container, const std::function<void(Image&)>& act) {
    for (const NodePtr& child : container.children()) {
        if (auto* image = dynamic_cast<Image*>(child.get())) act(*image);
        forEachImage(*child, act);
    }
}

// The ctrl-touch inspector: one blink at a time.
class StageInspector : public std::enable_shared_from_this<StageInspector> {
  public:
    static constexpr Millis BLINK_MS = 250;
    static constexpr int BLINK_STEPS = 5;  // shown, hidden, shown, hidden, shown, then done

    void onTouch(TouchEvent& event) {
        const Touch* touch = event.first();
        if (!touch || touch->phase != TouchPhase::Began || !event.ctrlKey) return;
        const NodePtr node = touch->target.lock();
        Stage* stage = node ? node->stage() : nullptr;
        if (!node || !stage || node.get() == stage) return;
        endBlink();
        SpritesUtil::traceParentsTree({node});
        const Rect box = node->bounds(stage);
        _box = std::make_shared<Quad>(box.width, box.height, Color(0xFF0000));
        _box->setPosition(box.x, box.y);
        _box->setAlpha(0.6);
        _box->setTouchable(false);
        _node = node;
        _stage = std::static_pointer_cast<Stage>(stage->shared_from_this());
        _step = 0;
        showStep();
        _timer = Loop::main().setInterval(BLINK_MS,
                                          Callback<>(shared_from_this(), &StageInspector::next));
    }

  private:
    void showStep() {
        const auto node = _node.lock();
        const auto stage = _stage.lock();
        if (!node || !stage) return endBlink();
        const bool boxShown = _step % 2 == 0;
        node->setVisible(!boxShown);
        if (boxShown) {
            stage->addChild(_box);
        } else {
            _box->removeFromParent();
        }
    }
    void next() {
        if (++_step > BLINK_STEPS) return endBlink();
        showStep();
    }
    void endBlink() {
        if (_timer.valid()) Loop::main().clearTimer(_timer);
        _timer = {};
        if (_box) _box->removeFromParent();
        if (const auto node = _node.lock()) node->setVisible(true);
        _node.reset();
    }

    std::shared_ptr<Quad> _box;
    std::weak_ptr<Node> _node;
    std::weak_ptr<Stage> _stage;
    int _step = 0;
    TimerId _timer;
};

}  // namespace

void SpritesUtil::setTouchableRecursive(Node* node, bool touchable) {
    if (!node) return;
    node->setTouchable(touchable);
    for (const NodePtr& child : node->children())
        setTouchableRecursive(child.get(), touchable);
}

NodePtr SpritesUtil::getDescendantByName(const Node* container, const std::string& name) {
    if (!container) return nullptr;
    for (const NodePtr& child : container->children()) {
        if (child->name() == name) return child;
    }
    for (const NodePtr& child : container->children()) {
        if (NodePtr found = getDescendantByName(child.get(), name)) return found;
    }
    return nullptr;
}

Point SpritesUtil::getScaleRecursive(const Node* node, const Node* stop) {
    Point scale{1, 1};
    for (const Node* at = node; at && at != stop; at = at->parentNode()) {
        scale.x *= at->scaleX();
        scale.y *= at->scaleY();
    }
    return scale;
}

Point SpritesUtil::fromOneCoordinateSpaceToAnother(Point point, const Node& source,
                                                   const Node* target) {
    const Point global = source.localToGlobal(point);
    return target ? target->globalToLocal(global) : global;
}

void SpritesUtil::correctGlobalCoordinates(Node* container) {
    if (!container) return;
    forEachImage(*container, [](Image& image) {
        const Node* parent = image.parentNode();
        const Point local{image.x(), image.y()};
        const Point global = parent ? parent->localToGlobal(local) : local;
        const Point whole{roundHalfUp(global.x), roundHalfUp(global.y)};
        if (whole == global) return;
        const Point back = parent ? parent->globalToLocal(whole) : whole;
        image.setPosition(back.x, back.y);
    });
}

void SpritesUtil::initStageClick(Stage& stage) {
    static const auto inspector = std::make_shared<StageInspector>();
    stage.touchListeners().add(Callback<TouchEvent&>(inspector, &StageInspector::onTouch));
}

std::string SpritesUtil::typeName(const Node& node) {
    const char* mangled = typeid(node).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : mangled;
    std::free(demangled);
    if (const auto colons = name.rfind("::"); colons != std::string::npos) {
        name = name.substr(colons + 2);
    }
    return name;
}

std::string SpritesUtil::describe(const Node& node, std::optional<int> index) {
    std::string line = index ? fmt::format("<{}> ", *index) : "";
    line += fmt::format("{} \"{}\" ({},{})  [{},{}]  {{{},{}}} ", typeName(node), node.name(),
                        number(node.x()), number(node.y()), number(node.width()),
                        number(node.height()), number(node.scaleX()), number(node.scaleY()));
    line += node.touchable() ? " (+)" : " (-)";
    return line;
}

std::string SpritesUtil::traceParentsTree(const std::vector<NodePtr>& nodes) {
    EntryTable table;
    std::vector<Entry*> pass;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (nodes[i] && !table.find(nodes[i].get())) {
            pass.push_back(&table.make(nodes[i].get(), static_cast<int>(i)));
        }
    }
    while (!pass.empty()) {
        std::vector<Entry*> found;
        for (Entry* entry : pass) {
            Node* parent = entry->node->parentNode();
            if (!parent || entry->parent) continue;
            Entry* parentEntry = table.find(parent);
            if (!parentEntry) found.push_back(parentEntry = &table.make(parent));
            parentEntry->children.push_back(entry);
            entry->parent = parentEntry;
        }
        pass = std::move(found);
    }
    std::string text;
    for (const Entry& entry : table.all()) {
        if (!entry.parent) printTree(entry, "", text);
    }
    Log::log("SpritesUtil :: traceParentsTree ::\n" + text);
    return text;
}

SpritesUtil::ChildrenTrace SpritesUtil::traceChildrenTree(const std::vector<NodePtr>& nodes) {
    EntryTable table;
    std::vector<Entry*> given;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (nodes[i] && !table.find(nodes[i].get())) {
            given.push_back(&table.make(nodes[i].get(), static_cast<int>(i)));
        }
    }
    std::vector<Entry*> pass = given;
    while (!pass.empty()) {
        std::vector<Entry*> added;
        for (Entry* entry : pass) {
            for (const NodePtr& child : entry->node->children()) {
                if (table.find(child.get())) continue;
                Entry& childEntry = table.make(child.get());
                childEntry.parent = entry;
                entry->children.push_back(&childEntry);
                added.push_back(&childEntry);
            }
        }
        pass = std::move(added);
    }
    ChildrenTrace trace;
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("root");
    for (const Entry* entry : given) {
        printTree(*entry, "", trace.text);
        appendXml(*entry, root);
    }
    std::ostringstream xml;
    document.save(xml, "  ");
    trace.xml = xml.str();
    Log::log("SpritesUtil :: traceChildrenTree ::\n" + trace.text);
    return trace;
}

std::string SpritesUtil::bitmapFileName(std::string_view name) {
    std::string safe(name);
    for (char& c : safe) {
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = (byte < 0x80 && std::isalnum(byte)) || c == '_' || c == '-';
        if (!plain) c = '_';
    }
    return safe;
}

std::optional<std::filesystem::path> SpritesUtil::saveBitmapToDisk(const Bitmap& picture,
                                                                   std::string_view name) {
    if (name.empty()) return std::nullopt;
    const std::filesystem::path folder = SharedObjectModel::dataFolder() / BITMAPS_FOLDER;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const std::filesystem::path file = folder / (bitmapFileName(name) + ".png");
    if (std::filesystem::exists(file, error)) return std::nullopt;
    if (!picture.savePng(file.string())) {
        Log::warn("SpritesUtil :: saveBitmapToDisk :: cannot write", file.string());
        return std::nullopt;
    }
    Log::log("SpritesUtil :: saveBitmapToDisk ::", file.string());
    return file;
}

}  // namespace trivok
