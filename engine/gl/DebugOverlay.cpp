/*
 * Draws the windows described in the ImmediateUi with Dear ImGui. SDL events enter through Handle,
 * Draw builds an ImGui window for each described one, and the buttons clicked go back to the
 * ImmediateUi as presses. If the back ends do not start, ok_ stays false and events and drawing
 * are ignored.
 */
#include "engine/gl/DebugOverlay.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include "engine/core/Engine.h"
#include "engine/ui/ImmediateUi.h"

namespace engine::gl {

DebugOverlay::DebugOverlay(SDL_Window* window, void* context) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // No settings file in the working folder.
    io.IniFilename = nullptr;
    ImGui::StyleColorsDark();
    ok_ = ImGui_ImplSDL2_InitForOpenGL(window, context) && ImGui_ImplOpenGL3_Init("#version 330 core");
}

DebugOverlay::~DebugOverlay() {
    if (ok_) {
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplSDL2_Shutdown();
    }
    // The context is made even when the back ends fail, so it is destroyed in both cases, and
    // after them because their shutdown still uses it.
    ImGui::DestroyContext();
}

void DebugOverlay::Handle(const SDL_Event& event) {
    if (ok_) ImGui_ImplSDL2_ProcessEvent(&event);
}

bool DebugOverlay::WantsMouse() const {
    return ok_ && ImGui::GetIO().WantCaptureMouse;
}

void DebugOverlay::Draw() {
    if (!ok_ || !Engine::HasCurrent()) return;
    ImmediateUi& ui = ImmediateUi::Current();
    const auto& windows = ui.Windows();
    if (windows.empty()) {
        // Keeps the mouse state fresh, so an overlay that closes gives the mouse back at once.
        ImGui::GetIO().WantCaptureMouse = false;
        return;
    }
    // The back ends go first: they supply the display size and input that ImGui::NewFrame reads.
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    std::vector<std::pair<std::string, std::string>> pressed;
    const ImVec2 centre = ImGui::GetMainViewport()->GetCenter();
    for (std::size_t w = 0; w < windows.size(); ++w) {
        const ImmediateUi::Window& window = windows[w];
        ImGui::SetNextWindowPos(centre, ImGuiCond_Appearing, ImVec2(0.5f, 0.5f));
        ImGui::PushID(static_cast<int>(w));
        ImGui::Begin(window.title.c_str(), nullptr, ImGuiWindowFlags_AlwaysAutoResize);
        for (std::size_t i = 0; i < window.items.size(); ++i) {
            const ImmediateUi::Item& item = window.items[i];
            // Gives two buttons with the same text in one window separate ids.
            ImGui::PushID(static_cast<int>(i));
            if (item.kind == ImmediateUi::Item::Kind::Label) {
                ImGui::TextUnformatted(item.text.c_str());
            } else if (ImGui::Button(item.text.c_str())) {
                pressed.emplace_back(window.title, item.text);
            }
            ImGui::PopID();
        }
        ImGui::End();
        ImGui::PopID();
    }
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    // Passed on after the loop, so the layer is not touched while its window list is being walked.
    for (const auto& [window, label] : pressed)
        ui.Press(window, label);
}

}  // namespace engine::gl
