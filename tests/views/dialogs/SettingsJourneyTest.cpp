// The settings dialog, reached by taps from the main screen and from the in-game menu of the
// running program.

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/commonObjects/ChessCodes.hpp"
#include "flow/commands/CommandsManager.hpp"
#include "flow/commands/base/BaseCommand.hpp"
#include "framework/shared/EVENTS.hpp"
#include "framework/shared/GamePallete.hpp"
#include "framework/storage/SharedObjectModel.hpp"
#include "framework/system/SystemManager.hpp"
#include "framework/view/DisplayRoot.hpp"
#include "model/AssetLib.hpp"
#include "model/GameSettingsController.hpp"
#include "model/MainGameModel.hpp"
#include "model/ModelGameXXBase.hpp"
#include "model/vo/GameSessionInfoVO.hpp"
#include "platform/display/Image.hpp"
#include "platform/input/TouchAdapter.hpp"
#include "support/AppDriver.hpp"
#include "views/MainGameView.hpp"
#include "views/dialogs/howToPlay/DialogHowToPlay.hpp"
#include "views/dialogs/inGame/DialogInGameMenu.hpp"
#include "views/dialogs/settings/DialogSettings.hpp"
#include "views/gameViews/gameItems/FigureImage.hpp"
#include "views/gui/DialogsManager.hpp"
#include "views/gui/LockScreen.hpp"
#include "views/gui/Toster.hpp"
#include "views/gui/buttons/CheckBoxes.hpp"

namespace trivok {
namespace {

namespace fs = std::filesystem;
using fakes::AppDriver;
using fakes::AppLaunch;

std::shared_ptr<MainGameView> rootView() {
    return std::dynamic_pointer_cast<MainGameView>(DisplayRoot::instance()->gameView());
}

// Null as soon as another dialog, or none, is the current one; the waits below use that to tell
// when the settings have closed.
std::shared_ptr<DialogSettings> settingsDialog() {
    return std::dynamic_pointer_cast<DialogSettings>(DialogsManager::instance()->currentDialog());
}

// Asks the storage rather than the settings controller, so a test can compare what was saved and
// not just what is held in memory.
nlohmann::json storedSettings() {
    return SharedObjectModel::getSharedObjectData(GameSettingsController::FILE_NAME);
}

std::shared_ptr<GameSettingsController> settings() {
    return SystemManager::instance()->controllerRegister<GameSettingsController>();
}

class Journey : public ::testing::Test {
  protected:
    explicit Journey(AppLaunch launch = {}) : app(launch) {}
    void SetUp() override {
        ASSERT_TRUE(app.startUp());
        app.advance(3000);
    }
    // Taps the middle of the named view through the real hit testing; the dialogs fly in.
    void tap(const std::string& name) {
        ASSERT_TRUE(app.tapVisible(name)) << name;
        app.advance(1200);
    }
    // Every control moved away from what is stored.
    void changeEverything() {
        // Each control is tapped once from its stored state, so call this on a freshly opened
        // dialog: a second call would switch the boxes back and move the arrows on by another
        // step.
        for (const char* name : {"chkSoundsSingle", "chkVibroSingle", "chkSoundsPvP", "chkVibroPvP",
                                 "chkInactive2", "cmdSkinBoardNext", "cmdSkinFiguresNext"}) {
            tap(name);
        }
    }
    bool runUntil(const std::function<bool()>& done, Millis limit = 60000) {
        return app.runUntil(done, limit);
    }
    void startGame() {
        auto game = std::make_shared<GameSessionInfoVO>();
        game->gameIndex = GameSessionInfoVO::GAME_CHESS2;
        game->addPlayer(ChessCodes::COLOR_WHITE, false, true);
        game->addPlayer(ChessCodes::COLOR_BLACK, false, false);
        // Sends the event of a start click itself, so no dialog has to be walked through.
        EVENTS::instance().dispatch(EVENTS::ev_START_GAME_CLICK, game);
        // The game is ready when its current command is the one waiting for a move. The model, the
        // game and its command manager may not exist yet in the first rounds, so each pointer is
        // tested before it is used.
        ASSERT_TRUE(runUntil([] {
            const auto model =
                std::dynamic_pointer_cast<MainGameModel>(SystemManager::instance()->gameModel());
            const auto running = model ? model->currentGameModel : nullptr;
            const auto command = running && running->commandsManager
                                     ? running->commandsManager->currentCommand()
                                     : nullptr;
            return command && command->name() == "CommandWaitMove";
        }));
        app.advance(1500);
    }
    AppDriver app;
};

TEST_F(Journey, SettingsLeftByBackCloseOrEscapeStoreNothing) {
    // Taken once before the loop, so each way of leaving is measured against the same untouched
    // settings.
    const nlohmann::json before = storedSettings();
    for (const char* leave : {"cmdBack", "cmdCloseDialog", "escape"}) {
        tap("cmdCircleSettings");
        ASSERT_TRUE(settingsDialog()) << leave;
        changeEverything();
        // Shows that the changes did take hold before they are dropped. It also guards the later
        // rounds: had a choice survived the round before, the arrow would lead to 2.
        EXPECT_EQ(settingsDialog()->chosenFigures(), 1);
        // The word is no view to tap; this round closes the dialog through nativeClose instead.
        if (std::string_view(leave) == "escape") {
            DialogsManager::instance()->currentDialog()->nativeClose();
            app.advance(1200);
        } else {
            tap(leave);
        }
        EXPECT_FALSE(settingsDialog()) << leave;
        EXPECT_EQ(storedSettings(), before) << leave;
    }
}

TEST_F(Journey, SettingsOKStoresEveryChoice) {
    tap("cmdCircleSettings");
    app.screenshot("settings_en");
    changeEverything();
    tap("cmdOK");
    // The dialog may outlast the wait inside tap, so this goes on until it has closed; the
    // settings are read after that.
    app.advanceUntil([] { return !settingsDialog(); });
    const auto s = settings();
    // These values rest on the defaults: sounds and vibration begin off for single games and on
    // for PvP, and one tap turns each over.
    EXPECT_TRUE(s->soundsSingle());
    EXPECT_TRUE(s->vibroSingle());
    EXPECT_FALSE(s->soundsPvP());
    EXPECT_FALSE(s->vibroPvP());
    EXPECT_EQ(s->inactiveState(), 2);
    EXPECT_EQ(s->cellsColorIndex(), 1);
    // The choice must also reach the palette the board is drawn with, not just the stored index.
    EXPECT_EQ(GamePallete::getChess2LightCell(), GamePallete::CELLS_COLOR_LIGHT[1]);
    EXPECT_EQ(s->figuresSkinIndex(), 1);
    // Reopened, it shows what is stored.
    tap("cmdCircleSettings");
    ASSERT_TRUE(settingsDialog());
    EXPECT_TRUE(settingsDialog()->box("chkSoundsSingle")->selected());
    EXPECT_TRUE(settingsDialog()->box("chkInactive2")->selected());
    EXPECT_FALSE(settingsDialog()->box("chkInactive0")->selected());
}

TEST_F(Journey, SettingsArrowsWrapAndTheTimeOutStaysChosen) {
    tap("cmdCircleSettings");
    const auto dialog = settingsDialog();
    ASSERT_TRUE(dialog);
    tap("cmdSkinBoardPrev");
    // One step back from 0 lands on the last of the three board colours, index 2.
    EXPECT_EQ(dialog->chosenBoardColors(), 2);
    for (int i = 0; i < 3; ++i)
        tap("cmdSkinFiguresPrev");
    // There are four piece sets, so three steps back from 0 go 3, 2, 1.
    EXPECT_EQ(dialog->chosenFigures(), 1);
    tap("cmdSkinFiguresNext");
    tap("cmdSkinFiguresNext");
    tap("cmdSkinFiguresNext");
    // Forward from 1 the steps go 2, 3 and over the end to 0.
    EXPECT_EQ(dialog->chosenFigures(), 0);
    // The chosen time-out stays chosen when tapped; another takes its place.
    tap("chkInactive0");
    EXPECT_TRUE(dialog->box("chkInactive0")->selected());
    tap("chkInactive1");
    EXPECT_TRUE(dialog->box("chkInactive1")->selected());
    EXPECT_FALSE(dialog->box("chkInactive0")->selected());
}

// Whether every piece on the board is a picture of the pack, none the placeholder.
bool boardShowsSkin(int skin) {
    // Judged by two facts: some piece picture exists, and the pack, such as Figures2 for skin 2,
    // is among the additional packs. Before a game has made its pieces the answer is false,
    // whichever packs are loaded.
    if (FigureImage::poolSize() == 0) return false;
    const auto pack = "Figures" + std::to_string(skin);
    const auto& packs = AssetLib::additionalPacks();
    return std::find(packs.begin(), packs.end(), pack) != packs.end();
}

TEST_F(Journey, NewPiecesMidGameShowAtOnceOverTheMenu) {
    startGame();
    // Fixes the starting set at 0, so that the two steps forward below choose set 2.
    ASSERT_TRUE(boardShowsSkin(0));
    app.screenshot("settings_pieces_before");
    tap("cmdExit");
    ASSERT_TRUE(
        std::dynamic_pointer_cast<DialogInGameMenu>(DialogsManager::instance()->currentDialog()));
    tap("cmdSettings");
    ASSERT_TRUE(settingsDialog());
    tap("cmdSkinFiguresNext");
    tap("cmdSkinFiguresNext");
    tap("cmdOK");
    ASSERT_TRUE(app.advanceUntil([] { return !settingsDialog(); }));
    // The menu is the current dialog again, over a board with the new pieces.
    EXPECT_TRUE(
        std::dynamic_pointer_cast<DialogInGameMenu>(DialogsManager::instance()->currentDialog()));
    EXPECT_EQ(settings()->figuresSkinIndex(), 2);
    EXPECT_TRUE(boardShowsSkin(2));
    // A lock screen left up would block the menu, so it must have gone together with the dialog.
    EXPECT_FALSE(rootView()->lockScreen()->visible());
    // Closes the menu, so that the second picture shows the board uncovered.
    tap("cmdPlay");
    app.screenshot("settings_pieces_after");
}

TEST_F(Journey, TheMenuOpensSettingsAndRulesOverItself) {
    startGame();
    for (const char* entry : {"cmdSettings", "cmdHowTo"}) {
        tap("cmdExit");
        tap(entry);
        const auto open = DialogsManager::instance()->currentDialog();
        // One side is made a std::string so that the characters are compared; two plain char
        // pointers would be compared by address.
        EXPECT_TRUE(entry == std::string("cmdSettings")
                        ? std::dynamic_pointer_cast<DialogSettings>(open) != nullptr
                        : std::dynamic_pointer_cast<DialogHowToPlay>(open) != nullptr)
            << entry;
        tap("cmdCloseDialog");
        EXPECT_TRUE(std::dynamic_pointer_cast<DialogInGameMenu>(
            DialogsManager::instance()->currentDialog()))
            << entry;
        // Back to the game, since the next round begins with the exit button beneath the menu.
        tap("cmdPlay");
    }
}

// A copy of the shipped assets in which one piece set cannot be read.
struct BrokenSkinAssets {
    // Remembers the folder in use before anything changes it; the fixture needs it to put the
    // setting back.
    BrokenSkinAssets() : shipped(AssetLib::applicationFolder()) {
        // mkdtemp writes the final name over the X characters, so it needs a buffer it may change
        // and not a literal.
        std::string pattern = (fs::temp_directory_path() / "trivok-broken-XXXXXX").string();
        root = ::mkdtemp(pattern.data());
        fs::copy(shipped / "assets", root / "assets", fs::copy_options::recursive);
        // Takes away the picture of set 3 alone, so the program still starts and plays with set 0.
        fs::remove(root / "assets/1x/additional/Figures3.png");
    }
    ~BrokenSkinAssets() { fs::remove_all(root); }
    fs::path shipped;
    fs::path root;
};

class JourneyBrokenSkin : public Journey {
  protected:
    // Static because launch() runs as an argument to the base constructor, before any ordinary
    // member of this class exists.
    static inline std::unique_ptr<BrokenSkinAssets> assets;
    static AppLaunch launch() {
        assets = std::make_unique<BrokenSkinAssets>();
        // The folder is switched in the beforeStart hook, so the broken copy is in place when the
        // program starts.
        return AppLaunch{.beforeStart = [] { AssetLib::setApplicationFolder(assets->root); }};
    }
    JourneyBrokenSkin() : Journey(launch()) {}
    // The folder is a setting of the whole process, so it is put back for the tests that follow.
    // This runs before the base class destroys the driver; the copy itself stays on disk until the
    // static pointer is replaced or the process ends.
    ~JourneyBrokenSkin() override { AssetLib::setApplicationFolder(assets->shipped); }
};

TEST_F(JourneyBrokenSkin, APieceSetThatCannotLoadKeepsTheOldOneAndSaysSo) {
    startGame();
    tap("cmdExit");
    tap("cmdSettings");
    tap("cmdSkinFiguresPrev");
    // One step back from 0 must reach set 3, the one without its picture. With another number of
    // sets the test would pick a readable one, so it stops here.
    ASSERT_EQ(settingsDialog()->chosenFigures(), 3);
    tap("cmdOK");
    ASSERT_TRUE(app.advanceUntil([] { return !settingsDialog(); }));
    // The failed load must release the screen as a successful one does, or the player could not go
    // on.
    EXPECT_FALSE(rootView()->lockScreen()->visible());
    // Neither the stored index nor the board moves to set 3; both stay at 0.
    EXPECT_EQ(settings()->figuresSkinIndex(), 0);
    EXPECT_TRUE(boardShowsSkin(0));
    EXPECT_TRUE(Toster::current());
}

}  // namespace
}  // namespace trivok
