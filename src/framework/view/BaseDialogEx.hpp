#pragma once
// The base of every view built from the layout file: one JSON entry per view class, keyed by the
// class's short name. A view builds an optional modal overlay and a body drawn at half size (the
// file is authored at twice the display size) holding one display object per child record:
// an image, an empty area, a text field, a registered class that builds itself from its own entry,
// or a coloured placeholder for a class nobody registered. It also holds the show and close
// protocol that the dialogs animate and the dialog manager drives.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "framework/view/SpriteEx.hpp"
#include "framework/view/ViewParams.hpp"
#include "platform/display/Texture.hpp"
#include "platform/loop/Callback.hpp"

namespace trivok {

class TextField;

class BaseDialogEx : public SpriteEx {
  public:
    // The layout file's two plain kinds of record: an empty area or picture, and a text box.
    static constexpr std::string_view CLASS_CONTAINER = "Sprite";
    static constexpr std::string_view CLASS_TEXT = "TextField";
    static constexpr const char* OVERLAY = "modalOverlayQuad";

    using ViewFactory = std::function<std::shared_ptr<SpriteEx>(const ViewParams&)>;
    using ClassLookup = std::function<const ViewFactory*(std::string_view)>;
    using ImageLookup = std::function<std::shared_ptr<Image>(std::string_view)>;
    using TextureLookup = std::function<TexturePtr(std::string_view)>;
    using DialogCallback = Callback<BaseDialogEx&>;

    // Parses the layout file and keeps the lookups and the screen (design units). A file that is
    // not JSON leaves an empty library, so every build reports its missing entry.
    static void init(std::string_view layoutText, ClassLookup classes, ImageLookup images,
                     TextureLookup textures, Rect screenBounds);
    [[nodiscard]] static const nlohmann::json& jsonLibrary();
    // The entry named `entryName`; throws, naming `owner`, when the name is empty or the file
    // has no such object.
    [[nodiscard]] static const nlohmann::json& layoutEntry(const std::string& entryName,
                                                           const std::string& owner);
    // The child records of an entry's first frame; an empty list when it has none.
    [[nodiscard]] static const nlohmann::json& frameRecords(const nlohmann::json& entry);
    [[nodiscard]] static const ViewFactory* getClassByShortName(std::string_view name);
    [[nodiscard]] static std::shared_ptr<Image> getImageByName(std::string_view name);
    [[nodiscard]] static TexturePtr getTextuteDeligate(std::string_view name);
    [[nodiscard]] static const Rect& screenBounds();
    // Layout units per display unit: 1 until the builder's set-up makes it 2.
    static double scaleLayout;

    explicit BaseDialogEx(ViewParams params = {}) : params(std::move(params)) {}

    // The short name of the view's entry; every layout-built class answers its JSON_NAME.
    [[nodiscard]] virtual std::string jsonName() const { return {}; }

    // Builds the view, then shows it at once or, when `deferred`, on a later turn of the loop.
    virtual void show(DialogCallback onShown, DialogCallback onClosed, bool deferred = false);
    // The back key's request to close; a view already closing stays as it is.
    virtual void nativeClose();
    void destroy() override;
    // Forgets both callbacks, then destroys: the manager drops views this way, unannounced.
    virtual void destroySilent();

    // Built children of the body (of the view itself without one), by name; none when missing or
    // of another kind.
    [[nodiscard]] std::shared_ptr<TextField> getUIText(const std::string& name) const;
    [[nodiscard]] std::shared_ptr<SpriteEx> getUIContainer(const std::string& name) const;
    [[nodiscard]] std::shared_ptr<Image> getUIImage(const std::string& name) const;
    [[nodiscard]] NodePtr getUIItem(const std::string& name) const;

    // Saves and restores the places of named children, for views that rearrange them.
    void positionSave(const std::vector<std::string>& names);
    void positionResote(const std::vector<std::string>& names);
    // Places and sizes the view by a rectangle (the size sets its scale).
    void setPositionAndSizeByRect(const Rect& rect);

    [[nodiscard]] bool closing() const { return isClosing; }
    [[nodiscard]] const std::shared_ptr<SpriteEx>& body() const { return spBody; }

    ViewParams params;

  protected:
    virtual void animateShow();
    virtual void animateHide();
    virtual void close();
    // The overlay, then the children; subclasses call it first and then wire their children.
    virtual void initGraphics();

    void buildJsonItems();
    NodePtr buildJsonChild(const nlohmann::json& record);
    void createBackgroudOverlay();
    // Where children are built and looked up: the body, or the view itself with noBody.
    [[nodiscard]] Node* target() const;
    // A text for error messages: the class and the name.
    [[nodiscard]] std::string description() const;

    std::shared_ptr<SpriteEx> spBody;
    bool noBody = false;
    bool noOverlay = false;
    bool isClosing = false;
    DialogCallback onDialogShowCompleteCallback;
    DialogCallback onDialogCloseCompleteCallback;
    std::map<std::string, Point, std::less<>> itemsPositions;

  private:
    void showNow();
};

// The stand-in for a child whose class nobody registered: a coloured box naming the record, so
// the rest of the view still works and the gap shows.
class MissingItem : public SpriteEx {
  public:
    static constexpr Color COLORS[] = {0xFF0000, 0xFF00DC, 0xFF006E, 0xFF6A00};

    explicit MissingItem(const nlohmann::json& record);
    [[nodiscard]] Color color() const { return _color; }
    // The colour cycle runs for the whole run; tests start it again.
    static void resetColors();

  private:
    Color _color;
};

}  // namespace trivok
