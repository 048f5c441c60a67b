/*
 * Finds the game's two folders and reads and writes whole files. A folder set by the app wins over
 * the default, and both settings sit behind one mutex that is held only while a path is copied,
 * not during folder creation. Reads go through a descriptor checked to be a regular file; writes
 * go to a temporary file that is flushed and then renamed into place.
 */
#include "platform/files/Files.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace platform {
namespace fs = std::filesystem;

namespace {

// The data folder may be asked for from worker threads (downloads, saves) while the app sets it.
std::mutex& FolderMutex() {
    static std::mutex mutex;
    return mutex;
}

// Empty means that no folder was set. Callers hold FolderMutex while they use the reference.
fs::path& DataDirOverride() {
    static fs::path dir;
    return dir;
}

fs::path& ResourcesDirOverride() {
    static fs::path dir;
    return dir;
}

fs::path HomeFolder() {
    // An empty HOME counts as unset; the user database is asked next and the working directory
    // last.
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') return home;
    if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr) {
        return entry->pw_dir;
    }
    std::error_code error;
    // The overload with an error code returns an empty path on failure instead of throwing.
    return fs::current_path(error);
}

fs::path DefaultDataDir() {
    // The XDG rules ignore a relative $XDG_DATA_HOME.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
        return fs::path(xdg) / "kolvo-drive";
    }
    return HomeFolder() / ".local" / "share" / "kolvo-drive";
}

// One write may take only part of the text, so the rest is offered again until nothing is left. On
// false, errno still holds the cause for the caller.
bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        text.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

// A rename changes the folder, not the file, so the folder needs its own flush for the new name to
// survive a power cut. Failure is ignored: the file is already in place by then.
void SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

void Files::SetDataDir(const fs::path& dir) {
    std::lock_guard lock(FolderMutex());
    DataDirOverride() = dir;
}

fs::path Files::PersistentDataPath() {
    fs::path dir;
    {
        std::lock_guard lock(FolderMutex());
        dir = DataDirOverride().empty() ? DefaultDataDir() : DataDirOverride();
    }
    std::error_code error;
    fs::create_directories(dir, error);
    if (error) {
        // Every save and cache write asks for the folder: one line says it.
        static fs::path reported;
        // The lock here protects `reported`, which all calling threads share.
        std::lock_guard lock(FolderMutex());
        if (reported != dir) {
            reported = dir;
            std::fprintf(stderr, "files: cannot create the data folder %s: %s\n", dir.c_str(),
                         error.message().c_str());
        }
    }
    return dir;
}

bool Files::PrepareDataDir(std::string& error) {
    fs::path dir;
    {
        std::lock_guard lock(FolderMutex());
        dir = DataDirOverride().empty() ? DefaultDataDir() : DataDirOverride();
    }
    std::error_code code;
    fs::create_directories(dir, code);
    if (code || !fs::is_directory(dir, code)) {
        error = "cannot create the data folder " + dir.string() + ": " +
                (code ? code.message() : std::string("a file of that name is in the way"));
        return false;
    }
    // Creating a real file also catches what permission bits do not show, such as a read-only file
    // system. mkstemp replaces the X's in the string, so the unlink below removes the very file it
    // made.
    std::string probe = (dir / ".write-test-XXXXXX").string();
    const int fd = ::mkstemp(probe.data());
    if (fd < 0) {
        error = "cannot write in the data folder " + dir.string() + ": " + std::strerror(errno);
        return false;
    }
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

void Files::SetResourcesDir(const fs::path& dir) {
    std::lock_guard lock(FolderMutex());
    ResourcesDirOverride() = dir;
}

fs::path Files::ApplicationDataPath() {
    std::lock_guard lock(FolderMutex());
    return ResourcesDirOverride().empty() ? fs::path(KD_RESOURCES_DIR) : ResourcesDirOverride();
}

std::optional<fs::path> Files::PersistentFile(std::string_view relativeName) {
    if (relativeName.empty() || relativeName.find('\0') != std::string_view::npos) return std::nullopt;
    const fs::path name(relativeName);
    if (name.has_root_path()) return std::nullopt;
    // Checked before normalizing, which would fold "saves/../a.txt" into "a.txt" and hide the
    // step.
    for (const fs::path& step : name) {
        if (step == "..") return std::nullopt;
    }
    const fs::path normal = name.lexically_normal();
    // Normalizing turns "./" into "." and leaves "saves/" with no file name; both are refused,
    // while "saves/./a.txt" passes as "saves/a.txt".
    if (normal.empty() || normal == "." || !normal.has_filename()) return std::nullopt;
    return PersistentDataPath() / normal;
}

namespace {

// An open descriptor of a regular file and its size, or -1 (nothing to close) when it is something else.
int OpenRegular(const fs::path& file, std::uintmax_t& size) {
    // Non-blocking, so that opening a pipe nobody writes to returns at once instead of waiting for ever.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat info {};
    // Asks the open descriptor and not the path, so the file checked is the one read even if the
    // name is replaced meanwhile.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return -1;
    }
    size = static_cast<std::uintmax_t>(info.st_size);
    return fd;
}

}  // namespace

std::optional<std::string> Files::ReadText(const fs::path& file, std::uintmax_t maxBytes) {
    std::uintmax_t size = 0;
    const int fd = OpenRegular(file, size);
    if (fd < 0) return std::nullopt;
    if (size > maxBytes) {
        std::fprintf(stderr, "files: %s is larger than %ju bytes; not read\n", file.c_str(), maxBytes);
        ::close(fd);
        return std::nullopt;
    }
    std::string text;
    char buffer[64 * 1024];
    while (true) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) continue;
        // The limit is tested again because the file may have grown since its size was taken. A
        // negative count is caught first, so the cast only sees real lengths.
        if (count < 0 || text.size() + static_cast<std::size_t>(count) > maxBytes) {
            ::close(fd);
            return std::nullopt;
        }
        if (count == 0) break;
        text.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(fd);
    return text;
}

bool Files::HoldsText(const fs::path& file, std::string_view text) {
    std::uintmax_t size = 0;
    const int fd = OpenRegular(file, size);
    if (fd < 0) return false;
    ::close(fd);
    if (size != text.size()) return false;
    // The file is opened a second time here. With the old size as the limit, one that has grown
    // gives nullopt, and one that has shrunk or changed fails the comparison.
    const std::optional<std::string> stored = ReadText(file, size);
    return stored && *stored == text;
}

bool Files::WriteText(const fs::path& file, std::string_view text) {
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    std::error_code error;
    // A failure here is not tested, since mkstemp then fails in the missing folder and reports it.
    fs::create_directories(folder, error);

    // The name must end in the six X's, which mkstemp fills in, so two writers of the same file
    // get separate temporaries. The file is created readable and writable by its owner only, and
    // keeps that mode after the rename.
    std::string temp = (folder / (file.filename().string() + ".tmp-XXXXXX")).string();
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        std::fprintf(stderr, "files: cannot write %s: %s\n", file.c_str(), std::strerror(errno));
        return false;
    }
    const auto fail = [&](int cause) {
        std::fprintf(stderr, "files: cannot write %s: %s\n", file.c_str(), std::strerror(cause));
        ::unlink(temp.c_str());
        return false;
    };
    // The bytes must reach the disk before the rename; otherwise a crash could leave the final
    // name on an empty or partial file.
    if (!WriteAll(fd, text) || ::fsync(fd) != 0) {
        // Saved first, because close may overwrite errno.
        const int cause = errno;
        ::close(fd);
        return fail(cause);
    }
    // A late write error can show up only at close, so the rename waits for it. The descriptor is
    // not closed again on failure.
    if (::close(fd) != 0) return fail(errno);
    if (std::rename(temp.c_str(), file.c_str()) != 0) return fail(errno);
    SyncFolder(folder);
    return true;
}

}  // namespace platform
