#pragma once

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
    // The persistent data folder, created when missing (a failure is reported on stderr).
    static std::filesystem::path PersistentDataPath();

    // Replaces the built-in resources folder; an empty path restores it.
    static void SetResourcesDir(const std::filesystem::path& dir);
    static std::filesystem::path ApplicationDataPath();

    // `relativeName` joined onto the persistent folder; nullopt when the name is empty, absolute, holds a
    // ".." step or a NUL, or names no file, so a name from outside never leads out of the data folder.
    static std::optional<std::filesystem::path> PersistentFile(std::string_view relativeName);

    // The whole file; nullopt when it is missing or unreadable.
    static std::optional<std::string> ReadText(const std::filesystem::path& file);
    // Writes through a temporary file in the same folder and renames it over `file`, so readers and a crash
    // see either the old or the new text, never a part. Creates missing parent folders. False (reported on
    // stderr) when it failed; the old file is then untouched.
    static bool WriteText(const std::filesystem::path& file, std::string_view text);
};

}  // namespace platform
