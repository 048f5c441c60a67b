#pragma once
// Shared setup of the data tests: a private temporary folder for the persistent data, the application data
// and the built-in resources; fresh in-memory preferences; and the engine log captured for inspection.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "platform/files/Files.h"
#include "platform/http/Settings.h"
#include "platform/prefs/Prefs.h"

namespace datatest {

class LogCapture {
public:
    LogCapture() {
        engine::Log::SetSink([this](engine::Log::Level level, std::string_view message) {
            if (level != engine::Log::Level::Info) problems.emplace_back(message);
        });
    }
    ~LogCapture() { engine::Log::SetSink({}); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    bool Mentions(std::string_view text) const {
        for (const std::string& line : problems) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    }

    // Warnings and errors, in order.
    std::vector<std::string> problems;
};

class TempFolders {
public:
    TempFolders() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kd-data-XXXXXX").string();
        root = mkdtemp(pattern.data());
        platform::Files::SetDataDir(root / "data");
        platform::Files::SetResourcesDir(root / "app");
        platform::Prefs::Install(nullptr);
        platform::http::Settings::Clear();
    }
    ~TempFolders() {
        platform::Files::SetDataDir({});
        platform::Files::SetResourcesDir({});
        engine::Resources::SetRoot({});
        platform::Prefs::Install(nullptr);
        platform::http::Settings::Clear();
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    TempFolders(const TempFolders&) = delete;
    TempFolders& operator=(const TempFolders&) = delete;

    // Serves built-in resources from a folder of the test's own instead of the shipped ones.
    void UseOwnResources() { engine::Resources::SetRoot(root / "resources"); }
    void WriteResource(const std::string& fileName, std::string_view text) const {
        std::filesystem::create_directories(root / "resources");
        std::ofstream(root / "resources" / fileName, std::ios::binary) << text;
        // The resources are indexed once per root; setting it again picks up the new file.
        engine::Resources::SetRoot(root / "resources");
    }
    std::filesystem::path CacheFile(const std::string& fileName) const { return root / "data" / fileName; }

    std::filesystem::path root;
};

}  // namespace datatest
