/*
 * Runs the loader inside a real engine against temporary folders and, for some downloads, an HTTP
 * server on the local machine. A launch fills the tables from the built-in resources and writes
 * them to the cache; DownloadData then fetches the sheets one at a time and falls back to the
 * cache or the built-in table where a sheet is unusable. Tests launch first, may then disturb
 * tables, flags or cache, and step the engine until the downloads end.
 */
#include <httplib.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <map>
#include <optional>
#include <string>
#include <thread>

#include "DataTestSupport.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "game/data/CarCatalogue.h"
#include "game/data/CarsData.h"
#include "game/data/TSVManager.h"

namespace {

// The files a launch must leave in the cache. A table added to the loader is covered by the cache
// check only once its file is listed here.
const char* const kTableFiles[] = {
    "motorcycles.txt",
    "daily_rewards.txt",
    "sku.txt",
    "shop.txt",
    "popup.txt",
    "maps.txt",
    "cash_mode.txt",
    "steering.txt",
    "buy_order.txt",
    "traffic.txt",
    "difficulty.txt",
    "score.txt",
    "camera_and_animations.txt",
    "one_wheel_mechanic.txt",
    "curved_world.txt",
    "stage_difficulty.txt",
    "stage_missions.txt",
    "stage_stars.txt",
    "starter_packs.txt",
    "rubber_banding.txt",
    "energy.txt",
    "ad_slider.txt",
    "animations.txt",
    "CarRotation.txt",
};

// Resources are named without their extension, so the text from the last dot on is cut off. A
// resource that cannot be loaded reads as empty text.
std::string Shipped(const std::string& fileName) {
    return engine::Resources::LoadText(fileName.substr(0, fileName.rfind('.'))).value_or("");
}

// Serves the sheets of a spreadsheet by sheet id; a sheet without an answer is a 404.
class SheetServer {
public:
    SheetServer() {
        // On POSIX systems a write to a connection the client has closed raises SIGPIPE, which by
        // default ends the whole test process.
        std::signal(SIGPIPE, SIG_IGN);
        // Each connection ends after one request, so stop() has no idle connection to wait for.
        server_.set_keep_alive_max_count(1);
        server_.Get("/pub", [this](const httplib::Request& request, httplib::Response& response) {
            const auto sheet = sheets_.find(request.get_param_value("gid"));
            if (sheet == sheets_.end() || request.get_param_value("output") != "tsv") {
                response.status = 404;
                return;
            }
            response.set_content(sheet->second, "text/tab-separated-values");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // The constructor returns only once the server runs; a stop() issued earlier could miss it
        // and leave the destructor waiting in join().
        while (!server_.is_running())
            std::this_thread::yield();
    }
    ~SheetServer() {
        // stop() ends the listen loop that the thread is running. Joining first would wait for
        // ever, and destroying the thread unjoined would end the program.
        server_.stop();
        thread_.join();
    }
    std::string Address() const { return "http://127.0.0.1:" + std::to_string(port_) + "/pub"; }

    // Set before the first request; read by the server thread afterwards.
    std::map<std::string, std::string> sheets_;

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

class TSVManagerLoadTest : public ::testing::Test {
protected:
    // The start scene's pair: the catalogue the car table orders, and the loader.
    TSVManager& Launch(engine::Engine& engine) {
        engine::Object& object = engine::CreateObject("Data");
        // The catalogue is added before the loader, which puts it in order during its start. One
        // step starts the manager and completes the launch load. The component belongs to the
        // engine's object, so the returned reference is valid only while the engine lives.
        CarCatalogue::Author(object.AddComponent<CarsData>());
        TSVManager& tables = object.AddComponent<TSVManager>();
        engine.Step();
        return tables;
    }

    // Steps frames (letting the HTTP worker answer in between) until every download routine has ended.
    static void FinishDownloads(engine::Engine& engine, const TSVManager& tables) {
        // The deadline keeps a download that never ends from hanging the run; the assertion after
        // the loop then reports it.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (tables.IsDownloading() && std::chrono::steady_clock::now() < end) {
            EXPECT_LE(tables._URLs.size(), 1u) << "one download at a time";
            engine.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_FALSE(tables.IsDownloading());
    }

    void SetUp() override {
        // These statics outlive an engine. Left set, they could make the catalogue look
        // initialized in a later test before its own launch has done the work.
        CarsData::carsInfo.clear();
        CarsData::_Initialized = false;
        TSVManager::writeDevelopmentCopies = false;
    }
    void TearDown() override { TSVManager::writeDevelopmentCopies = false; }

    datatest::TempFolders folders;
};

TEST_F(TSVManagerLoadTest, StartCountsTheLaunchThenLoadsEveryTableWithItsCacheAndFinishActions) {
    datatest::LogCapture log;
    engine::Engine engine;
    const TSVManager& tables = Launch(engine);
    EXPECT_EQ(platform::Prefs::Current().GetInt("sessionsCount"), 1);
    for (const char* file : kTableFiles) {
        EXPECT_EQ(platform::Files::ReadText(folders.CacheFile(file)), Shipped(file)) << file;
    }
    EXPECT_FALSE(std::filesystem::exists(folders.CacheFile("ads_management.txt")))
        << "declared, never loaded";
    EXPECT_TRUE(tables.IsDailyRewardDataReady());
    EXPECT_TRUE(tables.IsSteeringDataReady());
    EXPECT_TRUE(tables.IsPackListReady());
    EXPECT_FALSE(tables.IsAdManagementReady());
    EXPECT_EQ(tables._StarterPacksList.size(), tables._StarterPacksData.size());
    ASSERT_TRUE(CarsData::IsInitialized());
    const CarsData& catalogue = *CarsData::instance;
    EXPECT_EQ(CarsData::carsInfo.size() + 1, catalogue.cars.size());
    // The slot index doubles as the row key of the car table, so every car is compared with its
    // own row.
    for (std::size_t slot = 0; slot < catalogue.cars.size(); ++slot) {
        EXPECT_EQ(catalogue.cars[slot]->price, tables.GetCarPrice(static_cast<int>(slot)));
        EXPECT_EQ(catalogue.cars[slot]->maxRotLR, tables.MaxRotationLR(static_cast<int>(slot)));
    }
    // The streamed front() is evaluated only on failure, when the list has an entry.
    EXPECT_TRUE(log.problems.empty()) << log.problems.front();
}

TEST_F(TSVManagerLoadTest, EveryLaunchCountsOnceAndRestoresTheCacheFromTheBuiltInTables) {
    {
        // The inner scope ends the first engine and its manager, so the manager created after it
        // counts as a new launch and not as a duplicate. Both launches share the same folders,
        // which is why the count goes on to 2.
        engine::Engine engine;
        Launch(engine);
        // A second manager (a scene loaded twice) removes itself and loads nothing.
        engine::Object& duplicate = engine::CreateObject("Duplicate");
        duplicate.AddComponent<TSVManager>();
        engine.Step();
        EXPECT_EQ(engine::FindObject("Duplicate"), nullptr);
        EXPECT_EQ(platform::Prefs::Current().GetInt("sessionsCount"), 1);
    }
    platform::Files::WriteText(folders.CacheFile("score.txt"), "tampered");
    engine::Engine engine;
    Launch(engine);
    EXPECT_EQ(platform::Prefs::Current().GetInt("sessionsCount"), 2);
    EXPECT_EQ(platform::Files::ReadText(folders.CacheFile("score.txt")), Shipped("score.txt"));
}

TEST_F(TSVManagerLoadTest, OfflineDownloadReloadsEveryTableFromItsCacheOrTheBuiltInOne) {
    engine::Engine engine;
    TSVManager& tables = Launch(engine);
    const std::size_t shopRows = tables._ShopData.size();
    const std::size_t mapRows = tables._MapsData.size();
    // Three ways to lose a table before the reload: rows gone with the cache intact, a cache text
    // without a keyed row, and no cache file. The daily-reward flag is lowered so that a raise by
    // the reload would show.
    tables._ShopData.clear();
    tables._IsDailyRewardReady = false;
    platform::Files::WriteText(folders.CacheFile("maps.txt"), "not\na\ntable");
    std::filesystem::remove(folders.CacheFile("energy.txt"));

    tables.DownloadData();
    // No frame has run since DownloadData, so the flags drop within the call itself.
    EXPECT_FALSE(tables.IsSteeringDataReady()) << "steering drops while its reload is pending";
    EXPECT_FALSE(tables.IsPackListReady());
    FinishDownloads(engine, tables);

    EXPECT_EQ(tables._ShopData.size(), shopRows) << "from its cache";
    EXPECT_EQ(tables._MapsData.size(), mapRows) << "a broken cache gives way to the built-in table";
    EXPECT_EQ(platform::Files::ReadText(folders.CacheFile("maps.txt")), Shipped("maps.txt"));
    EXPECT_EQ(platform::Files::ReadText(folders.CacheFile("energy.txt")), Shipped("energy.txt"));
    EXPECT_GT(tables.GasUpdateCount(), 0);
    EXPECT_TRUE(tables.IsSteeringDataReady());
    EXPECT_TRUE(tables.IsPackListReady());
    EXPECT_FALSE(tables.IsDailyRewardDataReady()) << "the download path has no daily-reward finish action";
}

TEST_F(TSVManagerLoadTest, OnlyADownloadedTableReplacesRowsAndCache) {
    SheetServer server;
    std::string cars = Shipped("motorcycles.txt");
    // The leading line break ties the match to the start of a row, so the row keyed 1 is the one
    // changed. Without the assertion a missing match would make replace() throw.
    const std::string slotOne = "\n1\t1\t5000\t";
    ASSERT_NE(cars.find(slotOne), std::string::npos);
    cars.replace(cars.find(slotOne), slotOne.size(), "\n1\t1\t4242\t");
    server.sheets_["0"] = cars;  // cars: a good sheet
    server.sheets_["3"] = "";    // shop: an empty answer
    // The third line passes for a header, but neither line after it starts with an integer key, so
    // no row remains.
    server.sheets_["5"] = "<html>\n<body>\nSign in to the network\n</body>\n</html>\n";  // maps: not a table
    server.sheets_["7"] = Shipped("steering.txt");  // cash (6) is missing: a 404
    platform::http::Settings::Set(TSVManager::kSpreadsheetSetting, server.Address());

    engine::Engine engine;
    TSVManager& tables = Launch(engine);
    const std::size_t maps = tables._MapsData.size();
    TSVManager::writeDevelopmentCopies = true;
    tables.DownloadData();
    FinishDownloads(engine, tables);

    EXPECT_EQ(tables.GetCarPrice(1), 4242);
    EXPECT_EQ(CarsData::instance->cars[1]->price, 4242) << "the catalogue was ordered again";
    EXPECT_EQ(platform::Files::ReadText(folders.CacheFile("motorcycles.txt")), cars);
    EXPECT_EQ(platform::Files::ReadText(platform::Files::ApplicationDataPath() / "motorcycles.txt"), cars);
    EXPECT_EQ(tables._MapsData.size(), maps);
    EXPECT_EQ(platform::Files::ReadText(folders.CacheFile("maps.txt")), Shipped("maps.txt"));
    EXPECT_FALSE(std::filesystem::exists(platform::Files::ApplicationDataPath() / "maps.txt"));
    EXPECT_FALSE(tables._ShopData.empty());
    EXPECT_FALSE(tables._CashData.empty());
    EXPECT_TRUE(tables.IsSteeringDataReady());
}

TEST_F(TSVManagerLoadTest, DevelopmentCopiesAreOffByDefault) {
    SheetServer server;
    // The sheet is a good one, so only the switch can keep the copy from being written.
    server.sheets_["0"] = Shipped("motorcycles.txt");
    platform::http::Settings::Set(TSVManager::kSpreadsheetSetting, server.Address());
    engine::Engine engine;
    TSVManager& tables = Launch(engine);
    tables.DownloadData();
    FinishDownloads(engine, tables);
    EXPECT_FALSE(std::filesystem::exists(platform::Files::ApplicationDataPath() / "motorcycles.txt"));
}

}  // namespace
