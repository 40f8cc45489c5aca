#include "framework/view/BaseDialogEx.hpp"

#include <cmath>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "framework/debug/Log.hpp"
#include "framework/mobile/utils/SpritesUtil.hpp"
#include "platform/loop/Loop.hpp"
#include "platform/text/TextField.hpp"

namespace trivok {

namespace {
struct Library {
    nlohmann::json layout = nlohmann::json::object();
    BaseDialogEx::ClassLookup classes;
    BaseDialogEx::ImageLookup images;
    BaseDialogEx::TextureLookup textures;
    Rect screen;
};

Library& library() {
    static Library lib;
    return lib;
}

// A finite number of the record, else `fallback`: the file is ours, but a slip in it must not
// reach the tree as NaN.
double number(const nlohmann::json& record, const char* key, double fallback = 0) {
    const auto it = record.find(key);
    if (it == record.end() || !it->is_number()) return fallback;
    const double value = it->get<double>();
    return std::isfinite(value) ? value : fallback;
}

std::string text(const nlohmann::json& record, const char* key) {
    const auto it = record.find(key);
    return it != record.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The "b" record: the content's own bounds, four numbers joined by commas.
Rect contentBounds(const nlohmann::json& record) {
    std::istringstream in(text(record, "b"));
    double v[4] = {0, 0, 0, 0};
    std::string part;
    for (double& value : v) {
        if (!std::getline(in, part, ',')) break;
        try {
            value = std::stod(part);
        } catch (const std::exception&) {
            value = 0;
        }
        if (!std::isfinite(value)) value = 0;
    }
    return {v[0], v[1], v[2], v[3]};
}

HAlign alignByName(const std::string& name) {
    if (name == "center") return HAlign::Center;
    if (name == "right") return HAlign::Right;
    return HAlign::Left;
}

// Scale factors of a record; a zero or missing one counts as 1, so sizes never divide by zero.
double factor(const nlohmann::json& record, const char* key) {
    const double value = number(record, key, 1);
    return value == 0 ? 1 : value;
}

std::shared_ptr<TextField> buildText(const nlohmann::json& record) {
    const double sx = factor(record, "sx"), sy = factor(record, "sy");
    auto field = std::make_shared<TextField>(
        number(record, "w") / sx, number(record, "h") / sy, text(record, "text"),
        text(record, "font"), number(record, "f_size", 12),
        Color(std::uint32_t(number(record, "f_color"))), text(record, "f_bold") == "1");
    field->setAlign(alignByName(text(record, "f_align")), VAlign::Top);
    field->setAutoScale(true);
    return field;
}

int& missingCounter() {
    static int counter = 0;
    return counter;
}
}  // namespace

double BaseDialogEx::scaleLayout = 1;

void BaseDialogEx::init(std::string_view layoutText, ClassLookup classes, ImageLookup images,
                        TextureLookup textures, Rect screenBounds) {
    Library& lib = library();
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

const BaseDialogEx::ViewFactory* BaseDialogEx::getClassByShortName(std::string_view name) {
    return library().classes ? library().classes(name) : nullptr;
}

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

Node* BaseDialogEx::target() const {
    if (noBody) return const_cast<BaseDialogEx*>(this);
    return spBody.get();
}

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
    addChildAt(overlay, 0);
}

void BaseDialogEx::buildJsonItems() {
    if (!noBody && !spBody) {
        spBody = std::make_shared<SpriteEx>();
        spBody->setName("body");
        spBody->setScale(1 / scaleLayout);
    }
    const std::string entryName = jsonName();
    if (entryName.empty()) {
        throw std::runtime_error("jsonName is not overrided in " + description() + "!");
    }
    const auto& layout = jsonLibrary();
    const auto entry = layout.find(entryName);
    if (entry == layout.end() || !entry->is_object()) {
        throw std::runtime_error("structure is undefined for " + entryName + " in " +
                                 description() + "!");
    }
    const auto center = entry->find("center");
    const Point origin = center != entry->end() && center->is_object()
                             ? Point{number(*center, "x"), number(*center, "y")}
                             : Point{};
    const auto frames = entry->find("childs");
    if (frames == entry->end() || !frames->is_array() || frames->empty()) return;
    const auto& first = frames->front();
    if (!first.is_array()) return;
    Node* into = target();
    for (const auto& record : first) {
        if (!record.is_object()) continue;
        NodePtr child = buildJsonChild(record);
        child->setPosition(child->x() - origin.x, child->y() - origin.y);
        into->addChild(child);
    }
}

NodePtr BaseDialogEx::buildJsonChild(const nlohmann::json& record) {
    const std::string kind = text(record, "class");
    const std::string childName = text(record, "name");
    NodePtr built;
    if (kind == CLASS_CONTAINER && childName.starts_with("img_")) {
        auto image = getImageByName(childName.substr(0, childName.find("__")));
        image->setWidth(number(record, "w"));
        image->setHeight(number(record, "h"));
        built = image;
    } else if (kind == CLASS_CONTAINER) {
        auto area = std::make_shared<SpriteEx>();
        area->containerBounds = Rect{0, 0, number(record, "w"), number(record, "h")};
        built = area;
    } else if (kind == CLASS_TEXT) {
        built = buildText(record);
    } else if (const ViewFactory* make = getClassByShortName(kind)) {
        ViewParams childParams;
        childParams.json = std::make_shared<const nlohmann::json>(record);
        built = (*make)(childParams);
        if (built) {
            built->setScaleX(number(record, "sx", 1));
            built->setScaleY(number(record, "sy", 1));
        }
    }
    if (!built) return std::make_shared<MissingItem>(record);
    built->setPosition(number(record, "x"), number(record, "y"));
    built->setName(childName);
    return built;
}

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
    isClosing = true;
    SpritesUtil::setTouchableRecursive(this, false);
    animateHide();
}

void BaseDialogEx::nativeClose() {
    if (!isClosing) close();
}

void BaseDialogEx::animateHide() {
    onDialogCloseCompleteCallback(*this);
}

void BaseDialogEx::destroy() {
    setClickable(false);
    if (spBody) {
        const std::vector<NodePtr> children = spBody->children();
        for (const NodePtr& child : children) {
            if (auto view = std::dynamic_pointer_cast<BaseDialogEx>(child)) view->destroy();
        }
        spBody->removeChildren();
    } else if (noBody) {
        const std::vector<NodePtr> children = this->children();
        for (const NodePtr& child : children) {
            if (auto view = std::dynamic_pointer_cast<BaseDialogEx>(child)) view->destroy();
        }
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

NodePtr BaseDialogEx::getUIItem(const std::string& name) const {
    const Node* in = target();
    return in ? in->childByName(name) : nullptr;
}

void BaseDialogEx::positionSave(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        if (const NodePtr item = getUIItem(name)) itemsPositions[name] = {item->x(), item->y()};
    }
}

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

MissingItem::MissingItem(const nlohmann::json& record)
    : _color(COLORS[missingCounter()++ % int(std::size(COLORS))]) {
    const double sx = factor(record, "sx"), sy = factor(record, "sy");
    const double w = number(record, "w") / sx, h = number(record, "h") / sy;
    createQuad(0, 0, w, h, _color, 0.9);
    auto label = std::make_shared<TextField>(
        w, h, text(record, "name") + ": " + text(record, "class"), "", 72, BLACK);
    label->setAutoScale(true);
    addChild(label);
    const Rect b = contentBounds(record);
    setPosition(number(record, "x") + b.x, number(record, "y") + b.y);
    setScaleX(sx);
    setScaleY(sy);
    setName(text(record, "name"));
}

void MissingItem::resetColors() {
    missingCounter() = 0;
}

}  // namespace trivok
