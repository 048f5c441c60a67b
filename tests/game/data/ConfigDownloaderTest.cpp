/*
 * Runs the kill-switch downloader against a local HTTP server, or with no host at all, and checks
 * which configuration wins and what gets stored. A test prepares the host, the stored copy or the
 * session count first, and RunDownloader then steps engine frames until the downloader's object is
 * gone. The fixture's built-in file holds the opposite of both defaults (fuel on, first-person
 * camera off), so the values in force show which source decided. Preferences, host setting and
 * configuration are process-wide, which is why the fixture resets them before a test.
 */
#include <httplib.h>

#include <gtest/gtest.h>

#include <condition_variable>
#include <csignal>
#include <mutex>
#include <string>
#include <thread>

#include "DataTestSupport.h"
#include "engine/core/Engine.h"
#include "game/data/ConfigDownloader.h"
#include "game/data/ConfigurationManager.h"

namespace {

// The content host: answers the kill-switch file with `body`, or holds the answer back until released.
class KillSwitchServer {
public:
    // Returns once the server is running and the host setting points at it, so a test can start
    // the downloader right after building one.
    explicit KillSwitchServer(std::string body, bool hold = false) : body_(std::move(body)), hold_(hold) {
        // A client that gives up closes its socket, and writing the late answer to it would
        // otherwise end the whole test process.
        std::signal(SIGPIPE, SIG_IGN);
        // One request per connection, so an idle keep-alive connection does not delay the join in
        // the destructor.
        server_.set_keep_alive_max_count(1);
        server_.Get(std::string(ConfigDownloader::kKillSwitchPath),
                    [this](const httplib::Request&, httplib::Response& response) {
                        std::unique_lock lock(mutex_);
                        // Without `hold` the condition is true at once and the answer goes out
                        // directly. With it the handler sleeps until the destructor clears the
                        // flag, or answers after 5 seconds regardless.
                        released_.wait_for(lock, std::chrono::seconds(5), [this] { return !hold_; });
                        response.set_content(body_, "text/plain");
                    });
        // Binding happens before the thread starts because the port, picked by the system, is
        // needed for the address below.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // A stop() that came before the listening loop had begun would have nothing to stop, and
        // the join would hang.
        while (!server_.is_running())
            std::this_thread::yield();
        platform::http::Settings::Set(ConfigDownloader::kHostSetting,
                                      "http://127.0.0.1:" + std::to_string(port_));
    }
    ~KillSwitchServer() {
        {
            // Changed under the mutex so that the handler cannot miss the wake-up between testing
            // the flag and going to sleep.
            std::lock_guard lock(mutex_);
            hold_ = false;
        }
        // The held handler is released before the join, which would otherwise wait for its 5
        // seconds to run out.
        released_.notify_all();
        server_.stop();
        thread_.join();
    }

private:
    httplib::Server server_;
    std::string body_;
    bool hold_;
    std::mutex mutex_;
    std::condition_variable released_;
    int port_ = 0;
    std::thread thread_;
};

class ConfigDownloaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ConfigurationManager::Instancce().configuration = DownloadedConfiguration{};
        // A flag left over from an earlier test would satisfy the check in RunDownloader without
        // any download.
        ConfigDownloader::fuelConfigDownloaded = false;
        folders.UseOwnResources();
        folders.WriteResource("kill_switch.txt", R"({"fuelAvailable":false,"defaultCameraFpp":true})");
    }

    // Runs the downloader as the loader does and steps until its object is gone; gives the frames it took.
    int RunDownloader(float frameSeconds = 1.0f / 60.0f) {
        ConfigDownloader::Init();
        ConfigDownloader::instance->DownloadConfiguration();
        int frames = 0;
        // The frame limit turns a downloader that hangs into a failure. At 1/60 second a frame,
        // 2000 frames are about 33 seconds of frame time.
        for (; frames < 2000 && engine::FindObject("ConfigDownloader"); ++frames) {
            engine.Step(frameSeconds);
            // Frame time is simulated but the server answers in real time, so the loop has to
            // yield some of it.
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        EXPECT_EQ(engine::FindObject("ConfigDownloader"), nullptr) << "the downloader always removes itself";
        EXPECT_TRUE(ConfigDownloader::fuelConfigDownloaded);
        return frames;
    }

    static const DownloadedConfiguration& Current() {
        return ConfigurationManager::Instancce().configuration;
    }
    static std::string Stored() { return platform::Prefs::Current().GetString("lastConfiguration"); }

    // Declared before the engine, so the folders exist before it is built and outlast it.
    datatest::TempFolders folders;
    engine::Engine engine;
};

TEST_F(ConfigDownloaderTest, AFirstLaunchOfflineTakesAndStoresTheBuiltInFile) {
    RunDownloader();
    EXPECT_FALSE(Current().fuelAvailable);
    EXPECT_TRUE(Current().defaultCameraFpp);
    EXPECT_EQ(Stored(), R"({"fuelAvailable":false,"defaultCameraFpp":true})");
}

TEST_F(ConfigDownloaderTest, TheFirstLaunchDecidesFuelForGood) {
    {
        // The braces shut this host down before the later launch gets its own.
        KillSwitchServer host(R"({"fuelAvailable":false})");
        RunDownloader();
    }
    EXPECT_FALSE(Current().fuelAvailable);
    EXPECT_FALSE(Current().defaultCameraFpp) << "an omitted member keeps its default";
    EXPECT_EQ(Stored(), R"({"fuelAvailable":false,"defaultCameraFpp":false})");

    // A later launch reads the stored copy and never asks the host.
    platform::Prefs::Current().SetInt("sessionsCount", 1);
    // Back to fuel on, so that fuel off at the end can come from the stored copy alone.
    ConfigurationManager::Instancce().configuration = DownloadedConfiguration{};
    KillSwitchServer host(R"({"fuelAvailable":true,"defaultCameraFpp":true})");
    RunDownloader();
    EXPECT_FALSE(Current().fuelAvailable);
    EXPECT_FALSE(Current().defaultCameraFpp);
}

// The two sources are merged: fuel stays off as stored, while the camera flag is taken from the
// host.
TEST_F(ConfigDownloaderTest, AFirstLaunchWithAStoredCopyKeepsItsFuelFlag) {
    platform::Prefs::Current().SetString("lastConfiguration",
                                         R"({"fuelAvailable":false,"defaultCameraFpp":false})");
    KillSwitchServer host(R"({"fuelAvailable":true,"defaultCameraFpp":true})");
    RunDownloader();
    EXPECT_FALSE(Current().fuelAvailable);
    EXPECT_TRUE(Current().defaultCameraFpp);
}

TEST_F(ConfigDownloaderTest, AnAnswerThatIsNoConfigurationFallsBackToTheStoredCopyThenTheBuiltInFile) {
    for (const char* body : {"<html>captive portal</html>", "[true]", R"({"fuelAvailable":"no"})", ""}) {
        for (bool stored : {true, false}) {
            // Removes what the previous round stored, which would otherwise act as the stored copy
            // in a round meant to have none.
            platform::Prefs::Current().DeleteAll();
            if (stored) {
                platform::Prefs::Current().SetString("lastConfiguration",
                                                     R"({"fuelAvailable":true,"defaultCameraFpp":false})");
            }
            ConfigurationManager::Instancce().configuration = DownloadedConfiguration{};
            datatest::LogCapture log;
            KillSwitchServer host(body);
            RunDownloader();
            // The stored copy says true and false, the built-in file false and true, so both flags
            // follow from `stored`.
            EXPECT_EQ(Current().fuelAvailable, stored) << body;
            EXPECT_EQ(Current().defaultCameraFpp, !stored) << body;
        }
    }
}

TEST_F(ConfigDownloaderTest, AHostThatDoesNotAnswerWithinThreeSecondsOfFrameTimeIsGivenUp) {
    // Frames of 0.5 seconds pass 3 seconds on the 7th (3.5), and one more makes 8, within the
    // limit of 10. In real time that is far less than the 5 seconds the server holds back.
    KillSwitchServer host(R"({"fuelAvailable":true})", true);
    // Given up on the first frame after more than 3 seconds, one more frame, then gone.
    EXPECT_LE(RunDownloader(0.5f), 10);
    EXPECT_FALSE(Current().fuelAvailable) << "the built-in file decided";
}

// On a later launch the built-in file does not step in: it would have given fuel off and
// first-person camera on.
TEST_F(ConfigDownloaderTest, ABrokenStoredCopyOnALaterLaunchLeavesTheDefaults) {
    platform::Prefs::Current().SetInt("sessionsCount", 3);
    platform::Prefs::Current().SetString("lastConfiguration", "{broken");
    datatest::LogCapture log;
    RunDownloader();
    EXPECT_TRUE(Current().fuelAvailable);
    EXPECT_FALSE(Current().defaultCameraFpp);
    EXPECT_EQ(Stored(), "{broken") << "nothing stored is lost";
    EXPECT_TRUE(log.Mentions("kill switch: the stored copy"));
}

// A bare host gets https, a given scheme is kept and a trailing slash is dropped. Nothing but a
// scheme, a path with a query, or user information gives an empty address.
TEST(ConfigDownloaderAddressTest, TheHostSettingIsAllADeploymentSets) {
    const std::string path(ConfigDownloader::kKillSwitchPath);
    const struct {
        const char* host;
        std::string address;
    } cases[] = {
        {"cdn.example.com", "https://cdn.example.com" + path},
        {"cdn.example.com/", "https://cdn.example.com" + path},
        {"http://127.0.0.1:8080", "http://127.0.0.1:8080" + path},
        {"", ""},
        {"https://", ""},
        {"cdn.example.com/other/file.txt?", ""},
        {"user@cdn.example.com", ""},
    };
    for (const auto& c : cases) {
        platform::http::Settings::Set(ConfigDownloader::kHostSetting, c.host);
        EXPECT_EQ(ConfigDownloader::KillSwitchAddress(), c.address) << c.host;
    }
    // This test has no fixture to reset the setting, so it clears it itself.
    platform::http::Settings::Clear();
}

}  // namespace
