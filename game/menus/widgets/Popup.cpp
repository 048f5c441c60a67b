/*
 * Show stores the close handler and reveals the popup; Hide, called by name or on Escape, conceals
 * it and passes control to that handler.
 */
#include "game/menus/widgets/Popup.h"

#include <utility>

#include "engine/input/Input.h"

void Popup::Show(const std::string& message, const std::string& buttonText, Callback onShow,
                 Callback onClose) {
    if (engine::TextMesh* text = _Message.Get()) text->text = message;
    if (engine::TextMesh* text = _ButtonText.Get()) text->text = buttonText;
    _OnClose = std::move(onClose);
    GetObject().SetActive(true);
    if (onShow) onShow();
}

void Popup::Hide() {
    GetObject().SetActive(false);
    // Taken out before the call: a close handler that pays out must not run twice.
    Callback onClose = std::exchange(_OnClose, nullptr);
    // The popup is already hidden and _OnClose empty here, so a handler may call Show again
    // without losing the new handler.
    if (onClose) onClose();
}

void Popup::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape) && GetObject().ActiveInHierarchy()) Hide();
}

const engine::MethodTable& Popup::Methods() const {
    static const auto table = engine::MethodTable::Of<Popup>({{"Hide", &Popup::Hide}});
    return table;
}
