// The balance tables shipped in resources/: each meets the file format, parses with the game's own loader,
// names every column the game reads with cells of the kind it reads them as, and holds a row for every key
// the game asks for.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "DataTestSupport.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "game/data/CarCatalogue.h"
#include "game/data/ConfigurationManager.h"
#include "game/data/ParameterManager.h"
#include "game/data/TSVManager.h"
#include "game/data/TableText.h"
#include "platform/json/Json.h"

namespace {

// How the game reads a cell. Each kind matches one getter in the column test below, and the two
// list kinds split the cell at semicolons.
enum class Kind { Int, Float, IntList, FloatList, Text };

// The name is compared with the header cell as text, so upper case and spaces count, as in "Bundle
// ID".
struct Column {
    const char* name;
    Kind kind;
};

using Rows = std::vector<TSVManager::TSVData>;

// Short names that keep a column and its kind together on a line of the schema.
constexpr Kind I = Kind::Int, F = Kind::Float, IL = Kind::IntList, FL = Kind::FloatList, T = Kind::Text;

// Shared by difficulty.txt and stage_difficulty.txt, so a column added here is demanded of both
// tables.
const std::vector<Column> kDifficultyCurve = {{"x1", I}, {"y", I},     {"x2", I},
                                              {"x3", I}, {"z1", F},    {"z2", F},
                                              {"z3", F}, {"z_max", F}, {"car_spawn_modif", IL}};

// Takes the first list by value and appends to that copy, leaving the shared second list as it
// was. For stage_difficulty.txt this gives 14 columns of its own plus the 9 of the curve, 23 in
// all.
std::vector<Column> Join(std::vector<Column> a, const std::vector<Column>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Every column the game reads, per table, with the getter kind it is read with.
const std::map<std::string, std::vector<Column>>& Schema() {
    // Built on the first call, when the difficulty curve it copies already exists. The keys are
    // file names and decide which tables the two schema tests visit: a table or column left out
    // here is not checked by them.
    static const std::map<std::string, std::vector<Column>> schema = {
        {"motorcycles.txt", {{"car_model", I},         {"car_price", I},
                             {"premium_car_price", I}, {"car_order", I},
                             {"life_amount", I},       {"near_miss_cash", F},
                             {"wrong_way_cash", F},    {"speeding_cash", F},
                             {"near_miss_score", F},   {"wrong_way_score", F},
                             {"speeding_score", F},    {"speed_mod", FL},
                             {"speed_price", IL},      {"power", IL},
                             {"steering", I},          {"colours_price", IL},
                             {"premium_life", IL},     {"premium_life_amount", IL},
                             {"premium_time", IL},     {"premium_time_amount", FL}}},
        {"daily_rewards.txt",
         {{"daily_soft", I}, {"daily_hard", I}, {"daily_motor_id", I}, {"week_multiplier", F}}},
        {"sku.txt", {{"iap_id", T}, {"iap_price", F}, {"consumable", T}, {"Bundle ID", T}}},
        {"shop.txt",
         {{"hard_amount", I},
          {"soft_amount", I},
          {"label", I},
          {"cost_money", T},
          {"double_cash", I},
          {"no_ads", I},
          {"sku_product_id", I}}},
        {"popup.txt", {{"currency_type", I}, {"label", I}, {"iap_id", T}}},
        {"maps.txt", {{"map_price", I}, {"line_width", F}, {"curb", F}}},
        {"cash_mode.txt",
         {{"cash_distance", I}, {"cash_near_miss", I}, {"cash_fast", I}, {"cash_wrong_way", I}}},
        {"steering.txt",
         {{"steering_type", I},
          {"velocity", IL},
          {"time_to_max", FL},
          {"turn_speed", FL},
          {"brake_vel", IL},
          {"time_to_brake", F}}},
        {"buy_order.txt", {{"ordered_purchases", I}}},
        {"traffic.txt",
         {{"race_mode", I},
          {"spawn_chance", F},
          {"car_spawn_mod_num", I},
          {"car_spawn_chance_mod", F},
          {"car_spawn_mod_speed", I},
          {"car_spawn_distance", F},
          {"car_spawn_distance2", F},
          {"spawn_period_mod_speed", I},
          {"spawn_period_mod_speed2", I},
          {"spawn_period", F},
          {"spawn_period2", F},
          {"spawn_period3", F},
          {"truck", I},
          {"truck_not_spawn", I},
          {"player_speed_spawn", F}}},
        {"difficulty.txt", kDifficultyCurve},
        {"score.txt",
         {{"speed_score_x", I},
          {"speed_score_y", I},
          {"speed_score_z", I},
          {"speeding_x", I},
          {"speeding_e", I},
          {"wrong_way_r", I},
          {"wrong_way_t", I},
          {"near_miss_y", I},
          {"near_miss_u", I},
          {"near_miss_j", I},
          {"over_take_o", I},
          {"over_take_p", I},
          {"over_take_a", I},
          {"reset_t", F}}},
        {"camera_and_animations.txt",
         {{"colider_height", F},
          {"colider_width", F},
          {"x_body_rotation", F},
          {"body_max_angle", F},
          {"xt_body_time_rotation", F},
          {"cam_max_angle", F},
          {"camera_turn_move", F},
          {"camera_acceleration_move", F},
          {"camera_breaking_move", F},
          {"camera_shake_magnitude", F}}},
        {"one_wheel_mechanic.txt",
         {{"one_wheel_cash_distance", I},
          {"one_wheel_cash_near_miss", I},
          {"one_wheel_cash_fast", I},
          {"cash_wrong_way", I},
          {"one_wheel_speeding_score", F},
          {"one_wheel_wrong_way_score", F},
          {"one_wheel_near_miss_score", F},
          {"one_wheel_cooldown", F},
          {"one_wheel_minimal_speed", F},
          {"one_wheel_duration", F},
          {"one_wheel_braking_modif", F},
          {"one_wheel_turn_angle", F}}},
        {"curved_world.txt",
         {{"left_chance", F},
          {"right_chance", F},
          {"straight_chance", F},
          {"up_chance", F},
          {"down_chance", F},
          {"flat_chance", F},
          {"higher_flat_chance", F},
          {"module_change_chance", F},
          {"range_init_time", FL},
          {"range_time_next", FL},
          {"range_m_k", FL},
          {"range_z_n", FL},
          {"range_p_j", FL},
          {"range_l_t", FL},
          {"bend_mod", F}}},
        {"stage_difficulty.txt", Join({{"stage_mode", I},
                                       {"stage_map_id", I},
                                       {"stage_starting_time", F},
                                       {"finish_distance", F},
                                       {"timepoint_distance", FL},
                                       {"timepoint_time", FL},
                                       {"gas_cost", I},
                                       {"stage_power", I},
                                       {"video_continue_condition", I},
                                       {"premium_continuation_cost", I},
                                       {"stage_additional_time", I},
                                       {"time_of_day", I},
                                       {"weather_stage", I},
                                       {"rotation_multiplier", F}},
                                      kDifficultyCurve)},
        {"stage_missions.txt",
         {{"overtake_mission", I},
          {"overtake_mission_reward", I},
          {"wrong_way_mission", F},
          {"wrong_way_mission_reward", I}}},
        {"stage_stars.txt",
         {{"one_star_time", F},
          {"two_star_time", F},
          {"three_time_star", F},
          {"one_star_reward", I},
          {"two_star_reward", I},
          {"three_star_reward", I},
          {"repeat_one_star_reward", I},
          {"repeat_two_star_reward", I},
          {"repeat_three_star_reward", I}}},
        {"starter_packs.txt",
         {{"min_session", I},
          {"min_games", I},
          {"starter_pack_stage_id", I},
          {"min_game_balance", F},
          {"pack_duration", I},
          {"car_model_id", I},
          {"extra_life_amount", I},
          {"double_cash", I},
          {"no_ads", I},
          {"near_miss_bonus_amount", F},
          {"speeding_bonus_amount", F},
          {"wrong_way_amount", F},
          {"cash_amount", I},
          {"pack_sku", T},
          {"iap_id", T},
          {"premium_amount", I},
          {"id_conf", I},
          {"unlimited_gas", I}}},
        {"rubber_banding.txt", {{"bike_id", IL}, {"finish_move", IL}}},
        {"energy.txt",
         {{"id_conf", I},
          {"gas_time_regen", I},
          {"gas_regen", I},
          {"gas_hard_cost", I},
          {"gas_video", I},
          {"gas_max_count", I},
          {"gas_cost_max", I},
          {"gas_add_count", I}}},
        {"ad_slider.txt", {{"bonus_gas", I}, {"bonus_hard", I}, {"id_stage", I}}},
        {"animations.txt",
         {{"draw_chance_all", I}, {"draw_chance", I}, {"draw_again", I}, {"tilt_x_count", F}}},
        {"CarRotation.txt",
         {{"rotation_time_lr", F},
          {"rotation_time_front", F},
          {"rotation_time_back", F},
          {"max_rotation_lr", F},
          {"max_rotation_fb", F},
          {"rotation_time_lr_fpp", F},
          {"rotation_time_front_fpp", F},
          {"rotation_time_back_fpp", F},
          {"max_rotation_lr_fpp", F},
          {"max_rotation_fb_fpp", F}}},
    };
    return schema;
}

// Resources are looked up without their extension, so "maps.txt" loads "maps". A missing resource
// becomes empty text and then fails in the checks on lines or rows instead of here.
std::string Resource(const std::string& file) {
    return engine::Resources::LoadText(file.substr(0, file.rfind('.'))).value_or("");
}

// The result of the parse is dropped, because the file format test checks it for each table in the
// schema. A table that fails to parse shows up here as missing rows.
Rows Load(const std::string& file) {
    Rows rows;
    TSVManager::ParseTable(file, Resource(file), rows);
    return rows;
}

// Repeated row numbers collapse into one, which matters for steering.txt, where a slot has a row
// per control.
std::set<int> Keys(const Rows& rows) {
    std::set<int> keys;
    for (const auto& row : rows)
        keys.insert(row.ID);
    return keys;
}

// Both ends are included, and each missing key is reported by itself. Rows outside the range are
// allowed, and a last key below the first, as with an empty table, checks nothing.
void ExpectKeys(const std::string& file, int first, int last) {
    const std::set<int> keys = Keys(Load(file));
    for (int key = first; key <= last; ++key)
        EXPECT_TRUE(keys.contains(key)) << file << " has no row " << key;
}

// Taken from the catalogue, so a car added there makes these tests ask for its rows in the tables.
const int kCars = static_cast<int>(CarCatalogue::Cars().size());
// Stage rows are numbered from 0, so the last one is 59. Adding a stage means changing this number
// together with the tables.
constexpr int kStages = 60;

TEST(ShippedDataTest, EveryTableMeetsTheFileFormatAndParses) {
    for (const auto& [file, columns] : Schema()) {
        SCOPED_TRACE(file);
        // Blank lines are gone before anything is counted, so the indexes below count non-empty
        // lines.
        const std::vector<std::string> lines = TableText::NonEmptyLines(Resource(file));
        // Stops the test instead of carrying on, since the header is read from index 2 next.
        ASSERT_GE(lines.size(), 3u) << "two free lines and a header";
        const std::vector<std::string_view> header = TableText::Cells(lines[2]);
        // The first header cell stands over the row number and is left out. A repeated name would
        // make the set smaller than the number of remaining cells: names a, b, a give 2 instead of
        // 3.
        const std::set<std::string_view> names(header.begin() + 1, header.end());
        EXPECT_EQ(names.size(), header.size() - 1) << "column names are unique";
        for (std::size_t i = 3; i < lines.size(); ++i) {
            const std::vector<std::string_view> cells = TableText::Cells(lines[i]);
            // A line whose first cell is not an integer is not a data row, so its length does not
            // matter.
            if (!TableText::ReadInt(cells[0])) continue;
            // Extra cells are accepted but missing ones are not. The number in the message counts
            // non-empty lines, so it can be lower than the one an editor shows.
            EXPECT_GE(cells.size(), header.size()) << "line " << i + 1 << " is shorter than the header";
        }
        Rows rows;
        datatest::LogCapture log;
        EXPECT_TRUE(TSVManager::ParseTable(file, Resource(file), rows));
        // The message is evaluated only when the check fails, so front() is not called on an empty
        // list.
        EXPECT_TRUE(log.problems.empty()) << log.problems.front();
    }
}

TEST(ShippedDataTest, EveryColumnTheGameReadsIsThereWithCellsOfItsKind) {
    for (const auto& [file, columns] : Schema()) {
        SCOPED_TRACE(file);
        // A copy of the line, because the cells below are views into it and the list of lines is
        // gone after this statement. With fewer than three lines at() throws.
        const std::string header = TableText::NonEmptyLines(Resource(file)).at(2);
        const std::vector<std::string_view> names = TableText::Cells(header);
        const Rows rows = Load(file);
        // Started after loading, so it holds what the getters complain about and not what the
        // parser does.
        datatest::LogCapture log;
        for (const Column& column : columns) {
            EXPECT_NE(std::find(names.begin(), names.end(), column.name), names.end())
                << "no column " << column.name;
            for (const auto& row : rows) {
                // The values themselves are not looked at: the getters are called for the problems
                // they log, which are turned into failures after the loop.
                switch (column.kind) {
                    case Kind::Int:
                        row.GetInt(column.name);
                        break;
                    case Kind::Float:
                        row.GetFloat(column.name);
                        break;
                    case Kind::IntList:
                        row.GetInts(column.name, ';');
                        break;
                    case Kind::FloatList:
                        row.GetFloats(column.name, ';');
                        break;
                    case Kind::Text:
                        // Text has no number format that could fail, so the check is that the cell
                        // reads as something other than "0".
                        EXPECT_NE(row.GetString(column.name), "0") << column.name << " of row " << row.ID;
                        break;
                }
            }
        }
        // Reported once all columns are done, so a single run lists the bad cells of a table
        // together.
        for (const std::string& problem : log.problems)
            ADD_FAILURE() << problem;
    }
}

TEST(ShippedDataTest, EveryCarSlotHasItsRows) {
    const Rows cars = Load("motorcycles.txt");
    // The right number of rows together with a row for each key from 0 up leaves no room for a
    // repeated or stray number. With 3 cars, the rows 0, 1, 1 would fail on key 2.
    EXPECT_EQ(static_cast<int>(cars.size()), kCars) << "one row per catalogue car";
    ExpectKeys("motorcycles.txt", 0, kCars - 1);
    std::set<int> models;
    for (const auto& row : cars)
        models.insert(row.GetInt("car_model"));
    // As many different models as rows, all between 0 and the number of cars minus one, means the
    // models are a reordering of the catalogue: none is shown twice and none is left out.
    EXPECT_EQ(models.size(), cars.size()) << "every slot shows a car of its own";
    EXPECT_GE(*models.begin(), 0);
    EXPECT_LT(*models.rbegin(), kCars);
    ExpectKeys("camera_and_animations.txt", 0, kCars - 1);
    ExpectKeys("CarRotation.txt", 0, kCars - 1);
    const Rows steering = Load("steering.txt");
    // Slot and control together pick a row here, so the row number alone is not enough: each slot
    // needs at least three rows, for the controls 0, 1 and 2.
    for (int slot = 0; slot < kCars; ++slot) {
        for (int control = 0; control <= 2; ++control) {
            EXPECT_TRUE(std::any_of(
                steering.begin(), steering.end(),
                [&](const auto& row) { return row.ID == slot && row.GetInt("steering_type") == control; }))
                << "steering.txt has no row for slot " << slot << " and control " << control;
        }
    }
    for (const auto& row : cars) {
        // The catalogue is indexed by the row number, not by the row's car_model, so the prices
        // belong to the slot. A car with three colours needs a cell with three prices, such as
        // "0;100;200".
        const std::size_t paints = CarCatalogue::Cars()[row.ID]->paintColors.size();
        EXPECT_EQ(static_cast<std::size_t>(row.GetValuesCount("colours_price", ';')), paints)
            << "a paint price per catalogue colour, slot " << row.ID;
    }
}

TEST(ShippedDataTest, EveryStageHasItsRows) {
    // Together with the key check below, this means the stages 0 to 59 appear once each. The other
    // stage tables are checked for their keys but may hold more rows.
    EXPECT_EQ(Load("stage_difficulty.txt").size(), static_cast<std::size_t>(kStages))
        << "the number of stages";
    for (const char* file : {"stage_difficulty.txt", "stage_missions.txt", "stage_stars.txt",
                             "rubber_banding.txt", "cash_mode.txt"}) {
        ExpectKeys(file, 0, kStages - 1);
    }
    for (const auto& row : Load("stage_difficulty.txt")) {
        // The two lists go together by position, so a gate without a time, or a time without a
        // gate, is an error.
        EXPECT_EQ(row.GetValuesCount("timepoint_distance", ';'), row.GetValuesCount("timepoint_time", ';'))
            << "a time bonus per gate, stage " << row.ID;
        // Seven is a minimum, so longer lists pass. The rows of difficulty.txt are held to the
        // same minimum in the next test.
        EXPECT_GE(row.GetValuesCount("car_spawn_modif", ';'), 7) << "stage " << row.ID;
    }
    // Here too the lists are pairs, one finish_move for each bike_id.
    for (const auto& row : Load("rubber_banding.txt")) {
        EXPECT_EQ(row.GetValuesCount("bike_id", ';'), row.GetValuesCount("finish_move", ';'))
            << "stage " << row.ID;
    }
}

TEST(ShippedDataTest, FuelPlayModesLocationsAndDaysHaveTheirRows) {
    const Rows energy = Load("energy.txt");
    // Row numbers must run from 0 without a gap. Five rows must be 0 to 4, so a repeated number
    // fails because another is then missing.
    ExpectKeys("energy.txt", 0, static_cast<int>(energy.size()) - 1);
    // The largest tank over all energy rows sets how far ad_slider.txt must reach, both ends
    // included: a tank of 5 needs the rows 0 to 5, six in all. Raising gas_max_count can therefore
    // call for new rows there.
    int largestTank = 0;
    for (const auto& row : energy)
        largestTank = std::max(largestTank, row.GetInt("gas_max_count"));
    ExpectKeys("ad_slider.txt", 0, largestTank);
    // These tables are keyed by play mode, 0 to 4.
    for (const char* file : {"score.txt", "difficulty.txt", "one_wheel_mechanic.txt"})
        ExpectKeys(file, 0, 4);
    for (const auto& row : Load("difficulty.txt"))
        EXPECT_GE(row.GetValuesCount("car_spawn_modif", ';'), 7);
    const Rows traffic = Load("traffic.txt");
    // In traffic.txt the mode is a column and not the row number, so a mode may have several rows
    // but needs at least one.
    for (int mode = 0; mode <= 4; ++mode) {
        EXPECT_TRUE(std::any_of(traffic.begin(), traffic.end(),
                                [&](const auto& row) { return row.GetInt("race_mode") == mode; }))
            << "traffic.txt has no car kind for play mode " << mode;
    }
    ExpectKeys("maps.txt", 0, 3);
    // Days count from 1 to 7, unlike the other tables here, which start at 0.
    ExpectKeys("daily_rewards.txt", 1, 7);
    ExpectKeys("curved_world.txt", 0, 0);
    // The row numbers of this table are not checked, only that it has rows.
    EXPECT_FALSE(Load("buy_order.txt").empty());
    const Rows animations = Load("animations.txt");
    ExpectKeys("animations.txt", 0, static_cast<int>(animations.size()) - 1);
}

// Follows the references between the offer tables: popups must lead to a purchase type, and
// starter packs to a product with a price and to a car.
TEST(ShippedDataTest, ProductsNamedByOffersExist) {
    // Gives the table manager fresh preferences and folders. The resource root is left alone, so
    // the tables still come from the shipped files.
    datatest::TempFolders folders;
    engine::Engine engine;
    // The lookups are methods of a component, so it needs an engine and an object to live on.
    TSVManager& tables = engine::CreateObject("TSVManager").AddComponent<TSVManager>();
    // The three tables used by the lookups are filled by hand.
    tables._SKUData = Load("sku.txt");
    tables._ShopData = Load("shop.txt");
    tables._PopupData = Load("popup.txt");
    // From here on a logged problem fails the test at the end, even when the lookup itself
    // returned something usable.
    datatest::LogCapture log;
    // The currency items and the permanent purchases (purchase types 0 to 8) are shop rows.
    ExpectKeys("shop.txt", 0, 8);
    // All four pairs of popup order 1 or 2 and currency 0 or 1 must be found. A negative result
    // counts as not found.
    for (int order = 1; order <= 2; ++order) {
        for (int currency = 0; currency <= 1; ++currency) {
            EXPECT_GE(tables.PopupPurchaseType(order, currency), 0)
                << "popup " << order << " currency " << currency;
        }
    }
    for (const auto& row : Load("starter_packs.txt")) {
        // The pack's iap_id is looked up among the products, and a price of zero or less counts as
        // a product that is missing or not for sale.
        EXPECT_GT(tables.IAPPrice(row.GetString("iap_id")), 0.0f) << "pack " << row.ID;
        const int car = row.GetInt("car_model_id");
        // The last slot is left out on purpose of the check: with 10 cars the ids 0 to 8 pass and
        // 9 does not.
        EXPECT_TRUE(car >= 0 && car < kCars - 1) << "pack " << row.ID << " offers no garage car";
    }
    for (const auto& row : tables._SKUData) {
        // The cell must be exactly "C" or "N", in upper case.
        const std::string& kind = row.GetString("consumable");
        EXPECT_TRUE(kind == "C" || kind == "N") << "product " << row.GetString("iap_id");
    }
    for (const std::string& problem : log.problems)
        ADD_FAILURE() << problem;
}

TEST(ShippedDataTest, TheKillSwitchAndThePluginParametersHoldWhatTheGameAsksFor) {
    DownloadedConfiguration configuration;
    // A missing file is replaced by empty text, which is not valid JSON, so it fails here just as
    // a malformed one does.
    EXPECT_TRUE(
        platform::json::FromJson(engine::Resources::LoadText("kill_switch").value_or(""), configuration));
    using Zarn::ProjectPluginParameters::ParameterManager;
    // Parameters loaded by an earlier test from its own folder would otherwise be checked instead
    // of the shipped ones.
    ParameterManager::Release();
    // Must come before Instance(), since that call loads the files and reports what is wrong with
    // them.
    datatest::LogCapture log;
    const ParameterManager& parameters = ParameterManager::Instance();
    for (const char* key : {"ads_admob_app_id",
                            "ads_admob_fs_entry",
                            "ads_admob_fs_ingame",
                            "ads_admob_fs_video_01",
                            "url_ad_tag_config",
                            "esrb",
                            "ironsource_publisher_id",
                            "apprater_config_id",
                            "apprater_cond_gamesession",
                            "apprater_cond_game_counter",
                            "apprater_cond_minimum_game_balance",
                            "apprater_cond_minimum_win_in_row",
                            "apprater_trigger",
                            "apprater_enabled",
                            "apprater_config_url",
                            "apprater_link",
                            "apprater_mail",
                            "apprater_reward_soft",
                            "apprater_reward_hard",
                            "apprater_not_now_never_show",
                            "apprater_analytics_later",
                            "apprater_analytics_1-3",
                            "apprater_analytics_4-5",
                            "apprater_analytics_back-4-5"}) {
        // Checks that the key is there; its value is not looked at. A new key that the game asks
        // for has to be added to the list above to be covered.
        EXPECT_TRUE(parameters.Has(key)) << key;
    }
    for (const std::string& problem : log.problems)
        ADD_FAILURE() << problem;
    // Leaves nothing loaded for the tests that follow.
    ParameterManager::Release();
}

}  // namespace
