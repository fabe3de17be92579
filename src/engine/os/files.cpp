/*
 * Reads, replaces and appends to files with POSIX calls, and judges relative paths by their text
 * alone. `Descriptor` closes its file on every way out, and its `Write` serves both writers, which
 * first create missing folders.
 */
#include "engine/os/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace engine {
namespace {

class Descriptor {
public:
    explicit Descriptor(int opened) : number(opened) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (IsOpen())
            close(number);
    }

    bool IsOpen() const { return number >= 0; }

    bool Write(std::string_view bytes) const {
        while (!bytes.empty()) {
            const ssize_t written = write(number, bytes.data(), bytes.size());
            // An interrupted write counts as zero bytes and is tried again. A write may also be
            // partial: 4 of 10 bytes leave 6 for the next round.
            if (written < 0 && errno != EINTR)
                return false;
            bytes.remove_prefix(std::max<ssize_t>(written, 0));
        }
        return true;
    }

    const int number;
};

void CreateFolderOf(const std::filesystem::path& path) {
    std::error_code ignored; // Opening the file reports the failure.
    std::filesystem::create_directories(path.parent_path(), ignored);
}

} // namespace

std::optional<std::string> TryReadFile(const std::filesystem::path& path) {
    const Descriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat status{};
    if (!file.IsOpen() || fstat(file.number, &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;

    // Files of the kernel report no size, so the end is found by reading.
    std::string bytes(status.st_size + 1, '\0');
    size_t size = 0;
    while (true) {
        // Reading into no space would return 0 and look like the end. The spare byte lets a
        // 10-byte file end without growing, while a file of reported size 0 starts with 1 byte and
        // grows to 4098.
        if (size == bytes.size())
            bytes.resize(size * 2 + 4096);
        const ssize_t count = read(file.number, bytes.data() + size, bytes.size() - size);
        if (count == 0)
            break;
        if (count < 0 && errno != EINTR)
            return std::nullopt;
        size += std::max<ssize_t>(count, 0);
    }
    bytes.resize(size);
    return bytes;
}

bool TryWriteFile(const std::filesystem::path& path, std::string_view bytes, Durability durability) {
    CreateFolderOf(path);
    // The temporary file lies beside the target because `rename` works only within one file
    // system. `mkostemp` fills in the X's in place.
    std::string temporary = path.string() + ".part-XXXXXX";
    const Descriptor file(mkostemp(temporary.data(), O_CLOEXEC));
    if (!file.IsOpen())
        return false;

    // With `Disk` the bytes are flushed before the rename, so the name does not move to content
    // that is still unwritten.
    if (file.Write(bytes) && (durability == Durability::Cache || fsync(file.number) == 0) &&
        rename(temporary.c_str(), path.c_str()) == 0)
        return true;
    unlink(temporary.c_str());
    return false;
}

bool TryAppendFile(const std::filesystem::path& path, std::string_view bytes) {
    CreateFolderOf(path);
    // The mode counts only when the file is created; an existing one keeps its own.
    const Descriptor file(open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, S_IRUSR | S_IWUSR));
    return file.IsOpen() && file.Write(bytes);
}

bool IsContainedPath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != path.npos || path.find('\0') != path.npos)
        return false;
    const std::filesystem::path parts(path);
    // Only whole parts count: "a/../b" is refused, "a..b" passes.
    return std::none_of(parts.begin(), parts.end(), [](const auto& part) { return part == ".." || part == "."; });
}

} // namespace engine
