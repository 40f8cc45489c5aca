/*
 * Drives StartGameSetup without drawing the dialog: the tests set the form and mode, load the
 * stored choices, change sides as a tap would, and compare the three choosers with an expected
 * white, red, black triple. The fixture gives each test its own temporary data folder, so a first
 * opening finds nothing stored, while later openings inside one test read back what earlier ones
 * saved. The remaining tests check the game record built from the choices and what happens when
 * stored values break the rules.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include <nlohmann/json.hpp>
#include "framework/shared/EVENTS.hpp"
#include "model/vo/GameSessionInfoVO.hpp"
#include "views/dialogs/startGame/StartGameSetup.hpp"

#include "framework/storage/SharedObjectModel.hpp"
#include "platform/loop/Loop.hpp"

namespace trivok {
namespace {

namespace fs = std::filesystem;
using C = ColorRivalChoice;
constexpr int Y = C::PLAYER_YOU, H = C::PLAYER_HUMAN, A = C::PLAYER_AI;

// Isolates each test through a fresh settings folder and a virtual main loop. gtest builds a new
// fixture object for each test, so nothing saved by one test can reach another, and the order in
// which the tests run does not matter.
class StartGameSetupTest : public ::testing::Test {
  protected:
    StartGameSetupTest() {
        Loop::installMain(&loop);
        // mkdtemp replaces the six X characters in place, which is why the pattern is a writable
        // string handed over through data() and not a temporary or a literal.
        std::string pattern = (fs::temp_directory_path() / "trivok-setup-XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
        SharedObjectModel::setDataFolder(folder);
    }
    // The folder is removed with everything the test stored in it, so runs do not pile up in the
    // system's temporary directory.
    ~StartGameSetupTest() override { fs::remove_all(folder); }

    // The dialog's screen-1 step: the form and mode, then the stored sides and settings.
    static std::shared_ptr<StartGameSetup> open(int game, int mode) {
        auto setup = std::make_shared<StartGameSetup>();
        // The form and the mode come first because the calls below work by them: sides are stored
        // per mode and form, the time per mode.
        setup->currentGame = game;
        setup->currentMode = mode;
        setup->updateChoices();
        setup->settingPlayersLoad();
        setup->settingSettingsLoad();
        // The callback is kept inside a chooser that the setup itself holds. Capturing the shared
        // pointer there would make the setup own itself and never be freed, so a raw pointer is
        // captured; it stays valid as long as the caller keeps the returned setup.
        StartGameSetup* raw = setup.get();
        // Saving is hooked up only after both loads, so showing the stored or default sides cannot
        // write them back. From here on a changed chooser is stored at once, which the storage
        // test relies on.
        for (const auto& choice : setup->choices)
            choice->onChange = [raw](C&) { raw->settingPlayersSave(); };
        return setup;
    }
    // The result is in the order white, red, black, the same as in the case tables, so whole
    // triples can be compared in one expectation.
    static std::array<int, 3> sides(const std::shared_ptr<StartGameSetup>& s) {
        return {s->choices[0]->selected(), s->choices[1]->selected(), s->choices[2]->selected()};
    }

    VirtualLoop loop;
    fs::path folder;
};

TEST_F(StartGameSetupTest, FirstOpeningsShowTheDefaultsOfEachModeAndForm) {
    struct Case {
        int game, mode;
        std::array<int, 3> sides;  // white, red, black; red unread in chess for two
    };
    // Nothing has been stored for these four combinations, so each opening shows pure defaults.
    // The whole triple is compared here, so the value that red holds in chess for two is fixed by
    // the test as well, although that game does not use it.
    for (const Case& c : {Case{C::GAME_CHESS2, C::MODE_SINGLE, {H, Y, A}},
                          Case{C::GAME_TRIVOK, C::MODE_SINGLE, {H, A, A}},
                          Case{C::GAME_CHESS2, C::MODE_MULTIPAYER, {Y, Y, H}},
                          Case{C::GAME_TRIVOK, C::MODE_MULTIPAYER, {Y, H, H}}}) {
        const auto s = open(c.game, c.mode);
        EXPECT_EQ(sides(s), c.sides) << c.game << c.mode;
        EXPECT_EQ(s->currentTime, 2);
        EXPECT_EQ(s->aiValue, 0.5);
        EXPECT_EQ(s->settingRandomColors(), 0);
    }
    // The last opening was the three-player game online, yet the remembered form and mode are
    // still the defaults: open() assigns the two fields directly, and that alone does not store
    // them.
    EXPECT_EQ(StartGameSetup::settingGameType(), C::GAME_CHESS2);
    EXPECT_EQ(StartGameSetup::settingGameMode(), C::MODE_SINGLE);
}

// A tap on one chooser and the corrections the others make.
TEST_F(StartGameSetupTest, ATapCorrectsTheOtherSides) {
    struct Case {
        const char* name;
        int game, mode;
        std::array<int, 3> before;
        int tapped, value;
        std::array<int, 3> after;
    };
    // Each row reads: starting sides, the chooser tapped with its new value, the sides afterwards.
    // In "two online" white goes from you to another person, so black must become you: {Y, H, H}
    // turns into {H, H, Y}. In "three here" the only person is made a computer, so red becomes a
    // person: {H, A, A} turns into {A, H, A}.
    const Case cases[] = {
        {"you moves online", C::GAME_TRIVOK, C::MODE_MULTIPAYER, {Y, H, H}, 1, Y, {H, Y, H}},
        {"you passes on", C::GAME_TRIVOK, C::MODE_MULTIPAYER, {Y, H, A}, 0, H, {H, Y, A}},
        {"two online", C::GAME_CHESS2, C::MODE_MULTIPAYER, {Y, H, H}, 0, H, {H, H, Y}},
        {"two here swap", C::GAME_CHESS2, C::MODE_SINGLE, {H, H, A}, 0, A, {A, H, H}},
        {"three here", C::GAME_TRIVOK, C::MODE_SINGLE, {H, A, A}, 0, A, {A, H, A}},
        // Red takes you over and, with nobody else left, hands the person back to white.
        {"nested corrections", C::GAME_TRIVOK, C::MODE_MULTIPAYER, {Y, A, A}, 0, A, {H, Y, A}},
    };
    for (const Case& c : cases) {
        // The setup is built by hand and not through open(), so no stored sides are loaded and no
        // save is hooked up; a case depends on its own row alone.
        auto s = std::make_shared<StartGameSetup>();
        s->currentGame = c.game;
        s->currentMode = c.mode;
        s->updateChoices();
        for (int i = 0; i < 3; ++i) {
            // The starting sides are laid down one at a time, and a half-finished triple may break
            // the rules. The flag keeps a chooser from setting off corrections meanwhile, which
            // would overwrite sides already placed. It must be down again before the tap, or
            // nothing would be corrected.
            s->choices[i]->ignoreConflicts = true;
            s->choices[i]->setSelected(c.before[i]);
            s->choices[i]->ignoreConflicts = false;
        }
        s->choices[c.tapped]->setSelected(c.value);
        std::array<int, 3> after = sides(s);
        if (c.game == C::GAME_CHESS2) after[1] = c.after[1];  // red takes no part
        EXPECT_EQ(after, c.after) << c.name;
    }
}

TEST_F(StartGameSetupTest, SidesAreStoredPerModeAndFormAndTimePerMode) {
    {
        const auto s = open(C::GAME_TRIVOK, C::MODE_SINGLE);
        // This goes through the hook set by open(), so the new side is stored without a further
        // call. The time and the strength below are plain fields and need settingSettingsSave().
        s->choices[1]->setSelected(H);
        s->currentTime = 0;
        s->aiValue = 0.25;
        s->settingSettingsSave();
    }
    // Each expectation opens a new setup, so the values come from storage and not from the object
    // that saved them. Only the three-player game here has changed; chess for two still shows its
    // defaults.
    EXPECT_EQ(sides(open(C::GAME_TRIVOK, C::MODE_SINGLE)), (std::array<int, 3>{H, H, A}));
    EXPECT_EQ(sides(open(C::GAME_CHESS2, C::MODE_SINGLE)), (std::array<int, 3>{H, Y, A}));
    const auto online = open(C::GAME_TRIVOK, C::MODE_MULTIPAYER);
    EXPECT_EQ(online->currentTime, 2);  // the online time is its own
    EXPECT_EQ(online->aiValue, 0.25);   // the strength is shared
    // The time 0 was saved from the three-player form and is read here in chess for two: both
    // forms share the time of the mode.
    EXPECT_EQ(open(C::GAME_CHESS2, C::MODE_SINGLE)->currentTime, 0);

    // Nothing is stored while a listed room is chosen, and a broken value reads as the default.
    const auto room = open(C::GAME_TRIVOK, C::MODE_MULTIPAYER);
    room->roomChosen = true;
    // Without the chosen room this tap would be stored as {H, Y, H}, you having moved to red. The
    // next opening still shows {Y, H, H}.
    room->choices[1]->setSelected(Y);
    room->setSettingRandomColors(1);
    EXPECT_EQ(sides(open(C::GAME_TRIVOK, C::MODE_MULTIPAYER)), (std::array<int, 3>{Y, H, H}));
    EXPECT_EQ(room->settingRandomColors(), 0);
    // The two values are bad in different ways: 9 is a number but not a usable time, and "strong"
    // is not a number at all. The strength 0.25 was saved earlier in this test, so reading 0.5
    // shows that the fallback is the default and not the last good value.
    SharedObjectModel::setSetting(StartGameSetup::FILE, "g1_timecontr_1", nlohmann::json(9));
    SharedObjectModel::setSetting(StartGameSetup::FILE, "g1_ai_difficult",
                                  nlohmann::json("strong"));
    EXPECT_EQ(open(C::GAME_CHESS2, C::MODE_MULTIPAYER)->currentTime, 2);
    EXPECT_EQ(open(C::GAME_CHESS2, C::MODE_MULTIPAYER)->aiValue, 0.5);
}

TEST_F(StartGameSetupTest, TheRecordSeatsThePeopleHereAndTheComputer) {
    const auto s = open(C::GAME_TRIVOK, C::MODE_SINGLE);
    s->choices[1]->setSelected(H);  // white person, red person, black computer
    // More digits than the record keeps: the computer's seat holds the full 0.12345, while the
    // record's own field is rounded to 0.123.
    s->aiValue = 0.12345;
    s->randomColors = true;
    const auto game = s->createGameSessionInfoVO({"Ann", "embed:frog1", 1510});
    ASSERT_EQ(game->players.size(), 3u);
    EXPECT_EQ(game->players[0]->color, ChessCodes::COLOR_WHITE);
    EXPECT_TRUE(game->players[0]->isMe);
    EXPECT_EQ(game->players[0]->pvpName, "Ann");
    EXPECT_EQ(game->players[1]->color, ChessCodes::COLOR_RED);
    // The second person at this device is neither the owner nor a computer, but is given the
    // owner's rating, 1510.
    EXPECT_FALSE(game->players[1]->isMe);
    EXPECT_FALSE(game->players[1]->isAI());
    EXPECT_EQ(game->players[1]->pvpRating, 1510);
    EXPECT_TRUE(game->players[2]->isAI());
    EXPECT_EQ(game->players[2]->aiDifficult(), 0.12345);
    EXPECT_EQ(game->aiDifficult, 0.123);
    // Only people are counted: with two persons and one computer the maximum is 2, although three
    // seats are filled.
    EXPECT_EQ(game->pvpPlayersMax, 2);
    EXPECT_EQ(game->pvpPlayersNum, 1);
    EXPECT_EQ(game->isRandomColor, 1);
    EXPECT_EQ(game->timeLimit, 2);
    EXPECT_FALSE(game->isPvP);
    EXPECT_EQ(game->gameIndex, C::GAME_TRIVOK);
    EXPECT_TRUE(game->pvpRoomCirrusID.has_value());

    // Starting here hands the game flow a fresh record of the same choices.
    std::shared_ptr<GameSessionInfoVO> sent;
    const auto anchor = std::make_shared<int>();
    EVENTS::instance().listen(
        EVENTS::ev_START_GAME_CLICK, anchor,
        [&sent](std::string_view, std::shared_ptr<GameSessionInfoVO>& g) { sent = g; });
    s->startAtThisDevice({"Ann", "embed:frog1", 1510});
    ASSERT_NE(sent, nullptr);
    // The pointers differ, so the game flow gets its own record and cannot change the one made
    // above.
    EXPECT_NE(sent, game);
    EXPECT_EQ(sent->players.size(), 3u);
    EXPECT_EQ(sent->pvpPlayersMax, 2);
    EVENTS::instance().stopListenAll(anchor.get());

    // Online chess for two: the owner's seat only; the other person joins later.
    const auto online = open(C::GAME_CHESS2, C::MODE_MULTIPAYER)->createGameSessionInfoVO({});
    ASSERT_EQ(online->players.size(), 1u);
    EXPECT_TRUE(online->players[0]->isMe);
    EXPECT_EQ(online->pvpPlayersMax, 2);
    EXPECT_TRUE(online->isPvP);
}

}  // namespace
}  // namespace trivok

namespace trivok {
namespace {

// A stored combination the choosers could not make falls back to the defaults of its mode and
// form; one they could make is shown as stored.
TEST_F(StartGameSetupTest, AStoredCombinationBreakingTheRulesFallsBackToTheDefaults) {
    struct Case {
        const char* what;
        int game, mode;
        std::array<int, 3> stored;  // white, red, black
        std::array<int, 3> shown;
    };
    // The two sound rows use triples that differ from the defaults of their form and mode;
    // otherwise a fallback would look the same as a stored value being kept.
    const std::vector<Case> cases = {
        {"two computers here, nobody to play",
         C::GAME_CHESS2,
         C::MODE_SINGLE,
         {A, A, A},
         {H, Y, A}},
        {"three computers here", C::GAME_TRIVOK, C::MODE_SINGLE, {A, A, A}, {H, A, A}},
        {"'you' has no place here", C::GAME_TRIVOK, C::MODE_SINGLE, {Y, H, A}, {H, A, A}},
        {"online with two of you", C::GAME_TRIVOK, C::MODE_MULTIPAYER, {Y, Y, H}, {Y, H, H}},
        {"online with nobody else", C::GAME_TRIVOK, C::MODE_MULTIPAYER, {Y, A, A}, {Y, H, H}},
        {"online chess for two has no computer",
         C::GAME_CHESS2,
         C::MODE_MULTIPAYER,
         {Y, H, A},
         {Y, H, H}},
        {"a sound one stays", C::GAME_TRIVOK, C::MODE_SINGLE, {A, H, A}, {A, H, A}},
        {"a sound online one stays", C::GAME_TRIVOK, C::MODE_MULTIPAYER, {H, Y, A}, {H, Y, A}},
    };
    const char* letters[] = {"w", "r", "b"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Builds the storage key from mode, form and side: online chess for two gives
        // "g1_mult_chess2_", and white's key is "g1_mult_chess2_w".
        const std::string prefix = std::string(c.mode == C::MODE_SINGLE ? "g1_sing_" : "g1_mult_") +
                                   (c.game == C::GAME_CHESS2 ? "chess2_" : "trivok_");
        // All three sides are written for each case, so a value left under the same prefix by an
        // earlier row cannot leak into this one. The setup has to be opened after that, since it
        // reads the sides on opening.
        for (int i = 0; i < 3; ++i)
            SharedObjectModel::setSetting(StartGameSetup::FILE, prefix + letters[i], c.stored[i]);
        const auto setup = open(c.game, c.mode);
        auto shown = sides(setup);
        if (c.game == C::GAME_CHESS2) shown[1] = c.shown[1];  // red takes no part
        EXPECT_EQ(shown, c.shown);
    }
}

}  // namespace
}  // namespace trivok
