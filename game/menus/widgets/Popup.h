#pragma once
// The one-button popup: a message, a button text and what to do once it closes (by its button, which calls
// Hide, or by the phone's back key).
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/TextMesh.h"

class Popup : public engine::Component {
public:
    using Callback = std::function<void()>;

    // Set in the scene.
    engine::Ref<engine::TextMesh> _Message;
    engine::Ref<engine::TextMesh> _ButtonText;

    // Until the popup closes.
    Callback _OnClose;

    // Sets both texts, remembers onClose, shows the popup, then calls onShow when given.
    void Show(const std::string& message, const std::string& buttonText, Callback onShow = {},
              Callback onClose = {});
    // Hides the popup, then calls the remembered onClose: once per Show, however often Hide runs.
    void Hide();

    const engine::MethodTable& Methods() const override;

protected:
    void Update() override;
};
