/*
 * Shows the policy window, from choosing a text to recording that it was read. Show starts a
 * routine that probes the connection, takes the downloaded or the built-in text and passes it to
 * LayOut, which builds one text object per paragraph over several frames. Only a finished layout
 * sets textShown_, and Close reads that flag to decide whether the acceptance is stored. A stored
 * acceptance makes Start and Show close the window straight away.
 */
#include "game/services/PrivacyPolicy.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "platform/files/Files.h"
#include "platform/http/Client.h"
#include "platform/prefs/Prefs.h"

namespace Zarn::Other::Info {

namespace {

void SetActive(engine::Object* object, bool active) {
    if (object) object->SetActive(active);
}

// For components: switches the object that carries the component. Plain object references use the
// overload above through Get().
template <class C>
void SetActive(const engine::Ref<C>& component, bool active) {
    if (C* c = component.Get()) c->GetObject().SetActive(active);
}

}  // namespace

void PrivacyPolicy::Awake() {
    if (persistent) engine::DontDestroyOnLoad(GetObject());
}

void PrivacyPolicy::Start() {
    // This path raises onClosed as well, although nothing was shown.
    if (Accepted()) Close();
}

void PrivacyPolicy::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) Close();
}

bool PrivacyPolicy::Accepted() const {
    return platform::Prefs::Current().GetInt(storedMarkerKey, 0) != 0;
}

std::string PrivacyPolicy::BuiltInText() {
    const auto text = platform::Files::ReadText(platform::Files::ApplicationDataPath() / "PrivacyPolicy.txt");
    // A file that cannot be read becomes an empty text, which ShowRoutine answers with the error
    // line.
    return text.value_or("");
}

std::vector<std::string> PrivacyPolicy::Split(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t separator = 0;
        // Near the end of the text compare() sees fewer characters than the separator has and
        // reports a difference, so no length check is needed. Three line feeds in a row split
        // once, and the third one opens the next paragraph.
        if (text.compare(i, 4, "\r\n\r\n") == 0)
            separator = 4;
        else if (text.compare(i, 2, "\r\r") == 0 || text.compare(i, 2, "\n\n") == 0)
            separator = 2;
        if (separator) {
            parts.push_back(text.substr(start, i - start));
            i += separator;
            start = i;
        } else {
            ++i;
        }
    }
    // The rest after the last separator is always added, so an empty text still gives one empty
    // paragraph.
    parts.push_back(text.substr(start));
    return parts;
}

void PrivacyPolicy::Show() {
    // Raised before the acceptance check, so listeners hear of the window even when it closes at
    // once.
    onShow.Raise(true);
    if (Accepted()) {
        Close();
        return;
    }
    StartRoutine(ShowRoutine(), "ShowRoutine");
}

engine::Routine PrivacyPolicy::ShowRoutine() {
    SetActive(startButton.Get(), false);
    platform::http::Handle probe = platform::http::GetSetting(kProbeSetting, std::chrono::seconds(10));
    // The lambda holds its own copy of the handle, so it does not depend on the local variable
    // while the routine is suspended.
    engine::WaitUntil probed{[probe] { return probe.IsDone(); }};
    co_await probed;
    std::string text;
    if (probe.Error().empty()) {
        platform::http::Handle download =
            platform::http::GetSetting(kPolicySetting, std::chrono::seconds(20));
        SetActive(progressBar, true);
        SetActive(initialTextObject, false);
        while (!download.IsDone()) {
            // The bar is looked up again in each pass because it may disappear between frames.
            if (engine::Scrollbar* bar = progressBar.Get())
                bar->SetSize(std::clamp(download.Progress(), 0.0f, 1.0f));
            co_await engine::WaitFrame{};
        }
        SetActive(progressBar, false);
        // A failed download shows the copy the game carries rather than only an error line.
        text = download.Error().empty() && !download.Body().empty() ? download.Body() : BuiltInText();
    } else {
        SetActive(initialTextObject, false);
        text = BuiltInText();
    }
    if (text.empty()) {
        if (engine::Text* error = errorTextObject.Get()) {
            error->text = textErrorUnexpected;
            error->GetObject().SetActive(true);
        }
        // textShown_ is still false here, so closing the error view is not stored as an
        // acceptance.
        co_return;
    }
    engine::Routine layout = LayOut(text);
    co_await layout;
}

// The text is taken by value so that the routine owns it across its waits.
engine::Routine PrivacyPolicy::LayOut(std::string text) {
    engine::Object* content = contentRect.Get();
    if (!content) co_return;
    const std::vector<std::string> paragraphs = Split(text);
    for (std::size_t i = 0; i < paragraphs.size(); ++i) {
        engine::Object& paragraph = engine::CreateObject("Paragraph" + std::to_string(i));
        paragraph.GetTransform().SetParent(&content->GetTransform(), false);
        engine::RectTransform& rect = engine::RectTransform::Of(paragraph);
        engine::Text& label = paragraph.AddComponent<engine::Text>();
        // Policy text from the web is shown as it is: no tags are read from it.
        label.richText = false;
        label.fontSize = paragraphFontSize;
        label.text = paragraphs[i];
        // Measured after the rich-text flag, font size and text are set, since the height depends
        // on them.
        const float height = label.PreferredSize(paragraphWidth).y;
        rect.SetSizeDelta({paragraphWidth, height});
        // Each paragraph hangs below the ones before it: with heights 40 and 60 the first sits at
        // 0, the second at -40, and the sum ends at 100.
        rect.SetAnchoredPosition({0.0f, -sumHeight});
        paragraphsObjs.push_back(&paragraph);
        sizes.push_back(height);
        sumHeight += height;
        // Pauses after paragraphs 0, 10, 20 and so on, which spreads a long policy over several
        // frames.
        if (i % kParagraphsPerFrame == 0) co_await engine::WaitFrame{};
        // The content object may be destroyed during the wait, and the raw pointer would not show
        // it; the reference does.
        if (!contentRect) co_return;
    }
    content->SetActive(true);
    SetActive(scroll, true);
    engine::RectTransform& contentRectTransform = engine::RectTransform::Of(*content);
    contentRectTransform.SetSizeDelta({paragraphWidth, sumHeight});
    glm::vec2 position = contentRectTransform.AnchoredPosition();
    // Moves the content down by half its new height, 50 for a height of 100.
    position.y -= sumHeight / 2.0f;
    contentRectTransform.SetAnchoredPosition(position);
    textShown_ = true;
}

std::vector<std::string> PrivacyPolicy::Paragraphs() const {
    std::vector<std::string> texts;
    // Destroyed paragraphs are left out. The others have a text component because LayOut adds one
    // to each object.
    for (const auto& object : paragraphsObjs)
        if (object) texts.push_back(object->GetComponent<engine::Text>()->text);
    return texts;
}

void PrivacyPolicy::Close() {
    // A second call, for instance from the Escape key after the button, must not raise onClosed
    // again.
    if (closing_) return;
    closing_ = true;
    onClosed.Raise(true);
    // Closing before the policy was on screen is not an acceptance: the window comes back next time.
    platform::Prefs& prefs = platform::Prefs::Current();
    if (textShown_ && prefs.GetInt(storedMarkerKey, 0) == 0) {
        prefs.SetInt(storedMarkerKey, 1);
        prefs.Save();
    }
    engine::Destroy(&GetObject());
}

const engine::MethodTable& PrivacyPolicy::Methods() const {
    static const auto table = engine::MethodTable::Of<PrivacyPolicy>({
        {"Show", &PrivacyPolicy::Show},
        {"Close", &PrivacyPolicy::Close},
    });
    return table;
}

}  // namespace Zarn::Other::Info
