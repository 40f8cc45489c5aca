/*
 * Lists the locally stored scores or achievements as rows of a name and a value. rows() gathers
 * the texts from the score manager's keys and the local profile, and initGraphics() lays them out
 * in the list's area. The dialog can also be installed as the views of the local profile, whose
 * requests to show leaderboards or achievements then open it on the matching page.
 */
#include "views/gui/dialogs/profile/DialogGameProfile.hpp"

#include "framework/mobile/model/service/LocalGameProfile.hpp"
#include "framework/shared/GamePallete.hpp"
#include "model/highscore/HighscoreManager.hpp"
#include "platform/text/TextField.hpp"
#include "views/gui/TextFieldEx.hpp"
#include "views/gui/dialogs/DialogsManager.hpp"

namespace trivok {

namespace {
constexpr double ROW_TEXT = 40;
constexpr double NOTE_TEXT = 40;

// Bridges the profile's view interface to this dialog; it holds no state, and each call opens a
// dialog with its own parameters.
class ProfileViews final : public LocalGameProfile::Views {
  public:
    void showLeaderboards(const std::string& id) override {
        DialogGameProfile::show({DialogGameProfile::Page::Leaderboards, id});
    }
    void showAchievements() override {
        DialogGameProfile::show({DialogGameProfile::Page::Achievements, {}});
    }
};

// Wins needed by the achievements that count games won; the others are reached at once.
int stepsNeeded(std::string_view key) {
    for (const auto& t : HighscoreManager::WIN_THRESHOLDS) {
        if (t.key == key) return t.value;
    }
    // Zero marks a key without a win count, for which rows() shows no progress.
    return 0;
}
}  // namespace

void DialogGameProfile::show(Params page) {
    ViewParams params;
    params.data = std::move(page);
    DialogsManager::instance()->showDialog(DialogClass::of<DialogGameProfile>(), std::move(params));
}

void DialogGameProfile::installAsProfileViews() {
    LocalGameProfile::views = std::make_shared<ProfileViews>();
}

DialogGameProfile::DialogGameProfile(ViewParams viewParams)
    : BaseChessDialog(std::move(viewParams)) {
    if (const auto* given = std::any_cast<Params>(&params.data)) _page = *given;
}

// Needs no dialog instance: the result depends on the page asked for, the stored profile and the
// current language. Rows follow the order of the manager's key lists.
std::vector<DialogGameProfile::Row> DialogGameProfile::rows(const Params& page) {
    std::vector<Row> out;
    if (page.page == Page::Leaderboards) {
        for (std::string_view key : HighscoreManager::LEADERBOARD_KEYS) {
            const std::string id = HighscoreManager::leaderboardId(key);
            // Keys without an id are left out. An empty leaderboardId lets every remaining board
            // through, a given one only its own.
            if (id.empty() || (!page.leaderboardId.empty() && page.leaderboardId != id)) continue;
            const auto score = LocalGameProfile::score(id);
            out.push_back({LANG("gs_lb_" + std::string(key)),
                           score ? LANG_R("gs_lb_best_last", std::to_string(score->best),
                                          std::to_string(score->last))
                                 : LANG("gs_none_yet"),
                           score.has_value()});
        }
        return out;
    }
    for (std::string_view key : HighscoreManager::ACHIEVEMENT_KEYS) {
        const std::string id = HighscoreManager::achievementId(key);
        if (id.empty()) continue;
        const auto state = LocalGameProfile::achievement(id);
        const bool reached = state && state->unlocked;
        std::string value = LANG(reached ? "gs_ach_reached" : "gs_ach_locked");
        // Progress needs a stored state, a win count and an achievement not yet reached; otherwise
        // the plain reached or locked text stays. The count is capped at the goal, so 12 steps
        // towards 10 read as 10 of 10.
        if (const int needed = stepsNeeded(key); !reached && needed > 0 && state) {
            value = LANG_R("gs_ach_progress",
                           std::to_string(std::min<std::int64_t>(state->steps, needed)),
                           std::to_string(needed));
        }
        out.push_back({LANG("gs_ach_" + std::string(key)), value, reached});
    }
    return out;
}

void DialogGameProfile::initGraphics() {
    BaseChessDialog::initGraphics();
    const bool boards = _page.page == Page::Leaderboards;
    setDialogTitle(LANG(boards ? "dlg_leader_leader" : "dlg_leader_achiev"));
    initCloseButton(0.1, -0.3);
    if (const auto note = getUIText("txtNote")) {
        note->setAlign(HAlign::Center, VAlign::Center);
        note->setFontSize(NOTE_TEXT);
        note->setColor(GamePallete::FONT_HALF_DISABLED);
        note->setAutoScale(true);
        textFieldFixSize(*note, LANG("gs_local_note"));
        textFieldCreateBevel(*note, BEVEL_DY, GamePallete::DIALOG_LABEL_SHADOW);
    }
    _rows = rows(_page);
    const auto list = getUIContainer("spList");
    // The rows are sized from the list's bounds, so without them the dialog keeps its title and
    // note but shows no rows.
    if (!list || !list->containerBounds) return;
    const Rect area = *list->containerBounds;
    // Divides by the number of achievement keys on both pages, so a leaderboard row is as high as
    // an achievement row however few there are.
    const double rowHeight = area.height / double(HighscoreManager::ACHIEVEMENT_KEYS.size());
    // Fewer rows: the frame ends below the last one.
    if (const auto back = getUIImage("img_DialogBack_800_808"); back && boards) {
        // Leaves one row's height free under the last row. With the list at 100, rows of 40, three
        // rows and the frame at 20, the height is 100 + 160 - 20 = 240: the frame ends at 260, the
        // last row at 220.
        back->setHeight(list->y() + rowHeight * double(_rows.size() + 1) - back->y());
    }
    for (std::size_t i = 0; i < _rows.size(); ++i) {
        const Row& row = _rows[i];
        const double y = double(i) * rowHeight;
        const auto text = [&](const std::string& value, double x, double w, HAlign align,
                              Color color, const char* name) {
            // Each text is drawn twice, the shadow first and shifted down by the bevel, so that
            // the coloured copy added after it lies on top.
            for (const auto& [dy, c] :
                 {std::pair{BEVEL_DY, GamePallete::DIALOG_LABEL_SHADOW}, std::pair{0.0, color}}) {
                auto field =
                    std::make_shared<TextFieldEx>(TextFieldEx::STYLE_DEFAULT_BOLD, w, rowHeight,
                                                  value, std::nullopt, ROW_TEXT, c, true);
                field->setAlign(align, VAlign::Center);
                field->setAutoScale(true);
                field->setWordWrap(false);
                field->setTouchable(false);
                field->setPosition(x, y + dy);
                // Only the coloured copy gets a name, such as txtRowName0, so a lookup by name
                // doesn't land on the shadow.
                if (dy == 0) field->setName(std::string(name) + std::to_string(i));
                list->addChild(field);
            }
        };
        // Scores say more than an achievement's state: their column is the wider.
        const double split = boards ? 0.42 : 0.6;
        // The two columns share the full width: in an area 1000 wide, names get 420 and values 580
        // on the leaderboards, 600 and 400 on the achievements.
        text(row.name, 0, area.width * split, HAlign::Left, GamePallete::FONT_WHITE, "txtRowName");
        text(row.value, area.width * split, area.width * (1 - split), HAlign::Right,
             row.reached ? GamePallete::FONT_YELLOW : GamePallete::FONT_WHITE_DISABLED,
             "txtRowValue");
    }
}

}  // namespace trivok
