#pragma once
// A private resource folder with a small settings file and language files written by each test, fresh
// in-memory preferences and a fresh localization manager; the shipped resources come back afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/core/Resources.h"
#include "game/Zarn/Localization/LocalizationManager.h"
#include "platform/prefs/Prefs.h"

class LocalizationFixture : public ::testing::Test {
protected:
    LocalizationFixture() {
        root_ = std::filesystem::temp_directory_path() /
                ("kd-loc-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "localization/Languages");
        platform::Prefs::Install(nullptr);
        Zarn::Localization::LocalizationManager::Reset();
    }
    ~LocalizationFixture() override {
        Zarn::Localization::LocalizationManager::Reset();
        engine::Resources::SetRoot(KD_RESOURCES_DIR);
        std::filesystem::remove_all(root_);
    }

    void Write(std::string_view relative, std::string_view text) {
        std::ofstream(root_ / "localization" / relative, std::ios::binary) << text;
        engine::Resources::SetRoot(root_);
    }
    void Settings(std::string_view text) { Write("LocalizationSettings.txt", text); }
    void Language(std::string_view resource, std::string_view text) {
        Write("Languages/langres-" + std::string(resource) + ".txt", text);
    }
    // en, de, fr and at sharing one resource; fr has no file of its own unless a test writes one.
    void StandardSet() {
        Settings(
            "language en\nlanguage de\nlanguage fr\nlanguage at de\nlanguage th\n"
            "font Latin latin.ttf\nfont Thai thai.ttf latin.ttf\n");
        Language("en",
                 "@font = Latin\nhello = Hello\npair = {0} and {1}\nbig [1.26] = Big\nsmall [0.9] = Small\n");
        Language("de", "@font = Latin\nhello = Hallo\npair = {0} und {1}\nbig [1.26] = Groß\n");
        Language("th", "@font = Thai\nhello = สวัสดี\n");
    }

    std::filesystem::path root_;
};
