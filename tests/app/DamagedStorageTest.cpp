// Starts of the whole program over storage files that a former run, a crash or a person left
// damaged: every start reaches the main screen, every unreadable file is set aside with its bytes,
// and a good value beside a bad one is kept.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "framework/mobile/model/SharedObjectModel.hpp"
#include "framework/utils/Log.hpp"
#include "platform/display/Node.hpp"
#include "platform/text/TextField.hpp"
#include "support/AppDriver.hpp"
#include "views/gui/Toster.hpp"

namespace trivok {
namespace {

namespace fs = std::filesystem;
using fakes::AppDriver;
using fakes::AppLaunch;
using nlohmann::json;

// Gives the whole file as raw bytes. A file that cannot be opened yields an empty string, not an
// error, so a check on a missing file fails when its text is compared or parsed. A link is
// followed to its target.
std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// One storage file, the keys the program reads from it, and one good value to keep.
struct StoredFile {
    // Path below the data folder without ".json". It may hold a slash, as "offline/no" does, so
    // the folder above the file has to exist before the file is written.
    const char* name;
    std::vector<const char*> keys;
    // Has to be a key at the top level of the record: the tests overwrite it there and read it
    // back from there.
    const char* goodKey;
    json goodValue;
    // The record with `bad` in every key read; records inside get it in their fields too.
    std::function<json(const json& bad)> damaged;
};

json everyKey(const std::vector<const char*>& keys, const json& bad) {
    json record = json::object();
    for (const char* key : keys)
        record[key] = bad;
    return record;
}

// The order is part of the contract: the test parameter is an index into this list, and the names
// in fileName follow the same order.
std::vector<StoredFile> storedFiles() {
    const std::vector<const char*> config = {"game_lang", "exp", "config", "v"};
    const std::vector<const char*> uinfo = {"aliasName",   "avaurl",      "install_time", "launch",
                                            "gamesPlayed", "sent1",       "sent3",        "sent5",
                                            "sent10",      "last_soc_net"};
    const std::vector<const char*> gamesett = {"figskin",   "cellscolor", "inactiveState",
                                               "is1stsess", "soundsPvP",  "soundsSingle",
                                               "vibroPvP",  "vibroSingle"};
    const std::vector<const char*> profile = {"userRating", "userMoney", "userLevel",
                                              "userHints",  "energy",    "level"};
    // The lambdas capture the key lists by value, because the lists are locals that end with this
    // call while the lambdas live on in the returned records.
    return {
        {"config", config, "game_lang", "ru",
         [=](const json& bad) { return everyKey(config, bad); }},
        {"uinfo", uinfo, "aliasName", "Keeper",
         [=](const json& bad) { return everyKey(uinfo, bad); }},
        {"gamesett", gamesett, "figskin", 2,
         [=](const json& bad) { return everyKey(gamesett, bad); }},
        {"offline/no",
         {"saveName", "user", "user_boosters", "game_not_finished"},
         "saveName",
         "no",
         [=](const json& bad) {
             // "user" is a record of its own, so the bad value goes into each of its fields below,
             // while the other three keys hold the bad value itself.
             json record = everyKey({"saveName", "user_boosters", "game_not_finished"}, bad);
             record["user"] = everyKey(profile, bad);
             return record;
         }},
    };
}

// Values of every kind but the one a key holds, and numbers no key can hold.
const std::vector<json>& badValues() {
    static const std::vector<json> values = {"soon",
                                             1e308,
                                             -1e308,
                                             -1,
                                             2147483647,
                                             json::parse("18446744073709551615"),
                                             json::array({1, "x"}),
                                             json{{"a", json::object()}},
                                             true,
                                             nullptr};
    return values;
}

// The parameter is the index of a stored file, so each TEST_P below runs once for every file. Log
// output is swallowed while a test runs, since damaged files are its normal input.
class DamagedStorage : public ::testing::TestWithParam<int> {
  protected:
    DamagedStorage() {
        Log::setDebugOutput([](std::string_view) {});
    }
    // The sink is static and would outlive this fixture, so it is dropped here, or later tests in
    // the same process would stay silent too.
    ~DamagedStorage() override { Log::setDebugOutput(nullptr); }

    [[nodiscard]] const StoredFile& file() const {
        static const std::vector<StoredFile> files = storedFiles();
        return files[static_cast<std::size_t>(GetParam())];
    }
    // The suffix follows the extension: "offline/no" with ".corrupt-1" gives
    // offline/no.json.corrupt-1 below the folder.
    [[nodiscard]] fs::path pathIn(const fs::path& folder, const std::string& suffix = "") const {
        return folder / (std::string(file().name) + ".json" + suffix);
    }

    // Starts the program with what `prepare` leaves in the data folder; answers whether the main
    // screen showed, after the run's files were written as at the end of a run.
    bool startWith(const std::function<void(const fs::path& folder)>& prepare,
                   const std::function<void(const fs::path& folder)>& check) {
        AppLaunch launch;
        // The hook has to be set before the driver is made from the launch. No driver exists yet
        // to ask for the folder, so the hook asks the storage model.
        launch.beforeStart = [&] {
            const fs::path folder = SharedObjectModel::dataFolder();
            fs::create_directories(pathIn(folder).parent_path());
            prepare(folder);
        };
        AppDriver app(launch);
        // The answer is held back and returned last, so that the files are flushed and checked
        // even when the main screen did not show.
        const bool shown = app.startUp();
        EXPECT_TRUE(SharedObjectModel::flushData());
        // Runs while the driver is still alive, so a check can look at the values in memory as
        // well as at the files.
        check(app.dataFolder());
        return shown;
    }
};

// Every text written here is valid JSON and just its values are wrong, so the file must be
// repaired in place and not set aside. Each file gets one start per bad value and one more with a
// single good value among bad ones.
TEST_P(DamagedStorage, ValuesOfTheWrongKindInEveryKeyReadStillReachTheMainScreen) {
    for (const json& bad : badValues()) {
        SCOPED_TRACE(std::string(file().name) + " holding " + bad.dump() + " everywhere");
        const std::string bytes = file().damaged(bad).dump();
        EXPECT_TRUE(
            startWith([&](const fs::path& folder) { std::ofstream(pathIn(folder)) << bytes; },
                      [&](const fs::path& folder) {
                          EXPECT_FALSE(fs::exists(pathIn(folder, ".corrupt-1")))
                              << "a readable file is no damaged file";
                      }));
    }
    // A good value beside bad ones is kept, in the run and on disk.
    json record = file().damaged("soon");
    // Replaces one bad value after the record is filled. For "config" this leaves game_lang as
    // "ru" and exp, config and v as "soon".
    record[file().goodKey] = file().goodValue;
    EXPECT_TRUE(startWith(
        [&](const fs::path& folder) { std::ofstream(pathIn(folder)) << record.dump(); },
        [&](const fs::path& folder) {
            EXPECT_EQ(SharedObjectModel::getSetting(file().name, file().goodKey), file().goodValue);
            // The null default turns a lost key into a failed comparison instead of an exception.
            EXPECT_EQ(json::parse(slurp(pathIn(folder))).value(file().goodKey, json()),
                      file().goodValue);
        }));
}

TEST_P(DamagedStorage, AnUnreadableFileIsSetAsideWithItsBytesAndTheStartGoesOn) {
    // Well-formed JSON: one key holding 60000 arrays, each inside the other. Depth alone makes
    // this file unreadable, not a syntax error.
    const std::string deep = "{\"" + std::string(file().goodKey) +
                             "\":" + std::string(60'000, '[') + std::string(60'000, ']') + "}";
    // `make` puts the damaged thing where the storage file belongs; `kept` checks it at the path
    // it was moved to.
    struct Case {
        const char* what;
        std::function<void(const fs::path& target)> make;
        std::function<void(const fs::path& asideCopy)> kept;
    };
    // The process id keeps test processes running at the same time from sharing this file.
    const fs::path outside =
        fs::temp_directory_path() / ("trivok-outside-" + std::to_string(::getpid()) + ".json");
    // Valid JSON on purpose, so the link case is about the link and not about what it leads to.
    const std::string outsideBytes = R"({"v": 1})";
    std::ofstream(outside) << outsideBytes;
    // The lambdas refer to the locals above, which outlive the list. The FIFO is checked by its
    // type alone, because opening one for reading would block until a writer came.
    const std::vector<Case> cases = {
        {"nested 60000 deep", [&](const fs::path& p) { std::ofstream(p) << deep; },
         [&](const fs::path& aside) { EXPECT_EQ(slurp(aside), deep); }},
        {"cut short", [&](const fs::path& p) { std::ofstream(p) << R"({"v": [1,)"; },
         [&](const fs::path& aside) { EXPECT_EQ(slurp(aside), R"({"v": [1,)"); }},
        {"a FIFO", [&](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
         [&](const fs::path& aside) { EXPECT_TRUE(fs::is_fifo(aside)); }},
        {"a folder",
         [&](const fs::path& p) {
             fs::create_directory(p);
             // A file inside shows that the folder was moved whole, not emptied or made anew.
             std::ofstream(p / "inside") << "kept";
         },
         [&](const fs::path& aside) { EXPECT_EQ(slurp(aside / "inside"), "kept"); }},
        {"a link out of the folder", [&](const fs::path& p) { fs::create_symlink(outside, p); },
         [&](const fs::path& aside) {
             // The link itself has to be moved and still point to the same place, while the file
             // it leads to keeps its bytes.
             EXPECT_EQ(fs::read_symlink(aside), outside);
             EXPECT_EQ(slurp(outside), outsideBytes) << "never written through";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(file().name) + " is " + c.what);
        EXPECT_TRUE(
            startWith([&](const fs::path& folder) { c.make(pathIn(folder)); },
                      [&](const fs::path& folder) {
                          const fs::path aside = pathIn(folder, ".corrupt-1");
                          // symlink_status looks at the entry without following a link. A failed
                          // ASSERT leaves just this lambda, so `kept` is not run on a missing path
                          // and the next case still follows.
                          ASSERT_TRUE(fs::exists(fs::symlink_status(aside)));
                          c.kept(aside);
                          // Following links here would let a link left in place pass, since its
                          // target is a regular file.
                          EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(pathIn(folder))))
                              << "the run writes a file of its own in its place";
                      }));
    }
    fs::remove(outside);
}

TEST_P(DamagedStorage, AStartAfterAKillBeforeTheRenameKeepsTheLastWholeFileAndNoTemporary) {
    json whole = json::object();
    whole[file().goodKey] = file().goodValue;
    json newer = whole;
    newer[file().goodKey] = "never renamed";
    EXPECT_TRUE(startWith(
        [&](const fs::path& folder) {
            std::ofstream(pathIn(folder)) << whole.dump();
            // Two leftovers of an unfinished write: one complete and readable, which still must
            // not win over the real file, and one cut to five characters, for "config" {"gam.
            std::ofstream(pathIn(folder, ".tmp-Ab12Cd")) << newer.dump();
            std::ofstream(pathIn(folder, ".tmp-x9Y8z7")) << newer.dump().substr(0, 5);
        },
        [&](const fs::path& folder) {
            // Recursive, because the temporaries of "offline/no" lie one folder further down.
            for (const auto& entry : fs::recursive_directory_iterator(folder)) {
                EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos)
                    << entry.path();
            }
            EXPECT_EQ(json::parse(slurp(pathIn(folder))).value(file().goodKey, json()),
                      file().goodValue);
        }));
}

// GoogleTest takes letters, digits and underscores in these names, so "offline/no" appears without
// its slash.
std::string fileName(const ::testing::TestParamInfo<int>& param) {
    static const std::vector<std::string> names = {"config", "uinfo", "gamesett", "offlineNo"};
    return names[static_cast<std::size_t>(param.param)];
}

// The texts of the node and everything under it.
void collectTexts(const Node& node, std::vector<std::string>& out) {
    // Takes the node's own text before those of its children, depth first; nodes that are not text
    // fields add nothing themselves.
    if (const auto* field = dynamic_cast<const TextField*>(&node)) out.push_back(field->text());
    for (const NodePtr& child : node.children())
        collectTexts(*child, out);
}

// Tries three folders that cannot be used: a path that is a file, a path below that file, and a
// path in a folder without write permission.
TEST(UnwritableDataFolder, StartsInMemoryAndSaysSoOnceOverTheMainScreen) {
    const fs::path scratch =
        fs::temp_directory_path() / ("trivok-unwritable-" + std::to_string(::getpid()));
    fs::create_directories(scratch);
    std::ofstream(scratch / "a-file") << "not a folder";
    fs::create_directory(scratch / "locked");
    // Replaces all permissions: the folder can be listed and entered, but nothing can be created
    // in it.
    fs::permissions(scratch / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    const bool root = ::geteuid() == 0;  // the superuser writes anywhere
    for (const fs::path& folder :
         {scratch / "a-file", scratch / "a-file" / "below", scratch / "locked" / "data"}) {
        // Skips just the third path, the one whose refusal rests on permissions; the two built on
        // a file fail for the superuser as well.
        if (root && folder.parent_path() == scratch / "locked") continue;
        SCOPED_TRACE(folder.string());
        AppLaunch launch;
        launch.dataFolder = folder;
        AppDriver app(launch);
        // The problem is known as soon as the driver is made, before the main screen is reached.
        EXPECT_FALSE(SharedObjectModel::folderProblem().empty());
        ASSERT_TRUE(app.startUp());
        // Lets the toast finish rising, with 100 ms to spare, before it is looked for.
        app.advance(Toster::RISE_MS + 100);
        const auto toast = Toster::current();
        ASSERT_NE(toast, nullptr) << "the player is told";
        std::vector<std::string> texts;
        collectTexts(*toast, texts);
        EXPECT_NE(std::find(texts.begin(), texts.end(), "Progress and settings will not be saved"),
                  texts.end());
        app.advance(10'000);
        EXPECT_EQ(Toster::current(), nullptr) << "once";
        // With nowhere to write, the flush has to report failure rather than pretend the data was
        // kept.
        EXPECT_FALSE(SharedObjectModel::flushData());
    }
    // The file in the folder's way must not be deleted or overwritten to make room.
    EXPECT_EQ(slurp(scratch / "a-file"), "not a folder");
    // Deleting what a folder holds needs write permission on it, so this comes before the removal.
    fs::permissions(scratch / "locked", fs::perms::owner_all);
    fs::remove_all(scratch);
}

TEST(UnwritableDataFolder, AWritableFolderIsNoProblemEvenBeforeItExists) {
    AppDriver app;
    EXPECT_EQ(SharedObjectModel::folderProblem(), "");
    ASSERT_TRUE(app.startUp());
    // The same wait after which the test above finds its toast, so finding none here means that no
    // warning was raised.
    app.advance(Toster::RISE_MS + 100);
    EXPECT_EQ(Toster::current(), nullptr);
}

// Range leaves out its end, giving 0 to 3. A file added to storedFiles needs a higher end here and
// a name in fileName.
INSTANTIATE_TEST_SUITE_P(EachFile, DamagedStorage, ::testing::Range(0, 4), fileName);

}  // namespace
}  // namespace trivok
