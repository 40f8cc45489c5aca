#include "framework/mobile/model/SharedObjectModel.hpp"

#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>

#include "framework/utils/JsonRead.hpp"
#include "framework/utils/Log.hpp"
#include "platform/storage/StorageFiles.hpp"

namespace trivok {

struct SharedObjectModel::OpenFile {
    nlohmann::json record = nlohmann::json::object();
    // False for a refused name, or an unreadable file that could not be set aside: such a file
    // lives in memory only, so nothing on disk is ever overwritten by it.
    bool writable = true;
};

namespace {
struct Storage {
    bool initialized = false;
    // Whether this run has removed the temporaries that a killed run left; done at the first use.
    bool swept = false;
    // Whether a failed write has been told, on stderr and to the listener, in this run.
    bool failureTold = false;
    std::filesystem::path folder;
    std::map<std::string, SharedObjectModel::OpenFile, std::less<>> index;  // nodes never move
    std::function<void(const std::string& error)> onWriteFailed;
};

Storage& files() {
    static Storage s;
    return s;
}

std::filesystem::path pathOf(std::string_view name) {
    return files().folder / (std::string(name) + ".json");
}
}  // namespace

void SharedObjectModel::initialize() {
    Storage& s = files();
    if (s.initialized) return;
    s.initialized = true;
    if (s.folder.empty()) s.folder = storage::defaultDataFolder();
}

void SharedObjectModel::setDataFolder(const std::filesystem::path& folder) {
    Storage& s = files();
    s.index.clear();
    s.folder = folder;
    s.initialized = true;
    s.swept = false;
    s.failureTold = false;
}

void SharedObjectModel::setWriteFailureListener(std::function<void(const std::string&)> listener) {
    files().onWriteFailed = std::move(listener);
}

void SharedObjectModel::removeStaleTemporaries() {
    // A run killed between a temporary file and its rename leaves the temporary behind; the file
    // it was to replace is still whole. Only the folders the files live in are looked at: the
    // data folder may be shared with anything.
    int removed = 0;
    for (const std::string_view sub : WRITTEN_FOLDERS)
        removed += storage::removeStaleTemporaries(files().folder / sub);
    if (removed > 0)
        Log::warn("SharedObjectModel :: removed", removed, "unfinished temporary files");
}

std::string SharedObjectModel::folderProblem() {
    return storage::folderProblem(dataFolder());
}

const std::filesystem::path& SharedObjectModel::dataFolder() {
    initialize();
    return files().folder;
}

SharedObjectModel::OpenFile& SharedObjectModel::open(std::string_view name) {
    initialize();
    Storage& s = files();
    if (const auto found = s.index.find(name); found != s.index.end()) return found->second;
    if (!s.swept) {
        s.swept = true;
        removeStaleTemporaries();
    }
    if (!storage::isSafeName(name)) {
        // Outside input may reach a name: one that could leave the folder gets a scratch record.
        Log::error("SharedObjectModel :: open :: refused file name", name);
        static OpenFile scratch;
        scratch = OpenFile{nlohmann::json::object(), false};
        return scratch;
    }
    OpenFile* file = &s.index.emplace(std::string(name), OpenFile{}).first->second;
    const std::filesystem::path path = pathOf(name);
    const storage::ReadResult read = storage::readFile(path);
    if (read.status == storage::ReadStatus::Missing) return *file;
    if (read.status == storage::ReadStatus::Ok) {
        nlohmann::json parsed = JsonRead::parse(read.bytes);
        if (parsed.is_object()) {
            file->record = std::move(parsed);
            return *file;
        }
    }
    std::string error;
    if (const auto aside = storage::setAside(path, error)) {
        Log::error("SharedObjectModel :: open :: unreadable file", name, "set aside as",
                   aside->filename().string(), read.error);
    } else {
        Log::error("SharedObjectModel :: open :: unreadable file", name,
                   "kept in memory only:", error);
        file->writable = false;
    }
    return *file;
}

nlohmann::json SharedObjectModel::getSetting(std::optional<std::string_view> file,
                                             std::string_view key) {
    return getSetting(file, key, nullptr);
}

nlohmann::json SharedObjectModel::getSetting(std::optional<std::string_view> file,
                                             std::string_view key, const nlohmann::json& fallback) {
    const nlohmann::json& record = open(file.value_or(FILE_UINFO)).record;
    const auto found = record.find(key);
    return found == record.end() ? fallback : *found;
}

std::string SharedObjectModel::getText(std::string_view file, std::string_view key,
                                       std::string_view fallback) {
    return JsonRead::textAt(open(file).record, key, fallback, file);
}

std::int64_t SharedObjectModel::getInteger(std::string_view file, std::string_view key,
                                           std::int64_t fallback) {
    return JsonRead::integerAt(open(file).record, key, fallback, file);
}

std::int64_t SharedObjectModel::getInteger(std::string_view file, std::string_view key,
                                           std::int64_t fallback, std::int64_t min,
                                           std::int64_t max) {
    return JsonRead::integerAt(open(file).record, key, fallback, file, min, max);
}

double SharedObjectModel::getNumber(std::string_view file, std::string_view key, double fallback) {
    return JsonRead::numberAt(open(file).record, key, fallback, file);
}

bool SharedObjectModel::getFlag(std::string_view file, std::string_view key, bool fallback) {
    return JsonRead::flagAt(open(file).record, key, fallback, file);
}

void SharedObjectModel::setSetting(std::string_view file, std::string_view key,
                                   nlohmann::json value) {
    open(file).record[std::string(key)] = std::move(value);
}

bool SharedObjectModel::hasData(std::string_view file, std::string_view key) {
    return open(file).record.contains(key);
}

nlohmann::json& SharedObjectModel::getSharedObjectData(std::string_view file) {
    nlohmann::json& record = open(file).record;
    if (!record.is_object()) record = nlohmann::json::object();  // a caller replaced it
    return record;
}

bool SharedObjectModel::write(std::string_view name, OpenFile& file) {
    if (!file.writable) {
        Log::error("SharedObjectModel :: flushData :: not written:", name);
        return false;
    }
    const std::filesystem::path path = pathOf(name);
    std::string error = storage::ensureFolder(path.parent_path());
    if (error.empty()) {
        if (!file.record.is_object()) file.record = nlohmann::json::object();
        // Invalid UTF-8 in a value is replaced rather than failing the whole file.
        const storage::WriteResult written = storage::writeFileAtomic(
            path, file.record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
        for (const std::string& retry : written.retries) {
            Log::warn("SharedObjectModel :: flushData ::", retry, ":: writing it again");
            std::fprintf(stderr, "trivok: %s: writing it again\n", retry.c_str());
        }
        error = written.error;
    }
    if (error.empty()) return true;
    Log::error("SharedObjectModel :: flushData ::", error);
    // Said once a run: a full disk fails every flush that follows.
    if (Storage& s = files(); !s.failureTold) {
        s.failureTold = true;
        std::fprintf(stderr, "trivok: %s: changes are not being saved\n", error.c_str());
        if (s.onWriteFailed) s.onWriteFailed(error);
    }
    return false;
}

bool SharedObjectModel::flushData(std::optional<std::string_view> file) {
    initialize();
    if (file) return write(*file, open(*file));
    bool all = true;
    for (auto& [name, open] : files().index)
        all = write(name, open) && all;
    return all;
}

bool SharedObjectModel::clear(std::optional<std::string_view> file) {
    initialize();
    if (file) {
        open(*file).record = nlohmann::json::object();
        return write(*file, open(*file));
    }
    bool all = true;
    for (auto& [name, open] : files().index) {
        open.record = nlohmann::json::object();
        all = write(name, open) && all;
    }
    return all;
}

}  // namespace trivok
