/*
 * Shows the tutorial as tabs of pages, each with a text and perhaps a board or a picture. Setup
 * binds the named layout items and remembers their original geometry, then switchTab rebuilds the
 * page dots and draws the page. Arrow clicks and tab clicks come back to the same redraw, which
 * first restores the remembered geometry so that one page's sizes don't leak into the next. Boards
 * are made when first needed and reused until the dialog is destroyed.
 */
#include "views/gui/dialogs/howToPlay/DialogHowToPlay.hpp"

#include <cmath>

#include "framework/shared/GamePallete.hpp"
#include "model/AssetLib.hpp"
#include "platform/display/Image.hpp"
#include "platform/text/TextField.hpp"
#include "views/gui/TextFieldEx.hpp"
#include "views/gui/buttons/BaseDialogButtonEx.hpp"
#include "views/gui/buttons/CheckBoxes.hpp"
#include "views/gui/dialogs/DialogsManager.hpp"
#include "views/gui/dialogs/dialogElements/howToPlay/HowToBoard2.hpp"
#include "views/gui/dialogs/dialogElements/howToPlay/HowToBoard3.hpp"

namespace trivok {

namespace {
constexpr double TITLE_SIZE_PAGE = 64;
constexpr double TEXT_SIZE = 48;
constexpr double ARROW_DROP = 0.55;

// A pair of delimiters in the tutorial texts and the colour given to the words between them.
struct Mark {
    std::string_view open, close, color;
};
constexpr std::array<Mark, 3> MARKS{
    {{"#{", "}#", "#5DAAE7"}, {"@{", "}@", "#F95931"}, {"!{", "}!", "#FFDE02"}}};

std::string replaceAll(std::string text, std::string_view from, std::string_view to) {
    // The search goes on after the inserted text. Replacing "&" by "&amp;" would otherwise find
    // its own ampersand again and never end. The sought text must not be empty.
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// The first dot has a name of its own: 0 gives "img_Pagination_1" and 2 gives
// "img_Pagination_0__2".
std::string dotName(int i) {
    return i == 0 ? std::string("img_Pagination_1") : "img_Pagination_0__" + std::to_string(i);
}
}  // namespace

void DialogHowToPlay::show(bool onTop, Params given) {
    ViewParams params;
    params.data = given;
    DialogsManager::instance()->showDialog(DialogClass::of<DialogHowToPlay>(), std::move(params),
                                           onTop);
}

DialogHowToPlay::DialogHowToPlay(ViewParams viewParams) : BaseChessDialog(std::move(viewParams)) {
    _script = TutorialPages::shipped();
    if (const auto* given = std::any_cast<Params>(&params.data)) {
        // The inner max keeps the upper bound from falling below 0, as std::clamp requires, when
        // the script has no tabs.
        _currentScreen = std::clamp(given->screen, 0, std::max(0, maxScreenIndex()));
    }
}

std::string DialogHowToPlay::markup(const std::string& text, bool* marked) {
    const bool any = std::any_of(MARKS.begin(), MARKS.end(), [&](const Mark& m) {
        return text.find(m.open) != std::string::npos;
    });
    if (marked) *marked = any;
    // Unmarked text is returned as it came, unescaped, so the caller must show it as plain text;
    // the flag tells which it is.
    if (!any) return text;
    std::string html =
        replaceAll(replaceAll(replaceAll(text, "&", "&amp;"), "<", "&lt;"), "\n", "<br>");
    for (const Mark& m : MARKS) {
        html = replaceAll(html, m.open, "<font color=\"" + std::string(m.color) + "\">");
        html = replaceAll(html, m.close, "</font>");
    }
    return html;
}

void DialogHowToPlay::initGraphics() {
    BaseChessDialog::initGraphics();
    setDialogTitle(LANG("dlg_help_title"));
    initCloseButton(0.1, -0.3);
    const auto self = std::static_pointer_cast<DialogHowToPlay>(shared_from_this());
    _txtLabelTitle = getUIText("txtLabelTitle");
    if (_txtLabelTitle) {
        _txtLabelTitle->setAlign(HAlign::Center, VAlign::Center);
        _txtLabelTitle->setFontSize(TITLE_SIZE_PAGE);
        _txtLabelTitle->setAutoScale(true);
        _txtLabelTitle->setText("");
        textFieldCreateBevel(*_txtLabelTitle, BEVEL_DY, GamePallete::DIALOG_LABEL_SHADOW);
    }
    _top = getUIContainer("spContainerTop");
    _bottom = getUIContainer("spContainerBottom");
    if (_top && _top->containerBounds) {
        // The size comes from the bounds and the position from the node. Pages change both, and
        // resetScreen returns to these values.
        _rcDefaultTop = *_top->containerBounds;
        _rcDefaultTop.y = _top->y();
        _rcDefaultTop.x = _top->x();
    }
    if (_bottom && _bottom->containerBounds) {
        _rcDefaultBottom = *_bottom->containerBounds;
        _rcDefaultBottom.y = _bottom->y();
        _rcDefaultBottom.x = _bottom->x();
    }
    _cmdLeft = std::dynamic_pointer_cast<BaseDialogButtonEx>(getUIItem("cmdLeft"));
    _cmdRight = std::dynamic_pointer_cast<BaseDialogButtonEx>(getUIItem("cmdRight"));
    // One loop serves both arrows; the step is captured by value, since the loop's variable is
    // gone when a click arrives.
    for (const auto& [arrow, delta] : {std::pair{_cmdLeft, -1}, std::pair{_cmdRight, 1}}) {
        if (!arrow) continue;
        arrow->setY(arrow->y() + arrow->height() * ARROW_DROP);
        arrow->onClickedCallback =
            Callback<>(self, [step = delta](DialogHowToPlay& d) { d.screenSwitch(step); });
    }
    // Stops at the shorter of the two lists, so a script with fewer tabs leaves the other entries
    // null.
    for (std::size_t i = 0; i < _tabs.size() && i < _script.size(); ++i) {
        _tabs[i] = std::dynamic_pointer_cast<CheckBoxWood>(getUIItem(_script[i].check));
        if (!_tabs[i]) continue;
        _tabs[i]->setText(LANG(_script[i].labelKey));
        _tabs[i]->onChangedCallback =
            Callback<>(self, [index = int(i)](DialogHowToPlay& d) { d.onTabClicked(index); });
    }
    // Each tab is told of every other one, in both directions, skipping those that the layout
    // lacks.
    for (std::size_t i = 0; i < _tabs.size(); ++i) {
        for (std::size_t j = 0; j < _tabs.size(); ++j) {
            if (i != j && _tabs[i] && _tabs[j]) _tabs[i]->addGroupItem(_tabs[j]);
        }
    }
    for (int i = 0; i < DOTS; ++i) {
        _dots[std::size_t(i)] = getUIItem(dotName(i));
        if (_dots[std::size_t(i)]) {
            // The original places are kept because pagingReset shifts the dots to centre them.
            _dotPlaces[std::size_t(i)] = {_dots[std::size_t(i)]->x(), _dots[std::size_t(i)]->y()};
        }
    }
    // Comes last, as it uses the containers, tabs and dots bound above.
    switchTab(_currentScreen);
}

void DialogHowToPlay::switchTab(int tab, bool firstPage) {
    // Stepping past either end of the tutorial lands here and changes nothing.
    if (tab < 0 || tab > maxScreenIndex()) return;
    _currentScreen = tab;
    if (const auto& check = _tabs[std::size_t(tab)]) {
        // Selecting the tab in code may fire its change callback; the flag makes onTabClicked
        // ignore that, so the switch doesn't start over.
        _ignoreTabChange = true;
        check->setSelected(true);
        _ignoreTabChange = false;
    }
    pagingReset();
    // The paging was just rebuilt for this tab's page count. Stepping back from the following tab
    // opens the last page, so that reading backwards stays continuous.
    if (_paging) _paging->setPage(firstPage ? 0 : _paging->maximumPage());
    showScreen();
}

void DialogHowToPlay::pagingReset() {
    const int n = int(_script[std::size_t(_currentScreen)].pages.size());
    double right = 0, visibleRight = 0;
    std::vector<NodePtr> visible;
    for (int i = 0; i < DOTS; ++i) {
        const NodePtr& dot = _dots[std::size_t(i)];
        if (!dot) continue;
        // Each dot returns to its original place before measuring; otherwise the shifts of
        // successive tabs would add up.
        dot->setPosition(_dotPlaces[std::size_t(i)].x, _dotPlaces[std::size_t(i)].y);
        dot->setVisible(i < n);
        const double edge = dot->x() + dot->width();
        right = std::max(right, edge);
        if (i < n) {
            visibleRight = std::max(visibleRight, edge);
            visible.push_back(dot);
        }
    }
    // The visible dots sit centred where the whole row stood.
    const double shift = std::trunc(right - visibleRight) / 2;
    for (const NodePtr& dot : visible)
        dot->setX(dot->x() + shift);
    _paging.emplace(visible);
}

void DialogHowToPlay::resetScreen() {
    if (_top) {
        _top->removeChildren();  // the boards and the picture stay for later pages
        // The bounds get a zero origin because the position is set on the container itself.
        _top->containerBounds = Rect{0, 0, _rcDefaultTop.width, _rcDefaultTop.height};
        _top->setPosition(_rcDefaultTop.x, _rcDefaultTop.y);
        _top->setVisible(true);
    }
    if (_bottom) {
        _bottom->removeChildren();
        _txtScreenText.reset();
        _txtScreenTextBevel.reset();
        _bottom->containerBounds = Rect{0, 0, _rcDefaultBottom.width, _rcDefaultBottom.height};
        _bottom->setPosition(_rcDefaultBottom.x, _rcDefaultBottom.y);
        _bottom->setVisible(true);
    }
}

void DialogHowToPlay::showScreen() {
    resetScreen();
    const auto& pages = _script[std::size_t(_currentScreen)].pages;
    const int p = currentPage();
    // A page number outside the tab's list leaves the screen empty after the reset.
    if (p < 0 || p >= int(pages.size())) return;
    const TutorialPage& page = pages[std::size_t(p)];
    // The left arrow disappears only on the first page of the first tab, the right one only on the
    // last page of the last tab.
    if (_cmdLeft) _cmdLeft->setVisible(_currentScreen > 0 || p > 0);
    if (_cmdRight)
        _cmdRight->setVisible(_currentScreen < maxScreenIndex() || p < int(pages.size()) - 1);
    if (_txtLabelTitle && !page.titleKey.empty())
        textFieldSetText(*_txtLabelTitle, LANG(page.titleKey));
    if (page.top && page.bottom && _top && _bottom) {
        // Shares are relative to 50, which means the default height: 70 gives 1.4 times it and 0
        // hides the area.
        _top->containerBounds->height = _rcDefaultTop.height * *page.top / 50;
        _top->setVisible(*page.top != 0);
        const double h = _rcDefaultBottom.height * *page.bottom / 50;
        _bottom->containerBounds->height = h;
        if (*page.bottom == 0) {
            _bottom->setVisible(false);
        } else {
            // The lower edge stays put: a default height of 200 with a share of 30 leaves 120, so
            // the area moves down by 80.
            _bottom->setY(_rcDefaultBottom.y + std::trunc(_rcDefaultBottom.height - h));
        }
    }
    if (!page.textKey.empty()) initTextField(LANG(page.textKey));
    NodePtr illustration;
    // The tab decides the kind of board: the first uses the board for two, the second the board
    // for three.
    if (page.board && _currentScreen == 0) {
        if (!_board2) {
            _board2 = SpriteEx::create<HowToBoard2>();
        } else {
            // A reused board drops the previous page's scene before it takes new data.
            _board2->clear();
        }
        _board2->setData(*page.board);
        illustration = _board2;
    } else if (page.board && _currentScreen == 1) {
        if (!_board3) {
            _board3 = SpriteEx::create<HowToBoard3>();
        } else {
            _board3->clear();
        }
        _board3->setData(*page.board);
        illustration = _board3;
    } else if (!page.picture.empty()) {
        if (!_imgAppIcon) _imgAppIcon = AssetLib::getImage(page.picture);
        illustration = _imgAppIcon;
    }
    // Fitting waits until here because it depends on the height that this page gave the top area.
    if (illustration && _top) _top->addAndFitItemIntoBounds(*_top->containerBounds, illustration);
}

void DialogHowToPlay::initTextField(const std::string& text) {
    if (!_bottom || !_bottom->containerBounds) return;
    const Rect& area = *_bottom->containerBounds;
    bool marked = false;
    const std::string shown = markup(text, &marked);
    std::string plain = text;
    for (const Mark& m : MARKS)
        plain = replaceAll(replaceAll(plain, m.open, ""), m.close, "");
    const auto make = [&](const std::string& value, Color color, bool html, double dy) {
        auto field =
            std::make_shared<TextFieldEx>(TextFieldEx::STYLE_DEFAULT_BOLD, area.width, area.height,
                                          "", std::nullopt, TEXT_SIZE, color, true);
        field->setHtml(html);
        field->setText(value);
        field->setAutoScale(true);
        field->setAlign(HAlign::Center, VAlign::Center);
        field->setTouchable(false);
        field->setPosition(0, dy);
        _bottom->addChild(field);
        return field;
    };
    // The raised copy shows every mark in the shadow's colour.
    _txtScreenTextBevel = make(plain, GamePallete::DIALOG_LABEL_SHADOW, false, BEVEL_DY);
    _txtScreenText = make(shown, GamePallete::FONT_WHITE, marked, 0);
    _txtScreenText->setName("txtScreenText");
    _txtScreenText->updateFontSizeFromRealSize();
    _txtScreenText->setAutoScale(false);
    // The shadow takes the size fitted for the main text; with a different size the two copies
    // wouldn't line up.
    _txtScreenTextBevel->setFontSize(_txtScreenText->fontSize());
    _txtScreenTextBevel->setAutoScale(false);
}

void DialogHowToPlay::screenSwitch(int delta) {
    // In a tab of 3 pages, a step forward from page 2 gives 3, beyond the last index 2, and so
    // opens the next tab at page 0.
    const int q = currentPage() + delta;
    const int last = int(_script[std::size_t(_currentScreen)].pages.size()) - 1;
    if (q < 0) {
        switchTab(_currentScreen - 1, false);
    } else if (q > last) {
        switchTab(_currentScreen + 1, true);
    } else {
        _paging->setPage(q);
        showScreen();
    }
}

void DialogHowToPlay::onTabClicked(int index) {
    if (_ignoreTabChange) return;
    // A tab that has just lost its selection also reports a change; only the newly selected one
    // may switch the screen.
    if (_tabs[std::size_t(index)] && !_tabs[std::size_t(index)]->selected()) return;
    switchTab(index);
}

void DialogHowToPlay::destroy() {
    // At most one board hangs in the top container at a time, so both are destroyed through their
    // own pointers before the base clears up.
    if (_board2) _board2->destroy();
    if (_board3) _board3->destroy();
    _board2.reset();
    _board3.reset();
    _imgAppIcon.reset();
    BaseChessDialog::destroy();
}

}  // namespace trivok
