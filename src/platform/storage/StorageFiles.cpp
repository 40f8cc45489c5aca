#include "platform/storage/StorageFiles.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace trivok::storage {

namespace {
std::string errnoText(std::string_view what, const std::filesystem::path& path) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(errno);
}

// Writes all of `bytes`, retrying short writes and interruptions.
bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Makes a rename durable: the folder's entry is synced too.
void syncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}
}  // namespace

std::filesystem::path defaultDataFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && xdg[0] == '/') return std::filesystem::path(xdg) / "trivok";
    const char* home = std::getenv("HOME");
    const std::filesystem::path base = home != nullptr && home[0] == '/' ? home : "/tmp";
    return base / ".local" / "share" / "trivok";
}

bool isSafeName(std::string_view name) {
    if (name.empty() || name.front() == '/') return false;
    if (name.find('\\') != std::string_view::npos || name.find('\0') != std::string_view::npos) {
        return false;
    }
    std::size_t start = 0;
    while (start <= name.size()) {
        const std::size_t slash = std::min(name.find('/', start), name.size());
        const std::string_view part = name.substr(start, slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = slash + 1;
    }
    return true;
}

namespace {
ReadResult readRegular(const std::filesystem::path& path, bool followLinks) {
    ReadResult result;
    struct stat info {};
    if ((followLinks ? ::stat(path.c_str(), &info) : ::lstat(path.c_str(), &info)) != 0) {
        result.status = errno == ENOENT ? ReadStatus::Missing : ReadStatus::Failed;
        result.error = result.status == ReadStatus::Missing ? path.string() + " is missing"
                                                            : errnoText("cannot stat", path);
        return result;
    }
    result.status = ReadStatus::Failed;
    if (!S_ISREG(info.st_mode)) {
        result.error = path.string() + " is not a regular file";
        return result;
    }
    // Without blocking (nor following a link, unless asked), in case the entry changed since the
    // look.
    const int fd =
        ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | (followLinks ? 0 : O_NOFOLLOW));
    if (fd < 0) {
        result.error = errnoText("cannot open", path);
        return result;
    }
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        result.error = path.string() + " is not a regular file";
        return result;
    }
    std::string bytes;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            result.error = errnoText("cannot read", path);
            ::close(fd);
            return result;
        }
        if (n == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    result.status = ReadStatus::Ok;
    result.bytes = std::move(bytes);
    return result;
}
}  // namespace

ReadResult readFile(const std::filesystem::path& path) {
    return readRegular(path, false);
}

ReadResult readShippedFile(const std::filesystem::path& path) {
    return readRegular(path, true);
}

std::string ensureFolder(const std::filesystem::path& folder) {
    std::filesystem::path built;
    for (const auto& part : folder) {
        built /= part;
        if (::mkdir(built.c_str(), 0700) != 0 && errno != EEXIST) {
            return errnoText("cannot create", built);
        }
    }
    return {};
}

namespace {
constexpr int WRITE_ATTEMPTS = 3;

// One attempt; `vanished` is set when the temporary disappeared under it (another process's
// sweep), which is worth another attempt.
std::string writeOnce(const std::filesystem::path& path, std::string_view bytes, bool& vanished) {
    vanished = false;
    std::string pattern = path.string() + ".tmp-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());  // created 0600
    if (fd < 0) return errnoText("cannot create a temporary file for", path);
    const std::filesystem::path temp(name.data());
    // Held until the rename: a sweep takes only what nobody holds. (Where the file system keeps
    // no locks the write goes on unlocked.) A sweep between the creation and the lock leaves the
    // file unlinked, which the link count tells.
    (void)::flock(fd, LOCK_EX);
    struct stat info {};
    if (::fstat(fd, &info) != 0 || info.st_nlink == 0) {
        vanished = true;
        ::close(fd);
        return "the temporary file " + temp.string() + " vanished before it was written";
    }
    const bool written = ::fchmod(fd, 0600) == 0 && writeAll(fd, bytes) && ::fsync(fd) == 0;
    std::string error = written ? std::string() : errnoText("cannot write", temp);
    if (error.empty() && ::rename(temp.c_str(), path.c_str()) != 0) {
        vanished = errno == ENOENT;
        error = errnoText("cannot replace", path);
    }
    if (!error.empty()) ::unlink(temp.c_str());
    ::close(fd);  // and unlock; the bytes are synced already
    return error;
}
}  // namespace

WriteResult writeFileAtomic(const std::filesystem::path& path, std::string_view bytes) {
    WriteResult result;
    for (int attempt = 1; attempt <= WRITE_ATTEMPTS; ++attempt) {
        bool vanished = false;
        result.error = writeOnce(path, bytes, vanished);
        if (result.error.empty()) {
            syncFolder(path.parent_path());
            return result;
        }
        if (!vanished) return result;
        result.retries.push_back(result.error);
    }
    return result;
}

namespace {
// "NAME.json.tmp-" followed by the six letters or digits that mkstemp puts in.
bool isOurTemporary(const std::string& name) {
    static constexpr std::string_view MARK = ".json.tmp-";
    const std::size_t mark = name.rfind(MARK);
    if (mark == std::string::npos || mark == 0) return false;
    const std::string_view tail = std::string_view(name).substr(mark + MARK.size());
    return tail.size() == 6 && std::all_of(tail.begin(), tail.end(), [](char c) {
               return std::isalnum(static_cast<unsigned char>(c)) != 0;
           });
}

// Removes `path` when it is a regular file of this user that nobody holds locked: the lock is
// taken without waiting and kept over the unlink, and the entry must still be the file locked.
bool removeIfStale(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat held {};
    struct stat named {};
    const bool stale = ::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) &&
                       held.st_uid == ::geteuid() && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
                       ::lstat(path.c_str(), &named) == 0 && named.st_ino == held.st_ino &&
                       named.st_dev == held.st_dev;
    const bool removed = stale && ::unlink(path.c_str()) == 0;
    ::close(fd);
    return removed;
}
}  // namespace

int removeStaleTemporaries(const std::filesystem::path& folder) {
    int removed = 0;
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(folder, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        if (!isOurTemporary(it->path().filename().string())) continue;
        if (removeIfStale(it->path())) ++removed;
    }
    return removed;
}

std::string folderProblem(const std::filesystem::path& folder) {
    // The folder itself, or else the nearest part of its path that exists, must be a writable
    // folder: the rest is created at the first write.
    std::filesystem::path probe = folder;
    while (!probe.empty()) {
        struct stat info {};
        if (::stat(probe.c_str(), &info) == 0) {
            if (!S_ISDIR(info.st_mode)) return probe.string() + " is not a folder";
            if (::access(probe.c_str(), W_OK | X_OK) != 0) {
                return errnoText(probe == folder ? "cannot write in" : "cannot create", folder);
            }
            // A full disk refuses every write as surely as a missing right.
            struct statvfs room {};
            if (::statvfs(probe.c_str(), &room) == 0 &&
                (room.f_bavail == 0 || (room.f_files != 0 && room.f_favail == 0))) {
                return "no room left for " + folder.string();
            }
            return {};
        }
        if (errno != ENOENT) return errnoText("cannot reach", probe);
        std::filesystem::path parent = probe.parent_path();
        if (parent.empty()) parent = ".";  // a relative path starts in the working folder
        if (parent == probe) break;
        probe = parent;
    }
    return "cannot create " + folder.string();
}

std::optional<std::filesystem::path> setAside(const std::filesystem::path& path,
                                              std::string& error) {
    for (int n = 1; n < 1000; ++n) {
        std::filesystem::path target = path;
        target += ".corrupt-" + std::to_string(n);
        std::error_code ec;
        if (std::filesystem::exists(target, ec)) continue;
        // link + unlink never replaces an earlier set-aside file, unlike rename.
        if (::link(path.c_str(), target.c_str()) == 0) {
            ::unlink(path.c_str());
            syncFolder(path.parent_path());
            return target;
        }
        if (errno != EEXIST) {
            if (::rename(path.c_str(), target.c_str()) == 0) return target;
            error = errnoText("cannot set aside", path);
            return std::nullopt;
        }
    }
    error = "too many set-aside copies of " + path.string();
    return std::nullopt;
}

}  // namespace trivok::storage
