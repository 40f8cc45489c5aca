/*
 * Turns JSON layout entries into display trees and runs the life of a dialog from show to destroy.
 * One process-wide library, filled by init, holds the parsed layout, the lookups and the screen,
 * so init must come before a view is built. Showing a view adds the overlay, reads its entry,
 * builds a node per child record into the body or the view itself, then centres the body and
 * reports through the shown callback. Closing turns touch off and reports through the closed
 * callback, while destroy takes the subtree down separately. Records that yield no view become
 * coloured placeholders.
 */
#include "framework/view/BaseDialogEx.hpp"

#include <cmath>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "framework/mobile/utils/SpritesUtil.hpp"
#include "framework/utils/Log.hpp"
#include "framework/view/LayoutRecord.hpp"
#include "platform/loop/Loop.hpp"
#include "platform/text/TextField.hpp"

namespace trivok {

namespace {
// State shared by all views. The layout starts as an empty object, so a lookup before init finds
// no entry instead of searching a null value.
struct Library {
    nlohmann::json layout = nlohmann::json::object();
    BaseDialogEx::ClassLookup classes;
    BaseDialogEx::ImageLookup images;
    BaseDialogEx::TextureLookup textures;
    Rect screen;
};

// A function-local static is built on first use, so it does not depend on the order in which other
// statics are set up.
Library& library() {
    static Library lib;
    return lib;
}

// The "b" record: the content's own bounds, four numbers joined by commas.
Rect contentBounds(const LayoutRecord& layout) {
    // "10,20,300,40" gives x 10, y 20, width 300, height 40. A short list leaves the remaining
    // numbers at 0, and a part that is no number counts as 0 without shifting the ones after it.
    std::istringstream in(layout.text("b"));
    double v[4] = {0, 0, 0, 0};
    std::string part;
    for (double& value : v) {
        if (!std::getline(in, part, ',')) break;
        try {
            value = std::stod(part);
        } catch (const std::exception&) {
            value = 0;
        }
        // stod also accepts "nan" and "inf", which would spread through later position sums.
        if (!std::isfinite(value)) value = 0;
    }
    return {v[0], v[1], v[2], v[3]};
}

// A missing or unknown name falls back to left.
HAlign alignByName(const std::string& name) {
    if (name == "center") return HAlign::Center;
    if (name == "right") return HAlign::Right;
    return HAlign::Left;
}

// Scale factors of a record; a zero or missing one counts as 1, so sizes never divide by zero.
double factor(const LayoutRecord& layout, const char* key) {
    const double value = layout.number(key, 1);
    return value == 0 ? 1 : value;
}

// The box is the record's size divided by its scale: w 200 with sx 2 gives a field 100 wide. The
// position and name are set later by buildJsonChild.
std::shared_ptr<TextField> buildText(const LayoutRecord& layout) {
    const double sx = factor(layout, "sx"), sy = factor(layout, "sy");
    auto field = std::make_shared<TextField>(
        layout.number("w") / sx, layout.number("h") / sy, layout.text("text"), layout.text("font"),
        layout.number("f_size", 12), Color(std::uint32_t(layout.number("f_color"))),
        layout.text("f_bold") == "1");
    field->setItalic(layout.text("f_italic") == "1");
    field->setAlign(alignByName(layout.text("f_align")), VAlign::Top);
    field->setAutoScale(true);
    return field;
}

// Shared by the MissingItem constructor, which advances it, and resetColors, which sets it back to
// 0.
int& missingCounter() {
    static int counter = 0;
    return counter;
}
}  // namespace

// Read when a view creates its body, so a change affects only bodies built afterwards.
double BaseDialogEx::scaleLayout = 1;

void BaseDialogEx::init(std::string_view layoutText, ClassLookup classes, ImageLookup images,
                        TextureLookup textures, Rect screenBounds) {
    Library& lib = library();
    // With exceptions turned off, broken text parses to a discarded value, which is not an object
    // and so lands in the error branch below. Replacing the document also invalidates references
    // that layoutEntry gave out earlier.
    lib.layout = nlohmann::json::parse(layoutText, nullptr, false);
    if (!lib.layout.is_object()) {
        Log::error("BaseDialogEx :: init :: the layout file is not a JSON object");
        lib.layout = nlohmann::json::object();
    }
    lib.classes = std::move(classes);
    lib.images = std::move(images);
    lib.textures = std::move(textures);
    lib.screen = screenBounds;
}

const nlohmann::json& BaseDialogEx::jsonLibrary() {
    return library().layout;
}

// The result refers into the library and is not a copy, so it must not be kept across another
// init.
const nlohmann::json& BaseDialogEx::layoutEntry(const std::string& entryName,
                                                const std::string& owner) {
    if (entryName.empty()) throw std::runtime_error("jsonName is not overrided in " + owner + "!");
    const auto& layout = jsonLibrary();
    const auto entry = layout.find(entryName);
    if (entry == layout.end() || !entry->is_object()) {
        throw std::runtime_error("structure is undefined for " + entryName + " in " + owner + "!");
    }
    return *entry;
}

// Only the first element of "childs" is read: [[a, b], [c]] yields [a, b]. The empty list is
// static because the function returns a reference that must outlive the call.
const nlohmann::json& BaseDialogEx::frameRecords(const nlohmann::json& entry) {
    static const nlohmann::json none = nlohmann::json::array();
    const auto frames = entry.find("childs");
    if (frames == entry.end() || !frames->is_array() || frames->empty()) return none;
    return frames->front().is_array() ? frames->front() : none;
}

// Null stands for an unknown class or a lookup that was not given; buildJsonChild answers it with
// a placeholder.
const BaseDialogEx::ViewFactory* BaseDialogEx::getClassByShortName(std::string_view name) {
    return library().classes ? library().classes(name) : nullptr;
}

// Without a lookup the caller still gets an image object, one with no texture, that it can size
// and place.
std::shared_ptr<Image> BaseDialogEx::getImageByName(std::string_view name) {
    if (library().images) return library().images(name);
    return std::make_shared<Image>(nullptr);
}

TexturePtr BaseDialogEx::getTextuteDeligate(std::string_view name) {
    return library().textures ? library().textures(name) : nullptr;
}

const Rect& BaseDialogEx::screenBounds() {
    return library().screen;
}

std::string BaseDialogEx::description() const {
    return "[" + SpritesUtil::typeName(*this) + (name().empty() ? "" : " " + name()) + "]";
}

// Null until buildJsonItems has made the body, unless noBody is set. The const_cast lets the const
// getters and the builder share this one choice.
Node* BaseDialogEx::target() const {
    if (noBody) return const_cast<BaseDialogEx*>(this);
    return spBody.get();
}

// The callbacks are stored before either path runs, because showNow ends in animateShow, which
// calls the first of them. The deferred path uses shared_from_this, so the view must already be
// owned by a shared_ptr.
void BaseDialogEx::show(DialogCallback onShown, DialogCallback onClosed, bool deferred) {
    onDialogShowCompleteCallback = std::move(onShown);
    onDialogCloseCompleteCallback = std::move(onClosed);
    if (!deferred) {
        showNow();
        return;
    }
    Loop::main().setTimeout(0,
                            Callback<>(std::static_pointer_cast<BaseDialogEx>(shared_from_this()),
                                       &BaseDialogEx::showNow));
}

void BaseDialogEx::showNow() {
    // A deferred view may be destroyed before its turn comes; it must not be built then.
    if (_isDestroyed) return;
    initGraphics();
    animateShow();
}

void BaseDialogEx::initGraphics() {
    createBackgroudOverlay();
    buildJsonItems();
}

void BaseDialogEx::createBackgroudOverlay() {
    if (noOverlay) return;
    const Rect& screen = screenBounds();
    auto overlay = std::make_shared<Quad>(screen.width, screen.height, 0x000000);
    overlay->setAlpha(0.5);
    overlay->setName(OVERLAY);
    // Index 0 puts the overlay behind the other children of the view.
    addChildAt(overlay, 0);
}

// Child positions are taken relative to the entry's "center" point, which animateShow later puts
// in the middle of the screen. With center x 400, a record at x 500 lands at 100 in the body; at
// scaleLayout 2 that is 50 units right of the middle. A missing center leaves positions as
// authored.
void BaseDialogEx::buildJsonItems() {
    // A body that a subclass made beforehand is kept, with its own scale.
    if (!noBody && !spBody) {
        spBody = std::make_shared<SpriteEx>();
        spBody->setName("body");
        spBody->setScale(1 / scaleLayout);
    }
    const auto& entry = layoutEntry(jsonName(), description());
    const auto center = entry.find("center");
    Point origin;
    if (center != entry.end() && center->is_object()) {
        const LayoutRecord layout(*center);
        origin = {layout.number("x"), layout.number("y")};
    }
    Node* into = target();
    for (const auto& record : frameRecords(entry)) {
        if (!record.is_object()) continue;
        NodePtr child = buildJsonChild(record);
        // The shift is relative to the place the child already has, so it works alike for built
        // children and for placeholders, which place themselves.
        child->setPosition(child->x() - origin.x, child->y() - origin.y);
        into->addChild(child);
    }
}

// The first match wins: a picture comes before the class, so a "Sprite" record with a picture
// becomes an image and not an empty area. The result is never null, which buildJsonItems relies
// on.
NodePtr BaseDialogEx::buildJsonChild(const nlohmann::json& record) {
    const LayoutRecord layout(record);
    const std::string kind = layout.text("class");
    const std::string childName = layout.text("name");
    NodePtr built;
    if (const std::string picture = layout.picture(); !picture.empty()) {
        auto image = getImageByName(picture);
        image->setWidth(layout.number("w"));
        image->setHeight(layout.number("h"));
        built = image;
    } else if (kind == CLASS_CONTAINER) {
        auto area = std::make_shared<SpriteEx>();
        // The new sprite has no content to measure, so the record's size is kept in its bounds.
        area->containerBounds = Rect{0, 0, layout.number("w"), layout.number("h")};
        built = area;
    } else if (kind == CLASS_TEXT) {
        built = buildText(layout);
    } else if (const ViewFactory* make = getClassByShortName(kind)) {
        ViewParams childParams;
        // The child gets its own copy of the record, so its parameters stay valid if the library
        // is replaced.
        childParams.json = std::make_shared<const nlohmann::json>(record);
        built = (*make)(childParams);
        if (built) {
            // Registered classes take the record's scale, whereas images and areas above take its
            // w and h.
            built->setScaleX(layout.number("sx", 1));
            built->setScaleY(layout.number("sy", 1));
        }
    }
    // Reached for an unregistered class and for a factory that returned null. The placeholder sets
    // its own position and name, so the lines below are skipped.
    if (!built) return std::make_shared<MissingItem>(record);
    built->setPosition(layout.number("x"), layout.number("y"));
    built->setName(childName);
    return built;
}

// The body joins the view only here, after its children are built, and so lies above the overlay.
// With noBody there is nothing to place and only the callback runs.
void BaseDialogEx::animateShow() {
    const Rect& screen = screenBounds();
    if (spBody) {
        spBody->setPosition(screen.width / 2, screen.height / 2);
        addChild(spBody);
    }
    onDialogShowCompleteCallback(*this);
}

void BaseDialogEx::close() {
    // The close may end with the manager letting go of this view: keep it to the end of the call.
    const auto keep = shared_from_this();
    // Set before the hide starts, so a back key pressed while a subclass animates does not close
    // the view a second time.
    isClosing = true;
    SpritesUtil::setTouchableRecursive(this, false);
    animateHide();
}

void BaseDialogEx::nativeClose() {
    if (!isClosing) close();
}

// Without an animation the close is reported at once; an override has to call this callback when
// its own animation ends.
void BaseDialogEx::animateHide() {
    onDialogCloseCompleteCallback(*this);
}

namespace {
// Every view below `node` runs its own destroy (controls drop their listeners, callbacks and
// group links there); a layout-built view takes care of its own subtree.
void destroyViewsBelow(const Node& node) {
    // The list is copied because a child's destroy may change it; the copied pointers also keep
    // the children alive during the walk.
    const std::vector<NodePtr> children = node.children();
    for (const NodePtr& child : children) {
        const auto view = std::dynamic_pointer_cast<SpriteEx>(child);
        if (view && view->isDestroyed()) continue;
        if (const auto dialog = std::dynamic_pointer_cast<BaseDialogEx>(child)) {
            dialog->destroy();
            continue;
        }
        // Descends first, so inner views are destroyed before the one holding them. Nodes that are
        // no SpriteEx are still searched for views below them.
        destroyViewsBelow(*child);
        if (view) view->destroy();
    }
}
}  // namespace

// The walk starts where the children were built: in the body, or in the view itself with noBody.
// It must come before the removal, since detached children could no longer be reached from here.
void BaseDialogEx::destroy() {
    setClickable(false);
    if (spBody) {
        destroyViewsBelow(*spBody);
        spBody->removeChildren();
    } else if (noBody) {
        destroyViewsBelow(*this);
    }
    removeChildren();
    SpriteEx::destroy();
}

void BaseDialogEx::destroySilent() {
    onDialogShowCompleteCallback = {};
    onDialogCloseCompleteCallback = {};
    destroy();
}

std::shared_ptr<TextField> BaseDialogEx::getUIText(const std::string& name) const {
    return std::dynamic_pointer_cast<TextField>(getUIItem(name));
}

std::shared_ptr<SpriteEx> BaseDialogEx::getUIContainer(const std::string& name) const {
    return std::dynamic_pointer_cast<SpriteEx>(getUIItem(name));
}

std::shared_ptr<Image> BaseDialogEx::getUIImage(const std::string& name) const {
    return std::dynamic_pointer_cast<Image>(getUIItem(name));
}

// Gives null before the view is built, when there is no body to search yet.
NodePtr BaseDialogEx::getUIItem(const std::string& name) const {
    const Node* in = target();
    return in ? in->childByName(name) : nullptr;
}

// Saving a name again replaces its earlier place; names without an item are skipped.
void BaseDialogEx::positionSave(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        if (const NodePtr item = getUIItem(name)) itemsPositions[name] = {item->x(), item->y()};
    }
}

// Saved places are kept, so the same names can be restored repeatedly.
void BaseDialogEx::positionResote(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        const auto saved = itemsPositions.find(name);
        const NodePtr item = getUIItem(name);
        if (saved != itemsPositions.end() && item)
            item->setPosition(saved->second.x, saved->second.y);
    }
}

void BaseDialogEx::setPositionAndSizeByRect(const Rect& rect) {
    setPosition(rect.x, rect.y);
    setWidth(rect.width);
    setHeight(rect.height);
}

// Colours go round by the counter: with four of them, the fifth placeholder has the first colour
// again.
MissingItem::MissingItem(const nlohmann::json& record)
    : _color(COLORS[missingCounter()++ % int(std::size(COLORS))]) {
    const LayoutRecord layout(record);
    const double sx = factor(layout, "sx"), sy = factor(layout, "sy");
    // Divided here and scaled back below, so w 200 with sx 2 draws a 100 wide quad that covers
    // 200.
    const double w = layout.number("w") / sx, h = layout.number("h") / sy;
    createQuad(0, 0, w, h, _color, 0.9);
    auto label = std::make_shared<TextField>(
        w, h, layout.text("name") + ": " + layout.text("class"), "", 72, BLACK);
    label->setAutoScale(true);
    addChild(label);
    const Rect b = contentBounds(layout);
    // The content may start away from the record's point: x 100 with bounds starting at -20 puts
    // the box at 80.
    setPosition(layout.number("x") + b.x, layout.number("y") + b.y);
    setScaleX(sx);
    setScaleY(sy);
    setName(layout.text("name"));
}

void MissingItem::resetColors() {
    missingCounter() = 0;
}

}  // namespace trivok
