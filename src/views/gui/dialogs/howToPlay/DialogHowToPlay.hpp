#pragma once
// The tutorial: three tabs (chess for two, chess for three, the game) of pages, each a title, an
// illustration above (a demonstration board of the tab's game, or a picture) and a text below
// whose marked words are coloured. The arrows page through every page in turn, crossing from tab
// to tab; the dots show the page within the tab; a tab opens its first page.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/view/BaseDialogPaging.hpp"
#include "views/gui/dialogs/BaseChessDialog.hpp"
#include "views/gui/dialogs/howToPlay/TutorialPages.hpp"

namespace trivok {

class BaseDialogButtonEx;
class CheckBoxWood;
class HowToBoard2;
class HowToBoard3;
class Image;
class TextFieldEx;

class DialogHowToPlay : public BaseChessDialog {
  public:
    static inline std::string JSON_NAME;
    [[nodiscard]] std::string jsonName() const override { return JSON_NAME; }
    static constexpr int DOTS = 11;

    struct Params {
        Params() {}
        int screen = 0;  // the tab to open on
    };
    // From the main screen queued behind an open dialog; from the in-game menu on top of it.
    static void show(bool onTop = false, Params params = Params());

    explicit DialogHowToPlay(ViewParams params = {});
    void destroy() override;

    [[nodiscard]] int currentScreen() const { return _currentScreen; }
    [[nodiscard]] int currentPage() const { return _paging ? _paging->page() : 0; }
    [[nodiscard]] int maxScreenIndex() const { return int(_script.size()) - 1; }
    [[nodiscard]] const std::shared_ptr<HowToBoard2>& board2() const { return _board2; }
    [[nodiscard]] const std::shared_ptr<HowToBoard3>& board3() const { return _board3; }
    [[nodiscard]] const std::shared_ptr<TextFieldEx>& screenText() const { return _txtScreenText; }
    [[nodiscard]] const std::shared_ptr<SpriteEx>& containerTop() const { return _top; }
    [[nodiscard]] const std::shared_ptr<SpriteEx>& containerBottom() const { return _bottom; }
    // The page text with its marks turned into colour tags; plain text stays as it is.
    [[nodiscard]] static std::string markup(const std::string& text, bool* marked = nullptr);

    void onLeft() { screenSwitch(-1); }
    void onRight() { screenSwitch(1); }

  protected:
    void initGraphics() override;

  private:
    void switchTab(int tab, bool firstPage = true);
    void pagingReset();
    void showScreen();
    void resetScreen();
    void initTextField(const std::string& text);
    void screenSwitch(int delta);
    void onTabClicked(int index);

    std::vector<TutorialTab> _script;
    int _currentScreen = 0;
    std::optional<BaseDialogPaging> _paging;
    std::array<std::shared_ptr<CheckBoxWood>, 3> _tabs;
    std::shared_ptr<BaseDialogButtonEx> _cmdLeft;
    std::shared_ptr<BaseDialogButtonEx> _cmdRight;
    std::shared_ptr<TextField> _txtLabelTitle;
    std::shared_ptr<SpriteEx> _top;
    std::shared_ptr<SpriteEx> _bottom;
    Rect _rcDefaultTop;
    Rect _rcDefaultBottom;
    std::shared_ptr<TextFieldEx> _txtScreenText;
    std::shared_ptr<TextFieldEx> _txtScreenTextBevel;
    std::shared_ptr<HowToBoard2> _board2;
    std::shared_ptr<HowToBoard3> _board3;
    std::shared_ptr<Image> _imgAppIcon;
    std::array<NodePtr, DOTS> _dots;
    std::array<Point, DOTS> _dotPlaces;
    bool _ignoreTabChange = false;
};

}  // namespace trivok
