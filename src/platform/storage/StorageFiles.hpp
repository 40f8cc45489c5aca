#pragma once
// The files of local storage on disk: names checked so they cannot leave the data folder, reads
// that tell a missing file from an unreadable one, and writes that replace a file atomically
// (temporary file, fsync, rename), readable by the user alone.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace trivok::storage {

// $XDG_DATA_HOME/trivok, or ~/.local/share/trivok when that is unset or not absolute.
std::filesystem::path defaultDataFolder();

// A name of slash-separated parts, none empty, "." or "..", no backslash, not absolute.
bool isSafeName(std::string_view name);

// Failed covers anything that is not a regular file (a folder, a FIFO, a device, a symbolic link):
// such an entry is never opened for reading in a way that could block, nor followed.
enum class ReadStatus { Ok, Missing, Failed };
struct ReadResult {
    ReadStatus status = ReadStatus::Missing;
    std::string bytes;
    std::string error;  // why it is not Ok, naming the path
};
ReadResult readFile(const std::filesystem::path& path);
// The same for the files the program ships (pictures, fonts, sounds): a symbolic link is
// followed, but what it leads to must be a regular file too.
ReadResult readShippedFile(const std::filesystem::path& path);

// Creates the folder and its parents, user-only (0700). Answers an error text, empty on success.
std::string ensureFolder(const std::filesystem::path& folder);

struct WriteResult {
    std::string error;                 // empty on success
    std::vector<std::string> retries;  // why an attempt was made again (a vanished temporary)
};
// Replaces `path` by `bytes` whole or not at all; the file is 0600. On failure the old file is
// untouched. The temporary ("NAME.tmp-XXXXXX" beside it) is locked from its creation to its
// rename, so that another process's sweep leaves it alone; should it vanish all the same, the
// write is made again, a few times at most.
WriteResult writeFileAtomic(const std::filesystem::path& path, std::string_view bytes);

// Deletes, in `folder` alone (no subfolder is entered), the temporaries that a write killed
// before its rename left: names of writeFileAtomic's own pattern ("NAME.json.tmp-XXXXXX"),
// regular files of this user that no live process holds locked. A temporary of another running
// copy is locked and stays. Answers how many were removed.
int removeStaleTemporaries(const std::filesystem::path& folder);

// Why `folder` cannot hold the storage files (not a folder, cannot be created or written, no room
// left on its disk), or the empty text when it can. Creates nothing.
std::string folderProblem(const std::filesystem::path& folder);

// Renames an unusable file out of the way ("name.corrupt-1", "-2", ...); answers the new path,
// or none with `error` set.
std::optional<std::filesystem::path> setAside(const std::filesystem::path& path,
                                              std::string& error);

}  // namespace trivok::storage
