#pragma once
// The privacy-policy window: shown until the player has read and closed it once. It fetches the current
// policy text (the built-in copy when offline or when the download fails), lays it out as paragraphs in a
// scroll view a few per frame, and records the acceptance when it is closed after the text was shown.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"

namespace Zarn::Other::Info {

class PrivacyPolicy : public engine::Component {
public:
    // Addresses of the policy text and of the connectivity probe; unset = offline.
    static constexpr const char* kPolicySetting = "privacyPolicyUrl";
    static constexpr const char* kProbeSetting = "connectivityProbeUrl";
    static constexpr const char* kBuiltInResource = "PrivacyPolicy";
    static constexpr int kParagraphsPerFrame = 10;

    static inline engine::Event<bool> onShow;
    static inline engine::Event<bool> onClosed;

    // Set in the scene.
    bool persistent = false;
    std::string textErrorConnection = "No internet connection.";
    std::string textErrorUnexpected = "Unexpected error occurred.";
    std::string storedMarkerKey = "vardunek";
    engine::Ref<engine::Text> initialTextObject;
    engine::Ref<engine::Text> errorTextObject;
    engine::Ref<engine::Object> startButton;
    engine::Ref<engine::Scrollbar> progressBar;
    engine::Ref<engine::Object> contentRect;
    engine::Ref<engine::Scrollbar> scroll;
    int paragraphFontSize = 18;
    float paragraphWidth = 560.0f;

    std::vector<engine::Ref<engine::Object>> paragraphsObjs;
    std::vector<float> sizes;
    float sumHeight = 0.0f;

    void Show();
    void Close();

    // The texts as they were laid out, in order.
    std::vector<std::string> Paragraphs() const;
    bool IsTextShown() const { return textShown_; }
    // Splits at blank lines ("\r\n\r\n", "\r\r", "\n\n"); empty pieces stay paragraphs.
    static std::vector<std::string> Split(const std::string& text);
    static std::string BuiltInText();

    const engine::MethodTable& Methods() const override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    engine::Routine ShowRoutine();
    engine::Routine LayOut(std::string text);
    bool Accepted() const;

    bool textShown_ = false;
    bool closing_ = false;
};

}  // namespace Zarn::Other::Info
