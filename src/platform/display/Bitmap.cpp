/*
 * Builds pictures from encoded bytes and writes them back as PNG. Reading goes through the storage
 * layer into memory and then to stb, which never opens the file itself. Writing encodes the whole
 * picture first, fills a temporary file and renames it over the target, so each step that can fail
 * comes before the old file is touched.
 */
#include "platform/display/Bitmap.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cassert>
#include <cerrno>
#include <cstring>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_FAILURE_USERMSG
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

#include "platform/storage/StorageFiles.hpp"

namespace trivok {

Bitmap::Bitmap(int width, int height, Rgba fill)
    : _width(width), _height(height), _bytes(std::size_t(width) * height * 4) {
    for (std::size_t i = 0; i < _bytes.size(); i += 4) {
        _bytes[i] = fill.r, _bytes[i + 1] = fill.g, _bytes[i + 2] = fill.b, _bytes[i + 3] = fill.a;
    }
}

namespace {
// Takes over the buffer stb allocated: the pixels are copied into the bitmap and the buffer is
// freed here. A null buffer, stb's sign of failure, becomes no bitmap.
std::optional<Bitmap> adopt(stbi_uc* data, int w, int h) {
    if (!data) return std::nullopt;
    Bitmap bitmap(w, h);
    std::copy(data, data + std::size_t(w) * h * 4, bitmap.bytes().begin());
    stbi_image_free(data);
    return bitmap;
}
}  // namespace

std::optional<Bitmap> Bitmap::loadFile(const std::string& path, std::string* error) {
    const storage::ReadResult read = storage::readShippedFile(path);
    if (read.status != storage::ReadStatus::Ok) {
        if (error) *error = read.error;
        return std::nullopt;
    }
    std::optional<Bitmap> bitmap =
        decode(reinterpret_cast<const std::uint8_t*>(read.bytes.data()), read.bytes.size());
    if (!bitmap && error) *error = path + " is no picture that can be read";
    return bitmap;
}

std::optional<std::pair<int, int>> Bitmap::probeFile(const std::string& path, std::string* error) {
    const storage::ReadResult read = storage::readShippedFile(path);
    if (read.status != storage::ReadStatus::Ok) {
        if (error) *error = read.error;
        return std::nullopt;
    }
    int w = 0, h = 0, channels = 0;
    const auto* bytes = reinterpret_cast<const stbi_uc*>(read.bytes.data());
    if (stbi_info_from_memory(bytes, int(read.bytes.size()), &w, &h, &channels) == 0 || w <= 0 ||
        h <= 0) {
        if (error) *error = path + " is no picture that can be read";
        return std::nullopt;
    }
    return std::pair{w, h};
}

std::optional<Bitmap> Bitmap::decode(const std::uint8_t* bytes, std::size_t size) {
    int w = 0, h = 0, channels = 0;
    // The last argument makes stb deliver four channels whatever the file holds, which the copy in
    // adopt relies on; `channels` receives the file's own count.
    stbi_uc* data = stbi_load_from_memory(bytes, int(size), &w, &h, &channels, 4);
    return adopt(data, w, h);
}

bool Bitmap::savePng(const std::string& path) const {
    return writePng(path).empty();
}

std::string Bitmap::writePng(const std::string& path) const {
    if (empty()) return "the picture is empty";
    std::string png;
    // stb takes a plain function pointer, so the lambda captures nothing and gets the string
    // through `context`. It may be called several times, hence the append.
    const auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                                   static_cast<std::size_t>(size));
    };
    if (stbi_write_png_to_func(append, &png, _width, _height, 4, _bytes.data(), _width * 4) == 0) {
        return "cannot encode the picture";
    }
    // Reads errno when called, so it has to follow the failed call directly, before another call
    // can overwrite the reason.
    const auto failure = [&path](const char* what) {
        return std::string(what) + " " + path + ": " + std::strerror(errno);
    };
    // Only a regular file or a new one is replaced: a FIFO would block, a device swallow the
    // bytes, a link lead elsewhere.
    struct stat info {};
    // lstat looks at a link itself rather than its target. When it fails, as for a path that does
    // not exist yet, the write goes on.
    if (::lstat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        return path + " is not a regular file";
    }
    // Written beside it and renamed over it, so a failed write leaves the old file, or none.
    std::string pattern = path + ".tmp-XXXXXX";
    // mkstemp replaces the X's in `pattern` itself, so from here on it holds the real name that
    // rename and unlink need. Being in the target's directory keeps both names on one file system,
    // which rename requires.
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) return failure("cannot write");
    std::string error;
    // mkstemp creates the file readable by its owner alone; this gives it the usual rights of a
    // picture file.
    if (::fchmod(fd, 0644) != 0) error = failure("cannot write");
    for (std::size_t done = 0; error.empty() && done < png.size();) {
        const ssize_t n = ::write(fd, png.data() + done, png.size() - done);
        // A write interrupted by a signal before it wrote anything is simply tried again; a short
        // write moves `done` on and the loop sends the rest.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write of zero bytes sets no errno, so one is supplied for the message.
            if (n == 0) errno = EIO;
            error = failure("cannot write");
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    // The closing write is where a full disk often shows itself.
    if (error.empty() && ::fsync(fd) != 0) error = failure("cannot write");
    // The file is closed even after an error, but the first error is the one reported.
    if (::close(fd) != 0 && error.empty()) error = failure("cannot write");
    if (error.empty() && ::rename(pattern.c_str(), path.c_str()) != 0)
        error = failure("cannot write");
    if (!error.empty()) ::unlink(pattern.c_str());
    return error;
}

Rgba Bitmap::pixel(int x, int y) const {
    assert(x >= 0 && y >= 0 && x < _width && y < _height);
    // In a picture 10 wide, the pixel at x 3, y 2 is number 23 and starts at byte 92.
    const std::size_t i = (std::size_t(y) * _width + x) * 4;
    return {_bytes[i], _bytes[i + 1], _bytes[i + 2], _bytes[i + 3]};
}

void Bitmap::setPixel(int x, int y, Rgba c) {
    assert(x >= 0 && y >= 0 && x < _width && y < _height);
    const std::size_t i = (std::size_t(y) * _width + x) * 4;
    _bytes[i] = c.r, _bytes[i + 1] = c.g, _bytes[i + 2] = c.b, _bytes[i + 3] = c.a;
}

}  // namespace trivok
