/*
 * Drives the rater from its configuration to the paid reward, on an engine stepped by hand. The
 * configuration values are static state on AppRaterController, so the fixture resets them before
 * and after a test. A test creates the manager, then sets the launch count and game counter, and
 * asks StandardRater for a verdict or clicks through the window. Results are read back from the
 * open panel, the preferences, the money balance and the last address handed to the browser or
 * mail app. Most tests start offline, so the plugin parameters are in force instead of a
 * downloaded document.
 */
#include <nlohmann/json.hpp>

#include <thread>

#include "ServicesRig.h"
#include "TextServer.h"
#include "game/frame/Global.h"
#include "game/menus/VirtualCurrencyManager.h"
#include "game/services/rater/RaterManager.h"
#include "game/services/rater/SessionInfo.h"
#include "game/services/rater/StandardRater.h"
#include "platform/device/Browser.h"
#include "platform/device/Sharing.h"

namespace servicestest {
namespace {

using Zarn::Rater::RaterShowResult;
using Zarn::Rater::Controller::AppRaterController;

// A complete document as the server would send it.
nlohmann::json Document() {
    // Numbers and booleans are written as texts, because a JSON number is refused. The values
    // differ from the plugin parameters where tests compare them, for example a soft reward of 500
    // against 2000 and a session target of 1 against 3, so a check can tell which source is in
    // force.
    return {{"apprater_config_id", "server"},
            {"apprater_cond_gamesession", "1"},
            {"apprater_cond_game_counter", "1"},
            {"apprater_cond_minimum_game_balance", "0"},
            {"apprater_cond_minimum_win_in_row", "0"},
            {"apprater_trigger", "race_end"},
            {"apprater_enabled", "true"},
            {"apprater_config_url", "https://x.invalid/c.json"},
            {"apprater_link", "https://x.invalid/r"},
            {"apprater_mail", "team@kolvo.example"},
            {"apprater_reward_soft", "500"},
            {"apprater_reward_hard", "5"},
            {"apprater_not_now_never_show", "2"}};
}

// Tests call MakeManager() before Window(), since Window() goes through RaterManager::instance
// without a check.
class RaterTest : public ServicesRig {
protected:
    void SetUp() override {
        ServicesRig::SetUp();
        // The controller, the rater and the counters are static and outlive a test, so what an
        // earlier test left must go before a manager is created. ServicesRig::SetUp() has to run
        // first: it switches the device online, which the last line here reverses.
        AppRaterController::Reset();
        StandardRater::ResetForTests();
        SessionInfo::GameCounter = 0;
        Global::canShowRater = true;
        Global::raterWindowActive = false;
        platform::Browser::SetHeadless(true);
        // Offline at start: the download answers at once and the plugin parameters rule.
        platform::Device::SetOffline(true);
    }
    void TearDown() override {
        AppRaterController::Reset();
        StandardRater::ResetForTests();
        SessionInfo::GameCounter = 0;
        ServicesRig::TearDown();
    }

    // The rater manager with its window (panels main, feedback, thanks), as the first scene holds it.
    RaterManager& MakeManager() {
        engine::Object& window = engine->CreateObject("RaterWindow");
        RaterWindowNew& script = window.AddComponent<RaterWindowNew>();
        // The loop goes over the addresses of the three panel fields, so that one body can create
        // a panel object and store it in the right field.
        for (auto* panel : {&script.main, &script.feedback, &script.thanks}) {
            engine::Object& object = engine->CreateObject("panel");
            object.GetTransform().SetParent(&window.GetTransform(), false);
            *panel = &object;
        }
        engine::Object& input = engine->CreateObject("message");
        input.GetTransform().SetParent(&window.GetTransform(), false);
        script.message = &input.AddComponent<engine::InputField>();
        window.SetActive(false);
        engine::Object& holder = engine->CreateObject("RaterManager");
        // The holder stays inactive until raterWindow is assigned, so the manager does not become
        // active without its window. The frame stepped afterwards lets the engine start it before
        // a test uses it.
        holder.SetActive(false);
        RaterManager& manager = holder.AddComponent<RaterManager>();
        manager.raterWindow = &window;
        holder.SetActive(true);
        Frames(1);
        return manager;
    }
    // Writes the stored session count directly. The conditions read it when they are evaluated, so
    // a test may change it after the manager exists.
    void Launches(int count) { platform::Prefs::Current().SetInt("sessionsCount", count); }
    static RaterWindowNew& Window() { return *RaterManager::instance->RaterController(); }
};

TEST_F(RaterTest, DocumentsAreTakenWholeOrNotAtAll) {
    MakeManager();
    // An engaged false means that the download has finished without a document. An empty optional
    // would mean that it is still running. The 2000 below is the reward from the plugin parameters
    // and the reference for the refused cases.
    ASSERT_EQ(AppRaterController::configReceived, std::optional<bool>(false));
    ASSERT_EQ(AppRaterController::rateRewardSoft, 2000);
    // A case changes one key of an otherwise valid document, so the rejection text can be tied to
    // that key. The cases cover a missing key, an empty text and a number where a text is
    // required.
    struct Case {
        const char* key;
        nlohmann::json value;  // null: the key is left out
        std::string rejection;
    } refused[] = {
        {"apprater_link", nullptr, "No required key in new config: apprater_link"},
        {"apprater_reward_soft", "", "No value for required key in new config: apprater_reward_soft"},
        {"apprater_cond_game_counter", nullptr, "No required key in new config: apprater_cond_game_counter"},
        {"apprater_reward_hard", 5, "Not a text: apprater_reward_hard"},
    };
    for (const Case& c : refused) {
        nlohmann::json document = Document();
        // JSON null serves as the marker for erasing the key, so this table cannot express a key
        // that is present with a null value.
        if (c.value.is_null())
            document.erase(c.key);
        else
            document[c.key] = c.value;
        AppRaterController::SetConfig(document.dump());
        EXPECT_EQ(AppRaterController::lastRejection, c.rejection);
        EXPECT_EQ(AppRaterController::debugConfigValid, std::optional<bool>(false));
        // The refused document also carries usable values, a reward of 500 or a session target of
        // 1. Still seeing 2000 and 3 shows that no key was applied before the bad one was found.
        EXPECT_EQ(AppRaterController::rateRewardSoft, 2000) << "the values in force stay";
        EXPECT_EQ(std::get<int>(AppRaterController::targetValues["apprater_cond_gamesession"]), 3);
    }
    AppRaterController::SetConfig("not json");
    EXPECT_EQ(AppRaterController::debugConfigValid, std::optional<bool>(false));

    // Values that are present as texts but out of range do not reject the document. The rewards
    // are clamped, 99999999 down to the maximum and -4 up to 0, the mail falls back to the plugin
    // parameter, and "True" with a capital letter counts as disabled.
    nlohmann::json document = Document();
    document["apprater_reward_soft"] = "99999999";
    document["apprater_reward_hard"] = "-4";
    document["apprater_mail"] = "a@b.example?cc=x@evil.example";
    document["apprater_enabled"] = "True";
    AppRaterController::SetConfig(document.dump());
    EXPECT_EQ(AppRaterController::debugConfigValid, std::optional<bool>(true));
    EXPECT_EQ(AppRaterController::rateRewardSoft, AppRaterController::kMaxRewardSoft);
    EXPECT_EQ(AppRaterController::rateRewardHard, 0);
    EXPECT_EQ(AppRaterController::raterFeedbackMail, "feedback@kolvo-drive.invalid") << "not a plain address";
    EXPECT_FALSE(AppRaterController::raterEnabled) << "only \"true\" and \"YES\" enable";
}

TEST_F(RaterTest, TheTestsRunInOrderAndConditionsNeedTheirTargets) {
    MakeManager();
    // The session target in force is 3, so two launches fail and three pass with the same game
    // counter. The verdict is Ok although the device is offline: the connection matters to
    // TryShowing(), not to this query.
    Launches(2);
    SessionInfo::GameCounter = 2;
    EXPECT_EQ(StandardRater::Instance().GetDebugResultForTrigger("race_end"),
              RaterShowResult::ConditionsNotSatisfied);
    Launches(3);
    EXPECT_EQ(StandardRater::Instance().GetDebugResultForTrigger("race_end"), RaterShowResult::Ok);
    EXPECT_EQ(StandardRater::Instance().GetDebugResultForTrigger("menu"), RaterShowResult::InactiveTrigger);
    // The targets are variants. A text where the condition compares an int makes the condition
    // fail instead of throwing, and a missing target fails it in the same way.
    AppRaterController::targetValues["apprater_cond_gamesession"] = std::string("three");
    EXPECT_EQ(StandardRater::Instance().GetDebugResultForTrigger("race_end"),
              RaterShowResult::ConditionsNotSatisfied)
        << "a target of another type never holds";
    AppRaterController::targetValues.erase("apprater_cond_gamesession");
    EXPECT_EQ(StandardRater::Instance().GetDebugResultForTrigger("race_end"),
              RaterShowResult::ConditionsNotSatisfied);
    // The order of the tests shows in the overlaps. "menu" was an inactive trigger above, yet a
    // disabled rater now answers IsNotEnabled, so that test comes first. With the rater still
    // disabled, an empty configReceived answers ConfigBeingDownloaded, so the download is tested
    // before both.
    AppRaterController::raterEnabled = false;
    EXPECT_EQ(StandardRater::Instance().GetDebugResultForTrigger("menu"), RaterShowResult::IsNotEnabled);
    AppRaterController::configReceived = std::nullopt;
    EXPECT_EQ(StandardRater::Instance().GetDebugResultForTrigger("race_end"),
              RaterShowResult::ConfigBeingDownloaded);
}

TEST_F(RaterTest, RatingPaysItsRewardOnceAndThePromptNeverReturns) {
    RaterManager& manager = MakeManager();
    Launches(3);
    SessionInfo::GameCounter = 2;
    // The refused offline attempt must not use up the one showing allowed per run, or the next
    // call would fail as well.
    EXPECT_FALSE(manager.TryShowing()) << "offline";
    platform::Device::SetOffline(false);
    ASSERT_TRUE(manager.TryShowing());
    EXPECT_EQ(Window().Panel(), "main");
    EXPECT_TRUE(Global::raterWindowActive);
    EXPECT_FALSE(manager.CanShow()) << "once per run";

    Window().RateHighClick();
    EXPECT_EQ(platform::Browser::LastAddress(), "market://details?id=com.zarnworks.and.kolvo_drive");
    EXPECT_EQ(Window().Panel(), "thanks");
    // The rating is stored at the click, before the reward is claimed, so leaving the thanks panel
    // early does not bring the prompt back.
    EXPECT_EQ(platform::Prefs::Current().GetInt("Rater"), 1);
    // The balance is compared with its value before the claim, so the test does not depend on the
    // starting money. Two clicks add 2000 and not 4000, because the first one uses up the reward.
    const int before = VirtualCurrencyManager::GetCurrencyBalance("Money");
    Window().ClaimClick();
    Window().ClaimClick();
    EXPECT_EQ(VirtualCurrencyManager::GetCurrencyBalance("Money"), before + 2000);
    EXPECT_EQ(Window().Panel(), "");
    manager.TryShowThanksInShop();
    EXPECT_EQ(Window().Panel(), "") << "nothing left to claim";

    // Next run: rated, so never again.
    AppRaterController::ShownInSession = false;
    // Load() takes the state from the preferences again, so AlreadyRated comes from the stored
    // "Rater" value and not from the flag of this run, which was just cleared.
    StandardRater::Instance().Load();
    EXPECT_EQ(StandardRater::Instance().GetDebugResultForTrigger("race_end"), RaterShowResult::AlreadyRated);
}

TEST_F(RaterTest, LaterCountsUpToTheConfiguredLimitAndFeedbackCountsAsRated) {
    RaterManager& manager = MakeManager();
    // "apprater_not_now_never_show" is 3 in the parameters.
    for (int expected : {1, 2, -1}) {
        // Choosing "later" closes the window, so it is opened by hand for the next round.
        Window().GetObject().SetActive(true);
        Window().RateLater();
        EXPECT_EQ(platform::Prefs::Current().GetInt("RaterSkips"), expected);
    }
    EXPECT_EQ(StandardRater::Instance().GetDebugResultForTrigger("race_end"),
              RaterShowResult::SkippedTooMuchTimes);

    AppRaterController::maxSkipsToDisable = 0;
    // The stored -1 has to go before Load(), otherwise the rater would start this part with the
    // limit already reached.
    platform::Prefs::Current().DeleteKey("RaterSkips");
    StandardRater::Instance().Load();
    Window().GetObject().SetActive(true);
    Window().RateLater();
    EXPECT_FALSE(platform::Prefs::Current().HasKey("RaterSkips")) << "without a limit nothing is counted";

    Window().GetObject().SetActive(true);
    Window().FeedbackClick();
    // The text holds spaces and an ampersand on purpose. Unencoded, the ampersand would end the
    // body parameter of the mail address and cut the message off after "game".
    Window().message->SetText("Great game & more");
    Window().SendClick();
    EXPECT_EQ(platform::Sharing::LastAddress(),
              "mailto:feedback%40kolvo-drive.invalid?subject=Feedback&body=Great%20game%20%26%20more");
    // The thanks panel follows the mail with a delay: it is not there after 30 frames and must be
    // there after 70.
    Frames(30);
    EXPECT_NE(Window().Panel(), "thanks");
    Frames(40);
    EXPECT_EQ(Window().Panel(), "thanks");
    EXPECT_EQ(platform::Prefs::Current().GetInt("Rater"), 1);
    // The back key closes it as "later"; the reward waits in the shop.
    Window().RateLater();
    // Closing the panel as "later" does not use up the reward, unlike a claim, so the shop can
    // show the thanks panel again.
    manager.TryShowThanksInShop();
    EXPECT_EQ(Window().Panel(), "thanks");
}

TEST_F(RaterTest, TheDocumentIsFetchedWithinFiveSeconds) {
    TextServer server("/apprater.json");
    server.Answer(Document().dump());
    platform::Device::SetOffline(false);
    // The address and the connection must be set before MakeManager(), because creating the
    // manager starts the download.
    AppRaterController::SetConfigUrlOverride(server.Url());
    MakeManager();
    // Frames pass faster than real time, so the short sleeps give the server thread a chance to
    // answer. The limit of 2000 frames turns a missing answer into a failed check instead of a
    // hang.
    for (int i = 0; i < 2000 && !AppRaterController::configReceived; ++i) {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    EXPECT_EQ(AppRaterController::configReceived, std::optional<bool>(true));
    EXPECT_EQ(AppRaterController::currentConfigName, "server");
    EXPECT_FALSE(engine::FindObject("DownloadManagerInstance"));

    // The loopback address above was accepted over plain http, while this host is refused. No
    // frame is stepped after the call, so the refusal has to be known as soon as DownloadConfig()
    // returns.
    AppRaterController::SetConfigUrlOverride("http://config.example/apprater.json");
    AppRaterController::DownloadConfig();
    EXPECT_EQ(AppRaterController::configReceived, std::optional<bool>(false))
        << "plain http to a remote host";
}

}  // namespace
}  // namespace servicestest
