/*
 * Loads the game's balance tables and finds rows in them. At start each table is parsed from its
 * built-in resource in one pass; DownloadData later starts a routine per table, whose requests run
 * one at a time. A failed or unreadable download falls back to the cached file and then to the
 * built-in resource. The loaders share the members Lines and www_, so each fills Lines right
 * before parsing. Finish actions run after a table's load and raise the ready flags, and lookups
 * that find nothing return an empty row that reads 0.
 */
#include "game/data/TSVManager.h"

#include <filesystem>
#include <new>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/data/CarsData.h"
#include "game/data/TableText.h"
#include "platform/files/Files.h"
#include "platform/http/Client.h"
#include "platform/http/Settings.h"

namespace {

constexpr std::string_view kSheetQuery = "?gid={0}&single=true&output=tsv";

std::string FormatAddress(std::string format, const std::string& gid) {
    // Only the first "{0}" is replaced: gid "12" gives "?gid=12&single=true&output=tsv". A format
    // without the mark comes back unchanged.
    if (const std::size_t at = format.find("{0}"); at != std::string::npos) format.replace(at, 3, gid);
    return format;
}

// The cache is read only by the download path; a text that is already there is not written again, which keeps
// the start load free of 24 synchronous disk flushes on every launch after the first.
void WriteCache(const std::string& fileName, const std::string& text) {
    const auto path = platform::Files::PersistentFile(fileName);
    if (!path) {
        // Without a cache file only a later fallback is lost; the rows already parsed stay in use.
        engine::Log::Error("balance tables: no cache file for '" + fileName + "'");
        return;
    }
    if (platform::Files::HoldsText(*path, text)) return;
    platform::Files::WriteText(*path, text);
}

void Run(const std::function<void()>& action) {
    // Tables without a finish action pass an empty function, and calling that would throw.
    if (action) action();
}

}  // namespace

// Each entry holds pointers to members: file name, rows, sheet id, the action after a resource
// load and the action after a download. The start pass follows this order, so a finish action can
// count only on tables listed above its own. The car rotation entry stays behind the car entry
// because its action fills values per slot, after the car action has ordered the slots.
const std::vector<TSVManager::Table>& TSVManager::LoadOrder() {
    using T = TSVManager;
    // Static, since download routines keep a reference to their entry while they wait.
    static const std::vector<Table> order = {
        {&T::_CarsFileName, &T::_CarsData, &T::_CarsGID, &T::OnCarsLoaded, &T::OnCarsLoaded},
        {&T::_DailyRewardsFileName, &T::_DailyRewards, &T::_DailyGID, &T::OnDailyRewardsLoaded, nullptr},
        {&T::_SkuFileName, &T::_SKUData, &T::_SKUGID, nullptr, nullptr},
        {&T::_ShopFileName, &T::_ShopData, &T::_ShopGID, nullptr, nullptr},
        {&T::_PopupFileName, &T::_PopupData, &T::_PopupGID, nullptr, nullptr},
        {&T::_MapsFileName, &T::_MapsData, &T::_MapsGID, nullptr, nullptr},
        {&T::_CashFileName, &T::_CashData, &T::_CashGID, nullptr, nullptr},
        {&T::_SteeringFileName, &T::_SteeringData, &T::_SteeringGID, &T::OnSteeringLoaded,
         &T::OnSteeringLoaded},
        {&T::_BuyOrderFileName, &T::_BuyOrderData, &T::_BuyOrderGID, &T::OnBuyOrderLoaded, nullptr},
        {&T::_TrafficFileName, &T::_TrafficData, &T::_TrafficGID, nullptr, nullptr},
        {&T::_DifficultyFileName, &T::_DifficultyData, &T::_DifficultyGID, nullptr, nullptr},
        {&T::_ScoreFileName, &T::_ScoreData, &T::_ScoreGID, nullptr, nullptr},
        {&T::_CameraAnimationFileName, &T::_CameraAnimationData, &T::_CameraAnimationGID, nullptr, nullptr},
        {&T::_OneWheelFileName, &T::_OneWheelData, &T::_OneWheelGID, nullptr, nullptr},
        {&T::_CurvedWorldFileName, &T::_CurvedWorldData, &T::_CurvedWorldGID, nullptr, nullptr},
        {&T::_StageDifficultyFileName, &T::_StageDifficultyData, &T::_StageDifficultyGID,
         &T::OnStageDifficultyLoaded, &T::OnStageDifficultyLoaded},
        {&T::_StageMissionsFileName, &T::_StageMissionsData, &T::_StageMissionsGID, nullptr, nullptr},
        {&T::_StageStarsFileName, &T::_StageStarsData, &T::_StageStarsGID, nullptr, nullptr},
        {&T::_StarterPackFileName, &T::_StarterPacksData, &T::_StarterPackGID, &T::GeneratePacksList,
         &T::GeneratePacksList},
        {&T::_RubberBandingFileName, &T::_RubberBandingData, &T::_RubberBandingGID, nullptr, nullptr},
        {&T::_EnergyFileName, &T::_EnergyData, &T::_EnergyGID, nullptr, nullptr},
        {&T::_AdSliderFileName, &T::_AdSliderData, &T::_AdSliderGID, nullptr, nullptr},
        {&T::_AnimationsFileName, &T::_AnimationsData, &T::_AnimationsGID, nullptr, nullptr},
        {&T::_CarRotationFileName, &T::_CarRotationData, &T::_CarRotationGID, &T::OnCarRotationLoaded,
         nullptr},
    };
    return order;
}

void TSVManager::Awake() {
    // The first manager survives scene changes; one that wakes later removes itself and leaves
    // `instance` alone.
    if (instance) {
        engine::Destroy(&GetObject());
        return;
    }
    instance = this;
    engine::DontDestroyOnLoad(GetObject());
}

void TSVManager::Start() {
    // A duplicate that still reaches Start must not count the session again or reload the tables.
    if (instance.Get() != this) return;
    // ConfigDownloader takes a count of 0 as the first launch, so it has to read the count before
    // this line runs.
    Global::IncreaseSessionCount();
    GenerateData({});
}

void TSVManager::OnDestroy() {
    // The guard keeps the removal of a duplicate from clearing the reference to the surviving
    // manager.
    if (instance.Get() == this) instance.Reset();
}

void TSVManager::DownloadData() {
    // The query makes this text non-empty even when no spreadsheet is set, so GenerateData always
    // takes its download branch from here.
    GenerateData(platform::http::Settings::Get(kSpreadsheetSetting) + std::string(kSheetQuery));
}

// An empty `url` loads the tables synchronously, so they are filled when this returns. Otherwise
// one routine per table is started and the old rows stay readable until each is replaced.
void TSVManager::GenerateData(const std::string& url) {
    const std::vector<Table>& order = LoadOrder();
    for (std::size_t i = 0; i < order.size(); ++i) {
        const Table& table = order[i];
        if (url.empty()) {
            std::function<void()> finished;
            // A null member pointer leaves `finished` empty, which Run then skips.
            if (table.onResourceLoaded)
                finished = [this, action = table.onResourceLoaded] { (this->*action)(); };
            LoadFromResources(this->*table.fileName, this->*table.rows, finished);
        } else {
            StartRoutine(LoadTableData(i, url));
        }
    }
}

// `url` is taken by value because the routine outlives the caller's string, which is a temporary
// in DownloadData.
engine::Routine TSVManager::LoadTableData(std::size_t tableIndex, std::string url) {
    const Table& table = LoadOrder()[tableIndex];
    ++downloadsRunning_;
    // These two flags drop while their tables are being replaced. Their download actions raise
    // them again, and those run on every fallback path too, so a failed download does not leave
    // readers waiting.
    if (table.rows == &TSVManager::_SteeringData) _IsSteeringReady = false;
    if (table.rows == &TSVManager::_StarterPacksData) _StarterPacksReady = false;
    engine::Routine download = LoadURL(FormatAddress(url, this->*table.gid));
    co_await download;
    // Add no wait below this point: www_ is shared by the tables, and another table's request
    // could replace the answer while it is being read.
    std::function<void()> finished;
    if (table.onDownloaded) finished = [this, action = table.onDownloaded] { (this->*action)(); };
    if (www_.Error().empty()) {
        LoadFromWWW(this->*table.fileName, this->*table.rows, finished);
    } else {
        LoadFromFile(this->*table.fileName, this->*table.rows, finished);
    }
    // Set after a download or a fallback alike. It speaks for this table only; downloadsRunning_
    // tells whether others are still going.
    if (table.rows == &TSVManager::_RubberBandingData) _ReInitialized = true;
    --downloadsRunning_;
}

engine::Routine TSVManager::LoadURL(std::string url) {
    // _URLs works as a lock with at most one entry. Of the 24 routines one gets through and the
    // others look again each frame. There is no wait between the test and the push, so two
    // routines cannot both find it empty.
    while (!_URLs.empty())
        co_await engine::WaitFrame{};
    _URLs.push_back(url);
    // Without a spreadsheet address the request fails at once as offline and the fallbacks run.
    if (platform::http::Settings::Get(kSpreadsheetSetting).empty()) {
        www_ = platform::http::GetSetting(kSpreadsheetSetting);
    } else {
        www_ = platform::http::Get(url);
    }
    engine::WaitUntil completed{[this] { return www_.IsDone(); }};
    co_await completed;
    // Released only once the request is done, because the next routine assigns www_ as soon as it
    // sees the list empty.
    _URLs.erase(_URLs.begin());
}

void TSVManager::LoadFromResources(const std::string& fileName, std::vector<TSVData>& data,
                                   const std::function<void()>& OnFinished) {
    // Resources are looked up without the extension: "abc.tsv" asks for "abc".
    const std::string resource = std::filesystem::path(fileName).stem().string();
    const std::optional<std::string> text = engine::Resources::LoadText(resource);
    if (!text) {
        engine::Log::Error(fileName + ": no built-in table '" + resource + "'; the table stays as it was");
    } else {
        Lines = TableText::NonEmptyLines(*text);
        if (LoadFile(fileName, data)) {
            // Written only after the text has parsed, so an unreadable table never reaches the
            // cache.
            WriteCache(fileName, *text);
        } else {
            engine::Log::Error(fileName +
                               ": the built-in table has no header or no rows; the table stays as it was");
        }
    }
    // Readers wait on the finish actions' ready flags, so they run even when the table could not be read.
    Run(OnFinished);
}

void TSVManager::LoadFromFile(const std::string& fileName, std::vector<TSVData>& data,
                              const std::function<void()>& OnFinished) {
    if (const auto path = platform::Files::PersistentFile(fileName)) {
        if (const std::optional<std::string> text = platform::Files::ReadText(*path)) {
            Lines = TableText::NonEmptyLines(*text);
            if (LoadFile(fileName, data)) {
                // This path and the final fallback each run the action themselves, so it runs once
                // per load.
                Run(OnFinished);
                return;
            }
            engine::Log::Warning(fileName +
                                 ": the cached table has no header or no rows; using the built-in one");
        }
    }
    LoadFromResources(fileName, data, OnFinished);
}

void TSVManager::LoadFromWWW(const std::string& fileName, std::vector<TSVData>& data,
                             const std::function<void()>& OnFinished) {
    const std::string& text = www_.Body();
    Lines = TableText::NonEmptyLines(text);
    // An answer that is no table (an empty sheet, a sign-in page) must not replace good rows or the cache.
    if (!LoadFile(fileName, data)) {
        // The fallback runs the finish action, so returning here keeps it from running twice.
        LoadFromFile(fileName, data, OnFinished);
        return;
    }
    WriteCache(fileName, text);
    Run(OnFinished);
    if (!writeDevelopmentCopies) return;
    std::string copyName = fileName;
    // The copy takes a .txt ending: "abc.tsv" has 7 characters, so the 4 from position 3 are
    // replaced. Other names are kept as they are.
    if (copyName.ends_with(".tsv")) copyName.replace(copyName.size() - 4, 4, ".txt");
    platform::Files::WriteText(platform::Files::ApplicationDataPath() / copyName, text);
}

// Parses a caller's text into the caller's rows without touching Lines or _ValuesCount, so it does
// not disturb a load.
bool TSVManager::ParseTable(const std::string& fileName, std::string_view text, std::vector<TSVData>& rows) {
    int valuesCount = 0;
    return ParseLines(fileName, TableText::NonEmptyLines(text), rows, valuesCount);
}

// Works on whatever Lines holds, so the caller must fill it just before.
bool TSVManager::LoadFile(const std::string& fileName, std::vector<TSVData>& data) {
    return ParseLines(fileName, Lines, data, _ValuesCount);
}

bool TSVManager::ParseLines(const std::string& fileName, const std::vector<std::string>& lines,
                            std::vector<TSVData>& data, int& valuesCount) {
    // The first two non-empty lines are skipped, the third is the header and the rows follow. Any
    // failure returns false with `data` untouched, because the rows are built in a local vector
    // and moved over at the end.
    if (lines.size() < 3) return false;
    const std::vector<std::string_view> header = TableText::Cells(lines[2]);
    // Counted before anything is built: a short text with a wide header would otherwise ask for gigabytes.
    std::size_t keyedRows = 0;
    for (std::size_t i = 3; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        // Only the first cell is looked at. Without a tab, find gives npos and substr takes the
        // whole line.
        if (TableText::ReadInt(line.substr(0, line.find('\t')))) ++keyedRows;
    }
    // Dividing the limit avoids an overflow in rows times columns, and the first test avoids a
    // division by zero. With 1000 keyed rows under 11 columns, 10 cells are stored per row, so the
    // limit divided by 1000 must be at least 10.
    if (keyedRows > 0 && header.size() - 1 > kMaxTableCells / keyedRows) {
        engine::Log::Error(fileName + ": " + std::to_string(keyedRows) + " rows under " +
                           std::to_string(header.size()) + " columns is more than " +
                           std::to_string(kMaxTableCells) + " cells; not a table");
        return false;
    }
    try {
        valuesCount = static_cast<int>(header.size());
        std::vector<ColumnName> names(header.size());
        for (std::size_t c = 1; c < header.size(); ++c) {
            // A blank header cell still gets a name, so for c = 2 the column is "Name 2". Column 0
            // is the key, kept as the row's ID and not as an entry.
            names[c] = header[c].empty() ? "Name " + std::to_string(c) : std::string(header[c]);
        }
        // The rows of one table share this single string, which ReportBadCell uses to name the
        // file.
        const auto file = std::make_shared<const std::string>(fileName);
        std::vector<TSVData> rows;
        rows.reserve(keyedRows);
        for (std::size_t i = 3; i < lines.size(); ++i) {
            const std::vector<std::string_view> cells = TableText::Cells(lines[i]);
            const std::optional<int> key = TableText::ReadInt(cells[0]);
            // Lines without an integer key are passed over silently, by the same test that counted
            // keyedRows.
            if (!key) continue;
            if (cells.size() < header.size()) {
                engine::Log::Warning(fileName + ": row " + std::to_string(*key) + " has " +
                                     std::to_string(cells.size()) + " cells under a header of " +
                                     std::to_string(header.size()) + "; the missing cells read 0");
            }
            TSVData& row = rows.emplace_back();
            row.ID = *key;
            row.file = file;
            row.entries.reserve(header.size() - 1);
            for (std::size_t c = 1; c < header.size(); ++c) {
                // Empty and missing cells both become "0", and cells beyond the header are
                // dropped. Under four columns, the cells 7, empty, 5 give ID 7 and the entries
                // "0", "5", "0".
                const bool present = c < cells.size() && !cells[c].empty();
                row.entries.push_back({names[c], present ? std::string(cells[c]) : std::string("0")});
            }
        }
        // A header with no keyed rows counts as a failure, so the callers try their next source.
        if (rows.empty()) return false;
        data = std::move(rows);
        return true;
    } catch (const std::bad_alloc&) {
        // Running out of memory is reported like any other unreadable table, which lets the
        // callers fall back instead of ending the game.
        engine::Log::Error(fileName + ": not enough memory to read the table; not a table");
        return false;
    }
}

void TSVManager::OnCarsLoaded() {
    // Runs inside the car table's own load; during the start pass the tables listed after it are
    // still empty.
    if (CarsData::instance) {
        CarsData::instance->GenerateCarArray();
    } else {
        engine::Log::Error("balance tables: the car table loaded but there is no car catalogue to order");
    }
}

void TSVManager::OnDailyRewardsLoaded() {
    _IsDailyRewardReady = true;
}

void TSVManager::OnSteeringLoaded() {
    _IsSteeringReady = true;
}

void TSVManager::OnBuyOrderLoaded() {}

void TSVManager::OnCarRotationLoaded() {
    if (CarsData::instance) CarsData::instance->UpdateCarBodyRotations();
}

void TSVManager::GeneratePacksList() {
    // The action runs at start and again after a download, so the old packs go first. References
    // into the list do not survive this.
    _StarterPacksList.clear();
    for (const TSVData& row : _StarterPacksData) {
        StarterPack& pack = _StarterPacksList.emplace_back();
        pack.ID = row.ID;
        pack.MinimalSessions = row.GetInt("min_session");
        pack.MinimalRaces = row.GetInt("min_games");
        pack.MinimalStageUnlocked = row.GetInt("starter_pack_stage_id");
        pack.Balance = row.GetFloat("min_game_balance");
        // The cell counts hours: 48 gives a display time of two days.
        pack.DisplayDuration = std::chrono::hours(row.GetInt("pack_duration"));
        pack.CarOrder = row.GetInt("car_model_id");
        pack.ExtraLife = row.GetInt("extra_life_amount");
        pack.DoubleCash = row.GetInt("double_cash");
        pack.NoAds = row.GetInt("no_ads");
        pack.NearMissBonus = row.GetFloat("near_miss_bonus_amount");
        pack.SpeedingBonus = row.GetFloat("speeding_bonus_amount");
        pack.WrongWayBonus = row.GetFloat("wrong_way_amount");
        pack.CashAmount = row.GetInt("cash_amount");
        pack.SKU = row.GetString("pack_sku");
        pack.IAPID = row.GetString("iap_id");
        // The lookup needs IAPID, so it has to follow the line that fills it.
        pack.Price = IAPPrice(pack.IAPID);
        pack.HardAmount = row.GetInt("premium_amount");
        pack.increaseGasCapacity = row.GetInt("id_conf");
        pack.unlimitedGas = row.GetInt("unlimited_gas");
    }
    // Raised last, so a reader that waits for it finds the complete list.
    _StarterPacksReady = true;
}

bool TSVManager::FirstReport(const std::string& fileName, long long key) const {
    // insert reports true only for a new pair, so a lookup that misses again and again is logged
    // once per manager.
    return reportedMisses_.insert({fileName, key}).second;
}

// Searches from the top, so the first of several rows with one key wins. The reference points into
// the table and is valid until the next load replaces the rows; on a miss it is a static empty
// row.
const TSVManager::TSVData& TSVManager::ByKey(const std::vector<TSVData>& rows, const std::string& fileName,
                                             int key) const {
    for (const TSVData& row : rows) {
        if (row.ID == key) return row;
    }
    static const TSVData none;
    if (FirstReport(fileName, key))
        engine::Log::Error(fileName + ": no row " + std::to_string(key) + "; reading 0");
    return none;
}

const TSVManager::TSVData& TSVManager::ByKeyAndColumn(const std::vector<TSVData>& rows,
                                                      const std::string& fileName, int key,
                                                      std::string_view column, int value) const {
    for (const TSVData& row : rows) {
        // The key is compared first, so the column is read, and a bad cell in it reported, only
        // for rows with that key.
        if (row.ID == key && row.GetInt(column) == value) return row;
    }
    static const TSVData none;
    // Keyed apart from plain misses: the pair packed into one number.
    if (FirstReport(fileName + "/" + std::string(column), (static_cast<long long>(key) << 32) ^ value)) {
        engine::Log::Error(fileName + ": no row " + std::to_string(key) + " with " + std::string(column) +
                           " " + std::to_string(value) + "; reading 0");
    }
    return none;
}

const TSVManager::TSVData& TSVManager::FirstRow(const std::vector<TSVData>& rows,
                                                const std::string& fileName) const {
    if (!rows.empty()) return rows.front();
    static const TSVData none;
    // kEmptyTableReport stands where ByKey puts a row number, so an empty table gets a report
    // entry of its own under the same file name.
    if (FirstReport(fileName, kEmptyTableReport))
        engine::Log::Error(fileName + ": the table is empty; reading 0");
    return none;
}
