/*
 * These tests drive the static SharedObjectModel store against real files in a scratch folder, and
 * compare what it answers from memory with what lies on disk. The fixture names the folder and
 * gathers the log. Calling setDataFolder again stands for a restart: values in memory are dropped,
 * and the next use reads the files afresh. Forked children play a second copy of the program or
 * one that dies, and a byte through a pipe tells the parent when to go on.
 */
#include "framework/mobile/model/SharedObjectModel.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "framework/utils/Log.hpp"

namespace trivok {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Answers an empty string for a file that cannot be opened, so a comparison with expected text
// fails instead of throwing. Binary mode keeps the bytes exact.
std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Runs `body` in a child process that reports through a pipe; answers the child's pid and the
// pipe's reading end.
std::pair<pid_t, int> spawn(const std::function<void(int)>& body) {
    int fds[2];
    EXPECT_EQ(::pipe(fds), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        // After the body the child leaves by _exit, so the fixture's destructor, which deletes the
        // scratch folder, does not run a second time in the child.
        body(fds[1]);
        ::_exit(0);
    }
    ::close(fds[1]);
    // The parent has given up its writing end, so a read here ends with 0 bytes if the child dies
    // before it reports, instead of waiting for good. The caller has to close the descriptor and
    // reap the pid.
    return {pid, fds[0]};
}

// Answers the raw wait status: 0 means a normal exit with code 0, and a kill has to be asked for
// with WIFSIGNALED.
int waitFor(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
}

// Each test has a data folder of its own inside a scratch folder, and a silent log.
class Storage : public ::testing::Test {
  protected:
    Storage() {
        std::string pattern = (fs::temp_directory_path() / "trivok-storage-XXXXXX").string();
        // mkdtemp writes the chosen name over the six X's, which is why the pattern is a string
        // that can be changed.
        scratch = ::mkdtemp(pattern.data());
        // The data folder is only named, not created, so a test can see that a flush makes it.
        // Tests that plant files create it first.
        folder = scratch / "data";
        SharedObjectModel::setDataFolder(folder);
        Log::adoptThisThread();
        Log::setDebugOutput([this](std::string_view line) { logged.emplace_back(line); });
    }
    ~Storage() override {
        // The output captures this fixture, so it has to go before the logged lines do.
        Log::setDebugOutput(nullptr);
        fs::remove_all(scratch);
    }

    fs::path scratch, folder;
    std::vector<std::string> logged;
};

TEST_F(Storage, SettingsLiveInMemoryUntilAFlush) {
    EXPECT_EQ(SharedObjectModel::getSetting("gamesett", "sound", 1), 1);
    SharedObjectModel::setSetting("gamesett", "sound", nullptr);
    EXPECT_TRUE(SharedObjectModel::getSetting("gamesett", "sound", 1).is_null())
        << "a stored null is a value";
    SharedObjectModel::setSetting("uinfo", "aliasName", "Player 007");
    // Without a file name the lookup still finds the value stored under "uinfo" one line earlier.
    EXPECT_EQ(SharedObjectModel::getSetting(std::nullopt, "aliasName"), "Player 007");
    // The call hands out the live data: the assignment through it is what hasData sees on the next
    // line. The key belongs to "offline/vk" alone.
    SharedObjectModel::getSharedObjectData("offline/vk")["user"] = {{"rating", 1500}};
    EXPECT_TRUE(SharedObjectModel::hasData("offline/vk", "user"));
    EXPECT_FALSE(SharedObjectModel::hasData("offline/ok", "user"));
    EXPECT_FALSE(fs::exists(folder)) << "nothing reaches the disk before a flush";
    SharedObjectModel::setSetting("gamesett", "skin", "3");
    EXPECT_EQ(SharedObjectModel::getInteger("gamesett", "skin", 0), 0) << "a text is no number";
    EXPECT_EQ(SharedObjectModel::getText("gamesett", "skin"), "3");
    // "sound" holds null here. getSetting answers that null, while getFlag falls back to its
    // default, true.
    EXPECT_TRUE(SharedObjectModel::getFlag("gamesett", "sound", true));
    ASSERT_TRUE(SharedObjectModel::flushData());
    EXPECT_EQ(json::parse(slurp(folder / "offline" / "vk.json"))["user"]["rating"], 1500);
    EXPECT_EQ(fs::status(folder).permissions(), fs::perms::owner_all);
    EXPECT_EQ(fs::status(folder / "uinfo.json").permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(Storage, AFlushedValueSurvivesANewProcess) {
    // After the fork the child has its own copy of memory, so the value can reach the parent only
    // through the file.
    const auto [pid, pipe] = spawn([&](int) {
        SharedObjectModel::setSetting("config", "game_lang", "ru");
        SharedObjectModel::flushData("config");
    });
    ::close(pipe);
    ASSERT_EQ(waitFor(pid), 0);
    SharedObjectModel::setDataFolder(folder);
    EXPECT_EQ(SharedObjectModel::getSetting("config", "game_lang"), "ru");
}

TEST_F(Storage, AKilledProcessLeavesTheOldFileWhole) {
    SharedObjectModel::setSetting("config", "v", 1);
    ASSERT_TRUE(SharedObjectModel::flushData("config"));
    // The child sets a value without flushing, then rewrites another file without pause until
    // it is killed somewhere inside a write.
    const auto [pid, pipe] = spawn([&](int report) {
        // Only "saves" is flushed below, so this 2 must stay in the child's memory and the file
        // must still say 1.
        SharedObjectModel::setSetting("config", "v", 2);
        const std::string big(200'000, 'x');
        for (int i = 0;; ++i) {
            SharedObjectModel::setSetting("saves", "n", i);
            SharedObjectModel::setSetting("saves", "blob", big);
            SharedObjectModel::flushData("saves");
            // Sent after the flush of n = 3 has returned, so the parent knows that version is on
            // disk. This is where the lower bound of 3 at the end comes from.
            if (i == 3) (void)::write(report, "r", 1);
        }
    });
    char ready = 0;
    ASSERT_EQ(::read(pipe, &ready, 1), 1);
    ::kill(pid, SIGKILL);
    EXPECT_TRUE(WIFSIGNALED(waitFor(pid)));
    ::close(pipe);
    // A kill inside a write, most likely between the temporary file and its rename; the next
    // start removes such leftovers and keeps the last whole file.
    const auto temporaries = [&] {
        // Looks at the top folder only. The leftover planted in "offline" is covered by the
        // is_empty check.
        int n = 0;
        for (const auto& entry : fs::directory_iterator(folder))
            n += entry.path().filename().string().find(".json.tmp-") != std::string::npos;
        return n;
    };
    // mkstemp fills six characters, so the tails ab12CD and Zz9yX0 match the pattern, and "keep"
    // with its four does not.
    std::ofstream(folder / "offline.json.tmp-ab12CD") << "{";
    fs::create_directories(folder / "offline");
    std::ofstream(folder / "offline" / "no.json.tmp-Zz9yX0") << R"({"user":)";
    std::ofstream(folder / "notes.json.tmp-keep") << "not ours: the tail is no mkstemp tail";
    SharedObjectModel::setDataFolder(folder);
    EXPECT_EQ(SharedObjectModel::getSetting("config", "v"), 1);
    EXPECT_EQ(temporaries(), 1) << "only the file that is not of our pattern stays";
    EXPECT_TRUE(fs::exists(folder / "notes.json.tmp-keep"));
    EXPECT_TRUE(fs::is_empty(folder / "offline"));
    EXPECT_GE(SharedObjectModel::getSetting("saves", "n", -1), 3) << "a whole earlier version";
    EXPECT_EQ(SharedObjectModel::getSetting("saves", "blob", "").get<std::string>().size(),
              200'000U);
}

TEST_F(Storage, TheSweepTakesOnlyOurDeadTemporariesAndNeverAWriteInFlight) {
    fs::create_directories(folder / "other-app" / "deep");
    const fs::path foreign = folder / "other-app" / "deep" / "settings.json.tmp-AbC123";
    const fs::path dead = folder / "gamesett.json.tmp-Dd4eF5";
    const fs::path live = folder / "config.json.tmp-Lv6gH7";
    std::ofstream(foreign) << "another program's";
    std::ofstream(dead) << "{";
    std::ofstream(live) << "{";
    // Another copy of the program in the middle of its write holds its temporary locked.
    const auto [holder, holding] = spawn([&](int report) {
        const int fd = ::open(live.c_str(), O_RDWR);
        // A child that cannot take the lock exits without writing, and the parent's read then
        // answers 0 and stops the test. The lock lasts as long as the child keeps the descriptor
        // open.
        if (fd < 0 || ::flock(fd, LOCK_EX) != 0) ::_exit(1);
        (void)::write(report, "h", 1);
        ::pause();
    });
    char held = 0;
    ASSERT_EQ(::read(holding, &held, 1), 1);
    SharedObjectModel::setDataFolder(folder);
    EXPECT_FALSE(SharedObjectModel::hasData("uinfo", "k"));  // the first use sweeps
    EXPECT_FALSE(fs::exists(dead));
    EXPECT_TRUE(fs::exists(live)) << "a live copy's write is left alone";
    EXPECT_TRUE(fs::exists(foreign)) << "nothing below the folders we write is looked at";
    ::kill(holder, SIGKILL);
    // Waiting for the child makes sure that its lock is gone before the next sweep looks at the
    // file.
    waitFor(holder);
    ::close(holding);
    SharedObjectModel::setDataFolder(folder);
    EXPECT_FALSE(SharedObjectModel::hasData("uinfo", "k"));
    EXPECT_FALSE(fs::exists(live)) << "once its process is gone it is a leftover";
    EXPECT_TRUE(fs::exists(foreign));

    // A real second copy writing without pause while this one starts again and again: every one
    // of its writes lands.
    const auto [writer, writing] = spawn([&](int report) {
        const std::string big(100'000, 'x');
        bool all = true;
        for (int i = 0; i < 150; ++i) {
            SharedObjectModel::setSetting("saves", "n", i);
            SharedObjectModel::setSetting("saves", "blob", big);
            // The flush stands on the left of &&, so it runs even after an earlier one failed.
            all = SharedObjectModel::flushData("saves") && all;
        }
        (void)::write(report, all ? "y" : "n", 1);
    });
    char done = 0;
    for (int starts = 0; starts < 100'000; ++starts) {
        SharedObjectModel::setDataFolder(folder);
        (void)SharedObjectModel::hasData("uinfo", "k");
        pollfd ready{writing, POLLIN, 0};
        // A timeout of 0 only looks at the pipe, so restarts follow one another without a pause
        // until the writer reports or closes its end. The count bounds the loop.
        if (::poll(&ready, 1, 0) == 1) break;
    }
    ASSERT_EQ(::read(writing, &done, 1), 1);
    EXPECT_EQ(done, 'y') << "a write of the other copy failed";
    EXPECT_EQ(waitFor(writer), 0);
    ::close(writing);
    SharedObjectModel::setDataFolder(folder);
    EXPECT_EQ(SharedObjectModel::getSetting("saves", "n"), 149);
}

TEST_F(Storage, ACorruptFileIsSetAsideNotOverwritten) {
    fs::create_directories(folder);
    // The first text is cut off and does not parse. The second is valid JSON but an array, not an
    // object. The second round also overwrites the good file that the first round flushed, and
    // hasData shows that the old v = 2 is no longer in memory.
    for (const char* garbage : {"{\"v\": 1,", "[1, 2]"}) {
        std::ofstream(folder / "gamesett.json") << garbage;
        SharedObjectModel::setDataFolder(folder);
        EXPECT_FALSE(SharedObjectModel::hasData("gamesett", "v"));
        SharedObjectModel::setSetting("gamesett", "v", 2);
        ASSERT_TRUE(SharedObjectModel::flushData("gamesett"));
    }
    EXPECT_EQ(slurp(folder / "gamesett.json.corrupt-1"), "{\"v\": 1,");
    EXPECT_EQ(slurp(folder / "gamesett.json.corrupt-2"), "[1, 2]");
    EXPECT_EQ(json::parse(slurp(folder / "gamesett.json"))["v"], 2);
    ASSERT_FALSE(logged.empty());
    EXPECT_NE(logged.back().find("set aside as gamesett.json.corrupt-2"), std::string::npos);
}

TEST_F(Storage, WhatIsNoRegularFileOrNestsTooDeepIsSetAsideWithoutBlocking) {
    fs::create_directories(folder / "offline");
    const fs::path outside = scratch / "elsewhere.json";
    std::ofstream(outside) << R"({"v": 1})";
    // The brackets match, so this is well-formed JSON that is refused for its depth alone.
    const std::string deep = "{\"v\":" + std::string(60'000, '[') + std::string(60'000, ']') + "}";
    std::ofstream(folder / "deep.json") << deep;
    // Nobody writes to this pipe, so a plain blocking open for reading would hang the test.
    ASSERT_EQ(::mkfifo((folder / "fifo.json").c_str(), 0600), 0);
    fs::create_directory(folder / "folder.json");
    std::ofstream(folder / "folder.json" / "inside") << "kept";
    fs::create_symlink(outside, folder / "link.json");
    fs::create_symlink(outside, folder / "offline" / "no.json");
    for (const char* name : {"deep", "fifo", "folder", "link", "offline/no"}) {
        EXPECT_FALSE(SharedObjectModel::hasData(name, "v")) << name;
        SharedObjectModel::setSetting(name, "v", 2);
        EXPECT_TRUE(SharedObjectModel::flushData(name)) << name;
        EXPECT_EQ(json::parse(slurp(folder / (std::string(name) + ".json")))["v"], 2) << name;
        // symlink_status asks about the entry itself, so a moved link counts as a link, whatever
        // it points to.
        EXPECT_TRUE(
            fs::exists(fs::symlink_status(folder / (std::string(name) + ".json.corrupt-1"))))
            << name;
    }
    EXPECT_EQ(slurp(folder / "deep.json.corrupt-1"), deep);
    EXPECT_TRUE(fs::is_fifo(folder / "fifo.json.corrupt-1"));
    EXPECT_EQ(slurp(folder / "folder.json.corrupt-1" / "inside"), "kept");
    EXPECT_EQ(fs::read_symlink(folder / "link.json.corrupt-1"), outside);
    EXPECT_EQ(slurp(outside), R"({"v": 1})") << "a link is never followed, read or written through";
}

TEST_F(Storage, AFailedFlushIsLoggedAndLeavesTheOldFileWhole) {
    // A name so long that the temporary file beside it cannot be created.
    const std::string name(250, 'n');
    fs::create_directories(folder);
    // 250 letters and ".json" make 255 bytes, the usual limit for one file name. With ".tmp-" and
    // six characters more the temporary would need 266.
    std::ofstream(folder / (name + ".json")) << R"({"v": 1})";
    SharedObjectModel::setSetting(name, "v", 2);
    EXPECT_FALSE(SharedObjectModel::flushData(name));
    EXPECT_EQ(slurp(folder / (name + ".json")), R"({"v": 1})");
    ASSERT_FALSE(logged.empty());
    EXPECT_NE(logged.back().find("SharedObjectModel :: flushData ::"), std::string::npos);
    EXPECT_EQ(SharedObjectModel::getSetting(name, "v"), 2) << "memory keeps the new value";
}

TEST_F(Storage, ANameCannotLeaveTheFolder) {
    for (const char* name : {"../escape", "/tmp/escape", "offline/../../escape", "a//b", "a\\b", "",
                             ".", "offline/", "./x"}) {
        // Setting a value under a refused name is no error: nothing is kept, and only the flush
        // answers false.
        SharedObjectModel::setSetting(name, "k", 1);
        EXPECT_FALSE(SharedObjectModel::hasData(name, "k")) << name;
        EXPECT_FALSE(SharedObjectModel::flushData(name)) << name;
    }
    EXPECT_TRUE(SharedObjectModel::flushData()) << "refused names are not among the open files";
    // From the data folder both "../escape" and "offline/../../escape" would end here, beside it.
    EXPECT_FALSE(fs::exists(scratch / "escape.json"));
    EXPECT_FALSE(fs::exists("/tmp/escape.json"));
}

TEST_F(Storage, FlushAndClearWithoutANameTouchOnlyFilesOfThisRun) {
    fs::create_directories(folder);
    std::ofstream(folder / "untouched.json") << R"({"keep": true})";
    std::ofstream(folder / "dlgsett.json") << R"({"mode": 1})";
    SharedObjectModel::setDataFolder(folder);
    // Reading is enough to make "dlgsett" one of the open files, so clear empties it to {}.
    // "untouched" is never asked for and keeps its text.
    EXPECT_EQ(SharedObjectModel::getSetting("dlgsett", "mode"), 1);
    ASSERT_TRUE(SharedObjectModel::clear());
    EXPECT_EQ(slurp(folder / "dlgsett.json"), "{}");
    EXPECT_EQ(slurp(folder / "untouched.json"), R"({"keep": true})");
}

}  // namespace
}  // namespace trivok
