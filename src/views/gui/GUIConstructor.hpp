#pragma once
// The builder's set-up: the registry of the classes that the layout file may name, by their short
// names, and the hand-over of the embedded layout file, the asset lookups and the screen's bounds
// to the layout-built views. Runs once at start-up, after the styled texts.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/view/BaseDialogEx.hpp"
#include "platform/display/Geometry.hpp"

namespace trivok {

class GUIConstructor {
  public:
    // Layout units per design unit: the file is authored at twice the design's size.
    static constexpr double SCALE_FOR_LAYOUT = 2;

    // Registers the classes and hands the layout over; with no text, the embedded file's.
    // Needs the configuration's scale and stage size, so it runs after they are set.
    static void init();
    static void init(std::string_view layoutText);
    // (0, 0, fullWidth, fullHeight) of the configuration.
    [[nodiscard]] static const Rect& screenBounds();

    static void registerClasses();
    // Registers T under `name` (its own class name) and writes the name into T::JSON_NAME.
    template <class T>
    static void registerClass(const std::string& name) {
        T::JSON_NAME = name;
        registered()[name] = [](const ViewParams& params) -> std::shared_ptr<SpriteEx> {
            return SpriteEx::create<T>(params);
        };
    }
    [[nodiscard]] static const BaseDialogEx::ViewFactory* getClassByShortName(
        std::string_view name);
    // Every registered short name, in order.
    [[nodiscard]] static std::vector<std::string> registeredNames();

  private:
    static std::map<std::string, BaseDialogEx::ViewFactory, std::less<>>& registered();
};

}  // namespace trivok
