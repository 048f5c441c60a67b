/*
 * Tests how the ad configuration is chosen among a downloaded, a stored and a built-in copy, using
 * a real HTTP server on the loopback address. The server must be built before the handler, since
 * its constructor publishes the address that the download reads. Time-outs run on the engine's
 * frame clock while the request runs in real time, so tests either step many tiny frames to wait
 * for an answer or run whole seconds of frames to let a time-out pass.
 */
#include <httplib.h>

#include <gtest/gtest.h>

#include <condition_variable>
#include <csignal>
#include <mutex>
#include <string>
#include <thread>

#include "engine/core/Engine.h"
#include "game/ads/AdConfigDownloader.h"
#include "game/ads/AdConfigHandler.h"
#include "game/ads/AdParameters.h"
#include "platform/http/Settings.h"
#include "platform/prefs/Prefs.h"

namespace {

using Zarn::Ads::AdParameters;
using Zarn::Ads::Internal::AdConfigDownloader;
using Zarn::Ads::Internal::AdConfigHandler;
using Source = AdConfigDownloader::ConfigSource;

// The country "all" lets this document pass validation for the test locale "en-GB".
const char* const kRemote = R"({"id":"remote","countryGroups":[{"countries":["all"]}]})";

// Serves the ad configuration, or holds the answer until released.
class ConfigServer {
public:
    explicit ConfigServer(std::string body, bool hold = false) : body_(std::move(body)), hold_(hold) {
        // A client that has given up closes its connection, and writing to it would otherwise end
        // the whole test process with this signal.
        std::signal(SIGPIPE, SIG_IGN);
        server_.set_keep_alive_max_count(1);
        server_.Get("/ads.json", [this](const httplib::Request&, httplib::Response& response) {
            std::unique_lock lock(mutex_);
            // The five seconds bound a held answer, so a test that never releases it cannot block
            // the server for good.
            released_.wait_for(lock, std::chrono::seconds(5), [this] { return !hold_; });
            response.set_content(body_, "application/json");
        });
        const int port = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // The address is published only once the server is running, so a request cannot come too
        // early.
        while (!server_.is_running())
            std::this_thread::yield();
        platform::http::Settings::Set(AdConfigDownloader::AddressSetting,
                                      "http://127.0.0.1:" + std::to_string(port) + "/ads.json");
    }
    void Release() {
        {
            // The flag changes under the mutex the waiting request uses. Without it the change
            // could fall between that request's check and its sleep, and the wake-up would be
            // lost.
            std::lock_guard lock(mutex_);
            hold_ = false;
        }
        released_.notify_all();
    }
    ~ConfigServer() {
        // A held request has to be let go first, or the server's stop would wait for it. The
        // thread must be joined before it is destroyed, since destroying a joinable thread ends
        // the program.
        Release();
        server_.stop();
        thread_.join();
    }

private:
    httplib::Server server_;
    std::string body_;
    bool hold_;
    std::mutex mutex_;
    std::condition_variable released_;
    std::thread thread_;
};

class AdConfigDownloaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Prefs::Install(nullptr);
        platform::http::Settings::Clear();
        AdParameters::current = AdParameters{};
        AdParameters::current.isConnected = [this] { return online; };
    }
    void TearDown() override {
        platform::http::Settings::Clear();
        // The connection check captures this fixture, so it must not stay in the shared parameters
        // after the test.
        AdParameters::current = AdParameters{};
    }

    // Preferences, address and connection state have to be set before this call, because the
    // offline test finds the attempt finished as soon as it returns.
    AdConfigHandler* Start() {
        handler = AdConfigHandler::Create(nullptr);
        handler->currentLocale = "en-GB";
        return handler;
    }
    AdConfigDownloader& Downloader() { return *handler->Downloader(); }

    // Steps tiny frames while the loopback request is under way; the frame clock barely moves.
    void WaitForRequest() {
        // The bound makes a stuck request fail the test instead of hanging it. All 20000 frames
        // add up to 20000 x 0.0001 = 2 seconds of frame time.
        for (int i = 0; i < 20000 && Downloader().isDownloadingConfig; ++i) {
            engine.Step(0.0001f);
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
    }

    engine::Engine engine;
    AdConfigHandler* handler = nullptr;
    bool online = true;
};

TEST_F(AdConfigDownloaderTest, OfflineOrWithoutAnAddressTheAttemptEndsAtOnceOnTheBuiltInCopy) {
    // The first round is offline. The second is online, but the set-up cleared the address, so
    // there is nothing to ask.
    for (bool connected : {false, true}) {
        online = connected;
        Start();
        EXPECT_TRUE(Downloader().IsFinished());
        EXPECT_TRUE(Downloader().configDownloadTimedOut);
        EXPECT_EQ(Downloader().currentConfigSource, Source::Local);
        EXPECT_EQ(handler->config.Id(), "kolvo_drive_builtin_1");
    }
}

TEST_F(AdConfigDownloaderTest, AStoredCopyThatDoesNotParseGivesTheBuiltInOne) {
    // The time-out is a string where a number is needed, which rejects the whole stored document,
    // id included.
    platform::Prefs::Current().SetString("AdConfig", R"({"id":"old","remoteTimeout":"soon"})");
    online = false;
    Start();
    EXPECT_EQ(Downloader().currentConfigSource, Source::Local);
    handler->RefreshSubConfig();
    EXPECT_TRUE(handler->IsConfigReady());
}

TEST_F(AdConfigDownloaderTest, ADownloadInTimeRulesAtOnceAndIsStoredForTheNextLaunch) {
    ConfigServer server(kRemote);
    Start();
    WaitForRequest();
    ASSERT_TRUE(Downloader().IsFinished());
    EXPECT_EQ(Downloader().currentConfigSource, Source::Remote);
    EXPECT_EQ(Downloader().currentConfig.Id(), "remote");
    // The downloader already holds the new configuration; the handler's own copy is compared after
    // this refresh.
    handler->RefreshConfig();
    EXPECT_EQ(handler->config.Id(), "remote");

    // A second handler on the same preferences acts as the next launch. It is checked before any
    // frame runs, so its source is the stored copy.
    handler = AdConfigHandler::Create(nullptr);
    EXPECT_EQ(Downloader().currentConfigSource, Source::Saved);
}

TEST_F(AdConfigDownloaderTest, ALateDownloadIsStoredButTheRunKeepsItsConfiguration) {
    ConfigServer server(kRemote, true);
    Start();
    Downloader().StartRemoteTimeout();
    Downloader().StartRemoteTimeout();
    // Five seconds at sixty frames each, plus two spare frames, end the wait while the server
    // still holds its answer.
    engine.Run(5 * 60 + 2);
    EXPECT_TRUE(Downloader().IsFinished()) << "the remote time-out counts unscaled frame time";
    EXPECT_TRUE(Downloader().configDownloadTimedOut);
    server.Release();
    WaitForRequest();
    EXPECT_EQ(Downloader().currentConfigSource, Source::Local);
    // The late answer is in the store for the next launch, although this run stays on the built-in
    // copy.
    EXPECT_NE(platform::Prefs::Current().GetString("AdConfig").find("\"remote\""), std::string::npos);
}

TEST_F(AdConfigDownloaderTest, AServerThatNeverAnswersIsGivenUpWithinTheRequestBound) {
    ConfigServer server(kRemote, true);
    Start();
    // The remote time-out is never started here, so only the request's own limit can finish the
    // attempt.
    const int frames = static_cast<int>(AdConfigDownloader::requestTimeoutSeconds * 60) + 2;
    engine.Run(frames);
    EXPECT_TRUE(Downloader().IsFinished()) << "even before the first scene starts the remote time-out";
}

TEST_F(AdConfigDownloaderTest, ADocumentThatFailsValidationIsNeverStored) {
    // Each member has the right type, so the document parses. It is validation that refuses it.
    ConfigServer server(R"({"id":"bad","snrTimeout":99999,"countryGroups":[{}]})");
    Start();
    WaitForRequest();
    // This flag tells that a document arrived, not that it was accepted.
    EXPECT_TRUE(Downloader().hasDownloadedConfig);
    EXPECT_EQ(Downloader().currentConfigSource, Source::Local);
    EXPECT_EQ(platform::Prefs::Current().GetString("AdConfig"), "");
}

}  // namespace
