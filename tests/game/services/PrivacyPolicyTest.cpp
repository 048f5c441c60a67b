/*
 * Follows the privacy policy window from loading its text to being closed. The text comes from a
 * local server or, when that fails, from the built-in copy, and is split into paragraphs shown
 * without markup. Closing stores the acceptance only if the text was shown, and a stored
 * acceptance makes later windows close at once.
 */
#include <thread>

#include "ServicesRig.h"
#include "TextServer.h"
#include "game/services/PrivacyPolicy.h"

namespace servicestest {
namespace {

using Zarn::Other::Info::PrivacyPolicy;

class PrivacyPolicyTest : public ServicesRig {
protected:
    PrivacyPolicy& MakeWindow(bool step = true) {
        engine::Object& window = engine->CreateObject("PrivacyPolicy");
        PrivacyPolicy& policy = window.AddComponent<PrivacyPolicy>();
        engine::Object& content = engine->CreateObject("content");
        content.GetTransform().SetParent(&window.GetTransform(), false);
        policy.contentRect = &content;
        // The content object must be attached before the first frame, when the window starts.
        // Callers pass false to take a reference to a window that may be gone after that frame.
        if (step) Frames(1);
        return policy;
    }
    // Steps until the text is laid out; gives the frames it took.
    int WaitForText(PrivacyPolicy& policy) {
        int frames = 0;
        for (; frames < 3000 && !policy.IsTextShown(); ++frames) {
            Frames(1);
            // The download takes real time, while engine frames pass almost instantly, so without
            // the pause the frame limit could run out before the answer arrives.
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return frames;
    }
};

TEST_F(PrivacyPolicyTest, ParagraphsSplitAtBlankLines) {
    EXPECT_EQ(PrivacyPolicy::Split("a\n\nb\r\n\r\nc\r\rd"), (std::vector<std::string>{"a", "b", "c", "d"}));
    // A break uses up exactly two line ends. The third stays at the head of the next paragraph,
    // and a fourth completes a second break with an empty paragraph between.
    EXPECT_EQ(PrivacyPolicy::Split("a\n\n\nb"), (std::vector<std::string>{"a", "\nb"}));
    EXPECT_EQ(PrivacyPolicy::Split("a\n\n\n\nb"), (std::vector<std::string>{"a", "", "b"}));
}

TEST_F(PrivacyPolicyTest, TheDownloadedTextIsShownAsPlainTextAndTheBuiltInCopyOffline) {
    TextServer policyServer("/privacy_policy.txt");
    TextServer probe("/");
    std::string text;
    for (int i = 0; i < 25; ++i)
        text += (i ? "\n\n" : "") + std::string("<b>paragraph</b> ") + std::to_string(i);
    policyServer.Answer(text);
    platform::http::Settings::Set(PrivacyPolicy::kPolicySetting, policyServer.Url());
    platform::http::Settings::Set(PrivacyPolicy::kProbeSetting, probe.Url());
    PrivacyPolicy& online = MakeWindow();
    online.Show();
    WaitForText(online);
    ASSERT_EQ(online.Paragraphs().size(), 25u);
    EXPECT_EQ(online.Paragraphs()[24], "<b>paragraph</b> 24");
    EXPECT_FALSE(online.paragraphsObjs[0]->GetComponent<engine::Text>()->richText);

    // The download fails: the built-in copy, not an error line.
    policyServer.Answer("gone", 404);
    PrivacyPolicy& failed = MakeWindow();
    failed.Show();
    WaitForText(failed);
    EXPECT_EQ(failed.Paragraphs().front(), PrivacyPolicy::Split(PrivacyPolicy::BuiltInText()).front());

    // With the settings cleared the window no longer uses the two test servers.
    platform::http::Settings::Clear();
    PrivacyPolicy& offline = MakeWindow();
    offline.Show();
    WaitForText(offline);
    EXPECT_EQ(offline.Paragraphs().front(), "Kolvo Drive - Privacy Policy");
}

TEST_F(PrivacyPolicyTest, OnlyClosingAShownPolicyAcceptsIt) {
    int closed = 0;
    const auto key = PrivacyPolicy::onClosed.Subscribe([&closed](bool) { ++closed; });
    PrivacyPolicy& early = MakeWindow();
    early.Close();
    Frames(1);
    EXPECT_EQ(platform::Prefs::Current().GetInt("vardunek"), 0) << "closed before anything was shown";

    PrivacyPolicy& shown = MakeWindow();
    shown.Show();
    WaitForText(shown);
    // The checked reference turns false once the window is destroyed, where a plain one would
    // dangle.
    engine::Ref<PrivacyPolicy> window = &shown;
    shown.Close();
    Frames(1);
    EXPECT_FALSE(window);
    EXPECT_EQ(platform::Prefs::Current().GetInt("vardunek"), 1);

    engine::Ref<PrivacyPolicy> later = &MakeWindow(false);
    Frames(1);
    EXPECT_FALSE(later) << "a later window closes itself at start";
    // The early, the accepted and the self-closing window each report their closing, accepted or
    // not.
    EXPECT_EQ(closed, 3);
    // The event is static and the handler refers to a local counter, so it must be removed before
    // the test ends.
    PrivacyPolicy::onClosed.Unsubscribe(key);
}

}  // namespace
}  // namespace servicestest
