/*
 * Fills a statistics dialog from the game model's counters in one pass while the graphics are
 * built. Titles are set first, then the counters are read into one set per game form, which feed
 * the three bars, and last come the rows of label and value. Nothing here listens for later
 * changes, so new figures need a new dialog. Fields and bars the layout lacks are passed over.
 */
#include "views/gui/dialogs/statistics/DialogStatistics.hpp"

#include <array>
#include <cctype>

#include "framework/core/SystemManager.hpp"
#include "framework/mvc/BaseGameView.hpp"
#include "framework/shared/GamePallete.hpp"
#include "framework/utils/DateUtil.hpp"
#include "model/MainGameModel.hpp"
#include "platform/text/TextField.hpp"
#include "views/gui/dialogs/DialogsManager.hpp"
#include "views/gui/dialogs/statistics/StatisticsProgressesBar.hpp"

namespace trivok {

namespace {
constexpr double SECTION_SIZE = 60;
constexpr double ROW_SIZE = 40;

// Language keys are lower case: "dlg_stat_" and the row's name.
std::string lowerCase(std::string_view name) {
    std::string out(name);
    // The cast matters: std::tolower is undefined for a negative char, which a byte above 127
    // becomes where char is signed.
    for (char& c : out)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

struct Counters {
    int win = 0, draw = 0, lose = 0;
};
}  // namespace

void DialogStatistics::show() {
    DialogsManager::instance()->showDialog(DialogClass::of<DialogStatistics>());
}

DialogStatistics::DialogStatistics(ViewParams viewParams)
    : BaseChessDialog(std::move(viewParams)) {}

void DialogStatistics::initGraphics() {
    BaseChessDialog::initGraphics();
    setDialogTitle(LANG("dlg_stat_title"));
    initCloseButton(0.1, -0.3);

    const std::array<std::pair<const char*, const char*>, 3> sections{
        {{"txtLabelChess2", "dlg_stat_chess2"},
         {"txtLabelTrivok", "dlg_stat_trivok"},
         {"txtLabelTotal", "dlg_stat_total"}}};
    for (const auto& [name, key] : sections) {
        const auto field = getUIText(name);
        if (!field) continue;
        field->setAlign(field->hAlign(), VAlign::Center);
        field->setFontSize(SECTION_SIZE);
        field->setColor(GamePallete::FONT_YELLOW);
        field->setAutoScale(true);
        textFieldFixSize(*field, LANG(key));
        textFieldCreateBevel(*field, BEVEL_DY, GamePallete::DIALOG_LABEL_SHADOW);
    }

    // The counters of the local save; the game model reads a missing one as 0.
    const auto model = std::dynamic_pointer_cast<MainGameModel>(
        SystemManager::instance() ? SystemManager::instance()->gameModel() : nullptr);
    // Without a game model each counter reads as 0, so the dialog still opens, with empty bars and
    // zero rows.
    const auto counter = [&](int game, std::string_view name) {
        return model ? model->gameStatistic(game, name) : 0;
    };
    // Index 0 is chess for two and index 1 chess for three, the same order as the bars below.
    const Counters two{counter(0, "win"), counter(0, "draw"), counter(0, "lose")};
    const Counters three{counter(1, "win"), counter(1, "draw"), counter(1, "lose")};
    const auto bar = [&](const char* name, const Counters& c) {
        // An item that is missing or of another type gives null from the cast, and that bar is
        // left alone.
        if (const auto view = std::dynamic_pointer_cast<StatisticsProgressesBar>(getUIItem(name)))
            view->setData(c.win, c.draw, c.lose);
    };
    bar("prgChess2", two);
    bar("prgTrivok", three);
    // The raw counts are added and the bar works out its own shares from the sums; averaging the
    // two bars' percentages would be wrong. One win in 1 game and none in 3 games gives 1 of 4, or
    // 25%, not the 50% midway between 100% and 0%.
    bar("prgChessAll", {two.win + three.win, two.draw + three.draw, two.lose + three.lose});

    // The first part of a pair is the stem of both field names and of the language key, so
    // renaming one means changing the layout and the language texts too. Games played is the sum
    // over both forms, 3 and 5 giving 8; the other rows are read under index 0.
    const std::array<std::pair<const char*, std::string>, 4> rows{{
        {"TimeSpent", DateUtil::getTimeStringHMSBySeconds(counter(0, "time"))},
        {"MovesMade", std::to_string(counter(0, "moves"))},
        {"FiguresEated", std::to_string(counter(0, "figeat"))},
        {"GamesPlayed", std::to_string(counter(0, "play") + counter(1, "play"))},
    }};
    for (const auto& [row, value] : rows) {
        const auto setUp = [&](const std::string& name, HAlign align, Color color,
                               const std::string& text) {
            const auto field = getUIText(name);
            if (!field) return;
            field->setAlign(align, VAlign::Center);
            field->setFontSize(ROW_SIZE);
            field->setColor(color);
            field->setAutoScale(true);
            textFieldFixSize(*field, text);
            textFieldCreateBevel(*field, BEVEL_DY, GamePallete::DIALOG_LABEL_SHADOW);
        };
        // For "TimeSpent" this fills txtLabelTimeSpent with the text of "dlg_stat_timespent", and
        // the next call puts the value into txtTimeSpent. Label right-aligned and value
        // left-aligned make the two meet in the middle.
        setUp(std::string("txtLabel") + row, HAlign::Right, GamePallete::FONT_HALF_DISABLED,
              LANG(std::string("dlg_stat_") + lowerCase(row)));
        setUp(std::string("txt") + row, HAlign::Left, GamePallete::FONT_YELLOW, value);
    }
}

}  // namespace trivok
