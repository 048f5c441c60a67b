/*
 * Holds the entered text, cut to the limit, and updates the text component and placeholder before
 * listeners are told.
 */
#include "engine/ui/InputField.h"

namespace engine {

namespace {

std::string CutToLimit(std::string text, int limit) {
    if (limit <= 0) return text;
    int count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        // Cuts at the first byte of the character past the limit, so no UTF-8 sequence is split.
        if (count++ == limit) {
            text.resize(i);
            break;
        }
    }
    return text;
}

}  // namespace

void InputField::SetText(std::string text) {
    text = CutToLimit(std::move(text), characterLimit);
    // Compared after the cut, so typing beyond the limit raises nothing.
    if (text == text_) return;
    text_ = std::move(text);
    Show();
    onValueChanged.Raise(text_);
}

void InputField::SetTextWithoutNotify(std::string text) {
    text_ = CutToLimit(std::move(text), characterLimit);
    Show();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    EndEdit();
}

void InputField::EndEdit() {
    // Cleared before the event, so a listener that calls DeactivateInputField does not raise
    // onEndEdit again.
    focused_ = false;
    onEndEdit.Raise(text_);
}

void InputField::Show() {
    if (Text* shown = textComponent.Get()) shown->text = text_;
    if (Graphic* hint = placeholder.Get()) hint->SetEnabled(text_.empty());
}

}  // namespace engine
