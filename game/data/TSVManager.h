#pragma once
// Owner of the balance tables: loads the 24 shipped tables once per launch in its start step (counting the
// launch first), keeps a cache copy of each, can reload them from the online spreadsheet, and answers every
// typed question the race, the menus and the shop ask of them. Reached through `TSVManager::instance`.
//
// Lookups never throw: a key no row holds, or a cell that does not read as the number asked for, is logged
// with its file, row, column and value, and the accessor reads 0 (an empty row reads "0" in every column).
// Where a 0 would wreck a balance the lookup falls back instead: a fuel-capacity level past the energy table
// reads its last row, a stage without a stage_difficulty.txt row reads the first one.
#include <chrono>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/frame/DateTimeText.h"
#include "game/frame/Global.h"
#include "game/race/StageMission.h"
#include "platform/http/Handle.h"

class TSVManager : public engine::Component {
public:
    // A column's name, held once per table and shared by the cells of every row under it.
    class ColumnName {
    public:
        ColumnName() = default;
        ColumnName(std::shared_ptr<const std::string> shared) : text_(std::move(shared)) {}
        ColumnName(std::string name) : text_(std::make_shared<const std::string>(std::move(name))) {}
        ColumnName(const char* name) : ColumnName(std::string(name)) {}

        std::string_view View() const { return text_ ? std::string_view(*text_) : std::string_view(); }
        operator std::string_view() const { return View(); }
        friend bool operator==(const ColumnName& a, std::string_view b) { return a.View() == b; }
        friend std::ostream& operator<<(std::ostream& out, const ColumnName& name) {
            return out << name.View();
        }

    private:
        std::shared_ptr<const std::string> text_;
    };

    // One cell: its column name from the header ("Name 3" under an empty header cell) and its text.
    struct Entry {
        ColumnName name;
        std::string value;
    };

    // The most cells (rows times columns) one table may hold; the shipped tables hold a few thousand. A text
    // that would make more is no table.
    static constexpr std::size_t kMaxTableCells = 250'000;

    // One kept row: its integer key and cells 1 to N-1 in column order. Columns are matched ignoring letter
    // case; a missing column reads as "0". Every caller passes ';' as `splitChar`.
    class TSVData {
    public:
        int ID = 0;
        std::vector<Entry> entries;
        // The table the row came from, for messages about bad cells.
        std::shared_ptr<const std::string> file;

        const std::string& GetString(std::string_view entryName) const;
        int GetInt(std::string_view entryName) const;
        float GetFloat(std::string_view entryName) const;
        int GetValuesCount(std::string_view entryName, char splitChar) const;
        // `index` is clamped to the list, so 100 reads the last item and -1 the first.
        int GetIntFromSplit(std::string_view entryName, int index, char splitChar) const;
        float GetFloatFromSplit(std::string_view entryName, int index, char splitChar) const;
        std::string GetStringFromSplit(std::string_view entryName, int index, char splitChar) const;
        std::vector<int> GetInts(std::string_view entryName, char splitChar) const;
        std::vector<float> GetFloats(std::string_view entryName, char splitChar) const;
        // The argument is not used.
        int GetContenetVersion(int ID) const;

    private:
        std::string_view Item(std::string_view entryName, int index, char splitChar) const;
        void ReportBadCell(std::string_view entryName, std::string_view value,
                           std::string_view expected) const;
    };

    // One starter-pack offer, built from a starter_packs.txt row once that table has loaded.
    struct StarterPack {
        int ID = 0;
        int MinimalSessions = 0;
        int MinimalRaces = 0;
        int MinimalStageUnlocked = 0;
        float Balance = 0.0f;
        std::chrono::hours DisplayDuration{0};
        int CarOrder = 0;
        int ExtraLife = 0;
        int DoubleCash = 0;
        int NoAds = 0;
        float NearMissBonus = 0.0f;
        float SpeedingBonus = 0.0f;
        float WrongWayBonus = 0.0f;
        int CashAmount = 0;
        std::string SKU;
        std::string IAPID;
        float Price = 0.0f;
        int HardAmount = 0;
        int increaseGasCapacity = 0;
        int unlimitedGas = 0;

        // The hide date of the offer on show: the smallest date-time until it is read from "packHideDate"
        // or set.
        static inline DateTimeText::LocalTime _HideDate = DateTimeText::Earliest();
        static DateTimeText::LocalTime HideDate();
        // Starts this pack's offer: its hide date and the reminder an hour before it. Nothing when its offer
        // already runs ("shownPackId" is its ID).
        void SetHideDate() const;
    };

    // The race's difficulty curve over the distance driven (in whole metres of the distance counter): a calm
    // stretch, a random extension of it, a rise to a peak and a relapse, repeating with a base raised by
    // `DifficultyStep` each cycle; and the traffic-car limits per speed band.
    struct Difficulty {
        int InitDistance = 1000;
        int RandomDistance = 100;
        int PeakDistance = 200;
        int RelapseDistance = 200;
        // A new curve starts at 1400, not at the 1500 its four lengths add up to.
        int TotalDistance = 1400;
        float InitDifficulty = 0.3f;
        float PeakDifficulty = 0.5f;
        float DifficultyBase = 1.5f;
        float Amplitude = 0.2f;
        float EndDifficulty = 0.4f;
        float DifficultyStep = 0.1f;
        float RelapseStep = 0.1f;
        // Traffic-car limits for the speed bands above 200, 175, 150, 125, 100 and 75 km/h, then at 75 or
        // below.
        std::vector<int> CarsToSpawn{14, 13, 12, 11, 8, 4, 2};

        // The last difficulty `GetDifficulty` computed, before its subtraction from `DifficultyBase`; shared
        // by every curve.
        static inline float _CurrentDifficulty = 0.0f;
        static float CurrentDifficulty() { return _CurrentDifficulty; }
        static void SetCurrentDifficulty(float value) { _CurrentDifficulty = value; }

        // The offset above the cycle's base at a position within the cycle.
        float DiffMod(int position) const;
    };

    // One kind of traffic car the race can spawn; its place in `SpawnCarsList` is its traffic template index.
    struct SpawningCar {
        int spawnModNum = 0;
        float spawnChanceMod = 0.0f;
        // Spawn picks left of the cool-down; 0 when the kind is not cooling down.
        int counter = 0;
        float defaultSpawnChance = 0.0f;
        int distanceDiffSpeed = 100;
        float spawnDistanceMod1 = 0.6f;
        float spawnDistanceMod2 = 0.75f;
        int periodDiffSpeed = 100;
        int periodDiffSpeed2 = 130;
        float spawnTime1 = 0.5f;
        float spawnTime2 = 0.3f;
        float spawnTime3 = 0.25f;
        bool isTruck = false;
        int truckSpawnBlock = 0;

        float Weight() const { return counter == 0 ? defaultSpawnChance : spawnChanceMod; }
    };

    static inline engine::Ref<TSVManager> instance;
    // Developers' switch: a successful download also rewrites the built-in table in the resources folder.
    static inline bool writeDevelopmentCopies = false;
    // Name of the HTTP setting that holds the spreadsheet's publish address (".../spreadsheets/d/<id>/pub").
    static constexpr std::string_view kSpreadsheetSetting = "balanceSpreadsheetUrl";

    // Row lists, file names and spreadsheet sheet ids, in load order.
    std::vector<TSVData> _CarsData, _DailyRewards, _SKUData, _ShopData, _PopupData, _MapsData, _CashData,
        _SteeringData, _BuyOrderData, _TrafficData, _DifficultyData, _ScoreData, _CameraAnimationData,
        _OneWheelData, _CurvedWorldData, _StageDifficultyData, _StageMissionsData, _StageStarsData,
        _StarterPacksData, _RubberBandingData, _EnergyData, _AdSliderData, _AnimationsData, _CarRotationData,
        _AdsData;
    std::string _CarsFileName = "motorcycles.txt", _DailyRewardsFileName = "daily_rewards.txt",
                _SkuFileName = "sku.txt", _ShopFileName = "shop.txt", _PopupFileName = "popup.txt",
                _MapsFileName = "maps.txt", _CashFileName = "cash_mode.txt",
                _SteeringFileName = "steering.txt", _BuyOrderFileName = "buy_order.txt",
                _TrafficFileName = "traffic.txt", _DifficultyFileName = "difficulty.txt",
                _ScoreFileName = "score.txt", _CameraAnimationFileName = "camera_and_animations.txt",
                _OneWheelFileName = "one_wheel_mechanic.txt", _CurvedWorldFileName = "curved_world.txt",
                _StageDifficultyFileName = "stage_difficulty.txt",
                _StageMissionsFileName = "stage_missions.txt", _StageStarsFileName = "stage_stars.txt",
                _StarterPackFileName = "starter_packs.txt", _RubberBandingFileName = "rubber_banding.txt",
                _EnergyFileName = "energy.txt", _AdSliderFileName = "ad_slider.txt",
                _AnimationsFileName = "animations.txt", _CarRotationFileName = "CarRotation.txt",
                _AdsFileName = "ads_management.txt";
    std::string _CarsGID = "0", _DailyGID = "1", _SKUGID = "2", _ShopGID = "3", _PopupGID = "4",
                _MapsGID = "5", _CashGID = "6", _SteeringGID = "7", _BuyOrderGID = "8", _TrafficGID = "9",
                _DifficultyGID = "10", _ScoreGID = "11", _CameraAnimationGID = "12", _OneWheelGID = "13",
                _CurvedWorldGID = "14", _StageDifficultyGID = "15", _StageMissionsGID = "16",
                _StageStarsGID = "17", _StarterPackGID = "18", _RubberBandingGID = "19", _EnergyGID = "20",
                _AdSliderGID = "21", _AnimationsGID = "22", _CarRotationGID = "23", _AdsGID = "24";

    bool _IsDailyRewardReady = false;
    // Stages whose gate distances and gate bonuses differ in length: raced without time gates.
    std::vector<int> _StagesWithoutGates;
    bool _IsSteeringReady = false;
    bool _StarterPacksReady = false;
    bool _IsAdManagementReady = false;
    bool _ReInitialized = true;

    // Parse state shared by every load: the non-empty lines of the table being read and its header width.
    std::vector<std::string> Lines;
    int _ValuesCount = 0;
    // Addresses of downloads in progress: the single download slot, so at most one.
    std::vector<std::string> _URLs;
    std::vector<StarterPack> _StarterPacksList;

    bool IsDailyRewardDataReady() const { return _IsDailyRewardReady; }
    bool IsSteeringDataReady() const { return _IsSteeringReady; }
    bool IsPackListReady() const { return _StarterPacksReady; }
    bool IsAdManagementReady() const { return _IsAdManagementReady; }

    // Reloads every table from the online spreadsheet, one request at a time, falling back to the cache file
    // and then to the built-in table. Nothing in the game calls it.
    void DownloadData();
    // True while the routines started by DownloadData are still running.
    bool IsDownloading() const { return downloadsRunning_ > 0; }

    // Reads a table text the way the loader does; false, leaving `rows` untouched, when it is no table (fewer
    // than three non-empty lines, no row with an integer key, or more than kMaxTableCells cells).
    static bool ParseTable(const std::string& fileName, std::string_view text, std::vector<TSVData>& rows);

    // Finish action of starter_packs.txt: one record per row, in file order.
    void GeneratePacksList();
    // The pack to offer now, from the player's progress, with its offer started; none when there is none.
    std::optional<StarterPack> GetAvailablePack() const;
    // The pack at list index `id`; none when there is no such index.
    std::optional<StarterPack> GetAvailablePack(int id) const;

    // Cars and economy.
    std::vector<TSVData> CarsDataTable() const { return _CarsData; }
    int GetCarModel(int ID) const;
    int GetCarPrice(int ID) const;
    int GetCarPremiumPrice(int ID) const;
    int GetCarOrder(int ID) const;
    int GetCarLifes(int ID) const;
    float GetCarNearMissCash(int ID) const;
    float GetCarWrongWayCash(int ID) const;
    float GetCarSpeedingCash(int ID) const;
    float GetCarNearMissScore(int ID) const;
    float GetCarWrongWayScore(int ID) const;
    float GetCarSpeedingScore(int ID) const;
    float GetCarSpeedMod(int ID, int level) const;
    float GetCarSpeedModMax(int ID) const;
    // Item level + 1: item 0 belongs to the base level and is not a price.
    int GetSpeedUpgradePrice(int ID, int level) const;
    int GetSpeedUpgradesCount(int carID) const;
    int GetCarPower(int carID, int level) const;
    int GetCarMaxPower(int carID) const;
    int GetCarSteering(int ID) const;
    int GetColorPrice(int carID, int colorID) const;
    int GetLivesUpgradesCount(int carID) const;
    int GetLifePrice(int carID, int level) const;
    int GetLifeAmount(int carID, int level) const;
    int GetExtraTimeUpgradesCount(int carID) const;
    int GetExtraTimePrice(int carID, int level) const;
    float GetExtraTimeMod(int carID, int level) const;

    int DailyRewardSoft(int day) const;
    int DailyRewardHard(int day) const;
    int DailyRewardCarID(int day) const;
    // Reads row combo + 1, as the daily bonus has always been tuned against.
    float WeekMultiplier(int combo) const;

    float IAPPrice(std::string_view iapID) const;

    int HardAmount(int inapID) const;
    int SoftAmount(int inapID) const;
    int LabelID(int id) const;
    std::string MoneyCostString(int inapID) const;
    bool IsDoubleCash(int inapID) const;
    bool IsNoAds(int inapID) const;
    bool IsDoubleCashAndNoAds(int inapID) const;
    int SKUProduktID(int inapID) const;
    // Key of the first shop row with any cell exactly `inap_id`; -1 (logged) when no row names it.
    int InapOrder(std::string_view inap_id) const;

    int PopupLabelID(int popupOrder, int currencyType) const;
    std::string PopupIapID(int popupOrder, int currencyType) const;
    int PopupPurchaseType(int popupOrder, int currencyType) const;

    int MapPrice(int id) const;
    float LineWidth(int mapID) const;
    float Curb(int mapID) const;

    int CashDistance(int stageID) const;
    int CashNearMiss(int stageID) const;
    int CashFast(int stageID) const;
    int CashWrongWay(int stageID) const;

    // False (logged) on an empty buy_order.txt.
    bool FollowsOrder() const;

    int GasUpdateCount() const { return static_cast<int>(_EnergyData.size()); }
    int GasIdConf(int gasCapacity) const;
    int GasTimeRegen(int gasCapacity) const;
    int GasRegen(int gasCapacity) const;
    int GasHardCost(int gasCapacity) const;
    int GasVideo(int gasCapacity) const;
    int GasMaxCount(int gasCapacity) const;
    int GasCostMax(int gasCapacity) const;
    int GasAddCount(int gasCapacity) const;

    int AdSliderCount() const { return static_cast<int>(_AdSliderData.size()); }
    int BonusGas(int currentGas) const;
    int BonusHard(int currentGas) const;
    int IdStage(int currentGas) const;
    int CurrentGas(int currentGas) const;

    const TSVData& StarterPacksEntry(int ID) const;

    int EntrySessionCounter() const;
    int IngameSessionCounter() const;
    int IngameRotationStart() const;
    int IngameRotationCounter() const;
    int IngameMoveForward() const;

    // Race and stages. Steering rows are looked up with the stored "steering" control type.
    int GetGearsCount(int carID) const;
    int GetVelocityMin(int carID, int gearID) const;
    int GetVelocityMax(int carID, int gearID) const;
    int GetVelocityCarsMax(int carID) const;
    float GetTimeToMax(int carID, int gearID) const;
    float GetTurnSpeed(int carID, int level) const;
    int GetBrakeVelocityMin(int carID) const;
    int GetBrakeVelocityMax(int carID) const;
    float GetBrakeTime(int carID) const;

    // Score constants of the current play mode.
    int SpeedScoreX() const;
    int SpeedScoreY() const;
    int SpeedScoreZ() const;
    int SpeedingX() const;
    int SpeedingE() const;
    int WrongWayR() const;
    int WrongWayT() const;
    int NearMissY() const;
    int NearMissU() const;
    int NearMissJ() const;
    int OverTakeO() const;
    int OverTakeP() const;
    int OverTakeA() const;
    float ResetT() const;

    float ColliderHeight(int carID) const;
    float ColliderWidth(int carID) const;
    float RotationMod(int carID) const;
    float BodyMaxRotation(int carID) const;
    float BodyRotationTime(int carID) const;
    float CameraMaxAngle(int carID) const;
    float CameraTurnMove(int carID) const;
    float CameraAccelerationMove(int carID) const;
    float CameraBrakingMove(int carID) const;
    float CameraShakeMagnitude(int carID) const;

    int CarRotationCount() const { return static_cast<int>(_CarRotationData.size()); }
    float RotationTimeLR(int car_id) const;
    float RotationTimeFront(int car_id) const;
    float RotationTimeBack(int car_id) const;
    float MaxRotationLR(int car_id) const;
    float MaxRotationFB(int car_id) const;
    float RotationTimeLR_FPP(int car_id) const;
    float RotationTimeFront_FPP(int car_id) const;
    float RotationTimeBack_FPP(int car_id) const;
    float MaxRotationLR_FPP(int car_id) const;
    float MaxRotationFB_FPP(int car_id) const;

    float WorldLeftChance(int id) const;
    float WorldRightChance(int id) const;
    float WorldStraightChance(int id) const;
    float WorldUpChance(int id) const;
    float WorldDownChance(int id) const;
    float WorldFlatChance(int id) const;
    float WorldHigherFlatChance(int id) const;
    float WorldModuleChangeChance(int id) const;
    // Range pairs: index 0 the minimum, 1 the maximum.
    float WorldInitTimeRange(int id, int index) const;
    float WorldNextTimeRange(int id, int index) const;
    float WorldUpAngleRange(int id, int index) const;
    float WorldDownAngleRange(int id, int index) const;
    float WorldRightAngleRange(int id, int index) const;
    float WorldLeftAngleRange(int id, int index) const;
    float BendMod(int id) const;

    int AnimationsCount() const { return static_cast<int>(_AnimationsData.size()); }
    int DrawProb(int animationID) const;
    int DrawChance(int animationID) const;
    int DrawAgain(int animationID) const;
    float TiltXCount(int animationID) const;

    int StagesCount() const { return static_cast<int>(_StageDifficultyData.size()); }
    Global::PlayModeType StagePlayMode(int stageID) const;
    Global::SceneType StageSceneType(int stageID) const;
    float StageInitTime(int stageID) const;
    float StageFinishDistance(int stageID) const;
    // Empty for a stage whose two gate lists were rejected at load for their unequal lengths.
    std::vector<float> TimeGatesDistances(int stageID) const;
    std::vector<float> TimeGateBonus(int stageID) const;
    int GasCost(int stageID) const;
    int StageGearRecommended(int stageID) const;
    bool CanVideoRevive(int stageID) const;
    int ReviveHardCost(int stageID) const;
    int StageReviveTime(int stageID) const;
    int GetTimeOfDay(int stageID) const;
    int GetWeatherID(int stageID) const;
    float GetRotationMultiplier(int stageId) const;

    // The stage's near-miss and wrong-way missions ("overtake_mission", "wrong_way_mission" and rewards).
    StageMission MissionOvertake(int stageID) const;
    StageMission MissionWrongWay(int stageID) const;

    int GetStars(int stageID, float timeLeft) const;
    int GetReward(int stageID, int starsCount) const;
    int GetRewardForRepeating(int stageID, int starsCount) const;

    std::vector<int> GetCarsChangingFinishOffest(int stageID) const;
    int GetFinishOffset(int carID, int stageID) const;

    int OneWheelCashDistance() const;
    int OneWheelCashNearMiss() const;
    int OneWheelCashFast() const;
    int OneWheelCashWrongWay() const;
    float OneWheelSpeedingScoreMod() const;
    float OneWheelWrongWayScoreMod() const;
    float OneWheelNearMissScoreMod() const;
    float OneWheelCooldown() const;
    float OneWheelMinimalSpeed() const;
    float OneWheelDuration() const;
    float OneWheelBrakingMod() const;
    float OneWheelTurnMod() const;

    // Traffic, rebuilt before every race start and restart (the curve not in free_mode and daily_race).
    Difficulty DifficultyModder;
    std::vector<SpawningCar> SpawnCarsList;

    // The spawn list of the current play mode, cool-downs cleared; spawn intervals and distances scaled by
    // the stored "traffic" setting in free_mode.
    void CreateSpawnCarsTable();
    // The curve of the current play mode or story stage. A row whose lengths would make the curve divide by
    // zero is rejected (logged) and the default curve is raced.
    void CreateDifficultyData();
    // The spawn multiplier at a distance; 1 in free_mode and daily_race.
    float GetDifficulty(int distance) const;
    // Traffic-car limit of speed band idx (0 to 6).
    int GetCarToSpawnCount(int idx) const;
    // Spawn interval in seconds, before the difficulty multiplier, from the spawn list's first entry.
    float GetSpawnPeriod(int currentSpeed) const;
    float SpawnListTotalChance() const;
    // The spawn-list index of the kind to spawn for a draw in [0, SpawnListTotalChance()], ageing every
    // cool-down by one pick. -1, with every cool-down as it was, when the draw reaches no entry.
    int GetCarIDToSpawn(float randomNumber);
    float GetSpawnDistanceMod(int carID, int currentSpeed) const;
    // Slowest player speed (km/h) at which traffic spawns.
    float PlayerSpeedSpawn() const;
    int SpawnListSize() const { return static_cast<int>(SpawnCarsList.size()); }
    float SpawnDistanceMod() const;
    float SpawnPeriod() const;
    // The first traffic row with that key in the current play mode; null when there is none.
    const TSVData* GetTrafficEntry(int ID) const;
    float GetSpawnChance(int ID) const;
    int GetSpawnModNum(int ID) const;
    float GetSpawnChanceMod(int ID) const;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    using FinishAction = void (TSVManager::*)();
    // How one table loads: its fields and what runs after it loaded from the resource or from a download.
    struct Table {
        std::string TSVManager::*fileName;
        std::vector<TSVData> TSVManager::*rows;
        std::string TSVManager::*gid;
        FinishAction onResourceLoaded;
        FinishAction onDownloaded;
    };
    static const std::vector<Table>& LoadOrder();

    void GenerateData(const std::string& url);
    engine::Routine LoadTableData(std::size_t table, std::string url);
    engine::Routine LoadURL(std::string url);
    void LoadFromResources(const std::string& fileName, std::vector<TSVData>& data,
                           const std::function<void()>& OnFinished);
    void LoadFromFile(const std::string& fileName, std::vector<TSVData>& data,
                      const std::function<void()>& OnFinished);
    void LoadFromWWW(const std::string& fileName, std::vector<TSVData>& data,
                     const std::function<void()>& OnFinished);
    // Parses `Lines` into `data` when they form a table (a header and at least one row); false, with `data`
    // untouched, otherwise. The callers write the cache and run the finish action only after it succeeded.
    bool LoadFile(const std::string& fileName, std::vector<TSVData>& data);
    static bool ParseLines(const std::string& fileName, const std::vector<std::string>& lines,
                           std::vector<TSVData>& data, int& valuesCount);

    void OnCarsLoaded();
    void OnDailyRewardsLoaded();
    void OnSteeringLoaded();
    void OnBuyOrderLoaded();
    void OnCarRotationLoaded();
    void OnStageDifficultyLoaded();

    // Row lookups: the first matching row, or (logged once per key) an empty row that reads "0" everywhere.
    const TSVData& ByKey(const std::vector<TSVData>& rows, const std::string& fileName, int key) const;
    const TSVData& ByKeyAndColumn(const std::vector<TSVData>& rows, const std::string& fileName, int key,
                                  std::string_view column, int value) const;
    const TSVData& FirstRow(const std::vector<TSVData>& rows, const std::string& fileName) const;
    const TSVData& CarsDataEntry(int carID) const;
    const TSVData& DailyRewardEntry(int day) const;
    const TSVData& SKUEntry(std::string_view iapID) const;
    const TSVData& SKUEntry(int id) const;
    const TSVData& ShopDataEntry(int inapID) const;
    const TSVData& PopupEntry(int popupOrder, int currencyType) const;
    const TSVData& MapsEntry(int id) const;
    const TSVData& CashDataEntry(int id) const;
    const TSVData& EnergyEntry(int id) const;
    const TSVData& AdSliderEntry(int id) const;
    const TSVData& SteeringDataEntry(int carID) const;
    const TSVData& ScoreDataEntry() const;
    const TSVData& CameraAnimationDataEntry(int carID) const;
    const TSVData& CarRotationEntry(int id) const;
    const TSVData& CurvedWorldDataEntry(int ID) const;
    const TSVData& AnimationsEntry(int id) const;
    const TSVData& StageDifficultyEntry(int id) const;
    const TSVData& StageMissionsEntry(int id) const;
    const TSVData& StageStarsEntry(int id) const;
    const TSVData& RubberBandingEntry(int id) const;
    const TSVData& OneWheelDataEntry() const;
    // The difficulty.txt row of the current play mode; null when there is none.
    const TSVData* DifficultyEntry() const;

    // Whether a lookup miss of this table and key is new, so each is logged once however often it is asked.
    bool FirstReport(const std::string& fileName, long long key) const;
    static constexpr long long kEmptyTableReport = std::numeric_limits<long long>::min();

    platform::http::Handle www_;
    int downloadsRunning_ = 0;
    mutable std::set<std::pair<std::string, long long>> reportedMisses_;
};
