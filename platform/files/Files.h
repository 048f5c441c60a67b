#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The game's two folders: the persistent data folder (preferences, saves; created on demand) and the
// application data folder of built-in resources, plus whole-file text reads and atomic writes.
class Files {
public:
    // The --data-dir value; an empty path goes back to $XDG_DATA_HOME/kolvo-drive or
    // $HOME/.local/share/kolvo-drive.
    static void SetDataDir(const std::filesystem::path& dir);
    // The persistent data folder, created when missing (a failure is reported on stderr, once per folder).
    static std::filesystem::path PersistentDataPath();
    // Creates the persistent data folder and checks that files can be written in it; false, with the reason
    // in `error`, when it cannot be created, is no folder or is not writable. The app asks before it starts.
    static bool PrepareDataDir(std::string& error);

    // Replaces the built-in resources folder; an empty path restores it.
    static void SetResourcesDir(const std::filesystem::path& dir);
    static std::filesystem::path ApplicationDataPath();

    // `relativeName` joined onto the persistent folder; nullopt when the name is empty, absolute, holds a
    // ".." step or a NUL, or names no file, so a name from outside never leads out of the data folder.
    static std::optional<std::filesystem::path> PersistentFile(std::string_view relativeName);

    // The most bytes ReadText reads unless told otherwise: far above any file the game writes.
    static constexpr std::uintmax_t kMaxReadBytes = 16 * 1024 * 1024;

    // The whole file; nullopt when it is missing, unreadable, not a regular file (a folder, a pipe, a device,
    // also through a link) or longer than `maxBytes`. Never waits for a writer.
    static std::optional<std::string> ReadText(const std::filesystem::path& file,
                                               std::uintmax_t maxBytes = kMaxReadBytes);
    // Whether `file` is a regular file holding exactly `text`; the sizes are compared before any byte is
    // read.
    static bool HoldsText(const std::filesystem::path& file, std::string_view text);
    // Writes through a temporary file in the same folder and renames it over `file`, so readers and a crash
    // see either the old or the new text, never a part. Creates missing parent folders. False (reported on
    // stderr) when it failed; the old file is then untouched.
    static bool WriteText(const std::filesystem::path& file, std::string_view text);
};

}  // namespace platform
