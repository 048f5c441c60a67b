#pragma once
// A one-line text entry. Typing changes the text (onValueChanged); finishing the entry (the return key or
// leaving the field) raises onEndEdit with the text. The text component, when set, shows the text.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace engine {

class InputField : public Widget {
public:
    // Set in the scene.
    Ref<Text> textComponent;
    // Shown while the text is empty.
    Ref<Graphic> placeholder;
    // 0: no limit; longer texts are cut to this many characters (code points).
    int characterLimit = 0;

    const std::string& GetText() const { return text_; }
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);

    bool IsFocused() const { return focused_; }
    void ActivateInputField() { focused_ = interactable; }
    // Leaves the field: raises onEndEdit when it was being edited.
    void DeactivateInputField();
    // Finishes the entry as the return key does.
    void EndEdit();

    Event<std::string> onValueChanged;
    Event<std::string> onEndEdit;

protected:
    void Start() override { Show(); }

private:
    void Show();
    std::string text_;
    bool focused_ = false;
};

}  // namespace engine
