#pragma once
// The model of the immediate-mode layer used by debug screens and mock ads. Code describes its windows
// anew every frame (Begin, Label, Button, End); at the end of the frame that description becomes the one a
// backend draws and a test reads. A press of a button (by the window backend's click or by a test) is
// reported by that button's Button call in the next frame, then forgotten.
//     auto& ui = engine::ImmediateUi::Current();
//     if (ui.Begin("Interstitial")) {
//         ui.Label("Mock ad");
//         if (ui.Button("Close")) Close();
//         ui.End();
//     }
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;

class ImmediateUi {
public:
    struct Item {
        enum class Kind { Label, Button };
        Kind kind = Kind::Label;
        std::string text;
    };
    struct Window {
        std::string title;
        std::vector<Item> items;
    };

    // The current engine's.
    static ImmediateUi& Current();

    // Always true (the window is shown); pair every Begin with an End.
    bool Begin(std::string_view title);
    void End();
    // Outside Begin/End they go to a window titled "Debug".
    void Label(std::string_view text);
    bool Button(std::string_view label);

    // What the last finished frame described.
    const std::vector<Window>& Windows() const { return shown_; }
    const Window* FindWindow(std::string_view title) const;
    bool HasButton(std::string_view label) const;
    bool HasLabel(std::string_view text) const;

    // Presses a button the last frame showed; false (and nothing queued) when it showed none of that label.
    bool Press(std::string_view label);
    bool Press(std::string_view window, std::string_view label);

    void Install(Engine& engine, const std::shared_ptr<ImmediateUi>& self);

private:
    struct PendingPress {
        std::string window;
        std::string label;
        std::uint64_t frame = 0;
    };
    Window& Open();
    void EndFrame();

    std::vector<Window> building_;
    std::vector<Window> shown_;
    std::vector<PendingPress> presses_;
    int openWindow_ = -1;
};

}  // namespace engine
