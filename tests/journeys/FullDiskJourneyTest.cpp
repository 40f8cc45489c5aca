// A data folder that fills up during a game: the player is told once, stderr says so once, and a
// start on the full folder sees it as a folder that cannot keep anything.

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/commonObjects/ChessCodes.hpp"
#include "framework/mobile/model/SharedObjectModel.hpp"
#include "journeys/Journey.hpp"
#include "views/gui/Toster.hpp"

namespace trivok {
namespace {

namespace fs = std::filesystem;
using journey::Player;
using journey::SeatSpec;

// The texts of the toast showing now; empty when none shows.
std::vector<std::string> toastTexts() {
    std::vector<std::string> texts;
    const std::function<void(const Node&)> collect = [&](const Node& node) {
        if (const auto* field = dynamic_cast<const TextField*>(&node)) {
            texts.push_back(field->text());
        }
        for (const NodePtr& child : node.children())
            collect(*child);
    };
    if (const auto toast = Toster::current()) collect(*toast);
    return texts;
}

bool shows(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

int count(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

// A data folder of 64 KB of its own, or, where no file system can be mounted, one whose folders
// are made read-only when it is "full" (which stops every write but the superuser's).
class SmallDataFolder {
  public:
    SmallDataFolder()
        : _scratch(fs::temp_directory_path() / ("trivok-full-" + std::to_string(::getpid()))),
          _data(_scratch / "data") {
        fs::remove_all(_scratch);
        fs::create_directories(_data);
        _mounted = ::mount("tmpfs", _data.c_str(), "tmpfs", 0, "size=64k,mode=0700") == 0;
    }
    ~SmallDataFolder() {
        if (_mounted) ::umount(_data.c_str());
        std::error_code error;
        fs::permissions(_data, fs::perms::owner_all, error);
        fs::permissions(_data / "offline", fs::perms::owner_all, error);
        fs::remove_all(_scratch, error);
    }
    [[nodiscard]] const fs::path& path() const { return _data; }
    [[nodiscard]] bool usable() const { return _mounted || ::geteuid() != 0; }
    // Leaves no byte of room.
    void fill() {
        if (!_mounted) {
            fs::permissions(_data / "offline", fs::perms::owner_read | fs::perms::owner_exec);
            fs::permissions(_data, fs::perms::owner_read | fs::perms::owner_exec);
            return;
        }
        std::ofstream filler(_data / "filler", std::ios::binary);
        const std::string block(4096, 'f');
        while (filler.write(block.data(), block.size()))
            filler.flush();
    }

  private:
    fs::path _scratch;
    fs::path _data;
    bool _mounted = false;
};

TEST(Journey, ADiskThatFillsMidGameIsToldOnceAndAFullOneAtTheStartToo) {
    struct Told {
        const char* language;
        const char* notSaved;    // a save failed
        const char* cannotKeep;  // the folder cannot keep anything from the start
    };
    for (const Told& told : {Told{"en", "Cannot save: the disk is full or cannot be written",
                                  "Progress and settings will not be saved"},
                             Told{"ru", "Не удаётся сохранить: диск полон или закрыт",
                                  "Прогресс и настройки не сохранятся"}}) {
        SCOPED_TRACE(told.language);
        SmallDataFolder folder;
        if (!folder.usable())
            GTEST_SKIP() << "no tmpfs to mount, and the superuser writes anywhere";
        fakes::AppLaunch launch;
        launch.language = told.language;
        launch.dataFolder = folder.path();
        {
            Player me(launch);
            ASSERT_TRUE(me.startUp());
            me.app.advance(Toster::RISE_MS + 100);
            ASSERT_EQ(Toster::current(), nullptr) << "the folder had room at the start";
            ASSERT_TRUE(fs::exists(folder.path() / "offline"));
            folder.fill();

            ::testing::internal::CaptureStderr();
            me.startGame(GameSessionInfoVO::GAME_CHESS2, {SeatSpec{ChessCodes::COLOR_WHITE},
                                                          SeatSpec{ChessCodes::COLOR_BLACK, true}});
            me.play2("e2-e4");
            ASSERT_TRUE(me.runUntil(&Player::waitingForPerson));
            me.app.advance(Toster::RISE_MS + 100);
            EXPECT_TRUE(shows(toastTexts(), told.notSaved)) << "the first failed save is told";
            EXPECT_FALSE(
                me.app.screenshot(std::string("journey_full_disk_toast_") + told.language).empty());
            me.app.advance(10'000);
            EXPECT_EQ(Toster::current(), nullptr);
            me.play2("d2-d4");
            ASSERT_TRUE(me.runUntil(&Player::waitingForPerson));
            me.app.advance(Toster::RISE_MS + 100);
            EXPECT_EQ(Toster::current(), nullptr) << "once a run";
            EXPECT_FALSE(SharedObjectModel::flushData());
            const std::string said = ::testing::internal::GetCapturedStderr();
            EXPECT_EQ(count(said, "changes are not being saved"), 1) << said;
        }
        {
            // A start on the full folder: it cannot keep anything, which is said once.
            Player me(launch);
            EXPECT_NE(SharedObjectModel::folderProblem(), "");
            ASSERT_TRUE(me.startUp());
            me.app.advance(Toster::RISE_MS + 100);
            EXPECT_TRUE(shows(toastTexts(), told.cannotKeep));
            me.app.advance(10'000);
            me.startGame(GameSessionInfoVO::GAME_CHESS2, {SeatSpec{ChessCodes::COLOR_WHITE},
                                                          SeatSpec{ChessCodes::COLOR_BLACK, true}});
            me.play2("e2-e4");
            ASSERT_TRUE(me.runUntil(&Player::waitingForPerson));
            me.app.advance(Toster::RISE_MS + 100);
            EXPECT_EQ(Toster::current(), nullptr) << "already told";
        }
    }
}

}  // namespace
}  // namespace trivok
