/*
 * Checks how the shared plugin parameters are loaded, looked up and reported when their resources
 * are bad. A test writes a platform file and the configuration file it names into a temporary
 * resource folder, and the first Instance() call then loads them and keeps the result. Because
 * that result outlives a test, Release() runs before and after each one.
 */
#include "game/data/ParameterManager.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "DataTestSupport.h"

namespace {

using Zarn::ProjectPluginParameters::ParameterManager;

class ParameterManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ParameterManager::Release();
        folders.UseOwnResources();
    }
    void TearDown() override { ParameterManager::Release(); }

    datatest::TempFolders folders;
};

TEST_F(ParameterManagerTest, ThePlatformFileNamesTheConfigurationAndIsReadOnce) {
    // The line ending must be trimmed, or it would become part of the configuration file's name
    // and nothing would be found.
    folders.WriteResource("project-plugin-params-current.txt", "android\r\n");
    folders.WriteResource(
        "project-plugin-params-config-android.txt",
        R"({"parameters":{"ads_admob_fs_video_01":"unit-1","x_ads_admob_fs_video_02":"unit-2",)"
        R"("apprater_link":"https://example.org","esrb":"E"}})");
    ParameterManager& parameters = ParameterManager::Instance();
    EXPECT_EQ(parameters.Get("esrb"), "E");
    EXPECT_TRUE(parameters.Has("apprater_link"));
    // The second key has the text at position 2, after "x_", so a match on the start of the key
    // would give 1 instead of 2.
    const auto videos = parameters.GetAll(
        [](const std::string& key) { return key.find("ads_admob_fs_video_") != std::string::npos; });
    EXPECT_EQ(videos.size(), 2u) << "the text anywhere in the key";
    const auto rater = parameters.GetAll([](const std::string& key) { return key.starts_with("apprater_"); });
    EXPECT_EQ(rater, (std::map<std::string, std::string>{{"apprater_link", "https://example.org"}}));
    // An empty filter selects nothing, although four parameters are loaded.
    EXPECT_TRUE(parameters.GetAll({}).empty());

    // The file on disk now has no parameters, so the old value below shows that it was not read
    // again.
    folders.WriteResource("project-plugin-params-config-android.txt", R"({"parameters":{}})");
    EXPECT_EQ(&ParameterManager::Instance(), &parameters);
    EXPECT_EQ(ParameterManager::Instance().Get("esrb"), "E");
}

TEST_F(ParameterManagerTest, AnAbsentKeyIsLoggedAndReadsEmpty) {
    folders.WriteResource("project-plugin-params-current.txt", "ios");
    folders.WriteResource("project-plugin-params-config-ios.txt", R"({"parameters":{"esrb":"T"}})");
    // Set up before the first Instance() call, so it sees messages from loading as well as from
    // the lookup.
    datatest::LogCapture log;
    EXPECT_EQ(ParameterManager::Instance().Get("ironsource_publisher_id"), "");
    EXPECT_TRUE(log.Mentions("No key configured: ironsource_publisher_id"));
    EXPECT_FALSE(ParameterManager::Instance().Has("ironsource_publisher_id"));
}

TEST_F(ParameterManagerTest, MissingOrMalformedResourcesLeaveNoParameters) {
    {
        datatest::LogCapture log;
        EXPECT_FALSE(ParameterManager::Instance().Has("esrb"));
        EXPECT_TRUE(log.Mentions("No platform config at path: project-plugin-params-current"));
        // With no platform file the platform name is empty, so the path ends at the hyphen.
        EXPECT_TRUE(log.Mentions("No config at path: project-plugin-params-config-"));
        EXPECT_EQ(ParameterManager::Instance().Get("esrb"), "");
    }
    // Without this the empty parameters loaded above would be kept and the new files not read.
    ParameterManager::Release();
    folders.WriteResource("project-plugin-params-current.txt", "android");
    // The number 7 stands where a string is expected.
    folders.WriteResource("project-plugin-params-config-android.txt", R"({"parameters":{"esrb":7}})");
    datatest::LogCapture log;
    EXPECT_FALSE(ParameterManager::Instance().Has("esrb"))
        << "a value of the wrong type rejects the document";
    EXPECT_TRUE(log.Mentions("plugin parameters: not a parameter document"));
}

}  // namespace
