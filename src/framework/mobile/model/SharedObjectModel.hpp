#pragma once
// The application's persistent storage: named files of keys and values (JSON records) under the
// data folder. A file is read at its first use and stays open for the run; reads and writes work
// on its record in memory, which reaches the disk only when the file is flushed. Names may hold
// slashes ("offline/vk") but can never leave the folder. A file that cannot be read is set aside
// under another name and the run starts it empty, so the saves in it are never overwritten:
// that is a file that is no JSON object, nests too deep, or is not a regular file at all.

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace trivok {

class SharedObjectModel {
  public:
    static constexpr std::string_view FILE_UINFO = "uinfo";
    static constexpr std::string_view FILE_CONFIG = "config";
    static constexpr std::string_view FILE_DEBUG = "debug";
    // The folders, below the data folder, that files are written in ("" is the folder itself;
    // the offline saves are "offline/NAME"). The start-up sweep of leftovers looks only here.
    static constexpr std::array<std::string_view, 2> WRITTEN_FOLDERS = {"", "offline"};

    // Prepares the storage; only the first call does anything, and every operation calls it.
    static void initialize();
    // Where the files live ($XDG_DATA_HOME/trivok unless set, e.g. by --data-dir). Changing it
    // forgets the open files, unflushed changes included.
    static void setDataFolder(const std::filesystem::path& folder);
    static const std::filesystem::path& dataFolder();
    // Why the data folder cannot keep the files (so every change lives in memory only), or the
    // empty text when it can.
    static std::string folderProblem();

    // The value under `key`, even when it is null; `fallback` (null when omitted) when the
    // record has no such key. No file name means "uinfo".
    static nlohmann::json getSetting(std::optional<std::string_view> file, std::string_view key);
    static nlohmann::json getSetting(std::optional<std::string_view> file, std::string_view key,
                                     const nlohmann::json& fallback);
    // The value under `key` when it has the kind asked for, else `fallback` (a wrong kind is
    // logged): a stored file is outside input, so a read never throws. An integer read accepts
    // a whole number only; a number read any finite one.
    static std::string getText(std::string_view file, std::string_view key,
                               std::string_view fallback = "");
    static std::int64_t getInteger(std::string_view file, std::string_view key,
                                   std::int64_t fallback = 0);
    // The same, but a value outside [min, max] also gives the fallback.
    static std::int64_t getInteger(std::string_view file, std::string_view key,
                                   std::int64_t fallback, std::int64_t min, std::int64_t max);
    static double getNumber(std::string_view file, std::string_view key, double fallback = 0);
    static bool getFlag(std::string_view file, std::string_view key, bool fallback = false);
    static void setSetting(std::string_view file, std::string_view key, nlohmann::json value);
    static bool hasData(std::string_view file, std::string_view key);
    // The record itself: changes to it are changes to the file.
    static nlohmann::json& getSharedObjectData(std::string_view file);

    // Writes the file, or with none every file opened in this run. Answers whether all were
    // written; a failure is logged (the first of a run also on stderr) and leaves the file on
    // disk as it was.
    static bool flushData(std::optional<std::string_view> file = std::nullopt);
    // Called at the first failed write of a run (of the data folder), with its error, so that the
    // player can be told once.
    static void setWriteFailureListener(std::function<void(const std::string& error)> listener);
    // Empties the file, on disk too; with none, every file opened in this run.
    static bool clear(std::optional<std::string_view> file = std::nullopt);

    struct OpenFile;

  private:
    static void removeStaleTemporaries();
    static OpenFile& open(std::string_view file);
    static bool write(std::string_view name, OpenFile& file);
};

}  // namespace trivok
